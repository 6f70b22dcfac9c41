/*
 * Tests MoveText, which writes one move as notation text: the move number padded to at least three
 * digits, a side mark, the destination, the piece name, words that tell apart several same pieces
 * able to reach the square, 打 where a drop needs it, and 成 or 不成 where promotion was possible.
 * TextOf builds the board after the move from each case, so the words are decided by where the
 * other pieces of the same kind and side stand, and takes move 1 or 2 of an even game from the
 * expected mark so the side matches. Further tests cover 同 for a move to the previous destination,
 * the comment mark, the byte limit, piece names and result lines and names.
 */
#include "model/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_builder.h"

namespace sorvi {
namespace {

using testing::Gote;
using testing::Placed;

// A file of 0 marks a drop in MoveRecord, as in the move codes.
constexpr int kDropFile = 0;

// A move from (fromFile, fromRank) to (toFile, toRank); a drop has fromFile 0 and the
// HandKind as fromRank.
MoveRecord Mv(int fromFile, int fromRank, int toFile, int toRank, bool promote = false) {
  MoveRecord m;
  m.fromFile = static_cast<std::uint8_t>(fromFile);
  m.fromRank = static_cast<std::uint8_t>(fromRank);
  m.toFile = static_cast<std::uint8_t>(toFile);
  m.toRank = static_cast<std::uint8_t>(toRank);
  m.promote = promote ? 1 : 0;
  return m;
}

struct TextCase {
  const char* name;
  std::vector<Placed> others;  // the board after the move, apart from the mover
  PieceKind kind;              // the mover's kind before the move
  MoveRecord move;
  // The text from the side mark on. ▲'s moves are played as move 1 of an even game,
  // △'s as move 2.
  std::string expected;
};

// The mover stands on its destination in its kind after the move, promoted when the move promotes,
// as in a record once the move is played; MoveText gets the kind before the move for the name and
// the promotion words.
std::string TextOf(const TextCase& c, const MoveRecord* previous = nullptr) {
  Board board{};
  for (const Placed& p : c.others) board[SquareIndex(p.file, p.rank)] = p.kind;
  const PieceKind after = c.move.promote ? Promote(c.kind) : c.kind;
  board[SquareIndex(c.move.toFile, c.move.toRank)] = after;
  // With handicap '0' move 1 is ▲'s and move 2 △'s, so the expected mark fixes the side.
  const int moveNumber = c.expected.starts_with("▲") ? 1 : 2;
  return MoveText(moveNumber, 0, '0', board, c.kind, c.move, previous);
}

// Move numbers print as three digits and two spaces before the mark.
std::string Numbered(const TextCase& c) {
  return (c.expected.starts_with("▲") ? "001  " : "002  ") + c.expected;
}

void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) EXPECT_EQ(TextOf(c), Numbered(c)) << c.name;
}

