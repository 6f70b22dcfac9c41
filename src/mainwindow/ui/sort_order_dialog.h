// The sort-order dialog ソート順指定ダイアログ of the merge and duplicate commands: newest
// games first (the default) or oldest first.
#pragma once

#include <QDialog>
#include <QRadioButton>

#include "database/sort_order.h"

namespace sorvi {

class SortOrderDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SortOrderDialog(QWidget* parent = nullptr);

  SortOrder Order() const;
  void SetOrder(SortOrder order);

 private:
  QRadioButton* descending_;
  QRadioButton* ascending_;
};

}  // namespace sorvi
