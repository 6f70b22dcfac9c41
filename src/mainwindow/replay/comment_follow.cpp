/*
 * Picks the comment the automatic comment window shows for the list selection, finds where that
 * target's comment and time are stored, trims the stored text, and builds the window's information
 * line. The functions share no state: AutoCommentTarget yields a target that CommentSourceOf and
 * CommentInfoLine take as input.
 */
#include "mainwindow/replay/comment_follow.h"

#include <algorithm>
#include <cstddef>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

constexpr std::size_t kMarkByte = 3;      // "002* △３四歩": the comment mark
constexpr std::size_t kMoveTextByte = 5;  // the side mark and the notation
constexpr std::size_t kMoveTextBytes = 16;
constexpr std::size_t kCommentBytes = 256;

}  // namespace

std::optional<int> AutoCommentTarget(const CommentSelection& s) {
  // With no row selected, target 0 (the start position) is shown only when it has a stored
  // comment.
  if (s.selection < 0) return s.startComment ? std::optional<int>(0) : std::nullopt;
  // With n moves, rows 0..n-1 are moves and row n is the result line, so selecting it means target
  // n + 1; with no moves this case is skipped.
  if (s.moveCount > 0 && s.selection == s.moveCount) {
    return s.endComment ? std::optional<int>(s.moveCount + 1) : std::nullopt;
  }
  const auto row = static_cast<std::size_t>(s.selection);
  if (s.visibleRows == nullptr || row >= s.visibleRows->size()) return std::nullopt;
  const std::string& text = (*s.visibleRows)[row];
  // A move row counts only when its mark byte is '*', and the target returned is the current move,
  // not the row.
  if (text.size() <= kMarkByte || text[kMarkByte] != '*') return std::nullopt;
  return s.currentMove;
}

CommentSource CommentSourceOf(int target, const TKifData& kif, const PlusIndexRecord& plus) {
  // Targets 0 and below read the start comment from the plus record, with the time of moves[0].
  if (target <= 0) {
    return {plus.startCommentFile, plus.startCommentNumber, kif.moves[0].time};
  }
  if (target > kif.moveCount) return {plus.endCommentFile, plus.endCommentNumber, plus.endingTime};
  const MoveRecord& move = kif.moves[static_cast<std::size_t>(target)];
  return {move.commentFile, move.commentNumber, move.time};
}

std::string CutComment(std::string text) {
  if (text.size() <= kCommentBytes) return text;
  std::size_t length = kCommentBytes;
  // For example, 300 bytes whose byte 255 would be split keep only 255 bytes.
  if (!EndsOnCharBoundary(text, length)) --length;
  text.resize(length);
  return text;
}

std::string CommentInfoLine(int target, int moveCount, const std::vector<std::string>& fullList) {
  if (target <= 0) return " 開始局面のコメント";
  if (target > moveCount) return " 最終局面のコメント";
  // Move t is row t - 1 of the full list; a missing or too short row leaves the move text empty.
  const auto row = static_cast<std::size_t>(target - 1);
  std::string move;
  if (row < fullList.size() && fullList[row].size() > kMoveTextByte) {
    move = fullList[row].substr(kMoveTextByte);
    std::size_t length = std::min(move.size(), kMoveTextBytes);
    if (!EndsOnCharBoundary(move, length)) --length;  // no half character at the end
    move.resize(length);
  }
  return " " + std::to_string(target) + "手目 " + move + " のコメント";
}

}  // namespace sorvi
