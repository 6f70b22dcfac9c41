/*
 * Fills the dock's table of next moves for the followed position. Follow records the position,
 * handicap and database and calls StartScan, which cancels and joins the previous worker, bumps
 * the generation and starts a thread that answers from the position index at kIndexedPlies plies,
 * or else (or when the index cannot answer) by scanning the database. The worker posts its table
 * through the event loop to ShowTable, which drops answers of an older generation, sorts the lines
 * and lets ShowLines rebuild the rows. When such a scan finds no usable index, StartIndexBuild
 * builds one on a second thread whose progress and result also come back queued, ending in
 * IndexBuilt. Clicks pass through a single-shot timer so a single click plays a move and a double
 * click lists games.
 */
#include "explorer/ui/explorer_dock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "database/database_files.h"
#include "database/master_players.h"
#include "explorer/move_names.h"
#include "explorer/next_move_scan.h"
#include "explorer/position_index.h"
#include "model/sjis.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Column order of the table; kColumns is the count and gives the table its width, and ShowLines
// sizes every column before kPlayers to its contents.
enum Column { kMove, kGames, kSenteWins, kGoteWins, kOthers, kBar, kNewest, kPlayers, kColumns };

constexpr int kSharesRole = Qt::UserRole + 1;  // the bar's three shares as a QList<double>

QString FromSjisText(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

// The results of a move as a bar: sente's wins from the left, gote's from the right,
// the others between.
class ResultBar : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    // ShowLines stores the shares as sente wins, others, gote wins, which is the order of the
    // colours below, left to right.
    const QList<QVariant> shares = index.data(kSharesRole).toList();
    // A cell without exactly three shares keeps only the painting of the base class.
    if (shares.size() != 3) return;
    // Inset 3 pixels at the sides and 4 at top and bottom so the bar sits inside the cell and its
    // selection highlight.
    const QRectF r = QRectF(option.rect).adjusted(3, 4, -3, -4);
    const QColor colours[] = {QColor(0xd0, 0x40, 0x40), QColor(0xb0, 0xb0, 0xb0),
                              QColor(0x40, 0x60, 0xd0)};
    // Segments are laid left to right, each as wide as its share of the inset width: in a 60-pixel
    // column the inset is 54, and shares 0.5, 0.25, 0.25 give 27, 13.5 and 13.5.
    double x = r.left();
    for (int i = 0; i < 3; ++i) {
      const double w = r.width() * shares[i].toDouble();
      painter->fillRect(QRectF(x, r.top(), w, r.height()), colours[i]);
      x += w;
    }
    painter->setPen(QColor(0x60, 0x60, 0x60));
    painter->drawRect(r);
  }
};

// A count with its rounded share of the whole: 2 of 3 gives "2 (67%)"; a whole of 0 gives the bare
// count and avoids dividing by zero.
QString Percent(int part, int whole) {
  if (whole == 0) return QString::number(part);
  return QStringLiteral("%1 (%2%)").arg(part).arg(100.0 * part / whole, 0, 'f', 0);
}

// The date is read as year × 10000 + month × 100 + day; 0 shows nothing, and a month of 0 shows
// the year alone.
QString DateText(std::uint32_t date) {
  if (date == 0) return {};
  const unsigned year = date / 10000, month = date / 100 % 100, day = date % 100;
  if (month == 0) return QString::number(year);
  return QStringLiteral("%1/%2/%3")
      .arg(year)
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(day, 2, 10, QLatin1Char('0'));
}

// Sizes and modification times of the .idx and .kif: a saved, appended or rewritten
// game changes them, and the table is made again.
std::string DatabaseStamp(const std::string& idxPath) {
  std::string stamp;
  for (const std::string& path : {idxPath, SiblingPath(idxPath, ext::kKif)}) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = std::filesystem::last_write_time(path, ec);
    // Each file adds "size:time;", so two stamps are equal only when both files kept their size
    // and modification time.
    stamp +=
        std::to_string(ec ? 0 : size) + ":" + std::to_string(time.time_since_epoch().count()) + ";";
  }
  return stamp;
}

