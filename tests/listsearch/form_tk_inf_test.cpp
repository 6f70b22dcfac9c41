// The game information dialog, alone and as the game list uses it, on small real
// databases: what OK hands back in each mode, the refusals, and the records written.
#include "listsearch/ui/form_tk_inf.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "list_test_support.h"
#include "listsearch/ui/form_itiran.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {
namespace {

using testing::MakeListedDatabase;
using testing::SmallMasters;
using testing::TaggedGames;

// Sjis turns a UTF-8 literal into the SJIS bytes that record fields hold, through Utf8ToSjisLossy,
// so field checks compare like with like; Q gives the QString the widgets show for the same
// literal.
std::string Sjis(const char8_t* utf8) { return Utf8ToSjisLossy(utf8); }
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }

// Keeps a picture of the window when SORVI_SCREENSHOT_DIR names a folder.
void KeepScreenshot(QWidget& widget, const char* name) {
  // qgetenv gives an empty array when the variable is unset, so by default nothing is grabbed or
  // written; otherwise the picture goes to the folder as name plus ".png".
  const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR");
  if (!dir.isEmpty()) widget.grab().toImage().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Each test gets its own masters_ and messages_, so messages_ holds only what that test's dialogs
// showed or asked; folder_ comes from DatabaseFolder.
class FormTkInfTest : public testing::DatabaseFolder {
 protected:
  // The context points at this fixture's masters_ and messages_, so the fixture must outlive any
  // dialog prepared with it; tests change the returned copy, for example to add editDetails or
  // swap the message sink.
  GameInfoContext Context(DatabaseKind kind) {
    GameInfoContext c;
    c.masters = &masters_;
    c.kind = kind;
    c.programFolder = folder_.string();
    c.messages = &messages_;
    return c;
  }
  // Runs the dialog modally with `act` inside it; a dialog still open is cancelled.
  int Run(TFormTkInf& form, const std::function<void()>& act) {
    // A zero-delay timer fires only once Run has entered its modal loop, so `act` works on a shown
    // dialog; the closing reject lets Run return even when `act` never closed it, which gives
    // kCancelled.
    QTimer::singleShot(0, [&] {
      act();
      if (form.isVisible()) form.reject();
    });
    return form.Run();
  }
  // findText gives -1 when the text is missing, and the assertion then names it; setting the index
  // alone does not emit activated, so it is emitted here to run the handlers that a user's click
  // would run.
  static void Choose(QComboBox* box, const char8_t* text) {
    const int item = box->findText(Q(text));
    ASSERT_GE(item, 0) << QString::fromUtf8(text).toStdString();
    box->setCurrentIndex(item);
    Q_EMIT box->activated(item);
  }

  // The tests rely on entries of these small tables, such as 青葉杯 with code 1, 本戦 as its sub-entry
  // and 矢倉 as opening 1.
  MasterTables masters_ = SmallMasters();
  RecordedMessages messages_;
};

TEST_F(FormTkInfTest, CorrectionInAPlusDatabaseTakesTypedNamesAndTheChosenFields) {
  TFormTkInf form;
  IndexRecord index = testing::Dated(2003, 4, 5, 2);
  // Number 0 is no registered player, so the gote box shows the plus record's stored name 山田
  // instead of a master entry.
  index.gotePlayer = 0;
  PlusIndexRecord plus;
  TextToField(Sjis(u8"山田"), plus.goteName);
  plus.senteRating = 1500;
  plus.moveCount = 30;
  form.Prepare(Context(DatabaseKind::kPlus), GameInfoMode::kCorrection, false, plus, index, 7);
  EXPECT_EQ(form.PlayerBox(0)->currentText(), Q(u8"青木一郎"));
  EXPECT_EQ(form.PlayerBox(1)->currentText(), Q(u8"山田"));
  EXPECT_EQ(form.RatingEdit(0)->text(), QStringLiteral("1500"));
  // The unset gote rating shows as an empty edit rather than as 0.
  EXPECT_EQ(form.RatingEdit(1)->text(), QString());
  // The era label follows the date: 2003 shows as 平成15年.
  EXPECT_EQ(form.EraLabel()->text(), Q(u8"(平成15年)"));
  EXPECT_FALSE(form.Handicap()->isEnabled());
  EXPECT_TRUE(form.KeepMovesButton()->isChecked());
  EXPECT_TRUE(form.Result()->isEnabled());
  EXPECT_EQ(form.Result()->currentIndex(), 2);
  KeepScreenshot(form, "tkinf_correction");
  form.ChangeMovesButton()->setChecked(true);  // the result then follows the moves
  EXPECT_FALSE(form.Result()->isEnabled());
  // Back to keeping the moves, so the result row is enabled again for the edit below and OK hands
  // back kOk rather than kOkChangeMoves.
  form.KeepMovesButton()->setChecked(true);

  const int result = Run(form, [&] {
    form.PlayerBox(0)->setEditText(Q(u8"森 さくら"));  // a registered short name
    // The spaces around the name are trimmed, so the plus record stores 川口.
    form.PlayerBox(1)->setEditText(Q(u8" 川口 "));
    Choose(form.Tournament(), u8"青葉杯");
    Choose(form.SubTournament(), u8"本戦");
    Choose(form.Opening(), u8"矢倉");
    // The game number index is stored as it stands: index 3 gives gameInMatch 3.
    form.GameNumber()->setCurrentIndex(3);
    form.Result()->setCurrentIndex(4);
    form.RatingEdit(1)->setText(QStringLiteral("1720"));
    form.TakeOk();
  });
  EXPECT_EQ(result, TFormTkInf::kOk);
  // No message means OK passed every check.
  EXPECT_TRUE(messages_.shown.empty());
  const IndexRecord& edited = form.Index();
  // The typed sente name resolves to registered player 2 despite its inner space.
  EXPECT_EQ(edited.sentePlayer, 2);
  // 川口 is not registered, so the gote number stays 0 and the name lives only in plus.goteName.
  EXPECT_EQ(edited.gotePlayer, 0);
  EXPECT_EQ(BufferToText(form.Plus().goteName), Sjis(u8"川口"));
  EXPECT_EQ(edited.tournament, 1);
  EXPECT_EQ(edited.subTournament, 1);
  EXPECT_EQ(edited.opening, 1);
  EXPECT_EQ(edited.gameInMatch, 3);
  EXPECT_EQ(edited.result, 4);
  // The date is untouched: 2003 * 10000 + 4 * 100 + 5 = 20030405.
  EXPECT_EQ(edited.year * 10000 + edited.month * 100 + edited.day, 20030405);
  EXPECT_EQ(form.Plus().goteRating, 1720);
}

TEST_F(FormTkInfTest, DetailsAreHandedTheChosenHeaderAndTypedNames) {
  TFormTkInf form;
  GameInfoContext c = Context(DatabaseKind::kPlus);
  IndexRecord handedIndex;
  PlusIndexRecord handedPlus;
  // The callback receives the header as the dialog currently shows it plus the plus record to
  // edit; it returns true here, and its write to venue shows up in form.Plus().
  c.editDetails = [&](const IndexRecord& shown, PlusIndexRecord& plus) {
    handedIndex = shown;
    handedPlus = plus;
    TextToField(Sjis(u8"東京"), plus.venue);
    return true;
  };
  form.Prepare(c, GameInfoMode::kInfoChange, false, {}, testing::Dated(2010, 6, 7), 0);
  EXPECT_TRUE(form.DetailButton()->isVisibleTo(&form));
  form.PlayerBox(1)->setEditText(Q(u8"谷川"));
  Choose(form.Tournament(), u8"青葉杯");
  // The typed day "08" is read as 8 before the hand-over, so the callback sees edits that are not
  // yet saved.
  form.DateEdit(DatePart::kDay)->setText(QStringLiteral("08"));
  form.OpenDetails();
  EXPECT_EQ(handedIndex.tournament, 1);
  EXPECT_EQ(handedIndex.day, 8);
  EXPECT_EQ(BufferToText(handedPlus.goteName), Sjis(u8"谷川"));
  // With no detail stored yet, the chosen tournament's name fills tournamentDetail.
  EXPECT_EQ(BufferToText(handedPlus.tournamentDetail), Sjis(u8"青葉杯"));
  EXPECT_EQ(BufferToText(form.Plus().venue), Sjis(u8"東京"));

  // "x" is no day, so OpenDetails shows kBadGameDateMessage and never calls the callback;
  // handedIndex is cleared to prove that.
  form.DateEdit(DatePart::kDay)->setText(QStringLiteral("x"));
  handedIndex = {};
  form.OpenDetails();
  EXPECT_EQ(handedIndex.tournament, 0);  // not opened
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, kBadGameDateMessage);
}

