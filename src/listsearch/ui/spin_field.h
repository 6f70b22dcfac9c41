// A short edit field with small up and down arrow buttons beside it, as the date fields
// of the search and game information dialogs have.
#pragma once

#include <functional>

class QLineEdit;
class QWidget;

namespace sorvi {

// The field and its buttons in one widget; a click runs `step` with +1 or -1. The buttons
// are named after the field: objectName + "Up" / "Down".
QWidget* WithSpinButtons(QLineEdit* edit, std::function<void(int)> step);

}  // namespace sorvi
