/*
 * Turns a record-page template into the page's lines, one template line at a time.
 * PageWriter::Line either swaps a whole table line for a move table or replaces one kind of marker
 * in the line, and it drops a %KEKKA line when no result is shown. While the table is written, the
 * shared Flags record any unknown time and, per side, any time ending in 59 seconds. The %NOTIME
 * and Japanese time lines read those flags, so they only reflect the table when they come after it
 * in the template. Each RecordPageLines call uses a fresh writer, so flags never carry over
 * between pages.
 */
#include "interchange/web_pages.h"

#include <cstdio>

#include "interchange/english_moves.h"
#include "interchange/sjis_search.h"
#include "interchange/web_script.h"
#include "printing/page_template.h"

namespace sorvi {

namespace {

// Times at or above this count as unknown: their cell shows " ( ?)" and they are left out of the
// totals.
constexpr int kUnknown = 59940;
constexpr char kNoTimeNote[] = "（消費時間が？の分は含まれていません）";

struct Flags {
  bool notRecorded = false;
  bool marked[2] = {false, false};  // sente (odd moves), gote (even moves)
};

std::string Format(const char* format, int a) {
  char text[32];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string Format(const char* format, int a, int b) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Move numbers are 1-based: odd moves give sente (0) and even moves give gote (1); e.g. move 4
// gives 1.
int SideOf(int move) { return move % 2 == 1 ? 0 : 1; }

bool ReplaceFirst(std::string& line, std::string_view marker, std::string_view value) {
  const std::size_t at = SjisFind(line, marker);
  if (at == std::string::npos) return false;
  line.replace(at, marker.size(), value);
  return true;
}

class PageWriter {
 public:
  PageWriter(const WebGame& g, bool useTime, std::string_view now)
      : g_(g), useTime_(useTime), now_(now) {}

  void Line(const std::string& line, std::vector<std::string>& out) {
    // "%E_KIF" does not hold "%KIF", so only the English marker gives an English table. An English
    // table always has four cells per row, since a line with "%KIF2" counts as Japanese.
    const bool japanese = SjisContains(line, "%KIF");
    if (japanese || SjisContains(line, "%E_KIF")) {
      Table(SjisContains(line, "%KIF2") ? 2 : 4, !japanese, out);
      return;
    }
    std::string changed = line;
    // Only the first marker kind found in this order is handled on a line. The Japanese time
    // markers are replaced once, the English ones every time they occur.
    if (ReplaceFirst(changed, "%TIME_S", TimeText(0))) {
    } else if (ReplaceFirst(changed, "%TIME_G", TimeText(1))) {
    } else if (SjisContains(changed, "%E_TIME_S") || SjisContains(changed, "%E_TIME_G")) {
      while (ReplaceFirst(changed, "%E_TIME_S", EnglishTimeText(0))) {
      }
      while (ReplaceFirst(changed, "%E_TIME_G", EnglishTimeText(1))) {
      }
    } else if (ReplaceFirst(changed, "%NOTIME", flags_.notRecorded ? kNoTimeNote : "")) {
    } else if (SjisContains(changed, "%KEKKA") || SjisContains(changed, "%E_KEKKA")) {
      if (!ResultShown()) return;  // the line is left out
      const std::string& row = g_.fullRows[static_cast<std::size_t>(g_.moveCount)];
      if (!ReplaceFirst(changed, "%KEKKA", HtmlEscape(row)))
        ReplaceFirst(changed, "%E_KEKKA", HtmlEscape(EnglishResultText(row)));
    } else {
      ReplaceFirst(changed, "%UPDATE", now_);
    }
    out.push_back(changed);
  }

 private:
  // A result needs every move on display, a full-list row after the last move, and a result code
  // other than '0'.
  bool ResultShown() const {
    return g_.allMovesShown && static_cast<int>(g_.fullRows.size()) > g_.moveCount &&
           g_.result != '0';
  }

  // " (%2d)", " (%2d?)" or " ( ?)", gathering the flags of side `side`.
  std::string TimeCell(int t, int side) {
    std::string text;
    // The flags are set even when useTime_ hides the times. E.g. 359 seconds gives " ( 5?)" and
    // marks that side, while 300 gives " ( 5)".
    if (t >= kUnknown) {
      text = " ( ?)";
      flags_.notRecorded = true;
    } else if (t % 60 == 59) {
      text = Format(" (%2d?)", t / 60);
      flags_.marked[side] = true;
    } else {
      text = Format(" (%2d)", t / 60);
    }
    return useTime_ ? text : std::string();
  }

  void Table(int cells, bool english, std::vector<std::string>& out) {
    const int n = g_.moveCount;
    bool firstRow = true;
    // Cells are written in whole rows until the index passes the move count. E.g. 5 moves in
    // four-cell rows give indexes 0–7: moves at 0–4, the result at 5, and 6 and 7 empty.
    for (int i = 0; i <= n; firstRow = false) {
      out.push_back("    <TR>");
      for (int c = 0; c < cells; ++c, ++i) out.push_back(Cell(i, firstRow, english));
      out.push_back("    </TR>");
    }
  }

  std::string Cell(int i, bool firstRow, bool english) {
    const int n = g_.moveCount;
    std::string cell = "      <TD";
    if (i < n) {
      if (firstRow)
        cell += useTime_ ? R"( width="150" height="14")" : R"( width="140" height="14")";
      const std::string row = i < static_cast<int>(g_.fullRows.size())
                                  ? g_.fullRows[static_cast<std::size_t>(i)]
                                  : std::string();
      const std::string text =
          english ? EnglishMoveText(RowBytes(row, 8, 23)) : RowBytes(row, 6, 21);
      cell += ">" + HtmlEscape(text);
      if (g_.plusDatabase) cell += TimeCell(g_.TimeOf(i + 1), SideOf(i + 1));
      return cell + "</TD>";
    }
    if (firstRow) cell += useTime_ ? R"( width="180" height="14")" : R"( width="140" height="14")";
    // Only the cell at index n can show the result word, and only after at least one move; the
    // ending time goes to the side of move n + 1.
    if (!(g_.allMovesShown && i == n && n > 0 && g_.result != '0')) return cell + "></TD>";
    const std::string word = WebResultWord(g_.result);
    cell += ">" + HtmlEscape(english ? EnglishResultText(word) : word);
    if (g_.plusDatabase) cell += TimeCell(g_.endingTime, SideOf(n + 1));
    return cell + "</TD>";
  }

  int UsedMinutes(int side) const {
    int used = 0;
    for (int move = 1; move <= g_.moveCount; ++move) {
      const int t = g_.TimeOf(move);
      // Each move is cut to whole minutes before adding, so 90 and 150 seconds give 1 + 2 = 3
      // minutes.
      if (SideOf(move) == side && t < kUnknown) used += t / 60;
    }
    if (g_.result != '0' && SideOf(g_.moveCount + 1) == side) used += g_.endingTime / 60;
    return used;
  }

  std::string Amount(int minutes, bool marked) const {
    std::string text = minutes >= 60 ? Format("%2d 時間　%2d 分", minutes / 60, minutes % 60)
                                     : Format("　%2d 分", minutes);
    return marked ? text + " ?" : text;
  }

  std::string TimeText(int side) const {
    const int used = UsedMinutes(side);
    const int left = (side == 0 ? g_.senteLimit : g_.goteLimit) - used;
    const bool marked = flags_.marked[side];
    return Amount(used, marked) + "　［" + Amount(left, marked) + "］";
  }

  std::string EnglishTimeText(int side) const {
    const int used = UsedMinutes(side);
    return used >= 60 ? Format("%2dh %2dm", used / 60, used % 60) : Format(" %2dm", used);
  }

  const WebGame& g_;
  bool useTime_;
  std::string now_;
  Flags flags_;
};

}  // namespace

std::vector<std::string> RecordPageLines(const std::vector<std::string>& templateLines,
                                         const WebGame& game, bool useTime, std::string_view now) {
  PageWriter writer(game, useTime, now);
  std::vector<std::string> out;
  for (const std::string& line : templateLines) writer.Line(line, out);
  return out;
}

}  // namespace sorvi
