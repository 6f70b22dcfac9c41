// The main window's board: the three layouts from the 表示 menu with the window, move list
// and buttons following, colour and piece set changes that outlive the window, and the
// missing-bitmap messages. The generated artwork is linked into a temporary folder.
// Set SORVI_SCREENSHOT_DIR to keep a picture of the whole window per layout.
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>
#include <filesystem>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/board/ui/form_koma.h"
#include "mainwindow/settings_io.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "screenshot.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::ArtworkError;
using sorvi::LayoutSize;
using sorvi::testing::ScriptedQuestions;
using sorvi::testing::TempFolder;

namespace {

// One row per layout: the layout, the MainMenus member that holds its menu action, the expected
// client size, the piece bitmap, the two output submenu captions and the screenshot name.
struct LayoutCase {
  LayoutSize layout;
  // This pointer to member lets one loop trigger each layout's action through
  // form.Menus().*c.item.
  QAction* sorvi::MainMenus::*item;
  QSize client;
  const char* koma;
  const char8_t* bitmapCaption;
  const char8_t* textCaption;
  const char* screenshot;
};
// The rows run small, large, then standard, so the loop ends in the layout the window starts with.
const LayoutCase kLayouts[] = {
    {LayoutSize::kSmall,
     &sorvi::MainMenus::smallLayout,
     {640, 404},
     "KOMA1S.BMP",
     u8"ﾋﾞｯﾄﾏｯﾌﾟ(&B)",
     u8"ﾃｷｽﾄ(&T)",
     "main_window_small"},
    {LayoutSize::kLarge,
     &sorvi::MainMenus::largeLayout,
     {1020, 640},
     "KOMA1E.BMP",
     u8"ﾋﾞｯﾄﾏｯﾌﾟ出力(&B)",
     u8"ﾃｷｽﾄ出力(&T)",
     "main_window_large"},
    {LayoutSize::kStandard,
     &sorvi::MainMenus::standardLayout,
     {798, 492},
     "KOMA1L.BMP",
     u8"ﾋﾞｯﾄﾏｯﾌﾟ出力(&B)",
     u8"ﾃｷｽﾄ出力(&T)",
     "main_window_standard"},
};

// Converts the expected text to Shift JIS, the encoding the recorded messages are compared in.
std::string Sjis(const char8_t* utf8) { return sorvi::Utf8ToSjisLossy(utf8); }

}  // namespace

class MainWindowBoardTest : public QObject {
  Q_OBJECT

  using Run = sorvi::testing::WindowRun;

  // QTRY_COMPARE retries until the window reaches replay mode, so the checks that follow see a
  // started window.
  static void Start(sorvi::TForm1& form) {
    form.show();
    QTRY_COMPARE(form.Mode(), sorvi::TForm1::kModeReplay);
  }

  // Queues the answer for the closing question, and close must succeed. The tests that answer kYes
  // then find their settings written to SORVIWIN.INI.
  static void CloseSaying(sorvi::TForm1& form, Run& run, Answer answer) {
    run.questions.answers = {answer};
    QVERIFY(form.close());
  }

  // What the window shows over the board is the board view's own picture, and the move
  // list and the buttons sit where the layout puts them.
  // The client area (below the menu bar) is the layout's: the board view above, the
  // status bar below it.
  static void CheckClientArea(sorvi::TForm1& form) {
    // The client height is the window height minus the board view's top, which leaves out the menu
    // bar.
    const sorvi::WindowLayout& l = form.Board().Placement();
    const QRect view = form.Board().geometry();
    const QRect status = form.statusBar()->geometry();
    QCOMPARE(QSize(form.width(), form.height() - view.top()), QSize(l.clientWidth, l.clientHeight));
    QCOMPARE(view.size(), QSize(l.clientWidth, l.ViewHeight()));
    // QRect::bottom is inclusive, so the status bar starts one row below the view and spans the
    // full client width.
    QCOMPARE(status, QRect(0, view.bottom() + 1, l.clientWidth, l.statusHeight));
    QVERIFY(form.minimumSize() == form.maximumSize());  // nothing can be cut off
  }

