// The FTP upload window; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TForm2 : public QDialog {
 public:
  explicit TForm2(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TForm2");
    setWindowTitle(QString::fromUtf8(u8"マルチＦＴＰクライアント"));
  }
};

}  // namespace sorvi