TEST(NotationSteppers, Side1) {
  using namespace kind;
  // Words follow the mover's own view: 右 and 左 say which piece moves, 上 forward, 引 backward, 寄
  // sideways and 直 a straight step ahead, and a word is added only when another piece of the same
  // kind and side could also reach the square. Of three golds behind 5八 the outer ones take 右 or 左
  // and the middle one 直; when 右 or 左 still leaves two, a second word such as 寄 or 上 picks one,
  // and a piece that cannot reach the square, like the gold on 4七, needs no word.
  ExpectTexts({
      {"plain pawn", {}, kPawn, Mv(7, 7, 7, 6), "▲７六歩"},
      {"golds 4九 6九, from the right", {{6, 9, kGold}}, kGold, Mv(4, 9, 5, 8), "▲５八金右"},
      {"silvers 4九 6九, from the left", {{4, 9, kSilver}}, kSilver, Mv(6, 9, 5, 8), "▲５八銀左"},
      {"gold straight up", {{6, 9, kGold}}, kGold, Mv(5, 9, 5, 8), "▲５八金直"},
      {"three golds: right", {{5, 9, kGold}, {6, 9, kGold}}, kGold, Mv(4, 9, 5, 8), "▲５八金右"},
      {"three golds: left", {{4, 9, kGold}, {5, 9, kGold}}, kGold, Mv(6, 9, 5, 8), "▲５八金左"},
      {"three golds: straight", {{4, 9, kGold}, {6, 9, kGold}}, kGold, Mv(5, 9, 5, 8), "▲５八金直"},
      {"right and sideways", {{4, 9, kGold}, {6, 8, kGold}}, kGold, Mv(4, 8, 5, 8), "▲５八金右寄"},
      {"left and sideways", {{6, 9, kGold}, {4, 8, kGold}}, kGold, Mv(6, 8, 5, 8), "▲５八金左寄"},
      {"right and up", {{6, 9, kGold}, {4, 8, kGold}}, kGold, Mv(4, 9, 5, 8), "▲５八金右上"},
      {"only one goes up", {{4, 8, kGold}, {6, 8, kGold}}, kGold, Mv(4, 9, 5, 8), "▲５八金上"},
      {"gold in front cannot step back", {{4, 7, kGold}}, kGold, Mv(6, 9, 5, 8), "▲５八金"},
      {"silver backward", {{6, 9, kSilver}}, kSilver, Mv(4, 7, 5, 8), "▲５八銀引"},
      {"silver forward", {{4, 7, kSilver}}, kSilver, Mv(6, 9, 5, 8), "▲５八銀上"},
      {"silver straight", {{4, 9, kSilver}}, kSilver, Mv(5, 9, 5, 8), "▲５八銀直"},
      {"silver beside cannot come sideways", {{4, 8, kSilver}}, kSilver, Mv(6, 9, 5, 8), "▲５八銀"},
      {"three silvers, right and up",
       {{5, 4, kSilver}, {3, 2, kSilver}},
       kSilver,
       Mv(3, 4, 4, 3),
       "▲４三銀右上不成"},
      {"promoted silvers", {{6, 9, kProSilver}}, kProSilver, Mv(4, 9, 5, 8), "▲５八成銀右"},
      {"king is never ambiguous", {{4, 9, kKing}}, kKing, Mv(6, 9, 5, 8), "▲５八玉"},
  });
}

TEST(NotationSteppers, Side2SeesThePictureTurnedRound) {
  using namespace kind;
  // For side 2 right and left and forward and back are turned round on the board: its gold from 6一
  // is 右, and its silver from 6三 moving to rank 2 is 引.
  ExpectTexts({
      {"golds, from the right", {{4, 1, Gote(kGold)}}, Gote(kGold), Mv(6, 1, 5, 2), "△５二金右"},
      {"silvers, its left", {{6, 1, Gote(kSilver)}}, Gote(kSilver), Mv(4, 1, 5, 2), "△５二銀左"},
      {"gold straight", {{4, 1, Gote(kGold)}}, Gote(kGold), Mv(5, 1, 5, 2), "△５二金直"},
      {"silver backward", {{4, 1, Gote(kSilver)}}, Gote(kSilver), Mv(6, 3, 5, 2), "△５二銀引"},
      {"side 1's gold does not count", {{4, 1, kGold}}, Gote(kGold), Mv(6, 1, 5, 2), "△５二金"},
  });
}

TEST(NotationKnightsAndDrops, Both) {
  using namespace kind;
  constexpr int kGoldHand = hand::kGold;
  // Knights to 3七 from 2九 and 4九 differ only by 右 and 左. A drop gets 打 only when a board piece of
  // the same kind and side could also move to the square, so a gold dropped with no gold near is
  // plain 金; a blocked lance or a gold that cannot step back does not count.
  ExpectTexts({
      {"side-1 knight from the right", {{4, 9, kKnight}}, kKnight, Mv(2, 9, 3, 7), "▲３七桂右"},
      {"side-1 knight from the left", {{2, 9, kKnight}}, kKnight, Mv(4, 9, 3, 7), "▲３七桂左"},
      {"side-2 knight, its left",
       {{4, 1, Gote(kKnight)}},
       Gote(kKnight),
       Mv(2, 1, 3, 3),
       "△３三桂左"},
      {"side-2 knight, its right",
       {{2, 1, Gote(kKnight)}},
       Gote(kKnight),
       Mv(4, 1, 3, 3),
       "△３三桂右"},
      {"knight drop, a knight could jump",
       {{2, 9, kKnight}},
       kKnight,
       Mv(kDropFile, hand::kKnight, 3, 7),
       "▲３七桂打"},
      {"gold drop, a gold could step",
       {{6, 9, kGold}},
       kGold,
       Mv(kDropFile, kGoldHand, 5, 8),
       "▲５八金打"},
      {"gold drop, no gold near", {}, kGold, Mv(kDropFile, kGoldHand, 5, 8), "▲５八金"},
      {"gold drop, the gold in front cannot step back",
       {{4, 7, kGold}},
       kGold,
       Mv(kDropFile, kGoldHand, 5, 8),
       "▲５八金"},
      {"lance dropped in front of a lance",
       {{1, 9, kLance}},
       kLance,
       Mv(kDropFile, hand::kLance, 1, 5),
       "▲１五香打"},
      {"lance dropped, the lance behind is blocked",
       {{1, 9, kLance}, {1, 7, kPawn}},
       kLance,
       Mv(kDropFile, hand::kLance, 1, 5),
       "▲１五香"},
      {"side-2 lance dropped in front of its lance",
       {{9, 1, Gote(kLance)}},
       Gote(kLance),
       Mv(kDropFile, hand::kLance, 9, 6),
       "△９六香打"},
      {"bishop dropped on a bishop's line",
       {{9, 9, kBishop}},
       kBishop,
       Mv(kDropFile, hand::kBishop, 5, 5),
       "▲５五角打"},
      {"lance move never gets a word", {{1, 8, kLance}}, kLance, Mv(2, 9, 2, 5), "▲２五香"},
  });
}

