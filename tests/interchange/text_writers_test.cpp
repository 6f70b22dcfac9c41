// The game text, the position text and the files they go to.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "import_test_support.h"
#include "interchange/game_text_writer.h"
#include "interchange/position_text_writer.h"
#include "interchange/text_output_files.h"
#include "model/sjis.h"
#include "model/text_helpers.h"
#include "random_games.h"

namespace sorvi {
namespace {

using testing::ListedGame;

// A character of the external range, as the position text writes it.
std::string Ext(int code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

PositionTextRequest Request(bool databaseGame, bool external = false, std::string sideText = {}) {
  return PositionTextRequest{databaseGame, external, std::move(sideText)};
}

WriterHeader Names(const char* sente, const char* gote) {
  WriterHeader h;
  h.sente = sente;
  h.gote = gote;
  return h;
}

TEST(GameTextTest, HeaderMovesAndResult) {
  ListedGame g = testing::StartListed(0);
  for (const char* code : {"7776 ", "3334 ", "8822+", "3122 ", "0655 ", "4132 ", "2726 "}) {
    ASSERT_TRUE(testing::PlayListed(g, code)) << code;
  }
  g.game.result = '1';
  WriterHeader header = Names(" 先手太郎　", "後手花子");
  header.tournament = "名人戦";
  header.opening = "角換わり";
  header.entry = {.year = 2024, .month = 1, .day = 5};
  // A plain database: midnight and no end line, whatever the detailed record holds.
  header.plus.endYear = 2024;
  header.plus.endMonthDayHourMinute = {1, 6, 12, 0};
  const std::vector<std::string> plain = {
      "開始日時：2024/01/05(金) 00:00:00",
      "先手：先手太郎",
      "後手：後手花子",
      "棋戦：名人戦",
      "戦型：角換わり",
      "手合割：平手",
      "",
      "▲７六歩　　△３四歩　　▲２二角成　△同　銀　　▲５五角　　△３二金　　",
      "▲２六歩　　",
      "　まで、7手で先手勝ち",
      "",
  };
  EXPECT_EQ(GameTextLines(g.game, g.moveList, header), plain);

  header.plusDatabase = true;
  header.plus.startMonthDayHourMinute = {1, 5, 9, 30};
  const std::vector<std::string> plus = GameTextLines(g.game, g.moveList, header);
  EXPECT_EQ(plus[0], "開始日時：2024/01/05(金) 09:30:00");
  EXPECT_EQ(plus[1], "終了日時：2024/01/06(土) 12:00:00");
  // An end date with a zero day is not written.
  header.plus.endMonthDayHourMinute = {1, 0, 12, 0};
  EXPECT_EQ(GameTextLines(g.game, g.moveList, header)[1], "先手：先手太郎");
}

TEST(GameTextTest, ColumnsLongNotationsAndResultTexts) {
  TKifData game;
  game.ResetHeader(HandicapIndexOfCode('3'));
  game.moveCount = 3;
  game.result = '0';
  const std::vector<std::string> list = {"001  △５二玉", "002* ▲１二成銀右上", "003  △同　玉",
                                         "3手まで"};
  const std::vector<std::string> lines = GameTextLines(game, list, WriterHeader{});
  EXPECT_EQ(lines[1], "下手：");
  EXPECT_EQ(lines[2], "上手：");
  EXPECT_EQ(lines[5], "手合割：飛車落ち");
  // The long notation pushes the third column right.
  EXPECT_EQ(lines[7], "△５二玉　　▲１二成銀右上△同　玉　");
  EXPECT_EQ(lines[8], "　まで、3手で");

  game.moveCount = 0;
  game.result = '6';
  const std::vector<std::string> empty = GameTextLines(game, {}, WriterHeader{});
  EXPECT_EQ(empty[7], "　まで、0手以下上手勝ち");
}

TEST(PositionTextTest, StandardCharacters) {
  ListedGame g = testing::StartListed(0);
  const PositionTextRequest request = Request(true);
  const std::vector<std::string> start =
      PositionTextLines(g.game, Names("先手太郎", "後手花子"), request);
  const std::vector<std::string> expected = {
      "先手：先手太郎",
      "後手：後手花子",
      "|v香v桂v銀v金v玉v金v銀v桂v香",
      "| ・v飛 ・ ・ ・ ・ ・v角 ・",
      "|v歩v歩v歩v歩v歩v歩v歩v歩v歩",
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・",
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・",
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・",
      "| 歩 歩 歩 歩 歩 歩 歩 歩 歩",
      "| ・ 角 ・ ・ ・ ・ ・ 飛 ・",
      "| 香 桂 銀 金 玉 金 銀 桂 香",
      "先手持駒：",
      "後手持駒：",
      "手数=0 まで",
      "先手番",
  };
  EXPECT_EQ(start, expected);

  // After a few moves: promoted pieces, both hands, the side to move.
  for (const char* code : {"7776 ", "3334 ", "8822+", "3122 "})
    ASSERT_TRUE(testing::PlayListed(g, code));
  const std::vector<std::string> later = PositionTextLines(g.game, WriterHeader{}, request);
  EXPECT_EQ(later[2], "|v香v桂v銀v金v玉v金 ・v桂v香");
  EXPECT_EQ(later[3], "| ・v飛 ・ ・ ・ ・ ・v銀 ・");
  EXPECT_EQ(later[11], "先手持駒：角 ");
  EXPECT_EQ(later[12], "後手持駒：角 ");
  EXPECT_EQ(later[13], "手数=4 まで");
  EXPECT_EQ(later[14], "先手番");
}

// All eighteen pawns in side 1's hand, beside a rook and two golds.
TKifData PawnsInHand() {
  TKifData game;
  game.SetUpStandard();
  for (int i = 1; i <= kPieceCount; ++i) {
    PieceEntry& p = game.pos.pieces[static_cast<std::size_t>(i)];
    const PieceKind base = BaseKind(p.kind);
    const bool gold = base == kind::kGold && OwnerOf(p.kind) == 2;
    if (base == kind::kPawn || gold || (base == kind::kRook && OwnerOf(p.kind) == 2)) {
      p.location = location::kSide1Hand;
      p.kind = KindOfHand(HandKindOf(base));
      p.rank = HandKindOf(base);
    }
  }
  game.RebuildBoard();
  return game;
}

TEST(PositionTextTest, KanjiCountsAndHandicapWording) {
  TKifData game = PawnsInHand();
  const std::vector<std::string> lines = PositionTextLines(game, WriterHeader{}, Request(true));
  EXPECT_EQ(lines[11], "先手持駒：飛 金二 歩十八 ");

  // A handicap game: 下手 and 上手, and 上手 moves first.
  ListedGame g = testing::StartListed(HandicapIndexOfCode('5'));
  const std::vector<std::string> handicap =
      PositionTextLines(g.game, Names("下手の人", "上手の人"), Request(true));
  EXPECT_EQ(handicap[0], "下手：下手の人");
  EXPECT_EQ(handicap[3], "| ・ ・ ・ ・ ・ ・ ・ ・ ・");
  EXPECT_EQ(handicap[11], "下手持駒：");
  EXPECT_EQ(handicap.back(), "上手番");

  // Position editing: no names, even-game labels, move 0 and the side text given.
  const std::vector<std::string> editing =
      PositionTextLines(g.game, Names("x", "y"), Request(false, false, "先手（下手）番"));
  EXPECT_EQ(editing[0], "先手：");
  EXPECT_EQ(editing[1], "後手：");
  EXPECT_EQ(editing[11], "先手持駒：");
  EXPECT_EQ(editing[13], "手数=0 まで");
  EXPECT_EQ(editing[14], "先手（下手）番");
  EXPECT_EQ(PositionTextLines(g.game, {}, {}).size(), 14u);  // no side text, no line
}

TEST(PositionTextTest, ExternalCharacters) {
  TKifData game = PawnsInHand();
  // A side-2 pawn in its own hand too, to see that column.
  PieceEntry& pawn = game.pos.pieces[12];
  pawn.location = location::kSide2Hand;
  pawn.kind = kind::kPawn + kind::kSide2Offset;
  game.RebuildBoard();
  const std::vector<std::string> lines =
      PositionTextLines(game, Names("a", "b"), Request(true, true));
  ASSERT_EQ(lines.size(), 14u);  // names, top line, nine ranks, move line, side
  std::string top = "  ";
  for (int c = 0xF040; c <= 0xF049; ++c) top += Ext(c);
  EXPECT_EQ(lines[2], top + "  ");

  // Rank 1 without side 2's golds (they are in side 1's hand); both columns empty.
  const std::string empty = Ext(0xF093);
  const std::string rank1 = "    " + Ext(0xF085) + Ext(0xF089) + Ext(0xF08D) + empty + Ext(0xF09D) +
                            empty + Ext(0xF08D) + Ext(0xF089) + Ext(0xF085) + Ext(0xF04A) + "    ";
  EXPECT_EQ(lines[3], rank1);
  // Rank 2 without side 2's rook: side 1's heading on the right.
  std::string rank2 = "    " + empty + empty + empty + empty + empty + empty + empty + Ext(0xF095) +
                      empty + Ext(0xF04B) + Ext(0xF054) + "  ";
  EXPECT_EQ(lines[4], rank2);
  // Ranks 3..5 of side 1's column: 飛, 金 2, 歩 18; side 2's column reads upward, its
  // heading beside rank 8 and its pawn beside rank 7.
  EXPECT_EQ(lines[5].substr(lines[5].size() - 4), Ext(0xF078) + "  ");
  EXPECT_EQ(lines[6].substr(lines[6].size() - 4), Ext(0xF070) + "2 ");
  EXPECT_EQ(lines[7].substr(lines[7].size() - 4), Ext(0xF060) + "17");
  EXPECT_EQ(lines[9].substr(0, 4), Ext(0xF061) + "  ");
  EXPECT_EQ(lines[10].substr(0, 4), Ext(0xF055) + "  ");
  EXPECT_EQ(lines[11], "    " + Ext(0xF084) + Ext(0xF088) + Ext(0xF08C) + Ext(0xF090) +
                           Ext(0xF09C) + Ext(0xF090) + Ext(0xF08C) + Ext(0xF088) + Ext(0xF084) +
                           Ext(0xF052) + "    ");
  EXPECT_EQ(lines[12], "手数=0 まで");
}

TEST(PositionTextTest, EighteenPawnsInExternalCharacters) {
  const std::vector<std::string> lines = PositionTextLines(PawnsInHand(), {}, Request(true, true));
  EXPECT_EQ(lines[7].substr(lines[7].size() - 4), Ext(0xF060) + "18");
}

class OutputFilesTest : public testing::ImportFolderTest {
 protected:
  std::string Folder() const { return folder_.string(); }
  void Touch(const std::string& name) const { std::ofstream(folder_ / name) << "x"; }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(OutputFilesTest, SaveDialogNamesTakeTheFirstFreeOfTheirSeries) {
  EXPECT_EQ(FirstFreeOutputName(Folder(), TextOutputKind::kGameText), "KIF001.txt");
  Touch("KIF001.txt");
  Touch("KIF003.txt");
  EXPECT_EQ(FirstFreeOutputName(Folder(), TextOutputKind::kGameText), "KIF002.txt");
  EXPECT_EQ(FirstFreeOutputName(Folder(), TextOutputKind::kKifFile), SjisToUtf8("柿木0001.kif"));
  for (int n = 1; n <= 99; ++n) Touch(SjisToUtf8("局面図" + ZeroPad(n, 2) + ".txt"));
  EXPECT_EQ(FirstFreeOutputName(Folder(), TextOutputKind::kPositionText), "");
}

TEST_F(OutputFilesTest, ExportNamesCountUpPerDay) {
  EXPECT_EQ(FreeExportPath(Folder(), 1, 5), (folder_ / "r0105001.kif").string());
  Touch("r0105001.kif");
  EXPECT_EQ(FreeExportPath(Folder() + "/", 1, 5), (folder_ / "r0105002.kif").string());
  // A batch starts where it left off, past the numbers it knows are taken.
  int number = 7;
  EXPECT_EQ(FreeExportPath(Folder(), 1, 5, &number), (folder_ / "r0105007.kif").string());
  EXPECT_EQ(number, 7);
  for (int n = 1; n <= 999; ++n) Touch("r1231" + ZeroPad(n, 3) + ".kif");
  EXPECT_EQ(FreeExportPath(Folder(), 12, 31), std::nullopt);
}

TEST_F(OutputFilesTest, WritesAppendsAndFailsWithoutTrace) {
  const std::string path = (folder_ / "out.txt").string();
  ASSERT_TRUE(WriteTextFile(path, {"一", ""}, true));  // appending to nothing
  EXPECT_EQ(Read("out.txt"), "一\r\n\r\n");
  ASSERT_TRUE(WriteTextFile(path, {"二"}, true));
  EXPECT_EQ(Read("out.txt"), "一\r\n\r\n二\r\n");
  ASSERT_TRUE(WriteTextFile(path, {"三"}, false));
  EXPECT_EQ(Read("out.txt"), "三\r\n");
  EXPECT_FALSE(WriteTextFile((folder_ / "missing" / "out.txt").string(), {"x"}, false));
  // A folder where the file should be: nothing is left beside it.
  std::filesystem::create_directories(folder_ / "taken.txt" / "inside");
  EXPECT_FALSE(WriteTextFile((folder_ / "taken.txt").string(), {"x"}, false));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "taken.txt.$$$"));
}

}  // namespace
}  // namespace sorvi
