// TForm1's replay: opening a game from its key line, the operation buttons in replay
// mode, stepping with the board and list following, automatic and fast replay, and the
// variation trial.
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStatusBar>

#include "database/game_list.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/replay/open_game.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// UTF-8 here; messages reach the logic's channel in Shift-JIS.
constexpr char8_t kDiscardQuestion[] =
    u8"保存されていない棋譜が残っています。\r破棄してよろしいですか？";
constexpr char8_t kNoDatabaseForSearch[] =
    u8"棋譜が読み込まれていません！\r\r先に棋譜ファイルを読み込んで下さい。";
constexpr char8_t kNoDatabaseForEditing[] =
    u8"棋譜ファイルが読み込まれていません！\r\r先に棋譜ファイルを読み込んでください。";
constexpr char8_t kEmptyGameList[] = u8"一覧表に表示する棋譜はありません。";
// The delay before the narrowed search reopens, once the list window has closed.
constexpr int kIchiranIntervalMs = 10;
// The widest text the panel can show sets its minimum width, so the bar does not shift as times
// change.
constexpr char8_t kWidestTimeText[] = u8" 消費時間： ▲ 999分 59秒 ： △ 999分 59秒 ";
constexpr char8_t kNotAvailableYet[] = u8"この機能はまだ使えません";

// Unset hooks are skipped, so parts not built yet are no-ops.
template <typename Hook, typename... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void TForm1::ConnectReplay() {
  connect(controls_, &BoardControls::buttonDown, this, &TForm1::OpeBtn01MouseDown);
  connect(controls_, &BoardControls::buttonUp, this, &TForm1::OpeBtn01MouseUp);
  connect(controls_, &BoardControls::listLabelClicked, this, &TForm1::ImgKifBoxClick);
  connect(&playTimer_, &QTimer::timeout, this, &TForm1::PlayTimerTimer);
  ichiranTimer_.setInterval(kIchiranIntervalMs);
  connect(&ichiranTimer_, &QTimer::timeout, this, &TForm1::IchiranTimerTimer);
  timePanel_ = new QLabel(this);
  timePanel_->setObjectName("StatusPanel0");
  timePanel_->setMinimumWidth(
      timePanel_->fontMetrics().horizontalAdvance(QString::fromUtf8(kWidestTimeText)));
  timePanel_->installEventFilter(this);
  infoPanel_ = new QLabel(this);
  infoPanel_->setObjectName("StatusPanel1");
  statusBar()->addWidget(timePanel_);
  statusBar()->addWidget(infoPanel_, 1);
  // A click anywhere on the status bar switches the time shown.
  for (QWidget* w : {static_cast<QWidget*>(statusBar()), static_cast<QWidget*>(infoPanel_)}) {
    w->installEventFilter(this);
  }
  // The list never moves by itself: clicks and keys go through the replay (event
  // filter), and the rules of the replay decide its top row, which the user may scroll.
  QListWidget* list = controls_->MoveList();
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // A scroll by the user is stored as the replay's top row, which SyncMoveList later restores.
  connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
    if (replay_) replay_->Lists().SetTopRow(top);
  });
  list->installEventFilter(this);
  list->viewport()->installEventFilter(this);
  board_->installEventFilter(this);
}

void TForm1::SetMateSolverRunning(bool running) {
  mateSolverRunning_ = running;
  if (replay_) SyncReplayState();
}

void TForm1::StopAutomaticReplay() {
  if (!replay_) return;
  replay_->StopReplay();
  SyncReplayState();
}

// No slot is given, so OpenStoredGame decides where the game goes.
bool TForm1::OpenGame(const std::string& keyLine) { return OpenGameInto(keyLine, std::nullopt); }

bool TForm1::OpenGameInto(const std::string& keyLine, std::optional<int> slot) {
  DatabaseState* state = services_->OpenDatabaseState();
  // Fails without a replay or an open database, and when the game can't be read; shown_ and the
  // board are then left as they were.
  if (!replay_ || state == nullptr) return false;
  std::optional<OpenedGame> opened =
      OpenStoredGame(keyLine, *state, services_->LoadedMasterTables(), *kifData_, slot, *messages_);
  if (!opened) return false;
  shown_ = std::move(opened->game);
  state->currentGame = shown_.recordNumber;
  state->currentPlus = shown_.plus;
  kifData_->flipped = 0;
  soundQueue_->Clear();
  ShowReadingButton(true);
  mode_ = kModeReplay;
  replay_->Load(std::move(opened->fullList));
  SetRecordMenus(true);
  // The start position is shown first; when the game opens at a later ply, the replay jumps there
  // and the board is drawn again with the last move marked.
  board_->ShowPosition(*kifData_);
  ShowNames();
  ShowGameInformation();
  if (shown_.firstPly > 0) {
    replay_->GoToMove(shown_.firstPly);
    board_->ShowPosition(*kifData_);
    board_->MarkLastMove(*kifData_);
  }
  // Texts are rewritten because another game's rows replace the old ones.
  SyncMoveList(true);
  UpdateTimePanel();
  SyncReplayState();
  CommentWindowFollows();
  return true;
}

