// What the detailed search dialog was given, turned into a DetailRequest: the rating
// bounds as typed, the text conditions with their 含む/一致 choices, and the input
// histories the dialog keeps. Texts are Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "listsearch/detail_search.h"

namespace sorvi {

inline constexpr std::size_t kHistoryLength = 10;

// The text conditions in the dialog's order.
enum class DetailField { kPlayer1, kPlayer2, kDetail, kVenue, kKeeper, kRemarks };
inline constexpr int kDetailFieldCount = 6;

// The rating sub-panel as typed.
struct RatingInputs {
  bool senteOn = false;
  bool goteOn = false;
  bool either = false;  // または(OR)
  std::string senteLow, senteHigh, goteLow, goteHigh;
};

enum class RatingSide { kSente, kGote };

struct RatingInputError {
  std::string message;
  RatingSide focus;  // that side's lower bound gets the focus
};

// The rating part of the request (mode and the four bounds), or what is wrong.
std::optional<RatingInputError> CheckRatingInputs(const RatingInputs& in, DetailRequest& request);

// What the dialog remembers between runs and the main window keeps in its settings.
struct DetailSearchMemory {
  std::vector<std::string> histories[kDetailFieldCount];  // newest first, at most ten
  RatingInputs ratings;
};

// Moves `text` to the front of the history; a new text pushes the oldest of ten out.
void PushHistory(std::vector<std::string>& history, const std::string& text);

struct DetailInputs {
  bool players = false;
  int playerMode = 1;  // 1 either order, 2 player 1 as 先手, 3 player 1 as 後手
  std::string texts[kDetailFieldCount];
  bool equals[kDetailFieldCount] = {true, true, false, false, false, false};  // 一致
  bool detail = false, venue = false, keeper = false, remarks = false;
  bool comments = false;
  bool withComments = true;  // コメント有の棋譜
  bool ratings = false;      // a rating side is on; the request already holds the ranges
};

struct DetailInputError {
  std::string message;
  std::optional<DetailField> focus;  // none when no condition is set at all
};

// Fills the patterns, player mode and comment condition of `request` (its rating part
// is left as CheckRatingInputs made it). Refuses a checked condition with a blank text
// and a request without any condition.
std::optional<DetailInputError> BuildDetailRequest(const DetailInputs& in, DetailRequest& request);

// Adds the texts a successful search used to their histories (player texts only when
// not blank).
void RememberUsedTexts(const DetailInputs& in, DetailSearchMemory& memory);

}  // namespace sorvi
