#include "database/undo_journal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database/replace_journal.h"
#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;

class UndoJournalTest : public testing::DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    WriteAll(File("games.idx"), Bytes(64, 1));
    WriteAll(File("games.kif"), Bytes(1024, 2));
  }
  std::string Journal() const { return File("games.uj$").string(); }

  // A journal entry as UndoJournal writes it.
  static Bytes Entry(const std::string& name, std::uint64_t sizeBefore, std::uint64_t offset,
                     const Bytes& kept) {
    Bytes out;
    const auto put = [&](std::uint64_t value, int count) {
      for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    put(1, 1);
    put(sizeBefore, 8);
    put(offset, 8);
    put(kept.size(), 4);
    out.insert(out.end(), kept.begin(), kept.end());
    return out;
  }
};

TEST_F(UndoJournalTest, AnUnfinishedChangeIsTakenBackAtTheNextOpen) {
  RecordedMessages messages;
  UndoJournal journal(Idx());
  journal.Keep(File("games.idx").string(), 0, 32);
  journal.Keep(File("games.kif").string());
  journal.Keep(File("games.kp2").string());  // made by the change
  ASSERT_TRUE(journal.Begin(messages));
  // The header rewritten and records appended; the rest stays as it was.
  Bytes idx(96, 7);
  std::fill(idx.begin() + 32, idx.begin() + 64, 1);
  WriteAll(File("games.idx"), idx);
  Bytes kif(2048, 2);
  std::fill(kif.begin() + 1024, kif.end(), 8);
  WriteAll(File("games.kif"), kif);
  WriteAll(File("games.kp2"), Bytes(16, 9));

  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kCompleted);
  EXPECT_EQ(ReadAll(File("games.idx")), Bytes(64, 1));
  EXPECT_EQ(ReadAll(File("games.kif")), Bytes(1024, 2));
  EXPECT_FALSE(std::filesystem::exists(File("games.kp2")));
  EXPECT_FALSE(std::filesystem::exists(Journal()));
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kNone);
}

TEST_F(UndoJournalTest, AFinishedChangeStays) {
  RecordedMessages messages;
  UndoJournal journal(Idx());
  journal.Keep(File("games.kif").string(), 0, 512);
  ASSERT_TRUE(journal.Begin(messages));
  WriteAll(File("games.kif"), Bytes(1536, 5));
  ASSERT_TRUE(journal.Finish());
  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kNone);
  EXPECT_EQ(ReadAll(File("games.kif")), Bytes(1536, 5));
}

// A file that the journal kept and that has gone since can't be rebuilt from the kept
// bytes: the journal stays and the open is refused, instead of a file of zeros.
TEST_F(UndoJournalTest, AKeptFileThatHasGoneIsNotRecreated) {
  RecordedMessages messages;
  UndoJournal journal(Idx());
  journal.Keep(File("games.kif").string(), 0, 16);
  ASSERT_TRUE(journal.Begin(messages));
  std::filesystem::remove(File("games.kif"));

  EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kFailed);
  EXPECT_FALSE(std::filesystem::exists(File("games.kif")));
  EXPECT_TRUE(std::filesystem::exists(Journal()));
}

// A folder in place of a set file exists but can't be read as one: keeping it as
// absent would let a rollback remove it, so the change doesn't start.
TEST_F(UndoJournalTest, AFileThatCannotBeReadKeepsTheChangeFromStarting) {
  std::filesystem::create_directory(File("games.kp2"));
  RecordedMessages messages;
  UndoJournal journal(Idx());
  journal.Keep(File("games.kp2").string());
  EXPECT_FALSE(journal.Begin(messages));
  EXPECT_FALSE(messages.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(Journal()));
}

// A damaged or planted journal changes nothing and keeps the database from opening.
TEST_F(UndoJournalTest, AJournalNamingAnythingElseIsRefused) {
  WriteAll(File("other.kif"), Bytes(100, 3));
  const struct {
    const char* what;
    Bytes journal;
  } cases[] = {
      {"another database", Entry("other.kif", 10, 0, {})},
      {"a folder part", Entry("../games.kif", 10, 0, {})},
      {"no file of a set", Entry("games.txt", 10, 0, {})},
      {"kept bytes beyond the size", Entry("games.kif", 10, 8, Bytes(4, 0))},
      {"cut short",
       [] {
         Bytes b = Entry("games.kif", 1024, 0, Bytes(16, 0));
         b.resize(b.size() - 3);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(Journal(), c.journal);
    EXPECT_EQ(CompletePendingReplace(Idx()), PendingReplace::kFailed);
    EXPECT_EQ(ReadAll(File("games.kif")), Bytes(1024, 2));
    EXPECT_EQ(ReadAll(File("other.kif")), Bytes(100, 3));
  }
}

}  // namespace
}  // namespace sorvi
