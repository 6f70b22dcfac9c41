/*
 * Tests the recent-file list kept newest first, the menu caption and open question built from a
 * path, and the choice of which database a set of dropped paths opens. The list tests build values
 * directly. The dropped-file test runs in a DatabaseFolder fixture, so the check for a plus index
 * beside a dropped path sees real files.
 */
#include "database/recent_files.h"

#include <gtest/gtest.h>

#include "database_test_support.h"

namespace sorvi {
namespace {

using testing::WriteAll;

// Adds /fcount down to /f1, so /f1 is added last and stands at the front; with 12, /f12 and /f11
// go in first and fall off the back at the ten-entry limit.
RecentFileList Numbered(int count) {
  RecentFileList recent;
  for (int i = count; i >= 1; --i) AddRecentFile(recent, "/f" + std::to_string(i));
  return recent;
}

TEST(RecentFiles, TenNewestFirstAndReopeningMovesToTheTop) {
  RecentFileList recent = Numbered(12);
  EXPECT_EQ(recent.front(), "/f1");
  EXPECT_EQ(recent.back(), "/f10");  // f11 and f12 dropped out

  // Re-adding a path already listed moves it to the front without a duplicate, and the other
  // entries keep their order.
  AddRecentFile(recent, "/f3");
  const RecentFileList expected = {"/f3", "/f1", "/f2", "/f4", "/f5",
                                   "/f6", "/f7", "/f8", "/f9", "/f10"};
  EXPECT_EQ(recent, expected);
  AddRecentFile(recent, "");
  EXPECT_EQ(recent, expected);
}

TEST(RecentFiles, RemovingAndGapsCloseUp) {
  // The empty string is a gap; removing /b also drops it, while removing an absent path changes
  // nothing.
  RecentFileList recent = {"/a", "", "/b", "/c"};
  RemoveRecentFile(recent, "/b");
  EXPECT_EQ(recent, (RecentFileList{"/a", "/c"}));
  RemoveRecentFile(recent, "/not-there");
  EXPECT_EQ(recent, (RecentFileList{"/a", "/c"}));

  recent = {"/a", "", "/b"};
  // Adding also closes the gap, so three entries remain.
  AddRecentFile(recent, "/c");
  EXPECT_EQ(recent, (RecentFileList{"/c", "/a", "/b"}));
}

TEST(RecentFiles, MenuCaptionsAndQuestion) {
  EXPECT_EQ(RecentMenuCaption(0, "/data/kifu/games.ipx"), "&1 games.ipx");
  EXPECT_EQ(RecentMenuCaption(8, "games.idx"), "&9 games.idx");
  EXPECT_EQ(RecentMenuCaption(9, "D:\\kifu\\old.idx"), "&0 old.idx");
  // The second byte of "表" is 0x5C, the backslash: no separator there.
  EXPECT_EQ(RecentMenuCaption(1, "D:\\kifu\\表.ipx"), "&2 表.ipx");
  EXPECT_EQ(RecentOpenQuestion("/a/b.ipx"), "\"/a/b.ipx\" を読み込みます。\r\r　よろしいですか？");
}

class DroppedFiles : public testing::DatabaseFolder {};

// Only plus.ipx and PLUS2.IPX exist. The first dropped path decides: an .ipx opens as is, and an
// idx, kif, kpf or cp0 of the same stem opens the .ipx beside it, whatever the case of the
// extension; cp1, txt, a stem without an .ipx, an .idx first, or nothing dropped open nothing.
TEST_F(DroppedFiles, OpenThePlusIndexOfTheSameName) {
  WriteAll(File("plus.ipx"), {});
  WriteAll(File("PLUS2.IPX"), {});
  const std::string plus = File("plus.ipx").string();
  const std::string plus2 = File("PLUS2.IPX").string();
  const struct {
    std::vector<std::string> dropped;
    std::optional<std::string> opened;
  } cases[] = {
      {{plus, File("other.idx").string()}, plus},
      {{File("plus.IDX").string()}, plus},
      {{File("plus.kif").string()}, plus},
      {{File("plus.kpf").string()}, plus},
      {{File("plus.cp0").string()}, plus},
      {{File("PLUS2.idx").string()}, plus2},
      {{File("plus.cp1").string()}, std::nullopt},
      {{File("plus.txt").string()}, std::nullopt},
      {{File("plain.idx").string()}, std::nullopt},  // no plus index beside it
      {{File("other.idx").string(), plus}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDroppedDatabase(c.dropped), c.opened)
        << (c.dropped.empty() ? "(nothing)" : c.dropped.front());
  }
}

}  // namespace
}  // namespace sorvi
