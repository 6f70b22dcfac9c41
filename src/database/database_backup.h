// Copies of the open database's files, and of the three master files, into a folder the
// user picks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/database_state.h"
#include "model/user_messages.h"

namespace sorvi {

// Free bytes of the file system that holds `folder`; nullopt when it cannot be found.
std::optional<std::uint64_t> FreeSpaceOfFolder(const std::string& folder);
using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::string& folder)>;

// "\r棋譜ファイルが読み込まれていません。" when no database is open.
bool RequireOpenDatabase(const DatabaseState& state, UserMessages& messages);

// Every file named like the database, whatever its extension, except the comment work
// file (.cp$), in name order.
std::vector<std::string> BackupFilesOf(const std::string& idxPath);
// The space the files take, each rounded up to whole kilobytes (1024 bytes).
std::uint64_t BackupSize(const std::vector<std::string>& files);

enum class BackupOutcome {
  kRefused,    // the source folder, too little space (message shown)
  kCancelled,  // the user would not overwrite an existing copy
  kPartly,     // some files could not be copied (each named)
  kDone,
};

// Copies the database's files into `targetFolder`, replacing files of the same names
// (each written beside its final name and renamed into place).
BackupOutcome BackUpDatabase(const std::string& idxPath, const std::string& targetFolder,
                             UserMessages& messages,
                             const FreeSpaceQuery& freeSpace = FreeSpaceOfFolder);

// Copies Ksname.dat, Sorvi.dat and Senkei.dat of `datFolder` into `targetFolder`.
BackupOutcome BackUpDatFiles(const std::string& datFolder, const std::string& targetFolder,
                             UserMessages& messages);

}  // namespace sorvi
