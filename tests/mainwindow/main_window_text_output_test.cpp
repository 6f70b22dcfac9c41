// The text output of the main window against a real plus database: Ctrl+C and Ctrl+N
// with their refusals, the game and position texts on the clipboard and in files, and
// the KIF file of the export menu read back by the KIF reader.
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QtTest>

#include "interchange/kif_reader.h"
#include "interchange/text_file.h"
#include "mainwindow/ui/main_window.h"
#include "sample_database.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::Answer;
using sorvi::testing::TempFolder;

namespace {

// Drives the main window's text output against a temporary program folder that holds the sample
// database, and checks clipboard text, text files and a KIF export read back through the KIF
// reader. OutputWindow writes an INI whose LastKifFile names the database, so the first game
// opens. It also installs a save-dialog hook that records the proposed name and the filters, then
// either cancels or selects the path in choose. Each slot builds its own window, waits for the
// mode or shown record, sends keys or menu triggers, and inspects what WindowRun recorded. Sjis
// turns UTF-8 literals into the SJIS bytes the message log holds, and Q turns them into QStrings.
std::string Sjis(const char8_t* utf8) { return sorvi::Utf8ToSjisLossy(utf8); }
QString Q(const char8_t* utf8) { return QString::fromUtf8(utf8); }

// The main window with the sample database open and its first game shown (or nothing
// open at all).
struct OutputWindow {
  // run is built from program and locks, which works only because both are declared before it;
  // members are constructed in declaration order.
  explicit OutputWindow(bool withDatabase) : run(program, locks) {
    sorvi::testing::LinkArtwork(program.Folder());
    if (withDatabase) {
      std::filesystem::create_directories(program.File("db"));
      const std::string idx = sorvi::testing::MakeSampleDatabase(program.File("db/"));
      // The INI is written before the form is constructed so the form reads it at start-up;
      // without a database no INI is written and no game is open.
      program.Write("SORVIWIN.INI", "[Shogi]\r\nLastKifFile=\"" + idx + "\"\r\n");
    }
    form = std::make_unique<sorvi::TForm1>(run.options);
    // The proposed name and the filters are recorded before the cancel check, so a cancelled
    // dialog still reports them; returning without accept() is seen by the form as Cancel.
    form->saveDialogHook = [this](QFileDialog& dialog) {
      proposed = dialog.selectedFiles().value(0);
      filters = dialog.nameFilters();
      if (choose.empty()) return;  // cancelled
      dialog.selectFile(QString::fromStdString(choose));
      static_cast<QDialog&>(dialog).accept();
    };
    form->show();
  }
  ~OutputWindow() {
    // Any question that closing asks is answered Yes, so leftover answers such as Cancel do not
    // decide how the window closes.
    run.questions.answers = {Answer::kYes};
    form->close();
  }
  // The clipboard text is split on LF alone, while files are split on CRLF.
  QStringList ClipboardLines() const {
    return QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  }
  // A file ending in CRLF splits into its lines plus one empty element; the append check relies on
  // that trailing element.
  QStringList FileLines(const std::string& name) const {
    return QString::fromStdString(sorvi::SjisToUtf8(program.Read(name)))
        .split(QStringLiteral("\r\n"));
  }

  TempFolder program, locks;
  sorvi::testing::WindowRun run;
  std::unique_ptr<sorvi::TForm1> form;
  std::string choose;  // the path the save dialog returns; empty: Cancel
  QString proposed;    // what the dialog offered
  QStringList filters;
};

}  // namespace

class MainWindowTextOutputTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // With no database the window still reaches replay mode, but all six output items are off.
  // Ctrl+C and Ctrl+N each show a message and leave the clipboard at "before".
  void withoutAGameTheKeysExplainAndTheItemsAreOff() {
    OutputWindow w(false);
    QTRY_COMPARE(w.form->Mode(), sorvi::TForm1::kModeReplay);
    const sorvi::MainMenus& m = w.form->Menus();
    for (QAction* item : {m.gameTextFile, m.gameTextClipboard, m.positionExternal,
                          m.positionStandard, m.positionClipboard, m.kakinokiExport}) {
      QVERIFY(!item->isEnabled());
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
    // Messages are stored as SJIS bytes beginning with CR, hence the Sjis conversion.
    QCOMPARE(w.run.messages.shown.back().kind, sorvi::MessageKind::kInformation);
    QCOMPARE(w.run.messages.shown.back().text,
             Sjis(u8"\r棋譜未選択のため棋譜ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。"));
    QTest::keyClick(w.form.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.run.messages.shown.back().text, Sjis(u8"\r現在局面ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力はできません。"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }

  void ctrlCAndCtrlNPutTheTextsOnTheClipboard() {
    OutputWindow w(true);
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    QVERIFY(w.form->Menus().gameTextClipboard->isEnabled());
    // Comparing the message count before and after each key shows that a successful output adds no
    // message.
    const std::size_t messages = w.run.messages.shown.size();
    QTest::keyClick(w.form.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.run.messages.shown.size(), messages);
    const QStringList game = w.ClipboardLines();
    // The header lines come in a fixed order and are checked by index; the move and result lines
    // are only checked by contains.
    QCOMPARE(game.value(0), Q(u8"開始日時：1999/07/15(木) 19:07:00"));
    QCOMPARE(game.value(1), Q(u8"終了日時：1999/07/15(木) 21:30:00"));
    QCOMPARE(game.value(2), Q(u8"先手：先手太郎"));
    QVERIFY(game.contains(Q(u8"手合割：平手")));
    QVERIFY(
        game.contains(Q(u8"▲７六歩　　△３四歩　　▲２二角成　△同　銀　　▲４五角　　△６二銀　　")));
    QVERIFY(game.contains(Q(u8"▲６三角不成")));
    QVERIFY(game.contains(Q(u8"　まで、7手で先手勝ち")));

    QTest::keyClick(w.form.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.run.messages.shown.size(), messages);
    const QStringList position = w.ClipboardLines();
    QCOMPARE(position.value(0), Q(u8"先手：先手太郎"));
    // Index 2 holds the board diagram's top rank; index 1 is not checked.
    QCOMPARE(position.value(2), Q(u8"|v香v桂v銀v金v玉v金v銀v桂v香"));
    QVERIFY(position.contains(Q(u8"手数=0 まで")));
    QVERIFY(position.contains(Q(u8"先手番")));
  }

  // The dialog proposes the first free name of the series; a file that exists is
  // appended to, overwritten or left alone as the answer says.
  void gameAndPositionTextsGoToFiles() {
    OutputWindow w(true);
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    const sorvi::MainMenus& m = w.form->Menus();
    // choose is set before the trigger so the hook accepts that path instead of cancelling.
    w.choose = w.program.File("KIF001.txt");
    m.gameTextFile->trigger();
    QCOMPARE(QFileInfo(w.proposed).fileName(), QStringLiteral("KIF001.txt"));
    QCOMPARE(w.filters, QStringList{Q(u8"ﾃｷｽﾄ･ﾌｧｲﾙ(*.txt)")});
    const QStringList once = w.FileLines("KIF001.txt");
    QCOMPARE(once.value(0), Q(u8"開始日時：1999/07/15(木) 19:07:00"));

    // KIF001.txt now exists, so the dialog proposes KIF002.txt, but choose still selects
    // KIF001.txt and the existing-file question appears.
    w.run.questions.answers = {Answer::kYes};  // append
    m.gameTextFile->trigger();
    QCOMPARE(QFileInfo(w.proposed).fileName(), QStringLiteral("KIF002.txt"));
    QCOMPARE(w.run.questions.asked.back(),
             w.choose + sorvi::Utf8Bytes(u8" は、既に存在します。\r追加書きしますか？\r\r"
                                         u8"「いいえ」をクリックすると上書きします。"));
    QCOMPARE(w.run.questions.buttons.back(), sorvi::Buttons::kYesNoCancel);
    // With n lines and a final CRLF, once has n+1 elements; appending the same text gives 2n+1
    // elements. For example, 30 elements become 59.
    QCOMPARE(w.FileLines("KIF001.txt").size(), 2 * once.size() - 1);
    w.run.questions.answers = {Answer::kNo};  // overwrite
    m.gameTextFile->trigger();
    QCOMPARE(w.FileLines("KIF001.txt"), once);
    // Cancel on the position output to the same file leaves the game text untouched.
    w.run.questions.answers = {Answer::kCancel};
    w.choose = w.program.File("KIF001.txt");
    m.positionStandard->trigger();
    QCOMPARE(w.FileLines("KIF001.txt"), once);

    w.choose = w.program.File("pos.txt");
    m.positionExternal->trigger();
    QCOMPARE(QFileInfo(w.proposed).fileName(), Q(u8"局面図01.txt"));
    const QStringList position = w.FileLines("pos.txt");
    // The external position text begins with three empty lines before the player line.
    QCOMPARE(position.mid(0, 4), (QStringList{"", "", "", Q(u8"先手：先手太郎")}));

    // A file that cannot be written is reported.
    w.choose = w.program.File("missing/out.txt");
    m.gameTextFile->trigger();
    QCOMPARE(w.run.messages.shown.back().kind, sorvi::MessageKind::kError);
  }

  void theExportMenuWritesAKifFileTheReaderReadsBack() {
    OutputWindow w(true);
    QTRY_COMPARE(w.form->Shown().recordNumber, 1);
    const sorvi::MainMenus& m = w.form->Menus();
    w.choose = w.program.File("game.kif");
    m.kakinokiExport->trigger();
    QCOMPARE(QFileInfo(w.proposed).fileName(), Q(u8"柿木0001.kif"));
    QCOMPARE(w.filters, QStringList{Q(u8"柿木形式棋譜ﾌｧｲﾙ(*.kif)")});
    const std::optional<sorvi::TextLines> text = sorvi::LoadTextLines(w.choose);
    QVERIFY(text.has_value());
    // The header's start time comes from the file, as the next checks show; it is not the second
    // argument.
    const sorvi::ConvertedGame read = sorvi::ConvertKif(text->lines, "2024-01-01 00:00:00");
    QCOMPARE(read.header.sente, Sjis(u8"先手太郎"));
    QCOMPARE(read.header.start, std::string("1999-07-15 19:07:00"));
    QCOMPARE(read.header.result, '0');  // 投了
    QCOMPARE(read.comments.at(2), Sjis(u8"角道を開けた"));
    QCOMPARE(read.times.at(2), std::uint16_t{65});
    // The first two moves appear as four-digit square pairs, 7776 and 3334, matching ▲７六歩 and △３四歩
    // of the game text.
    QCOMPARE(read.lines.at(7).substr(0, 12), std::string("K:7776 3334 "));

    // An existing file: Yes / Cancel, and Cancel leaves it alone.
    const std::string before = w.program.Read("game.kif");
    // This export asks Yes/Cancel, unlike the text file's Yes/No/Cancel.
    w.run.questions.answers = {Answer::kCancel};
    m.kakinokiExport->trigger();
    QCOMPARE(w.run.questions.asked.back(),
             w.choose + sorvi::Utf8Bytes(u8" は、既に存在します。\r\r上書きしますか？"));
    QCOMPARE(w.run.questions.buttons.back(), sorvi::Buttons::kYesCancel);
    QCOMPARE(w.program.Read("game.kif"), before);

    // A game without moves exports nothing, not even the dialog.
    w.form->NoGame();
    m.kakinokiExport->setEnabled(true);
    w.proposed.clear();
    m.kakinokiExport->trigger();
    QVERIFY(w.proposed.isEmpty());
  }
};

// QTEST_MAIN creates the application object that the clipboard and widgets need.
QTEST_MAIN(MainWindowTextOutputTest)
#include "main_window_text_output_test.moc"
