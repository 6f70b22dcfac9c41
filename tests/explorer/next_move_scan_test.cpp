/*
 * Checks the next-move scan over a stored game database against a plain replay of the same games,
 * and also checks KeyedPosition and the SFEN reader that the scan's queries depend on. Games are
 * either generated or written by hand, stored through the shared test support into the fixture's
 * database, and each query's NextMoveTable is compared as counts or as text lines. Other tests
 * damage the stored files in place to show that a broken game stops counting where it breaks, and
 * that a missing move file makes the scan return nothing at all. A table of hand-picked positions
 * pins down the order of the lines, the win counts of each side and the games that end at the
 * position.
 */
#include "explorer/next_move_scan.h"

#include <gtest/gtest.h>

#include <set>

#include "database/move_slots.h"
#include "explorer/keyed_position.h"
#include "explorer_test_support.h"

namespace sorvi {
namespace {

using testing::CountsOf;
using testing::ExpectedCounts;
using testing::ExplorerGame;
using testing::PlainCounts;
using testing::ReplayGame;

// The even-game start with sente to move at move 1; the SFEN test below requires it to equal
// HandicapStart(0).
constexpr const char* kStartSfen =
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// When parsing fails, this records a test failure with the parser's error text but still returns a
// default ExplorerPosition, so the calling test keeps running and its own comparisons fail
// instead.
ExplorerPosition Sfen(const char* text) {
  const SfenPositionResult p = ParseSfenPosition(text);
  EXPECT_TRUE(p.position.has_value()) << text << ": " << p.error;
  return p.position.value_or(ExplorerPosition{});
}

TEST(KeyedPosition, FollowsTheStoredSlotsLikeApplySlot) {
  // Each generated game is replayed twice, once with ApplySlot on a bare position and once through
  // KeyedPosition. After every ply, both the positions and the incrementally kept key must be
  // equal.
  for (const ExplorerGame& g : testing::GeneratedGames(20, 7)) {
    const EncodedMoves encoded = EncodeMoves(testing::MakeGame(g.handicap, g.codes));
    ExplorerPosition bare = HandicapStart(g.handicap);
    KeyedPosition keyed(bare);
    // Handicap games start at slot 2 and even games at slot 1. The loop treats a destination of 0
    // as the end of the stored moves.
    for (int k = g.handicap == 0 ? 1 : 2; encoded.slots[k - 1].destination != 0; ++k) {
      ASSERT_TRUE(ApplySlot(k, encoded.slots[k - 1], bare.board, bare.sente, bare.gote));
      ASSERT_TRUE(keyed.Apply(k, encoded.slots[k - 1]));
      // ApplySlot is given only the board and the hands, so the test sets the side to move itself.
      // After an odd slot k it is gote's turn (2), and after an even one sente's turn (1).
      bare.toMove = k % 2 == 1 ? 2 : 1;
      ASSERT_EQ(keyed.Position(), bare);
      ASSERT_EQ(keyed.Key(), KeyOf(bare)) << "the key kept up to date equals the key computed";
    }
  }
  // Slots that cannot be played leave the position as it was.
  KeyedPosition start(HandicapStart(0));
  // Each case pairs a slot number with a slot; k = 2 means the slot is played as gote's move.
  const struct {
    int k;
    MoveSlot slot;
  } kBad[] = {{1, {StoredSquare(7, 6), StoredSquare(7, 5)}},         // empty origin
              {1, {StoredSquare(7, 7), StoredSquare(8, 8)}},         // onto its own piece
              {1, {StoredSquare(7, 6), 101}},                        // drop from an empty hand
              {1, {90, StoredSquare(7, 7)}},                         // no such square
              {2, {StoredSquare(7, 6), StoredSquare(7, 7)}},         // gote moving sente's pawn
              {1, {100 + StoredSquare(7, 6), StoredSquare(6, 9)}}};  // promoting a gold
  for (const auto& c : kBad) {
    // Every bad slot is tried on a fresh copy of the start, so a failed Apply must leave both the
    // position and the key exactly as they were.
    KeyedPosition p = start;
    EXPECT_FALSE(p.Apply(c.k, c.slot));
    EXPECT_EQ(p.Position(), start.Position());
    EXPECT_EQ(p.Key(), start.Key());
  }
}

TEST(ExplorerSfen, ReadsTheSideToMoveAndRefusesBadText) {
  // The lance-odds SFEN with gote to move equals HandicapStart(1), so handicap starts have gote to
  // move. The even board with gote to move differs from the even start, which shows the side to
  // move is part of the position.
  EXPECT_EQ(Sfen(kStartSfen), HandicapStart(0));
  const ExplorerPosition lanceOdds =
      Sfen("lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1");
  EXPECT_EQ(lanceOdds, HandicapStart(1));
  EXPECT_NE(Sfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"),
            HandicapStart(0));
  // The bad texts are empty, missing fields, an unknown side letter, and too few ranks.
  for (const char* bad : {"", "lnsgkgsnl b -", "9/9/9/9/9/9/9/9/9 x - 1", "9/9/9 b - 1"}) {
    EXPECT_FALSE(ParseSfenPosition(bad).position.has_value()) << bad;
  }
}

// The fixture supplies Idx(), the database that StoreExplorerGames fills, and File() for the files
// beside it.
class NextMoveScan : public testing::DatabaseFolder {};

// Every position any game reaches is looked up, and the scan must give what a plain
// replay of every game gives: the transposed orders meet in one position and each game
// counts once, at its first visit (the kings' steps repeat positions).
TEST_F(NextMoveScan, AgreesWithAPlainReplayOnEveryPositionReached) {
  const std::vector<ExplorerGame> games = testing::GeneratedGames(120, 11);
  testing::StoreExplorerGames(Idx(), games);
  // The key is the board, both hands, the side to move and the ply limit as bytes, so each
  // position is checked once per limit even though many games reach it.
  std::set<std::vector<std::uint8_t>> seen;
  int checked = 0, transposed = 0;
  // Three ply limits are used, so that some positions fall both inside and beyond the limit.
  for (const int plies : {1, 7, 60}) {
    for (const ExplorerGame& g : games) {
      for (const testing::ReplayedPosition& r : ReplayGame(g)) {
        std::vector<std::uint8_t> bytes(r.position.board.begin(), r.position.board.end());
        bytes.insert(bytes.end(), r.position.sente.begin(), r.position.sente.end());
        bytes.insert(bytes.end(), r.position.gote.begin(), r.position.gote.end());
        bytes.push_back(static_cast<std::uint8_t>(r.position.toMove));
        bytes.push_back(static_cast<std::uint8_t>(plies));
        if (!seen.insert(bytes).second) continue;
        ExplorerQuery query;
        query.position = r.position;
        query.plyLimit = plies;
        int ended = 0;
        // PlainCounts replays the games itself and writes through its last argument how many of
        // them end at the position.
        const ExpectedCounts expected = PlainCounts(games, r.position, plies, &ended);
        const std::optional<NextMoveTable> table = ScanNextMoves(Idx(), query);
        ASSERT_TRUE(table.has_value());
        ASSERT_EQ(CountsOf(*table), expected) << "plies " << plies;
        EXPECT_EQ(table->endedGames, ended);
        ++checked;
        // Counts the positions that have more than one next move. The checks after the loops
        // require over 200 comparisons and more than 10 such positions, so the comparison cannot
        // pass vacuously.
        if (expected.size() > 1) ++transposed;
      }
    }
  }
  EXPECT_GT(checked, 200);
  EXPECT_GT(transposed, 10);
}

TEST_F(NextMoveScan, ATableOfPositions) {
  std::vector<ExplorerGame> games(5);
  // Games 0 and 1 reach the same position after four plies in different orders; game 0 ends there,
  // and game 1 goes on with 2625.
  games[0].codes = {"7776 ", "3334 ", "2726 ", "8384 "};
  games[0].result = 1;
  games[1].codes = {"2726 ", "8384 ", "7776 ", "3334 ", "2625 "};  // the same position after 4
  games[1].result = 2;
  games[2].codes = {"7776 ", "3334 ", "8822+", "3122 ", "0655 "};  // bishops exchanged
  games[2].result = 6;
  games[3].codes = {"5958 ", "5152 ", "5859 ", "5251 ", "7776 "};  // back at the start
  games[3].result = 3;
  games[4].handicap = 1;  // 香落ち: gote first
  games[4].codes = {"3334 ", "7776 "};
  games[4].result = 5;
  testing::StoreExplorerGames(Idx(), games);
  const struct {
    const char* what;
    const char* sfen;
    int plies;
    // Each text line is the move followed by its games, sente wins, gote wins and other results,
    // in the table's order. At the start, for example, games 0 and 2 play 7g7f, so its line counts
    // two games.
    std::vector<std::string> lines;  // "usi games sente gote others", in order
    int ended;
  } kCases[] = {
      {"the start, counted once in the game that comes back to it",
       kStartSfen,
       60,
       {"7g7f 2 1 1 0", "2g2f 1 0 1 0", "5i5h 1 0 0 1"},
       0},
      {"the start with one ply: only the first move counts",
       kStartSfen,
       1,
       {"7g7f 2 1 1 0", "2g2f 1 0 1 0", "5i5h 1 0 0 1"},
       0},
      {"reached by two orders; one game ends there",
       "lnsgkgsnl/1r5b1/p1pppp1pp/1p4p2/9/2P4P1/PP1PPPP1P/1B5R1/LNSGKGSNL b - 5",
       60,
       {"2f2e 1 0 1 0"},
       1},
      {"reached after four moves, beyond a limit of four",
       "lnsgkgsnl/1r5b1/p1pppp1pp/1p4p2/9/2P4P1/PP1PPPP1P/1B5R1/LNSGKGSNL b - 5",
       4,
       {},
       0},
      {"a drop from the hand",
       "lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b Bb 6",
       60,
       {"B*5e 1 0 1 0"},
       0},
      {"gote to move is another position",
       "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1",
       60,
       {},
       0},
      {"the lance handicap start",
       "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1",
       60,
       {"3c3d 1 1 0 0"},
       0},
  };
  // SCOPED_TRACE tags failures with the case's description; each table line is turned into the
  // same text as the expected lines.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ExplorerQuery query;
    query.position = Sfen(c.sfen);
    query.plyLimit = c.plies;
    const std::optional<NextMoveTable> table = ScanNextMoves(Idx(), query);
    ASSERT_TRUE(table.has_value());
    std::vector<std::string> lines;
    for (const NextMoveLine& l : table->lines) {
      lines.push_back(UsiOf(l.move) + " " + std::to_string(l.games) + " " +
                      std::to_string(l.senteWins) + " " + std::to_string(l.goteWins) + " " +
                      std::to_string(l.others));
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(table->endedGames, c.ended);
  }
  // The handicap of the shown game limits the games: the even start has no 香落ち game.
  ExplorerQuery handicapOnly;
  handicapOnly.position = Sfen(kStartSfen);
  // Restricting the query to handicap index 1 leaves only game 4, which never stands at the even
  // start.
  handicapOnly.handicapIndex = 1;
  EXPECT_TRUE(ScanNextMoves(Idx(), handicapOnly)->lines.empty());
}

TEST_F(NextMoveScan, DamagedGamesEndQuietly) {
  std::vector<ExplorerGame> games(3);
  // Three identical games are stored, so any difference in the counts comes from the damage alone.
  for (ExplorerGame& g : games) g.codes = {"7776 ", "3334 ", "2726 "};
  testing::StoreExplorerGames(Idx(), games);
  // Game 2's second move becomes impossible (its origin is empty), game 3's handicap
  // word is out of the table, and the last game's move record is cut off.
  std::vector<std::uint8_t> kif = testing::ReadAll(File("games.kif"));
  // Writes, at byte offsets that follow the layout StoreExplorerGames produced, the damage
  // described in the comment above.
  kif[512 + 3] = StoredSquare(5, 5);
  testing::WriteAll(File("games.kif"), kif);
  std::vector<std::uint8_t> idx = testing::ReadAll(File("games.idx"));
  idx[3 * 32 + 20] = 99;
  testing::WriteAll(File("games.idx"), idx);
  ExplorerQuery start;
  start.position = Sfen(kStartSfen);
  std::optional<NextMoveTable> table = ScanNextMoves(Idx(), start);
  ASSERT_TRUE(table.has_value());
  // Of the three stored games, the one with the out-of-table handicap is dropped. The other two
  // play 7g7f and, with no result set, count in the last column.
  EXPECT_EQ(testing::CountsOf(*table), (ExpectedCounts{{"7g7f", {2, 0, 0, 2}}}));
  ExplorerQuery afterOne;
  afterOne.position = Sfen("lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2");
  table = ScanNextMoves(Idx(), afterOne);
  // After 7g7f only one game goes on with 3c3d. Game 2 counts as ended here because its next move
  // cannot be played.
  EXPECT_EQ(testing::CountsOf(*table), (ExpectedCounts{{"3c3d", {1, 0, 0, 1}}}));
  EXPECT_EQ(table->endedGames, 1) << "the damaged move ends game 2 there";

  // Cutting the move file to 512 bytes leaves one game counted at the start.
  kif.resize(512);
  testing::WriteAll(File("games.kif"), kif);
  table = ScanNextMoves(Idx(), start);
  EXPECT_EQ(testing::CountsOf(*table), (ExpectedCounts{{"7g7f", {1, 0, 0, 1}}}));

  // Without the move file the scan returns no table at all, rather than an empty one.
  std::filesystem::remove(File("games.kif"));
  EXPECT_FALSE(ScanNextMoves(Idx(), start).has_value());
}

TEST_F(NextMoveScan, LinesCarryDatesPlayersAndGames) {
  std::vector<ExplorerGame> games(4);
  // Sente players 3, 3, 4 and 0, the same gote player for all, and years 1990 to 1993; game index
  // 2 alone plays 2726.
  const int senteOf[] = {3, 3, 4, 0};
  for (int i = 0; i < 4; ++i) {
    games[i].codes = {i == 2 ? "2726 " : "7776 "};
    games[i].sentePlayer = senteOf[i];
    games[i].gotePlayer = 9;
    games[i].year = 1990 + i;
  }
  testing::StoreExplorerGames(Idx(), games);
  ExplorerQuery start;
  start.position = Sfen(kStartSfen);
  const std::optional<NextMoveTable> table = ScanNextMoves(Idx(), start);
  ASSERT_TRUE(table.has_value());
  ASSERT_EQ(table->lines.size(), 2u);
  const NextMoveLine& first = table->lines[0];
  EXPECT_EQ(UsiOf(first.move), "7g7f");
  // Game numbers count from 1: the games at indexes 0, 1 and 3 play 7g7f.
  EXPECT_EQ(first.gameNumbers, (std::vector<std::int32_t>{1, 2, 4}));
  // The newest of those games is index 3, from 1993.
  EXPECT_EQ(first.newestDate, 19930401u);
  ASSERT_EQ(first.players.size(), 1u) << "the mover's players; unregistered ones left out";
  // The moving side's players for 7g7f are 3, 3 and 0. Player 0 is left out, so one entry remains,
  // player 3 with two games.
  EXPECT_EQ(first.players[0].player, 3);
  EXPECT_EQ(first.players[0].games, 2);
}

}  // namespace
}  // namespace sorvi
