/*
 * Holds a game record: the move list, the current position with its counters, and history slots
 * and backup areas that snapshot them. ResolveMoveCode turns a move code into a MoveRecord,
 * checked against the current position. ApplyMove plays a stored move straight onto the board
 * arrays. StepForward and StepBack move currentMove along the list by changing piece entries, then
 * rebuild the board from them. Each change of currentMove through these is copied into the current
 * history slot.
 */
#include "model/kif_data.h"

#include <algorithm>

namespace sorvi {

namespace {

// A bad character gives -1, which fails the square checks that follow.
int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// Decoded and range-checked squares of a move code.
struct CodeSquares {
  int fromFile, fromRank, toFile, toRank;
  bool promote;
};

std::optional<CodeSquares> ParseMoveCode(std::string_view code) {
  // The code is four digits (from file, from rank, to file, to rank) plus an optional '+' in fifth
  // place. A from file of 0 marks a drop, and the from rank then holds the hand kind.
  if (code.size() < 4) return std::nullopt;
  CodeSquares s{Digit(code[0]), Digit(code[1]), Digit(code[2]), Digit(code[3]),
                code.size() >= 5 && code[4] == '+'};
  if (!IsSquare(s.toFile, s.toRank)) return std::nullopt;
  if (s.fromFile == 0) {
    // A drop names the HandKind of the piece; a king is never dropped and a drop never promotes.
    if (s.fromRank < hand::kPawn || s.fromRank > hand::kRook || s.promote) return std::nullopt;
  } else if (!IsSquare(s.fromFile, s.fromRank) ||
             (s.fromFile == s.toFile && s.fromRank == s.toRank)) {
    return std::nullopt;
  }
  return s;
}

// The highest-numbered piece of that HandKind in the side's hand, or 0.
int HandEntry(const Position& pos, Side side, int handKind) {
  const int hand = side == 1 ? location::kSide1Hand : location::kSide2Hand;
  // Counting down means the highest-numbered matching entry wins.
  for (int e = kPieceCount; e >= 1; --e) {
    const PieceEntry& pe = pos.pieces[e];
    if (pe.active && pe.location == hand && pe.rank == handKind) return e;
  }
  return 0;
}

// Takes entry e off the square index before it moves; the square it leaves is empty.
void LeaveSquare(Position& pos, int e) {
  const PieceEntry& pe = pos.pieces[e];
  // Hand pieces have no entry in the square index, so there is nothing to clear.
  if (!pe.OnBoard() || pe.rank < 1 || pe.rank > 9) return;
  std::uint8_t& at = pos.squareEntry[SquareIndex(pe.location, pe.rank)];
  // Cleared only if the index still points at this entry, so a square already taken over by
  // another entry keeps it.
  if (at == e) at = 0;
}

}  // namespace

Side SideOfMove(int n, int firstMoverOffset, char handicap) {
  // The double modulo keeps p at 0 or 1 even when n + firstMoverOffset is negative. With handicap
  // '0' and offset 0, move 1 gives side 1 and move 2 gives side 2. With a handicap the sides swap.
  const int p = ((n + firstMoverOffset) % 2 + 2) % 2;
  return handicap == '0' ? 2 - p : p + 1;
}

TKifData::TKifData() {
  InitSlots();
  pos.SetUpStandard('0');
}

void TKifData::ResetHeader(int handicapIndex) {
  reserved = {' ', ' ', ' ', '0'};
  handicap = HandicapCodeOf(handicapIndex);
  firstMoverOffset = 0;
  moveCount = 0;
  currentMove = 0;
}

void TKifData::ClearMoves() { moves.fill(MoveRecord{}); }

void TKifData::InitSlots() {
  currentSlot = 0;
  for (HistorySlot& s : slots) s.used = 0;
}

int TKifData::FindFreeSlot(int current) const {
  for (int i = 0; i < kHistorySlots; ++i) {
    // A slot counts as taken only when used is 1. When all are taken, the current slot is returned
    // to be overwritten.
    if (slots[i].used != 1) return i;
  }
  return current;
}

bool TKifData::SaveToSlot(int slot, std::int32_t recordNumber, std::string_view keyLine,
                          const GameListEntry& entry) {
  if (slot < 0 || slot >= kHistorySlots) return false;
  HistorySlot& s = slots[slot];
  s.recordNumber = recordNumber;
  // Only piece entries are stored, not the board; loading rebuilds the board from them.
  s.counters = {firstMoverOffset, moveCount, currentMove, result};
  s.listEntry = entry;
  s.moves = moves;
  s.pieces = pos.pieces;
  s.keyLine.assign(keyLine);
  return true;
}

bool TKifData::LoadFromSlot(int slot, std::int32_t* recordNumber, std::string* keyLine,
                            GameListEntry* entry) {
  if (slot < 0 || slot >= kHistorySlots) return false;
  const HistorySlot& s = slots[slot];
  firstMoverOffset = s.counters.firstMoverOffset;
  moveCount = s.counters.moveCount;
  currentMove = s.counters.currentMove;
  result = s.counters.result;
  moves = s.moves;
  pos.pieces = s.pieces;
  // The board arrays are derived from the piece entries, so they are rebuilt rather than copied.
  pos.RebuildBoard();
  // Null out-pointers are skipped, so callers ask only for what they need.
  if (recordNumber) *recordNumber = s.recordNumber;
  if (keyLine) *keyLine = s.keyLine;
  if (entry) *entry = s.listEntry;
  return true;
}

void TKifData::SaveBackup(int area) {
  // Area numbers run from kFirstBackupArea to kLastBackupArea and map to 0-based indexes of
  // backups_. Other numbers are ignored.
  if (area < kFirstBackupArea || area > kLastBackupArea) return;
  BackupArea& b = backups_[area - kFirstBackupArea];
  b.counters = {firstMoverOffset, moveCount, currentMove, result};
  b.moves = moves;
  b.pieces = pos.pieces;
}

void TKifData::RestoreBackup(int area) {
  if (area < kFirstBackupArea || area > kLastBackupArea) return;
  const BackupArea& b = backups_[area - kFirstBackupArea];
  firstMoverOffset = b.counters.firstMoverOffset;
  moveCount = b.counters.moveCount;
  currentMove = b.counters.currentMove;
  result = b.counters.result;
  moves = b.moves;
  pos.pieces = b.pieces;
  pos.RebuildBoard();
}

const BackupArea* TKifData::Backup(int area) const {
  if (area < kFirstBackupArea || area > kLastBackupArea) return nullptr;
  return &backups_[area - kFirstBackupArea];
}

bool TKifData::SetUpFromPositionText(std::string_view text) {
  // A text that is too short is refused before the header is touched. Past this check the header
  // is reset even if the position text then fails.
  if (text.size() < kPositionTextPrefix + kPositionTextBody) return false;
  ResetHeader(0);
  return pos.SetUpFromPositionText(text);
}

std::optional<MoveRecord> TKifData::ResolveMoveCode(std::string_view code, Side side, int index) {
  const std::optional<CodeSquares> sq = ParseMoveCode(code);
  if (!sq || (side != 1 && side != 2)) return std::nullopt;
  // Index 0 appends after moveCount; any other index overwrites that move. Only appends raise
  // moveCount.
  const int slot = index == 0 ? moveCount + 1 : index;
  if (slot < 1 || slot > kMaxMoves) return std::nullopt;

  const int mover = sq->fromFile == 0 ? HandEntry(pos, side, sq->fromRank)
                                      : pos.EntryAt(sq->fromFile, sq->fromRank);
  if (mover == 0) return std::nullopt;
  if (sq->promote && !IsPromotable(pos.pieces[mover].kind)) return std::nullopt;

  // Starts from the record already in the slot, so fields not set here keep their old values.
  MoveRecord rec = moves[slot];
  rec.fromFile = static_cast<std::uint8_t>(sq->fromFile);
  rec.fromRank = static_cast<std::uint8_t>(sq->fromRank);
  rec.toFile = static_cast<std::uint8_t>(sq->toFile);
  rec.toRank = static_cast<std::uint8_t>(sq->toRank);
  rec.promote = sq->promote ? 1 : 0;
  rec.piece = static_cast<std::uint8_t>(mover);
  const int captured = pos.EntryAt(sq->toFile, sq->toRank);
  rec.capturedPiece = static_cast<std::uint8_t>(captured);
  // The captured entry and its kind from before the move are recorded, so StepBack can put back a
  // promoted piece as it was.
  rec.capturedKind = captured == 0 ? PieceKind{0} : pos.pieces[captured].kind;
  // At most five characters are kept, padded with spaces: "7776" has length 4 and a trailing
  // space.
  rec.codeLength = static_cast<std::uint8_t>(std::min<std::size_t>(code.size(), 5));
  rec.code.fill(' ');
  std::copy_n(code.begin(), rec.codeLength, rec.code.begin());

  moves[slot] = rec;
  if (index == 0) ++moveCount;
  return rec;
}

void TKifData::CaptureOnto(int capturedEntry) {
  PieceEntry& c = pos.pieces[capturedEntry];
  c.location = c.kind < 15 ? location::kSide2Hand : location::kSide1Hand;
  // rank is reused to hold the hand kind, which is the field HandEntry matches on.
  c.rank = HandKindOf(c.kind);
  c.kind = CapturedKind(c.kind);
}

PieceKind TKifData::ApplyMove(int index) {
  // Index 0 means the last recorded move.
  const int n = index == 0 ? moveCount : index;
  if (n < 1 || n > kMaxMoves) return 0;
  const MoveRecord& m = moves[n];
  if (m.piece < 1 || m.piece > kPieceCount || !IsSquare(m.toFile, m.toRank)) return 0;
  PieceEntry& mover = pos.pieces[m.piece];
  const PieceKind before = mover.kind;
  LeaveSquare(pos, m.piece);
  mover.location = m.toFile;
  mover.rank = m.toRank;
  if (m.promote) mover.kind = Promote(mover.kind);
  // A captured entry equal to the mover is not moved to a hand.
  if (m.capturedPiece >= 1 && m.capturedPiece <= kPieceCount && m.capturedPiece != m.piece) {
    LeaveSquare(pos, m.capturedPiece);
    CaptureOnto(m.capturedPiece);
  }
  if (!m.IsDrop() && IsSquare(m.fromFile, m.fromRank)) {
    // Only a board move empties its origin. A drop's from fields name a hand kind, not a square.
    pos.board[SquareIndex(m.fromFile, m.fromRank)] = 0;
  }
  pos.board[SquareIndex(m.toFile, m.toRank)] = mover.kind;
  pos.squareEntry[SquareIndex(m.toFile, m.toRank)] = m.piece;
  // Returns the kind before promotion, or 0 when the move is rejected.
  return before;
}

bool TKifData::StepForward() {
  if (currentMove >= moveCount || currentMove >= kMaxMoves) return false;
  const MoveRecord& m = moves[currentMove + 1];
  if (m.piece < 1 || m.piece > kPieceCount || !IsSquare(m.toFile, m.toRank)) return false;
  ++currentMove;
  SyncSlotCurrentMove();
  // Entry 0 keeps a copy of the mover as it was before this step.
  pos.pieces[0] = pos.pieces[m.piece];
  PieceEntry& mover = pos.pieces[m.piece];
  if (m.promote) mover.kind = Promote(mover.kind);
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = pos.pieces[e];
    // The captured piece is found by searching the entries on the destination, not taken from the
    // record; the first match is used.
    if (e != m.piece && pe.active && pe.location == m.toFile && pe.rank == m.toRank) {
      CaptureOnto(e);
      break;
    }
  }
  mover.location = m.toFile;
  mover.rank = m.toRank;
  pos.RebuildBoard();
  return true;
}

