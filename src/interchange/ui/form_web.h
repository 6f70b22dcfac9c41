// The page browser of the data menu; lives for the whole run.
#pragma once

#include <QWidget>

namespace sorvi {

class TFormWeb : public QWidget {
 public:
  explicit TFormWeb(QWidget* parent = nullptr) : QWidget(parent, Qt::Window) {
    setObjectName("TFormWeb");
    setWindowTitle(QString::fromUtf8("Web"));
  }
};

}  // namespace sorvi
