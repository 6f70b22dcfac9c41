/*
 * Checks the rules that decide which kifu database opens and which paths the settings keep. These
 * cover preferring a .ipx beside an .idx and forgetting missing paths on fixed disks only. They
 * also cover a ten-entry list of recent files, newest first, the built-in data sets, the folder of
 * master files, and the choice among dropped files. PathProbe pairs an existence test with a
 * removable-media test, so FakeProbe lets most cases run without a disk.
 */
#include "mainwindow/last_database.h"

#include <gtest/gtest.h>

#include <set>

#include "database/master_files.h"
#include "model/sjis.h"
#include "temp_folder.h"

namespace sorvi {
namespace {

using testing::TempFolder;

// A file system of named paths; everything under /media/ is removable.
PathProbe FakeProbe(std::set<std::string> existing) {
  // The set is captured by value, so the probe stays valid after the argument is gone.
  return {[existing](const std::string& p) { return existing.count(p) > 0; },
          [](const std::string& p) { return p.starts_with("/media/"); }};
}

TEST(LastDatabaseTest, AnIdxWithAPlusCompanionOpensAsThePlusDatabase) {
  TempFolder folder;
  folder.Write("GAMES.IDX", "");
  folder.Write("GAMES.ipx", "");
  folder.Write("plain.idx", "");
  const PathProbe probe = RealPathProbe();
  // GAMES.IDX finds its companion GAMES.ipx even though the extension differs in case. plain.idx
  // has no companion and stays as it is, and an .ipx or an empty path comes back unchanged.
  EXPECT_EQ(PreferPlusIndex(folder.File("GAMES.IDX"), probe), folder.File("GAMES.ipx"));
  EXPECT_EQ(PreferPlusIndex(folder.File("plain.idx"), probe), folder.File("plain.idx"));
  EXPECT_EQ(PreferPlusIndex(folder.File("GAMES.ipx"), probe), folder.File("GAMES.ipx"));
  EXPECT_EQ(PreferPlusIndex("", probe), "");
}

TEST(LastDatabaseTest, OnlyMissingPathsOnFixedDisksAreForgotten) {
  ShogiSettings shogi;
  shogi.lastKifFile = "/gone/a.idx";
  shogi.recent = {"/here/b.ipx",     "/gone/c.idx",  "/media/usb/d.ipx",
                  "D:\\KIFU\\e.idx", "relative.idx", ""};
  // Only /here/b.ipx exists. The two /gone paths are missing from a fixed disk and get emptied in
  // place, without closing the gap. The /media path is removable, and the drive-letter and
  // relative paths are kept as well, although the probe calls them missing.
  ClearMissingPaths(shogi, FakeProbe({"/here/b.ipx"}));
  EXPECT_EQ(shogi.lastKifFile, "");
  const std::array<std::string, kRecentFileCount> expected = {"/here/b.ipx", "", "/media/usb/d.ipx",
                                                              "D:\\KIFU\\e.idx", "relative.idx"};
  EXPECT_EQ(shogi.recent, expected);
}

TEST(LastDatabaseTest, RecentListMovesToTheTopAndHoldsTen) {
  std::array<std::string, kRecentFileCount> recent{};
  // Twelve paths go into ten slots, newest first, so /f1 and /f2 fall off and /f3 ends up last.
  for (int i = 1; i <= 12; ++i) AddRecentFile(recent, "/f" + std::to_string(i));
  EXPECT_EQ(recent.front(), "/f12");
  EXPECT_EQ(recent.back(), "/f3");
  // /f10 moves from index 2 to the top. The two entries before it shift down one place, and the
  // ones after it stay where they were, so /f3 remains last.
  AddRecentFile(recent, "/f10");  // the third
  EXPECT_EQ(recent[0], "/f10");
  EXPECT_EQ(recent[1], "/f12");
  EXPECT_EQ(recent[2], "/f11");
  EXPECT_EQ(recent[3], "/f9");
  EXPECT_EQ(recent.back(), "/f3");
  recent = {"/a", "", "/b"};
  // A gap in the list closes when a file is added: /c goes to the top, then /a and /b follow with
  // nothing between them.
  AddRecentFile(recent, "/c");
  const std::array<std::string, kRecentFileCount> closed = {"/c", "/a", "/b"};
  EXPECT_EQ(recent, closed);
}

TEST(LastDatabaseTest, BuiltInDataSetsAtFirstStartAndBesideTheLastFile) {
  const std::string program = "/prog/";
  // The built-in set names are appended to the program folder, whose path already ends in '/'.
  const std::string first = program + std::string(kBuiltInDataSets[0]);
  const std::string third = program + std::string(kBuiltInDataSets[2]);
  {
    ShogiSettings shogi;  // first start: the first built-in set that exists
    // Nothing is stored, and only the third built-in set exists. It becomes the last file and the
    // only recent entry.
    ApplyLastDatabaseRules(shogi, program, FakeProbe({third}));
    EXPECT_EQ(shogi.lastKifFile, third);
    EXPECT_EQ(shogi.recent[0], third);
    EXPECT_EQ(shogi.recent[1], "");
  }
  {
    ShogiSettings shogi;
    shogi.lastKifFile = "/db/x.IDX";
    shogi.recent[0] = "/db/y.ipx";
    // x.IDX has x.ipx beside it, so x.ipx becomes both the last file and the top of the list. The
    // existing first built-in set also joins the list, ahead of the older y.ipx.
    ApplyLastDatabaseRules(shogi, program,
                           FakeProbe({first, "/db/x.IDX", "/db/x.ipx", "/db/y.ipx"}));
    EXPECT_EQ(shogi.lastKifFile, "/db/x.ipx");
    const std::array<std::string, kRecentFileCount> expected = {"/db/x.ipx", first, "/db/y.ipx"};
    EXPECT_EQ(shogi.recent, expected);
  }
  {
    ShogiSettings shogi;  // nothing distributed, nothing stored
    ApplyLastDatabaseRules(shogi, program, FakeProbe({}));
    EXPECT_EQ(shogi.lastKifFile, "");
    EXPECT_EQ(shogi.recent, (std::array<std::string, kRecentFileCount>{}));
  }
}

TEST(LastDatabaseTest, DatPathNeedsAllThreeMasterFiles) {
  TempFolder full;
  full.Write(std::string(kPlayerFileName), "");
  full.Write(std::string(kTournamentFileName), "");
  full.Write(std::string(kOpeningFileName), "");
  TempFolder partial;
  partial.Write(std::string(kPlayerFileName), "");
  const std::string fullSetting = Utf8ToSjisLossy(full.Folder());
  // The folder setting is Shift JIS. It comes back unchanged only when the player, tournament and
  // opening files are all present, and as an empty string otherwise.
  EXPECT_EQ(CheckDatPath(fullSetting), fullSetting);
  EXPECT_EQ(CheckDatPath(Utf8ToSjisLossy(partial.Folder())), "");
  EXPECT_EQ(CheckDatPath(""), "");
}

TEST(LastDatabaseTest, KindAndCaptionFollowTheExtension) {
  // The kind comes from the file's own extension, in any case: kif is 3, mix is 2, anything else
  // is 1. "/a.kif/b" gives 1 because .kif there belongs to a folder name.
  EXPECT_EQ(DatabaseKindOf("/a/B.KIF"), 3);
  EXPECT_EQ(DatabaseKindOf("/a/b.mix"), 2);
  EXPECT_EQ(DatabaseKindOf("/a/b.ipx"), 1);
  EXPECT_EQ(DatabaseKindOf("/a.kif/b"), 1);
  EXPECT_EQ(CaptionSuffix(1, "/a/b.ipx"), "　（棋譜ファイル： /a/b.ipx）");
  EXPECT_EQ(CaptionSuffix(2, "/a/b.MIX"), "　（棋譜ファイル【城山】： /a/b.MIX）");
  EXPECT_EQ(CaptionSuffix(3, "/a/b.kif"), "　（棋譜ファイル【とねりこ】： /a/b.kif）");
}

TEST(LastDatabaseTest, DroppedFilesOpenThePlusDatabaseOnly) {
  TempFolder folder;
  folder.Write("a.ipx", "");
  folder.Write("b.idx", "");
  // Builds a path in the temporary folder. z.IPX is never written, yet it is still chosen below.
  const auto f = [&](const char* name) { return folder.File(name); };
  struct Case {
    std::vector<std::string> files;
    std::optional<std::string> opened;
  };
  // Only the first dropped file counts. An .ipx is taken as it is. An .idx, .KPF, .cp0 or .kif
  // leads to the .ipx with the same stem, but only if that file exists. A .txt or an empty list
  // opens nothing.
  const Case cases[] = {
      {{f("z.IPX"), f("a.idx")}, f("z.IPX")},  // the first file decides
      {{f("a.idx")}, f("a.ipx")},
      {{f("a.KPF")}, f("a.ipx")},
      {{f("a.cp0")}, f("a.ipx")},
      {{f("a.kif")}, f("a.ipx")},
      {{f("b.idx")}, std::nullopt},  // no .ipx beside it
      {{f("a.txt")}, std::nullopt},
      {{f("b.idx"), f("a.ipx")}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDroppedDatabase(c.files), c.opened)
        << (c.files.empty() ? "(none)" : c.files.front());
  }
}

}  // namespace
}  // namespace sorvi
