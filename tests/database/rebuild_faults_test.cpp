// Every operation that rewrites a database or appends to one, stopped at each change it
// makes to the disk: as if the process died there, or as if the disk filled up. The
// database must then open (the way the program opens one) with exactly its games of
// before or exactly those of after, and no other database may have changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "database/comment_check.h"
#include "database/database_check.h"
#include "database/database_sort.h"
#include "database/distributed_merge.h"
#include "database/file_faults.h"
#include "database/game_copy.h"
#include "database/game_edits.h"
#include "database/game_list.h"
#include "database/rebuild_commands.h"
#include "database/replace_journal.h"
#include "rebuild_test_support.h"

namespace sorvi {
namespace {

namespace fs = std::filesystem;
using testing::GameSpec;
using testing::GameView;
using testing::QuietProgress;

// The databases of one run, in one folder: the open database, a database to merge from,
// distributed data, and a database that listed games are copied into.
struct Scene {
  fs::path folder;
  DatabaseKind kind;
  std::string Idx(const char* base) const {
    return (folder / (std::string(base) + ".idx")).string();
  }
  std::string Open() const { return Idx("open"); }
  std::string Source() const { return Idx("source"); }
  std::string Distributed() const { return Idx("dist"); }
  std::string Copy() const { return Idx("copy"); }
  DatabaseState OpenState() const {
    DatabaseState state;
    state.idxPath = Open();
    state.kind = kind;
    LoadGameList(state);
    return state;
  }
};

struct Operation {
  const char* name;
  const char* changed;  // base name of the database it changes
  bool plainOnly;
  // After a crash the games may also be those of this operation (a merge appends, then
  // sorts or de-duplicates as a second step).
  const char* firstStep;
  // True when the operation reports that it has done all it set out to do.
  std::function<bool(const Scene&, RecordedMessages&)> run;
};

bool Succeeds(const CopyResult& result) { return result.ok; }

// A merge has changed the database even when its second step fails; it has done all
// only when it says so.
bool MergeDone(bool changed, const RecordedMessages& m) {
  return changed && !m.shown.empty() && m.shown.back().text.find("ファイル") != std::string::npos &&
         m.shown.back().text.find("終わりました") != std::string::npos;
}

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> kOperations = {
      {"sort", "open", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return SortDatabase(s.Open(), s.kind, SortOrder::kDescending, p, m);
       }},
      {"remove duplicates", "open", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return RemoveDuplicates(s.Open(), s.kind, SortOrder::kAscending, p, m).has_value();
       }},
      {"join", "open", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return MergeDone(MergeCommand(s.OpenState(), MergeKind::kJoin, s.Source(),
                                       SortOrder::kDescending, p, m),
                          m);
       }},
      {"merge", "open", false, "join",
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return MergeDone(MergeCommand(s.OpenState(), MergeKind::kMerge, s.Source(),
                                       SortOrder::kDescending, p, m),
                          m);
       }},
      {"full merge", "open", false, "join",
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return MergeDone(MergeCommand(s.OpenState(), MergeKind::kFullMerge, s.Source(),
                                       SortOrder::kDescending, p, m),
                          m);
       }},
      {"delete one", "open", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         DatabaseState state = s.OpenState();
         return DeleteGames(state, {2}, m);
       }},
      {"delete several", "open", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         DatabaseState state = s.OpenState();
         return DeleteGames(state, {1, 3, 5}, m);
       }},
      {"swap", "open", false, nullptr,
       [](const Scene& s, RecordedMessages& m) { return SwapGames(s.Open(), s.kind, 2, 4, m); }},
      {"distributed merge", "open", true, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return MergeDistributedData(s.Open(), s.Distributed(), 20080101, 20120101, p, m) ==
                MergeOutcome::kDone;
       }},
      {"copy to a new database", "copy", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return Succeeds(
             CopyGamesTo(s.OpenState(), s.Idx("fresh"), false, CopyMode::kCreate, p, m));
       }},
      {"copy over a database", "copy", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         return Succeeds(CopyGamesTo(s.OpenState(), s.Copy(), false, CopyMode::kCreate, p, m));
       }},
      {"copy selected into a database", "copy", false, nullptr,
       [](const Scene& s, RecordedMessages& m) {
         QuietProgress p;
         DatabaseState state = s.OpenState();
         for (GameListEntry& e : state.gameList) e.selected = e.recordNumber % 2;
         return Succeeds(CopyGamesTo(state, s.Copy(), true, CopyMode::kAppend, p, m));
       }},
  };
  return kOperations;
}

// "copy to a new database" writes a set of its own.
std::string ChangedIdx(const Operation& op, const Scene& s) {
  return std::string(op.name) == "copy to a new database" ? s.Idx("fresh") : s.Idx(op.changed);
}