  static void CheckBoardShown(sorvi::TForm1& form) {
    sorvi::BoardView& board = form.Board();
    const sorvi::WindowLayout& l = board.Placement();
    QVERIFY(board.isVisible());
    QCOMPARE(form.centralWidget(), &board);
    CheckClientArea(form);
    // The grabbed window is converted to one fixed pixel format before its pixels are compared
    // with the board view's own rendering.
    const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The layout gives the board in view coordinates. mapTo turns that corner into window
    // coordinates to cut the same area out of the grab.
    const QPoint at = board.mapTo(&form, QPoint(l.board.left, l.board.top));
    const QRect boardRect(l.board.left, l.board.top, l.board.width, l.board.height);
    QCOMPARE(window.copy(QRect(at, boardRect.size())), board.RenderImage().copy(boardRect));

    const sorvi::BoardControls& controls = form.Controls();
    const QRect list(l.moveList.left, l.moveList.top, l.moveList.width, l.moveList.height);
    QVERIFY(list.contains(controls.MoveList()->geometry()));
    QVERIFY(controls.MoveList()->isVisible());
    // Button slots count from 1, while the layout's button array counts from 0.
    for (int slot = 1; slot <= sorvi::kOperationButtons; ++slot) {
      const sorvi::OperationButton* button = controls.Button(slot);
      const sorvi::Pixel p = l.buttons[static_cast<std::size_t>(slot - 1)];
      QCOMPARE(button->geometry(), QRect(p.x, p.y, l.buttonWidth, l.buttonHeight));
    }
  }

 private Q_SLOTS:
  void eachLayoutShowsTheBoardAndSettingsOutliveTheWindow() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    {
      Run run(program, locks);
      sorvi::TForm1 form(run.options);
      Start(form);
      // The large layout is enabled at start because its artwork exists in the linked folder.
      QVERIFY(form.Menus().largeLayout->isEnabled());
      QVERIFY(form.Menus().standardLayout->isChecked());
      for (const LayoutCase& c : kLayouts) {
        (form.Menus().*c.item)->trigger();
        QCOMPARE(form.Board().Layout(), c.layout);
        // The client size is measured from the board view's top down to the window's bottom edge.
        QCOMPARE(QSize(form.width(), form.height() - form.Board().y()), c.client);
        QCOMPARE(form.CurrentSettings().shogi.koma, std::string(c.koma));
        QVERIFY((form.Menus().*c.item)->isChecked());
        QCOMPARE(form.Menus().bitmapOutput->title(), QString::fromUtf8(c.bitmapCaption));
        QCOMPARE(form.Menus().textOutput->title(), QString::fromUtf8(c.textCaption));
        CheckBoardShown(form);
        sorvi::testing::SaveScreenshot(form.grab().toImage(), c.screenshot);
      }
      // Start-up may show sound and master-file messages, but none of them may be an error.
      for (const auto& shown : run.messages.shown) {  // sound and master files only
        QVERIFY(shown.kind != sorvi::MessageKind::kError);
      }

      // The 256-colour set makes the board artwork an 8-bit indexed image.
      form.Menus().color256->trigger();
      QCOMPARE(form.Board().Colour(), sorvi::ColourSet::kTwoFiftySix);
      QCOMPARE(form.Board().Artwork().Board().format(), QImage::Format_Indexed8);
      form.Menus().largeLayout->trigger();
      // The hook stands in for the user. Row 0 is the set in use, and accepting row 1 on the large
      // layout loads KOMA2E.BMP.
      form.pieceSetDialogHook = [](sorvi::TFormKoma& dialog) {
        QCOMPARE(dialog.SelectedIndex(), 0);  // the current set
        dialog.findChild<QListWidget*>()->setCurrentRow(1);
        dialog.accept();
      };
      form.MENU_PieceSetClick();
      QCOMPARE(form.Board().PieceFile(), std::string("KOMA2E.BMP"));
      CheckBoardShown(form);
      CloseSaying(form, run, Answer::kYes);
    }
    // After closing with yes, the profile holds the new Koma line and a [Form] section. Color 0 is
    // what the 256-colour choice is stored as.
    const std::string ini = program.Read("SORVIWIN.INI");
    QVERIFY(ini.find("Koma=KOMA2E.BMP\r\n") != std::string::npos);
    QVERIFY(ini.find("[Form]\r\n") != std::string::npos);
    QCOMPARE(sorvi::SettingsFile(program.File("SORVIWIN.INI")).Read().form.color, 0);

    // A second run from the same folder must bring back the layout, the piece set and the colour.
    Run again(program, locks);
    sorvi::TForm1 form(again.options);
    Start(form);
    QCOMPARE(form.Board().Layout(), LayoutSize::kLarge);
    QCOMPARE(form.Board().PieceFile(), std::string("KOMA2E.BMP"));
    QCOMPARE(form.Board().Colour(), sorvi::ColourSet::kTwoFiftySix);
    QVERIFY(form.Menus().largeLayout->isChecked());
    QVERIFY(form.Menus().color256->isChecked() && !form.Menus().highColor->isChecked());
    CheckBoardShown(form);

