// "局面図削除": which diagrams of the page shown to delete, one check box per used slot.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QPushButton;

namespace sorvi {

class TFormKmDel : public QDialog {
 public:
  // `used`: which of the page's four slots hold a diagram.
  TFormKmDel(const std::array<bool, 4>& used, QWidget* parent = nullptr);

  // The slots checked, 0..3.
  std::vector<int> Checked() const;

  std::array<QCheckBox*, 4> boxes{};
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
};

}  // namespace sorvi
