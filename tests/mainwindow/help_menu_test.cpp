// The ﾍﾙﾌﾟ menu of the main window (manual and About box) and Qt's own texts in Japanese.
#include "mainwindow/ui/help_menu.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "mainwindow/manual_file.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/qt_japanese.h"
#include "temp_folder.h"
#include "window_test_support.h"

using sorvi::testing::TempFolder;

namespace {

// Finds a help menu action by its object name. It returns null when there is none, which is why
// callers check for null before use.
QAction* HelpItem(sorvi::TForm1& form, const char* name) {
  return form.Menus().help->findChild<QAction*>(QString::fromLatin1(name));
}

// Reads the caption of one of the box's standard buttons, so that the translated texts can be
// compared.
QString ButtonText(QMessageBox& box, QMessageBox::StandardButton button) {
  return box.button(button)->text();
}

}  // namespace

class HelpMenuTest : public QObject {
  Q_OBJECT

  using Run = sorvi::testing::WindowRun;

 private Q_SLOTS:
  // Three rows. With the manual installed, the URL opens and no message appears. With the manual
  // missing, no URL is opened and an information message appears. When the browser fails, the URL
  // is still passed once and a warning follows.
  void manualItem_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("browserStarts");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("message");
    // A kind of -1 means no message is expected; the kind < 0 branch below reads it that way.
    const int none = -1;
    QTest::newRow("installed") << true << true << true << none << QByteArray();
    QTest::newRow("missing") << false << true << false
                             << static_cast<int>(sorvi::MessageKind::kInformation)
                             << QByteArray(sorvi::kManualMissingMessage);
    QTest::newRow("no browser") << true << false << true
                                << static_cast<int>(sorvi::MessageKind::kWarning)
                                << QByteArray(sorvi::kManualNotOpenedMessage);
  }

  void manualItem() {
    QFETCH(bool, installed);
    QFETCH(bool, browserStarts);
    QFETCH(bool, opened);
    QFETCH(int, kind);
    QFETCH(QByteArray, message);
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    // Writing html/index.html into the program folder is all that makes the manual count as
    // installed.
    if (installed) program.Write("html/index.html", "<html></html>");
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    auto* commands = form.findChild<sorvi::HelpCommands*>();
    QVERIFY(commands != nullptr);
    std::vector<QUrl> urls;
    // Replacing openUrl keeps a real browser from starting. The stub records each URL and returns
    // browserStarts, which makes the launch succeed or fail.
    commands->openUrl = [&](const QUrl& url) {
      urls.push_back(url);
      return browserStarts;
    };
    // Messages from start-up are cleared here, so only what the manual item shows gets counted.
    run.messages.shown.clear();

    QAction* item = HelpItem(form, "helpManual");
    QVERIFY(item != nullptr && item->isVisible() && item->isEnabled());
    QCOMPARE(item->text(), QString::fromUtf8(u8"取扱説明書(&M)"));
    item->trigger();

    if (opened) {
      QCOMPARE(urls.size(), size_t{1});
      // The URL must be the local-file URL of html/index.html inside the program folder.
      QCOMPARE(urls[0],
               QUrl::fromLocalFile(QString::fromStdString(program.File("html/index.html"))));
    } else {
      QVERIFY(urls.empty());
    }
    if (kind < 0) {
      QVERIFY(run.messages.shown.empty());
    } else {
      QCOMPARE(run.messages.shown.size(), size_t{1});
      QCOMPARE(static_cast<int>(run.messages.shown[0].kind), kind);
      QCOMPARE(QByteArray::fromStdString(run.messages.shown[0].text), message);
    }
  }

  void aboutBoxNamesProgramVersionAndLibraries() {
    TempFolder program, locks;
    sorvi::testing::LinkArtwork(program.Folder());
    Run run(program, locks);
    sorvi::TForm1 form(run.options);
    QString text;
    // The hook receives the About box itself, so its text can be captured and a screenshot kept.
    form.findChild<sorvi::HelpCommands*>()->aboutHook = [&](QMessageBox& box) {
      text = box.text();
      box.show();
      sorvi::testing::KeepScreenshot(box, "about_box");
    };
    QAction* item = HelpItem(form, "helpAbout");
    QVERIFY(item != nullptr && item->isEnabled());
    QCOMPARE(item->text(), QString::fromUtf8(u8"バージョン情報(&A)..."));
    item->trigger();
    QVERIFY(text.contains(QStringLiteral("Sorvi for Win")));
    // SORVI_EXPECTED_VERSION is a build-time macro glued onto the literal. On failure, the whole
    // box text is printed.
    QVERIFY2(text.contains(QString::fromUtf8(u8"バージョン " SORVI_EXPECTED_VERSION)),
             qPrintable(text));
    // The version must be that of the Qt library actually running, read through qVersion().
    QVERIFY(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    QVERIFY(text.contains(QStringLiteral("LGPL")));
    // The home page is not offered yet.
    QVERIFY(!HelpItem(form, "helpHomePage")->isEnabled());
  }

  // Last: the translations stay installed for the rest of the process.
  void qtTextsAndFormatsBecomeJapanese() {
    auto& app = *QCoreApplication::instance();
    // Pointed at a folder that does not exist, MakeQtJapanese returns false. The locale is
    // Japanese even so, yet the button still says &Yes, so button texts come only from translation
    // files.
    QVERIFY(!sorvi::MakeQtJapanese(app, QStringLiteral("/nonexistent")));
    QCOMPARE(QLocale().language(), QLocale::Japanese);  // formats need no files
    {
      QMessageBox box(QMessageBox::Question, QString(), QString(),
                      QMessageBox::Yes | QMessageBox::No);
      QCOMPARE(ButtonText(box, QMessageBox::Yes), QStringLiteral("&Yes"));
    }
    // The call without a folder uses the default location and must succeed. The failure text names
    // the package that supplies the files.
    QVERIFY2(sorvi::MakeQtJapanese(app),
             "Qt's Japanese translations (qt6-translations-l10n) are not installed");
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    // startsWith leaves room for text after the word, such as an accelerator mark.
    const std::pair<QMessageBox::StandardButton, const char8_t*> expected[] = {
        {QMessageBox::Yes, u8"はい"},
        {QMessageBox::No, u8"いいえ"},
        {QMessageBox::Cancel, u8"キャンセル"},
        {QMessageBox::Ok, u8"OK"}};
    for (const auto& [button, text] : expected) {
      QVERIFY2(ButtonText(box, button).startsWith(QString::fromUtf8(text)),
               qPrintable(ButtonText(box, button)));
    }
  }
};

QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
