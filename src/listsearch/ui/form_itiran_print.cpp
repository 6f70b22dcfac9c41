// The list's 棋譜印刷: the records of the highlighted or marked games printed one game
// per step by the main window, with the message panel in the middle of the window.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

#include "database/plus_index_file.h"
#include "listsearch/game_key_line.h"
#include "listsearch/print_selection.h"
#include "listsearch/ui/form_itiran.h"

namespace sorvi {

namespace {

std::optional<std::string> KeyLineOf(const GameListWindowContext& context, std::size_t index) {
  const DatabaseState& state = *context.state;
  if (index >= state.gameList.size()) return std::nullopt;
  const GameListEntry& entry = state.gameList[index];
  PlusIndexRecord plus;
  if (state.kind == DatabaseKind::kPlus) {
    plus = ReadPlusIndexRecord(state.idxPath, entry.recordNumber, *context.messages)
               .value_or(PlusIndexRecord{});
  }
  return MakeGameKeyLine(entry, *context.masters, state.kind, plus);
}

}  // namespace

void TFormItiran::PrintGameRecords() {
  const RecordPrintHooks hooks = context_.recordPrinting;
  if (!hooks.Usable() || PrintingRecords()) return;
  CopyPageSelection();
  const std::optional<int> sheet = hooks.chooseSheet();
  if (!sheet) return;
  const std::vector<std::size_t> games =
      GamesToPrint(*context_.state, mode_, HighlightedIndex(), *context_.messages);
  if (games.empty() || !hooks.setUpPrinter()) return;

  if (printPanel_ == nullptr) printPanel_ = new RecordPrintPanel(this);
  // Menus and buttons rest while the games are printed; each comes back as it was.
  std::vector<std::pair<QWidget*, bool>> rested;
  for (QWidget* w : std::initializer_list<QWidget*>{menuBar_, printBtn_, sbrBtn_, kifDispBtn_,
                                                    prevBtn_, nextBtn_, rtnBtn_, popup_}) {
    rested.emplace_back(w, w->isEnabled());
    w->setEnabled(false);
  }
  printPanel_->adjustSize();
  const QSize size = printPanel_->sizeHint();
  printPanel_->setGeometry((width() - size.width()) / 2, (height() - size.height()) * 40 / 100,
                           size.width(), size.height());
  const GameListWindowContext context = context_;
  printPanel_->Start(
      static_cast<int>(games.size()),
      [context, games, sheet = *sheet](int i) {
        if (const std::optional<std::string> line =
                KeyLineOf(context, games[static_cast<std::size_t>(i)])) {
          context.recordPrinting.printGame(*line, sheet);
        }
      },
      [this, rested] {
        for (const auto& [w, enabled] : rested) w->setEnabled(enabled);
        EnableCommands();
      });
}

bool TFormItiran::PrintingRecords() const { return printPanel_ != nullptr && printPanel_->Running(); }

}  // namespace sorvi
