/*
 * Tests the mapping between PlusIndexRecord and PlusIndexBytes: SerializePlusIndexRecord puts each
 * field at a fixed offset with multi-byte values low byte first, and ParsePlusIndexRecord reverses
 * it byte for byte. It also checks how a rank spills into a second field and how SplitRank cuts a
 * rank or title off the end of a name. Finally it checks how ComposePlusIndexRecord fills a record
 * from two names, an IndexRecord, a move count and a game.
 */
#include "database/plus_index_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/kif_data.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

// Returns width raw bytes starting at offset as a string, so embedded zeros are compared too.
std::string At(const PlusIndexBytes& bytes, std::size_t offset, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(bytes.data()) + offset, width);
}

TEST(PlusIndexRecord, FieldsSitAtTheirOffsets) {
  PlusIndexRecord r;
  TextToField("abc", r.senteName);
  TextToField("def", r.goteName);
  TextToField("venue", r.venue);
  // The values are chosen so that each byte is distinct; for example 0x07E8 gives 0xE8 at offset
  // 84 and 0x07 at 85.
  r.startYear = 0x07E8;
  r.startMonthDayHourMinute = {1, 2, 3, 4};
  r.endYear = 0x0102;
  r.dinnerBreak = {18, 0, 18, 40};
  r.goteTimeLimit = 360;
  r.tournament = 0x70;
  r.handicap = 0x72;
  r.result = 0x76;
  r.timeMode = 1;
  r.moveCount = 0x0178;
  TextToField("rem", r.remarks);
  r.startCommentFile = 15;
  r.endCommentFile = 3;
  r.startCommentNumber = 0xB8B9;
  r.endCommentNumber = 0xBABB;
  r.endingTime = 0xBCBD;
  r.subTournament = 0xC0;
  r.chainNumber = 0xC2C3;
  r.senteRating = 0xD4D5;
  r.goteRating = 0xD6D7;
  const PlusIndexBytes b = SerializePlusIndexRecord(r);
  // The name field is padded with zeros after its text.
  EXPECT_EQ(At(b, 0, 4), std::string("abc\0", 4));
  EXPECT_EQ(At(b, 14, 3), "def");
  EXPECT_EQ(At(b, 64, 5), "venue");
  EXPECT_EQ(b[84], 0xE8);
  EXPECT_EQ(b[85], 0x07);
  EXPECT_EQ(b[86], 1);
  EXPECT_EQ(b[89], 4);
  EXPECT_EQ(b[90], 0x02);
  EXPECT_EQ(b[91], 0x01);
  EXPECT_EQ(b[102], 18);
  EXPECT_EQ(b[103], 40);
  EXPECT_EQ(b[106], 360 & 0xFF);
  EXPECT_EQ(b[107], 360 >> 8);
  EXPECT_EQ(b[112], 0x70);
  EXPECT_EQ(b[114], 0x72);
  EXPECT_EQ(b[118], 0x76);
  EXPECT_EQ(b[119], 1);
  EXPECT_EQ(b[120], 0x78);
  EXPECT_EQ(b[121], 0x01);
  EXPECT_EQ(At(b, 142, 3), "rem");
  EXPECT_EQ(b[182], 15);
  EXPECT_EQ(b[183], 3);
  EXPECT_EQ(b[184], 0xB9);
  EXPECT_EQ(b[185], 0xB8);
  EXPECT_EQ(b[186], 0xBB);
  EXPECT_EQ(b[188], 0xBD);
  EXPECT_EQ(b[189], 0xBC);
  EXPECT_EQ(b[192], 0xC0);
  EXPECT_EQ(b[194], 0xC3);
  EXPECT_EQ(b[195], 0xC2);
  EXPECT_EQ(b[212], 0xD5);
  EXPECT_EQ(b[215], 0xD6);
  EXPECT_EQ(ParsePlusIndexRecord(b), r);
}

TEST(PlusIndexRecord, EveryByteSurvivesARoundTrip) {
  PlusIndexBytes bytes{};
  // Because i * 7 + 3 gives every byte a different value, a byte that parsing dropped or
  // serializing moved would change the result.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  EXPECT_EQ(SerializePlusIndexRecord(ParsePlusIndexRecord(bytes)), bytes);
}

