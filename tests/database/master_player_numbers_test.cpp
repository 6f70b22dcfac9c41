/*
 * Tests the tools that renumber players in a game index, and the lookup of the names shown for a
 * game. CountGamesOfPlayer and ReplacePlayerNumber scan the index after its 32-byte header and
 * touch both the sente and gote numbers. ConvertPlayerNumbers checks the dialog's two text fields,
 * can refuse a new number that is already in use, and then does the replacement. PlayerNamesOfGame
 * resolves a number through the player table, and for a plus database uses the stored name when
 * the number is 0. PlusPlayerNames reads names from the .ipx beside an index.
 */
#include "database/master_player_numbers.h"

#include <gtest/gtest.h>

#include "database/database_files.h"
#include "database/index_record.h"
#include "database/master_game_players.h"
#include "database/plus_index_record.h"
#include "master_test_support.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

using testing::CrLf;
using testing::Pad;

// Every field other than the two player numbers is fixed, so records compare equal exactly when
// the numbers match.
IndexRecord Game(std::uint16_t sente, std::uint16_t gote) {
  IndexRecord r;
  r.sentePlayer = sente;
  r.gotePlayer = gote;
  r.tournament = 3;
  r.year = 2001;
  r.chainNumber = 77;
  return r;
}

class MasterPlayerNumbers : public testing::MasterFolderTest {
 protected:
  // An .idx holding a header and the given games.
  std::string WriteIndex(const std::vector<IndexRecord>& games) {
    // The header is 32 zero bytes. Its first byte holds the game count, which assumes fewer than
    // 256 games.
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(games.size());
    for (const IndexRecord& game : games) {
      const IndexBytes record = SerializeIndexRecord(game);
      bytes.append(record.begin(), record.end());
    }
    WriteFile("games.idx", bytes);
    return PathOf("games.idx");
  }

  std::vector<IndexRecord> ReadIndex() {
    const std::string bytes = ReadFile("games.idx");
    std::vector<IndexRecord> games;
    // The loop reads fixed 32-byte records after the header and ignores any trailing partial
    // record.
    for (std::size_t at = 32; at + 32 <= bytes.size(); at += 32) {
      std::array<std::uint8_t, 32> raw{};
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), 32, raw.begin());
      games.push_back(ParseIndexRecord(raw));
    }
    return games;
  }

  RecordedMessages messages_;
};

TEST_F(MasterPlayerNumbers, ConversionChangesBothSidesAndCountsAGameOnce) {
  const std::string idx = WriteIndex({Game(5, 5), Game(5, 8), Game(9, 5), Game(6, 7)});
  // Game(5, 5) has player 5 on both sides but counts once, so player 5 has three games.
  EXPECT_EQ(CountGamesOfPlayer(idx, 5), 3);
  EXPECT_EQ(CountGamesOfPlayer(idx, 7), 1);
  const std::string headerBefore = ReadFile("games.idx").substr(0, 32);

  const PlayerNumberChange change = ReplacePlayerNumber(idx, 5, 7);
  EXPECT_TRUE(change.ok);
  // changed counts games, not fields. Game(5, 5) yields one change although both of its numbers
  // are rewritten.
  EXPECT_EQ(change.changed, 3);
  EXPECT_EQ(ReadIndex(),
            (std::vector<IndexRecord>{Game(7, 7), Game(7, 8), Game(9, 7), Game(6, 7)}));
  // The header bytes are untouched by the replacement.
  EXPECT_EQ(ReadFile("games.idx").substr(0, 32), headerBefore);
  // No 5 is left, so a repeat changes nothing.
  EXPECT_EQ(ReplacePlayerNumber(idx, 5, 7).changed, 0);
}

TEST_F(MasterPlayerNumbers, MissingIndexIsAFailureNotACount) {
  // A missing index gives no count at all, not a count of 0, and the replacement reports failure.
  EXPECT_FALSE(CountGamesOfPlayer(PathOf("none.idx"), 5).has_value());
  EXPECT_FALSE(ReplacePlayerNumber(PathOf("none.idx"), 5, 7).ok);
}

TEST_F(MasterPlayerNumbers, DialogInputIsCheckedFieldByField) {
  const std::string idx = WriteIndex({Game(5, 6)});
  struct Case {
    std::string oldText, newText;
    ConversionField focus;
    std::string message;
  };
  // The checks run in order: empty old field, blank new field, text that is not a number, numbers
  // outside 1..999, and equal numbers once spaces are trimmed. Each failure moves focus to the
  // field at fault.
  const Case cases[] = {
      {"", "7", ConversionField::kOldNumber, "\r変更前棋士番号を入力してください。"},
      {"5", "  ", ConversionField::kNewNumber, "\r変更後棋士番号を入力してください。"},
      {"x", "7", ConversionField::kOldNumber, "\r1～999の数字を入力してください。"},
      {"0", "7", ConversionField::kOldNumber, "\r1～999の数字を入力してください。"},
      {"5", "1000", ConversionField::kNewNumber, "\r1～999の数字を入力してください。"},
      {"5", " 5 ", ConversionField::kNewNumber, "\r変更前と変更後は別の数字を入力してください。"},
  };
  for (const Case& c : cases) {
    RecordedMessages messages;
    const ConversionResult result = ConvertPlayerNumbers(idx, c.oldText, c.newText, true, messages);
    EXPECT_EQ(result.outcome, ConversionOutcome::kRejectedInput) << c.oldText << "/" << c.newText;
    EXPECT_EQ(result.focus, c.focus) << c.oldText << "/" << c.newText;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
  }
  // No rejected input reached the file.
  EXPECT_EQ(ReadIndex(), std::vector<IndexRecord>{Game(5, 6)});
}

