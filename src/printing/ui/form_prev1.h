// The position-diagram book window; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormPrev1 : public QDialog {
 public:
  explicit TFormPrev1(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormPrev1");
    setWindowTitle(QString::fromUtf8(u8"局面図"));
  }
};

}  // namespace sorvi
