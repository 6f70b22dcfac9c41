// Where pieces in hand sit on a piece stand.
//
// Bottom stand (and the unused-piece stand): two columns, four rows
//   row 0: 飛 角   row 1: 金 銀   row 2: 桂 香   row 3: 歩
// The top stand is the same grid turned round. When a stand holds a king its first row
// is split in three slots (bottom: 飛 角 玉; top, from the left: 玉 角 飛).
// Several pieces of a kind overlap, each one step further along the row (to the right on
// the bottom stand, to the left on the top stand).
#pragma once

#include <optional>
#include <vector>

#include "mainwindow/board/board_geometry.h"
#include "model/position.h"

namespace sorvi {

enum class StandPlace { kBottom, kTop };

struct StandMetrics {
  int standWidth = 0;
  int cw = 0;  // square pitch of the piece set
  int ch = 0;
  bool holdsKing = false;
};

// Position of the first piece of a kind, inside the stand image.
Pixel HandOrigin(StandPlace place, HandKind handKind, const StandMetrics& m);
// Distance between overlapping pieces of one kind when the stand holds count of them.
int StandStep(HandKind handKind, int count, const StandMetrics& m);
// The kind whose row section holds a pixel of the stand, or nullopt for empty space.
std::optional<HandKind> HandKindAt(StandPlace place, Pixel p, const StandMetrics& m,
                                   int standHeight);

struct StandPiece {
  int entry = 0;  // piece table number
  Pixel at;       // inside the stand image
};
// Positions of the given pieces (all on one stand), drawing order first: for each kind the
// highest-numbered piece sits at the kind's origin and is drawn first.
std::vector<StandPiece> LayOutStand(StandPlace place, const std::vector<int>& entries,
                                    const Position& position, int standWidth,
                                    const BoardGeometry& geometry);

}  // namespace sorvi
