// What the comment dialog's OK accepts: the time typed as minutes and seconds and the
// memo's lines, checked in the order the dialog reports them. Texts are Shift-JIS.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvi {

inline constexpr int kMaxCommentLines = 4;
inline constexpr int kMaxCommentBytes = 256;
inline constexpr int kMaxTimeMinutes = 999;

enum class CommentInputError { kNone, kTime, kTooManyLines, kTooLong };

struct CommentInput {
  CommentInputError error = CommentInputError::kNone;
  int seconds = 0;   // minutes × 60 + seconds; 0 after a time error
  std::string text;  // every line followed by CR LF, then trimmed
};

// `memo` holds the lines separated by LF or CR LF; a line break at the very end does not
// start another line.
CommentInput CheckCommentInput(std::string_view minutes, std::string_view seconds,
                               std::string_view memo);

// A time field as the dialog reads it: a number of digits (blanks around it allowed),
// nullopt otherwise.
std::optional<int> ReadTimeField(std::string_view field);

// The message of an input error (an empty text for kNone).
const std::string& CommentInputMessage(CommentInputError error);

extern const char kCommentChangedQuestion[];
extern const char kCommentTimeChangedQuestion[];

}  // namespace sorvi
