/*
 * Builds a dialog with four check boxes, captioned 1 to 4, for the four slots of one page. Each
 * box is enabled only when the caller marks its slot as used, and OK and cancel simply accept or
 * reject. After acceptance, Checked lists the 0-based indices of the boxes that are both enabled
 * and checked.
 */
#include "printing/ui/form_km_del.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorvi {

TFormKmDel::TFormKmDel(const std::array<bool, 4>& used, QWidget* parent) : QDialog(parent) {
  setObjectName("TFormKmDel");
  setWindowTitle(QString::fromUtf8(u8"局面図削除"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8(u8"削除する局面図を選択してください"), this));
  auto* row = new QHBoxLayout;
  const char8_t* captions[] = {u8"１", u8"２", u8"３", u8"４"};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
    // The object names CheckBox1 to CheckBox4 follow the 1-based captions, while the array index
    // stays 0-based.
    boxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
    // The user cannot tick a disabled box, and Checked skips disabled boxes in any case, so an
    // unused slot is never reported.
    boxes[i]->setEnabled(used[i]);
    row->addWidget(boxes[i]);
  }
  layout->addLayout(row);
  okButton = new QPushButton(QString::fromUtf8(u8"OK"), this);
  okButton->setObjectName("OkBtn");
  cancelButton = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  cancelButton->setObjectName("CancelBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<int> TFormKmDel::Checked() const {
  std::vector<int> checked;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // For example, boxes 1 and 3 checked, with box 3 disabled, give {1}.
    if (boxes[i]->isEnabled() && boxes[i]->isChecked()) checked.push_back(static_cast<int>(i));
  }
  return checked;
}

}  // namespace sorvi