void TForm1::NoGame() {
  if (!replay_) return;
  playTimer_.stop();
  // Returns to an empty standard position; the database's current game is set to 0 and its plus
  // data cleared.
  shown_ = ShownGame{};
  if (DatabaseState* state = services_->OpenDatabaseState()) {
    state->currentGame = 0;
    state->currentPlus = {};
  }
  replay_->Clear();
  kifData_->flipped = 0;
  kifData_->ResetHeader(0);
  kifData_->ClearMoves();
  kifData_->SetUpStandard();
  board_->ShowPosition(*kifData_);
  ShowNames();
  timePanel_->clear();
  ShowGameInformation();
  SyncMoveList(true);
  SetRecordMenus(false);
  SyncReplayState();
  HideCommentWindow();
}

void TForm1::OpeBtn01MouseDown(int slot) {
  // While the solver runs, only its own button takes a press.
  if (mateSolverRunning_ && slot != slot::kMateSolver) return;
  if (EntryInProgress() && RefusedDuringRecordEntry(slot)) {
    messages_->Show(MessageKind::kInformation, kRecordEntryRefusal);
    // heldSlot_ is cleared so the matching release is ignored.
    heldSlot_ = 0;
    return;
  }
  heldSlot_ = slot;
  controls_->Button(slot)->SetPressed(true);
}

void TForm1::OpeBtn01MouseUp(int slot, bool inside) {
  // A release acts only on the slot pressed and only inside the button; the faces are resynced in
  // every case.
  if (heldSlot_ != slot) return;  // refused, or ignored while the solver runs
  heldSlot_ = 0;
  if (inside && replay_) {
    switch (latches_.Release(slot, mode_)) {
      case ReleaseAction::kRun:
      case ReleaseAction::kRunToStop:
        if (mode_ == kModeReplay) {
          RunReplayAction(slot);
        } else if (mode_ == kModePositionEditing) {
          RunEditingAction(slot);
        }
        break;
      case ReleaseAction::kStopSolver:
        Call(hooks.stopMateSolver);
        break;
      case ReleaseAction::kRestoreFace:
        break;
    }
  }
  SyncReplayState();
}

void TForm1::RunReplayAction(int slot) {
  // The comment window stays for slots up to kVariation and for fast replay, which relies on the
  // slot numbering; every other action hides it first.
  const bool keepsComment = slot <= slot::kVariation || slot == slot::kFastReplay;
  if (!keepsComment) HideCommentWindow();
  switch (slot) {
    case slot::kAutoReplay:
    case slot::kFastReplay:
      StartOrStopReplay(slot);
      break;
    case slot::kForward:
      // The button cuts what is being read: its click is heard at once.
      soundQueue_->Stop();
      StepForwardShown();
      break;
    case slot::kBack:
      StepBackShown();
      break;
    case slot::kVariation:
      ToggleVariationTrial();
      break;
    case slot::kSearch:
      if (DiscardUnsavedRecord()) SearchGames();
      break;
    case slot::kPositionEditing:
      if (DiscardUnsavedRecord()) EnterPositionEditing();
      break;
    case slot::kTurnBoard:
      TurnBoard();
      break;
    case slot::kToStart:
      GoToStartShown();
      break;
    case slot::kGameList:
      if (DiscardUnsavedRecord()) ShowGameList();
      break;
    case slot::kMateSolver:
      Call(hooks.mateSolver);
      break;
    case slot::kDiagram:
      Call(hooks.diagramOutput);
      break;
    default:
      break;
  }
}

