/*
 * Fills template lines for a page. For each line, every marker's first occurrence is looked up in
 * the unchanged template text, and its value comes from ValueOf. The replacements are sorted by
 * position and spliced left to right. %KIF and %KF2 also push move lines into one shared list.
 * After all lines are filled, that list goes in before the template line of the last such marker.
 * HandText and PageMoveLine build the hand and move texts that the values use.
 */
#include "printing/page_template.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "printing/diagram_texts.h"

namespace sorvi {

namespace {

enum class Marker { kFln, kTit, kSmk, kGmk, kWid, kHei, kVer, kHnt, kSnm, kGnm, kSas, kKif, kKf2 };

struct MarkerName {
  Marker marker;
  std::string_view text;
};

// In the order they are tried.
constexpr std::array<MarkerName, 13> kMarkers{{{Marker::kFln, "%FLN"},
                                               {Marker::kTit, "%TIT"},
                                               {Marker::kSmk, "%SMK"},
                                               {Marker::kGmk, "%GMK"},
                                               {Marker::kWid, "%WID"},
                                               {Marker::kHei, "%HEI"},
                                               {Marker::kVer, "%VER"},
                                               {Marker::kHnt, "%HNT"},
                                               {Marker::kSnm, "%SNM"},
                                               {Marker::kGnm, "%GNM"},
                                               {Marker::kSas, "%SAS"},
                                               {Marker::kKif, "%KIF"},
                                               {Marker::kKf2, "%KF2"}}};

// Strips spaces only. A name of spaces alone becomes empty, so its marker stays in the line.
std::string TrimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

// A move without a time counts as 0 seconds, which prints no minutes.
int SecondsOf(const PageTemplateValues& v, std::size_t i) {
  return i < v.moveSeconds.size() ? v.moveSeconds[i] : 0;
}

// The value of a marker; the move lines it brings are appended to `work`.
std::string ValueOf(Marker marker, const PageTemplateValues& v, std::vector<std::string>& work) {
  switch (marker) {
    case Marker::kFln:
      // stem drops the folder and the extension: "pics/BANT001.bmp" gives "BANT001".
      return HtmlEscape(std::filesystem::path(v.pictureName).stem().string());
    case Marker::kTit:
      return HtmlEscape(v.title);
    case Marker::kSmk:
      return HandText(v.pieces, 1, v.diagram);
    case Marker::kGmk:
      return HandText(v.pieces, 2, v.diagram);
    case Marker::kWid:
      return std::to_string(v.pictureWidth);
    case Marker::kHei:
      return std::to_string(v.pictureHeight);
    case Marker::kVer:
      return "Sorvi for Win " + v.version;
    case Marker::kHnt:
      return HtmlEscape(v.hint);
    case Marker::kSnm:
      return HtmlEscape(TrimmedName(v.senteName));
    case Marker::kGnm:
      return HtmlEscape(TrimmedName(v.goteName));
    case Marker::kSas:
      // Markup is passed through unescaped, because it carries its own "<BR>" breaks.
      return v.currentMoveIsMarkup ? v.currentMove : HtmlEscape(v.currentMove);
    case Marker::kKif:
      // The move lines go to `work` even when the result line is empty and the marker therefore
      // stays.
      for (std::size_t i = 0; i < v.moveLines.size(); ++i) {
        work.push_back(PageMoveLine(v.moveLines[i], SecondsOf(v, i)));
      }
      return v.resultLine;
    case Marker::kKf2:
      work.push_back(v.resultLine + "<BR>");
      // `i-- > 0` counts down without unsigned wrap-around; for three moves it visits 2, 1, 0.
      for (std::size_t i = v.moveLines.size(); i-- > 0;) {
        work.push_back(PageMoveLine(v.moveLines[i], SecondsOf(v, i)));
      }
      // A single space is not empty, so %KF2 is always replaced.
      return " ";
  }
  return {};
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// `hand` is indexed by the hand kind kept in an entry's rank byte. Entries with a kind outside
// kPawn..kKing are not counted.
std::string HandText(const KkmPieces& pieces, int side, const DiagramSettings& settings) {
  const std::uint8_t where = side == 1 ? location::kSide1Hand : location::kSide2Hand;
  std::array<std::uint8_t, 9> hand{};
  for (std::size_t e = 1; e < pieces.size(); ++e) {
    const PieceEntry& p = pieces[e];
    if (p.active && p.location == where && p.rank >= hand::kPawn && p.rank <= hand::kKing)
      ++hand[p.rank];
  }
  std::string text;
  for (const std::string& cell : HandCells(hand, settings.mtKoma)) text += cell;
  // Only the empty-hand text is escaped, because it can be a custom text from the settings.
  return text.empty() ? HtmlEscape(EmptyHandText(settings)) : text;
}

// Keeps bytes 0–2, then at most 14 bytes from byte 5, with each cut kept on a character boundary.
// 125 seconds adds "  2". The upper bound keeps the minutes to three digits: 59939 / 60 = 999.
std::string PageMoveLine(std::string_view moveLine, int seconds) {
  std::string line = CutSjis(moveLine, 3);
  if (moveLine.size() > 5) line += CutSjis(moveLine.substr(5), 14);
  if (seconds >= 60 && seconds < 59940) {
    char minutes[16];
    std::snprintf(minutes, sizeof minutes, "%3d", seconds / 60);
    line += minutes;
  }
  return line + "<BR>";
}

std::vector<std::string> FillPageTemplate(const std::vector<std::string>& templateLines,
                                          const PageTemplateValues& values) {
  std::vector<std::string> lines;
  std::vector<std::string> work;
  // Each line with %KIF or %KF2 overwrites this, so the last such line wins.
  std::optional<std::size_t> moveListLine;
  for (std::size_t i = 0; i < templateLines.size(); ++i) {
    const std::string& original = templateLines[i];
    // Each marker is looked for in the template line itself, so that a value holding
    // marker text (a title "%KIF") is never read as a marker.
    struct Replacement {
      std::size_t at;
      std::size_t length;
      std::string value;
    };
    std::vector<Replacement> replacements;
    for (const MarkerName& m : kMarkers) {
      const std::size_t at = original.find(m.text);
      if (at == std::string::npos) continue;
      // Both markers feed the same `work` list, so a template with both gets both move lists at
      // one place.
      if (m.marker == Marker::kKif || m.marker == Marker::kKf2) moveListLine = i;
      std::string value = ValueOf(m.marker, values, work);
      // An empty value adds no replacement, and the marker text stays in the line.
      if (!value.empty()) replacements.push_back({at, m.text.size(), std::move(value)});
    }
    // Markers are "%" plus three letters, so no two can overlap, and sorting by position lets the
    // splice copy the text between them in order.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.at < b.at; });
    std::string line;
    std::size_t from = 0;
    for (const Replacement& r : replacements) {
      line.append(original, from, r.at - from);
      line += r.value;
      from = r.at + r.length;
    }
    line.append(original, from, std::string::npos);
    lines.push_back(std::move(line));
  }
  // The insertion happens after every line is built, so the stored index still points at the
  // marker's line.
  if (moveListLine) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*moveListLine), work.begin(),
                 work.end());
  }
  return lines;
}

}  // namespace sorvi
