// Text pages filled from a template: each template line may hold markers that are
// replaced by the diagram's or the game's values. Used by the phone pages of the diagram
// book and by the web output. Template and result are Shift-JIS lines.
//
//   %FLN picture file name without extension   %TIT title      %HNT hint
//   %SMK %GMK pieces in hand of sente / gote   %WID %HEI picture width / height
//   %VER program and version                   %SNM %GNM player names   %SAS current move
//   %KIF the moves first to last, the marker becoming the result line
//   %KF2 the result line, then the moves last to first, the marker becoming " "
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/settings.h"
#include "printing/kkm_slot.h"

namespace sorvi {

struct PageTemplateValues {
  KkmPieces pieces{};
  std::string senteName;
  std::string goteName;
  std::string currentMove;
  // The web output's move text holds its own line breaks ("<BR>") around escaped parts.
  bool currentMoveIsMarkup = false;
  std::string title;
  std::string hint;
  std::string pictureName;  // the picture's file name (a folder part is ignored)
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::string version;  // "Version " and the version number
  // The game on the main board: its move-list lines (item i is move i + 1), each move's
  // time in seconds, and its result line.
  std::vector<std::string> moveLines;
  std::vector<int> moveSeconds;
  std::string resultLine;
  // MtKoma, MKDisp and MKChar.
  DiagramSettings diagram;
};

// The filled lines. Each marker's first occurrence in a line is replaced by its value; a
// marker whose value is empty stays. Texts that come from the user or from imported
// records (title, hint, names, current move, file name, the empty-hand text) are written
// HTML-escaped, so that a title cannot put markup or script into a published page. The
// move lines of %KIF / %KF2 go in before the line of the last such marker, on any line
// including the first.
std::vector<std::string> FillPageTemplate(const std::vector<std::string>& templateLines,
                                          const PageTemplateValues& values);

// & < > " as character references. Shift-JIS trail bytes are never below 0x40, so the
// bytes can be replaced one by one.
std::string HtmlEscape(std::string_view text);

// The pieces in hand of a side (location 0 sente, 10 gote) as one text: 飛 角 金 銀 桂 香 歩
// with counts as MtKoma says, or the empty-hand text of MKDisp.
std::string HandText(const KkmPieces& pieces, int side, const DiagramSettings& settings);

// A move's line of %KIF / %KF2: the first three bytes of its move-list line, bytes 6 to
// 19, the minutes "%3d" for a time of 60 up to 59939 seconds, and "<BR>".
std::string PageMoveLine(std::string_view moveLine, int seconds);

}  // namespace sorvi
