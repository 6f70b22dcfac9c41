// The game list window; lives for the whole run and is shown when a list is asked for.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormItiran : public QDialog {
 public:
  explicit TFormItiran(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormItiran");
    setWindowTitle(QString::fromUtf8("棋譜一覧"));
  }
};

}  // namespace sorvi
