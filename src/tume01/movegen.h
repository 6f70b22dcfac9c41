// Legal move generation for mate search: the attacker's checking moves and the
// defender's replies to check. Both honour two pawns on a file, dead squares, promotion
// rules and the ban on mating by a pawn drop.
#pragma once

#include "tume01/position.h"
#include "tume01/types.h"

namespace sorvi::tume {

// Legal moves of the side to move that check the other king. Also correct when the side
// to move is itself in check (then only replies to that check that also give check).
// The position is changed and restored while moves are tried.
void GenerateChecks(Position& pos, MoveList& out);

// Legal moves of the side to move, whose king is in check.
void GenerateEvasions(Position& pos, MoveList& out);

// The side to move, in check, has at least one legal move.
bool HasEvasion(Position& pos);

// Every legal move of the side to move (used to validate moves given from outside).
void GenerateLegal(Position& pos, MoveList& out);

}  // namespace sorvi::tume
