/*
 * Changes a Position's piece table directly for the position editor. Each public function edits
 * entries' kind, location and rank, then calls RebuildBoard so the board and hands follow the
 * table; a rejected change returns before the rebuild and leaves everything as it was. For a piece
 * on the board, location holds its file and rank its rank. Hands and the box use the location
 * constants instead, with rank holding the hand kind. PutAside is the common path for every piece
 * that leaves the board or changes stand.
 */
#include "mainwindow/entry/position_editing.h"

namespace sorvi {

namespace {

// Side 1's unpromoted kind is found first, by Demote for a side-1 piece and CapturedKind
// otherwise; side 2 then gets CapturedKind of that.
PieceKind UnpromotedOf(PieceKind kind, Side side) {
  const PieceKind own = OwnerOf(kind) == 1 ? Demote(kind) : CapturedKind(kind);  // side 1's
  return side == 1 ? own : CapturedKind(own);
}

// Into a hand (location 0 or 10) or the box (20), unpromoted and owned as the place says.
void PutAside(PieceEntry& piece, std::uint8_t location) {
  // Any place other than side 2's hand, the box included, gives the piece to side 1.
  piece.kind = UnpromotedOf(piece.kind, location == location::kSide2Hand ? 2 : 1);
  piece.location = location;
  // Off the board, rank holds the hand kind instead of a board rank.
  piece.rank = HandKindOf(piece.kind);
}

std::uint8_t LocationOf(const BoardHit& hit) {
  // Used only for hand and box hits; a hand hit goes to the hand of hit.side.
  if (hit.target == BoardHit::Target::kPieceBox) return location::kPieceBox;
  return hit.side == 1 ? location::kSide1Hand : location::kSide2Hand;
}

}  // namespace

bool PutDownInEditing(Position& position, int entry, const PieceEntry& origin, const BoardHit& target) {
  // Entry numbers run 1..kPieceCount; anything else changes nothing and returns false.
  if (entry < 1 || entry > kPieceCount) return false;
  PieceEntry& carried = position.pieces[static_cast<std::size_t>(entry)];
  switch (target.target) {
    case BoardHit::Target::kNothing:
      return false;
    case BoardHit::Target::kHand:
    case BoardHit::Target::kPieceBox:
      PutAside(carried, LocationOf(target));
      break;
    case BoardHit::Target::kSquare: {
      // Putting a piece back on the square it came from is no change, so nothing is rebuilt.
      if (origin.location == target.file && origin.rank == target.rank) return false;
      const int standing = position.EntryAt(target.file, target.rank);
      if (standing != 0 && standing != entry) {
        PieceEntry& displaced = position.pieces[static_cast<std::size_t>(standing)];
        // A piece carried from a hand or the box sends the displaced one there. Otherwise the
        // displaced piece goes to the hand of the carrier's owner, unpromoted, so a side-1 piece
        // put on side 2's promoted rook gives side 1 a rook in hand.
        const std::uint8_t aside =
            !origin.OnBoard() ? origin.location
            : OwnerOf(carried.kind) == 1 ? location::kSide1Hand : location::kSide2Hand;
        PutAside(displaced, aside);
      }
      // For a board piece, location holds the file.
      carried.location = static_cast<std::uint8_t>(target.file);
      carried.rank = static_cast<std::uint8_t>(target.rank);
      break;
    }
  }
  position.RebuildBoard();
  return true;
}

void MoveBoxToHand(Position& position, Side side) {
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& p = position.pieces[static_cast<std::size_t>(e)];
    // Kings stay in the box, since they cannot be held in a hand.
    if (p.active && p.location == location::kPieceBox && BaseKind(p.kind) != kind::kKing) {
      PutAside(p, side == 1 ? location::kSide1Hand : location::kSide2Hand);
    }
  }
  position.RebuildBoard();
}

void MoveHandToBox(Position& position, Side side) {
  const std::uint8_t hand = side == 1 ? location::kSide1Hand : location::kSide2Hand;
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& p = position.pieces[static_cast<std::size_t>(e)];
    // Inactive entries are skipped.
    if (p.active && p.location == hand) PutAside(p, location::kPieceBox);
  }
  position.RebuildBoard();
}

void SwapSides(Position& position) {
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& p = position.pieces[static_cast<std::size_t>(e)];
    // Box pieces keep side 1 as owner and are skipped.
    if (!p.active || p.location == location::kPieceBox) continue;
    // A side-2 kind is the side-1 kind plus kSide2Offset, so this turns each owner into the other.
    p.kind = static_cast<PieceKind>(OwnerOf(p.kind) == 1 ? p.kind + kind::kSide2Offset
                                                         : p.kind - kind::kSide2Offset);
    if (p.OnBoard()) {
      // 10 - x mirrors 1..9 onto 9..1: file 3, rank 7 becomes file 7, rank 3.
      p.location = static_cast<std::uint8_t>(10 - p.location);
      p.rank = static_cast<std::uint8_t>(10 - p.rank);
    } else {
      p.location = p.location == location::kSide1Hand ? location::kSide2Hand : location::kSide1Hand;
    }
  }
  position.RebuildBoard();
}

void TurnPieceOver(Position& position, int entry) {
  if (entry < 1 || entry > kPieceCount) return;
  PieceEntry& p = position.pieces[static_cast<std::size_t>(entry)];
  // Only active pieces on the board can be turned over; hand and box pieces stay unpromoted.
  if (!p.active || !p.OnBoard()) return;
  p.kind = CycleEditKind(p.kind);
  position.RebuildBoard();
}

}  // namespace sorvi
