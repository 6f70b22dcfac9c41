/*
 * Turns the detailed search dialog's raw inputs into a DetailRequest and keeps its input
 * histories. CheckRatingInputs is meant to run first: it fills only the rating mode and the four
 * bounds. BuildDetailRequest then fills the name and text patterns and the comment condition, and
 * refuses an empty request. Each pattern is a mode character followed by text cut to the byte
 * limit DetailMatches later uses. After a successful search, RememberUsedTexts pushes the texts
 * that were used into the per-field histories of DetailSearchMemory.
 */
#include "listsearch/detail_inputs.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

// The largest magnitude either bound may have; anything beyond it is refused as a bad rating.
constexpr long kMaxRating = 32767;
// Upper bound used when the upper text is blank, and the full range given to a side that is off
// under AND.
constexpr std::uint16_t kOpenHigh = 9999;

struct Bound {
  long value = 0;
  bool empty = true;
  bool valid = true;
};

// A blank or a lone "-" gives an empty, valid bound of 0. Anything else must parse entirely as a
// long, so "15x0" and "+100" are invalid while "-200" is valid.
Bound ParseBound(const std::string& typed) {
  const std::string_view text = TrimView(typed);
  if (text.empty() || text == "-") return {};
  Bound b{0, false, true};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), b.value);
  b.valid = ec == std::errc{} && end == text.data() + text.size();
  return b;
}

struct Range {
  long low = 0;
  long high = 0;
};

std::optional<std::string> CheckSide(const std::string& lowText, const std::string& highText,
                                     Range& range) {
  const Bound low = ParseBound(lowText);
  const Bound high = ParseBound(highText);
  if (!low.valid || !high.valid) return "\rレーティング指定が正しくありません。";
  // Also catches both texts blank, since blanks parse as 0; typing "0" and "0" is refused the same
  // way.
  if (low.value == 0 && high.value == 0) return "\rレーティング点数を入力してください。";
  range.low = low.value;
  // Example: low "1500" and high blank give {1500, 9999}; low "-200" and high blank give {-200,
  // 9999}, which passes the check below.
  range.high = high.empty ? kOpenHigh : high.value;
  if (range.high < range.low || std::labs(range.low) > kMaxRating || range.high > kMaxRating) {
    return "\rレーティング指定が正しくありません。";
  }
  return std::nullopt;
}

// The text after the mode character, cut to `max` bytes without halving a character.
std::string Pattern(bool equals, const std::string& text, std::size_t max) {
  std::size_t length = std::min(text.size(), max);
  if (!EndsOnCharBoundary(text, length)) --length;
  return std::string(1, equals ? '=' : '>') + text.substr(0, length);
}

constexpr const char* kBlankMessages[kDetailFieldCount] = {
    "\r棋士名を入力してください。",       "\r棋士名を入力してください。",
    "\r棋戦名(詳細)を入力してください。", "\r対局場所を入力してください。",
    "\r記録係を入力してください。",       "\r備考を入力してください。",
};

}  // namespace

// Sente is checked before gote, so when both sides are wrong only the sente error is reported.
// Each side's range starts as {0, 9999}.
std::optional<RatingInputError> CheckRatingInputs(const RatingInputs& in, DetailRequest& request) {
  Range sente{0, kOpenHigh}, gote{0, kOpenHigh};
  if (in.senteOn) {
    if (auto message = CheckSide(in.senteLow, in.senteHigh, sente)) {
      return RatingInputError{*message, RatingSide::kSente};
    }
  }
  if (in.goteOn) {
    if (auto message = CheckSide(in.goteLow, in.goteHigh, gote)) {
      return RatingInputError{*message, RatingSide::kGote};
    }
  }
  // A negative sente lower bound switches to difference mode and skips the AND/OR choice. Example:
  // "-200" stores 200 as the threshold, and a game matches when its two ratings differ by at least
  // 200.
  if (in.senteOn && sente.low < 0) {
    request.ratingMode = RatingMode::kDifference;
    request.senteLow = static_cast<std::uint16_t>(-sente.low);
    request.senteHigh = static_cast<std::uint16_t>(sente.high);
    request.goteLow = static_cast<std::uint16_t>(gote.low);
    request.goteHigh = static_cast<std::uint16_t>(gote.high);
    return std::nullopt;
  }
  // With neither side on, the mode is AND, and both sides get the full range below, so every
  // rating passes.
  const bool both = !in.either || (!in.senteOn && !in.goteOn);
  request.ratingMode = both ? RatingMode::kBoth : RatingMode::kEither;
  // A side that is off accepts every rating under AND and none under OR.
  const Range off = both ? Range{0, kOpenHigh} : Range{1, 0};
  if (!in.senteOn) sente = off;
  if (!in.goteOn) gote = off;
  request.senteLow = static_cast<std::uint16_t>(sente.low);
  request.senteHigh = static_cast<std::uint16_t>(sente.high);
  request.goteLow = static_cast<std::uint16_t>(gote.low);
  request.goteHigh = static_cast<std::uint16_t>(gote.high);
  return std::nullopt;
}

