// The window 次の一手 (局面統計) as seen from the main window: it follows the position on
// the board, plays the move clicked (entering the variation trial in replay, as the
// 変化 button does) and lists the games of a move in the game list.
#include "explorer/explorer_game_list.h"
#include "explorer/ui/explorer_dock.h"
#include "mainwindow/ui/main_window.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// The board is looked at this often while the window is shown: every way the position
// changes (replay, entry, editing, undo) is then followed without a hook in each.
constexpr int kFollowIntervalMs = 120;

constexpr char8_t kNoGamesListed[] = u8"\r対局を一覧に表示できません。";

}  // namespace

void TForm1::ConnectExplorer() {
  explorer_ = new ExplorerDock(this);
  explorer_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea |
                             Qt::BottomDockWidgetArea);
  addDockWidget(Qt::RightDockWidgetArea, explorer_);
  explorer_->hide();
  QAction* toggle = explorer_->toggleViewAction();
  toggle->setText(QString::fromUtf8(u8"次の一手 (局面統計)"));
  toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  toggle->setObjectName(QStringLiteral("explorer"));
  menus_.view->addSeparator();
  menus_.view->addAction(toggle);
  explorerTimer_.setInterval(kFollowIntervalMs);
  connect(&explorerTimer_, &QTimer::timeout, this, &TForm1::ExplorerFollows);
  connect(explorer_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) {
      ExplorerFollows();
      explorerTimer_.start();
    } else {
      explorerTimer_.stop();
    }
  });
  connect(explorer_, &ExplorerDock::movePlayed, this,
          [this](const QString& code) { PlayExplorerMove(code.toStdString()); });
  connect(explorer_, &ExplorerDock::gamesRequested, this, &TForm1::ListExplorerGames);
}

void TForm1::ExplorerFollows() {
  if (explorer_ == nullptr || !explorer_->isVisible() || carried_ != 0) return;
  const TKifData& kif = *kifData_;
  ExplorerPosition p;
  p.board = kif.pos.board;
  p.sente = kif.pos.senteHand;
  p.gote = kif.pos.goteHand;
  p.toMove = kif.SideOfMove(kif.currentMove + 1);
  explorer_->SetPlayers(services_->LoadedMasterTables() ? &services_->LoadedMasterTables()->players
                                                        : nullptr);
  explorer_->Follow(p, HandicapIndexOfCode(kif.handicap), services_->DatabasePath());
}

void TForm1::PlayExplorerMove(const std::string& code) {
  if (mode_ != kModeReplay || mateSolverRunning_ || carried_ != 0 || !replay_) return;
  if (!entry_.inProgress && !replay_->InTrial()) ToggleVariationTrial();
  EnterMoveCode(code);
}

void TForm1::ListExplorerGames(const ExplorerGames& games) {
  DatabaseState* state = services_->OpenDatabaseState();
  if (state == nullptr || games.numbers.empty() || mode_ != kModeReplay) return;
  std::optional<std::vector<GameListEntry>> list =
      ExplorerGameList(state->idxPath, games.numbers, games.foundSlots, games.query);
  if (!list || list->empty()) {
    messages_->Show(MessageKind::kInformation, Utf8ToSjisLossy(kNoGamesListed));
    return;
  }
  state->gameList = std::move(*list);
  ShowGameList();
}

}  // namespace sorvi
