/*
 * Tests the fixed-width game key line: MakeGameKeyLine lays out one list entry as
 * kGameKeyLineBytes bytes of record number, names, tournament columns, date and codes, and
 * ParseGameKeyLine reads it back into fields. The cases cover each column's offset, a tournament
 * name cut on a character boundary, placeholders for unknown codes, where names come from in plus
 * and plain databases, the range of record numbers, and the refusal of damaged lines. SetUp fills
 * the master tables from text lines and one entry that each test alters before calling Make.
 */
#include "listsearch/game_key_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/plus_index_record.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

// resize both shortens and pads with spaces, so the result is always `width` bytes.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A master player line: the number field, " A ", then the kanji and kana names padded to 20 bytes
// each.
std::string PlayerLine(const std::string& number, const std::string& kanji) {
  return number + " A " + Pad(kanji, 20) + Pad("ｶﾅ", 20);
}

class GameKeyLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Players 7 and 12 are the entry's sente and gote.
    FillPlayerTable({PlayerLine("  7", "青木一郎"), PlayerLine(" 12", "森さくら")},
                    PlayerOrder::kByName, masters_.players);
    // Tournament 3's name is 21 bytes: byte 20 is the lead byte of "十".
    FillTournamentTable({" 1 青葉杯", "++02 本戦", " 3 A一二三四五六七八九十"},
                        masters_.tournaments);
    entry_.recordNumber = 42;
    entry_.sentePlayer = 7;
    entry_.gotePlayer = 12;
    entry_.tournament = 1;
    entry_.subTournament = 2;
    entry_.year = 1998;
    entry_.month = 4;
    entry_.day = 9;
    entry_.result = 3;
    entry_.opening = 17;
    entry_.matchedPly = 55;
    entry_.handicap = 2;
    entry_.gameInMatch = 5;
  }
  std::string Make(DatabaseKind kind = DatabaseKind::kPlain,
                   const PlusIndexRecord& plus = PlusIndexRecord{}) const {
    // A refused line fails the test here and yields an empty string, so the later comparison fails
    // too.
    const auto line = MakeGameKeyLine(entry_, masters_, kind, plus);
    EXPECT_TRUE(line.has_value());
    return line.value_or(std::string());
  }

  MasterTables masters_;
  GameListEntry entry_;
};

TEST_F(GameKeyLineTest, EveryColumnOfAFullLine) {
  // Offsets follow from the widths: names at 9 and 33, tournament columns at 57 and 77, the
  // 14-byte date at 97, the result at 139, the opening at 140, the matched ply at 145, and the
  // game number ending the line at 152 bytes.
  const std::string expected = "000042   " + Pad("青木一郎", 24) + Pad("森さくら", 24) +
                               Pad("青葉杯", 20) + Pad("本戦", 20) + "1998年04月09日" +
                               std::string(10, ' ') + "000042" + "000000000000" + "3" + "017" +
                               "00" + "055" + "02" + "05";
  const std::string line = Make();
  EXPECT_EQ(line.size(), kGameKeyLineBytes);
  EXPECT_EQ(line, expected);

  const auto fields = ParseGameKeyLine(line);
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->recordNumber, 42);
  EXPECT_EQ(fields->senteName, Pad("青木一郎", 24));
  EXPECT_EQ(fields->goteName, Pad("森さくら", 24));
  EXPECT_EQ(fields->tournamentName, Pad("青葉杯", 20));
  EXPECT_EQ(fields->tournamentDetail, Pad("本戦", 20));
  EXPECT_EQ(fields->dateText, "1998年04月09日");
  EXPECT_EQ(fields->year, 1998);
  EXPECT_EQ(fields->month, 4);
  EXPECT_EQ(fields->day, 9);
  EXPECT_EQ(fields->result, 3);
  EXPECT_EQ(fields->opening, 17);
  // The entry's matchedPly comes back as firstPly.
  EXPECT_EQ(fields->firstPly, 55);
  EXPECT_EQ(fields->handicap, 2);
  EXPECT_EQ(fields->gameInMatch, 5);
}

TEST_F(GameKeyLineTest, NoMatchedPlyShowsTheStartPosition) {
  // Both -1 and 0 write 000 in the ply column at offset 145.
  for (int ply : {-1, 0}) {
    entry_.matchedPly = static_cast<std::int16_t>(ply);
    EXPECT_EQ(Make().substr(145, 3), "000") << ply;
  }
}

TEST_F(GameKeyLineTest, TournamentColumns) {
  entry_.tournament = 0;
  // Tournament 0 leaves both 20-byte columns blank.
  EXPECT_EQ(Make().substr(57, 40), std::string(40, ' '));

  entry_.tournament = 3;
  entry_.subTournament = 0;
  const std::string line = Make();
  // Cutting before the lead byte leaves 19 bytes plus a space, and sub-entry 0 leaves the detail
  // column blank.
  EXPECT_EQ(line.substr(57, 20), "A一二三四五六七八九 ");
  EXPECT_EQ(line.substr(77, 20), std::string(20, ' '));
  EXPECT_EQ(line.size(), kGameKeyLineBytes);

  entry_.tournament = 9;  // no such code
  entry_.subTournament = 4;
  // Unknown codes are shown as [#9] and [#4] rather than refused.
  EXPECT_EQ(Make().substr(57, 40), Pad("[#9]", 20) + Pad("[#4]", 20));
}

TEST_F(GameKeyLineTest, NamesInAPlusDatabase) {
  PlusIndexRecord plus;
  TextToField("入力太郎", plus.senteName);
  TextToField("入力花子", plus.goteName);
  entry_.sentePlayer = 0;
  // Number 0: the stored name in a plus database, "(未登録)" in a plain one; a number
  // always wins.
  EXPECT_EQ(Make(DatabaseKind::kPlus, plus).substr(9, 48),
            Pad("入力太郎", 24) + Pad("森さくら", 24));
  // A plain database shows (未登録) even when a plus record is passed.
  EXPECT_EQ(Make(DatabaseKind::kPlain, plus).substr(9, 24), Pad("(未登録)", 24));
}

TEST_F(GameKeyLineTest, RecordNumbersBeyondSixDigitsAreRefused) {
  // 999999 is the largest number that fits in six digits; 1000000, 0 and negative numbers make
  // MakeGameKeyLine return no line.
  entry_.recordNumber = 999'999;
  EXPECT_EQ(Make().substr(0, 6), "999999");
  for (std::int32_t n : {1'000'000, 0, -5}) {
    entry_.recordNumber = n;
    EXPECT_FALSE(MakeGameKeyLine(entry_, masters_, DatabaseKind::kPlain, {})) << n;
  }
}

TEST_F(GameKeyLineTest, DamagedLinesAreRejected) {
  const std::string good = Make();
  // The empty line, one byte short and one byte long are refused, as is an 'x' in any listed
  // column: digit positions of the record number, date, result, opening, ply, handicap and game
  // number.
  std::vector<std::string> bad = {"", good.substr(0, 151), good + " "};
  for (std::size_t column : {0u, 5u, 97u, 103u, 139u, 142u, 147u, 149u, 151u}) {
    std::string line = good;
    line[column] = 'x';
    bad.push_back(line);
  }
  for (const std::string& line : bad) EXPECT_FALSE(ParseGameKeyLine(line)) << line;
}

}  // namespace
}  // namespace sorvi
