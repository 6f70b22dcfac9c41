// The line of a mate the solver found, one move a row after the start position; the
// main board follows the chosen row while the dialog is open.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace sorvi {

class MateLineDialog : public QDialog {
  Q_OBJECT
 public:
  // texts: the moves from the side mark on, in Shift-JIS.
  MateLineDialog(int depth, const std::vector<std::string>& texts, QWidget* parent = nullptr);

  QListWidget* MoveList() const { return list_; }

 Q_SIGNALS:
  // The board is to show the position after this many moves of the line.
  void plyShown(int plies);

 private:
  QListWidget* list_;
};

}  // namespace sorvi
