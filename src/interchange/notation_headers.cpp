/*
 * Reads the header of KI2 and Morita text records into game.header and writes the "##", "#:" and
 * S/G/N/U/I lines that come before the move codes. Each converter returns the index of the first
 * line the move reader should read. Both layouts share the scan for handicap and player keys
 * anywhere in a line. KI2 also reads fixed keys at line starts. Morita reads its own date, title
 * and style keys and takes the handicap from the top rows of its first board diagram. A Morita
 * record whose diagram is drawn from the other side is first rewritten turned half round, and this
 * replaces the caller's lines, so all later reading works on the turned copy.
 */
#include "interchange/notation_headers.h"

#include <algorithm>

#include "interchange/sjis_search.h"
#include "interchange/value_readers.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Only the first twenty lines of a KI2 file are searched for keys; keys further down are ignored
// and do not move the start line.
constexpr std::size_t kKi2HeaderLines = 20;
constexpr std::size_t kMoritaHeaderLines = 30;
constexpr std::size_t kMoritaTitleLines = 10;
// A diagram is nine lines starting with "|". Each line holds nine cells of three bytes: a one-byte
// owner mark ("v" for the upper side's pieces, blank otherwise) and then a two-byte piece or "・",
// 27 bytes in all.
constexpr std::size_t kDiagramLines = 9;
constexpr std::size_t kCellBytes = 27;

// The name after a key: leading blanks skipped, cut before the first ";".
std::string NameValue(std::string_view value) {
  const std::size_t semicolon = SjisFind(value, ";");
  return Trim(value.substr(0, semicolon));
}

// Handicap and player keys anywhere in the line; true when one was found.
bool ReadAnywhereKeys(std::string_view line, ReaderHeader& h) {
  const auto after = [&](std::string_view key) {
    return RestAfter(line, SjisFind(line, key), key);
  };
  bool found = false;
  if (SjisContains(line, "手合割：")) {
    h.handicap = HandicapFromName(after("手合割："));
    found = true;
  }
  // 下手： fills the same field as 先手：, and 上手： the same as 後手：. When a line holds both spellings,
  // the 下手/上手 one is skipped, so the 先手/後手 value wins.
  for (const auto& [key, target] : {std::pair{"先手：", &h.sente}, std::pair{"下手：", &h.sente},
                                    std::pair{"後手：", &h.gote}, std::pair{"上手：", &h.gote}}) {
    if (!SjisContains(line, key)) continue;
    if ((key == std::string_view("下手：") && SjisContains(line, "先手：")) ||
        (key == std::string_view("上手：") && SjisContains(line, "後手："))) {
      continue;
    }
    *target = NameValue(CutAtBoundary(after(key), 30));
    found = true;
  }
  return found;
}

// Keys at the start of a KI2 line; true when the moves start after it at the earliest.
bool ReadKi2StartKey(std::string_view line, ReaderHeader& h) {
  const auto value = [&](std::size_t from, std::size_t length) {
    return ValueAt(line, from, length);
  };
  // Values are taken at fixed byte offsets with capped lengths. Only the place, record keeper and
  // remarks keys return true, so the dates, tournament, opening and time limit can appear without
  // moving the start of the moves.
  if (line.starts_with("開始日時：")) {
    h.start = NormalizeDateTime(value(11, 24));
  } else if (line.starts_with("終了日時：")) {
    h.end = NormalizeDateTime(value(11, 24));
  } else if (line.starts_with("棋戦：")) {
    h.tournament = RemoveSpaces(value(7, 30));
  } else if (line.starts_with("棋戦名：")) {
    h.tournament = RemoveSpaces(value(9, 30));
  } else if (line.starts_with("戦型：")) {
    h.opening = RemoveSpaces(value(7, 30));
  } else if (line.starts_with("戦　型：")) {
    h.opening = RemoveSpaces(value(9, 30));
  } else if (line.starts_with("対局場所：")) {
    h.venue = Trim(value(11, 20));
    return true;
  } else if (line.starts_with("場所：")) {
    h.venue = Trim(value(7, 20));
    return true;
  } else if (line.starts_with("記録係：")) {
    h.recordKeeper = Trim(value(9, 20));
    return true;
  } else if (line.starts_with("備考：")) {
    h.remarks = Trim(value(7, 40));
    return true;
  } else if (line.starts_with("持時間：") || line.starts_with("持ち時間：")) {
    ReadTimeLimit(value(9, 40), h);
  }
  return false;
}

