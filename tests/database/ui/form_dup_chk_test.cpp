// The duplicate-search dialog over a small database: OK with and without boxes, the
// enabling of the secondary boxes, and the key chords of the unusual-game searches with
// the move-count input.
#include "database/ui/form_dup_chk.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "master_dialog_test_support.h"
#include "special_search_test_support.h"

namespace sorvi {
namespace {

using testing::DialogMessages;
using testing::RawSlots;
using testing::RunInside;
using testing::Sj;
using Hits = std::vector<std::pair<int, int>>;

// Records each progress label and counts hidePanel calls in `hidden`.
class PanelCalls : public Progress {
 public:
  void Report(const std::string& label, long) override { labels.push_back(label); }
  std::vector<std::string> labels;
  int hidden = 0;
};

class FormDupChkTest : public testing::SpecialSearchTest {
 protected:
  // Games 1 and 2 have the same players and moves and differ only in year. Game 3 repeats four
  // king steps that return both kings to their start squares, for 13 moves. Game 4 is written slot
  // by slot, and game 5 plays 12 generated moves.
  void SetUp() override {
    SpecialSearchTest::SetUp();
    const std::vector<std::string> steps = {"5958 ", "5152 ", "5859 ", "5251 "};
    std::vector<std::string> repeated;
    for (int j = 0; j < 13; ++j) repeated.push_back(steps[static_cast<std::size_t>(j % 4)]);
    Add(1, 2, testing::PlayedSlots(0, {"7776 ", "3334 "}));
    IndexRecord dated;
    dated.sentePlayer = 1;
    dated.gotePlayer = 2;
    dated.year = 2001;
    Add(dated, testing::PlayedSlots(0, {"7776 ", "3334 "}));
    Add(3, 4, testing::PlayedSlots(0, repeated));
    Add(5, 6, RawSlots(0, {{3, 7, 2, 6}, {3, 3, 2, 4}, {4, 7, 2, 5}}));  // a pillar on file 2
    Add(7, 8, testing::PlayedSlots(0, testing::GameCodes(0, 12)));
    Load();
  }

  // reopenDatabase counts its calls and reloads the whole database into state_, so a test can tell
  // a reload from a search over the current list.
  DupChkHost Host() {
    DupChkHost host;
    host.reopenDatabase = [this] {
      ++reopened_;
      return LoadGameList(state_);
    };
    host.panel = &panel_;
    host.hidePanel = [this] { ++panel_.hidden; };
    return host;
  }

  // Runs `act` in the open dialog; the dialog's result.
  int Run(const std::function<void(TFormDupChk&)>& act) {
    // Beeps are read before the dialog on the stack is destroyed.
    TFormDupChk form(state_, messages_, Host());
    const int result = RunInside(form, [&] { act(form); });
    beeps_ = form.Beeps();
    return result;
  }

  // Answers the next move-count input with `typed` appended to what it shows.
  void AnswerInput(const QString& typed, bool ok = true) {
    // A turn later than the dialog's own start-up, as a user's next key would come.
    QTimer::singleShot(0, [this, typed, ok] { QTimer::singleShot(0, [this, typed, ok] {
      // Runs inside the input dialog's own event loop, so the input is the active modal widget.
      auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(input, nullptr);
      EXPECT_EQ(input->windowTitle(), testing::Q(u8"手数指定棋譜検索"));
      EXPECT_EQ(input->labelText(), testing::Q(u8"手数指定"));
      // Records what the input shows before typing, which is the character that opened it.
      shownInInput_.push_back(input->textValue());
      auto* edit = input->findChild<QLineEdit*>();
      QTest::keyClicks(edit, typed);
      if (ok) {
        input->accept();
      } else {
        input->reject();
      }
    }); });
  }

  static void Chord(QWidget& w, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(&w, key, mods);
  }

