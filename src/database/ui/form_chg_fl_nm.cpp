/*
 * Builds the rename dialog for the open database and passes OK to RenameDatabase, mapping its
 * outcome onto staying open, accept or reject. The dialog works on its own copy of the database
 * state and reports the resulting .idx path, and whether a rename happened, through IdxPath and
 * Renamed.
 */
#include "database/ui/form_chg_fl_nm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "database/database_rename.h"
#include "database/ui/master_edit_dialog.h"

namespace sorvi {

TFormChgFlNm::TFormChgFlNm(const DatabaseState& state, UserMessages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), idxPath_(state.idxPath) {
  setObjectName("TFormChgFlNm");
  setWindowTitle(QString::fromUtf8(u8"棋譜ファイル名の変更"));
  const QString current = QString::fromStdString(CurrentDatabaseFileName(state));
  auto* folder = new QLabel(
      QString::fromStdString(std::filesystem::path(state.idxPath).parent_path().string()), this);
  folder->setObjectName("FolderLabel");
  auto* prompt = new QLabel(
      QStringLiteral("'") + current + QString::fromUtf8(u8"' の新しい名前を指定してください。"),
      this);
  prompt->setObjectName("PromptLabel");
  name_ = new QLineEdit(current, this);
  name_->setObjectName("NewName");
  name_->setMinimumWidth(320);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName("OkBtn");
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"キャンセル"), this);
  cancel->setObjectName("CancelBtn");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(folder);
  column->addWidget(prompt);
  column->addWidget(name_);
  column->addLayout(buttons);

  connect(ok_, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormChgFlNm::OkBtnClick() {
  const RenameResult result = RenameDatabase(state_, name_->text().toStdString(), messages_);
  // The path is taken from every result, not only from kRenamed, so a caller reading IdxPath sees
  // what RenameDatabase reported.
  idxPath_ = result.idxPath;
  switch (result.outcome) {
    case RenameOutcome::kBadName:
    case RenameOutcome::kNameTaken:
      // On a name that cannot be used, the dialog stays open with the field focused for another
      // try.
      FocusField(name_);
      return;
    case RenameOutcome::kRenamed:
      renamed_ = true;
      accept();
      return;
    case RenameOutcome::kUnchanged:
    case RenameOutcome::kFailed:
      reject();
      return;
  }
}

}  // namespace sorvi
