/*
 * Builds the name columns of a list line. TakeDatOption strips the --dat option and ListDatFolder
 * picks the folder holding the master files. ListNames loads those tables once and, for a plus
 * database, keeps the .ipx open, so that Columns can read each game's detailed record by its
 * record number.
 */
#include "cli/list_names.h"

#include <filesystem>

#include "database/master_files.h"
#include "database/master_game_players.h"
#include "database/plus_index_record.h"

namespace sorvi::cli {

namespace {

// Width given to the player and opening columns; the tournament names are not padded.
constexpr std::size_t kNameColumn = 20;

// The /proc/self/exe link names the running executable; the result is empty when it cannot be
// read.
std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::vector<std::string> TakeDatOption(Args args, std::optional<std::string>& dat) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A trailing "--dat" with no folder after it stays among the rest, and a repeated option keeps
    // the last folder.
    if (args[i] == "--dat" && i + 1 < args.size()) {
      dat = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  return rest;
}

std::optional<std::string> ListDatFolder(const std::optional<std::string>& datOption,
                                         const std::string& idxPath) {
  // A folder given on the command line is returned without checking its files.
  if (datOption) return datOption;
  const std::string databaseFolder = std::filesystem::path(idxPath).parent_path().string();
  // Check messages go into this recorder and are dropped, so a folder without master files is
  // passed over silently.
  RecordedMessages quiet;
  for (const std::string& folder :
       {databaseFolder.empty() ? "." : databaseFolder, ProgramFolder()}) {
    if (CheckDatFiles(folder, false, quiet)) return folder;
  }
  return std::nullopt;
}

ListNames::ListNames(const std::optional<std::string>& datFolder, const DatabaseState& state,
                     UserMessages& messages)
    : kind_(state.kind) {
  // Without a DAT folder, masters_ stays empty and messages is not used.
  if (datFolder) LoadMasterTables(*datFolder, PlayerOrder::kByName, true, masters_, messages);
  if (kind_ == DatabaseKind::kPlus) {
    // If the .ipx cannot be opened, ipx_ stays empty and Columns uses a default PlusIndexRecord.
    ipx_ = RecordFile::Open(SiblingPath(state.idxPath, ext::kIpx), RecordFile::Access::kRead);
  }
}

std::string ListNames::Columns(const GameListEntry& entry) {
  PlusIndexRecord plus;
  if (ipx_) {
    PlusIndexBytes bytes{};
    // Record numbers start at 1, so record 3 is read at 2 * kIpxRecordSize; a short read leaves
    // `plus` at its default.
    const std::uint64_t offset = std::uint64_t(entry.recordNumber - 1) * kIpxRecordSize;
    if (ipx_->ReadAt(offset, bytes) == bytes.size()) plus = ParsePlusIndexRecord(bytes);
  }
  IndexRecord players;
  // Player numbers are narrowed to the 16 bits an index record holds.
  players.sentePlayer = static_cast<std::uint16_t>(entry.sentePlayer);
  players.gotePlayer = static_cast<std::uint16_t>(entry.gotePlayer);
  const GamePlayerNames names = PlayerNamesOfGame(masters_.players, kind_, players, plus);
  return PadToWidth(names.sente, kNameColumn) + "  " + PadToWidth(names.gote, kNameColumn) + "  " +
         TournamentName(masters_.tournaments, entry.tournament) + "  " +
         SubTournamentName(masters_.tournaments, entry.tournament, entry.subTournament) + "  " +
         PadToWidth(OpeningName(masters_.openings, entry.opening), kNameColumn) + "  ";
}

}  // namespace sorvi::cli