void WriteHeaderLines(const ReaderHeader& h, ConvertedGame& game) {
  game.lines.push_back("S:" + h.sente);
  game.lines.push_back("G:" + h.gote);
  game.lines.push_back("N:" + h.start);
  game.lines.push_back("U:" + h.end);
  // S, G, N and U are always written, even when empty; I: is written only for a handicap other
  // than '0'.
  if (h.handicap != '0') game.lines.push_back(std::string("I:") + h.handicap);
}

std::size_t FirstDiagramLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("|")) return i;
  }
  // Returns lines.size() when no line starts with "|"; the callers below read that as no diagram.
  return lines.size();
}

bool IsDiagramAt(const std::vector<std::string>& lines, std::size_t i) {
  // False when fewer than nine lines remain from i.
  if (i + kDiagramLines > lines.size()) return false;
  return std::all_of(lines.begin() + static_cast<long>(i),
                     lines.begin() + static_cast<long>(i + kDiagramLines),
                     [](const std::string& l) { return l.starts_with("|"); });
}

std::string Cells(std::string_view line) {
  // Skips the leading "|" and takes at most 27 bytes. A line of one byte or less gives an empty
  // string, which never equals a reference row.
  return line.size() > 1 ? std::string(line.substr(1, kCellBytes)) : std::string{};
}

std::string MirrorDiagramLine(std::string_view line) {
  const std::string cells = Cells(line);
  std::string out = "|";
  // Walks the cells backwards so the columns come out reversed, and flips each piece's owner mark
  // while blank squares keep theirs. Example: "| 歩 ・v香" becomes "| 香 ・v歩".
  for (std::size_t c = cells.size() / 3; c-- > 0;) {
    std::string cell = cells.substr(c * 3, 3);
    if (cell.substr(1) != "・") cell[0] = (cell[0] == 'v' || cell[0] == 'V') ? ' ' : 'v';
    out += cell;
  }
  return out;
}

// Mirrors the destination of a move line: file f -> 10 - f, rank r -> 10 - r.
std::string MirrorMoveLine(const std::string& line) {
  // The side mark changes to the other one, and any mark other than ▲ becomes ▲. A 同 move keeps
  // its text, because it refers to the previous move's square, and that move line is mirrored too.
  std::string out = (line.starts_with("▲") ? "△" : "▲") + line.substr(2);
  if (out.substr(2, 2) == "同") return out;
  const auto swap = [&](std::size_t at, std::string_view from, std::string_view to) {
    for (std::size_t k = 0; k + 1 < from.size(); k += 2) {
      if (out.substr(at, 2) == from.substr(k, 2)) {
        out.replace(at, 2, to.substr(k, 2));
        return;
      }
    }
  };
  // File and rank each become 10 minus themselves, so ▲７六歩 turns into △３四歩. A character missing
  // from the table, such as a rank written as a digit, stays as it is.
  swap(2, "１２３４５６７８９", "９８７６５４３２１");
  swap(4, "一二三四五六七八九", "九八七六五四三二一");
  return out;
}

}  // namespace

std::size_t ConvertKi2Header(const std::vector<std::string>& lines, const std::string& now,
                             ConvertedGame& game) {
  ReaderHeader& h = game.header;
  ResetReaderHeader(h, now);
  game.lines = {"##", "#:Title"};
  std::size_t start = 0;
  for (std::size_t i = 0; i < lines.size() && i < kKi2HeaderLines; ++i) {
    // A line with a key found anywhere sets start just past itself, while the start keys only
    // raise it. So start ends just after the last line that held either kind of key, and stays 0
    // when none did.
    if (ReadAnywhereKeys(lines[i], h)) start = i + 1;
    if (ReadKi2StartKey(lines[i], h)) start = std::max(start, i + 1);
  }
  WriteHeaderLines(h, game);
  return start;
}

