/*
 * Checks how a 32-byte index record maps to and from its sixteen little-endian 16-bit words, how
 * the header's game count is read and rewritten, and how a record becomes a game list entry,
 * including how out-of-range words are shown.
 */
#include "database/index_record.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// Packs up to sixteen words low byte first into a zeroed record buffer, so each test can state a
// record as the words it holds.
IndexBytes Words(std::initializer_list<std::uint16_t> words) {
  IndexBytes bytes{};
  int i = 0;
  for (std::uint16_t w : words) {
    bytes[2 * i] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(w >> 8);
    ++i;
  }
  return bytes;
}

TEST(IndexRecord, WordsSitAtTheirOffsetsLittleEndian) {
  IndexRecord r;
  r.sentePlayer = 0x1234;
  r.gotePlayer = 2;
  r.tournament = 3;
  r.gameInMatch = 4;
  r.year = 2024;
  r.month = 6;
  r.day = 7;
  r.opening = 8;
  r.result = 2;
  r.reserved1 = 10;
  r.handicap = 11;
  r.subTournament = 12;
  r.reserved2 = {13, 14, 15};
  // 16384 puts a set bit in the high byte of the last word, which checks the byte order of the
  // final field.
  r.chainNumber = 16384;
  const IndexBytes bytes = SerializeIndexRecord(r);
  EXPECT_EQ(bytes, Words({0x1234, 2, 3, 4, 2024, 6, 7, 8, 2, 10, 11, 12, 13, 14, 15, 16384}));
  EXPECT_EQ(bytes[0], 0x34);
  EXPECT_EQ(bytes[1], 0x12);
  EXPECT_EQ(ParseIndexRecord(bytes), r);
}

// The count spans the first two words as one 32-bit number; rewriting it must leave bytes 4 to 31
// as they were. 0x12345 becomes 45 23 01 00.
TEST(IndexHeader, CountRewriteKeepsTheRestOfTheRecord) {
  IndexBytes bytes = Words({5, 0});
  bytes[4] = 0xAA;
  bytes[31] = 0xBB;
  IndexHeader header = ParseIndexHeader(bytes);
  SetHeaderGameCount(header, 0x12345);
  const IndexBytes out = SerializeIndexHeader(header);
  EXPECT_EQ(out[0], 0x45);
  EXPECT_EQ(out[1], 0x23);
  EXPECT_EQ(out[2], 0x01);
  EXPECT_EQ(out[3], 0x00);
  EXPECT_EQ(out[4], 0xAA);
  EXPECT_EQ(out[31], 0xBB);
}

// The header's second word is trusted only when its low word doesn't already match the file: with
// low 3 and a file of 4 records (header plus 3 games) the high word is dropped, while with 5
// records the count is 0xBEEF * 65536 + 3.
TEST(IndexHeader, HighWordIgnoredWhenFileHoldsLowPlusOneRecords) {
  const IndexHeader garbage = ParseIndexHeader(Words({3, 0xBEEF}));
  EXPECT_EQ(HeaderGameCount(garbage, 4), 3);
  EXPECT_EQ(HeaderGameCount(garbage, 5), 0xBEEFLL * 65536 + 3);
  // Words 1 and 1 mean 65537 games; the file holds 65538 records, not the 2 the low word alone
  // would need, so the high word counts.
  const IndexHeader big = ParseIndexHeader(Words({1, 1}));
  EXPECT_EQ(HeaderGameCount(big, 65538), 65537);
}

TEST(GameListEntry, BuiltFromTheRecordWords) {
  const IndexRecord r =
      ParseIndexRecord(Words({101, 202, 7, 3, 1999, 12, 31, 40, 5, 9, 14, 2, 0, 0, 0, 77}));
  // The second argument becomes the record number and the third the matched ply; a new entry is
  // never selected.
  const GameListEntry e = MakeGameListEntry(r, 42, -1);
  EXPECT_EQ(e.recordNumber, 42);
  EXPECT_EQ(e.chainNumber, 77);
  EXPECT_EQ(e.sentePlayer, 101);
  EXPECT_EQ(e.gotePlayer, 202);
  EXPECT_EQ(e.tournament, 7);
  EXPECT_EQ(e.subTournament, 2);
  EXPECT_EQ(e.gameInMatch, 3);
  EXPECT_EQ(e.year, 1999);
  EXPECT_EQ(e.month, 12);
  EXPECT_EQ(e.day, 31);
  EXPECT_EQ(e.opening, 40);
  EXPECT_EQ(e.result, 5);
  EXPECT_EQ(e.reserved, 9);
  EXPECT_EQ(e.handicap, 14);
  EXPECT_EQ(e.matchedPly, -1);
  EXPECT_EQ(e.selected, 0);
}

// One damaged record must not make the whole database unlistable.
TEST(GameListEntry, OversizedWordsListAsZero) {
  // Each word except the year holds a value beyond what its list field takes, and each is listed
  // as 0; the year 0xFFFF passes through unchanged.
  const IndexRecord r = ParseIndexRecord(Words({0x8000, 0xFFFF, 256, 300, 0xFFFF, 999, 256, 0x1FF,
                                                0x100, 0x4000, 0x0F00, 0x200, 0, 0, 0, 0xFFFF}));
  const GameListEntry e = MakeGameListEntry(r, 1, 12);
  EXPECT_EQ(e.sentePlayer, 0);
  EXPECT_EQ(e.gotePlayer, 0);
  EXPECT_EQ(e.tournament, 0);
  EXPECT_EQ(e.gameInMatch, 0);
  EXPECT_EQ(e.year, 0xFFFF);
  EXPECT_EQ(e.month, 0);
  EXPECT_EQ(e.day, 0);
  EXPECT_EQ(e.opening, 0);
  EXPECT_EQ(e.result, 0);
  EXPECT_EQ(e.reserved, 0);
  EXPECT_EQ(e.handicap, 0);
  EXPECT_EQ(e.subTournament, 0);
  EXPECT_EQ(e.chainNumber, 0);
  EXPECT_EQ(e.matchedPly, 12);
}

}  // namespace
}  // namespace sorvi