TEST(NotationSliders, Side1) {
  using namespace kind;
  // A second slider behind the mover on the same line is blocked by it and needs no word. When 引
  // or 上 alone picks the mover it is used, and 右 or 左 when both go the same way, as with the two
  // bishops moving back to 5五; bishops leaving rank 1 add 不成 because they start in the zone.
  ExpectTexts({
      {"other bishop behind on the line", {{8, 8, kBishop}}, kBishop, Mv(7, 7, 5, 5), "▲５五角"},
      {"bishop from the left", {{1, 9, kBishop}}, kBishop, Mv(9, 9, 5, 5), "▲５五角左"},
      {"bishop from the right", {{9, 9, kBishop}}, kBishop, Mv(1, 9, 5, 5), "▲５五角右"},
      {"bishop backward", {{9, 9, kBishop}}, kBishop, Mv(1, 1, 5, 5), "▲５五角引不成"},
      {"bishop forward", {{1, 1, kBishop}}, kBishop, Mv(9, 9, 5, 5), "▲５五角上"},
      {"both bishops backward", {{9, 1, kBishop}}, kBishop, Mv(1, 1, 5, 5), "▲５五角右不成"},
      {"horse sideways", {{8, 2, kHorse}}, kHorse, Mv(4, 5, 5, 5), "▲５五馬寄"},
      {"horse next to the destination", {{6, 6, kHorse}}, kHorse, Mv(1, 1, 5, 5), "▲５五馬引"},
      {"other rook behind on the file", {{5, 9, kRook}}, kRook, Mv(5, 8, 5, 5), "▲５五飛"},
      {"dragons on one rank, from the right",
       {{9, 1, kDragon}},
       kDragon,
       Mv(1, 1, 5, 1),
       "▲５一竜右"},
      {"dragon up the file", {{1, 5, kDragon}}, kDragon, Mv(5, 9, 5, 5), "▲５五竜上"},
      {"dragon along the rank", {{5, 9, kDragon}}, kDragon, Mv(1, 5, 5, 5), "▲５五竜寄"},
      {"dragon back, another next to the square",
       {{5, 6, kDragon}},
       kDragon,
       Mv(5, 1, 5, 5),
       "▲５五竜引"},
      {"dragon next to the square goes up",
       {{5, 1, kDragon}},
       kDragon,
       Mv(5, 6, 5, 5),
       "▲５五竜上"},
      {"dragon one diagonal step back", {{6, 5, kDragon}}, kDragon, Mv(4, 4, 5, 5), "▲５五竜引"},
      {"side 2's bishop does not count",
       {{1, 9, Gote(kBishop)}},
       kBishop,
       Mv(9, 9, 5, 5),
       "▲５五角"},
  });
}

