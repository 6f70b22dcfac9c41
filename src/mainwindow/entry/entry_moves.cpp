/*
 * Supports move entry in the main window. It limits the number of moves, finds the piece under a
 * board hit and checks whether that piece may be picked up. A piece dropped on a square becomes a
 * move code, which is then stored in the game. It also previews the next move's text and turns the
 * chosen ending item into a result digit.
 */
#include "mainwindow/entry/entry_moves.h"

#include "model/notation.h"

namespace sorvi {

int MaxEntryMoves(DatabaseKind kind, char handicap) {
  // Plus databases allow 512 moves and others 256; a handicap game allows one fewer, since its
  // block starts with a placeholder entry.
  const int limit = kind == DatabaseKind::kPlus ? 512 : 256;
  return handicap == '0' ? limit : limit - 1;
}

bool EntryRecordFull(const TKifData& game, DatabaseKind kind) {
  return game.currentMove >= MaxEntryMoves(kind, game.handicap);
}

int PieceUnder(const Position& position, const BoardHit& hit) {
  std::uint8_t location = 0;
  switch (hit.target) {
    case BoardHit::Target::kNothing:
      return 0;
    case BoardHit::Target::kSquare:
      // On the board a piece's location holds its file, so it is matched against the hit's file
      // and rank.
      for (int e = 1; e <= kPieceCount; ++e) {
        const PieceEntry& p = position.pieces[static_cast<std::size_t>(e)];
        if (p.active && p.location == hit.file && p.rank == hit.rank) return e;
      }
      return 0;
    case BoardHit::Target::kHand:
      location = hit.side == 1 ? location::kSide1Hand : location::kSide2Hand;
      break;
    case BoardHit::Target::kPieceBox:
      location = location::kPieceBox;
      break;
  }
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& p = position.pieces[static_cast<std::size_t>(e)];
    // Off the board, the rank field is compared with the hit's hand kind.
    if (p.active && p.location == location && p.rank == hit.handKind) return e;
  }
  return 0;
}

bool MayPickUpForMove(const TKifData& game, int entry) {
  if (entry < 1 || entry > kPieceCount) return false;
  const PieceEntry& p = game.pos.pieces[static_cast<std::size_t>(entry)];
  // Pieces in the box cannot move; a piece may be picked up only by the side to make the next
  // move.
  if (!p.active || p.location == location::kPieceBox) return false;
  return OwnerOf(p.kind) == game.SideOfMove(game.currentMove + 1);
}

std::optional<std::string> EnteredMoveCode(const TKifData& game, int entry, int file, int rank,
                                           MoveRulesUi& ui) {
  if (entry < 1 || entry > kPieceCount || !IsSquare(file, rank)) return std::nullopt;
  const PieceEntry& p = game.pos.pieces[static_cast<std::size_t>(entry)];
  const PieceKind target = game.pos.At(file, rank);
  const bool fromHand = p.location == location::kSide1Hand || p.location == location::kSide2Hand;
  if (!p.active || (!fromHand && !p.OnBoard())) return std::nullopt;
  // Drops go only onto empty squares, and board moves may not capture one's own piece.
  if (target != kind::kEmpty && (fromHand || OwnerOf(target) == OwnerOf(p.kind))) {
    return std::nullopt;
  }
  // A piece in hand moves from its hand location and hand kind rather than from a square.
  const Square from = fromHand ? Square{p.location, HandKindOf(p.kind)} : Square{p.location, p.rank};
  const Square to{file, rank};
  if (from == to) return std::nullopt;
  if (!CheckMove(from, to, p.kind, game.pos.board, ui)) return std::nullopt;
  // Drops never promote.
  const char promotion = fromHand ? ' ' : DecidePromotion(p.kind, from, to, ui);
  std::string code = MoveCodeOf(from, to, promotion);
  if (code.empty()) return std::nullopt;
  return code;
}

bool StoreEnteredMove(TKifData& game, const std::string& code) {
  const int next = game.currentMove + 1;
  if (next <= game.moveCount) {
    const MoveRecord* stored = game.Move(next);
    // Entering the same move as the stored one keeps the rest of the game.
    if (stored != nullptr && stored->Code() == code) return true;
  }
  // The index is the move number when a stored move is replaced, and 0 past the end of the game.
  const int index = next <= game.moveCount ? next : 0;
  if (!game.ResolveMoveCode(code, game.SideOfMove(next), index)) return false;
  // Any later stored moves are cut off by setting the count to this move.
  game.moveCount = static_cast<std::int16_t>(next);  // later moves are given up
  return true;
}

std::string NextMoveText(TKifData& game) {
  const int next = game.currentMove + 1;
  const MoveRecord* move = game.Move(next);
  if (move == nullptr || next > game.moveCount || move->piece < 1 || move->piece > kPieceCount) {
    return {};
  }
  const PieceKind before = game.pos.pieces[move->piece].kind;
  // MoveText gets the position after the move and the piece's kind before it; StepBack(true) then
  // restores the position.
  if (!game.StepForward()) return {};
  std::string text = MoveText(next, game.firstMoverOffset, game.handicap, game.pos.board, before,
                              *move, next > 1 ? game.Move(next - 1) : nullptr);
  game.StepBack(true);
  return text;
}

char EndingResult(EndingItem item, int moveCount, bool handicapGame) {
  // The side that made the last move: the first mover after an odd count.
  const bool firstMoverLast = moveCount % 2 == 1;
  const char firstMoverWins = handicapGame ? '2' : '1';
  const char secondMoverWins = handicapGame ? '1' : '2';
  switch (item) {
    case EndingItem::kResignation:
      return firstMoverLast ? firstMoverWins : secondMoverWins;
    case EndingItem::kIllegalMoveLoss:
      return firstMoverLast ? secondMoverWins : firstMoverWins;
    case EndingItem::kRepetition:
      return '3';
    case EndingItem::kImpasse:
      return '4';
    case EndingItem::kSenteWinsBelow:
      return '5';
    case EndingItem::kGoteWinsBelow:
      return '6';
    case EndingItem::kRepetitionBelow:
      return '7';
    case EndingItem::kImpasseBelow:
      return '8';
    case EndingItem::kSuspension:
      // Suspension, like any unmatched item, gives '0'.
      break;
  }
  return '0';
}

}  // namespace sorvi
