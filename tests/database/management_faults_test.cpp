// Renaming and converting a database, stopped at each change they make to the disk (a
// crash there, or a full disk): reopened, the database is wholly the old one or wholly
// the new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "database/database_check.h"
#include "database/database_rename.h"
#include "database/file_faults.h"
#include "database/plus_conversion.h"
#include "database/replace_journal.h"
#include "rebuild_test_support.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::GameSpec;
using testing::GameView;
using testing::QuietProgress;

// A named way to fail the n-th disk change: arm(n) makes that change crash or write short.
struct Fault {
  const char* name;
  void (*arm)(std::uint64_t);
};
const Fault kFaults[] = {{"crash", file_faults::CrashAt}, {"full disk", file_faults::ShortWriteAt}};

class ManagementFaultsTest : public testing::DatabaseFolder {
 protected:
  // Turns faults off even when a test fails midway, so an armed fault can't reach later tests.
  void TearDown() override {
    file_faults::Off();
    DatabaseFolder::TearDown();
  }

  // The pristine database and a fresh copy to work on.
  void MakePristine(DatabaseKind kind) {
    kind_ = kind;
    messages_.shown.clear();
    const std::string idx = (Pristine() / "games.idx").string();
    fs::create_directories(Pristine());
    ASSERT_TRUE(CreatePlainFiles(idx));
    if (kind == DatabaseKind::kPlus) {
      ASSERT_TRUE(CreatePlusFiles(idx));
    }
    for (const GameSpec& g : std::vector<GameSpec>{{2001, 1, 1, 0, 1, 300, "a"},
                                                   {2002, 1, 1, 0, 2, 6, "b"},
                                                   {2003, 1, 1, 0, 3, 260, ""}}) {
      GameSpec plain = g;
      if (kind == DatabaseKind::kPlain) plain.comment.clear();
      testing::StoreSpec(idx, kind, plain, messages_);
    }
    if (kind == DatabaseKind::kPlus)
      testing::WriteAll(Pristine() / "games.cp1", testing::Bytes(8192, 0));
    before_ = testing::ReadGames(idx, kind, messages_);
    ASSERT_TRUE(messages_.shown.empty());
  }
  fs::path Pristine() const { return folder_ / "pristine"; }
  fs::path Work() const { return folder_ / "work"; }
  std::string WorkIdx(const char* base) const {
    return (Work() / (std::string(base) + ".idx")).string();
  }
  // Every fault run starts from an untouched copy, since an earlier run may have left the work
  // folder half-changed.
  void Fresh() {
    fs::remove_all(Work());
    fs::copy(Pristine(), Work());
  }

  // Runs `op` with each fault at change 1, 2, ... until it no longer reaches the change.
  void ForEachFault(const std::function<bool()>& op,
                    const std::function<void(bool done, const RecordedMessages&)>& judge) {
    // Each fault kind is moved one change later per run; once the op finishes without reaching
    // change n, every change has been tried. The 1000 cap stops a loop that keeps writing.
    for (const Fault& fault : kFaults) {
      for (std::uint64_t n = 1;; ++n) {
        SCOPED_TRACE(::testing::Message() << fault.name << " at change " << n);
        Fresh();
        fault.arm(n);
        messages_.shown.clear();
        const bool done = op();
        // Read before faults go off, because Counted tells whether the armed change was actually
        // reached.
        const bool reached = file_faults::Counted() >= n;
        // Off before judging, so the judge's own reads and any recovery it runs can't trip the
        // fault.
        file_faults::Off();
        judge(done, messages_);
        if (!reached || HasFailure() || n > 1000) break;
      }
    }
  }

  // The games of the set as the program opens it, and whether it opened as `kind`.
  std::vector<GameView> Opened(const std::string& idx, DatabaseKind kind) {
    // Finishes or undoes a replace left half done, as the program does on opening; only then is
    // the set checked and its games read.
    EXPECT_NE(CompletePendingReplace(idx), PendingReplace::kFailed);
    DatabaseState state;
    RecordedMessages quiet;
    const CheckResult wanted =
        kind == DatabaseKind::kPlus ? CheckResult::kPlus : CheckResult::kPlain;
    EXPECT_EQ(CheckDatabase(idx, state, quiet), wanted);
    return testing::ReadGames(idx, kind, quiet);
  }