TEST(NotationSliders, Side2SeesThePictureTurnedRound) {
  using namespace kind;
  const PieceKind horse = Gote(kHorse);
  const PieceKind dragon = Gote(kDragon);
  // Side 2's dragon moving down the file from 5一 toward rank 5 is 上, because its forward is toward
  // rank 9.
  ExpectTexts({
      {"horse forward", {{8, 8, horse}}, horse, Mv(2, 2, 5, 5), "△５五馬上"},
      {"horse backward", {{2, 2, horse}}, horse, Mv(8, 8, 5, 5), "△５五馬引"},
      {"horse from its left", {{8, 2, horse}}, horse, Mv(2, 2, 5, 5), "△５五馬左"},
      {"horse from its right", {{2, 2, horse}}, horse, Mv(8, 2, 5, 5), "△５五馬右"},
      {"dragon from its left", {{9, 9, dragon}}, dragon, Mv(1, 9, 5, 9), "△５九竜左"},
      {"dragon from its right", {{1, 9, dragon}}, dragon, Mv(9, 9, 5, 9), "△５九竜右"},
      {"dragon forward down the file", {{9, 5, dragon}}, dragon, Mv(5, 1, 5, 5), "△５五竜上"},
      {"dragon along the rank", {{5, 1, dragon}}, dragon, Mv(9, 5, 5, 5), "△５五竜寄"},
      {"other rook behind on the file",
       {{5, 1, Gote(kRook)}},
       Gote(kRook),
       Mv(5, 2, 5, 5),
       "△５五飛"},
  });
}

TEST(NotationPromotion, Words) {
  using namespace kind;
  // 不成 appears only when the move could have promoted and did not; a drop, gold, king or promoted
  // piece gets neither word, and so does a side-2 silver that moves outside its zone on ranks 7 to
  // 9.
  ExpectTexts({
      {"promotes", {}, kSilver, Mv(4, 4, 3, 3, true), "▲３三銀成"},
      {"leaves the zone unpromoted", {}, kSilver, Mv(3, 3, 4, 4), "▲４四銀不成"},
      {"side-2 silver from its zone", {}, Gote(kSilver), Mv(3, 7, 2, 8), "△２八銀不成"},
      {"side-2 silver outside its zone", {}, Gote(kSilver), Mv(3, 3, 2, 4), "△２四銀"},
      {"rook inside the zone", {}, kRook, Mv(2, 2, 5, 2), "▲５二飛不成"},
      {"knight", {}, kKnight, Mv(2, 5, 3, 3), "▲３三桂不成"},
      {"gold in the zone", {}, kGold, Mv(4, 4, 4, 3), "▲４三金"},
      {"king in the zone", {}, kKing, Mv(4, 4, 4, 3), "▲４三玉"},
      {"promoted silver in the zone", {}, kProSilver, Mv(4, 4, 4, 3), "▲４三成銀"},
      {"drop in the zone", {}, kPawn, Mv(kDropFile, hand::kPawn, 5, 3), "▲５三歩"},
      {"side-1 pawn outside the zone", {}, kPawn, Mv(5, 5, 5, 4), "▲５四歩"},
  });
}

TEST(NotationSameSquare, CompactsOnlyLongerTexts) {
  using namespace kind;
  // When the destination is the previous move's destination, the square is written 同: a
  // one-character name with nothing after it keeps a full-width space, while longer texts close
  // up. Move 1 never uses 同, nor does a move with no previous move or another square.
  const MoveRecord previous = Mv(7, 7, 7, 6);
  const struct {
    TextCase c;
    const MoveRecord* previous;
  } cases[] = {
      {{"pawn keeps the space", {}, Gote(kPawn), Mv(7, 5, 7, 6), "△同　歩"}, &previous},
      {{"two-character name", {}, Gote(kProSilver), Mv(7, 5, 7, 6), "△同成銀"}, &previous},
      {{"with a word", {{8, 5, Gote(kGold)}}, Gote(kGold), Mv(6, 5, 7, 6), "△同金左"}, &previous},
      {{"with a promotion", {}, Gote(kPawn), Mv(7, 5, 7, 6, true), "△同歩成"}, &previous},
      {{"first move never says 同", {}, kPawn, Mv(7, 7, 7, 6), "▲７六歩"}, &previous},
      {{"no previous move", {}, Gote(kPawn), Mv(7, 5, 7, 6), "△７六歩"}, nullptr},
      {{"same file, other rank", {}, Gote(kPawn), Mv(7, 4, 7, 5), "△７五歩"}, &previous},
  };
  for (const auto& t : cases) EXPECT_EQ(TextOf(t.c, t.previous), Numbered(t.c)) << t.c.name;
}

