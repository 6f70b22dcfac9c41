// TForm1's record entry: the 棋譜入力 menu, the header dialog, ending a game and saving
// it. The mouse work is in main_window_entry_mouse.cpp.
#include <QDate>
#include <QTime>
#include <QLabel>

#include "database/comment_editing.h"
#include "database/comment_work_file.h"
#include "listsearch/game_info_store.h"
#include "listsearch/game_key_line.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/entry/entry_save.h"
#include "mainwindow/entry/live_timing.h"
#include "mainwindow/ui/main_window.h"
#include "model/notation.h"
#include "mainwindow/ui/message_boxes.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr char8_t kEntryStatus[] = u8" 棋譜入力中．．．";
constexpr char8_t kNoDatabase[] = u8"\r棋譜ファイルが読み込まれていません。";
constexpr char8_t kSaveQuestion[] = u8"\r棋譜を保存してよろしいですか？";
constexpr char8_t kContinueQuestion[] = u8"\r続けて棋譜入力を行いますか？";
constexpr char8_t kLastMoveQuestion[] =
    u8"最終手までの棋譜を有効にします。\rよろしいですか？\r\r"
    u8"現在の指し手までの棋譜を有効にする場合は\r「いいえ」を押して下さい";

}  // namespace

// True when either this window or the services report an entry in progress.
bool TForm1::EntryInProgress() const {
  return entry_.inProgress || services_->RecordEntryInProgress();
}

bool TForm1::RecordModified() const { return entry_.modified || services_->RecordModified(); }

void TForm1::ConnectRecordEntry() {
  connect(menus_.newRecord, &QAction::triggered, this, [this] { NewRecord(); });
  connect(menus_.correctRecord, &QAction::triggered, this, [this] { CorrectRecord(); });
  connect(menus_.changeRecordInfo, &QAction::triggered, this, [this] { ChangeRecordInfo(); });
  connect(menus_.saveNew, &QAction::triggered, this, [this] { SaveRecord(true); });
  connect(menus_.undoStep, &QAction::triggered, this, [this] { UndoStep(); });
  connect(menus_.redoStep, &QAction::triggered, this, [this] { RedoStep(); });
  connect(menus_.saveCorrection, &QAction::triggered, this, [this] { SaveRecord(false); });
  for (const auto& [action, item] : menus_.endings) {
    connect(action, &QAction::triggered, this, [this, item = item] { EndEntry(item); });
  }
  // The two-second timer starts only in StartEntry when javaOutPathAp is set, and EndEntry stops
  // it.
  liveTimeTimer_.setInterval(2000);
  connect(&liveTimeTimer_, &QTimer::timeout, this, [this] { ShowLiveTime(); });
  connect(board_, &BoardView::pressed, this, &TForm1::BoardPressed);
  connect(board_, &BoardView::released, this, &TForm1::BoardReleased);
  ConnectPatterns();
  EnableEntryMenus();
}

// Called after each change of mode, entry or database so the items follow the state.
void TForm1::EnableEntryMenus() {
  const bool entering = entry_.inProgress;
  const bool database = DatabaseOpen();
  // Without a database 新規入力 still answers, saying that one is needed.
  menus_.newRecord->setEnabled(!entering && mode_ == kModeReplay);
  menus_.correctRecord->setEnabled(!entering && database && mode_ == kModeReplay &&
                                   shown_.recordNumber != 0);
  menus_.changeRecordInfo->setVisible(entering);
  menus_.changeRecordInfo->setEnabled(entering);
  // Saving is offered only after the entry has ended and something changed. A correction save also
  // needs a game that is already stored, which a new record is not.
  const bool saveable = entry_.modified && !entering;
  menus_.saveNew->setEnabled(saveable);
  menus_.saveCorrection->setEnabled(saveable && entry_.kind != EntryKind::kNewRecord);
  for (const auto& [action, item] : menus_.endings) action->setEnabled(entering);
  // Undo and redo serve both record entry and position editing.
  const bool steps = entering || mode_ == kModePositionEditing;
  menus_.undoStep->setEnabled(steps);
  menus_.redoStep->setEnabled(steps);
  menus_.otherEndings->setEnabled(entering);
  // Commands that would leave the game while it is entered wait for its end.
  menus_.open->setEnabled(!entering);
}

