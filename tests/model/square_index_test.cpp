// The square index of the position (which entry stands on each square) against a full
// scan of the piece table, over random games played the way the readers play them
// (ResolveMoveCode + ApplyMove, no rebuild between moves), stepped back and forward, and
// over every way a position is set up.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/kif_data.h"
#include "model/move_rules.h"

namespace sorvi {
namespace {

// The entry on each square as a scan finds it: a board piece in play.
std::array<std::uint8_t, 82> ScannedIndex(const Position& pos) {
  std::array<std::uint8_t, 82> index{};
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = pos.pieces[e];
    if (pe.active && pe.OnBoard() && pe.rank >= 1 && pe.rank <= 9) {
      EXPECT_EQ(index[SquareIndex(pe.location, pe.rank)], 0) << "two pieces on one square";
      index[SquareIndex(pe.location, pe.rank)] = static_cast<std::uint8_t>(e);
    }
  }
  return index;
}

void ExpectIndexAgrees(const Position& pos, const std::string& when) {
  EXPECT_EQ(pos.squareEntry, ScannedIndex(pos)) << when;
  for (int s = 1; s <= 81; ++s) {
    const int e = pos.squareEntry[s];
    EXPECT_EQ(pos.board[s], e == 0 ? PieceKind{0} : pos.pieces[e].kind) << when << " square " << s;
  }
}

// A random move code for the side: a board move of the piece's shape onto a square
// without an own piece or a king, or a drop onto an empty square; "" when stuck.
std::string RandomCode(const TKifData& game, Side side, std::mt19937& random) {
  std::vector<std::string> codes;
  const Position& pos = game.pos;
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& p = pos.pieces[e];
    if (!p.active) continue;
    const bool inHand = p.location == (side == 1 ? location::kSide1Hand : location::kSide2Hand);
    if (!inHand && !(p.OnBoard() && OwnerOf(p.kind) == side)) continue;
    for (int f = 1; f <= 9; ++f) {
      for (int r = 1; r <= 9; ++r) {
        const PieceKind there = pos.At(f, r);
        if (inHand) {
          if (there == 0) codes.push_back(MoveCodeOf({side * 10 - 10, p.rank}, {f, r}, ' '));
          continue;
        }
        if (there != 0 && (OwnerOf(there) == side || BaseKind(there) == kind::kKing)) continue;
        const Square from{p.location, p.rank}, to{f, r};
        if (!IsMoveShapeLegal(from, to, p.kind, pos.board)) continue;
        const Promotion option = PromotionOption(p.kind, from, to);
        const bool promote =
            option == Promotion::kForced || (option == Promotion::kOptional && random() % 2 == 0);
        codes.push_back(MoveCodeOf(from, to, promote ? '+' : ' '));
      }
    }
  }
  if (codes.empty()) return {};
  return codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)];
}

// Plays up to `moves` random moves, checking the index after each; returns how many.
int PlayRandomGame(TKifData& game, int moves, std::mt19937& random) {
  for (int n = 1; n <= moves; ++n) {
    const Side side = game.SideOfMove(game.moveCount + 1);
    const std::string code = RandomCode(game, side, random);
    if (code.empty()) break;
    const std::optional<MoveRecord> move = game.ResolveMoveCode(code, side, 0);
    EXPECT_TRUE(move.has_value()) << code;
    if (!move) break;
    EXPECT_NE(game.ApplyMove(0), 0);
    ExpectIndexAgrees(game.pos, "after move " + std::to_string(n) + " " + code);
  }
  game.RebuildBoard();
  game.currentMove = game.moveCount;
  return game.moveCount;
}

std::unique_ptr<TKifData> NewGame(int handicapIndex) {
  auto game = std::make_unique<TKifData>();
  game->ResetHeader(handicapIndex);
  game->ClearMoves();
  game->SetUpStandard();
  return game;
}

TEST(SquareIndex, AgreesWithAScanOverRandomGamesPlayedForwardAndBack) {
  std::mt19937 random(20240611);
  for (int handicap : {0, 1, 5, 10, 11}) {
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE(::testing::Message() << "handicap " << handicap << " round " << round);
      auto game = NewGame(handicap);
      ExpectIndexAgrees(game->pos, "start");
      const int count = PlayRandomGame(*game, 200, random);
      ASSERT_GT(count, 20);
      while (game->StepBack()) ExpectIndexAgrees(game->pos, "stepping back");
      EXPECT_EQ(game->currentMove, 0);
      while (game->StepForward()) ExpectIndexAgrees(game->pos, "stepping forward");
      EXPECT_EQ(game->currentMove, count);
      game->GoToMove(count / 2);
      ExpectIndexAgrees(game->pos, "after a jump");
      game->GoToStart();
      ExpectIndexAgrees(game->pos, "back at the start");
    }
  }
}

// The moves the index finds are the ones a scan finds: the mover, the captured piece
// and its kind, checked against a replay through full rebuilds.
TEST(SquareIndex, ResolvesTheSameMovesAsAReplayWithRebuilds) {
  std::mt19937 random(7);
  auto played = NewGame(0);
  const int count = PlayRandomGame(*played, 300, random);
  auto replay = NewGame(0);
  for (int n = 1; n <= count; ++n) {
    const MoveRecord& want = played->moves[n];
    const std::optional<MoveRecord> got =
        replay->ResolveMoveCode(want.Code(), replay->SideOfMove(n), 0);
    ASSERT_TRUE(got.has_value()) << n;
    EXPECT_EQ(got->piece, want.piece) << n;
    EXPECT_EQ(got->capturedPiece, want.capturedPiece) << n;
    EXPECT_EQ(got->capturedKind, want.capturedKind) << n;
    replay->ApplyMove(0);
    replay->RebuildBoard();
  }
}

TEST(SquareIndex, AgreesAfterEverySetUp) {
  for (char code : std::string("0123456789XYZAB")) {
    Position pos;
    pos.SetUpStandard(code);
    ExpectIndexAgrees(pos, std::string("handicap ") + code);
  }
  TKifData game;
  game.SetUpForEditing();
  ExpectIndexAgrees(game.pos, "editing");
  // A position text with pieces on the board and in both hands.
  std::string text(kPositionTextPrefix, ' ');
  std::string body(kPositionTextBody, '0');
  body[4] = '1';       // 玉 on 5一 ...
  body[81 + 4] = '2';  // ... of side 2
  body[76] = '1';      // 玉 on 5九
  body[81 + 76] = '1';
  body[40] = 'C';  // 竜 on 5五
  body[81 + 40] = '1';
  body[162 + 7] = '2';  // side 1 holds two pawns
  ASSERT_TRUE(game.SetUpFromPositionText(text + body));
  ExpectIndexAgrees(game.pos, "position text");
  EXPECT_EQ(game.pos.EntryAt(5, 5) != 0, true);
}

TEST(SquareIndex, FollowsSlotsAndBackups) {
  std::mt19937 random(3);
  auto game = NewGame(0);
  PlayRandomGame(*game, 60, random);
  ASSERT_TRUE(game->SaveToSlot(1, 1, "", {}));
  game->SaveBackup(3);
  game->GoToStart();
  ASSERT_TRUE(game->LoadFromSlot(1));
  ExpectIndexAgrees(game->pos, "slot");
  game->GoToStart();
  game->RestoreBackup(3);
  ExpectIndexAgrees(game->pos, "backup");
}

}  // namespace
}  // namespace sorvi
