// Small real databases for the game list tests: games stored through the store
// operations in a temporary folder, each told apart by its tag (reserved index word)
// and its number of moves, and a few master-table names.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_check.h"
#include "database/game_list.h"
#include "database/index_file.h"
#include "database/master_tables.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "database_test_support.h"

namespace sorvi::testing {

struct ListedGame {
  IndexRecord index;
  int moves = 10;
  int tag = 0;
  std::string senteText;  // plus: the names stored in the detailed record
  std::string goteText;
  int senteRating = 0;
  int goteRating = 0;
};

// Players 1 "青木一郎", 2 "森さくら", 3 "a" + six kanji (its 12th byte starts a kanji);
// tournament 1 "青葉杯" with detail 1 "本戦"; opening 1 "矢倉". Defined in a Shift-JIS
// source file, since window tests, compiled as UTF-8, include this header too.
MasterTables SmallMasters();

// A Ksname.dat line: number, category A, the Shift-JIS kanji name and a kana name.
std::string KsnameLine(const std::string& number, const std::string& kanji);

inline IndexRecord Dated(int year, int month, int day, int result = 1) {
  IndexRecord r;
  r.sentePlayer = 1;
  r.gotePlayer = 2;
  r.year = static_cast<std::uint16_t>(year);
  r.month = static_cast<std::uint16_t>(month);
  r.day = static_cast<std::uint16_t>(day);
  r.result = static_cast<std::uint16_t>(result);
  return r;
}

// Creates the set at idx and appends the games; the state then lists them all.
inline DatabaseState MakeListedDatabase(const std::string& idx, DatabaseKind kind,
                                        const std::vector<ListedGame>& games) {
  RecordedMessages messages;
  EXPECT_TRUE(CreatePlainFiles(idx));
  if (kind == DatabaseKind::kPlus) {
    EXPECT_TRUE(CreatePlusFiles(idx));
  }
  for (const ListedGame& g : games) {
    const TKifData game = MakeGame(0, GameCodes(0, g.moves));
    EncodedMoves encoded = EncodeMoves(game);
    IndexRecord index = g.index;
    index.reserved2[0] = static_cast<std::uint16_t>(g.tag);
    EXPECT_TRUE(StoreGame(idx, kind, index, encoded.slots, kAppendGame, false, messages));
    if (kind == DatabaseKind::kPlus) {
      PlusIndexRecord plus;
      ComposePlusIndexRecord(g.senteText, g.goteText, index, encoded.storedMoves, game, plus);
      plus.chainNumber = index.chainNumber;
      plus.senteRating = static_cast<std::uint16_t>(g.senteRating);
      plus.goteRating = static_cast<std::uint16_t>(g.goteRating);
      EXPECT_TRUE(StorePlusGame(idx, plus, encoded.block, false, kAppendGame, messages));
    }
  }
  EXPECT_TRUE(messages.shown.empty());
  DatabaseState state;
  state.idxPath = idx;
  state.kind = kind;
  state.gameCount = static_cast<std::int64_t>(games.size());
  EXPECT_TRUE(LoadGameList(state));
  return state;
}

// Tags of the stored games in database order.
inline std::vector<int> StoredTags(const std::string& idx) {
  std::vector<int> tags;
  if (const std::optional<IndexFile> file = ReadIndexFile(idx)) {
    for (const IndexRecord& r : file->records) tags.push_back(r.reserved2[0]);
  }
  return tags;
}

// Games of n moves tagged 1..count, so tag k has k + 1 moves.
inline std::vector<ListedGame> TaggedGames(int count) {
  std::vector<ListedGame> games;
  for (int k = 1; k <= count; ++k) {
    ListedGame g;
    g.index = Dated(1900 + k, 1, 1, k % 9);  // the year tells the games apart in the list
    g.tag = k;
    g.moves = k + 1;
    games.push_back(g);
  }
  return games;
}

}  // namespace sorvi::testing
