/*
 * Tests CheckCommentInput, which checks the minutes and seconds fields before the memo's line
 * count and then its length. It returns the error found, the time in seconds and the memo text
 * with lines joined by CR LF. CommentInputMessage maps each error to the text shown for it, with
 * an empty text for no error.
 */
#include "mainwindow/comments/comment_input.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

// Concatenates text the given number of times; a count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

const std::string kWide = "あ";  // two bytes

TEST(CommentInputTest, ChecksTheTimeThenTheLinesThenTheLength) {
  struct Case {
    const char* name;
    std::string minutes, seconds, memo;
    CommentInputError error;
    int seconds_;
    std::string text;
  };
  const std::string line128 = Repeat(kWide, 128);
  // Blanks around numbers are trimmed, but an empty or signed field is a time error. Trailing
  // empty lines are dropped while blanks inside lines stay. The length limit counts bytes, so 128
  // two-byte characters fit but 129 do not. Two lines of 64 also fail, because the CR LF joining
  // them adds to the length.
  const std::vector<Case> cases = {
      {"largest time", "999", "59", "x", CommentInputError::kNone, 59999, "x"},
      {"blanks around the numbers", " 2 ", "5", "", CommentInputError::kNone, 125, ""},
      {"minutes of 1000", "1000", "0", "x", CommentInputError::kTime, 0, ""},
      {"seconds of 60", "1", "60", "x", CommentInputError::kTime, 0, ""},
      {"no number", "1a", "0", "x", CommentInputError::kTime, 0, ""},
      {"an empty field", "", "0", "x", CommentInputError::kTime, 0, ""},
      {"a negative number", "-1", "0", "x", CommentInputError::kTime, 0, ""},
      {"the time is checked first", "1000", "0", "1\n2\n3\n4\n5", CommentInputError::kTime, 0, ""},
      {"five lines", "0", "0", "1\n2\n3\n4\n5", CommentInputError::kTooManyLines, 0, ""},
      {"four lines and a final line break", "0", "0", "1\n2\n3\n4\n", CommentInputError::kNone, 0,
       "1\r\n2\r\n3\r\n4"},
      {"lines joined by CR LF, blanks trimmed", "0", "1", "  a \r\n\tb\n\n",
       CommentInputError::kNone, 1, "a \r\n\tb"},
      {"128 full-width characters", "0", "0", line128, CommentInputError::kNone, 0, line128},
      {"129 full-width characters", "0", "0", line128 + kWide, CommentInputError::kTooLong, 0,
       line128 + kWide},
      {"two lines of 64 with the line break", "0", "0",
       Repeat(kWide, 64) + "\n" + Repeat(kWide, 64), CommentInputError::kTooLong, 0,
       Repeat(kWide, 64) + "\r\n" + Repeat(kWide, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommentInput input = CheckCommentInput(c.minutes, c.seconds, c.memo);
    EXPECT_EQ(input.error, c.error);
    EXPECT_EQ(input.seconds, c.seconds_);
    // After a time error the returned text is not compared.
    if (c.error != CommentInputError::kTime) {
      EXPECT_EQ(input.text, c.text);
    }
  }
}

TEST(CommentInputTest, NamesEachErrorWithItsMessage) {
  EXPECT_EQ(CommentInputMessage(CommentInputError::kTime), "\r消費時間の入力が正しくありません！");
  EXPECT_EQ(CommentInputMessage(CommentInputError::kTooManyLines),
            "\rコメントは４行以内で入力して下さい。");
  EXPECT_EQ(CommentInputMessage(CommentInputError::kTooLong),
            "コメントの文字数が長すぎます！\r\r全角１２８文字以内で入力して下さい。");
  // The kNone error has no message.
  EXPECT_EQ(CommentInputMessage(CommentInputError::kNone), "");
}

}  // namespace
}  // namespace sorvi
