// USI moves, SFEN and the position command, checked against texts worked out by hand.
#include "interchange/usi_text.h"

#include <gtest/gtest.h>

#include "random_games.h"

namespace sorvi {
namespace {

// Each handicap code gives its own start SFEN; every handicap case puts "w" to move, and 'Z' also
// puts three pawns in the second side's hand as "3p".
TEST(UsiTextTest, StartPositions) {
  const struct {
    char handicap;
    const char* sfen;
  } cases[] = {
      {'0', "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"},
      {'1', "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"},
      {'2', "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"},
      {'5', "lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"},
      {'X', "4k4/9/9/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"},
      {'Z', "4k4/9/9/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w 3p 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(StartSfen(c.handicap), c.sfen) << c.handicap;
}

TEST(UsiTextTest, MovesAndThePositionCommand) {
  testing::ListedGame g = testing::StartListed(0);
  EXPECT_EQ(UsiPositionCommand(g.game),
            "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1");
  for (const char* code : {"7776 ", "3334 ", "8822+", "3122 ", "0655 "}) {
    ASSERT_TRUE(testing::PlayListed(g, code)) << code;
  }
  // Played moves sit from index 1, so moves[3] is the third move, the bishop capture with
  // promotion, and moves[5] is the bishop drop.
  EXPECT_EQ(UsiMove(g.game.moves[3]), "8h2b+");
  EXPECT_EQ(UsiMove(g.game.moves[5]), "B*5e");
  EXPECT_EQ(UsiPositionCommand(g.game),
            "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1 "
            "moves 7g7f 3c3d 8h2b+ 3a2b B*5e");
  // With a count of 2, only the first two moves follow "moves".
  EXPECT_EQ(UsiPositionCommand(g.game, 2),
            "position sfen lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1 "
            "moves 7g7f 3c3d");
  // Gives the position reached as a single SFEN, with no move list: "w" to move, a bishop in the
  // second side's hand ("b"), and move number 6 after five moves.
  EXPECT_EQ(UsiCurrentPosition(g.game),
            "position sfen lnsgkg1nl/1r5s1/pppppp1pp/6p2/4B4/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 6");

  // A handicap game: the giver moves first, as "w".
  testing::ListedGame h = testing::StartListed(HandicapIndexOfCode('2'));
  ASSERT_TRUE(testing::PlayListed(h, "5142 "));
  // The handicap start SFEN already has "w", so the giver's first move follows it directly.
  EXPECT_EQ(UsiPositionCommand(h.game),
            "position sfen lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1 "
            "moves 5a4b");
}

}  // namespace
}  // namespace sorvi
