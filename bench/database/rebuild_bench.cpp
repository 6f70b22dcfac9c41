/*
 * Times sorting, duplicate removal and appending on generated plain databases of 1,000,000 and
 * 100,000 games. WriteDatabase writes both files straight from serialized records. RunRebuildBench
 * runs the steps in order on the big database, and each step runs only if the earlier one
 * succeeded. The final count must equal 1,100,000 less the removed duplicates.
 */
#include "rebuild_bench.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_sort.h"
#include "database/game_copy.h"
#include "database/index_record.h"
#include "database/move_encoding.h"
#include "game_generator.h"

namespace sorvi::bench {

namespace {

using Clock = std::chrono::steady_clock;

class Quiet : public Progress {
 public:
  void Report(const std::string&, long) override {}
};

// Both clocks start at construction, so a Timer declared just before a step measures that step.
// Print flushes stdout so each line appears as soon as its step ends.
struct Timer {
  Clock::time_point wall = Clock::now();
  double cpu = CpuNow();
  static double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  void Print(const char* what, double target) const {
    const double s = std::chrono::duration<double>(Clock::now() - wall).count();
    std::printf("%s: %.2f s (target <= %.0f s; processor time %.2f s)\n", what, s, target,
                CpuNow() - cpu);
    std::fflush(stdout);
  }
};

// A plain database of `count` games with random dates and players; every tenth game
// repeats an earlier one exactly (index fields and moves), for the duplicate removal.
bool WriteDatabase(const std::string& idx, int count, std::uint32_t seed) {
  GameGenerator generator(seed);
  std::vector<SlotRecordBytes> moves;
  for (int i = 0; i < 1000; ++i)
    moves.push_back(SerializeSlotRecord(EncodeMoves(generator.Next(120)).slots, 0));
  std::mt19937 random(seed);
  std::vector<IndexRecord> records(static_cast<std::size_t>(count));
  std::vector<std::uint16_t> pattern(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    IndexRecord& r = records[static_cast<std::size_t>(i)];
    // A copy takes both the index record and the move pattern of a random earlier game, which may
    // itself be a copy. Games 0 to 9 are never copies, so an earlier game always exists.
    if (i >= 10 && i % 10 == 0) {
      const auto earlier = std::uniform_int_distribution<int>(0, i - 1)(random);
      r = records[static_cast<std::size_t>(earlier)];
      pattern[static_cast<std::size_t>(i)] = pattern[static_cast<std::size_t>(earlier)];
      continue;
    }
    // Draws come in a fixed order from a seeded engine, so the same seed writes the same database
    // on every run.
    r.year = static_cast<std::uint16_t>(1950 + random() % 70);
    r.month = static_cast<std::uint16_t>(1 + random() % 12);
    r.day = static_cast<std::uint16_t>(1 + random() % 28);
    r.sentePlayer = static_cast<std::uint16_t>(1 + random() % 3000);
    r.gotePlayer = static_cast<std::uint16_t>(1 + random() % 3000);
    r.tournament = static_cast<std::uint16_t>(random() % 100);
    r.result = static_cast<std::uint16_t>(random() % 3);
    pattern[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(random() % moves.size());
  }
  std::vector<std::uint8_t> idxBytes;
  // The header fills the first record-sized slot, hence one slot more than there are games.
  idxBytes.reserve((records.size() + 1) * kIdxRecordSize);
  IndexHeader header;
  SetHeaderGameCount(header, static_cast<std::uint32_t>(count));
  const IndexBytes h = SerializeIndexHeader(header);
  idxBytes.insert(idxBytes.end(), h.begin(), h.end());
  for (const IndexRecord& r : records) {
    const IndexBytes b = SerializeIndexRecord(r);
    idxBytes.insert(idxBytes.end(), b.begin(), b.end());
  }
  std::optional<RecordFile> kif = RecordFile::Create(SiblingPath(idx, ext::kKif));
  if (!kif) return false;
  std::vector<std::uint8_t> block;
  std::uint64_t written = 0;
  for (int i = 0; i < count; ++i) {
    const SlotRecordBytes& m = moves[pattern[static_cast<std::size_t>(i)]];
    block.insert(block.end(), m.begin(), m.end());
    // Move records are buffered and written in chunks of at least 8 MiB (8 << 20 bytes), plus a
    // partial chunk at the last game. `written` holds the file offset of the next chunk.
    if (block.size() >= (8u << 20) || i + 1 == count) {
      if (!kif->WriteAt(written, block)) return false;
      written += block.size();
      block.clear();
    }
  }
  // The index is replaced only after the move file has closed successfully.
  return kif->Close() && ReplaceFileContents(idx, idxBytes);
}

}  // namespace

bool RunRebuildBench(const std::filesystem::path& folder) {
  const std::string big = (folder / "million.idx").string();
  const std::string added = (folder / "added.idx").string();
  Timer made;
  if (!WriteDatabase(big, 1'000'000, 4242) || !WriteDatabase(added, 100'000, 99)) return false;
  made.Print("generate 1,000,000 + 100,000 games", 60);
  RecordedMessages messages;
  Quiet progress;
  Timer sort;
  bool ok = SortDatabase(big, DatabaseKind::kPlain, SortOrder::kDescending, progress, messages);
  sort.Print("sort 1,000,000 games", 10);
  Timer duplicates;
  std::int64_t removed = -1;  // -1: the removal failed
  if (ok) {
    removed = RemoveDuplicates(big, DatabaseKind::kPlain, SortOrder::kAscending, progress, messages)
                  .value_or(-1);
  }
  duplicates.Print("remove duplicates of 1,000,000 games", 15);
  std::printf("  %lld duplicates removed\n", static_cast<long long>(removed));
  Timer append;
  ok = removed >= 0 && AppendDatabase(added, big, DatabaseKind::kPlain, progress, messages).ok;
  append.Print("append 100,000 games to the sorted database", 3);
  DatabaseState state;
  // For example, 50,000 removed duplicates means 1,050,000 games are expected after the append.
  const std::int64_t expected = 1'100'000 - removed;
  if (ok &&
      (CheckDatabase(big, state, messages) != CheckResult::kPlain || state.gameCount != expected)) {
    std::fprintf(stderr, "the result holds %lld games, not %lld\n",
                 static_cast<long long>(state.gameCount), static_cast<long long>(expected));
    ok = false;
  }
  for (const auto& m : messages.shown) std::fprintf(stderr, "message: %s\n", m.text.c_str());
  return ok;
}

}  // namespace sorvi::bench
