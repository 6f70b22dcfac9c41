/*
 * Tests the comment side of editing a game. TakeCommentsIntoWorkFile copies each record's stored
 * comment into a work-file slot, and SetEditedComment and RemoveEditedComment change those slots.
 * SaveEditedComments then gives the edited comments new numbers, runs the caller's store callback,
 * and frees the numbers listed as kept aside only when that callback returns true.
 * UpdateStoredComment does the same for a single comment edited while viewing, calling its store
 * callback before freeing anything. The move records run from 0, the start, through moveCount + 1,
 * the end of the game.
 */
#include "database/comment_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comment_test_support.h"
#include "database/comment_work_file.h"

namespace sorvi {
namespace {

using testing::CommentTest;
using testing::ReadBytes;

class CommentEditingTest : public CommentTest {
 protected:
  void SetUp() override {
    CommentTest::SetUp();
    ASSERT_TRUE(CreateCommentFile(Beside(".cp0")));
  }

  // Number 0 asks WriteComment to allocate the first free number in .cp0, so the first two Store
  // calls in a test get 1 and 2.
  CommentRef Store(const std::string& text) {
    const CommentWriteResult result = WriteComment(database_, 0, 0, text, messages_);
    EXPECT_TRUE(result.Ok());
    return {result.file, result.number};
  }

  bool InUse(CommentRef ref) {
    const auto bytes = ReadBytes(CommentFilePath(database_, ref.file));
    // Number n is bit 0x80 >> ((n-1) % 8) of byte (n-1) / 8 of the bitmap; e.g. 11 is 0x20 of byte
    // 1. at() throws when the file is shorter.
    return (bytes.at(static_cast<std::size_t>(ref.number - 1) / 8) &
            (0x80 >> ((ref.number - 1) % 8))) != 0;
  }

  std::string Text(CommentRef ref) {
    return ReadComment(database_, ref.file, ref.number, messages_);
  }

  static CommentRef RefOf(const MoveRecord& record) {
    return {record.commentFile, record.commentNumber};
  }
  static void SetRef(MoveRecord& record, CommentRef ref) {
    record.commentFile = static_cast<std::uint8_t>(ref.file);
    record.commentNumber = static_cast<std::uint16_t>(ref.number);
  }

  // A stored three-move game: comments on moves 1 and 3, none on move 2.
  void LoadStoredGame() {
    // Records 1 and 3 get numbers 1 and 2, and record 2 carries a stale slot 9 that taking in must
    // reset to 0.
    game_.moveCount = 3;
    move1_ = Store("move one");
    move3_ = Store("move three");
    SetRef(game_.moves[1], move1_);
    SetRef(game_.moves[3], move3_);
    game_.moves[2].workCommentSlot = 9;  // left over from an earlier edit
  }

