/*
 * Tests the rule checks on single moves. IsMoveShapeLegal judges a board move or a drop by the
 * piece's pattern, the pieces in its way and the drop rules. CheckMove puts an illegal move to the
 * UI and follows the answer. PromotionOption and DecidePromotion settle whether a move promotes,
 * and MoveCodeOf writes the five-character move code. Boards hold the listed pieces plus the
 * mover, side-2 kinds come from Gote, and side 2 moves toward rank 9. FakeUi logs every question
 * and returns fixed answers, so the tests see whether and how often the UI was asked.
 */
#include "model/move_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_builder.h"

namespace sorvi {
namespace {

using testing::BoardOf;
using testing::Gote;
using testing::Placed;

// From is a board square, or for a drop the hand location and hand kind, in which case the mover
// is not put on the board.
struct ShapeCase {
  const char* name;
  std::vector<Placed> others;  // pieces besides the mover
  PieceKind kind;
  Square from, to;
  bool legal;
};

// The mover is placed last, so it overwrites any listed piece on its own square; a drop places
// nothing.
Board BoardFor(const ShapeCase& c) {
  Board board{};
  for (const Placed& p : c.others) board[SquareIndex(p.file, p.rank)] = p.kind;
  if (!c.from.IsDrop()) board[SquareIndex(c.from.file, c.from.rank)] = c.kind;
  return board;
}

TEST(MoveRulesShape, BoardMoves) {
  using namespace kind;
  // Sliders stop at the first piece on their line: the bishop from 8八 cannot reach 2二 past the
  // pawn on 5五, while a lance may land on an enemy piece in the very next square. Promoted minor
  // pieces move as golds, the horse adds one orthogonal step to the bishop and the dragon one
  // diagonal step to the rook.
  const ShapeCase cases[] = {
      {"side-1 pawn forward", {}, kPawn, {7, 7}, {7, 6}, true},
      {"side-1 pawn backward", {}, kPawn, {7, 7}, {7, 8}, false},
      {"side-2 pawn forward", {}, Gote(kPawn), {5, 3}, {5, 4}, true},
      {"side-2 pawn backward", {}, Gote(kPawn), {5, 3}, {5, 2}, false},
      {"lance runs up an open file", {}, kLance, {1, 9}, {1, 2}, true},
      {"lance one step", {{1, 8, Gote(kPawn)}}, kLance, {1, 9}, {1, 8}, true},
      {"lance jumps over a piece", {{1, 7, kPawn}}, kLance, {1, 9}, {1, 5}, false},
      {"lance sideways", {}, kLance, {1, 9}, {2, 9}, false},
      {"side-2 lance runs down", {}, Gote(kLance), {9, 1}, {9, 8}, true},
      {"side-2 lance backward", {}, Gote(kLance), {9, 5}, {9, 4}, false},
      {"knight jumps to the right", {{1, 8, kPawn}}, kKnight, {2, 9}, {1, 7}, true},
      {"knight jumps to the left", {{2, 8, kPawn}}, kKnight, {2, 9}, {3, 7}, true},
      {"knight straight two", {}, kKnight, {2, 9}, {2, 7}, false},
      {"knight jumps backward", {}, kKnight, {2, 5}, {3, 7}, false},
      {"side-2 knight", {}, Gote(kKnight), {8, 1}, {7, 3}, true},
      {"side-2 knight the other way", {}, Gote(kKnight), {8, 1}, {9, 3}, true},
      {"side-2 knight backward", {}, Gote(kKnight), {8, 5}, {7, 3}, false},
      {"silver forward", {}, kSilver, {5, 5}, {5, 4}, true},
      {"silver back diagonal", {}, kSilver, {5, 5}, {6, 6}, true},
      {"silver front diagonal", {}, kSilver, {5, 5}, {4, 4}, true},
      {"silver backward", {}, kSilver, {5, 5}, {5, 6}, false},
      {"silver sideways", {}, kSilver, {5, 5}, {4, 5}, false},
      {"side-2 silver forward diagonal", {}, Gote(kSilver), {3, 7}, {2, 8}, true},
      {"side-2 silver backward", {}, Gote(kSilver), {5, 5}, {5, 4}, false},
      {"gold backward", {}, kGold, {5, 5}, {5, 6}, true},
      {"gold sideways", {}, kGold, {5, 5}, {6, 5}, true},
      {"gold back diagonal", {}, kGold, {5, 5}, {4, 6}, false},
      {"side-2 gold forward diagonal", {}, Gote(kGold), {5, 5}, {4, 6}, true},
      {"side-2 gold back diagonal", {}, Gote(kGold), {5, 5}, {4, 4}, false},
      {"tokin moves like a gold", {}, kTokin, {5, 5}, {6, 4}, true},
      {"promoted silver back diagonal", {}, kProSilver, {5, 5}, {6, 6}, false},
      {"bishop long diagonal", {}, kBishop, {8, 8}, {2, 2}, true},
      {"bishop anti-diagonal", {}, kBishop, {2, 8}, {8, 2}, true},
      {"bishop blocked before an enemy piece",
       {{5, 5, Gote(kPawn)}, {2, 2, Gote(kBishop)}},
       kBishop,
       {8, 8},
       {2, 2},
       false},
      {"bishop sideways", {}, kBishop, {8, 8}, {7, 8}, false},
      {"bishop knight-shaped", {}, kBishop, {8, 8}, {7, 6}, false},
      {"side-2 bishop", {}, Gote(kBishop), {2, 2}, {7, 7}, true},
      {"rook along a rank", {}, kRook, {2, 8}, {9, 8}, true},
      {"rook along a file", {}, kRook, {2, 8}, {2, 1}, true},
      {"rook blocked", {{2, 5, kPawn}}, kRook, {2, 8}, {2, 3}, false},
      {"rook diagonal", {}, kRook, {2, 8}, {3, 7}, false},
      {"horse one orthogonal step", {}, kHorse, {5, 5}, {5, 4}, true},
      {"horse two orthogonal steps", {}, kHorse, {5, 5}, {5, 3}, false},
      {"horse long diagonal", {}, kHorse, {5, 5}, {1, 1}, true},
      {"dragon one diagonal step", {}, kDragon, {5, 5}, {6, 6}, true},
      {"dragon two diagonal steps", {}, kDragon, {5, 5}, {7, 7}, false},
      {"side-2 dragon blocked", {{5, 7, kPawn}}, Gote(kDragon), {5, 5}, {5, 9}, false},
      {"king one step back", {}, kKing, {5, 9}, {4, 9}, true},
      {"king two steps", {}, kKing, {5, 9}, {5, 7}, false},
      {"no move at all", {}, kGold, {5, 5}, {5, 5}, false},
      {"destination off the board", {}, kRook, {1, 5}, {0, 5}, false},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(IsMoveShapeLegal(c.from, c.to, c.kind, BoardFor(c)), c.legal) << c.name;
  }
}

TEST(MoveRulesShape, Drops) {
  using namespace kind;
  constexpr int kSide1 = location::kSide1Hand;
  constexpr int kSide2 = location::kSide2Hand;
  // Drops are refused on ranks where the piece could never move again (rank 1 for pawn and lance,
  // ranks 1 and 2 for the knight, mirrored to 9 and 8 to 9 for side 2) and for a second unpromoted
  // pawn of one's own in a file; a tokin or the opponent's pawn there does not count, and gold and
  // rook drops have no rank limit.
  const ShapeCase cases[] = {
      {"pawn on rank 2", {}, kPawn, {kSide1, hand::kPawn}, {5, 2}, true},
      {"pawn on rank 1", {}, kPawn, {kSide1, hand::kPawn}, {5, 1}, false},
      {"two pawns in a file", {{5, 7, kPawn}}, kPawn, {kSide1, hand::kPawn}, {5, 5}, false},
      {"own tokin in the file", {{5, 7, kTokin}}, kPawn, {kSide1, hand::kPawn}, {5, 5}, true},
      {"enemy pawn in the file", {{5, 3, Gote(kPawn)}}, kPawn, {kSide1, hand::kPawn}, {5, 5}, true},
      {"side-2 pawn on rank 9", {}, Gote(kPawn), {kSide2, hand::kPawn}, {5, 9}, false},
      {"side-2 pawn on rank 8", {}, Gote(kPawn), {kSide2, hand::kPawn}, {5, 8}, true},
      {"side-2 two pawns",
       {{5, 3, Gote(kPawn)}},
       Gote(kPawn),
       {kSide2, hand::kPawn},
       {5, 5},
       false},
      {"side-2 pawn beside side 1's pawn",
       {{5, 7, kPawn}},
       Gote(kPawn),
       {kSide2, hand::kPawn},
       {5, 5},
       true},
      {"lance on rank 1", {}, kLance, {kSide1, hand::kLance}, {1, 1}, false},
      {"lance on rank 2", {}, kLance, {kSide1, hand::kLance}, {1, 2}, true},
      {"knight on rank 2", {}, kKnight, {kSide1, hand::kKnight}, {3, 2}, false},
      {"knight on rank 3", {}, kKnight, {kSide1, hand::kKnight}, {3, 3}, true},
      {"side-2 knight on rank 8", {}, Gote(kKnight), {kSide2, hand::kKnight}, {3, 8}, false},
      {"side-2 knight on rank 7", {}, Gote(kKnight), {kSide2, hand::kKnight}, {3, 7}, true},
      {"gold on rank 1", {}, kGold, {kSide1, hand::kGold}, {5, 1}, true},
      {"rook anywhere", {}, Gote(kRook), {kSide2, hand::kRook}, {5, 9}, true},
  };
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(IsMoveShapeLegal(c.from, c.to, c.kind, BoardFor(c)), c.legal) << c.name;
  }
}

// Stands in for the dialogs: each call is logged, and the answer comes from a public field the
// test sets beforehand.
class FakeUi : public MoveRulesUi {
 public:
  bool ConfirmIllegalMove(const std::string& question) override {
    questions.push_back(question);
    return acceptIllegal;
  }
  char ChoosePromotion(PieceKind kind) override {
    promotionAsked.push_back(kind);
    return promotionAnswer;
  }
  bool acceptIllegal = false;
  char promotionAnswer = '+';
  std::vector<std::string> questions;
  std::vector<PieceKind> promotionAsked;
};

// A move that passes the shape check returns true without any dialog.
TEST(MoveRulesCheck, LegalMoveIsNotQuestioned) {
  FakeUi ui;
  const Board board = BoardOf({{7, 7, kind::kPawn}});
  EXPECT_TRUE(CheckMove({7, 7}, {7, 6}, kind::kPawn, board, ui));
  EXPECT_TRUE(ui.questions.empty());
}

TEST(MoveRulesCheck, IllegalMoveAsksAndFollowsTheAnswer) {
  // A pawn moving two squares fails the shape check, so CheckMove asks exactly once and returns
  // just what the user answered.
  const Board board = BoardOf({{7, 7, kind::kPawn}});
  for (bool answer : {false, true}) {
    FakeUi ui;
    ui.acceptIllegal = answer;
    EXPECT_EQ(CheckMove({7, 7}, {7, 5}, kind::kPawn, board, ui), answer);
    ASSERT_EQ(ui.questions.size(), 1u);
    // 反則手です！ CR このまま入力しますか？ in Shift-JIS.
    const std::string expected =
        "\x94\xbd\x91\xa5\x8e\xe8\x82\xc5\x82\xb7\x81\x49\r"
        "\x82\xb1\x82\xcc\x82\xdc\x82\xdc\x93\xfc\x97\xcd\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";
    // The question is compared byte for byte, CR included, so any change of wording or encoding
    // fails here.
    EXPECT_EQ(ui.questions[0], expected);
  }
}

// The zone is ranks 1 to 3 for side 1 and 7 to 9 for side 2. A move may promote when it starts or
// ends there and must promote when the piece could not move again from its destination; a drop,
// gold, king or promoted piece never promotes. So a side-1 knight to rank 2 is forced and to rank
// 3 optional, and a rook leaving 2二 for 2八 may still promote.
TEST(MoveRulesPromotion, Options) {
  using namespace kind;
  // A drop source: the side-1 hand with the silver's hand kind.
  constexpr Square kDrop{location::kSide1Hand, hand::kSilver};
  const struct {
    const char* name;
    PieceKind kind;
    Square from, to;
    Promotion expected;
  } cases[] = {
      {"side-2 silver from its rank 2", Gote(kSilver), {7, 8}, {6, 9}, Promotion::kOptional},
      {"side-1 knight to rank 1", kKnight, {2, 3}, {1, 1}, Promotion::kForced},
      {"side-1 knight to rank 2", kKnight, {2, 4}, {1, 2}, Promotion::kForced},
      {"side-1 knight to rank 3", kKnight, {2, 5}, {1, 3}, Promotion::kOptional},
      {"rook outside the zone", kRook, {2, 8}, {2, 4}, Promotion::kNotAllowed},
      {"rook leaving the zone", kRook, {2, 2}, {2, 8}, Promotion::kOptional},
      {"pawn to rank 1", kPawn, {5, 2}, {5, 1}, Promotion::kForced},
      {"pawn to rank 3", kPawn, {5, 4}, {5, 3}, Promotion::kOptional},
      {"lance to rank 1", kLance, {1, 9}, {1, 1}, Promotion::kForced},
      {"lance to rank 2", kLance, {1, 9}, {1, 2}, Promotion::kOptional},
      {"side-2 pawn to rank 9", Gote(kPawn), {5, 8}, {5, 9}, Promotion::kForced},
      {"side-2 pawn to rank 3 is not its zone",
       Gote(kPawn),
       {5, 2},
       {5, 3},
       Promotion::kNotAllowed},
      {"side-2 knight to rank 8", Gote(kKnight), {4, 6}, {3, 8}, Promotion::kForced},
      {"silver leaving the zone", kSilver, {4, 3}, {5, 4}, Promotion::kOptional},
      {"bishop into the zone", kBishop, {8, 8}, {3, 3}, Promotion::kOptional},
      {"gold never promotes", kGold, {5, 4}, {5, 3}, Promotion::kNotAllowed},
      {"king never promotes", kKing, {5, 4}, {5, 3}, Promotion::kNotAllowed},
      {"promoted silver", kProSilver, {5, 4}, {5, 3}, Promotion::kNotAllowed},
      {"dragon", kDragon, {5, 4}, {5, 3}, Promotion::kNotAllowed},
      {"drop into the zone", kSilver, kDrop, {5, 3}, Promotion::kNotAllowed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PromotionOption(c.kind, c.from, c.to), c.expected) << c.name;
  }
}

TEST(MoveRulesPromotion, AsksOnlyWhenTheMoveMayPromote) {
  // The UI is asked only when promotion is optional: a forced move gives '+' and a forbidden one a
  // space without asking. Any answer other than '+' becomes a space, and each of the three
  // optional calls asks once.
  FakeUi ui;
  EXPECT_EQ(DecidePromotion(kind::kPawn, {5, 2}, {5, 1}, ui), '+');
  EXPECT_EQ(DecidePromotion(kind::kGold, {5, 4}, {5, 3}, ui), ' ');
  EXPECT_TRUE(ui.promotionAsked.empty());

  ui.promotionAnswer = '+';
  EXPECT_EQ(DecidePromotion(kind::kSilver, {4, 4}, {4, 3}, ui), '+');
  ui.promotionAnswer = ' ';
  EXPECT_EQ(DecidePromotion(kind::kSilver, {4, 4}, {4, 3}, ui), ' ');
  ui.promotionAnswer = 'x';  // anything but '+' is 不成
  EXPECT_EQ(DecidePromotion(kind::kSilver, {4, 4}, {4, 3}, ui), ' ');
  EXPECT_EQ(ui.promotionAsked, std::vector<PieceKind>(3, kind::kSilver));
}

TEST(MoveRulesCode, Codes) {
  // A code is source file and rank, destination file and rank, then '+' or a space; a drop writes
  // 0 and the hand kind with no mark for the side, so both hands give 0355. A promotion char other
  // than '+' writes a space, and a file above 9 or a negative rank gives an empty code.
  const struct {
    Square from, to;
    char promotion;
    const char* expected;
  } cases[] = {
      {{7, 7}, {7, 6}, ' ', "7776 "},
      {{2, 8}, {2, 2}, '+', "2822+"},
      {{location::kSide1Hand, hand::kKnight}, {5, 5}, ' ', "0355 "},
      {{location::kSide2Hand, hand::kKnight}, {5, 5}, ' ', "0355 "},
      {{2, 8}, {2, 2}, 'x', "2822 "},
      {{11, 8}, {2, 2}, ' ', ""},
      {{2, 8}, {2, -1}, ' ', ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MoveCodeOf(c.from, c.to, c.promotion), c.expected) << c.expected;
  }
}

}  // namespace
}  // namespace sorvi
