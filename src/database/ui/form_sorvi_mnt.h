// "棋戦名登録・変更": the tournament names of codes 1 to 99 and, on a second panel, the
// ten sub-entry names of one tournament; written to Sorvi.dat. Accepted when the file
// was written (the caller reloads the tournament table).
#pragma once

#include <string>

#include "database/master_name_editors.h"
#include "database/ui/master_edit_dialog.h"
#include "model/user_messages.h"

class QAction;
class QPushButton;
class QStackedWidget;

namespace sorvi {

class NameListPanel;

class TFormSorviMnt : public MasterEditDialog {
 public:
  TFormSorviMnt(const TournamentTable& table, const std::string& datFolder, UserMessages& messages,
                QWidget* parent = nullptr);

  NameListPanel* Panel() const { return panel_; }
  NameListPanel* SubPanel() const { return subPanel_; }
  bool ShowingSubEntries() const;
  QAction* DetailAction() const { return detail_; }  // "棋戦名詳細(&S)"
  QPushButton* BackButton() const { return back_; }
  QPushButton* SaveButton() const { return save_; }
  const TournamentFileEditor& Editor() const { return editor_; }

  void ShowSubEntries();   // the context menu's "棋戦名詳細"
  void ShowTournaments();  // "戻る"
  void SaveFile();         // "棋戦名データ更新"

 protected:
  bool MayClose() override { return editor_.ConfirmClose(messages_); }

 private:
  TournamentFileEditor editor_;
  UserMessages& messages_;
  int subCode_ = 0;  // the tournament whose sub-entries the second panel shows
  QStackedWidget* pages_ = nullptr;
  NameListPanel* panel_ = nullptr;
  NameListPanel* subPanel_ = nullptr;
  QAction* detail_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace sorvi