TEST_F(FormTkInfTest, NewRecordAlwaysAsksForTheMovesAndChoosesTheHandicap) {
  TFormTkInf form;
  form.Prepare(Context(DatabaseKind::kPlain), GameInfoMode::kNewRecord, false, {},
               testing::Dated(2020, 1, 2, 5), 0);
  // A new record has no result row, no detail button in a plain database, and a forced, disabled
  // choice to enter the moves.
  EXPECT_FALSE(form.Result()->isVisibleTo(&form));
  EXPECT_FALSE(form.PlayerBox(0)->isEditable());  // a plain database keeps numbers only
  EXPECT_FALSE(form.DetailButton()->isVisibleTo(&form));
  EXPECT_FALSE(form.ChangeMovesButton()->isEnabled());
  EXPECT_TRUE(form.ChangeMovesButton()->isChecked());
  EXPECT_EQ(form.RowLabel(0)->text(), Q(u8"１．先手"));
  // Handicap index 2 relabels the first two rows from 先手 to 下手 and 上手, as GameInfoRowLabels(false,
  // 2) does.
  form.Handicap()->setCurrentIndex(2);
  EXPECT_EQ(form.RowLabel(0)->text(), Q(u8"１．下手"));
  EXPECT_EQ(form.RowLabel(1)->text(), Q(u8"２．上手"));
  EXPECT_EQ(Run(form, [&] { form.TakeOk(); }), TFormTkInf::kOkChangeMoves);
  // The handicap index is stored as the handicap code, 2 here.
  EXPECT_EQ(form.Index().handicap, 2);
  EXPECT_EQ(form.Index().result, 0);  // no result row for a new record
}

