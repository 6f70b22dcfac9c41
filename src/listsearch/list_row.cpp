/*
 * Builds the fixed-width columns of one game list row from a GameListEntry, the master tables and
 * RowFacts, and the title line above the rows. ListRowText calls the column helpers in order and
 * adds the separators between them. ListTitleLine places the info title after the opening column
 * using kOpeningColumn, so the title and the rows move together when that width changes.
 */
#include "listsearch/list_row.h"

#include <algorithm>
#include <cstdio>

#include "database/master_files.h"
#include "model/era_date.h"
#include "model/notation.h"
#include "model/pieces.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kTournamentColumn = 12;
constexpr std::size_t kResultColumn = 10;
constexpr std::size_t kOpeningColumn = 12;
// The stored name buffer holds 14 bytes.
constexpr std::size_t kStoredNameBytes = 14;

constexpr const char* kTitleLine =
    " 先手　　　　後手　　　　棋戦名　　　 局 　対局日　　 勝敗　　 手数　戦型　　　　 情報１";

std::string WesternDate(const GameListEntry& entry) {
  return ZeroPad(entry.year, 4) + "/" + ZeroPad(entry.month, 2) + "/" + ZeroPad(entry.day, 2);
}

std::string GameNumberColumn(int gameInMatch) {
  // Game 0 leaves the column blank but still two bytes wide.
  if (gameInMatch == 0) return "  ";
  char text[16];
  std::snprintf(text, sizeof text, "%2d", gameInMatch);
  return text;
}

std::string TournamentColumn(const MasterTables& masters, const GameListEntry& entry, bool detail) {
  if (entry.tournament == 0) return std::string(kTournamentColumn, ' ');
  const std::string name =
      detail ? SubTournamentName(masters.tournaments, entry.tournament, entry.subTournament)
             : TournamentName(masters.tournaments, entry.tournament);
  return PadToWidth(name, kTournamentColumn);
}

}  // namespace

std::string DateColumn(const GameListEntry& entry, bool western, bool warekiDisp) {
  // Two leading spaces widen the 10-byte western date to 12, the width of the era form.
  const std::string westernText = "  " + WesternDate(entry);
  if (western) return westernText;
  // Without WarekiDisp an unknown month or day has no era and keeps the western form.
  return EraDateTextForStored(WesternDate(entry), warekiDisp).value_or(westernText);
}

std::string ResultColumn(const GameListEntry& entry, bool words) {
  const std::string text =
      words ? ResultName(entry.result, entry.handicap != 0) : ResultShortName(entry.result, false);
  return PadToWidth(text, kResultColumn);
}

std::string InfoColumn(const GameListEntry& entry, const RowFacts& facts, InfoMode mode) {
  if (mode == InfoMode::kRating) {
    char text[32];
    // Two four-wide fields: ratings 1500 and 980 give "1500  980".
    std::snprintf(text, sizeof text, "%4d %4d", facts.plus.senteRating, facts.plus.goteRating);
    return text;
  }
  // A matched ply of 0 or more shows the found move; a negative ply falls back to the handicap.
  if (mode == InfoMode::kHandicapOrMove && entry.matchedPly >= 0) return facts.foundMove;
  return HandicapName(entry.handicap);
}

std::string InfoTitle(const GameListEntry& entry, InfoMode mode) {
  if (mode == InfoMode::kRating) return "ﾚｰﾃｨﾝｸﾞ";
  if (mode == InfoMode::kHandicapOrMove && entry.matchedPly >= 0) return "指し手";
  return "手合い";
}

std::string PlayerColumn(const MasterTables& masters, DatabaseKind kind, int number,
                         const std::array<char, 14>& storedName, std::size_t width) {
  // Numbered players, and every player in a plain database, come from the table; only player 0 of
  // a plus database uses the stored text.
  if (number != 0 || kind == DatabaseKind::kPlain) {
    return PadToWidth(PlayerName(masters.players, number), width);
  }
  std::string name = BufferToText(storedName);
  // At most the 14 bytes of the stored buffer are kept.
  name.resize(std::min(name.size(), kStoredNameBytes));
  // A name of only blanks is shown as unregistered instead of as an empty column.
  if (Trim(name).empty()) name = "(未登録)";
  return PadToWidth(name, width);
}

std::string ListRowText(const GameListEntry& entry, const RowFacts& facts,
                        const MasterTables& masters, DatabaseKind kind,
                        const ListColumnModes& modes, std::size_t playerWidth) {
  std::string row = " ";
  row += PlayerColumn(masters, kind, entry.sentePlayer, facts.plus.senteName, playerWidth);
  row += PlayerColumn(masters, kind, entry.gotePlayer, facts.plus.goteName, playerWidth);
  row += TournamentColumn(masters, entry, modes.tournamentDetail);
  row += ' ';
  row += GameNumberColumn(entry.gameInMatch);
  row += ' ';
  row += DateColumn(entry, modes.westernDates, modes.warekiDisp);
  row += ' ';
  row += ResultColumn(entry, modes.resultWords);
  char moves[16];
  // The move count is right-aligned in three columns, followed by a full-width space.
  std::snprintf(moves, sizeof moves, "%3d", facts.moveCount);
  row += moves;
  row += "　";
  row += PadToWidth(OpeningName(masters.openings, entry.opening), kOpeningColumn);
  row += ' ';
  row += InfoColumn(entry, facts, modes.info);
  return row;
}

std::string ListTitleLine(const std::string& infoTitle) {
  const std::string title = kTitleLine;
  // The info title starts where the info column does: after the opening column.
  const std::size_t opening = title.find("戦型");
  // The title is cut 12 bytes after the start of "戦型", the width of the opening column, so the
  // info title lines up with the info column.
  return title.substr(0, opening + kOpeningColumn) + " " + infoTitle;
}

std::string WideListTitleLine(const std::string& infoTitle) {
  std::string title = ListTitleLine(infoTitle);
  for (const char* word : {"先手", "後手"}) {
    const std::size_t at = title.find(word);
    // A full-width space of two bytes after each player title widens it for 14-byte player
    // columns.
    title.insert(at + std::string(word).size(), "　");
  }
  return title;
}

}  // namespace sorvi
