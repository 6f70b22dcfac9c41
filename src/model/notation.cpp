#include "model/notation.h"

#include <array>
#include <cstdio>

#include "model/disambiguation.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

// Literals are Shift-JIS, two bytes a character.
constexpr std::size_t kCharBytes = 2;
constexpr char kFullWidthDigits[] = "１２３４５６７８９";
constexpr char kRankKanji[] = "一二三四五六七八九";
constexpr char kSameSquare[] = "同　";
// Bytes of the move number, the comment mark and the side mark.
constexpr std::size_t kPrefixBytes = 7;

// Cuts to at most maxBytes without leaving the first half of a double-byte character.
void CutShiftJis(std::string& text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    // IsLeadByte decides whether this character takes two bytes, so a character that would cross
    // maxBytes is dropped whole.
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  text.resize(end);
}

std::string Destination(const MoveRecord& move) {
  if (!IsSquare(move.toFile, move.toRank)) return "？？";
  // Each table entry is two bytes, so file 7 starts at byte 12 of the digits and rank 6 at byte 10
  // of the kanji, giving ７六.
  std::string text(kFullWidthDigits + (move.toFile - 1) * kCharBytes, kCharBytes);
  text.append(kRankKanji + (move.toRank - 1) * kCharBytes, kCharBytes);
  return text;
}

bool InPromotionZone(Side side, int rank) { return (side == 1 ? rank : 10 - rank) <= 3; }

bool NeedsUnpromotedWord(Side side, PieceKind kindBefore, const MoveRecord& move) {
  if (move.promote != 0 || move.IsDrop() || !IsPromotable(kindBefore)) return false;
  // This matches where PromotionOption allows promotion: the origin or the destination is in the
  // mover's zone. Drops return false earlier because their fromRank holds a HandKind.
  return InPromotionZone(side, move.fromRank) || InPromotionZone(side, move.toRank);
}

}  // namespace

std::string PieceName(PieceKind kind) {
  static constexpr std::array<const char*, 15> kNames{
      "", "歩", "と", "香", "成香", "桂", "成桂", "銀", "成銀", "金", "角", "馬", "飛", "竜", "玉"};
  // Indexing by BaseKind gives both sides the same name; index 0 is reached only by an invalid
  // kind, which returns "" anyway.
  return IsValidKind(kind) ? kNames[BaseKind(kind)] : "";
}

std::string MoveText(int moveNumber, int firstMoverOffset, char handicap, const Board& boardAfter,
                     PieceKind kindBefore, const MoveRecord& move, const MoveRecord* previous) {
  const Side side = SideOfMove(moveNumber, firstMoverOffset, handicap);
  char number[16];
  // For example, move 1 becomes "001"; the number, the two-byte comment mark and the two-byte side
  // mark make up kPrefixBytes.
  std::snprintf(number, sizeof number, "%03d", moveNumber);
  std::string text = number;
  text += move.commentNumber != 0 ? "* " : "  ";
  text += side == 1 ? "▲" : "△";

  // 同 needs a previous move to the same square; move 1 never gets it, even when previous is
  // passed.
  const bool sameSquare = moveNumber >= 2 && previous != nullptr &&
                          previous->toFile == move.toFile && previous->toRank == move.toRank;
  text += sameSquare ? kSameSquare : Destination(move);
  text += PieceName(kindBefore);
  text += DisambiguationSuffix(boardAfter, kindBefore, side, {move.fromFile, move.fromRank},
                               {move.toFile, move.toRank});
  if (move.promote != 0) {
    text += "成";
  } else if (NeedsUnpromotedWord(side, kindBefore, move)) {
    text += "不成";
  }

  CutShiftJis(text, kMoveTextMaxBytes);
  // 同　歩 keeps its space; anything longer after 同 (同成銀, 同銀右, 同歩成) drops it.
  const std::size_t sameLength = sizeof kSameSquare - 1;
  if (text.size() >= kPrefixBytes + sameLength + 3 &&
      text.compare(kPrefixBytes, sameLength, kSameSquare) == 0) {
    text.erase(kPrefixBytes + kCharBytes, kCharBytes);
  }
  return text;
}

std::string ResultLine(int moveCount, char handicap, char resultCode) {
  static constexpr std::array<const char*, 9> kEven{"まで",         "まで先手勝ち", "まで後手勝ち",
                                                    "まで千日手",   "まで持将棋",   "以下先手勝ち",
                                                    "以下後手勝ち", "以下千日手",   "以下持将棋"};
  static constexpr std::array<const char*, 9> kHandicap{
      "まで",         "まで下手勝ち", "まで上手勝ち", "まで千日手", "まで持将棋",
      "以下下手勝ち", "以下上手勝ち", "以下千日手",   "以下持将棋"};
  // A code outside '1'..'8' falls back to index 0, plain まで; for example 150 moves, handicap '3'
  // and code '2' give "150手まで上手勝ち".
  const int code = resultCode >= '1' && resultCode <= '8' ? resultCode - '0' : 0;
  return std::to_string(moveCount) + "手" + (handicap == '0' ? kEven : kHandicap)[code];
}

std::string ResultName(int index, bool handicapGame) {
  static constexpr std::array<const char*, 9> kEven{"勝敗未登録", "先手勝ち", "後手勝ち",
                                                    "千日手",     "持将棋",   "先手勝ち",
                                                    "後手勝ち",   "千日手",   "持将棋"};
  static constexpr std::array<const char*, 9> kHandicap{"勝敗未登録", "下手勝ち", "上手勝ち",
                                                        "千日手",     "持将棋",   "下手勝ち",
                                                        "上手勝ち",   "千日手",   "持将棋"};
  if (index < 0 || index > 8) return "不明";
  return (handicapGame ? kHandicap : kEven)[index];
}

std::string ResultShortName(int index, bool /*handicapGame*/) {
  static constexpr std::array<const char*, 9> kNames{
      "未登録", "▲勝ち", "△勝ち", "千日手", "持将棋", "▲勝ち", "△勝ち", "千日手", "持将棋"};
  // handicapGame is ignored, so both kinds of game get the ▲/△ wording.
  if (index < 0 || index > 8) return "不　明";
  return kNames[index];
}

std::string ResultEndingWord(int index, bool /*handicapGame*/) {
  static constexpr std::array<const char*, 9> kWords{"中断", "投了", "投了",   "千日手", "持将棋",
                                                     "中断", "中断", "千日手", "持将棋"};
  // An out-of-range index gives 中断 here, where the other two functions give a 不明 text.
  if (index < 0 || index > 8) return "中断";
  return kWords[index];
}

}  // namespace sorvi
