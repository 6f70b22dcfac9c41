/*
 * Replays stored games move by move to find unusual ones, and builds the texts shown around each
 * search. Scan opens the first-move records from the list's index path, hands each listed game's
 * record and handicap to a per-search test, and copies the entry of each hit with the move the
 * test returned. An allocation failure anywhere discards all hits. The replaying tests share
 * Replay, which applies slots from the handicap's start position until an empty or rejected slot
 * or until a callback stops it. The move-count search only checks whether one slot is filled,
 * without replaying.
 */
#include "database/curiosity_search.h"

#include <array>
#include <charconv>
#include <cstring>
#include <new>
#include <span>
#include <string_view>

#include "database/duplicate_search.h"
#include "database/final_position.h"
#include "database/first_move_records.h"

namespace sorvi {

const char kMoveCountCaption[] = "手数指定棋譜検索";
const char kMoveCountPrompt[] = "手数指定";

namespace {

// Progress is reported once at the start and then after every 100 games scanned; a final partial
// batch is not reported.
constexpr long kProgressEvery = 100;

struct Texts {
  const char* panel;
  const char* found;
  const char* notFound;
};

// The move-count texts serve both kMoveCount and any value outside the listed cases.
Texts TextsOf(CuriositySearch search) {
  switch (search) {
    case CuriositySearch::kRepetition:
      return {"【 千日手検索中 】", "件の千日手棋譜がありました。",
              "\r千日手棋譜はありませんでした。"};
    case CuriositySearch::kPiecePillar:
      return {"【 駒柱検索中 】", "件の駒柱棋譜がありました。", "\r駒柱棋譜はありませんでした。"};
    case CuriositySearch::kNoHandEnd:
      return {"【 持駒なし終局検索中 】", "件の持駒なし終局棋譜がありました。",
              "\r持駒なし終局棋譜はありませんでした。"};
    case CuriositySearch::kKingCapture:
      return {"【 玉素抜き検索中 】", "件の玉素抜き棋譜がありました。",
              "\r玉素抜き棋譜はありませんでした。"};
    case CuriositySearch::kMoveCount:
      break;
  }
  return {"【 指定手数棋譜検索中 】", "件の指定手数棋譜がありました。",
          "\r指定手数棋譜はありませんでした。"};
}

using Record = std::span<const std::uint8_t, kKifRecordSize>;

// Slot k counts from 1 and takes bytes 2k-2 and 2k-1 of the record. Slot 1 is bytes 0 and 1, and
// slot 3 is bytes 4 and 5.
MoveSlot SlotAt(Record r, int k) { return MoveSlot{r[2 * k - 2], r[2 * k - 1]}; }

// Plays the game from the start of its handicap; after(position, move, slot) is called
// after each move (counted from 1) and ends the replay by returning true. Returns the
// number of moves replayed.
template <typename After>
int Replay(Record r, int handicapIndex, ScratchPosition& p, After after) {
  p = StartPosition(handicapIndex);
  // Moves begin at the slot FirstMoveSlot gives for the handicap, so move 1 is not always slot 1.
  const int first = FirstMoveSlot(handicapIndex);
  int moves = 0;
  for (int k = first; k <= kSlotsPerRecord; ++k) {
    const MoveSlot slot = SlotAt(r, k);
    // An empty destination ends the game. A slot that ApplySlot rejects also ends the replay, and
    // that move is not counted.
    if (slot.destination == 0 || !ApplySlot(k, slot, p.board, p.sente, p.gote)) break;
    ++moves;
    if (after(p, moves, slot)) break;
  }
  return moves;
}

// Counts each position (with the side to move) of one game as it is played. A hash
// table replaces the sort of the game's keys: the first move at which a count reaches
// four is the smallest fourth occurrence over all positions.
class RepetitionCounter {
 public:
  // Bumping the generation invalidates every table entry at once instead of clearing 1024 entries
  // per game. stored_ restarts, so keys_ is reused from index 0.
  void NewGame() {
    ++generation_;
    stored_ = 0;
  }
  // The move at which a position stands for the fourth time, or 0.
  bool FourthTime(const ScratchPosition& p, int move) {
    Key key{};
    auto out = std::copy(p.board.begin(), p.board.end(), key.begin());
    out = std::copy(p.sente.begin(), p.sente.end(), out);
    out = std::copy(p.gote.begin(), p.gote.end(), out);
    *out = static_cast<std::uint8_t>(move % 2);
    const std::uint64_t h = Hash(key);
    // Linear probing: an entry from an older generation counts as empty and is claimed for this
    // key with count 1.
    for (std::size_t at = h % kTableSize;; at = (at + 1) % kTableSize) {
      Entry& e = table_[at];
      if (e.generation != generation_) {
        e = {generation_, h, static_cast<std::uint16_t>(stored_), 1};
        keys_[stored_++] = key;
        return false;
      }
      // A matching hash is confirmed by comparing the stored key, so two positions sharing a hash
      // are never merged. The count starts at 1 when the entry is made, and ++count == 4 is true
      // only at the fourth occurrence.
      if (e.hash == h && keys_[e.key] == key) return ++e.count == 4;
    }
  }

