// Pattern files: the record the list keeps, writing and reading back, and files that
// were damaged or never were patterns.
#include "printing/pattern_file.h"

#include <gtest/gtest.h>

#include "model/kif_data.h"
#include "model/user_messages.h"
#include "pattern_test_support.h"
#include "printing/pattern_commands.h"
#include "printing/pattern_list.h"

namespace sorvi {
namespace {

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

TEST(PatternRecord, NumberTitleAndPositionAreFixedWidths) {
  const std::string body = testing::StandardBody();
  const std::string longTitle = "三十バイトを超える長い題名の局面ファイル";  // 40 bytes
  struct Case {
    std::vector<std::string> lines;
    std::string expected;
  } cases[] = {
      {{"99", "矢倉", body}, "99" + std::string("矢倉") + Spaces(26) + body},
      {{"7", "", body}, "07" + Spaces(30) + body},
      {{"123", longTitle, body + "XYZ"}, "23" + longTitle.substr(0, 30) + body},
      {{"99", "t", "8"}, "99t" + Spaces(29) + "8" + Spaces(177)},
      {{}, "00" + Spaces(30 + 178)},
  };
  for (const Case& c : cases) {
    const std::string record = PatternRecordOf(c.lines);
    EXPECT_EQ(record.size(), kPatternRecordSize);
    EXPECT_EQ(record, c.expected);
  }
}

class PatternFileTest : public testing::PatternFolderTest {};

TEST_F(PatternFileTest, WrittenPatternReadsBackAsTheSamePosition) {
  // Promoted pieces on both sides and pieces in both hands.
  Position original;
  original.SetUpStandard('0');
  PieceEntry& rook = original.pieces[11];
  rook.kind = 13;  // 竜 on 2二, taking the bishop into side 1's hand
  rook.rank = 2;
  PieceEntry& bishop = original.pieces[30];
  bishop.kind = 10;
  bishop.location = location::kSide1Hand;
  bishop.rank = hand::kBishop;
  PieceEntry& pawn = original.pieces[32];
  pawn.kind = 16;  // と of side 2 on 1七, taking side 1's pawn
  pawn.rank = 7;
  original.pieces[20].kind = 15;
  original.pieces[20].location = location::kSide2Hand;
  original.pieces[20].rank = hand::kPawn;
  original.RebuildBoard();

  const auto path = PatternFolder() / "kakoi.pat";
  ASSERT_TRUE(WritePatternFile(path.string(), "囲い", original.PositionTextBody()));
  EXPECT_EQ(FileBytes(path), "99\r\n囲い\r\n" + original.PositionTextBody() + "\r\n");

  const PatternFile read = ReadPatternFile(path.string());
  EXPECT_EQ(read.damage, PatternDamage::kNone);
  TKifData game;
  ASSERT_TRUE(game.SetUpFromPositionText(read.record));
  EXPECT_EQ(game.pos.board, original.board);
  EXPECT_EQ(game.pos.senteHand, original.senteHand);
  EXPECT_EQ(game.pos.goteHand, original.goteHand);
  testing::ExpectSoundPieceTable(game.pos);
}

TEST_F(PatternFileTest, WritingRefusesATextThatIsNotAPosition) {
  const auto path = PatternFolder() / "x.pat";
  EXPECT_FALSE(WritePatternFile(path.string(), "x", "too short"));
  std::string body = testing::StandardBody();
  body[0] = 'Z';
  EXPECT_FALSE(WritePatternFile(path.string(), "x", body));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Each file is read, listed and offered for loading. A damaged file must never put a
// piece table together from what it holds: it is refused, or its bad parts read empty.
TEST_F(PatternFileTest, DamagedFilesAreRefusedOrReadAsEmpty) {
  const std::string body = testing::StandardBody();
  std::string badPiece = body, badOwner = body, badHand = body;
  badPiece[4] = 'Z';
  badOwner[81 + 4] = '3';
  badHand[170] = 'J';
  std::string threeRooks = std::string(162, '0') + std::string(16, '0');
  for (int i : {30, 31, 32}) {  // three rooks of side 1 where a game has two
    threeRooks[i] = '2';
    threeRooks[81 + i] = '1';
  }
  std::string binary;
  for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 37) & 0xFF);

  struct Case {
    const char* name;
    std::string bytes;
    PatternDamage damage;
    int piecesOnBoard;  // after loading; -1 when the file is refused
  } cases[] = {
      {"whole", "99\r\nt\r\n" + body + "\r\n", PatternDamage::kNone, 40},
      {"line feeds only", "99\nt\n" + body, PatternDamage::kNone, 40},
      // Cut inside the owners: the squares whose owner is missing read as empty.
      {"short line", "99\r\nt\r\n" + body.substr(0, 81 + 19) + "\r\n", PatternDamage::kNone, 12},
      {"too many rooks", "99\r\nt\r\n" + threeRooks + "\r\n", PatternDamage::kNone, 2},
      {"bad piece character", "99\r\nt\r\n" + badPiece + "\r\n", PatternDamage::kBadCharacter, -1},
      {"bad owner character", "99\r\nt\r\n" + badOwner + "\r\n", PatternDamage::kBadCharacter, -1},
      {"bad hand character", "99\r\nt\r\n" + badHand + "\r\n", PatternDamage::kBadCharacter, -1},
      {"no position line", "99\r\nt\r\n", PatternDamage::kNoPosition, -1},
      {"empty position line", "99\r\nt\r\n\r\n", PatternDamage::kNoPosition, -1},
      {"empty file", "", PatternDamage::kNoPosition, -1},
      {"binary", binary, PatternDamage::kBadCharacter, -1},
      {"far too large", "99\r\nt\r\n" + body + "\r\n" + std::string(5000, 'x'),
       PatternDamage::kUnreadable, -1},
  };
  const auto folder = PatternFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = PutFile(folder / "p.pat", c.bytes);
    const PatternFile read = ReadPatternFile(path.string());
    EXPECT_EQ(read.damage, c.damage);

    const std::vector<PatternListEntry> listed = ListPatterns(ProgramFolder());
    ASSERT_EQ(listed.size(), 1u);
    RecordedMessages messages;
    const std::optional<LoadedPattern> loaded = PatternToLoad(listed[0], messages);
    if (c.piecesOnBoard < 0) {
      EXPECT_FALSE(loaded);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, path.string() + " 読込エラー！");
      continue;
    }
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(messages.shown.empty());
    TKifData game;
    ASSERT_TRUE(game.SetUpFromPositionText(loaded->positionText));
    testing::ExpectSoundPieceTable(game.pos);
    int onBoard = 0;
    for (int sq = 1; sq <= 81; ++sq) onBoard += game.pos.board[sq] != 0;
    EXPECT_EQ(onBoard, c.piecesOnBoard);
  }
}

TEST_F(PatternFileTest, AFileThatCannotBeOpenedListsWithAnEmptyRecord) {
  const auto folder = PatternFolder();
  const auto path = folder / "gone.pat";
  std::filesystem::create_symlink(folder / "nowhere.pat", path);  // a dangling link
  EXPECT_EQ(ReadPatternFile(path.string()).record, "");
  EXPECT_EQ(ReadPatternFile(path.string()).damage, PatternDamage::kUnreadable);
}

}  // namespace
}  // namespace sorvi