// Cells are selectable but lack ItemIsEditable, so they cannot be edited; numbers are
// right-aligned.
QTableWidgetItem* Cell(const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

ExplorerDock::ExplorerDock(QWidget* parent)
    : QDockWidget(QString::fromUtf8(u8"次の一手 (局面統計)"), parent) {
  setObjectName(QStringLiteral("ExplorerDock"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  status_ = new QLabel(body);
  top->addWidget(status_, 1);
  top->addWidget(new QLabel(QString::fromUtf8(u8"手数"), body));
  plies_ = new QSpinBox(body);
  // The ply limit changes the query; only kIndexedPlies lets the position index answer.
  plies_->setRange(1, kMostExplorerPlies);
  plies_->setValue(kDefaultExplorerPlies);
  plies_->setToolTip(QString::fromUtf8(u8"この手数までに現れた局面を数えます"));
  top->addWidget(plies_);
  listButton_ = new QPushButton(QString::fromUtf8(u8"棋譜一覧"), body);
  listButton_->setToolTip(QString::fromUtf8(u8"選んだ指し手の対局を一覧に表示"));
  top->addWidget(listButton_);
  layout->addLayout(top);
  building_ = new QProgressBar(body);
  building_->setRange(0, 100);
  building_->setFormat(QString::fromUtf8(u8"局面索引を作成中 %p%"));
  // Shown only while StartIndexBuild's thread runs.
  building_->hide();
  layout->addWidget(building_);

  moves_ = new QTableWidget(0, kColumns, body);
  moves_->setHorizontalHeaderLabels({QString::fromUtf8(u8"指し手"), QString::fromUtf8(u8"局数"),
                                     QString::fromUtf8(u8"先手勝"), QString::fromUtf8(u8"後手勝"),
                                     QString::fromUtf8(u8"他"), QString::fromUtf8(u8"勝敗"),
                                     QString::fromUtf8(u8"最新"), QString::fromUtf8(u8"主な棋士")});
  moves_->verticalHeader()->hide();
  moves_->setSelectionBehavior(QAbstractItemView::SelectRows);
  moves_->setSelectionMode(QAbstractItemView::SingleSelection);
  moves_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  moves_->setItemDelegateForColumn(kBar, new ResultBar(moves_));
  moves_->horizontalHeader()->setStretchLastSection(true);
  // Room beside the standard board on a 1280-pixel screen for every column but the
  // players, which take what is left (their cell's tip has them all).
  moves_->setMinimumWidth(460);
  // Rows sized to one line of text plus 6 pixels.
  moves_->verticalHeader()->setDefaultSectionSize(moves_->fontMetrics().height() + 6);
  layout->addWidget(moves_, 1);
  setWidget(body);

  // A click plays its move once it is clear that no second click follows: a double
  // click lists the row's games instead.
  clickTimer_.setSingleShot(true);
  clickTimer_.setInterval(QApplication::doubleClickInterval());
  // Fires only when no double click stopped it first, and plays the row of the last click.
  connect(&clickTimer_, &QTimer::timeout, this, [this] { PlayRow(clickedRow_); });
  connect(moves_, &QTableWidget::cellClicked, this, [this](int row, int) {
    clickedRow_ = row;
    clickTimer_.start();
  });
  connect(moves_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // The first click of the double click already started the timer; stopping it cancels that
    // pending play.
    clickTimer_.stop();
    ListRow(row);
  });
  connect(listButton_, &QPushButton::clicked, this, [this] { ListRow(moves_->currentRow()); });
  // The new limit is kept in the query even when not following, and a followed position is scanned
  // again.
  connect(plies_, &QSpinBox::valueChanged, this, [this](int plies) {
    query_.plyLimit = plies;
    if (following_) StartScan();
  });
  // With no database yet, this shows only the message that none is open.
  ShowLines();
}

ExplorerDock::~ExplorerDock() {
  // Both threads capture this, and destroying a joinable std::thread calls std::terminate, so both
  // are cancelled and joined first.
  StopScan();
  StopIndexBuild();
}

int ExplorerDock::PlyLimit() const { return plies_->value(); }
void ExplorerDock::SetPlyLimit(int plies) { plies_->setValue(plies); }

void ExplorerDock::Follow(const ExplorerPosition& position, int handicapIndex,
                          const std::string& idxPath) {
  // Computed on every call so that a changed database rescans even when the position is the same.
  const std::string stamp = DatabaseStamp(idxPath);
  if (following_ && position == query_.position && query_.handicapIndex == handicapIndex &&
      idxPath == idxPath_ && stamp == stamp_) {
    return;
  }
  // Another database drops the old index, any build for the old one and its failed-build mark, so
  // the new one may be built.
  if (idxPath != idxPath_) {
    StopIndexBuild();
    index_.reset();
    builtOrFailed_.clear();
  }
  following_ = true;
  stamp_ = stamp;
  query_.position = position;
  query_.handicapIndex = handicapIndex;
  query_.plyLimit = plies_->value();
  idxPath_ = idxPath;
  StartScan();
}

void ExplorerDock::Refresh() {
  if (following_) StartScan();
}

void ExplorerDock::StopScan() {
  // Setting the flag first lets a running scan stop early, so the join does not wait for a whole
  // scan.
  if (cancel_) cancel_->store(true);
  if (worker_.joinable()) worker_.join();
  scanning_ = false;
}

void ExplorerDock::StartScan() {
  StopScan();
  // Answers already queued by the previous worker carry the old number and ShowTable drops them.
  ++generation_;
  // Dropping the old table makes ShowLines show the scanning message instead of stale rows.
  table_.reset();
  if (idxPath_.empty()) {
    ShowLines();
    return;
  }
  scanning_ = true;
  ShowLines();
  // A fresh flag for each scan; the old worker keeps its own, which stays set.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  const bool useIndex = query_.plyLimit == kIndexedPlies;
  // The worker owns copies of what it reads; its answer comes back through the event
  // loop, and is dropped when a newer scan has started meanwhile. Opening the index
  // (reading the .idx) happens there too, so the window never waits for it.
  worker_ = std::thread([this, query = query_, path = idxPath_, cancel = cancel_, useIndex,
                         index = index_, generation = generation_]() mutable {
    std::optional<NextMoveTable> table;
    if (useIndex) {
      // An index whose database files changed since it was made is dropped and the file is opened
      // again from disk.
      if (index && !index->Current()) index.reset();
      if (!index) {
        if (std::optional<PositionIndex> opened = PositionIndex::Open(path)) {
          index = std::make_shared<const PositionIndex>(std::move(*opened));
        }
      }
      if (index) table = index->Query(query);
    }
    // Recorded before the fallback, so it says whether the index itself answered.
    const bool byIndex = table.has_value();
    // Fallback when there is no index or Query returned nullopt; the scan watches the cancel flag.
    if (!table) table = ScanNextMoves(path, query, cancel.get());
    // A cancelled worker posts nothing; StopScan joins it.
    if (cancel->load()) return;
    QMetaObject::invokeMethod(
        this,
        [this, table = std::move(table), byIndex, useIndex, index, path, generation]() mutable {
          // Only an index-eligible scan of the database still open adopts the worker's index; when
          // that is null a build starts, and StartIndexBuild returns at once if one runs or
          // already failed.
          if (useIndex && path == idxPath_) {
            index_ = index;
            if (!index_) StartIndexBuild();
          }
          ShowTable(std::move(table), byIndex, generation);
        },
        Qt::QueuedConnection);
  });
}

void ExplorerDock::StartIndexBuild() {
  // One build per database at a time, and a database whose build failed is not tried again.
  if (buildingFor_ == idxPath_ || builtOrFailed_ == idxPath_) return;
  StopIndexBuild();
  buildingFor_ = idxPath_;
  stopBuild_ = std::make_shared<std::atomic<bool>>(false);
  building_->setValue(0);
  building_->show();
  builder_ = std::thread([this, path = idxPath_, stop = stopBuild_] {
    // Progress is posted to the main thread, as a widget may not be touched from this thread, and
    // stops once the build is told to stop.
    const bool built = BuildPositionIndex(path, stop.get(), [this, stop](int percent) {
      if (stop->load()) return;
      QMetaObject::invokeMethod(
          this, [this, percent] { building_->setValue(percent); }, Qt::QueuedConnection);
    });
    std::shared_ptr<const PositionIndex> index;
    if (built) {
      if (std::optional<PositionIndex> opened = PositionIndex::Open(path)) {
        index = std::make_shared<const PositionIndex>(std::move(*opened));
      }
    }
    // A stopped build posts no result; StopIndexBuild joins it.
    if (stop->load()) return;
    QMetaObject::invokeMethod(
        this, [this, index, path] { IndexBuilt(index, path); }, Qt::QueuedConnection);
  });
}

void ExplorerDock::StopIndexBuild() {
  if (stopBuild_) stopBuild_->store(true);
  if (builder_.joinable()) builder_.join();
  buildingFor_.clear();
  building_->hide();
}

void ExplorerDock::IndexBuilt(std::shared_ptr<const PositionIndex> index,
                              const std::string& idxPath) {
  // The builder has posted its last message and is ending; joining lets a later StartIndexBuild
  // assign builder_, since assigning to a joinable std::thread calls std::terminate.
  if (builder_.joinable()) builder_.join();
  buildingFor_.clear();
  building_->hide();
  // A failed build is not tried again for the same database until it is opened anew.
  builtOrFailed_ = index ? std::string() : idxPath;
  // A result for a database no longer open is dropped, though the build flags are cleared above.
  if (idxPath != idxPath_) return;
  index_ = std::move(index);
}

bool ExplorerDock::WaitForIndex(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // Events are processed in 20-millisecond slices so that queued progress and IndexBuilt can run;
  // true when no build is left.
  while (!buildingFor_.empty() && std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return buildingFor_.empty();
}

bool ExplorerDock::WaitForScan(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // Same as WaitForIndex, for the scan whose answer ShowTable clears scanning_ on.
  while (scanning_ && std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return !scanning_;
}

void ExplorerDock::ShowTable(std::optional<NextMoveTable> table, bool byIndex,
                             unsigned generation) {
  // An answer of an older scan is ignored; StartScan already joined its worker.
  if (generation != generation_) return;
  if (worker_.joinable()) worker_.join();  // it has finished: this is its answer
  scanning_ = false;
  answeredByIndex_ = byIndex;
  table_ = std::move(table);
  // Sorted here, on the main thread, once per answer, before the rows are made.
  if (table_) SortForDisplay(table_->lines, query_.position.toMove);
  ShowLines();
}

void ExplorerDock::SortForDisplay(std::vector<NextMoveLine>& lines, Side toMove) {
  // Most games first, e.g. 10 before 7; equal counts go by MoverScore for the side to move, higher
  // first, and the stable sort keeps full ties in their table order.
  std::stable_sort(lines.begin(), lines.end(),
                   [toMove](const NextMoveLine& a, const NextMoveLine& b) {
                     if (a.games != b.games) return a.games > b.games;
                     return MoverScore(a, toMove) > MoverScore(b, toMove);
                   });
}

void ExplorerDock::ShowLines() {
  moves_->setRowCount(0);
  // No handicap index counts as 0; any other value relabels the win columns for the lower and
  // upper player.
  const bool handicap = query_.handicapIndex.value_or(0) != 0;
  moves_->horizontalHeaderItem(kSenteWins)
      ->setText(QString::fromUtf8(handicap ? u8"下手勝" : u8"先手勝"));
  moves_->horizontalHeaderItem(kGoteWins)->setText(
      QString::fromUtf8(handicap ? u8"上手勝" : u8"後手勝"));
  // The status goes by priority: no database, then a scan running, then no table because the
  // database could not be read.
  if (idxPath_.empty()) {
    status_->setText(QString::fromUtf8(u8"データベースが開かれていません"));
    return;
  }
  if (scanning_) {
    status_->setText(QString::fromUtf8(u8"集計中…"));
    return;
  }
  if (!table_) {
    status_->setText(QString::fromUtf8(u8"データベースが読めません"));
    return;
  }
  int games = 0;
  for (const NextMoveLine& l : table_->lines) games += l.games;
  // Games that continue plus those that ended here: lines of 5 and 3 games with 2 ended give 10,
  // with 2 noted as ended.
  QString summary = QString::fromUtf8(u8"%1局").arg(games + table_->endedGames);
  if (table_->endedGames > 0) {
    summary += QString::fromUtf8(u8"（うち%1局はこの局面で終局）").arg(table_->endedGames);
  }
  status_->setText(summary);
  moves_->setRowCount(static_cast<int>(table_->lines.size()));
  for (int row = 0; row < moves_->rowCount(); ++row) {
    const NextMoveLine& l = table_->lines[static_cast<std::size_t>(row)];
    moves_->setItem(row, kMove,
                    Cell(FromSjisText(JapaneseMoveText(query_.position, l.move)), false));
    moves_->item(row, kMove)->setToolTip(QString::fromStdString(UsiOf(l.move)));
    moves_->setItem(row, kGames, Cell(QString::number(l.games), true));
    moves_->setItem(row, kSenteWins, Cell(Percent(l.senteWins, l.games), true));
    moves_->setItem(row, kGoteWins, Cell(Percent(l.goteWins, l.games), true));
    moves_->setItem(row, kOthers, Cell(Percent(l.others, l.games), true));
    QTableWidgetItem* bar = Cell({}, false);
    // At least 1, so a line of zero games gives zero shares instead of dividing by zero.
    const double whole = std::max(l.games, 1);
    bar->setData(kSharesRole,
                 QList<QVariant>{l.senteWins / whole, l.others / whole, l.goteWins / whole});
    moves_->setItem(row, kBar, bar);
    moves_->setItem(row, kNewest, Cell(DateText(l.newestDate), false));
    QStringList names;
    for (const PlayerCount& p : l.players) {
      // With no player table set, a player shows as # and their number.
      QString name = players_ ? FromSjisText(PlayerName(*players_, p.player)).trimmed()
                              : QStringLiteral("#%1").arg(p.player);
      names << QStringLiteral("%1 %2").arg(name).arg(p.games);
    }
    moves_->setItem(row, kPlayers, Cell(names.join(QStringLiteral(", ")), false));
    moves_->item(row, kPlayers)->setToolTip(names.join(QStringLiteral("\n")));
  }
  // Every column before kPlayers fits its contents; the bar has no text, so it gets a fixed 60,
  // and the players stretch as the last section.
  for (int column = kMove; column < kPlayers; ++column) moves_->resizeColumnToContents(column);
  moves_->setColumnWidth(kBar, 60);
}

void ExplorerDock::PlayRow(int row) {
  // Out-of-range rows, including -1 when nothing was clicked, play nothing.
  if (!table_ || row < 0 || row >= static_cast<int>(table_->lines.size())) return;
  Q_EMIT movePlayed(
      QString::fromLatin1(MoveCodeOf(table_->lines[static_cast<std::size_t>(row)].move)));
}

void ExplorerDock::ListRow(int row) {
  // A row past the lines or an empty table lists nothing; row -1, from currentRow with nothing
  // selected, lists every line's games.
  if (!table_ || row >= static_cast<int>(table_->lines.size()) || table_->lines.empty()) return;
  if (row >= 0) {
    const NextMoveLine& l = table_->lines[static_cast<std::size_t>(row)];
    Q_EMIT gamesRequested({l.gameNumbers, l.foundSlots, query_});
    return;
  }
  // No row chosen: every game that plays on from the position, in database order.
  std::vector<std::pair<std::int32_t, std::int16_t>> all;
  for (const NextMoveLine& l : table_->lines) {
    for (std::size_t i = 0; i < l.gameNumbers.size(); ++i) {
      // Lines answered by the index carry no found slots, so a missing slot is -1 and numbers and
      // slots stay the same length.
      all.emplace_back(l.gameNumbers[i], i < l.foundSlots.size() ? l.foundSlots[i] : -1);
    }
  }
  // Pairs sort by game number first, which puts the games in database order.
  std::sort(all.begin(), all.end());
  ExplorerGames games;
  games.query = query_;
  for (const auto& [number, slot] : all) {
    games.numbers.push_back(number);
    games.foundSlots.push_back(slot);
  }
  Q_EMIT gamesRequested(games);
}

}  // namespace sorvi
