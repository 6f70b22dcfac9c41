// The main window's web output against the sample plus database: Ctrl+W's dialog and the
// keys it writes, Ctrl+J's two files, the board's double-click output with and without
// the automatic upload, the broadcast question, Ctrl+Z, and the データ menu.
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QtTest>

#include "interchange/ui/form_web.h"
#include "interchange/ui/form_web_inf.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::TFormWebInf;
using sorvi::testing::TempFolder;

namespace {

// Drives the main window's web output against a temporary program folder with the sample database,
// an output folder and an INI assembled from each test's settings. WebWindow lets a test place
// files first through the before callback and replaces each "%OUT%" with the output folder. It
// also creates the long-lived windows and feeds the web save dialogs from choices in order. Tests
// drive Ctrl+W through webInfDialogHook, Ctrl+J, the board's double-click, the broadcast question,
// Ctrl+Z and the data pages. They then check the INI, written files, messages, questions and the
// upload timer. Sjis converts UTF-8 literals to the SJIS bytes found in messages and the INI.
std::string Sjis(const char8_t* utf8) { return sorvi::Utf8ToSjisLossy(utf8); }

struct WebWindow {
  explicit WebWindow(const std::string& settings,
                     const std::function<void(const TempFolder&)>& before = {})
      : run(program, locks) {
    // before runs first, so its files exist before the artwork link, the database and the INI, and
    // before the form reads any of them.
    if (before) before(program);
    sorvi::testing::LinkArtwork(program.Folder());
    std::filesystem::create_directories(program.File("db"));
    std::filesystem::create_directories(program.File("out"));
    const std::string idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    // "%OUT%" in the settings stands for the output folder.
    std::string keys = settings;
    // Each pass searches from the start and replaces the five characters of "%OUT%". The
    // replacement ends in a slash, so "%OUT%kifu.js" becomes the output folder's kifu.js.
    for (std::size_t at; (at = keys.find("%OUT%")) != std::string::npos;)
      keys.replace(at, 5, program.File("out/"));
    // The test's settings follow the [Shogi] section, so they can open sections of their own.
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n" + keys);
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    // Each dialog records its filters and then consumes the front choice; once choices is empty,
    // every further dialog is cancelled.
    form->webSaveDialogHook = [this](QFileDialog& dialog) {
      filters = dialog.nameFilters();
      if (choices.empty()) return;  // cancelled
      dialog.selectFile(QString::fromStdString(choices.front()));
      choices.erase(choices.begin());
      static_cast<QDialog&>(dialog).accept();
    };
    form->show();
    form->activateWindow();
    // The tests send their keys to this window, so it must be active first.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  ~WebWindow() {
    run.questions.answers = {Answer::kYes};
    form->close();
  }
  // Out names a file in the output folder.
  std::string Out(const std::string& name) const { return program.File("out/" + name); }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::unique_ptr<sorvi::TForm1> form;
  std::vector<std::string> choices;  // what the save dialogs return in turn
  QStringList filters;
};

// FTP functions are on and Auto follows the flag, so false writes "Auto=0". The script, the quoted
// applet-record path and the phone bitmap all go to the output folder.
std::string WebSettings(bool automatic) {
  const std::string out = "%OUT%";
  return "[FTP]\r\nFunc=1\r\nAuto=" + std::string(automatic ? "1" : "0") +
         "\r\n[JAVA]\r\nOutPath=" + out + "kifu.js\r\nOutPathAp=\"" + out + "kifu.txt\"\r\n" +
         "[HTML]\r\ni_BmpPath01=" + out + "phone.bmp\r\n";
}

}  // namespace

class MainWindowWebTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // OK writes the dialog's keys, five of them between double quotes; the next read
  // takes the quotes off again.
  void ctrlWStoresTheDialogsKeys() {
    // These keys should appear prefilled in the dialog: UseTime on, Auto off and i_html02 set.
    WebWindow w("[FTP]\r\nFunc=1\r\nUseTime=1\r\n[HTML]\r\ni_html02=imode2.html\r\n");
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    bool opened = false;
    w.form->webInfDialogHook = [&](TFormWebInf& d) {
      opened = true;
      QCOMPARE(d.windowTitle(), QString::fromUtf8(u8"WEB用設定"));
      QVERIFY(d.UseTimeOn()->isChecked());
      QVERIFY(!d.AutoOn()->isChecked());
      QCOMPARE(d.Edit(TFormWebInf::kHtml02)->text(), QStringLiteral("imode2.html"));
      // No editor configured: the edit buttons stay hidden.
      QVERIFY(d.EditButton(TFormWebInf::kSource01)->isHidden());
      d.AutoOn()->setChecked(true);
      d.Edit(TFormWebInf::kGixConv)->setText(QStringLiteral("/opt/conv/conv"));
      d.Edit(TFormWebInf::kOutPathAp)->setText(QStringLiteral("/srv/kifu.kf"));
      d.Edit(TFormWebInf::kBmpPath02)->setText(QStringLiteral("/srv/ban.bmp"));
      d.Edit(TFormWebInf::kSource01)->setText(QString::fromUtf8(u8"棋譜.html"));
      // The surrounding spaces are kept; the INI check expects them inside the quotes.
      d.Edit(TFormWebInf::kOutPath01)->setText(QStringLiteral(" /srv/kifu.html "));
      d.Edit(TFormWebInf::kHtml03)->setText(QStringLiteral("imode3.html"));
      d.Edit(TFormWebInf::kPath02)->setText(QStringLiteral("/srv/i2.html"));
      d.Edit(TFormWebInf::kPath03)->setText(QStringLiteral("/srv/i3.html"));
      d.accept();
    };
    QTest::keyClick(w.form.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(opened);
    const std::string ini = w.program.Read("SORVIWIN.INI");
    // GixConv, OutPathAp, i_BmpPath02, source01 and OutPath01 are the quoted five. source01's
    // value is stored in SJIS.
    for (const std::string& line :
         {std::string("Auto=1"), std::string("UseTime=1"),
          std::string("GixConv=\"/opt/conv/conv\""), std::string("OutPathAp=\"/srv/kifu.kf\""),
          std::string("i_BmpPath02=\"/srv/ban.bmp\""), "source01=\"" + Sjis(u8"棋譜.html") + "\"",
          std::string("OutPath01=\" /srv/kifu.html \""), std::string("i_html02=imode2.html"),
          std::string("i_html03=imode3.html"), std::string("i_Path02=/srv/i2.html"),
          std::string("i_Path03=/srv/i3.html")}) {
      // Appending CRLF makes each key match a whole line; the key text doubles as the failure
      // message.
      QVERIFY2(ini.find(line + "\r\n") != std::string::npos, line.c_str());
    }
    // The settings in memory hold the path without the quotes that were written to the file.
    QCOMPARE(w.form->CurrentSettings().dialogs.javaOutPathAp, std::string("/srv/kifu.kf"));
    QVERIFY(w.form->CurrentSettings().dialogs.ftpAuto);

    // Cancel changes nothing; with the web functions off the key does nothing.
    w.form->webInfDialogHook = [](TFormWebInf& d) {
      d.Edit(TFormWebInf::kGixConv)->setText(QStringLiteral("changed"));
      d.reject();
    };
    QTest::keyClick(w.form.get(), Qt::Key_W, Qt::ControlModifier);
    // The INI must match byte for byte after the rejected dialog.
    QCOMPARE(w.program.Read("SORVIWIN.INI"), ini);
    // Only the in-memory setting is turned off; with it false, Ctrl+W does not open the dialog.
    w.form->MutableSettings().dialogs.ftpFunc = false;
    opened = false;
    w.form->webInfDialogHook = [&](TFormWebInf&) { opened = true; };
    QTest::keyClick(w.form.get(), Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!opened);
  }

  // The edit buttons start the editor directly on the template, without a shell.
  void theEditButtonsStartTheEditor() {
    WebWindow w(
        "[FTP]\r\nFunc=1\r\n[Tool]\r\nEditor=/bin/sh\r\n[HTML]\r\nsource01=web\\page.html\r\n");
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QStringList started;
    w.form->webInfDialogHook = [&](TFormWebInf& d) {
      // The hook records the program and its arguments instead of starting a process.
      d.startHook = [&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
      };
      QVERIFY(!d.EditButton(TFormWebInf::kSource01)->isHidden());
      d.EditButton(TFormWebInf::kSource01)->click();
      d.EditButton(TFormWebInf::kHtml02)->click();  // empty: nothing
      d.reject();
    };
    QTest::keyClick(w.form.get(), Qt::Key_W, Qt::ControlModifier);
    // The backslash in source01 becomes a slash, the path is resolved against the program folder,
    // and the editor is the program with the file as its only argument.
    QCOMPARE(started,
             QStringList({"/bin/sh", QString::fromStdString(w.program.File("web/page.html"))}));
  }

  void ctrlJWritesTheScriptAndTheAppletRecord() {
    WebWindow w("");
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    // Ctrl+J opens two dialogs in turn: first the script file, then the applet record.
    w.choices = {w.Out("a.js"), w.Out("b.kf")};
    QTest::keyClick(w.form.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(w.filters.value(0), QString::fromUtf8(u8"Java Script ﾌｧｲﾙ (*.js)"));
    QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\rWeb用棋譜を出力しました。"));
    const std::string script = w.program.Read("out/a.js");
    // The sample game has seven moves, so KifTesu=7 and Cur=8 appear as consecutive CRLF lines.
    QVERIFY(script.find(" KifTesu=7\r\n Cur=8\r\n") != std::string::npos);
    QCOMPARE(w.program.Read("out/b.kf").substr(0, 10), std::string("007\r\n008\r\n"));
    // A cancelled dialog ends the command without the message.
    const std::size_t shown = w.run.messages.shown.size();
    // choices is now empty, so the first dialog is cancelled.
    QTest::keyClick(w.form.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(w.run.messages.shown.size(), shown);
  }

  void theBoardsDoubleClickWritesEveryOutput() {
    WebWindow w(WebSettings(false));
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    QTest::mouseDClick(&w.form->Board(), Qt::LeftButton, {}, w.form->Board().rect().center());
    QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\rWeb用棋譜を出力しました。"));
    QVERIFY(std::filesystem::exists(w.Out("kifu.js")));
    QVERIFY(std::filesystem::exists(w.Out("kifu.txt")));
    // A written bitmap starts with the BMP signature "BM".
    QCOMPARE(w.program.Read("out/phone.bmp").substr(0, 2), std::string("BM"));
    // With Auto=0 the output does not start the upload timer.
    QVERIFY(!w.form->AutoFtpTimer().isActive());
  }

  // With the automatic upload the output ends by starting the upload timer; the
  // broadcast question names the selected move.
  void theBroadcastAsksAndUploads() {
    WebWindow w(WebSettings(true));
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    // End selects the last move, so the question names move 7.
    QTest::keyClick(w.form.get(), Qt::Key_End);
    w.run.questions.answers = {Answer::kNo};
    w.form->StartBroadcastQuestion();
    // The question comes later than the call, so the test waits for it.
    QTRY_COMPARE(w.run.questions.asked.size(), std::size_t(1));
    // Answering No writes nothing.
    QVERIFY(!std::filesystem::exists(w.Out("kifu.js")));
    QCOMPARE(w.run.questions.asked.back().substr(0, 1), std::string("7"));
    QVERIFY(w.run.questions.asked.back().find(sorvi::Utf8Bytes(u8"\r\r送信しますか？")) !=
            std::string::npos);

    w.run.questions.answers = {Answer::kYes};
    w.form->StartBroadcastQuestion();
    QTRY_COMPARE(w.run.questions.asked.size(), std::size_t(2));
    QVERIFY(std::filesystem::exists(w.Out("kifu.js")));
    QVERIFY(w.form->AutoFtpTimer().isActive());
  }

  void ctrlZCutsTimesToWholeMinutes() {
    WebWindow w("[JAVA]\r\nOutPathAp=x.kf\r\n");
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    // The move is edited in place through a const_cast, so the result of Ctrl+Z can be read from
    // the same record.
    sorvi::MoveRecord* first = const_cast<sorvi::TKifData&>(w.form->Kif()).Move(1);
    first->time = 179;
    QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
    // 179 seconds is 2 minutes 59 seconds, cut to 2 whole minutes, which is 120.
    QCOMPARE(int(first->time), 120);
  }

  void theDataMenuOpensOnlyPagesInsideTheProgramFolder() {
    WebWindow w("[Form]\r\nWebWidth=1500\r\n", [](const TempFolder& program) {
      std::filesystem::create_directories(program.File("Data"));
      // 01-00 gives the menu title. 01-01 is a static page in the program folder, 01-02 points
      // outside it, and 01-03 is a page with a script.
      program.Write("Data/Html.ini", Sjis(u8"01-00 棋士紹介(&P)\r\n01-01 静的;page.html\r\n"
                                          u8"01-02 外;../x.html\r\n01-03 動的;live.html\r\n"));
      program.Write("page.html", "<html><body><p>static page</p></body></html>");
      program.Write("live.html", "<html><script>x=1</script></html>");
    });
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QMenu* data = w.form->findChild<QMenu*>("MENU_Data");
    QVERIFY(data != nullptr);
    QUrl opened;
    // The hook records the URL instead of opening it.
    w.form->webOpenUrlHook = [&](const QUrl& url) { opened = url; };

    // Menu 0, item 0 maps to the 01-01 entry. The title comes from the 01-00 line without its
    // "(&P)" accelerator.
    w.form->ShowDataPage(0, 0);
    sorvi::TFormWeb* web = w.form->Windows().web;
    QVERIFY(web->isVisible());
    QCOMPARE(web->windowTitle(), QString::fromUtf8(u8"棋士紹介"));
    // The INI asks for 1500, yet the window is 1200 wide.
    QCOMPARE(web->width(), 1200);
    QVERIFY(web->Browser()->toPlainText().contains("static page"));

    const std::size_t shown = w.run.messages.shown.size();
    // The page outside the program folder is refused with one warning.
    w.form->ShowDataPage(0, 1);
    QCOMPARE(w.run.messages.shown.size(), shown + 1);
    QCOMPARE(w.run.messages.shown.back().kind, sorvi::MessageKind::kWarning);

    w.form->ShowDataPage(0, 2);
    // The page with a script is handed to the URL hook as a local file, not shown in the window.
    QCOMPARE(opened, QUrl::fromLocalFile(QString::fromStdString(w.program.File("live.html"))));
    web->close();
    // Closing the window stores its width, 1200, replacing the 1500 that was read.
    QCOMPARE(w.form->CurrentSettings().form.webWidth, 1200);
  }
};

// QTEST_MAIN creates the application that the widgets and key events need.
QTEST_MAIN(MainWindowWebTest)
#include "main_window_web_test.moc"
