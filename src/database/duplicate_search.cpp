/*
 * Finds sets of alike games in the open game list by one of three paths picked from the checked
 * boxes. The index-field path sorts list positions by the chosen fields and numbers runs of equal
 * neighbours as groups. When moves or final position are also checked, GroupRefiner then splits
 * each group into sets. The two whole-game paths instead sort by the moves bytes or by the final
 * position part and number runs of equal keys. Every path ends with a sorted permutation and a
 * parallel array of set numbers, 0 meaning no set, which Collect turns into the result list.
 */
#include "database/duplicate_search.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "database/final_position.h"
#include "database/first_move_records.h"
#include "database/position_containment.h"

namespace sorvi {

const char kNoDatabaseForSearchMessage[] = "\rSorvi形式の棋譜ファイルが読み込まれていません。";
const char kChooseDuplicateFieldsMessage[] = "\rチェック項目を選択して下さい！";
const char kNoDuplicatesMessage[] = "\r重複棋譜はありませんでした。";
const char kSearchOutOfMemoryMessage[] = "\rメモリ不足のため処理できません。";

// The count goes in as plain decimal digits after the leading carriage return, so 12 sets give
// "\r12" followed by the fixed suffix.
std::string DuplicatesFoundMessage(std::int64_t sets) {
  return "\r" + std::to_string(sets) + "組の重複棋譜がありました。";
}

// FindDuplicateGames returns an empty result without reading anything when this is false.
bool DuplicateCriteria::Any() const {
  return sente || gote || date || result || tournament || gameInMatch || opening || handicap ||
         moves || finalPosition;
}

// Moves win over final position when players and date are both unchecked, so moves plus final
// position with neither gives kMoves and positions are not compared. Any player or date box sends
// everything to kIndexFields, where moves or position only refine groups, and so do secondary
// fields checked alone.
DuplicateMethod ChooseDuplicateMethod(const DuplicateCriteria& c) {
  const bool indexed = c.Players() || c.date;
  if (c.moves && !indexed) return DuplicateMethod::kMoves;
  if (c.finalPosition && !indexed) return DuplicateMethod::kFinalPosition;
  return DuplicateMethod::kIndexFields;
}

// False exactly when ChooseDuplicateMethod picks a whole-game path: moves alone gives false, moves
// with date gives true, and nothing checked gives true.
bool SecondaryFieldsEnabled(bool players, bool date, bool moves, bool finalPosition) {
  return !((moves || finalPosition) && !players && !date);
}

namespace {

const char kSortingLabel[] = "【 ソート中 】";
const char kSearchingLabel[] = "【 重複棋譜検索中 】";
const char kFinalPositionsLabel[] = "【 最終図確認中 】";
const char kMovesLabel[] = "【 棋譜手順確認中 】";

// Progress is reported once per 100 entries handled, not for every entry.
constexpr long kProgressEvery = 100;

using Record = std::span<const std::uint8_t, kKifRecordSize>;
using Positions = std::vector<std::uint32_t>;  // list positions in sorted order

// Month and day take the last four decimal digits, so comparing these numbers orders dates as the
// calendar does.
std::int32_t DateOf(const GameListEntry& e) { return e.year * 10000 + e.month * 100 + e.day; }

// The moves of a record as compared: the bytes before the first zero.
std::string_view MovesOf(Record r) {
  // strnlen stops at the record size, so a record without a zero byte compares all its bytes; the
  // view points into the mapped records and is valid only while they are.
  const auto* bytes = reinterpret_cast<const char*>(r.data());
  return std::string_view(bytes, strnlen(bytes, r.size()));
}

// The order of the index-field sort: newest date first, then players, then the other
// chosen fields ascending.
class FieldOrder {
 public:
  explicit FieldOrder(const DuplicateCriteria& c) : c_(c) {}

