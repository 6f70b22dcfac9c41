#include "engines/pv_text.h"

#include "interchange/usi_text.h"
#include "model/notation.h"

namespace sorvi {

namespace {

// MoveText starts with the move number and two spaces ("001  ▲７六歩").
constexpr std::size_t kNumberBytes = 5;

int HandKindOfLetter(char c) {
  switch (c) {
    case 'P': return hand::kPawn;
    case 'L': return hand::kLance;
    case 'N': return hand::kKnight;
    case 'S': return hand::kSilver;
    case 'G': return hand::kGold;
    case 'B': return hand::kBishop;
    case 'R': return hand::kRook;
    default: return 0;
  }
}

bool ReadSquare(char file, char rank, int& f, int& r) {
  f = file - '0';
  r = rank - 'a' + 1;
  return IsSquare(f, r);
}

Hand& HandOf(ExplorerPosition& p, Side s) { return s == 1 ? p.sente : p.gote; }

}  // namespace

std::optional<ExplorerMove> ReadUsiMove(const ExplorerPosition& before, std::string_view usi) {
  if (usi.size() < 4 || usi.size() > 5) return std::nullopt;
  ExplorerMove m;
  const Side side = before.toMove;
  if (usi[1] == '*') {
    if (usi.size() != 4) return std::nullopt;
    const int h = HandKindOfLetter(usi[0]);
    const Hand& hand = side == 1 ? before.sente : before.gote;
    if (h == 0 || hand[static_cast<std::size_t>(h)] == 0) return std::nullopt;
    m.fromFile = 0;
    m.fromRank = h;
  } else {
    if (!ReadSquare(usi[0], usi[1], m.fromFile, m.fromRank)) return std::nullopt;
    const PieceKind k = before.board[static_cast<std::size_t>(SquareIndex(m.fromFile, m.fromRank))];
    if (!IsValidKind(k) || OwnerOf(k) != side) return std::nullopt;
  }
  if (!ReadSquare(usi[2], usi[3], m.toFile, m.toRank)) return std::nullopt;
  const PieceKind target = before.board[static_cast<std::size_t>(SquareIndex(m.toFile, m.toRank))];
  if (IsValidKind(target) && (OwnerOf(target) == side || m.fromFile == 0)) return std::nullopt;
  if (usi.size() == 5) {
    if (usi[4] != '+' || m.fromFile == 0) return std::nullopt;
    m.promote = true;
  }
  return m;
}

void PlayMove(ExplorerPosition& p, const ExplorerMove& m) {
  const Side side = p.toMove;
  const auto to = static_cast<std::size_t>(SquareIndex(m.toFile, m.toRank));
  if (m.fromFile == 0) {
    const PieceKind own = KindOfHand(static_cast<HandKind>(m.fromRank));
    p.board[to] = static_cast<PieceKind>(side == 1 ? own : own + kind::kSide2Offset);
    --HandOf(p, side)[static_cast<std::size_t>(m.fromRank)];
  } else {
    const auto from = static_cast<std::size_t>(SquareIndex(m.fromFile, m.fromRank));
    const PieceKind captured = p.board[to];
    if (IsValidKind(captured)) ++HandOf(p, side)[HandKindOf(captured)];
    p.board[to] = m.promote ? Promote(p.board[from]) : p.board[from];
    p.board[from] = kind::kEmpty;
  }
  p.toMove = side == 1 ? 2 : 1;
}

std::string JapaneseVariation(const ExplorerPosition& start, const std::vector<std::string>& pv,
                              std::size_t most) {
  ExplorerPosition p = start;
  std::string text;
  MoveRecord previous;
  bool hasPrevious = false;
  for (std::size_t i = 0; i < pv.size() && i < most; ++i) {
    const std::optional<ExplorerMove> m = ReadUsiMove(p, pv[i]);
    if (!m) break;
    const PieceKind kindBefore =
        m->fromFile == 0
            ? static_cast<PieceKind>(KindOfHand(static_cast<HandKind>(m->fromRank)) +
                                     (p.toMove == 1 ? 0 : kind::kSide2Offset))
            : p.board[static_cast<std::size_t>(SquareIndex(m->fromFile, m->fromRank))];
    const Side mover = p.toMove;
    PlayMove(p, *m);
    MoveRecord record;
    record.fromFile = static_cast<std::uint8_t>(m->fromFile);
    record.fromRank = static_cast<std::uint8_t>(m->fromRank);
    record.toFile = static_cast<std::uint8_t>(m->toFile);
    record.toRank = static_cast<std::uint8_t>(m->toRank);
    record.promote = m->promote ? 1 : 0;
    // Move 1 of an even game is sente's, move 2 gote's: the number picks the mark.
    const std::string line = MoveText(mover == 1 ? 1 : 2, 0, '0', p.board, kindBefore, record,
                                      hasPrevious ? &previous : nullptr);
    std::string move = line.size() > kNumberBytes ? line.substr(kNumberBytes) : line;
    while (!move.empty() && move.back() == ' ') move.pop_back();
    text += move;
    previous = record;
    hasPrevious = true;
  }
  return text;
}

std::optional<ExplorerPosition> PositionOfCommand(std::string_view command) {
  constexpr std::string_view kPosition = "position ";
  if (!command.starts_with(kPosition)) return std::nullopt;
  command.remove_prefix(kPosition.size());
  const std::size_t movesAt = command.find(" moves");
  std::string_view base = command.substr(0, movesAt);
  std::optional<ExplorerPosition> p;
  if (base == "startpos") {
    p = HandicapStart(0);
  } else {
    p = ParseSfenPosition(base).position;
  }
  if (!p || movesAt == std::string_view::npos) return p;
  std::string_view rest = command.substr(movesAt + 6);
  while (!rest.empty()) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const std::size_t end = rest.find(' ');
    const std::string_view usi = rest.substr(0, end);
    if (usi.empty()) break;
    const std::optional<ExplorerMove> m = ReadUsiMove(*p, usi);
    if (!m) return std::nullopt;
    PlayMove(*p, *m);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  }
  return p;
}

}  // namespace sorvi