GameInfoContext TForm1::EntryInfoContext() {
  GameInfoContext c;
  c.masters = services_->LoadedMasterTables();
  c.kind = services_->IsPlusDatabase() ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  c.programFolder = programFolder_;
  c.warekiDisp = settings_.shogi.warekiDisp;
  c.dateUp = settings_.shogi.dateUp;
  c.senteTopRow = &settings_.form.ksTopRow[2];
  c.goteTopRow = &settings_.form.ksTopRow[3];
  c.messages = messages_;
  c.editTimes = [this](int n, PlusIndexRecord& plus) { return EditTimes(n, plus); };
  return c;
}

// Without master tables no dialog opens and the call reports kCancelled. On any other answer, the
// header comes from the dialog and the slots and block are reset.
int TForm1::RunGameInfo(GameInfoMode mode, bool changeMoves) {
  if (services_->LoadedMasterTables() == nullptr) return TFormTkInf::kCancelled;
  TFormTkInf dialog(this);
  dialog.Prepare(EntryInfoContext(), mode, changeMoves, entry_.plus, entry_.index,
                 entry_.recordNumber);
  const int result = gameInfoDialogHook ? gameInfoDialogHook(dialog) : dialog.Run();
  if (result == TFormTkInf::kCancelled) return result;
  entry_.index = dialog.Index();
  entry_.plus = dialog.Plus();
  entry_.slots = {};
  entry_.block = {};
  return result;
}

// The names, tournament, date and opening beside the board follow the entered header.
void TForm1::ShowEntryHeader() {
  const MasterTables* masters = services_->LoadedMasterTables();
  const DatabaseKind kind = services_->IsPlusDatabase() ? DatabaseKind::kPlus : DatabaseKind::kPlain;
  entry_.listEntry = MakeGameListEntry(entry_.index, entry_.recordNumber, -1);
  // listEntry is rebuilt even when the header cannot be shown for lack of master tables.
  if (masters == nullptr) return;
  const std::optional<std::string> keyLine =
      MakeGameKeyLine(entry_.listEntry, *masters, kind, entry_.plus);
  if (!keyLine) return;
  std::optional<ShownGame> shown = ShownGameFromKeyLine(*keyLine, &masters->openings);
  if (!shown) return;
  shown_ = std::move(*shown);
  shown_.recordNumber = entry_.recordNumber;
  shown_.listEntry = entry_.listEntry;
  shown_.plus = entry_.plus;
  // The key line is also stored in the current slot of kifData_, beside the board display.
  kifData_->SaveToSlot(kifData_->currentSlot, entry_.recordNumber, *keyLine, entry_.listEntry);
  ShowNames();
  ShowGameInformation();
}

void TForm1::NewRecord() {
  if (entry_.inProgress || !DiscardUnsavedRecord()) return;
  DatabaseState* state = services_->OpenDatabaseState();
  if (!DatabaseOpen() || state == nullptr) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kNoDatabase));
    return;
  }
  StopAutomaticReplay();
  // The previous entry is kept so that a cancelled header dialog leaves everything as it was.
  const EntryGame before = entry_;
  entry_ = EntryGame{};
  const QDate today = QDate::currentDate();
  entry_.index.year = static_cast<std::uint16_t>(today.year());
  entry_.index.month = static_cast<std::uint16_t>(today.month());
  entry_.index.day = static_cast<std::uint16_t>(today.day());
  // The new game takes the number after the last one, e.g. 120 games stored gives record 121.
  entry_.recordNumber = static_cast<std::int32_t>(state->gameCount + 1);
  entry_.kind = EntryKind::kNewRecord;
  if (RunGameInfo(GameInfoMode::kNewRecord, true) == TFormTkInf::kCancelled) {
    entry_ = before;
    return;
  }
  replay_->Lists().SetMode(ListMode::kAllMoves, kifData_->currentMove);
  ShowEntryHeader();
  // A plus database starts the new game with an empty comment work file.
  if (services_->IsPlusDatabase()) ResetWorkFile(state->idxPath, true, *messages_);
  StartEntry(true);
}

