/*
 * Tests OpenDatabase and OpenChosenDatabase against database file sets written into the temporary
 * folder. The fixture wires an OpenDatabaseContext to its own state, master tables, game data and
 * recent-file list, to a RecordedWindow that logs every window call, and to RecordedMessages. Each
 * test opens a path and checks the OpenOutcome along with what changed in those objects. The cases
 * cover choosing the plus or plain kind from the files present, the caption and recent list,
 * refusals that leave the open database in place, text records, keeping or resetting the board on
 * reopen, and finishing a replace interrupted between its renames.
 */
#include "database/open_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/comment_work_file.h"
#include "database/replace_journal.h"
#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::WriteAll;

// Records what opening asks of the window.
class RecordedWindow : public DatabaseWindow {
 public:
  void ShowTextRecordFile(const std::string& fsPath) override { textRecord = fsPath; }
  void ShowDatabaseMenus(DatabaseKind kind) override { menus.push_back(kind); }
  void RefreshChoiceLists() override { ++choiceListRefreshes; }
  void ResetBoard() override { ++boardResets; }
  void SetCaptionSuffix(const std::string& suffix) override { caption = suffix; }
  void ShowRecentFiles(const RecentFileList& recent) override { shownRecent = recent; }

  std::string textRecord;
  std::vector<DatabaseKind> menus;
  int choiceListRefreshes = 0;
  int boardResets = 0;
  std::string caption;
  RecentFileList shownRecent;
};

class OpenDatabaseTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    // Each master file gets one line so opening can read all three tables without raising a
    // message.
    context_.datFolder = (folder_ / "dat").string();
    std::filesystem::create_directories(folder_ / "dat");
    WriteAll(folder_ / "dat" / "Senkei.dat", Text("  1 矢倉\r\n"));
    WriteAll(folder_ / "dat" / "Sorvi.dat", Text(" 1 青葉杯\r\n"));
    WriteAll(folder_ / "dat" / "Ksname.dat",
             Text("  7 A 青木一郎            ｱｵｷ                \r\n"));
  }
  static Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

  // A set of `games` games; plus files when `kpfRecords` >= 0.
  void WriteSet(const std::string& base, int games, int kpfRecords = -1) {
    // Builds a 32-byte header record plus one record per game, with the count in byte 0, so up to
    // 255 games. The .kpf record count is separate from the game count so a mismatched plus set
    // can be built.
    Bytes idx(32 * (games + 1), 0);
    idx[0] = static_cast<std::uint8_t>(games);
    WriteAll(File(base + ".idx"), idx);
    WriteAll(File(base + ".kif"), Bytes(512 * games, 0));
    if (kpfRecords < 0) return;
    WriteAll(File(base + ".ipx"), Bytes(256 * games, 0));
    WriteAll(File(base + ".kpf"), Bytes(2048 * kpfRecords, 0));
    WriteAll(File(base + ".cp0"), Bytes(8192, 0));
  }
  std::string Path(const std::string& name) const { return File(name).string(); }
  OpenOutcome Open(const std::string& name, bool clearHistory = true) {
    return OpenDatabase(Path(name), clearHistory, context_);
  }

  DatabaseState state_;
  MasterTables masters_;
  TKifData kifData_;
  RecentFileList recent_;
  RecordedWindow window_;
  RecordedMessages messages_;
  OpenDatabaseContext context_{state_,  masters_, kifData_, recent_, "", PlayerOrder::kByName,
                               window_, messages_};
};

