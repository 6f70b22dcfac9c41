/*
 * Converts KIF text into the program's own game lines. ConvertKif reads header keys from the first
 * kHeaderScanLines lines, takes the moves from the line after the "手数" heading, and checks any
 * board diagram against the known start positions. It writes title, player, date and handicap
 * lines, then turns each move line into an origin, destination and promotion code or an end code
 * with ReadKifMoveLine. KLinePacker packs the codes ten move lines to a line. "*" comment lines go
 * to the entry of the move before them, times go to the entry of their own line, and the result
 * line is inserted after the header once the ending is known.
 */
#include "interchange/kif_reader.h"

#include <algorithm>

#include "interchange/kif_board_diagram.h"
#include "interchange/sjis_search.h"
#include "interchange/value_readers.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::string_view kFileDigits = "１２３４５６７８９";
constexpr std::string_view kRankNumerals = "一二三四五六七八九";
// The origin of a drop code is "0" followed by the piece's 1-based position in this table.
constexpr std::string_view kDropPieces = "歩香桂銀金角飛玉と馬竜";
// Returned for a line that numbers a move but cannot be read.
constexpr char kUnreadableMove[] = "0000 ";

// 1-based position of a two-byte character in a table of two-byte characters; 0 if absent.
int PositionIn(std::string_view table, std::string_view ch) {
  // Only two-byte characters are looked up, and the table is stepped two bytes at a time so a
  // match is always a whole character.
  if (ch.size() != 2) return 0;
  for (std::size_t i = 0; i + 1 < table.size(); i += 2) {
    if (table.substr(i, 2) == ch) return static_cast<int>(i / 2) + 1;
  }
  return 0;
}

// Empty when from is past the end; near the end fewer than n bytes come back.
std::string Bytes(std::string_view w, std::size_t from, std::size_t n) {
  return from < w.size() ? std::string(w.substr(from, n)) : std::string{};
}

// The first word in table order that the window contains decides the code; "end: " leaves the
// result blank.
std::string EndCodeOf(std::string_view window) {
  struct Word {
    std::string_view text;
    const char* code;
  };
  // 切れ負け and 不戦敗 end the game like 投了: the side to move lost. 反則勝ち (the
  // last move was a foul), 入玉勝ち and 不戦勝: the side to move won. 封じ手 and 不詰
  // decide nothing.
  static constexpr Word kWords[] = {
      {"投了", "end:0"},   {"反則負け", "end:9"}, {"千日手", "end:1"},   {"持将棋", "end:2"},
      {"詰み", "end:3"},   {"中断", "end: "},     {"切れ負け", "end:0"}, {"時間切れ", "end:0"},
      {"不戦敗", "end:0"}, {"反則勝ち", "end:W"}, {"入玉勝ち", "end:W"}, {"宣言勝ち", "end:W"},
      {"不戦勝", "end:W"}, {"封じ手", "end: "},   {"不詰", "end: "}};
  for (const Word& w : kWords) {
    if (SjisContains(window, w.text)) return w.code;
  }
  return {};
}

// A word where a move should stand (a double-byte text that starts with neither a file
// digit nor 同): an ending this reader does not know, not a broken move.
bool IsUnknownEndingWord(std::string_view window) {
  // A first byte below 0x81 is ASCII, so the window does not start with a double-byte word.
  if (window.size() < 2 || static_cast<unsigned char>(window[0]) < 0x81) return false;
  const std::string_view first = window.substr(0, 2);
  return first != "同" && PositionIn(kFileDigits, first) == 0;
}