  // A strict ordering over the checked fields only, date descending and the rest ascending; when
  // every checked field is equal neither entry comes first, and the stable sort then keeps list
  // order.
  bool Before(const GameListEntry& a, const GameListEntry& b) const {
    if (c_.date && DateOf(a) != DateOf(b)) return DateOf(a) > DateOf(b);
    if (c_.sente && a.sentePlayer != b.sentePlayer) return a.sentePlayer < b.sentePlayer;
    if (c_.gote && a.gotePlayer != b.gotePlayer) return a.gotePlayer < b.gotePlayer;
    if (c_.tournament && a.tournament != b.tournament) return a.tournament < b.tournament;
    if (c_.gameInMatch && a.gameInMatch != b.gameInMatch) return a.gameInMatch < b.gameInMatch;
    if (c_.opening && a.opening != b.opening) return a.opening < b.opening;
    if (c_.result && a.result != b.result) return a.result < b.result;
    if (c_.handicap && a.handicap != b.handicap) return a.handicap < b.handicap;
    return false;
  }
  // Derived from Before, so the sort and the grouping can never disagree about which entries are
  // equal.
  bool Same(const GameListEntry& a, const GameListEntry& b) const {
    return !Before(a, b) && !Before(b, a);
  }

 private:
  // Held by reference, so the criteria passed in must outlive this order.
  const DuplicateCriteria& c_;
};

// Sets numbered along the sorted order, entries listed set by set: the games of set 1
// first. Within a set the sorted order is kept.
void Collect(const std::vector<GameListEntry>& list, const Positions& sorted,
             const std::vector<std::int32_t>& setAt, std::int32_t sets,
             DuplicateSearchResult& out) {
  out.sets = sets;
  // With no set, games and setOf stay empty.
  if (sets == 0) return;
  std::vector<std::uint32_t> order;
  for (std::uint32_t k = 0; k < sorted.size(); ++k) {
    if (setAt[k] != 0) order.push_back(k);
  }
  // Grouping by set number with a stable sort keeps the sorted order inside each set; setAt
  // [0,1,1,0,2,1] gives order [1,2,5,4], so set 1 lists entries 1, 2 and 5 before set 2's entry 4.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return setAt[a] < setAt[b]; });
  out.games.reserve(order.size());
  out.setOf.reserve(order.size());
  for (const std::uint32_t k : order) {
    // sorted[k] maps the sorted index back to the list position.
    out.games.push_back(list[sorted[k]]);
    out.setOf.push_back(setAt[k]);
  }
}

// Adjacent sorted entries that `same` finds equal form a set.
template <typename Same>
std::int32_t NumberAdjacent(const Positions& sorted, Same same, std::vector<std::int32_t>& setAt) {
  // Each run of neighbours that `same` joins gets the next number, its first member numbered at
  // the first match. Entries without an equal neighbour keep 0. With matches 0-1, 1-2 and 3-4
  // among five entries, setAt becomes [1,1,1,2,2] and 2 is returned. Only neighbours are compared,
  // so `same` must agree with the sort.
  std::int32_t sets = 0;
  setAt.assign(sorted.size(), 0);
  for (std::size_t k = 1; k < sorted.size(); ++k) {
    if (!same(sorted[k - 1], sorted[k])) continue;
    if (setAt[k - 1] == 0) setAt[k - 1] = ++sets;
    setAt[k] = setAt[k - 1];
  }
  return sets;
}

// Hashes the position part for the class map; memcpy reads each 8-byte word without needing
// alignment.
struct PositionPartHash {
  std::size_t operator()(const std::array<std::uint8_t, kPositionPartSize>& p) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    // For the 100-byte part this mixes twelve words, bytes 0 to 95.
    for (std::size_t i = 0; i + 8 <= p.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p.data() + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    // The last four bytes, which for the 100-byte part are exactly those the word loop left out.
    std::uint32_t tail;
    std::memcpy(&tail, p.data() + p.size() - 4, 4);
    return static_cast<std::size_t>((h ^ tail) * 0xC4CEB9FE1A85EC53ull);
  }
};

// Pieces on the board and in the hands. A position can hold one with more pieces
// only; with as many, only an equal one.
int PieceTotal(const ScratchPosition& p) {
  // Each non-zero square 1..81 counts once, and hand counts of kinds 1..8 add their values; index
  // 0 of board and hands is not counted.
  int total = 0;
  for (int s = 1; s <= 81; ++s) total += p.board[s] != 0;
  for (int kind = 1; kind <= 8; ++kind) total += p.sente[kind] + p.gote[kind];
  return total;
}

// Within one group of equal index fields: entry i (in sorted order) that has no set
// yet takes every later entry without a set that it matches. Matching moves are equal,
// so classes of equal moves replace the pairwise comparison.
class GroupRefiner {
 public:
  GroupRefiner(const std::vector<GameListEntry>& list, const FirstMoveRecords& records,
               bool byMoves)
      : list_(list), records_(records), byMoves_(byMoves) {}

