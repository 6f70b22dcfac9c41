// Whole games played through the game record the way a loader does, checking every move's
// text, then replayed backward and forward against the positions seen while playing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/kif_data.h"
#include "model/move_rules.h"
#include "model/notation.h"

namespace sorvi {
namespace {

// A move as the loader stores it: four digits for the from and to squares, then '+' to promote or
// a space; in a drop the first digit is 0 and the second is the hand kind, as "0665" drops a 角 on
// 6五.
struct PlayedMove {
  const char* code;
  const char* text;  // the move text after the number and comment mark
};

// An even game with exchanges on one square, drops, promotions and captures of promoted
// pieces.
const std::vector<PlayedMove> kEvenGame = {
    {"7776 ", "▲７六歩"},   {"3334 ", "△３四歩"},     {"2726 ", "▲２六歩"},
    {"8384 ", "△８四歩"},   {"2625 ", "▲２五歩"},     {"8485 ", "△８五歩"},
    {"6978 ", "▲７八金"},   {"4132 ", "△３二金"},     {"2524 ", "▲２四歩"},
    {"2324 ", "△同　歩"},   {"2824 ", "▲同　飛"},     {"0123 ", "△２三歩"},
    {"2428 ", "▲２八飛"},   {"8586 ", "△８六歩"},     {"8786 ", "▲同　歩"},
    {"8286 ", "△同　飛"},   {"8822+", "▲２二角成"},   {"3122 ", "△同　銀"},
    {"0187 ", "▲８七歩"},   {"8682 ", "△８二飛"},     {"0665 ", "▲６五角"},
    {"6152 ", "△５二金"},   {"6543+", "▲４三角成"},   {"5243 ", "△同金右"},
    {"3948 ", "▲４八銀"},   {"0615 ", "△１五角"},     {"4958 ", "▲５八金"},
    {"2133 ", "△３三桂"},   {"7868 ", "▲６八金左"},   {"3325 ", "△２五桂"},
    {"0126 ", "▲２六歩"},   {"2537+", "△３七桂成"},   {"2937 ", "▲同　桂"},
    {"1526 ", "△２六角"},   {"2826 ", "▲同　飛"},     {"0644 ", "△４四角"},
    {"2623+", "▲２三飛成"}, {"2223 ", "△同　銀"},     {"3725 ", "▲２五桂"},
    {"5142 ", "△４二玉"},   {"2533 ", "▲３三桂不成"}, {"4333 ", "△同金寄"},
    {"0124 ", "▲２四歩"},   {"2324 ", "△同　銀"},     {"0631 ", "▲３一角"},
    {"4231 ", "△同　玉"},   {"0323 ", "▲２三桂"},     {"3122 ", "△２二玉"},
    {"2311+", "▲１一桂成"}, {"2211 ", "△同　玉"},     {"5969 ", "▲６九玉"},
    {"4477+", "△７七角成"}, {"8977 ", "▲同　桂"},     {"8287+", "△８七飛成"},
    {"7988 ", "▲８八銀"},   {"8777 ", "△７七竜"},     {"8877 ", "▲同　銀"},
};

// 二枚落ち: 上手 (side 2, △) moves first.
const std::vector<PlayedMove> kTwoPieceHandicapGame = {
    {"7162 ", "△６二銀"}, {"7776 ", "▲７六歩"},   {"5354 ", "△５四歩"},   {"2726 ", "▲２六歩"},
    {"6253 ", "△５三銀"}, {"2625 ", "▲２五歩"},   {"3142 ", "△４二銀上"}, {"2524 ", "▲２四歩"},
    {"2324 ", "△同　歩"}, {"2824 ", "▲同　飛"},   {"0123 ", "△２三歩"},   {"2428 ", "▲２八飛"},
    {"4344 ", "△４四歩"}, {"8844 ", "▲同　角"},   {"5344 ", "△同　銀"},   {"0122 ", "▲２二歩"},
    {"0612 ", "△１二角"}, {"2221+", "▲２一歩成"}, {"1221 ", "△同　角"},   {"2823+", "▲２三飛成"},
    {"2112 ", "△１二角"}, {"2312 ", "▲同　竜"},   {"1112 ", "△同　香"},   {"0377 ", "▲７七桂打"},
    {"5455 ", "△５五歩"}, {"7765 ", "▲６五桂"},   {"6364 ", "△６四歩"},   {"6553+", "▲５三桂成"},
    {"4253 ", "△同銀上"}, {"0654 ", "▲５四角"},
};

// Index into the handicap table whose code is '5'; TwoPieceHandicapGame checks kif_->handicap
// against that code.
constexpr int kTwoPieceHandicapIndex = 5;

// Everything compared after a move: the board, both hands indexed by hand kind 0 to 8, and the
// whole piece table.
struct Snapshot {
  Board board;
  std::array<std::uint8_t, 9> senteHand, goteHand;
  PieceTable pieces;
};

// Play must run first: it fills snapshots_ so that entry n is the position after n moves, and
// WalkBackAndForth checks navigation against those entries.
class ReplayTest : public ::testing::Test {
 protected:
  // Loads the game move by move as the database reader does, checking each move's shape,
  // code and text, and keeps the position after every move.
  void Play(int handicapIndex, const std::vector<PlayedMove>& game) {
    // The header is reset before the setup so the chosen handicap decides the starting position,
    // which becomes snapshot 0.
    kif_->ResetHeader(handicapIndex);
    kif_->SetUpStandard();
    snapshots_ = {Take()};
    for (int n = 1; n <= static_cast<int>(game.size()); ++n) {
      SCOPED_TRACE(::testing::Message() << "move " << n << " " << game[n - 1].code);
      // Stops at the first failing move, since every later move would resolve against a wrong
      // position.
      ASSERT_NO_FATAL_FAILURE(PlayOne(n, game[n - 1]));
      snapshots_.push_back(Take());
    }
    ASSERT_EQ(kif_->moveCount, static_cast<int>(game.size()));
  }

