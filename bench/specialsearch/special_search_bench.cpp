// Prints the speed of the duplicate search (by index fields, by fields refined by moves
// and by final position, by moves, by final position) and of the five unusual-game
// searches on a database of a million games.
//   special_search_bench <empty work folder>
// The games are prefixes of 20,000 generated games cut at different lengths, so nearly
// all differ; every 100th game repeats the one before it, index record included. The
// generated games end with the kings stepping about, so many are repetitions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "database/curiosity_search.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/duplicate_search.h"
#include "database/game_list.h"
#include "database/index_record.h"
#include "database/move_encoding.h"
#include "game_generator.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

constexpr int kGames = 1'000'000;
constexpr int kDistinctGames = 20'000;

class NoProgress : public Progress {
 public:
  void Report(const std::string&, long) override {}
};

double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

template <typename Make>
bool WriteRecords(const std::string& path, std::size_t recordSize, std::size_t first, int records,
                  Make make) {
  std::optional<RecordFile> file = RecordFile::Open(path, RecordFile::Access::kReadWrite);
  if (!file) return false;
  constexpr int kBlock = 4096;
  std::vector<std::uint8_t> block;
  for (int start = 0; start < records; start += kBlock) {
    const int n = std::min(kBlock, records - start);
    block.assign(static_cast<std::size_t>(n) * recordSize, 0);
    for (int i = 0; i < n; ++i)
      make(start + i, block.data() + static_cast<std::size_t>(i) * recordSize);
    if (!file->WriteAt((first + static_cast<std::size_t>(start)) * recordSize, block)) return false;
  }
  return true;
}

// Game i: which generated game, and how many of its moves are kept.
struct Source {
  int base;
  int cut;
};

Source SourceOf(int i) {
  if (i % 100 == 99) --i;  // the repeat of the game before
  return {i % kDistinctGames, i / kDistinctGames};
}

IndexRecord IndexOf(int i) {
  if (i % 100 == 99) --i;
  IndexRecord r;
  r.sentePlayer = static_cast<std::uint16_t>(i % 997);
  r.gotePlayer = static_cast<std::uint16_t>((i * 7) % 991);
  r.tournament = static_cast<std::uint16_t>(i % 50);
  r.gameInMatch = static_cast<std::uint16_t>(i % 7);
  r.year = static_cast<std::uint16_t>(1950 + i % 70);
  r.month = static_cast<std::uint16_t>(1 + i % 12);
  r.day = static_cast<std::uint16_t>(1 + i % 28);
  r.result = static_cast<std::uint16_t>(i % 9);
  r.opening = static_cast<std::uint16_t>(i % 40);
  return r;
}

bool MakeDatabase(const std::string& idx) {
  if (!CreatePlainFiles(idx)) return false;
  bench::GameGenerator generator(777);
  std::vector<MoveSlots> slots;
  for (int i = 0; i < kDistinctGames; ++i) slots.push_back(EncodeMoves(generator.Next()).slots);
  IndexHeader header;
  SetHeaderGameCount(header, kGames);
  const IndexBytes h = SerializeIndexHeader(header);
  bool ok = WriteRecords(idx, kIdxRecordSize, 0, 1,
                         [&](int, std::uint8_t* out) { std::memcpy(out, h.data(), h.size()); });
  ok = ok && WriteRecords(idx, kIdxRecordSize, 1, kGames, [&](int i, std::uint8_t* out) {
         const IndexBytes b = SerializeIndexRecord(IndexOf(i));
         std::memcpy(out, b.data(), b.size());
       });
  ok = ok && WriteRecords(SiblingPath(idx, ext::kKif), kKifRecordSize, 0, kGames,
                          [&](int i, std::uint8_t* out) {
                            const Source s = SourceOf(i);
                            MoveSlots game = slots[static_cast<std::size_t>(s.base)];
                            const int keep = std::max(0, CountMoves(game) - s.cut);
                            std::fill(game.begin() + keep, game.end(), MoveSlot{});
                            const SlotRecordBytes b = SerializeSlotRecord(game, 0);
                            std::memcpy(out, b.data(), b.size());
                          });
  return ok;
}

template <typename Run>
void Report(const char* what, double targetMs, Run run) {
  const auto start = Clock::now();
  const double cpu = CpuMilliseconds();
  const long found = run();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%-52s %8ld found, %8.0f ms, processor %8.0f ms (target <= %.0f ms)\n", what, found,
              wall, CpuMilliseconds() - cpu, targetMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: special_search_bench <empty work folder>\n");
    return 2;
  }
  const std::string idx = (std::filesystem::path(argv[1]) / "million.idx").string();
  const auto made = Clock::now();
  if (!MakeDatabase(idx)) {
    std::fprintf(stderr, "cannot write the database in %s\n", argv[1]);
    return 1;
  }
  std::printf("database of %d games written in %.0f ms\n", kGames,
              std::chrono::duration<double, std::milli>(Clock::now() - made).count());
  DatabaseState state;
  state.idxPath = idx;
  if (!LoadGameList(state)) return 1;
  NoProgress progress;

  const auto duplicates = [&](const char* what, double targetMs, auto choose) {
    DuplicateCriteria c;
    choose(c);
    Report(what, targetMs, [&] { return long{FindDuplicateGames(state, c, progress).sets}; });
  };
  duplicates("duplicates: players and date (sets)", 2000,
             [](auto& c) { c.sente = c.gote = c.date = true; });
  duplicates("duplicates: all seven index fields (sets)", 2000, [](auto& c) {
    c.sente = c.gote = c.date = c.result = c.tournament = c.gameInMatch = c.opening = c.handicap =
        true;
  });
  duplicates("duplicates: players refined by moves (sets)", 10000,
             [](auto& c) { c.sente = c.gote = c.moves = true; });
  duplicates("duplicates: players refined by final position (sets)", 10000,
             [](auto& c) { c.sente = c.gote = c.finalPosition = true; });
  duplicates("duplicates: moves (sets)", 10000, [](auto& c) { c.moves = true; });
  duplicates("duplicates: final position (sets)", 10000, [](auto& c) { c.finalPosition = true; });

  const struct {
    const char* what;
    CuriositySearch search;
    int moveCount;
  } kSearches[] = {
      {"repetitions (games)", CuriositySearch::kRepetition, 0},
      {"piece pillars (games)", CuriositySearch::kPiecePillar, 0},
      {"no pieces in hand at the end (games)", CuriositySearch::kNoHandEnd, 0},
      {"king captured (games)", CuriositySearch::kKingCapture, 0},
      {"more than 100 moves (games)", CuriositySearch::kMoveCount, 100},
  };
  for (const auto& s : kSearches) {
    Report(s.what, 10000, [&] {
      return static_cast<long>(
          RunCuriositySearch(s.search, state, s.moveCount, progress).hits.size());
    });
  }
  return 0;
}
