// sorvi search: the scans of the search dialogs from the command line.
#include <charconv>
#include <iostream>

#include "cli/commands.h"
#include "cli/game_lines.h"
#include "cli/list_names.h"
#include "database/database_check.h"
#include "database/game_list.h"
#include "listsearch/search_scan.h"
#include "listsearch/sfen_target.h"
#include "model/no_progress.h"
#include "model/sjis.h"

namespace sorvi::cli {
namespace {

constexpr std::string_view kCommand = "search";

// header holds conditions on the index data, and detail holds those that need a plus database's
// extended records. The two flags record whether any option set a condition of that kind, which
// decides the scans RunSearch runs.
struct SearchArgs {
  std::string path;
  std::optional<std::string> dat;
  bool numbers = false;
  SearchRequest header;
  bool headerConditions = false;
  DetailRequest detail;
  bool detailConditions = false;
};

// Accepts a whole decimal in [low, high]. Empty text, trailing characters such as "12a", or a
// value outside the range give nullopt.
std::optional<long> Integer(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return std::nullopt;
  }
  return value;
}

// "YYYY/MM" as year * 10000 + month * 100.
std::optional<std::int64_t> YearMonth(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<long> year = Integer(text.substr(0, slash), 0, 9999);
  const std::optional<long> month = Integer(text.substr(slash + 1), 0, 12);
  if (!year || !month) return std::nullopt;
  // "2023/04" gives 20230400. The year may be 0 to 9999 and the month 0 to 12, so a month of 0
  // passes.
  return std::int64_t{*year} * 10000 + *month * 100;
}

// "LO:HI" rating bounds.
std::optional<std::pair<std::uint16_t, std::uint16_t>> Bounds(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<long> low = Integer(text.substr(0, colon), 0, 32767);
  const std::optional<long> high = Integer(text.substr(colon + 1), 0, 32767);
  // Both ends must parse and LO may not exceed HI: "1500:1800" passes, while "1800:1500" and
  // "1500" fail.
  if (!low || !high || *high < *low) return std::nullopt;
  return std::pair{static_cast<std::uint16_t>(*low), static_cast<std::uint16_t>(*high)};
}

// A text pattern as typed (UTF-8): "=text" equals, anything else contains.
std::optional<std::string> Pattern(std::string_view typed, bool player) {
  const bool equals = typed.starts_with("=");
  // The leading = is removed before conversion. Text with no Shift-JIS form, or nothing left after
  // the =, gives nullopt.
  const std::optional<std::string> sjis = Utf8ToSjis(equals ? typed.substr(1) : typed);
  if (!sjis || sjis->empty()) return std::nullopt;
  const char mode = equals ? '=' : '>';
  return player ? PlayerPattern(mode, *sjis) : std::string(1, mode) + *sjis;
}

// The value of each option, checked; the error names the option.
class OptionReader {
 public:
  // Read sets simple fields of out_ at once. It keeps player order, rating ranges, position,
  // --similar and --within aside, because they interact and may come in any order. Finish combines
  // them and must run after the last Read.
  explicit OptionReader(SearchArgs& out) : out_(out) {}
  std::optional<std::string> Read(const std::string& option, const std::string& value);
  void Similar() { similar_ = true; }
  void RatingOr() { ratingOr_ = true; }
  std::optional<std::string> Finish();

