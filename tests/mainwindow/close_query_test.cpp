/*
 * Tests MayClose, which decides from a CloseState whether the window may close, putting questions
 * through a Questions object and acting through CloseActions. ScriptedQuestions plays the dialogs:
 * it returns prepared answers in order and records each question's text and buttons. A case can
 * therefore compare the questions asked in order, how often the save action ran and how often the
 * book question callback was called. The second test checks which button set each of the three
 * questions shows.
 */
#include "mainwindow/close_query.h"

#include <gtest/gtest.h>

#include <deque>

namespace sorvi {
namespace {

// Answers are consumed front to back, one per question, and every question is recorded whether or
// not an answer is left.
class ScriptedQuestions : public Questions {
 public:
  explicit ScriptedQuestions(std::deque<Answer> answers) : answers_(std::move(answers)) {}
  Answer Ask(MessageKind, Buttons buttons, const std::string& text) override {
    asked.push_back(text);
    buttonsShown.push_back(buttons);
    // Once the script is used up, every further question is answered with Cancel.
    if (answers_.empty()) return Answer::kCancel;
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  std::vector<std::string> asked;
  std::vector<Buttons> buttonsShown;

 private:
  std::deque<Answer> answers_;
};

TEST(CloseQueryTest, QuestionsAndAnswers) {
  struct Case {
    const char* name;
    CloseState state;
    std::deque<Answer> answers;
    Answer bookAnswer;
    bool mayClose;
    std::vector<std::string> asked;
    int saves;
    int bookQuestions;
  };
  const std::string entry = kRecordEntryCloseText;
  const std::string unsaved = kUnsavedRecordText;
  const std::string quit = kReallyQuitText;
  // An OK on the entry question keeps the window open, while Abort closes it. In "book cancelled"
  // the unsaved question is answered No, then the book callback returns Cancel and the window
  // stays open, with one book question counted.
  const Case cases[] = {
      {"quitting copy", {true, 0, true, true, true}, {}, Answer::kNo, true, {}, 0, 0},
      {"closing after an operation",
       {false, -1, true, true, false},
       {},
       Answer::kNo,
       true,
       {},
       0,
       0},
      {"entry, OK", {false, 12, true}, {Answer::kOk}, Answer::kNo, false, {entry}, 0, 0},
      {"entry, Abort", {false, 12, true, true}, {Answer::kAbort}, Answer::kNo, true, {entry}, 0, 0},
      {"nothing unsaved, yes", {false, 12}, {Answer::kYes}, Answer::kNo, true, {quit}, 0, 0},
      {"nothing unsaved, no", {false, 12}, {Answer::kNo}, Answer::kNo, false, {quit}, 0, 0},
      {"unsaved, save",
       {false, 12, false, true},
       {Answer::kYes},
       Answer::kNo,
       true,
       {unsaved},
       1,
       0},
      {"unsaved, discard",
       {false, 12, false, true},
       {Answer::kNo},
       Answer::kNo,
       true,
       {unsaved},
       0,
       0},
      {"unsaved, cancel",
       {false, 12, false, true},
       {Answer::kCancel},
       Answer::kNo,
       false,
       {unsaved},
       0,
       0},
      {"book only", {false, 12, false, false, true}, {}, Answer::kYes, true, {}, 0, 1},
      {"book cancelled",
       {false, 12, false, true, true},
       {Answer::kNo},
       Answer::kCancel,
       false,
       {unsaved},
       0,
       1},
  };
  for (const Case& c : cases) {
    ScriptedQuestions questions(c.answers);
    int saves = 0;
    int bookQuestions = 0;
    // The first action counts saves. The second counts book questions and returns the case's
    // bookAnswer. Both lambdas capture by reference, so the counters rise in place during
    // MayClose.
    const CloseActions actions{[&] { ++saves; },
                               [&] {
                                 ++bookQuestions;
                                 return c.bookAnswer;
                               }};
    EXPECT_EQ(MayClose(c.state, questions, actions), c.mayClose) << c.name;
    EXPECT_EQ(questions.asked, c.asked) << c.name;
    EXPECT_EQ(saves, c.saves) << c.name;
    EXPECT_EQ(bookQuestions, c.bookQuestions) << c.name;
  }
}

// Empty CloseActions are passed. Each state and answer here is one the first test shows calls
// neither action.
TEST(CloseQueryTest, ButtonsOfEachQuestion) {
  ScriptedQuestions entry({Answer::kOk});
  MayClose({false, 12, true}, entry, {});
  ScriptedQuestions unsaved({Answer::kNo});
  MayClose({false, 12, false, true}, unsaved, {});
  ScriptedQuestions quit({Answer::kNo});
  MayClose({false, 12}, quit, {});
  EXPECT_EQ(entry.buttonsShown, std::vector<Buttons>{Buttons::kOkAbort});
  EXPECT_EQ(unsaved.buttonsShown, std::vector<Buttons>{Buttons::kYesNoCancel});
  EXPECT_EQ(quit.buttonsShown, std::vector<Buttons>{Buttons::kYesNo});
}

}  // namespace
}  // namespace sorvi
