/*
 * Turns a game's position into text lines: two name lines, the board, a move-number line and, when
 * there is one, a side-to-move line. PositionTextLines picks one of two board layouts. The
 * standard layout draws each square with a character from a table and puts the hands on two lines
 * below the board. The external layout builds each side's hand as a nine-row column of four-byte
 * cells, with side 2's column to the left of each rank and side 1's to the right. Both layouts
 * give rank 1 first and, within a rank, file 9 first.
 */
#include "interchange/position_text_writer.h"

#include <array>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr int kRanks = 9;

// Hand kinds in the order the texts list them: 飛 角 金 銀 桂 香 歩.
constexpr std::array<HandKind, 7> kHandOrder{hand::kRook,   hand::kBishop, hand::kGold,
                                             hand::kSilver, hand::kKnight, hand::kLance,
                                             hand::kPawn};

// --- standard characters ------------------------------------------------------------

std::string StandardCell(PieceKind k) {
  // The table is indexed by BaseKind, so its order must follow the kind:: values, and an invalid
  // kind draws entry 0. Each cell is a one-byte owner mark ("v" for side 2, a blank otherwise)
  // followed by one character.
  static constexpr std::array<const char*, 15> kNames{
      "・", "歩", "と", "香", "杏", "桂", "圭", "銀", "全", "金", "角", "馬", "飛", "龍", "玉"};
  if (!IsValidKind(k)) return std::string(" ") + kNames[0];
  return (OwnerOf(k) == 2 ? "v" : " ") + std::string(kNames[BaseKind(k)]);
}

// 2 -> "二", 18 -> "十八".
std::string KanjiCount(int n) {
  static constexpr std::array<const char*, 10> kDigits{"",   "一", "二", "三", "四",
                                                       "五", "六", "七", "八", "九"};
  // Only counts from 2 up reach here. 10 gives "十" alone because entry 0 is empty, and 19 gives
  // "十九".
  if (n < 10) return kDigits[static_cast<std::size_t>(n)];
  return "十" + std::string(kDigits[static_cast<std::size_t>(n % 10)]);
}

std::string StandardHandLine(const std::string& label, const std::array<std::uint8_t, 9>& hand) {
  // The table is indexed by the hand kind's value, not by its place in kHandOrder. Each kind
  // present adds its character, its count when it is 2 or more, and a blank. One rook and two
  // pawns give the label + "飛 歩二 ", and an empty hand leaves only the label.
  static constexpr std::array<const char*, 8> kHandNames{"",   "歩", "香", "桂",
                                                         "銀", "金", "角", "飛"};
  std::string line = label;
  for (HandKind h : kHandOrder) {
    const int count = hand[h];
    if (count == 0) continue;
    line += kHandNames[h];
    if (count >= 2) line += KanjiCount(count);
    line += " ";
  }
  return line;
}

void AddStandardBoard(const Position& pos, bool handicapGame, std::vector<std::string>& lines) {
  for (int rank = 1; rank <= kRanks; ++rank) {
    std::string line = "|";
    // File 9 comes first on each line, file 1 last.
    for (int file = 9; file >= 1; --file) line += StandardCell(pos.At(file, rank));
    lines.push_back(std::move(line));
  }
  // Side 1's hand line comes before side 2's, and both follow the nine ranks.
  lines.push_back(StandardHandLine(SideWord(1, handicapGame) + "持駒：", pos.senteHand));
  lines.push_back(StandardHandLine(SideWord(2, handicapGame) + "持駒：", pos.goteHand));
}

// --- external characters --------------------------------------------------------------

