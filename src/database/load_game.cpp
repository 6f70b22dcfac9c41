/*
 * Loads one stored game into a TKifData. The move slots of the game and its chain number are first
 * decoded into move codes on a scratch board set up at the handicap's start position. Each code is
 * then replayed through the game's own resolve and apply steps, which also build the move lines
 * and the text for move stopCount. In a plus database the per-move block adds each move's comment
 * file, comment number and time.
 */
#include "database/load_game.h"

#include <algorithm>

#include "database/move_storage.h"
#include "model/kif_data.h"
#include "model/notation.h"
#include "model/position.h"

namespace sorvi {

namespace {

constexpr std::string_view kBrokenRecord =
    "棋譜の一部が壊れています。\r\rこの棋譜は使用できません！";
constexpr std::string_view kPastTheEnd = "999  終局";

struct DecodedCodes {
  std::vector<std::string> codes;
  bool complete = true;
};

// Step one: the slots read on a bare board of the handicap's start position.
DecodedCodes DecodeSlots(const MoveSlots& slots, char handicapCode, int stopCount) {
  DecodedCodes out;
  Position start;
  start.SetUpStandard(handicapCode);
  Board board = start.board;
  Hand senteHand = start.senteHand;
  Hand goteHand = start.goteHand;
  // A stopCount of 0 or less means every slot is read.
  int limit = stopCount > 0 ? std::min(stopCount, kSlotCount) : kSlotCount;
  int k = 1;
  if (handicapCode != '0') {
    k = 2;
    // In a handicap game slot 1 is skipped and the limit grows by one, so stopCount still counts
    // moves: stopCount 10 reads slots 2 through 11.
    if (limit < kSlotCount) ++limit;
  }
  // A slot whose destination is 0 ends the game.
  for (; k <= limit && slots[k - 1].destination != 0; ++k) {
    const std::optional<DecodedSlot> d = DecodeSlot(k, slots[k - 1], board, senteHand, goteHand);
    if (!d) {
      out.complete = false;
      break;
    }
    // The slot is applied to the scratch board so the next slot decodes against the position it
    // produced.
    ApplySlot(k, slots[k - 1], board, senteHand, goteHand);
    out.codes.push_back(d->MoveCode());
  }
  return out;
}

void CopyExtras(const PlusMoveEntry& entry, MoveRecord& move) {
  move.commentFile = entry.CommentFile();
  // A zero comment number leaves the move's own value, which after the moves.fill reset is the
  // MoveRecord default.
  if (entry.commentNumber != 0) move.commentNumber = entry.commentNumber;
  move.time = entry.time;
}

}  // namespace

LoadedGame LoadGame(DatabaseSession& db, const LoadGameRequest& request, TKifData& game,
                    UserMessages& messages) {
  LoadedGame out;
  if (request.gameNumber <= 0) return out;
  const std::optional<MoveSlots> slots = ReadMoveSlots(db, request.gameNumber, request.chainNumber);
  if (!slots) return out;
  out.loaded = true;
  game.ResetHeader(request.handicapIndex);
  game.SetUpStandard();
  // The plus block is indexed by slot, so in a handicap game move j sits one slot later.
  const int offset = game.handicap != '0' ? 1 : 0;
  DecodedCodes decoded = DecodeSlots(*slots, game.handicap, request.stopCount);
  out.complete = decoded.complete;
  game.moves.fill(MoveRecord{});
  PlusMoveBlock block{};
  if (db.Kind() == DatabaseKind::kPlus) {
    block = ReadPlusMoveBlock(db, request.gameNumber, request.chainNumber, messages)
                .value_or(PlusMoveBlock{});
  }
  const int s = request.stopCount;
  for (const std::string& code : decoded.codes) {
    const int j = game.moveCount + 1;
    // A code that cannot be resolved stops the replay; the moves before it are kept and the load
    // is marked incomplete.
    if (!game.ResolveMoveCode(code, game.SideOfMove(j), 0)) {
      out.complete = false;
      break;
    }
    const PieceKind kindBefore = game.ApplyMove(0);
    MoveRecord& move = game.moves[j];
    if (request.fillLists) CopyExtras(block[j - 1 + offset], move);
    if (request.fillLists || j == s) {
      std::string line = MoveText(j, game.firstMoverOffset, game.handicap, game.pos.board,
                                  kindBefore, move, j > 1 ? &game.moves[j - 1] : nullptr);
      if (j == s) out.text = line;
      if (request.fillLists) out.moveLines.push_back(std::move(line));
    }
  }
  game.RebuildBoard();
  game.currentMove = game.moveCount;
  // When the game ends before move stopCount, the text becomes kPastTheEnd.
  if (s > 0 && game.moveCount < s) out.text = std::string(kPastTheEnd);
  if (request.fillLists) {
    out.moveLines.push_back(ResultLine(game.moveCount, game.handicap, game.result));
  }
  // The warning is shown once, whether decoding stopped in DecodeSlots or during the replay.
  if (!out.complete) messages.Show(MessageKind::kWarning, std::string(kBrokenRecord));
  return out;
}

LoadedGame LoadGame(const std::string& idxPath, DatabaseKind kind, const LoadGameRequest& request,
                    TKifData& game, UserMessages& messages) {
  // Opens a read-only session for this one load.
  DatabaseSession db(idxPath, kind, RecordFile::Access::kRead);
  return LoadGame(db, request, game, messages);
}

}  // namespace sorvi
