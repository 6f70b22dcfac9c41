// Small databases for the duplicate and curiosity searches: games stored with chosen
// index fields and moves, either played on the game record or written slot by slot
// (a slot is not checked against the rules, so a test can place pieces freely).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/game_list.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database_test_support.h"

namespace sorvi::testing {

// One stored move: origin and destination as (file, rank).
struct RawMove {
  int fromFile, fromRank, toFile, toRank;
};

inline MoveSlots RawSlots(int handicapIndex, const std::vector<RawMove>& moves) {
  MoveSlots slots{};
  std::size_t k = 0;
  if (handicapIndex != 0) slots[k++] = {kPlaceholderByte, kPlaceholderByte};
  for (const RawMove& m : moves) {
    slots[k++] = {static_cast<std::uint8_t>(StoredSquare(m.toFile, m.toRank)),
                  static_cast<std::uint8_t>(StoredSquare(m.fromFile, m.fromRank))};
  }
  return slots;
}

inline MoveSlots PlayedSlots(int handicapIndex, const std::vector<std::string>& codes) {
  return EncodeMoves(MakeGame(handicapIndex, codes)).slots;
}

class SpecialSearchTest : public DatabaseFolder {
 protected:
  void SetUp() override {
    DatabaseFolder::SetUp();
    ASSERT_TRUE(CreatePlainFiles(Idx()));
    state_.idxPath = Idx();
  }

  // Appends a game; slots after the 256th go to the overflow file.
  void Add(IndexRecord index, const MoveSlots& slots) {
    EXPECT_TRUE(StoreGame(Idx(), DatabaseKind::kPlus, index, slots, kAppendGame, false, messages_));
  }
  void Add(int sente, int gote, const MoveSlots& slots, int handicap = 0) {
    IndexRecord r;
    r.sentePlayer = static_cast<std::uint16_t>(sente);
    r.gotePlayer = static_cast<std::uint16_t>(gote);
    r.handicap = static_cast<std::uint16_t>(handicap);
    Add(r, slots);
  }

  void Load() { ASSERT_TRUE(LoadGameList(state_)); }

  static std::vector<int> Numbers(const std::vector<GameListEntry>& games) {
    std::vector<int> numbers;
    for (const GameListEntry& e : games) numbers.push_back(e.recordNumber);
    return numbers;
  }
  // (record number, match move) of each game.
  static std::vector<std::pair<int, int>> Matches(const std::vector<GameListEntry>& games) {
    std::vector<std::pair<int, int>> matches;
    for (const GameListEntry& e : games) matches.emplace_back(e.recordNumber, e.matchedPly);
    return matches;
  }

  DatabaseState state_;
  RecordedMessages messages_;
};

}  // namespace sorvi::testing
