/*
 * Builds and reads the 40-entry piece table of a position and derives the board, the
 * square-to-entry map and the hands from it. Each setup routine writes entries in `pieces` and
 * then calls RebuildBoard, the only routine here that fills `board`, `squareEntry` and the hands,
 * so code that edits entries directly must call it too before reading them. SetUpFromPositionText
 * starts from SetUpForEditing's full piece box and takes every piece it places out of that box, so
 * a text can never use more pieces than the set holds. PositionTextBody writes the same layout
 * back from the derived board and hands.
 */
#include "model/position.h"

#include <algorithm>
#include <initializer_list>
#include <array>

namespace sorvi {

namespace {

// Kinds and squares of entries 1..20 in the start position; entry k + 20 mirrors entry k.
constexpr std::array<PieceKind, 21> kStartKind = {0,  14, 9, 9, 7, 7, 5, 5, 3, 3, 10,
                                                  12, 1,  1, 1, 1, 1, 1, 1, 1, 1};
// File of each back-rank entry 1..11, indexed by entry number: entry 2 stands on file 6, entry 11
// on file 2; index 0 is unused.
constexpr std::array<std::uint8_t, 12> kBackFile = {0, 5, 6, 4, 7, 3, 8, 2, 9, 1, 8, 2};

// An inclusive run of entry numbers; the default first 0, last -1 is empty, so a removal with one
// run leaves its second run doing nothing.
struct EntryRange {
  int first = 0, last = -1;
};
struct Removal {
  char code;
  EntryRange a, b;
};

// Side-2 entries each handicap removes from play.
constexpr std::array<Removal, 14> kRemovals = {{
    {'1', {28, 28}, {}},
    {'2', {30, 30}, {}},
    {'3', {31, 31}, {}},
    {'4', {28, 28}, {31, 31}},
    {'5', {30, 31}, {}},
    {'6', {28, 31}, {}},
    {'7', {26, 31}, {}},
    {'8', {24, 31}, {}},
    {'9', {22, 31}, {}},
    {'X', {22, 40}, {}},
    {'Y', {29, 29}, {}},
    {'Z', {22, 31}, {35, 40}},
    {'A', {22, 22}, {24, 31}},
    {'B', {23, 23}, {24, 31}},
}};

// The position of a character in this string is the count it stands for, so '0'..'9' mean 0..9 and
// 'A'..'I' mean 10..18.
constexpr std::string_view kHandDigits = "0123456789ABCDEFGHI";

// Piece character of a position text for a base kind 1..14.
constexpr std::array<char, 15> kPieceChar = {'0', '8', 'H', '7', 'G', '6', 'F', '5',
                                             'E', '4', '3', 'C', '2', 'B', '1'};

// Returns 0 for any character that names no piece, which SetUpFromPositionText reads as an empty
// square.
PieceKind KindOfPieceChar(char c) {
  bool promoted = false;
  // Promoted pieces use the characters 16 above the unpromoted ones, so 'H' (0x48) minus 16 is
  // '8', read as a promoted pawn.
  if (c >= '9') {
    c = static_cast<char>(c - 16);
    promoted = true;
  }
  PieceKind k = 0;
  switch (c) {
    case '1': k = kind::kKing; break;
    case '2': k = kind::kRook; break;
    case '3': k = kind::kBishop; break;
    case '4': k = kind::kGold; break;
    case '5': k = kind::kSilver; break;
    case '6': k = kind::kKnight; break;
    case '7': k = kind::kLance; break;
    case '8': k = kind::kPawn; break;
    default: return 0;
  }
  return promoted ? Promote(k) : k;
}

// An unknown character counts as 0, so that hand simply stays empty.
int HandCountOf(char c) {
  const auto at = kHandDigits.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

// Lowest-numbered entry in the piece box holding that HandKind, or 0.
int TakeFromBox(Position& p, HandKind h) {
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = p.pieces[e];
    if (pe.active && pe.location == location::kPieceBox && pe.rank == h) return e;
  }
  return 0;
}

}  // namespace

// Inactive entries and entries in the piece box (location 20) appear nowhere; a hand entry counts
// only for rank 1..8 and a board entry only for rank 1..9. If two entries share a square, the
// higher-numbered one is what `board` and `squareEntry` hold.
void Position::RebuildBoard() {
  board.fill(0);
  squareEntry.fill(0);
  senteHand.fill(0);
  goteHand.fill(0);
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = pieces[e];
    if (!pe.active) continue;
    if (pe.location == location::kSide1Hand && pe.rank >= 1 && pe.rank <= 8) {
      ++senteHand[pe.rank];
    } else if (pe.location == location::kSide2Hand && pe.rank >= 1 && pe.rank <= 8) {
      ++goteHand[pe.rank];
    } else if (pe.OnBoard() && pe.rank >= 1 && pe.rank <= 9) {
      board[SquareIndex(pe.location, pe.rank)] = pe.kind;
      squareEntry[SquareIndex(pe.location, pe.rank)] = static_cast<std::uint8_t>(e);
    }
  }
}

