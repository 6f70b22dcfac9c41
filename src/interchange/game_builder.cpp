/*
 * Plays a converted game's "K:" move codes onto a TKifData and derives the index and plus index
 * records from the parsed header. CollectMoveCodes cuts the lines into space-padded five-byte
 * codes. BuildGameFromConverted expects ResetGameForHandicap to have run first; it plays each code
 * through PlayCode, rebuilds the board, and attaches times up to LastKeptEntry. BuildIndexRecords
 * then combines the played game, the number of moves read and the optional master tables into
 * result, date, player, tournament and opening codes before filling the plus fields.
 */
#include "interchange/game_builder.h"

#include <algorithm>

#include "interchange/value_readers.h"
#include "model/move_rules.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kCodeLength = 5;

// A line of at least 3 bytes continues the code block if it starts with 'K' or its second byte is
// a blank or the second byte of a full-width blank. A shorter line ends the block.
bool IsCodeLine(const std::string& line) {
  if (line.size() < 3) return false;
  return line[0] == 'K' || line[1] == ' ' || line[1] == '\x40';  // "　" is 81 40
}

// Plays one code for the side to move; checks what ResolveMoveCode leaves to callers.
bool PlayCode(const std::string& code, TKifData& game) {
  // The side comes from the number of the next move, so SideOfMove accounts for which side moves
  // first in a handicap game.
  const Side side = game.SideOfMove(game.moveCount + 1);
  const std::optional<MoveRecord> move = game.ResolveMoveCode(code, side, 0);
  if (!move) return false;
  const PieceEntry& mover = game.pos.pieces[move->piece];
  // A capture of one's own piece is rejected, and so is a capture of either side's king (kKing and
  // kKing plus kSide2Offset).
  const bool ownCapture = move->capturedPiece != 0 && OwnerOf(move->capturedKind) == side;
  if (OwnerOf(mover.kind) != side || ownCapture || move->capturedKind == kind::kKing ||
      move->capturedKind == kind::kKing + kind::kSide2Offset) {
    return false;
  }
  // Board moves must have the piece's shape and a free path; drops are not checked, as
  // a record may end with an illegal drop (二歩) and its 反則負け.
  if (!move->IsDrop() &&
      !IsMoveShapeLegal({move->fromFile, move->fromRank}, {move->toFile, move->toRank}, mover.kind,
                        game.pos.board)) {
    return false;
  }
  // ApplyMove keeps the board; the hands are rebuilt once the game has been played.
  return game.ApplyMove(0) != 0;
}

// The number of a text field, or nullopt when it is not one.
std::optional<long> FieldNumber(const std::string& text, std::size_t from, std::size_t length) {
  // Checking from against the size keeps substr from throwing on a start past the end; such a
  // field counts as not a number.
  return from < text.size() ? ParseNumber(text.substr(from, length)) : std::nullopt;
}

// Fills year/month/day/hour/minute from a "yyyy-mm-dd hh:mm" text; a part that is not a
// number leaves it and the parts after it 0.
template <typename Setter>
void ReadDateParts(const std::string& text, int parts, Setter set) {
  // Byte offsets and lengths of year, month, day, hour and minute in "yyyy-mm-dd hh:mm".
  static constexpr std::size_t kFrom[] = {0, 5, 8, 11, 14};
  static constexpr std::size_t kLength[] = {4, 2, 2, 2, 2};
  for (int k = 0; k < parts; ++k) {
    const std::optional<long> v = FieldNumber(text, kFrom[k], kLength[k]);
    // At the first part that is not a number the setter is not called again, so later fields keep
    // their earlier values.
    if (!v) return;
    set(k, *v);
  }
}

// Maps the header's result character and the move count n to the index result: 1 or 2 for the
// winning side, 3 for '1', 4 for '2', 0 otherwise.
int ResultOf(char result, bool evenGame, int n) {
  const bool odd = n % 2 == 1;
  switch (result) {
    case '0':
    case '3':
      // The side that made the last move wins. For example, in an even game with n = 87, odd ==
      // evenGame, giving 1; in a handicap game the same n gives 2.
      return (odd == evenGame) ? 1 : 2;
    case '9':
    case kSideToMoveWins:
      return (odd == evenGame) ? 2 : 1;
    case kSide1Wins:
      return 1;
    case kSide2Wins:
      return 2;
    case '1':
      return 3;
    case '2':
      return 4;
    default:
      return 0;
  }
}

