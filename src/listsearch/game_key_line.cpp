/*
 * Builds and parses the fixed 152-byte key line of one game, with the column offsets defined
 * below. MakeGameKeyLine joins padded name, tournament and date texts with zero-padded numbers.
 * ParseGameKeyLine checks the length and the digit-only columns, then cuts the text columns back
 * out at the same offsets, padding included. Both functions depend on the same constants, so a
 * line made here parses back only while they agree.
 */
#include "listsearch/game_key_line.h"

#include "database/master_files.h"
#include "database/master_game_players.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kNameWidth = 24;
constexpr std::size_t kTournamentWidth = 20;

// Byte offsets (0-based) of the columns the parser reads.
constexpr std::size_t kSenteAt = 9;
// Each column starts where the one before ends: 9 + 24 = 33 for gote, 33 + 24 = 57 for the
// tournament, 57 + 20 = 77 for the detail, 77 + 20 = 97 for the date.
constexpr std::size_t kGoteAt = 33;
constexpr std::size_t kTournamentAt = 57;
constexpr std::size_t kDetailAt = 77;
constexpr std::size_t kDateAt = 97;
// Four year digits, three two-byte kanji and two two-digit numbers make 14 bytes, so the month is
// at +6 and the day at +10 from kDateAt.
constexpr std::size_t kDateBytes = 14;
// The date ends at 111; ten spaces, six record digits and twelve zeros bring the result code to
// byte 139.
constexpr std::size_t kResultAt = 139;

std::string DateText(const GameListEntry& entry) {
  return ZeroPad(entry.year, 4) + "年" + ZeroPad(entry.month, 2) + "月" + ZeroPad(entry.day, 2) +
         "日";
}

// The digits of line[at, at + width) as a number; nullopt for anything else.
std::optional<int> Digits(std::string_view line, std::size_t at, std::size_t width) {
  // At most six digits are read in this file, which stays well within int.
  int value = 0;
  for (char c : line.substr(at, width)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::string> MakeGameKeyLine(const GameListEntry& entry, const MasterTables& masters,
                                           DatabaseKind kind, const PlusIndexRecord& plus) {
  // Record numbers of 0 and below are rejected as well as too-large ones.
  if (entry.recordNumber < 1 || entry.recordNumber > kMaxKeyLineRecord) return std::nullopt;
  // Only the two player numbers are set; PlayerNamesOfGame takes them through an IndexRecord whose
  // other fields stay default.
  IndexRecord players;
  players.sentePlayer = static_cast<std::uint16_t>(entry.sentePlayer);
  players.gotePlayer = static_cast<std::uint16_t>(entry.gotePlayer);
  const GamePlayerNames names = PlayerNamesOfGame(masters.players, kind, players, plus);
  const std::string record = ZeroPad(entry.recordNumber, 6);

  // Six digits and three spaces put the sente name at byte 9.
  std::string line = record + "   ";
  line += PadToWidth(names.sente, kNameWidth);
  line += PadToWidth(names.gote, kNameWidth);
  // PadToWidth ends a cut name before a split character: 19 bytes and one space.
  line += entry.tournament != 0
              ? PadToWidth(TournamentName(masters.tournaments, entry.tournament), kTournamentWidth)
              : std::string(kTournamentWidth, ' ');
  // The detail column is always looked up, even for tournament 0, while the name column is blanked
  // for it.
  line += PadToWidth(SubTournamentName(masters.tournaments, entry.tournament, entry.subTournament),
                     kTournamentWidth);
  line += DateText(entry);
  // The record number is written a second time, after ten spaces and before twelve zeros.
  line += std::string(10, ' ') + record + "000000000000";
  line += ZeroPad(entry.result, 1) + ZeroPad(entry.opening, 3) + "00";
  line += entry.matchedPly > 0 ? ZeroPad(entry.matchedPly, 3) : "000";
  line += ZeroPad(entry.handicap, 2) + ZeroPad(entry.gameInMatch, 2);
  return line;
}

std::optional<GameKeyFields> ParseGameKeyLine(std::string_view line) {
  if (line.size() != kGameKeyLineBytes) return std::nullopt;
  const auto record = Digits(line, 0, 6);
  const auto year = Digits(line, kDateAt, 4);
  const auto month = Digits(line, kDateAt + 6, 2);
  const auto day = Digits(line, kDateAt + 10, 2);
  const auto result = Digits(line, kResultAt, 1);
  const auto opening = Digits(line, kResultAt + 1, 3);
  // Bytes kResultAt + 4 and + 5 hold the fixed "00" and are not checked; the ply is at +6, the
  // handicap at +9 and the game number at +11, ending at byte 152.
  const auto ply = Digits(line, kResultAt + 6, 3);
  const auto handicap = Digits(line, kResultAt + 9, 2);
  const auto gameInMatch = Digits(line, kResultAt + 11, 2);
  // Every number column must be all digits, so a space-padded number makes the whole parse fail.
  if (!record || !year || !month || !day || !result || !opening || !ply || !handicap ||
      !gameInMatch) {
    return std::nullopt;
  }
  GameKeyFields fields;
  fields.recordNumber = *record;
  fields.senteName = std::string(line.substr(kSenteAt, kNameWidth));
  fields.goteName = std::string(line.substr(kGoteAt, kNameWidth));
  fields.tournamentName = std::string(line.substr(kTournamentAt, kTournamentWidth));
  fields.tournamentDetail = std::string(line.substr(kDetailAt, kTournamentWidth));
  fields.dateText = std::string(line.substr(kDateAt, kDateBytes));
  fields.year = *year;
  fields.month = *month;
  fields.day = *day;
  fields.result = *result;
  fields.opening = *opening;
  fields.firstPly = *ply;
  fields.handicap = *handicap;
  fields.gameInMatch = *gameInMatch;
  return fields;
}

}  // namespace sorvi
