/*
 * Tests the list commands that change a database through the shown list: deleting the chosen game
 * or every marked one with the matching question and buttons, the paging left after a delete,
 * moving a game up or down, building page rows with move counts, and the found move of a position
 * search hit. ExpectListMatchesDatabase checks that each entry's recordNumber still points at the
 * stored record it came from, so renumbering after a delete or a swap is caught even when the list
 * is in another order than the file.
 */
#include "listsearch/list_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "list_test_support.h"
#include "listsearch/list_paging.h"
#include "listsearch/list_row_source.h"

namespace sorvi {
namespace {

using testing::MakeListedDatabase;
using testing::SmallMasters;
using testing::StoredTags;
using testing::TaggedGames;

class ListCommandsTest : public testing::DatabaseFolder {
 protected:
  // Every entry names the stored game it was made from (the year tells them apart).
  void ExpectListMatchesDatabase(const DatabaseState& state) {
    // recordNumber is 1-based, so it indexes records at recordNumber - 1.
    const std::optional<IndexFile> file = ReadIndexFile(state.idxPath);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->records.size(), state.gameList.size());
    for (const GameListEntry& e : state.gameList) {
      ASSERT_GE(e.recordNumber, 1);
      EXPECT_EQ(file->records[e.recordNumber - 1].year, e.year) << "game " << e.recordNumber;
    }
  }
  MasterTables masters_ = SmallMasters();
};

TEST_F(ListCommandsTest, DeletingTheOnlyGameOfPageTwoGoesBackToPageOne) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(21));
  RecordedMessages messages(true);
  // {kSingle, 20, true} deletes list position 20, the 21st and last game, after asking;
  // RecordedMessages(true) answers yes.
  ASSERT_TRUE(DeleteFromList(state, masters_, {SelectionMode::kSingle, 20, true}, messages));
  ASSERT_EQ(messages.questions.size(), 1u);
  EXPECT_EQ(messages.questions[0],
            "「青木一郎」 x 「森さくら」 の\r 棋譜を削除します！\r\rよろしいですか？");
  EXPECT_EQ(messages.buttonsAsked[0], ConfirmButtons::kYesNo);
  EXPECT_EQ(state.gameList.size(), 20u);
  EXPECT_EQ(state.gameCount, 20);
  EXPECT_EQ(StoredTags(Idx()).back(), 20);
  // With 20 games left, a page start of 21 falls back to 1 and the scroll range shrinks to one
  // page.
  EXPECT_EQ(FitPageStart(21, state.gameList.size()), 1);
  EXPECT_EQ(ScrollMaximum(state.gameList.size()), 0);
}

TEST_F(ListCommandsTest, DeletingRenumbersTheListLikeTheDatabase) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(6));
  // A search result in another order than the database's.
  std::swap(state.gameList[0], state.gameList[4]);
  RecordedMessages messages(true);
  // Position 1 holds game 2; false skips the question, and the remaining games are renumbered in
  // the list as in the file.
  ASSERT_TRUE(DeleteFromList(state, masters_, {SelectionMode::kSingle, 1, false}, messages));
  EXPECT_TRUE(messages.questions.empty());  // Ctrl+Alt+D asks nothing
  EXPECT_EQ(StoredTags(Idx()), (std::vector<int>{1, 3, 4, 5, 6}));
  ExpectListMatchesDatabase(state);
}

TEST_F(ListCommandsTest, MultiDeleteTakesEveryMarkedGame) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlus, TaggedGames(8));
  RecordedMessages messages(true);
  // Nothing is marked yet, so the multi delete is refused with a message.
  EXPECT_FALSE(DeleteFromList(state, masters_, {SelectionMode::kMulti}, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "\r削除する棋譜を選択してください！");
  // Positions 1, 2 and 6 are games 2, 3 and 7.
  for (std::size_t i : {1u, 2u, 6u}) state.gameList[i].selected = 1;
  ASSERT_TRUE(DeleteFromList(state, masters_, {SelectionMode::kMulti}, messages));
  EXPECT_EQ(messages.questions.back(), "選択された 3個の棋譜を削除します。\r\rよろしいですか？");
  EXPECT_EQ(messages.buttonsAsked.back(), ConfirmButtons::kYesCancel);
  EXPECT_EQ(StoredTags(Idx()), (std::vector<int>{1, 4, 5, 6, 8}));
  ExpectListMatchesDatabase(state);
  DatabaseState check;
  // CheckDatabase still reports a sound plus database after the delete.
  EXPECT_EQ(CheckDatabase(Idx(), check, messages), CheckResult::kPlus);
}