void FillPlusFields(const ReaderHeader& h, PlusIndexRecord& plus) {
  ReadDateParts(h.start, 5, [&](int k, long v) {
    if (k == 0)
      plus.startYear = static_cast<std::uint16_t>(v);
    else
      plus.startMonthDayHourMinute[k - 1] = static_cast<std::uint8_t>(v);
  });
  ReadDateParts(h.end, 5, [&](int k, long v) {
    if (k == 0)
      plus.endYear = static_cast<std::uint16_t>(v);
    else
      plus.endMonthDayHourMinute[k - 1] = static_cast<std::uint8_t>(v);
  });
  plus.senteRating = h.senteRating;
  plus.goteRating = h.goteRating;
  TextToField(h.venue, plus.venue);
  TextToField(h.recordKeeper, plus.recordKeeper);
  TextToField(h.remarks, plus.remarks);
  if (!h.limitHours.empty() || !h.limitMinutes.empty()) {
    const long hours = ParseNumber(h.limitHours).value_or(0);
    const long minutes = ParseNumber(h.limitMinutes).value_or(0);
    // A missing hour or minute counts as 0; for example, "5" and "30" give 330. The total is
    // capped at 0xFFFF, and both sides get the same limit.
    const auto limit = static_cast<std::uint16_t>(std::min(hours * 60 + minutes, 0xFFFFL));
    plus.senteTimeLimit = limit;
    plus.goteTimeLimit = limit;
  }
  for (std::size_t k = 0; k < h.breaks.size(); ++k) {
    const std::optional<long> v = ParseNumber(h.breaks[k]);
    // Reading stops at the first break that is not a number or exceeds 255. The first four values
    // fill the lunch breaks and the later ones the dinner breaks.
    if (!v || *v > 255) break;
    (k < 4 ? plus.lunchBreak[k] : plus.dinnerBreak[k - 4]) = static_cast<std::uint8_t>(*v);
  }
}

}  // namespace

std::optional<std::vector<std::string>> CollectMoveCodes(const std::vector<std::string>& lines) {
  std::vector<std::string> codes;
  std::size_t i = 0;
  while (i < lines.size() && !lines[i].starts_with("K:")) ++i;
  codes.reserve(kMaxMoves + 1);
  for (; i < lines.size() && IsCodeLine(lines[i]); ++i) {
    // The text after the two-byte prefix is trimmed and held to 50 bytes, which is ten five-byte
    // columns per line.
    const std::string_view body = TrimView(std::string_view(lines[i]).substr(2, 52)).substr(0, 50);
    for (std::size_t at = 0; at < body.size(); at += kCodeLength) {
      const std::string_view code = TrimView(body.substr(at, kCodeLength));
      // Each column, including a trailing partial one, must trim to at least 4 bytes, or the whole
      // collection fails.
      if (code.size() < 4) return std::nullopt;
      std::string& padded = codes.emplace_back(code);
      padded.resize(kCodeLength, ' ');
    }
  }
  return codes;
}

void ResetGameForHandicap(TKifData& game, char handicap) {
  game.ClearMoves();
  game.ResetHeader(HandicapIndexOf(handicap));
  game.result = '0';
  game.SetUpStandard();
  game.pos.RebuildBoard();
}

