// TKifData: the one in-memory game record: its moves, the position after the move
// shown, five remembered games (history slots) and four backup areas (2..5) that other
// operations borrow and give back unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/game_list_entry.h"
#include "model/position.h"

namespace sorvi {

inline constexpr int kMaxMoves = 512;
// Index 0 is the start position; index count + 1 holds the ending action and the
// end-of-game comment, so a full 512-move record needs 514 entries.
inline constexpr int kMoveArraySize = kMaxMoves + 2;
inline constexpr int kHistorySlots = 5;
inline constexpr int kFirstBackupArea = 2;
inline constexpr int kLastBackupArea = 5;
inline constexpr std::uint16_t kUnknownTime = 59940;  // this and above: time not recorded

// One move as held in memory (20 bytes). Index n of a move array holds move n.
struct MoveRecord {
  std::uint8_t fromFile = 0;       // 0 = a drop
  std::uint8_t fromRank = 0;       // for a drop: HandKind of the dropped piece
  std::uint8_t toFile = 0;
  std::uint8_t toRank = 0;
  std::uint8_t piece = 0;          // number 1..40 of the moving PieceEntry
  std::uint8_t promote = 0;        // 1 = the move promotes
  std::uint8_t capturedPiece = 0;  // number of the captured PieceEntry, 0 = none
  PieceKind capturedKind = 0;      // kind of the captured piece before the capture
  std::uint8_t workCommentSlot = 0;  // comment-work-file slot while editing, 0 = none
  std::uint8_t commentFile = 0;      // 0..15
  std::uint16_t commentNumber = 0;   // 0 = no stored comment
  std::uint16_t time = 0;            // seconds; kUnknownTime and above = unknown
  std::uint8_t codeLength = 0;       // the move code as a short string
  std::array<char, 5> code{};

  bool IsDrop() const { return fromFile == 0; }
  std::string_view Code() const { return {code.data(), codeLength}; }
};
static_assert(sizeof(MoveRecord) == 20);

using MoveArray = std::array<MoveRecord, kMoveArraySize>;
using PieceTable = std::array<PieceEntry, kPieceCount + 1>;

struct RecordCounters {
  std::int16_t firstMoverOffset = 0;
  std::int16_t moveCount = 0;
  std::int16_t currentMove = 0;
  char result = '0';
};

struct HistorySlot {
  std::int32_t recordNumber = 0;
  RecordCounters counters;
  GameListEntry listEntry;
  std::uint8_t used = 0;
  MoveArray moves{};
  PieceTable pieces{};
  std::string keyLine;
};

struct BackupArea {
  RecordCounters counters;
  MoveArray moves{};
  PieceTable pieces{};
};

// Side to move for move n: in an even game move 1 is side 1's, in a handicap game side 2's.
Side SideOfMove(int n, int firstMoverOffset, char handicap);

class TKifData {
 public:
  TKifData();

  // --- header -------------------------------------------------------------
  std::array<char, 4> reserved{' ', ' ', ' ', '0'};
  std::int16_t firstMoverOffset = 0;
  std::int16_t moveCount = 0;
  std::int16_t currentMove = 0;
  char handicap = '0';
  char result = '0';
  std::uint8_t flipped = 0;
  std::int32_t currentSlot = 0;

  std::array<HistorySlot, kHistorySlots> slots{};
  MoveArray moves{};
  Position pos;

  // --- header and slots ------------------------------------------------------
  void ResetHeader(int handicapIndex);
  // Empties every move entry (comments and times included) before a new game is loaded.
  void ClearMoves();
  void InitSlots();
  int FindFreeSlot(int current) const;
  bool SaveToSlot(int slot, std::int32_t recordNumber, std::string_view keyLine,
                  const GameListEntry& entry);
  // Copies slot into the record. Returns false for a bad slot number.
  bool LoadFromSlot(int slot, std::int32_t* recordNumber = nullptr, std::string* keyLine = nullptr,
                    GameListEntry* entry = nullptr);

  // --- backup areas 2..5 -----------------------------------------------------
  void SaveBackup(int area);
  void RestoreBackup(int area);
  const BackupArea* Backup(int area) const;

  // --- positions ---------------------------------------------------------------
  void SetUpStandard() { pos.SetUpStandard(handicap); }
  void SetUpForEditing() { pos.SetUpForEditing(); }
  // Resets the header to an even game and builds the position from a position text.
  bool SetUpFromPositionText(std::string_view text);
  void RebuildBoard() { pos.RebuildBoard(); }

  // --- moves -------------------------------------------------------------------
  // Turns a move code ("7776 ", "0355 ", "2822+") into a MoveRecord against the current
  // position and stores it in moves[index]; index 0 appends (move count + 1). Comment
  // and time fields of the slot are kept. On failure (malformed code, bad index, no
  // piece to move, a promotion of a piece that cannot promote, a full record) nothing
  // is stored, the move count is unchanged and nullopt is returned.
  std::optional<MoveRecord> ResolveMoveCode(std::string_view code, Side side, int index);
  // Plays stored move index (0 = the last move) on the piece table and Board; the hands
  // are not rebuilt. Returns the mover's kind before the move, 0 for a bad index.
  PieceKind ApplyMove(int index);
  bool StepForward();
  // enteringMoves: a new record is being entered by playing moves, so the slot's
  // current move is left alone.
  bool StepBack(bool enteringMoves = false);
  void GoToMove(int n);
  void GoToStart();
  Side SideOfMove(int n) const { return sorvi::SideOfMove(n, firstMoverOffset, handicap); }

  // Checked access; a bad index yields nullptr.
  MoveRecord* Move(int n);
  const MoveRecord* Move(int n) const;

 private:
  void SyncSlotCurrentMove();
  // Sends a captured piece to the capturer's hand, turned over and demoted.
  void CaptureOnto(int capturedEntry);
  std::array<BackupArea, kLastBackupArea - kFirstBackupArea + 1> backups_{};
};

}  // namespace sorvi