void TForm1::CorrectRecord() {
  DatabaseState* state = services_->OpenDatabaseState();
  if (entry_.inProgress || state == nullptr || shown_.recordNumber == 0) return;
  if (!DiscardUnsavedRecord()) return;
  StopAutomaticReplay();
  const std::optional<StoredGameHeader> stored =
      ReadGameHeader(*state, shown_.recordNumber, *messages_);
  if (!stored) return;
  entry_ = EntryGame{};
  entry_.kind = EntryKind::kCorrection;
  entry_.recordNumber = shown_.recordNumber;
  entry_.index = stored->index;
  entry_.plus = stored->plus;
  // Kept to see whether the dialog changed the result.
  const int oldResult = entry_.index.result;
  const int answer = RunGameInfo(GameInfoMode::kCorrection, true);
  if (answer == TFormTkInf::kCancelled) {
    entry_ = EntryGame{};
    return;
  }
  ShowEntryHeader();
  // kOk means the header alone changed; any other answer that is not a cancel goes on to enter the
  // moves again.
  if (answer == TFormTkInf::kOk) {
    entry_.modified = true;
    entry_.headerOnly = true;
    // A changed result rewrites the result line; e.g. result 3 becomes '3' and a new last line
    // after move moveCount.
    if (entry_.index.result != oldResult && kifData_->moveCount > 0) {
      kifData_->result = static_cast<char>('0' + entry_.index.result);
      MoveLists& lists = replay_->Lists();
      lists.CutAfter(kifData_->moveCount);
      lists.AppendResultLine(ResultLine(kifData_->moveCount, kifData_->handicap, kifData_->result));
      SyncMoveList(true);
    }
    EnableEntryMenus();
    if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo,
                        Utf8ToSjisLossy(kSaveQuestion)) == Answer::kYes) {
      SaveRecord(false);
    }
    return;
  }
  BeginCorrectionEntry();
}

// Like CorrectRecord, but the header comes from the caller and no dialog is shown.
void TForm1::ReenterCorrectedGame(const IndexRecord& index, const PlusIndexRecord& plus) {
  if (entry_.inProgress || shown_.recordNumber == 0) return;
  entry_ = EntryGame{};
  entry_.kind = EntryKind::kCorrection;
  entry_.recordNumber = shown_.recordNumber;
  entry_.index = index;
  entry_.plus = plus;
  ShowEntryHeader();
  BeginCorrectionEntry();
}

// The moves are entered again from the one shown.
void TForm1::BeginCorrectionEntry() {
  DatabaseState* state = services_->OpenDatabaseState();
  if (state == nullptr) return;
  // '0' marks the game as unfinished, which ShowLiveTime checks.
  kifData_->result = '0';
  entry_.plus.endingTime = 0;
  replay_->Lists().CutAfter(kifData_->moveCount);
  if (services_->IsPlusDatabase()) {
    // The start and end comments are edited with the moves' ones.
    MoveRecord& start = kifData_->moves[0];
    // The end comment sits one past the last move, at moves[moveCount + 1].
    MoveRecord& end = kifData_->moves[static_cast<std::size_t>(kifData_->moveCount + 1)];
    start.commentFile = entry_.plus.startCommentFile;
    start.commentNumber = entry_.plus.startCommentNumber;
    end.commentFile = entry_.plus.endCommentFile;
    end.commentNumber = entry_.plus.endCommentNumber;
    // Backup slot 4 keeps the comments as stored, so a later save can compare against them.
    kifData_->SaveBackup(4);
    TakeCommentsIntoWorkFile(state->idxPath, *kifData_, *messages_);
  }
  StartEntry(false);
}

