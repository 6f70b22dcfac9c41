/*
 * Keeps two pages in a stack: page 0 lists the tournaments, page 1 lists the sub-entries of one
 * tournament with a back button. Both panels read and write through the same TournamentFileEditor,
 * and a store on either page updates the save button. ShowSubEntries points the second panel at
 * the current tournament through subCode_, which its callbacks read each time they run.
 */
#include "database/ui/form_sorvi_mnt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "database/ui/name_list_panel.h"

namespace sorvi {

TFormSorviMnt::TFormSorviMnt(const TournamentTable& table, const std::string& datFolder,
                             UserMessages& messages, QWidget* parent)
    : MasterEditDialog(parent), editor_(table, datFolder), messages_(messages) {
  setObjectName("TFormSorviMnt");
  setWindowTitle(QString::fromUtf8(u8"棋戦名登録・変更"));
  pages_ = new QStackedWidget(this);
  panel_ = new NameListPanel(QString::fromUtf8(u8"棋戦名一覧"), pages_);
  auto* subPage = new QWidget(pages_);
  subPanel_ = new NameListPanel(QString(), subPage);
  back_ = new QPushButton(QString::fromUtf8(u8"戻る"), subPage);
  back_->setObjectName("BackButton");
  auto* subColumn = new QVBoxLayout(subPage);
  subColumn->setContentsMargins(0, 0, 0, 0);
  subColumn->addWidget(subPanel_, 1);
  subColumn->addWidget(back_, 0, Qt::AlignRight);
  // Page indices follow the order of addWidget: 0 for the tournaments, 1 for the sub-entries, as
  // ShowingSubEntries and the page switches expect.
  pages_->addWidget(panel_);
  pages_->addWidget(subPage);

  // The detail action is on the tournament list's context menu only.
  detail_ = new QAction(QString::fromUtf8(u8"棋戦名詳細(&S)"), panel_->List());
  panel_->List()->addAction(detail_);
  panel_->List()->setContextMenuPolicy(Qt::ActionsContextMenu);

  save_ = new QPushButton(QString::fromUtf8(u8"棋戦名データ更新"), this);
  save_->setObjectName("SaveButton");
  save_->setEnabled(false);  // only changes are worth writing
  auto* column = new QVBoxLayout(this);
  column->addWidget(pages_, 1);
  column->addLayout(SaveAndCloseRow(save_));

  connect(detail_, &QAction::triggered, this, [this] { ShowSubEntries(); });
  connect(back_, &QPushButton::clicked, this, [this] { ShowTournaments(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveFile(); });
  panel_->SetSource({TournamentFileEditor::kCodes, [this](int code) { return editor_.Row(code); },
                     [this](int code) { return editor_.EditText(code); },
                     [this](int code, const std::string& name) {
                       // After every store attempt the save button follows the editor's Modified
                       // state.
                       const bool stored = editor_.SetName(code, name, messages_);
                       save_->setEnabled(editor_.Modified());
                       return stored;
                     }});
}

bool TFormSorviMnt::ShowingSubEntries() const { return pages_->currentIndex() == 1; }

void TFormSorviMnt::ShowSubEntries() {
  const int code = panel_->CurrentCode();
  // A current code of 0, or a tournament the editor refuses, leaves the first page showing.
  if (code == 0 || !editor_.CanEditSubEntries(code, messages_)) return;
  // Set before SetSource, since the callbacks read subCode_ whenever the panel calls them.
  subCode_ = code;
  subPanel_->SetCaption(SjisToQString(editor_.Row(code)));
  // The second panel's source is replaced each time, with kSubEntriesPerTournament rows for this
  // tournament.
  subPanel_->SetSource({kSubEntriesPerTournament,
                        [this](int sub) { return editor_.SubRow(subCode_, sub); },
                        [this](int sub) { return editor_.SubEditText(subCode_, sub); },
                        [this](int sub, const std::string& name) {
                          const bool stored = editor_.SetSubName(subCode_, sub, name, messages_);
                          save_->setEnabled(editor_.Modified());
                          return stored;
                        }});
  pages_->setCurrentIndex(1);
  subPanel_->List()->setFocus();
}

void TFormSorviMnt::ShowTournaments() {
  pages_->setCurrentIndex(0);
  panel_->List()->setFocus();
}

void TFormSorviMnt::SaveFile() {
  // With nothing changed there is nothing to write; after a write the button follows Modified
  // again.
  if (!editor_.Modified()) return;
  if (editor_.Save(messages_)) MarkSaved();
  save_->setEnabled(editor_.Modified());
}

}  // namespace sorvi
