// The データ menu's page lists and where their pages may lie.
#include "interchange/web_data_menu.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder_test.h"

namespace sorvi {
namespace {

// Each line is "SS-II caption;page". Item 00 is the submenu's caption, and item II lands in
// items[II-1]. The page is everything after the first semicolon, so "a;b.html" stays whole. A
// later line with the same key replaces the earlier one, a line without a semicolon gives a shown
// item with no page, and an item never listed stays hidden.
TEST(DataMenuTest, KeysCaptionsAndPages) {
  DataMenu menu;
  ReadDataMenuLines({"01-00 棋士紹介(&P)", "01-01 羽生;kishi/habu.html", "01-02 説明のみ",
                     "02-00 棋戦(&K)", "02-05 竜王戦;a;b.html", "01-06 範囲外;x.html",
                     "03-01 別;y.html", "01-01 上書き;kishi/over.html", "短い"},
                    menu);
  EXPECT_TRUE(menu.submenus[0].shown);
  EXPECT_EQ(menu.submenus[0].caption, "棋士紹介(&P)");
  EXPECT_EQ(menu.submenus[0].items[0].caption, "上書き");
  EXPECT_EQ(menu.submenus[0].items[0].page, "kishi/over.html");
  EXPECT_TRUE(menu.submenus[0].items[1].shown);
  EXPECT_EQ(menu.submenus[0].items[1].caption, "説明のみ");
  EXPECT_EQ(menu.submenus[0].items[1].page, "");
  EXPECT_FALSE(menu.submenus[0].items[2].shown);
  EXPECT_EQ(menu.submenus[1].items[4].caption, "竜王戦");
  EXPECT_EQ(menu.submenus[1].items[4].page, "a;b.html");
  // The "(&P)" accelerator part is removed for the browser's caption.
  EXPECT_EQ(BrowserCaption("棋士紹介(&P)"), "棋士紹介");
}

class DataPageTest : public testing::TempFolderTest {};

// Backslashes count as separators and "." segments are allowed. Empty, absolute, drive, URL and
// ".." paths are refused, and so is a path through a symlink that leads outside the folder.
TEST_F(DataPageTest, OnlyPagesInsideTheProgramFolder) {
  const std::string folder = folder_.string() + "/";
  std::filesystem::create_directories(folder_ / "html");
  std::ofstream(folder_ / "html" / "page.html") << "x";
  std::filesystem::create_symlink("/etc", folder_ / "html" / "out");
  EXPECT_EQ(DataPagePath(folder, "html\\page.html"), (folder_ / "html" / "page.html").string());
  EXPECT_EQ(DataPagePath(folder, "html/./page.html"), (folder_ / "html" / "page.html").string());
  for (const char* refused :
       {"", "/etc/passwd", "\\etc\\passwd", "../x.html", "html/../../x.html", "html\\..\\..\\x",
        "http://example.com/", "file:///etc/passwd", "c:\\x.html", "html/out/passwd"}) {
    EXPECT_EQ(DataPagePath(folder, refused), std::nullopt) << refused;
  }
}

// With no page list the menu stays hidden; a Data/Html02.ini file alone is enough to show it, and
// its "02-01" line fills submenu 1's first item.
TEST_F(DataPageTest, NoPageListNoMenu) {
  const std::string folder = folder_.string() + "/";
  EXPECT_FALSE(LoadDataMenu(folder).shown);
  std::filesystem::create_directories(folder_ / "Data");
  std::ofstream(folder_ / "Data" / "Html02.ini") << "02-01 a;b.html\r\n";
  const DataMenu menu = LoadDataMenu(folder);
  EXPECT_TRUE(menu.shown);
  EXPECT_EQ(menu.submenus[1].items[0].page, "b.html");
}

TEST(BrowserBoundsTest, Corrections) {
  const BrowserBounds wide = CorrectBrowserBounds({20, 24, 1500, 600}, 1920, 1080);
  EXPECT_EQ(wide.width, 1200);
  // A zero size at a position off a 1280 by 900 screen comes back at 20,20, with a width of 1240
  // that leaves 20 on each side.
  const BrowserBounds unset = CorrectBrowserBounds({2000, 1100, 0, 0}, 1280, 900);
  EXPECT_EQ(unset.left, 20);
  EXPECT_EQ(unset.top, 20);
  EXPECT_EQ(unset.width, 1240);
  EXPECT_EQ(unset.height, 840);
}

}  // namespace
}  // namespace sorvi
