// TForm1's replay beside the board: the move list (rows, selection, clicks and keys),
// its mode label, the two status bar panels and the replay keys of the window.
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>

#include "listsearch/ui/form_itiran.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/replay/replay_keys.h"
#include "mainwindow/replay/status_texts.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"

namespace sorvi {

namespace {

// The information panel before a game is shown.
constexpr char8_t kNoGameHint[] = u8"棋譜一覧で棋譜を選びます。右クリックで棋譜を切り替えます";

WindowKey WindowKeyOf(int key) {
  switch (key) {
    case Qt::Key_End:
      return WindowKey::kEnd;
    case Qt::Key_Home:
      return WindowKey::kHome;
    case Qt::Key_Left:
      return WindowKey::kLeft;
    case Qt::Key_Up:
      return WindowKey::kUp;
    case Qt::Key_Right:
      return WindowKey::kRight;
    case Qt::Key_Down:
      return WindowKey::kDown;
    case Qt::Key_I:
      return WindowKey::kI;
    case Qt::Key_P:
      return WindowKey::kP;
    case Qt::Key_B:
      return WindowKey::kB;
    case Qt::Key_C:
      return WindowKey::kC;
    case Qt::Key_N:
      return WindowKey::kN;
    case Qt::Key_V:
      return WindowKey::kV;
    case Qt::Key_J:
      return WindowKey::kJ;
    case Qt::Key_E:
      return WindowKey::kE;
    case Qt::Key_M:
      return WindowKey::kM;
    default:
      return WindowKey::kOther;
  }
}

KeyAction KeyActionOf(const QKeyEvent& event, bool replayMode) {
  const Qt::KeyboardModifiers m = event.modifiers() & ~Qt::KeypadModifier;
  return ReplayKeyAction(WindowKeyOf(event.key()), m & Qt::ControlModifier, m & Qt::ShiftModifier,
                         m & Qt::AltModifier, replayMode);
}

}  // namespace

// The list box shows the visible list; rows are rewritten only when the texts may have
// changed (another game, a mode switch, the trial), otherwise rows are added or dropped.
void TForm1::SyncMoveList(bool rewriteTexts) {
  QListWidget* list = controls_->MoveList();
  MoveLists& lists = replay_->Lists();
  // Taken first: changing the rows moves the scroll bar, which reports back.
  const int top = lists.TopRow();
  const std::vector<std::string>& rows = lists.Visible();
  const bool plus = services_->IsPlusDatabase() && shown_.recordNumber != 0;
  const auto rowText = [&](std::size_t i) {
    const MoveRecord* move = kifData_->Move(static_cast<int>(i) + 1);
    const bool isMove = static_cast<int>(i) < kifData_->moveCount && move != nullptr;
    return FromSjis(MoveListRowText(rows[i], settings_.shogi.timeDisp, plus && isMove,
                                    isMove ? move->time : 0));
  };
  const QSignalBlocker block(list);
  if (rewriteTexts) list->clear();
  while (list->count() > static_cast<int>(rows.size())) delete list->takeItem(list->count() - 1);
  for (std::size_t i = static_cast<std::size_t>(list->count()); i < rows.size(); ++i) {
    list->addItem(rowText(i));
  }
  const int selected = lists.Selection();
  if (selected < 0) {
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(selected);
  }
  // The replay's rules place the top row (the rows are laid out first, so that the scroll
  // bar has its range); a selection below the box is still brought into view.
  if (list->count() > 0) list->visualItemRect(list->item(0));
  list->verticalScrollBar()->setValue(top);
  if (selected >= 0) list->scrollToItem(list->item(selected));
  lists.SetTopRow(list->verticalScrollBar()->value());
  controls_->SetListLabel(FromSjis(ListModeLabel(lists.Mode())));
}

void TForm1::UpdateTimePanel() {
  if (entry_.inProgress) return;  // the panel says that a record is being entered
  const Settings& s = settings_;
  const int count = kifData_->moveCount;
  const bool onResult = count > 0 && replay_->Lists().Selection() == count;
  const TimePanelInput in{services_->IsPlusDatabase() && shown_.recordNumber != 0,
                          shown_.plus.timeMode,
                          onResult ? count + 1 : kifData_->currentMove,
                          shown_.plus.endingTime,
                          shown_.plus.senteTimeLimit,
                          shown_.plus.goteTimeLimit,
                          !s.dialogs.outPath[0].empty(),
                          timeView_};
  if (const std::optional<std::string> text = TimePanelText(*kifData_, in)) {
    timePanel_->setText(FromSjis(*text));
  }
}

void TForm1::ShowGameInformation() {
  if (shown_.recordNumber == 0) {
    infoPanel_->setText(QString::fromUtf8(kNoGameHint));
    return;
  }
  const DateStyle style{settings_.form.dateType, settings_.shogi.warekiDisp};
  infoPanel_->setText(FromSjis(GameInfoText(shown_, style)));
}

void TForm1::ShowNames() {
  board_->SetNames(FromSjis(shown_.senteName), FromSjis(shown_.goteName));
}

void TForm1::StatusBar1Click() {
  const QString text = timePanel_->text();
  if (!text.startsWith(QString::fromUtf8(u8" 消費時間")) &&
      !text.startsWith(QString::fromUtf8(u8" 残り時間"))) {
    return;
  }
  timeView_ = timeView_ == TimeView::kUsed ? TimeView::kLeft : TimeView::kUsed;
  UpdateTimePanel();
}

void TForm1::KifBox1Click(int row) {
  if (!replay_ || row < 0) return;
  replay_->GoToRow(row);
  ShowAfterJump();
}

void TForm1::ImgKifBoxClick() {
  if (!replay_ || EntryInProgress() || replay_->InTrial()) return;
  StopAutomaticReplay();
  const ListMode mode =
      replay_->Lists().Mode() == ListMode::kAllMoves ? ListMode::kOneByOne : ListMode::kAllMoves;
  replay_->Lists().SetMode(mode, kifData_->currentMove);
  SyncMoveList(true);
  SyncReplayState();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(event);
  if (!event->isAccepted()) QMainWindow::keyPressEvent(event);
}

void TForm1::FormKeyDown(QKeyEvent* event) {
  const KeyAction action = KeyActionOf(*event, mode_ == kModeReplay);
  event->setAccepted(action.command != KeyCommand::kNone);
  if (!replay_) return;
  switch (action.command) {
    case KeyCommand::kGoToLastRow:
      replay_->GoToLastRow();
      ShowAfterJump();
      break;
    case KeyCommand::kPressSlot:
      if (controls_->Button(action.slot)->isEnabled()) {
        OpeBtn01MouseDown(action.slot);
        OpeBtn01MouseUp(action.slot, true);
      }
      break;
    case KeyCommand::kSendBehind:
      lower();
      break;
    case KeyCommand::kRecordToClipboard:
    case KeyCommand::kPositionToClipboard:
    case KeyCommand::kWebRecord:
    case KeyCommand::kImportClipboard:
    case KeyCommand::kRevealExport:
      RunOutputKey(action.command);
      break;
    case KeyCommand::kRevealPlayerNumbers:
      if (DatabaseOpen()) menus_.playerNumbers->setVisible(true);
      break;
    case KeyCommand::kNone:
      break;
  }
}

void TForm1::RunOutputKey(KeyCommand command) {
  OutputKeyState state;
  state.positionEditing = mode_ == kModePositionEditing;
  state.recordOutputEnabled = recordMenusEnabled_;
  state.positionOutputEnabled = menus_.positionClipboard->isEnabled();
  state.databaseOpen = DatabaseOpen();
  state.moveListEmpty = controls_->MoveList()->count() == 0;
  state.kakinoki = settings_.dialogs.kakinoki;
  state.importEnabled = ImportAllowed();
  const KeyResponse response = RespondToOutputKey(command, state);
  if (response.effect == KeyEffect::kMessage) {
    messages_->Show(response.kind, response.message);
    return;
  }
  if (response.effect != KeyEffect::kRun) return;
  if (command == KeyCommand::kRecordToClipboard) GameTextToClipboard();
  if (command == KeyCommand::kPositionToClipboard) PositionTextToClipboard();
  if (command == KeyCommand::kImportClipboard) ImportClipboard();
  if (command == KeyCommand::kWebRecord) WriteWebRecordAsked();
  if (command != KeyCommand::kRevealExport) return;
  menus_.exportMenu->menuAction()->setVisible(true);
  if (windows_.itiran != nullptr) windows_.itiran->RevealExport();
}

// The window's keys reach it before the list could move its own selection; Enter opens
// the comment of the selected move. No other key moves the list (Page Up/Down, letters),
// so the list and the board never disagree; only Tab leaves it.
bool TForm1::MoveListKey(QKeyEvent* event) {
  const int k = event->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    if (hooks.commentDialog) hooks.commentDialog(replay_->Lists().Selection() + 1);
    return true;
  }
  if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
  if (KeyActionOf(*event, mode_ == kModeReplay).command != KeyCommand::kNone) FormKeyDown(event);
  return true;
}

