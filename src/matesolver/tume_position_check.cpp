/*
 * Checks a position before a search and returns the first refusal text that applies. The checks
 * run in order: doubled attacker kings, then a piece with nowhere to go, then two pawns of one
 * side on one file; nothing is returned when none applies.
 */
#include "matesolver/tume_position_check.h"

#include <array>

#include "matesolver/tume_board.h"
#include "matesolver/tume_messages.h"

namespace sorvi {
namespace {

constexpr char kStuckPieceText[] = "\r行き所のない駒があります！";
constexpr char kTwoPawnsText[] = "\r二歩になっています！";

// Ranks still ahead of the piece in its direction of travel.
int RanksAhead(PieceKind kind, int rank) { return OwnerOf(kind) == 1 ? rank - 1 : 9 - rank; }

bool Stuck(PieceKind kind, int rank) {
  switch (BaseKind(kind)) {
    case kind::kPawn:
    case kind::kLance:
      return RanksAhead(kind, rank) < 1;
    case kind::kKnight:
      return RanksAhead(kind, rank) < 2;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> TumePositionRefusal(const Position& pos, int target) {
  const int attacker = target == kTargetSide1 ? kTargetSide2 : kTargetSide1;
  // The library takes one king a side.
  if (CountTargetKings(pos, attacker) > 1) return TumeKingsDoubledText(attacker);
  // Indexed by owner (1 or 2) and by location taken as the file; row 0 and column 0 stay unused.
  std::array<std::array<int, 10>, 3> pawns{};  // by side and file
  bool stuck = false;
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = pos.pieces[static_cast<std::size_t>(e)];
    if (!pe.active || !IsValidKind(pe.kind) || !pe.OnBoard()) continue;
    stuck = stuck || Stuck(pe.kind, pe.rank);
    if (BaseKind(pe.kind) == kind::kPawn) ++pawns[OwnerOf(pe.kind)][pe.location];
  }
  if (stuck) return std::string(kStuckPieceText);
  for (const auto& side : pawns) {
    for (int n : side) {
      if (n > 1) return std::string(kTwoPawnsText);
    }
  }
  return std::nullopt;
}

}  // namespace sorvi
