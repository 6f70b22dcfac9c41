/*
 * Checks how a comment and its time, typed for one point of a game, are kept and read back through
 * KeepCommentEdit and CurrentComment. A CommentPlace names the database, the game and pointers to
 * the fixture's game and plus index record. For a stored game, move comments and times go to the
 * block and comment files, while start and end comments go into the plus index record. For a game
 * being entered, everything stays in the work file and in the game, record and block the place
 * points at. A last case breaks the block file to check that a failed read keeps nothing.
 */
#include "mainwindow/comments/comment_targets.h"

#include <gtest/gtest.h>

#include "comments_test_support.h"
#include "database/comment_work_file.h"
#include "database/plus_index_file.h"

namespace sorvi {
namespace {

class CommentTargetsTest : public testing::StoredGameTest {
 protected:
  // Reads game n's plus index record into the fixture's plus_ so the place's pointers outlive this
  // call; KeepCommentEdit updates that same record, which is why plus_ can later be compared with
  // the record read back from disk.
  CommentPlace StoredPlace(std::int32_t n) {
    plus_ = ReadPlusIndexRecord(Idx(), n, messages_).value();
    CommentPlace place;
    place.database = Idx();
    place.gameNumber = n;
    place.kif = &game_;
    place.plus = &plus_;
    return place;
  }
  // The work file is reset before the place is built; beingEntered plus a block pointer send the
  // edits to the work file, plus_ and block_ instead of the database files.
  CommentPlace EnteredPlace() {
    EXPECT_TRUE(ResetWorkFile(Idx(), true, messages_));
    CommentPlace place;
    place.database = Idx();
    place.beingEntered = true;
    place.kif = &game_;
    place.plus = &plus_;
    place.block = &block_;
    return place;
  }
  // The entry index is not the move number: in an even game move 3 is entry 2, while in the
  // handicap game stored by the second test move 2 is entry 2 and entry 0 holds the start.
  PlusMoveEntry StoredEntry(std::int32_t n, int entry) {
    return ReadPlusMoveBlock(Idx(), n, 0, messages_).value()[static_cast<std::size_t>(entry)];
  }

