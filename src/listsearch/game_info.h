// The game information dialog's choice lists and what its OK makes of them: the header
// of one game (new record, correction, information change during entry) or a batch
// change of the marked games. Texts are Shift-JIS.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/index_record.h"
#include "database/master_tables.h"
#include "database/plus_index_record.h"
#include "listsearch/search_choices.h"

namespace sorvi {

enum class GameInfoMode { kNewRecord = 1, kCorrection = 2, kInfoChange = 3, kBatch = 4 };

// A batch change, laid out as an index record: a zero word keeps each game's value. Only
// the players, tournament and sub-code, game in match, opening and result are used, so
// a batch change never sets a field to 0.
using BatchChangeRecord = IndexRecord;

// The drop-downs. Item 0 is "指定なし" in the single-game layout and "変更なし" in the
// batch layout; every other item carries its code (player number, tournament code, game
// number, opening code, result code, handicap index).
struct GameInfoChoices {
  std::vector<SearchChoice> players;  // the first 14 bytes of each kanji name
  std::vector<SearchChoice> tournaments;
  std::vector<SearchChoice> gameNumbers;  // 1..99; 1..9 in a batch
  std::vector<SearchChoice> openings;
  std::vector<SearchChoice> results;    // codes 0..8; a batch drops 勝敗未登録
  std::vector<SearchChoice> handicaps;  // indices 0..14, no head item
};
GameInfoChoices MakeGameInfoChoices(const MasterTables& masters, bool batch);
std::vector<SearchChoice> GameInfoSubTournaments(const TournamentTable& tournaments, int code,
                                                 bool batch);

// "１．先手" ... in the dialog's order; 下手 and 上手 for a handicap game.
std::vector<std::string> GameInfoRowLabels(bool batch, int handicapIndex);

// A typed player name fits its 14-byte field once trimmed.
bool TypedNameFits(std::string_view text);

// The player number of one side on OK: the chosen item's number, or else what the typed
// text names. "指定なし" clears the side's name field; a registered short name gives its
// number (the name field stays); any other text is kept in the name field with number 0.
int ResolvePlayerField(const PlayerTable& players, int chosenNumber, std::string_view text,
                       std::array<char, 14>& nameField);

// What the detailed dialog is handed: the typed player texts (unless blank or
// "指定なし") in the name fields, and the chosen tournament's name as the detailed
// tournament name when that is still blank.
void PrepareDetailHandOver(std::string_view senteText, std::string_view goteText,
                           const TournamentTable& tournaments, int tournamentCode,
                           PlusIndexRecord& plus);

// Writes the changed words of a batch into one record.
void ApplyBatchWords(const BatchChangeRecord& batch, IndexRecord& record);

extern const char kNoChoice[];              // "指定なし"
extern const char kNameTooLongMessage[];    // player name over 14 bytes
extern const char kBadGameDateMessage[];    // date refused on OK
extern const char kBatchChangeQuestion[];   // confirmation of a batch change
extern const char kChooseBatchGamesMessage[];
extern const char kSaveGameInfoQuestion[];  // the list's correction
extern const char kGameInfoSavedMessage[];

}  // namespace sorvi
