// Prints the speed of importing: a tagged file of 100,000 games into a new plus
// database, and a folder of 10,000 KIF files, each through one database session. Each is measured
// whole (read + store) and reader-only (converted, played and indexed, not stored), so the two
// costs show apart.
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

double Seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
  double start = Seconds();
  const std::optional<TextLines> text = LoadTextLines(file.string());
  const int played = ReadOnly(text->lines, true, game);
  double s = Seconds() - start;
  std::printf("tagged, reader only: %d games played in %.2f s = %.0f games/s\n", played, s,
              played / s);

  ImportTarget target{CreatePlus(work, "tagged.idx"), DatabaseKind::kPlus, nullptr};
  DatabaseSession db(target.idxPath, target.kind);
  target.session = &db;
  RecordedMessages messages;
  FileImportResult result;
  start = Seconds();
  const int stored = ReadTextRecordFile(file.string(), target, game, messages, result, kNow);
  db.Sync(messages);
  s = Seconds() - start;
  std::printf(
      "tagged, imported into a new plus database: %d games in %.2f s = %.0f games/s "
      "(target >= 20000)\n",
      stored, s, stored / s);
}

void BenchKifFolder(const fs::path& work,
                    const std::vector<std::vector<bench::GeneratedMove>>& games, int count) {
  const fs::path folder = work / "kif";
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "game%05d.kif", i);
    std::ofstream(folder / name, std::ios::binary)
        << bench::KifFileText(i, games[i % games.size()]);
  }
  TKifData game;
  double start = Seconds();
  int played = 0;
  for (const std::string& path : FolderRecordFiles(folder.string(), false)) {
    played += ReadOnly(LoadTextLines(path)->lines, false, game);
  }
  double s = Seconds() - start;
  std::printf("kif folder, reader only: %d files played in %.2f s = %.0f files/s\n", played, s,
              played / s);

  RecordedMessages messages;
  NoProgress progress;
  const std::string idx = CreatePlus(work, "folder.idx");
  DatabaseSession db(idx, DatabaseKind::kPlus);
  ImportSession session{
      ImportTarget{idx, DatabaseKind::kPlus, nullptr, &db}, game, messages, progress, kNow, {}};
  start = Seconds();
  ImportFolder(folder.string(), false, session);
  db.Sync(messages);
  s = Seconds() - start;
  std::printf(
      "kif folder, imported into a new plus database: %d files in %.2f s = %.0f files/s "
      "(target >= 3000)\n",
      session.summary.gamesStored, s, session.summary.gamesStored / s);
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
  return 0;
}
