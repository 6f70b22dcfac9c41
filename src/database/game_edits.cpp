/*
 * Deletes and swaps games of the open database, and checks free space before a rebuild.
 * DeleteGames reads the whole .idx and marks the games to drop. In a plus database it also gathers
 * the comment references of the deleted games. It then hands the surviving game numbers to
 * RewriteGames and releases the gathered comments only after that rewrite succeeds. SwapGames
 * exchanges one pair of records in each per-game file under an UndoJournal: every record it will
 * touch is registered with Keep before Begin, so a failure or a crash can put the old bytes back.
 */
#include "database/game_edits.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

#include "database/database_files.h"
#include "database/database_rebuild.h"
#include "database/file_messages.h"
#include "database/index_file.h"
#include "database/stored_comments.h"
#include "database/undo_journal.h"
#include "model/no_progress.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// A missing or unreadable file counts as 0 bytes, so the space estimate covers only the files that
// can be sized.
std::uint64_t SizeOrZero(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// Exchanges records a and b (0-based) of one file.
bool SwapRecords(RecordFile& file, std::uint64_t a, std::uint64_t b, std::size_t size) {
  // Both buffers are kKpfRecordSize long, so size must not exceed that; only the first size bytes
  // are used.
  std::array<std::uint8_t, kKpfRecordSize> first{};
  std::array<std::uint8_t, kKpfRecordSize> second{};
  const auto x = std::span(first).first(size);
  const auto y = std::span(second).first(size);
  // Both records are read before either is written, so the second write still has the original
  // bytes of record a. A short read or a failed write gives false, and a failure after the first
  // write leaves record b already changed for the caller's journal to restore.
  return file.ReadAt(a * size, x) == size && file.ReadAt(b * size, y) == size &&
         file.WriteAt(a * size, y) && file.WriteAt(b * size, x);
}

}  // namespace

bool EnoughSpaceForRebuild(const std::string& idxPath, DatabaseKind kind) {
  // Example: a 32 KB .idx and a 100 KB .kif need more than 132 KB plus 4096 bytes free.
  std::uint64_t needed = SizeOrZero(idxPath) + SizeOrZero(SiblingPath(idxPath, ext::kKif)) + 4096;
  if (kind == DatabaseKind::kPlus) {
    needed +=
        SizeOrZero(SiblingPath(idxPath, ext::kIpx)) + SizeOrZero(SiblingPath(idxPath, ext::kKpf));
  }
  fs::path folder = fs::path(idxPath).parent_path();
  // A bare file name has an empty parent path, and fs::space needs a directory, so the current
  // directory is queried instead.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  const fs::space_info info = fs::space(folder, ec);
  // A failed space query counts as not enough room, and equal space is not enough either.
  return !ec && info.available > needed;
}

std::vector<std::int32_t> SelectedGameNumbers(const DatabaseState& state) {
  std::vector<std::int32_t> games;
  for (const GameListEntry& e : state.gameList) {
    // Only the value 1 counts as selected; any other nonzero value is skipped.
    if (e.selected == 1) games.push_back(e.recordNumber);
  }
  return games;
}

bool DeleteGames(DatabaseState& state, const std::vector<std::int32_t>& games,
                 UserMessages& messages) {
  const std::optional<IndexFile> index = ReadIndexFile(state.idxPath);
  if (!index) {
    ShowReadError(messages, state.idxPath);
    return false;
  }
  const std::size_t count = index->records.size();
  // Indexed by game number, so slot 0 is unused; a number listed twice just sets the same flag
  // again.
  std::vector<bool> deleted(count + 1, false);
  for (std::int32_t n : games) {
    if (n >= 1 && static_cast<std::size_t>(n) <= count) deleted[static_cast<std::size_t>(n)] = true;
  }
  std::vector<std::int32_t> kept;
  CommentRefList freed;
  for (std::size_t n = 1; n <= count; ++n) {
    if (!deleted[n]) {
      kept.push_back(static_cast<std::int32_t>(n));
    } else if (state.kind == DatabaseKind::kPlus) {
      const std::optional<CommentRefList> refs = StoredGameComments(
          state.idxPath, static_cast<std::int32_t>(n), index->records[n - 1].chainNumber, messages);
      if (refs) freed.insert(freed.end(), refs->begin(), refs->end());
    }
  }
  // No listed number matched a game, so nothing is rewritten.
  if (kept.size() == count) return false;
  NoProgress progress;
  if (!RewriteGames(state.idxPath, state.kind, *index, kept, "", progress, messages)) return false;
  // Reached only after RewriteGames succeeded; on failure the comments stay allocated and still
  // belong to the old set.
  ReleaseComments(state.idxPath, freed, messages);
  state.gameCount = static_cast<std::int64_t>(kept.size());
  return true;
}

bool SwapGames(const std::string& idxPath, DatabaseKind kind, std::int32_t n, std::int32_t m,
               UserMessages& messages) {
  if (n <= 0 || m <= 0) return false;
  // Swapping a game with itself needs no writes.
  if (n == m) return true;
  struct Part {
    std::string_view extension;
    std::size_t size;
    std::uint64_t shift;  // .idx record n is game n; the others hold game n at n - 1
  };
  // Example: swapping game 3 touches .idx record 3 at offset 3 * kIdxRecordSize, and .kif record 2
  // at offset 2 * kKifRecordSize.
  std::vector<Part> parts = {{ext::kIdx, kIdxRecordSize, 0}, {ext::kKif, kKifRecordSize, 1}};
  if (kind == DatabaseKind::kPlus) {
    parts.push_back({ext::kIpx, kIpxRecordSize, 1});
    parts.push_back({ext::kKpf, kKpfRecordSize, 1});
  }
  // Both games or neither, in every file, even across a crash.
  UndoJournal journal(idxPath);
  for (const Part& part : parts) {
    const std::string path = SiblingPath(idxPath, part.extension);
    // Every record is registered before Begin, so the journal holds its current bytes before
    // anything is overwritten.
    journal.Keep(path, (static_cast<std::uint64_t>(n) - part.shift) * part.size, part.size);
    journal.Keep(path, (static_cast<std::uint64_t>(m) - part.shift) * part.size, part.size);
  }
  if (!journal.Begin(messages)) return false;
  for (const Part& part : parts) {
    const std::string path = SiblingPath(idxPath, part.extension);
    std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kReadWrite);
    const auto a = static_cast<std::uint64_t>(n) - part.shift;
    const auto b = static_cast<std::uint64_t>(m) - part.shift;
    if (!file || !SwapRecords(*file, a, b, part.size)) {
      // Restores the records already swapped in earlier files as well as any half-done pair in
      // this one.
      journal.RollBack();
      ShowWriteError(messages, path);
      return false;
    }
  }
  // If the journal cannot be closed, the swap is rolled back as well and reported as a write
  // error.
  if (!journal.Finish()) {
    journal.RollBack();
    ShowWriteError(messages, idxPath);
    return false;
  }
  return true;
}

}  // namespace sorvi
