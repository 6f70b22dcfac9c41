// The stored form of a game's moves.
//
// MoveSlots: 512 two-byte slots, slot k holding ply k (odd = sente, even = gote). In a
// handicap game slot 1 is the placeholder (255, 255) and the first move is slot 2. The
// list ends at the first slot whose byte 0 is 0. Slots 1-256 are .kif record n - 1,
// slots 257-512 are .kf2 record c - 1 (c = ChainNumber).
//   byte 0  destination: stored square s = (rank - 1) * 9 + file, + 100 when promoting
//   byte 1  origin: stored square 1..81, or 100 + drop ordinal for a drop
// Drop ordinal: the mover's hand listed 飛 角 金 銀 桂 香 歩 (HandKind 7 down to 1), each
// kind repeated by its count; the 1-based position of the first piece of the kind.
//
// PlusMoveBlock: 512 eight-byte entries, entry k - 1 belonging to slot k. Entries 0-255
// are .kpf record n - 1, entries 256-511 are .kp2 record c.
//   0  i8   to file * 10 + to rank, negated when promoting (255 in the placeholder)
//   1  i8   from file * 10 + from rank, or 8 - HandKind for a drop
//   2  u8   0
//   3  u8   low four bits: comment file 0..15; high four bits kept as found
//   4  u16  comment number, 0 = none
//   6  u16  seconds spent on the move
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/move_rules.h"
#include "model/pieces.h"

namespace sorvi {

inline constexpr int kSlotCount = 512;
inline constexpr int kSlotsPerRecord = 256;
inline constexpr std::uint8_t kPlaceholderByte = 255;
inline constexpr int kDropBase = 100;
inline constexpr int kPromoteBase = 100;

struct MoveSlot {
  std::uint8_t destination = 0;
  std::uint8_t origin = 0;
  bool operator==(const MoveSlot&) const = default;
};
static_assert(sizeof(MoveSlot) == 2);

// Slot k (1..512) is element k - 1.
using MoveSlots = std::array<MoveSlot, kSlotCount>;

struct PlusMoveEntry {
  std::int8_t destination = 0;
  std::int8_t origin = 0;
  std::uint8_t zero = 0;
  std::uint8_t commentFileByte = 0;  // low nibble: comment file
  std::uint16_t commentNumber = 0;
  std::uint16_t time = 0;

  std::uint8_t CommentFile() const { return commentFileByte & 0x0F; }
  void SetCommentFile(std::uint8_t file) {
    commentFileByte = static_cast<std::uint8_t>((commentFileByte & 0xF0) | (file & 0x0F));
  }
  bool operator==(const PlusMoveEntry&) const = default;
};
static_assert(sizeof(PlusMoveEntry) == 8);

using PlusMoveBlock = std::array<PlusMoveEntry, kSlotCount>;

using SlotRecordBytes = std::array<std::uint8_t, 512>;
using BlockRecordBytes = std::array<std::uint8_t, 2048>;

// half 0: slots 1-256 (entries 0-255); half 1: slots 257-512 (entries 256-511).
void ParseSlotRecord(std::span<const std::uint8_t, 512> bytes, int half, MoveSlots& slots);
SlotRecordBytes SerializeSlotRecord(const MoveSlots& slots, int half);
void ParseBlockRecord(std::span<const std::uint8_t, 2048> bytes, int half, PlusMoveBlock& block);
BlockRecordBytes SerializeBlockRecord(const PlusMoveBlock& block, int half);

int CountMoves(const MoveSlots& slots);
bool HasMoveComments(const PlusMoveBlock& block);

// Stored squares are rank-major; SquareIndex of the model is file-major.
constexpr int StoredSquare(int file, int rank) { return (rank - 1) * 9 + file; }
constexpr int SquareIndexOfStored(int s) { return ((s - 1) % 9) * 9 + (s - 1) / 9 + 1; }

// Board (model/move_rules.h) is by SquareIndex; a hand counts pieces by HandKind.
using Hand = std::array<std::uint8_t, 9>;

// 1-based position of the first `kind` in the hand's drop order; 0 if none is held.
int DropOrdinal(const Hand& hand, HandKind kind);
// The HandKind at drop ordinal d; 0 when d is beyond the pieces held.
HandKind KindAtDropOrdinal(const Hand& hand, int d);

// One slot read against a position. fromFile 0 = a drop with fromRank its HandKind.
struct DecodedSlot {
  int fromFile = 0;
  int fromRank = 0;
  int toFile = 0;
  int toRank = 0;
  bool promote = false;
  std::string MoveCode() const;
};

// Reads slot k (odd = sente moves) against the position; nullopt when the bytes cannot
// be a move there: squares outside 1..81 / 101..181, no piece of the mover on the
// origin, the mover's own piece on the destination, a promotion of a piece that cannot
// promote, or a drop ordinal beyond the hand or onto an occupied square.
std::optional<DecodedSlot> DecodeSlot(int k, MoveSlot slot, const Board& board,
                                      const Hand& senteHand, const Hand& goteHand);

// Advances a bare position by stored slot k. A slot that DecodeSlot rejects changes
// nothing and gives false; scans treat it as the end of the game.
bool ApplySlot(int k, MoveSlot slot, Board& board, Hand& senteHand, Hand& goteHand);

}  // namespace sorvi
