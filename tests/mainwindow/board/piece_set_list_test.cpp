// KOMATYPE.DAT: fixed columns, the initial selection, the file per layout and the
// large-layout rule.
#include "mainwindow/board/piece_set_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace sorvi {
namespace {

// Columns are 20 bytes wide: the name, then the small, standard and large files. The second line
// lacks a large file, the third is blank, and the last has spaces around its name and no line end.
const char kList[] =
    "明朝体              KOMA1S.BMP          KOMA1L.BMP          KOMA1E.BMP\r\n"
    "小駒                KOMA4S.BMP          KOMA4L.BMP\r\n"
    "\r\n"
    "  余白付き          KOMA5S.BMP  ";

// The blank line yields no entry, spaces around each field are dropped, and absent columns read as
// empty strings.
TEST(PieceSetList, ReadsFixedColumns) {
  const PieceSetList list = ParsePieceSetList(kList);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "明朝体");
  EXPECT_EQ(list[0].smallFile, "KOMA1S.BMP");
  EXPECT_EQ(list[0].standardFile, "KOMA1L.BMP");
  EXPECT_EQ(list[0].largeFile, "KOMA1E.BMP");
  EXPECT_EQ(list[1].largeFile, "");
  EXPECT_EQ(list[2].name, "余白付き");
  EXPECT_EQ(list[2].smallFile, "KOMA5S.BMP");
  EXPECT_EQ(list[2].standardFile, "");
}

// Formatting pads each field to its 20-byte column but adds nothing after the last file, so the
// large file is the line's tail from byte 60 and parsing gives the entry back.
TEST(PieceSetList, FormatRoundTripsAndCutsWholeCharacters) {
  const PieceSetEntry e{"ゴシック体", "KOMA2S.BMP", "KOMA2L.BMP", "KOMA2E.BMP"};
  const std::string line = FormatPieceSetLine(e);
  EXPECT_EQ(line.substr(20, 10), "KOMA2S.BMP");
  EXPECT_EQ(line.substr(60), "KOMA2E.BMP");
  const PieceSetList back = ParsePieceSetList(line);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, e.name);
  EXPECT_EQ(back[0].largeFile, e.largeFile);
  // Eleven full-width characters do not fit in 20 bytes: ten are kept, never half of one.
  const std::string cut = FormatPieceSetLine({"あいうえおかきくけこさ", "A.BMP", "", ""});
  // The file column still starts at byte 20 after the cut, and the empty trailing columns add
  // nothing.
  EXPECT_EQ(cut.substr(0, 20), "あいうえおかきくけこ");
  EXPECT_EQ(cut.substr(20), "A.BMP");
}

// The selection is the entry holding the file in any column, compared without case. An unknown
// file and an empty list both give 0.
TEST(PieceSetList, InitialSelection) {
  const PieceSetList list = ParsePieceSetList(kList);
  EXPECT_EQ(InitialPieceSetSelection(list, "koma4l.bmp"), 1);
  EXPECT_EQ(InitialPieceSetSelection(list, "KOMA1E.BMP"), 0);
  EXPECT_EQ(InitialPieceSetSelection(list, "KOMA5S.BMP"), 2);
  EXPECT_EQ(InitialPieceSetSelection(list, "OTHER.BMP"), 0);
  EXPECT_EQ(InitialPieceSetSelection({}, "KOMA1L.BMP"), 0);
}

TEST(PieceSetList, FileForEachLayout) {
  const PieceSetList list = ParsePieceSetList(kList);
  EXPECT_EQ(list[0].FileFor(LayoutSize::kSmall), "KOMA1S.BMP");
  EXPECT_EQ(list[0].FileFor(LayoutSize::kStandard), "KOMA1L.BMP");
  EXPECT_EQ(list[0].FileFor(LayoutSize::kLarge), "KOMA1E.BMP");
  // Without its own column the layout letter goes into another column's name.
  EXPECT_EQ(list[1].FileFor(LayoutSize::kLarge), "KOMA4E.BMP");
  // The third entry has only a small file, so its standard name comes from KOMA5S with the letter
  // changed to L.
  EXPECT_EQ(list[2].FileFor(LayoutSize::kStandard), "KOMA5L.BMP");
  // The preview uses the small column.
  EXPECT_EQ(list[0].PreviewFile(), "KOMA1S.BMP");
}

// The large layout needs a set with its own large column, since KOMA4's derived KOMA4E does not
// count, and a Ban and Dai pair of the same number. A mixed 1 and 3 pair or a lone board fails.
TEST(PieceSetList, LargeLayoutNeedsALargeSetAndOneBoardPair) {
  const PieceSetList withLarge = ParsePieceSetList(kList);
  const PieceSetList withoutLarge =
      ParsePieceSetList("小駒                KOMA4S.BMP          KOMA4L.BMP\r\n");
  struct Case {
    std::set<std::string> files;
    bool available;
  };
  const Case cases[] = {
      {{"Ban1e.bmp", "Dai1e.bmp"}, true},
      {{"Ban3e.bmp", "Dai3e.bmp"}, true},
      {{"Ban1e.bmp", "Dai3e.bmp"}, false},
      {{"Ban1e.bmp"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    // The predicate matches only exact names, so these lower-case spellings are the ones the check
    // asks for.
    const auto exists = [&](const std::string& n) { return c.files.count(n) > 0; };
    EXPECT_EQ(LargeLayoutAvailable(withLarge, exists), c.available) << c.files.size();
    EXPECT_FALSE(LargeLayoutAvailable(withoutLarge, exists));
  }
}

}  // namespace
}  // namespace sorvi
