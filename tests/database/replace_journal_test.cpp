/*
 * Tests replacing a database set through the games.jn$ journal. Each test starts with old final
 * files whose first byte is 'o' and complete temporaries whose first byte is 'n', so ExpectSet
 * tells which generation every final file holds. ReplaceThroughJournal writes the journal of
 * tab-separated temporary and final names, renames each pair and removes the journal.
 * CompletePendingReplace, run on open, finishes a journal left behind, reports kNone without one,
 * and reports kFailed while it cannot finish.
 */
#include "database/replace_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;

class ReplaceJournalTest : public testing::DatabaseFolder {
 protected:
  // An old set and complete temporaries of a new one.
  void SetUp() override {
    DatabaseFolder::SetUp();
    // The second byte is the extension's first letter; games.kpf holds 'o','k'.
    for (const char* ext : {"idx", "kif", "ipx", "kpf"}) {
      WriteAll(File(std::string("games.") + ext), Bytes{'o', static_cast<std::uint8_t>(ext[0])});
    }
    for (const ReplacedFile& f : RebuiltFiles(Idx(), DatabaseKind::kPlus)) {
      // A temporary holds 'n' and the last letter of its final name, so games.kp$ holds 'n','f' as
      // the first test checks.
      WriteAll(f.temporary, Bytes{'n', static_cast<std::uint8_t>(f.final.back())});
    }
  }
  void WriteJournal(const std::string& text) {
    // Binary mode keeps the journal's newlines byte for byte.
    std::ofstream(File("games.jn$"), std::ios::binary) << text;
  }
  void ExpectSet(char generation) {
    for (const ReplacedFile& f : RebuiltFiles(Idx(), DatabaseKind::kPlus)) {
      // ASSERT leaves this call before [0] is read from a file shorter than two bytes.
      ASSERT_EQ(ReadAll(f.final).size(), 2u) << f.final;
      EXPECT_EQ(ReadAll(f.final)[0], generation) << f.final;
    }
  }
  RecordedMessages messages_;
};

TEST_F(ReplaceJournalTest, ReplaceRenamesEveryTemporaryAndDropsTheJournal) {
  ASSERT_TRUE(ReplaceThroughJournal(Idx(), RebuiltFiles(Idx(), DatabaseKind::kPlus), messages_));
  ExpectSet('n');
  EXPECT_EQ(ReadAll(File("games.kpf")), (Bytes{'n', 'f'}));
  EXPECT_FALSE(std::filesystem::exists(File("games.jn$")));
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kNone);
}

TEST_F(ReplaceJournalTest, InterruptedReplaceIsFinishedOnOpen) {
  // A crash after the journal and the first two renames.
  WriteJournal(
      "games.id$\tgames.idx\ngames.ki$\tgames.kif\ngames.ip$\tgames.ipx\n"
      "games.kp$\tgames.kpf\n");
  std::filesystem::rename(File("games.id$"), File("games.idx"));
  std::filesystem::rename(File("games.ki$"), File("games.kif"));
  // The .idx and .kif pairs are already renamed, so completion has to rename only the .ip$ and
  // .kp$ and then drop the journal.
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kCompleted);
  ExpectSet('n');
  EXPECT_FALSE(std::filesystem::exists(File("games.jn$")));
  EXPECT_FALSE(std::filesystem::exists(File("games.kp$")));
}

TEST_F(ReplaceJournalTest, CrashBeforeTheJournalKeepsTheOldSet) {
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kNone);
  ExpectSet('o');
}

TEST_F(ReplaceJournalTest, DamagedOrForeignJournalTouchesNothing) {
  // Each text fails as a whole before any rename, so games.id$ is still there. The empty journal
  // also gives kFailed and not kNone, because the journal file exists.
  for (const char* text : {"games.id$ games.idx\n",      // no tab
                           "games.id$\t../games.idx\n",  // another folder
                           "games.id$\tgames.kif\n",     // not its original
                           "games.id$\tother.idx\n",     // another database
                           "games.cp0\tgames.idx\n",     // not a temporary
                           ""}) {
    SCOPED_TRACE(text);
    WriteJournal(text);
    EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kFailed);
    ExpectSet('o');
    EXPECT_TRUE(std::filesystem::exists(File("games.id$")));
  }
}

TEST_F(ReplaceJournalTest, FailedFirstRenameKeepsTheOldSet) {
  // Without games.id$ the first rename fails with No.01. The journal is removed and the other
  // temporaries are deleted, so the old set stays the one on disk.
  std::filesystem::remove(File("games.id$"));
  EXPECT_FALSE(ReplaceThroughJournal(Idx(), RebuiltFiles(Idx(), DatabaseKind::kPlus), messages_));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "RenameError! No.01");
  ExpectSet('o');
  EXPECT_FALSE(std::filesystem::exists(File("games.jn$")));
  EXPECT_FALSE(std::filesystem::exists(File("games.ki$")));
}

TEST_F(ReplaceJournalTest, LaterFailedRenameLeavesTheJournalToFinish) {
  // The .ip$ cannot be renamed over a folder of that name.
  std::filesystem::remove(File("games.ipx"));
  // A folder holding a child cannot be replaced by a file, so the third pair fails with No.03
  // after two renames. The journal is kept: completion fails while the folder exists and succeeds
  // once it is gone.
  std::filesystem::create_directory(File("games.ipx"));
  std::filesystem::create_directory(File("games.ipx") / "x");
  EXPECT_FALSE(ReplaceThroughJournal(Idx(), RebuiltFiles(Idx(), DatabaseKind::kPlus), messages_));
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, "RenameError! No.03");
  EXPECT_TRUE(std::filesystem::exists(File("games.jn$")));
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kFailed);
  std::filesystem::remove_all(File("games.ipx"));
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kCompleted);
  ExpectSet('n');
}

}  // namespace
}  // namespace sorvi
