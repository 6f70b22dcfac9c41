/*
 * Checks IniFile, which keeps a profile's text line by line. Parsing and then writing out gives
 * back the input byte for byte, including comments, blank lines and spacing. A write changes a key
 * in place, adds a new key after its section's last key and adds a new section at the end. Reading
 * finds names regardless of case and converts integers, booleans and quoted strings by fixed
 * rules. Save goes through the work file SORVIWIN.IN$ and leaves the old file whole when anything
 * fails.
 */
#include "mainwindow/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace sorvi {
namespace {

using testing::TempFolder;

TEST(IniFileTest, RewritingKeepsWhatItDoesNotKnow) {
  // A hand comment, CRLF endings, a blank line and "x = 1" with spaces around the sign must all
  // survive parsing.
  const std::string text =
      "; written by hand\r\n"
      "[Shogi]\r\n"
      "Speed=3\r\n"
      "Future=kept as is\r\n"
      "\r\n"
      "[Other]\r\n"
      "x = 1\r\n";
  IniFile ini = IniFile::Parse(text);
  EXPECT_EQ(ini.Text(), text);

  // Speed is replaced where it stands. Smooth is new to Shogi and lands after Future but before
  // the blank line. The [New] section goes at the very end.
  ini.WriteInteger("Shogi", "Speed", 7);
  ini.WriteBool("Shogi", "Smooth", false);
  ini.WriteString("New", "Key", "値");
  EXPECT_EQ(ini.Text(),
            "; written by hand\r\n"
            "[Shogi]\r\n"
            "Speed=7\r\n"
            "Future=kept as is\r\n"
            "Smooth=0\r\n"
            "\r\n"
            "[Other]\r\n"
            "x = 1\r\n"
            "[New]\r\n"
            "Key=値\r\n");
}

TEST(IniFileTest, ReadsLfAndLoneCrLinesAndMatchesNamesWithoutCase) {
  // Line ends are mixed (LF, lone CR, CRLF) and the names are in lower case. " 40 " reads as 40
  // once the spaces are dropped.
  const IniFile ini = IniFile::Parse("[shogi]\nspeed=5\r[Form]\r\nLeft= 40 ");
  EXPECT_EQ(ini.ReadInteger("Shogi", "Speed", 3), 5);
  EXPECT_EQ(ini.ReadInteger("Form", "Left", 2), 40);
  // A missing key, or a missing section, returns the default passed in.
  EXPECT_EQ(ini.ReadInteger("Form", "Top", 2), 2);
  EXPECT_EQ(ini.ReadInteger("Missing", "Top", 9), 9);
}

TEST(IniFileTest, SectionsThatDifferOnlyInCaseStayApartWhenWritten) {
  IniFile ini;
  ini.WriteInteger("Btimap", "Size", 1);
  ini.WriteString("Bitmap", "MKChar", "");
  ini.WriteBool("BtiMap", "KmGaiji", true);
  // Each write makes its own section because the names differ in case. Value for "Btimap" then
  // finds no KmGaiji, since that key sits only under BtiMap.
  EXPECT_EQ(ini.Text(), "[Btimap]\r\nSize=1\r\n[Bitmap]\r\nMKChar=\r\n[BtiMap]\r\nKmGaiji=1\r\n");
  EXPECT_TRUE(ini.ReadBool("BtiMap", "KmGaiji", false));
  EXPECT_FALSE(ini.Value("Btimap", "KmGaiji").has_value());
}

TEST(IniFileTest, ValuesConvertAsTheProfileCallsDo) {
  struct Case {
    const char* stored;
    int expected;  // default is -99
  };
  // Worked values: 0x1F is 31 and $10 is 16. A number in quotes is accepted. Trailing junk, a bare
  // sign or a bare 0x gives the default. 2147483647 is the largest int, and 2147483648 overflows
  // to the default.
  const Case cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"-3", -3},
      {"+4", 4},
      {"0x1F", 31},
      {"$10", 16},
      {"", -99},
      {"abc", -99},
      {"12abc", -99},
      {"\"7\"", 7},
      {"-", -99},
      {"0x", -99},
      {"2147483647", 2147483647},
      {"2147483648", -99},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.WriteString("S", "K", c.stored);
    EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.expected) << c.stored;
  }
  // ReadBool treats any integer other than 0 as true, as Odd=2 shows. A value that is not a number
  // yields the default, so Junk reads back whichever default is passed.
  IniFile ini = IniFile::Parse("[S]\r\nOn=1\r\nOff=0\r\nOdd=2\r\nJunk=yes\r\n");
  EXPECT_TRUE(ini.ReadBool("S", "On", false));
  EXPECT_FALSE(ini.ReadBool("S", "Off", true));
  EXPECT_TRUE(ini.ReadBool("S", "Odd", false));
  EXPECT_TRUE(ini.ReadBool("S", "Junk", true));
  EXPECT_FALSE(ini.ReadBool("S", "Junk", false));
}

TEST(IniFileTest, EnclosingQuotesAreRemovedOnlyWhenBothArePresent) {
  IniFile ini;
  // WriteQuoted stores the path wrapped in quotes, as Value shows. ReadString strips the quotes
  // only when both the first and the last character are a quote.
  ini.WriteQuoted("Shogi", "LastKifFile", "/data/棋譜 集/a.idx");
  ini.WriteString("Shogi", "Half", "\"open");
  ini.WriteString("Shogi", "Inner", "a\"b\"");
  EXPECT_EQ(*ini.Value("Shogi", "LastKifFile"), "\"/data/棋譜 集/a.idx\"");
  EXPECT_EQ(ini.ReadString("Shogi", "LastKifFile", ""), "/data/棋譜 集/a.idx");
  EXPECT_EQ(ini.ReadString("Shogi", "Half", ""), "\"open");
  EXPECT_EQ(ini.ReadString("Shogi", "Inner", ""), "a\"b\"");
  EXPECT_EQ(ini.ReadString("Shogi", "Missing", "dflt"), "dflt");
}

TEST(IniFileTest, SaveReplacesTheFileWholeAndLeavesNoWorkFile) {
  TempFolder folder;
  const std::string path = folder.Write("SORVIWIN.INI", "[Shogi]\r\nSpeed=3\r\nOld=1\r\n");
  IniFile ini = *IniFile::Load(path);
  ini.WriteInteger("Shogi", "Speed", 9);
  ASSERT_TRUE(ini.Save(path));
  EXPECT_EQ(folder.Read("SORVIWIN.INI"), "[Shogi]\r\nSpeed=9\r\nOld=1\r\n");
  // After a good save, the work file SORVIWIN.IN$ must not remain beside the profile.
  EXPECT_FALSE(std::filesystem::exists(folder.File("SORVIWIN.IN$")));
}

TEST(IniFileTest, AFailedSaveLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string original = "[Shogi]\r\nSpeed=3\r\n";
  const std::string path = folder.Write("SORVIWIN.INI", original);
  // The work file cannot be created: its name is taken by a folder.
  std::filesystem::create_directory(folder.File("SORVIWIN.IN$"));
  IniFile ini = *IniFile::Load(path);
  ini.WriteInteger("Shogi", "Speed", 9);
  EXPECT_FALSE(ini.Save(path));
  EXPECT_EQ(folder.Read("SORVIWIN.INI"), original);

  // Saving into a folder that does not exist fails. Loading a missing file gives an empty
  // optional, not an empty IniFile.
  EXPECT_FALSE(ini.Save(folder.File("no such folder/SORVIWIN.INI")));
  EXPECT_FALSE(IniFile::Load(folder.File("missing.ini")).has_value());
}

}  // namespace
}  // namespace sorvi
