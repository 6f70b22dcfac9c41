// The move comment window; lives for the whole run beside the main window.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormComment : public QDialog {
 public:
  explicit TFormComment(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormComment");
    setWindowTitle(QString::fromUtf8(u8"指し手コメント入力"));
  }
};

}  // namespace sorvi
