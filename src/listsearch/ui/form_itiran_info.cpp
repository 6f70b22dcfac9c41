// Correcting the highlighted game's header and changing the headers of the marked games.
#include <QRadioButton>
#include <algorithm>

#include "database/plus_index_file.h"
#include "listsearch/game_info_store.h"
#include "listsearch/game_key_line.h"
#include "listsearch/ui/form_itiran.h"
#include "listsearch/ui/form_tk_inf.h"
#include "listsearch/ui/wait_cursor.h"

namespace sorvi {

GameInfoContext TFormItiran::InfoContext() const {
  GameInfoContext c;
  c.masters = context_.masters;
  c.kind = context_.state->kind;
  c.programFolder = context_.programFolder;
  c.warekiDisp = context_.warekiDisp;
  c.dateUp = context_.dateUp;
  c.senteTopRow = context_.infoTopRows[0];
  c.goteTopRow = context_.infoTopRows[1];
  c.messages = context_.messages;
  c.editTimes = context_.editTimes;
  return c;
}

void TFormItiran::EditHighlightedGame() {
  if (mode_ != SelectionMode::kSingle) return;
  const std::optional<std::size_t> index = HighlightedIndex();
  if (!index) return;
  DatabaseState& state = *context_.state;
  const GameListEntry entry = state.gameList[*index];
  const std::optional<StoredGameHeader> stored =
      ReadGameHeader(state, entry.recordNumber, *context_.messages);
  if (!stored) return;

  TFormTkInf dialog(this);
  dialog.Prepare(InfoContext(), GameInfoMode::kCorrection, false, stored->plus, stored->index,
                 entry.recordNumber);
  // Entering the moves again is the main window's; without it the header alone changes.
  if (!context_.reenterMoves) dialog.ChangeMovesButton()->setEnabled(false);
  const int result = dialog.Run();
  if (result == TFormTkInf::kCancelled) return;
  const StoredGameHeader edited{dialog.Index(), dialog.Plus()};
  if (result == TFormTkInf::kOkChangeMoves) {
    const std::optional<std::string> line =
        MakeGameKeyLine(entry, *context_.masters, state.kind, stored->plus);
    if (!line) return;
    openedIndex_ = *index;
    openedEntry_ = entry;
    keyLine_ = *line;
    editedHeader_ = edited;
    done(kEditedGame);
    return;
  }
  if (!context_.messages->Confirm(kSaveGameInfoQuestion, ConfirmButtons::kYesNo)) return;
  if (!SaveGameHeader(state, *index, edited, context_.masters->players, *context_.messages)) {
    return;
  }
  RecomputeTotals();
  ShowPage(std::max(HighlightedRow(), 0));
  context_.messages->Show(MessageKind::kInformation, kGameInfoSavedMessage);
}

void TFormItiran::ChangeMarkedGames() {
  if (mode_ != SelectionMode::kMulti) return;
  CopyPageSelection();
  DatabaseState& state = *context_.state;
  const bool anyMarked = std::any_of(state.gameList.begin(), state.gameList.end(),
                                     [](const GameListEntry& e) { return e.selected != 0; });
  if (!anyMarked) {
    context_.messages->Show(MessageKind::kWarning, kChooseBatchGamesMessage);
    return;
  }
  TFormTkInf dialog(this);
  dialog.Prepare(InfoContext(), GameInfoMode::kBatch, false, {}, {}, 0);
  if (dialog.Run() != TFormTkInf::kOk) return;
  {
    WaitCursor wait;
    ApplyBatchChange(state, dialog.Batch(), *context_.messages, context_.progress);
  }
  RecomputeTotals();
  ShowPage(std::max(HighlightedRow(), 0));
}

}  // namespace sorvi
