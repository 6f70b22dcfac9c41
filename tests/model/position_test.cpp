#include "model/position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorvi {
namespace {

int Sq(int file, int rank) { return SquareIndex(file, rank); }

int PiecesOnBoard(const Position& p) {
  int n = 0;
  for (int i = 1; i <= 81; ++i) n += p.board[i] != 0;
  return n;
}

TEST(Position, StandardStart) {
  Position p;
  p.SetUpStandard('0');
  EXPECT_EQ(p.board[45], 14);  // 玉 5九
  EXPECT_EQ(p.board[37], 28);  // 玉 5一
  EXPECT_EQ(p.board[71], 10);  // 角 8八
  EXPECT_EQ(p.board[11], 24);  // 角 2二
  EXPECT_EQ(p.board[17], 12);  // 飛 2八
  EXPECT_EQ(p.board[65], 26);  // 飛 8二
  EXPECT_EQ(p.board[Sq(9, 9)], 3);
  EXPECT_EQ(p.board[Sq(1, 3)], 15);
  EXPECT_EQ(PiecesOnBoard(p), 40);
  for (int h = 0; h <= 8; ++h) EXPECT_EQ(p.senteHand[h] + p.goteHand[h], 0);
  // Side-2 numbering is the side-1 numbering turned round.
  EXPECT_EQ(p.pieces[22].location, 4);  // 金 4一
  EXPECT_EQ(p.pieces[31].location, 8);  // 飛 8二
  EXPECT_EQ(p.pieces[32].location, 1);  // 歩 1三
}

TEST(Position, HandicapsRemoveTheListedPieces) {
  struct Case {
    char code;
    int onBoard;
    std::vector<int> removedSquares;  // side-2 squares left empty
  };
  const Case cases[] = {
      {'1', 39, {Sq(1, 1)}},
      {'Y', 39, {Sq(9, 1)}},
      {'2', 39, {Sq(2, 2)}},
      {'3', 39, {Sq(8, 2)}},
      {'4', 38, {Sq(1, 1), Sq(8, 2)}},
      {'5', 38, {Sq(2, 2), Sq(8, 2)}},
      {'6', 36, {Sq(1, 1), Sq(9, 1), Sq(2, 2)}},
      {'7', 34, {Sq(2, 1), Sq(8, 1)}},
      {'8', 32, {Sq(3, 1), Sq(7, 1)}},
      {'9', 30, {Sq(4, 1), Sq(6, 1)}},
      {'X', 21, {Sq(5, 3)}},
      {'A', 31, {Sq(4, 1), Sq(3, 1)}},
      {'B', 31, {Sq(6, 1), Sq(7, 1)}},
      {'Q', 40, {}},  // unknown code: an even game
  };
  for (const Case& c : cases) {
    Position p;
    p.SetUpStandard(c.code);
    EXPECT_EQ(PiecesOnBoard(p), c.onBoard) << c.code;
    for (int s : c.removedSquares) EXPECT_EQ(p.board[s], 0) << c.code << " square " << s;
    EXPECT_EQ(p.board[Sq(5, 1)], 28) << c.code;
  }
  Position a;
  a.SetUpStandard('A');  // 九枚(左金)落ち keeps the gold on 6一
  EXPECT_EQ(a.board[Sq(6, 1)], 23);
}

TEST(Position, ThreePawnsHandicap) {
  Position p;
  p.SetUpStandard('Z');
  EXPECT_EQ(p.board[Sq(5, 1)], 28);
  EXPECT_EQ(p.goteHand[1], 3);
  EXPECT_EQ(PiecesOnBoard(p), 21);
  for (int e = 32; e <= 34; ++e) EXPECT_EQ(p.pieces[e].kind, 15);
}

TEST(Position, EditingStartsWithKingsOnly) {
  Position p;
  p.SetUpStandard('0');
  p.SetUpForEditing();
  EXPECT_EQ(PiecesOnBoard(p), 2);
  EXPECT_EQ(p.board[Sq(5, 9)], 14);
  EXPECT_EQ(p.board[Sq(5, 1)], 28);
  int inBox = 0;
  for (int e = 1; e <= 40; ++e) inBox += p.pieces[e].location == location::kPieceBox;
  EXPECT_EQ(inBox, 38);
  EXPECT_EQ(p.pieces[40].kind, 1);  // box pieces are side-1 kinds
}

std::string PositionText(std::string pieces, std::string owners, std::string hands) {
  return std::string(kPositionTextPrefix, ' ') + pieces + owners + hands;
}

TEST(Position, PositionTextRoundTrip) {
  Position start;
  start.SetUpStandard('0');
  const std::string body = start.PositionTextBody();
  ASSERT_EQ(body.size(), kPositionTextBody);
  EXPECT_EQ(body.substr(0, 9), "765414567");  // rank 1 read from file 9 to file 1
  EXPECT_EQ(body.substr(9, 9), "020000030");
  EXPECT_EQ(body.substr(81, 9), "222222222");

  Position read;
  ASSERT_TRUE(read.SetUpFromPositionText(std::string(kPositionTextPrefix, 'x') + body));
  EXPECT_EQ(read.board, start.board);

  // Promoted pieces, hands for both sides, counts beyond what the box holds.
  std::string pieces(81, '0'), owners(81, '0');
  pieces[0] = 'B';  // 竜 on 9一
  owners[0] = '2';
  pieces[80] = '1';  // 玉 on 1九
  owners[80] = '1';
  pieces[40] = 'H';  // と on 5五
  owners[40] = '1';
  const std::string hands = "0010000I" "01000002";  // side 1: 角1 歩18; side 2: 飛1 歩2
  Position p;
  ASSERT_TRUE(p.SetUpFromPositionText(PositionText(pieces, owners, hands)));
  EXPECT_EQ(p.board[Sq(9, 1)], 27);
  EXPECT_EQ(p.board[Sq(1, 9)], 14);
  EXPECT_EQ(p.board[Sq(5, 5)], 2);
  EXPECT_EQ(p.senteHand[6], 1);
  EXPECT_EQ(p.senteHand[1], 17);  // one of the 18 pawns is the と on the board
  EXPECT_EQ(p.goteHand[7], 1);    // the second rook; the first became the 竜
  EXPECT_EQ(p.goteHand[1], 0);    // the box ran out of pawns
  const std::string back = p.PositionTextBody();
  EXPECT_EQ(back[0], 'B');
  EXPECT_EQ(back[81], '2');
  EXPECT_EQ(back.substr(162, 8), "0010000H");
}

TEST(Position, PositionTextBadInput) {
  Position p;
  p.SetUpStandard('0');
  const auto before = p.board;
  EXPECT_FALSE(p.SetUpFromPositionText("too short"));
  EXPECT_EQ(p.board, before);

  // Three side-1 kings: only two kings exist, the third square stays empty.
  std::string pieces(81, '0'), owners(81, '0');
  for (int i : {0, 1, 2}) {
    pieces[i] = '1';
    owners[i] = '1';
  }
  pieces[10] = '~';  // garbage characters read as empty
  owners[10] = '1';
  pieces[11] = '8';
  owners[11] = 'x';
  ASSERT_TRUE(p.SetUpFromPositionText(PositionText(pieces, owners, std::string(16, '?'))));
  EXPECT_EQ(p.board[Sq(9, 1)], 14);
  EXPECT_EQ(p.board[Sq(8, 1)], 14);
  EXPECT_EQ(p.board[Sq(7, 1)], 0);
  EXPECT_EQ(PiecesOnBoard(p), 2);
}

}  // namespace
}  // namespace sorvi
