// The searches for unusual games, started from the keyboard in the duplicate-search
// dialog: repetitions, piece pillars, games ending with empty hands, captured kings
// and games by their number of moves. Each scans the games of the current list in list
// order; the hits, with the move where each was found, become the new list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "model/game_list_entry.h"
#include "model/user_messages.h"

namespace sorvi {

enum class CuriositySearch { kRepetition, kPiecePillar, kNoHandEnd, kKingCapture, kMoveCount };

struct CuriositySearchResult {
  std::vector<GameListEntry> hits;  // matchedPly: the move given for each search
  bool outOfMemory = false;
  bool readFailed = false;  // the .kif could not be opened
};

// The position with the same side to move and the same hands stands for the fourth
// time (the start position not counted); match: that move.
CuriositySearchResult FindRepetitionGames(const DatabaseState& state, Progress& progress);
// A file fully occupied by pieces of either side; match: the first move after which
// one stands.
CuriositySearchResult FindPiecePillarGames(const DatabaseState& state, Progress& progress);
// Both hands empty at the end (a king in hand is not counted); match: moves replayed.
CuriositySearchResult FindNoHandEndGames(const DatabaseState& state, Progress& progress);
// A king in either hand at the end; match: moves replayed.
CuriositySearchResult FindKingCaptureGames(const DatabaseState& state, Progress& progress);
// N >= 0: more than N moves; N < 0: at most -N moves (a handicap game's placeholder slot
// is no move, slots after the 256th count as empty); match: -1.
CuriositySearchResult FindGamesByMoveCount(const DatabaseState& state, int n, Progress& progress);

CuriositySearchResult RunCuriositySearch(CuriositySearch search, const DatabaseState& state,
                                         int moveCount, Progress& progress);

// The list takes the hits when there are any; without, it stays as it was. The caller
// then shows the list from its first entry.
bool ListHits(DatabaseState& state, std::vector<GameListEntry> hits);

// A typed move count: a trimmed integer from -255 to 255.
std::optional<int> ParseMoveCount(const std::string& text);
inline constexpr int kMoveCountLimit = 255;

// The texts of each search (Shift-JIS): the panel, and the messages at its end - the
// out-of-memory message first when there was no room, then found or not found.
std::string CuriosityPanelText(CuriositySearch search);
std::vector<std::string> CuriosityMessages(CuriositySearch search,
                                           const CuriositySearchResult& result);

// The move-count input dialog's caption and prompt (Shift-JIS).
extern const char kMoveCountCaption[];
extern const char kMoveCountPrompt[];

}  // namespace sorvi
