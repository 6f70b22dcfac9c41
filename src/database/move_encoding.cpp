/*
 * Replays the game from its handicap start position and turns each five-character move code into a
 * stored slot and a block entry. ReadCode parses the digits. SlotOf reads them against the mover's
 * hand before the move. ApplySlot then advances the bare board and hands, so each later drop
 * ordinal is counted from the correct hand.
 */
#include "database/move_encoding.h"

#include <optional>
#include <string_view>

#include "model/kif_data.h"
#include "model/position.h"

namespace sorvi {

namespace {

// fromFile 0 marks a drop, with fromRank holding the HandKind, the same convention as DecodedSlot.
struct CodeDigits {
  int fromFile, fromRank, toFile, toRank;
  bool promote;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code's digits, or nullopt for a code that is skipped.
std::optional<CodeDigits> ReadCode(std::string_view code) {
  // Accepts exactly four digits followed by ' ' or '+'; for example "7776 " gives from 7,7 to 7,6
  // without promoting.
  if (code.size() != 5 || (code[4] != ' ' && code[4] != '+')) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (!IsDigit(code[i])) return std::nullopt;
  }
  return CodeDigits{code[0] - '0', code[1] - '0', code[2] - '0', code[3] - '0', code[4] == '+'};
}

// The slot of one move against the position before it; nullopt when it cannot be one.
std::optional<MoveSlot> SlotOf(const CodeDigits& d, const Hand& moverHand) {
  if (!IsSquare(d.toFile, d.toRank)) return std::nullopt;
  // For example, file 7, rank 6 gives (6 - 1) * 9 + 7 = 52, or 152 when promoting.
  const int to = StoredSquare(d.toFile, d.toRank) + (d.promote ? kPromoteBase : 0);
  if (d.fromFile == 0) {
    const int ordinal = DropOrdinal(moverHand, static_cast<HandKind>(d.fromRank));
    // The mover holds none of that kind, so no drop ordinal can name it.
    if (ordinal == 0) return std::nullopt;
    return MoveSlot{static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(kDropBase + ordinal)};
  }
  if (!IsSquare(d.fromFile, d.fromRank)) return std::nullopt;
  return MoveSlot{static_cast<std::uint8_t>(to),
                  static_cast<std::uint8_t>(StoredSquare(d.fromFile, d.fromRank))};
}

PlusMoveEntry EntryOf(const CodeDigits& d, std::uint16_t time) {
  PlusMoveEntry e;
  // This is the same square as file * 10 + rank, for example 76, or -76 when promoting. A drop's
  // origin is 8 - HandKind, so HandKind 7 gives 1 and HandKind 1 gives 7.
  const int to = d.toFile * 10 + d.toRank;
  e.destination = static_cast<std::int8_t>(d.promote ? -to : to);
  e.origin =
      static_cast<std::int8_t>(d.fromFile == 0 ? 8 - d.fromRank : d.fromFile * 10 + d.fromRank);
  e.time = time;
  return e;
}

}  // namespace

EncodedMoves EncodeMoves(const TKifData& game) {
  EncodedMoves out;
  Position start;
  start.SetUpStandard(game.handicap);
  Board board = start.board;
  Hand senteHand = start.senteHand;
  Hand goteHand = start.goteHand;
  int k = 1;
  // A handicap game spends slot 1 on the (255, 255) placeholder, so its first move goes in slot 2.
  if (game.handicap != '0') {
    out.slots[0] = {kPlaceholderByte, kPlaceholderByte};
    out.block[0].destination = static_cast<std::int8_t>(kPlaceholderByte);
    out.block[0].origin = static_cast<std::int8_t>(kPlaceholderByte);
    k = 2;
  }
  const int count = std::min<int>(game.moveCount, kMaxMoves);
  for (int j = 1; j <= count && k <= kSlotCount; ++j) {
    const MoveRecord& move = game.moves[j];
    const std::optional<CodeDigits> digits = ReadCode(move.Code());
    // A malformed code uses no slot, because k is not advanced.
    if (!digits) continue;
    const std::optional<MoveSlot> slot = SlotOf(*digits, k % 2 == 1 ? senteHand : goteHand);
    // Slots from k on stay zero, so the stored list ends just before the impossible move.
    if (!slot || !ApplySlot(k, *slot, board, senteHand, goteHand)) {
      out.complete = false;
      break;
    }
    out.slots[k - 1] = *slot;
    out.block[k - 1] = EntryOf(*digits, move.time);
    ++out.storedMoves;
    ++k;
  }
  return out;
}

void CopyCommentRefsIntoBlock(const TKifData& game, int storedMoves, PlusMoveBlock& block) {
  // Move j goes to slot j + firstSlot - 1, which is entry j + firstSlot - 2. For example, in a
  // handicap game move 1 is slot 2, entry 1.
  const int firstSlot = game.handicap == '0' ? 1 : 2;
  for (int j = 1; j <= storedMoves; ++j) {
    const int k = j + firstSlot - 1;
    if (k > kSlotCount) break;
    block[static_cast<std::size_t>(k - 1)].SetCommentFile(game.moves[static_cast<std::size_t>(j)].commentFile);
    block[static_cast<std::size_t>(k - 1)].commentNumber = game.moves[static_cast<std::size_t>(j)].commentNumber;
  }
}

}  // namespace sorvi
