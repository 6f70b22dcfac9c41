// Reading a Halvane game collection (see halvane_files.h) into the open database: each
// game becomes converted lines like a text record's, is played on the game record and
// stored with its comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "interchange/converted_game.h"
#include "interchange/game_store.h"
#include "interchange/halvane_files.h"
#include "interchange/text_record_reader.h"
#include "model/kif_data.h"
#include "model/user_messages.h"

namespace sorvi {

// The MoveCode of an entry: origin 11..99 a board square, 1..8 a dropped piece (1 玉 ..
// 8 歩); destination negated when the move promotes. A square outside 11..99 or with
// file 0, and any other origin, give '0' digits, which no move resolves.
std::string HalvaneMoveCode(int origin, int destination);

// This program's opening name for a Halvane opening name; empty when none applies.
std::string MapHalvaneOpening(int edition, std::string_view name);

// The tournament name of a Halvane tournament number; empty outside the list.
std::string HalvaneTournamentName(int edition, int number);

// The converted game of one header and move record. Numbers outside the player,
// opening or tournament lists give empty names.
ConvertedGame ConvertHalvaneGame(const HalvaneCollection& collection,
                                 const HalvaneHeaderRecord& header, const HalvaneMoveRecord& moves);

// Game k (1-based) of the collection; nullopt when its records cannot be read whole.
std::optional<ConvertedGame> ReadHalvaneGame(const HalvaneCollection& collection,
                                             const HalvanePaths& paths, std::uint64_t k);

// Plays and stores one converted Halvane game; false (with a problem noted) when a move
// cannot be played or the game cannot be stored.
bool StoreHalvaneGame(const ConvertedGame& converted, const std::string& path, int gameNumber,
                      const ImportTarget& target, TKifData& game, UserMessages& messages,
                      FileImportResult& result);

// Reads every game of the collection of `kifuKifPath`. A game that cannot be played
// gets "棋譜変換エラー！No." and is skipped. Returns the number of games stored.
int ReadHalvaneData(const std::string& kifuKifPath, const ImportTarget& target, TKifData& game,
                    UserMessages& messages, Progress& progress, FileImportResult& result);

}  // namespace sorvi
