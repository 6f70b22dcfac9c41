/*
 * Converts CSA shogi records into the tagged lines of ConvertedGame, one game per block between
 * "/" lines. ConvertCsa trims each line and passes it to a GameConverter, which splits the
 * comma-separated statements and dispatches them. Header statements fill the ReaderHeader, and
 * position statements build a board and hand counts. The first move or ending then settles the
 * start as the even start or a handicap start. Moves are checked against the tracked board and
 * turned into five-character codes, while times and comments are keyed by move entry. The first
 * error is stored with its line number and stops all later statements, but comments are still
 * collected.
 */
#include "interchange/csa_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "interchange/kif_board_diagram.h"
#include "interchange/kif_reader.h"
#include "interchange/value_readers.h"
#include "model/pieces.h"
#include "model/position.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

using Board = std::array<std::uint8_t, 82>;

// For example, 23 moves give a "K:" line with ten codes, then continuation lines with ten and with
// three.
constexpr std::size_t kCodesPerLine = 10;
// 2 + 27 = 29 bytes.
constexpr std::size_t kRowBytes = 2 + 9 * 3;  // "P1" and nine squares

// Side 1's kind of a CSA piece name; 0 when unknown.
PieceKind KindOfName(std::string_view name) {
  // The index of each name is its side-1 PieceKind. The loop starts at 1, so the empty slot never
  // matches and an unknown name gives 0.
  static constexpr std::array<std::string_view, 15> kNames{
      "", "FU", "TO", "KY", "NY", "KE", "NK", "GI", "NG", "KI", "KA", "UM", "HI", "RY", "OU"};
  for (std::size_t k = 1; k < kNames.size(); ++k) {
    if (kNames[k] == name) return static_cast<PieceKind>(k);
  }
  return 0;
}

// Side 2 kinds are the side-1 kinds shifted by kSide2Offset.
PieceKind OfSide(PieceKind side1Kind, Side side) {
  return side == 1 ? side1Kind : static_cast<PieceKind>(side1Kind + kind::kSide2Offset);
}

