/*
 * Builds the ShownGame of a game from its key line, trimming the player and tournament texts and
 * naming the opening from the table.
 */
#include "mainwindow/replay/shown_game.h"

#include "listsearch/game_key_line.h"
#include "model/text_helpers.h"

namespace sorvi {

std::optional<ShownGame> ShownGameFromKeyLine(std::string_view keyLine,
                                              const OpeningTable* openings) {
  // A line that does not parse yields nullopt before any field is filled; listEntry and plus are
  // never set here.
  const std::optional<GameKeyFields> f = ParseGameKeyLine(keyLine);
  if (!f) return std::nullopt;
  ShownGame g;
  g.recordNumber = f->recordNumber;
  g.keyLine = std::string(keyLine);
  g.senteName = Trim(f->senteName);
  g.goteName = Trim(f->goteName);
  g.tournament = Trim(f->tournamentName);
  g.tournamentDetail = Trim(f->tournamentDetail);
  g.dateText = f->dateText;
  // A null table or an opening code of 0 leaves openingName empty.
  if (openings != nullptr && f->opening != 0)
    g.openingName = Trim(OpeningName(*openings, f->opening));
  // The game in the match is padded to two digits, so 3 becomes "03" and no game stays "00".
  g.gameNumber = ZeroPad(f->gameInMatch, 2);
  g.firstPly = f->firstPly;
  g.handicapIndex = f->handicap;
  g.result = f->result;
  return g;
}

}  // namespace sorvi
