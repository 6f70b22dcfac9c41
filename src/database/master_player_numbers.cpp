/*
 * Walks the .idx records in blocks through ForEachIndexRecord, shared by counting and replacement:
 * counting only reads, replacement writes back each record its visitor changed.
 * ConvertPlayerNumbers validates the two typed numbers, can first count games of the new number to
 * refuse a clash, then replaces and reports the count or the failure through UserMessages.
 */
#include "database/master_player_numbers.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/index_record.h"
#include "database/master_files.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr int kMaxTypedPlayerNumber = 999;

// Visits every game record of the .idx in file order; a record that `visit` changes is
// written back in place. False when the file cannot be read or written to the end.
bool ForEachIndexRecord(const std::string& idxPath, bool writable,
                        const std::function<bool(IndexRecord&)>& visit) {
  std::optional<RecordFile> idx = RecordFile::Open(
      idxPath, writable ? RecordFile::Access::kReadWrite : RecordFile::Access::kRead);
  if (!idx) return false;
  // Record 0 is never visited, as the loop starts at 1; a file of one record or fewer visits
  // nothing and only closes.
  const std::uint64_t records = idx->RecordCount(kIdxRecordSize);
  constexpr std::uint64_t kBlockRecords = 16384;
  // One buffer of 16384 records is reused for every block; the last block reads only what is left,
  // e.g. 20000 records give blocks starting at 1 and 16385, the second of 3615 records.
  std::vector<std::uint8_t> block(kBlockRecords * kIdxRecordSize);
  for (std::uint64_t first = 1; first < records; first += kBlockRecords) {
    const std::uint64_t n = std::min(kBlockRecords, records - first);
    const std::span<std::uint8_t> bytes = std::span(block).first(n * kIdxRecordSize);
    // A short read fails the whole walk; records already written before it stay written.
    if (idx->ReadAt(first * kIdxRecordSize, bytes) != bytes.size()) return false;
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::span<std::uint8_t, 32> raw(bytes.data() + i * kIdxRecordSize, 32);
      IndexRecord record = ParseIndexRecord(raw);
      if (!visit(record)) continue;
      // Only a record the visitor returns true for is written, at its own offset.
      if (!idx->WriteAt((first + i) * kIdxRecordSize, SerializeIndexRecord(record))) return false;
    }
  }
  // Close's result counts too, so a failing close reports the walk as failed.
  return idx->Close();
}

// The typed number, or the message and the field to return to.
std::optional<int> TypedNumber(std::string_view text) {
  const std::optional<int> number = ParseMasterNumber(Trim(text));
  // Zero, negatives, numbers above 999 and text that does not convert all give nullopt.
  if (!number || *number < 1 || *number > kMaxTypedPlayerNumber) return std::nullopt;
  return number;
}

ConversionResult Reject(UserMessages& messages, const char* text, ConversionField focus) {
  messages.Show(MessageKind::kWarning, text);
  return {ConversionOutcome::kRejectedInput, focus, 0};
}

}  // namespace

std::optional<std::int64_t> CountGamesOfPlayer(const std::string& idxPath, int number) {
  std::int64_t count = 0;
  const bool read = ForEachIndexRecord(idxPath, false, [&](IndexRecord& r) {
    if (r.sentePlayer == number || r.gotePlayer == number) ++count;
    // Returning false keeps every record unwritten.
    return false;
  });
  if (!read) return std::nullopt;
  return count;
}

PlayerNumberChange ReplacePlayerNumber(const std::string& idxPath, int oldNumber, int newNumber) {
  PlayerNumberChange change;
  // ConvertPlayerNumbers passes only 1..999, which fits the 16-bit fields.
  const auto to = static_cast<std::uint16_t>(newNumber);
  change.ok = ForEachIndexRecord(idxPath, true, [&](IndexRecord& r) {
    const bool sente = r.sentePlayer == oldNumber;
    const bool gote = r.gotePlayer == oldNumber;
    if (sente) r.sentePlayer = to;
    if (gote) r.gotePlayer = to;
    if (sente || gote) ++change.changed;
    return sente || gote;
  });
  return change;
}

ConversionResult ConvertPlayerNumbers(const std::string& idxPath, std::string_view oldText,
                                      std::string_view newText, bool checkNewNumber,
                                      UserMessages& messages) {
  // Checks run in a fixed order, empty fields first, then range, then equality, so each rejection
  // names its field; e.g. old "12" and new "12" pass the range checks and are refused on the new
  // field.
  if (Trim(oldText).empty()) {
    return Reject(messages, "\r変更前棋士番号を入力してください。", ConversionField::kOldNumber);
  }
  if (Trim(newText).empty()) {
    return Reject(messages, "\r変更後棋士番号を入力してください。", ConversionField::kNewNumber);
  }
  const std::optional<int> from = TypedNumber(oldText);
  if (!from)
    return Reject(messages, "\r1～999の数字を入力してください。", ConversionField::kOldNumber);
  const std::optional<int> to = TypedNumber(newText);
  if (!to)
    return Reject(messages, "\r1～999の数字を入力してください。", ConversionField::kNewNumber);
  if (*from == *to) {
    return Reject(messages, "\r変更前と変更後は別の数字を入力してください。",
                  ConversionField::kNewNumber);
  }
  // The count reads the whole .idx before the conversion pass, so a clash stops everything with
  // nothing written.
  if (checkNewNumber) {
    const std::optional<std::int64_t> inUse = CountGamesOfPlayer(idxPath, *to);
    if (!inUse) {
      ShowReadError(messages, idxPath);
      return {ConversionOutcome::kFailed, ConversionField::kNone, 0};
    }
    if (*inUse > 0) {
      messages.Show(MessageKind::kWarning, std::to_string(*inUse) + "件 の棋譜に" + "\r" +
                                               "変更後棋士番号が存在します。" + "\r\r" +
                                               "変換処理を中止します。");
      return {ConversionOutcome::kNewNumberInUse, ConversionField::kNewNumber, 0};
    }
  }
  const PlayerNumberChange change = ReplacePlayerNumber(idxPath, *from, *to);
  if (!change.ok) {
    // Records changed before the failure stay changed; the count says how many.
    ShowWriteError(messages, idxPath);
    // Passes the partial count on, as the .idx is already altered.
    return {ConversionOutcome::kFailed, ConversionField::kNone, change.changed};
  }
  messages.Show(MessageKind::kInformation,
                "\r" + std::to_string(change.changed) + "件 の棋譜の棋士番号を変換しました。");
  return {ConversionOutcome::kDone, ConversionField::kNone, change.changed};
}

}  // namespace sorvi