void ReadHeaderLine(std::string_view line, ReaderHeader& h) {
  const auto value = [&](std::size_t from, std::size_t length) {
    return ValueAt(line, from, length);
  };
  // Each value starts one past the key's Shift-JIS byte length: 手合割： is eight bytes, 先手： six,
  // hence 7.
  if (line.starts_with("手合割：")) {
    h.handicap = HandicapFromName(line.substr(8));
  } else if (line.starts_with("先手：") || line.starts_with("下手：")) {
    const PlayerField f = ParsePlayerField(value(7, 30));
    h.sente = f.name;
    if (f.rating) h.senteRating = *f.rating;
  } else if (line.starts_with("後手：") || line.starts_with("上手：")) {
    const PlayerField f = ParsePlayerField(value(7, 30));
    h.gote = f.name;
    if (f.rating) h.goteRating = *f.rating;
  } else if (line.starts_with("開始日時：")) {
    h.start = NormalizeDateTime(value(11, 24));
  } else if (line.starts_with("終了日時：")) {
    h.end = NormalizeDateTime(value(11, 24));
  } else if (line.starts_with("対局日：")) {
    // The header is read in order, so a later 開始日時 or 対局日 line replaces the start an earlier one
    // set.
    h.start = NormalizeDateTime(value(9, 24));
  } else if (line.starts_with("棋戦：")) {
    ReadTournament(value(7, 60), h);
  } else if (line.starts_with("対局場所：")) {
    h.venue = Trim(value(11, 20));
  } else if (line.starts_with("場所：")) {
    h.venue = Trim(value(7, 20));
  } else if (line.starts_with("記録係：")) {
    h.recordKeeper = Trim(value(9, 20));
  } else if (line.starts_with("備考：")) {
    h.remarks = Trim(value(7, 40));
  } else if (line.starts_with("戦型：")) {
    h.opening = RemoveSpaces(value(7, 30));
  } else if (line.starts_with("持時間：") || line.starts_with("持ち時間：")) {
    ReadTimeLimit(value(9, 40), h);
  } else if (line.starts_with("昼食休憩：") || line.starts_with("昼休：")) {
    ReadBreakLine(line, false, h);
  } else if (line.starts_with("夕食休憩：") || line.starts_with("夕休：")) {
    ReadBreakLine(line, true, h);
  }
}

// Collects move codes ten move lines to a "K:" line.
class KLinePacker {
 public:
  explicit KLinePacker(std::vector<std::string>& out) : out_(out) {}
  void Add(const std::string& code) { line_ += code; }
  // Called once for each move line read, endings included; every tenth call writes the packed
  // line.
  void CountLine() {
    if (++counted_ % 10 == 0) Flush();
  }
  void Flush() {
    // A line holding only its two-byte prefix is not written.
    if (line_.size() > 2) {
      out_.push_back(line_);
      added_ = true;
    }
    // The first written line starts with "K:", the ones after it with two blanks; 25 move lines
    // give lines of 10, 10 and, at the final Flush, 5 codes.
    line_ = added_ ? "  " : "K:";
  }

 private:
  std::vector<std::string>& out_;
  std::string line_ = "K:";
  int counted_ = 0;
  bool added_ = false;
};

}  // namespace

std::string ReadKifMoveLine(std::string_view line, std::string_view previousCode) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // After leading blanks a move line must start with a digit 1 to 9; anything else is not a move
  // and gives an empty code.
  if (i >= line.size() || line[i] < '1' || line[i] > '9') return {};
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // Sixteen bytes past the move number, cut at a character boundary so no double-byte character is
  // split.
  std::string window(CutAtBoundary(line.substr(i), 16));
  // Ending words are checked before any move is read.
  if (std::string end = EndCodeOf(window); !end.empty()) return end;
  if (IsUnknownEndingWord(window)) return std::string("end:") + kUnknownEnding;
  // Some writers leave out the blank after 同 ("同歩(76)"); put it back so the piece and
  // 成 stand where the full form has them.
  if (window.starts_with("同") && window.substr(2, 2) != "　") window.insert(2, "　");

  std::string origin;
  // In a drop the piece stands after the two-character destination: "５五角打" has 角 at bytes 4 and 5,
  // position 6, origin "06".
  if (SjisContains(window, "打")) {
    const int piece = PositionIn(kDropPieces, Bytes(window, 4, 2));
    if (piece == 0) return kUnreadableMove;
    origin = "0" + std::to_string(piece);
  } else {
    // A board move's origin is the two digits after "(": "７六歩(77)" gives "77".
    const std::size_t open = SjisFind(window, "(");
    if (open == std::string::npos) return kUnreadableMove;
    origin = Bytes(window, open + 1, 2);
    if (origin.size() < 2) return kUnreadableMove;
  }
  std::string destination;
  if (SjisContains(window, "同")) {
    // 同 reuses the destination in bytes 2 and 3 of the previous code; with no such code it is
    // "00".
    destination = previousCode.size() >= 4 ? std::string(previousCode.substr(2, 2)) : "00";
  } else {
    // "７六" gives "7" and "6", so "７六歩(77)" becomes "7776 ".
    destination = std::to_string(PositionIn(kFileDigits, Bytes(window, 0, 2))) +
                  std::to_string(PositionIn(kRankNumerals, Bytes(window, 2, 2)));
  }
  const bool promote = Bytes(window, 6, 2) == "成" && Bytes(window, 4, 2) != "不";
  return origin + destination + (promote ? "+" : " ");
}