TEST_F(FormTkInfTest, RefusalsKeepTheDialogOpen) {
  TFormTkInf form;
  form.Prepare(Context(DatabaseKind::kPlus), GameInfoMode::kInfoChange, false, {},
               testing::Dated(2001, 2, 28), 0);
  const int result = Run(form, [&] {
    // 2001 is no leap year, so 2001/02/29 is refused on OK.
    form.DateEdit(DatePart::kDay)->setText(QStringLiteral("29"));
    // Focus moves are only reported in an active window, so the dialog is activated and awaited
    // before the focus checks.
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.TakeOk();
    EXPECT_TRUE(form.isVisible());
    // After the date refusal, focus lands on the month edit and the dialog stays open.
    EXPECT_EQ(form.focusWidget(), form.DateEdit(DatePart::kMonth));
    // A typed name over seven full-width characters is refused when the field is left.
    form.PlayerBox(0)->setFocus();
    form.PlayerBox(0)->setEditText(Q(u8"一二三四五六七八"));
    // Leaving the name box runs the length check; processEvents delivers the focus events, and the
    // refusal pulls focus back into the box.
    form.DateEdit(DatePart::kYear)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.focusWidget(), form.PlayerBox(0));
  });
  // OK never succeeded, so the reject in Run ends the dialog with kCancelled.
  EXPECT_EQ(result, TFormTkInf::kCancelled);
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(messages_.shown[0].text, kBadGameDateMessage);
  EXPECT_EQ(messages_.shown[1].text, kNameTooLongMessage);
}

