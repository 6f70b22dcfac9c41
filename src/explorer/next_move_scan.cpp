/*
 * Answers an explorer query by replaying games straight from the database files. StartsFor decides
 * once, per handicap, whether its games can reach the target at all. ScanNextMoves splits the
 * games at a block boundary, and two threads each run ScanRange with their own open files and
 * their own NextMoveCounter. The threads share only read-only data through ScanInput: the query,
 * the starts, the target key and the cancel flag. The later half's counter is appended to the
 * earlier half's so that game numbers stay ascending, and then Finish builds the table.
 */
#include "explorer/next_move_scan.h"

#include <algorithm>
#include <span>
#include <thread>
#include <vector>

#include "explorer/game_replay.h"

namespace sorvi {

namespace {

// Games read at a time: 1 MB of moves. The files are read (not mapped) so that a
// database rewritten meanwhile can only give a stale answer, never a fault.
constexpr std::int64_t kBlockGames = 2048;

// Per handicap: the start position, or nothing when no game of it can reach the target
// (its material differs, or the query wants another handicap).
std::vector<std::optional<KeyedPosition>> StartsFor(const ExplorerQuery& query) {
  const ExplorerPosition& t = query.position;
  const Material wanted = MaterialOf(t.board, t.sente, t.gote);
  std::vector<std::optional<KeyedPosition>> starts;
  for (int h = 0; h < kHandicapCount; ++h) {
    const ExplorerPosition start = HandicapStart(h);
    // An unset handicapIndex lets every handicap through; a set one leaves only that handicap's
    // start.
    const bool allowed = !query.handicapIndex || *query.handicapIndex == h;
    if (allowed && MaterialOf(start.board, start.sente, start.gote) == wanted) {
      starts.emplace_back(start);
    } else {
      starts.emplace_back(std::nullopt);
    }
  }
  return starts;
}

// Holds pointers into ScanNextMoves's own frame; they stay valid because the second thread is
// joined before that function returns.
struct ScanInput {
  std::string idxPath;
  const ExplorerQuery* query = nullptr;
  const std::vector<std::optional<KeyedPosition>>* starts = nullptr;
  PositionKey targetKey = 0;
  const std::atomic<bool>* cancel = nullptr;
};

// Games first..last - 1 (0-based) with their own open files; false when a read fails or
// the scan is cancelled.
bool ScanRange(const ScanInput& in, std::int64_t first, std::int64_t last, NextMoveCounter& out) {
  std::optional<RecordFile> idx = RecordFile::Open(in.idxPath, RecordFile::Access::kRead);
  std::optional<RecordFile> kif =
      RecordFile::Open(SiblingPath(in.idxPath, ext::kKif), RecordFile::Access::kRead);
  if (!idx || !kif) return false;
  std::optional<RecordFile> kf2 =
      RecordFile::Open(SiblingPath(in.idxPath, ext::kKf2), RecordFile::Access::kRead);
  // Sized for a full block once and reused; the last block of a range uses only its first n
  // records.
  std::vector<std::uint8_t> indexBlock(kBlockGames * kIdxRecordSize);
  std::vector<std::uint8_t> moveBlock(kBlockGames * kKifRecordSize);
  for (std::int64_t done = first; done < last; done += kBlockGames) {
    // The flag is read once per block, so a cancel takes effect after at most 2048 more games.
    if (in.cancel != nullptr && in.cancel->load(std::memory_order_relaxed)) return false;
    const std::int64_t n = std::min(kBlockGames, last - done);
    const auto indexBytes = static_cast<std::size_t>(n) * kIdxRecordSize;
    const auto moveBytes = static_cast<std::size_t>(n) * kKifRecordSize;
    // Game g (0-based) is .idx record g + 1 but .kif record g, since .idx record 0 is not a game;
    // an .idx read that comes up short fails the whole range.
    if (idx->ReadAt(static_cast<std::uint64_t>(done + 1) * kIdxRecordSize,
                    std::span(indexBlock).first(indexBytes)) != indexBytes) {
      return false;
    }
    // A .kif cut short ends the games it no longer holds.
    const std::size_t gotMoves = kif->ReadAt(static_cast<std::uint64_t>(done) * kKifRecordSize,
                                             std::span(moveBlock).first(moveBytes));
    // A partial last record is dropped by the integer division.
    const std::int64_t withMoves = static_cast<std::int64_t>(gotMoves / kKifRecordSize);
    for (std::int64_t i = 0; i < withMoves; ++i) {
      const IndexFacts facts = FactsOf(std::span<const std::uint8_t, kIdxRecordSize>(
          indexBlock.data() + i * static_cast<std::int64_t>(kIdxRecordSize), kIdxRecordSize));
      // A handicap outside the table would index past `starts`, so such a game is skipped.
      if (facts.handicap < 0 || facts.handicap >= kHandicapCount) continue;
      const std::optional<KeyedPosition>& start =
          (*in.starts)[static_cast<std::size_t>(facts.handicap)];
      if (!start) continue;
      // The .kf2 is optional: without it GameSlots gets a null file.
      GameSlots slots(moveBlock.data() + i * static_cast<std::int64_t>(kKifRecordSize),
                      kf2 ? &*kf2 : nullptr, facts.chainNumber);
      const std::optional<FoundNext> found = FindInGame(
          slots, *start, facts.handicap, in.query->position, in.targetKey, in.query->plyLimit);
      if (!found) continue;
      if (!found->move) {
        out.AddEnded();
        continue;
      }
      // The player credited is the one who moved from the target, taken from the side to move in
      // the query position.
      const int mover = in.query->position.toMove == 1 ? facts.sentePlayer : facts.gotePlayer;
      out.Add(
          {static_cast<std::int32_t>(done + i + 1), facts.result, facts.date, mover, found->slot},
          *found->move);
    }
  }
  return true;
}

}  // namespace

std::optional<NextMoveTable> ScanNextMoves(const std::string& idxPath, const ExplorerQuery& query,
                                           const std::atomic<bool>* cancel) {
  std::optional<RecordFile> idx = RecordFile::Open(idxPath, RecordFile::Access::kRead);
  if (!idx) return std::nullopt;
  // Record count less the non-game record 0, clamped so an empty file gives 0 games.
  const std::int64_t games =
      std::max<std::int64_t>(static_cast<std::int64_t>(idx->RecordCount(kIdxRecordSize)) - 1, 0);
  const std::vector<std::optional<KeyedPosition>> starts = StartsFor(query);
  const ScanInput in{idxPath, &query, &starts, KeyOf(query.position), cancel};
  NextMoveCounter early, late;
  // Rounded down to whole blocks: 10000 games give 5000, rounded to 4096, so the threads scan
  // 0..4095 and 4096..9999. Fewer than 4096 games give 0, and one thread scans them all.
  const std::int64_t half = games / 2 / kBlockGames * kBlockGames;
  bool lateOk = true;
  std::thread second;
  // lateOk is written by the thread and read only after the join.
  if (half > 0) second = std::thread([&] { lateOk = ScanRange(in, half, games, late); });
  const bool earlyOk = ScanRange(in, 0, half > 0 ? half : games, early);
  if (second.joinable()) second.join();
  if (!earlyOk || !lateOk) return std::nullopt;
  // late holds the higher game numbers, as Append requires, so each line's gameNumbers stays
  // ascending.
  early.Append(std::move(late));
  return std::move(early).Finish();
}

}  // namespace sorvi