// A character of the user-defined range: 0xF040 is the lead byte 0xF0, the trail 0x40.
std::string External(int code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

constexpr int kTopRow = 0xF040;
constexpr int kRankCharacter = 0xF04A;
constexpr int kHandHeading = 0xF054;  // side 2: + 1
constexpr int kEmptySquare = 0xF093;

int ExternalHandPiece(HandKind h) {
  switch (h) {
    case hand::kRook:
      return 0xF078;
    case hand::kBishop:
      return 0xF074;
    case hand::kGold:
      return 0xF070;
    case hand::kSilver:
      return 0xF06C;
    case hand::kKnight:
      return 0xF068;
    case hand::kLance:
      return 0xF064;
    default:
      return 0xF060;
  }
}

// Side 1's 歩 .. 金 run from 0xF080, 角 .. 玉 from 0xF094, two codes apart; side 2's
// piece is the next code.
std::string ExternalCell(PieceKind k) {
  // An empty or invalid square draws kEmptySquare.
  if (!IsValidKind(k)) return External(kEmptySquare);
  const int base = BaseKind(k);
  // Kinds up to kind::kGold count from kind::kPawn and the rest from kind::kBishop, each kind two
  // codes above the one before it; a side-2 piece then adds 1.
  const int code =
      base <= kind::kGold ? 0xF080 + 2 * (base - kind::kPawn) : 0xF094 + 2 * (base - kind::kBishop);
  return External(code + (OwnerOf(k) == 2 ? 1 : 0));
}

// The four-byte cells of one side's hand column, row 1 at the top as side 1 reads it.
std::array<std::string, kRanks> HandColumn(const std::array<std::uint8_t, 9>& hand, int side) {
  const int sideOffset = side == 2 ? 1 : 0;
  std::array<std::string, kRanks> rows;
  // Every cell is four bytes, a two-byte character plus two bytes of blank or count, so the board
  // stays aligned. Row 0 stays blank and row 1 holds the heading. The kinds present fill rows from
  // 2 in kHandOrder, so all seven kinds end at row 8.
  rows.fill("    ");
  rows[1] = External(kHandHeading + sideOffset) + "  ";
  std::size_t row = 2;
  for (HandKind h : kHandOrder) {
    const int count = hand[h];
    if (count == 0) continue;
    std::string cell = External(ExternalHandPiece(h) + sideOffset);
    // Three pawns give the piece character then "3 ", and twelve give it then "12".
    if (count == 1) {
      cell += "  ";
    } else if (count < 10) {
      cell += std::to_string(count) + " ";
    } else {
      cell += std::to_string(count);
    }
    rows[row++] = std::move(cell);
  }
  return rows;
}

void AddExternalBoard(const Position& pos, std::vector<std::string>& lines) {
  // The top line is two blanks, the ten consecutive codes from kTopRow, then two blanks.
  std::string top = "  ";
  for (int i = 0; i < 10; ++i) top += External(kTopRow + i);
  lines.push_back(top + "  ");
  const std::array<std::string, kRanks> sente = HandColumn(pos.senteHand, 1);
  const std::array<std::string, kRanks> gote = HandColumn(pos.goteHand, 2);
  for (int rank = 1; rank <= kRanks; ++rank) {
    // Side 2's column reads upward: its heading stands beside rank 8.
    std::string line = gote[static_cast<std::size_t>(kRanks - rank)];
    for (int file = 9; file >= 1; --file) line += ExternalCell(pos.At(file, rank));
    // The rank characters are consecutive codes from kRankCharacter, one per rank.
    line += External(kRankCharacter + rank - 1);
    line += sente[static_cast<std::size_t>(rank - 1)];
    lines.push_back(std::move(line));
  }
}

}  // namespace

std::vector<std::string> PositionTextLines(const TKifData& game, const WriterHeader& header,
                                           const PositionTextRequest& request) {
  // Only a stored game can be marked as a handicap game, and a handicap code of '0' counts as
  // none.
  const bool handicapGame = request.databaseGame && game.handicap != '0';
  // Moves played on the record leave the hands to be derived again.
  Position pos = game.pos;
  // The copy is rebuilt, so the game passed in keeps its own position.
  pos.RebuildBoard();
  std::vector<std::string> lines;
  lines.push_back(SideWord(1, handicapGame) + "：" +
                  (request.databaseGame ? TrimFullWidth(header.sente) : std::string()));
  lines.push_back(SideWord(2, handicapGame) + "：" +
                  (request.databaseGame ? TrimFullWidth(header.gote) : std::string()));
  if (request.externalCharacters) {
    AddExternalBoard(pos, lines);
  } else {
    AddStandardBoard(pos, handicapGame, lines);
  }
  const int moveNumber = request.databaseGame ? game.currentMove : 0;
  lines.push_back("手数=" + std::to_string(moveNumber) + " まで");
  // The side named is the one of the next move, currentMove + 1; at move 0 it is SideOfMove(1).
  const std::string side =
      request.databaseGame ? SideWord(game.SideOfMove(game.currentMove + 1), handicapGame) + "番"
                           : request.sideText;
  // An empty sideText during editing leaves the side line out, so the lines then end with the move
  // line.
  if (!side.empty()) lines.push_back(side);
  return lines;
}

}  // namespace sorvi
