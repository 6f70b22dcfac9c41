// Diagram texts: titles from their templates, the title dialog's checks, the side
// labels, the columns of pieces in hand, external side marks and bitmap file names.
#include "printing/diagram_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "temp_folder_test.h"

namespace sorvi {
namespace {

using Cells = std::vector<std::string>;

TEST(DiagramTitle, TemplatesAreFilledWithTheCurrentMove) {
  struct Case {
    const char* templateText;
    bool replay;
    int move;
    const char* line;
    bool flipped;
    const char* title;
    bool free;
  } cases[] = {
      {"【図は%n手目%sまで】", true, 0, "", false, "【図は0手目まで】", false},
      {"【図は%n手目%sまで】", true, 24, "024  ▽同　銀右", false, "【図は24手目△同銀右まで】", false},
      {"【図は%n手目%sまで】", true, 1, "001* ▲７六歩", true, "【図は1手目▲３四歩まで】", false},
      {"【図は%n手目%sまで】", true, -1, "", false, "【図は手目まで】", false},
      {"%s%s", true, 3, "003  ▲２", false, "", false},  // shorter than 10 bytes
      {"【第%i図は%sまで】", true, 1, "001  ▲７六歩(77)", false, "【第%i図は▲７六歩(77)まで】", false},
      {"前%d後", true, 1, "001  ▲７六歩", false, "【第１図は▲７六歩まで】", true},
      {"【%i図】%n", false, 5, "", false, "【%i図】%n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // A %d template gives a free title with its own default. Without replay, the template comes
    // back unchanged with its placeholders.
    const DiagramTitle title = BuildDiagramTitle({c.templateText, c.replay, c.move, c.line, c.flipped});
    EXPECT_EQ(title.text, c.title);
    EXPECT_EQ(title.freeTitle, c.free);
  }
  // At most 20 bytes of the move, never half a character.
  EXPECT_EQ(TitleMoveText("001  ▲１二三四五六七八九", false), "▲１二三四五六七八九");
  // With two-byte characters, 2 + 9 × 2 = 20 bytes, so 九 no longer fits.
  EXPECT_EQ(TitleMoveText("001  ab▲１二三四五六七八九", false), "ab▲１二三四五六七八");
}

TEST(DiagramTitle, PlaceholdersAreAskedOneByOne) {
  const std::string title = "【第%i図%i】";
  EXPECT_EQ(TitleAskingFirstPlaceholder(title), "【第??図%i】");
  const std::string once = FillFirstTitlePlaceholder(title, "１");
  EXPECT_EQ(once, "【第１図%i】");
  EXPECT_TRUE(HasTitlePlaceholder(once));
  EXPECT_FALSE(HasTitlePlaceholder(FillFirstTitlePlaceholder(once, "")));
}

TEST(DiagramTitle, TemplateFollowsTheScreenAndItsNumber) {
  DiagramSettings s;
  s.titles = {"t1", "t2", "t3", "t4", "t5", "t6"};
  s.titleNo = 3;
  s.titleNo2 = 2;
  // true picks from titleNo, here 3 for t3, and false picks t6 for titleNo2 2. An out-of-range
  // titleNo of 7 falls back to t1.
  EXPECT_EQ(DiagramTitleTemplate(s, true), "t3");
  EXPECT_EQ(DiagramTitleTemplate(s, false), "t6");
  s.titleNo = 7;
  s.titleNo2 = 0;
  EXPECT_EQ(DiagramTitleTemplate(s, true), "t1");
  EXPECT_EQ(DiagramTitleTemplate(s, false), "t5");
}

TEST(DiagramTitleDialog, ChecksTitleThenCommentInOrder) {
  // 35 bytes is the longest title accepted; one more byte is refused.
  const std::string title35(35, 'x');
  const Cells fiveLines{"一", "二", "三", "四", "五"};
  // Five lines of 28 bytes make 150 with their line ends.
  const Cells longest(5, std::string(28, 'c'));
  Cells tooLong = longest;
  tooLong[4] += "c";
  struct Case {
    std::string typed;
    std::string title;
    Cells comment;
    TitleInputError error;
    const char* message;
  } cases[] = {
      {"", "", {}, TitleInputError::kBlankTitle, "\rタイトルを入力して下さい！"},
      {" 　 ", "【 　 】", {}, TitleInputError::kBlankTitle, "\rタイトルを入力して下さい！"},
      {title35, title35, longest, TitleInputError::kNone, ""},
      {"x", title35 + "x", {}, TitleInputError::kTitleTooLong, "\rタイトルの文字数が多すぎます！"},
      {"t", "t", fiveLines, TitleInputError::kNone, ""},
      {"t", "t", Cells{"1", "2", "3", "4", "5", "6"}, TitleInputError::kTooManyCommentLines,
       "\rコメントは５行以内で入力して下さい！"},
      {"t", "t", tooLong, TitleInputError::kCommentTooLong, "\rコメントは全角７０文字以内で入力して下さい。"},
      {"", title35 + "x", Cells(6), TitleInputError::kBlankTitle, "\rタイトルを入力して下さい！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The last case shows the order of checks. The blank check on the typed text wins over a long
    // title and six comment lines.
    const TitleInputError error = CheckTitleInput(c.typed, c.title, c.comment);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(TitleInputMessage(error), c.message);
  }
  // Every comment line ends in CR LF, the last one too.
  EXPECT_EQ(DiagramCommentText({"a", "b"}), "a\r\nb\r\n");
}

TEST(DiagramLabels, ByTheNamingChoice) {
  DiagramSettings s;
  s.tNameS = "先";
  s.tNameG = "後";
  struct Case {
    int tNameNo;
    bool handicap;
    DiagramLabels labels;
  } cases[] = {
      {1, false, {"▲先手", "△後手"}}, {1, true, {"▲下手", "△上手"}},
      {2, false, {"▲羽生善治", "△谷川浩司"}}, {3, false, {"▲持駒", "△残りの駒全部*"}},
      {4, true, {"▲先", "△後"}},       {9, false, {"▲先手", "△後手"}},
  };
  for (const auto& c : cases) {
    s.tNameNo = c.tNameNo;
    // tNameNo 1 gives 先手 and 後手, or 下手 and 上手 with a handicap. 2 gives the names trimmed of spaces
    // of both widths, 3 the hand labels, and 4 tNameS and tNameG. 9 falls back to 1.
    EXPECT_EQ(MakeDiagramLabels(s, c.handicap, " 羽生善治　", "　谷川浩司"), c.labels) << c.tNameNo;
  }
  s.tNameNo = 3;
  s.mNameG.clear();
  // With mNameG empty, the gote label is just "*" with no △ added.
  EXPECT_EQ(MakeDiagramLabels(s, false, "", "").gote, "*");
}

TEST(DiagramHands, CountsInKanjiOrDigitsInTheFixedOrder) {
  std::array<std::uint8_t, 9> hand{};
  hand[hand::kPawn] = 18;
  // Kind 1 writes counts in kanji and kind 2 in digits. A count of 1 writes nothing, so rook and
  // knight stand alone; 18 becomes 十八 or "18".
  EXPECT_EQ(HandCells(hand, 1), (Cells{"歩", "十", "八"}));
  EXPECT_EQ(HandCells(hand, 2), (Cells{"歩", "18"}));
  hand = {};
  hand[hand::kRook] = 1;
  hand[hand::kBishop] = 2;
  hand[hand::kGold] = 4;
  hand[hand::kKnight] = 1;
  hand[hand::kLance] = 3;
  hand[hand::kPawn] = 10;
  EXPECT_EQ(HandCells(hand, 1), (Cells{"飛", "角", "二", "金", "四", "桂", "香", "三", "歩", "十"}));
  // One-digit counts are written full-width and two-digit counts half-width.
  EXPECT_EQ(HandCells(hand, 2), (Cells{"飛", "角", "２", "金", "４", "桂", "香", "３", "歩", "10"}));
  hand[hand::kPawn] = 11;
  // 11 ends in 一, written after 十.
  EXPECT_EQ(HandCells(hand, 1).back(), "一");
}

TEST(DiagramHands, ColumnsShowTheLabelAndTheHandOrItsEmptyText) {
  std::array<std::uint8_t, 9> empty{};
  std::array<std::uint8_t, 9> pawn{};
  pawn[hand::kPawn] = 1;
  DiagramSettings s;
  // The label is split into characters. An empty hand shows なし by default, ナシ with mkDisp 2, and
  // mkChar's characters with mkDisp 3.
  EXPECT_EQ(MakeHandColumn("▲先手", pawn, s), (HandColumn{{"▲", "先", "手"}, {"歩"}}));
  EXPECT_EQ(MakeHandColumn("▲先手", empty, s).pieces, (Cells{"な", "し"}));
  s.mkDisp = 2;
  EXPECT_EQ(MakeHandColumn("▲先手", empty, s).pieces, (Cells{"ナ", "シ"}));
  s.mkDisp = 3;
  s.mkChar = "無x";
  EXPECT_EQ(MakeHandColumn("▲先手", empty, s).pieces, (Cells{"無", "x"}));
  // A label ending in "*" lists nothing, however full the hand.
  EXPECT_EQ(MakeHandColumn("△残り*", pawn, s), (HandColumn{{"△", "残", "り"}, {}}));
  // A label of just "*" leaves both the label and the pieces empty.
  EXPECT_EQ(MakeHandColumn("*", pawn, s), (HandColumn{}));
}

TEST(DiagramHands, ExternalCharactersReplaceTheSideMarks) {
  Position p;
  p.SetUpStandard('0');
  DiagramSettings s;
  s.kmGaiji = true;
  // Each of ▲ △ ▼ ▽ in the title, and the leading mark of each label, becomes its own two-byte
  // code. The comment passes through unchanged.
  const DiagramText text = MakeDiagramText(p, "▲７六歩△▼▽", {"▲先手", "△後手"}, {"c"}, s);
  EXPECT_EQ(text.title, "\xF0\x5A７六歩\xF0\x5D\xF0\x5C\xF0\x5B");
  EXPECT_EQ(text.sente.label.front(), "\xF0\x5A");
  EXPECT_EQ(text.gote.label.front(), "\xF0\x5D");
  EXPECT_EQ(text.comment, (Cells{"c"}));
  s.kmGaiji = false;
  EXPECT_EQ(MakeDiagramText(p, "▲", {"▲", "△"}, {}, s).title, "▲");
}

TEST(DiagramPieces, PromotedMinorPiecesAreWrittenAsAPair) {
  // A promoted lance keeps 香 and a promoted silver sets promotedPair. The tokin is not a pair, and
  // the dragon is the single character 竜. Kind 0 has no character.
  EXPECT_EQ(DiagramPieceCharacter(kind::kProLance).character, "香");
  EXPECT_TRUE(DiagramPieceCharacter(kind::kProSilver + kind::kSide2Offset).promotedPair);
  EXPECT_FALSE(DiagramPieceCharacter(kind::kTokin).promotedPair);
  EXPECT_EQ(DiagramPieceCharacter(kind::kDragon + kind::kSide2Offset).character, "竜");
  EXPECT_EQ(DiagramPieceCharacter(0).character, "");
  // FileNumeralText(1) is ９, matching FileNumeral's columns counted from the left.
  EXPECT_EQ(FileNumeralText(1), "９");
  EXPECT_EQ(RankNumeralText(9), "九");
}

class BitmapNameTest : public testing::TempFolderTest {
 protected:
  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
};

TEST_F(BitmapNameTest, FirstMissingNumberOrTheFolderWhenAllExist) {
  const std::string folder = folder_.string();
  EXPECT_EQ(ProposedBitmapPath(folder), (folder_ / "BANT001.bmp").string());
  Touch("BANT001.bmp");
  Touch("BANT003.bmp");
  // BANT002 is the first gap, even though BANT003 exists.
  EXPECT_EQ(ProposedBitmapPath(folder), (folder_ / "BANT002.bmp").string());
  for (int n = 1; n <= 999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "BANT%03d.bmp", n);
    Touch(name);
  }
  // Once BANT001 to BANT999 all exist, the folder alone is returned.
  EXPECT_EQ(ProposedBitmapPath(folder), folder);
  EXPECT_EQ(BitmapOverwriteQuestion("a.bmp"), "a.bmpは既に存在します。\r上書きしますか？");
  // The filter keeps its half-width katakana description and a "|" between the description and the
  // pattern.
  EXPECT_EQ(BitmapFileFilter(), "ﾋﾞｯﾄﾏｯﾌﾟ･ﾌｧｲﾙ(*.bmp)|*.bmp");
}

}  // namespace
}  // namespace sorvi
