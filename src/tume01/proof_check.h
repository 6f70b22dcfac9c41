// The last word before a mate is reported: walks the whole proof the table holds, from the
// root to every mate, and checks each step with the rules alone. Every attacker move must
// be a legal check, every defender reply at every node must lead to a checked proof, no
// branch may come back to a position on its own path, and the last move must mate
// without being a pawn drop. The table only guides the walk; nothing it says is believed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "tume01/dfpn.h"
#include "tume01/mate_table.h"
#include "tume01/position.h"
#include "tume01/types.h"

namespace sorvi::tume {

class ProofCheck {
 public:
  // Searches pos (either side to move) again until the table holds a proof of at most
  // `plies` plies; false when it found none. Called where the table lost a proof.
  using Prover = std::function<bool(Position& pos, std::uint16_t plies)>;

  // limited: the table keys results by plies left (the deepening search); otherwise
  // they are looked up without a limit. budget: nodes the walk may visit, 0: no limit;
  // the deadline and stop flag of `limits` end it too.
  ProofCheck(MateTable& table, Color attacker, bool limited, Prover prover, std::uint64_t budget,
             const SearchLimits& limits);

  // The length of the checked mate from pos (attacker to move) within maxPlies, or 0 when
  // the proof does not hold up (its broken entries are then taken out of the table).
  int Check(const Position& pos, int maxPlies);
  // The line of the last successful Check: shortest attacks, longest defences.
  std::vector<Move> Line(const Position& pos) const;
  // The walk stopped on its budget, the deadline or the stop flag, not on a broken proof.
  bool GaveUp() const { return gaveUp_; }
  // Table proofs the walk could not confirm and took out.
  std::uint64_t Refuted() const { return refuted_; }

 private:
  struct NodeKey {
    std::uint64_t key;
    std::uint32_t attacker;
    std::uint32_t defender;
    bool operator==(const NodeKey&) const = default;
  };
  struct NodeKeyHash {
    std::size_t operator()(const NodeKey& k) const {
      return std::size_t(k.key ^ (std::uint64_t(k.attacker) * 0x9E3779B97F4A7C15ull) ^
                         (std::uint64_t(k.defender) << 17));
    }
  };
  struct Checked {
    int length;  // plies to mate along the checked proof
    Move move;   // attacker nodes: the move that achieves it
  };

  NodeKey KeyOf(const Position& pos) const;
  int CheckAttack(Position& pos, int limit);              // 0: no checked proof
  int CheckDefence(Position& pos, int limit, Move last);  // -1: no checked proof
  int TryAttacks(Position& pos, int limit, const NodeKey& here);
  bool Step();
  // Takes the node's proofs of at most `limit` plies out of the table: they claimed what
  // the walk could not confirm.
  void Forget(const Position& pos, int limit);

  MateTable& table_;
  Color attacker_;
  Color defender_;
  bool limited_;
  Prover prover_;
  std::uint64_t budget_;
  SearchLimits limits_;
  std::uint64_t visited_ = 0;
  bool gaveUp_ = false;
  int tight_ = 0;  // inside a walk bounded by a proof found already
  int reproofs_ = 0;
  std::uint64_t refuted_ = 0;
  std::unordered_map<NodeKey, Checked, NodeKeyHash> proven_;
  std::unordered_map<NodeKey, int, NodeKeyHash> onPath_;
};

}  // namespace sorvi::tume
