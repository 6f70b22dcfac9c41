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
#include "game_generator.h"
#include "listsearch/list_paging.h"
#include "listsearch/list_row_source.h"
#include "listsearch/list_totals.h"

namespace {

using namespace sorvi;
using Clock = std::chrono::steady_clock;

constexpr int kGames = 1'000'000;
constexpr int kDistinctGames = 1000;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Writes `records` records of `recordSize` bytes, record i being make(i), in large blocks.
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

// A million games drawn from a thousand generated ones, with varied players, dates and
// results; written straight into the files as the store operations lay them out.
bool MakeDatabase(const std::string& idx, bool plus) {
  if (!CreatePlainFiles(idx) || (plus && !CreatePlusFiles(idx))) return false;
  bench::GameGenerator generator(4242);
  std::vector<EncodedMoves> encoded;
  for (int i = 0; i < kDistinctGames; ++i) encoded.push_back(EncodeMoves(generator.Next()));
  const auto indexOf = [](int i) {
    IndexRecord r;
    r.sentePlayer = static_cast<std::uint16_t>(i % 997);
    r.gotePlayer = static_cast<std::uint16_t>((i * 7) % 991);
    r.tournament = static_cast<std::uint16_t>(i % 50);
    r.year = static_cast<std::uint16_t>(1950 + i % 70);
    r.month = static_cast<std::uint16_t>(1 + i % 12);
    r.day = static_cast<std::uint16_t>(1 + i % 28);
    r.result = static_cast<std::uint16_t>(i % 9);
    r.opening = static_cast<std::uint16_t>(i % 40);
    return r;
  };
  IndexHeader header;
  SetHeaderGameCount(header, kGames);
  const IndexBytes h = SerializeIndexHeader(header);
  bool ok = WriteRecords(idx, kIdxRecordSize, 0, 1,
                         [&](int, std::uint8_t* out) { std::memcpy(out, h.data(), h.size()); });
  ok = ok && WriteRecords(idx, kIdxRecordSize, 1, kGames, [&](int i, std::uint8_t* out) {
         const IndexBytes b = SerializeIndexRecord(indexOf(i));
         std::memcpy(out, b.data(), b.size());
       });
  ok = ok && WriteRecords(SiblingPath(idx, ext::kKif), kKifRecordSize, 0, kGames,
                          [&](int i, std::uint8_t* out) {
                            const SlotRecordBytes b =
                                SerializeSlotRecord(encoded[i % kDistinctGames].slots, 0);
                            std::memcpy(out, b.data(), b.size());
                          });
  if (!plus) return ok;
  ok = ok && WriteRecords(SiblingPath(idx, ext::kIpx), kIpxRecordSize, 0, kGames,
                          [&](int i, std::uint8_t* out) {
                            PlusIndexRecord p;
                            p.senteRating = static_cast<std::uint16_t>(1500 + i % 500);
                            p.goteRating = static_cast<std::uint16_t>(1500 + i % 300);
                            p.moveCount = static_cast<std::uint16_t>(
                                CountMoves(encoded[i % kDistinctGames].slots));
                            const PlusIndexBytes b = SerializePlusIndexRecord(p);
                            std::memcpy(out, b.data(), b.size());
                          });
  ok = ok && WriteRecords(SiblingPath(idx, ext::kKpf), kKpfRecordSize, 0, kGames,
                          [&](int i, std::uint8_t* out) {
                            const BlockRecordBytes b =
                                SerializeBlockRecord(encoded[i % kDistinctGames].block, 0);
                            std::memcpy(out, b.data(), b.size());
                          });
  return ok;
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
  if (!MakeDatabase(idx, plus)) {
    std::fprintf(stderr, "cannot write the database in %s\n", argv[1]);
    return 1;
  }
  std::printf("database: %d %s games written in %.1f s\n", kGames, plus ? "plus" : "plain",
              Milliseconds(made) / 1000);
  DatabaseState state;
  state.idxPath = idx;
  state.kind = plus ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  if (!LoadGameList(state) || state.gameList.size() != kGames) {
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
      kGames, prepare.mean, prepare.worst, prepare.cpuMean);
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
