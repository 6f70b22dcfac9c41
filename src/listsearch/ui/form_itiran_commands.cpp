// The window's commands on the listed games.
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"
#include "listsearch/ichiran_text.h"
#include "listsearch/list_paging.h"
#include "listsearch/save_listed_games.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/game_rows_view.h"
#include "listsearch/ui/list_printing.h"
#include "model/no_progress.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr const char8_t* kPrinterErrorUtf8 = u8"プリンタ・エラー！";

}  // namespace

void TFormItiran::OpenHighlightedGame() {
  if (mode_ != SelectionMode::kSingle) return;
  const std::optional<std::size_t> index = HighlightedIndex();
  if (!index) return;
  const DatabaseState& state = *context_.state;
  const GameListEntry& entry = state.gameList[*index];
  PlusIndexRecord plus;
  if (state.kind == DatabaseKind::kPlus) {
    plus = ReadPlusIndexRecord(state.idxPath, entry.recordNumber, *context_.messages)
               .value_or(PlusIndexRecord{});
  }
  const std::optional<std::string> line =
      MakeGameKeyLine(entry, *context_.masters, state.kind, plus);
  if (!line) return;
  openedIndex_ = *index;
  openedEntry_ = entry;
  keyLine_ = *line;
  done(kOpenGame);
}

void TFormItiran::DeleteGames(bool ask) {
  const std::optional<std::size_t> index = HighlightedIndex();
  DeleteRequest request;
  request.mode = ask ? mode_ : SelectionMode::kSingle;  // Ctrl+Alt+D takes the highlighted game
  request.ask = ask;
  if (request.mode == SelectionMode::kSingle) {
    if (!index) return;
    request.highlighted = *index;
  } else {
    CopyPageSelection();
  }
  const int row = std::max(HighlightedRow(), 0);
  if (!DeleteFromList(*context_.state, *context_.masters, request, *context_.messages)) return;
  AfterDeletion(row);
}

void TFormItiran::MoveHighlightedGame(int step) {
  if (mode_ != SelectionMode::kSingle) return;
  const std::optional<std::size_t> index = HighlightedIndex();
  if (!index) return;
  const int row = HighlightedRow();
  if (!MoveListedGame(*context_.state, *index, step, *context_.messages)) return;
  listChanged_ = true;
  ShowPage(row);
}

void TFormItiran::SaveListedGames() {
  CopyPageSelection();
  const DatabaseState& state = *context_.state;
  if (!ConfirmSaveSelection(state, mode_, *context_.messages)) return;
  const QString filter = state.kind == DatabaseKind::kPlus
                             ? QString::fromUtf8(u8"Sorviﾌﾟﾗｽｲﾝﾃﾞｯｸｽ(*.ipx)")
                             : QString::fromUtf8(u8"Sorviｲﾝﾃﾞｯｸｽ･ﾌｧｲﾙ(*.idx)");
  std::optional<QString> chosen;
  if (chooseSavePath_) {
    chosen = chooseSavePath_(filter);
  } else {
    // The append-or-overwrite question is ours, not the dialog's.
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString(), filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) chosen = name;
  }
  if (!chosen) return;
  NoProgress quiet;
  Progress& progress = context_.progress != nullptr ? *context_.progress : quiet;
  sorvi::SaveListedGames(state, chosen->toStdString(), mode_, *context_.messages,
                         *context_.questions, progress);
}

void TFormItiran::WriteIchiranFile() {
  WriteIchiran(*context_.state, *context_.masters, Modes(), context_.programFolder,
               *context_.messages);
}

void TFormItiran::PrintList() {
  if (context_.state->gameList.empty()) return;
  QPrinter printer(QPrinter::HighResolution);
  bool accepted = false;
  if (choosePrinter_) {
    accepted = choosePrinter_(printer);
  } else {
    QPrintDialog dialog(&printer, this);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  if (!PrintGameList(printer, *context_.state, *context_.masters, Modes())) {
    context_.messages->Show(MessageKind::kError, Utf8ToSjisLossy(kPrinterErrorUtf8));
  }
}

}  // namespace sorvi