 private:
  SearchArgs& out_;
  std::string order_ = "either";
  std::optional<std::pair<std::uint16_t, std::uint16_t>> senteRating_, goteRating_;
  bool ratingOr_ = false;
  std::optional<long> ratingDiff_;
  std::optional<PositionQuery> position_;
  bool similar_ = false;
  // Ply limit for the position when --within is not given.
  int within_ = 50;
};

std::optional<std::string> OptionReader::Read(const std::string& option, const std::string& v) {
  SearchConditions& c = out_.header.conditions;
  DetailRequest& d = out_.detail;
  // code stores a number from 0 to high into a header field and marks header conditions. text
  // stores a converted pattern into a detail field and marks detail conditions. Both return the
  // error text or nullopt.
  const auto code = [&](int& field, long high) -> std::optional<std::string> {
    const std::optional<long> n = Integer(v, 0, high);
    if (!n) return option + " takes a number from 0 to " + std::to_string(high);
    field = static_cast<int>(*n);
    out_.headerConditions = true;
    return std::nullopt;
  };
  const auto text = [&](std::string& field, bool player) -> std::optional<std::string> {
    const std::optional<std::string> p = Pattern(v, player);
    if (!p) return option + " takes a text that has a Shift-JIS form";
    field = *p;
    out_.detailConditions = true;
    return std::nullopt;
  };
  if (option == "--player") return code(c.player1, 9999);
  if (option == "--player2") return code(c.player2, 9999);
  if (option == "--tournament") return code(c.tournament, 255);
  if (option == "--detail") return code(c.subTournament, 255);
  if (option == "--opening") return code(c.opening, 255);
  if (option == "--result" || option == "--handicap") {
    int value = 0;
    if (auto e = code(value, option == "--result" ? 8 : kHandicapCount - 1)) return e;
    (option == "--result" ? c.resultIndex : c.handicapIndex) = value + 1;
    return std::nullopt;
  }
  if (option == "--order") {
    if (v != "either" && v != "sente" && v != "gote")
      return option + " takes either, sente or gote";
    // Kept until Finish, since the order sets the header's player mode and may also swap detail
    // names that come later on the command line.
    order_ = v;
    return std::nullopt;
  }
  if (option == "--from" || option == "--to") {
    const std::optional<std::int64_t> ym = YearMonth(v);
    if (!ym) return option + " takes YYYY/MM";
    (option == "--from" ? out_.header.dates.from : out_.header.dates.to) =
        option == "--from" ? *ym : *ym + 99;
    out_.headerConditions = true;
    return std::nullopt;
  }
  if (option == "--position") {
    SfenTargetResult r = ParseSfenTarget(v);
    if (!r.target) return option + ": " + r.error;
    // The match kind and ply limit are set in Finish, because --similar and --within may follow
    // --position.
    position_ = PositionQuery{*r.target};
    return std::nullopt;
  }
  if (option == "--within") {
    // "end" stands for kWholeGamePlies, and numbers run from 1 to it.
    const std::optional<long> n = v == "end" ? kWholeGamePlies : Integer(v, 1, kWholeGamePlies);
    if (!n) return option + " takes a number of moves or end";
    within_ = static_cast<int>(*n);
    return std::nullopt;
  }
  if (option == "--name1") return text(d.player1, true);
  if (option == "--name2") return text(d.player2, true);
  if (option == "--event-text") return text(d.detail, false);
  if (option == "--venue") return text(d.venue, false);
  if (option == "--keeper") return text(d.keeper, false);
  if (option == "--remarks") return text(d.remarks, false);
  if (option == "--sente-rating" || option == "--gote-rating") {
    const auto bounds = Bounds(v);
    if (!bounds) return option + " takes LO:HI with LO <= HI <= 32767";
    (option == "--sente-rating" ? senteRating_ : goteRating_) = bounds;
    return std::nullopt;
  }
  if (option == "--rating-diff") {
    ratingDiff_ = Integer(v, 0, 32767);
    if (!ratingDiff_) return option + " takes a number from 0 to 32767";
    return std::nullopt;
  }
  if (option == "--comments") {
    if (v != "yes" && v != "no") return option + " takes yes or no";
    d.comments = v == "yes" ? CommentCondition::kWith : CommentCondition::kWithout;
    out_.detailConditions = true;
    return std::nullopt;
  }
  if (option == "--dat") {
    // Only picks the master-file folder for names; it is not a condition.
    out_.dat = v;
    return std::nullopt;
  }
  return "unknown option " + option + " (see --help)";
}

std::optional<std::string> OptionReader::Finish() {
  SearchConditions& c = out_.header.conditions;
  DetailRequest& d = out_.detail;
  c.playerMode = order_ == "sente"  ? PlayerMode::kSenteGote
                 : order_ == "gote" ? PlayerMode::kGoteSente
                                    : PlayerMode::kEitherOrder;
  // The detailed search knows two orders: gote-sente is sente-gote with the names exchanged.
  d.eitherOrder = order_ == "either";
  if (order_ == "gote") std::swap(d.player1, d.player2);
  // A difference excludes ranges, and --rating-or given alone counts as a range here.
  if (ratingDiff_ && (senteRating_ || goteRating_ || ratingOr_)) {
    return std::string("--rating-diff cannot be combined with rating ranges");
  }
  if (ratingDiff_) {
    d.ratingMode = RatingMode::kDifference;
    // The difference is carried in senteLow.
    d.senteLow = static_cast<std::uint16_t>(*ratingDiff_);
    out_.detailConditions = true;
  } else if (senteRating_ || goteRating_) {
    d.ratingMode = ratingOr_ ? RatingMode::kEither : RatingMode::kBoth;
    // A side without a range: any rating with AND, none with OR.
    const std::pair<std::uint16_t, std::uint16_t> open =
        ratingOr_ ? std::pair{1, 0} : std::pair{0, 9999};
    // With --rating-or and only --sente-rating 1500:1800, gote gets 1..0, which no rating meets,
    // so sente decides. Without --rating-or, gote gets 0..9999.
    std::tie(d.senteLow, d.senteHigh) = senteRating_.value_or(open);
    std::tie(d.goteLow, d.goteHigh) = goteRating_.value_or(open);
    out_.detailConditions = true;
  } else if (ratingOr_) {
    return std::string("--rating-or needs --sente-rating or --gote-rating");
  }
  // Checked after all options are read, so --to may come before --from on the command line.
  if (out_.header.dates.to < out_.header.dates.from) return std::string("--to is before --from");
  if (position_) {
    position_->match = similar_ ? PositionMatch::kAlsoReversed : PositionMatch::kSame;
    position_->plyLimit = within_;
    // A position alone makes this a header condition, and header scans are the ones that carry it.
    out_.header.position = position_;
    out_.headerConditions = true;
  }
  return std::nullopt;
}

// Flags take no value, and every other -- option consumes the next word. The first bare word is
// the path, a second one is an error, and the first error ends parsing.
std::optional<std::string> ParseSearchArgs(Args args, SearchArgs& out) {
  OptionReader reader(out);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--numbers") {
      out.numbers = true;
    } else if (a == "--similar") {
      reader.Similar();
    } else if (a == "--rating-or") {
      reader.RatingOr();
    } else if (a.starts_with("--")) {
      if (i + 1 >= args.size()) return a + " needs a value";
      if (std::optional<std::string> e = reader.Read(a, args[++i])) return e;
    } else if (out.path.empty()) {
      out.path = a;
    } else {
      return "expected one database path, got also " + a;
    }
  }
  if (out.path.empty()) return std::string("expected a database path (see --help)");
  return reader.Finish();
}

}  // namespace