// The mouse selects through the replay: a press goes to the row's move, a double click
// opens its comment; the list never drags its selection by itself.
bool TForm1::MoveListMouse(QEvent* event) {
  QListWidget* list = controls_->MoveList();
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::RightButton) {
        MoveListRightClick();
      } else if (mouse->button() == Qt::LeftButton) {
        list->setFocus(Qt::MouseFocusReason);
        const QModelIndex index = list->indexAt(mouse->position().toPoint());
        if (index.isValid()) KifBox1Click(index.row());
      }
      return true;
    case QEvent::MouseButtonDblClick:
      if (mouse->button() == Qt::LeftButton) {
        const QModelIndex index = list->indexAt(mouse->position().toPoint());
        if (index.isValid() && hooks.commentDialog) hooks.commentDialog(index.row() + 1);
      }
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return true;
    default:
      return false;
  }
}

void TForm1::MoveListRightClick() {
  if (!hooks.commentDialog) return;
  const int row = replay_->Lists().Selection();
  if (row < 0 || kifData_->moveCount == 0) hooks.commentDialog(0);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  QListWidget* list = controls_ ? controls_->MoveList() : nullptr;
  if (list != nullptr && watched == list && event->type() == QEvent::KeyPress) {
    return MoveListKey(static_cast<QKeyEvent*>(event));
  }
  if (list != nullptr && watched == list->viewport() && MoveListMouse(event)) return true;
  const bool leftRelease = event->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  if (leftRelease && (watched == timePanel_ || watched == infoPanel_ || watched == statusBar())) {
    StatusBar1Click();
    return true;
  }
  // The board still takes the second click as a press: a piece carried since the first
  // click is put down, and then the double click is no output command.
  if (watched == board_ && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && carried_ == 0) {
    ImgBanDblClick();
  }
  if (watched == board_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    MainPanel1MouseUp();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace sorvi