// Entries 1..20 get side 1's start squares and each entry e + 20 gets the square turned half
// round, e.g. entry 1 on 5九 gives entry 21 on file 10 - 5 = 5, rank 10 - 9 = 1.
void Position::SetUpStandard(char handicapCode) {
  for (int e = 1; e <= 20; ++e) {
    PieceEntry& own = pieces[e];
    own.active = 1;
    own.kind = kStartKind[e];
    // Entries 1..9 stand on rank 9 and entries 10 and 11 on rank 8; the pawns 12..20 fill rank 7
    // from file 21 - 12 = 9 down to file 21 - 20 = 1.
    if (e <= 11) {
      own.location = kBackFile[e];
      own.rank = e <= 9 ? 9 : 8;
    } else {
      own.location = static_cast<std::uint8_t>(21 - e);
      own.rank = 7;
    }
    PieceEntry& other = pieces[e + 20];
    other.active = 1;
    other.kind = static_cast<PieceKind>(own.kind + kind::kSide2Offset);
    other.location = static_cast<std::uint8_t>(10 - own.location);
    other.rank = static_cast<std::uint8_t>(10 - own.rank);
  }
  // Only the entry whose code matches is applied; an unknown code, or '0', keeps all 40 pieces.
  for (const Removal& r : kRemovals) {
    if (r.code != handicapCode) continue;
    for (const EntryRange& range : {r.a, r.b}) {
      for (int e = range.first; e <= range.last; ++e) pieces[e].active = 0;
    }
  }
  if (handicapCode == 'Z') {  // 歩三兵: three pawns in the giver's hand
    // Entries 32..34 are moved off the board into side 2's hand; their kind stays the side-2 pawn
    // kind they got from the mirroring above.
    for (int e = 32; e <= 34; ++e) {
      pieces[e].active = 1;
      pieces[e].location = location::kSide2Hand;
      pieces[e].rank = hand::kPawn;
    }
  }
  RebuildBoard();
}

// The piece box keeps a HandKind in `rank`, which is how TakeFromBox finds a piece of a wanted
// kind.
void Position::SetUpForEditing() {
  for (int e = 1; e <= kPieceCount; ++e) {
    PieceEntry& pe = pieces[e];
    pe.active = 1;
    // Box pieces all carry side-1 kinds, since entry e + 20 copies the kind of entry e; only the
    // side-2 king is given its own kind below.
    pe.kind = e <= 20 ? kStartKind[e] : kStartKind[e - 20];
    pe.location = location::kPieceBox;
    pe.rank = HandKindOf(pe.kind);
  }
  pieces[21].kind = kind::kKing + kind::kSide2Offset;
  pieces[1].location = 5;
  pieces[1].rank = 9;
  pieces[21].location = 5;
  pieces[21].rank = 1;
  RebuildBoard();
}

bool Position::SetUpFromPositionText(std::string_view text) {
  // The length check comes before any change, so a short text leaves the position as it was.
  if (text.size() < kPositionTextPrefix + kPositionTextBody) return false;
  const std::string_view body = text.substr(kPositionTextPrefix, kPositionTextBody);
  SetUpForEditing();
  // The kings go back into the box too, so that they are placed from the text like any other piece
  // and may be missing from it.
  for (int e : {1, 21}) {
    pieces[e].location = location::kPieceBox;
    pieces[e].rank = hand::kKing;
    pieces[e].kind = kind::kKing;
  }
  // Square i of the text runs along each rank from file 9 to file 1: i = 0 is 9一, i = 8 is 1一, i =
  // 80 is 1九.
  for (int i = 0; i < 81; ++i) {
    PieceKind k = KindOfPieceChar(body[i]);
    const char owner = body[81 + i];
    if (k == 0 || (owner != '1' && owner != '2')) continue;
    if (owner == '2') k = static_cast<PieceKind>(k + kind::kSide2Offset);
    // The box entry whose rank equals HandKindOf(k) is taken; when the box holds no more of that
    // kind the square is left empty.
    const int e = TakeFromBox(*this, HandKindOf(k));
    if (e == 0) continue;  // no such piece left: the square stays empty
    pieces[e].kind = k;
    pieces[e].location = static_cast<std::uint8_t>(9 - i % 9);
    pieces[e].rank = static_cast<std::uint8_t>(i / 9 + 1);
  }
  // Characters 162..169 are side 1's hand and 170..177 side 2's, each group running from HandKind
  // 8 down to 1; a count beyond the pieces left in the box is cut at the first empty take.
  for (int i = 0; i < 16; ++i) {
    const auto h = static_cast<HandKind>(8 - i % 8);
    const bool side2 = i >= 8;
    for (int n = HandCountOf(body[162 + i]); n > 0; --n) {
      const int e = TakeFromBox(*this, h);
      if (e == 0) break;
      // The entry's rank already equals h because TakeFromBox matched it, so only kind and
      // location change.
      pieces[e].kind = KindOfHand(h);
      if (side2) pieces[e].kind = static_cast<PieceKind>(pieces[e].kind + kind::kSide2Offset);
      pieces[e].location = side2 ? location::kSide2Hand : location::kSide1Hand;
    }
  }
  RebuildBoard();
  return true;
}

// Unset characters stay '0', so an empty square reads '0' as piece and owner.
std::string Position::PositionTextBody() const {
  std::string out(kPositionTextBody, '0');
  for (int i = 0; i < 81; ++i) {
    const PieceKind k = board[SquareIndex(9 - i % 9, i / 9 + 1)];
    if (!IsValidKind(k)) continue;
    out[i] = kPieceChar[BaseKind(k)];
    out[81 + i] = OwnerOf(k) == 1 ? '1' : '2';
  }
  for (int i = 0; i < 8; ++i) {
    const int h = 8 - i;
    // Counts above 18 are written as 'I', the last digit of kHandDigits.
    out[162 + i] = kHandDigits[std::min<int>(senteHand[h], 18)];
    out[170 + i] = kHandDigits[std::min<int>(goteHand[h], 18)];
  }
  return out;
}

}  // namespace sorvi
