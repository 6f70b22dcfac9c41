#include "tume01/mate_search.h"

#include "tume01/clock.h"
#include "tume01/dfpn.h"
#include "tume01/mate_table.h"

namespace sorvi::tume {
namespace {

constexpr int kMaxPvMoves = 4096;

SearchLimits LimitsOf(const MateOptions& options) {
  SearchLimits limits;
  limits.maxNodes = options.maxNodes;
  limits.stop = options.stop;
  if (options.timeLimitMs > 0) limits.deadline = MonotonicMilliseconds() + options.timeLimitMs;
  return limits;
}

MateStatus AbortStatus(const Dfpn& search) {
  return search.Cancelled() ? MateStatus::kCancelled : MateStatus::kUnknown;
}

}  // namespace

MateSolver::MateSolver(std::size_t tableMegabytes)
    : table_(std::make_unique<MateTable>(tableMegabytes)) {}

MateSolver::~MateSolver() = default;

void MateSolver::Clear() { table_->Clear(); }

MateResult MateSolver::Solve(const Position& root, const MateOptions& options) {
  MateResult result;
  Position pos = root;
  const Color attacker = pos.SideToMove();
  const Square king = pos.KingSquare(Opponent(attacker));
  if (king < 0) {
    result.status = MateStatus::kInvalid;
    return result;
  }
  Square takers[1];
  if (pos.AttackersOf(king, attacker, takers, 1) != 0) {
    result.status = MateStatus::kKingCapture;
    result.length = 1;
    result.pv.push_back(Move::Board(takers[0], king, false));
    return result;
  }
  if (options.stop && options.stop->load()) {
    result.status = MateStatus::kCancelled;
    return result;
  }
  table_->NewGeneration();
  const bool limited = options.maxDepth > 0;
  Dfpn search(*table_, attacker, limited, LimitsOf(options));
  const int maxPv = options.wantPv ? kMaxPvMoves : 1;
  if (!limited) {
    const ProbeResult r = search.SearchRoot(pos, kNoDepthLimit);
    result.nodes = search.Nodes();
    if (r.pn == 0) {
      result.status = MateStatus::kMate;
      result.pv = search.ExtractPv(pos, kNoDepthLimit, maxPv);
      result.length = options.wantPv ? int(result.pv.size()) : r.depth;
    } else if (r.dn == 0) {
      // A disproof that leaned on a repetition on the path may hide a mate.
      result.status = r.repetition ? MateStatus::kUnknown : MateStatus::kNoMate;
    } else {
      result.status = AbortStatus(search);
    }
    return result;
  }
  result.status = MateStatus::kNoMate;
  for (int depth = std::max(1, options.minDepth | 1); depth <= options.maxDepth; depth += 2) {
    const ProbeResult r = search.SearchRoot(pos, std::uint16_t(depth));
    if (r.pn == 0) {
      result.status = MateStatus::kMate;
      result.length = r.depth;
      result.pv = search.ExtractPv(pos, r.depth, maxPv);
      break;
    }
    if (r.dn != 0) {
      result.status = AbortStatus(search);
      break;
    }
  }
  result.nodes = search.Nodes();
  if (result.status == MateStatus::kMate && search.Aborted()) result.status = AbortStatus(search);
  return result;
}

const char* MateStatusName(MateStatus status) {
  switch (status) {
    case MateStatus::kMate:
      return "mate";
    case MateStatus::kNoMate:
      return "no mate";
    case MateStatus::kKingCapture:
      return "king can be taken";
    case MateStatus::kUnknown:
      return "unknown";
    case MateStatus::kCancelled:
      return "cancelled";
    case MateStatus::kInvalid:
      return "invalid position";
  }
  return "?";
}

}  // namespace sorvi::tume