bool BuildGameFromConverted(const ConvertedGame& converted, TKifData& game, int* failedMove,
                            int* codesRead) {
  const std::optional<std::vector<std::string>> codes = CollectMoveCodes(converted.lines);
  if (failedMove != nullptr) *failedMove = 0;
  if (codesRead != nullptr) *codesRead = codes ? static_cast<int>(codes->size()) : 0;
  if (!codes) return false;
  for (const std::string& code : *codes) {
    // Codes past kMaxMoves are counted in codesRead but not played.
    if (game.moveCount >= kMaxMoves) break;
    if (!PlayCode(code, game)) {
      // The board is rebuilt even on failure, before the failing move number is reported.
      game.RebuildBoard();
      if (failedMove != nullptr) *failedMove = game.moveCount + 1;
      return false;
    }
  }
  game.RebuildBoard();
  // For example, 600 codes with 512 played give 512, so the end entry is dropped; 87 codes give
  // 88, the end-of-game entry.
  const int last = LastKeptEntry(static_cast<int>(codes->size()), game);
  for (const auto& [entry, seconds] : converted.times) {
    // Times for entry 0 or for entries past last are discarded.
    if (entry >= 1 && entry <= last) game.moves[entry].time = seconds;
  }
  game.currentMove = game.moveCount;
  return true;
}

int LastKeptEntry(const ConvertedGame& converted, const TKifData& game) {
  const std::optional<std::vector<std::string>> codes = CollectMoveCodes(converted.lines);
  return LastKeptEntry(codes ? static_cast<int>(codes->size()) : 0, game);
}

int LastKeptEntry(int codesRead, const TKifData& game) {
  return game.moveCount + (codesRead > game.moveCount ? 0 : 1);
}

int StoredMoveCount(const TKifData& game) {
  return std::min<int>(game.moveCount, game.handicap == '0' ? kMaxMoves : kMaxMoves - 1);
}

std::string PlayerLookupName(const std::string& text) {
  // A quoted name is trimmed and keeps all its words. Otherwise only the text up to the first
  // blank counts; for example, "Foo Bar" gives "Foo".
  if (text.starts_with("\"")) return RemoveSpaces(Trim(text.substr(1)));
  return RemoveSpaces(text.substr(0, text.find(' ')));
}

void BuildIndexRecords(const ReaderHeader& header, const TKifData& game, const MasterTables* tables,
                       IndexRecord& index, PlusIndexRecord& plus, int movesRead) {
  const bool evenGame = game.handicap == '0';
  index.handicap = static_cast<std::uint16_t>(HandicapIndexOf(game.handicap));
  const int stored = StoredMoveCount(game);
  // The winner is worked out from whichever count is larger, the moves read or the moves played.
  const int n = std::max<int>(movesRead, game.moveCount);
  int result = ResultOf(header.result, evenGame, n);
  // Results 1 to 4 become 5 to 8 when fewer moves are stored than were read; for example, 600
  // read, 512 stored and result 1 give 5.
  if (stored < n && result >= 1 && result <= 4) result += 4;
  index.result = static_cast<std::uint16_t>(result);
  ReadDateParts(header.start, 3, [&](int k, long v) {
    (k == 0 ? index.year : k == 1 ? index.month : index.day) = static_cast<std::uint16_t>(v);
  });
  if (tables != nullptr) {
    const auto player = [&](const std::string& text) {
      const std::string name = PlayerLookupName(text);
      // An empty name gets code 0 without a table lookup.
      return static_cast<std::uint16_t>(name.empty() ? 0
                                                     : PlayerNumberByName(tables->players, name));
    };
    index.sentePlayer = player(header.sente);
    index.gotePlayer = player(header.gote);
    if (!header.tournament.empty()) {
      index.tournament = static_cast<std::uint16_t>(
          TournamentCodeByName(tables->tournaments, RemoveSpaces(header.tournament)));
    }
    // A sub-tournament is looked up only when the tournament was found, because its code is
    // searched within that tournament.
    if (index.tournament != 0 && !header.subTournament.empty()) {
      index.subTournament = static_cast<std::uint16_t>(SubTournamentCodeByName(
          tables->tournaments, index.tournament, RemoveSpaces(header.subTournament)));
    }
    if (!header.opening.empty()) {
      index.opening = static_cast<std::uint16_t>(
          OpeningCodeByName(tables->openings, RemoveSpaces(header.opening)));
    }
  }
  FillPlusFields(header, plus);
  // Runs after FillPlusFields, with the stored move count rather than the count read.
  ComposePlusIndexRecord(header.sente, header.gote, index, stored, game, plus);
}

}  // namespace sorvi
