/*
 * Exercises the routines that move whole games between databases and within one: appending a
 * database to another, merging distributed data over a date range, deleting and swapping games,
 * checking a copy target and copying listed games. Each test builds its sets with the fixture's
 * Make, runs one routine, then reads the games back. It checks that games longer than 256 moves
 * arrive with their late moves, and that comments arrive with them in plus sets. It also checks
 * that a refused or failed run leaves the target's bytes as they were, and which message or
 * question the user was given.
 */
#include "database/game_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "comment_test_support.h"
#include "database/chain_bitmap.h"
#include "database/distributed_merge.h"
#include "database/game_edits.h"
#include "rebuild_test_support.h"

namespace sorvi {
namespace {

using testing::GameSpec;
using testing::GameView;
using testing::QuietProgress;
using testing::ReadAll;
using testing::ReadGames;
using testing::StoreSpec;
using testing::Tags;

// Each test works in its own database folder; messages and progress are recorded, not shown, so
// the tests can assert on the exact texts.
class GameCopyTest : public testing::DatabaseFolder {
 protected:
  // Creates an empty set of the given kind under `base`, stores the games in order and returns the
  // path of its index file; a plus set gets the plain files as well, since CreatePlus builds both.
  std::string Make(const std::string& base, DatabaseKind kind, const std::vector<GameSpec>& games) {
    if (kind == DatabaseKind::kPlus) {
      CreatePlus(base);
    } else {
      EXPECT_TRUE(CreatePlainFiles(Idx(base)));
    }
    // Going by the tests below, the fifth number of a spec is the tag Tags reads back and the
    // sixth is the move count; the string is the comment, used only by plus sets.
    for (const GameSpec& g : games) StoreSpec(Idx(base), kind, g, messages_);
    return Idx(base);
  }
  RecordedMessages messages_;
  QuietProgress progress_;
};

// The target holds only a 5-move game, so it has no chain files yet; appending a 300-move game
// must create them and give that game chain 1 of the target, while the 20-move game needs no
// chain.
TEST_F(GameCopyTest, AppendGivesALongGameAChainNumberOfTheTarget) {
  const std::string source = Make("source", DatabaseKind::kPlain,
                                  {{2000, 1, 1, 0, 1, 20, ""}, {2000, 1, 1, 0, 2, 300, ""}});
  const std::string target = Make("target", DatabaseKind::kPlain, {{1990, 1, 1, 0, 9, 5, ""}});
  // Guards the premise: the chain file must come from the append, not from Make.
  ASSERT_FALSE(std::filesystem::exists(File("target.kp2")));
  const CopyResult result =
      AppendDatabase(source, target, DatabaseKind::kPlain, progress_, messages_);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.copied, 2);
  const std::vector<GameView> games = ReadGames(target, DatabaseKind::kPlain, messages_);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[2].moves, 300);
  // Record 2 is the third game, the 300-move one.
  EXPECT_EQ(ReadIndexFile(target)->records[2].chainNumber, 1);
  EXPECT_TRUE(std::filesystem::exists(File("target.kp2")));
  EXPECT_TRUE(std::filesystem::exists(File("target.kf2")));
}

// Comment numbers are per database, so the source's comments must be renumbered in the target;
// equal GameView values show text and moves survived, and CheckDatabase seeing a sound plus set
// shows the numbering is consistent.
TEST_F(GameCopyTest, AppendToPlusCarriesCommentsUnderNewNumbers) {
  const std::string source = Make("source", DatabaseKind::kPlus,
                                  {{2000, 1, 1, 0, 1, 300, "s1"}, {2000, 1, 2, 0, 2, 8, "s2"}});
  const std::string target = Make("target", DatabaseKind::kPlus, {{1990, 1, 1, 0, 9, 290, "t"}});
  const std::vector<GameView> sourceGames = ReadGames(source, DatabaseKind::kPlus, messages_);
  ASSERT_TRUE(AppendDatabase(source, target, DatabaseKind::kPlus, progress_, messages_).ok);
  const std::vector<GameView> games = ReadGames(target, DatabaseKind::kPlus, messages_);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].startComment, "t@start");
  EXPECT_EQ(games[1], sourceGames[0]);
  EXPECT_EQ(games[2], sourceGames[1]);
  DatabaseState state;
  EXPECT_EQ(CheckDatabase(target, state, messages_), CheckResult::kPlus);
  EXPECT_TRUE(messages_.shown.empty());
}

