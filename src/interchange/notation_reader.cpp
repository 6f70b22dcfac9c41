/*
 * Turns spoken KI2 and Morita move tokens into move codes by resolving each one against a private
 * copy of the piece table. ResolveNotationMove strips the mark and blanks and checks for end
 * words. It then reads the destination (or the previous code's destination for 同), the piece kind
 * with an optional 成 before it, and the drop, promotion and direction words. OriginOf finds which
 * piece of that kind can reach the square, using FindCandidates and SelectByDirection, or falls
 * back to an implied drop from hand. PlayOnCopy applies the move, so the state must see every move
 * in order. moveCounter decides the side to move, and previousCode serves the next 同.
 */
#include "interchange/notation_reader.h"

#include <algorithm>

#include "interchange/kif_reader.h"
#include "interchange/sjis_search.h"
#include "interchange/value_readers.h"

namespace sorvi {

namespace {

constexpr std::string_view kTurnMarks[] = {"▲", "△", "▼", "▽", "\xEB\xA7", "\xEB\xA5", "・"};
constexpr std::string_view kFileDigits = "１２３４５６７８９";
constexpr std::string_view kRankNumerals = "一二三四五六七八九";
// Two-byte names at positions 1 to 14 give the PieceKind, and "．" fills the kinds with no
// one-character name here. So 銀 is 7, and 成銀 (7 + 1) is 8.
constexpr std::string_view kPieceNames = "歩と香．桂．銀．金角馬飛竜玉";
constexpr std::string_view kModifiers[] = {"右", "左", "上", "下", "引", "直",
                                           "寄", "行", "入", "打", "成", "不"};
constexpr std::string_view kFullWidthSpace = "　";

bool StartsWithTurnMark(std::string_view s) {
  return std::any_of(std::begin(kTurnMarks), std::end(kTurnMarks),
                     [&](std::string_view m) { return s.starts_with(m); });
}

// Returns the 1-based position of the first two bytes of s among the table's two-byte characters,
// or 0 when they are absent or s is short. For example, "７" in kFileDigits gives 7.
int PositionIn(std::string_view table, std::string_view s) {
  if (s.size() < 2) return 0;
  for (std::size_t i = 0; i + 1 < table.size(); i += 2) {
    if (table.substr(i, 2) == s.substr(0, 2)) return static_cast<int>(i / 2) + 1;
  }
  return 0;
}

// PieceKind 1..14 of a piece name; the single-character promoted names some writers use
// (杏 圭 全) are read as well.
int PieceOfName(std::string_view s) {
  // A "．" match is rejected so that the placeholder never reads as a kind.
  if (const int p = PositionIn(kPieceNames, s); p != 0 && s.substr(0, 2) != "．") return p;
  struct Alt {
    std::string_view name;
    int kind;
  };
  static constexpr Alt kAlternatives[] = {{"龍", 13}, {"王", 14}, {"杏", 4}, {"圭", 6}, {"全", 8}};
  for (const Alt& a : kAlternatives) {
    if (s.starts_with(a.name)) return a.kind;
  }
  return 0;
}

std::string ErrorText(int number) {
  return "ERR:This kifu made a mistake at " + std::to_string(number) + " move.";
}

Board BoardOf(const NotationState& state) {
  Board board{};
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& p = state.pieces[e];
    if (p.active && p.OnBoard() && p.rank >= 1 && p.rank <= 9) {
      board[SquareIndex(p.location, p.rank)] = p.kind;
    }
  }
  return board;
}

Side SideToMove(const NotationState& state) {
  // In an even game side 1 moves on even counts; in any handicap game the order flips and side 2
  // moves first.
  const bool even = state.moveCounter % 2 == 0;
  if (state.handicap == '0') return even ? 1 : 2;
  return even ? 2 : 1;
}

int DirectionOf(Square from, Square to) {
  // Numbers the origin's direction as in DirectionMask. From (3,8) to (4,7), the lower file gives
  // column 0 and the higher rank gives row 1, so the result is 1, right-behind.
  const int column = from.file < to.file ? 0 : from.file == to.file ? 3 : 6;
  const int row = from.rank > to.rank ? 1 : from.rank == to.rank ? 2 : 3;
  return column + row;
}

void RaiseModifier(std::string_view modifier, bool horseOrDragon, DirectionMask& mask, bool& left) {
  // The mask holds counts rather than flags, so a direction named by two words reaches 2. For 右上,
  // 右 raises 1, 2, 3 and 上 raises 1, 4, 7, leaving 1 as the only direction at 2. For a horse or
  // dragon, 右 and 左 also take the straight column.
  const auto raise = [&](std::initializer_list<int> positions) {
    for (int p : positions) ++mask[p];
  };
  if (modifier == "右") {
    horseOrDragon ? raise({1, 2, 3, 4, 5, 6}) : raise({1, 2, 3});
  } else if (modifier == "左") {
    horseOrDragon ? raise({4, 5, 6, 7, 8, 9}) : raise({7, 8, 9});
    left = true;
  } else if (modifier == "上" || modifier == "行" || modifier == "入") {
    raise({1, 4, 7});
  } else if (modifier == "下" || modifier == "引") {
    raise({3, 6, 9});
  } else if (modifier == "直") {
    raise({4});
  } else if (modifier == "寄") {
    raise({2, 8});
  }
}

// Plays a resolved code on the reader's pieces; false when no piece can make it.
bool PlayOnCopy(NotationState& state, Side side, Square from, Square to, bool promote) {
  int mover = 0;
  // File 0 marks a drop, with the hand kind in rank. The hand is searched from the highest entry
  // down, a board square from the lowest entry up.
  if (from.file == 0) {
    const std::uint8_t hand = side == 1 ? location::kSide1Hand : location::kSide2Hand;
    for (int e = kPieceCount; e >= 1 && mover == 0; --e) {
      const PieceEntry& p = state.pieces[e];
      if (p.active && p.location == hand && p.rank == from.rank) mover = e;
    }
  } else {
    for (int e = 1; e <= kPieceCount && mover == 0; ++e) {
      const PieceEntry& p = state.pieces[e];
      if (p.active && p.location == from.file && p.rank == from.rank) mover = e;
    }
  }
  if (mover == 0) return false;
  // Any other piece on the destination goes to the mover's hand, its kind changed by HandKindOf
  // and CapturedKind.
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& p = state.pieces[e];
    if (e == mover || !p.active || p.location != to.file || p.rank != to.rank) continue;
    p.location = side == 1 ? location::kSide1Hand : location::kSide2Hand;
    p.rank = HandKindOf(p.kind);
    p.kind = CapturedKind(p.kind);
  }
  PieceEntry& m = state.pieces[mover];
  m.location = static_cast<std::uint8_t>(to.file);
  m.rank = static_cast<std::uint8_t>(to.rank);
  // A promotion asked for on a kind that cannot promote is ignored.
  if (promote && IsPromotable(m.kind)) m.kind = Promote(m.kind);
  return true;
}

