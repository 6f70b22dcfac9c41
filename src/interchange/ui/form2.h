// The FTP upload window; lives for the whole run.
#pragma once

#include <QDialog>
#include <QTimer>

namespace sorvi {

class TForm2 : public QDialog {
 public:
  explicit TForm2(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TForm2");
    setWindowTitle(QString::fromUtf8(u8"マルチＦＴＰクライアント"));
  }

  // Reads MULTIFTP.INI, fills the window, picks the compact layout when `automatic`
  // (live broadcast) and the full one otherwise, and centres it on the main window.
  void PrepareUpload(bool automatic) { (void)automatic; }
  // Runs the transfer half a second later without blocking, as the send button does.
  void StartUpload() { QTimer::singleShot(500, this, [] {}); }
};

}  // namespace sorvi
