// "棋士番号一括変換": moves every game of one player number to another in the open
// database's .idx. Accepted when games were changed: the caller then reopens the
// database so that the list shows the new numbers.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "model/user_messages.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace sorvi {

class TFormChgKsNo : public QDialog {
 public:
  TFormChgKsNo(const std::string& idxPath, UserMessages& messages, QWidget* parent = nullptr);

  QLineEdit* OldNumber() const { return oldNumber_; }
  QLineEdit* NewNumber() const { return newNumber_; }
  QCheckBox* CheckNewNumber() const { return check_; }
  QPushButton* ConvertButton() const { return convert_; }
  // Records rewritten so far (also after a write that failed part-way).
  std::int64_t Changed() const { return changed_; }

  void Convert();  // the OK button
  void reject() override;

 private:
  std::string idxPath_;
  UserMessages& messages_;
  std::int64_t changed_ = 0;
  QLineEdit* oldNumber_ = nullptr;
  QLineEdit* newNumber_ = nullptr;
  QCheckBox* check_ = nullptr;
  QPushButton* convert_ = nullptr;
};

}  // namespace sorvi
