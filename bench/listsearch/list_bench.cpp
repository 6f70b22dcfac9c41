// Prints the speed of the game list window on a database of a million games: preparing
// the window (totals over every entry and the first page's rows with their move counts)
// and showing pages anywhere in the list.
//   list_bench <empty work folder> [--plus]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/game_list.h"
#include "database/index_record.h"
#include "database/move_encoding.h"
#include "database/move_slots.h"
#include "database/plus_index_record.h"
#include "listsearch/list_paging.h"
#include "listsearch/list_row_source.h"
#include "listsearch/list_totals.h"
#include "million_database.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Processor time of this process in milliseconds: on a busy shared machine the wall
// clock also counts the time other programs had the processor.
double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Figures {
  double mean = 0;
  double worst = 0;
  double cpuMean = 0;
};

template <typename Step>
Figures Time(int rounds, Step step) {
  Figures f;
  const double cpuStart = CpuMilliseconds();
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    step(i);
    const double ms = Milliseconds(start);
    f.mean += ms / rounds;
    f.worst = std::max(f.worst, ms);
  }
  f.cpuMean = (CpuMilliseconds() - cpuStart) / rounds;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--plus") != 0)) {
    std::fprintf(stderr, "usage: list_bench <empty work folder> [--plus]\n");
    return 2;
  }
  const bool plus = argc == 3;
  const std::string idx = (std::filesystem::path(argv[1]) / "million.idx").string();
  const auto made = Clock::now();
  if (!bench::MakeMillionDatabase(idx, plus)) {
    std::fprintf(stderr, "cannot write the database in %s\n", argv[1]);
    return 1;
  }
  std::printf("database: %d %s games written in %.1f s\n", bench::kMillionGames,
              plus ? "plus" : "plain", Milliseconds(made) / 1000);
  DatabaseState state;
  state.idxPath = idx;
  state.kind = plus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  if (!LoadGameList(state) || state.gameList.size() != bench::kMillionGames) {
    std::fprintf(stderr, "the game list did not load\n");
    return 1;
  }
  const MasterTables masters;
  ListColumnModes modes;
  modes.westernDates = false;  // era dates cost more than western ones
  if (plus) modes.info = InfoMode::kRating;
  RecordedMessages messages;
  std::size_t shown = 0;
  std::string totals;
  const Figures prepare = Time(20, [&](int) {
    totals = TotalsLine(CountTotals(state.gameList));
    shown += PageRows(state, masters, 0, kListPageSize, modes, messages).size();
  });
  std::printf(
      "prepare the window: totals of %d games + first page: mean %.2f ms, worst %.2f ms "
      "(target <= 20 ms; processor time %.2f ms)\n",
      bench::kMillionGames, prepare.mean, prepare.worst, prepare.cpuMean);
  std::mt19937 random(99);
  std::uniform_int_distribution<int> page(0, ScrollMaximum(state.gameList.size()));
  const Figures pages = Time(200, [&](int) {
    const auto first = static_cast<std::size_t>(PageStartOfPage(page(random)) - 1);
    shown += PageRows(state, masters, first, kListPageSize, modes, messages).size();
  });
  std::printf(
      "show a page anywhere: 200 random pages, mean %.3f ms, worst %.3f ms "
      "(target <= 20 ms; processor time %.3f ms)\n",
      pages.mean, pages.worst, pages.cpuMean);
  std::vector<GameListEntry> copy = state.gameList;
  const Figures remove = Time(1, [&](int) { RemoveListEntries(copy, {500'000}); });
  std::printf("remove one entry from the list (renumbering): %.2f ms\n", remove.mean);
  for (const auto& m : messages.shown) std::fprintf(stderr, "message: %s\n", m.text.c_str());
  return shown > 0 && !totals.empty() && messages.shown.empty() ? 0 : 1;
}
