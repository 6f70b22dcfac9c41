// Bitmap names per layout and colour, the piece-file rules and case-blind lookup.
#include "mainwindow/board/artwork_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace sorvi {
namespace {

// Large high-colour names end in 1E and small 256-colour ones in 3S, while the move-list box takes
// the 3 variant in both cases. So the colour set only changes the board and stand names.
TEST(ArtworkFiles, BoardBitmapNames) {
  const BoardBitmapNames large = BoardBitmapsFor(LayoutSize::kLarge, ColourSet::kHighColour);
  EXPECT_EQ(large.board, "Ban1E.BMP");
  EXPECT_EQ(large.stand, "Dai1E.BMP");
  EXPECT_EQ(large.moveList, "KifBox3L.BMP");
  const BoardBitmapNames small = BoardBitmapsFor(LayoutSize::kSmall, ColourSet::kTwoFiftySix);
  EXPECT_EQ(small.board, "Ban3S.BMP");
  EXPECT_EQ(small.stand, "Dai3S.BMP");
  EXPECT_EQ(small.moveList, "KifBox3S.BMP");
}

TEST(ArtworkFiles, ButtonsAndPanelPreferHighColourWhenPresent) {
  const std::set<std::string> onlyLow = {"PBtn3L.bmp", "Panel3L.bmp"};
  const std::set<std::string> both = {"PBtn1L.bmp", "PBtn3L.bmp", "Panel1L.bmp", "Panel3L.bmp"};
  // The returned predicate matches only exact names in the set, so these spellings are all that
  // count as present.
  const auto in = [](const std::set<std::string>& s) {
    return [&s](const std::string& n) { return s.count(n) > 0; };
  };
  // The 1 variant is chosen only for high colour and only when it exists. Otherwise the 3 variant
  // is used, and 256 colours take 3 even when 1 exists.
  EXPECT_EQ(ButtonBitmapFor(LayoutSize::kLarge, ColourSet::kHighColour, in(both)), "PBtn1L.bmp");
  EXPECT_EQ(ButtonBitmapFor(LayoutSize::kStandard, ColourSet::kHighColour, in(onlyLow)),
            "PBtn3L.bmp");
  EXPECT_EQ(ButtonBitmapFor(LayoutSize::kStandard, ColourSet::kTwoFiftySix, in(both)),
            "PBtn3L.bmp");
  // The set holds only L names, so Panel1S is absent and the small panel falls back to 3S.
  EXPECT_EQ(PanelBitmapFor(LayoutSize::kSmall, ColourSet::kHighColour, in(both)), "Panel3S.bmp");
}

// The layout letter before the extension becomes an upper-case E, L or S while the rest keeps its
// case. A name with no extension is handled the same way, and one with nothing before the
// extension gives no result.
TEST(ArtworkFiles, PieceFileRules) {
  EXPECT_EQ(PieceFileForLayout("KOMA1L.BMP", LayoutSize::kLarge), "KOMA1E.BMP");
  EXPECT_EQ(PieceFileForLayout("koma1l.bmp", LayoutSize::kSmall), "koma1S.bmp");
  EXPECT_EQ(PieceFileForLayout("KOMA1S", LayoutSize::kStandard), "KOMA1L");
  EXPECT_FALSE(PieceFileForLayout(".BMP", LayoutSize::kLarge));
  EXPECT_EQ(LayoutOfPieceFile("koma1e.bmp"), LayoutSize::kLarge);
  // X is no layout letter, so no layout is returned.
  EXPECT_FALSE(LayoutOfPieceFile("KOMA1X.BMP"));
}

// Of the three errors only the missing piece set doesn't close, and kNone yields an empty message.
TEST(ArtworkFiles, MessagesAndWhichOnesClose) {
  EXPECT_EQ(ArtworkErrorMessage(ArtworkError::kPieceSetMissing),
            "\r駒表示用ビットマップがありません。");
  EXPECT_EQ(ArtworkErrorMessage(ArtworkError::kBoardMissing),
            "将棋盤のビットマップファイルが見つかりません");
  EXPECT_EQ(ArtworkErrorMessage(ArtworkError::kPanelMissing),
            "\r操作パネル用のビットマップがありません。");
  EXPECT_EQ(ArtworkErrorMessage(ArtworkError::kNone), "");
  EXPECT_FALSE(ArtworkErrorCloses(ArtworkError::kPieceSetMissing));
  EXPECT_TRUE(ArtworkErrorCloses(ArtworkError::kBoardMissing));
  EXPECT_TRUE(ArtworkErrorCloses(ArtworkError::kPanelMissing));
}

TEST(ArtworkFiles, FindsProgramFilesWithoutCase) {
  const auto dir = std::filesystem::temp_directory_path() / "sorvi_artwork_files_test";
  // Clears anything left by an earlier run, so each lookup sees only the one file written here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "ban1l.bmp") << "x";
  // The request's case differs from the file on disk, and the returned path carries the name as
  // stored.
  const auto found = FindProgramFile(dir, "Ban1L.BMP");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->filename(), "ban1l.bmp");
  EXPECT_FALSE(FindProgramFile(dir, "Ban3L.BMP"));
  // A name with a parent step finds nothing here, and a directory that does not exist also gives
  // no result rather than a failure.
  EXPECT_FALSE(FindProgramFile(dir, "../ban1l.bmp"));
  EXPECT_FALSE(FindProgramFile(dir / "missing", "ban1l.bmp"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sorvi