  // Shared by both kinds of place and changed in place by KeepCommentEdit.
  PlusIndexRecord plus_;
  // Zero-initialised; only an entered place points at it.
  PlusMoveBlock block_{};
};

TEST_F(CommentTargetsTest, AStoredMoveCommentAndTimeAreWrittenAndReadBack) {
  Store(0, 5);
  CommentPlace place = StoredPlace(1);
  // The first comment written to an empty comment file gets number 1; Store gave move 3 the time
  // 13, so the 125 shows the time was replaced.
  const CommentEditResult kept = KeepCommentEdit(3, 125, "三手目\r\nの手", place, messages_);
  EXPECT_TRUE(kept.timeKept);
  EXPECT_TRUE(kept.comment.Ok());
  EXPECT_EQ(kept.marked, true);
  const PlusMoveEntry entry = StoredEntry(1, 2);
  EXPECT_EQ(entry.time, 125);
  EXPECT_EQ(entry.commentNumber, 1);
  EXPECT_EQ(game_.moves[3].time, 125);
  EXPECT_EQ(game_.moves[3].commentNumber, 1);
  const TargetComment shown = CurrentComment(3, place, messages_);
  EXPECT_EQ(shown.text, "三手目\r\nの手");
  EXPECT_EQ(shown.seconds, 125);

  // Changed in place under the same number, then removed.
  EXPECT_TRUE(KeepCommentEdit(3, 125, "直した", place, messages_).comment.Ok());
  EXPECT_EQ(StoredEntry(1, 2).commentNumber, 1);
  EXPECT_EQ(ReadComment(Idx(), 0, 1, messages_), "直した");
  // Empty text frees the comment: the mark is cleared and the number goes back to 0 in both the
  // block entry and the game.
  const CommentEditResult removed = KeepCommentEdit(3, 125, "", place, messages_);
  EXPECT_EQ(removed.marked, false);
  EXPECT_EQ(StoredEntry(1, 2).commentNumber, 0);
  EXPECT_EQ(game_.moves[3].commentNumber, 0);
  EXPECT_EQ(CurrentComment(3, place, messages_).text, "");
  // Nothing there and nothing typed: no mark changes.
  EXPECT_EQ(KeepCommentEdit(3, 125, "", place, messages_).marked, std::nullopt);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CommentTargetsTest, StartAndEndCommentsLiveInTheGameRecord) {
  // Game 1 is stored first, so the game under test is n = 2 and game 1 can be checked for leaks at
  // the end.
  Store(0, 2);
  // Handicap 3, four moves and an ending time of 40; point 5 is the end, one past the last move,
  // so its seconds come from endingTime.
  const std::int32_t n = Store(3, 4, 40);
  CommentPlace place = StoredPlace(n);
  EXPECT_EQ(CurrentComment(5, place, messages_).seconds, 40);
  // The 999 given for the start is dropped, as the checks on entry 0 and moves[0] below show.
  KeepCommentEdit(0, 999, "開始", place, messages_);
  KeepCommentEdit(5, 61, "終局", place, messages_);
  // Empty text with a time still writes the time: entry 2 ends up 7 instead of the 12 Store gave
  // it.
  KeepCommentEdit(2, 7, "", place, messages_);
  const PlusIndexRecord plus = ReadPlusIndexRecord(Idx(), n, messages_).value();
  EXPECT_EQ(plus.startCommentNumber, 1);
  EXPECT_EQ(plus.endCommentNumber, 2);
  EXPECT_EQ(plus.endingTime, 61);
  // The record read from disk matches plus_, so the edits reached both copies.
  EXPECT_EQ(plus_, plus);
  EXPECT_EQ(ReadComment(Idx(), plus.endCommentFile, plus.endCommentNumber, messages_), "終局");
  EXPECT_EQ(CurrentComment(0, place, messages_).text, "開始");
  // The start has no time; move 2 of a handicap game is block entry 2.
  EXPECT_EQ(StoredEntry(n, 0).time, 0);
  EXPECT_EQ(StoredEntry(n, 2).time, 7);
  EXPECT_EQ(StoredEntry(n, 1).time, 11);
  EXPECT_EQ(game_.moves[0].time, 0);
  // Game 1 keeps its own records.
  EXPECT_EQ(ReadPlusIndexRecord(Idx(), 1, messages_).value().startCommentNumber, 0);
}

TEST_F(CommentTargetsTest, AGameBeingEnteredKeepsItsCommentsInTheWorkFile) {
  // The game is built but never stored; only the entered place refers to it.
  game_ = testing::MakeGame(0, testing::GameCodes(0, 3));
  CommentPlace place = EnteredPlace();
  // Raw bytes of the block and comment files, compared at the end to prove nothing was written to
  // them.
  const testing::Bytes kpf = testing::ReadAll(File("games.kpf"));
  const testing::Bytes cp0 = testing::ReadAll(File("games.cp0"));
  const CommentEditResult kept = KeepCommentEdit(2, 90, "入力中", place, messages_);
  EXPECT_EQ(kept.marked, true);
  EXPECT_EQ(game_.moves[2].workCommentSlot, 1);
  EXPECT_EQ(game_.moves[2].time, 90);
  // In this even game, move 2 sits at block entry 1.
  EXPECT_EQ(block_[1].time, 90);
  EXPECT_EQ(CurrentComment(2, place, messages_).text, "入力中");
  // Point 4 of a three-move game is the end, so its time goes to plus_.endingTime and its text
  // takes the next work slot, 2.
  KeepCommentEdit(4, 33, "投了", place, messages_);
  EXPECT_EQ(plus_.endingTime, 33);
  EXPECT_EQ(game_.moves[4].time, 33);
  EXPECT_EQ(game_.moves[4].workCommentSlot, 2);
  EXPECT_EQ(CurrentComment(4, place, messages_).seconds, 33);

  EXPECT_EQ(KeepCommentEdit(2, 90, "", place, messages_).marked, false);
  EXPECT_EQ(game_.moves[2].workCommentSlot, 0);
  EXPECT_EQ(ReadWorkSlot(Idx(), 0, messages_).value()[0], '\0');  // slot 1 is free again
  // The database is not written.
  EXPECT_EQ(testing::ReadAll(File("games.kpf")), kpf);
  EXPECT_EQ(testing::ReadAll(File("games.cp0")), cp0);
}

// A block that cannot be read is never written back: the game keeps its times and
// comments, and nothing is reported as kept.
TEST_F(CommentTargetsTest, NothingIsKeptWhenTheBlockCannotBeRead) {
  Store(0, 5);
  CommentPlace place = StoredPlace(1);
  // After this, opening the .kpf fails because a folder stands at its path.
  BreakBlockFile();
  const CommentEditResult kept = KeepCommentEdit(3, 125, "消えない", place, messages_);
  EXPECT_FALSE(kept.timeKept);
  EXPECT_FALSE(kept.comment.Ok());
  EXPECT_EQ(kept.marked, std::nullopt);
  // 13 is the time Store gave move 3 (10 plus the move number), left unchanged.
  EXPECT_EQ(game_.moves[3].time, 13);
  EXPECT_EQ(game_.moves[3].commentNumber, 0);
  EXPECT_FALSE(messages_.shown.empty());
  // The number allocated for the text was given back.
  std::filesystem::remove(File("games.kpf"));
  // With the folder removed, a fresh write to comment file 0 gets number 1, so the number taken
  // for "消えない" was released.
  EXPECT_EQ(WriteComment(Idx(), 0, 0, "next", messages_).number, 1);
}

// For a three-move game, points 0 to 4 (start, the three moves, end) are targets; -1 and 5 fall
// outside.
TEST_F(CommentTargetsTest, OnlyTheStartToTheEndAreTargets) {
  game_ = testing::MakeGame(0, testing::GameCodes(0, 3));
  EXPECT_FALSE(IsCommentTarget(-1, game_));
  EXPECT_TRUE(IsCommentTarget(0, game_));
  EXPECT_TRUE(IsCommentTarget(4, game_));
  EXPECT_FALSE(IsCommentTarget(5, game_));
}

}  // namespace
}  // namespace sorvi