void TForm1::ChangeRecordInfo() {
  if (!entry_.inProgress) return;
  // The entry kind is kept as it was, whatever the dialog does.
  const EntryKind kind = entry_.kind;
  if (RunGameInfo(GameInfoMode::kInfoChange, true) != TFormTkInf::kCancelled) {
    entry_.modified = true;
    ShowEntryHeader();
  }
  entry_.kind = kind;
}

void TForm1::StartEntry(bool newRecord) {
  redoMoves_.clear();
  entry_.inProgress = true;
  // The entry counts as unsaved from its start.
  entry_.modified = true;
  entry_.headerOnly = false;
  pickUpOn_ = true;
  timePanel_->setText(QString::fromUtf8(kEntryStatus));
  if (!settings_.dialogs.javaOutPathAp.empty()) liveTimeTimer_.start();
  if (newRecord) {
    kifData_->ResetHeader(entry_.index.handicap);
    kifData_->ClearMoves();
    kifData_->result = '0';
    kifData_->SaveBackup(4);
    kifData_->SetUpStandard();
    replay_->Load({});
    board_->ShowPosition(*kifData_);
  }
  SetRecordMenus(false);
  EnableEntryMenus();
  SyncMoveList(true);
  SyncReplayState();
}

void TForm1::EndEntry(EndingItem item) {
  if (!entry_.inProgress) return;
  ReturnCarriedPiece();
  // When the shown move is not the last, Yes keeps every move, No cuts the record at the shown
  // move, and Cancel leaves the entry running.
  if (kifData_->currentMove < kifData_->moveCount) {
    const Answer answer = questions_->Ask(MessageKind::kInformation, Buttons::kYesNoCancel,
                                          Utf8ToSjisLossy(kLastMoveQuestion));
    if (answer == Answer::kCancel) return;
    if (answer == Answer::kNo) {
      kifData_->moveCount = kifData_->currentMove;
      replay_->Lists().CutAfter(kifData_->currentMove);
    }
  }
  entry_.inProgress = false;
  pickUpOn_ = false;
  liveTimeTimer_.stop();
  timePanel_->clear();
  // The result is a digit character; index.result stores its numeric value, e.g. '2' gives 2.
  const char result = EndingResult(item, kifData_->moveCount, kifData_->handicap != '0');
  kifData_->result = result;
  entry_.index.result = static_cast<std::uint16_t>(result - '0');
  ShowEntryHeader();
  MoveLists& lists = replay_->Lists();
  lists.CutAfter(kifData_->moveCount);
  lists.AppendResultLine(ResultLine(kifData_->moveCount, kifData_->handicap, result));
  SyncMoveList(true);
  SetRecordMenus(true);
  EnableEntryMenus();
  SyncReplayState();

  // A live broadcast saves at once and asks whether to send the finished game.
  if (settings_.dialogs.ftpFunc && settings_.dialogs.ftpAuto) {
    if (SaveBroadcastRecord()) entry_.modified = false;
    EnableEntryMenus();
    StartBroadcastQuestion();
    return;
  }
  const bool asNew = entry_.kind == EntryKind::kNewRecord;
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo, Utf8ToSjisLossy(kSaveQuestion)) !=
      Answer::kYes) {
    return;
  }
  // Only a successfully saved new record leads to the question of entering another game.
  if (!SaveRecord(asNew) || !asNew) return;
  if (questions_->Ask(MessageKind::kInformation, Buttons::kYesNo,
                      Utf8ToSjisLossy(kContinueQuestion)) == Answer::kYes) {
    NewRecord();
  }
}

