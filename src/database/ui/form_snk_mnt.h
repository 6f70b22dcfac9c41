// "戦型名登録・変更": the opening names of codes 1 to 100, edited one at a time and
// written to Senkei.dat. Accepted when the file was written (the caller reloads the
// opening table).
#pragma once

#include <string>

#include "database/master_name_editors.h"
#include "database/ui/master_edit_dialog.h"
#include "model/user_messages.h"

class QPushButton;

namespace sorvi {

class NameListPanel;

class TFormSnkMnt : public MasterEditDialog {
 public:
  TFormSnkMnt(const OpeningTable& table, const std::string& datFolder, UserMessages& messages,
              QWidget* parent = nullptr);

  NameListPanel* Panel() const { return panel_; }
  QPushButton* SaveButton() const { return save_; }
  const OpeningFileEditor& Editor() const { return editor_; }
  void SaveFile();  // "戦型名データ更新"

 protected:
  bool MayClose() override { return editor_.ConfirmClose(messages_); }

 private:
  OpeningFileEditor editor_;
  UserMessages& messages_;
  NameListPanel* panel_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace sorvi