TEST_F(MasterPlayerNumbers, DialogRefusesANewNumberInUseOnlyWhenAskedTo) {
  const std::string idx = WriteIndex({Game(5, 6), Game(6, 8), Game(6, 6)});
  // Number 6 appears in three games (one gote, two sente), so with the check enabled the
  // conversion stops and the message gives that count.
  ConversionResult result = ConvertPlayerNumbers(idx, "5", "6", true, messages_);
  EXPECT_EQ(result.outcome, ConversionOutcome::kNewNumberInUse);
  EXPECT_EQ(messages_.shown.at(0).text,
            "3件 の棋譜に\r変更後棋士番号が存在します。\r\r変換処理を中止します。");
  EXPECT_EQ(ReadIndex()[0], Game(5, 6));

  // With the check disabled, only Game(5, 6) holds a 5, so it becomes Game(6, 6) and one change is
  // reported.
  result = ConvertPlayerNumbers(idx, "5", "6", false, messages_);
  EXPECT_EQ(result.outcome, ConversionOutcome::kDone);
  EXPECT_EQ(result.changed, 1);
  EXPECT_EQ(messages_.shown.at(1).text, "\r1件 の棋譜の棋士番号を変換しました。");
  EXPECT_EQ(ReadIndex()[0], Game(6, 6));
}

class MasterGamePlayers : public testing::MasterFolderTest {
 protected:
  void SetUp() override {
    MasterFolderTest::SetUp();
    // Player 7 has a ten-character kanji name (20 bytes), which lets the 24-byte padding below be
    // checked.
    WriteFile(kPlayerFileName,
              CrLf({"  7 A " + Pad("一二三四五六七八九十", 20) + Pad("ｲﾁﾆｻﾝ", 20)}));
    LoadPlayerTable(Folder(), PlayerOrder::kByName, table_, messages_);
  }

  PlayerTable table_;
  RecordedMessages messages_;
};

// A number found in the table gives the table name padded to 24. Number 0 in a plus database gives
// the name stored in the plus record. In a plain database it gives (未登録). An unknown number such
// as 12 gives [#12].
TEST_F(MasterGamePlayers, NumbersComeFromTheTableAndZeroFromTheStoredNameInAPlusDatabase) {
  PlusIndexRecord plus;
  TextToField("山田", plus.senteName);
  // The name fills the field with no terminator, yet all seven characters are read back.
  TextToField("一二三四五六七", plus.goteName);  // all 14 bytes, no NUL
  IndexRecord index = Game(7, 0);

  EXPECT_EQ(PlayerNamesOfGame(table_, DatabaseKind::kPlus, index, plus),
            (GamePlayerNames{Pad("一二三四五六七八九十", 24), Pad("一二三四五六七", 24)}));
  EXPECT_EQ(PlayerNamesOfGame(table_, DatabaseKind::kPlain, index, plus),
            (GamePlayerNames{Pad("一二三四五六七八九十", 24), Pad("(未登録)", 24)}));
  index = Game(0, 12);
  EXPECT_EQ(PlayerNamesOfGame(table_, DatabaseKind::kPlus, index, plus),
            (GamePlayerNames{Pad("山田", 24), Pad("[#12]", 24)}));
}

TEST_F(MasterGamePlayers, PlusNamesOfAStoredGame) {
  PlusIndexRecord first;
  TextToField("山田", first.senteName);
  const PlusIndexBytes bytes = SerializePlusIndexRecord(first);
  // Only games.ipx is written. The names are looked up from the .ipx that sits beside the
  // games.idx path given, and games.idx itself never exists.
  WriteFile("games.ipx", std::string(bytes.begin(), bytes.end()));
  const std::string idx = PathOf("games.idx");
  // These names are not padded. An empty stored name becomes (未登録). Game 2 lies past the single
  // stored record and gives (未登録) on both sides without any message.
  EXPECT_EQ(PlusPlayerNames(idx, 1, messages_), (GamePlayerNames{"山田", "(未登録)"}));
  EXPECT_EQ(PlusPlayerNames(idx, 2, messages_), (GamePlayerNames{"(未登録)", "(未登録)"}));
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace sorvi