bool HasInHand(const NotationState& state, Side side, HandKind kind) {
  const std::uint8_t hand = side == 1 ? location::kSide1Hand : location::kSide2Hand;
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& p = state.pieces[e];
    if (p.active && p.location == hand && p.rank == kind) return true;
  }
  return false;
}

// The origin of a board move named by kind, with the modifiers read; {0,0} when none.
Square OriginOf(const NotationState& state, Side side, Square to, PieceKind kind,
                const DirectionMask& mask, bool left) {
  const Board board = BoardOf(state);
  std::vector<Square> named;
  // Only candidates of exactly the named kind count, side offset included.
  for (const Square& c : FindCandidates(state, side, to)) {
    if (board[SquareIndex(c.file, c.rank)] == kind) named.push_back(c);
  }
  // SelectByDirection returns the first allowed candidate, and the list runs from low file to
  // high. Reversing it for sente with 左, and for gote without 左, puts first the side that 左 names,
  // or else the mover's right.
  if ((side == 1 && left) || (side == 2 && !left)) std::reverse(named.begin(), named.end());
  if (named.empty()) {
    const HandKind h = HandKindOf(kind);
    // With no board piece of that kind, an unpromoted non-king kind held in hand is read as a drop
    // written without 打; otherwise there is no origin.
    if (!IsPromoted(kind) && h != hand::kKing && HasInHand(state, side, h)) return {0, h};
    return {0, 0};
  }
  // A single candidate is taken whatever the direction words say.
  if (named.size() == 1) return named.front();
  return SelectByDirection(side, to, named, mask);
}

}  // namespace

NotationState StartNotation(const Position& start, char handicap) {
  NotationState state;
  state.pieces = start.pieces;
  state.handicap = handicap;
  return state;
}

std::vector<Square> FindCandidates(const NotationState& state, Side side, Square destination) {
  const Board board = BoardOf(state);
  std::vector<Square> out;
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const PieceKind k = board[SquareIndex(file, rank)];
      if (k == 0 || OwnerOf(k) != side) continue;
      if (IsMoveShapeLegal({file, rank}, destination, k, board)) out.push_back({file, rank});
    }
  }
  return out;
}

