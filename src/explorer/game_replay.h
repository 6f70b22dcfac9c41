// One stored game replayed from its start towards a target position: shared by the scan
// and by the building of the position index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "database/database_files.h"
#include "explorer/keyed_position.h"
#include "explorer/next_moves.h"

namespace sorvi {

// The fields of an .idx record the explorer reads.
struct IndexFacts {
  int handicap = 0;
  int result = 0;
  std::uint32_t date = 0;
  int sentePlayer = 0;
  int gotePlayer = 0;
  int chainNumber = 0;
};
IndexFacts FactsOf(std::span<const std::uint8_t, kIdxRecordSize> record);

// The slots of one game: the .kif record in place, the .kf2 record read when a replay
// gets that far.
class GameSlots {
 public:
  GameSlots(const std::uint8_t* kifRecord, RecordFile* kf2, int chainNumber)
      : first_(kifRecord), kf2_(kf2), chain_(chainNumber) {}
  MoveSlot At(int k);  // 1..512; an unreadable overflow reads as the end

 private:
  const std::uint8_t* first_;
  RecordFile* kf2_;
  int chain_;
  bool overflowRead_ = false;
  std::array<std::uint8_t, kKifRecordSize> overflow_{};
};

// The slot holding the position after `moves` moves of a game of this handicap.
inline int SlotAfterMoves(int handicapIndex, int moves) {
  return moves + (handicapIndex == 0 ? 0 : 1);
}

// Where a game first reaches the target within its first `plyLimit` moves (0 to
// plyLimit - 1 moves played), and the move it plays there; nullopt when it never does.
struct FoundNext {
  int slot = 0;                      // the position is the one after this slot
  std::optional<ExplorerMove> move;  // none when the game ends there
};
std::optional<FoundNext> FindInGame(GameSlots& slots, const KeyedPosition& start, int handicapIndex,
                                    const ExplorerPosition& target, PositionKey targetKey,
                                    int plyLimit);

// The move in slot k read against the position before it; nullopt when it ends the game
// or cannot be played.
std::optional<ExplorerMove> MoveOfSlot(int k, MoveSlot slot, const ExplorerPosition& before);

}  // namespace sorvi