TEST_F(FormTkInfTest, SpinButtonsAndTheStartDateFollowTheGameDate) {
  TFormTkInf form;
  PlusIndexRecord plus;
  // The start date equals the game date, 2004/03/31, so it follows the game date's changes.
  plus.startYear = 2004;
  plus.startMonthDayHourMinute = {3, 31, 10, 5};
  form.Prepare(Context(DatabaseKind::kPlus), GameInfoMode::kInfoChange, false, plus,
               testing::Dated(2004, 3, 31), 0);
  form.show();
  // One month down from March 31 gives February, and the day is pulled back to 29 because 2004 is
  // a leap year.
  QTest::mouseClick(form.findChild<QToolButton*>("MonthEditDown"), Qt::LeftButton);
  EXPECT_EQ(form.DateEdit(DatePart::kMonth)->text(), QStringLiteral("02"));
  EXPECT_EQ(form.DateEdit(DatePart::kDay)->text(), QStringLiteral("29"));
  // One year up gives 2005/02/29, which does not exist, so the era label goes blank.
  QTest::mouseClick(form.findChild<QToolButton*>("YearEditUp"), Qt::LeftButton);
  EXPECT_EQ(form.DateEdit(DatePart::kYear)->text(), QStringLiteral("2005"));
  EXPECT_EQ(form.EraLabel()->text(), Q(u8"(　　  　)"));  // 2005/02/29 is no date
  // OK is refused for the bad date; the start date keeps its last valid value, 2004/02/29 with
  // hour 10 and minute 5.
  Run(form, [&] { form.TakeOk(); });
  EXPECT_EQ(form.Plus().startYear, 2004);  // only valid dates are followed
  EXPECT_EQ(form.Plus().startMonthDayHourMinute, (std::array<std::uint8_t, 4>{2, 29, 10, 5}));
  EXPECT_TRUE(messages_.shown.size() == 1 && messages_.shown[0].text == kBadGameDateMessage);
}

TEST_F(FormTkInfTest, BatchLayoutHandsBackOnlyTheChosenWordsAfterTheQuestion) {
  TFormTkInf form;
  form.Prepare(Context(DatabaseKind::kPlus), GameInfoMode::kBatch, false, {}, {}, 0);
  // In the batch layout every choice starts at 変更なし, and a sub-tournament box with no tournament
  // chosen holds that one item.
  EXPECT_EQ(form.PlayerBox(0)->currentText(), Q(u8"変更なし"));
  EXPECT_EQ(form.SubTournament()->count(), 1);
  // The date, handicap and rating rows are hidden in the batch layout.
  EXPECT_FALSE(form.DateEdit(DatePart::kYear)->isVisibleTo(&form));
  EXPECT_FALSE(form.Handicap()->isVisibleTo(&form));
  EXPECT_FALSE(form.RatingEdit(0)->isVisibleTo(&form));
  // The batch rows are numbered differently, so the result row is labelled 6 rather than 8.
  EXPECT_EQ(form.RowLabel(7)->text(), Q(u8"６．勝敗"));
  // The batch layout offers 10 game numbers, against 100 in the single layout.
  EXPECT_EQ(form.GameNumber()->count(), 10);
  KeepScreenshot(form, "tkinf_batch");

  // RecordedMessages(false) answers every question with no.
  RecordedMessages declining(false);
  GameInfoContext c = Context(DatabaseKind::kPlus);
  c.messages = &declining;
  // Preparing the same form again with the declining sink resets it to the batch layout.
  form.Prepare(c, GameInfoMode::kBatch, false, {}, {}, 0);
  const int result = Run(form, [&] {
    Choose(form.Result(), u8"千日手");
    form.TakeOk();
    EXPECT_TRUE(form.isVisible());  // declined: still open
  });
  // The declined question keeps the dialog open, so only Run's reject ends it, with kCancelled.
  EXPECT_EQ(result, TFormTkInf::kCancelled);
  ASSERT_EQ(declining.questions.size(), 1u);
  EXPECT_EQ(declining.questions[0], kBatchChangeQuestion);
  EXPECT_EQ(declining.buttonsAsked[0], ConfirmButtons::kYesCancel);

  // messages_ answers yes, so this time OK ends the dialog with kOk.
  form.Prepare(Context(DatabaseKind::kPlus), GameInfoMode::kBatch, false, {}, {}, 0);
  EXPECT_EQ(Run(form, [&] {
              Choose(form.Result(), u8"千日手");
              form.TakeOk();
            }),
            TFormTkInf::kOk);
  // Every field left at 変更なし keeps its default; only the result, 千日手 as code 3, is set.
  BatchChangeRecord expected;
  expected.result = 3;
  EXPECT_EQ(form.Batch(), expected);
}

