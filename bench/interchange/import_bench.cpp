// Prints the speed of importing: a tagged file of 100,000 games into a new plus
// database, a folder of 10,000 KIF files and one of 2,000 KIF files with comments, each
// through one database session (gathering its appends). Each is measured whole (read +
// store) and reader-only (converted, played and indexed, not stored), so the two costs
// show apart; processor time is printed beside the wall time.
//   import_bench <empty work folder> [tagged games] [kif files]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_session.h"
#include "interchange/game_builder.h"
#include "interchange/import_commands.h"
#include "interchange/kif_reader.h"
#include "interchange/tagged_reader.h"
#include "interchange/text_file.h"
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

// Wall and processor time from construction; the processor time shows what a loaded
// machine hides in the wall time.
class Stopwatch {
 public:
  Stopwatch()
      : wall_(ClockSeconds(CLOCK_MONOTONIC)), cpu_(ClockSeconds(CLOCK_PROCESS_CPUTIME_ID)) {}
  // "<n> <unit> in <wall> s (processor <cpu> s) = <rate> <unit>/s"
  void Print(const char* what, int n, const char* unit, const char* target = "") const {
    const double wall = ClockSeconds(CLOCK_MONOTONIC) - wall_;
    const double cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_;
    std::printf("%s: %d %s in %.2f s (processor %.2f s) = %.0f %s/s, %.0f per processor s%s\n",
                what, n, unit, wall, cpu, n / wall, unit, n / cpu, target);
  }

 private:
  double wall_, cpu_;
};

class NoProgress : public Progress {
 public:
  void Report(const std::string&, long) override {}
};

std::vector<std::vector<bench::GeneratedMove>> MakeGames(int count) {
  bench::RecordGenerator generator(20240101);
  std::mt19937 lengths(7);
  std::vector<std::vector<bench::GeneratedMove>> games;
  long moves = 0;
  for (int i = 0; i < count; ++i) {
    games.push_back(generator.Next(std::uniform_int_distribution<int>(100, 140)(lengths)));
    moves += static_cast<long>(games.back().size());
  }
  std::printf("generated %d distinct games, %.1f moves on average\n", count,
              static_cast<double>(moves) / count);
  return games;
}

std::string CreatePlus(const fs::path& folder, const char* name) {
  const std::string idx = (folder / name).string();
  if (!CreatePlainFiles(idx) || !CreatePlusFiles(idx)) std::exit(1);
  return idx;
}

// Converts, plays and indexes every game of the lines without storing; returns how many
// could be played.
int ReadOnly(const std::vector<std::string>& lines, bool tagged, TKifData& game) {
  int played = 0;
  const auto play = [&](const ConvertedGame& converted) {
    ResetGameForHandicap(game, converted.header.handicap);
    if (!BuildGameFromConverted(converted, game)) return;
    IndexRecord index;
    PlusIndexRecord plus;
    BuildIndexRecords(converted.header, game, nullptr, index, plus);
    ++played;
  };
  if (!tagged) {
    play(ConvertKif(lines, kNow));
    return played;
  }
  for (const TaggedGameLines& block : SplitTaggedGames(lines)) {
    play(ParseTaggedGame(block.lines, kNow));
  }
  return played;
}

void BenchTagged(const fs::path& work, const std::vector<std::vector<bench::GeneratedMove>>& games,
                 int count) {
  const fs::path file = work / "games.kif";
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < count; ++i) out << bench::TaggedGameText(i, games[i % games.size()]);
  }
  TKifData game;
  const Stopwatch readOnly;
  const std::optional<TextLines> text = LoadTextLines(file.string());
  readOnly.Print("tagged, reader only", ReadOnly(text->lines, true, game), "games");

  ImportTarget target{CreatePlus(work, "tagged.idx"), DatabaseKind::kPlus, nullptr};
  DatabaseSession db(target.idxPath, target.kind);
  db.BatchAppends();
  target.session = &db;
  RecordedMessages messages;
  FileImportResult result;
  const Stopwatch whole;
  const int stored = ReadTextRecordFile(file.string(), target, game, messages, result, kNow);
  db.Sync(messages);
  whole.Print("tagged, imported into a new plus database", stored, "games", " (target >= 20000)");
}

void BenchKifFolder(const fs::path& work,
                    const std::vector<std::vector<bench::GeneratedMove>>& games, int count,
                    int commentEvery = 0) {
  const std::string name = commentEvery > 0 ? "kif_commented" : "kif";
  const fs::path folder = work / name;
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "game%05d.kif", i);
    std::ofstream(folder / file, std::ios::binary)
        << bench::KifFileText(i, games[i % games.size()], commentEvery);
  }
  if (commentEvery > 0) std::printf("(a comment every %d moves)\n", commentEvery);
  TKifData game;
  const Stopwatch readOnly;
  int played = 0;
  for (const std::string& path : FolderRecordFiles(folder.string(), false)) {
    played += ReadOnly(LoadTextLines(path)->lines, false, game);
  }
  readOnly.Print("kif folder, reader only", played, "files");

  RecordedMessages messages;
  NoProgress progress;
  const std::string idx = CreatePlus(work, (name + ".idx").c_str());
  DatabaseSession db(idx, DatabaseKind::kPlus);
  db.BatchAppends();
  ImportSession session{
      ImportTarget{idx, DatabaseKind::kPlus, nullptr, &db}, game, messages, progress, kNow, {}};
  const Stopwatch whole;
  ImportFolder(folder.string(), false, session);
  db.Sync(messages);
  whole.Print("kif folder, imported into a new plus database", session.summary.gamesStored, "files",
              commentEvery > 0 ? "" : " (target >= 3000)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: import_bench <empty work folder> [tagged games] [kif files]\n");
    return 2;
  }
  const fs::path work = argv[1];
  const int tagged = argc > 2 ? std::atoi(argv[2]) : 100'000;
  const int kifFiles = argc > 3 ? std::atoi(argv[3]) : 10'000;
  const auto games = MakeGames(2000);
  BenchTagged(work, games, tagged);
  BenchKifFolder(work, games, kifFiles);
  BenchKifFolder(work, games, kifFiles / 5, 10);
  return 0;
}
