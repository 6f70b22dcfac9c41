// TFormTume (詰め確認): which king the mate search is to mate. OK (開 始) or a double
// click on a row chooses it.
#pragma once

#include <QDialog>

#include "matesolver/tume_target.h"

class QListWidget;

namespace sorvi {

class TFormTume : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTume(const TumeChoice& choice, QWidget* parent = nullptr);

  QListWidget* KingList() const { return list_; }
  void OkClick();
  // The row chosen with OK (0 the first king, 1 the second); -1 when cancelled.
  int ChosenRow() const { return chosen_; }

 private:
  QListWidget* list_;
  int chosen_ = -1;
};

}  // namespace sorvi