  RecordedMessages messages_;
  TKifData game_;
  CommentRef move1_;
  CommentRef move3_;
};

TEST_F(CommentEditingTest, TakingAGameInCopiesItsCommentsIntoWorkSlots) {
  LoadStoredGame();
  // Take-in resets the work file and hands out slots in record order, 1 and 2, giving 0 to the
  // record without a comment.
  const TakeInResult result = TakeCommentsIntoWorkFile(database_, game_, messages_);
  EXPECT_TRUE(result.reset);
  EXPECT_EQ(result.taken, 2);
  EXPECT_EQ(result.notTaken, 0);
  EXPECT_EQ(game_.moves[1].workCommentSlot, 1);
  EXPECT_EQ(game_.moves[2].workCommentSlot, 0);
  EXPECT_EQ(game_.moves[3].workCommentSlot, 2);
  EXPECT_EQ(ReadComment(database_, kWorkFile, 1, messages_), "move one");
  EXPECT_EQ(ReadComment(database_, kWorkFile, 2, messages_), "move three");
  // The stored comments stay where they are until the edited game is saved.
  EXPECT_TRUE(InUse(move1_));
  EXPECT_EQ(CommentRefsOf(game_.moves, game_.moveCount), (CommentRefList{move1_, move3_}));
}

TEST_F(CommentEditingTest, TakingInCountsCommentsThatCannotBeKept) {
  LoadStoredGame();
  // A reference into a missing file is counted as not taken, gets slot 0 and shows one message,
  // while the other comments are still copied.
  SetRef(game_.moves[2], {5, 1});  // .cp5 does not exist
  const TakeInResult result = TakeCommentsIntoWorkFile(database_, game_, messages_);
  EXPECT_EQ(result.taken, 2);
  EXPECT_EQ(result.notTaken, 1);
  EXPECT_EQ(game_.moves[2].workCommentSlot, 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
}

TEST_F(CommentEditingTest, EditingWritesOneSlotPerRecordAndRemovingFreesIt) {
  // Writing the same record again reuses its slot; removing clears the slot's bit in the work
  // file's bitmap and sets the record's slot to 0, and removing from slot 0 succeeds without doing
  // anything.
  ASSERT_TRUE(ResetWorkFile(database_, true, messages_));
  MoveRecord& record = game_.moves[4];
  ASSERT_TRUE(SetEditedComment(database_, record, "first", messages_).Ok());
  EXPECT_EQ(record.workCommentSlot, 1);
  ASSERT_TRUE(SetEditedComment(database_, record, "second", messages_).Ok());
  EXPECT_EQ(record.workCommentSlot, 1);
  EXPECT_EQ(ReadComment(database_, kWorkFile, 1, messages_), "second");

  ASSERT_TRUE(RemoveEditedComment(database_, record, messages_));
  EXPECT_EQ(record.workCommentSlot, 0);
  EXPECT_EQ(ReadBytes(Beside(".cp$"))[0], 0);
  EXPECT_TRUE(RemoveEditedComment(database_, record, messages_));  // nothing left to remove
}

TEST_F(CommentEditingTest, CorrectionSaveFreesOldCommentsOnlyAfterTheGameIsStored) {
  LoadStoredGame();
  // Taken before take-in, while the records still hold the stored references that must be freed
  // after the save.
  const CommentRefList keptAside = CommentRefsOf(game_.moves, game_.moveCount);
  TakeCommentsIntoWorkFile(database_, game_, messages_);
  ASSERT_TRUE(RemoveEditedComment(database_, game_.moves[1], messages_));
  ASSERT_TRUE(SetEditedComment(database_, game_.moves[3], "move three, revised", messages_).Ok());
  ASSERT_TRUE(SetEditedComment(database_, game_.moves[0], "start", messages_).Ok());
  ASSERT_TRUE(SetEditedComment(database_, game_.moves[4], "end", messages_).Ok());

  std::vector<CommentRef> seenByStore;
  bool oldStillInUse = false;
  const CommentSaveResult result = SaveEditedComments(
      database_, game_, keptAside,
      [&] {
        // Runs as the store step: it records the references the game would be stored with and
        // whether the old numbers are still marked.
        for (int i = 0; i <= 4; ++i) seenByStore.push_back(RefOf(game_.moves[i]));
        oldStillInUse = InUse(move1_) && InUse(move3_);
        return true;
      },
      messages_);

  EXPECT_TRUE(result.gameStored);
  EXPECT_EQ(result.commentsLost, 0);
  EXPECT_TRUE(oldStillInUse);
  // Records in order 0..4: start, move 1 (removed), move 2 (none), move 3, end.
  const std::vector<CommentRef> expected = {{0, 3}, {0, 0}, {0, 0}, {0, 4}, {0, 5}};
  // Old numbers 1 and 2 are still in use while saving, so the three new comments take 3, 4 and 5
  // in record order (records 0, 3 and 4).
  EXPECT_EQ(seenByStore, expected);
  EXPECT_EQ(Text({0, 3}), "start");
  EXPECT_EQ(Text({0, 4}), "move three, revised");
  EXPECT_EQ(Text({0, 5}), "end");
  // The kept-aside numbers are freed only after the store has returned true.
  EXPECT_FALSE(InUse(move1_));
  EXPECT_FALSE(InUse(move3_));
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CommentEditingTest, AFailedStoreReleasesTheNewCommentsAndKeepsTheOldOnes) {
  LoadStoredGame();
  const CommentRefList keptAside = CommentRefsOf(game_.moves, game_.moveCount);
  TakeCommentsIntoWorkFile(database_, game_, messages_);
  // The store returns false, so numbers 3 and 4, given to the two comments, are freed again and
  // the records get their old references back.
  const CommentSaveResult result = SaveEditedComments(
      database_, game_, keptAside, [] { return false; }, messages_);
  EXPECT_FALSE(result.gameStored);
  EXPECT_TRUE(InUse(move1_));
  EXPECT_TRUE(InUse(move3_));
  EXPECT_FALSE(InUse({0, 3}));
  EXPECT_FALSE(InUse({0, 4}));
  EXPECT_EQ(RefOf(game_.moves[1]), move1_);
  EXPECT_EQ(RefOf(game_.moves[3]), move3_);
  // The work file still holds the edit, so saving can be tried again.
  EXPECT_EQ(game_.moves[1].workCommentSlot, 1);
}

TEST_F(CommentEditingTest, SavingAsANewGameLeavesTheOriginalsComments) {
  LoadStoredGame();
  TakeCommentsIntoWorkFile(database_, game_, messages_);
  // An empty kept-aside list frees nothing: the stored original keeps numbers 1 and 2, and the
  // copy gets its comments under new numbers.
  const CommentSaveResult result = SaveEditedComments(
      database_, game_, {}, [] { return true; }, messages_);
  EXPECT_TRUE(result.gameStored);
  EXPECT_TRUE(InUse(move1_));
  EXPECT_TRUE(InUse(move3_));
  EXPECT_EQ(RefOf(game_.moves[1]), (CommentRef{0, 3}));
  EXPECT_EQ(Text(RefOf(game_.moves[3])), "move three");
}

TEST_F(CommentEditingTest, CommentsThatFindNoRoomAreCountedAndLeftWithoutReference) {
  ASSERT_TRUE(ResetWorkFile(database_, true, messages_));
  game_.moveCount = 1;
  ASSERT_TRUE(SetEditedComment(database_, game_.moves[1], "no room", messages_).Ok());
  // Fills every comment file's bitmap after the edit, so saving finds no free number while the
  // game itself is still stored.
  for (int k = 0; k < kCommentFileCount; ++k) {
    testing::WriteBytes(CommentFilePath(database_, k),
                        std::vector<std::uint8_t>(kCommentRecordSize, 0xFF));
  }
  const CommentSaveResult result = SaveEditedComments(
      database_, game_, {}, [] { return true; }, messages_);
  EXPECT_TRUE(result.gameStored);
  EXPECT_EQ(result.commentsLost, 1);
  EXPECT_EQ(result.lastFailure, CommentStatus::kCommentsFull);
  EXPECT_EQ(RefOf(game_.moves[1]), (CommentRef{}));
}

TEST_F(CommentEditingTest, ReleaseKeepsCommentsTheNewVersionStillUses) {
  const CommentRef kept = Store("kept");
  const CommentRef dropped = Store("dropped");
  game_.moveCount = 1;
  // Record 2 is moveCount + 1 here, the end-of-game record, and it still counts when deciding
  // which references the game uses.
  SetRef(game_.moves[2], kept);  // the end-of-game record of a one-move game
  // Only references that the game's records no longer hold are freed.
  ASSERT_TRUE(ReleaseReplacedComments(database_, {kept, dropped}, game_, messages_));
  EXPECT_TRUE(InUse(kept));
  EXPECT_FALSE(InUse(dropped));
}

// Editing a comment while viewing a stored game: (current, text, store succeeds) →
// the reference stored and which numbers are in use afterwards.
TEST_F(CommentEditingTest, ViewerEditsStoreTheReferenceBeforeFreeingAnything) {
  const CommentRef existing = Store("existing");
  struct Case {
    const char* name;
    CommentRef current;
    std::string text;
    bool storeSucceeds;
    CommentStatus status;
    CommentRef result;
    std::vector<CommentRef> storedRefs;  // what storeReference received
    bool existingInUse;
    bool newNumberInUse;  // number 2, the one a new comment would get
  };
  // An empty text either stores an empty reference and then frees the current comment, or does
  // nothing at all when there is none. When the store fails, a new number is freed again, an
  // emptied comment keeps its number, and the status is kFileError.
  const std::vector<Case> cases = {
      {"new comment", {}, "fresh", true, CommentStatus::kOk, {0, 2}, {{0, 2}}, true, true},
      {"rewrite in place",
       existing,
       "changed",
       true,
       CommentStatus::kOk,
       existing,
       {existing},
       true,
       false},
      {"emptied", existing, "", true, CommentStatus::kOk, {}, {{}}, false, false},
      {"empty and no comment", {}, "", true, CommentStatus::kOk, {}, {}, true, false},
      {"new, store fails",
       {},
       "fresh",
       false,
       CommentStatus::kFileError,
       {},
       {{0, 2}},
       true,
       false},
      {"emptied, store fails",
       existing,
       "",
       false,
       CommentStatus::kFileError,
       existing,
       {{}},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from "existing" in use as number 1 and number 2 free.
    ASSERT_EQ(WriteComment(database_, 0, 1, "existing", messages_).number, 1);
    testing::WriteBytes(Beside(".cp0"), [&] {
      auto bytes = ReadBytes(Beside(".cp0"));
      bytes[0] = 0x80;
      return bytes;
    }());
    std::vector<CommentRef> storedRefs;
    const CommentWriteResult result = UpdateStoredComment(
        database_, c.current, c.text,
        [&](CommentRef ref) {
          storedRefs.push_back(ref);
          return c.storeSucceeds;
        },
        messages_);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ((CommentRef{result.file, result.number}), c.result);
    EXPECT_EQ(storedRefs, c.storedRefs);
    EXPECT_EQ(InUse(existing), c.existingInUse);
    EXPECT_EQ(InUse({0, 2}), c.newNumberInUse);
    // Text is compared only where a comment remains.
    if (c.status == CommentStatus::kOk && !c.result.IsEmpty()) {
      EXPECT_EQ(Text(c.result), c.text);
    }
  }
  // Store failures show no message; they are reported only through the status.
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace sorvi