    // Cancelling the dialog changes nothing.
    form.pieceSetDialogHook = [](sorvi::TFormKoma& dialog) {
      dialog.findChild<QListWidget*>()->setCurrentRow(2);
      dialog.reject();
    };
    // Whatever row the dialog showed, rejecting it leaves Koma as it was.
    form.MENU_PieceSetClick();
    QCOMPARE(form.CurrentSettings().shogi.koma, std::string("KOMA2E.BMP"));
    CloseSaying(form, again, Answer::kYes);
  }

  // Fitted to the window, whatever its size: the picture, the move list and the buttons
  // lie inside the board view, the status bar below it, and a click on a square finds
  // that square. The artwork is the standard one until the window outgrows it.
  static void CheckFitted(sorvi::TForm1& form) {
    // The picture is scaled here: ToView maps each layout rectangle into view coordinates, and
    // every part must fit inside the view.
    sorvi::BoardView& board = form.Board();
    const sorvi::WindowLayout& l = board.Placement();
    const QRect view = board.rect();
    const QRect status = form.statusBar()->geometry();
    QCOMPARE(board.width(), form.width());
    QCOMPARE(status.top(), board.geometry().bottom() + 1);
    QCOMPARE(status.bottom(), form.height() - 1);
    for (const sorvi::LayoutRect& part :
         {l.board, l.topStand, l.bottomStand, l.topName, l.bottomName, l.moveList, l.panel}) {
      QVERIFY(view.contains(board.ToView(part)));
    }
    const sorvi::BoardControls& controls = form.Controls();
    QVERIFY(board.ToView(l.moveList).contains(controls.MoveList()->geometry()));
    QVERIFY(board.ToView(l.moveList).contains(controls.ListLabel()->geometry()));
    for (int slot = 1; slot <= sorvi::kOperationButtons; ++slot) {
      QVERIFY(board.ToView(l.panel).contains(controls.Button(slot)->geometry()));
    }
    // The centre of square (7,7) is found from the artwork geometry and mapped through the same
    // scaling. A click there must emit squareClicked exactly once with 7 and 7.
    const sorvi::BoardGeometry g = board.Artwork().Geometry();
    const sorvi::Pixel o = g.SquareOrigin(7, 7, false);
    const QRect square = board.ToView(
        sorvi::LayoutRect{l.board.left + o.x, l.board.top + o.y, g.CellWidth(), g.CellHeight()});
    QSignalSpy clicked(&board, &sorvi::BoardView::squareClicked);
    QTest::mouseClick(&board, Qt::LeftButton, {}, square.center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.front(), (QVariantList{7, 7}));
  }

  void fittingTheWindowScalesEverythingInside() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    {
      Run run(program, locks);
      sorvi::TForm1 form(run.options);
      Start(form);
      const QSize standard = form.size();
      // Turning fitting on keeps the window's size, leaves the scale at 1.0 and unchecks the
      // standard layout.
      form.Menus().fitWindow->trigger();
      QVERIFY(form.Menus().fitWindow->isChecked() && !form.Menus().standardLayout->isChecked());
      QVERIFY(form.CurrentSettings().form.fitWindow);
      QCOMPARE(form.size(), standard);  // fitting starts from the window as it was
      QCOMPARE(form.Board().Scale().factor, 1.0);
      // The large artwork appears only when both width and height allow it: 1024×740 uses it,
      // while the narrow 700×900 and the flat 1600×420 keep the standard one.
      const struct {
        QSize window;
        LayoutSize artwork;
      } sizes[] = {
          {{640, 480}, LayoutSize::kStandard},  {{1024, 740}, LayoutSize::kLarge},
          {{1900, 1040}, LayoutSize::kLarge},   {{700, 900}, LayoutSize::kStandard},
          {{1600, 420}, LayoutSize::kStandard},
      };
      for (const auto& c : sizes) {
        form.resize(c.window);
        // QTRY_COMPARE waits, since the resize may take effect later.
        QTRY_COMPARE(form.size(), c.window);
        QCOMPARE(form.Board().Layout(), c.artwork);
        // Worked example: for KOMA1E.BMP, substr(5) is "E.BMP", the large layout's letter followed
        // by .BMP.
        QCOMPARE(form.CurrentSettings().shogi.koma.substr(5),
                 std::string(1, sorvi::LayoutLetter(c.artwork)) + ".BMP");
        QVERIFY(form.Menus().fitWindow->isChecked());
        CheckFitted(form);
      }
      form.resize(1900, 1040);
      QTRY_COMPARE(form.size(), QSize(1900, 1040));
      sorvi::testing::SaveScreenshot(form.grab().toImage(), "main_window_fit_1920");

      // A fixed layout ends fitting and fixes the window's size again.
      form.Menus().standardLayout->trigger();
      QVERIFY(!form.Board().FitsWindow() && !form.CurrentSettings().form.fitWindow);
      QCOMPARE(form.Board().Layout(), LayoutSize::kStandard);
      QTRY_COMPARE(form.size(), standard);
      CheckBoardShown(form);
      // Fitting is switched on again before closing so that FitWindow=1 is saved.
      form.Menus().fitWindow->trigger();
      CloseSaying(form, run, Answer::kYes);
    }
    QVERIFY(program.Read("SORVIWIN.INI").find("FitWindow=1\r\n") != std::string::npos);

    // The next start fits the window again.
    Run again(program, locks);
    sorvi::TForm1 form(again.options);
    Start(form);
    QVERIFY(form.Board().FitsWindow());
    QVERIFY(form.Menus().fitWindow->isChecked());
    // While fitting, the minimum and maximum sizes differ, so the window can be resized.
    QVERIFY(form.minimumSize() != form.maximumSize());
    form.resize(900, 600);
    QTRY_COMPARE(form.size(), QSize(900, 600));
    CheckFitted(form);
    CloseSaying(form, again, Answer::kYes);
  }

  void turningTheBoardRedrawsIt() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    Start(form);
    const QImage upright = form.Board().RenderImage();
    // The turn button changes the rendered board, and a second click brings back exactly the
    // upright image.
    form.Controls().Button(sorvi::kTurnBoardSlot)->click();
    const QImage turned = form.Board().RenderImage();
    QVERIFY(turned != upright);
    form.Controls().Button(sorvi::kTurnBoardSlot)->click();
    QCOMPARE(form.Board().RenderImage(), upright);
    CloseSaying(form, run, Answer::kYes);
  }

  // Missing bitmaps at start: the message, then the window closes without questions.
  void missingArtworkAtStartCloses() {
    // The files are added in the order they are checked. With none present, the piece message
    // appears. With the piece set alone, the board is reported missing. With pieces, board, stand
    // and KifBox, the operation panel is reported missing.
    const struct {
      std::vector<const char*> files;
      const char8_t* message;
    } cases[] = {
        {{}, u8"\r駒表示用ビットマップがありません。"},
        {{"KOMA1L.BMP"}, u8"将棋盤のビットマップファイルが見つかりません"},
        {{"KOMA1L.BMP", "Ban1L.BMP", "Dai1L.BMP", "KifBox3L.BMP"},
         u8"\r操作パネル用のビットマップがありません。"},
    };
    for (const auto& c : cases) {
      TempFolder program, locks;
      for (const char* name : c.files) {
        // Only the named files are linked from the program folder, so every other bitmap is
        // missing.
        std::filesystem::create_symlink(std::filesystem::path(SORVI_PROGRAM_DIR) / name,
                                        program.File(name));
      }
      Run run(program, locks);
      sorvi::TForm1 form(run.options);
      // Missing artwork already disables the large layout before the window is shown.
      QVERIFY(!form.Menus().largeLayout->isEnabled());
      form.show();
      // The window hides itself after the message, DataError is set, and no question is asked.
      QTRY_VERIFY(!form.isVisible());
      QVERIFY(form.DataError());
      QVERIFY(run.questions.asked.empty());
      QVERIFY(!run.messages.shown.empty());
      QCOMPARE(run.messages.shown.back().text, Sjis(c.message));
      QCOMPARE(run.messages.shown.back().kind, sorvi::MessageKind::kError);
    }
  }

  // A layout whose piece set is missing keeps the window as it was; one whose board is
  // missing ends the program.
  void missingArtworkOnLayoutChange() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    // The small layout's piece set and the large layout's board are taken away.
    std::filesystem::remove(program.File("KOMA1S.BMP"));
    std::filesystem::remove(program.File("Ban1E.BMP"));
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    Start(form);
    QVERIFY(form.Menus().largeLayout->isEnabled());  // the 256-colour pair is there
    const std::size_t before = run.messages.shown.size();

    // The small layout's piece set is missing. One message appears, and the window stays on the
    // standard layout with KOMA1L.BMP, still visible.
    form.Menus().smallLayout->trigger();
    QCOMPARE(run.messages.shown.size(), before + 1);
    QCOMPARE(run.messages.shown.back().text, Sjis(u8"\r駒表示用ビットマップがありません。"));
    QCOMPARE(form.Board().Layout(), LayoutSize::kStandard);
    QVERIFY(form.Menus().standardLayout->isChecked() && !form.Menus().smallLayout->isChecked());
    QCOMPARE(form.CurrentSettings().shogi.koma, std::string("KOMA1L.BMP"));
    QVERIFY(form.isVisible());
    CheckBoardShown(form);

    // The large layout's board is missing. The message is followed by the window closing, without
    // any question.
    form.Menus().largeLayout->trigger();
    QCOMPARE(run.messages.shown.back().text,
             Sjis(u8"将棋盤のビットマップファイルが見つかりません"));
    QTRY_VERIFY(!form.isVisible());
    QVERIFY(run.questions.asked.empty());
  }
};

QTEST_MAIN(MainWindowBoardTest)
#include "main_window_board_test.moc"
