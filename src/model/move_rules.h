// Movement rules checked when a move is entered on the board, the promotion question
// and the move code of the entered move.
//
// Only how pieces move is checked: shapes, blocked paths and the drop restrictions
// (二歩, no pawn or lance on the last rank, no knight on the last two ranks). Checks,
// moving into check and pawn-drop mate are not looked at; the destination's content is
// the caller's business.
#pragma once

#include <array>
#include <string>

#include "model/pieces.h"

namespace sorvi {

// The PieceKind on each square by SquareIndex; [0] unused.
using Board = std::array<PieceKind, 82>;

// A square as (file, rank). For a drop, file is the hand's location (0 = side 1's hand,
// 10 = side 2's hand) and rank is the HandKind of the dropped piece.
struct Square {
  int file = 0;
  int rank = 0;

  bool IsDrop() const { return file == location::kSide1Hand || file == location::kSide2Hand; }
  friend bool operator==(const Square&, const Square&) = default;
};

// The questions the move rules put to the user; the window implements them with dialogs.
class MoveRulesUi {
 public:
  virtual ~MoveRulesUi() = default;
  // Asked when the move breaks the rules; true records it anyway.
  virtual bool ConfirmIllegalMove(const std::string& question) = 0;
  // Asked when the piece may promote; returns '+' (成) or ' ' (不成).
  virtual char ChoosePromotion(PieceKind kind) = 0;
};

// "反則手です！\rこのまま入力しますか？" in Shift-JIS.
std::string IllegalMoveQuestion();

// True when the piece of this kind can make the move on this board.
bool IsMoveShapeLegal(Square from, Square to, PieceKind kind, const Board& board);

// IsMoveShapeLegal, and when it fails the user decides whether to record the move anyway.
bool CheckMove(Square from, Square to, PieceKind kind, const Board& board, MoveRulesUi& ui);

enum class Promotion { kNotAllowed = 0, kForced = 1, kOptional = 2 };

// Whether a piece of this kind making this move cannot, must or may promote.
Promotion PromotionOption(PieceKind kind, Square from, Square to);

// The promotion character of the move: '+' when forced, ' ' when not allowed, and the
// user's choice when optional.
char DecidePromotion(PieceKind kind, Square from, Square to, MoveRulesUi& ui);

// The five-character move code ("7776 ", "0355 ", "2822+"); a side-2 drop is written
// with from file 0 like a side-1 drop. Any promotion character other than '+' is written
// as a space. Returns "" when a file or rank does not fit one digit.
std::string MoveCodeOf(Square from, Square to, char promotion);

}  // namespace sorvi
