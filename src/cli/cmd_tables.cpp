/*
 * Prints the player, tournament and opening tables of a DAT folder as the loaders read them. Each
 * loader fills its part of one MasterTables and reports whether its file was read. All three
 * tables are printed even when a file failed, and the exit code is kOk only when all three files
 * were read. PrintLine puts the entry number, formatted with the caller's printf format, in front
 * of the Shift-JIS text.
 */
#include <cstdio>
#include <iostream>

#include "cli/commands.h"
#include "database/master_tables.h"
#include "model/text_helpers.h"

namespace sorvi::cli {

namespace {

void PrintLine(const char* format, int number, const std::string& text) {
  char head[16];
  // snprintf cuts off any number text that does not fit the 16-byte buffer and always ends it with
  // a NUL.
  std::snprintf(head, sizeof head, format, number);
  std::cout << head;
  PrintSjis(std::cout, text);
  std::cout << "\n";
}

void PrintPlayers(const PlayerTable& table) {
  std::cout << "players (Ksname.dat)\n";
  for (const PlayerEntry& p : table.entries) {
    // Slots not in use are skipped, so the numbers printed can have gaps.
    if (!p.IsUsed()) continue;
    PrintLine("%4d ", p.number,
              std::string(1, p.category) + " " + Trim(p.kanji) + "  " + Trim(p.kana));
  }
}

void PrintTournaments(const TournamentTable& table) {
  std::cout << "tournaments (Sorvi.dat)\n";
  for (const NamedEntry& t : table.main) {
    if (t.IsEmpty()) continue;
    PrintLine("%4d ", t.code, t.name);
    // Only codes up to kMaxTournamentCode index the subs table. A larger code prints its own line
    // but no sub-entries.
    if (t.code > kMaxTournamentCode) continue;
    for (const NamedEntry& sub : table.subs[t.code]) {
      if (!sub.IsEmpty()) PrintLine("    %4d ", sub.code, sub.name);
    }
  }
}

void PrintOpenings(const OpeningTable& table) {
  std::cout << "openings (Senkei.dat)\n";
  for (const NamedEntry& o : table.entries) {
    if (!o.IsEmpty()) PrintLine("%4d ", o.code, o.name);
  }
}

}  // namespace

int RunTables(Args args) {
  if (args.size() != 1) return Fail("tables", "expected one DAT folder (see --help)", kUsage);
  TerminalMessages messages;
  MasterTables tables;
  const bool players =
      LoadPlayerTable(args[0], PlayerOrder::kByRegistration, tables.players, messages).fileRead;
  const bool tournaments = LoadTournamentTable(args[0], tables.tournaments, messages).fileRead;
  const bool openings = LoadOpeningTable(args[0], tables.openings, messages).fileRead;
  PrintPlayers(tables.players);
  PrintTournaments(tables.tournaments);
  PrintOpenings(tables.openings);
  // A failed file still prints its (possibly empty) table, but the exit code is then kFailed.
  return players && tournaments && openings ? kOk : kFailed;
}

}  // namespace sorvi::cli
