// The search conditions dialog; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormKensaku : public QDialog {
 public:
  explicit TFormKensaku(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormKensaku");
    setWindowTitle(QString::fromUtf8(u8"検索条件設定"));
  }
};

}  // namespace sorvi
