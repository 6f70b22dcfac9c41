// Prints the speed of the database operations that must stay fast: storing games,
// loading the game list of a million games, and loading one game; with --rebuild,
// sorting, de-duplicating and appending to a database of a million games instead; with
// --convert, converting 100,000 plain games to plus.
//   database_bench <empty work folder> [games to store, 50000 when not given]
//   database_bench --rebuild <empty work folder>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/game_list.h"
#include "database/load_game.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "game_generator.h"
#include "model/kif_data.h"
#include "conversion_bench.h"
#include "rebuild_bench.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

// Wall seconds since `since`, read from the steady clock so that a change of the system time
// cannot skew it.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of this process (user + system): on a busy shared machine the wall
// clock also counts the time other programs had the processor.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Stores `count` games into a plus database in one batched session and prints the rate with and
// without the final sync. The 1,000 games are generated before the clock starts, and game i reuses
// game i % 1000. For example, 50,000 stores write each prepared game 50 times.
bool StoreGames(const std::string& idx, int count, UserMessages& messages) {
  bench::GameGenerator generator(12345);
  std::vector<TKifData> games;
  games.reserve(1000);
  for (int i = 0; i < 1000; ++i) games.push_back(generator.Next());
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  DatabaseSession db(idx, DatabaseKind::kPlus);
  db.BatchAppends();
  for (int i = 0; i < count; ++i) {
    const TKifData& game = games[i % games.size()];
    // Encoding runs once per stored game, so its cost counts in the measured rate.
    EncodedMoves encoded = EncodeMoves(game);
    IndexRecord index;
    index.year = 2000;
    if (!StoreGame(db, index, encoded.slots, kAppendGame, false, messages)) return false;
    PlusIndexRecord plus;
    // Each game is written twice: first the plain record through StoreGame, then a plus index
    // record built from the same encoding and stored with its move block.
    ComposePlusIndexRecord("", "", index, encoded.storedMoves, game, plus);
    if (!StorePlusGame(db, plus, encoded.block, false, kAppendGame, messages)) return false;
  }
  // `stored` is read before Sync, so the first rate covers the appends alone; `s` adds the sync.
  const double stored = Seconds(start);
  const double cpu = CpuSeconds() - cpuStart;
  const bool synced = db.Sync(messages);
  const double s = Seconds(start);
  std::printf(
      "store: %d plus games in one session in %.3f s = %.0f games/s (target >= 50000; "
      "processor time %.3f s = %.0f games/s); with the final sync %.3f s\n",
      count, stored, count / stored, cpu, count / cpu, s);
  return synced;
}

// Writes a one-million-game index file directly as bytes and times LoadGameList on it. Record n
// lands at byte 32 * n, with slot 0 holding the header, so the buffer is (kGames + 1) * 32 =
// 32,000,032 bytes.
bool LoadList(const std::string& idx) {
  constexpr int kGames = 1'000'000;
  std::vector<std::uint8_t> bytes(32 * (kGames + 1));
  IndexHeader header;
  SetHeaderGameCount(header, kGames);
  const IndexBytes h = SerializeIndexHeader(header);
  std::copy(h.begin(), h.end(), bytes.begin());
  for (int n = 1; n <= kGames; ++n) {
    IndexRecord r;
    r.sentePlayer = static_cast<std::uint16_t>(n % 9999);
    r.year = static_cast<std::uint16_t>(1950 + n % 70);
    const IndexBytes b = SerializeIndexRecord(r);
    std::copy(b.begin(), b.end(), bytes.begin() + 32 * n);
  }
  if (!ReplaceFileContents(idx, bytes)) return false;
  DatabaseState state;
  state.idxPath = idx;
  // The result of this first load is ignored; only the second, timed load decides the return
  // value.
  LoadGameList(state);  // warm the page cache like a database opened before
  const auto start = Clock::now();
  const bool ok = LoadGameList(state);
  std::printf("game list: %zu games in %.3f s (target <= 0.1 s)\n", state.gameList.size(),
              Seconds(start));
  return ok;
}

// Stores one 120-move game, then times 5,000 loads through an open read session and 5,000 loads by
// path, printing each average in microseconds.
bool LoadOneGame(const std::string& idx, UserMessages& messages) {
  bench::GameGenerator generator(777);
  const TKifData game = generator.Next(120);
  EncodedMoves encoded = EncodeMoves(game);
  IndexRecord index;
  // `n` is the game's number from StoreGame. It is tested for emptiness before the loads
  // dereference it.
  const auto n =
      StoreGame(idx, DatabaseKind::kPlus, index, encoded.slots, kAppendGame, false, messages);
  PlusIndexRecord plus;
  if (!n || !StorePlusGame(idx, plus, encoded.block, false, kAppendGame, messages)) return false;
  constexpr int kRounds = 5000;
  TKifData loaded;
  DatabaseSession db(idx, DatabaseKind::kPlus, RecordFile::Access::kRead);
  auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  // Each round overwrites `loaded`, so after the loop it holds the last load. A moveCount of 120
  // shows that every move was read.
  for (int i = 0; i < kRounds; ++i) LoadGame(db, {*n, 0, 0, true, 0}, loaded, messages);
  std::printf(
      "load game: 120 moves with lists in %.1f us (target <= 50 us; processor time "
      "%.1f us), %d moves read\n",
      Seconds(start) / kRounds * 1e6, (CpuSeconds() - cpuStart) / kRounds * 1e6, loaded.moveCount);
  // Taken before the by-path loop, which loads into the same `loaded` again.
  const bool sessionOk = loaded.moveCount == 120;
  start = Clock::now();
  for (int i = 0; i < kRounds; ++i) {
    LoadGame(idx, DatabaseKind::kPlus, {*n, 0, 0, true, 0}, loaded, messages);
  }
  std::printf("load game by path (opens the files each time): %.1f us\n",
              Seconds(start) / kRounds * 1e6);
  return sessionOk && loaded.moveCount == 120;
}

}  // namespace

int main(int argc, char** argv) {
  // Each flag needs exactly one folder after it. Otherwise an argc of 3 means a folder and a game
  // count.
  if (argc == 3 && std::string(argv[1]) == "--rebuild") {
    return sorvi::bench::RunRebuildBench(argv[2]) ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--convert") {
    return sorvi::bench::RunConversionBench(argv[2]) ? 0 : 1;
  }
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr,
                 "usage: database_bench <empty work folder> [games to store]\n"
                 "       database_bench --rebuild <empty work folder>\n"
                 "       database_bench --convert <empty work folder>\n");
    return 2;
  }
  // std::atoi reads a count that is not a number as 0.
  const int storeCount = argc == 3 ? std::atoi(argv[2]) : 50'000;
  const std::filesystem::path folder = argv[1];
  RecordedMessages messages;
  const std::string stored = (folder / "stored.idx").string();
  const std::string listed = (folder / "listed.idx").string();
  // Plain and plus files are both created at `stored` before any step runs. The && chain stops at
  // the first failing step, so LoadOneGame appends to the database StoreGames filled, while
  // LoadList writes its own file.
  bool ok = CreatePlainFiles(stored) && CreatePlusFiles(stored) &&
            StoreGames(stored, storeCount, messages) && LoadOneGame(stored, messages) &&
            LoadList(listed);
  // Messages gathered by every step are printed even when a step failed.
  for (const auto& m : messages.shown) std::fprintf(stderr, "message: %s\n", m.text.c_str());
  return ok ? 0 : 1;
}
