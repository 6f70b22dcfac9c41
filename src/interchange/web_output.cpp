/*
 * Writes a game's web outputs from the dialog settings: the script, the applet record, the English
 * script, up to three record pages, the phone picture, the diagram bitmap and up to three phone
 * pages. WriteAllWebOutputs runs these writers in that order and stops at the first failure, whose
 * result names the path that failed. Setting paths are Shift-JIS; WebOutputPath turns them into
 * UTF-8 with '/' separators, and template paths are taken relative to the program folder. The
 * templates are filled by WebScriptLines, AppletRecordLines, RecordPageLines and FillPageTemplate,
 * and WebPictures draws the pictures.
 */
#include "interchange/web_output.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "database/master_files.h"
#include "interchange/text_output_files.h"
#include "interchange/web_pages.h"
#include "interchange/web_script.h"
#include "model/sjis.h"
#include "printing/page_template.h"

namespace sorvi {

namespace {

namespace fs = std::filesystem;

const DialogOwnedSettings& Web(const WebOutputContext& c) { return c.settings->dialogs; }

// A default result counts as success everywhere in this file; a failure carries the path.
WebOutputResult Failed(const std::string& path) { return {false, path}; }

WebOutputResult Write(const std::string& path, const std::vector<std::string>& lines) {
  return WriteTextFile(path, lines, false) ? WebOutputResult{} : Failed(path);
}

// The template's lines; `fallback` when the file does not exist, nullopt when it exists
// but cannot be read.
std::optional<std::vector<std::string>> ReadTemplate(const std::string& path,
                                                     std::vector<std::string> fallback) {
  std::error_code ec;
  // A missing template gives the fallback, but one that exists and cannot be read gives nullopt,
  // which the caller reports with the template's path.
  if (!fs::exists(path, ec)) return fallback;
  return ReadTextLines(path);
}

std::optional<std::vector<std::string>> ScriptTemplate(const WebOutputContext& c) {
  // No template setting is treated like a missing template file: the one line "%KIF".
  if (Web(c).javaSource.empty()) return std::vector<std::string>{"%KIF"};
  return ReadTemplate(WebTemplatePath(c.programFolder, Web(c).javaSource), {"%KIF"});
}

PageTemplateValues PhoneValues(const WebGame& g, const WebOutputContext& c) {
  PageTemplateValues v;
  v.pieces = g.pieces;
  v.senteName = g.senteName;
  v.goteName = g.goteName;
  v.pictureWidth = kPhonePictureWidth;
  v.pictureHeight = kPhonePictureHeight;
  v.version = c.version;
  v.diagram = c.settings->diagram;
  // n is bounded by both the move count and fullRows. Times are taken 1-based through TimeOf, so
  // row 0 pairs with move 1.
  const int n = std::min<int>(g.moveCount, static_cast<int>(g.fullRows.size()));
  for (int i = 0; i < n; ++i) {
    v.moveLines.push_back(g.fullRows[static_cast<std::size_t>(i)]);
    v.moveSeconds.push_back(g.TimeOf(i + 1));
  }
  // The row after the moves is the result line: with 3 moves and 4 rows it is row 3.
  if (static_cast<int>(g.fullRows.size()) > g.moveCount)
    v.resultLine = g.fullRows[static_cast<std::size_t>(g.moveCount)];
  return v;
}

// One phone page from its template; a template that is set but missing fails.
WebOutputResult FillPhonePage(const WebOutputContext& c, const std::string& templateSetting,
                              const std::string& outputSetting, const PageTemplateValues& v) {
  // Unlike the record pages, existence is not checked first, so a set but missing template fails
  // with its path.
  const std::string templatePath = WebTemplatePath(c.programFolder, templateSetting);
  const std::optional<std::vector<std::string>> lines = ReadTextLines(templatePath);
  if (!lines) return Failed(templatePath);
  return Write(WebOutputPath(outputSetting), FillPageTemplate(*lines, v));
}

}  // namespace

std::string WebOutputPath(const std::string& settingPath) {
  // Separators are looked for in the UTF-8 form: a Shift-JIS trail byte may be 0x5C.
  std::string path = SjisToUtf8(settingPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string WebTemplatePath(const std::string& programFolder, const std::string& settingPath) {
  return programFolder + WebOutputPath(settingPath);
}

WebOutputResult WriteWebScript(const WebGame& game, const WebOutputContext& c,
                               const std::string& fsPath) {
  // An empty output path writes nothing and counts as success.
  if (fsPath.empty()) return {};
  const std::optional<std::vector<std::string>> lines = ScriptTemplate(c);
  // Here javaSource is set, since an empty setting never gives nullopt.
  if (!lines) return Failed(WebTemplatePath(c.programFolder, Web(c).javaSource));
  return Write(fsPath, WebScriptLines(*lines, game));
}

WebOutputResult WriteWebScriptEnglish(const WebGame& game, const WebOutputContext& c,
                                      const std::string& fsPath) {
  if (fsPath.empty()) return {};
  const std::optional<std::vector<std::string>> lines = ScriptTemplate(c);
  if (!lines) return Failed(WebTemplatePath(c.programFolder, Web(c).javaSource));
  return Write(fsPath, WebScriptEnglishLines(*lines, game));
}

WebOutputResult WriteAppletRecord(const WebGame& game, const WebOutputContext& c,
                                  const std::string& fsPath) {
  if (fsPath.empty()) return {};
  return Write(fsPath, AppletRecordLines(game, Web(c).ftpUseTime));
}

WebOutputResult WriteRecordPages(const WebGame& game, const WebOutputContext& c) {
  const DialogOwnedSettings& web = Web(c);
  for (std::size_t k = 0; k < 3; ++k) {
    // A record page needs both a template and an output setting. A template that is not a regular
    // file is skipped without failing, but an unreadable one fails.
    if (web.source[k].empty() || web.outPath[k].empty()) continue;
    const std::string templatePath = WebTemplatePath(c.programFolder, web.source[k]);
    std::error_code ec;
    if (!fs::is_regular_file(templatePath, ec)) continue;
    const std::optional<std::vector<std::string>> lines = ReadTextLines(templatePath);
    if (!lines) return Failed(templatePath);
    const WebOutputResult written =
        Write(WebOutputPath(web.outPath[k]), RecordPageLines(*lines, game, web.ftpUseTime, c.now));
    // The first failed write stops the remaining pages.
    if (!written.ok) return written;
  }
  return {};
}

std::string PhoneMoveText(const WebGame& g) {
  const int current = g.currentMove;
  // Move 0, or a move past the visible list, gives no text; move 12 gives "12手目<BR>…<BR>". The
  // text is HTML-escaped here because it is marked as markup below.
  if (current <= 0 || current > static_cast<int>(g.rows.size())) return {};
  const std::string& row = g.rows[static_cast<std::size_t>(current - 1)];
  return std::to_string(current) + "手目<BR>" + HtmlEscape(RowBytes(row, 6, 19)) + "<BR>";
}

WebOutputResult WritePhonePages(const WebGame& game, const WebOutputContext& c,
                                WebPictures& pictures) {
  const DialogOwnedSettings& web = Web(c);
  const std::string picture = WebOutputPath(web.iBmpPath[0]);
  // The phone picture is always written first; if it fails, no diagram or page is written.
  if (!pictures.PhonePicture(picture)) return Failed(picture);
  if (!web.iBmpPath[1].empty()) {
    const std::string diagram = WebOutputPath(web.iBmpPath[1]);
    // The converter starts only after a bitmap was written and a converter is set. A cancelled
    // bitmap counts as success with no conversion.
    switch (pictures.DiagramBitmap(diagram, web.iBmpSize02)) {
      case WebPictures::Outcome::kFailed:
        return Failed(diagram);
      case WebPictures::Outcome::kWritten:
        if (!web.gixConv.empty()) pictures.StartConverter(WebOutputPath(web.gixConv));
        break;
      case WebPictures::Outcome::kCancelled:
        break;
    }
  }
  PageTemplateValues values = PhoneValues(game, c);
  // Only the first phone page gets the current move, and it is written, empty, even without a
  // template.
  if (!web.iPath[0].empty()) {
    values.currentMove = PhoneMoveText(game);
    values.currentMoveIsMarkup = true;
    // Without a template the page is empty, as the template buffer is then.
    WebOutputResult page = web.iHtml[0].empty()
                               ? Write(WebOutputPath(web.iPath[0]), {})
                               : FillPhonePage(c, web.iHtml[0], web.iPath[0], values);
    if (!page.ok) return page;
  }
  // Cleared so that pages 2 and 3 get no current move.
  values.currentMove.clear();
  for (std::size_t k = 1; k < 3; ++k) {
    // Pages 2 and 3 need both a template and an output setting.
    if (web.iHtml[k].empty() || web.iPath[k].empty()) continue;
    const WebOutputResult page = FillPhonePage(c, web.iHtml[k], web.iPath[k], values);
    if (!page.ok) return page;
  }
  return {};
}

WebOutputResult WriteAllWebOutputs(const WebGame& game, const WebOutputContext& c,
                                   WebPictures& pictures) {
  const DialogOwnedSettings& web = Web(c);
  // Each later writer runs only while r is ok, so r keeps the first failure.
  WebOutputResult r = WriteWebScript(game, c, WebOutputPath(web.javaOutPath));
  if (r.ok) r = WriteAppletRecord(game, c, WebOutputPath(web.javaOutPathAp));
  if (r.ok) r = WriteWebScriptEnglish(game, c, WebOutputPath(web.javaOutPathE));
  if (r.ok) r = WriteRecordPages(game, c);
  if (r.ok) r = WritePhonePages(game, c, pictures);
  return r;
}

}  // namespace sorvi
