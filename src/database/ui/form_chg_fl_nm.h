// "棋譜ファイル名の変更": the new name of the open database. OK renames the whole file
// set; the dialog closes when the rename is done, needs doing no more, or failed, and
// stays open on a name that cannot be used.
#pragma once

#include <QDialog>
#include <string>

#include "database/database_state.h"
#include "model/user_messages.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvi {

class TFormChgFlNm : public QDialog {
 public:
  TFormChgFlNm(const DatabaseState& state, UserMessages& messages, QWidget* parent = nullptr);

  QLineEdit* NewName() const { return name_; }
  QPushButton* OkButton() const { return ok_; }
  // The database's .idx after the dialog: the new one when Renamed().
  const std::string& IdxPath() const { return idxPath_; }
  bool Renamed() const { return renamed_; }

  void OkBtnClick();

 private:
  DatabaseState state_;
  UserMessages& messages_;
  std::string idxPath_;
  bool renamed_ = false;
  QLineEdit* name_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace sorvi
