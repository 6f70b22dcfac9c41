/*
 * Builds the lines of the viewer's record files from the game's move-list rows. The two script
 * builders gather a block of JavaScript assignments: title, sides and (Japanese only) handicap,
 * then one k/kif/com entry per row, then the move count and cursor. Fill puts that block in place
 * of the template's marker lines. AppletRecordLines writes the applet's semicolon-separated lines
 * without a template. Rows at or past the move count are result rows; with none, a closing entry
 * naming the move count is added at index n.
 */
#include "interchange/web_script.h"

#include <cstdio>

#include "interchange/english_moves.h"
#include "interchange/sjis_search.h"
#include "interchange/web_escape.h"
#include "model/pieces.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr char kKifMarker[] = "%KIF";
constexpr char kNoCode[] = "     ";
// Times at or above this count as unknown in the applet record.
constexpr int kUnknown = 59940;

std::string Str(std::string_view name, std::string_view value) {
  return std::string(name) + "=\"" + JsEscape(value) + "\";";
}

std::string Indexed(std::string_view name, int i, std::string_view value) {
  return Str(std::string(name) + "[" + std::to_string(i) + "]", value);
}

// One row's entry, e.g. ` k[3]="code"; kif[3]="move"; com[3]="text";`.
std::string Entry(int i, std::string_view code, std::string_view kif, std::string_view com) {
  return " " + Indexed("k", i, code) + " " + Indexed("kif", i, kif) + " " + Indexed("com", i, com);
}

// Missing comments default to empty and missing codes to kNoCode, so shorter lists never stop the
// output.
std::string CommentOf(const WebGame& g, int i) {
  return i < static_cast<int>(g.comments.size()) ? g.comments[static_cast<std::size_t>(i)] : "";
}

std::string CodeOf(const WebGame& g, int i) {
  return i < static_cast<int>(g.codes.size()) ? g.codes[static_cast<std::size_t>(i)] : kNoCode;
}

std::vector<std::string> Fill(const std::vector<std::string>& templateLines,
                              const std::vector<std::string>& block) {
  std::vector<std::string> out;
  for (const std::string& line : templateLines) {
    // A plain byte search: each line holding "%KIF" anywhere, "%KIF2" included, is dropped whole
    // and replaced by the block, once per such line.
    if (line.find(kKifMarker) == std::string::npos) {
      out.push_back(line);
    } else {
      out.insert(out.end(), block.begin(), block.end());
    }
  }
  return out;
}

// E.g. 125 seconds gives "002"; Mark gives "?" for times ending in 59 seconds.
std::string Minutes3(int seconds) { return ZeroPad(seconds / 60, 3); }
std::string Mark(int seconds) { return seconds % 60 == 59 ? "?" : " "; }

}  // namespace

