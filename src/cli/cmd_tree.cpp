// sorvi tree: the moves played next from a position, as the explorer window lists them.
#include <charconv>
#include <iostream>

#include "cli/commands.h"
#include "explorer/next_move_scan.h"
#include "explorer/position_index.h"

namespace sorvi::cli {
namespace {

// The command name used for the help lookup and in every error message.
constexpr std::string_view kCommand = "tree";

// Holds what the command line gives. plies starts at kDefaultExplorerPlies, and index is set only
// by --index.
struct TreeArgs {
  std::string path;
  std::optional<ExplorerPosition> position;
  int plies = kDefaultExplorerPlies;
  bool index = false;
};

std::optional<int> Plies(std::string_view text) {
  // "end" stands for the largest allowed count, kMostExplorerPlies.
  if (text == "end") return kMostExplorerPlies;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number from 1 to kMostExplorerPlies. "60x", "0" and "+5" are all
  // refused, the last one because from_chars reads no plus sign.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > kMostExplorerPlies) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> ParseTreeArgs(Args args, TreeArgs& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--index") {
      out.index = true;
    } else if (a == "--position" || a == "--plies") {
      // A value option given as the last word has no value and is refused before args[++i] would
      // read past the end.
      if (i + 1 >= args.size()) return a + " needs a value";
      const std::string& v = args[++i];
      if (a == "--plies") {
        const std::optional<int> n = Plies(v);
        if (!n) return "--plies takes a number from 1 to 512, or end";
        out.plies = *n;
        // The ply count is stored and the loop moves on, so the SFEN parsing below is reached only
        // for --position.
        continue;
      }
      SfenPositionResult p = ParseSfenPosition(v);
      if (!p.position) return "--position: " + p.error;
      out.position = p.position;
    } else if (a.starts_with("-")) {
      return "unknown option " + a;
    } else if (out.path.empty()) {
      out.path = a;
    } else {
      return "expected one database path, got also " + a;
    }
  }
  // Missing operands are checked after the loop, so the path and the options can come in any
  // order.
  if (out.path.empty()) return std::string("expected a database path (see --help)");
  if (!out.position) return std::string("expected --position SFEN");
  return std::nullopt;
}

}  // namespace

int RunTree(Args args) {
  if (WantsHelp(args)) return PrintHelp(kCommand);
  TreeArgs parsed;
  if (std::optional<std::string> error = ParseTreeArgs(args, parsed)) {
    return Fail(kCommand, *error, kUsage);
  }
  ExplorerQuery query;
  query.position = *parsed.position;
  query.plyLimit = parsed.plies;
  const std::string idx = IdxPathOf(parsed.path);
  std::optional<NextMoveTable> table;
  // The position index is used only for --index together with exactly kIndexedPlies. Any other
  // count always scans the database.
  if (parsed.index && query.plyLimit == kIndexedPlies) {
    std::optional<PositionIndex> index = PositionIndex::Open(idx);
    // A missing or unopenable index is built and then opened again. If either step fails, or the
    // query gives nothing, the scan below answers instead.
    if (!index && BuildPositionIndex(idx)) index = PositionIndex::Open(idx);
    if (index) table = index->Query(query);
  }
  if (!table) table = ScanNextMoves(idx, query);
  if (!table) return Fail(kCommand, "cannot read " + idx);
  // Each line holds the USI move, the number of games, sente wins, gote wins and other results,
  // separated by single spaces.
  for (const NextMoveLine& l : table->lines) {
    std::cout << UsiOf(l.move) << ' ' << l.games << ' ' << l.senteWins << ' ' << l.goteWins << ' '
              << l.others << '\n';
  }
  return kOk;
}

}  // namespace sorvi::cli
