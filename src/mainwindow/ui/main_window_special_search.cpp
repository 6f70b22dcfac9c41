// The duplicate-game search and the searches for unusual games (File menu): the dialog
// fills the game list, which the list window then shows from its first entry.
#include "database/duplicate_search.h"
#include "database/ui/form_dup_chk.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/form_kensaku.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/progress_panel.h"

namespace sorvi {

void TForm1::ConnectSpecialSearches() {
  for (QAction* item : {menus_.plainRebuild.findDuplicates, menus_.plusRebuild.findDuplicates}) {
    if (item) connect(item, &QAction::triggered, this, &TForm1::FindDuplicateGamesCommand);
  }
}

void TForm1::FindDuplicateGamesCommand() {
  if (!DiscardUnsavedRecord()) return;
  DatabaseState* state = services_->OpenDatabaseState();
  if (state == nullptr || state->idxPath.empty() || databaseKind_ == 3) {
    messages_->Show(MessageKind::kInformation, kNoDatabaseForSearchMessage);
    return;
  }
  const std::string idxPath = state->idxPath;
  ProgressPanel panel(this);
  DupChkHost host;
  host.reopenDatabase = [this, idxPath] {
    return OpenDatabaseFile(idxPath, false) == OpenOutcome::kOpened;
  };
  host.panel = &panel;
  host.hidePanel = [&panel] { panel.Finish(); };
  TFormDupChk dialog(*state, *messages_, std::move(host), this);
  if (dupChkDialogHook) dupChkDialogHook(dialog);
  const int result = dupChkDialogHook ? dialog.result() : dialog.exec();
  if (result != QDialog::Accepted) return;
  // The next search starts afresh over the whole database, not from these hits.
  if (windows_.kensaku != nullptr) {
    windows_.kensaku->NoteListReplaced();
    windows_.kensaku->StartAfresh();
  }
  if (windows_.itiran != nullptr) windows_.itiran->ResetPaging();
  ShowGameList();
}

}  // namespace sorvi
