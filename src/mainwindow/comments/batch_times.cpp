/*
 * Reads one stored game's plus record, move block and move texts into a BatchTimeGame, which
 * BatchTimes edits row by row and UpdateBatchTimes writes back. Row r maps to block entry r +
 * firstEntry_, so a handicap game skips entry 0, while the end row maps to the plus record's
 * ending time instead. Row texts and side totals are built for the dialog, and the running-total
 * check guards time mode 1. TakeBlockTimes copies the block's times into a TKifData once the
 * update is done.
 */
#include "mainwindow/comments/batch_times.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "database/database_session.h"
#include "database/load_game.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// With a time the row is Column(text, 21) plus the time; without one it is Column(text, 20) plus a
// space, so both forms are 21 bytes before any time text.
constexpr std::size_t kRowTextBytes = 21;
// A seconds part of 59 marks a time recorded to the minute only; for example 419 s (6 min 59 s)
// becomes 360 s.
constexpr int kMinuteOnlySeconds = 59;

const char kTimesUpdatedMessage[] = "\r消費時間データを更新しました。";

// The first `width` bytes of text padded with spaces; a double-byte character that
// would be split is replaced by a space.
std::string Column(std::string_view text, std::size_t width) {
  std::size_t length = std::min(text.size(), width);
  // When cutting at `length` would split a double-byte character, its lead byte is dropped as
  // well, and the resize below fills its place with a space.
  if (!EndsOnCharBoundary(text, length)) --length;
  std::string column(text.substr(0, length));
  column.resize(width, ' ');
  return column;
}

}  // namespace

const char kRunningTotalMessage[] =
    "消費時間通計は以前の指し手の時間より\r大きい時間を入力して下さい。";
const char kBatchTimesChangedQuestion[] =
    "消費時間が変更されています！\r\r更新せずに終了してよろしですか？";

std::optional<BatchTimeGame> ReadBatchTimeGame(const std::string& idxPath, std::int32_t n,
                                               UserMessages& messages) {
  const std::optional<PlusIndexRecord> plus = ReadPlusIndexRecord(idxPath, n, messages);
  if (!plus) return std::nullopt;
  DatabaseSession db(idxPath, DatabaseKind::kPlus, RecordFile::Access::kRead);
  const std::optional<IndexRecord> index = ReadIndexRecord(db, n);
  if (!index) return std::nullopt;
  std::optional<PlusMoveBlock> block = ReadPlusMoveBlock(db, n, index->chainNumber, messages);
  if (!block) return std::nullopt;
  // A scratch record: the game on display stays as it is.
  auto kif = std::make_unique<TKifData>();
  // The scratch record takes its result digit from the plus record (result 2 gives '2') before
  // LoadGame builds the move lines.
  kif->result = static_cast<char>('0' + plus->result);
  const LoadGameRequest request{n, index->chainNumber, index->handicap, true, 0};
  LoadedGame loaded = LoadGame(db, request, *kif, messages);
  if (!loaded.loaded) return std::nullopt;
  BatchTimeGame game;
  game.gameNumber = n;
  game.stored = true;
  game.chainNumber = index->chainNumber;
  game.moveCount = kif->moveCount;
  game.plus = *plus;
  game.block = *block;
  game.rows = std::move(loaded.moveLines);
  return game;
}

BatchTimes::BatchTimes(BatchTimeGame game)
    : game_(std::move(game)), firstEntry_(game_.plus.handicap != 0 ? 1 : 0) {
  const int entries = static_cast<int>(game_.block.size()) - firstEntry_;
  // Clamping keeps every row below EndRow inside the block; with a 512-entry block in a handicap
  // game, at most 511 moves remain.
  game_.moveCount = std::clamp(game_.moveCount, 0, entries);
  // Missing move texts are padded with empty strings so that RowText never indexes past the list.
  if (static_cast<int>(game_.rows.size()) < RowCount()) game_.rows.resize(RowCount());
}

std::uint16_t BatchTimes::TimeOfRow(int row) const {
  // The end row is tested first because its time lives in the plus record, not in the block.
  if (row == EndRow()) return game_.plus.endingTime;
  if (row < 0 || row > EndRow()) return 0;
  return game_.block[static_cast<std::size_t>(row + firstEntry_)].time;
}

void BatchTimes::SetTimeOfRow(int row, std::uint16_t seconds) {
  if (row == EndRow()) {
    game_.plus.endingTime = seconds;
  } else if (row >= 0 && row < EndRow()) {
    game_.block[static_cast<std::size_t>(row + firstEntry_)].time = seconds;
  }
}

