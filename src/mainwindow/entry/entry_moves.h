// How a piece picked up and put down on the board becomes a move of the game being
// entered, and what ending the game records. The window does the mouse work and the
// drawing; this decides.
#pragma once

#include <optional>
#include <string>

#include "database/database_state.h"
#include "mainwindow/board/board_hit.h"
#include "model/kif_data.h"
#include "model/move_rules.h"

namespace sorvi {

// A record holds 512 moves in a plus database and 256 in a plain one, one less in a
// handicap game, whose stored list starts with a placeholder.
int MaxEntryMoves(DatabaseKind kind, char handicap);
// No move can follow the current one.
bool EntryRecordFull(const TKifData& game, DatabaseKind kind);

// The piece under a hit: the lowest-numbered active piece on the square, or the first
// piece of that kind in the hand or the piece box; 0 for none.
int PieceUnder(const Position& position, const BoardHit& hit);

// While moves are entered only the side to move may pick up a piece.
bool MayPickUpForMove(const TKifData& game, int entry);

// The move code of carrying piece `entry` to the square, or nullopt when the move is
// not allowed: an own piece stands there, a drop onto an occupied square, or the rules
// refuse it (the user may accept a move that breaks them; the promotion is asked).
std::optional<std::string> EnteredMoveCode(const TKifData& game, int entry, int file, int rank,
                                           MoveRulesUi& ui);

// Puts the move after the current one: the same move as the stored next one changes
// nothing; any other replaces it and cuts the moves after it. The move is stored, not
// played: the caller steps forward with the usual replay effects. False when the code
// cannot be resolved (nothing changes then).
bool StoreEnteredMove(TKifData& game, const std::string& code);

// The move list text of the move after the current one (stored, not yet played).
std::string NextMoveText(TKifData& game);

enum class EndingItem {
  kResignation,      // 投了
  kSuspension,       // 中断
  kRepetition,       // 千日手
  kImpasse,          // 持将棋
  kIllegalMoveLoss,  // 反則負け
  kSenteWinsBelow,   // 以下先手勝ち
  kGoteWinsBelow,    // 以下後手勝ち
  kRepetitionBelow,  // 以下千日手
  kImpasseBelow,     // 以下持将棋
};

// The result code '0'..'8' an ending records: a resignation is won by the side that
// made the last move, an illegal move lost by it.
char EndingResult(EndingItem item, int moveCount, bool handicapGame);

}  // namespace sorvi
