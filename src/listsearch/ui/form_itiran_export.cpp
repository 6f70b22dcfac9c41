// The list's KIF export: the highlighted or marked games written one by one as KIF files
// into a chosen folder.
#include <QApplication>
#include <QFileDialog>

#include "interchange/kif_export.h"
#include "listsearch/export_selection.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/wait_cursor.h"
#include "model/sjis.h"

namespace sorvi {

void TFormItiran::ExportGamesAsKif() {
  CopyPageSelection();
  const DatabaseState& state = *context_.state;
  const std::vector<std::size_t> games =
      GamesToExport(state, mode_, HighlightedIndex(), *context_.messages);
  if (games.empty()) return;
  std::optional<QString> folder;
  if (chooseFolder_) {
    folder = chooseFolder_();
  } else {
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QString::fromStdString(SjisToUtf8(kExportFolderPrompt)), QStringLiteral("/"));
    if (!chosen.isEmpty()) folder = chosen;
  }
  if (!folder) return;
  QString target = *folder;
  if (!target.endsWith('/')) target += '/';

  WaitCursor wait;
  KifExporter exporter(state, *context_.masters, target.toStdString(), *context_.messages);
  long done = 0;
  for (std::size_t index : games) {
    exporter.Export(state.gameList[index]);
    if (context_.progress != nullptr) {
      context_.progress->Report({}, ++done);
      if (context_.progress->Cancelled()) break;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace sorvi
