// Page templates: each marker's value, escaping of texts that come from users and
// imported records, and where the move lines go.
#include "printing/page_template.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// Every value is filled. senteName is padded with spaces, and the move lines carry padding and an
// asterisk; the expected results below show these removed. Of the three move seconds, only the 60
// on the second line appears in the expected output, as "  1".
PageTemplateValues Values() {
  PageTemplateValues v;
  Position position;
  position.SetUpStandard('0');
  // Sente holds two golds and a pawn, gote nothing.
  position.pieces[5].location = 0, position.pieces[5].rank = hand::kGold;
  position.pieces[6].location = 0, position.pieces[6].rank = hand::kGold;
  position.pieces[12].location = 0, position.pieces[12].rank = hand::kPawn;
  v.pieces = position.pieces;
  v.senteName = "  羽生  ";
  v.goteName = "谷川";
  v.currentMove = "▲７六歩";
  v.title = "第1問";
  v.hint = "3手詰";
  v.pictureName = "/x/y/q01.bmp";
  v.pictureWidth = 94;
  v.pictureHeight = 84;
  v.version = "Version 1.2";
  v.moveLines = {"001  ▲７六歩(77)", "002* △３四歩(33)", "003  ▲２六歩(27)"};
  v.moveSeconds = {59, 60, 59940};
  v.resultLine = "まで3手で中断";
  return v;
}

// %FLN takes the picture path without its folder or extension, so the template adds ".bmp" back. A
// hand's count follows its kind, a single piece takes no count, and an empty hand reads なし.
TEST(PageTemplate, EachMarkerGetsItsValue) {
  const PageTemplateValues v = Values();
  struct Case {
    std::string line, want;
  } cases[] = {
      {"<img src=\"%FLN.bmp\" width=%WID height=%HEI>", "<img src=\"q01.bmp\" width=94 height=84>"},
      {"%TIT / %HNT", "第1問 / 3手詰"},
      {"▲%SMK △%GMK", "▲金二歩 △なし"},
      {"%SNM-%GNM %SAS", "羽生-谷川 ▲７六歩"},
      {"%VER", "Sorvi for Win Version 1.2"},
      {"%TIT %TIT", "第1問 %TIT"},  // the first occurrence only
      {"no markers", "no markers"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillPageTemplate({c.line}, v), std::vector<std::string>{c.want}) << c.line;
  }
}

// A value that is empty or only spaces counts as unset, so its marker stays as typed rather than
// vanishing.
TEST(PageTemplate, EmptyValuesLeaveTheirMarkers) {
  PageTemplateValues v = Values();
  v.hint.clear();
  v.senteName = "   ";
  v.currentMove.clear();
  EXPECT_EQ(FillPageTemplate({"[%HNT][%SNM][%SAS]"}, v),
            std::vector<std::string>{"[%HNT][%SNM][%SAS]"});
}

TEST(PageTemplate, TextsFromUsersAndRecordsAreEscaped) {
  PageTemplateValues v = Values();
  v.title = "<script>alert(\"x&y\")</script>";
  v.hint = "a<b";
  v.senteName = "\"><img>";
  v.goteName = "&";
  v.currentMove = "<i>";
  v.pictureName = "<b>.bmp";
  // With mkDisp 3 an empty hand shows mkChar, so that text goes through escaping too; gote's hand
  // is empty in Values().
  v.diagram.mkDisp = 3;
  v.diagram.mkChar = "<u>";
  EXPECT_EQ(
      FillPageTemplate({"%TIT|%HNT|%SNM|%GNM|%SAS|%FLN|%GMK"}, v),
      std::vector<std::string>{"&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt;|a&lt;b|"
                               "&quot;&gt;&lt;img&gt;|&amp;|&lt;i&gt;|&lt;b&gt;|&lt;u&gt;"});
  // A value holding marker text stays text.
  v.title = "%KIF%HNT";
  EXPECT_EQ(FillPageTemplate({"%TIT"}, v), std::vector<std::string>{"%KIF%HNT"});
}

TEST(PageTemplate, HandsFollowTheCountSettings) {
  KkmPieces pieces{};
  // There are eighteen pawns and a rook at location 10, the hand whose text HandText gives for
  // side 2. The rook comes before the pawns, and the count 18 reads in kanji unless mtKoma is 2.
  for (int e = 1; e <= 18; ++e) pieces[e] = PieceEntry{1, 16, 10, hand::kPawn, 0, 0, 0};
  pieces[19] = PieceEntry{1, 26, 10, hand::kRook, 0, 0, 0};
  DiagramSettings kanji;
  DiagramSettings digits;
  digits.mtKoma = 2;
  EXPECT_EQ(HandText(pieces, 2, kanji), "飛歩十八");
  EXPECT_EQ(HandText(pieces, 2, digits), "飛歩18");
  DiagramSettings katakana;
  katakana.mkDisp = 2;
  // Side 1 holds nothing here, and mkDisp 2 writes the empty hand in katakana.
  EXPECT_EQ(HandText(pieces, 1, katakana), "ナシ");
}

TEST(PageTemplate, MoveLinesGoBeforeTheLastMoveListMarker) {
  const PageTemplateValues v = Values();
  const std::vector<std::string> forward = {"001▲７六歩(77)<BR>", "002△３四歩(33)  1<BR>",
                                            "003▲２六歩(27)<BR>"};
  // The %KIF line itself becomes the result line, with the moves in order before it. %KF2 puts the
  // result first, with <BR>, then the moves in reverse, and its marker turns into a space within
  // its line.
  EXPECT_EQ(FillPageTemplate({"<p>", "%KIF", "</p>"}, v),
            (std::vector<std::string>{"<p>", forward[0], forward[1], forward[2], "まで3手で中断",
                                      "</p>"}));
  EXPECT_EQ(FillPageTemplate({"<p>", "[%KF2]"}, v),
            (std::vector<std::string>{"<p>", "まで3手で中断<BR>", forward[2], forward[1],
                                      forward[0], "[ ]"}));
  // A marker on the very first line receives the moves as well.
  EXPECT_EQ(FillPageTemplate({"%KIF", "end"}, v),
            (std::vector<std::string>{forward[0], forward[1], forward[2], "まで3手で中断", "end"}));
  // Both markers: all move lines before the last one's line.
  const std::vector<std::string> both = FillPageTemplate({"%KIF", "x", "%KF2"}, v);
  // Ten lines: the three of the template, the three forward moves, and the reversed block of the
  // result plus three moves.
  ASSERT_EQ(both.size(), 3u + 3u + 4u);
  EXPECT_EQ(both[0], "まで3手で中断");
  EXPECT_EQ(both[1], "x");
  EXPECT_EQ(both[2], forward[0]);
  EXPECT_EQ(both.back(), " ");
}

}  // namespace
}  // namespace sorvi
