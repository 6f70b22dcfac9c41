// Prints the speed of the game list's KIF export: 10,000 games of a plus database
// written as KIF files into one folder, and 2,000 games with a comment every ten moves.
// The games are imported first (not timed); their dates spread over the year, so that
// the file names of one day stay well within their 999.
//   export_bench <empty work folder> [games]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_session.h"
#include "database/game_list.h"
#include "interchange/kif_export.h"
#include "interchange/text_file.h"
#include "interchange/text_record_reader.h"
#include "model/text_helpers.h"
#include "record_generator.h"

namespace {

using namespace sorvi;
namespace fs = std::filesystem;

constexpr char kNow[] = "2024-01-01 00:00:00";

double ClockSeconds(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A date of 2001 for game `number`: (month, day), 28 days to a month.
std::string DateOf(int number) {
  return "2001/" + ZeroPad(number / 28 % 12 + 1, 2) + "/" + ZeroPad(number % 28 + 1, 2);
}

std::string CreatePlus(const fs::path& folder, const char* name) {
  const std::string idx = (folder / name).string();
  if (!CreatePlainFiles(idx) || !CreatePlusFiles(idx)) std::exit(1);
  return idx;
}

// A plus database of `count` generated games (KIF texts, with a comment every
// `commentEvery` moves when it is not 0).
DatabaseState MakeDatabase(const fs::path& work, const char* name, int count, int commentEvery) {
  bench::RecordGenerator generator(20240101);
  std::vector<std::vector<bench::GeneratedMove>> games;
  for (int i = 0; i < 500; ++i) games.push_back(generator.Next(120));
  DatabaseState state;
  state.idxPath = CreatePlus(work, (std::string(name) + ".idx").c_str());
  state.kind = DatabaseKind::kPlus;
  DatabaseSession db(state.idxPath, state.kind);
  db.BatchAppends();
  const ImportTarget target{state.idxPath, state.kind, nullptr, &db};
  TKifData game;
  RecordedMessages messages;
  for (int i = 0; i < count; ++i) {
    std::string text =
        bench::KifFileText(i, games[static_cast<std::size_t>(i) % games.size()], commentEvery);
    text.replace(text.find("2001/02/03"), 10, DateOf(i));
    FileImportResult result;
    ReadTextRecordLines(SplitLines(text), false, "bench.kif", target, game, messages, result, kNow);
  }
  db.Sync(messages);
  LoadGameList(state);
  return state;
}

void BenchExport(const fs::path& work, const char* name, int count, int commentEvery,
                 const char* target) {
  const DatabaseState state = MakeDatabase(work, name, count, commentEvery);
  const fs::path out = work / (std::string(name) + "_out");
  fs::create_directories(out);
  const MasterTables masters;
  RecordedMessages messages;
  const double wall = ClockSeconds(CLOCK_MONOTONIC);
  const double cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  KifExporter exporter(state, masters, out.string(), messages);
  int written = 0;
  for (const GameListEntry& entry : state.gameList) written += exporter.Export(entry) ? 1 : 0;
  const double w = ClockSeconds(CLOCK_MONOTONIC) - wall;
  const double c = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
  std::printf(
      "%s: %d of %zu games in %.2f s (processor %.2f s) = %.0f games/s, %.0f per "
      "processor s%s\n",
      name, written, state.gameList.size(), w, c, written / w, written / c, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: export_bench <empty work folder> [games]\n");
    return 2;
  }
  const fs::path work = argv[1];
  const int games = argc > 2 ? std::atoi(argv[2]) : 10'000;
  BenchExport(work, "kif_export", games, 0, " (target >= 5000)");
  BenchExport(work, "kif_export_commented", games / 5, 10, "");
  return 0;
}
