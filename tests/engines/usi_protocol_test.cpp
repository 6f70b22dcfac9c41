/*
 * Tests the USI text functions on their own, with no engine process. They parse info, option, id
 * and bestmove lines, check option values against what the option announced, build setoption and
 * go commands that cannot carry a second command, and do score arithmetic. In this arithmetic a
 * mate outweighs any centipawn count.
 */
#include "engines/usi_protocol.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// The lowerbound word after a score sets the score's bound flag. The refused lines cover missing
// or non-numeric values, an unknown score kind, negative nodes, multipv 0, a bound word before any
// score, and lines that are not info lines or only begin with "info".
TEST(UsiProtocol, InfoLinesReadTheirFieldsAndMalformedOnesAreRefused) {
  const std::optional<UsiInfo> full = ParseInfo(
      "info depth 12 seldepth 20 multipv 2 score cp -35 lowerbound nodes 123456 nps 99000 "
      "time 1500 hashfull 300 pv 7g7f 3c3d 2g2f");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->depth, 12);
  EXPECT_EQ(full->seldepth, 20);
  EXPECT_EQ(full->multipv, 2);
  ASSERT_TRUE(full->score);
  EXPECT_EQ(full->score->value, -35);
  EXPECT_TRUE(full->score->lowerBound);
  EXPECT_EQ(full->nodes, 123456);
  EXPECT_EQ(full->nps, 99000);
  EXPECT_EQ(full->timeMs, 1500);
  EXPECT_EQ(full->pv, (std::vector<std::string>{"7g7f", "3c3d", "2g2f"}));

  const std::optional<UsiInfo> mate = ParseInfo("info score mate -7 pv 5a4b");
  ASSERT_TRUE(mate && mate->score);
  EXPECT_TRUE(mate->score->isMate);
  EXPECT_EQ(mate->score->value, -7);
  // "mate +" gives no count but still yields a positive value, a mate in favour of the side to
  // move.
  const std::optional<UsiInfo> unknownMate = ParseInfo("info depth 3 score mate + pv 2b3a");
  ASSERT_TRUE(unknownMate && unknownMate->score);
  EXPECT_GT(unknownMate->score->value, 0);
  // Everything after "string" is kept as it stands, double space included.
  const std::optional<UsiInfo> text = ParseInfo("info string book  move 7g7f");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "book  move 7g7f");

  for (const char* bad : {"info depth", "info depth x", "info score cp", "info score centi 5",
                          "info score mate abc", "info nodes -5", "info multipv 0",
                          "info lowerbound score cp 3", "bestmove 7g7f", "information"}) {
    EXPECT_FALSE(ParseInfo(bad)) << bad;
  }
}

TEST(UsiProtocol, OptionsIdsAndBestMoves) {
  const std::optional<UsiOption> spin =
      ParseOption("option name USI_Hash type spin default 256 min 1 max 4096");
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->name, "USI_Hash");
  EXPECT_EQ(spin->type, UsiOptionType::kSpin);
  EXPECT_EQ(spin->defaultValue, "256");
  // Spin bounds include their ends: 4096, the max, is accepted, while 4097 and a non-numeric value
  // are not.
  EXPECT_TRUE(IsValidOptionValue(*spin, "4096"));
  EXPECT_FALSE(IsValidOptionValue(*spin, "4097"));
  EXPECT_FALSE(IsValidOptionValue(*spin, "12a"));

  // The name spans words up to "type". Only words after "var" become choices, so the trailing "c"
  // is not one, and a choice is checked by exact match.
  const std::optional<UsiOption> combo =
      ParseOption("option name Eval Style type combo default A var A var B c");
  ASSERT_TRUE(combo);
  EXPECT_EQ(combo->name, "Eval Style");
  EXPECT_EQ(combo->vars, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(IsValidOptionValue(*combo, "C"));
  // The "<empty>" default becomes an empty string.
  const std::optional<UsiOption> text = ParseOption("option name CSAFile type string default <empty>");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->defaultValue, "");
  EXPECT_FALSE(ParseOption("option name X type colour default red"));
  // A spin whose min exceeds its max is refused, like an unknown type.
  EXPECT_FALSE(ParseOption("option name X type spin default 1 min 9 max 2"));

  const auto id = ParseId("id name gpsshogi (smp) vm r3033");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->second, "gpsshogi (smp) vm r3033");
  const std::optional<UsiBestMove> best = ParseBestMove("bestmove 8h2b+ ponder 3a2b");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->move, "8h2b+");
  EXPECT_EQ(best->ponder, "3a2b");
  EXPECT_FALSE(ParseBestMove("bestmove"));
}

// A CR or LF in a name or value yields no command, so a value cannot end the line and start a
// "quit" or "go". A time limit sends zero clocks with the byoyomi, a mate limit sends "go mate",
// and default limits search without end.
TEST(UsiProtocol, CommandsNeverCarryALineBreak) {
  EXPECT_EQ(SetOptionCommand("USI_Hash", "64"), "setoption name USI_Hash value 64");
  EXPECT_EQ(SetOptionCommand("Clear Hash", "", true), "setoption name Clear Hash");
  EXPECT_FALSE(SetOptionCommand("X", "1\nquit"));
  EXPECT_FALSE(SetOptionCommand("X\r\ngo", "1"));
  EXPECT_EQ(GoCommand({SearchLimits::Kind::kTime, 1500, 0}), "go btime 0 wtime 0 byoyomi 1500");
  EXPECT_EQ(GoCommand({SearchLimits::Kind::kMate, 3000, 0}), "go mate 3000");
  EXPECT_EQ(GoCommand({}), "go infinite");
}

TEST(UsiProtocol, ScoresTurnAndMatesOutweighEveryCentipawnCount) {
  // Negation flips the sign and swaps the lower and upper bound flags. A shorter mate scores
  // higher than a longer one, and any mate lies beyond ±20000.
  EXPECT_EQ(Negated(UsiScore{false, 120, true, false}), (UsiScore{false, -120, false, true}));
  EXPECT_GT(Centipawns({true, 3}), Centipawns({true, 9}));
  EXPECT_GT(Centipawns({true, 9}), 20000);
  EXPECT_LT(Centipawns({true, -2}), -20000);
  EXPECT_EQ(ScoreText({false, 35}), "+35");
  EXPECT_EQ(ScoreText({true, -4}), "mate -4");
}

}  // namespace
}  // namespace sorvi
