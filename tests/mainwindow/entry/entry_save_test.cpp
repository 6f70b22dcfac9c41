/*
 * Checks SaveEnteredGame for both plain and plus databases. A save marked as new appends a record,
 * so saving twice gives a copy. A correction rewrites the record numbered in the EntryGame, and a
 * header-only correction changes the index but not the moves. For a plus database the save also
 * moves the work file's comments into the comment file and block, and stores the player names.
 * Each save is checked by reading the files back.
 */
#include "mainwindow/entry/entry_save.h"

#include <gtest/gtest.h>

#include "database/comment_editing.h"
#include "database/comment_file.h"
#include "database/comment_work_file.h"
#include "database/database_check.h"
#include "database/index_file.h"
#include "database/load_game.h"
#include "database/plus_index_file.h"
#include "database_test_support.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

using testing::GameCodes;
using testing::MakeGame;

class EntrySaveTest : public testing::DatabaseFolder {
 protected:
  // asNew chooses between appending a record and correcting the one numbered in the EntryGame; the
  // names go into the plus record on a plus save.
  EntrySave Save(DatabaseKind kind, bool asNew) {
    EntrySave s;
    s.idxPath = Idx();
    s.kind = kind;
    s.asNew = asNew;
    s.senteName = "先手某";
    s.goteName = "後手某";
    return s;
  }
  // Loads game n through the chain number and handicap of its index record and returns how many
  // moves came back, failing the test if the load fails.
  int StoredMoves(DatabaseKind kind, std::int32_t n, const IndexRecord& index) {
    TKifData loaded;
    LoadGameRequest request;
    request.gameNumber = n;
    request.chainNumber = index.chainNumber;
    request.handicapIndex = index.handicap;
    EXPECT_TRUE(LoadGame(Idx(), kind, request, loaded, messages_).loaded);
    return loaded.moveCount;
  }
  RecordedMessages messages_;
};

TEST_F(EntrySaveTest, NewAndCorrectionSavesInBothKinds) {
  for (const DatabaseKind kind : {DatabaseKind::kPlain, DatabaseKind::kPlus}) {
    SCOPED_TRACE(kind == DatabaseKind::kPlus ? "plus" : "plain");
    // Each kind starts from an empty folder; a plus database needs the plain files as well as its
    // own.
    std::filesystem::remove_all(File(""));
    std::filesystem::create_directories(File(""));
    ASSERT_TRUE(CreatePlainFiles(Idx()));
    if (kind == DatabaseKind::kPlus) {
      ASSERT_TRUE(CreatePlusFiles(Idx()));
    }

    TKifData game = MakeGame(0, GameCodes(0, 20));
    EntryGame entry;
    entry.index.year = 2026;
    entry.index.result = 1;
    ASSERT_TRUE(SaveEnteredGame(Save(kind, true), entry, game, messages_));
    // The second save makes record 2 and writes that number back into both entry and its list
    // entry.
    ASSERT_TRUE(SaveEnteredGame(Save(kind, true), entry, game, messages_));  // saved again: a copy
    EXPECT_EQ(entry.recordNumber, 2);
    EXPECT_EQ(entry.listEntry.recordNumber, 2);
    EXPECT_EQ(StoredMoves(kind, 2, entry.index), 20);

    // A correction that cuts the game to 7 moves rewrites game 2 in place.
    game.moveCount = 7;
    entry.index.result = 2;
    ASSERT_TRUE(SaveEnteredGame(Save(kind, false), entry, game, messages_));
    const std::optional<IndexFile> file = ReadIndexFile(Idx());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->records.size(), 2u);
    EXPECT_EQ(file->records[1].result, 2);
    EXPECT_EQ(StoredMoves(kind, 2, entry.index), 7);
    // The correction touched only game 2; game 1 still has its 20 moves.
    EXPECT_EQ(StoredMoves(kind, 1, file->records[0]), 20);

    // A header-only correction leaves the stored moves alone.
    game.moveCount = 3;
    entry.headerOnly = true;
    entry.index.opening = 4;
    ASSERT_TRUE(SaveEnteredGame(Save(kind, false), entry, game, messages_));
    EXPECT_EQ(ReadIndexFile(Idx())->records[1].opening, 4);
    EXPECT_EQ(StoredMoves(kind, 2, entry.index), 7);
    EXPECT_TRUE(messages_.shown.empty());
  }
}

TEST_F(EntrySaveTest, PlusSaveStoresTheWorkFileCommentsAndNames) {
  CreatePlus();
  TKifData game = MakeGame(0, GameCodes(0, 5));
  ASSERT_TRUE(ResetWorkFile(Idx(), true, messages_));
  // Both comments go only to the work file here; the save has to carry them into the comment file.
  ASSERT_TRUE(SetEditedComment(Idx(), game.moves[3], "三手目の感想", messages_).Ok());
  ASSERT_TRUE(SetEditedComment(Idx(), game.moves[0], "開始局面", messages_).Ok());
  EntryGame entry;
  ASSERT_TRUE(SaveEnteredGame(Save(DatabaseKind::kPlus, true), entry, game, messages_));
  const std::optional<PlusIndexRecord> plus = ReadPlusIndexRecord(Idx(), 1, messages_);
  ASSERT_TRUE(plus);
  EXPECT_EQ(BufferToText(plus->senteName), "先手某");
  EXPECT_EQ(plus->moveCount, 5);
  EXPECT_EQ(ReadComment(Idx(), plus->startCommentFile, plus->startCommentNumber, messages_),
            "開始局面");
  // The save filled in moves[3]'s comment file and number, which point at the stored text.
  EXPECT_EQ(ReadComment(Idx(), game.moves[3].commentFile, game.moves[3].commentNumber, messages_),
            "三手目の感想");
  // In this even game move 3 is block entry 2, and it carries the same comment number and the time
  // 13 (10 plus the move number).
  EXPECT_EQ(entry.block[2].commentNumber, game.moves[3].commentNumber);
  EXPECT_EQ(entry.block[2].time, 13);
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace sorvi