std::map<std::string, testing::Bytes> FilesOf(const fs::path& folder) {
  std::map<std::string, testing::Bytes> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = testing::ReadAll(entry.path());
  }
  return files;
}

// The games of a database opened the way the program opens one; nullopt when there is
// no database (only a set that never got made may be missing).
struct Opened {
  std::optional<std::vector<GameView>> games;
  std::string problem;
};

Opened OpenAndRead(const std::string& idx, DatabaseKind kind) {
  Opened out;
  RecordedMessages messages;
  if (CompletePendingReplace(idx) == PendingReplace::kFailed) {
    out.problem = "the interrupted replace could not be finished";
    return out;
  }
  if (CompletePendingReplace(idx) != PendingReplace::kNone) {
    out.problem = "a journal was left behind";
    return out;
  }
  DatabaseState state;
  const CheckResult check = CheckDatabase(idx, state, messages);
  const CheckResult wanted = kind == DatabaseKind::kPlus ? CheckResult::kPlus : CheckResult::kPlain;
  if (check != wanted) {
    out.problem = "the check gives " + std::to_string(static_cast<int>(check));
    return out;
  }
  out.games = testing::ReadGames(idx, kind, messages);
  if (kind == DatabaseKind::kPlus) {
    const fs::path reports = fs::path(idx).parent_path().parent_path() / "reports";
    fs::create_directories(reports);
    const CommentCheckResult comments =
        CheckCommentIndex(idx, reports.string(), KpfCommentUses(idx), messages);
    if (comments.errors != 0 || comments.duplicates != 0) {
      out.problem = "comment references to free or shared numbers";
    }
  }
  for (const auto& m : messages.shown) {
    if (m.kind == MessageKind::kError) out.problem += " message: " + m.text;
  }
  return out;
}

// One operation on one kind of database.
using Case = std::tuple<std::size_t, DatabaseKind>;

class RebuildFaultsTest : public testing::DatabaseFolder,
                          public ::testing::WithParamInterface<Case> {
 protected:
  static DatabaseKind Kind() { return std::get<1>(GetParam()); }
  static const Operation& Op() { return Operations()[std::get<0>(GetParam())]; }

  void SetUp() override {
    DatabaseFolder::SetUp();
    if (Op().plainOnly && Kind() == DatabaseKind::kPlus) GTEST_SKIP() << "plain databases only";
    pristine_ = {folder_ / "pristine", Kind()};
    fs::create_directories(pristine_.folder);
    const std::vector<GameSpec> open = {
        {2001, 5, 1, 3, 1, 4, "a"},   {1999, 1, 1, 1, 2, 300, "b"}, {2001, 5, 1, 2, 3, 5, "c"},
        {2010, 1, 1, 0, 4, 270, "d"}, {2001, 5, 1, 3, 5, 4, "e"},  // a copy of game 1
    };
    Make(pristine_.Open(), open);
    Make(pristine_.Source(), {{2005, 1, 1, 1, 11, 6, "s1"},
                              {2001, 5, 1, 3, 12, 4, "s2"},
                              {1990, 1, 1, 0, 13, 280, "s3"}});
    Make(pristine_.Copy(), {{1980, 1, 1, 0, 31, 7, "x"}});
    if (Kind() == DatabaseKind::kPlain) {
      Make(pristine_.Distributed(), {{2012, 1, 1, 0, 21, 290, ""}, {2008, 1, 1, 0, 22, 5, ""}});
    }
    ASSERT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
  }

  void Make(const std::string& idx, const std::vector<GameSpec>& games) {
    ASSERT_TRUE(CreatePlainFiles(idx));
    if (Kind() == DatabaseKind::kPlus) {
      ASSERT_TRUE(CreatePlusFiles(idx));
    }
    for (GameSpec g : games) {
      if (Kind() == DatabaseKind::kPlain) g.comment.clear();
      testing::StoreSpec(idx, Kind(), g, messages_);
    }
  }

  // A fresh copy of the pristine databases.
  Scene Fresh() {
    const fs::path work = folder_ / "work";
    fs::remove_all(work);
    fs::copy(pristine_.folder, work);
    return {work, Kind()};
  }

  // The games of the changed database after running `op` undisturbed.
  std::vector<GameView> GamesAfter(const Operation& op) {
    const Scene scene = Fresh();
    RecordedMessages messages;
    EXPECT_TRUE(op.run(scene, messages)) << op.name;
    return testing::ReadGames(ChangedIdx(op, scene), scene.kind, messages);
  }

  static const Operation& Named(const std::string& name) {
    return *std::find_if(Operations().begin(), Operations().end(),
                         [&](const Operation& op) { return op.name == name; });
  }

  // The states the changed database may be found in after an interruption.
  std::vector<std::vector<GameView>> Allowed(const Operation& op) {
    std::vector<std::vector<GameView>> states;
    const Scene scene = Fresh();
    states.push_back(testing::ReadGames(ChangedIdx(op, scene), scene.kind, messages_));
    if (op.firstStep != nullptr) states.push_back(GamesAfter(Named(op.firstStep)));
    states.push_back(GamesAfter(op));
    return states;
  }

  // The files of every database the operation does not change.
  std::map<std::string, testing::Bytes> Untouched(const Operation& op, const Scene& scene) {
    std::map<std::string, testing::Bytes> files = FilesOf(scene.folder);
    // Leftovers such as "open.jn$.new" belong to the changed set too.
    const std::string prefix = fs::path(ChangedIdx(op, scene)).stem().string() + ".";
    std::erase_if(files, [&](const auto& f) { return f.first.starts_with(prefix); });
    return files;
  }

  // Runs op with the fault armed by `arm`, for n = 1, 2, ... until the operation no
  // longer reaches change n; `judge` looks at each outcome.
  void ForEachFault(const Operation& op, const std::function<void(std::uint64_t)>& arm,
                    const std::function<void(const Scene&, bool, RecordedMessages&)>& judge) {
    for (std::uint64_t n = 1;; ++n) {
      SCOPED_TRACE(::testing::Message() << op.name << ", change " << n);
      const Scene scene = Fresh();
      const auto others = Untouched(op, scene);
      RecordedMessages messages;
      arm(n);
      const bool ok = op.run(scene, messages);
      const bool reached = file_faults::Counted() >= n;
      file_faults::Off();
      judge(scene, ok, messages);
      EXPECT_EQ(Untouched(op, scene), others);
      if (!reached || ::testing::Test::HasFailure() || n > 5000) break;
    }
  }

  void TearDown() override {
    file_faults::Off();
    DatabaseFolder::TearDown();
  }

  Scene pristine_;
  RecordedMessages messages_;
};