  // Files ending in .cp$ are left out of the search for a set's files.
  bool AnyFileOf(const char* stem) const {
    for (const auto& entry : fs::directory_iterator(Work())) {
      const fs::path name = entry.path().filename();
      if (name.stem() == stem && name.extension() != ".cp$") return true;
    }
    return false;
  }

  DatabaseKind kind_ = DatabaseKind::kPlain;
  std::vector<GameView> before_;
  RecordedMessages messages_;
};

TEST_F(ManagementFaultsTest, ARenameStoppedAnywhereLeavesOneWholeSet) {
  for (const DatabaseKind kind : {DatabaseKind::kPlain, DatabaseKind::kPlus}) {
    SCOPED_TRACE(kind == DatabaseKind::kPlus ? "plus" : "plain");
    fs::remove_all(Pristine());
    MakePristine(kind);
    // The typed name carries the extension of the set's kind, as a user would enter it.
    const char* typed = kind == DatabaseKind::kPlus ? "moved.ipx" : "moved.idx";
    ForEachFault(
        [&] {
          DatabaseState state;
          state.idxPath = WorkIdx("games");
          state.kind = kind;
          return RenameDatabase(state, typed, messages_).outcome == RenameOutcome::kRenamed;
        },
        [&](bool done, const RecordedMessages& messages) {
          // A stop that makes the operation fail must always come with a message.
          if (!done) {
            EXPECT_FALSE(messages.shown.empty()) << "failed without a word";
          }
          // The old name is what the program still knows; opening it settles the set.
          if (fs::exists(WorkIdx("games"))) {
            EXPECT_FALSE(done);
            EXPECT_EQ(Opened(WorkIdx("games"), kind), before_);
            EXPECT_FALSE(AnyFileOf("moved"));
          } else {
            EXPECT_EQ(Opened(WorkIdx("moved"), kind), before_);
            // Old-name files may stay only while the rename marker exists, so a later open can
            // finish the rename.
            EXPECT_FALSE(AnyFileOf("games") && !fs::exists(Work() / "games.rn$"));
          }
        });
  }
}

TEST_F(ManagementFaultsTest, AConversionStoppedAnywhereLeavesThePlainOrThePlusDatabase) {
  // The clean conversion first gives the expected plus games to compare each faulted run against.
  MakePristine(DatabaseKind::kPlain);
  PlayerTable players;
  Fresh();
  QuietProgress progress;
  ASSERT_TRUE(ConvertToPlus(WorkIdx("games"), players, progress, messages_));
  const std::vector<GameView> converted = Opened(WorkIdx("games"), DatabaseKind::kPlus);
  ASSERT_EQ(converted.size(), before_.size());
  ForEachFault([&] { return ConvertToPlus(WorkIdx("games"), players, progress, messages_); },
               [&](bool done, const RecordedMessages& messages) {
                 if (!done) {
                   EXPECT_FALSE(messages.shown.empty()) << "failed without a word";
                 }
                 const std::string idx = WorkIdx("games");
                 EXPECT_NE(CompletePendingReplace(idx), PendingReplace::kFailed);
                 DatabaseState state;
                 RecordedMessages quiet;
                 const CheckResult check = CheckDatabase(idx, state, quiet);
                 // A reported success must leave a plus set; a failed run may leave either kind,
                 // but whichever it is must hold exactly its own games.
                 if (done) {
                   EXPECT_EQ(check, CheckResult::kPlus);
                 }
                 if (check == CheckResult::kPlus) {
                   EXPECT_EQ(testing::ReadGames(idx, DatabaseKind::kPlus, quiet), converted);
                 } else {
                   EXPECT_EQ(check, CheckResult::kPlain);
                   EXPECT_EQ(testing::ReadGames(idx, DatabaseKind::kPlain, quiet), before_);
                 }
               });
}

}  // namespace
}  // namespace sorvi
