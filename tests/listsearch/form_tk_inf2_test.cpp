// The detailed game information dialog: what it shows and stores, its refusals, the
// input rules of its edits, the label fill-ins, the record keeper list of kiroku.txt and
// the rank list of DanKyu.txt.
#include "listsearch/ui/form_tk_inf2.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "listsearch/ui/form_kiroku.h"
#include "model/sjis.h"
#include "model/text_helpers.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

std::string Sj(const char8_t* text) { return Utf8ToSjisLossy(text); }
QString Q(const char8_t* text) { return QString::fromUtf8(text); }

void SaveScreenshot(QWidget& window, const char* name) {
  if (const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
    window.grab().save(QString::fromUtf8(dir) + "/" + name);
  }
}

class FormTkInf2Test : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    testing::TempFolderTest::SetUp();
    // The shown game's date, 5 December 2003, fills the start fields, and with the tournament it
    // feeds the label fill-ins.
    shown_.year = 2003;
    shown_.month = 12;
    shown_.day = 5;
    shown_.tournament = 1;
    shown_.subTournament = 2;
  }
  // Opens the dialog modally and runs `act` inside it; the dialog is cancelled
  // afterwards unless `act` closed it.
  bool Run(const std::function<void()>& act) {
    // The window is activated and awaited so that the focus checks in act see a real focus.
    QTimer::singleShot(0, [&] {
      form_.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
      act();
      if (form_.isVisible()) form_.reject();
    });
    DetailInfoContext context;
    context.programFolder = folder_.string();
    context.messages = &messages_;
    // Edit returns true only when the dialog was confirmed.
    return form_.Edit(shown_, plus_, context);
  }
  // Looks an edit up by object name.
  QLineEdit* Field(const char* name) const { return form_.findChild<QLineEdit*>(name); }
  QString Text(const char* name) const { return Field(name)->text(); }
  // Types into whichever edit has the focus, one key at a time.
  void TypeKeys(const QString& keys) {
    // Each key goes to whatever has the focus at that moment, so a move of the focus in the middle
    // of the text is followed.
    for (const QChar c : keys) QTest::keyClick(form_.focusWidget(), c.toLatin1());
  }
  void WriteFile(const char* name, const std::string& bytes) {
    // Binary mode keeps the CRLF line ends exactly as given.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string LastShown() const {
    return messages_.shown.empty() ? std::string() : messages_.shown.back().text;
  }

  IndexRecord shown_;
  PlusIndexRecord plus_;
  RecordedMessages messages_;
  TFormTkInf2 form_;
};

TEST_F(FormTkInf2Test, ShowsAGameWithoutStartTimeOnItsGameDate) {
  TextToField(Sj(u8"羽生善治"), plus_.senteName);
  TextToField(Sj(u8"森内俊之"), plus_.goteName);
  SetGoteRank(plus_, Sj(u8"名人"));
  // 480 minutes show as 8 hours and 0 minutes.
  plus_.senteTimeLimit = 480;
  const PlusIndexRecord before = plus_;
  const bool ok = Run([&] {
    EXPECT_EQ(form_.windowTitle(), Q(u8"棋譜詳細情報設定"));
    EXPECT_EQ(Text("Name1"), Q(u8"羽生善治"));
    EXPECT_TRUE(Field("Name2")->isReadOnly());
    EXPECT_EQ(form_.Rank(0)->currentIndex(), 0);  // 指定なし
    EXPECT_EQ(form_.Rank(1)->currentText(), Q(u8"名人"));
    EXPECT_EQ(Text("StartYear") + Text("StartMonth") + Text("StartDay"), "20031205");
    // With no start time stored the start time shows as 00:00, and the date comes from shown_.
    EXPECT_EQ(Text("StartHour") + ":" + Text("StartMinute"), "00:00");
    EXPECT_EQ(form_.findChild<QLabel*>("StartEra")->text(), Q(u8"(平成15年)"));
    EXPECT_EQ(Text("EndYear") + Text("EndMonth") + Text("EndDay"), "");
    EXPECT_EQ(form_.findChild<QLabel*>("EndEra")->text(), Q(u8"(　　  　)"));
    EXPECT_EQ(Text("LunchFromHour"), "");
    EXPECT_EQ(Text("SenteHours") + "/" + Text("SenteMinutes"), "8/0");
    EXPECT_TRUE(form_.KeeperListButton()->isHidden());  // no kiroku.txt
    EXPECT_EQ(form_.Rank(0)->count(), 20);              // the built-in ranks
    SaveScreenshot(form_, "detail_info.png");
  });
  EXPECT_FALSE(ok);
  // Cancelling leaves the plus record unchanged.
  EXPECT_EQ(plus_, before);  // cancelled
}

