// TForm1's start: reading the settings and applying the start-up rules (FormCreate),
// then, at the first activation, opening the last database and book (FormActivate).
#include <QApplication>
#include <filesystem>

#include "database/master_files.h"
#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/last_database.h"
#include "mainwindow/replay/open_game.h"
#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/single_instance.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// UTF-8 here; the logic speaks Shift-JIS.
constexpr char8_t kScratchBookName[] = u8"無題.kk$";

bool PathExists(const std::string& fsPath) {
  std::error_code ec;
  return !fsPath.empty() && std::filesystem::exists(fsPath, ec);
}

}  // namespace

void TForm1::FormCreate() {
  settings_ = settingsFile_.Read();
  ClampWindowPositions(settings_.form, ScreenWidth(), ScreenHeight());
  ShogiSettings& shogi = settings_.shogi;
  shogi.koma = ResolveKoma(shogi.koma, ScreenHeight());

  const VoiceChoice voice = ChooseVoiceFolder(shogi.voiceType, programFolder_);
  shogi.voiceType = voice.voiceType;
  SetSoundFolder(voice.soundFolder);
  if (voice.readingOff) shogi.yomiage = false;

  if (!shogi.multi) {
    if (!singleInstance_->TryAcquire()) {
      singleInstance_->ActivateRunningCopy();
      quitting_ = true;
      return;
    }
    singleInstance_->Listen();
    connect(singleInstance_.get(), &SingleInstance::activationRequested, this,
            &TForm1::BringToFront);
  }

  ApplyLastDatabaseRules(shogi, programFolder_, RealPathProbe());
  sorvi::ShowRecentFiles(menus_, shogi.recent);
  ShowColourChecks(menus_, settings_.form.color);
  menus_.comment->setChecked(settings_.form.comment);
  shogi.datPath = CheckDatPath(shogi.datPath);
  shogi.tumeTesu = NormalizeTumeTesu(shogi.tumeTesu);
  menus_.largeLayout->setEnabled(board_->LargeLayoutAvailable());
  services_->LoadWebTemplates();

  kifData_ = std::make_unique<TKifData>();
  kifData_->InitSlots();
  replay_ = std::make_unique<Replay>(*kifData_);
  mode_ = 0;
  move(settings_.form.left, settings_.form.top);

  OpenSoundOutput(soundFolder_);
}

void TForm1::FormActivate() {
  if (quitting_ || dataError_ || mode_ < 0) {
    close();
    return;
  }
  if (!LoadBoardArtwork()) {
    // The message has been shown; the window closes without the usual questions.
    dataError_ = true;
    mode_ = kModeClosing;
    close();
    return;
  }
  kifData_->SetUpStandard();
  ApplyBoardSettings();
  board_->ShowPosition(*kifData_);
  gameListFilled_ = false;
  OpenLastDatabase();
  mode_ = kModeReplay;
  ShowFirstGame();
  OpenLastDiagramBook();
  SetReadingFromSettings();
}

// The board is not left empty at start: the list's first game is shown (no game is
// remembered from the last run); without one the information panel says how to show one.
void TForm1::ShowFirstGame() {
  if (const DatabaseState* state = services_->OpenDatabaseState();
      state != nullptr && !state->idxPath.empty()) {
    static const MasterTables kNoMasters;
    const MasterTables* masters = services_->LoadedMasterTables();
    const std::optional<std::string> keyLine =
        ListEntryKeyLine(*state, 0, masters != nullptr ? *masters : kNoMasters, *messages_);
    if (keyLine && OpenGame(*keyLine)) return;
  }
  ShowGameInformation();
}

void TForm1::OpenLastDatabase() {
  ShogiSettings& shogi = settings_.shogi;
  if (!PathExists(SjisToUtf8(shogi.lastKifFile))) shogi.lastKifFile.clear();
  const std::string datFolder = ResolveDatFolder(SjisToUtf8(shogi.datPath), programFolder_);
  if (shogi.lastKifFile.empty()) {
    databaseKind_ = 1;
    services_->LoadMasterTables(datFolder, shogi.ksOrder, false);
    return;
  }
  services_->LoadMasterTables(datFolder, shogi.ksOrder, true);
  services_->LoadPatternFolder();
  databaseKind_ = DatabaseKindOf(shogi.lastKifFile);
  if (databaseKind_ != 1) {
    // とねりこ (.KIF) and 城山 (.MIX) files are named in the caption as they are.
    shogi.lastKifMode = databaseKind_;
    ShowCaption(CaptionSuffix(databaseKind_, shogi.lastKifFile));
    return;
  }
  const OpenOutcome outcome = OpenDatabaseFile(SjisToUtf8(shogi.lastKifFile), false);
  if (outcome == OpenOutcome::kRefused || outcome == OpenOutcome::kNotOpened) {
    shogi.lastKifFile.clear();
    databaseKind_ = 1;
  }
}

void TForm1::OpenLastDiagramBook() {
  ShogiSettings& shogi = settings_.shogi;
  const std::string book = SjisToUtf8(shogi.lastKkmFile);
  const std::string name = std::filesystem::path(book).filename().string();
  if (!PathExists(book) || name == Utf8Bytes(kScratchBookName)) {
    shogi.lastKkmFile.clear();
    shogi.lastKkmPage = 1;
    return;
  }
  // The book is edited in a scratch copy, so the original changes only when saved.
  if (!BookCommands().OpenAtStart(book, shogi.lastKkmPage)) {
    shogi.lastKkmFile.clear();
    shogi.lastKkmPage = 1;
  }
}

}  // namespace sorvi
