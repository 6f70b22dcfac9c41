/*
 * Sorts a database, or drops its duplicate games, by building a permutation of game numbers and
 * passing it to RewriteGames. For duplicates, the sorted order is scanned for runs of neighbours
 * whose index fields agree. Move lists are read, through one read-only session, only within such
 * runs, and each later game whose moves match an earlier one in its run is flagged. Flagged places
 * are left out of the kept list. In a plus database their comment references are collected first
 * and released only after the rewrite succeeds.
 */
#include "database/database_sort.h"

#include <new>
#include <vector>

#include "database/database_rebuild.h"
#include "database/file_messages.h"
#include "database/index_file.h"
#include "database/move_storage.h"
#include "database/stored_comments.h"

namespace sorvi {

namespace {

const std::string kSortCaption = "【 ソート中 】";
const std::string kDuplicateCaption = "【 重複棋譜削除中 】";

// The index of a database small enough to sort; nullopt after a message.
std::optional<IndexFile> SortableIndex(const std::string& idxPath, UserMessages& messages) {
  std::optional<IndexFile> index = ReadIndexFile(idxPath);
  if (!index) {
    ShowReadError(messages, idxPath);
  } else if (index->records.size() > kMaxSortedGames) {
    messages.Show(MessageKind::kWarning, TooManyGamesToSortText());
    return std::nullopt;
  }
  return index;
}

bool SameFields(const IndexRecord& a, const IndexRecord& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         a.sentePlayer == b.sentePlayer && a.gotePlayer == b.gotePlayer &&
         a.tournament == b.tournament && a.gameInMatch == b.gameInMatch && a.opening == b.opening &&
         a.result == b.result && a.handicap == b.handicap && a.subTournament == b.subTournament;
}

// Equal up to and including the slot that ends the list.
bool SameMoves(const MoveSlots& a, const MoveSlots& b) {
  // Slots after the one whose destination is 0 are not compared: two three-move games are equal
  // once slots 0 to 3 match, slot 3 ending both lists.
  for (int k = 0; k < kSlotCount; ++k) {
    if (!(a[k] == b[k])) return false;
    if (a[k].destination == 0) return true;
  }
  return true;
}

// Flags the later copies within one run of sorted places [first, last) whose index
// fields agree. A game whose moves cannot be read is never taken for a copy.
void FlagCopiesInRun(DatabaseSession& db, const IndexFile& index,
                     const std::vector<std::int32_t>& sorted, std::size_t first, std::size_t last,
                     std::vector<bool>& flagged) {
  // Each game of the run is read once. Game numbers start at 1, hence records[n - 1].
  std::vector<std::optional<MoveSlots>> moves;
  for (std::size_t p = first; p < last; ++p) {
    const std::int32_t n = sorted[p];
    moves.push_back(
        ReadMoveSlots(db, n, index.records[static_cast<std::size_t>(n - 1)].chainNumber));
  }
  for (std::size_t k = 0; k < moves.size(); ++k) {
    // A game already flagged is not used as a reference: it equals an earlier game, which has
    // already been compared with the rest of the run.
    if (flagged[first + k] || !moves[k]) continue;
    for (std::size_t l = k + 1; l < moves.size(); ++l) {
      if (!flagged[first + l] && moves[l] && SameMoves(*moves[k], *moves[l])) {
        flagged[first + l] = true;
      }
    }
  }
}

// flagged[p]: sorted place p holds a copy of an earlier game.
std::vector<bool> FlagCopies(const std::string& idxPath, const IndexFile& index,
                             const std::vector<std::int32_t>& sorted) {
  std::vector<bool> flagged(sorted.size(), false);
  // One read-only session serves the whole scan, so each file is opened once.
  DatabaseSession db(idxPath, DatabaseKind::kPlain, RecordFile::Access::kRead);
  const auto record = [&](std::size_t p) {
    return index.records[static_cast<std::size_t>(sorted[p] - 1)];
  };
  std::size_t first = 0;
  // p runs up to sorted.size() so that the last run is closed too. With fields A, A, B, the run
  // [0, 2) is checked at p = 2, and at p = 3 the single game [2, 3) is skipped.
  for (std::size_t p = 1; p <= sorted.size(); ++p) {
    if (p < sorted.size() && SameFields(record(p - 1), record(p))) continue;
    if (p - first > 1) FlagCopiesInRun(db, index, sorted, first, p, flagged);
    first = p;
  }
  return flagged;
}

}  // namespace

std::string TooManyGamesToSortText() {
  return "\r棋譜件数が" + std::to_string(kMaxSortedGames) +
         "件を超えているため\r\rソートできません。";
}

bool SortDatabase(const std::string& idxPath, DatabaseKind kind, SortOrder order,
                  Progress& progress, UserMessages& messages) {
  const std::optional<IndexFile> index = SortableIndex(idxPath, messages);
  if (!index) return false;
  progress.Report(kSortCaption, 0);
  return RewriteGames(idxPath, kind, *index, SortPermutation(index->records, order), kSortCaption,
                      progress, messages);
}

std::optional<std::int64_t> RemoveDuplicates(const std::string& idxPath, DatabaseKind kind,
                                             SortOrder order, Progress& progress,
                                             UserMessages& messages) {
  const std::optional<IndexFile> index = SortableIndex(idxPath, messages);
  if (!index) return std::nullopt;
  progress.Report(kSortCaption, 0);
  const std::vector<std::int32_t> sorted = SortPermutation(index->records, order);
  progress.Report(kDuplicateCaption, 0);
  std::vector<bool> flagged;
  // The move lists and flags of a large database may not fit in memory; the database is then left
  // unchanged.
  try {
    flagged = FlagCopies(idxPath, *index, sorted);
  } catch (const std::bad_alloc&) {
    messages.Show(MessageKind::kError, "\rメモリ不足のため処理できません。");
    return std::nullopt;
  }
  std::vector<std::int32_t> kept;
  CommentRefList freed;
  // kept stays in sorted order, and the first game of each group of equal games is always kept.
  for (std::size_t p = 0; p < sorted.size(); ++p) {
    const std::int32_t n = sorted[p];
    if (!flagged[p]) {
      kept.push_back(n);
    } else if (kind == DatabaseKind::kPlus) {
      const int chain = index->records[static_cast<std::size_t>(n - 1)].chainNumber;
      // Comment references are read while the old set is still in place, under the old game number
      // and chain. A game whose references cannot be read adds none.
      const std::optional<CommentRefList> refs = StoredGameComments(idxPath, n, chain, messages);
      if (refs) freed.insert(freed.end(), refs->begin(), refs->end());
    }
  }
  if (!RewriteGames(idxPath, kind, *index, kept, kDuplicateCaption, progress, messages)) {
    return std::nullopt;
  }
  // Runs only after the rewrite has succeeded; if it failed, the database is as before and its
  // comments stay allocated.
  ReleaseComments(idxPath, freed, messages);
  return static_cast<std::int64_t>(sorted.size() - kept.size());
}

}  // namespace sorvi