void TForm1::StartOrStopReplay(int slot) {
  // The replay decides whether the press starts or stops, the interval, whether the timer runs and
  // whether one step is taken at once.
  const ReplayStart start = replay_->PressReplay(slot, settings_.shogi.speed);
  if (!start.running) {
    playTimer_.stop();
    return;
  }
  playTimer_.setInterval(start.intervalMs);
  if (start.startTimer) {
    playTimer_.start();
  } else {
    playTimer_.stop();
  }
  if (start.stepNow) StepForwardShown();
}

void TForm1::PlayTimerTimer() {
  if (!replay_) return;
  const ReadingWait wait{readingOn_, soundUsable_, settings_.shogi.yomiWait,
                         soundQueue_->QueuedChars()};
  // While TickWaits holds, the tick is skipped but the timer keeps running, so stepping resumes on
  // a later tick.
  if (Replay::TickWaits(wait)) return;
  StepForwardShown();
  SyncReplayState();
}

void TForm1::StepForwardShown() {
  const StepResult result = replay_->StepForward(databaseKind_ == 1);
  if (result == StepResult::kNothing) return;
  if (result == StepResult::kMoved) board_->ShowMove(*kifData_, settings_.shogi.smooth);
  StepSounds(result);
  SyncMoveList(false);
  UpdateTimePanel();
  CommentWindowFollows();
  // Reaching the end resyncs the state, so the running latch and the timer are released.
  if (result == StepResult::kAtEnd) SyncReplayState();
}

void TForm1::StepBackShown() {
  const StepResult result = replay_->StepBack();
  // With nothing to step back at move 0, the comment window still follows, which shows the start
  // comment.
  if (result == StepResult::kNothing) {
    if (kifData_->currentMove == 0) CommentWindowFollows();
    return;
  }
  if (result == StepResult::kMoved) {
    board_->ShowPosition(*kifData_);
    board_->MarkLastMove(*kifData_);
    soundQueue_->MoveTakenBack(settings_.shogi.volquen);
  }
  SyncMoveList(false);
  UpdateTimePanel();
  CommentWindowFollows();
}

void TForm1::GoToStartShown() {
  replay_->GoToStart();
  board_->ShowPosition(*kifData_);
  SyncMoveList(false);
  UpdateTimePanel();
  CommentWindowFollows();
}

// After a jump (list click, End, the record switcher): board, list and panels.
void TForm1::ShowAfterJump() {
  board_->ShowPosition(*kifData_);
  board_->MarkLastMove(*kifData_);
  SyncMoveList(false);
  UpdateTimePanel();
  CommentWindowFollows();
}

void TForm1::ToggleVariationTrial() {
  // Entering the trial stops the timer and disables the record menus; leaving it redraws the board
  // from the record and enables them again.
  if (!replay_->InTrial()) {
    playTimer_.stop();
    replay_->BeginTrial();
    SetRecordMenus(false);
    SyncMoveList(true);
    return;
  }
  replay_->EndTrial();
  board_->ShowPosition(*kifData_);
  board_->MarkLastMove(*kifData_);
  SetRecordMenus(true);
  SyncMoveList(true);
  UpdateTimePanel();
}

void TForm1::TurnBoard() {
  kifData_->flipped = kifData_->flipped ? 0 : 1;
  board_->ShowPosition(*kifData_);
  board_->MarkLastMove(*kifData_);
  ShowNames();
}

// A database counts as open when its path is non-empty.
bool TForm1::DatabaseOpen() const { return !services_->DatabasePath().empty(); }

void TForm1::SearchGames() {
  if (!DatabaseOpen()) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kNoDatabaseForSearch));
    return;
  }
  if (hooks.search && hooks.search(false)) ShowGameList();
}

void TForm1::EnterPositionEditing() {
  if (!DatabaseOpen()) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kNoDatabaseForEditing));
    return;
  }
  if (hooks.positionEditing) {
    hooks.positionEditing();
  } else {
    StartPositionEditing();
  }
}

void TForm1::ShowGameList() {
  DatabaseState* state = services_->OpenDatabaseState();
  // The list is loaded on demand when it is empty but an index path is known.
  if (state != nullptr && state->gameList.empty() && !state->idxPath.empty()) LoadGameList(*state);
  if (state == nullptr || state->gameList.empty()) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kEmptyGameList));
    return;
  }
  if (!hooks.gameList) return;
  std::string keyLine;
  const int result = hooks.gameList(keyLine);
  if (result == kGameListOpened) {
    OpenGame(keyLine);
  } else if (result == kGameListNarrow) {
    // The list window closes first; the search reopens from the timer.
    ichiranTimer_.start();
  }
}

