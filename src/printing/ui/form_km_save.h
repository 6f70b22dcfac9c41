// The pattern save dialog ("局面データのセーブ"): the file name the position is saved under.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "model/user_messages.h"
#include "printing/pattern_commands.h"

class QLineEdit;
class QPushButton;

namespace sorvi {

class TFormKmSave : public QDialog {
 public:
  TFormKmSave(std::string programFolder, UserMessages& messages, QWidget* parent = nullptr);

  // Shows the dialog modally; the title and file name to save under, or nullopt when
  // cancelled.
  std::optional<PatternSaveName> Choose();
  // The "セーブ" button: a missing name or a refused overwrite keeps the dialog open.
  void SaveClicked();

  QLineEdit* NameEdit() const { return edit_; }
  QPushButton* SaveButton() const { return save_; }

 private:
  std::string programFolder_;
  UserMessages& messages_;
  std::optional<PatternSaveName> chosen_;
  QLineEdit* edit_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace sorvi
