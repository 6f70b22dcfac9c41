#include "tume01/proof_check.h"

#include <algorithm>

#include "tume01/clock.h"
#include "tume01/movegen.h"

namespace sorvi::tume {
namespace {

// Re-searches allowed per check: each one is a whole search of a lost sub-proof.
constexpr int kMaxReproofs = 2000;

}  // namespace

ProofCheck::ProofCheck(MateTable& table, Color attacker, bool limited, Prover prover,
                       std::uint64_t budget, const SearchLimits& limits)
    : table_(table),
      attacker_(attacker),
      defender_(Opponent(attacker)),
      limited_(limited),
      prover_(std::move(prover)),
      budget_(budget),
      limits_(limits) {}

ProofCheck::NodeKey ProofCheck::KeyOf(const Position& pos) const {
  return {pos.Key(), pos.HandOf(attacker_).Bits(), pos.HandOf(defender_).Bits()};
}

bool ProofCheck::Step() {
  ++visited_;
  if ((budget_ && visited_ > budget_) ||
      (limits_.stop && limits_.stop->load(std::memory_order_relaxed)) ||
      ((visited_ & 1023) == 0 && limits_.deadline != 0 &&
       MonotonicMilliseconds() >= limits_.deadline)) {
    gaveUp_ = true;
  }
  return !gaveUp_;
}

int ProofCheck::Check(const Position& root, int maxPlies) {
  gaveUp_ = false;
  Position pos = root;
  if (pos.SideToMove() != attacker_ || pos.KingSquare(defender_) < 0) return 0;
  return CheckAttack(pos, maxPlies);
}

int ProofCheck::CheckAttack(Position& pos, int limit) {
  if (limit < 1 || !Step()) return 0;
  const NodeKey here = KeyOf(pos);
  if (const auto it = proven_.find(here); it != proven_.end() && it->second.length <= limit) {
    return it->second.length;
  }
  // A branch that comes back to its own path proves nothing.
  if (onPath_.count(here)) return 0;
  onPath_.emplace(here, 0);
  int length = TryAttacks(pos, limit, here);
  if (length == 0 && !gaveUp_ && tight_ == 0 && prover_ && reproofs_ < kMaxReproofs) {
    // The table may have lost (or never kept) this part of the proof: search it again.
    ++reproofs_;
    onPath_.erase(here);
    const bool proved = prover_(pos, limited_ ? std::uint16_t(limit) : kNoDepthLimit);
    onPath_.emplace(here, 0);
    if (proved && !gaveUp_) length = TryAttacks(pos, limit, here);
  }
  onPath_.erase(here);
  if (length == 0 && !gaveUp_ && tight_ == 0) Forget(pos, limit);
  return length;
}

int ProofCheck::TryAttacks(Position& pos, int limit, const NodeKey& here) {
  MoveList checks;
  GenerateChecks(pos, checks);
  const std::uint16_t childDepth = limited_ ? std::uint16_t(limit - 1) : kNoDepthLimit;
  // Checks the table calls proved, the shortest claim first.
  struct Candidate {
    Move move;
    int claimed;
  };
  std::vector<Candidate> candidates;
  for (Move m : checks) {
    const Piece taken = pos.DoMove(m);
    const NodeKey child = KeyOf(pos);
    // What this walk confirmed already is only an upper bound (it may have been walked
    // with more plies to spare); a shorter proof in the table still gets its chance.
    int claimed = -1;
    if (const auto it = proven_.find(child); it != proven_.end() && it->second.length < limit) {
      claimed = it->second.length;
    } else {
      const ProbeResult r =
          table_.Probe(pos.Key(), pos.HandOf(attacker_), pos.HandOf(defender_), childDepth, false);
      if (r.pn == 0) {
        claimed = r.depth;
      } else if (!HasEvasion(pos)) {
        claimed = 0;
      }
    }
    pos.UndoMove(m, taken);
    if (claimed >= 0 && claimed <= limit - 1) candidates.push_back({m, claimed});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.claimed < b.claimed; });
  Checked best{0, Move()};
  for (const Candidate& c : candidates) {
    if (best.length != 0 && c.claimed + 1 >= best.length) break;
    // Once one check holds, the others only have to beat it: failing that bound says
    // nothing against their entries.
    if (best.length != 0) ++tight_;
    const Piece taken = pos.DoMove(c.move);
    const int replies = CheckDefence(pos, best.length ? best.length - 2 : limit - 1, c.move);
    pos.UndoMove(c.move, taken);
    if (best.length != 0) --tight_;
    if (gaveUp_) return 0;
    if (replies >= 0 && (best.length == 0 || replies + 1 < best.length)) {
      best = {replies + 1, c.move};
    }
  }
  if (best.length == 0) return 0;
  proven_[here] = best;
  return best.length;
}

int ProofCheck::CheckDefence(Position& pos, int limit, Move last) {
  if (limit < 0 || !Step()) return -1;
  // The check itself must be legal: the attacker's king is not left in check, and the
  // defender's king is in check.
  if (pos.InCheck(attacker_) || !pos.InCheck(defender_)) return -1;
  const NodeKey here = KeyOf(pos);
  if (const auto it = proven_.find(here); it != proven_.end() && it->second.length <= limit) {
    return it->second.length;
  }
  MoveList replies;
  GenerateEvasions(pos, replies);
  if (replies.empty()) {
    // Mate, unless it was given by dropping a pawn.
    if (last.IsDrop() && last.Dropped() == kPawn) return -1;
    proven_[here] = {0, Move()};
    return 0;
  }
  if (limit < 2 || onPath_.count(here)) return -1;
  onPath_.emplace(here, 0);
  int longest = 0;
  for (Move m : replies) {
    const Piece taken = pos.DoMove(m);
    const int length = CheckAttack(pos, limit - 1);
    pos.UndoMove(m, taken);
    if (length == 0) {
      longest = -1;
      break;
    }
    longest = std::max(longest, length);
  }
  onPath_.erase(here);
  if (longest < 0) {
    if (!gaveUp_ && tight_ == 0) Forget(pos, limit);
    return -1;
  }
  proven_[here] = {longest + 1, Move()};
  return longest + 1;
}

void ProofCheck::Forget(const Position& pos, int limit) {
  ++refuted_;
  table_.ForgetProof(pos.Key(), pos.HandOf(attacker_), pos.HandOf(defender_),
                     std::uint16_t(std::min<int>(limit, kNoDepthLimit)));
}

std::vector<Move> ProofCheck::Line(const Position& root) const {
  std::vector<Move> line;
  Position pos = root;
  while (true) {
    const auto it = proven_.find(KeyOf(pos));
    if (it == proven_.end() || it->second.length == 0) break;
    Move next = it->second.move;
    if (pos.SideToMove() == defender_) {
      // The reply that holds out longest; among equals the first generated.
      MoveList replies;
      GenerateEvasions(pos, replies);
      int longest = -1;
      for (Move m : replies) {
        const Piece taken = pos.DoMove(m);
        const auto child = proven_.find(KeyOf(pos));
        const int length = child == proven_.end() ? -1 : child->second.length;
        pos.UndoMove(m, taken);
        if (length > longest) {
          longest = length;
          next = m;
        }
      }
    }
    if (next.IsNone()) break;
    line.push_back(next);
    pos.DoMove(next);
  }
  return line;
}

}  // namespace sorvi::tume
