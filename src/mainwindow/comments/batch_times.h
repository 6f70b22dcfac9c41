// The batch time dialog's working copy of one game: a row per move and one for the
// result line, whose time is the ending time. Times are typed either as the time of each
// move (time mode 0) or as each side's running total on a chess clock (time mode 1).
// Texts are Shift-JIS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/move_slots.h"
#include "database/plus_index_record.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

inline constexpr int kTimeModePerMove = 0;
inline constexpr int kTimeModeRunningTotals = 1;

struct BatchTimeGame {
  std::int32_t gameNumber = 0;
  bool stored = false;  // false: the game is being entered; nothing is written
  int chainNumber = 0;
  int moveCount = 0;
  PlusIndexRecord plus;
  PlusMoveBlock block{};
  std::vector<std::string> rows;  // the move list: the moves, then the result line
};

// Game n of the database with its move texts. nullopt when its records cannot be read
// (reported): the dialog then does not open, since writing back a block that was not
// read would wipe the game's times and comments.
std::optional<BatchTimeGame> ReadBatchTimeGame(const std::string& idxPath, std::int32_t n,
                                               UserMessages& messages);

class BatchTimes {
 public:
  explicit BatchTimes(BatchTimeGame game);

  const BatchTimeGame& Game() const { return game_; }
  int RowCount() const { return game_.moveCount + 1; }
  int EndRow() const { return game_.moveCount; }
  // 1 in a handicap game, whose first block entry is a placeholder.
  int FirstEntry() const { return firstEntry_; }
  int TimeMode() const { return game_.plus.timeMode; }
  void SetTimeMode(int mode) { game_.plus.timeMode = static_cast<std::uint8_t>(mode); }

  std::uint16_t TimeOfRow(int row) const;
  void SetTimeOfRow(int row, std::uint16_t seconds);
  // The list text padded to 21 bytes, then "%3d分%3d秒" when the time is not 0.
  std::string RowText(int row) const;

  // Time mode 0: the sums of every row by parity, the ending time included, as
  // "▲：%3d分 %2d秒" for the first mover (△ in a handicap game) and the other side.
  std::string FirstMoverTotal() const;
  std::string SecondMoverTotal() const;

  // Time mode 1: the first row whose running total does not grow (the end row for the
  // ending time), or nullopt when every total is larger than that side's last one.
  std::optional<int> RunningTotalFailure() const;

  // Times recorded to the minute only (seconds part 59) become whole minutes; the rows
  // changed.
  std::vector<int> CutMinuteOnlyTimes();

 private:
  std::string TotalText(int parity) const;

  BatchTimeGame game_;
  int firstEntry_ = 0;
};

// The value of the fields for 設定 (an empty field counts 0), or nullopt when the
// minutes have four characters or more, the seconds more than two or a value above 59.
std::optional<int> BatchFieldTime(std::string_view minutes, std::string_view seconds);

enum class BatchUpdate {
  kRefused,     // time mode 1: a running total does not grow; `failedRow` names it
  kNotWritten,  // a write failed (reported): not updated
  kUpdated,     // written (a stored game) and reported; the opener takes the times
};
struct BatchUpdateResult {
  BatchUpdate outcome = BatchUpdate::kNotWritten;
  int failedRow = -1;
};

// 更新: the running-total check (a refusal is left to the dialog, which selects the row
// and then shows kRunningTotalMessage), then for a stored game its block and the
// record's ending time and time mode are written; success is reported only after every
// write succeeded.
BatchUpdateResult UpdateBatchTimes(const BatchTimes& times, const std::string& idxPath,
                                   UserMessages& messages);

extern const char kRunningTotalMessage[];
extern const char kBatchTimesChangedQuestion[];

// The opener takes the times: block entry j - 1 (j in a handicap game) into move j.
void TakeBlockTimes(const PlusMoveBlock& block, TKifData& kif);

}  // namespace sorvi
