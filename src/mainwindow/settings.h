// Every key of SORVIWIN.INI, with its default. Texts are Shift-JIS bytes as in the file.
// The main window holds one Settings for the whole run; SettingsVisitor (settings_io.h)
// walks the keys in file order for reading and writing.
#pragma once

#include <array>
#include <string>

#include "database/recent_files.h"

namespace sorvi {

inline constexpr int kRecentFileCount = 10;
// The Recent1..Recent10 keys hold the list the database opening keeps.
static_assert(kRecentFileCount == kRecentFiles);
inline constexpr int kKensaku2Rows = 9;

struct ShogiSettings {
  std::string drive = "D";  // kept and written back unchanged
  std::string koma;         // piece bitmap file; empty until the start-up rule fills it
  bool onsei = true;        // kept and written back unchanged
  bool volquen = true;
  bool yomiage = true;
  bool yomiWait = true;
  bool autoCom = true;
  bool comWait = false;
  bool timeDisp = false;
  bool warekiDisp = false;
  bool multi = false;
  bool smooth = true;
  bool save = true;
  int voiceType = 1;  // 1..3 = WAV1..WAV3, 0 = detect (and, after start-up, none found)
  int ksOrder = 0;
  int speed = 3;
  int tumeTesu = 11;
  int lastKifMode = 1;
  std::string lastKifFile;
  std::string lastKkmFile;
  int lastKkmPage = 1;
  std::string datPath;
  bool dateUp = true;
  std::array<std::string, kRecentFileCount> recent;

  bool operator==(const ShogiSettings&) const = default;
};

struct FormSettings {
  int left = 2;
  int top = 2;
  int comLeft = 12;  // Left + 10 when the key is missing
  int comTop = 34;   // Top + 32 when the key is missing
  bool comment = false;
  bool dateType = true;
  bool winType = true;
  int webLeft = 20;
  int webTop = 24;
  int webWidth = 0;
  int webHeight = 0;
  int color = 1;  // 1 = high-colour board, 0 = 256-colour
  std::array<int, 4> ksTopRow{};
  bool fitWindow = false;  // FitWindow: the board view scales with the window

  bool operator==(const FormSettings&) const = default;
};

// The Shift-JIS defaults of the diagram texts. They are defined in a logic source file,
// never here: a header is also compiled as UTF-8 by the windows, and an initialiser
// holding the text itself would be emitted twice with different bytes.
extern const char* const kDefaultDiagramTitles[6];
extern const char kDefaultHandNameSente[];
extern const char kDefaultHandNameGote[];

// [Btimap], [Bitmap] and [BtiMap]: three sections, as older files have them.
struct DiagramSettings {
  int size = 1;
  int color = 2;
  int titleNo = 1;
  int titleNo2 = 1;
  int tNameNo = 1;
  int bmpZoom = 1;
  int mtKoma = 1;
  int mkDisp = 1;
  std::array<std::string, 6> titles = {kDefaultDiagramTitles[0], kDefaultDiagramTitles[1],
                                        kDefaultDiagramTitles[2], kDefaultDiagramTitles[3],
                                        kDefaultDiagramTitles[4], kDefaultDiagramTitles[5]};
  std::string tNameS;
  std::string tNameG;
  std::string mNameS = kDefaultHandNameSente;
  std::string mNameG = kDefaultHandNameGote;
  std::string mkChar;    // [Bitmap]
  bool kmGaiji = false;  // [BtiMap]

  bool operator==(const DiagramSettings&) const = default;
};

// Keys written only by their own dialogs, never at exit.
struct DialogOwnedSettings {
  bool subFldr = false;   // [Import]
  bool kakinoki = false;  // [Export]
  bool ftpFunc = false;   // [FTP]
  bool ftpUseTime = false;
  bool ftpAuto = false;
  std::string editor;                    // [Tool]
  std::array<std::string, 5> iModeHtml;  // [i_mode01] html01..05
  // [HTML]
  std::array<std::string, 3> iHtml;
  std::array<std::string, 3> iPath;
  std::array<std::string, 2> iBmpPath;
  std::string gixConv;
  std::array<std::string, 3> source;
  std::array<std::string, 3> outPath;
  int iBmpSize02 = 0;
  std::string kifTime = "10:00:00,12:10:00,50,18:10:00,50";
  // [JAVA]
  std::string javaSource;
  std::string javaOutPath;
  std::string javaOutPathAp;
  std::string javaOutPathE;

  bool operator==(const DialogOwnedSettings&) const = default;
};

struct SearchSettings {  // [Kensaku]
  int ksMode = 1;
  int sente = 0;
  int gote = 0;
  int sorvi = 0;
  int sorvi2 = 0;
  int senkei = 0;
  int shohai = 0;
  int teai = 0;
  int fromYY = 1900;
  int fromMM = 1;
  int toYY = 0;
  int toMM = 0;

  bool operator==(const SearchSettings&) const = default;
};

struct DetailSearchSettings {  // [Kensaku2]
  using Rows = std::array<std::string, kKensaku2Rows>;
  Rows kishi1;
  Rows kishi2;
  Rows sorvi;
  Rows place;
  Rows kiroku;
  Rows bikou;
  std::string rating1F;
  std::string rating1T;
  std::string rating2F;
  std::string rating2T;
  bool rating1 = false;  // always 0 after reading
  bool rating2 = false;

  bool operator==(const DetailSearchSettings&) const = default;
};

struct Settings {
  ShogiSettings shogi;
  FormSettings form;
  DiagramSettings diagram;
  DialogOwnedSettings dialogs;
  SearchSettings search;
  DetailSearchSettings detail;

  bool operator==(const Settings&) const = default;
};

}  // namespace sorvi
