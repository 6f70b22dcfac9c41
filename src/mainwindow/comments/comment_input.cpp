/*
 * Validates the comment dialog's fields, with the first failing check setting the error and
 * stopping. The two time fields are read as digit strings. The memo is then split into lines,
 * which are counted, rejoined with CR LF and trimmed before the byte length is checked.
 * CommentInputMessage gives the text shown for each error.
 */
#include "mainwindow/comments/comment_input.h"

#include <algorithm>
#include <vector>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Clamping keeps value * 10 from overflowing; "99999999" stays 1,000,000, which is over 999
// minutes and so still rejected.
constexpr int kFieldLimit = 1'000'000;  // beyond every valid value; keeps the sum in range

std::vector<std::string_view> MemoLines(std::string_view memo) {
  std::vector<std::string_view> lines;
  while (!memo.empty()) {
    const std::size_t end = memo.find('\n');
    std::string_view line = memo.substr(0, end);
    // Dropping a CR before the LF makes CR LF and LF split the same way; a trailing LF empties the
    // memo, so no empty line is added.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    memo.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

const char kCommentChangedQuestion[] =
    "コメント部が変更されています！\r\r保存せずに閉じてよろしいですか？";
const char kCommentTimeChangedQuestion[] =
    "消費時間が変更されています！\r\r保存せずに閉じてよろしいですか？";

std::optional<int> ReadTimeField(std::string_view field) {
  field = TrimView(field);
  if (field.empty()) return std::nullopt;
  int value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), kFieldLimit);
  }
  return value;
}

CommentInput CheckCommentInput(std::string_view minutes, std::string_view seconds,
                               std::string_view memo) {
  CommentInput input;
  const std::optional<int> m = ReadTimeField(minutes);
  const std::optional<int> s = ReadTimeField(seconds);
  // Accepted values are 0 to 999 minutes and 0 to 59 seconds; seconds stays 0 on error.
  if (!m || !s || *m > kMaxTimeMinutes || *s >= 60) {
    input.error = CommentInputError::kTime;
    return input;
  }
  input.seconds = *m * 60 + *s;
  const std::vector<std::string_view> lines = MemoLines(memo);
  if (static_cast<int>(lines.size()) > kMaxCommentLines) {
    input.error = CommentInputError::kTooManyLines;
    return input;
  }
  std::string joined;
  for (const std::string_view line : lines) {
    joined += line;
    joined += "\r\n";
  }
  // Trimming removes the final CR LF, so four lines of 64 bytes come to 4 × 64 + 3 × 2 = 262
  // bytes, which is over 256.
  input.text = Trim(joined);
  if (static_cast<int>(input.text.size()) > kMaxCommentBytes)
    input.error = CommentInputError::kTooLong;
  return input;
}

const std::string& CommentInputMessage(CommentInputError error) {
  static const std::string kNone;
  static const std::string kTime = "\r消費時間の入力が正しくありません！";
  static const std::string kLines = "\rコメントは４行以内で入力して下さい。";
  static const std::string kLong =
      "コメントの文字数が長すぎます！\r\r全角１２８文字以内で入力して下さい。";
  switch (error) {
    case CommentInputError::kTime:
      return kTime;
    case CommentInputError::kTooManyLines:
      return kLines;
    case CommentInputError::kTooLong:
      return kLong;
    case CommentInputError::kNone:
      break;
  }
  return kNone;
}

}  // namespace sorvi