TEST_F(ListCommandsTest, DeclinedDeleteChangesNothing) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(3));
  const testing::Bytes before = testing::ReadAll(Idx());
  RecordedMessages no(false);
  // Position 0 is declined and position 3 is past the end of 3 games; neither touches the file.
  EXPECT_FALSE(DeleteFromList(state, masters_, {SelectionMode::kSingle, 0, true}, no));
  EXPECT_FALSE(DeleteFromList(state, masters_, {SelectionMode::kSingle, 3, true}, no));
  EXPECT_EQ(state.gameList.size(), 3u);
  EXPECT_EQ(testing::ReadAll(Idx()), before);
}

TEST_F(ListCommandsTest, MovingAGameSwapsItInTheDatabaseAndTheList) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlus, TaggedGames(3));
  RecordedMessages messages;
  // The first game cannot move up and the last cannot move down.
  EXPECT_FALSE(MoveListedGame(state, 0, -1, messages));  // first game up
  EXPECT_FALSE(MoveListedGame(state, 2, +1, messages));  // last game down
  EXPECT_EQ(StoredTags(Idx()), (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(MoveListedGame(state, 2, -1, messages));
  EXPECT_EQ(StoredTags(Idx()), (std::vector<int>{1, 3, 2}));
  // Game 3, year 1903, now sits at position 1.
  EXPECT_EQ(state.gameList[1].year, 1903);
  ExpectListMatchesDatabase(state);
  ASSERT_TRUE(MoveListedGame(state, 0, +1, messages));
  EXPECT_EQ(StoredTags(Idx()), (std::vector<int>{3, 1, 2}));
  ExpectListMatchesDatabase(state);
  // The moves travel with the game.
  ListRowSource rows(state, masters_);
  // Game 3 moved to the front, and its 4 moves came with it.
  EXPECT_EQ(rows.Facts(state.gameList[0], InfoMode::kHandicap).moveCount, 4);
}

TEST_F(ListCommandsTest, PageRowsReadMoveCountsAndSurviveAMissingMoveFile) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(25));
  RecordedMessages messages;
  // Starting at 20 with room for 20 rows leaves only the last 5 of 25 games.
  std::vector<std::string> rows = PageRows(state, masters_, 20, 20, {}, messages);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_NE(rows[0].find(" 22　"), std::string::npos) << rows[0];  // game 21 has 22 moves
  EXPECT_TRUE(messages.shown.empty());
  // Without the move file, rows are still built with 0 moves and one "Reset Error! No.01" is
  // shown.
  std::filesystem::remove(File("games.kif"));
  rows = PageRows(state, masters_, 0, 20, {}, messages);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_NE(rows[0].find("  0　"), std::string::npos);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Reset Error! No.01");
}

TEST_F(ListCommandsTest, FoundMoveOfAPositionSearchHit) {
  DatabaseState state = MakeListedDatabase(Idx(), DatabaseKind::kPlain, TaggedGames(4));
  // Ply 0 shows the first move; ply 3 is past the last of game 2's 3 moves and shows 終局.
  state.gameList[0].matchedPly = 0;
  state.gameList[1].matchedPly = 3;  // the last position of its 3 moves
  ListRowSource rows(state, masters_);
  EXPECT_EQ(rows.Facts(state.gameList[0], InfoMode::kHandicapOrMove).foundMove, "▲７六歩");
  EXPECT_EQ(rows.Facts(state.gameList[1], InfoMode::kHandicapOrMove).foundMove, "終局");
  // The kHandicap mode shows no found move.
  EXPECT_EQ(rows.Facts(state.gameList[0], InfoMode::kHandicap).foundMove, "");
}

}  // namespace
}  // namespace sorvi