TEST_F(OpenDatabaseTest, KindCaptionAndRecentFileOfEachDatabase) {
  WriteSet("plus", 3, 3);
  WriteSet("plain", 2);
  // The upper-case extension checks that a .IDX name is accepted and kept as typed.
  std::filesystem::rename(File("plain.idx"), File("plain.IDX"));
  const struct {
    const char* opened;
    DatabaseKind kind;
    int games;
    const char* shown;
  } cases[] = {
      {"plus.ipx", DatabaseKind::kPlus, 3, "plus.ipx"},
      {"plus.idx", DatabaseKind::kPlus, 3, "plus.ipx"},
      {"plain.IDX", DatabaseKind::kPlain, 2, "plain.IDX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    ASSERT_EQ(Open(c.opened), OpenOutcome::kOpened);
    EXPECT_EQ(state_.kind, c.kind);
    EXPECT_EQ(window_.menus.back(), c.kind);
    EXPECT_EQ(state_.gameCount, c.games);
    EXPECT_EQ(state_.gameList.size(), static_cast<std::size_t>(c.games));
    EXPECT_EQ(window_.caption, "　（棋譜ファイル： " + Path(c.shown) + "）");
    // An .idx with a matching .ipx opens as plus and is shown and listed by its .ipx.
    EXPECT_EQ(recent_.front(), Path(c.shown));
    EXPECT_EQ(window_.shownRecent, recent_);
  }
  EXPECT_EQ(state_.idxPath, Path("plain.IDX"));
  // Reopening moved the entry rather than adding a second one, and unused places in the list read
  // as empty strings.
  EXPECT_EQ(recent_[1], Path("plus.ipx"));  // opened twice, listed once
  EXPECT_EQ(recent_[2], "");
  EXPECT_TRUE(messages_.shown.empty());
  // The tables were read from the DAT folder.
  EXPECT_EQ(TournamentName(masters_.tournaments, 1).substr(0, 6), "青葉杯");
  // The choice lists are refreshed once per successful open.
  EXPECT_EQ(window_.choiceListRefreshes, 3);
}

TEST_F(OpenDatabaseTest, InconsistentPlusFilesOpenAsPlainWithAWarning) {
  WriteSet("games", 3, 2);  // .kpf one record short
  // Opened by its .ipx, the mismatched set is not opened, nothing is shown and no state is set.
  ASSERT_EQ(Open("games.ipx"), OpenOutcome::kNotOpened);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(state_.idxPath, "");

  // Opened by its .idx, the same set is read as plain with one mismatch warning.
  ASSERT_EQ(Open("games.idx"), OpenOutcome::kOpened);
  EXPECT_EQ(state_.kind, DatabaseKind::kPlain);
  EXPECT_EQ(window_.menus.back(), DatabaseKind::kPlain);
  ASSERT_EQ(messages_.shown.size(), 1u) << messages_.shown.back().text;
  EXPECT_EQ(messages_.shown[0].text, PlusFilesMismatchMessage(Path("games.idx")));
  // Named by its .idx, so that reopening it from the list works.
  EXPECT_EQ(recent_.front(), Path("games.idx"));
  EXPECT_EQ(window_.caption, "　（棋譜ファイル： " + Path("games.idx") + "）");
}

TEST_F(OpenDatabaseTest, RefusalsKeepTheOpenDatabase) {
  WriteSet("good", 1);
  ASSERT_EQ(Open("good.idx"), OpenOutcome::kOpened);
  // The header count of 0 disagrees with the two records present, so the set is refused and
  // dropped from the recent list.
  WriteAll(File("broken.idx"), Bytes(32 * 3, 0));  // header says 0 games
  WriteAll(File("broken.kif"), Bytes(512 * 2, 0));
  AddRecentFile(recent_, Path("broken.idx"));
  // A fresh window makes any window call made by the refused opens visible.
  window_ = RecordedWindow();

  EXPECT_EQ(Open("broken.idx"), OpenOutcome::kRefused);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "\r棋譜ファイルが壊れています。\r\r\"" + Path("broken.idx") + "\"");
  EXPECT_EQ(recent_, (RecentFileList{Path("good.idx")}));

  // Code -2; read-only files cannot stand in for it, as root may write them.
  WriteAll(File("locked.idx"), Bytes(20, 0));
  WriteAll(File("locked.kif"), {});
  EXPECT_EQ(Open("locked.idx"), OpenOutcome::kRefused);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[1].text,
            "\"" + Path("locked.idx") + "\"は\r\r読み取り専用ファイルのため使用できません。");

  WriteSet("plain", 1);
  EXPECT_EQ(Open("plain.ipx"), OpenOutcome::kNotOpened);  // missing: dropped from the list

  // After all three failures, good.idx is still the open database, with no menus, caption or board
  // reset issued.
  EXPECT_EQ(state_.idxPath, Path("good.idx"));
  EXPECT_EQ(state_.gameList.size(), 1u);
  EXPECT_TRUE(window_.menus.empty());
  EXPECT_EQ(window_.caption, "");
  EXPECT_EQ(window_.boardResets, 0);
}

