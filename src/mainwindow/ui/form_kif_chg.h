// TFormKifChg (棋譜切り替え): the five history slots of the game record, one row each;
// OK (or a double click) on a used slot other than the current one chooses it.
#pragma once

#include <QDialog>

#include "model/kif_data.h"

class QListWidget;
class QPushButton;

namespace sorvi {

class TFormKifChg : public QDialog {
  Q_OBJECT
 public:
  TFormKifChg(const TKifData& kif, QWidget* parent = nullptr);

  QListWidget* SlotList() const { return list_; }
  // The column headings above the list, drawn in the rows' fixed-width columns.
  QWidget* Header() const { return header_; }
  // OK: an unused slot beeps and the dialog stays; the current slot cancels.
  void OkClick();
  int ChosenSlot() const { return chosen_; }
  int Beeps() const { return beeps_; }

 private:
  const TKifData& kif_;
  QListWidget* list_;
  QWidget* header_ = nullptr;
  int chosen_ = -1;
  int beeps_ = 0;
};

}  // namespace sorvi
