/*
 * Reads and rewrites game header records in the .idx file, and in a plus database the matching
 * .ipx record, at offsets computed from the record number. Both writers register the byte ranges
 * they will touch with an UndoJournal and call Begin before opening the file for writing. They
 * call Finish after the writes and roll back when a write or Finish fails. The in-memory game list
 * changes only after the journal has finished, so a failed save leaves the list as it was.
 */
#include "listsearch/game_info_store.h"

#include <algorithm>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "database/master_game_players.h"
#include "database/plus_index_file.h"
#include "database/undo_journal.h"
#include "model/kif_data.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Record n starts at n * kIdxRecordSize, not (n - 1) * kIdxRecordSize, so the record-sized block
// at offset 0 is never read through ReadIndexAt, which rejects n <= 0.
std::uint64_t IdxOffset(std::int32_t n) { return static_cast<std::uint64_t>(n) * kIdxRecordSize; }

std::optional<IndexRecord> ReadIndexAt(RecordFile& file, std::int32_t n) {
  IndexBytes bytes{};
  // Numbers 0 and below, and a short read such as a record past the file's end, give nullopt
  // rather than a partly filled record.
  if (n <= 0 || file.ReadAt(IdxOffset(n), bytes) != bytes.size()) return std::nullopt;
  return ParseIndexRecord(bytes);
}

bool WriteIndexAt(RecordFile& file, std::int32_t n, const IndexRecord& record) {
  const IndexBytes bytes = SerializeIndexRecord(record);
  return file.WriteAt(IdxOffset(n), bytes);
}

// Rebuilds the entry's shown fields from the stored record but keeps what only the list knows: the
// record number, the matched ply and the mark.
GameListEntry FollowRecord(const GameListEntry& old, const IndexRecord& record) {
  GameListEntry entry = MakeGameListEntry(record, old.recordNumber, old.matchedPly);
  entry.selected = old.selected;
  return entry;
}

}  // namespace

std::optional<StoredGameHeader> ReadGameHeader(const DatabaseState& state, std::int32_t n,
                                               UserMessages& messages) {
  // A file that cannot be opened and a record that cannot be read lead to the same read-error
  // message.
  std::optional<RecordFile> idx = RecordFile::Open(state.idxPath, RecordFile::Access::kRead);
  std::optional<IndexRecord> index = idx ? ReadIndexAt(*idx, n) : std::nullopt;
  if (!index) {
    ShowReadError(messages, state.idxPath);
    return std::nullopt;
  }
  StoredGameHeader header{*index, {}};
  // Only the .idx record decides success; a failed .ipx read falls back to a zero record.
  if (state.kind == DatabaseKind::kPlus) {
    header.plus = ReadPlusIndexRecord(state.idxPath, n, messages).value_or(PlusIndexRecord{});
  }
  return header;
}

bool SaveGameHeader(DatabaseState& state, std::size_t listIndex, const StoredGameHeader& header,
                    const PlayerTable& players, UserMessages& messages) {
  // An index past the list's end writes nothing and shows no message.
  if (listIndex >= state.gameList.size()) return false;
  GameListEntry& entry = state.gameList[listIndex];
  const std::int32_t n = entry.recordNumber;
  const bool plus = state.kind == DatabaseKind::kPlus;
  const std::string ipxPath = SiblingPath(state.idxPath, ext::kIpx);

  // In a plus database the .ipx record is composed again from the edited index fields and the
  // player names, with -1 and an empty TKifData as its other arguments.
  PlusIndexRecord plusRecord = header.plus;
  if (plus) {
    const GamePlayerNames names = PlayerNamesOfGame(players, state.kind, header.index, plusRecord);
    const TKifData noMoves;
    ComposePlusIndexRecord(Trim(names.sente), Trim(names.gote), header.index, -1, noMoves,
                           plusRecord);
  }

  UndoJournal journal(state.idxPath);
  // The .idx record sits at n but the .ipx record at n - 1: for game 5 the journal keeps bytes
  // from 5 * kIdxRecordSize in the .idx and from 4 * kIpxRecordSize in the .ipx.
  journal.Keep(state.idxPath, IdxOffset(n), kIdxRecordSize);
  if (plus) journal.Keep(ipxPath, static_cast<std::uint64_t>(n - 1) * kIpxRecordSize, kIpxRecordSize);
  // Begin must succeed before either file is opened for writing; when it fails nothing is touched.
  if (!journal.Begin(messages)) return false;

  std::optional<RecordFile> idx = RecordFile::Open(state.idxPath, RecordFile::Access::kReadWrite);
  bool written = idx && WriteIndexAt(*idx, n, header.index);
  if (!written) ShowWriteError(messages, state.idxPath);
  // The .ipx is written only after the .idx write has succeeded.
  if (written && plus) written = WritePlusIndexRecord(state.idxPath, n, plusRecord, messages);
  // Any failed write or failed Finish restores the kept bytes, and the list entry stays unchanged.
  if (!written || !journal.Finish()) {
    journal.RollBack();
    return false;
  }
  entry = FollowRecord(entry, header.index);
  return true;
}

bool ApplyBatchChange(DatabaseState& state, const BatchChangeRecord& batch,
                      UserMessages& messages, Progress* progress) {
  // The journal keeps the stretch of the .idx between the first and last marked game.
  std::int32_t first = 0, last = 0;
  // Entries with record numbers below 1 are skipped, so first stays 0 until a real marked game is
  // seen: marks on records 7, 3 and 12 give first 3 and last 12.
  for (const GameListEntry& e : state.gameList) {
    if (!e.selected || e.recordNumber <= 0) continue;
    first = first == 0 ? e.recordNumber : std::min(first, e.recordNumber);
    last = std::max(last, e.recordNumber);
  }
  // With no marked game there is nothing to write, and this counts as success.
  if (first == 0) return true;
  UndoJournal journal(state.idxPath);
  // One span covers records first through last, the unmarked ones between them included: for 3 and
  // 12 it is ten records starting at 3 * kIdxRecordSize.
  journal.Keep(state.idxPath, IdxOffset(first), IdxOffset(last + 1) - IdxOffset(first));
  if (!journal.Begin(messages)) return false;

  std::optional<RecordFile> idx = RecordFile::Open(state.idxPath, RecordFile::Access::kReadWrite);
  bool ok = idx.has_value();
  // A copy is changed so that state.gameList is replaced only after the journal finishes.
  std::vector<GameListEntry> changed = state.gameList;
  for (std::size_t i = 0; ok && i < changed.size(); ++i) {
    // i % 1000 == 999 reports after each full thousand entries, passing the counts 1000, 2000 and
    // so on.
    if (progress != nullptr && i % 1000 == 999) progress->Report({}, static_cast<long>(i + 1));
    GameListEntry& entry = changed[i];
    if (!entry.selected || entry.recordNumber <= 0) continue;
    std::optional<IndexRecord> record = ReadIndexAt(*idx, entry.recordNumber);
    if (!record) continue;  // a list entry past the file's end is left alone
    ApplyBatchWords(batch, *record);
    // A failed write ends the loop through `ok` and leads to the roll-back below.
    ok = WriteIndexAt(*idx, entry.recordNumber, *record);
    entry = FollowRecord(entry, *record);
  }
  if (!ok || !journal.Finish()) {
    journal.RollBack();
    ShowWriteError(messages, state.idxPath);
    return false;
  }
  state.gameList = std::move(changed);
  return true;
}

}  // namespace sorvi