std::string MoritaDate(std::string_view value) {
  std::vector<std::string> runs;
  // Only the first three runs of ASCII digits count; every other byte, full-width digits included,
  // only separates them.
  for (std::size_t i = 0; i < value.size() && runs.size() < 3;) {
    if (value[i] < '0' || value[i] > '9') {
      ++i;
      continue;
    }
    const std::size_t b = i;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') ++i;
    runs.emplace_back(value.substr(b, i - b));
  }
  if (runs.size() < 3) return {};
  // Each run is fitted to its width: a longer run keeps its last digits and a shorter one is
  // zero-padded. So "1999/12/3" gives "1999-12-03 00:00:00" and "99/1/2" gives "0099-01-02
  // 00:00:00".
  const auto fit = [](std::string s, std::size_t w) {
    if (s.size() > w) return s.substr(s.size() - w);
    return std::string(w - s.size(), '0') + s;
  };
  return fit(runs[0], 4) + "-" + fit(runs[1], 2) + "-" + fit(runs[2], 2) + " 00:00:00";
}

bool IsDrawnFromOtherSide(const std::vector<std::string>& lines) {
  const std::size_t d = FirstDiagramLine(lines);
  // Needs ten lines from the first diagram line on; with no diagram, or too few lines, the record
  // counts as drawn normally.
  if (d + 10 > lines.size()) return false;
  static constexpr std::string_view kHome[] = {
      " 歩 歩 歩 歩 歩 歩 歩 歩 歩", " ・ 角 ・ ・ ・ ・ ・ 飛 ・", " 香 桂 銀 金 玉 金 銀 桂 香"};
  // Only lines seven to nine of the diagram are compared, and any difference from the even-game
  // home rows counts as drawn from the other side.
  for (std::size_t k = 0; k < 3; ++k) {
    if (Cells(lines[d + 6 + k]) != kHome[k]) return true;
  }
  return false;
}

std::vector<std::string> RotateMoritaRecord(const std::vector<std::string>& lines) {
  const std::size_t d = FirstDiagramLine(lines);
  std::vector<std::string> out;
  // Before the diagram, 先手： lines are relabelled 上手： and 後手： lines 下手：, keeping up to 20 bytes of
  // the value from byte 7; other lines are copied.
  for (std::size_t i = 0; i < d; ++i) {
    const std::string& l = lines[i];
    if (l.starts_with("先手：")) {
      out.push_back("上手：" + ValueAt(l, 7, 20));
    } else if (l.starts_with("後手：")) {
      out.push_back("下手：" + ValueAt(l, 7, 20));
    } else {
      out.push_back(l);
    }
  }
  // The diagram lines are written bottom to top and each is mirrored, which together turn the
  // board half round. A diagram cut short by the end of the file is turned as far as it goes.
  const std::size_t end = std::min(d + kDiagramLines, lines.size());
  for (std::size_t i = end; i-- > d;) out.push_back(MirrorDiagramLine(lines[i]));
  std::size_t i = end;
  // Between the diagram and the first ▲ line, hand lines are relabelled the same way as the names.
  for (; i < lines.size() && !lines[i].starts_with("▲"); ++i) {
    const std::string& l = lines[i];
    if (l.starts_with("先手持駒：")) {
      out.push_back("上手持駒：" + ValueAt(l, 11, 40));
    } else if (l.starts_with("後手持駒：")) {
      out.push_back("下手持駒：" + ValueAt(l, 11, 40));
    } else {
      out.push_back(l);
    }
  }
  // From the first ▲ line on, every ▲ or △ line gets mirrored squares and the other mark; other
  // lines are copied.
  for (; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    out.push_back(l.starts_with("▲") || l.starts_with("△") ? MirrorMoveLine(l) : l);
  }
  return out;
}

