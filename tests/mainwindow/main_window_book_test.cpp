// The diagram book from the main window against the sample database: adding the shown
// position five times, the book window's caption and pages, saving under the proposed
// name, the save question of 新規作成, and a diagram copied back into the position editor.
#include <QFileDialog>
#include <QtTest>

#include "mainwindow/replay/operation_buttons.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "printing/ui/ban_title_dlg.h"
#include "printing/ui/form_prev1.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;
namespace slot = sorvi::slot;

namespace {

// Turns a UTF-8 literal into a QString so Japanese menu titles and captions can be compared with
// Qt text.
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }
// Gives the byte-string form from sorvi::Utf8Bytes, for comparing against std::string values such
// as converted notices and titles.
std::string U(const char8_t* utf8) { return sorvi::Utf8Bytes(utf8); }

// Fixture that opens the main window on a fresh sample database, with every diagram title dialog
// confirmed as soon as it appears.
struct BookWindow {
  // program and locks are declared before run, so both folders exist when run is built from them.
  BookWindow() : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    const std::string idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    // The settings file is written before the form is constructed and names the sample index as
    // the last opened game file.
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
    // Without this hook, each bookAdd would stop on the modal title dialog.
    form->Diagrams().titleDialogHook = [](sorvi::TBanTitleDlg& dialog) { dialog.OkBtnClick(); };
  }
  ~BookWindow() {
    // Closing a window with a modified book can ask questions, so No and then Yes are queued in
    // that order to let close finish without blocking.
    run.questions.answers = {Answer::kNo, Answer::kYes};
    form->close();
  }
  // Converts the i-th shown message from Shift JIS to UTF-8; at() throws if fewer messages were
  // shown.
  std::string Notice(std::size_t i) const {
    return sorvi::SjisToUtf8(run.messages.shown.at(i).text);
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::unique_ptr<sorvi::TForm1> form;
};

}  // namespace

class MainWindowBookTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fiveDiagramsMakeTwoPagesAndSaveUnderTheProposedName() {
    BookWindow w;
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    const sorvi::MainMenus& m = w.form->Menus();
    QCOMPARE(m.bookMenu->title(), Q(u8"局面図(&K)"));
    // Each pass steps one move forward before adding, so the five diagrams show the positions
    // after moves 1 to 5.
    for (int i = 0; i < 5; ++i) {
      w.form->Controls().Button(slot::kForward)->click();
      m.bookAdd->trigger();
    }
    const sorvi::DiagramBook& book = w.form->BookCommands().Book();
    QVERIFY(book.Modified());
    // With five diagrams the book reaches a second page, and index 1 here alongside the caption's
    // "2 / 2" shows the page index counts from zero.
    QCOMPARE(book.PageIndex(), 1);

    sorvi::TFormPrev1* window = w.form->Windows().prev1;
    QString caption;
    int pages = 0;
    // The hook reads the caption and page count while the book window is up, because the test
    // cannot inspect it after trigger returns.
    window->execHook = [&](sorvi::TFormPrev1& shown) {
      caption = shown.windowTitle();
      pages = shown.Pages();
      sorvi::testing::KeepScreenshot(shown, "main_window_book");
    };
    m.bookWindow->trigger();
    QCOMPARE(pages, 2);
    QCOMPARE(caption, Q(u8"局面図 - （無題） --- 2 / 2 ﾍﾟｰｼﾞ"));
    // Slot {0, 1} is the second diagram on the first page, added after two forward steps, which
    // explains its title of move 2.
    QCOMPARE(sorvi::SjisToUtf8(book.ReadSlot({0, 1}).title),
             std::string(U(u8"【図は2手目△３四歩まで】")));

    // 上書き保存 of a book without a name saves under 局面図01.kkm.
    QString proposed;
    w.form->BookCommands().saveDialogHook = [&](QFileDialog& d) {
      proposed = d.selectedFiles().value(0);
      // Accepting keeps the proposed file name unchanged, and that name is compared with 局面図01.kkm
      // below.
      static_cast<QDialog&>(d).accept();
    };
    m.bookSave->trigger();
    const std::string saved = w.program.File(sorvi::Utf8Bytes(u8"局面図01.kkm"));
    QCOMPARE(proposed, QString::fromStdString(saved));
    QCOMPARE(std::filesystem::file_size(saved), std::uintmax_t{4096});
    QCOMPARE(w.Notice(w.run.messages.shown.size() - 1), "\r" + saved + U(u8" に保存しました。"));
    QVERIFY(!book.Modified());
    QCOMPARE(sorvi::SjisToUtf8(w.form->CurrentSettings().shogi.lastKkmFile), saved);
    // The stored page is 2, one more than the zero-based PageIndex of 1 checked earlier.
    QCOMPARE(w.form->CurrentSettings().shogi.lastKkmPage, 2);
  }

  void newBookAsksAboutTheModifiedOne() {
    BookWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const sorvi::MainMenus& m = w.form->Menus();
    m.bookAdd->trigger();
    // Cancel answers the save question, so the modified book must survive the first 新規作成.
    w.run.questions.answers = {Answer::kCancel};
    m.bookNew->trigger();
    QCOMPARE(w.run.questions.asked.back(),
             std::string(U(u8"局面図 （無題.kkm） は変更されています。\r\r保存しますか？")));
    QVERIFY(w.form->BookCommands().Book().Modified());  // cancelled: the book stays
    // No discards the book without saving, which leaves it unmodified.
    w.run.questions.answers = {Answer::kNo};
    m.bookNew->trigger();
    QVERIFY(!w.form->BookCommands().Book().Modified());
    QCOMPARE(w.Notice(w.run.messages.shown.size() - 1),
             std::string(U(u8"\r局面図(無題)を作成しました。")));
  }

  void aDiagramGoesBackIntoThePositionEditor() {
    BookWindow w;
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    w.form->Controls().Button(slot::kForward)->click();
    w.form->Menus().bookAdd->trigger();
    // The position after move 1 is captured now, because it is the one held by diagram 0.
    const sorvi::Position added = w.form->Kif().pos;
    // Going back to the start makes the editor's board differ from the shown position unless it
    // really comes from the diagram.
    w.form->Controls().Button(slot::kToStart)->click();
    sorvi::TFormPrev1* window = w.form->Windows().prev1;
    window->execHook = [](sorvi::TFormPrev1& shown) {
      shown.Select(0);
      shown.CopyToEditor();
    };
    w.form->Menus().bookWindowFile->trigger();
    QCOMPARE(w.form->Mode(), sorvi::TForm1::kModePositionEditing);
    QCOMPARE(w.form->Kif().pos.board, added.board);
    QCOMPARE(w.form->Kif().handicap, '0');
    QCOMPARE(sorvi::SjisToUtf8(w.form->Shown().senteName), std::string(U(u8"先手")));
  }
};

QTEST_MAIN(MainWindowBookTest)
#include "main_window_book_test.moc"