  DialogMessages messages_;
  PanelCalls panel_;
  int reopened_ = 0;
  int beeps_ = 0;
  std::vector<QString> shownInInput_;
};

TEST_F(FormDupChkTest, OkWithoutABoxOnlyAsks) {
  // Unchecking the only box checked by default leaves none: OK just asks and nothing is searched,
  // reloaded or beeped.
  const int result = Run([](TFormDupChk& form) {
    form.BoxAt(TFormDupChk::kPlayers)->click();
    form.OkButton()->click();
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_NE(result, QDialog::Accepted);
  EXPECT_EQ(messages_.shown, std::vector<std::string>{Sj(u8"\rチェック項目を選択して下さい！")});
  EXPECT_EQ(reopened_, 0);
  EXPECT_EQ(beeps_, 0);
}

TEST_F(FormDupChkTest, DuplicatesFoundBecomeTheListAndCloseTheDialog) {
  // With the default boxes, games 1 and 2 form the one pair. The pair replaces the list and the
  // dialog closes; sorting is the first progress label, and the panel is hidden once.
  state_.gameList.resize(1);  // a narrowed list: the search reopens the whole database
  const int result = Run([](TFormDupChk& form) { form.OkButton()->click(); });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(reopened_, 1);
  EXPECT_EQ(Numbers(state_.gameList), (std::vector<int>{1, 2}));
  EXPECT_EQ(messages_.shown, std::vector<std::string>{Sj(u8"\r1組の重複棋譜がありました。")});
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(panel_.labels.front(), Sj(u8"【 ソート中 】"));
  EXPECT_EQ(panel_.hidden, 1);
}

TEST_F(FormDupChkTest, NoDuplicatesKeepTheDialogOpenOverTheReopenedList) {
  state_.gameList.resize(1);
  const int result = Run([](TFormDupChk& form) {
    form.BoxAt(TFormDupChk::kDate)->click();  // players and date: games 1 and 2 differ in date
    form.OkButton()->click();
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_NE(result, QDialog::Accepted);
  // The whole database of five games stays listed after the reload.
  EXPECT_EQ(state_.gameList.size(), 5u);
  EXPECT_EQ(messages_.shown, std::vector<std::string>{Sj(u8"\r重複棋譜はありませんでした。")});
  EXPECT_EQ(beeps_, 1);
}

TEST_F(FormDupChkTest, ASearchWithoutHitsKeepsTheDialogRunning) {
  // Calls exec directly: the outer timer clicks OK, and the inner one fires only while exec's loop
  // still runs, then closes with -1.
  TFormDupChk form(state_, messages_, Host());
  bool stillRunning = false;
  QTimer::singleShot(0, [&] {
    form.BoxAt(TFormDupChk::kDate)->click();
    form.OkButton()->click();
    // Reached only while the dialog's own exec() goes on after the search.
    QTimer::singleShot(0, [&] {
      stillRunning = form.isVisible();
      form.done(-1);
    });
  });
  EXPECT_EQ(form.exec(), -1);
  EXPECT_TRUE(stillRunning);
}

// Secondary boxes are disabled exactly when moves or final position is checked and neither players
// nor date is.
TEST_F(FormDupChkTest, SecondaryBoxesNeedPlayersOrDateBesideMovesOrFinalPosition) {
  Run([](TFormDupChk& form) {
    const auto enabled = [&] { return form.BoxAt(TFormDupChk::kResult)->isEnabled(); };
    const std::vector<TFormDupChk::Box> secondary = {TFormDupChk::kResult, TFormDupChk::kTournament,
                                                     TFormDupChk::kGameInMatch,
                                                     TFormDupChk::kOpening, TFormDupChk::kHandicap};
    EXPECT_TRUE(enabled());
    form.BoxAt(TFormDupChk::kFinalPosition)->click();
    EXPECT_TRUE(enabled());  // the players are still checked
    form.BoxAt(TFormDupChk::kPlayers)->click();
    for (const TFormDupChk::Box b : secondary) EXPECT_FALSE(form.BoxAt(b)->isEnabled()) << b;
    form.BoxAt(TFormDupChk::kDate)->click();
    EXPECT_TRUE(enabled());
    form.BoxAt(TFormDupChk::kDate)->click();
    form.BoxAt(TFormDupChk::kFinalPosition)->click();
    EXPECT_TRUE(enabled());
    form.BoxAt(TFormDupChk::kMoves)->click();
    for (const TFormDupChk::Box b : secondary) EXPECT_FALSE(form.BoxAt(b)->isEnabled()) << b;
  });
}

TEST_F(FormDupChkTest, CtrlShiftSFindsRepetitionsInTheList) {
  const int result = Run([](TFormDupChk& form) {
    // The chord goes to a check box and still starts the search. It works on the current list
    // without a reload and finds game 3 at move 13.
    Chord(*form.BoxAt(TFormDupChk::kPlayers), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Matches(state_.gameList), (Hits{{3, 13}}));
  EXPECT_EQ(messages_.shown, std::vector<std::string>{Sj(u8"\r1件の千日手棋譜がありました。")});
  EXPECT_EQ(panel_.labels.front(), Sj(u8"【 千日手検索中 】"));
  EXPECT_EQ(reopened_, 0);
}

TEST_F(FormDupChkTest, PillarNeedsCtrlShiftHRightAfterCtrlShiftK) {
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  const int result = Run([&](TFormDupChk& form) {
    // X between K and H breaks the sequence, so that H does nothing and the dialog stays open; K
    // followed at once by H finds game 4 at move 3.
    Chord(form, Qt::Key_K, ctrlShift);
    Chord(form, Qt::Key_X, ctrlShift);
    Chord(form, Qt::Key_H, ctrlShift);
    EXPECT_TRUE(form.isVisible());
    Chord(form, Qt::Key_K, ctrlShift);
    Chord(form, Qt::Key_H, ctrlShift);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(Matches(state_.gameList), (Hits{{4, 3}}));
}

TEST_F(FormDupChkTest, CtrlAltTArmsTheMoveCountInputUntilAValidCount) {
  const std::vector<GameListEntry> whole = state_.gameList;
  const int result = Run([&](TFormDupChk& form) {
    // Ctrl+Alt+T arms single keys. 'x' is ignored; 'o' runs a search without hits that leaves the
    // list and disarms, so the next '3' does nothing. After re-arming, '3' opens the input and
    // "00" makes 300, which is ignored while the keys stay armed. '-' then opens it again, and
    // "-10" keeps games 1, 2 and 4, which have at most 10 moves. Each finished search beeps once.
    Chord(form, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClicks(&form, "x");  // not one of the keys: still armed
    QTest::keyClicks(&form, "o");  // king capture: none, the list stays
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(state_.gameList.size(), whole.size());
    QTest::keyClicks(&form, "3");  // disarmed by the search
    Chord(form, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    AnswerInput("00");
    QTest::keyClicks(&form, "3");  // 300: out of range, ignored
    AnswerInput("10");
    QTest::keyClicks(&form, "-");
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(shownInInput_, (std::vector<QString>{"3", "-"}));
  EXPECT_EQ(messages_.shown, (std::vector<std::string>{Sj(u8"\r玉素抜き棋譜はありませんでした。"),
                                                       Sj(u8"\r3件の指定手数棋譜がありました。")}));
  EXPECT_EQ(Matches(state_.gameList), (Hits{{1, -1}, {2, -1}, {4, -1}}));
  EXPECT_EQ(beeps_, 2);
}

TEST_F(FormDupChkTest, CancelledInputDisarmsTheCharacters) {
  const int result = Run([&](TFormDupChk& form) {
    Chord(form, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    // Cancelling the input that '5' opened disarms the keys, so 'o' runs nothing and no message is
    // shown.
    AnswerInput("", false);
    QTest::keyClicks(&form, "5");
    QTest::keyClicks(&form, "o");  // no longer armed: nothing
  });
  EXPECT_NE(result, QDialog::Accepted);
  EXPECT_EQ(shownInInput_, std::vector<QString>{"5"});
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace sorvi
