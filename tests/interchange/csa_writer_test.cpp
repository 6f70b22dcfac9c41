// The CSA writer against the CSA reader, and the KI2 writer against the KI2 reader:
// what they write is read back into the same game.
#include "interchange/csa_writer.h"

#include <gtest/gtest.h>

#include "import_test_support.h"
#include "interchange/csa_reader.h"
#include "interchange/game_builder.h"
#include "interchange/ki2_writer.h"
#include "interchange/notation_headers.h"
#include "interchange/notation_reader.h"
#include "random_games.h"

namespace sorvi {
namespace {

using testing::ListedGame;

TEST(CsaWriterTest, WritesTheLayoutLineByLine) {
  ListedGame g = testing::StartListed(0);
  const std::uint16_t times[] = {1, 2, 65, kUnknownTime, 600};
  // After PlayListed, moveCount is the number of the move just played. Moves are indexed from 1,
  // while times is indexed from 0.
  for (const char* code : {"7776 ", "3334 ", "8822+", "3122 ", "0655 "}) {
    ASSERT_TRUE(testing::PlayListed(g, code)) << code;
    g.game.moves[static_cast<std::size_t>(g.game.moveCount)].time = times[g.game.moveCount - 1];
  }
  // Result '1' is written as %TORYO. header.plus.endingTime adds "T10" after the ending, and the
  // start comment comes right after the side-to-move line "+".
  g.game.result = '1';
  g.game.moves[2].commentFile = 3;
  g.game.moves[2].commentNumber = 7;
  WriterHeader header;
  // The trailing full-width space of the name is trimmed, giving "N+先手".
  header.sente = "先手　";
  header.gote = "後手";
  header.tournament = "名人戦";
  header.plusDatabase = true;
  header.entry = {.year = 2024, .month = 1, .day = 5, .result = 1};
  header.plus.startCommentFile = 1;
  header.plus.startCommentNumber = 2;
  header.plus.endingTime = 10;
  const CommentLookup comments = [](int file, int number) -> std::string {
    if (file == 1 && number == 2) return "対局前";
    // The comment on move 2 is split at CRLF into two ' lines and written after that move's T
    // line. Move 4 has kUnknownTime, so no T line follows "-3122GI".
    if (file == 3 && number == 7) return "角道を\r\n開けた";
    return {};
  };
  const std::vector<std::string> expected = {
      "V2.2",   "N+先手", "N-後手",         "$EVENT:名人戦",
      "$START_TIME:2024/01/05 00:00:00", "PI", "+",       "'対局前",
      "+7776FU", "T1",    "-3334FU",        "T2",
      "'角道を", "'開けた", "+8822UM",      "T65",
      "-3122GI", "+0055KA", "T600",         "%TORYO",
      "T10",
  };
  EXPECT_EQ(CsaFileLines(g.game, header, comments), expected);
}

TEST(CsaWriterTest, MovesAndHandicapLines) {
  // A drop has a hand piece in fromRank and is written with "00" as its origin. Side 2 gives the
  // '-' prefix.
  MoveRecord drop;
  drop.fromRank = hand::kGold;
  drop.toFile = 5;
  drop.toRank = 2;
  MoveRecord promotion{.fromFile = 2, .fromRank = 8, .toFile = 2, .toRank = 3, .promote = 1};
  EXPECT_EQ(CsaMove(2, kind::kGold + kind::kSide2Offset, drop), "-0052KI");
  // The piece name is that of the piece after the move: a rook with promote set, and an unflagged
  // dragon, both give RY.
  EXPECT_EQ(CsaMove(1, kind::kRook, promotion), "+2823RY");
  promotion.promote = 0;
  EXPECT_EQ(CsaMove(1, kind::kDragon, promotion), "+2823RY");
  EXPECT_EQ(CsaHandicapLine('0'), "PI");
  EXPECT_EQ(CsaHandicapLine('2'), "PI22KA");
  // The writer lists 22KA before 82HI, while the reader also accepts the order "PI82HI22KA".
  EXPECT_EQ(CsaHandicapLine('5'), "PI22KA82HI");
  EXPECT_EQ(CsaHandicapLine('Y'), "PI91KY");
}

// Every handicap, short and long games: moves, times, comments and results come back.
TEST(CsaWriterTest, WhatItWritesTheReaderReadsBack) {
  for (int handicap = 0; handicap < kHandicapCount; ++handicap) {
    for (const int length : {1, 2, 37, 300, 511}) {
      SCOPED_TRACE("handicap " + std::to_string(handicap) + ", " + std::to_string(length));
      // The seed is fixed by handicap and length, so each case is reproducible; for example,
      // handicap 2 and length 37 give 2*7919+37 = 15875.
      ListedGame g = testing::RandomGame(handicap, length,
                                         static_cast<std::uint32_t>(handicap * 7919 + length));
      TKifData& game = g.game;
      // Moves 1, 8, 15, … get a comment numbered by the move, which the lookup turns into "第n手".
      for (int n = 1; n <= game.moveCount; n += 7) {
        game.moves[static_cast<std::size_t>(n)].commentNumber = static_cast<std::uint16_t>(n);
      }
      const CommentLookup comments = [](int, int number) {
        return "第" + std::to_string(number) + "手";
      };
      WriterHeader header;
      header.sente = "下手";
      header.gote = "上手";
      header.plusDatabase = true;
      // Length 300 gives 3. The other lengths give 1 + length % 2: for example, 1 and 37 give 2,
      // and 2 gives 1.
      const int result = length % 3 == 0 ? 3 : 1 + length % 2;
      game.result = static_cast<char>('0' + result);
      header.entry.result = static_cast<std::uint8_t>(result);

      const std::vector<ConvertedGame> read =
          ConvertCsa(CsaFileLines(game, header, comments), testing::kNow);
      ASSERT_EQ(read.size(), 1u);
      const ConvertedGame& c = read[0];
      ASSERT_TRUE(c.error.empty()) << c.error;
      EXPECT_EQ(c.header.handicap, game.handicap);
      EXPECT_EQ(c.header.sente, "下手");
      TKifData back;
      ResetGameForHandicap(back, c.header.handicap);
      ASSERT_TRUE(BuildGameFromConverted(c, back));
      ASSERT_EQ(back.moveCount, game.moveCount);
      for (int n = 1; n <= game.moveCount; ++n) {
        const MoveRecord& a = game.moves[static_cast<std::size_t>(n)];
        const MoveRecord& b = back.moves[static_cast<std::size_t>(n)];
        ASSERT_EQ(a.Code(), b.Code()) << n;
        // Times from kUnknownTime up are not written, so only known times are checked. at() fails
        // the test if a time is missing.
        if (a.time < kUnknownTime) {
          EXPECT_EQ(c.times.at(n), a.time) << n;
        }
        if (a.commentNumber != 0) {
          EXPECT_EQ(c.comments.at(n), "第" + std::to_string(n) + "手");
        }
      }
      IndexRecord index;
      PlusIndexRecord plus;
      BuildIndexRecords(c.header, back, nullptr, index, plus);
      EXPECT_EQ(index.result, result);
    }
  }
}

// A winner who is to move won by the loser's foul: the ending names the side at fault.
TEST(CsaWriterTest, AFoulEndingNamesTheSideAtFault) {
  // After one sente move it is gote's turn. Result 1 is written as a plain resignation, and result
  // 2 as a foul by sente; reading that back gives result 2 again.
  ListedGame g = testing::StartListed(0);
  ASSERT_TRUE(testing::PlayListed(g, "7776 "));
  g.game.result = '1';
  WriterHeader header;
  header.entry.result = 1;
  EXPECT_EQ(CsaFileLines(g.game, header, {}).back(), "%TORYO");
  g.game.result = '2';
  header.entry.result = 2;
  EXPECT_EQ(CsaFileLines(g.game, header, {}).back(), "%+ILLEGAL_ACTION");
  const std::vector<ConvertedGame> read =
      ConvertCsa(CsaFileLines(g.game, header, {}), testing::kNow);
  ASSERT_EQ(read.size(), 1u);
  TKifData back;
  ResetGameForHandicap(back, '0');
  ASSERT_TRUE(BuildGameFromConverted(read[0], back));
  IndexRecord index;
  PlusIndexRecord plus;
  BuildIndexRecords(read[0].header, back, nullptr, index, plus);
  EXPECT_EQ(index.result, 2);
}

// KI2 moves name the piece and destination but not the origin, so the moves are read against a
// position set up for the header's handicap. Reading starts at the index that ConvertKi2Header
// returns.
ConvertedGame ReadKi2(std::vector<std::string> lines) {
  ConvertedGame converted;
  const std::size_t start = ConvertKi2Header(lines, testing::kNow, converted);
  Position position;
  position.SetUpStandard(converted.header.handicap);
  position.RebuildBoard();
  ReadNotationMoves(lines, start, TextRecordFormat::kKi2, position, converted);
  return converted;
}

TEST(Ki2WriterTest, WritesSixMovesALineAndTheClosingLine) {
  ListedGame g = testing::StartListed(0);
  for (const char* code : {"7776 ", "3334 ", "8822+", "3122 ", "0655 ", "4132 ", "5958 "}) {
    ASSERT_TRUE(testing::PlayListed(g, code)) << code;
  }
  g.game.result = '1';
  g.game.moves[2].commentNumber = 1;
  WriterHeader header;
  header.sente = "甲";
  header.gote = "乙";
  header.entry = {.year = 2024, .month = 1, .day = 5, .result = 1};
  const std::vector<std::string> lines =
      Ki2FileLines(g.game, g.moveList, header, [](int, int) { return std::string("注"); });
  const std::vector<std::string> expected = {
      "開始日時：2024/01/05(金) 00:00:00",
      "先手：甲",
      "後手：乙",
      "▲７六歩      △３四歩",
      "*注",
      "▲２二角成    △同　銀      ▲５五角      △３二金      ▲５八玉",
      "まで7手で先手の勝ち",
  };
  EXPECT_EQ(lines, expected);
}

TEST(Ki2WriterTest, WhatItWritesTheReaderReadsBack) {
  for (int handicap = 0; handicap < kHandicapCount; ++handicap) {
    for (const int length : {1, 40, 250}) {
      SCOPED_TRACE("handicap " + std::to_string(handicap) + ", " + std::to_string(length));
      ListedGame g = testing::RandomGame(handicap, length,
                                         static_cast<std::uint32_t>(handicap * 31 + length));
      TKifData& game = g.game;
      const int result = 1 + length % 2;
      game.result = static_cast<char>('0' + result);
      WriterHeader header;
      header.entry.result = static_cast<std::uint8_t>(result);
      const ConvertedGame c = ReadKi2(Ki2FileLines(game, g.moveList, header, {}));
      ASSERT_TRUE(c.error.empty()) << c.error;
      EXPECT_EQ(c.header.handicap, game.handicap);
      TKifData back;
      ResetGameForHandicap(back, c.header.handicap);
      ASSERT_TRUE(BuildGameFromConverted(c, back));
      ASSERT_EQ(back.moveCount, game.moveCount);
      for (int n = 1; n <= game.moveCount; ++n) {
        ASSERT_EQ(game.moves[static_cast<std::size_t>(n)].Code(),
                  back.moves[static_cast<std::size_t>(n)].Code())
            << n;
      }
      IndexRecord index;
      PlusIndexRecord plus;
      BuildIndexRecords(c.header, back, nullptr, index, plus);
      EXPECT_EQ(index.result, result);
    }
  }
}

}  // namespace
}  // namespace sorvi
