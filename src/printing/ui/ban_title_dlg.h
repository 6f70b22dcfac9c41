// The diagram title dialog; lives for the whole run.
#pragma once

#include <QDialog>

namespace sorvi {

class TBanTitleDlg : public QDialog {
 public:
  explicit TBanTitleDlg(QWidget* parent = nullptr) : QDialog(parent) {
    setObjectName("TBanTitleDlg");
    setWindowTitle(QString::fromUtf8(u8"局面図タイトル"));
  }
};

}  // namespace sorvi