// Appending a set to itself and a plain source into a plus target are both refused before any
// write, so the target's index bytes stay the same.
TEST_F(GameCopyTest, AppendRefusesItselfAndAPlainSourceForAPlusTarget) {
  const std::string plain = Make("plain", DatabaseKind::kPlain, {{2000, 1, 1, 0, 1, 4, ""}});
  const std::string plus = Make("plus", DatabaseKind::kPlus, {{2000, 1, 1, 0, 1, 4, ""}});
  const testing::Bytes before = ReadAll(plus);
  EXPECT_FALSE(AppendDatabase(plus, plus, DatabaseKind::kPlus, progress_, messages_).ok);
  EXPECT_FALSE(AppendDatabase(plain, plus, DatabaseKind::kPlus, progress_, messages_).ok);
  EXPECT_EQ(ReadAll(plus), before);
}

TEST_F(GameCopyTest, FailedAppendCutsTheTargetBack) {
  const std::string source =
      Make("source", DatabaseKind::kPlain,
           {{2000, 1, 1, 0, 1, 3, ""}, {2000, 1, 1, 0, 2, 4, ""}, {2000, 1, 1, 0, 3, 5, ""}});
  const std::string target = Make("target", DatabaseKind::kPlain, {{1990, 1, 1, 0, 9, 5, ""}});
  const testing::Bytes idx = ReadAll(target);
  const testing::Bytes kif = ReadAll(File("target.kif"));
  {
    // The size cap holds only inside this block; the first appended record fits, so the target
    // really grows before the failure and must be truncated back.
    testing::FileSizeLimit limit(1100);  // the second appended .kif record does not fit
    EXPECT_FALSE(AppendDatabase(source, target, DatabaseKind::kPlain, progress_, messages_).ok);
  }
  // Both the index and the .kif file must return to their exact earlier bytes, not just to the
  // same game count.
  EXPECT_EQ(ReadAll(target), idx);
  EXPECT_EQ(ReadAll(File("target.kif")), kif);
}

// Target games dated on or after the start date (20200201) are dropped and replaced by the
// distributed games: 2020-03-01 (tag 1) goes, while 2020-01-01 (tag 2) and 2019-06-01 (tag 3)
// stay, after the new games.
TEST_F(GameCopyTest, DistributedDataReplacesTheNewestGames) {
  const std::string target =
      Make("target", DatabaseKind::kPlain,
           {{2020, 3, 1, 0, 1, 4, ""}, {2020, 1, 1, 0, 2, 270, ""}, {2019, 6, 1, 0, 3, 6, ""}});
  const std::string distributed = Make("dist", DatabaseKind::kPlain,
                                       {{2020, 5, 1, 0, 11, 300, ""}, {2020, 2, 1, 0, 12, 8, ""}});
  const MergeOutcome outcome =
      MergeDistributedData(target, distributed, 20200201, 20200501, progress_, messages_);
  ASSERT_EQ(outcome, MergeOutcome::kDone);
  // Exactly one confirmation question is asked, naming both paths and the date range; the recorder
  // answers it so the merge proceeds.
  ASSERT_EQ(messages_.questions.size(), 1u);
  EXPECT_EQ(messages_.questions[0], target + " に\r" + distributed +
                                        " を\r併合します。（配布データの併合）\r\r配布データ日付： "
                                        "令和02/02/01 ～ 令和02/05/01\r\rよろしいですか？");
  const std::vector<GameView> games = ReadGames(target, DatabaseKind::kPlain, messages_);
  EXPECT_EQ(Tags(games), (std::vector<int>{11, 12, 2, 3}));
  // Both long games keep their late moves, under different chain numbers of the target.
  EXPECT_EQ(games[0].moves, 300);
  EXPECT_EQ(games[2].moves, 270);
  const std::optional<IndexFile> index = ReadIndexFile(target);
  // The distributed 300-move game and the kept 270-move game each need late-move storage; equal
  // chain numbers would make one overwrite the other.
  EXPECT_NE(index->records[0].chainNumber, index->records[2].chainNumber);
  EXPECT_EQ(messages_.shown.back().text, "\r配布データ併合処理が終わりました。");
}

