// The one-line input dialog shared by several commands; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormInput : public QDialog {
 public:
  explicit TFormInput(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormInput");
    setWindowTitle(QString::fromUtf8(u8"インプットダイアログ"));
  }
};

}  // namespace sorvi
