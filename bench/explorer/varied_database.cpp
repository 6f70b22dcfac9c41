/*
 * Generates a thousand games of random moves and writes each one a thousand times into a new plain
 * database. MovesOf lists candidate codes from the board and the hands. RandomGame picks among
 * them until it reaches a drawn length of 60 to 160 moves, or until no code is left or one fails
 * to resolve. MakeVariedMillionDatabase serializes each game once and writes the records in
 * blocks.
 */
#include "varied_database.h"

#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "database/database_check.h"
#include "database/database_files.h"
#include "database/index_record.h"
#include "database/move_encoding.h"
#include "database/move_slots.h"
#include "model/kif_data.h"
#include "model/move_rules.h"

namespace sorvi::bench {

namespace {

// The product, 1,000,000, is the game count. Game g reuses the moves of game g % 1000.
constexpr int kDistinctGames = 1000;
constexpr int kCopies = 1000;

// Every move the side to move's pieces can make, as move codes.
std::vector<std::string> MovesOf(const TKifData& game, Side side) {
  const Position& p = game.pos;
  std::vector<std::string> codes;
  const auto add = [&](Square from, Square to, PieceKind kind) {
    const PieceKind target = p.board[static_cast<std::size_t>(SquareIndex(to.file, to.rank))];
    // A square holding the mover's own piece, or any king, is no target, so no candidate takes a
    // king.
    if (target != 0 && (OwnerOf(target) == side || BaseKind(target) == kind::kKing)) return;
    if (!IsMoveShapeLegal(from, to, kind, p.board)) return;
    // Drops never promote. A forced promotion yields only the '+' code, a disallowed one only the
    // plain code, and an optional one both codes.
    const Promotion option =
        from.IsDrop() ? Promotion::kNotAllowed : PromotionOption(kind, from, to);
    if (option != Promotion::kForced) codes.push_back(MoveCodeOf(from, to, ' '));
    if (option != Promotion::kNotAllowed) codes.push_back(MoveCodeOf(from, to, '+'));
  };
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const PieceKind k = p.board[static_cast<std::size_t>(SquareIndex(file, rank))];
      if (k == 0 || OwnerOf(k) != side) continue;
      for (int f = 1; f <= 9; ++f) {
        for (int r = 1; r <= 9; ++r) add({file, rank}, {f, r}, k);
      }
    }
  }
  // Each held kind, pawn to rook, is tried on every empty square. The hand kind serves as the
  // source rank, and the side's hand location as the source file.
  const auto& hand = side == 1 ? p.senteHand : p.goteHand;
  for (int h = hand::kPawn; h <= hand::kRook; ++h) {
    if (hand[static_cast<std::size_t>(h)] == 0) continue;
    // Side 2's kinds are the side-1 kinds plus kSide2Offset.
    const PieceKind k = static_cast<PieceKind>(side == 1 ? KindOfHand(static_cast<HandKind>(h))
                                                         : KindOfHand(static_cast<HandKind>(h)) +
                                                               kind::kSide2Offset);
    const int handFile = side == 1 ? location::kSide1Hand : location::kSide2Hand;
    for (int f = 1; f <= 9; ++f) {
      for (int r = 1; r <= 9; ++r) {
        if (p.board[static_cast<std::size_t>(SquareIndex(f, r))] == 0)
          add({handFile, h}, {f, r}, k);
      }
    }
  }
  return codes;
}

TKifData RandomGame(std::mt19937& random) {
  TKifData game;
  game.ResetHeader(0);
  game.SetUpStandard();
  const int moves = std::uniform_int_distribution<int>(60, 160)(random);
  for (int j = 1; j <= moves; ++j) {
    const std::vector<std::string> codes = MovesOf(game, game.SideOfMove(j));
    // With no candidate the game stops short of its drawn length.
    if (codes.empty()) break;
    const std::string& code =
        codes[std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)];
    // When ResolveMoveCode refuses a candidate that passed the checks above, the game ends there.
    if (!game.ResolveMoveCode(code, game.SideOfMove(j), 0)) break;
    game.ApplyMove(0);
  }
  return game;
}

}  // namespace

bool MakeVariedMillionDatabase(const std::string& idx) {
  if (!CreatePlainFiles(idx)) return false;
  std::mt19937 random(977);
  std::vector<SlotRecordBytes> moves;
  for (int i = 0; i < kDistinctGames; ++i) {
    moves.push_back(SerializeSlotRecord(EncodeMoves(RandomGame(random)).slots, 0));
  }
  // The files are opened, not created, here, so CreatePlainFiles must already have made both.
  std::optional<RecordFile> idxFile = RecordFile::Open(idx, RecordFile::Access::kReadWrite);
  std::optional<RecordFile> kif =
      RecordFile::Open(SiblingPath(idx, ext::kKif), RecordFile::Access::kReadWrite);
  if (!idxFile || !kif) return false;
  constexpr int kGames = kDistinctGames * kCopies;
  IndexHeader header;
  SetHeaderGameCount(header, kGames);
  // Index record g sits at (g + 1) * kIdxRecordSize, after the header. Move record g sits at g *
  // kKifRecordSize, with no header slot.
  if (!idxFile->WriteAt(0, SerializeIndexHeader(header))) return false;
  // With 4,096 games per write, the last block holds 1,000,000 - 244 * 4,096 = 576 games.
  constexpr int kBlock = 4096;
  std::vector<std::uint8_t> indexBlock, moveBlock;
  for (int start = 0; start < kGames; start += kBlock) {
    const int n = std::min(kBlock, kGames - start);
    // Zero-filled first, so any record bytes past the copied serialized data stay zero.
    indexBlock.assign(static_cast<std::size_t>(n) * kIdxRecordSize, 0);
    moveBlock.assign(static_cast<std::size_t>(n) * kKifRecordSize, 0);
    for (int i = 0; i < n; ++i) {
      const int g = start + i;
      IndexRecord r;
      r.sentePlayer = static_cast<std::uint16_t>(g % 997);
      r.gotePlayer = static_cast<std::uint16_t>(g * 7 % 991);
      r.year = static_cast<std::uint16_t>(1950 + g % 70);
      r.month = static_cast<std::uint16_t>(1 + g % 12);
      r.day = static_cast<std::uint16_t>(1 + g % 28);
      r.result = static_cast<std::uint16_t>(g % 9);
      const IndexBytes b = SerializeIndexRecord(r);
      std::memcpy(indexBlock.data() + static_cast<std::size_t>(i) * kIdxRecordSize, b.data(),
                  b.size());
      const SlotRecordBytes& m = moves[static_cast<std::size_t>(g % kDistinctGames)];
      std::memcpy(moveBlock.data() + static_cast<std::size_t>(i) * kKifRecordSize, m.data(),
                  m.size());
    }
    if (!idxFile->WriteAt(static_cast<std::uint64_t>(start + 1) * kIdxRecordSize, indexBlock) ||
        !kif->WriteAt(static_cast<std::uint64_t>(start) * kKifRecordSize, moveBlock)) {
      return false;
    }
  }
  return true;
}

}  // namespace sorvi::bench
