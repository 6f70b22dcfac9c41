// sorvi analyze against a real engine, gpsshogi's gpsusi, when it is installed: a short
// game at a low depth, its marks, and the comments written and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "engines/posix_engine_process.h"
#include "engines/usi_session.h"

namespace sorvi {
namespace {

// The tool prints UTF-8 while this file's plain literals are Shift-JIS.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

constexpr const char* kGpsUsi = "/usr/games/gpsusi";

class GpsUsiTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kGpsUsi)) GTEST_SKIP() << "gpsusi is not installed";
    CliTest::SetUp();
    ASSERT_TRUE(CreatePlainFiles(Path("games.idx")));
    ASSERT_TRUE(CreatePlusFiles(Path("games.idx")));
    clitest::TestGame game;
    game.index.year = 2024;
    game.index.month = 5;
    game.index.day = 6;
    game.index.result = 2;
    // 7六歩 3四歩 3三角成?? gives the bishop for a pawn; gote takes it back.
    game.moves = {"7776 ", "3334 ", "8833+", "2233 "};
    game.commentOn = 2;
    game.comment = "自分のコメント";
    clitest::StoreTestGame(Path("games.idx"), DatabaseKind::kPlus, game);
  }
};

TEST_F(GpsUsiTest, AShortGameIsAnalysedMarkedAndCommented) {
  const clitest::RunResult r = clitest::Sorvi("analyze " + Path("games.idx") +
                                              " 1 --engine " + kGpsUsi + " --depth 1 --save-comments");
  ASSERT_EQ(r.code, 0) << r.out;
  std::istringstream lines(r.out);
  std::string line;
  std::vector<std::string> plies;
  while (std::getline(lines, line)) {
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) plies.push_back(line);
  }
  ASSERT_EQ(plies.size(), 4u) << r.out;
  EXPECT_TRUE(plies[0].starts_with("1 7g7f ")) << plies[0];
  // 3三角成 throws the bishop away: a mistake; the recapture leaves gote far ahead.
  EXPECT_NE(plies[2].find("mistake"), std::string::npos) << r.out;
  EXPECT_EQ(plies[1].find("mistake"), std::string::npos) << r.out;
  std::istringstream last(plies[3]);
  std::string ply, move, eval;
  last >> ply >> move >> eval;
  EXPECT_EQ(move, "2b3c");
  EXPECT_LT(std::stoi(eval), -300) << plies[3];
  EXPECT_NE(r.out.find("3 written, 1 of the user's kept"), std::string::npos) << r.out;

  // Read back: the user's comment stays, the others carry the analysis.
  const std::string shown = clitest::Sorvi("show " + Path("games.idx") + " 1").out;
  EXPECT_NE(shown.find(Utf8(u8"自分のコメント")), std::string::npos) << shown;
  EXPECT_NE(shown.find(Utf8(u8"【解析】評価値")), std::string::npos) << shown;
  EXPECT_NE(shown.find(Utf8(u8"悪手 -")), std::string::npos) << shown;

  // A second run replaces its own comments, never the user's (the stand-in engine is
  // quick where gpsusi takes seconds to start).
  const std::string fake = std::string(SORVI_ENGINE_TEST_DIR) + "/fake_engine.py";
  const clitest::RunResult again = clitest::Sorvi("analyze " + Path("games.idx") +
                                                  " 1 --engine " + fake + " --depth 1 --save-comments");
  EXPECT_NE(again.out.find("3 written, 1 of the user's kept"), std::string::npos) << again.out;
  const std::string after = clitest::Sorvi("show " + Path("games.idx") + " 1").out;
  EXPECT_NE(after.find(Utf8(u8"自分のコメント")), std::string::npos) << after;
  EXPECT_NE(after.find(Utf8(u8"評価値 +42")), std::string::npos) << after;
  EXPECT_EQ(after.find(Utf8(u8"悪手")), std::string::npos) << after;
}

TEST_F(GpsUsiTest, BadEnginePathsAndArgumentsAreRefused) {
  EXPECT_EQ(clitest::Sorvi("analyze " + Path("games.idx") + " 1 --engine /nonexistent/x").code, 1);
  EXPECT_EQ(clitest::Sorvi("analyze " + Path("games.idx") + " 1").code, 2);
  EXPECT_EQ(clitest::Sorvi("analyze " + Path("games.idx") + " 1 --engine " + kGpsUsi +
                           " --time 5 --depth 2").code, 2);
  EXPECT_EQ(clitest::Sorvi("analyze " + Path("games.idx") + " 9 --engine " + kGpsUsi).code, 1);
}

}  // namespace
}  // namespace sorvi

namespace sorvi {
namespace {

TEST(GpsUsiSession, FindsTheMateInOne) {
  if (!std::filesystem::exists(kGpsUsi)) GTEST_SKIP() << "gpsusi is not installed";
  PosixEngineProcess process;
  UsiSession engine(process);
  ASSERT_TRUE(engine.Open(kGpsUsi)) << engine.Error();
  EXPECT_NE(engine.Identity().name.find("gpsshogi"), std::string::npos);
  ASSERT_TRUE(engine.Ready()) << engine.Error();
  // A gold dropped on 1b, guarded by the pawn on 1c, mates the king on 1a.
  const std::optional<SearchResult> r = engine.Search(
      "position sfen 8k/9/8P/9/9/9/9/9/K8 b G 1", {SearchLimits::Kind::kDepth, 0, 1});
  ASSERT_TRUE(r) << engine.Error();
  EXPECT_EQ(r->BestOrPvMove(), "G*1b");
  ASSERT_TRUE(r->Score());
  EXPECT_GT(Centipawns(*r->Score()), 3000);
  engine.Close();
  EXPECT_FALSE(process.Running());
}

}  // namespace
}  // namespace sorvi
