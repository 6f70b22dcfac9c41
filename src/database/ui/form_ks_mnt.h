// "棋士名登録・変更": registers, renames and frees the amateur players (category E) of
// Ksname.dat and writes the file. Accepted when the file was written (the caller
// reloads the player table and its choice lists).
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "database/master_player_editor.h"
#include "database/ui/master_edit_dialog.h"
#include "model/user_messages.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace sorvi {

class TFormKsMnt : public MasterEditDialog {
 public:
  static constexpr char kCategory = 'E';

  TFormKsMnt(const std::string& datFolder, UserMessages& messages, QWidget* parent = nullptr);
  // False when Ksname.dat could not be read (the message has been shown); exec() then
  // returns Rejected without showing the dialog.
  bool Loaded() const { return editor_.has_value(); }
  int exec() override;

  QTreeWidget* List() const { return list_; }
  QLineEdit* NumberEdit() const { return number_; }
  QLineEdit* KanjiEdit() const { return kanji_; }
  QLineEdit* KanaEdit() const { return kana_; }
  QPushButton* StoreButton() const { return store_; }  // "変更" / "登録"
  QPushButton* NewButton() const { return new_; }      // "新規登録"
  QPushButton* SaveButton() const { return save_; }
  QAction* DeleteAction() const { return delete_; }
  QComboBox* CategoryBox() const { return categoryBox_; }
  const std::array<QRadioButton*, 5>& CategoryButtons() const { return categoryButtons_; }
  const PlayerFileEditor& Editor() const { return *editor_; }

  void SortBy(PlayerSortKey key);  // a click on a header section
  void BeginRegistration();        // "新規登録"
  void StoreNames();               // "変更" / "登録"
  void DeleteSelected();           // the context menu's "削除"
  void SaveFile();                 // "棋士名データ更新"

 protected:
  bool MayClose() override { return !editor_ || editor_->ConfirmClose(messages_); }

 private:
  void BuildControls();
  void FillList(std::optional<std::size_t> select);
  void ShowSelected();
  void ShowTarget(std::optional<std::size_t> slot, const QString& caption);

  std::optional<PlayerFileEditor> editor_;
  UserMessages& messages_;
  PlayerSortKey order_ = PlayerSortKey::kKana;
  std::optional<std::size_t> target_;  // the slot the store button writes

  QTreeWidget* list_ = nullptr;
  QLineEdit* number_ = nullptr;
  QLineEdit* kanji_ = nullptr;
  QLineEdit* kana_ = nullptr;
  QPushButton* store_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* save_ = nullptr;
  QAction* delete_ = nullptr;
  QComboBox* categoryBox_ = nullptr;
  std::array<QRadioButton*, 5> categoryButtons_{};
};

}  // namespace sorvi