int RunSearch(Args args) {
  // Help is checked before parsing, so --help works alongside any other arguments.
  if (WantsHelp(args)) return PrintHelp(kCommand);
  SearchArgs parsed;
  if (std::optional<std::string> error = ParseSearchArgs(args, parsed)) {
    return Fail(kCommand, *error, kUsage);
  }
  DatabaseState state;
  TerminalMessages messages;
  state.idxPath = IdxPathOf(parsed.path);
  const CheckResult r = CheckDatabase(state.idxPath, state, messages);
  if (r != CheckResult::kPlain && r != CheckResult::kPlus && r != CheckResult::kPlusBroken) {
    return Fail(kCommand, "cannot open " + state.idxPath + " (run 'sorvi check')");
  }
  // A broken plus database is searched as plain, so it also refuses detailed conditions.
  state.kind = r == CheckResult::kPlus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  if (parsed.detailConditions && state.kind != DatabaseKind::kPlus) {
    return Fail(kCommand, "the detailed conditions need a plus database", kUsage);
  }
  if (!LoadGameList(state)) return Fail(kCommand, "cannot read " + state.idxPath);
  NoProgress quiet;
  // Both kinds of conditions: the detailed scan first, then the list is narrowed.
  std::optional<int> hits;
  if (parsed.detailConditions) {
    hits = SearchDetails(state, parsed.detail, quiet);
    // Narrowing runs only when the detailed scan found games. Without header conditions, the
    // detailed result stands as it is.
    if (hits && *hits > 0 && parsed.headerConditions) {
      hits = NarrowGameList(state, parsed.header, quiet);
    }
  } else {
    hits = SearchDatabase(state, parsed.header, quiet);
  }
  // nullopt from either scan means a read failure. Zero hits exits with kFailed and prints
  // nothing.
  if (!hits) return Fail(kCommand, "cannot read " + state.idxPath);
  if (*hits == 0) return kFailed;
  if (parsed.numbers) {
    // --numbers prints each listed game's record number and matched ply without names, so no
    // master files are read.
    for (const GameListEntry& e : state.gameList) {
      std::cout << e.recordNumber << ' ' << e.matchedPly << '\n';
    }
    return kOk;
  }
  ListNames names(ListDatFolder(parsed.dat, state.idxPath), state, messages);
  PrintGameLines(state, names);
  return kOk;
}

}  // namespace sorvi::cli
