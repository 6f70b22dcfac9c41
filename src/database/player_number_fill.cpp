/*
 * Fills zero player numbers in the .idx of a plus database from the sente and gote names in its
 * .ipx records, looked up in the player table. FillPlayerNumbers reads the whole index into memory
 * and walks the .ipx alongside it in blocks of 4096 records, changing the in-memory records. Only
 * when at least one changed does it serialize the header and every record and replace the .idx in
 * one call. PlayerNumberFillCommand wraps it with the open-database check, a confirmation and the
 * result message.
 */
#include "database/player_number_fill.h"

#include <optional>
#include <vector>

#include "database/database_backup.h"
#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/index_file.h"
#include "database/plus_index_record.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr char kCaption[] = "【 棋士番号設定中 】";
constexpr char kQuestion[] =
    "棋譜検索用の棋士番号を棋士名データより一括設定します。\r"
    "（ただし棋士番号が未設定で対局者名が入っている場合）\r\r"
    "【注：棋譜インポート後の対局者名登録用です。】";
constexpr long kProgressStep = 100;
constexpr std::size_t kBlockRecords = 4096;

// The number of the player named `field` (spaces removed); 0 when there is none.
int NumberOf(const PlayerTable& players, std::span<const char> field) {
  // An all-space or empty name yields 0 without a lookup.
  const std::string name = RemoveSpaces(BufferToText(field));
  return name.empty() ? 0 : PlayerNumberByName(players, name);
}

}  // namespace

PlayerNumberFill FillPlayerNumbers(const std::string& idxPath, const PlayerTable& players,
                                   Progress& progress) {
  PlayerNumberFill fill;
  std::optional<IndexFile> index = ReadIndexFile(idxPath);
  std::optional<RecordFile> ipx =
      RecordFile::Open(SiblingPath(idxPath, ext::kIpx), RecordFile::Access::kRead);
  if (!index || !ipx) {
    fill.ok = false;
    return fill;
  }
  progress.Report(kCaption, 0);
  std::vector<std::uint8_t> block(kBlockRecords * kIpxRecordSize);
  const std::size_t count = index->records.size();
  for (std::size_t first = 0; first < count; first += kBlockRecords) {
    // The last block is shorter: 10000 records read as 4096, 4096 and 1808.
    const std::size_t n = std::min(kBlockRecords, count - first);
    const std::span<std::uint8_t> bytes = std::span(block).first(n * kIpxRecordSize);
    // An .ipx shorter than the index fails the whole fill before anything is written.
    if (ipx->ReadAt(first * kIpxRecordSize, bytes) != bytes.size()) {
      fill.ok = false;
      return fill;
    }
    for (std::size_t i = 0; i < n; ++i) {
      IndexRecord& record = index->records[first + i];
      // Progress is reported at every 100th game, counting from 1.
      if ((first + i + 1) % kProgressStep == 0) {
        progress.Report(kCaption, static_cast<long>(first + i + 1));
      }
      // Both numbers set: the .ipx record is not even parsed.
      if (record.sentePlayer != 0 && record.gotePlayer != 0) continue;
      const PlusIndexRecord plus = ParsePlusIndexRecord(
          std::span<const std::uint8_t, 256>(bytes.data() + i * kIpxRecordSize, 256));
      bool changed = false;
      if (record.sentePlayer == 0) {
        // Only a positive lookup result is stored, so an unknown name leaves the side at 0.
        if (const int number = NumberOf(players, plus.senteName); number > 0) {
          record.sentePlayer = static_cast<std::uint16_t>(number);
          changed = true;
        }
      }
      if (record.gotePlayer == 0) {
        if (const int number = NumberOf(players, plus.goteName); number > 0) {
          record.gotePlayer = static_cast<std::uint16_t>(number);
          changed = true;
        }
      }
      // A record counts once even when both sides got a number.
      if (changed) ++fill.written;
    }
  }
  // No change means no write, and ok stays true.
  if (fill.written == 0) return fill;
  std::vector<std::uint8_t> out;
  out.reserve((count + 1) * kIdxRecordSize);
  const IndexBytes header = SerializeIndexHeader(index->header);
  out.insert(out.end(), header.begin(), header.end());
  for (const IndexRecord& record : index->records) {
    const IndexBytes bytes = SerializeIndexRecord(record);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  fill.ok = ReplaceFileContents(idxPath, out);
  // The count is reset on failure so the caller never reports changes that were not saved.
  if (!fill.ok) fill.written = 0;
  return fill;
}

bool PlayerNumberFillCommand(const DatabaseState& state, const PlayerTable& players,
                             Progress& progress, UserMessages& messages) {
  if (!RequireOpenDatabase(state, messages)) return false;
  if (!messages.Confirm(kQuestion, ConfirmButtons::kOkCancel)) return false;
  const PlayerNumberFill fill = FillPlayerNumbers(state.idxPath, players, progress);
  if (!fill.ok) {
    ShowWriteError(messages, Utf8ToSjisLossy(state.idxPath));
    return false;
  }
  // A run that changed nothing is still a success, shown with its own message.
  messages.Show(MessageKind::kInformation,
                fill.written > 0
                    ? "\r" + std::to_string(fill.written) + " 件のデータを更新しました。"
                    : std::string("\r更新データはありませんでした。"));
  return true;
}

}  // namespace sorvi