 private:
  using Key = std::array<std::uint8_t, kPositionPartSize + 1>;  // and the parity
  static constexpr std::size_t kTableSize = 1024;               // over twice the moves
  struct Entry {
    std::uint32_t generation = 0;
    std::uint64_t hash = 0;
    std::uint16_t key = 0;
    std::uint8_t count = 0;
  };
  // Mixes the key eight bytes at a time, then folds in the remaining key.size() % 8 bytes as a
  // zero-extended tail word.
  static std::uint64_t Hash(const Key& key) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i + 8 <= key.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, key.data() + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, key.data() + key.size() / 8 * 8, key.size() % 8);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 31);
  }
  std::array<Entry, kTableSize> table_{};
  // keys_[e.key] holds the full key of each entry, indexed in order of first appearance within the
  // game.
  std::array<Key, kSlotsPerRecord> keys_{};
  std::uint32_t generation_ = 0;
  std::size_t stored_ = 0;
};

// A move fills only its destination, so a pillar that was not there before it stands on
// the destination's file; no start position has one.
bool PillarStands(const Board& board, MoveSlot played) {
  // Destinations above kPromoteBase carry a promotion offset, which is removed first. Example: a
  // stored square of 23 gives file (22 % 9) + 1 = 5, and board indices 37..45 are checked.
  const int stored =
      played.destination > kPromoteBase ? played.destination - kPromoteBase : played.destination;
  const int file = (stored - 1) % 9 + 1;
  for (int rank = 1; rank <= 9; ++rank) {
    // Any empty square on that file means there is no pillar.
    if (board[(file - 1) * 9 + rank] == 0) return false;
  }
  return true;
}

bool HandsEmpty(const ScratchPosition& p) {
  // Only kinds 1 through 7 are checked; kind 8, a king in hand, is left out.
  for (int kind = 1; kind <= 7; ++kind) {
    if (p.sente[kind] != 0 || p.gote[kind] != 0) return false;
  }
  return true;
}

constexpr HandKind kKingInHand = 8;

// Scans the listed games; test(record, handicap) gives the match move of a hit.
template <typename Test>
CuriositySearchResult Scan(CuriositySearch search, const DatabaseState& state, Progress& progress,
                           Test test) {
  CuriositySearchResult result;
  try {
    // If the records cannot be opened, the result carries readFailed and no hits, and no progress
    // is reported.
    const std::optional<FirstMoveRecords> records = FirstMoveRecords::Open(state.idxPath);
    if (!records) {
      result.readFailed = true;
      return result;
    }
    const char* panel = TextsOf(search).panel;
    progress.Report(panel, 0);
    long scanned = 0;
    for (const GameListEntry& entry : state.gameList) {
      // Any returned value counts as a hit, including -1 or 0; nullopt means no match.
      if (const std::optional<int> match =
              test(records->Record(entry.recordNumber), static_cast<int>(entry.handicap))) {
        GameListEntry hit = entry;
        // The hit is a copy with the match move stored and its selection cleared. The list itself
        // is not changed here.
        hit.matchedPly = static_cast<std::int16_t>(*match);
        hit.selected = 0;
        result.hits.push_back(hit);
      }
      if (++scanned % kProgressEvery == 0) progress.Report(panel, scanned);
    }
  } catch (const std::bad_alloc&) {
    // On allocation failure the partial hits are discarded, so the caller sees an empty result
    // marked outOfMemory.
    result = CuriositySearchResult{};
    result.outOfMemory = true;
  }
  return result;
}

}  // namespace

CuriositySearchResult FindRepetitionGames(const DatabaseState& state, Progress& progress) {
  // The counter and the scratch position are built once and reused for every game through the
  // lambda's captures.
  RepetitionCounter counter;
  ScratchPosition p;
  return Scan(CuriositySearch::kRepetition, state, progress,
              [&](Record r, int handicap) -> std::optional<int> {
                counter.NewGame();
                int fourth = 0;
                Replay(r, handicap, p, [&](const ScratchPosition& now, int move, MoveSlot) {
                  if (counter.FourthTime(now, move)) fourth = move;
                  // Returning true ends the replay at the fourth occurrence, so the earliest such
                  // move is kept.
                  return fourth != 0;
                });
                if (fourth == 0) return std::nullopt;
                return fourth;
              });
}