// The start date equals the only target game's date, so that game is replaced too: the bound is
// inclusive.
TEST_F(GameCopyTest, DistributedDataNewerThanNothingLeavesOnlyItself) {
  const std::string target = Make("target", DatabaseKind::kPlain, {{2020, 3, 1, 0, 1, 4, ""}});
  const std::string distributed = Make("dist", DatabaseKind::kPlain, {{2020, 5, 1, 0, 11, 5, ""}});
  ASSERT_EQ(MergeDistributedData(target, distributed, 20200301, 20200501, progress_, messages_),
            MergeOutcome::kDone);
  EXPECT_EQ(Tags(ReadGames(target, DatabaseKind::kPlain, messages_)), (std::vector<int>{11}));
}

TEST_F(GameCopyTest, DistributedMergeWithABadDateChangesNothing) {
  const std::string target = Make("target", DatabaseKind::kPlain, {{2020, 3, 1, 0, 1, 4, ""}});
  const std::string distributed = Make("dist", DatabaseKind::kPlain, {{2020, 5, 1, 0, 11, 5, ""}});
  const testing::Bytes before = ReadAll(target);
  // Month 13 makes the start date invalid; the merge fails with a message before asking or writing
  // anything.
  EXPECT_EQ(MergeDistributedData(target, distributed, 20201399, 20200501, progress_, messages_),
            MergeOutcome::kFailed);
  EXPECT_EQ(messages_.shown.back().text, "併合エラー１");
  EXPECT_EQ(ReadAll(target), before);
}

// Removing the last game must reset everything: the index shrinks to its 32-byte header with a
// zero count, and the move and comment files are emptied.
TEST_F(GameCopyTest, DeletingTheOnlyGameLeavesAnEmptyCountAndFreesItsComments) {
  DatabaseState state;
  state.idxPath = Make("games", DatabaseKind::kPlus, {{2000, 1, 1, 0, 1, 4, "x"}});
  state.kind = DatabaseKind::kPlus;
  state.gameCount = 1;
  ASSERT_TRUE(DeleteGames(state, {1}, messages_));
  EXPECT_EQ(state.gameCount, 0);
  EXPECT_EQ(ReadAll(state.idxPath), testing::Bytes(32, 0));
  EXPECT_EQ(testing::SizeOf(File("games.kif")), 0u);
  EXPECT_EQ(testing::SizeOf(File("games.kpf")), 0u);
  // After the comment file is emptied, numbering starts again at 1 rather than continuing from the
  // deleted comment.
  EXPECT_EQ(WriteComment(state.idxPath, 0, 0, "again", messages_).number, 1);
}

// Game 2 is 260 moves long, so its chain data must follow it through both the delete and the swap.
TEST_F(GameCopyTest, DeleteAndSwapKeepEachGameWhole) {
  DatabaseState state;
  state.idxPath = Make("games", DatabaseKind::kPlus,
                       {{2000, 1, 1, 0, 1, 4, "a"},
                        {2000, 1, 2, 0, 2, 260, "b"},
                        {2000, 1, 3, 0, 3, 6, "c"},
                        {2000, 1, 4, 0, 4, 7, "d"}});
  state.kind = DatabaseKind::kPlus;
  const std::vector<GameView> before = ReadGames(state.idxPath, DatabaseKind::kPlus, messages_);
  // Record numbers may come in any order, and 99 lies beyond the four games and is skipped;
  // deleting 3 and 1 leaves b then d.
  ASSERT_TRUE(DeleteGames(state, {3, 1, 99}, messages_));
  // Swapping the two survivors gives d, b, checked against the games read before any change.
  ASSERT_TRUE(SwapGames(state.idxPath, DatabaseKind::kPlus, 1, 2, messages_));
  const std::vector<GameView> after = ReadGames(state.idxPath, DatabaseKind::kPlus, messages_);
  EXPECT_EQ(after, (std::vector<GameView>{before[3], before[1]}));
  // Record 3 no longer exists, so the swap fails and the set is left as it was.
  EXPECT_FALSE(SwapGames(state.idxPath, DatabaseKind::kPlus, 1, 3, messages_));
  EXPECT_EQ(ReadGames(state.idxPath, DatabaseKind::kPlus, messages_), after);
}