  // `run` holds the list positions of one group and `setAt` the matching slice; `sets` is shared
  // by every group, so set numbers stay unique over the whole search.
  void Refine(std::span<const std::uint32_t> run, std::span<std::int32_t> setAt,
              std::int32_t& sets) {
    if (byMoves_) {
      RefineByMoves(run, setAt, sets);
    } else {
      RefineByFinalPosition(run, setAt, sets);
    }
  }

 private:
  // Classes of equal moves; members of a class of two or more share a set, numbered in
  // the order of the classes' first members.
  void RefineByMoves(std::span<const std::uint32_t> run, std::span<std::int32_t> setAt,
                     std::int32_t& sets) {
    // The members are cleared per group so their storage is reused; classOf_ is resized, not
    // cleared, because each of its entries is written below.
    movesClass_.clear();
    classOf_.resize(run.size());
    classSize_.clear();
    for (std::size_t p = 0; p < run.size(); ++p) {
      // A class id is the class count when its moves are first seen, so ids follow first
      // appearance.
      const auto [it, added] = movesClass_.try_emplace(
          MovesOf(records_.Record(list_[run[p]].recordNumber)), classSize_.size());
      if (added) classSize_.push_back(0);
      classOf_[p] = it->second;
      ++classSize_[it->second];
    }
    classSet_.assign(classSize_.size(), 0);
    // Moves A, B, A, C, B with three sets already numbered give classes 0,1,0,2,1 and sizes 2,2,1;
    // A's games get set 4, B's set 5, and C's game stays 0.
    for (std::size_t p = 0; p < run.size(); ++p) {
      const std::size_t c = classOf_[p];
      if (classSize_[c] < 2) continue;
      if (classSet_[c] == 0) classSet_[c] = ++sets;
      setAt[p] = classSet_[c];
    }
  }

  // Containment is no equivalence, so the pairs are tried in order; only positions with
  // more pieces need a containment test, those with as many are equal or no match.
  void RefineByFinalPosition(std::span<const std::uint32_t> run, std::span<std::int32_t> setAt,
                             std::int32_t& sets) {
    finals_.clear();
    totals_.clear();
    positionClass_.clear();
    classOf_.resize(run.size());
    members_.clear();
    // Turns true once any piece total differs from the first game's; with all totals equal only
    // exact matches are possible and the containment pass is skipped.
    bool mixed = false;
    for (std::size_t p = 0; p < run.size(); ++p) {
      const GameListEntry& e = list_[run[p]];
      finals_.push_back(FinalPosition(records_.Record(e.recordNumber), e.handicap));
      totals_.push_back(PieceTotal(finals_.back()));
      mixed = mixed || totals_.back() != totals_.front();
      // Games with identical board and hands share a class, and members_ lists each class's run
      // positions in ascending order.
      const auto [it, added] =
          positionClass_.try_emplace(KeyOf(finals_.back()).position, members_.size());
      if (added) members_.emplace_back();
      classOf_[p] = it->second;
      members_[it->second].push_back(p);
    }
    // The last game never starts a set, having no later partner. A game already taken by an
    // earlier one starts none either, so its own matches count only if that earlier game finds
    // them.
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      if (setAt[i] != 0) continue;
      const auto take = [&](std::size_t k) {
        // The starter is numbered at its first match, so a game with no match keeps 0.
        if (setAt[i] == 0) setAt[i] = ++sets;
        setAt[k] = setAt[i];
      };
      // Exact equals are taken first, without building a pattern.
      for (const std::size_t k : members_[classOf_[i]]) {
        if (k > i && setAt[k] == 0) take(k);
      }
      if (!mixed) continue;
      // Built at most once per starter, and only when a later game with more pieces and no set
      // needs testing.
      std::optional<PositionPattern> pattern;
      for (std::size_t k = i + 1; k < run.size(); ++k) {
        if (setAt[k] != 0 || totals_[k] <= totals_[i]) continue;
        if (!pattern) pattern = PatternOf(finals_[i].board, finals_[i].sente, finals_[i].gote);
        if (pattern->HeldBy(finals_[k].board, finals_[k].sente, finals_[k].gote)) take(k);
      }
    }
  }