void TForm1::IchiranTimerTimer() {
  // Stopped first, so the timer fires only once per narrowing.
  ichiranTimer_.stop();
  if (hooks.search && hooks.search(true)) ShowGameList();
}

bool TForm1::DiscardUnsavedRecord() {
  // True when nothing is modified or the user answers Yes. The current slot's used flag becomes 0,
  // so the record switcher won't save the discarded game into it.
  if (!RecordModified()) return true;
  if (questions_->Ask(MessageKind::kWarning, Buttons::kYesCancel,
                      Utf8ToSjisLossy(kDiscardQuestion)) != Answer::kYes) {
    return false;
  }
  kifData_->slots[static_cast<std::size_t>(kifData_->currentSlot)].used = 0;
  if (entry_.inProgress || entry_.modified) {
    // The record is given up: entry ends without a save.
    ReturnCarriedPiece();
    entry_ = EntryGame{};
    pickUpOn_ = false;
    timePanel_->clear();
    EnableEntryMenus();
  }
  return true;
}

// Faces, latches and the replay timer follow the replay's state.
void TForm1::SyncReplayState() {
  const int running = replay_->RunningSlot();
  // A running slot of 0 means no replay runs, so the timer is stopped.
  if (running == 0) playTimer_.stop();
  latches_.Set(slot::kAutoReplay, running == slot::kAutoReplay);
  latches_.Set(slot::kFastReplay, running == slot::kFastReplay);
  latches_.Set(slot::kVariation, replay_->InTrial());
  latches_.Set(slot::kMateSolver, mateSolverRunning_);
  std::array<bool, kOperationButtons> pressed{};
  for (int s = 1; s <= kOperationButtons; ++s) {
    // pressed is 0-based while slots run from 1: slot s sits at s-1, and the held slot shows
    // pressed too.
    pressed[static_cast<std::size_t>(s - 1)] = latches_.Latched(s) || s == heldSlot_;
  }
  controls_->ShowFaces(ButtonCodesFor(mode_, running, mateSolverRunning_), pressed);
  ShowPendingButtons();
  EnableEntryMenus();
}

// A part that is not built yet says so in its button's hint instead of ignoring clicks;
// without a database, search and position editing still explain that one is needed.
void TForm1::ShowPendingButtons() {
  struct Pending {
    int slot;
    bool built;
    bool messageFirst;
  };
  const bool noDatabase = !DatabaseOpen();
  const bool editing = mode_ == kModePositionEditing;
  // In position editing slots 1, 2, 4 and 5 are pattern and search buttons; replay mode checks
  // only search, position editing, the solver and diagrams.
  const std::vector<Pending> pending =
      editing ? std::vector<Pending>{{1, static_cast<bool>(hooks.loadPattern), false},
                                     {2, static_cast<bool>(hooks.savePattern), false},
                                     {4, static_cast<bool>(hooks.deletePattern), false},
                                     {5, static_cast<bool>(hooks.search), false},
                                     {slot::kMateSolver, static_cast<bool>(hooks.mateSolver), false},
                                     {slot::kDiagram, static_cast<bool>(hooks.diagramOutput), false}}
              : std::vector<Pending>{
                    {slot::kSearch, static_cast<bool>(hooks.search), noDatabase},
                    {slot::kPositionEditing, true, noDatabase},
                    {slot::kMateSolver, static_cast<bool>(hooks.mateSolver), false},
                    {slot::kDiagram, static_cast<bool>(hooks.diagramOutput), false}};
  // In editing every button is first enabled with no hint, then the pending list overrides its
  // slots.
  if (editing) {
    for (int slot = 1; slot <= kOperationButtons; ++slot) {
      controls_->Button(slot)->setEnabled(true);
      controls_->Button(slot)->setToolTip(QString());
    }
  }
  for (const Pending& p : pending) {
    OperationButton* button = controls_->Button(p.slot);
    // Example: with no search hook and no database, search stays enabled so its click explains
    // that a database is needed, while the hint still says the part is not built.
    button->setEnabled(p.built || p.messageFirst);
    button->setToolTip(p.built ? QString() : QString::fromUtf8(kNotAvailableYet));
  }
}

void TForm1::SetRecordMenus(bool enabled) {
  recordMenusEnabled_ = enabled;
  EnableTextOutput(enabled);
  // The record menu hook is told too, if set.
  Call(hooks.recordMenus, enabled);
}

}  // namespace sorvi
