/*
 * Tests the import commands that run the single-file readers: BeginImport, ImportFiles and
 * EndImport over chosen files, ImportFolder over a folder tree, and the clipboard path. The
 * clipboard path splits pasted text into games and reads each one through a temporary file. Each
 * test builds an ImportSession on a fresh database from ImportFolderTest with the fixed kNow
 * clock. It then checks the summary counts, the messages shown and the progress labels.
 */
#include "interchange/import_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "import_test_support.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::FixturePath;
using testing::ImportFolderTest;
using testing::SilentProgress;

class ImportCommandsTest : public ImportFolderTest {
 protected:
  // Builds a session on newly created database files; every session in one fixture uses the same
  // games.idx path.
  ImportSession Session(DatabaseKind kind) {
    return ImportSession{Create(kind), game_, messages_, progress_, testing::kNow, {}};
  }
  SilentProgress progress_;
};

// A file that is not a record fails on its own. The other two each store a game, the failure
// message shows its path, and the closing summary counts only stored games.
TEST_F(ImportCommandsTest, ChosenFilesGoOnPastABadOne) {
  ImportSession session = Session(DatabaseKind::kPlus);
  BeginImport(session);
  ImportFiles({FixturePath("kif_full_crlf.kif"), FixturePath("not_a_record.kif"),
               FixturePath("ki2_game.ki2")},
              session);
  EndImport(session);
  EXPECT_EQ(session.summary.gamesStored, 2);
  EXPECT_EQ(session.summary.filesFailed, 1);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text,
            "棋譜のインポートに失敗しました。\r\r( " + FixturePath("not_a_record.kif") + " )");
  EXPECT_EQ(messages_.shown[1].text, "\r2件の棋譜をインポートしました。");
  // Progress labels number the files in the order given, and the failed file is counted.
  EXPECT_EQ(progress_.labels[1], "    2: not_a_record.kif");
}

// When nothing is stored, EndImport leaves the game in memory as it was before BeginImport, so its
// three moves remain.
TEST_F(ImportCommandsTest, NothingImportedGivesTheGameBack) {
  ImportSession session = Session(DatabaseKind::kPlain);
  game_.moveCount = 3;
  BeginImport(session);
  ImportFiles({FixturePath("not_a_record.kif")}, session);
  EndImport(session);
  EXPECT_EQ(game_.moveCount, 3);
  EXPECT_EQ(messages_.shown.back().text, "\r棋譜はインポートされませんでした。");
}

TEST_F(ImportCommandsTest, FolderReadsOneLevelOfSubfoldersAndSkipsTheMoveFile) {
  const fs::path source = folder_ / "source";
  fs::create_directories(source / "inner" / "deeper");
  fs::copy_file(FixturePath("kif_full_crlf.kif"), source / "a.kif");
  fs::copy_file(FixturePath("ki2_game.ki2"), source / "inner" / "b.KI2");
  fs::copy_file(FixturePath("kif_utf8_bom.kifu"), source / "inner" / "c.kifu");
  fs::copy_file(FixturePath("kif_handicap_cr.kif"), source / "inner" / "deeper" / "d.kif");
  fs::copy_file(FixturePath("kif_full_crlf.kif"), source / "notes.txt");
  for (bool subfolders : {false, true}) {
    ImportSession session = Session(DatabaseKind::kPlus);
    ImportFolder(source.string(), subfolders, session);
    EXPECT_EQ(session.summary.gamesStored, subfolders ? 3 : 1);
    // The top-level file alone replaces no characters, so the two replacements come from the files
    // under inner.
    EXPECT_EQ(session.summary.replacedChars, subfolders ? 2 : 0);
    // Removing the index and every sibling file lets the next pass create a fresh database at the
    // same path.
    fs::remove_all(folder_ / "games.idx");
    for (const char* ext : {".kif", ".ipx", ".kpf", ".kf2", ".kp2", ".cp0", ".cp$"}) {
      fs::remove(SiblingPath(Idx(), ext));
    }
  }
  // A database inside the chosen folder: its own .kif is not read as a record.
  ImportSession session{ImportTarget{(source / "a.idx").string(), DatabaseKind::kPlain, nullptr},
                        game_,
                        messages_,
                        progress_,
                        testing::kNow,
                        {}};
  // The target a.idx lies in the source folder, so a.kif there is that database's own move file.
  // The folder import skips it instead of failing on it, and both counts stay at zero.
  ImportFolder(source.string(), false, session);
  EXPECT_EQ(session.summary.gamesStored, 0);
  EXPECT_EQ(session.summary.filesFailed, 0);
}

// A まで line ends a game, and once moves have started a blank line ends one too. Runs of blank
// lines between games are dropped and lines are trimmed, so the second game starts at 先手：乙.
TEST(SplitClipboardGames, CutsAtMadeLinesAndBlankLinesAfterTheMoves) {
  const std::vector<std::string> twoKi2 = {"先手：甲",
                                           "",
                                           "▲７六歩 △３四歩",
                                           "まで2手で後手の勝ち",
                                           "",
                                           "",
                                           "  先手：乙  ",
                                           "▲２六歩 △８四歩",
                                           "まで2手で後手の勝ち"};
  const auto games = SplitClipboardGames(twoKi2);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].size(), 4u);  // the blank line before the moves stays in the game
  EXPECT_EQ(games[1].front(), "先手：乙");

  // In KIF text, the blank line between move 1 and 投了 does not split the game, and all four lines
  // stay together.
  const std::vector<std::string> kif = {"手数----指手", "   1 ７六歩(77)", "", "   2 投了"};
  EXPECT_EQ(SplitClipboardGames(kif).size(), 1u);
  EXPECT_EQ(SplitClipboardGames(kif)[0].size(), 4u);
  EXPECT_TRUE(SplitClipboardGames({}).empty());
}

// The temporary file is created readable and writable only by its owner (0600).
// ImportClipboardText removes each file it writes, so the folder is left empty.
TEST_F(ImportCommandsTest, ClipboardGamesAreReadThroughPrivateTemporaryFiles) {
  const fs::path temp = folder_ / "tmp";
  fs::create_directories(temp);
  std::string path;
  ASSERT_TRUE(WriteClipboardTempFile(temp.string(), {"a", "b"}, path));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  fs::remove(path);

  ImportSession session = Session(DatabaseKind::kPlus);
  // Clipboard text arrives in UTF-8 from the window system.
  const std::u8string utf8 =
      u8"先手：甲\n\n▲７六歩 △３四歩\nまで2手で後手の勝ち\n\n▲２六歩 △８四歩 ▲２五歩\n"
      u8"まで3手で先手の勝ち\n";
  // Copies the UTF-8 code units into a std::string, the type the import takes.
  const std::string text(utf8.begin(), utf8.end());
  ImportClipboardText(text, temp.string(), session);
  EXPECT_EQ(session.summary.gamesStored, 2);
  EXPECT_TRUE(fs::is_empty(temp));
}

}  // namespace
}  // namespace sorvi