std::string ReadCommentLines(const std::vector<std::string>& lines, std::size_t& i,
                             bool skipDiagramNotes) {
  std::string text;
  // Reads the run of consecutive "*" lines, dropping each line's "*".
  while (i < lines.size() && lines[i].starts_with("*")) {
    // A skipped line is still consumed, so i moves past it.
    if (!skipDiagramNotes || !SjisContains(lines[i], "*#図面")) text += lines[i].substr(1);
    ++i;
  }
  // The joined text is cut at a character boundary.
  return std::string(CutAtBoundary(text, kMaxCommentBytes));
}

void AddComment(ConvertedGame& game, int entry, const std::string& text) {
  if (text.empty()) return;
  // Creates the entry when it has no text yet; the joined text is cut at a character boundary.
  std::string& slot = game.comments[entry];
  slot = std::string(CutAtBoundary(slot + text, kMaxCommentBytes));
}

ConvertedGame ConvertKif(const std::vector<std::string>& lines, const std::string& now) {
  ConvertedGame game;
  ReaderHeader& h = game.header;
  ResetReaderHeader(h, now);
  std::size_t moveStart = 0;
  // The header is never read beyond kHeaderScanLines lines; the last "手数" heading within them sets
  // where the moves begin.
  for (std::size_t i = 0; i < lines.size() && i < kHeaderScanLines; ++i) {
    if (lines[i].starts_with("手数")) moveStart = i + 1;
    ReadHeaderLine(lines[i], h);
  }
  // Without a heading the diagram search covers all scanned lines and the moves are read from the
  // first line.
  const std::size_t headerEnd =
      moveStart > 0 ? moveStart : std::min(lines.size(), kHeaderScanLines);
  // nullopt means the header has no diagram, so the 手合割 handicap stands.
  if (const std::optional<char> drawn = HandicapOfKifDiagram(lines, headerEnd, h.handicap)) {
    if (*drawn == '\0') {
      game.error = kSetUpPositionRefusal;
      return game;
    }
    h.handicap = *drawn;
  }
  game.lines = {"##", "#:Title", "S:" + h.sente, "G:" + h.gote, "N:" + h.start, "U:" + h.end};
  // An even game, code '0', gets no I: line.
  if (h.handicap != '0') game.lines.push_back(std::string("I:") + h.handicap);
  // The result is known only after the moves, so its place after the header lines is kept here.
  const std::size_t resultAt = game.lines.size();

  KLinePacker packer(game.lines);
  std::string previous;
  bool mainLineEnded = false;
  int n = 0;
  std::size_t i = moveStart;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    // A comment is stored under n, the number of move lines read so far: entry 0 before the first
    // move. ReadCommentLines advances i itself.
    if (line.starts_with("*")) {
      AddComment(game, n, ReadCommentLines(lines, i));
      continue;
    }
    ++i;
    // A branch (変化) section follows the main line; it is never read.
    if (line.starts_with("変化：")) break;
    // Once an ending is read, lines are still walked for comments but no move is taken; lines
    // holding '#' are skipped.
    if (mainLineEnded || h.result != kNoResult || line.find('#') != std::string::npos) continue;
    // A '*' in bytes 1 to 3 is skipped as well.
    if (line.size() > 1 && line.substr(1, 3).find('*') != std::string::npos) continue;
    const std::string code = ReadKifMoveLine(line, previous);
    if (code.empty()) continue;
    // An unknown ending stops the moves but records no result.
    if (code == std::string("end:") + kUnknownEnding) {
      mainLineEnded = true;
    } else if (code.starts_with("end:")) {
      // The character after "end:", e.g. '0' from "end:0"; no code is packed for an ending.
      h.result = code[4];
    } else {
      packer.Add(code);
    }
    // Kept for the next line's 同.
    previous = code;
    if (const std::size_t at = FindTimeField(line); at != std::string_view::npos) {
      // The time is stored under n + 1, the number of this move line.
      game.times[n + 1] = ReadMinutesSeconds(line.substr(at, 6));
    }
    // Endings are counted too, so an ending line has its own entry.
    ++n;
    // Result '9' is set only on this line, since later lines are skipped, so the comment goes to
    // the ending's entry.
    if (h.result == '9') AddComment(game, n, "反則負け");
    packer.CountLine();
  }
  // Writes the codes left after the last tenth move line.
  packer.Flush();
  // Inserted at the remembered place, between the header lines and the K: lines.
  if (h.result != kNoResult) {
    game.lines.insert(game.lines.begin() + static_cast<long>(resultAt),
                      std::string("C:") + h.result);
  }
  game.lines.push_back("##");
  return game;
}

}  // namespace sorvi
