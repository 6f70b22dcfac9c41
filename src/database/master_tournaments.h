// The tournament table, loaded from Sorvi.dat.
//
// Sorvi.dat lines (1-based columns):
//   main line  "%2d %s"    code 1..99 in 1-2 (a leading space reads as '0'), name from 4
//   sub-entry  "++%02d %s" sub-code 01..10 in 3-4, name from 6
// A sub-entry belongs to the nearest main line above it. Names are at most 20 bytes,
// kept with half-width spaces trimmed; other lines are ignored. Code 0 and sub-code 00,
// which older files may hold, are read like any other code.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "database/master_files.h"
#include "database/master_named_entries.h"
#include "model/user_messages.h"

namespace sorvi {

inline constexpr int kTournamentSlots = 100;
inline constexpr int kMaxTournamentCode = 100;  // codes with sub-entries: 1..100
inline constexpr int kSubEntriesPerTournament = 10;
inline constexpr std::size_t kTournamentNameWidth = 20;  // TournamentName's result

struct TournamentTable {
  std::array<NamedEntry, kTournamentSlots> main{};  // in line order
  // subs[code][j]: the j-th "++" line under tournament `code` (1..100); row 0 unused.
  std::array<std::array<NamedEntry, kSubEntriesPerTournament>, kMaxTournamentCode + 1> subs{};
};

// Rebuilds the table from Sorvi.dat in `datFolder`. Bad lines are left out and reported
// once; an unreadable file leaves the table empty with "\r棋戦名データが読めません。".
MasterLoadReport LoadTournamentTable(const std::string& datFolder, TournamentTable& table,
                                     UserMessages& messages);
std::vector<BadLine> FillTournamentTable(const std::vector<std::string>& lines,
                                         TournamentTable& table);

// The name, "[#" + code + "]" when no entry has the code, spaces for 0; 20 bytes.
std::string TournamentName(const TournamentTable& table, int code);
// The sub-entry's name or "[#" + subCode + "]"; spaces when either is 0; 20 bytes.
std::string SubTournamentName(const TournamentTable& table, int code, int subCode);
// Names are compared with every half-width and full-width space removed. 0 when none.
int TournamentCodeByName(const TournamentTable& table, std::string_view name);
int SubTournamentCodeByName(const TournamentTable& table, int code, std::string_view name);
// Between choice-list positions and codes; 0 when none or for 0.
int TournamentCodeAt(const TournamentTable& table, int position);
int TournamentPosition(const TournamentTable& table, int code);
int SubTournamentCodeAt(const TournamentTable& table, int code, int position);
int SubTournamentPosition(const TournamentTable& table, int code, int subCode);

}  // namespace sorvi
