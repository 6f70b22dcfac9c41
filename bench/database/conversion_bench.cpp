/*
 * Builds a plain database of generated games in the given folder, then times its conversion to a
 * plus database in wall and processor time and checks the result. MakePlain must succeed first,
 * because ConvertToPlus reads the files it leaves at `idx`. Afterwards CheckDatabase must report a
 * plus database that holds exactly as many games as were stored.
 */
#include "conversion_bench.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "database/database_check.h"
#include "database/database_session.h"
#include "database/master_players.h"
#include "database/move_encoding.h"
#include "database/move_storage.h"
#include "database/plus_conversion.h"
#include "game_generator.h"

namespace sorvi::bench {

namespace {

using Clock = std::chrono::steady_clock;

class Quiet : public Progress {
 public:
  // Drops every progress report, so no printing is counted in the timed conversion.
  void Report(const std::string&, long) override {}
};

double CpuNow() {
  timespec t{};
  // Processor time of the whole process (user and system) in seconds. It leaves out the time other
  // programs had the processor.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A plain database of `count` generated games, some of them past 256 moves.
bool MakePlain(const std::string& idx, int count, UserMessages& messages) {
  if (!CreatePlainFiles(idx)) return false;
  GameGenerator generator(4242);
  std::vector<EncodedMoves> games;
  for (int i = 0; i < 1000; ++i)
    games.push_back(EncodeMoves(generator.Next(i % 100 == 0 ? 300 : 0)));
  DatabaseSession db(idx, DatabaseKind::kPlus);  // overflow as a copy keeps it
  db.BatchAppends();
  for (int i = 0; i < count; ++i) {
    IndexRecord index;
    index.year = static_cast<std::uint16_t>(1950 + i % 70);
    index.sentePlayer = static_cast<std::uint16_t>(i % 3);
    if (!StoreGame(db, index, games[i % games.size()].slots, kAppendGame, false, messages)) {
      return false;
    }
  }
  return db.Sync(messages);
}

}  // namespace

bool RunConversionBench(const std::filesystem::path& folder) {
  constexpr int kGames = 100'000;
  RecordedMessages messages;
  const std::string idx = (folder / "plain.idx").string();
  if (!MakePlain(idx, kGames, messages)) return false;
  PlayerTable players;
  // Gives player 1 a category and names. MakePlain sets sentePlayer to i % 3 (0 to 2), so some
  // games refer to this entry.
  players.entries[1].category = 'A';
  players.entries[1].kanji = "A";
  players.entries[1].shortName = "A";
  Quiet progress;
  const auto wall = Clock::now();
  const double cpu = CpuNow();
  const bool ok = ConvertToPlus(idx, players, progress, messages);
  std::printf("convert: %d plain games to plus in %.2f s (target <= 5 s; processor time %.2f s)\n",
              kGames, std::chrono::duration<double>(Clock::now() - wall).count(), CpuNow() - cpu);
  DatabaseState state;
  return ok && CheckDatabase(idx, state, messages) == CheckResult::kPlus &&
         state.gameCount == kGames;
}

}  // namespace sorvi::bench
