/*
 * Names and writes the phone pages for a diagram. Every name taken from a title, a setting or a
 * template passes through BareFileName, so outputs stay in their folders. WritePhonePages reads
 * each template from the program folder and fills it with FillPageTemplate. It then names the page
 * through PhonePageName with the bitmap's stem, writes it to the output folder, and sorts each
 * path into written or failed.
 */
#include "printing/phone_page.h"

#include <filesystem>

#include "database/master_files.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

std::string BareFileName(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  std::string bare(slash == std::string_view::npos ? name : name.substr(slash + 1));
  // These would name a folder, not a file.
  if (bare == "." || bare == "..") bare.clear();
  return bare;
}

std::optional<std::string> PhoneBitmapName(std::string_view title) {
  // Characters, not bytes: a double-byte character counts once.
  std::size_t at = 0;
  // For the title "駒落;x", the two double-byte characters take bytes 0–3, and ";" is found at byte
  // 4 as the third character, giving "駒落.bmp". A ";" at the twelfth character or later is not
  // seen.
  for (int character = 0; character < 11 && at < title.size(); ++character) {
    if (title[at] == ';') {
      // Folder parts are looked for in the Shift-JIS bytes' UTF-8 form: a trail byte of
      // a double-byte character may be 0x5C.
      const std::string name = BareFileName(SjisToUtf8(title.substr(0, at)));
      // A blank part before ";", or one that is only a folder part, gives no name.
      if (Trim(name).empty()) return std::nullopt;
      return name + ".bmp";
    }
    at += IsLeadByte(static_cast<unsigned char>(title[at])) ? 2 : 1;
  }
  return std::nullopt;
}

std::string CommentMarkedText(std::string_view comment, char letter) {
  const std::string mark{'%', letter};
  // Only the first mark counts: in "%Tabc%Hdef", letter 'T' gives "abc" and letter 'H' gives
  // "def".
  const std::size_t at = comment.find(mark);
  if (at == std::string_view::npos) return {};
  const std::string_view rest = comment.substr(at + 2);
  return std::string(rest.substr(0, rest.find('%')));
}

std::string PhonePageName(std::string_view templateName, std::string_view bitmapStem) {
  std::string name(templateName);
  const std::size_t at = name.find("imode_");
  // "page.html" with stem "kifu" gives "kifupage.html"; "imode_top.html" gives "kifutop.html".
  if (at == std::string::npos) return std::string(bitmapStem) + name;
  return name.replace(at, 6, bitmapStem);
}

PhonePageResult WritePhonePages(const std::vector<std::string>& templateNames,
                                const std::string& programFolder, const std::string& outputFolder,
                                const std::string& bitmapPath, const PageTemplateValues& values) {
  namespace fs = std::filesystem;
  PhonePageResult result;
  const std::string stem = BareFileName(fs::path(bitmapPath).stem().string());
  for (const std::string& configured : templateNames) {
    // The templates live in the program folder; a folder part in the settings is ignored.
    const std::string name = BareFileName(configured);
    // Blank names, missing templates and unreadable templates are skipped silently. Only write
    // failures are reported in failed.
    if (Trim(name).empty()) continue;
    const fs::path templatePath = fs::path(programFolder) / name;
    std::error_code ec;
    if (!fs::is_regular_file(templatePath, ec)) continue;
    const std::optional<std::vector<std::string>> lines = ReadTextLines(templatePath.string());
    if (!lines) continue;
    const std::string page = BareFileName(PhonePageName(name, stem));
    // A page name that comes out empty is skipped as well.
    if (page.empty()) continue;
    const std::string out = (fs::path(outputFolder) / page).string();
    if (WriteTextLines(out, FillPageTemplate(*lines, values))) {
      result.written.push_back(out);
    } else {
      result.failed.push_back(out);
    }
  }
  return result;
}

}  // namespace sorvi
