/*
 * Builds the データ menu from the page lists. LoadDataMenu reads each list that exists into one
 * DataMenu, and ReadDataMenuLines places each caption and page by its key. DataPagePath turns a
 * chosen page into a path confined to the program folder. The browser helpers trim a submenu
 * caption and fit saved window bounds to the screen. Positions are counted in Shift-JIS characters
 * through SjisCharLength, so multi-byte captions are never split inside a character.
 */
#include "interchange/web_data_menu.h"

#include <algorithm>
#include <filesystem>

#include "database/master_files.h"
#include "interchange/sjis_search.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

namespace fs = std::filesystem;

// Characters, not bytes: the caption begins at the 7th character.
std::string FromCharacter(const std::string& line, int character) {
  std::size_t at = 0;
  // Skips six characters, the key and its blank in "01-01 caption".
  for (int c = 1; c < character && at < line.size(); ++c) at += SjisCharLength(line, at);
  return at < line.size() ? line.substr(at) : std::string();
}

std::string FirstCharacters(const std::string& line, int count) {
  std::size_t at = 0;
  for (int c = 0; c < count && at < line.size(); ++c) at += SjisCharLength(line, at);
  return line.substr(0, at);
}

}  // namespace

void ReadDataMenuLines(const std::vector<std::string>& lines, DataMenu& menu) {
  for (const std::string& line : lines) {
    const std::string key = FirstCharacters(line, 5);
    // A five-byte key means its five characters are all single bytes.
    if (key.size() != 5 || key[2] != '-') continue;
    const std::string rest = FromCharacter(line, 7);
    const std::size_t semicolon = SjisFind(rest, ";");
    const std::string caption = semicolon == std::string::npos ? rest : rest.substr(0, semicolon);
    const std::string page = semicolon == std::string::npos ? "" : rest.substr(semicolon + 1);
    const int sub = key.substr(0, 2) == "01" ? 0 : key.substr(0, 2) == "02" ? 1 : -1;
    const std::string number = key.substr(3);
    if (sub < 0 || number.size() != 2 || number[0] != '0' || number[1] < '0' || number[1] > '5') {
      continue;
    }
    DataSubmenu& submenu = menu.submenus[static_cast<std::size_t>(sub)];
    // "00" names the submenu itself; "01" to "05" fill items 0 to 4. "02-03" sets item 2 of the
    // second submenu.
    if (number == "00") {
      submenu.caption = caption;
      submenu.shown = true;
      continue;
    }
    DataMenuItem& item = submenu.items[static_cast<std::size_t>(number[1] - '1')];
    item.caption = caption;
    item.page = page;
    item.shown = true;
  }
}

DataMenu LoadDataMenu(const std::string& programFolder) {
  DataMenu menu;
  for (const char* name : {"Data/Html.ini", "Data/Html02.ini"}) {
    const std::string path = programFolder + name;
    std::error_code ec;
    // The menu is shown as soon as a list exists, even if its lines cannot be read. Html02.ini is
    // read after Html.ini, so its lines override for the same key.
    if (!fs::is_regular_file(path, ec)) continue;
    menu.shown = true;
    if (std::optional<std::vector<std::string>> lines = ReadTextLines(path))
      ReadDataMenuLines(*lines, menu);
  }
  return menu;
}

std::optional<std::string> DataPagePath(const std::string& programFolder, const std::string& page) {
  // Folder parts are looked for in the UTF-8 form: a Shift-JIS trail byte may be 0x5C.
  std::string relative = SjisToUtf8(page);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  // Rejects an empty page, a rooted path and any ':' (a drive or scheme).
  if (relative.empty() || relative.front() == '/' || relative.find(':') != std::string::npos)
    return std::nullopt;
  const fs::path path(relative);
  for (const fs::path& part : path) {
    if (part == "..") return std::nullopt;
  }
  std::string folder = programFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::error_code ec;
  // weakly_canonical resolves links in the parts that exist, so a link leading outside changes the
  // resolved prefix.
  const fs::path root = fs::weakly_canonical(fs::path(folder), ec);
  if (ec) return std::nullopt;
  const fs::path full = fs::weakly_canonical(root / path, ec);
  if (ec) return std::nullopt;
  // A link inside the folder must not lead out of it.
  const auto [end, unused] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (end != root.end()) return std::nullopt;
  return full.string();
}

std::string BrowserCaption(const std::string& submenuCaption) {
  // A caption of four bytes or fewer gives an empty text.
  return submenuCaption.size() <= 4 ? std::string()
                                    : submenuCaption.substr(0, submenuCaption.size() - 4);
}

BrowserBounds CorrectBrowserBounds(BrowserBounds b, int w, int h) {
  // The checks run in order. On a 1920-wide screen a saved width of 0 becomes 1880 and then 1200;
  // on a 1024-wide screen it becomes 984.
  if (b.left > w - 20) b.left = 20;
  if (b.top > h - 40) b.top = 20;
  if (b.width < 100) b.width = w - 40;
  if (b.width > 1280) b.width = 1200;
  if (b.height < 100) b.height = h - 60;
  return b;
}

}  // namespace sorvi