TEST(PlusIndexRecord, RankOfSixteenBytesSplitsOverTwoFields) {
  PlusIndexRecord r;
  // The sente rank takes 8 bytes at offset 28 and 8 more at 196. This 12-byte rank puts its first
  // 8 bytes at 28, its last 4 at 196 and a zero at 200.
  SetSenteRank(r, "女流名人二冠");  // 12 bytes
  const PlusIndexBytes b = SerializePlusIndexRecord(r);
  const std::string rank = "女流名人二冠";
  EXPECT_EQ(At(b, 28, 8), rank.substr(0, 8));
  EXPECT_EQ(At(b, 196, 4), rank.substr(8, 4));
  EXPECT_EQ(b[200], 0);
  EXPECT_EQ(SenteRank(r), rank);

  SetGoteRank(r, "九段");
  EXPECT_EQ(GoteRank(r), "九段");
  // A rank that fits in the first part leaves the second part all zeros.
  EXPECT_EQ(r.goteRank2, (std::array<char, 8>{}));
}

struct SplitCase {
  const char* name;
  const char* expectedName;
  const char* expectedRank;
};

TEST(SplitRank, RanksThenTitlesAtAPositionAfterTheFirst) {
  // A rank is split off only when it starts after the first character, so a name that is itself a
  // rank stays the name. A full-width space between name and rank is dropped, and both ASCII and
  // full-width digits count in grades.
  const SplitCase cases[] = {
      {"羽生善治九段", "羽生善治", "九段"},
      {"羽生善治　九段", "羽生善治", "九段"},
      {"九段", "九段", ""},                  // a name that starts with the word keeps it
      {"羽生名人九段", "羽生名人", "九段"},  // ranks are tried before titles
      {"大山名人", "大山", "名人"},
      {"山田10級", "山田", "10級"},
      {"山田１級", "山田", "１級"},
      {"里見倉敷藤花", "里見", "倉敷藤花"},
      {"佐藤", "佐藤", ""},
  };
  for (const SplitCase& c : cases) {
    const NameAndRank split = SplitRank(c.name);
    EXPECT_EQ(split.name, c.expectedName) << c.name;
    EXPECT_EQ(split.rank, c.expectedRank) << c.name;
  }
}

TEST(ComposePlusIndexRecord, NamesRanksCopiesAndEndingTime) {
  IndexRecord index;
  index.tournament = 0x1234;  // only the low byte is copied
  index.gameInMatch = 3;
  index.handicap = 2;
  index.opening = 17;
  index.result = 6;
  index.subTournament = 4;
  index.chainNumber = 9;
  TKifData game;
  // The ending time comes from the move one past the move count: with a count of 30 it is read
  // from moves[31], giving 77.
  game.moves[31].time = 77;
  PlusIndexRecord plus;
  SetGoteRank(plus, "四段");
  // The gote name is trimmed of its surrounding spaces, and because it ends in no known rank, the
  // rank set before is kept.
  ComposePlusIndexRecord("羽生善治九段", "  木村一基  ", index, 30, game, plus);
  EXPECT_EQ(BufferToText(plus.senteName), "羽生善治");
  EXPECT_EQ(SenteRank(plus), "九段");
  EXPECT_EQ(BufferToText(plus.goteName), "木村一基");
  EXPECT_EQ(GoteRank(plus), "四段");  // no match leaves the rank as it was
  EXPECT_EQ(plus.tournament, 0x34);
  EXPECT_EQ(plus.gameInMatch, 3);
  EXPECT_EQ(plus.handicap, 2);
  EXPECT_EQ(plus.opening, 17);
  EXPECT_EQ(plus.result, 6);
  EXPECT_EQ(plus.subTournament, 4);
  EXPECT_EQ(plus.chainNumber, 9);
  EXPECT_EQ(plus.moveCount, 30);
  EXPECT_EQ(plus.endingTime, 77);
}

TEST(ComposePlusIndexRecord, NameLimits) {
  const IndexRecord index;
  const TKifData game;
  PlusIndexRecord plus;
  // A leading double quote allows 15 bytes and is dropped: 14 remain.
  ComposePlusIndexRecord("\"ABCDEFGHIJKLMNOP", "あいうえおかきく", index, -1, game, plus);
  // The kana name keeps only its first seven characters, and the move count of -1 is stored as 0.
  EXPECT_EQ(BufferToText(plus.senteName), "ABCDEFGHIJKLMN");
  EXPECT_EQ(BufferToText(plus.goteName), "あいうえおかき");
  EXPECT_EQ(plus.moveCount, 0);
  // Empty names leave the fields as they are.
  ComposePlusIndexRecord("", "", index, 0, game, plus);
  EXPECT_EQ(BufferToText(plus.senteName), "ABCDEFGHIJKLMN");
}

}  // namespace
}  // namespace sorvi
