// The import menu of the main window on the sample plus database: chosen files (one of
// them UTF-8 from another program), a folder with damaged files among good ones, the
// clipboard through the menu and Ctrl+V, and a record file dropped on the window.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <fstream>

#include "database/index_file.h"
#include "mainwindow/replay/operation_buttons.h"
#include "mainwindow/startup_services.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;

namespace {

// Ends in a slash so fixture names can be appended directly.
const std::string kFixtures = std::string(SORVI_TEST_DATA_DIR) + "/interchange/";
// Records written by other programs, kept outside the project.
const std::string kCorpus = std::string(SORVI_TEST_DATA_DIR) + "/../../../shared/corpus/records/";

// Converts to QString so QCOMPARE can compare the texts and print them on failure.
QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Reads in binary mode so CRLF and Shift-JIS bytes pass through unchanged; a file that cannot be
// opened yields an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Types the paths into the dialog's name field and confirms it, as a user would.
std::function<void(QFileDialog&)> Choose(const std::vector<std::string>& paths) {
  // With one path the bare path is typed; with several, each is quoted and followed by a space,
  // e.g. {a, b} gives "a" "b" with a trailing space.
  return [paths](QFileDialog& dialog) {
    QString text;
    for (const std::string& p : paths) {
      text +=
          paths.size() == 1 ? QString::fromStdString(p) : "\"" + QString::fromStdString(p) + "\" ";
    }
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(text);
    static_cast<QDialog&>(dialog).accept();
  };
}

// The main window started on the sample database, with its own startup services so the test can
// read the game list they hold.
struct ImportRun {
  // The services report through run.messages, so their messages are recorded alongside the form's.
  ImportRun() : run(program, locks), services(run.messages) {
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("VOLQUEN.WAV", "");
    std::filesystem::create_directories(program.File("db"));
    std::filesystem::create_directories(program.File("in"));
    idx = sorvi::testing::MakeSampleDatabase(program.File("db/"), sorvi::testing::kSampleRecords);
    program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    // Must be set before the form is constructed, since the options are handed to its constructor.
    run.options.services = &services;
    form = std::make_unique<sorvi::TForm1>(run.options);
    form->CreateLongLivedWindows();
    form->show();
  }
  ~ImportRun() {
    // Answers any questions asked while closing, so closing never waits on a dialog.
    run.questions.answers = {Answer::kYes, Answer::kYes, Answer::kYes};
    form->close();
  }
  // Rereads the index file on each call, so the count reflects what was actually written to disk.
  int Games() const { return static_cast<int>(sorvi::ReadIndexFile(idx)->records.size()); }
  int Listed() { return static_cast<int>(services.State().gameList.size()); }
  // Recorded messages are Shift-JIS, so the expected UTF-8 text is converted before comparing.
  bool Shown(const std::string& utf8) const {
    const std::string sjis = sorvi::Utf8ToSjisLossy(utf8);
    for (const auto& m : run.messages.shown) {
      if (m.text == sjis) return true;
    }
    return false;
  }
  bool Shown(const char8_t* text) const { return Shown(sorvi::Utf8Bytes(text)); }
  // A message that starts with `head` and names `path`.
  bool ShownNaming(const char8_t* head, const std::string& path) const {
    // For a head "X" and a path "/p", this looks for "X\r\r( /p )".
    return Shown(sorvi::Utf8Bytes(head) + "\r\r( " + path + " )");
  }
  // Writes the bytes under in/ and returns the full path for use in dialogs and checks.
  std::string In(const std::string& name, const std::string& bytes) {
    program.Write("in/" + name, bytes);
    return program.File("in/" + name);
  }
  // Calls the key handler directly instead of posting the event, so the import runs before this
  // returns.
  void CtrlV() {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    form->FormKeyDown(&key);
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  sorvi::BasicStartupServices services;
  std::string idx;
  std::unique_ptr<sorvi::TForm1> form;
};

// The head of the message each unreadable file gets.
constexpr char8_t kFailed[] = u8"棋譜のインポートに失敗しました。";

}  // namespace

class MainWindowImportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Skipped when the shared corpus is absent, because the UTF-8 record lives there.
  void chosenFilesAreImportedAndTheLastIsShown() {
    const std::string utf8Record = kCorpus + "kif/example.kifu";
    if (!std::filesystem::exists(utf8Record)) QSKIP("../shared/corpus is absent");
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = w.Games();
    w.form->importDialogHook = Choose({kFixtures + "ki2_game.ki2", utf8Record});
    w.run.questions.answers = {Answer::kYes};
    w.form->Menus().importFiles->trigger();

    // Both files are confirmed by a single question.
    QCOMPARE(w.run.questions.asked.size(), std::size_t{1});
    QCOMPARE(
        Q(w.run.questions.asked[0]),
        Q(sorvi::Utf8Bytes(u8"選択された 2個の棋譜ファイル "
                           u8"を\rSorviプラス形式に変換して取り込みます。\r\rよろしいですか？")));
    QVERIFY(w.Shown(u8"\r2件の棋譜をインポートしました。"));
    QCOMPARE(w.Games(), before + 2);
    QCOMPARE(w.Listed(), before + 2);
    // The last imported game is the one shown; its number is the new last record.
    QCOMPARE(w.form->Shown().recordNumber, before + 2);
    QVERIFY(w.form->Controls().MoveList()->count() > 0);
    QVERIFY(w.form->findChild<QFrame*>("MessagePanel") == nullptr ||
            !w.form->findChild<QFrame*>("MessagePanel")->isVisible());
  }