Square SelectByDirection(Side side, Square destination, const std::vector<Square>& candidates,
                         DirectionMask mask) {
  if (side == 2) {
    const DirectionMask m = mask;
    // Gote's mask is turned to sente's view: position k takes the count of position 10 - k, so
    // gote's right-behind (1) becomes 9.
    for (int k = 1; k <= 9; ++k) mask[k] = m[10 - k];
  }
  std::array<bool, 10> allowed{};
  int agreed = 0;
  for (int k = 1; k <= 9; ++k) {
    // The highest direction named twice, if there is one, is the only one allowed; otherwise every
    // named direction is. An all-zero mask allows none, so several candidates with no direction
    // word give no origin.
    if (mask[k] >= 2) agreed = k;
  }
  for (int k = 1; k <= 9; ++k) allowed[k] = agreed != 0 ? k == agreed : mask[k] >= 1;
  for (const Square& c : candidates) {
    if (allowed[DirectionOf(c, destination)]) return c;
  }
  return {0, 0};
}

std::string ResolveNotationMove(std::string_view token, NotationState& state) {
  std::string t;
  if (StartsWithTurnMark(token)) token.remove_prefix(2);
  for (std::size_t i = 0; i < token.size(); i += SjisCharLength(token, i)) {
    if (token.substr(i, 2) != kFullWidthSpace) t.append(token.substr(i, SjisCharLength(token, i)));
  }
  if (SjisContains(t, "投了")) return "end:0";
  if (SjisContains(t, "千日手")) return "end:1";
  if (SjisContains(t, "持将棋")) return "end:2";
  if (SjisContains(t, "中断")) return "end: ";

  const Side side = SideToMove(state);
  std::string_view rest = t;
  Square to;
  // 同 takes its destination from bytes 2 and 3 of the previous code. Before any code exists, the
  // square is {0,0} and the move ends as an error.
  if (rest.starts_with("同")) {
    const std::string& p = state.previousCode;
    to = p.size() >= 4 ? Square{p[2] - '0', p[3] - '0'} : Square{0, 0};
    rest.remove_prefix(2);
  } else {
    to.file = PositionIn(kFileDigits, rest);
    to.rank = PositionIn(kRankNumerals, rest.substr(std::min<std::size_t>(2, rest.size())));
    // A rank written as a full-width digit, as in ７６歩, is read as well.
    if (to.rank == 0)
      to.rank = PositionIn(kFileDigits, rest.substr(std::min<std::size_t>(2, rest.size())));
    rest.remove_prefix(std::min<std::size_t>(4, rest.size()));
  }
  int added = 0;
  // A leading 成 raises the named unpromoted kind to its promoted one.
  if (rest.starts_with("成")) {
    added = 1;
    rest.remove_prefix(2);
  }
  int kind = PieceOfName(rest);
  if (kind != 0) kind += added;
  if (kind != 0 && side == 2) kind += kind::kSide2Offset;
  // Two bytes are dropped for the piece name even when no name was read.
  rest.remove_prefix(std::min<std::size_t>(2, rest.size()));

  const bool drop = SjisContains(rest, "打");
  bool promote = false;
  DirectionMask mask{};
  bool left = false;
  if (!drop) {
    std::string r(rest);
    // 不成 is removed first so that its 成 is not read as a promotion; after that, one 成 anywhere in
    // the rest sets promote.
    if (const std::size_t at = SjisFind(r, "不成"); at != std::string::npos) r.erase(at, 4);
    if (const std::size_t at = SjisFind(r, "成"); at != std::string::npos) {
      promote = true;
      r.erase(at, 2);
    }
    const bool horseOrDragon = BaseKind(kind) == kind::kHorse || BaseKind(kind) == kind::kDragon;
    // Direction words are read from the start of what remains and stop at the first other
    // character.
    for (std::string_view s = r; s.size() >= 2;) {
      const auto m = std::find(std::begin(kModifiers), std::end(kModifiers), s.substr(0, 2));
      if (m == std::end(kModifiers)) break;
      RaiseModifier(*m, horseOrDragon, mask, left);
      s.remove_prefix(2);
    }
  }
  // A bad destination reports the current count, since the counter has not moved yet; later errors
  // report the count that includes this move.
  if (!IsSquare(to.file, to.rank)) return ErrorText(state.moveCounter);

  Square from{0, 0};
  if (kind != 0) {
    from = drop ? Square{0, HandKindOf(static_cast<PieceKind>(kind))}
                : OriginOf(state, side, to, static_cast<PieceKind>(kind), mask, left);
  }
  ++state.moveCounter;
  if (from.rank == 0) return ErrorText(state.moveCounter);
  // Drops never carry the promotion mark. previousCode changes only when the code is made and
  // played on the copy.
  const std::string code = MoveCodeOf(from, to, promote && from.file != 0 ? '+' : ' ');
  if (code.empty() || !PlayOnCopy(state, side, from, to, promote && from.file != 0)) {
    return ErrorText(state.moveCounter);
  }
  state.previousCode = code;
  return code;
}

}  // namespace sorvi
