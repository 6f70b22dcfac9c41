// TForm1's side of the FTP upload window: where it finds MULTIFTP.INI, and Ctrl+F, which
// opens it by hand while the web functions are on.
#include <QShortcut>

#include "interchange/ui/form2.h"
#include "mainwindow/ui/main_window.h"

namespace sorvi {

void TForm1::ConnectFtp() {
  if (windows_.ftp == nullptr) return;
  windows_.ftp->SetProgramFolder(programFolder_);
  auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  connect(key, &QShortcut::activated, this, &TForm1::FtpClick);
}

void TForm1::FtpClick() {
  if (!settings_.dialogs.ftpFunc || windows_.ftp == nullptr) return;
  windows_.ftp->PrepareUpload(false);
  if (ftpDialogHook) {
    ftpDialogHook(*windows_.ftp);
  } else {
    windows_.ftp->exec();
  }
}

}  // namespace sorvi