  // Answering No adds no message and leaves the index as it was.
  void declinedConfirmationImportsNothing() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = w.Games();
    w.form->importDialogHook = Choose({kFixtures + "ki2_game.ki2"});
    const std::size_t messages = w.run.messages.shown.size();
    w.run.questions.answers = {Answer::kNo};
    w.form->Menus().importFiles->trigger();
    QCOMPARE(w.run.questions.asked.size(), std::size_t{1});
    QCOMPARE(w.run.messages.shown.size(), messages);
    QCOMPARE(w.Games(), before);
  }

  // Each damaged file gets its own message; the good ones around it are still read.
  void folderWithDamagedFilesImportsTheRest() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = w.Games();
    w.In("a_good.kif", ReadFile(kFixtures + "kif_full_crlf.kif"));
    // Built with an explicit length because the bytes contain nulls, which would otherwise end the
    // string early.
    const std::string binary =
        w.In("b_binary.kif",
             std::string("\x00\x01\xff\xfe\x80\x00PK\x03\x04", 10) + std::string(3000, '\x00'));
    const std::string empty = w.In("c_empty.kif", "");
    // A KIF header followed by moves the test expects the import to reject.
    const std::string broken =
        w.In("d_broken.kif",
             sorvi::Utf8ToSjisLossy(u8"手合割：平手\r\n手数----指手---------消費時間--\r\n"
                                    u8"   1 ７六歩(77)\r\n   2 ３四歩(33)\r\n   3 ２二角成(99)\r\n"
                                    u8"   4 同　銀(31)\r\n"));
    // One line of 5 MiB.
    const std::string longLine = w.In("e_long.kif", std::string(5 * 1024 * 1024, 'a') + "\r\n");
    w.In("f_good.ki2", ReadFile(kFixtures + "ki2_game.ki2"));
    w.In("notes.txt", "not a record");
    std::filesystem::create_directories(w.program.File("in/inner"));
    w.In("inner/g_good.kif", ReadFile(kFixtures + "kif_full_crlf.kif"));  // one level down

    // The folder is typed as a single name, so it is not quoted.
    w.form->importDialogHook = Choose({w.program.File("in")});
    w.run.questions.answers = {Answer::kYes};
    w.form->Menus().importFolder->trigger();

    QCOMPARE(w.run.questions.asked.size(), std::size_t{1});
    // The question names the folder with a trailing slash.
    QCOMPARE(
        Q(w.run.questions.asked[0]),
        Q(w.program.File("in/") + sorvi::Utf8Bytes(u8" 内の\r棋譜ファイルをSorviプラス形式に変換し"
                                                   u8"て取り込みます。\r\rよろしいですか？")));
    // Each of the four bad files needs its own failure message naming its path.
    for (const std::string& bad : {binary, empty, broken, longLine}) {
      QVERIFY2(w.ShownNaming(kFailed, bad), bad.c_str());
    }
    QVERIFY(w.Shown(u8"\r2件の棋譜をインポートしました。"));
    // Two is a_good and f_good: neither inner/g_good in the subfolder nor notes.txt is imported.
    QCOMPARE(w.Games(), before + 2);
    QCOMPARE(w.Listed(), before + 2);
    // The list of what failed comes before the closing message and names the files.
    const auto list =
        std::find_if(w.run.messages.shown.begin(), w.run.messages.shown.end(), [](const auto& m) {
          // rfind at position 0 tests whether the text starts with the heading.
          return m.text.rfind(sorvi::Utf8ToSjisLossy(u8"読み込めなかった棋譜:"), 0) == 0;
        });
    QVERIFY(list != w.run.messages.shown.end());
    QVERIFY(list->text.find("d_broken.kif") != std::string::npos);
  }

  // An import that yields no games shows a closing message but changes neither the shown record
  // number nor the position.
  void nothingImportedKeepsTheShownGame() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int shown = w.form->Shown().recordNumber;
    const std::string position = w.form->Kif().pos.PositionTextBody();
    const std::string bad = w.In("memo.kif", ReadFile(kFixtures + "not_a_record.kif"));
    w.form->importDialogHook = Choose({bad});
    w.run.questions.answers = {Answer::kYes};
    w.form->Menus().importFiles->trigger();
    QVERIFY(w.ShownNaming(kFailed, bad));
    QVERIFY(w.Shown(u8"\r棋譜はインポートされませんでした。"));
    QCOMPARE(w.form->Shown().recordNumber, shown);
    QCOMPARE(Q(w.form->Kif().pos.PositionTextBody()), Q(position));
  }

  // A zero-filled kifu.kif is chosen for the Halvane import; the test expects a refusal message
  // before any confirmation is asked.
  void halvaneCollectionWithoutItsFilesIsRefused() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->importDialogHook = Choose({w.In("kifu.kif", std::string(3616, '\0'))});
    w.form->Menus().importHalvane->trigger();
    QVERIFY(w.Shown(u8"\rHalvaneが正しくインストールされていません。"));
    QVERIFY(w.run.questions.asked.empty());
  }

  // The fixture is Shift-JIS, so it is converted to UTF-8 before going on the clipboard as a
  // QString.
  void clipboardGamesComeInByCtrlV() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = w.Games();
    // Two KI2 games, each closed by its まで line.
    const std::string game = sorvi::SjisToUtf8(ReadFile(kFixtures + "ki2_game.ki2"));
    QGuiApplication::clipboard()->setText(QString::fromStdString(game + "\n" + game));
    w.run.questions.answers = {Answer::kYes};
    w.CtrlV();
    QCOMPARE(w.run.questions.asked.size(), std::size_t{1});
    QCOMPARE(Q(w.run.questions.asked[0]),
             Q(sorvi::Utf8Bytes(u8"クリップボードの棋譜を\rSorviプラス形式に変換して取り込みます。"
                                u8"\r\rよろしいですか？")));
    QVERIFY(w.Shown(u8"\r2件の棋譜をインポートしました。"));
    QCOMPARE(w.Games(), before + 2);
    QCOMPARE(w.form->Shown().recordNumber, before + 2);
  }

  // An empty clipboard ends the import with a message and no question.
  void clipboardWithoutTextAsksNothing() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = w.Games();
    QGuiApplication::clipboard()->clear();
    w.form->Menus().importClipboard->trigger();
    QVERIFY(w.Shown(u8"\rクリップボードは空です。"));
    QVERIFY(w.run.questions.asked.empty());
    QCOMPARE(w.Games(), before);
  }

  // Position editing mode is entered first, and the test waits for it before pressing Ctrl+V.
  void ctrlVIsRefusedWhileEditingAPosition() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    w.form->Controls().Button(sorvi::slot::kPositionEditing)->click();
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModePositionEditing);
    QGuiApplication::clipboard()->setText(QStringLiteral("anything"));
    w.CtrlV();
    QVERIFY(w.Shown(u8"\r局面作成画面での棋譜インポートはできません。"));
    QVERIFY(w.run.questions.asked.empty());
  }

  // The window must accept the drag enter before the drop is sent, just as during a real drag.
  void droppedRecordFileIsImported() {
    ImportRun w;
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const int before = w.Games();
    const std::string record = w.In("dropped.kif", ReadFile(kFixtures + "kif_full_crlf.kif"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(record))});
    // The drop reaches the window that took the drag in.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    w.run.questions.answers = {Answer::kYes};
    QCoreApplication::sendEvent(w.form.get(), &drop);
    QCOMPARE(w.run.questions.asked.size(), std::size_t{1});
    QCOMPARE(Q(w.run.questions.asked[0]),
             Q(record + sorvi::Utf8Bytes(
                            u8" を\rSorviプラス形式に変換して取り込みます。\r\rよろしいですか？")));
    QVERIFY(w.Shown(u8"\r1件の棋譜をインポートしました。"));
    QCOMPARE(w.Games(), before + 1);
    // Importing adds to the open database rather than switching to another one.
    QCOMPARE(Q(w.idx), Q(w.services.DatabasePath()));  // still the same database
  }
};

QTEST_MAIN(MainWindowImportTest)
#include "main_window_import_test.moc"
