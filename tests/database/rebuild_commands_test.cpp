/*
 * Tests the commands that ask for confirmation before rebuilding a database: MergeCommand with
 * each merge kind, DistributedMergeCommand and SortCommand. Each test builds plain databases with
 * Make and wraps the open one in a DatabaseState with Open. It then checks the questions and
 * messages that RecordedMessages recorded, and the order of the stored games by their tags. A
 * refusal or a declined question must leave every byte of the open index as it was.
 */
#include "database/rebuild_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rebuild_test_support.h"

namespace sorvi {
namespace {

using testing::GameSpec;
using testing::QuietProgress;
using testing::ReadGames;
using testing::StoreSpec;
using testing::Tags;

class RebuildCommandsTest : public testing::DatabaseFolder {
 protected:
  // Creates a plain database at base, stores each spec in order and returns the database's index
  // path.
  std::string Make(const std::string& base, const std::vector<GameSpec>& games) {
    EXPECT_TRUE(CreatePlainFiles(Idx(base)));
    for (const GameSpec& g : games) StoreSpec(Idx(base), DatabaseKind::kPlain, g, messages_);
    return Idx(base);
  }
  // Only the index path is set, so kind keeps its default and no game list is loaded.
  DatabaseState Open(const std::string& idx) {
    DatabaseState state;
    state.idxPath = idx;
    return state;
  }
  RecordedMessages messages_;
  QuietProgress progress_;
};

TEST_F(RebuildCommandsTest, FullMergeAppendsSortsAndRemovesCopies) {
  const DatabaseState state =
      Open(Make("open", {{2000, 1, 1, 0, 1, 4, ""}, {2005, 1, 1, 0, 2, 5, ""}}));
  // The open database holds tag 1 (2000) and tag 2 (2005). The picked one adds tag 3 (2003) and
  // tag 4, whose fields match tag 1 except for the tag.
  const std::string picked = Make("picked", {{2003, 1, 1, 0, 3, 6, ""}, {2000, 1, 1, 0, 4, 4, ""}});
  ASSERT_TRUE(MergeCommand(state, MergeKind::kFullMerge, picked, SortOrder::kDescending, progress_,
                           messages_));
  EXPECT_EQ(messages_.questions.at(0),
            state.idxPath + " に\r" + picked + " を\r併合します。\r\r　　　　よろしいですか？");
  EXPECT_EQ(messages_.shown.back().text,
            "ファイル合併が終わりました。\r\r1件の重複棋譜を削除しました。");
  // Descending date order gives 2005, 2003, 2000, and tag 4 is dropped as the copy of tag 1,
  // matching the one-duplicate message.
  EXPECT_EQ(Tags(ReadGames(state.idxPath, DatabaseKind::kPlain, messages_)),
            (std::vector<int>{2, 3, 1}));
}

// File names are UTF-8 on disk but the messages are Shift-JIS, so a folder named in
// Japanese must reach the question converted, not as raw UTF-8 bytes.
TEST_F(RebuildCommandsTest, QuestionsNameJapaneseFoldersInShiftJis) {
  const std::string folderUtf8 = "\xE6\xA3\x8B\xE8\xAD\x9C";  // 棋譜
  const std::string folderSjis = "\x8A\xFB\x95\x88";
  std::filesystem::create_directories(File(folderUtf8));
  const DatabaseState state = Open(Make(folderUtf8 + "/open", {{2000, 1, 1, 0, 1, 4, ""}}));
  const std::string picked = Make("picked", {{2003, 1, 1, 0, 3, 6, ""}});
  // Answers no to every question, so the merge stops at the first question and returns false.
  RecordedMessages declining(false);
  EXPECT_FALSE(
      MergeCommand(state, MergeKind::kJoin, picked, SortOrder::kDescending, progress_, declining));
  // Only one question is asked, and it must contain the converted folder name and none of the raw
  // UTF-8 bytes.
  ASSERT_EQ(declining.questions.size(), 1u);
  EXPECT_NE(declining.questions[0].find(folderSjis + "/open.idx に"), std::string::npos);
  EXPECT_EQ(declining.questions[0].find(folderUtf8), std::string::npos);
}

// A plus database keeps times and comments of every game: a plain one can't be merged in.
TEST_F(RebuildCommandsTest, PlusDatabaseRefusesAPlainSourceForEveryMergeKind) {
  CreatePlus("open");
  DatabaseState state = Open(Idx("open"));
  state.kind = DatabaseKind::kPlus;
  const std::string picked = Make("picked", {{2003, 1, 1, 0, 3, 6, ""}});
  for (const MergeKind kind : {MergeKind::kMerge, MergeKind::kFullMerge, MergeKind::kJoin}) {
    RecordedMessages messages;
    // Each merge kind is refused with a single shown message before any question is asked.
    EXPECT_FALSE(MergeCommand(state, kind, picked, SortOrder::kDescending, progress_, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("壊れているか"), std::string::npos);
    EXPECT_TRUE(messages.questions.empty());
  }
}

TEST_F(RebuildCommandsTest, RefusalsChangeNothing) {
  const std::string idx = Make("open", {{2000, 1, 1, 0, 1, 4, ""}, {2005, 1, 1, 0, 2, 5, ""}});
  const testing::Bytes before = testing::ReadAll(idx);
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so every case shares one
    // signature even when it ignores the other path.
    bool (*run)(const DatabaseState&, const std::string&, QuietProgress&, RecordedMessages&);
    std::string message;
  };
  const std::vector<Case> cases = {
      {"merge with itself",
       [](const DatabaseState& s, const std::string&, QuietProgress& p, RecordedMessages& m) {
         return MergeCommand(s, MergeKind::kMerge, s.idxPath, SortOrder::kDescending, p, m);
       },
       "\r同一ファイルの合併はできません！"},
      {"join a missing file",
       [](const DatabaseState& s, const std::string& other, QuietProgress& p, RecordedMessages& m) {
         // Idx("missing") is never created, so the join has no source it can read.
         return MergeCommand(s, MergeKind::kJoin, other, SortOrder::kDescending, p, m);
       },
       "接合する棋譜ファイルが壊れているか、\r読み取り専用ファイルのため使用できません。"},
      {"distributed merge into an unsorted database",
       [](const DatabaseState& s, const std::string& other, QuietProgress& p, RecordedMessages& m) {
         // The open games are stored as 2000 then 2005, out of date order, and the expected
         // message ends with the open database's path.
         return DistributedMergeCommand(s, other, p, m);
       },
       "併合元の棋譜データがソートされていません。\r\r（" + idx + "）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedMessages messages;
    // Each case gets a fresh state and the never-created path as its other database.
    EXPECT_FALSE(c.run(Open(idx), Idx("missing"), progress_, messages));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, c.message);
    // Comparing every byte of the index shows that no refusal wrote to it.
    EXPECT_EQ(testing::ReadAll(idx), before);
  }
}

TEST_F(RebuildCommandsTest, DeclinedSortChangesNothing) {
  const std::string idx = Make("open", {{2000, 1, 1, 0, 1, 4, ""}, {2005, 1, 1, 0, 2, 5, ""}});
  const testing::Bytes before = testing::ReadAll(idx);
  RecordedMessages no(false);
  // Declining the first confirmation stops the sort before the index changes.
  EXPECT_FALSE(SortCommand(Open(idx), SortOrder::kDescending, progress_, no));
  EXPECT_EQ(testing::ReadAll(idx), before);
  // When every question is answered yes, two are asked: a warning first and the sort question
  // second, which is why questions.at(1) holds the sort question.
  ASSERT_TRUE(SortCommand(Open(idx), SortOrder::kDescending, progress_, messages_));
  EXPECT_EQ(messages_.questions.at(1), idx + " を \r日付逆順にソートします。\r\rよろしいですか？");
  // The warning about the time has OK/Cancel, the question itself Yes/No.
  EXPECT_EQ(messages_.buttonsAsked,
            (std::vector<ConfirmButtons>{ConfirmButtons::kOkCancel, ConfirmButtons::kYesNo}));
  EXPECT_EQ(messages_.shown.back().text, "\rファイルのソートが終わりました。");
  // Descending order puts tag 2 (2005) before tag 1 (2000).
  EXPECT_EQ(Tags(ReadGames(idx, DatabaseKind::kPlain, messages_)), (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace sorvi
