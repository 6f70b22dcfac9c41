// The detailed search of a plus database: texts and ratings of the extended records and
// whether a game has comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database/plus_index_record.h"

namespace sorvi {

enum class RatingMode { kBoth = 1, kEither = 2, kDifference = 3 };
enum class CommentCondition { kWithout = -1, kAny = 0, kWith = 1 };

// A pattern is a mode character and a text: " " no condition, "=" the field equals the
// text, ">" the field contains it.
struct DetailRequest {
  bool eitherOrder = true;  // false: player 1 is 先手 and player 2 is 後手
  RatingMode ratingMode = RatingMode::kBoth;
  std::uint16_t senteLow = 0, senteHigh = 9999;  // kDifference: senteLow is the threshold
  std::uint16_t goteLow = 0, goteHigh = 9999;
  CommentCondition comments = CommentCondition::kAny;
  std::string player1 = " ";  // lower case, at most 14 bytes of text
  std::string player2 = " ";
  std::string detail = " ";
  std::string venue = " ";
  std::string keeper = " ";
  std::string remarks = " ";
};

// A player pattern as the request keeps it: lower case, mode character and 14 bytes.
std::string PlayerPattern(char mode, std::string_view text);

// `field` up to its first NUL; the pattern's text at most `maxText` bytes.
bool PatternMatches(std::string_view pattern, std::string_view field, std::size_t maxText);

// Ratings, names and texts; the comment condition is tested by the scan, which has the
// move data.
bool DetailMatches(const PlusIndexRecord& plus, const DetailRequest& request);

}  // namespace sorvi
