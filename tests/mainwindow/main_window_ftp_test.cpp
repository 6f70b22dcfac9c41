// Ctrl+F in the main window: the upload window, prepared by hand (expanded, filled from
// MULTIFTP.INI in the program folder), shown modally; nothing while the web functions
// are off.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "interchange/ui/form2.h"
#include "mainwindow/ui/long_lived_windows.h"
#include "mainwindow/ui/main_window.h"
#include "temp_folder.h"
#include "upload/password_store.h"
#include "window_test_support.h"

using sorvi::TForm2;
using sorvi::testing::TempFolder;

// Drives the Ctrl+F shortcut on a fully constructed main window and watches what the upload window
// holds when it opens.
class MainWindowFtpTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Func=1 in the [FTP] section enables the shortcut, and MULTIFTP.INI supplies one destination;
  // the password comes from an in-memory store instead.
  void ctrlFOpensTheUploadWindowByHand() {
    TempFolder program, locks;
    sorvi::testing::WindowRun run(program, locks);
    sorvi::testing::LinkArtwork(program.Folder());
    program.Write("SORVIWIN.INI", "[FTP]\r\nFunc=1\r\n");
    program.Write("MULTIFTP.INI", "[FTPDst01]\r\nName=live\r\nAddr=ftp.example.jp\r\n");
    sorvi::TForm1 form(run.options);
    form.CreateLongLivedWindows();
    sorvi::MemoryPasswordStore store;
    // The key matches the destination's section name, so the password appears in the EditPass
    // field.
    store.entries["FTPDst01"] = "pw";
    form.Windows().ftp->SetPasswordStore(&store);
    form.show();
    form.activateWindow();
    // Key clicks only reach the form once it is the active window.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    int opened = 0;
    // The hook receives the prepared dialog; rejecting it ends the modal run, so keyClick returns
    // and the count can be checked.
    form.ftpDialogHook = [&](TForm2& ftp) {
      ++opened;
      QVERIFY(!ftp.Compact());
      // The expected text pairs the 01 from the section name FTPDst01 with its Name value.
      QCOMPARE(ftp.findChild<QComboBox*>("ComboDst")->itemText(0), QStringLiteral("01:live"));
      QCOMPARE(ftp.findChild<QLineEdit*>("EditAddr")->text(), QStringLiteral("ftp.example.jp"));
      QCOMPARE(ftp.findChild<QLineEdit*>("EditPass")->text(), QStringLiteral("pw"));
      ftp.reject();
    };
    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(opened, 1);

    // With the web functions off, a second Ctrl+F opens nothing, so the count stays at 1.
    form.MutableSettings().dialogs.ftpFunc = false;
    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(opened, 1);
    form.close();
  }
};

QTEST_MAIN(MainWindowFtpTest)
#include "main_window_ftp_test.moc"
