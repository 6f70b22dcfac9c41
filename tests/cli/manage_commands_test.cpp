// sorvi convert, rename and backup run as the real program.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_test_support.h"
#include "database/database_check.h"
#include "model/sjis.h"

namespace sorvi::clitest {
namespace {

namespace fs = std::filesystem;

class ManageCommandsTest : public CliTest {
 protected:
  // Every set made here holds the same game twice, so each starts with two games; the plus files
  // are added only for DatabaseKind::kPlus.
  std::string Make(const std::string& name, DatabaseKind kind) {
    const std::string idx = Path(name + ".idx");
    EXPECT_TRUE(CreatePlainFiles(idx));
    if (kind == DatabaseKind::kPlus) {
      EXPECT_TRUE(CreatePlusFiles(idx));
    }
    TestGame game;
    game.index.year = 2001;
    game.moves = {"7776 ", "3334 "};
    StoreTestGame(idx, kind, game);
    StoreTestGame(idx, kind, game);
    return idx;
  }
};

TEST_F(ManageCommandsTest, ConvertMakesAPlusDatabaseOnce) {
  const std::string idx = Make("games", DatabaseKind::kPlain);
  RunResult r = Sorvi("convert " + idx);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(SjisToUtf8("Sorviプラス形式への変換は正常に終わりました。")),
            std::string::npos)
      << r.out;
  // The converted set is reached through its .ipx name and must pass check and still hold both
  // games.
  EXPECT_EQ(Sorvi("check " + Path("games.ipx")).code, 0);
  EXPECT_EQ(GameCount(Path("games.ipx")), 2);
  // A second convert of the same set is refused with exit code 1 rather than converting again.
  r = Sorvi("convert " + idx);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("plus database already"), std::string::npos) << r.out;
  // In these tests a missing or wrong kind of argument gives exit code 2, while a refused
  // operation gives 1.
  EXPECT_EQ(Sorvi("convert").code, 2);
  EXPECT_EQ(Sorvi("convert " + Path("games.ipx")).code, 2);
}

TEST_F(ManageCommandsTest, RenameMovesTheSetOrSaysWhyNot) {
  Make("games", DatabaseKind::kPlus);
  Make("other", DatabaseKind::kPlus);
  // The new name has no extension, yet the whole set moves: games.idx is gone and moved.ipx opens
  // with both games.
  RunResult r = Sorvi("rename " + Path("games.ipx") + " moved");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(fs::exists(Path("games.idx")));
  EXPECT_EQ(GameCount(Path("moved.ipx")), 2);
  // Renaming onto the name of an existing set is refused, and the message names that set's .idx
  // file.
  r = Sorvi("rename " + Path("moved.ipx") + " other.ipx");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("[ other.idx ]"), std::string::npos) << r.out;
  r = Sorvi("rename " + Path("moved.ipx") + " moved.idx");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(Sorvi("rename " + Path("moved.ipx")).code, 2);
  EXPECT_EQ(GameCount(Path("moved.ipx")), 2);
}

TEST_F(ManageCommandsTest, BackupCopiesTheFilesElsewhereOnly) {
  Make("games", DatabaseKind::kPlus);
  const std::string target = Path("copies");
  fs::create_directories(target);
  // The backup target is an existing directory; the copy lands there under the same file names.
  RunResult r = Sorvi("backup " + Path("games.ipx") + " " + target);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(GameCount((fs::path(target) / "games.ipx").string()), 2);
  // Backing up into the directory that already holds the set is refused, even when the set is
  // named by its .idx path.
  r = Sorvi("backup " + Path("games.idx") + " " + dir_.string());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(Sorvi("backup " + Path("games.idx")).code, 2);
}

}  // namespace
}  // namespace sorvi::clitest
