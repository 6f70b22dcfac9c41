// Small databases for the rebuild tests: games stored through StoreGame/StorePlusGame,
// each told apart by a tag in a reserved index word and by its number of moves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/comment_file.h"
#include "database/index_file.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "database_test_support.h"

namespace sorvi::testing {

class QuietProgress : public Progress {
 public:
  void Report(const std::string& label, long) override { labels.push_back(label); }
  std::vector<std::string> labels;
};

struct GameSpec {
  int year = 2000;
  int month = 1;
  int day = 1;
  int sente = 0;
  int tag = 0;          // kept in reserved word 24
  int moves = 1;        // over 256 needs overflow records
  std::string comment;  // plus: start comment and comment of move 1
};

inline IndexRecord IndexOf(const GameSpec& g) {
  IndexRecord r;
  r.year = static_cast<std::uint16_t>(g.year);
  r.month = static_cast<std::uint16_t>(g.month);
  r.day = static_cast<std::uint16_t>(g.day);
  r.sentePlayer = static_cast<std::uint16_t>(g.sente);
  r.reserved2[0] = static_cast<std::uint16_t>(g.tag);
  return r;
}

// Appends the game; returns its chain number.
inline int StoreSpec(const std::string& idx, DatabaseKind kind, const GameSpec& g,
                     UserMessages& messages) {
  const TKifData game = MakeGame(0, GameCodes(0, g.moves));
  EncodedMoves encoded = EncodeMoves(game);
  IndexRecord index = IndexOf(g);
  // Plain databases keep overflow only through copies; store the slots as a copy does.
  EXPECT_TRUE(
      StoreGame(idx, DatabaseKind::kPlus, index, encoded.slots, kAppendGame, false, messages));
  if (kind == DatabaseKind::kPlus) {
    PlusIndexRecord plus;
    ComposePlusIndexRecord("", "", index, encoded.storedMoves, game, plus);
    plus.chainNumber = index.chainNumber;
    if (!g.comment.empty()) {
      const CommentWriteResult start = WriteComment(idx, 0, 0, g.comment + "@start", messages);
      const CommentWriteResult move = WriteComment(idx, 0, 0, g.comment + "@1", messages);
      plus.startCommentFile = static_cast<std::uint8_t>(start.file);
      plus.startCommentNumber = static_cast<std::uint16_t>(start.number);
      encoded.block[0].SetCommentFile(static_cast<std::uint8_t>(move.file));
      encoded.block[0].commentNumber = static_cast<std::uint16_t>(move.number);
    }
    EXPECT_TRUE(StorePlusGame(idx, plus, encoded.block, false, kAppendGame, messages));
  }
  return index.chainNumber;
}

// What a stored game reads back as.
struct GameView {
  int tag = 0;
  std::int64_t date = 0;
  int moves = 0;
  int plusMoves = -1;  // from the .ipx; -1 in a plain database
  std::string startComment;
  std::string moveComment;
  bool operator==(const GameView&) const = default;
};

inline std::vector<GameView> ReadGames(const std::string& idx, DatabaseKind kind,
                                       UserMessages& messages) {
  std::vector<GameView> games;
  const std::optional<IndexFile> file = ReadIndexFile(idx);
  if (!file) return games;
  for (std::size_t i = 0; i < file->records.size(); ++i) {
    const IndexRecord& r = file->records[i];
    const auto n = static_cast<std::int32_t>(i + 1);
    GameView v;
    v.tag = r.reserved2[0];
    v.date = r.year * 10000 + r.month * 100 + r.day;
    const std::optional<MoveSlots> slots = ReadMoveSlots(idx, n, r.chainNumber);
    v.moves = slots ? CountMoves(*slots) : -1;
    if (kind == DatabaseKind::kPlus) {
      const PlusIndexRecord plus =
          ReadPlusIndexRecord(idx, n, messages).value_or(PlusIndexRecord{});
      EXPECT_EQ(plus.chainNumber, r.chainNumber) << "game " << n;
      v.plusMoves = plus.moveCount;
      v.startComment = ReadComment(idx, plus.startCommentFile, plus.startCommentNumber, messages);
      const PlusMoveBlock block =
          ReadPlusMoveBlock(idx, n, r.chainNumber, messages).value_or(PlusMoveBlock{});
      v.moveComment = ReadComment(idx, block[0].CommentFile(), block[0].commentNumber, messages);
    }
    games.push_back(v);
  }
  return games;
}

inline std::vector<int> Tags(const std::vector<GameView>& games) {
  std::vector<int> tags;
  for (const GameView& g : games) tags.push_back(g.tag);
  return tags;
}

}  // namespace sorvi::testing
