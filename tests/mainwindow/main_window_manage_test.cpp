// The File menu's new database, rename and conversion in the main window: each ends with
// the database open through the window's own open path.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "database/index_file.h"
#include "database/ui/form_chg_fl_nm.h"
#include "mainwindow/startup_services.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;

namespace {

namespace fs = std::filesystem;

// Converts a UTF-8 std::string to QString, so that paths are compared as QStrings by the QCOMPAREs
// below.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Fixture: a program folder with artwork, an empty VOLQUEN.WAV and the sample database under db/,
// and an INI naming that database. The main window is built on run.options, with services that
// record into run.messages.
struct ManageRun {
  // The sample database, made plain by taking its plus files away when asked.
  explicit ManageRun(bool plain = false) : run(program, locks), services(run.messages) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");
    fs::create_directories(program.File("db"));
    idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
    if (plain) {
      // Plain mode deletes these three files, so the database opens as not plus. The conversion
      // test relies on this.
      for (const char* name : {"db/games.ipx", "db/games.kpf", "db/games.cp0"}) {
        fs::remove(program.File(name));
      }
    }
    // LastKifFile names the sample index, so the window opens that database as it starts up.
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    // This is set before TForm1 is made, because the constructor takes run.options.
    run.options.services = &services;
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
  }
  ~ManageRun() {
    // Queues yes answers for any questions the window asks while closing.
    run.questions.answers = {Answer::kYes, Answer::kYes, Answer::kYes};
    form->close();
  }
  // Shown messages are stored as SJIS, so the UTF-8 text goes through the same lossy conversion
  // before the exact comparison.
  bool Shown(const char8_t* text) const {
    const std::string sjis = sorvi::Utf8ToSjisLossy(text);
    for (const auto& m : run.messages.shown) {
      if (m.text == sjis) return true;
    }
    return false;
  }
  // Rereads the index file from disk and counts its records. The result of ReadIndexFile is
  // dereferenced without a check.
  int Games(const std::string& path) const {
    return static_cast<int>(sorvi::ReadIndexFile(path)->records.size());
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  sorvi::BasicStartupServices services;
  std::string idx;
  std::unique_ptr<sorvi::TForm1> form;
};

}  // namespace

class MainWindowManageTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void newDatabaseIsCreatedAndOpened() {
    ManageRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const std::string chosen = w.program.File("db/fresh.ipx");
    QVERIFY(w.form->Menus().newDatabase->isEnabled());
    // Stands in for the modal dialog: it checks that the dialog is a save dialog, selects
    // db/fresh.ipx and accepts.
    w.form->ManageCommands().fileDialogHook = [&](QFileDialog& dialog) {
      QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
      dialog.selectFile(Q(chosen));
      static_cast<QDialog&>(dialog).accept();
    };
    // Only messages shown after this count are checked.
    const std::size_t before = w.run.messages.shown.size();
    w.form->Menus().newDatabase->trigger();
    // Opening reports the missing master files again; nothing else may be said.
    const std::string unreadable = sorvi::Utf8ToSjisLossy(u8"データが読めません。");
    // Each new message must end with the unreadable-data text; any other message fails the test.
    for (std::size_t i = before; i < w.run.messages.shown.size(); ++i) {
      QVERIFY(w.run.messages.shown[i].text.ends_with(unreadable));
    }
    // Choosing fresh.ipx opens db/fresh.idx as a plus database with 0 games, and the window title
    // names the .ipx.
    QCOMPARE(Q(w.services.DatabasePath()), Q(w.program.File("db/fresh.idx")));
    QVERIFY(w.services.IsPlusDatabase());
    QCOMPARE(w.services.State().gameCount, 0);
    QVERIFY(w.form->windowTitle().contains("fresh.ipx"));

    // The same name again is refused, and the fresh database stays open.
    w.form->Menus().newDatabase->trigger();
    // The hook still picks fresh.ipx. The refusal names the .idx path, starts with \r and ends
    // with the already-exists text.
    QCOMPARE(w.run.messages.shown.back().text,
             "\r" + sorvi::Utf8ToSjisLossy(w.program.File("db/fresh.idx")) +
                 sorvi::Utf8ToSjisLossy(u8" は既に存在します。"));
    QCOMPARE(Q(w.services.DatabasePath()), Q(w.program.File("db/fresh.idx")));
  }

  void renameGoesThroughTheDialog() {
    ManageRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int games = w.Games(w.idx);
    int shown = 0;
    w.form->ManageCommands().renameDialogHook = [&](sorvi::TFormChgFlNm& dialog) {
      ++shown;
      QCOMPARE(dialog.windowTitle(), QString::fromUtf8(u8"棋譜ファイル名の変更"));
      QCOMPARE(dialog.NewName()->text(), QStringLiteral("games.ipx"));
      // A name of another kind keeps the dialog open; then a good one renames.
      dialog.NewName()->setText(QStringLiteral("renamed.idx"));
      dialog.OkButton()->click();
      QVERIFY(!dialog.Renamed());
      QCOMPARE(dialog.result(), 0);
      // renamed.ipx is accepted, and the open path moves to db/renamed.idx.
      dialog.NewName()->setText(QStringLiteral("renamed.ipx"));
      dialog.OkButton()->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    };
    w.form->Menus().renameDatabase->trigger();
    QCOMPARE(shown, 1);
    QVERIFY(w.Shown(u8"\rファイル名が不正です。"));
    QVERIFY(w.Shown(u8"\r棋譜ファイル名を変更しました。"));
    const std::string renamed = w.program.File("db/renamed.idx");
    QCOMPARE(Q(w.services.DatabasePath()), Q(renamed));
    QVERIFY(w.services.IsPlusDatabase());
    // The old index is gone, and the renamed one holds the same number of games.
    QVERIFY(!fs::exists(w.idx));
    QCOMPARE(w.Games(renamed), games);
    QVERIFY(w.form->windowTitle().contains("renamed.ipx"));
  }

  void conversionYesOpensThePlusDatabase() {
    ManageRun w(true);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    QVERIFY(!w.services.IsPlusDatabase());
    QVERIFY(w.form->Menus().convertToPlus->isVisible());
    // The trigger must ask exactly one question: the confirmation naming the index path.
    const std::size_t asked = w.run.messages.questions.size();
    w.form->Menus().convertToPlus->trigger();
    QCOMPARE(w.run.messages.questions.size(), asked + 1);
    QCOMPARE(
        Q(sorvi::SjisToUtf8(w.run.messages.questions.back())),
        Q(w.idx + sorvi::Utf8Bytes(u8" を\rSorviプラス形式に変換します。\r\rよろしいですか？")));
    QVERIFY(w.Shown(u8"\rSorviプラス形式への変換は正常に終わりました。"));
    QVERIFY(w.services.IsPlusDatabase());
    // The open database's game count must equal the record count of the index file at w.idx.
    QCOMPARE(w.services.State().gameCount, static_cast<std::int64_t>(w.Games(w.idx)));
    // Once the database is plus, the conversion item is hidden.
    QVERIFY(!w.form->Menus().convertToPlus->isVisible());
    QVERIFY(w.form->windowTitle().contains("games.ipx"));
  }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(MainWindowManageTest)
#include "main_window_manage_test.moc"
