/*
 * Checks how Settings is read from and written to an IniFile. ReadSettings fills a default for
 * every absent key. WriteExitSettings writes the keys the main window owns at exit and leaves
 * other sections and unknown keys as they are. WriteEnvironmentKeys appends a few display keys.
 * SettingsFile ties this to a file on disk, so that Update applies its change on top of what the
 * file already holds. Whole Settings values are compared with EXPECT_EQ, so Settings needs an
 * operator== covering its fields.
 */
#include "mainwindow/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mainwindow/settings_io.h"
#include "temp_folder.h"

namespace sorvi {
namespace {

using testing::TempFolder;

// Parsing nothing gives a file with no keys, so the result must equal a default-constructed
// Settings. The spot checks that follow pin individual defaults by name, so a changed default is
// reported as that field.
TEST(SettingsTest, AnEmptyFileGivesTheDefaults) {
  const Settings s = ReadSettings(IniFile{});
  EXPECT_EQ(s, Settings{}) << "ReadSettings must not change a default when keys are missing";
  EXPECT_EQ(s.shogi.drive, "D");
  EXPECT_EQ(s.shogi.speed, 3);
  EXPECT_EQ(s.shogi.tumeTesu, 11);
  EXPECT_TRUE(s.shogi.save);
  EXPECT_FALSE(s.shogi.multi);
  EXPECT_EQ(s.form.left, 2);
  EXPECT_EQ(s.form.comLeft, 12);
  EXPECT_EQ(s.form.comTop, 34);
  EXPECT_EQ(s.form.webTop, 24);
  EXPECT_FALSE(s.form.fitWindow);
  EXPECT_EQ(s.diagram.color, 2);
  EXPECT_EQ(s.diagram.titles[0], "【図は%n手目%sまで】");
  EXPECT_EQ(s.diagram.mNameG, "△残りの駒全部");
  EXPECT_EQ(s.dialogs.kifTime, "10:00:00,12:10:00,50,18:10:00,50");
  EXPECT_EQ(s.search.fromYY, 1900);
  EXPECT_EQ(s.search.ksMode, 1);
}

// Earlier builds wrote these defaults as UTF-8; they are read back as the Shift-JIS
// texts they stand for, and Shift-JIS or plain values stay as they are.
TEST(SettingsTest, DiagramTextsWrittenAsUtf8AreReadAsShiftJis) {
  // Title2, Title4 and MNameG are written in the same encoding as the expected literals below, so
  // they must pass through unchanged; MNameG also shows that half-width characters are not
  // altered.
  const std::string file =
      "[Btimap]\r\nTitle1=\xE3\x80\x90\xE5\x9B\xB3\xE3\x81\xAF%n\xE6\x89\x8B\xE7\x9B\xAE"
      "%s\xE3\x81\xBE\xE3\x81\xA7\xE3\x80\x91\r\n"  // "【図は%n手目%sまで】" in UTF-8
      "Title2=【第%i図】\r\nTitle4=%d\r\nMNameS=\xE2\x96\xB2\xE6\x8C\x81\xE9\xA7\x92\r\n"
      "MNameG=ｱｲｳ\r\n";
  const Settings s = ReadSettings(IniFile::Parse(file));
  EXPECT_EQ(s.diagram.titles[0], "【図は%n手目%sまで】");
  EXPECT_EQ(s.diagram.titles[1], "【第%i図】");
  EXPECT_EQ(s.diagram.titles[3], "%d");
  EXPECT_EQ(s.diagram.mNameS, "▲持駒");
  EXPECT_EQ(s.diagram.mNameG, "ｱｲｳ");

  // Writing back puts Title1 out in its converted form, so a file read and saved once no longer
  // holds the UTF-8 bytes.
  IniFile written;
  WriteExitSettings(s, written);
  EXPECT_EQ(written.Value("Btimap", "Title1"), std::optional<std::string>("【図は%n手目%sまで】"));
}

// With Left=100 and Top=50 and no ComLeft or ComTop, the comment window lands at 110 and 82,
// offsets of 10 and 32 from the main window. When both keys are present, their own values win.
TEST(SettingsTest, CommentWindowFollowsTheMainWindowWhenItsKeysAreMissing) {
  Settings s = ReadSettings(IniFile::Parse("[Form]\r\nLeft=100\r\nTop=50\r\n"));
  EXPECT_EQ(s.form.comLeft, 110);
  EXPECT_EQ(s.form.comTop, 82);
  s = ReadSettings(IniFile::Parse("[Form]\r\nLeft=100\r\nTop=50\r\nComLeft=7\r\nComTop=8\r\n"));
  EXPECT_EQ(s.form.comLeft, 7);
  EXPECT_EQ(s.form.comTop, 8);
}

// A settings object with every field away from its default.
Settings Changed() {
  Settings s;
  // Aggregate initialisation fills members in declaration order. A member added to the shogi
  // struct must be added here at the same place, or every later value shifts onto the wrong field.
  s.shogi = {"E",
             "KOMA2L.BMP",
             false,
             false,
             false,
             false,
             false,
             true,
             true,
             true,
             true,
             false,
             false,
             2,
             1,
             7,
             13,
             2,
             "/data/棋譜/a.ipx",
             "/data/b.kkm",
             4,
             "/dat",
             false,
             {}};
  // Each recent entry gets a distinct path, /r/0.idx onward, so a swapped or dropped index fails
  // the round trip.
  for (int i = 0; i < kRecentFileCount; ++i) s.shogi.recent[i] = "/r/" + std::to_string(i) + ".idx";
  s.form = {10, 20, 30, 40, true, false, false, 1, 2, 3, 4, 0, {5, 6, 7, 8}, true};
  s.diagram.size = 2;
  s.diagram.mkDisp = 0;
  s.diagram.titles[5] = "最後";
  s.diagram.tNameS = "先手";
  s.diagram.mkChar = "▲";
  s.diagram.kmGaiji = true;
  s.search = {2, 3, 4, 5, 6, 7, 8, 9, 1990, 4, 2000, 12};
  s.detail.kishi1[0] = "羽生";
  s.detail.bikou[8] = "備考";
  s.detail.rating2T = "2000";
  return s;
}

TEST(SettingsTest, ExitKeysRoundTrip) {
  const Settings written = Changed();
  IniFile ini;
  WriteExitSettings(written, ini);
  // Reading back what was just written must reproduce every field, which catches a key that is
  // written but not read, or the reverse.
  EXPECT_EQ(ReadSettings(ini), written);
  // Paths of databases go inside quotes, other texts as they stand.
  EXPECT_EQ(*ini.Value("Shogi", "LastKifFile"), "\"/data/棋譜/a.ipx\"");
  // Recent10 holds recent[9], so recent keys are numbered from one. It is quoted like LastKifFile,
  // while LastKkmFile is written bare.
  EXPECT_EQ(*ini.Value("Shogi", "Recent10"), "\"/r/9.idx\"");
  EXPECT_EQ(*ini.Value("Shogi", "LastKkmFile"), "/data/b.kkm");
  // Array index 0 is written as suffix _01 and index 8 as _09: suffixes are one-based and two
  // digits wide.
  EXPECT_EQ(*ini.Value("Kensaku2", "Kishi1_01"), "羽生");
  EXPECT_EQ(*ini.Value("Kensaku2", "Bikou_09"), "備考");
  EXPECT_EQ(*ini.Value("BtiMap", "KmGaiji"), "1");
  EXPECT_EQ(*ini.Value("Shogi", "Multi"), "1");
  EXPECT_EQ(*ini.Value("Form", "FitWindow"), "1");
}

// The file holds keys of sections that exit writing does not own, plus an unknown key inside
// Shogi, which it does own. All of them must survive the write.
TEST(SettingsTest, ExitWritingLeavesDialogKeysAndUnknownKeysAlone) {
  IniFile ini = IniFile::Parse(
      "[FTP]\r\nAuto=1\r\nPass=secret\r\n[HTML]\r\nOutPath01=\"/web\"\r\n[Mine]\r\nX=1\r\n"
      "[Shogi]\r\nFuture=2\r\n");
  Settings s = ReadSettings(ini);
  EXPECT_TRUE(s.dialogs.ftpAuto);
  EXPECT_EQ(s.dialogs.outPath[0], "/web");
  s.dialogs.ftpAuto = false;  // changed in memory only: the dialog that owns it writes it
  WriteExitSettings(s, ini);
  EXPECT_EQ(*ini.Value("FTP", "Auto"), "1");
  EXPECT_EQ(*ini.Value("FTP", "Pass"), "secret");
  EXPECT_EQ(*ini.Value("HTML", "OutPath01"), "\"/web\"");
  EXPECT_EQ(*ini.Value("Mine", "X"), "1");
  EXPECT_EQ(*ini.Value("Shogi", "Future"), "2");
  // Exit writing also adds no key to a section the file lacks when that key belongs to a dialog.
  EXPECT_FALSE(ini.Value("Import", "SubFldr").has_value());
}

// Rating1 and Rating2 come out false whatever the file holds, yet the Rating1F text beside them is
// still read.
TEST(SettingsTest, RatingConditionsAreAlwaysReadAsOff) {
  const Settings s =
      ReadSettings(IniFile::Parse("[Kensaku2]\r\nRating1=1\r\nRating2=1\r\nRating1F=1500\r\n"));
  EXPECT_FALSE(s.detail.rating1);
  EXPECT_FALSE(s.detail.rating2);
  EXPECT_EQ(s.detail.rating1F, "1500");
}

TEST(SettingsTest, EnvironmentKeysAreTheOnlyOnesWrittenAtOnce) {
  IniFile ini = IniFile::Parse("[Shogi]\r\nSpeed=5\r\nSave=0\r\n");
  Settings s = ReadSettings(ini);
  s.shogi.timeDisp = true;
  s.shogi.warekiDisp = true;
  s.shogi.multi = true;
  s.shogi.speed = 1;
  WriteEnvironmentKeys(s, ini);
  // The whole text is compared. Speed stays 5 although the object holds 1, and only TimeDisp,
  // WarekiDisp and Multi are appended, in that order.
  EXPECT_EQ(ini.Text(),
            "[Shogi]\r\nSpeed=5\r\nSave=0\r\nTimeDisp=1\r\nWarekiDisp=1\r\nMulti=1\r\n");
}

TEST(SettingsTest, SettingsFileUpdateKeepsWhatOthersWroteMeanwhile) {
  TempFolder folder;
  const SettingsFile file(folder.File("SORVIWIN.INI"));
  // A file that does not exist yet reads as the defaults rather than failing.
  EXPECT_EQ(file.Read(), Settings{});  // no file yet

  Settings s = file.Read();
  s.shogi.speed = 8;
  // Another dialog writes its key after start-up.
  ASSERT_TRUE(file.Update([](IniFile& ini) { ini.WriteBool("FTP", "Auto", true); }));
  ASSERT_TRUE(file.Update([&](IniFile& ini) { WriteExitSettings(s, ini); }));
  const Settings back = file.Read();
  EXPECT_EQ(back.shogi.speed, 8);
  EXPECT_TRUE(back.dialogs.ftpAuto);
}

TEST(SettingsTest, AnUnreadableFileIsNotReplaced) {
  TempFolder folder;
  // A folder in place of the file: it exists but cannot be read as a file.
  std::filesystem::create_directory(folder.File("SORVIWIN.INI"));
  const SettingsFile file(folder.File("SORVIWIN.INI"));
  // When the path exists but cannot be read as a file, Update returns false, and the directory is
  // left in place rather than replaced by a new file.
  EXPECT_FALSE(file.Update([](IniFile& ini) { ini.WriteInteger("Shogi", "Speed", 1); }));
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("SORVIWIN.INI")));
}

}  // namespace
}  // namespace sorvi
