// sorvi export: each format written into a folder and read back by our own import, and
// the exit codes and messages scripts rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "model/sjis.h"

namespace {

namespace fs = std::filesystem;
using sorvi::clitest::RunResult;
using sorvi::clitest::Sorvi;

// Each test starts from two dated plus games: an even game of five moves with a comment on move 3
// and result 1, and a handicap game of three moves with result 2.
class ExportTest : public sorvi::clitest::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(sorvi::CreatePlainFiles(Path("games.idx")));
    ASSERT_TRUE(sorvi::CreatePlusFiles(Path("games.idx")));
    Store(0, {"7776 ", "3334 ", "8822+", "3122 ", "0655 "}, 1, 3, "角交換");
    Store(1, {"3334 ", "7776 ", "2288+"}, 2);  // 香落ち: 上手 moves first
  }
  void Store(int handicap, const std::vector<std::string>& codes, int result, int commentOn = 0,
             const std::string& comment = {}) {
    sorvi::clitest::TestGame game;
    game.index.handicap = static_cast<std::uint16_t>(handicap);
    game.index.result = static_cast<std::uint16_t>(result);
    game.index.year = 2024;
    game.index.month = 5;
    game.index.day = 6;
    game.moves = codes;
    game.commentOn = commentOn;
    game.comment = comment;
    sorvi::clitest::StoreTestGame(Path("games.idx"), sorvi::DatabaseKind::kPlus, game);
  }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Games are exported in the order 2, 1, and each file is named by its game number; the output
// lists the paths in that order. The re-import stores the files in the order given, so in the copy
// the numbers swap: copy game 1 must match original game 2, and copy game 2 must match original
// game 1.
TEST_F(ExportTest, EachFormatIsReadBackWithTheSameMoves) {
  const struct {
    std::string options;
    std::string extension;
  } cases[] = {
      {"--format kif", ".kif"}, {"--format kif --utf8", ".kifu"}, {"--format ki2", ".ki2"},
      {"--format ki2 --utf8", ".ki2u"}, {"--format csa", ".csa"},
  };
  const std::string original1 = Sorvi("show " + Path("games.idx") + " 1 --usi").out;
  const std::string original2 = Sorvi("show " + Path("games.idx") + " 2 --usi").out;
  ASSERT_EQ(original2, "3c3d\n7g7f\n2b8h+\n");
  int serial = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    // Each format gets its own output folder and copy database, numbered by serial, so no case
    // reads another case's files.
    const std::string out = Path("out" + std::to_string(++serial));
    const RunResult r =
        Sorvi("export " + Path("games.ipx") + " 2 1 " + c.options + " --out " + out);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string first = (fs::path(out) / ("2" + c.extension)).string();
    const std::string second = (fs::path(out) / ("1" + c.extension)).string();
    EXPECT_EQ(r.out, first + "\n" + second + "\n");

    // Our import reads the files into a new database: the same moves and results.
    const std::string copy = Path("copy" + std::to_string(serial) + ".ipx");
    ASSERT_EQ(Sorvi("create " + copy).code, 0);
    const RunResult imported = Sorvi("import " + copy + " " + first + " " + second);
    ASSERT_EQ(imported.code, 0) << imported.out;
    EXPECT_EQ(Sorvi("show " + copy + " 1 --usi").out, original2);
    EXPECT_EQ(Sorvi("show " + copy + " 2 --usi").out, original1);
    const std::string shown2 = Sorvi("show " + copy + " 1").out;
    // The handicap game's result 2 must come back as 上手勝ち, and the even game's result 1 as 先手勝ち.
    EXPECT_NE(shown2.find(sorvi::SjisToUtf8("3手まで上手勝ち")), std::string::npos) << shown2;
    const std::string shown1 = Sorvi("show " + copy + " 2").out;
    EXPECT_NE(shown1.find(sorvi::SjisToUtf8("5手まで先手勝ち")), std::string::npos) << shown1;
  }
}

// USI export writes each game to its own file as one CRLF-ended position command: the starting
// SFEN followed by every move. The handicap game starts with gote's 1a lance missing and white to
// move.
TEST_F(ExportTest, UsiIsOnePositionCommandPerGame) {
  const RunResult r = Sorvi("export " + Path("games.idx") + " 1 2 --format usi --out " +
                            Path("usi"));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Contents(Path("usi/1.usi")),
            "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1 "
            "moves 7g7f 3c3d 8h2b+ 3a2b B*5e\r\n");
  EXPECT_EQ(Contents(Path("usi/2.usi")),
            "position sfen lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1 "
            "moves 3c3d 7g7f 2b8h+\r\n");
}

// Option errors exit 2 with the option's name in the message, and a non-numeric game is named in
// the message. A game number past the end exits 1 and stops the whole export, so game 1 is not
// written either, as the last check shows.
TEST_F(ExportTest, BadInputNamesTheOptionAndAMissingGameFails) {
  const std::string db = Path("games.idx");
  std::ofstream(Path("plain.txt")) << "x";
  const struct {
    std::string args;
    int code;
    std::string message;
  } cases[] = {
      {db + " 1", 2, "--format"},
      {db + " 1 --format pgn", 2, "--format"},
      {db + " 1 --format", 2, "--format"},
      {db + " 1 --format csa --utf8", 2, "--utf8"},
      {db + " 1 --format kif --out " + Path("plain.txt"), 2, "--out"},
      {db + " 1 --format kif --out", 2, "--out"},
      {db + " 1 --format kif --zip", 2, "--zip"},
      {db + " one --format kif", 2, "not a game number: one"},
      {"--format kif", 2, "expected a database"},
      {db + " 1 3 --format kif --out " + Path("none"), 1, "no game 3"},
      {Path("missing.idx") + " 1 --format kif", 1, "cannot open"},
  };
  for (const auto& c : cases) {
    const RunResult r = Sorvi("export " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
  }
  // Nothing is written when a named game is missing.
  EXPECT_FALSE(fs::exists(Path("none/1.kif")));
}

}  // namespace
