/*
 * Tests sorting and duplicate removal on a database filled through StoreSpec. Each test fills the
 * fixture's folder with Fill, runs SortDatabase or RemoveDuplicates, and reads the games back with
 * ReadGames. A sort must carry each game's index record, moves and comments to its new place.
 * Duplicate removal keeps the first of equal games and frees the removed copy's comment numbers. A
 * write that fails on the temporary leaves the old files byte for byte.
 */
#include "database/database_sort.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "comment_test_support.h"
#include "rebuild_test_support.h"

namespace sorvi {
namespace {

using testing::GameSpec;
using testing::GameView;
using testing::QuietProgress;
using testing::ReadGames;
using testing::StoreSpec;
using testing::Tags;

class DatabaseSortTest : public testing::DatabaseFolder {
 protected:
  // Plus databases get both the plain and the plus files through CreatePlus; plain ones get only
  // the plain files.
  void Fill(DatabaseKind kind, const std::vector<GameSpec>& games) {
    if (kind == DatabaseKind::kPlus) {
      CreatePlus();
    } else {
      ASSERT_TRUE(CreatePlainFiles(Idx()));
    }
    for (const GameSpec& g : games) StoreSpec(Idx(), kind, g, messages_);
  }
  // No temporary or journal is left beside the database.
  void ExpectNoLeftovers() {
    for (const char* name : {"games.id$", "games.ki$", "games.ip$", "games.kp$", "games.jn$"}) {
      EXPECT_FALSE(std::filesystem::exists(File(name))) << name;
    }
  }
  RecordedMessages messages_;
  QuietProgress progress_;
};

TEST_F(DatabaseSortTest, EveryFileOfAGameMovesWithItsIndexRecord) {
  // The fifth field is the tag, 1 to 5 in storage order; games b and d are long, with 300 and 290
  // moves.
  const std::vector<GameSpec> games = {
      {2001, 5, 1, 7, 1, 10, "a"},  {1999, 1, 1, 1, 2, 300, "b"}, {2001, 5, 1, 3, 3, 12, ""},
      {2010, 2, 3, 0, 4, 290, "d"}, {1980, 12, 31, 0, 5, 1, "e"},
  };
  Fill(DatabaseKind::kPlus, games);
  const std::vector<GameView> before = ReadGames(Idx(), DatabaseKind::kPlus, messages_);
  ASSERT_TRUE(
      SortDatabase(Idx(), DatabaseKind::kPlus, SortOrder::kDescending, progress_, messages_));
  const std::vector<GameView> after = ReadGames(Idx(), DatabaseKind::kPlus, messages_);
  // Descending puts 2010 first and 1980 last; of the two 2001-05-01 games, tag 3 comes out before
  // tag 1.
  EXPECT_EQ(Tags(after), (std::vector<int>{4, 3, 1, 2, 5}));
  // Since tags run 1 to 5 in storage order, tag - 1 finds the same game in the unsorted list, so
  // each game must match itself field by field.
  for (const GameView& g : after) EXPECT_EQ(g, before[static_cast<std::size_t>(g.tag - 1)]);
  DatabaseState state;
  EXPECT_EQ(CheckDatabase(Idx(), state, messages_), CheckResult::kPlus);
  ExpectNoLeftovers();
  // The first progress label is the sort caption.
  EXPECT_EQ(progress_.labels.front(), "【 ソート中 】");
}

TEST_F(DatabaseSortTest, DuplicatesNeedEqualFieldsAndEqualMoves) {
  Fill(DatabaseKind::kPlus, {
                                {2000, 1, 1, 5, 1, 10, "first"},
                                {2000, 1, 1, 5, 2, 10, "copy"},  // same as 1
                                {2000, 1, 1, 5, 3, 12, ""},      // other moves
                                {2000, 1, 2, 5, 4, 10, ""},      // other date
                                {2000, 1, 1, 5, 5, 10, ""},      // same as 1 again
                            });
  const std::optional<std::int64_t> removed =
      RemoveDuplicates(Idx(), DatabaseKind::kPlus, SortOrder::kAscending, progress_, messages_);
  // The two removed games are 2 and 5, both equal to game 1 in every field and in moves.
  ASSERT_EQ(removed, 2);
  const std::vector<GameView> after = ReadGames(Idx(), DatabaseKind::kPlus, messages_);
  ASSERT_EQ(after.size(), 3u);
  std::vector<int> moves;
  for (const GameView& g : after) moves.push_back(g.moves);
  // Ascending order puts the two 2000-01-01 games (10 and 12 moves) before the 2000-01-02 game.
  EXPECT_EQ(moves, (std::vector<int>{10, 12, 10}));
  EXPECT_EQ(after[0].startComment, "first@start");  // the first of the copies stays
  ExpectNoLeftovers();
  // The removed copy's comments are free again: the next comment takes the first of them.
  EXPECT_EQ(WriteComment(Idx(), 0, 0, "new", messages_).number, 3);
}

TEST_F(DatabaseSortTest, NothingToRemoveStillSorts) {
  // The two plain games differ in date and moves, so nothing is a duplicate, yet the call still
  // has to sort.
  Fill(DatabaseKind::kPlain, {{1990, 1, 1, 0, 1, 3, ""}, {2000, 1, 1, 0, 2, 4, ""}});
  EXPECT_EQ(
      RemoveDuplicates(Idx(), DatabaseKind::kPlain, SortOrder::kDescending, progress_, messages_),
      0);
  // Descending puts the 2000 game (tag 2) ahead of the 1990 game.
  EXPECT_EQ(Tags(ReadGames(Idx(), DatabaseKind::kPlain, messages_)), (std::vector<int>{2, 1}));
}

TEST_F(DatabaseSortTest, FailedTemporaryLeavesTheOldSet) {
  Fill(DatabaseKind::kPlain,
       {{1990, 1, 1, 0, 1, 3, ""}, {2000, 1, 1, 0, 2, 4, ""}, {2005, 1, 1, 0, 3, 5, ""}});
  // Byte snapshots of the index and the game file, compared after the failed sort.
  const testing::Bytes idx = testing::ReadAll(Idx());
  const testing::Bytes kif = testing::ReadAll(File("games.kif"));
  {
    // The .ki$ needs 1536 bytes.
    testing::FileSizeLimit limit(1024);
    EXPECT_FALSE(
        SortDatabase(Idx(), DatabaseKind::kPlain, SortOrder::kDescending, progress_, messages_));
  }
  // The old files are untouched because the failure came before anything replaced them.
  EXPECT_EQ(testing::ReadAll(Idx()), idx);
  EXPECT_EQ(testing::ReadAll(File("games.kif")), kif);
  ExpectNoLeftovers();
  EXPECT_FALSE(messages_.shown.empty());
}

}  // namespace
}  // namespace sorvi
