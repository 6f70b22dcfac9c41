// Writing the web output of the game on display into the files the settings name: the
// JavaScript records, the applet record, the record pages and the phone pages. The
// pictures of the phone pages are drawn by the caller (the windows), which implements
// WebPictures. Paths in the settings are Shift-JIS; templates are relative to the
// program folder, outputs are used as they stand.
#pragma once

#include <string>
#include <vector>

#include "interchange/web_game.h"
#include "mainwindow/settings.h"

namespace sorvi {

class WebPictures {
 public:
  virtual ~WebPictures() = default;
  // Draws the 94 x 84 phone picture of the position and writes it to `fsPath` unless
  // that is empty; false when it could not be written.
  virtual bool PhonePicture(const std::string& fsPath) = 0;
  enum class Outcome { kWritten, kCancelled, kFailed };
  // The diagram bitmap of the position with bitmap size `size` (its title asked).
  virtual Outcome DiagramBitmap(const std::string& fsPath, int size) = 0;
  // Starts the image converter named by [HTML] GixConv, without arguments.
  virtual void StartConverter(const std::string& fsPath) = 0;
};

// The phone picture's size.
inline constexpr int kPhonePictureWidth = 94;
inline constexpr int kPhonePictureHeight = 84;

struct WebOutputContext {
  const Settings* settings = nullptr;
  std::string programFolder;  // UTF-8, trailing '/'
  std::string now;            // "hh:mm", for %UPDATE
  std::string version;        // "Version …", for %VER
};

struct WebOutputResult {
  bool ok = true;
  std::string failedPath;  // UTF-8: the file that could not be read or written
};

// A path of the settings as a file-system path: an output as it stands, a template
// joined to the program folder ("\" read as a folder separator in both).
std::string WebOutputPath(const std::string& settingPath);
std::string WebTemplatePath(const std::string& programFolder, const std::string& settingPath);

WebOutputResult WriteWebScript(const WebGame& game, const WebOutputContext& c,
                               const std::string& fsPath);
WebOutputResult WriteWebScriptEnglish(const WebGame& game, const WebOutputContext& c,
                                      const std::string& fsPath);
WebOutputResult WriteAppletRecord(const WebGame& game, const WebOutputContext& c,
                                  const std::string& fsPath);
WebOutputResult WriteRecordPages(const WebGame& game, const WebOutputContext& c);
WebOutputResult WritePhonePages(const WebGame& game, const WebOutputContext& c,
                                WebPictures& pictures);

// The board's double-click output: both JavaScript records and the applet record to
// their settings' paths, the record pages and the phone pages, in that order; stops at
// the first file that fails. An empty path skips its output.
WebOutputResult WriteAllWebOutputs(const WebGame& game, const WebOutputContext& c,
                                   WebPictures& pictures);

// The move text of phone page 1: "12手目<BR>▲２四歩…<BR>"; empty at the start.
std::string PhoneMoveText(const WebGame& game);

}  // namespace sorvi
