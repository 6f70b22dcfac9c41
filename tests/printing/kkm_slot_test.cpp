// Book slots: the 512-byte layout field by field, texts cut without splitting a
// double-byte character, and piece tables that could not be a position read as empty.
#include "printing/kkm_slot.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// Fills every text field and takes the piece table from the standard setup, so each test can
// change one part and compare against the rest; the comment holds two CRLF-ended lines.
KkmSlot StandardSlot() {
  KkmSlot slot;
  slot.number = 6;
  slot.title = "【第１図は▲７六歩まで】";
  slot.senteLabel = "▲先手";
  slot.goteLabel = "△後手";
  slot.comment = "一行目\r\n二行目\r\n";
  Position position;
  position.SetUpStandard('0');
  slot.pieces = position.pieces;
  return slot;
}

TEST(KkmSlot, FieldsSitAtTheirOffsets) {
  KkmSlot slot = StandardSlot();
  // 0x0102 has two different bytes, so the checks below show the number is stored low byte first:
  // 0x02 at byte 0, then 0x01 at byte 1.
  slot.number = 0x0102;
  // Entry 40 is the last one, and a non-zero image lets the fifth byte of an entry be told apart
  // from the zero sixth byte.
  slot.pieces[40].image = 33;
  const KkmSlotBytes bytes = EncodeKkmSlot(slot);
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x01);
  // Building a std::string from a char pointer reads up to the first zero byte, so each check also
  // needs a zero right after the field's text: the title starts at 2, the labels at 38 and 54, and
  // the comment at 70.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[2])), slot.title);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[38])), "▲先手");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[54])), "△後手");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[70])), slot.comment);
  // Entry 0 holds no piece; entry e starts at 266 + 6e.
  for (int b = 266; b < 272; ++b) EXPECT_EQ(bytes[b], 0) << b;
  // 266 + 6 × 40 = 506, so entry 40 fills bytes 506 to 511, the last six of the 512.
  const std::size_t last = 266 + 6 * 40;
  EXPECT_EQ(bytes[last + 0], slot.pieces[40].active);
  EXPECT_EQ(bytes[last + 1], slot.pieces[40].kind);
  EXPECT_EQ(bytes[last + 2], slot.pieces[40].location);
  EXPECT_EQ(bytes[last + 3], slot.pieces[40].rank);
  EXPECT_EQ(bytes[last + 4], 33);
  EXPECT_EQ(bytes[last + 5], 0);

  const KkmSlot back = DecodeKkmSlot(bytes);
  EXPECT_EQ(back.number, 0x0102);
  EXPECT_EQ(back.title, slot.title);
  EXPECT_EQ(back.goteLabel, slot.goteLabel);
  EXPECT_EQ(back.comment, slot.comment);
  // The piece table is compared through the board it builds, against a fresh standard slot.
  EXPECT_EQ(back.ToPosition().board, StandardSlot().ToPosition().board);
}

TEST(KkmSlot, TextsAreCutToTheirFieldsOnCharacterBoundaries) {
  struct Case {
    std::string title, sente, gote;
    std::string wantTitle, wantSente, wantGote;
  } cases[] = {
      // 35 single bytes fit; a 36th is cut.
      {std::string(36, 'a'), "▲先手", "△後手*", std::string(35, 'a'), "▲先手", "△後手"},
      // 18 double-byte characters (36 bytes) keep 17 (34 bytes), not half of the 18th.
      {std::string(18 * 2, '\0'), "▲１２３４５６７", "a▲１２３４５６７", "", "▲１２３４５６",
       "a▲１２３４５６"},
  };
  // The second case's title is replaced here by 18 copies of a double-byte character, and keeping
  // its first 34 bytes expects 17 whole characters.
  std::string kanji;
  for (int i = 0; i < 18; ++i) kanji += "図";
  cases[1].title = kanji;
  cases[1].wantTitle = kanji.substr(0, 34);
  for (const Case& c : cases) {
    KkmSlot slot = StandardSlot();
    slot.title = c.title;
    slot.senteLabel = c.sente;
    slot.goteLabel = c.gote;
    const KkmSlot back = DecodeKkmSlot(EncodeKkmSlot(slot));
    EXPECT_EQ(back.title, c.wantTitle);
    EXPECT_EQ(back.senteLabel, c.wantSente);
    EXPECT_EQ(back.goteLabel, c.wantGote);
  }
}

// Each case damages entry 3 of the standard table in one way. Decoding must then give an empty
// slot, and the empty title shows the texts are dropped along with the pieces.
TEST(KkmSlot, ImpossiblePieceTablesReadAsEmpty) {
  struct Case {
    const char* what;
    void (*damage)(KkmPieces&);
  } cases[] = {
      {"kind 29", [](KkmPieces& p) { p[3].kind = 29; }},
      {"kind 0 while active", [](KkmPieces& p) { p[3].kind = 0; }},
      {"file 11", [](KkmPieces& p) { p[3].location = 11; }},
      {"rank 10 on the board", [](KkmPieces& p) { p[3].rank = 10; }},
      {"rank 0 on the board", [](KkmPieces& p) { p[3].rank = 0; }},
      {"hand kind 9", [](KkmPieces& p) { p[3].location = 0, p[3].rank = 9; }},
      {"active 7", [](KkmPieces& p) { p[3].active = 7; }},
      {"two pieces on one square",
       [](KkmPieces& p) { p[3].location = p[4].location, p[3].rank = p[4].rank; }},
  };
  for (const Case& c : cases) {
    KkmSlot slot = StandardSlot();
    c.damage(slot.pieces);
    const KkmSlot back = DecodeKkmSlot(EncodeKkmSlot(slot));
    EXPECT_TRUE(back.Empty()) << c.what;
    EXPECT_TRUE(back.title.empty()) << c.what;
  }
  // An inactive entry may hold anything: it is not a piece.
  KkmSlot slot = StandardSlot();
  // Active is 0 here, while kind, location and rank are 99, which is out of range for an active
  // entry in the cases above.
  slot.pieces[3] = PieceEntry{0, 99, 99, 99, 0, 0, 0};
  EXPECT_FALSE(DecodeKkmSlot(EncodeKkmSlot(slot)).Empty());
}

TEST(KkmSlot, CommentLinesSplitAtCrLf) {
  // A trailing CRLF ends the last line without adding an empty one, and two in a row give an empty
  // line. KkmCommentText writes CRLF after every line, empty ones included.
  EXPECT_EQ(KkmCommentLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(KkmCommentLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(KkmCommentLines("").empty());
  EXPECT_EQ(KkmCommentText({"a", ""}), "a\r\n\r\n");
}

}  // namespace
}  // namespace sorvi