  const std::vector<GameListEntry>& list_;
  const FirstMoveRecords& records_;
  bool byMoves_;
  // Keys are views into the mapped .kif records and are valid while records_ is.
  std::unordered_map<std::string_view, std::size_t> movesClass_;
  std::unordered_map<std::array<std::uint8_t, kPositionPartSize>, std::size_t, PositionPartHash>
      positionClass_;
  std::vector<std::size_t> classOf_;
  std::vector<std::size_t> classSize_;
  std::vector<std::int32_t> classSet_;
  std::vector<ScratchPosition> finals_;
  std::vector<int> totals_;
  std::vector<std::vector<std::size_t>> members_;
};

// The identity permutation 0..n-1 that the sorts rearrange; positions are held in 32 bits.
Positions ListPositions(std::size_t n) {
  Positions p(n);
  std::iota(p.begin(), p.end(), 0u);
  return p;
}

void ByIndexFields(const DatabaseState& state, const DuplicateCriteria& c, Progress& progress,
                   DuplicateSearchResult& out) {
  const std::vector<GameListEntry>& list = state.gameList;
  progress.Report(kSortingLabel, 0);
  const FieldOrder order(c);
  Positions sorted = ListPositions(list.size());
  // The stable sort keeps list order among entries equal on every checked field.
  std::stable_sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
    return order.Before(list[a], list[b]);
  });
  progress.Report(kSearchingLabel, 0);
  std::vector<std::int32_t> groupAt;
  const std::int32_t groups = NumberAdjacent(
      sorted, [&](std::uint32_t a, std::uint32_t b) { return order.Same(list[a], list[b]); },
      groupAt);
  // Without moves or final position the groups are the sets.
  if (!c.moves && !c.finalPosition) {
    Collect(list, sorted, groupAt, groups, out);
    return;
  }
  std::optional<FirstMoveRecords> records;
  // The .kif is opened only when some group has two or more games; with no group nothing is read
  // and the result is empty.
  if (groups > 0) {
    records = FirstMoveRecords::Open(state.idxPath);
    if (!records) {
      out.readFailed = true;
      return;
    }
  }
  // Starts at 0 everywhere, so singletons and group members the refiner finds no match for stay
  // out.
  std::vector<std::int32_t> setAt(sorted.size(), 0);
  std::int32_t sets = 0;
  if (records) {
    GroupRefiner refiner(list, *records, c.moves);
    long done = 0;
    // Each pass covers one run [b, e): a group's members, or one entry whose group number is 0.
    // The groupAt[b] != 0 test keeps neighbouring ungrouped entries, both 0, from being joined.
    // groupAt [1,1,0,0,2,2,2] gives runs [0,2), [2,3), [3,4) and [4,7).
    for (std::size_t b = 0; b < sorted.size();) {
      std::size_t e = b + 1;
      while (e < sorted.size() && groupAt[b] != 0 && groupAt[e] == groupAt[b]) ++e;
      if (e - b > 1) {
        refiner.Refine(std::span(sorted).subspan(b, e - b), std::span(setAt).subspan(b, e - b),
                       sets);
      }
      // Moves b on to e, counting each entry of the run toward progress.
      for (; b < e; ++b) {
        if (++done % kProgressEvery == 0) progress.Report(kSearchingLabel, done);
      }
    }
  }
  Collect(list, sorted, setAt, sets, out);
}

