/*
 * Builds the mate solver's message texts, which use \r to separate lines; most of them start with
 * one.
 */
#include "matesolver/tume_messages.h"

#include "matesolver/tume_board.h"

namespace sorvi {
namespace {

// Bytes of the move number and comment mark before the side mark, and the length
// quoted from there.
constexpr std::size_t kSideMarkAt = 5;
constexpr std::size_t kQuotedBytes = 16;

// Any target other than kTargetSide1 names 後手.
const char* SideName(int target) { return target == kTargetSide1 ? "先手" : "後手"; }

}  // namespace

std::string TumeKingMissingText(int target) {
  return std::string("\r") + SideName(target) + "玉が盤上にありません！";
}

std::string TumeKingsDoubledText(int target) {
  return std::string("\r") + SideName(target) + "玉が２枚あります！";
}

std::string TumeCancelledText() {
  return "詰将棋思考を中止しました！\r\r詰将棋用メモリの解放のために\r"
         "多少時間が掛かる場合があります。\rその場合はしばらくお待ち下さい。";
}

std::string TumeInCheckText() { return "\r現在王手の局面です！"; }

std::string TumeFoundText(int depth, std::string_view moveText) {
  const std::string_view quoted =
      moveText.size() > kSideMarkAt ? moveText.substr(kSideMarkAt, kQuotedBytes) : "";
  return "\r" + std::to_string(depth) + "手で詰みました！\r\r第１手： " + std::string(quoted);
}

std::string TumeNotMatedText(int tumeTesu) {
  return "\r" + std::to_string(tumeTesu) + "手以内では詰みませんでした！";
}

std::string TumeNoMateFoundText() { return "\r詰みを見つけられませんでした！"; }

}  // namespace sorvi