bool TKifData::StepBack(bool enteringMoves) {
  if (currentMove <= 0 || currentMove > kMaxMoves) return false;
  const MoveRecord& m = moves[currentMove];
  if (m.piece < 1 || m.piece > kPieceCount) return false;
  PieceEntry& mover = pos.pieces[m.piece];
  if (!m.IsDrop()) {
    if (m.capturedPiece >= 1 && m.capturedPiece <= kPieceCount) {
      PieceEntry& c = pos.pieces[m.capturedPiece];
      pos.pieces[0] = c;
      c.location = m.toFile;
      c.rank = m.toRank;
      c.kind = m.capturedKind;
    }
    mover.location = m.fromFile;
    mover.rank = m.fromRank;
    // A promoting move is undone by demoting the piece.
    if (m.promote) mover.kind = Demote(mover.kind);
  } else {
    const Side s = SideOfMove(currentMove);
    // A dropped piece goes back to a hand: location 0 for side 1, 10 for side 2, with its hand
    // kind restored from the from rank.
    mover.location = static_cast<std::uint8_t>(s * 10 - 10);
    mover.rank = m.fromRank;
  }
  --currentMove;
  // While moves are being entered, the slot's current move is left as it was.
  if (!enteringMoves) SyncSlotCurrentMove();
  pos.RebuildBoard();
  return true;
}

void TKifData::GoToMove(int n) {
  // The target is capped at moveCount, so asking for move 50 of a 30-move game goes to move 30.
  const int target = std::min<int>(n, moveCount);
  if (target > currentMove) {
    // Stepping stops early if a step fails.
    while (currentMove < target && StepForward()) {
    }
  } else if (target < currentMove && target > 0) {
    while (currentMove > target && StepBack()) {
    }
  }
}

void TKifData::GoToStart() {
  pos.SetUpStandard(handicap);
  currentMove = 0;
  SyncSlotCurrentMove();
}

MoveRecord* TKifData::Move(int n) {
  // Valid indexes run from 0 to kMoveArraySize - 1; anything else gives null.
  return n >= 0 && n < kMoveArraySize ? &moves[n] : nullptr;
}

const MoveRecord* TKifData::Move(int n) const {
  return n >= 0 && n < kMoveArraySize ? &moves[n] : nullptr;
}

void TKifData::SyncSlotCurrentMove() {
  if (currentSlot >= 0 && currentSlot < kHistorySlots) {
    slots[currentSlot].counters.currentMove = currentMove;
  }
}

}  // namespace sorvi