TEST_F(OpenDatabaseTest, MissingFilesLeaveTheRecentListAndOtherFilesAreNotDatabases) {
  recent_ = {Path("gone.ipx"), Path("other.ipx")};
  // A missing file is dropped from the recent list, and the window is shown the shortened list.
  EXPECT_EQ(Open("gone.ipx"), OpenOutcome::kNotOpened);
  EXPECT_EQ(recent_, (RecentFileList{Path("other.ipx")}));
  EXPECT_EQ(window_.shownRecent, recent_);

  WriteAll(File("record.KIF"), Text("先手：青木\r\n"));
  // A file that is not a database but a text record is handed to ShowTextRecordFile.
  EXPECT_EQ(Open("record.KIF"), OpenOutcome::kTextRecord);
  EXPECT_EQ(window_.textRecord, Path("record.KIF"));

  WriteAll(File("notes.txt"), {});
  // An empty .txt is neither, so nothing opens and no message is shown.
  EXPECT_EQ(Open("notes.txt"), OpenOutcome::kNotOpened);
  EXPECT_EQ(state_.idxPath, "");
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(OpenDatabaseTest, ReopeningKeepsTheBoardAnotherDatabaseResetsIt) {
  WriteSet("first", 2, 2);
  WriteSet("second", 1, 1);
  ASSERT_EQ(Open("first.ipx"), OpenOutcome::kOpened);
  EXPECT_EQ(window_.boardResets, 1);
  state_.currentGame = 2;
  kifData_.slots[0].used = 1;

  // Reopening the open set with clearHistory false keeps the current game and slot data without a
  // board reset.
  ASSERT_EQ(Open("first.idx", false), OpenOutcome::kOpened);  // after a save
  EXPECT_EQ(window_.boardResets, 1);
  EXPECT_EQ(state_.currentGame, 2);
  EXPECT_EQ(kifData_.slots[0].used, 1);

  ASSERT_TRUE(ResetWorkFile(Path("first.idx"), true, messages_));
  // Opening a different set resets the board, clears the game number and slot data, and removes
  // the previous set's comment work file.
  ASSERT_EQ(Open("second.ipx"), OpenOutcome::kOpened);
  EXPECT_EQ(window_.boardResets, 2);
  EXPECT_EQ(state_.currentGame, 0);
  EXPECT_EQ(kifData_.slots[0].used, 0);
  EXPECT_FALSE(std::filesystem::exists(CommentWorkFilePath(Path("first.idx"))));

  // The open command drops the work file even when the same database is chosen again.
  ASSERT_TRUE(ResetWorkFile(Path("second.idx"), true, messages_));
  // OpenChosenDatabase drops the work file even though second is already open.
  ASSERT_EQ(OpenChosenDatabase(Path("second.ipx"), context_), OpenOutcome::kOpened);
  EXPECT_FALSE(std::filesystem::exists(CommentWorkFilePath(Path("second.idx"))));
}

// A rebuild of "games" from one game to three that stopped after its first two renames:
// the .idx and .kif are new, the .ipx and .kpf still old.
class OpenAfterInterruptedRebuildTest : public OpenDatabaseTest {
 protected:
  // Moves the three-game set to its temporary names, recording each pair in the journal, and
  // writes a one-game set under the final names. Two renames then bring the new .idx and .kif into
  // place.
  void SetUp() override {
    OpenDatabaseTest::SetUp();
    WriteSet("games", 3, 3);
    std::string journal;
    for (const ReplacedFile& f : RebuiltFiles(Path("games.idx"), DatabaseKind::kPlus)) {
      std::filesystem::rename(f.final, f.temporary);
      journal += std::filesystem::path(f.temporary).filename().string() + "\t" +
                 std::filesystem::path(f.final).filename().string() + "\n";
    }
    WriteSet("games", 1, 1);
    std::ofstream(File("games.jn$"), std::ios::binary) << journal;
    std::filesystem::rename(File("games.id$"), File("games.idx"));
    std::filesystem::rename(File("games.ki$"), File("games.kif"));
  }
};

TEST_F(OpenAfterInterruptedRebuildTest, OpeningFinishesTheReplace) {
  // The journal is found and the remaining renames are completed before the set is read, so it
  // opens as plus with three games.
  ASSERT_EQ(Open("games.ipx"), OpenOutcome::kOpened);
  EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  EXPECT_EQ(state_.kind, DatabaseKind::kPlus);
  EXPECT_EQ(state_.gameCount, 3);
  EXPECT_EQ(std::filesystem::file_size(File("games.ipx")), 256u * 3);
  EXPECT_EQ(std::filesystem::file_size(File("games.kpf")), 2048u * 3);
  // The journal and every temporary file are gone once the replace is finished.
  for (const char* left : {"games.jn$", "games.id$", "games.ki$", "games.ip$", "games.kp$"}) {
    EXPECT_FALSE(std::filesystem::exists(File(left))) << left;
  }
  EXPECT_EQ(recent_.front(), Path("games.ipx"));
}

TEST_F(OpenAfterInterruptedRebuildTest, AReplaceThatCannotBeFinishedIsRefused) {
  WriteSet("other", 1);
  // other.idx is opened first so the test can confirm that a refused open leaves it in place.
  ASSERT_EQ(Open("other.idx"), OpenOutcome::kOpened);
  // The .ip$ cannot be renamed over a folder of that name.
  std::filesystem::remove(File("games.ipx"));
  std::filesystem::create_directories(File("games.ipx") / "x");
  recent_ = {Path("games.idx"), Path("other.idx")};
  window_ = RecordedWindow();

  // The pending rename fails, so opening is refused with the replace-failed message and no window
  // call is made.
  EXPECT_EQ(Open("games.idx"), OpenOutcome::kRefused);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, PendingReplaceFailedMessage(Path("games.idx")));
  EXPECT_EQ(state_.idxPath, Path("other.idx"));
  EXPECT_EQ(window_.caption, "");
  EXPECT_TRUE(window_.menus.empty());
  // Kept in the list: the set can be opened once the obstacle is gone.
  EXPECT_EQ(recent_, (RecentFileList{Path("games.idx"), Path("other.idx")}));
  // The journal stays so a later open can finish the replace.
  EXPECT_TRUE(std::filesystem::exists(File("games.jn$")));

  std::filesystem::remove_all(File("games.ipx"));
  // With the obstacle removed, the same path finishes the replace and opens all three games.
  EXPECT_EQ(Open("games.idx"), OpenOutcome::kOpened);
  EXPECT_EQ(state_.kind, DatabaseKind::kPlus);
  EXPECT_EQ(state_.gameCount, 3);
}

TEST_F(OpenDatabaseTest, DialogStartsInTheDatabaseFolder) {
  // With no database open, the given default folder is returned unchanged.
  EXPECT_EQ(OpenDialogFolder(state_, "/opt/sorvi/"), "/opt/sorvi/");
  // A set of zero games still opens.
  WriteSet("games", 0);
  ASSERT_EQ(Open("games.idx"), OpenOutcome::kOpened);
  // Once a set is open, the dialog starts in its folder, written without a trailing separator.
  EXPECT_EQ(OpenDialogFolder(state_, "/opt/sorvi/"), folder_.string());
}

}  // namespace
}  // namespace sorvi
