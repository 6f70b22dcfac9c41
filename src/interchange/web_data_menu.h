// The データ menu: Data\Html.ini and Data\Html02.ini name two submenus of up to five
// pages each ("01-00 caption", "01-01 caption;page", …). Pages must lie inside the
// program folder. Texts are Shift-JIS.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorvi {

struct DataMenuItem {
  bool shown = false;
  std::string caption;
  std::string page;  // relative to the program folder, as the file gives it
};

struct DataSubmenu {
  bool shown = false;
  std::string caption;
  std::array<DataMenuItem, 5> items;
};

struct DataMenu {
  bool shown = false;  // a page list exists
  std::array<DataSubmenu, 2> submenus;
};

// Reads the lines of one page list into `menu`; a later line overrides an earlier one.
void ReadDataMenuLines(const std::vector<std::string>& lines, DataMenu& menu);

// Both page lists of `programFolder` (UTF-8, trailing '/'), Html.ini first; nothing
// shown when neither exists.
DataMenu LoadDataMenu(const std::string& programFolder);

// The file of a page as a file-system path inside the program folder; nullopt for an
// empty page, an absolute path, a drive or URL scheme ("c:", "http:", "file:"), a ".."
// part, or a path that leads outside through a link.
std::optional<std::string> DataPagePath(const std::string& programFolder, const std::string& page);

// A submenu caption without its last four bytes (its accelerator "(&P)").
std::string BrowserCaption(const std::string& submenuCaption);

struct BrowserBounds {
  int left = 20, top = 24, width = 0, height = 0;
};
// The saved bounds corrected for a screen of `screenWidth` x `screenHeight`.
BrowserBounds CorrectBrowserBounds(BrowserBounds b, int screenWidth, int screenHeight);

}  // namespace sorvi
