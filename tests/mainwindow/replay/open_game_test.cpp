// Opening stored games of a real plus database (the interchange fixtures imported) by
// their key lines.
#include "mainwindow/replay/open_game.h"

#include <gtest/gtest.h>

#include "database/comment_file.h"
#include "database/database_check.h"
#include "database/game_list.h"
#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"
#include "mainwindow/replay/comment_follow.h"
#include "mainwindow/replay/status_texts.h"
#include "mainwindow/replay/time_display.h"
#include "sample_database.h"
#include "temp_folder.h"

namespace sorvi {
namespace {

// Fixture over a two-game plus database built in a temporary folder. Each test opens games by key
// lines made the way the game list makes them, into a record whose history slots start empty.
class OpenGameTest : public ::testing::Test {
 protected:
  // Each ASSERT stops SetUp at the first failing step, so no test runs on a database that failed
  // to build or load. The count of two is what KeyLine(2) and the slot checks below rely on.
  void SetUp() override {
    state_.idxPath = testing::MakeSampleDatabase(folder_.Folder());
    ASSERT_FALSE(state_.idxPath.empty());
    state_.kind = DatabaseKind::kPlus;
    ASSERT_TRUE(LoadGameList(state_));
    ASSERT_EQ(state_.gameList.size(), 2u);
    kif_.InitSlots();
  }
  // Game numbers are 1-based: game 1 reads list entry 0 and plus index record 1. Messages from
  // reading the record go to a local sink, so they never reach messages_, which several tests
  // expect to stay empty.
  std::string KeyLine(int game, int ply = -1) {
    GameListEntry entry = state_.gameList[static_cast<std::size_t>(game - 1)];
    entry.matchedPly = static_cast<std::int16_t>(ply);
    RecordedMessages quiet;
    const PlusIndexRecord plus = ReadPlusIndexRecord(state_.idxPath, game, quiet).value();
    return MakeGameKeyLine(entry, masters_, state_.kind, plus).value();
  }
  // An empty slot leaves the choice to OpenStoredGame, which the tests show takes the next free
  // one.
  std::optional<OpenedGame> Open(const std::string& line, std::optional<int> slot = {}) {
    return OpenStoredGame(line, state_, &masters_, kif_, slot, messages_);
  }

