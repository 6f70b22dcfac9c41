// sorvi duplicates: the duplicate-game search of the main program from the command line.
#include <iostream>
#include <sstream>

#include "cli/commands.h"
#include "cli/game_lines.h"
#include "cli/listed_database.h"
#include "cli/list_names.h"
#include "database/duplicate_search.h"
#include "model/no_progress.h"

namespace sorvi::cli {
namespace {

constexpr std::string_view kCommand = "duplicates";

// "fields:LIST", "moves", "final" or "fields:LIST,moves|final".
std::optional<DuplicateCriteria> ParseBy(std::string_view by) {
  DuplicateCriteria c;
  const bool fields = by.starts_with("fields:");
  if (fields) by.remove_prefix(7);
  std::istringstream items{std::string(by)};
  std::string item;
  bool anyField = false;
  while (std::getline(items, item, ',')) {
    bool* box = item == "moves"        ? &c.moves
                : item == "final"      ? &c.finalPosition
                : !fields              ? nullptr
                : item == "sente"      ? &c.sente
                : item == "gote"       ? &c.gote
                : item == "tournament" ? &c.tournament
                : item == "game"       ? &c.gameInMatch
                : item == "date"       ? &c.date
                : item == "opening"    ? &c.opening
                : item == "result"     ? &c.result
                : item == "handicap"   ? &c.handicap
                                       : nullptr;
    if (box == nullptr) return std::nullopt;
    *box = true;
    anyField = anyField || (box != &c.moves && box != &c.finalPosition);
  }
  if (!c.Any() || (fields && !anyField)) return std::nullopt;
  return c;
}

}  // namespace

int RunDuplicates(Args args) {
  if (WantsHelp(args)) return PrintHelp(kCommand);
  std::optional<std::string> dat;
  const std::vector<std::string> rest = TakeDatOption(args, dat);
  std::optional<std::string> path;
  std::optional<DuplicateCriteria> criteria;
  bool numbers = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--numbers") {
      numbers = true;
    } else if (a == "--by") {
      if (i + 1 >= rest.size()) return Fail(kCommand, "--by needs a value", kUsage);
      criteria = ParseBy(rest[++i]);
      if (!criteria) return Fail(kCommand, "bad --by " + rest[i] + " (see --help)", kUsage);
    } else if (a.starts_with("-") || path) {
      return Fail(kCommand, "unexpected " + a + " (see --help)", kUsage);
    } else {
      path = a;
    }
  }
  if (!path || !criteria) return Fail(kCommand, "expected DB and --by (see --help)", kUsage);

  std::optional<DatabaseState> opened = OpenListedDatabase(kCommand, *path);
  if (!opened) return kFailed;
  DatabaseState& state = *opened;
  TerminalMessages messages;
  NoProgress quiet;
  const DuplicateSearchResult found = FindDuplicateGames(state, *criteria, quiet);
  if (found.readFailed) return Fail(kCommand, "cannot read the moves of " + state.idxPath);
  if (found.outOfMemory) return Fail(kCommand, OneLine(kSearchOutOfMemoryMessage));
  PrintSjis(std::cerr, OneLine(found.sets > 0 ? DuplicatesFoundMessage(found.sets)
                                              : std::string(kNoDuplicatesMessage)));
  std::cerr << "\n";
  if (numbers) {
    for (std::size_t i = 0; i < found.games.size(); ++i) {
      std::cout << found.setOf[i] << ' ' << found.games[i].recordNumber << '\n';
    }
    return kOk;
  }
  ListNames names(ListDatFolder(dat, state.idxPath), state, messages);
  GameLinePrinter printer(state, names);
  for (std::size_t i = 0; i < found.games.size(); ++i) {
    if (i == 0 || found.setOf[i] != found.setOf[i - 1]) {
      std::size_t size = 0;
      while (i + size < found.games.size() && found.setOf[i + size] == found.setOf[i]) ++size;
      std::cout << "set " << found.setOf[i] << " (" << size << " games)\n";
    }
    printer.Print(found.games[i]);
  }
  return kOk;
}

}  // namespace sorvi::cli
