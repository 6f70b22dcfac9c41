// The detailed search conditions dialog; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormKensaku2 : public QDialog {
 public:
  explicit TFormKensaku2(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormKensaku2");
    setWindowTitle(QString::fromUtf8(u8"詳細検索条件設定"));
  }
};

}  // namespace sorvi