std::string BatchTimes::RowText(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  const std::string& text = game_.rows[static_cast<std::size_t>(row)];
  const int seconds = TimeOfRow(row);
  if (seconds == 0) return Column(text, kRowTextBytes - 1) + " ";
  std::array<char, 32> time{};
  // For example, 125 seconds prints as "  2分  5秒".
  std::snprintf(time.data(), time.size(), "%3d分%3d秒", seconds / 60, seconds % 60);
  return Column(text, kRowTextBytes) + time.data();
}

std::string BatchTimes::TotalText(int parity) const {
  long sum = 0;
  // Parity 0 sums rows 0, 2, 4 and so on. The end row joins the parity it falls on: with 3 moves,
  // end row 3 counts for parity 1.
  for (int row = parity; row < RowCount(); row += 2) sum += TimeOfRow(row);
  // The first mover is 上手 (△) in a handicap game.
  const bool sente = (parity == 0) == (firstEntry_ == 0);
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%s：%3ld分 %2ld秒", sente ? "▲" : "△", sum / 60,
                sum % 60);
  return text.data();
}

std::string BatchTimes::FirstMoverTotal() const { return TotalText(0); }
std::string BatchTimes::SecondMoverTotal() const { return TotalText(1); }

std::optional<int> BatchTimes::RunningTotalFailure() const {
  std::array<int, 2> last{0, 0};
  // Rows alternate sides, so each time is compared with that side's previous one. A row whose time
  // is 0 is never reported.
  for (int row = 0; row < EndRow(); ++row) {
    const int side = row % 2;
    const int time = TimeOfRow(row);
    if (time != 0 && time <= last[side]) return row;
    last[side] = time;
  }
  // The ending action belongs to the side that did not make the last move.
  const int ending = TimeOfRow(EndRow());
  // With 5 moves, the last move is row 4 (side 0), and end row 5 is compared with side 1's last
  // total.
  if (ending != 0 && ending <= last[EndRow() % 2]) return EndRow();
  return std::nullopt;
}

std::vector<int> BatchTimes::CutMinuteOnlyTimes() {
  std::vector<int> changed;
  for (int row = 0; row < RowCount(); ++row) {
    const int time = TimeOfRow(row);
    if (time % 60 != kMinuteOnlySeconds) continue;
    SetTimeOfRow(row, static_cast<std::uint16_t>(time - kMinuteOnlySeconds));
    changed.push_back(row);
  }
  return changed;
}

std::optional<int> BatchFieldTime(std::string_view minutes, std::string_view seconds) {
  // Minutes may have up to three digits and seconds up to two; the lambda gives 0 for an empty
  // field.
  if (minutes.size() >= 4 || seconds.size() > 2) return std::nullopt;
  const auto value = [](std::string_view field) -> std::optional<int> {
    int v = 0;
    for (const char c : field) {
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  const std::optional<int> m = value(minutes);
  const std::optional<int> s = value(seconds);
  if (!m || !s || *s > 59) return std::nullopt;
  return *m * 60 + *s;
}

BatchUpdateResult UpdateBatchTimes(const BatchTimes& times, const std::string& idxPath,
                                   UserMessages& messages) {
  // Only time mode 1 is checked; per-move times are written as they are.
  if (times.TimeMode() == kTimeModeRunningTotals) {
    if (const std::optional<int> row = times.RunningTotalFailure()) {
      return {BatchUpdate::kRefused, *row};
    }
  }
  const BatchTimeGame& game = times.Game();
  // A game being entered writes nothing but is still reported as updated, so the opener takes the
  // times.
  if (game.stored) {
    const std::int32_t n = game.gameNumber;
    // The record is read again so that only the two fields of the dialog change.
    std::optional<PlusIndexRecord> record = ReadPlusIndexRecord(idxPath, n, messages);
    if (!record) return {};
    record->endingTime = game.plus.endingTime;
    record->timeMode = game.plus.timeMode;
    // The block is written before the record; if the block write fails, the record is not written,
    // and either failure returns the default kNotWritten.
    if (!WritePlusMoveBlock(idxPath, n, game.chainNumber, game.block, messages) ||
        !WritePlusIndexRecord(idxPath, n, *record, messages)) {
      return {};
    }
  }
  messages.Show(MessageKind::kInformation, kTimesUpdatedMessage);
  return {BatchUpdate::kUpdated, -1};
}

void TakeBlockTimes(const PlusMoveBlock& block, TKifData& kif) {
  // An even game (handicap '0') maps move j to entry j - 1. The loop stops at the end of the
  // block, so a handicap game's move 512 gets no time.
  const int offset = kif.handicap != '0' ? 1 : 0;
  for (int j = 1; j <= kif.moveCount && j - 1 + offset < static_cast<int>(block.size()); ++j) {
    kif.moves[static_cast<std::size_t>(j)].time =
        block[static_cast<std::size_t>(j - 1 + offset)].time;
  }
}

}  // namespace sorvi
