/*
 * Tests one game's extended record against a DetailRequest. It checks the rating ranges or the
 * rating difference, the two player names in one or either order, and four text fields. Each text
 * test is a pattern test whose text is capped at the same byte length the request builder used.
 * The record's fixed char arrays are read up to their first NUL. The comment condition is not
 * tested here.
 */
#include "listsearch/detail_search.h"

#include <algorithm>
#include <cstdlib>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

template <std::size_t N>
std::string_view UpToNul(const std::array<char, N>& field) {
  // An array without any NUL is taken whole.
  const auto end = std::find(field.begin(), field.end(), '\0');
  return std::string_view(field.data(), static_cast<std::size_t>(end - field.begin()));
}

// Bounds are inclusive. In difference mode the upper bounds are ignored and senteLow is the
// threshold.
bool RatingsMatch(const PlusIndexRecord& p, const DetailRequest& r) {
  const bool sente = p.senteRating >= r.senteLow && p.senteRating <= r.senteHigh;
  const bool gote = p.goteRating >= r.goteLow && p.goteRating <= r.goteHigh;
  switch (r.ratingMode) {
    case RatingMode::kBoth:
      return sente && gote;
    case RatingMode::kEither:
      return sente || gote;
    case RatingMode::kDifference:
      return std::abs(int{p.senteRating} - int{p.goteRating}) >= r.senteLow;
  }
  return false;
}

// No name condition passes without reading the names. Both names are lowercased, as PlayerPattern
// lowercases the typed text, so ASCII case is ignored.
bool NamesMatch(const PlusIndexRecord& p, const DetailRequest& r) {
  if (r.player1 == " " && r.player2 == " ") return true;
  const std::string sente = LowerAscii(UpToNul(p.senteName));
  const std::string gote = LowerAscii(UpToNul(p.goteName));
  const auto test = [&](const std::string& first, const std::string& second) {
    // Only player 2 is set here, so only the second name is tested.
    if (r.player1 == " ") return PatternMatches(r.player2, second, 14);
    return PatternMatches(r.player1, first, 14) && PatternMatches(r.player2, second, 14);
  };
  // In either-order mode the names are tried swapped as well.
  return test(sente, gote) || (r.eitherOrder && test(gote, sente));
}

}  // namespace

std::string PlayerPattern(char mode, std::string_view text) {
  std::string lowered = LowerAscii(text);
  // The 14-byte cap matches the limit NamesMatch passes to PatternMatches.
  std::size_t length = std::min<std::size_t>(lowered.size(), 14);
  if (!EndsOnCharBoundary(lowered, length)) --length;  // never half a character
  return std::string(1, mode) + lowered.substr(0, length);
}

bool PatternMatches(std::string_view pattern, std::string_view field, std::size_t maxText) {
  // An empty pattern, or a space as its mode, means no condition.
  if (pattern.empty() || pattern[0] == ' ') return true;
  const std::string_view text = pattern.substr(1, maxText);
  if (pattern[0] == '=') return field == text;
  // Any mode other than "=" is a substring test. Example: ">将棋" matches "東京将棋会館".
  return field.find(text) != std::string_view::npos;
}

bool DetailMatches(const PlusIndexRecord& p, const DetailRequest& r) {
  // Ratings are tested first; && stops at the first failing test.
  return RatingsMatch(p, r) && NamesMatch(p, r) &&
         PatternMatches(r.detail, UpToNul(p.tournamentDetail), 20) &&
         PatternMatches(r.venue, UpToNul(p.venue), 20) &&
         PatternMatches(r.keeper, UpToNul(p.recordKeeper), 20) &&
         PatternMatches(r.remarks, UpToNul(p.remarks), 40);
}

}  // namespace sorvi