std::string RowBytes(const std::string& row, int from, int to) {
  // The length taken is to − from + 1, so 8..23 takes 16 bytes.
  return ValueAt(row, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
}

std::string JapaneseTitle(const std::string& startComment) {
  const std::size_t at = SjisFind(startComment, "%E");
  return at == std::string::npos ? startComment : startComment.substr(0, at);
}

std::string EnglishTitle(const std::string& startComment) {
  const std::size_t at = SjisFind(startComment, "%E");
  return at == std::string::npos ? std::string() : startComment.substr(at + 2);
}

std::vector<std::string> WebScriptLines(const std::vector<std::string>& templateLines,
                                        const WebGame& g) {
  const int n = g.moveCount;
  std::vector<std::string> block;
  const std::string title = Str("title", JapaneseTitle(g.startComment));
  block.push_back(" " + title.substr(0, title.size() - 1));  // the title alone has no ";"
  block.push_back(" " + Str("sente", ""));
  block.push_back(" " + Str("gote", ""));
  block.push_back(" " + Str("teai", HandicapName(g.handicapIndex)));
  const int rows = static_cast<int>(g.rows.size());
  for (int i = 0; i < rows; ++i) {
    const std::string& row = g.rows[static_cast<std::size_t>(i)];
    if (i < n) {
      block.push_back(Entry(i, CodeOf(g, i), RowBytes(row, 8, 23), CommentOf(g, i)));
    } else {
      block.push_back(Entry(i, kNoCode, row, g.endComment));
    }
  }
  // Without a result row, the list ends in an extra entry at index n that names the move count.
  if (rows == n) block.push_back(Entry(n, kNoCode, std::to_string(n) + "手まで", ""));
  block.push_back(" KifTesu=" + std::to_string(n));
  // Cur is one past the move count when a result code is set, and the move count otherwise; the
  // English file always uses the move count.
  block.push_back(" Cur=" + std::to_string(g.result == '0' ? n : n + 1));
  return Fill(templateLines, block);
}

std::vector<std::string> WebScriptEnglishLines(const std::vector<std::string>& templateLines,
                                               const WebGame& g) {
  const int n = g.moveCount;
  std::vector<std::string> block;
  block.push_back(" " + Str("title", EnglishTitle(g.startComment)));
  block.push_back(" " + Str("sente", ""));
  block.push_back(" " + Str("gote", ""));
  const int rows = static_cast<int>(g.rows.size());
  for (int i = 0; i < rows; ++i) {
    const std::string& row = g.rows[static_cast<std::size_t>(i)];
    if (i < n) {
      block.push_back(Entry(i, CodeOf(g, i), EnglishMoveText(RowBytes(row, 8, 23)), ""));
    } else {
      block.push_back(Entry(i, kNoCode, EnglishResultText(row), ""));
    }
  }
  if (rows == n) {
    // A count below 2, 0 included, takes the singular word.
    const std::string moves = n < 2 ? " move" : " moves";
    block.push_back(Entry(n, kNoCode, "at " + std::to_string(n) + moves, ""));
  }
  block.push_back(" KifTesu=" + std::to_string(n));
  block.push_back(" Cur=" + std::to_string(n));
  return Fill(templateLines, block);
}

std::vector<std::string> AppletRecordLines(const WebGame& g, bool useTime) {
  const int n = g.moveCount;
  std::vector<std::string> lines;
  // The first two lines are the move count and the cursor, three digits each, e.g. "012" and "013"
  // for 12 moves with a result.
  lines.push_back(ZeroPad(n, 3));
  lines.push_back(ZeroPad(g.result == '0' ? n : n + 1, 3));
  const int rows = static_cast<int>(g.rows.size());
  for (int i = 0; i < rows; ++i) {
    const std::string& row = g.rows[static_cast<std::size_t>(i)];
    // Result rows read a time too, that of move i + 1.
    const int t = g.TimeOf(i + 1);
    const std::string m = Mark(t);
    if (i < n) {
      std::string line = CodeOf(g, i) + ";";
      if (useTime) {
        // E.g. 359 seconds gives "005?;", the move, then "  5?". An unknown time adds " ?", and a
        // zero time adds nothing after the move.
        line += Minutes3(t) + m + ";" + RowBytes(row, 8, 23);
        if (t >= kUnknown) {
          line += " ?";
        } else if (t != 0) {
          char minutes[16];
          std::snprintf(minutes, sizeof minutes, "%3d", t / 60);
          line += minutes + (m == "?" ? m : std::string());
        }
      } else {
        line += "000 ;" + RowBytes(row, 8, 23);
      }
      lines.push_back(line);
    } else if (useTime) {
      lines.push_back(std::string(kNoCode) + ";" + Minutes3(t) + m + ";" + row);
    } else {
      lines.push_back(std::string(kNoCode) + ";000 ;" + row);
    }
  }
  if (rows == n) {
    // The closing line takes the time of move n + 1.
    const std::string time = useTime ? Minutes3(g.TimeOf(n + 1)) + " ;" : "000 ;";
    lines.push_back(std::string(kNoCode) + ";" + time + std::to_string(n) + "手まで");
  }
  return lines;
}

}  // namespace sorvi