// A copy target counts as present if any file of either kind's set exists, and the result tells
// whether that file belongs to the requested kind.
TEST_F(GameCopyTest, CopyTargetCountsEveryFileOfTheSet) {
  const std::string target = Idx("out");
  EXPECT_EQ(CheckCopyTarget(DatabaseKind::kPlain, target), CopyTarget::kNew);
  // An .ipx file alone is a plus file: a mismatch for a plain copy and an existing target for a
  // plus copy.
  testing::WriteAll(File("out.ipx"), {});
  EXPECT_EQ(CheckCopyTarget(DatabaseKind::kPlain, target), CopyTarget::kKindMismatch);
  EXPECT_EQ(CheckCopyTarget(DatabaseKind::kPlus, target), CopyTarget::kExists);
  std::filesystem::remove(File("out.ipx"));
  // An .idx file alone is enough for a plain set but lacks the plus files, so it now counts as a
  // mismatch for a plus copy.
  testing::WriteAll(File("out.idx"), testing::Bytes(32, 0));
  EXPECT_EQ(CheckCopyTarget(DatabaseKind::kPlus, target), CopyTarget::kKindMismatch);
  EXPECT_EQ(CheckCopyTarget(DatabaseKind::kPlain, target), CopyTarget::kExists);
}

// The list order, not record order, decides the copy order: records 3, 2, 1 are listed, and only 3
// and 2 are marked selected.
TEST_F(GameCopyTest, CopyListedGamesCreatesOrAppends) {
  DatabaseState state;
  state.idxPath =
      Make("games", DatabaseKind::kPlain,
           {{2000, 1, 1, 0, 1, 4, ""}, {2000, 1, 2, 0, 2, 280, ""}, {2000, 1, 3, 0, 3, 6, ""}});
  state.kind = DatabaseKind::kPlain;
  for (std::int32_t n : {3, 2, 1}) {
    GameListEntry e;
    e.recordNumber = n;
    e.selected = n != 1 ? 1 : 0;
    state.gameList.push_back(e);
  }
  const std::string target = Make("out", DatabaseKind::kPlain, {{1990, 1, 1, 0, 9, 5, ""}});
  // With the selected-only flag, only 3 and 2 are copied, and create mode replaces the target's
  // earlier game (tag 9).
  ASSERT_TRUE(CopyGamesTo(state, target, true, CopyMode::kCreate, progress_, messages_).ok);
  EXPECT_EQ(Tags(ReadGames(target, DatabaseKind::kPlain, messages_)), (std::vector<int>{3, 2}));
  // Without the flag, all three listed games are appended in list order after the two already
  // there.
  ASSERT_TRUE(CopyGamesTo(state, target, false, CopyMode::kAppend, progress_, messages_).ok);
  const std::vector<GameView> games = ReadGames(target, DatabaseKind::kPlain, messages_);
  EXPECT_EQ(Tags(games), (std::vector<int>{3, 2, 3, 2, 1}));
  // The fourth game is record 2 again, whose 280 moves must survive a second copy under a new
  // chain.
  EXPECT_EQ(games[3].moves, 280);
  // A plus set of the same name is not written into.
  CreatePlus("plusout");
  const testing::Bytes before = ReadAll(Idx("plusout"));
  // The plain copy refuses an existing plus set of the same name, shows the mismatch text and
  // leaves its index untouched.
  EXPECT_FALSE(
      CopyGamesTo(state, Idx("plusout"), false, CopyMode::kAppend, progress_, messages_).ok);
  EXPECT_EQ(messages_.shown.back().text, KindMismatchText());
  EXPECT_EQ(ReadAll(Idx("plusout")), before);
}

}  // namespace
}  // namespace sorvi