// Sorts the list positions by `key` (ties keep list order) and numbers runs of equal keys.
template <typename Key>
void ByWholeGameKey(const std::vector<GameListEntry>& list, const std::vector<Key>& keys,
                    Progress& progress, DuplicateSearchResult& out) {
  Positions sorted = ListPositions(list.size());
  // Ties break on list position, so this unstable sort gives the order a stable one would.
  std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (keys[a] != keys[b]) return keys[a] < keys[b];
    return a < b;
  });
  progress.Report(kSearchingLabel, 0);
  std::vector<std::int32_t> setAt;
  const std::int32_t sets = NumberAdjacent(
      sorted, [&](std::uint32_t a, std::uint32_t b) { return keys[a] == keys[b]; }, setAt);
  Collect(list, sorted, setAt, sets, out);
}

void ByFinalPosition(const DatabaseState& state, const FirstMoveRecords& records,
                     Progress& progress, DuplicateSearchResult& out) {
  const std::vector<GameListEntry>& list = state.gameList;
  std::vector<std::array<std::uint8_t, kPositionPartSize>> keys;
  keys.reserve(list.size());
  progress.Report(kFinalPositionsLabel, 0);
  for (const GameListEntry& e : list) {
    // The key is the position part only, so two games match only with identical board and both
    // hands.
    keys.push_back(KeyOf(FinalPosition(records.Record(e.recordNumber), e.handicap)).position);
    if (keys.size() % kProgressEvery == 0) {
      progress.Report(kFinalPositionsLabel, static_cast<long>(keys.size()));
    }
  }
  ByWholeGameKey(list, keys, progress, out);
}

void ByMoves(const DatabaseState& state, const FirstMoveRecords& records, Progress& progress,
             DuplicateSearchResult& out) {
  const std::vector<GameListEntry>& list = state.gameList;
  progress.Report(kMovesLabel, 0);
  std::vector<std::string_view> keys;
  keys.reserve(list.size());
  // Views into the mapping `records`, which the caller keeps alive for the whole search.
  for (const GameListEntry& e : list) keys.push_back(MovesOf(records.Record(e.recordNumber)));
  ByWholeGameKey(list, keys, progress, out);
}

}  // namespace

DuplicateSearchResult FindDuplicateGames(const DatabaseState& state, const DuplicateCriteria& c,
                                         Progress& progress) {
  DuplicateSearchResult out;
  // No box checked: an empty result with no flag set, and nothing is read.
  if (!c.Any()) return out;
  try {
    const DuplicateMethod method = ChooseDuplicateMethod(c);
    if (method == DuplicateMethod::kIndexFields) {
      // This path opens the records itself, and only when a group needs them.
      ByIndexFields(state, c, progress, out);
      return out;
    }
    // The whole-game paths need every game's record.
    const std::optional<FirstMoveRecords> records = FirstMoveRecords::Open(state.idxPath);
    if (!records) {
      out.readFailed = true;
      return out;
    }
    if (method == DuplicateMethod::kFinalPosition) {
      ByFinalPosition(state, *records, progress, out);
    } else {
      ByMoves(state, *records, progress, out);
    }
  } catch (const std::bad_alloc&) {
    // Any allocation failure on any path discards partial hits, leaving only the out-of-memory
    // flag.
    out = DuplicateSearchResult{};
    out.outOfMemory = true;
  }
  return out;
}

}  // namespace sorvi