TEST_F(FormTkInf2Test, FilledFieldsAreStoredOnOk) {
  const bool ok = Run([&] {
    form_.Rank(0)->setCurrentIndex(1);  // 九段
    // One rank text is stored as two parts, 女流王将 and ＮＨＫ杯, as checked below.
    form_.Rank(1)->setEditText(Q(u8"女流王将ＮＨＫ杯"));
    Field("Sorvi")->setText(Q(u8"竜王戦"));
    // Double-clicking a label fills its field; here 竜王戦 becomes 第17期竜王戦 for the December 2003
    // game.
    QTest::mouseDClick(form_.Label(DetailLabel::kTournamentDetail), Qt::LeftButton);
    EXPECT_EQ(Text("Sorvi"), Q(u8"第17期竜王戦"));  // December, not the final
    // The other fill-ins give the venue 関西将棋会館, a start at 10:00, an end on the start date, a
    // lunch break from 12:10 to 13:00, and 5 hours for each side.
    QTest::mouseDClick(form_.Label(DetailLabel::kVenueHint), Qt::LeftButton);
    QTest::mouseDClick(form_.Label(DetailLabel::kStartHour), Qt::LeftButton);
    QTest::mouseDClick(form_.Label(DetailLabel::kEnd), Qt::LeftButton);
    Field("EndHour")->setText("17");
    Field("EndMinute")->setText("30");
    QTest::mouseDClick(form_.Label(DetailLabel::kLunch), Qt::LeftButton);
    QTest::mouseDClick(form_.Label(DetailLabel::kTimeAllowance), Qt::LeftButton);
    // 5 hours plus these 15 minutes store as 315 minutes for gote.
    Field("GoteMinutes")->setText("15");
    Field("Kiroku")->setText(Q(u8"記録 花子"));
    Field("Bikou")->setText(Q(u8"千日手指し直し"));
    form_.Confirm();
    EXPECT_FALSE(form_.isVisible());
  });
  ASSERT_TRUE(ok);
  EXPECT_TRUE(messages_.shown.empty()) << LastShown();
  EXPECT_EQ(SenteRank(plus_), Sj(u8"九段"));
  EXPECT_EQ(BufferToText(plus_.goteRank1), Sj(u8"女流王将"));
  EXPECT_EQ(BufferToText(plus_.goteRank2), Sj(u8"ＮＨＫ杯"));
  EXPECT_EQ(BufferToText(plus_.tournamentDetail), Sj(u8"第17期竜王戦"));
  EXPECT_EQ(BufferToText(plus_.venue), Sj(u8"関西将棋会館"));
  EXPECT_EQ(plus_.startYear, 2003);
  // Stored as month, day, hour and minute.
  EXPECT_EQ(plus_.startMonthDayHourMinute, (std::array<std::uint8_t, 4>{12, 5, 10, 0}));
  EXPECT_EQ(plus_.endYear, 2003);
  EXPECT_EQ(plus_.endMonthDayHourMinute, (std::array<std::uint8_t, 4>{12, 5, 17, 30}));
  EXPECT_EQ(plus_.lunchBreak, (std::array<std::uint8_t, 4>{12, 10, 13, 0}));
  EXPECT_EQ(plus_.senteTimeLimit, 5 * 60);
  EXPECT_EQ(plus_.goteTimeLimit, 5 * 60 + 15);
  EXPECT_EQ(BufferToText(plus_.recordKeeper), Sj(u8"記録 花子"));
  EXPECT_EQ(BufferToText(plus_.remarks), Sj(u8"千日手指し直し"));
}

TEST_F(FormTkInf2Test, RefusedFieldGetsTheFocusAndTheDialogStays) {
  const bool ok = Run([&] {
    // A cleared day refuses the start date with a warning and focuses the year, the first edit of
    // that date.
    Field("StartDay")->clear();
    form_.Confirm();
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(LastShown(), Sj(u8"\r対局開始日時が正しくありません。"));
    EXPECT_EQ(messages_.shown.back().kind, MessageKind::kWarning);
    EXPECT_EQ(form_.focusWidget(), Field("StartYear"));

    Field("StartDay")->setText("06");
    // 60 minutes are refused for sente, while 59 below are accepted.
    Field("SenteMinutes")->setText("60");
    form_.Confirm();
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(LastShown(), Sj(u8"\r先手持時間が正しくありません。"));
    EXPECT_EQ(form_.focusWidget(), Field("SenteMinutes"));

    Field("SenteMinutes")->setText("59");
    form_.Confirm();
  });
  ASSERT_TRUE(ok);
  // Only the two refusals were shown; the accepted Confirm shows nothing.
  EXPECT_EQ(messages_.shown.size(), 2u);
  EXPECT_EQ(plus_.startMonthDayHourMinute[1], 6);
  EXPECT_EQ(plus_.senteTimeLimit, 59);
}

