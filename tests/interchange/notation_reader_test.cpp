#include "interchange/notation_reader.h"

#include <gtest/gtest.h>

#include "interchange/format_detect.h"
#include "interchange/notation_headers.h"
#include "interchange/text_file.h"

namespace sorvi {
namespace {

constexpr char kNow[] = "2024-05-06 07:08:09";

NotationState EvenStart() {
  Position p;
  p.SetUpStandard('0');
  return StartNotation(p, '0');
}

// A state with only the given pieces (and both kings far away) on the board.
NotationState BoardWith(std::initializer_list<std::tuple<int, int, PieceKind>> pieces,
                        int moveCounter = 0) {
  NotationState s;
  s.handicap = '0';
  s.moveCounter = moveCounter;
  int e = 1;
  const auto put = [&](int file, int rank, PieceKind kind) {
    s.pieces[e++] =
        PieceEntry{1, kind, static_cast<std::uint8_t>(file), static_cast<std::uint8_t>(rank)};
  };
  put(9, 9, kind::kKing);
  put(1, 1, kind::kKing + kind::kSide2Offset);
  for (const auto& [file, rank, kind] : pieces) put(file, rank, kind);
  return s;
}

std::string ReadLine(std::string_view line, NotationState& s) {
  ConvertedGame g;
  return ReadNotationLine(line, TextRecordFormat::kKi2, s, g);
}

TEST(ReadNotationLine, ReadsSeveralMovesOnALine) {
  NotationState s = EvenStart();
  EXPECT_EQ(ReadLine("▲７六歩 △３四歩 ▲２二角成 △同　銀", s), "7776 3334 8822+3122 ");
  NotationState unmarked = EvenStart();
  EXPECT_EQ(ReadLine("７六歩　３四歩　２二角成　同銀", unmarked), "7776 3334 8822+3122 ");
}

TEST(ReadNotationLine, ReadsResultLinesAndStopsAtAnError) {
  NotationState s = EvenStart();
  EXPECT_EQ(ReadLine("まで64手で後手の勝ち", s), "end:0");
  EXPECT_EQ(ReadLine("まで80手で千日手", s), "end:1");
  EXPECT_EQ(ReadLine("まで200手で持将棋", s), "end:2");
  EXPECT_EQ(ReadLine("まで31手で詰み", s), "end:3");
  EXPECT_EQ(ReadLine("まで10手で中断", s), "end: ");
  // After a foul or a declaration the named side wins, whoever moved last.
  EXPECT_EQ(ReadLine("まで65手で後手の反則勝ち", s), "end:G");
  EXPECT_EQ(ReadLine("まで90手で先手の入玉勝ち", s), "end:S");
  EXPECT_EQ(ReadLine("まで90手で入玉勝ち", s), "end:W");
  EXPECT_EQ(ReadLine("▲７六歩 △投了 ▲２六歩", s), "7776 end:0");
  NotationState e = EvenStart();
  EXPECT_EQ(ReadLine("▲７六歩 △５五歩 ▲２六歩", e), "7776 ERR:This kifu made a mistake at 2 move.");
}

TEST(ResolveNotationMove, ChoosesAmongPiecesByTheirModifiers) {
  constexpr PieceKind kG = kind::kGold;
  constexpr PieceKind kGoteG = kind::kGold + kind::kSide2Offset;
  const struct {
    const char* token;
    NotationState state;
    const char* code;
  } kCases[] = {
      {"▲５八金右", BoardWith({{6, 9, kG}, {4, 9, kG}}), "4958 "},
      {"▲５八金左", BoardWith({{6, 9, kG}, {4, 9, kG}}), "6958 "},
      {"▲５八金", BoardWith({{6, 9, kG}, {4, 9, kG}}), "ERR:This kifu made a mistake at 1 move."},
      {"▲５八金直", BoardWith({{5, 9, kG}, {4, 9, kG}}), "5958 "},
      {"▲５八金寄", BoardWith({{4, 8, kG}, {5, 9, kG}}), "4858 "},
      {"▲５八金引", BoardWith({{5, 7, kG}, {4, 9, kG}}), "5758 "},
      {"▲５八金上", BoardWith({{5, 7, kG}, {4, 9, kG}}), "4958 "},
      {"▲５八金左上", BoardWith({{6, 9, kG}, {4, 9, kG}, {5, 7, kG}}), "6958 "},
      {"▲５八金右寄", BoardWith({{4, 8, kG}, {4, 9, kG}, {6, 8, kG}}), "4858 "},
      {"▲２二銀行", BoardWith({{3, 3, kind::kSilver}, {3, 1, kind::kSilver}}), "3322 "},
      {"▲２二銀引", BoardWith({{3, 3, kind::kSilver}, {3, 1, kind::kSilver}}), "3122 "},
      {"▲１二成香入", BoardWith({{1, 3, kind::kProLance}, {2, 1, kind::kProLance}}), "1312 "},
      {"▲１二成香寄", BoardWith({{1, 3, kind::kProLance}, {2, 2, kind::kProLance}}), "2212 "},
      {"▲５五竜右", BoardWith({{1, 5, kind::kDragon}, {9, 5, kind::kDragon}}), "1555 "},
      {"▲５五龍左", BoardWith({{1, 5, kind::kDragon}, {9, 5, kind::kDragon}}), "9555 "},
      {"▲５五馬右", BoardWith({{2, 2, kind::kHorse}, {8, 2, kind::kHorse}}), "2255 "},
      // Gote's right is the higher file: its 右 and 左 mirror sente's.
      {"△５二金右", BoardWith({{6, 1, kGoteG}, {4, 1, kGoteG}}, 1), "6152 "},
      {"△５二金左", BoardWith({{6, 1, kGoteG}, {4, 1, kGoteG}}, 1), "4152 "},
      {"△５二金直", BoardWith({{5, 1, kGoteG}, {4, 1, kGoteG}}, 1), "5152 "},
      {"△５二金引", BoardWith({{5, 3, kGoteG}, {4, 1, kGoteG}}, 1), "5352 "},
  };
  for (const auto& c : kCases) {
    NotationState s = c.state;
    EXPECT_EQ(ResolveNotationMove(c.token, s), c.code) << c.token;
  }
}

TEST(ResolveNotationMove, ReadsDropsPromotionsAndCaptures) {
  NotationState s = BoardWith({{3, 3, kind::kSilver}, {2, 2, kind::kPawn + kind::kSide2Offset}});
  s.pieces[10] = PieceEntry{1, kind::kBishop, location::kSide1Hand, hand::kBishop};
  EXPECT_EQ(ResolveNotationMove("▲２二銀不成", s), "3322 ");
  EXPECT_EQ(s.pieces[4].location, location::kSide1Hand);  // the pawn was taken
  EXPECT_EQ(s.pieces[4].kind, kind::kPawn);
  s.moveCounter = 2;
  EXPECT_EQ(ResolveNotationMove("▲５五角", s), "0655 ");  // no bishop can move there
  s.moveCounter = 4;
  EXPECT_EQ(ResolveNotationMove("▲５五歩打", s), "0155 ");  // the captured pawn
  s.moveCounter = 6;
  EXPECT_EQ(ResolveNotationMove("▲１一銀成", s), "2211+");
  EXPECT_EQ(s.pieces[3].kind, kind::kProSilver);
  s.moveCounter = 8;
  EXPECT_EQ(ResolveNotationMove("▲５四飛", s), "ERR:This kifu made a mistake at 9 move.");
  EXPECT_EQ(ResolveNotationMove("▲０四歩", s), "ERR:This kifu made a mistake at 9 move.");
}

TEST(ResolveNotationMove, HandicapGamesStartWithGote) {
  Position p;
  p.SetUpStandard('1');
  NotationState s = StartNotation(p, '1');
  EXPECT_EQ(ResolveNotationMove("▲３四歩", s), "3334 ");  // the mark is not used
  EXPECT_EQ(ResolveNotationMove("△７六歩", s), "7776 ");
}

TEST(SelectByDirection, TwoAgreeingModifiersNarrowToOneDirection) {
  DirectionMask mask{};
  mask[1] = 2;
  mask[2] = 1;
  mask[3] = 1;
  mask[4] = 1;
  mask[7] = 1;
  const std::vector<Square> candidates = {{4, 8}, {4, 9}};
  EXPECT_EQ(SelectByDirection(1, {5, 8}, candidates, mask), (Square{4, 9}));
  EXPECT_EQ(SelectByDirection(1, {5, 8}, {{6, 9}}, mask), (Square{0, 0}));
}

TEST(ReadNotationMoves, ReadsAKi2FileWithCommentsAndResult) {
  const std::optional<TextLines> text =
      LoadTextLines(std::string(SORVI_TEST_DATA_DIR) + "/interchange/ki2_game.ki2");
  ASSERT_TRUE(text);
  ConvertedGame g;
  const std::size_t start = ConvertKi2Header(text->lines, kNow, g);
  EXPECT_EQ(start, 5u);
  EXPECT_EQ(g.header.sente, "先手太郎");
  EXPECT_EQ(g.header.tournament, "名人戦");
  EXPECT_EQ(g.header.opening, "角換わり");
  EXPECT_EQ(g.header.start, "2021-03-04 10:00:00");
  Position p;
  p.SetUpStandard('0');
  EXPECT_EQ(ReadNotationMoves(text->lines, start, TextRecordFormat::kKi2, p, g), "");
  const std::vector<std::string> expected = {"##",
                                             "#:Title",
                                             "S:先手太郎",
                                             "G:後手花子",
                                             "N:2021-03-04 10:00:00",
                                             "U:0000-00-00 00:00:00",
                                             "C:0",
                                             "K:7776 3334 8822+3122 4958 6152 6968 5242 0655 0633 ",
                                             "  5533+2133 ",
                                             "##"};
  EXPECT_EQ(g.lines, expected);
  EXPECT_EQ(g.comments.at(6), "序盤の解説");
}

TEST(ReadNotationMoves, AnErrorKeepsTheMovesBeforeItAndNamesTheMove) {
  const std::vector<std::string> lines = {"▲７六歩 △３四歩", "▲５八金", "▲２六歩"};
  ConvertedGame g;
  ConvertKi2Header(lines, kNow, g);
  Position p;
  p.SetUpStandard('0');
  EXPECT_EQ(ReadNotationMoves(lines, 0, TextRecordFormat::kKi2, p, g),
            "This kifu made a mistake at 3 move.");
  EXPECT_EQ(g.header.result, kErrorResult);
}

}  // namespace
}  // namespace sorvi
