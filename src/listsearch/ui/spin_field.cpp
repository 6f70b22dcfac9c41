/*
 * Builds a container holding the edit field with an up and a down arrow stacked to its right. The
 * container takes the field's old parent, and adding the field to the container's layout reparents
 * the field into it.
 */
#include "listsearch/ui/spin_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace sorvi {

QWidget* WithSpinButtons(QLineEdit* edit, std::function<void(int)> step) {
  auto* box = new QWidget(edit->parentWidget());
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(edit);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
    auto* button = new QToolButton(box);
    button->setArrowType(arrow);
    button->setFixedSize(16, 11);
    // NoFocus keeps a click on an arrow from pulling focus off the field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setObjectName(edit->objectName() + (delta > 0 ? "Up" : "Down"));
    // With edit as the context object, the connection ends when the field is destroyed.
    QObject::connect(button, &QToolButton::clicked, edit, [step, delta = delta] { step(delta); });
    arrows->addWidget(button);
  }
  row->addLayout(arrows);
  return box;
}

}  // namespace sorvi
