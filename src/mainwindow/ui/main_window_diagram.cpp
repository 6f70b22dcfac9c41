// TForm1's position diagrams: the ﾋﾞｯﾄﾏｯﾌﾟ出力 menu, 局面図設定, the diagram button of the
// operation panel, and the phone pictures that Ctrl+Alt+Shift+I reveals while a database
// is open.
#include <QShortcut>

#include "mainwindow/ui/main_window.h"
#include "printing/ui/ban_title_dlg.h"
#include "printing/ui/diagram_output.h"

namespace sorvi {

// Wires the bitmap-output menu. hooks.diagramOutput is the same file output that RunEditingAction
// calls for button 12 of the editing panel.
void TForm1::ConnectDiagrams() {
  hooks.diagramOutput = [this] { Diagrams().ToFile(ShownDiagram()); };
  connect(menus_.diagramFile, &QAction::triggered, this, [this] { Diagrams().ToFile(ShownDiagram()); });
  connect(menus_.diagramClipboard, &QAction::triggered, this,
          [this] { Diagrams().ToClipboard(ShownDiagram()); });
  // The i-th phone menu item copies the current position in views[i], so the items of
  // menus_.diagramPhone must come in the order 6x5, 7x6, 9x9.
  const PhoneView views[] = {PhoneView::k6x5, PhoneView::k7x6, PhoneView::k9x9};
  for (std::size_t i = 0; i < menus_.diagramPhone.size(); ++i) {
    connect(menus_.diagramPhone[i], &QAction::triggered, this,
            [this, view = views[i]] { Diagrams().PhoneToClipboard(kifData_->pos, view); });
  }
  connect(menus_.diagramSettings, &QAction::triggered, this, [this] { Diagrams().EditSettings(); });
  // ConnectDiagramBook searches the window's shortcuts for this key and attaches its own handler
  // to it. Connecting this one first keeps a single chord for both. The chord only shows the phone
  // items, does nothing while no database is open, and nothing here hides them again.
  auto* reveal = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_I), this);
  connect(reveal, &QShortcut::activated, this, [this] {
    if (!DatabaseOpen()) return;
    for (QAction* item : menus_.diagramPhone) item->setVisible(true);
  });
}

// Built on first use. An existing windows_.banTitle is reused; otherwise a TBanTitleDlg is created
// with this window as its Qt parent.
DiagramOutput& TForm1::Diagrams() {
  if (!diagrams_) {
    TBanTitleDlg* title = windows_.banTitle != nullptr ? windows_.banTitle : new TBanTitleDlg(this);
    diagrams_ = std::make_unique<DiagramOutput>(this, settings_.diagram, *title, *messages_,
                                                *questions_, programFolder_);
  }
  return *diagrams_;
}

DiagramSource TForm1::ShownDiagram() const {
  DiagramSource s;
  s.position = kifData_->pos;
  // Every mode except position editing, record entry included, counts as the replay screen.
  s.replayScreen = mode_ != kModePositionEditing;
  s.moveNumber = kifData_->currentMove;
  s.flipped = kifData_->flipped != 0;
  s.handicapGame = kifData_->handicap != '0';
  s.senteName = shown_.senteName;
  s.goteName = shown_.goteName;
  const int current = kifData_->currentMove;
  // The move line and the last-move mark are filled only for a move inside the full list. For
  // example, currentMove 3 takes Full()[2] and the destination of moves[3], since list lines start
  // at move 1 while moves is indexed by move number.
  if (s.replayScreen && replay_ && current >= 1 &&
      current <= static_cast<int>(replay_->Lists().Full().size())) {
    s.currentMoveLine = replay_->Lists().Full()[static_cast<std::size_t>(current - 1)];
    s.lastMoveFile = kifData_->moves[static_cast<std::size_t>(current)].toFile;
    s.lastMoveRank = kifData_->moves[static_cast<std::size_t>(current)].toRank;
  }
  return s;
}

}  // namespace sorvi
