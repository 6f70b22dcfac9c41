// The opening table, loaded from Senkei.dat: one "%3d %s" line per opening, the code
// right-aligned in columns 1-3 (spaces read as '0'), the name from column 5 (at most
// 20 bytes, kept with half-width spaces trimmed). Line i of the first 100 fills entry i;
// later lines are not read. Code 0 is read like any other code.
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

inline constexpr int kOpeningSlots = 100;
inline constexpr int kMaxOpeningCode = 999;
inline constexpr std::size_t kOpeningNameWidth = 30;  // OpeningName's result

struct OpeningTable {
  std::array<NamedEntry, kOpeningSlots> entries{};
};

// Rebuilds the table from Senkei.dat in `datFolder`. Bad lines are left out and
// reported once; an unreadable file leaves the table empty with
// "\r戦型名データが読めません。".
MasterLoadReport LoadOpeningTable(const std::string& datFolder, OpeningTable& table,
                                  UserMessages& messages);
std::vector<BadLine> FillOpeningTable(const std::vector<std::string>& lines, OpeningTable& table);

// The name or "[#" + code + "]", spaces for 0; 30 bytes.
std::string OpeningName(const OpeningTable& table, int code);
int OpeningCodeByName(const OpeningTable& table, std::string_view name);
int OpeningCodeAt(const OpeningTable& table, int position);
int OpeningPosition(const OpeningTable& table, int code);

}  // namespace sorvi
