// The list's 棋譜印刷 with a fake printout: which games go to the printer, the message
// panel and its counter while the games are printed one per step, the window that
// cannot be closed meanwhile, cancelling, and the ways the command stops before printing.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "list_test_support.h"
#include "listsearch/game_key_line.h"
#include "listsearch/ui/form_itiran.h"
#include "model/sjis.h"

namespace sorvi {
namespace {

using testing::MakeListedDatabase;
using testing::TaggedGames;

class NoQuestions : public Questions {
 public:
  Answer Ask(MessageKind, Buttons, const std::string&) override { return Answer::kCancel; }
};

class FormItiranPrintTest : public testing::DatabaseFolder {
 protected:
  void Open(int games, bool answer = true) {
    state_ = MakeListedDatabase(Idx("games" + std::to_string(++opened_)), DatabaseKind::kPlain,
                                TaggedGames(games));
    messages_ = std::make_unique<RecordedMessages>(answer);
    context_.state = &state_;
    context_.masters = &masters_;
    context_.programFolder = folder_.string();
    context_.westernDates = &westernDates_;
    context_.resultWords = &resultWords_;
    context_.messages = messages_.get();
    context_.questions = &questions_;
    context_.recordPrinting.chooseSheet = [this] { return sheet_; };
    context_.recordPrinting.setUpPrinter = [this] {
      ++setups_;
      return printerReady_;
    };
    context_.recordPrinting.printGame = [this](const std::string& keyLine, int sheet) {
      const std::optional<GameKeyFields> fields = ParseGameKeyLine(keyLine);
      printed_.push_back({fields ? fields->recordNumber : -1, sheet});
      if (Panel() != nullptr) {
        seenWhilePrinting_ = {PanelText(), Counter()};
        cancelEnabledWhilePrinting_ = form_.findChild<QPushButton*>("PrtCanBtn")->isEnabled();
      }
    };
    form_.ResetPaging();
    form_.Prepare(context_);
    form_.show();
  }
  QFrame* Panel() { return form_.findChild<QFrame*>("MsgPnl1"); }
  QString PanelText() { return Panel()->findChildren<QLabel*>().front()->text(); }
  QString Counter() { return form_.findChild<QLabel*>("MsgLblCnt")->text(); }
  void Cancel() { QTest::mouseClick(form_.findChild<QPushButton*>("PrtCanBtn"), Qt::LeftButton); }
  // The paced steps after the first come quickly in tests.
  void Quicken() { static_cast<RecordPrintPanel*>(Panel())->SetStepInterval(20); }

  DatabaseState state_;
  MasterTables masters_;
  bool westernDates_ = true;
  bool resultWords_ = true;
  std::unique_ptr<RecordedMessages> messages_;
  NoQuestions questions_;
  GameListWindowContext context_;
  TFormItiran form_;
  std::optional<int> sheet_ = 2;
  bool printerReady_ = true;
  std::pair<QString, QString> seenWhilePrinting_;
  bool cancelEnabledWhilePrinting_ = true;
  int setups_ = 0;
  int opened_ = 0;
  std::vector<std::pair<int, int>> printed_;  // record number, sheet kind
};

TEST_F(FormItiranPrintTest, MarkedGamesPrintOnePerStepWhileTheWindowWaits) {
  Open(3);
  QAction* print = form_.findChild<QAction*>("MENU01_5");
  ASSERT_TRUE(print->isEnabled());
  form_.SetMode(SelectionMode::kMulti);
  form_.MarkAll(true);
  print->trigger();
  EXPECT_EQ(messages_->questions,
            std::vector<std::string>{Utf8ToSjisLossy(
                u8"選択された 3個の棋譜を印刷します。\r\rよろしいですか？")});
  EXPECT_EQ(setups_, 1);
  // The first game at once; the window then waits with the panel up.
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_EQ(PanelText(), QString::fromUtf8(u8"【 印刷待機中 】"));
  EXPECT_EQ(Counter(), QStringLiteral("( 1 / 3 )"));
  EXPECT_FALSE(form_.findChild<QMenuBar*>()->isEnabled());
  EXPECT_FALSE(form_.findChild<QPushButton*>("RtnBtn1")->isEnabled());
  form_.close();
  EXPECT_TRUE(form_.isVisible());

  Quicken();
  QTRY_COMPARE(printed_.size(), std::size_t{3});
  EXPECT_EQ(printed_, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(Counter(), QStringLiteral("( 3 / 3 )"));
  QTRY_VERIFY(!Panel()->isVisible());
  EXPECT_TRUE(form_.findChild<QMenuBar*>()->isEnabled());
  EXPECT_TRUE(form_.findChild<QPushButton*>("RtnBtn1")->isEnabled());
  EXPECT_EQ(setups_, 1);  // the printer is set up once for the batch
}

TEST_F(FormItiranPrintTest, CancelStopsAfterTheCurrentGame) {
  Open(4);
  form_.SetMode(SelectionMode::kMulti);
  form_.MarkAll(true);
  form_.PrintGameRecords();
  ASSERT_EQ(printed_.size(), 1u);
  Cancel();  // while waiting between games
  EXPECT_FALSE(Panel()->isVisible());
  QTest::qWait(50);
  EXPECT_EQ(printed_.size(), 1u);
  EXPECT_TRUE(form_.findChild<QMenuBar*>()->isEnabled());

  // While a game is being printed the panel says so and the button rests.
  EXPECT_EQ(seenWhilePrinting_,
            std::make_pair(QString::fromUtf8(u8"【 印刷処理中 】"), QStringLiteral("( 1 / 4 )")));
  EXPECT_FALSE(cancelEnabledWhilePrinting_);
}

TEST_F(FormItiranPrintTest, SingleModePrintsTheHighlightedGame) {
  Open(3);
  form_.PrintGameRecords();
  EXPECT_EQ(printed_, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_TRUE(messages_->questions.empty());
  EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(FormItiranPrintTest, NothingIsPrintedWhenAStepBeforeIsDeclined) {
  struct Case {
    const char* name;
    bool mark;
    bool answer;
    std::optional<int> sheet;
    bool printerReady;
    int setups;
    std::size_t messages;
  } cases[] = {
      {"dialog cancelled", true, true, std::nullopt, true, 0, 0},
      {"nothing marked", false, true, 0, true, 0, 1},
      {"question declined", true, false, 0, true, 0, 0},
      {"printer setup cancelled", true, true, 0, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet_ = c.sheet;
    printerReady_ = c.printerReady;
    setups_ = 0;
    Open(2, c.answer);
    form_.SetMode(SelectionMode::kMulti);
    form_.MarkAll(c.mark);
    form_.PrintGameRecords();
    EXPECT_TRUE(printed_.empty());
    EXPECT_EQ(setups_, c.setups);
    ASSERT_EQ(messages_->shown.size(), c.messages);
    if (c.messages == 1) {
      EXPECT_EQ(messages_->shown[0].text, Utf8ToSjisLossy(u8"\r印刷する棋譜を選択してください！"));
    }
    EXPECT_TRUE(form_.findChild<QMenuBar*>()->isEnabled());
  }
}

TEST_F(FormItiranPrintTest, WithoutTheMainWindowsHooksTheCommandIsOff) {
  Open(2);
  context_.recordPrinting = {};
  form_.Prepare(context_);
  EXPECT_FALSE(form_.findChild<QAction*>("MENU01_5")->isEnabled());
  form_.PrintGameRecords();
  EXPECT_TRUE(printed_.empty());
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