char HandicapFromDiagram(const std::vector<std::string>& diagram) {
  static const std::vector<std::string_view> kRow1 = {
      "v香v桂v銀v金v玉v金v銀v桂v香", "v香v桂v銀v金v玉v金v銀v桂 ・", " ・v桂v銀v金v玉v金v銀v桂 ・",
      " ・ ・v銀v金v玉v金v銀 ・ ・", " ・ ・ ・v金v玉v金 ・ ・ ・", " ・ ・ ・ ・v玉 ・ ・ ・ ・",
      " ・v桂v銀v金v玉v金v銀v桂v香", " ・ ・ ・v金v玉 ・ ・ ・ ・", " ・ ・ ・ ・v玉v金 ・ ・ ・"};
  static const std::vector<std::string_view> kRow2 = {
      " ・v飛 ・ ・ ・ ・ ・v角 ・", " ・v飛 ・ ・ ・ ・ ・ ・ ・", " ・ ・ ・ ・ ・ ・ ・v角 ・",
      " ・ ・ ・ ・ ・ ・ ・ ・ ・"};
  static const std::vector<std::string_view> kRow3 = {"v歩v歩v歩v歩v歩v歩v歩v歩v歩",
                                                      " ・ ・ ・ ・ ・ ・ ・ ・ ・"};
  // Each of the top three rows is looked up in its table, and a miss gives the table's size (9, 4
  // or 2). The three indexes form a three-digit number. The even board gives 0. A top row with
  // only its last cell empty, above the full second and third rows, gives 100 and so '1'. Any
  // combination not listed falls to the default '0'.
  if (diagram.size() < 3) return '0';
  std::array<std::string, 3> rows;
  for (std::size_t k = 0; k < 3; ++k) {
    rows[k] = Cells(diagram[k]);
    if (rows[k].size() < kCellBytes) return '0';
  }
  const auto row = [](const std::vector<std::string_view>& refs, const std::string& r) {
    return static_cast<int>(std::find(refs.begin(), refs.end(), r) - refs.begin());
  };
  const int b = row(kRow1, rows[0]) * 100 + row(kRow2, rows[1]) * 10 + row(kRow3, rows[2]);
  switch (b) {
    case 0:
      return '0';
    case 10:
      return '2';
    case 20:
      return '3';
    case 30:
      return '5';
    case 100:
      return '1';
    case 120:
      return '4';
    case 230:
      return '6';
    case 330:
      return '7';
    case 430:
      return '8';
    case 530:
      return '9';
    case 531:
      return 'X';
    case 600:
      return 'Y';
    case 730:
      return 'A';
    case 830:
      return 'B';
    default:
      return '0';
  }
}

std::size_t ConvertMoritaHeader(std::vector<std::string>& lines, const std::string& now,
                                ConvertedGame& game) {
  // Rotation comes first and replaces the caller's lines, so the returned start line indexes the
  // turned copy.
  if (IsDrawnFromOtherSide(lines)) lines = RotateMoritaRecord(lines);
  ReaderHeader& h = game.header;
  ResetReaderHeader(h, now);
  h.end = now;
  // Only the first ten lines are searched for the title; when there are several 表題 lines, the last
  // one wins.
  for (std::size_t i = 0; i < lines.size() && i < kMoritaTitleLines; ++i) {
    if (lines[i].starts_with("表題：")) h.title = Trim(ValueAt(lines[i], 7, 30));
  }
  game.lines = {"##", "#:" + h.title};
  std::size_t start = 0;
  for (std::size_t i = 0; i < lines.size() && i < kMoritaHeaderLines; ++i) {
    const std::string& l = lines[i];
    if (ReadAnywhereKeys(l, h)) start = i + 1;
    if (l.starts_with("開始日付：")) {
      h.start = MoritaDate(ValueAt(l, 11, 20));
    } else if (l.starts_with("終了日付：")) {
      h.end = MoritaDate(ValueAt(l, 11, 20));
    } else if (l.starts_with("表題：")) {
      // 表題 also fills the tournament field, so a Morita title appears in both places.
      h.tournament = RemoveSpaces(ValueAt(l, 7, 30));
    } else if (l.starts_with("戦法：")) {
      h.opening = RemoveSpaces(ValueAt(l, 7, 30));
    } else if (l.starts_with("|") && IsDiagramAt(lines, i) &&
               (i == 0 || !lines[i - 1].starts_with("|"))) {
      // Only the top line of a nine-line block counts, since the line before it must not start
      // with "|". Its first three lines give the handicap, and the moves start just after the
      // diagram.
      h.handicap = HandicapFromDiagram({lines[i], lines[i + 1], lines[i + 2]});
      start = i + kDiagramLines;
    }
  }
  // Dates that are missing, or that MoritaDate could not read, fall back to the time passed in.
  if (h.start.empty()) h.start = now;
  if (h.end.empty()) h.end = now;
  WriteHeaderLines(h, game);
  return start;
}

}  // namespace sorvi