TEST_P(RebuildFaultsTest, ACrashAtAnyChangeLeavesTheOldOrTheNewGames) {
  {
    const Operation& op = Op();
    const auto allowed = Allowed(op);
    ASSERT_NE(allowed.front(), allowed.back()) << op.name << " changes nothing";
    ForEachFault(op, file_faults::CrashAt, [&](const Scene& scene, bool, RecordedMessages&) {
      const Opened opened = OpenAndRead(ChangedIdx(op, scene), scene.kind);
      // A database being created may not exist yet, or exist without games.
      if (!opened.games && ChangedIdx(op, scene) == scene.Idx("fresh")) return;
      ASSERT_TRUE(opened.games) << opened.problem;
      EXPECT_EQ(opened.problem, "");
      const bool known = std::find(allowed.begin(), allowed.end(), *opened.games) != allowed.end();
      const bool empty = opened.games->empty() && ChangedIdx(op, scene) == scene.Idx("fresh");
      EXPECT_TRUE(known || empty) << ::testing::PrintToString(testing::Tags(*opened.games));
    });
  }
}

TEST_P(RebuildFaultsTest, AFullDiskStopsTheOperationWithAMessageAndLosesNothing) {
  {
    const Operation& op = Op();
    const auto allowed = Allowed(op);
    ForEachFault(op, file_faults::ShortWriteAt,
                 [&](const Scene& scene, bool done, RecordedMessages& messages) {
                   if (!done) {
                     EXPECT_FALSE(messages.shown.empty()) << "failed without a word";
                   }
                   const Opened opened = OpenAndRead(ChangedIdx(op, scene), scene.kind);
                   if (!opened.games && !done && ChangedIdx(op, scene) == scene.Idx("fresh")) {
                     return;  // the new database could not even be made
                   }
                   ASSERT_TRUE(opened.games) << opened.problem;
                   EXPECT_EQ(opened.problem, "");
                   // Done means all of it; a failure keeps the games of before (or, in a
                   // merge, those of its first step).
                   const bool asBefore = std::find(allowed.begin(), allowed.end() - 1,
                                                   *opened.games) != allowed.end() - 1;
                   const bool asAfter = *opened.games == allowed.back();
                   EXPECT_TRUE(done ? asAfter : asBefore)
                       << (done ? "done" : "failed") << " with games "
                       << ::testing::PrintToString(testing::Tags(*opened.games));
                 });
  }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& test) {
  std::string name = Operations()[std::get<0>(test.param)].name;
  std::erase(name, ' ');
  return name + (std::get<1>(test.param) == DatabaseKind::kPlus ? "Plus" : "Plain");
}

INSTANTIATE_TEST_SUITE_P(Operations, RebuildFaultsTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Operations().size()),
                                            ::testing::Values(DatabaseKind::kPlain,
                                                              DatabaseKind::kPlus)),
                         CaseName);

}  // namespace
}  // namespace sorvi