// The list's 棋譜修正 and 棋譜情報一括変更, as the menus run them.
class ListInfoTest : public FormTkInfTest {
 protected:
  // `games` tagged games are written at Idx() and the context points at this fixture's members;
  // paging is reset before Prepare, and the list is shown so its actions work on a visible window.
  void Open(DatabaseKind kind, int games) {
    state_ = MakeListedDatabase(Idx(), kind, TaggedGames(games));
    context_.state = &state_;
    context_.masters = &masters_;
    context_.programFolder = folder_.string();
    context_.westernDates = &westernDates_;
    context_.resultWords = &resultWords_;
    context_.messages = &messages_;
    list_.ResetPaging();
    list_.Prepare(context_);
    list_.show();
  }
  // Runs a list command; `act` works in the game information dialog it opens.
  void InDialog(QAction* command, const std::function<void(TFormTkInf&)>& act) {
    // The timer is set before trigger because the command runs the dialog modally and blocks; it
    // fires inside that loop and finds the dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TFormTkInf*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
  }
  QAction* Action(const char* name) { return list_.findChild<QAction*>(name); }

  DatabaseState state_;
  GameListWindowContext context_;
  // Display settings are handed to the list by pointer, so they live in the fixture.
  bool westernDates_ = true;
  bool resultWords_ = false;
  // Declared last, the list is destroyed before the state_ and context_ it points to.
  TFormItiran list_;
};

TEST_F(ListInfoTest, CorrectionSavesTheHeaderAfterTheQuestion) {
  Open(DatabaseKind::kPlus, 3);
  // Row 1 is the second game.
  list_.findChild<QListWidget*>("TaikyokuBox1")->setCurrentRow(1);
  // MENU02_5, the batch command, is off outside multi mode.
  EXPECT_FALSE(Action("MENU02_5")->isEnabled());
  InDialog(Action("MENU02_2"), [&](TFormTkInf& dialog) {
    EXPECT_FALSE(dialog.ChangeMovesButton()->isEnabled());  // nobody to re-enter the moves
    Choose(dialog.Opening(), u8"矢倉");
    dialog.TakeOk();
  });
  // OK first asks kSaveGameInfoQuestion, then reports kGameInfoSavedMessage once the header is
  // written.
  ASSERT_EQ(messages_.questions.size(), 1u);
  EXPECT_EQ(messages_.questions[0], kSaveGameInfoQuestion);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, kGameInfoSavedMessage);
  EXPECT_EQ(state_.gameList[1].opening, 1);
  const std::optional<IndexFile> file = ReadIndexFile(Idx());
  ASSERT_TRUE(file);
  // Only the second stored record changes; the first keeps opening 0.
  EXPECT_EQ(file->records[1].opening, 1);
  EXPECT_EQ(file->records[0].opening, 0);
  // The plus record is read by its 1-based number, 2, which is file record 1.
  EXPECT_EQ(ReadPlusIndexRecord(Idx(), 2, messages_)->opening, 1);
}

TEST_F(ListInfoTest, BatchChangeNeedsMarkedGamesAndWritesThem) {
  Open(DatabaseKind::kPlain, 4);
  Action("MENU03_2")->trigger();  // multi mode
  // MENU02_2, the correction command, is off in multi mode.
  EXPECT_FALSE(Action("MENU02_2")->isEnabled());
  // With no game marked, the batch command only shows kChooseBatchGamesMessage and opens no
  // dialog.
  Action("MENU02_5")->trigger();
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, kChooseBatchGamesMessage);

  auto* rows = list_.findChild<QListWidget*>("TaikyokuBox1");
  rows->item(0)->setSelected(true);
  rows->item(2)->setSelected(true);
  InDialog(Action("MENU02_5"), [&](TFormTkInf& dialog) {
    Choose(dialog.Tournament(), u8"青葉杯");
    Choose(dialog.GameNumber(), u8"7");
    dialog.TakeOk();
  });
  const std::optional<IndexFile> file = ReadIndexFile(Idx());
  ASSERT_TRUE(file);
  std::vector<int> tournaments, numbers;
  for (const IndexRecord& r : file->records) {
    tournaments.push_back(r.tournament);
    numbers.push_back(r.gameInMatch);
  }
  // Only the marked games 1 and 3 change; games 2 and 4 keep their zeros.
  EXPECT_EQ(tournaments, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(numbers, (std::vector<int>{7, 0, 7, 0}));
  // The list entry is updated along with the file.
  EXPECT_EQ(state_.gameList[2].gameInMatch, 7);
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  // A QApplication must exist before any widget is built.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