TEST_F(FormTkInf2Test, InputRulesOfTheEdits) {
  Run([&] {
    // Digits only; a full edit hands the focus on.
    Field("StartYear")->clear();
    Field("StartYear")->setFocus();
    // The "a" is dropped.
    TypeKeys("2a00");
    EXPECT_EQ(Text("StartYear"), "200");
    // The fourth digit fills the year and the focus moves to the month, which "05" fills before
    // the focus moves on to the day.
    TypeKeys("405");
    EXPECT_EQ(Text("StartYear"), "2004");
    EXPECT_EQ(Text("StartMonth"), "05");
    EXPECT_EQ(form_.focusWidget(), Field("StartDay"));
    EXPECT_EQ(form_.findChild<QLabel*>("StartEra")->text(), Q(u8"(平成16年)"));

    // The break edits run on into each other and into the time allowance.
    Field("DinnerToHour")->setFocus();
    // Four digits fill the hour and minute of the dinner end and move the focus to sente's hours.
    TypeKeys("1900");
    EXPECT_EQ(form_.focusWidget(), Field("SenteHours"));

    // Leaving: the sente allowance goes to an unset gote one; a long text is cut.
    Field("GoteHours")->setText("0");
    // A gote hours value of "0" counts as unset, so leaving sente's fields copies 6 into it.
    Field("SenteHours")->setText("6");
    Field("SenteMinutes")->setFocus();
    EXPECT_EQ(Text("GoteHours"), "6");
    Field("GoteMinutes")->setText("30");
    // Leaving the edit cuts 123 to its first two digits.
    Field("SenteMinutes")->setText("123");
    Field("Sorvi")->setFocus();
    EXPECT_EQ(Text("SenteMinutes"), "12");
    EXPECT_EQ(Text("GoteMinutes"), "30");  // already set

    // Leaving a text edit or a rank field trims half-width spaces.
    Field("Sorvi")->setText(Q(u8"  王座戦 "));
    form_.Rank(0)->setFocus();
    EXPECT_EQ(Text("Sorvi"), Q(u8"王座戦"));
    form_.Rank(0)->setEditText(QStringLiteral(" A "));
    Field("Place")->setFocus();
    EXPECT_EQ(form_.Rank(0)->currentText(), "A");
  });
}

TEST_F(FormTkInf2Test, RecordKeeperList) {
  // Two CRLF names; the first is padded with spaces.
  WriteFile("kiroku.txt", Sj(u8"  記録 花子  \r\n山田\r\n"));
  TextToField(Sj(u8"前の記録係"), plus_.recordKeeper);
  const bool ok = Run([&] {
    ASSERT_FALSE(form_.KeeperListButton()->isHidden());
    QTimer::singleShot(0, [&] {
      auto* list = form_.findChild<TFormKiroku*>();
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->windowTitle(), Q(u8"記録係一覧"));
      EXPECT_EQ(list->List()->count(), 2);
      EXPECT_EQ(list->List()->currentRow(), 0);
      // The keeper list opens 332 pixels right and 10 down from the dialog, with its first row
      // current.
      EXPECT_EQ(list->pos(), form_.pos() + QPoint(332, 10));
      SaveScreenshot(*list, "record_keepers.png");
      list->TakeCurrent();
    });
    form_.KeeperListButton()->click();
    // The taken name is stored without its spaces, and the focus returns to the keeper edit.
    EXPECT_EQ(Text("Kiroku"), Q(u8"記録 花子"));
    EXPECT_EQ(form_.focusWidget(), Field("Kiroku"));
    SaveScreenshot(form_, "detail_info_keeper.png");

    QTimer::singleShot(0, [&] {
      auto* list = form_.findChild<TFormKiroku*>();
      ASSERT_NE(list, nullptr);
      list->reject();
    });
    // Cancelling the list keeps the keeper edit as it was.
    form_.PickRecordKeeper();
    EXPECT_EQ(Text("Kiroku"), Q(u8"記録 花子"));  // cancelled: kept
    form_.Confirm();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(BufferToText(plus_.recordKeeper), Sj(u8"記録 花子"));
}

TEST_F(FormTkInf2Test, DanKyuTxtReplacesTheRankList) {
  // DanKyu.txt replaces the built-in ranks; the second entry ends with a full-width space.
  WriteFile("DanKyu.txt", Sj(u8"初段\r\n女流初段　\r\n"));
  SetSenteRank(plus_, Sj(u8"女流初段"));
  Run([&] {
    for (int side = 0; side < 2; ++side) {
      QComboBox* ranks = form_.Rank(side);
      // Each side's list is 指定なし followed by the two file entries, kept as written.
      ASSERT_EQ(ranks->count(), 3);
      EXPECT_EQ(ranks->itemText(0), Q(u8"指定なし"));
      EXPECT_EQ(ranks->itemText(2), Q(u8"女流初段　"));
    }
    // The stored sente rank lacks the trailing full-width space but still selects the second
    // entry; the unset gote rank selects 指定なし.
    EXPECT_EQ(form_.Rank(0)->currentIndex(), 2);  // matched without the full-width space
    EXPECT_EQ(form_.Rank(1)->currentIndex(), 0);
  });
  EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace sorvi

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