  testing::TempFolder folder_;
  DatabaseState state_;
  MasterTables masters_;
  TKifData kif_;
  // Collects what the calls under test show the user; a successful open is expected to leave it
  // empty.
  RecordedMessages messages_;
};

TEST_F(OpenGameTest, OpensTheGameAtItsStartWithListsTimesAndHeader) {
  const std::optional<OpenedGame> opened = Open(KeyLine(1));
  ASSERT_TRUE(opened);
  EXPECT_TRUE(messages_.shown.empty());
  const ShownGame& g = opened->game;
  EXPECT_EQ(g.recordNumber, 1);
  EXPECT_EQ(g.senteName, "先手太郎");
  EXPECT_EQ(g.goteName, "後手花子");
  EXPECT_EQ(g.dateText, "1999年07月15日");
  EXPECT_EQ(g.gameNumber, "00");
  EXPECT_EQ(g.plus.senteTimeLimit, 300);

  // A fresh open starts at move 0 of the seven stored moves. Moves are indexed from 1, so moves[2]
  // is the second move with its 65 seconds.
  EXPECT_EQ(kif_.moveCount, 7);
  EXPECT_EQ(kif_.currentMove, 0);
  EXPECT_EQ(kif_.result, '1');
  EXPECT_EQ(kif_.moves[2].time, 65);
  ASSERT_EQ(opened->fullList.size(), 8u);
  EXPECT_EQ(opened->fullList[0], "001  ▲７六歩");
  EXPECT_EQ(opened->fullList[1], "002* △３四歩");  // the comment mark
  EXPECT_EQ(opened->fullList[7], "7手まで先手勝ち");

  // Kept in the first free history slot, at the start position.
  EXPECT_EQ(kif_.currentSlot, 0);
  EXPECT_EQ(kif_.slots[0].used, 1);
  EXPECT_EQ(kif_.slots[0].recordNumber, 1);
  EXPECT_EQ(kif_.slots[0].counters.currentMove, 0);
  // The slot keeps the key line the game was opened by, equal to one rebuilt from the list.
  EXPECT_EQ(kif_.slots[0].keyLine, KeyLine(1));

  // The ending action (投了, 30 s) counts after the last move.
  TimePanelInput in{true, g.plus.timeMode, 8, g.plus.endingTime, 0, 0, false, TimeView::kUsed};
  // shownMove 8 is one past the seven moves, so the stored ending time is added to the sums shown.
  EXPECT_EQ(TimePanelText(kif_, in), " 消費時間： ▲   0分 49秒 ： △   1分 38秒");
}

// Game 2 goes into slot 1 while slot 0 holds game 1.
TEST_F(OpenGameTest, AHandicapGameOpensInTheNextSlotOrTheOneAsked) {
  ASSERT_TRUE(Open(KeyLine(1)));
  const std::optional<OpenedGame> second = Open(KeyLine(2));
  ASSERT_TRUE(second);
  EXPECT_EQ(kif_.currentSlot, 1);
  EXPECT_EQ(kif_.handicap, HandicapCodeOf(second->game.handicapIndex));
  EXPECT_NE(kif_.handicap, '0');
  EXPECT_EQ(second->game.senteName, "下手");  // the rank 初段 is kept apart
  // In this handicap game side 2 makes the first move.
  EXPECT_EQ(kif_.SideOfMove(1), 2);

  // A slot passed in is used as given, here 4 instead of the next free 2, and slot 1 keeps game 2.
  ASSERT_TRUE(Open(KeyLine(1), 4));
  EXPECT_EQ(kif_.currentSlot, 4);
  EXPECT_EQ(kif_.slots[1].recordNumber, 2);
  EXPECT_EQ(kif_.slots[4].recordNumber, 1);
}

// Three lines that cannot open: record 000009 of a two-game database, a key line cut to 100
// characters, and an empty line. Each must fail without moving the record off move 3, changing its
// move count or taking slot 1.
TEST_F(OpenGameTest, WhatCannotBeOpenedLeavesTheRecordAlone) {
  ASSERT_TRUE(Open(KeyLine(1)));
  kif_.GoToMove(3);
  std::string beyond = KeyLine(1);
  beyond.replace(0, 6, "000009");
  std::string shortLine = KeyLine(1).substr(0, 100);
  for (const std::string& line : {beyond, shortLine, std::string()}) {
    EXPECT_FALSE(Open(line));
    EXPECT_EQ(kif_.currentMove, 3);
    EXPECT_EQ(kif_.moveCount, 7);
    EXPECT_EQ(kif_.slots[1].used, 0);
  }
  // A state with no database loaded and no master tables also fails.
  DatabaseState none;
  EXPECT_FALSE(OpenStoredGame(KeyLine(1), none, nullptr, kif_, std::nullopt, messages_));
}

TEST_F(OpenGameTest, GameInformationOfAnOpenedGame) {
  const std::optional<OpenedGame> opened = Open(KeyLine(1));
  ASSERT_TRUE(opened);
  // The {false, false} style gives the era form, so the stored date opens the text in its era.
  EXPECT_EQ(GameInfoText(opened->game, {false, false}).substr(0, 16), "平成11年07月15日");
}

// The game shown at start is the list's first entry, keyed as the game list keys it.
TEST_F(OpenGameTest, ListEntriesGiveTheKeyLinesTheListWould) {
  // List indexes are 0-based where KeyLine counts from 1; index 2 is past both entries and an
  // empty state has none, so both give nothing.
  EXPECT_EQ(ListEntryKeyLine(state_, 0, masters_, messages_), KeyLine(1));
  EXPECT_EQ(ListEntryKeyLine(state_, 1, masters_, messages_), KeyLine(2));
  EXPECT_FALSE(ListEntryKeyLine(state_, 2, masters_, messages_));
  EXPECT_FALSE(ListEntryKeyLine(DatabaseState{}, 0, masters_, messages_));
}

// The automatic comment window reads the stored comment of what the list selects.
TEST_F(OpenGameTest, TheSelectionNamesTheStoredCommentToShow) {
  const std::optional<OpenedGame> opened = Open(KeyLine(1));
  ASSERT_TRUE(opened);
  const PlusIndexRecord& plus = opened->game.plus;
  struct Case {
    int selection;
    int currentMove;
    std::optional<int> target;
    const char* comment;
  };
  // Selection -1, at the start, targets comment 0; row 0 at move 1 targets nothing; row 1 at move
  // 2 targets move 2; row 7, the result line at move 7, targets 8, one past the last move.
  const Case cases[] = {
      {-1, 0, 0, "対局前のコメント二行目"},  // lines joined as imported
      {0, 1, std::nullopt, ""},
      {1, 2, 2, "角道を開けた"},
      {7, 7, 8, "終局後の感想"},
  };
  for (const Case& c : cases) {
    CommentSelection s{&opened->fullList,
                       c.selection,
                       kif_.moveCount,
                       c.currentMove,
                       plus.startCommentNumber != 0,
                       plus.endCommentNumber != 0};
    const std::optional<int> target = AutoCommentTarget(s);
    EXPECT_EQ(target, c.target) << "row " << c.selection;
    if (!target) continue;
    const CommentSource source = CommentSourceOf(*target, kif_, plus);
    // The source names the comment's file and number; line endings left at the text's end are
    // stripped before comparing.
    std::string text = ReadComment(state_.idxPath, source.file, source.number, messages_);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    EXPECT_EQ(text, c.comment) << "row " << c.selection;
  }
  // Target 2 gives move 2's 65 seconds; target 8, one past seven moves, gives the ending time.
  EXPECT_EQ(CommentSourceOf(2, kif_, plus).seconds, 65);
  EXPECT_EQ(CommentSourceOf(8, kif_, plus).seconds, 30);  // the ending action
  EXPECT_EQ(CommentInfoLine(2, 7, opened->fullList), " 2手目 △３四歩 のコメント");
  EXPECT_EQ(CommentInfoLine(0, 7, opened->fullList), " 開始局面のコメント");
  EXPECT_EQ(CommentInfoLine(8, 7, opened->fullList), " 最終局面のコメント");
  EXPECT_TRUE(messages_.shown.empty());
}

// A comment is cut to 256 bytes, never through a double-byte character.
TEST(CommentFollowTest, LongCommentsAreCutOnACharacterBoundary) {
  EXPECT_EQ(CutComment(std::string(300, 'a')).size(), 256u);
  std::string kanji = "a";
  while (kanji.size() < 300) kanji += "角";
  // With each 角 two bytes after a one-byte 'a', byte 256 is the first half of the 128th 角, so the
  // cut keeps 'a' and 127 of them: 255 bytes.
  EXPECT_EQ(CutComment(kanji).size(), 255u);
  EXPECT_EQ(CutComment("短い"), "短い");
}

}  // namespace
}  // namespace sorvi