CuriositySearchResult FindPiecePillarGames(const DatabaseState& state, Progress& progress) {
  ScratchPosition p;
  return Scan(CuriositySearch::kPiecePillar, state, progress,
              [&](Record r, int handicap) -> std::optional<int> {
                int at = 0;
                Replay(r, handicap, p, [&](const ScratchPosition& now, int move, MoveSlot slot) {
                  // Only the destination's file is checked after each move, and the first move
                  // that completes a file ends the replay.
                  if (PillarStands(now.board, slot)) at = move;
                  return at != 0;
                });
                if (at == 0) return std::nullopt;
                return at;
              });
}

CuriositySearchResult FindNoHandEndGames(const DatabaseState& state, Progress& progress) {
  ScratchPosition p;
  return Scan(CuriositySearch::kNoHandEnd, state, progress,
              [&](Record r, int handicap) -> std::optional<int> {
                const int moves = Replay(
                    r, handicap, p, [](const ScratchPosition&, int, MoveSlot) { return false; });
                // After Replay returns, p holds the final position, so the hands are checked only
                // at the end of the game.
                if (!HandsEmpty(p)) return std::nullopt;
                return moves;
              });
}

CuriositySearchResult FindKingCaptureGames(const DatabaseState& state, Progress& progress) {
  ScratchPosition p;
  return Scan(CuriositySearch::kKingCapture, state, progress,
              [&](Record r, int handicap) -> std::optional<int> {
                const int moves = Replay(
                    r, handicap, p, [](const ScratchPosition&, int, MoveSlot) { return false; });
                // Either side holding a king at the end is a hit, and the match is the number of
                // moves replayed.
                if (p.sente[kKingInHand] == 0 && p.gote[kKingInHand] == 0) return std::nullopt;
                return moves;
              });
}

CuriositySearchResult FindGamesByMoveCount(const DatabaseState& state, int n, Progress& progress) {
  return Scan(CuriositySearch::kMoveCount, state, progress,
              [n](Record r, int handicap) -> std::optional<int> {
                // This is the slot of move |n|+1, shifted by one past a handicap game's
                // placeholder. For n = 10 without a handicap, slot 11 is checked, and a move there
                // means more than 10 moves. For n = -10 in a handicap game, slot 12 is checked,
                // and an empty slot is a match.
                const int slot = (n < 0 ? -n : n) + (handicap != 0 ? 1 : 0) + 1;
                // Slots past kSlotsPerRecord count as empty, which also keeps SlotAt within the
                // record.
                const bool holdsMove = slot <= kSlotsPerRecord && SlotAt(r, slot).destination != 0;
                if (holdsMove != (n >= 0)) return std::nullopt;
                // Every hit of this search carries -1 as its move.
                return -1;
              });
}

CuriositySearchResult RunCuriositySearch(CuriositySearch search, const DatabaseState& state,
                                         int moveCount, Progress& progress) {
  switch (search) {
    case CuriositySearch::kRepetition:
      return FindRepetitionGames(state, progress);
    case CuriositySearch::kPiecePillar:
      return FindPiecePillarGames(state, progress);
    case CuriositySearch::kNoHandEnd:
      return FindNoHandEndGames(state, progress);
    case CuriositySearch::kKingCapture:
      return FindKingCaptureGames(state, progress);
    case CuriositySearch::kMoveCount:
      break;
  }
  return FindGamesByMoveCount(state, moveCount, progress);
}

bool ListHits(DatabaseState& state, std::vector<GameListEntry> hits) {
  // An empty result leaves the current list untouched and returns false.
  if (hits.empty()) return false;
  state.gameList = std::move(hits);
  return true;
}

std::optional<int> ParseMoveCount(const std::string& text) {
  // Spaces and tabs around the number are trimmed. Example: " +12 " gives 12, " -7" gives -7, and
  // "12a" or "300" gives nullopt.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(" \t");
  std::string_view digits(text.data() + first, last - first + 1);
  // A leading plus is dropped because from_chars does not accept one.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing characters, overflow, nothing left after the plus, or a value beyond ±255 are all
  // rejected.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
      value < -kMoveCountLimit || value > kMoveCountLimit) {
    return std::nullopt;
  }
  return value;
}

std::string CuriosityPanelText(CuriositySearch search) { return TextsOf(search).panel; }

std::vector<std::string> CuriosityMessages(CuriositySearch search,
                                           const CuriositySearchResult& result) {
  std::vector<std::string> messages;
  // The out-of-memory message, when set, comes first, and the found or not-found text still
  // follows it.
  if (result.outOfMemory) messages.emplace_back(kSearchOutOfMemoryMessage);
  const Texts texts = TextsOf(search);
  if (result.hits.empty()) {
    messages.emplace_back(texts.notFound);
  } else {
    // Example: 12 hits give a carriage return, then 12, then the found text.
    messages.push_back("\r" + std::to_string(result.hits.size()) + texts.found);
  }
  return messages;
}

}  // namespace sorvi