TEST(NotationText, CommentMarkAndHandicapSides) {
  // A move with a comment gets * in place of the first space after the number, and in a handicap
  // game move 1 takes △.
  MoveRecord move = Mv(5, 3, 5, 4);
  move.commentNumber = 12;
  Board board{};
  board[SquareIndex(5, 4)] = Gote(kind::kPawn);
  // In a handicap game move 1 is △'s.
  EXPECT_EQ(MoveText(1, 0, '5', board, Gote(kind::kPawn), move, nullptr), "001* △５四歩");
  EXPECT_EQ(MoveText(512, 0, '0', board, Gote(kind::kPawn), move, nullptr), "512* △５四歩");
}

TEST(NotationText, CutNeverSplitsACharacter) {
  // Only a number wider than any record allows makes a text pass 24 bytes.
  Board board{};
  board[SquareIndex(4, 3)] = kind::kSilver;
  board[SquareIndex(5, 4)] = kind::kSilver;
  board[SquareIndex(3, 2)] = kind::kSilver;
  // Seven digits push the text past the byte limit; the cut drops the final 成 whole and ends on 不,
  // rather than leaving part of a character.
  const std::string text = MoveText(1234567, 0, '0', board, kind::kSilver, Mv(3, 4, 4, 3), nullptr);
  EXPECT_EQ(text, "1234567  ▲４三銀右上不");
  EXPECT_LE(text.size(), kMoveTextMaxBytes);
}

TEST(NotationNames, PieceNames) {
  const char* names[] = {"歩",   "と", "香", "成香", "桂", "成桂", "銀",
                         "成銀", "金", "角", "馬",   "飛", "竜",   "玉"};
  // Kinds 1 to 14 are side 1's, and the same kind turned to side 2 gives the same name; 0 and 29
  // are outside both ranges and give an empty name.
  for (PieceKind k = 1; k <= 14; ++k) {
    EXPECT_EQ(PieceName(k), names[k - 1]);
    EXPECT_EQ(PieceName(Gote(k)), names[k - 1]);
  }
  EXPECT_EQ(PieceName(0), "");
  EXPECT_EQ(PieceName(29), "");
}

TEST(NotationResults, ResultLine) {
  const struct {
    int count;
    char handicap, result;
    const char* expected;
  } cases[] = {
      {150, '5', '2', "150手まで上手勝ち"},
      {150, '0', '2', "150手まで後手勝ち"},
      {87, '0', '1', "87手まで先手勝ち"},
      {87, '1', '1', "87手まで下手勝ち"},
      {60, '0', '5', "60手以下先手勝ち"},
      {60, 'Z', '6', "60手以下上手勝ち"},
      {120, '0', '3', "120手まで千日手"},
      {200, '2', '8', "200手以下持将棋"},
      {0, '0', '0', "0手まで"},
      {30, '0', '9', "30手まで"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultLine(c.count, c.handicap, c.result), c.expected);
}

TEST(NotationResults, NameColumns) {
  // Index 0 is unregistered, and 1 to 4 match 5 to 8 except that the wins end in 投了 against 中断;
  // any index outside 0 to 8, such as 9 or -1, falls back to 不明.
  const struct {
    int index;
    const char *even, *handicap, *shortName, *ending;
  } cases[] = {
      {0, "勝敗未登録", "勝敗未登録", "未登録", "中断"},
      {1, "先手勝ち", "下手勝ち", "▲勝ち", "投了"},
      {2, "後手勝ち", "上手勝ち", "△勝ち", "投了"},
      {3, "千日手", "千日手", "千日手", "千日手"},
      {4, "持将棋", "持将棋", "持将棋", "持将棋"},
      {5, "先手勝ち", "下手勝ち", "▲勝ち", "中断"},
      {6, "後手勝ち", "上手勝ち", "△勝ち", "中断"},
      {7, "千日手", "千日手", "千日手", "千日手"},
      {8, "持将棋", "持将棋", "持将棋", "持将棋"},
      {9, "不明", "不明", "不　明", "中断"},
      {-1, "不明", "不明", "不　明", "中断"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultName(c.index, false), c.even) << c.index;
    EXPECT_EQ(ResultName(c.index, true), c.handicap) << c.index;
    EXPECT_EQ(ResultShortName(c.index, false), c.shortName) << c.index;
    EXPECT_EQ(ResultEndingWord(c.index, true), c.ending) << c.index;
  }
}

}  // namespace
}  // namespace sorvi
