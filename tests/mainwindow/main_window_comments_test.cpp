// Editing comments and times in the main window against a real plus database: the modal
// comment dialog on a move, the start and the end of a stored game, and the batch time
// dialog in both of its time modes, each read back from the database files.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "database/comment_file.h"
#include "database/game_list.h"
#include "database/move_storage.h"
#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/form_comment.h"
#include "mainwindow/ui/form_time.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::testing::TempFolder;

namespace {

std::string Sjis(const char8_t* utf8) { return sorvi::Utf8ToSjisLossy(utf8); }
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }

// The sample database (game 1: seven moves with start, move 2 and end comments; game
// 2: a handicap game of two moves) with game `shown` on the board.
struct CommentWindow {
  explicit CommentWindow(int shown = 1) : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    state.idxPath = idx;
    state.kind = sorvi::DatabaseKind::kPlus;
    sorvi::LoadGameList(state);
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->hooks.gameList = [this, shown](std::string& keyLine) {
      const auto plus =
          sorvi::ReadPlusIndexRecord(idx, shown, quiet).value_or(sorvi::PlusIndexRecord{});
      keyLine = sorvi::MakeGameKeyLine(state.gameList.at(static_cast<std::size_t>(shown - 1)), {},
                                       state.kind, plus)
                    .value_or("");
      return sorvi::kGameListOpened;
    };
    form->show();
  }
  ~CommentWindow() {
    run.questions.answers = {sorvi::Answer::kYes};
    form->close();
  }
  // Shows the game; what start-up reported (no master tables here) is forgotten.
  bool Open() {
    if (form->Mode() != sorvi::TForm1::kModeReplay) return false;
    form->Controls().Button(sorvi::slot::kGameList)->click();
    run.messages.shown.clear();
    run.messages.questions.clear();
    return true;
  }
  QListWidget* List() const { return form->Controls().MoveList(); }
  sorvi::TFormComment& Dialog() const { return *form->Windows().comment; }
  // The next modal comment dialog is answered by `answer`.
  void Answer(std::function<void(sorvi::TFormComment&)> answer) {
    Dialog().modalHook = std::move(answer);
  }
  sorvi::PlusIndexRecord Plus(int game) {
    return sorvi::ReadPlusIndexRecord(idx, game, quiet).value();
  }
  sorvi::PlusMoveBlock Block(int game) {
    return sorvi::ReadPlusMoveBlock(idx, game, 0, quiet).value();
  }
  std::string Comment(int file, int number) { return sorvi::ReadComment(idx, file, number, quiet); }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::string idx;
  sorvi::DatabaseState state;
  std::unique_ptr<sorvi::TForm1> form;
  sorvi::RecordedMessages quiet;
};

void Type(sorvi::TFormComment& d, const QString& minutes, const QString& seconds,
          const QString& memo) {
  d.MinutesField()->setText(minutes);
  d.SecondsField()->setText(seconds);
  d.Memo()->setPlainText(memo);
}

}  // namespace

class MainWindowCommentsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A double click on move 3 edits its comment and time; a wrong time keeps the dialog
  // open; the stored game then holds both, and its row the comment mark, until the
  // comment is emptied again.
  void editsTheCommentAndTimeOfAStoredMove() {
    CommentWindow w;
    QTRY_VERIFY(w.Open());
    const QRect row3 = w.List()->visualItemRect(w.List()->item(2));
    QStringList captions, infos;
    bool keptOpen = false;
    w.Answer([&](sorvi::TFormComment& d) {
      captions << d.windowTitle();
      infos << d.InfoLine()->text();
      QVERIFY(d.MinutesField()->isEnabled());
      QCOMPARE(d.SecondsField()->text(), QString("3"));  // the stored 0:03
      Type(d, "1000", "0", Q(u8"三手目の\nコメント"));
      d.OkButton()->click();
      keptOpen = d.isVisible();
      d.MinutesField()->setText("1");
      d.SecondsField()->setText("5");
      d.OkButton()->click();
    });
    QTest::mouseClick(w.List()->viewport(), Qt::LeftButton, {}, row3.center());
    QTest::mouseDClick(w.List()->viewport(), Qt::LeftButton, {}, row3.center());

    QCOMPARE(captions, QStringList{Q(u8"指し手コメント入力")});
    QVERIFY(infos.at(0).startsWith(Q(u8" 3手目 ▲２二角成")));
    QVERIFY(keptOpen);
    QCOMPARE(w.run.messages.shown.at(0).text, Sjis(u8"\r消費時間の入力が正しくありません！"));
    const sorvi::PlusMoveEntry entry = w.Block(1)[2];
    QCOMPARE(int(entry.time), 65);
    QVERIFY(entry.commentNumber != 0);
    QCOMPARE(w.Comment(entry.CommentFile(), entry.commentNumber), Sjis(u8"三手目の\r\nコメント"));
    QCOMPARE(int(w.form->Kif().moves[3].time), 65);
    QVERIFY(w.List()->item(2)->text().startsWith(Q(u8"003* ▲２二角成")));
    QCOMPARE(w.form->Replaying().Lists().Full().at(2).substr(0, 4), std::string("003*"));
    QCOMPARE(w.run.messages.shown.size(), std::size_t(1));

    // Emptied: the reference goes and the mark with it.
    w.Answer([](sorvi::TFormComment& d) {
      QCOMPARE(d.Memo()->toPlainText(), Q(u8"三手目の\nコメント"));
      d.Memo()->clear();
      d.OkButton()->click();
    });
    QTest::keyClick(w.List(), Qt::Key_Return);
    QCOMPARE(int(w.Block(1)[2].commentNumber), 0);
    QVERIFY(w.List()->item(2)->text().startsWith(Q(u8"003  ▲２二角成")));
  }

  // The start position (right-click with no row selected) has a comment but no time;
  // the result row edits the end comment and the ending time.
  void editsTheStartAndEndCommentsAndTheEndingTime() {
    CommentWindow w;
    QTRY_VERIFY(w.Open());
    const int endingBefore = w.Plus(1).endingTime;
    w.Answer([](sorvi::TFormComment& d) {
      QCOMPARE(d.InfoLine()->text(), Q(u8" 開始局面のコメント"));
      QVERIFY(!d.MinutesField()->isEnabled());
      QVERIFY(d.Memo()->toPlainText().startsWith(Q(u8"対局前のコメント")));
      Type(d, "0", "0", Q(u8"新しい開始"));
      d.OkButton()->click();
    });
    QTest::mousePress(w.List()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    sorvi::PlusIndexRecord plus = w.Plus(1);
    QCOMPARE(w.Comment(plus.startCommentFile, plus.startCommentNumber), Sjis(u8"新しい開始"));
    QCOMPARE(int(plus.endingTime), endingBefore);

    QTest::keyClick(w.List(), Qt::Key_End);  // the result row
    w.Answer([](sorvi::TFormComment& d) {
      QCOMPARE(d.InfoLine()->text(), Q(u8" 最終局面のコメント"));
      QCOMPARE(d.SecondsField()->text(), QString("30"));  // 投了 took 0:30
      QCOMPARE(d.Memo()->toPlainText().trimmed(), Q(u8"終局後の感想"));
      Type(d, "2", "15", Q(u8"終局後の感想\n追記"));
      d.OkButton()->click();
    });
    QTest::keyClick(w.List(), Qt::Key_Return);
    plus = w.Plus(1);
    QCOMPARE(int(plus.endingTime), 135);
    QCOMPARE(w.Comment(plus.endCommentFile, plus.endCommentNumber), Sjis(u8"終局後の感想\r\n追記"));
    QCOMPARE(int(w.form->Shown().plus.endingTime), 135);
    // The ending time is counted on the result row.
    QCOMPARE(w.form->TimePanel()->text(), Q(u8" 消費時間： ▲   0分 49秒 ： △   3分 23秒"));
  }

  // Cancel with a changed memo asks before the text is dropped; nothing is written.
  void cancelAsksAboutAChangedComment() {
    CommentWindow w;
    QTRY_VERIFY(w.Open());
    const sorvi::PlusMoveBlock before = w.Block(1);
    w.Answer([](sorvi::TFormComment& d) {
      QTest::keyClicks(d.Memo(), "x");
      d.CancelButton()->click();
    });
    QTest::keyClick(w.List(), Qt::Key_Right);
    QTest::keyClick(w.List(), Qt::Key_Return);
    QCOMPARE(w.run.messages.questions,
             std::vector<std::string>{
                 Sjis(u8"コメント部が変更されています！\r\r保存せずに閉じてよろしいですか？")});
    QVERIFY(w.Block(1) == before);
  }

  // Every row typed in order with Enter (time of each move), then the same game typed as
  // running totals, where a total that does not grow is refused before anything is
  // written.
  void theBatchTimeDialogWritesEveryMoveInBothModes() {
    CommentWindow w;
    QTRY_VERIFY(w.Open());
    QStringList firstTotals;
    bool totalsShown = false;
    sorvi::PlusIndexRecord plus = w.Plus(1);
    const bool updated = w.form->EditTimes(1, plus, [&](sorvi::TFormTime& d) {
      QCOMPARE(d.windowTitle(), Q(u8"消費時間一括入力"));
      QVERIFY(d.PerMoveButton()->isChecked());
      QCOMPARE(d.List()->count(), 8);
      QCOMPARE(d.List()->item(0)->text(),
               Q(u8"001  ▲７六歩") + QString(8, ' ') + Q(u8"  0分 16秒"));
      for (int row = 0; row < 8; ++row) {
        QCOMPARE(d.List()->currentRow(), row);
        d.MinutesField()->setText(QString::number(row + 1));
        d.MinutesField()->setModified(true);
        d.SecondsField()->setText("");
        QTest::keyClick(d.MinutesField(), Qt::Key_Return);
      }
      QVERIFY(d.Changed());
      totalsShown = !d.TotalsLine()->isHidden();
      firstTotals << d.FirstTotal()->text() << d.SecondTotal()->text();
      d.UpdateButton()->click();
      QVERIFY(d.Updated());
      d.CloseButton()->click();
    });
    QVERIFY(updated);
    QVERIFY(totalsShown);
    QCOMPARE(firstTotals, (QStringList{Q(u8"▲： 16分  0秒"), Q(u8"△： 20分  0秒")}));
    QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\r消費時間データを更新しました。"));
    QVERIFY(w.run.messages.questions.empty());  // updated: nothing left to ask
    const sorvi::PlusMoveBlock block = w.Block(1);
    for (int move = 1; move <= 7; ++move) QCOMPARE(int(block[move - 1].time), 60 * move);
    QCOMPARE(int(w.Plus(1).endingTime), 480);
    QCOMPARE(int(plus.endingTime), 480);
    QCOMPARE(int(w.form->Kif().moves[7].time), 420);  // the shown game takes the times

    // Running totals.
    w.run.messages.shown.clear();
    plus = w.Plus(1);
    int refusedAt = -1;
    bool writtenBeforeFix = true;
    const bool clocked = w.form->EditTimes(1, plus, [&](sorvi::TFormTime& d) {
      d.RunningTotalButton()->click();
      QVERIFY(d.TotalsLine()->isHidden());
      for (int row = 0; row < 8; ++row) {
        d.KifBox1Click(row, false);
        d.MinutesField()->setText(QString::number(10 + row));
        d.SecondsField()->setText("0");
        d.SetBtnClick(false);
      }
      d.KifBox1Click(4, false);
      d.MinutesField()->setText("5");  // below the first mover's 12 minutes
      d.SetBtnClick(false);
      d.UpdateButton()->click();
      refusedAt = d.List()->currentRow();
      writtenBeforeFix = d.Updated() || w.Plus(1).timeMode == 1;
      d.MinutesField()->setText("14");
      d.SetBtnClick(false);
      d.UpdateButton()->click();
      d.CloseButton()->click();
    });
    QVERIFY(clocked);
    QCOMPARE(refusedAt, 4);
    QVERIFY(!writtenBeforeFix);
    QCOMPARE(w.run.questions.asked,
             std::vector<std::string>{sorvi::Utf8Bytes(
                 u8"消費時間通計は以前の指し手の時間より\r大きい時間を入力して下さい。")});
    QCOMPARE(int(plus.timeMode), 1);
    QCOMPARE(int(w.Plus(1).timeMode), 1);
    const sorvi::PlusMoveBlock totals = w.Block(1);
    for (int move = 1; move <= 7; ++move) QCOMPARE(int(totals[move - 1].time), 60 * (9 + move));
    QCOMPARE(int(w.Plus(1).endingTime), 17 * 60);
  }

  // Closing with changes not written asks first; the game list's entry point reads the
  // game itself and hands back nothing when the dialog was not updated.
  void closingWithChangesAsksAndLeavesTheGameAsItWas() {
    CommentWindow w;
    QTRY_VERIFY(w.Open());
    const sorvi::PlusMoveBlock before = w.Block(2);
    sorvi::PlusIndexRecord plus = w.Plus(2);
    sorvi::BatchTimeContext context{w.idx, &w.run.messages, &w.run.questions, {}};
    context.dialogHook = [](sorvi::TFormTime& d) {
      QCOMPARE(d.List()->count(), 3);  // handicap: two moves and the result
      QVERIFY(d.FirstTotal()->text().startsWith(Q(u8"△：")));
      d.SecondsField()->setText("59");
      d.SecondsField()->setModified(true);
      d.MinutesField()->setText("2");
      d.SetButton()->click();
      d.FormDblClick();  // 2:59 is a minute-only time
      QVERIFY(d.List()->item(0)->text().endsWith(Q(u8"  2分  0秒")));
      d.CloseButton()->click();
    };
    QVERIFY(!sorvi::EditStoredGameTimes(2, plus, context, w.form.get()));
    QCOMPARE(w.run.messages.questions,
             std::vector<std::string>{
                 Sjis(u8"消費時間が変更されています！\r\r更新せずに終了してよろしですか？")});
    QVERIFY(w.Block(2) == before);
  }
};

QTEST_MAIN(MainWindowCommentsTest)
#include "main_window_comments_test.moc"