// Only the first equal entry is removed. The text is then re-inserted at the front, so a repeated
// search moves to the top instead of being duplicated. An eleventh entry drops the oldest.
void PushHistory(std::vector<std::string>& history, const std::string& text) {
  const auto old = std::find(history.begin(), history.end(), text);
  if (old != history.end()) history.erase(old);
  history.insert(history.begin(), text);
  if (history.size() > kHistoryLength) history.resize(kHistoryLength);
}

std::optional<DetailInputError> BuildDetailRequest(const DetailInputs& in, DetailRequest& request) {
  // Every text is trimmed before it is tested for blank or turned into a pattern.
  const auto text = [&](DetailField f) { return Trim(in.texts[static_cast<int>(f)]); };
  const auto equals = [&](DetailField f) { return in.equals[static_cast<int>(f)]; };
  // The four text conditions with their byte limits. These limits match the ones DetailMatches
  // passes to PatternMatches.
  const struct {
    bool on;
    DetailField field;
    std::string* pattern;
    std::size_t max;
  } kTexts[] = {
      {in.detail, DetailField::kDetail, &request.detail, 20},
      {in.venue, DetailField::kVenue, &request.venue, 20},
      {in.keeper, DetailField::kKeeper, &request.keeper, 20},
      {in.remarks, DetailField::kRemarks, &request.remarks, 40},
  };

  // Both player patterns are reset to "no condition" first, so with players off, or one side
  // blank, that side is not tested.
  request.player1 = request.player2 = " ";
  request.eitherOrder = in.playerMode == 1;
  if (in.players) {
    const std::string p1 = text(DetailField::kPlayer1), p2 = text(DetailField::kPlayer2);
    if (p1.empty() && p2.empty()) {
      return DetailInputError{kBlankMessages[0], DetailField::kPlayer1};
    }
    // Player 1's 一致 choice sets the mode for both names.
    const char mode = equals(DetailField::kPlayer1) ? '=' : '>';
    if (!p1.empty()) request.player1 = PlayerPattern(mode, p1);
    if (!p2.empty()) request.player2 = PlayerPattern(mode, p2);
    // Mode 3 puts player 1 as 後手, so the typed patterns swap slots; NamesMatch tests player1
    // against the sente name.
    if (in.playerMode == 3) std::swap(request.player1, request.player2);
  }
  for (const auto& t : kTexts) {
    *t.pattern = " ";
    if (!t.on) continue;
    const std::string typed = text(t.field);
    // A checked condition with blank text is refused, and focus goes to that field. kBlankMessages
    // is indexed by the field's enum value.
    if (typed.empty()) {
      return DetailInputError{kBlankMessages[static_cast<int>(t.field)], t.field};
    }
    *t.pattern = Pattern(equals(t.field), typed, t.max);
  }
  request.comments = !in.comments      ? CommentCondition::kAny
                     : in.withComments ? CommentCondition::kWith
                                       : CommentCondition::kWithout;
  const bool anyText =
      std::any_of(std::begin(kTexts), std::end(kTexts), [](const auto& t) { return t.on; });
  // Checked last, so a blank checked field is reported before "no condition at all". The ratings
  // flag counts as a condition.
  if (!in.players && !anyText && !in.comments && !in.ratings) {
    return DetailInputError{"\r検索条件を指定してください。", std::nullopt};
  }
  return std::nullopt;
}

void RememberUsedTexts(const DetailInputs& in, DetailSearchMemory& memory) {
  // Maps each field index to the checkbox that enables it; both player texts follow the players
  // checkbox.
  const bool on[kDetailFieldCount] = {in.players, in.players, in.detail,
                                      in.venue,   in.keeper,  in.remarks};
  for (int f = 0; f < kDetailFieldCount; ++f) {
    const std::string typed = Trim(in.texts[f]);
    // A blank player text is skipped. Other checked texts cannot be blank here, because
    // BuildDetailRequest refuses them.
    if (!on[f] || (f < 2 && typed.empty())) continue;
    PushHistory(memory.histories[f], typed);
  }
}

}  // namespace sorvi
