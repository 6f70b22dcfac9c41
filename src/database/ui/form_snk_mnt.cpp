/*
 * Shows the opening names in a NameListPanel whose row text, edit text and store action all call
 * the OpeningFileEditor, and writes the file through the save button.
 */
#include "database/ui/form_snk_mnt.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/ui/name_list_panel.h"

namespace sorvi {

TFormSnkMnt::TFormSnkMnt(const OpeningTable& table, const std::string& datFolder,
                         UserMessages& messages, QWidget* parent)
    : MasterEditDialog(parent), editor_(table, datFolder), messages_(messages) {
  setObjectName("TFormSnkMnt");
  setWindowTitle(QString::fromUtf8(u8"戦型名登録・変更"));
  panel_ = new NameListPanel(QString::fromUtf8(u8"戦型名一覧"), this);
  save_ = new QPushButton(QString::fromUtf8(u8"戦型名データ更新"), this);
  save_->setObjectName("SaveButton");
  // Enabled only after a stored name has left the editor modified.
  save_->setEnabled(false);  // only changes are worth writing

  auto* column = new QVBoxLayout(this);
  column->addWidget(panel_, 1);
  column->addLayout(SaveAndCloseRow(save_));

  connect(save_, &QPushButton::clicked, this, [this] { SaveFile(); });
  panel_->SetSource({OpeningFileEditor::kCodes, [this](int code) { return editor_.Row(code); },
                     [this](int code) { return editor_.EditText(code); },
                     [this](int code, const std::string& name) {
                       // After every store attempt the save button follows the editor's Modified
                       // state.
                       const bool stored = editor_.SetName(code, name, messages_);
                       save_->setEnabled(editor_.Modified());
                       return stored;
                     }});
}

void TFormSnkMnt::SaveFile() {
  // With nothing changed there is nothing to write.
  if (!editor_.Modified()) return;
  if (editor_.Save(messages_)) MarkSaved();
  // After the write the button follows Modified again.
  save_->setEnabled(editor_.Modified());
}

}  // namespace sorvi
