// The player-name list used by the search dialogs; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TFormKsName : public QDialog {
 public:
  explicit TFormKsName(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TFormKsName");
    setWindowTitle(QString::fromUtf8(u8"対局者名一覧"));
  }
};

}  // namespace sorvi
