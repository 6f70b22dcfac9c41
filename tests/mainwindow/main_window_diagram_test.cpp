// The diagram commands of the main window against the sample database: the title made
// from the shown move, the bitmap file of the ﾋﾞｯﾄﾏｯﾌﾟ出力 menu and of the diagram
// button, the phone items revealed by Ctrl+Alt+Shift+I, and 局面図設定.
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QtTest>

#include "mainwindow/replay/operation_buttons.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "printing/ui/ban_bmp_dlg.h"
#include "printing/ui/ban_title_dlg.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;
namespace slot = sorvi::slot;

namespace {

QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }

// Fixture that records every title shown by the title dialog and every file name proposed by the
// save dialog, in the order they appear.
struct DiagramWindow {
  DiagramWindow() : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    const std::string idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
    sorvi::DiagramOutput& d = form->Diagrams();
    // Stores the proposed title, then confirms it unchanged.
    d.titleDialogHook = [this](sorvi::TBanTitleDlg& dialog) {
      titles << dialog.titleLabel->text();
      dialog.OkBtnClick();
    };
    // Stores the proposed path and accepts it, so the bitmap is written under that name.
    d.saveDialogHook = [this](QFileDialog& dialog) {
      saved << dialog.selectedFiles().value(0);
      static_cast<QDialog&>(dialog).accept();
    };
  }
  ~DiagramWindow() {
    run.questions.answers = {Answer::kYes};
    form->close();
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::unique_ptr<sorvi::TForm1> form;
  QStringList titles;
  QStringList saved;
};

}  // namespace

class MainWindowDiagramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void menuAndButtonWriteTheShownPositionAsABitmap() {
    DiagramWindow w;
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    w.form->Controls().Button(slot::kForward)->click();
    w.form->Controls().Button(slot::kForward)->click();
    // Two forward steps give move 2, so the expected title ends at the second move.
    QCOMPARE(w.form->Kif().currentMove, 2);

    w.form->Menus().diagramFile->trigger();
    QCOMPARE(w.titles, QStringList{Q(u8"【図は2手目△３四歩まで】")});
    // The first bitmap is proposed as BANT001.bmp inside the program folder.
    const QString first = QString::fromStdString(w.program.File("BANT001.bmp"));
    QCOMPARE(w.saved, QStringList{first});
    const QImage image(first);
    QCOMPARE(image.width(), 285);  // the medium size
    // The saved bitmap uses a 16-colour palette.
    QCOMPARE(image.colorCount(), 16);

    QVERIFY(w.form->Controls().Button(slot::kDiagram)->isEnabled());
    w.form->Controls().Button(slot::kDiagram)->click();
    // The diagram button goes through the same title and save dialogs, so the lists grow to two
    // entries and the next number is proposed.
    QCOMPARE(w.titles.size(), 2);
    QCOMPARE(w.saved.value(1), QString::fromStdString(w.program.File("BANT002.bmp")));
    QVERIFY(QFile::exists(w.saved.value(1)));

    w.form->Menus().diagramClipboard->trigger();
    // The clipboard copy has the same 285-pixel width as the written file.
    QCOMPARE(QGuiApplication::clipboard()->image().width(), 285);
  }

  void phoneItemsAppearAfterTheKeyChord() {
    DiagramWindow w;
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    const sorvi::MainMenus& m = w.form->Menus();
    for (QAction* item : m.diagramPhone) QVERIFY(!item->isVisible());
    w.form->activateWindow();
    // The key chord reaches the window only once it is active, so the test waits for activation
    // before sending it.
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w.form.get(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    for (QAction* item : m.diagramPhone) QVERIFY(item->isVisible());
    m.diagramPhone[2]->trigger();
    // The third phone item copies a 94 by 84 image to the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(94, 84));
  }

  void settingsItemStoresTheDialogsChoices() {
    DiagramWindow w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    // The hook picks the first size choice and confirms, which should be stored as size 0.
    w.form->Diagrams().settingsDialogHook = [](sorvi::TBanBmpDlg& d) {
      d.sizeChoice[0]->setChecked(true);
      d.OkBtnClick();
    };
    w.form->Menus().diagramSettings->trigger();
    QCOMPARE(w.form->CurrentSettings().diagram.size, 0);
  }
};

QTEST_MAIN(MainWindowDiagramTest)
#include "main_window_diagram_test.moc"