  void PlayOne(int n, const PlayedMove& played) {
    const Side side = kif_->SideOfMove(n);
    const std::optional<MoveRecord> rec = kif_->ResolveMoveCode(played.code, side, 0);
    ASSERT_TRUE(rec.has_value());
    // Read before ApplyMove, which changes the kind on promotion and is expected to return this
    // earlier kind.
    const PieceKind kindBefore = kif_->pos.pieces[rec->piece].kind;
    const Square from{rec->IsDrop() ? side * 10 - 10 : rec->fromFile, rec->fromRank};
    const Square to{rec->toFile, rec->toRank};
    EXPECT_TRUE(IsMoveShapeLegal(from, to, kindBefore, kif_->pos.board));
    EXPECT_EQ(MoveCodeOf(from, to, rec->promote ? '+' : ' '), played.code);
    if (rec->promote) {
      EXPECT_NE(PromotionOption(kindBefore, from, to), Promotion::kNotAllowed);
    }

    EXPECT_EQ(kif_->ApplyMove(0), kindBefore);
    // The board is rebuilt before MoveText reads it to word the move.
    kif_->RebuildBoard();
    char number[16];
    // Gives the numbered prefix, so move 7 reads "007  " before the expected text.
    std::snprintf(number, sizeof number, "%03d  ", n);
    const MoveRecord* previous = n > 1 ? kif_->Move(n - 1) : nullptr;
    EXPECT_EQ(MoveText(n, kif_->firstMoverOffset, kif_->handicap, kif_->pos.board, kindBefore,
                       *kif_->Move(n), previous),
              std::string(number) + played.text);
  }

  Snapshot Take() const {
    return {kif_->pos.board, kif_->pos.senteHand, kif_->pos.goteHand, kif_->pos.pieces};
  }

  void ExpectShown(int n) const {
    // Asserted first because snapshots_[n] only means something when the shown move is n.
    ASSERT_EQ(kif_->currentMove, n);
    const Snapshot& want = snapshots_[n];
    EXPECT_EQ(kif_->pos.board, want.board) << "after move " << n;
    EXPECT_EQ(kif_->pos.senteHand, want.senteHand) << "after move " << n;
    EXPECT_EQ(kif_->pos.goteHand, want.goteHand) << "after move " << n;
    for (int e = 1; e <= kPieceCount; ++e) {
      EXPECT_TRUE(kif_->pos.pieces[e].SameContent(want.pieces[e]))
          << "piece " << e << " after move " << n;
    }
  }

  // The loader leaves the last position shown; walk to the start, back to the end, then
  // jump around.
  void WalkBackAndForth() {
    const int count = kif_->moveCount;
    // The loader leaves the last move shown, so the walk starts there.
    kif_->currentMove = static_cast<std::int16_t>(count);
    for (int n = count; n >= 1; --n) {
      ASSERT_TRUE(kif_->StepBack());
      ExpectShown(n - 1);
    }
    EXPECT_FALSE(kif_->StepBack());
    for (int n = 1; n <= count; ++n) {
      ASSERT_TRUE(kif_->StepForward());
      ExpectShown(n);
    }
    EXPECT_FALSE(kif_->StepForward());

    const struct {
      int target, shown;
    } jumps[] = {{10, 10}, {3, 3}, {600, count}, {0, count}, {count - 7, count - 7}, {1, 1}};
    for (const auto& j : jumps) {
      kif_->GoToMove(j.target);
      ExpectShown(j.shown);
    }
    kif_->GoToStart();
    ExpectShown(0);
  }

  std::unique_ptr<TKifData> kif_ = std::make_unique<TKifData>();
  std::vector<Snapshot> snapshots_;
};

TEST_F(ReplayTest, EvenGame) {
  ASSERT_NO_FATAL_FAILURE(Play(0, kEvenGame));
  // In the even game side 1 makes the first move.
  EXPECT_EQ(kif_->SideOfMove(1), 1);
  WalkBackAndForth();
}

TEST_F(ReplayTest, TwoPieceHandicapGame) {
  ASSERT_NO_FATAL_FAILURE(Play(kTwoPieceHandicapIndex, kTwoPieceHandicapGame));
  EXPECT_EQ(kif_->handicap, '5');
  // With this handicap side 2 makes the first move, as the game's first entry "△６二銀" shows.
  EXPECT_EQ(kif_->SideOfMove(1), 2);
  WalkBackAndForth();
}

}  // namespace
}  // namespace sorvi