namespace {

int SecondsOfDay() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

// Where the entered game goes, under the names shown on the board.
EntrySave SaveTarget(const DatabaseState& state, DatabaseKind kind, bool asNew,
                     const ShownGame& shown) {
  EntrySave save;
  save.idxPath = state.idxPath;
  save.kind = kind;
  save.asNew = asNew;
  save.senteName = shown.senteName;
  save.goteName = shown.goteName;
  return save;
}

}  // namespace

// A game broadcast as it is played ([HTML] OutPath01): each move takes the time since the
// last one from KifTime.txt.
void TForm1::TakeLiveMoveTime() {
  // Without the first output path, no move times are taken.
  if (settings_.dialogs.outPath[0].empty()) return;
  const LiveTimeSettings times =
      ParseLiveTimeSettings(settings_.dialogs.kifTime).value_or(LiveTimeSettings{});
  const std::string path = programFolder_ + std::string(kLiveTimeFileName);
  const int current = kifData_->currentMove;
  if (const std::optional<std::uint16_t> time = RecordLiveMove(path, current, SecondsOfDay(), times)) {
    // The time goes to the move about to be entered; Move can return null, in which case nothing
    // is stored.
    if (MoveRecord* move = kifData_->Move(current + 1)) move->time = *time;
  }
}

void TForm1::ShowLiveTime() {
  // The clock stops once the game has a result.
  if (!entry_.inProgress || kifData_->result != '0') return;
  const std::string text =
      LiveTimeDisplay(programFolder_ + std::string(kLiveTimeFileName), SecondsOfDay());
  if (!text.empty()) infoPanel_->setText(FromSjis(text));
}

bool TForm1::SaveBroadcastRecord() {
  DatabaseState* state = services_->OpenDatabaseState();
  // A game with no moves is not saved.
  if (state == nullptr || kifData_->moveCount == 0) return false;
  // Only the first save of a broadcast game appends it; later ones rewrite that game.
  const EntrySave save = SaveTarget(
      *state, CurrentKind(),
      entry_.kind == EntryKind::kNewRecord && entry_.recordNumber > state->gameCount, shown_);
  if (!SaveEnteredGame(save, entry_, *kifData_, *messages_)) return false;
  if (save.asNew) {
    state->gameCount = std::max<std::int64_t>(state->gameCount, entry_.recordNumber);
    state->gameList.push_back(entry_.listEntry);
  }
  // The comments now stored are the game's own: a later save reconciles against them.
  kifData_->SaveBackup(4);
  return true;
}

bool TForm1::SaveRecord(bool asNew) {
  DatabaseState* state = services_->OpenDatabaseState();
  if (state == nullptr || entry_.inProgress) return false;
  const EntrySave save = SaveTarget(*state, CurrentKind(), asNew, shown_);
  if (!SaveEnteredGame(save, entry_, *kifData_, *messages_)) return false;
  messages_->Show(MessageKind::kInformation, kGameSavedMessage);
  entry_.modified = false;
  entry_.headerOnly = false;
  const std::int32_t n = entry_.recordNumber;
  if (asNew) {
    // The list takes the new game as opening the database again would.
    state->gameCount = std::max<std::int64_t>(state->gameCount, n);
    // The list gains the entry only when it is still shorter than the record number, so repeated
    // saves add no duplicate.
    if (static_cast<std::int64_t>(state->gameList.size()) < n) state->gameList.push_back(entry_.listEntry);
  } else {
    for (GameListEntry& e : state->gameList) {
      if (e.recordNumber == n) e = entry_.listEntry;
    }
  }
  entry_.kind = EntryKind::kCorrection;  // saved: later changes correct this game
  state->currentGame = n;
  // The saved game becomes the database's current one, with its plus header.
  state->currentPlus = entry_.plus;
  ShowEntryHeader();
  EnableEntryMenus();
  return true;
}

}  // namespace sorvi
