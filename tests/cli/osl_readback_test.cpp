// The files sorvi export writes, read by another widely used shogi library (OpenShogiLib):
// it must find the same moves that `sorvi show --usi` prints.
#include <gtest/gtest.h>

#include <osl/record/csaRecord.h>
#include <osl/record/kakinoki.h>
#include <osl/record/ki2.h>
#include <osl/usi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "database/database_check.h"

namespace {

namespace fs = std::filesystem;
using sorvi::clitest::RunResult;
using sorvi::clitest::Sorvi;

std::string UsiLines(const std::vector<osl::Move>& moves) {
  std::string text;
  for (const osl::Move& m : moves) text += osl::usi::show(m) + "\n";
  return text;
}

class OslReadBackTest : public sorvi::clitest::CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    ASSERT_TRUE(sorvi::CreatePlainFiles(Path("games.idx")));
    ASSERT_TRUE(sorvi::CreatePlusFiles(Path("games.idx")));
    // Captures, promotions, recaptures with 同, drops of both sides, a rook that does not
    // promote where it may.
    Store(0, {"7776 ", "3334 ", "8822+", "3122 ", "0655 ", "0645 ", "5533+", "2133 ", "2726 ",
              "8384 ", "2625 ", "8485 ", "2524 ", "2324 ", "2824 ", "4132 ", "2423 "},
          1);
    Store(0, {"2726 ", "8384 ", "2625 ", "8485 ", "6978 ", "4132 ", "2524 ", "2324 ", "2824 ",
              "8586 ", "8786 ", "8286 ", "0187 "},
          2);
    Store(2, {"5142 ", "7776 ", "3334 "}, 2);  // 角落ち: the giver moves first
  }
  void Store(int handicap, const std::vector<std::string>& codes, int result) {
    sorvi::clitest::TestGame game;
    game.index.handicap = static_cast<std::uint16_t>(handicap);
    game.index.result = static_cast<std::uint16_t>(result);
    game.index.year = 2024;
    game.index.month = 5;
    game.index.day = 6;
    game.moves = codes;
    sorvi::clitest::StoreTestGame(Path("games.idx"), sorvi::DatabaseKind::kPlus, game);
  }
  std::string Export(const std::string& format, const std::string& game) {
    const RunResult r = Sorvi("export " + Path("games.ipx") + " " + game + " --format " + format +
                              " --out " + Path(format));
    EXPECT_EQ(r.code, 0) << r.out;
    return (fs::path(Path(format)) / (game + "." + format)).string();
  }
  std::string Usi(const std::string& game) {
    return Sorvi("show " + Path("games.idx") + " " + game + " --usi").out;
  }
};

TEST_F(OslReadBackTest, ReadsTheSameMovesFromKifKi2AndCsa) {
  for (const std::string game : {"1", "2"}) {
    SCOPED_TRACE("game " + game);
    const std::string expected = Usi(game);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(UsiLines(osl::kakinoki::KakinokiFile(Export("kif", game)).moves()), expected);
    EXPECT_EQ(UsiLines(osl::ki2::Ki2File(Export("ki2", game)).moves()), expected);
    EXPECT_EQ(UsiLines(osl::record::CsaFile(Export("csa", game)).moves()), expected);
  }
}

// The library reads handicap starts only from CSA records.
TEST_F(OslReadBackTest, ReadsAHandicapGameFromCsa) {
  const osl::record::CsaFile file(Export("csa", "3"));
  EXPECT_EQ(UsiLines(file.moves()), Usi("3"));
  EXPECT_EQ(file.initialState().turn(), osl::WHITE);
}

}  // namespace
