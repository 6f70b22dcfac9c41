// sorvi find: the searches for unusual games (repetitions, piece pillars, empty hands,
// captured kings, move counts) from the command line.
#include <charconv>
#include <iostream>

#include "cli/commands.h"
#include "cli/game_lines.h"
#include "cli/listed_database.h"
#include "cli/list_names.h"
#include "database/curiosity_search.h"
#include "model/no_progress.h"

namespace sorvi::cli {
namespace {

constexpr std::string_view kCommand = "find";

std::optional<CuriositySearch> SearchOf(std::string_view flag) {
  if (flag == "--repetition") return CuriositySearch::kRepetition;
  if (flag == "--pillar") return CuriositySearch::kPiecePillar;
  if (flag == "--no-hand-end") return CuriositySearch::kNoHandEnd;
  if (flag == "--king-capture") return CuriositySearch::kKingCapture;
  if (flag == "--moves") return CuriositySearch::kMoveCount;
  return std::nullopt;
}

}  // namespace

int RunFind(Args args) {
  if (WantsHelp(args)) return PrintHelp(kCommand);
  std::optional<std::string> dat;
  const std::vector<std::string> rest = TakeDatOption(args, dat);
  std::optional<std::string> path;
  std::optional<CuriositySearch> search;
  int moveCount = 0;
  bool numbers = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--numbers") {
      numbers = true;
    } else if (const std::optional<CuriositySearch> s = SearchOf(a)) {
      if (search) return Fail(kCommand, "give one search only (see --help)", kUsage);
      search = s;
      if (*s == CuriositySearch::kMoveCount) {
        const std::optional<int> n = i + 1 < rest.size() ? ParseMoveCount(rest[++i]) : std::nullopt;
        if (!n) return Fail(kCommand, "--moves takes a number from -255 to 255", kUsage);
        moveCount = *n;
      }
    } else if (a.starts_with("-") || path) {
      return Fail(kCommand, "unexpected " + a + " (see --help)", kUsage);
    } else {
      path = a;
    }
  }
  if (!path || !search) return Fail(kCommand, "expected DB and a search (see --help)", kUsage);

  std::optional<DatabaseState> opened = OpenListedDatabase(kCommand, *path);
  if (!opened) return kFailed;
  DatabaseState& state = *opened;
  TerminalMessages messages;
  NoProgress quiet;
  const CuriositySearchResult found = RunCuriositySearch(*search, state, moveCount, quiet);
  if (found.readFailed) return Fail(kCommand, "cannot read the moves of " + state.idxPath);
  for (const std::string& m : CuriosityMessages(*search, found)) {
    PrintSjis(std::cerr, OneLine(m));
    std::cerr << "\n";
  }
  if (found.outOfMemory) return kFailed;
  if (numbers) {
    for (const GameListEntry& e : found.hits) {
      std::cout << e.recordNumber << ' ' << e.matchedPly << '\n';
    }
    return kOk;
  }
  ListNames names(ListDatFolder(dat, state.idxPath), state, messages);
  GameLinePrinter printer(state, names);
  for (const GameListEntry& e : found.hits) {
    printer.Print(e, e.matchedPly >= 0 ? "  move " + std::to_string(e.matchedPly) : "");
  }
  return kOk;
}

}  // namespace sorvi::cli
