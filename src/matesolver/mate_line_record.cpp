/*
 * Plays a mate line onto a new record, resolving and applying the codes one by one until one fails
 * to resolve.
 */
#include "matesolver/mate_line_record.h"

#include "matesolver/tume_board.h"

namespace sorvi {

std::unique_ptr<TKifData> MateLineRecord(const Position& start, int target,
                                         const std::vector<std::string>& codes, int plies) {
  auto kif = std::make_unique<TKifData>();
  kif->ResetHeader(0);
  kif->pos = start;
  kif->RebuildBoard();
  Side side = target == kTargetSide1 ? 2 : 1;
  // When plies is larger than the number of codes, every code is played; when plies is zero or
  // negative, none is.
  for (int i = 0; i < plies && i < static_cast<int>(codes.size()); ++i) {
    if (!kif->ResolveMoveCode(codes[static_cast<std::size_t>(i)], side, 0)) break;
    kif->ApplyMove(0);
    side = side == 1 ? 2 : 1;
  }
  kif->RebuildBoard();
  kif->currentMove = kif->moveCount;
  return kif;
}

}  // namespace sorvi
