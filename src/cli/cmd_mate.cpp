/*
 * Solves a shogi mating problem given in SFEN on the command line and prints the result. ParseArgs
 * joins the non-option words into the SFEN and reads depth, node, time and hash limits. RunMate
 * parses the position, runs the solver with those limits and times the call. PrintLine turns a
 * found line into Japanese move text and USI notation. The exit code is kOk only for a found mate.
 */
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "matesolver/mate_line.h"
#include "matesolver/tume_board.h"
#include "tume01/clock.h"
#include "tume01/mate_search.h"
#include "tume01/sfen.h"
#include "tume01/solver_board.h"

namespace sorvi::cli {
namespace {

constexpr int kDefaultDepth = 15;
constexpr long kDefaultHashMegabytes = 64;
// 1 << 16 megabytes is the largest --hash value accepted.
constexpr long kMaxHashMegabytes = 1 << 16;

struct MateArgs {
  std::string sfen;
  int depth = kDefaultDepth;
  std::uint64_t nodes = 0;
  // Held in milliseconds, while --time is read in seconds.
  std::int64_t timeMs = 0;
  long hashMegabytes = kDefaultHashMegabytes;
};

// Accepts only a whole decimal from 0 to max. from_chars stops at the first non-digit, so end must
// reach the end of the text: "12x" fails, and so does "+12".
bool ParseCount(const std::string& text, long max, long& out) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    return false;
  }
  out = value;
  return true;
}

// The SFEN may come as one quoted argument or as its words.
std::optional<std::string> ParseArgs(Args args, MateArgs& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!a.starts_with("--")) {
      // Each word not starting with -- is a piece of the SFEN, joined with single spaces. The SFEN
      // given as four separate words builds the same string as one quoted argument.
      out.sfen += (out.sfen.empty() ? "" : " ") + a;
      continue;
    }
    // Every -- word takes the next word as its value, so that value is never read as part of the
    // SFEN.
    if (i + 1 >= args.size()) return a + " needs a value";
    const std::string& value = args[++i];
    long n = 0;
    // A known option with a non-numeric or out-of-range value falls to the branch below and
    // reports a bad value. --hash also rejects 0.
    if (a == "--depth" && ParseCount(value, 4095, n)) {
      out.depth = int(n);
    } else if (a == "--nodes" && ParseCount(value, 1L << 62, n)) {
      out.nodes = std::uint64_t(n);
    } else if (a == "--time" && ParseCount(value, 1L << 30, n)) {
      // Converts seconds to milliseconds: --time 30 gives 30000. The 1 << 30 cap keeps the product
      // well inside int64.
      out.timeMs = std::int64_t(n) * 1000;
    } else if (a == "--hash" && ParseCount(value, kMaxHashMegabytes, n) && n > 0) {
      out.hashMegabytes = n;
    } else if (a == "--depth" || a == "--nodes" || a == "--time" || a == "--hash") {
      return "bad value for " + a + ": " + value;
    } else {
      return "unknown option " + a;
    }
  }
  if (out.sfen.empty()) return std::string("expected a position in SFEN (see --help)");
  return std::nullopt;
}

// The root is copied into a SolverBoard so MateLineTexts can replay the line from it. Each move
// goes to solver coordinates and then to a move code, which is empty when DecodeSolverMove gives
// none.
void PrintLine(const tume::Position& root, const std::vector<tume::Move>& pv) {
  SolverBoard board{};
  tume::ToSolverBoard(root, board.data());
  std::vector<std::string> codes;
  std::string usi;
  for (tume::Move m : pv) {
    const tume::SolverAnswer a = tume::ToSolverAnswer(m);
    codes.push_back(DecodeSolverMove(a.from, a.to, a.promote).value_or(""));
    usi += (usi.empty() ? "" : " ") + tume::ToUsi(m);
  }
  // MateLineTexts takes the side to move as 1 for black and 2 otherwise.
  const Side first = root.SideToMove() == tume::kBlack ? 1 : 2;
  std::string japanese;
  for (const std::string& text : MateLineTexts(board, first, codes)) {
    japanese += (japanese.empty() ? "" : " ") + text;
  }
  std::cout << "line:   ";
  PrintSjis(std::cout, japanese);
  std::cout << "\nusi:    " << usi << "\n";
}

}  // namespace

int RunMate(Args args) {
  MateArgs m;
  if (const auto error = ParseArgs(args, m)) return Fail("mate", *error, kUsage);
  const tume::SfenResult parsed = tume::ParseSfen(m.sfen);
  if (!parsed.position) return Fail("mate", "bad SFEN: " + parsed.error, kUsage);

  tume::MateSolver solver(std::size_t(m.hashMegabytes));
  tume::MateOptions options;
  options.maxDepth = m.depth;
  options.maxNodes = m.nodes;
  options.timeLimitMs = m.timeMs;
  // The timing covers only Solve, not parsing.
  const std::int64_t start = tume::MonotonicMilliseconds();
  const tume::MateResult r = solver.Solve(*parsed.position, options);
  const std::int64_t elapsed = tume::MonotonicMilliseconds() - start;

  switch (r.status) {
    case tume::MateStatus::kInvalid:
      return Fail("mate", "the side not to move has no king on the board", kUsage);
    case tume::MateStatus::kKingCapture:
      return Fail("mate", "the side to move can take the king: not a position to solve", kUsage);
    case tume::MateStatus::kMate:
      std::cout << "result: mate in " << r.length << (r.length == 1 ? " ply\n" : " plies\n");
      PrintLine(*parsed.position, r.pv);
      // The mate is printed even when its length is not proved to be the shortest.
      std::cout << "shortest: " << (r.shortest ? "yes" : "not proved") << "\n";
      break;
    case tume::MateStatus::kNoMate:
      std::cout << "result: no mate";
      // A depth of 0 prints no bound.
      if (m.depth > 0) std::cout << " within " << m.depth << " plies";
      std::cout << "\n";
      break;
    case tume::MateStatus::kUnknown:
    case tume::MateStatus::kCancelled:
      // Unknown and cancelled both read as undecided. With depth 0, a repetition is named as a
      // further cause.
      std::cout << "result: undecided (node or time limit reached"
                << (m.depth == 0 ? ", or a repetition" : "") << ")\n";
      break;
  }
  std::cout << "nodes:  " << r.nodes << "\ntime:   " << elapsed << " ms\n";
  // Bad input has already returned kUsage above. Here no mate and undecided both give kFailed.
  return r.status == tume::MateStatus::kMate ? kOk : kFailed;
}

}  // namespace sorvi::cli
