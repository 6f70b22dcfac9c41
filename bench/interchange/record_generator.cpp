#include "record_generator.h"

#include <cstdio>

#include "model/kif_data.h"
#include "model/move_rules.h"
#include "model/notation.h"

namespace sorvi::bench {

namespace {

constexpr const char* kFileDigits[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr const char* kRankDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

bool IsKing(PieceKind k) { return BaseKind(k) == kind::kKing; }

// A drop the rules allow: no dead square for 歩 香 桂, no second unpromoted 歩 on the file.
bool DropLooksLegal(const Position& pos, Side side, PieceKind kind, int file, int rank) {
  const int forward = side == 1 ? rank : 10 - rank;
  const PieceKind base = BaseKind(kind);
  if ((base == kind::kPawn || base == kind::kLance) && forward == 1) return false;
  if (base == kind::kKnight && forward <= 2) return false;
  if (base != kind::kPawn) return true;
  for (int r = 1; r <= 9; ++r) {
    const PieceKind k = pos.At(file, r);
    if (k != 0 && BaseKind(k) == kind::kPawn && OwnerOf(k) == side) return false;
  }
  return true;
}

struct Candidate {
  int piece;
  int toFile;
  int toRank;
};

// The move's KIF text against the position before it.
std::string KifText(const TKifData& game, const MoveRecord& m, PieceKind kind, int n) {
  std::string text;
  const MoveRecord* previous = n > 1 ? &game.moves[n - 1] : nullptr;
  if (previous != nullptr && previous->toFile == m.toFile && previous->toRank == m.toRank) {
    text = "同　";
  } else {
    text = std::string(kFileDigits[m.toFile]) + kRankDigits[m.toRank];
  }
  text += PieceName(kind);
  if (m.IsDrop()) return text + "打";
  if (m.promote) text += "成";
  return text + "(" + std::to_string(m.fromFile) + std::to_string(m.fromRank) + ")";
}

}  // namespace

std::vector<GeneratedMove> RecordGenerator::Next(int moves) {
  TKifData game;
  game.ResetHeader(0);
  game.SetUpStandard();
  game.RebuildBoard();
  std::vector<GeneratedMove> out;
  std::uniform_int_distribution<int> squareOf(1, 9);
  std::uniform_int_distribution<int> pieceOf(1, kPieceCount);
  for (int n = 1; n <= moves; ++n) {
    const Side side = game.SideOfMove(n);
    std::optional<Candidate> chosen;
    for (int attempt = 0; attempt < 4000 && !chosen; ++attempt) {
      const int e = pieceOf(random_);
      const PieceEntry& p = game.pos.pieces[e];
      const int f = squareOf(random_), r = squareOf(random_);
      const PieceKind target = game.pos.At(f, r);
      if (!p.active || OwnerOf(p.kind) != side) continue;
      if (p.OnBoard()) {
        if (target != 0 && (OwnerOf(target) == side || IsKing(target))) continue;
        if (!IsMoveShapeLegal({p.location, p.rank}, {f, r}, p.kind, game.pos.board)) continue;
      } else if (p.location == (side == 1 ? location::kSide1Hand : location::kSide2Hand)) {
        if (target != 0 || !DropLooksLegal(game.pos, side, p.kind, f, r)) continue;
      } else {
        continue;
      }
      chosen = Candidate{e, f, r};
    }
    if (!chosen) break;
    const PieceEntry& p = game.pos.pieces[chosen->piece];
    const PieceKind kindBefore = p.kind;
    std::string code;
    if (p.OnBoard()) {
      const Square from{p.location, p.rank}, to{chosen->toFile, chosen->toRank};
      const Promotion option = PromotionOption(p.kind, from, to);
      const bool promote =
          option == Promotion::kForced || (option == Promotion::kOptional && random_() % 4 != 0);
      code = MoveCodeOf(from, to, promote ? '+' : ' ');
    } else {
      code = "0" + std::to_string(p.rank) + std::to_string(chosen->toFile) +
             std::to_string(chosen->toRank) + " ";
    }
    const std::optional<MoveRecord> m = game.ResolveMoveCode(code, side, 0);
    if (!m) break;
    out.push_back({code, KifText(game, *m, kindBefore, n)});
    game.ApplyMove(0);
    game.RebuildBoard();
  }
  return out;
}

std::string TaggedGameText(int number, const std::vector<GeneratedMove>& moves) {
  std::string text = "#:Title\r\nS:先手" + std::to_string(number % 97) + "\r\nG:後手" +
                     std::to_string(number % 89) + "\r\nN:2001-02-03 04:05:06\r\nC:0\r\n";
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (i % 10 == 0) text += i == 0 ? "K:" : "\r\n  ";
    text += moves[i].code;
  }
  return text + "\r\n##\r\n";
}

std::string KifFileText(int number, const std::vector<GeneratedMove>& moves, int commentEvery) {
  std::string text = "開始日時：2001/02/03 04:05:06\r\n手合割：平手\r\n先手：先手" +
                     std::to_string(number % 97) + "\r\n後手：後手" + std::to_string(number % 89) +
                     "\r\n手数----指手---------消費時間--\r\n";
  char head[32];
  for (std::size_t i = 0; i < moves.size(); ++i) {
    std::snprintf(head, sizeof head, "%4zu ", i + 1);
    text += head + moves[i].kifText + "   ( 0:01/00:00:01)\r\n";
    if (commentEvery > 0 && (i + 1) % commentEvery == 0) {
      text += "*" + std::to_string(i + 1) + "手目の指し手について一言\r\n";
    }
  }
  std::snprintf(head, sizeof head, "%4zu ", moves.size() + 1);
  return text + head + "投了\r\n";
}

}  // namespace sorvi::bench