// Any character other than '+' counts as side 2, so callers check for '+' or '-' before calling.
Side SideOfSign(char sign) { return sign == '+' ? 1 : 2; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string LineError(std::size_t line, std::string_view what) {
  return std::to_string(line) + "行目：" + std::string(what);
}

// "hh:mm+ss" (version 2) into the header's limit.
void ReadTimeLimitValue(std::string_view value, ReaderHeader& h) {
  // For example, "01:30+00" gives hours "01" and minutes "30". Without a '+', the minutes take the
  // rest of the value, and without a colon nothing is set.
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return;
  const std::size_t plus = value.find('+', colon);
  h.limitHours = Trim(value.substr(0, colon));
  h.limitMinutes = Trim(value.substr(colon + 1, plus == std::string_view::npos
                                                    ? std::string_view::npos
                                                    : plus - colon - 1));
}

// "seconds+byoyomi+increment" (version 3) into hours and minutes.
void ReadTimeValue(std::string_view value, ReaderHeader& h) {
  // For example, "5400+30+0" gives 5400 seconds, which becomes hours "1" and minutes "30".
  // Leftover seconds are dropped, and a value that does not start with a digit leaves the header
  // as it was.
  long seconds = 0;
  std::size_t i = 0;
  for (; i < value.size() && IsDigit(value[i]); ++i) seconds = seconds * 10 + (value[i] - '0');
  if (i == 0) return;
  h.limitHours = std::to_string(seconds / 3600);
  h.limitMinutes = std::to_string(seconds % 3600 / 60);
}

void ReadHeaderStatement(std::string_view s, ReaderHeader& h) {
  if (s.starts_with("N+")) {
    h.sente = Trim(s.substr(2));
    return;
  }
  if (s.starts_with("N-")) {
    h.gote = Trim(s.substr(2));
    return;
  }
  // Every other header needs "key:value". Keys not listed here are ignored.
  const std::size_t colon = s.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view key = s.substr(0, colon);
  const std::string_view value = s.substr(colon + 1);
  if (key == "$EVENT") {
    ReadTournament(value, h);
  } else if (key == "$SITE") {
    h.venue = Trim(value);
  } else if (key == "$START_TIME") {
    h.start = NormalizeDateTime(value);
  } else if (key == "$END_TIME") {
    h.end = NormalizeDateTime(value);
  } else if (key == "$TIME_LIMIT") {
    ReadTimeLimitValue(value, h);
  } else if (key == "$TIME") {
    ReadTimeValue(value, h);
  } else if (key == "$OPENING") {
    h.opening = RemoveSpaces(value);
  }
}

// One game from its first line to its "/" or the end of the file.
class GameConverter {
 public:
  // ConvertCsa passes the zero-based index of the game's first line. Line() increments before each
  // line, so error messages show one-based line numbers.
  GameConverter(std::size_t firstLine, const std::string& now) : lineNumber_(firstLine) {
    ResetReaderHeader(game_.header, now);
  }

  void Line(std::string_view line) {
    ++lineNumber_;
    // Once an error is set, only comment lines are still taken, attached to the entry reached at
    // that point.
    if (!game_.error.empty()) {
      if (line.starts_with("'")) Comment(line.substr(1));
      return;
    }
    if (line.starts_with("'")) {
      Comment(line.substr(1));
      return;
    }
    // Version 2 allows several statements on a line, separated by commas.
    std::size_t from = 0;
    // `<=` lets an empty statement after a trailing comma be read; it is then ignored. The loop
    // stops at the first failing statement.
    while (from <= line.size() && game_.error.empty()) {
      const std::size_t comma = line.find(',', from);
      const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
      Statement(TrimView(line.substr(from, stop - from)));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
  }

  ConvertedGame Finish() {
    // A game with no move and no ending still has its start position checked here.
    if (game_.error.empty() && !positionDone_) FinishPosition();
    if (!game_.error.empty()) return std::move(game_);
    ReaderHeader& h = game_.header;
    // The title line is always the fixed text, whatever the header's title holds.
    std::vector<std::string> lines{"##",          "#:Title",     "S:" + h.sente,
                                   "G:" + h.gote, "N:" + h.start, "U:" + h.end};
    if (h.handicap != '0') lines.push_back(std::string("I:") + h.handicap);
    // An unknown ending writes no "C:" line and is turned back into kNoResult afterwards, so the
    // caller sees an open result.
    if (h.result != kNoResult && h.result != kUnknownEnding) {
      lines.push_back(std::string("C:") + h.result);
    }
    for (std::size_t i = 0; i < codes_.size(); i += kCodesPerLine) {
      std::string line = i == 0 ? "K:" : "  ";
      for (std::size_t k = i; k < codes_.size() && k < i + kCodesPerLine; ++k) line += codes_[k];
      lines.push_back(std::move(line));
    }
    lines.emplace_back("##");
    game_.lines = std::move(lines);
    if (h.result == kUnknownEnding) h.result = kNoResult;
    return std::move(game_);
  }

 private:
  // The entry is 0 before any move, n after move n, and n + 1 once an ending has been read. For
  // example, after three moves and "%TORYO" the entry is 4.
  int Entry() const { return static_cast<int>(codes_.size()) + (endSeen_ ? 1 : 0); }

  // Only the first error is kept, so later failures cannot hide where reading stopped.
  void Fail(std::string_view what) {
    if (game_.error.empty()) game_.error = LineError(lineNumber_, what);
  }

  void Comment(std::string_view text) {
    // A leading '*' after the quote is dropped along with the surrounding blanks.
    if (text.starts_with("*")) text.remove_prefix(1);
    AddComment(game_, Entry(), std::string(TrimView(text)));
  }

  void Statement(std::string_view s) {
    if (s.empty() || s.starts_with("V")) return;
    if (s.starts_with("N") || s.starts_with("$")) {
      ReadHeaderStatement(s, game_.header);
    } else if (s.starts_with("P")) {
      PositionStatement(s);
    } else if (s == "+" || s == "-") {
      // A side-to-move line is stored for FinishPosition. Once moves have begun it is an error.
      if (positionDone_) return Fail("手番の行が指し手の間にあります。");
      sideLine_ = s[0];
    } else if (s.starts_with("+") || s.starts_with("-")) {
      Move(s);
    } else if (s.starts_with("T")) {
      Time(s.substr(1));
    } else if (s.starts_with("%")) {
      Ending(s);
    }
  }

  void PositionStatement(std::string_view s) {
    // Position statements after the first move or ending are refused.
    if (positionDone_) return Fail("開始局面の行が指し手の間にあります。");
    positionSeen_ = true;
    // "PI" starts from the even position and removes each listed 4-byte item. For example,
    // "PI82HI" empties 8-2 only if a rook stands there.
    if (s.starts_with("PI")) {
      Position start;
      start.SetUpStandard('0');
      start.RebuildBoard();
      board_ = start.board;
      for (std::size_t i = 2; i + 4 <= s.size(); i += 4) {
        const int file = s[i] - '0';
        const int rank = s[i + 1] - '0';
        const PieceKind k = KindOfName(s.substr(i + 2, 2));
        if (!IsSquare(file, rank) || k == 0 || BaseKind(board_[SquareIndex(file, rank)]) != k) {
          return Fail("駒落ちの指定が読めません。");
        }
        board_[SquareIndex(file, rank)] = 0;
      }
      // Leftover bytes after the last whole item, as in "PI82H", also fail.
      if ((s.size() - 2) % 4 != 0) Fail("駒落ちの指定が読めません。");
    } else if (s.size() >= 2 && s[1] >= '1' && s[1] <= '9') {
      const int rank = s[1] - '0';
      // Trailing blanks of an empty last square may have been trimmed.
      std::string row(s);
      // A longer row fails; a shorter one is padded with blanks up to 29 bytes. Column 0 of a row
      // is file 9, so cells run from file 9 down to file 1.
      if (row.size() > kRowBytes) return Fail("局面の行が読めません。");
      row.resize(kRowBytes, ' ');
      for (int column = 0; column < 9; ++column) {
        const std::string_view cell =
            std::string_view(row).substr(2 + static_cast<std::size_t>(column) * 3, 3);
        const int file = 9 - column;
        if (cell == " * " || cell == "   ") {
          board_[SquareIndex(file, rank)] = 0;
          continue;
        }
        const PieceKind k = KindOfName(cell.substr(1));
        // Each cell is a sign followed by a two-letter name, such as "-KY".
        if ((cell[0] != '+' && cell[0] != '-') || k == 0) return Fail("局面の行が読めません。");
        board_[SquareIndex(file, rank)] = OfSide(k, SideOfSign(cell[0]));
      }
    } else if (s.starts_with("P+") || s.starts_with("P-")) {
      const Side side = SideOfSign(s[1]);
      for (std::size_t i = 2; i + 4 <= s.size(); i += 4) {
        const int file = s[i] - '0';
        const int rank = s[i + 1] - '0';
        const PieceKind k = KindOfName(s.substr(i + 2, 2));
        // "00" squares are pieces in hand. A king, a promoted piece, or a name with no hand kind
        // (such as AL) marks the hands unusable, and FinishPosition later refuses the start.
        if (file == 0 && rank == 0) {
          // "00AL" (all the rest) never leaves a handicap's start.
          const HandKind h = HandKindOf(k);
          if (h == 0 || h == hand::kKing || IsPromoted(k)) {
            handsUnusable_ = true;
          } else {
            ++hands_[static_cast<std::size_t>(side)][h];
          }
          continue;
        }
        if (!IsSquare(file, rank) || k == 0) return Fail("局面の行が読めません。");
        board_[SquareIndex(file, rank)] = OfSide(k, side);
      }
    }
  }

  // The database keeps only games from the even or a handicap start, with that start's
  // side to move.
  void FinishPosition() {
    // Set first, so that any later position line fails and Move does not call this again.
    positionDone_ = true;
    char code = '0';
    if (positionSeen_) {
      code = handsUnusable_ ? '\0' : StartCode();
      if (code == '\0') return Fail(kSetUpPositionRefusal);
    } else {
      Position start;
      start.SetUpStandard('0');
      start.RebuildBoard();
      board_ = start.board;
    }
    // The even start expects side 1 ('+') to move first, a handicap start expects side 2 ('-').
    // For example, a '+' line with a handicap board is refused.
    const char expected = code == '0' ? '+' : '-';
    if (sideLine_ != '\0' && sideLine_ != expected) return Fail(kSetUpPositionRefusal);
    game_.header.handicap = code;
    toMove_ = SideOfSign(expected);
  }

  // The handicap whose start shows the board and the hands read (歩三兵 and 裸玉 differ
  // only in the hand); '\0' when none does.
  char StartCode() const {
    // A handicap matches only if HandicapOfBoard confirms the board and both hands equal that
    // start's hands from index 1 onwards.
    for (int index = 0; index < kHandicapCount; ++index) {
      const char code = HandicapCodeOf(index);
      if (HandicapOfBoard(board_, code) != code) continue;
      Position start;
      start.SetUpStandard(code);
      start.RebuildBoard();
      if (std::equal(start.senteHand.begin() + 1, start.senteHand.end(), hands_[1].begin() + 1) &&
          std::equal(start.goteHand.begin() + 1, start.goteHand.end(), hands_[2].begin() + 1)) {
        return code;
      }
    }
    return '\0';
  }

  void Move(std::string_view s) {
    if (!positionDone_) FinishPosition();
    if (!game_.error.empty()) return;
    if (endSeen_) return;
    // A move needs a sign, four digits and a two-letter name: at least seven bytes, as in
    // "+7776FU".
    if (s.size() < 7 || !IsDigit(s[1]) || !IsDigit(s[2]) || !IsDigit(s[3]) || !IsDigit(s[4])) {
      return Fail("指し手が読めません：" + std::string(s.substr(0, 16)));
    }
    const Side side = SideOfSign(s[0]);
    // Moves must alternate starting from the start's side to move; `toMove_` is flipped after each
    // one.
    if (side != toMove_) return Fail("手番でない側の指し手です：" + std::string(s.substr(0, 7)));
    const int fromFile = s[1] - '0', fromRank = s[2] - '0';
    const int toFile = s[3] - '0', toRank = s[4] - '0';
    const PieceKind named = KindOfName(s.substr(5, 2));
    if (named == 0 || !IsSquare(toFile, toRank)) {
      return Fail("指し手が読めません：" + std::string(s.substr(0, 7)));
    }
    const std::string destination{s[3], s[4]};
    std::string code;
    // A drop is coded as "0", the hand-kind digit, the destination and a blank.
    if (fromFile == 0 && fromRank == 0) {
      const HandKind h = HandKindOf(named);
      if (h == 0 || h == hand::kKing || IsPromoted(named)) {
        return Fail("打てない駒です：" + std::string(s.substr(0, 7)));
      }
      code = "0" + std::to_string(h) + destination + " ";
    } else {
      if (!IsSquare(fromFile, fromRank)) return Fail("指し手が読めません：" + std::string(s.substr(0, 7)));
      const PieceKind before = board_[SquareIndex(fromFile, fromRank)];
      if (before == 0 || OwnerOf(before) != side) {
        return Fail("動かす駒がありません：" + std::string(s.substr(0, 7)));
      }
      const PieceKind base = BaseKind(before);
      // Promotion is inferred when the name differs from the piece's base kind and equals the base
      // kind of its promoted form. For example, a bishop on 2-8 moved by "+2822UM" gives the code
      // "2822+".
      const bool promote = named != base && IsPromotable(base) && BaseKind(Promote(before)) == named;
      if (named != base && !promote) {
        return Fail("駒の種類が合いません：" + std::string(s.substr(0, 7)));
      }
      code = std::string{s[1], s[2]} + destination + (promote ? "+" : " ");
      board_[SquareIndex(fromFile, fromRank)] = 0;
    }
    board_[SquareIndex(toFile, toRank)] = OfSide(named, side);
    codes_.push_back(std::move(code));
    // 3 - side switches between 1 and 2.
    toMove_ = 3 - side;
  }

  void Time(std::string_view value) {
    long seconds = 0;
    std::size_t i = 0;
    for (; i < value.size() && IsDigit(value[i]); ++i) {
      // Clamped at 0xFFFF so that the value fits the uint16 times. For example, "T70000" stores
      // 65535.
      seconds = std::min(seconds * 10 + (value[i] - '0'), 0xFFFFL);
    }
    if (i == 0) return Fail("消費時間が読めません。");
    // A time read before the first move is dropped; one read after the ending goes to entry count
    // + 1.
    if (Entry() > 0) game_.times[Entry()] = static_cast<std::uint16_t>(seconds);
  }

  void Ending(std::string_view word) {
    if (!positionDone_) FinishPosition();
    // Only the first ending counts. Move also ignores every move read after it.
    if (!game_.error.empty() || endSeen_) return;
    endSeen_ = true;
    const char result = CsaEndingResult(word);
    game_.header.result = result;
    // This comment goes on the end entry, which `endSeen_` has just made count + 1.
    if (word == "%ILLEGAL_MOVE") AddComment(game_, Entry(), "反則負け");
  }

  ConvertedGame game_;
  std::size_t lineNumber_;
  Board board_{};
  bool positionSeen_ = false;
  bool positionDone_ = false;
  bool handsUnusable_ = false;
  std::array<std::array<std::uint8_t, 9>, 3> hands_{};  // by side, then HandKind
  bool endSeen_ = false;
  char sideLine_ = '\0';
  Side toMove_ = 1;
  std::vector<std::string> codes_;
};

}  // namespace

// Maps a "%" word to a result character through the table below, and gives kUnknownEnding when the
// word is not in it.
char CsaEndingResult(std::string_view word) {
  struct Ending {
    std::string_view word;
    char result;
  };
  // %TIME_UP and %ILLEGAL_MOVE: the side to move lost. %KACHI: the side to move declared
  // a win. %MAX_MOVES and %HIKIWAKE end in a draw, kept as 持将棋.
  static constexpr Ending kEndings[] = {
      {"%TORYO", '0'},         {"%TIME_UP", '0'},          {"%ILLEGAL_MOVE", '0'},
      {"%MATTA", '0'},         {"%SENNICHITE", '1'},       {"%OUTE_SENNICHITE", '9'},
      {"%JISHOGI", '2'},       {"%MAX_MOVES", '2'},        {"%HIKIWAKE", '2'},
      {"%TSUMI", '3'},         {"%KACHI", kSideToMoveWins}, {"%+ILLEGAL_ACTION", kSide2Wins},
      {"%-ILLEGAL_ACTION", kSide1Wins}, {"%CHUDAN", kNoResult}, {"%FUZUMI", kNoResult},
      {"%ERROR", kNoResult}};
  for (const Ending& e : kEndings) {
    if (e.word == word) return e.result;
  }
  return kUnknownEnding;
}

bool IsCsaLine(std::string_view line) {
  if (line.starts_with("V2") || line.starts_with("V3")) return true;
  if (line.starts_with("N+") || line.starts_with("N-") || line.starts_with("PI")) return true;
  // A board row is recognised only when its first cell starts with a sign or is " * ".
  if (line.size() >= 5 && line.starts_with("P") && line[1] >= '1' && line[1] <= '9' &&
      (line[2] == '-' || line[2] == '+' || line.substr(2, 3) == " * ")) {
    return true;
  }
  // A move line needs a sign, four digits and a known piece name.
  if (line.size() < 7 || (line[0] != '+' && line[0] != '-')) return false;
  for (std::size_t i = 1; i <= 4; ++i) {
    if (!IsDigit(line[i])) return false;
  }
  return KindOfName(line.substr(5, 2)) != 0;
}

std::vector<ConvertedGame> ConvertCsa(const std::vector<std::string>& lines,
                                      const std::string& now) {
  std::vector<ConvertedGame> games;
  // A converter is created at the first line after each "/", keeping that line's index for error
  // messages.
  std::optional<GameConverter> current;
  bool any = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = TrimView(lines[i]);
    if (line == "/") {
      // A block of blank lines only, for example between two "/" lines, gives no game.
      if (current && any) games.push_back(current->Finish());
      current.reset();
      any = false;
      continue;
    }
    if (!current) current.emplace(i, now);
    any = any || !line.empty();
    current->Line(line);
  }
  if (current && any) games.push_back(current->Finish());
  return games;
}

}  // namespace sorvi
