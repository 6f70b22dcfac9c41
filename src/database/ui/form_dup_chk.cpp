/*
 * Builds the condition dialog for the duplicate-game search and runs that search, and the
 * keyboard-only searches, from it. OkBtnClick turns the nine check boxes into criteria, has the
 * host reopen the database, and runs the search through WhileHidden; RunCuriosity does the same
 * for the other searches. A search with hits fills the game list, sets hits_ and accepts the
 * dialog; without hits the dialog stays open. Keys reach HandleKey through the filter on every
 * child and through keyPressEvent; its flags kept between presses make some searches need two keys
 * in order.
 */
#include "database/ui/form_dup_chk.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "database/database_files.h"
#include "database/file_messages.h"
#include "model/no_progress.h"
#include "model/sjis.h"

namespace sorvi {

namespace {

// Turns the Shift-JIS caption and prompt texts into QString for the move-count input dialog.
QString FromSjis(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

// The exact modifier sets that start searches; HandleKey compares with ==, so holding one more
// modifier means no match.
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// Bare modifier presses leave HandleKey before its flags are touched, so pressing Shift or Ctrl
// alone between the two keys of a sequence doesn't break it.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

TFormDupChk::TFormDupChk(DatabaseState& state, UserMessages& messages, DupChkHost host,
                         QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), host_(std::move(host)) {
  setObjectName("TFormDupChk");
  setWindowTitle(QString::fromUtf8(u8"重複棋譜検索-条件設定"));
  const char8_t* const kBoxTexts[kBoxCount] = {u8"対局者", u8"対局日",       u8"勝敗",
                                               u8"棋戦名", u8"局",           u8"戦形",
                                               u8"手合い", u8"棋譜（手順）", u8"最終図"};
  auto* grid = new QGridLayout;
  for (int b = 0; b < kBoxCount; ++b) {
    boxes_[b] = new QCheckBox(QString::fromUtf8(kBoxTexts[b]), this);
    // Texts are in Box order, three to a row: b = 7 (kMoves) lands in row 2, column 1.
    grid->addWidget(boxes_[b], b / 3, b % 3);
  }
  // Only the players box starts checked.
  boxes_[kPlayers]->setChecked(true);
  // Only the four boxes that feed SecondaryFieldsEnabled re-run ApplyEnabling; clicked comes from
  // the user, not from setChecked.
  for (const Box b : {kPlayers, kDate, kMoves, kFinalPosition}) {
    connect(boxes_[b], &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
  }
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  // As the default button, OK takes Enter unless HandleKey has used the key first.
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8(u8"ｷｬﾝｾﾙ"), this);
  connect(ok_, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(
      new QLabel(QString::fromUtf8(u8"重複棋譜検索のチェック項目を指定して下さい。"), this));
  column->addWidget(
      new QLabel(QString::fromUtf8(u8"（不要項目はチェックをはずして下さい）"), this));
  column->addLayout(grid);
  column->addLayout(buttons);
  // The dialog sees every key before its controls do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Enables or disables the five secondary boxes together; their checked state is left as it is, and
// Criteria reads it whether or not a box is enabled.
void TFormDupChk::ApplyEnabling() {
  const bool enabled =
      SecondaryFieldsEnabled(boxes_[kPlayers]->isChecked(), boxes_[kDate]->isChecked(),
                             boxes_[kMoves]->isChecked(), boxes_[kFinalPosition]->isChecked());
  for (const Box b : {kResult, kTournament, kGameInMatch, kOpening, kHandicap}) {
    boxes_[b]->setEnabled(enabled);
  }
}

DuplicateCriteria TFormDupChk::Criteria() const {
  DuplicateCriteria c;
  // The one players box stands for both sente and gote.
  c.sente = c.gote = boxes_[kPlayers]->isChecked();
  c.date = boxes_[kDate]->isChecked();
  c.result = boxes_[kResult]->isChecked();
  c.tournament = boxes_[kTournament]->isChecked();
  c.gameInMatch = boxes_[kGameInMatch]->isChecked();
  c.opening = boxes_[kOpening]->isChecked();
  c.handicap = boxes_[kHandicap]->isChecked();
  c.moves = boxes_[kMoves]->isChecked();
  c.finalPosition = boxes_[kFinalPosition]->isChecked();
  return c;
}

// beeps_ counts only the messages shown with a beep.
void TFormDupChk::Say(const std::string& sjis, bool beep) {
  if (beep) {
    ++beeps_;
    QApplication::beep();
  }
  messages_.Show(MessageKind::kInformation, sjis);
}

template <typename Search>
auto TFormDupChk::WhileHidden(Search search) {
  // QDialog::hide would end the running exec(): only the window goes.
  QWidget::setVisible(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  NoProgress none;
  // Without a host panel the search reports to a local NoProgress that lives only for this call.
  auto result = search(host_.panel != nullptr ? *host_.panel : static_cast<Progress&>(none));
  if (host_.hidePanel) host_.hidePanel();
  QApplication::restoreOverrideCursor();
  // The window comes back whatever the search found, read failures included.
  show();
  return result;
}

void TFormDupChk::OkBtnClick() {
  const DuplicateCriteria criteria = Criteria();
  // With no box checked nothing is searched and the message comes without a beep.
  if (!criteria.Any()) {
    Say(kChooseDuplicateFieldsMessage, false);
    return;
  }
  // If the host cannot reopen the database the dialog stays open with no search run.
  if (host_.reopenDatabase && !host_.reopenDatabase()) return;
  // Every search disarms the character keys, so Ctrl+Alt+T must be pressed again before O or a
  // digit acts.
  charactersArmed_ = false;
  DuplicateSearchResult found =
      WhileHidden([&](Progress& panel) { return FindDuplicateGames(state_, criteria, panel); });
  // On a read failure the error names the .kif next to the .idx; the list is untouched and the
  // dialog stays open.
  if (found.readFailed) {
    ShowReadError(messages_, SiblingPath(state_.idxPath, ext::kKif));
    return;
  }
  // Running out of memory is reported, but whatever sets were found are still used below.
  if (found.outOfMemory) Say(kSearchOutOfMemoryMessage, true);
  if (found.sets == 0) {
    Say(kNoDuplicatesMessage, true);
    return;
  }
  // The list gets the games, while hits_ counts the sets they form.
  state_.gameList = std::move(found.games);
  hits_ = found.sets;
  Say(DuplicatesFoundMessage(found.sets), true);
  accept();
}

void TFormDupChk::RunCuriosity(CuriositySearch search, int moveCount) {
  charactersArmed_ = false;
  CuriositySearchResult found = WhileHidden(
      [&](Progress& panel) { return RunCuriositySearch(search, state_, moveCount, panel); });
  if (found.readFailed) {
    ShowReadError(messages_, SiblingPath(state_.idxPath, ext::kKif));
    return;
  }
  for (const std::string& message : CuriosityMessages(search, found)) Say(message, true);
  // The count is taken before the hits are moved into ListHits.
  const auto count = static_cast<std::int64_t>(found.hits.size());
  // Accepted only when ListHits says it listed the hits; otherwise hits_ keeps the value of the
  // last search that had hits.
  if (ListHits(state_, std::move(found.hits))) {
    hits_ = count;
    accept();
  }
}

void TFormDupChk::AskMoveCount(const QString& typed) {
  QInputDialog input(this);
  input.setObjectName("TFormInput");
  input.setWindowTitle(FromSjis(kMoveCountCaption));
  input.setLabelText(FromSjis(kMoveCountPrompt));
  input.setInputMode(QInputDialog::TextInput);
  // The prompt starts with the "-" or digit that opened it.
  input.setTextValue(typed);
  // The dialog selects its text when it shows; the user goes on typing after the
  // character that opened it.
  QTimer::singleShot(0, &input, [&input] {
    // end(false) moves the cursor to the end without selecting, so the selection made on showing
    // is dropped.
    if (auto* edit = input.findChild<QLineEdit*>()) edit->end(false);
  });
  // Cancelling disarms the character keys; an accepted entry leaves that to RunCuriosity.
  if (input.exec() != QDialog::Accepted) {
    charactersArmed_ = false;
    return;
  }
  // Text that ParseMoveCount rejects runs no search and shows nothing, and the character keys stay
  // armed.
  const std::optional<int> n = ParseMoveCount(input.textValue().toStdString());
  if (n) RunCuriosity(CuriositySearch::kMoveCount, *n);
}

bool TFormDupChk::HandleKey(QKeyEvent* event) {
  const int key = event->key();
  if (IsModifierKey(key)) return false;
  // Only these four modifiers count; others, such as the keypad flag, are masked off so they don't
  // spoil the comparisons.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                           Qt::AltModifier | Qt::MetaModifier);
  const bool ctrlShift = mods == kCtrlShift;
  // Each non-modifier press stores whether it was Ctrl+Shift+K and gets back the previous press's
  // flag: K then H gives afterK true on the H press, but K, X, H does not, because X cleared it.
  const bool afterK = std::exchange(afterCtrlShiftK_, ctrlShift && key == Qt::Key_K);
  const bool afterT = std::exchange(afterCtrlShiftT_, ctrlShift && key == Qt::Key_T);
  if (ctrlShift && key == Qt::Key_S) {
    RunCuriosity(CuriositySearch::kRepetition, 0);
    return true;
  }
  if (ctrlShift && afterK && key == Qt::Key_H) {
    RunCuriosity(CuriositySearch::kPiecePillar, 0);
    return true;
  }
  if (ctrlShift && afterT && key == Qt::Key_M) {
    RunCuriosity(CuriositySearch::kNoHandEnd, 0);
    return true;
  }
  // K and T themselves are swallowed; they only prime the next press.
  if (ctrlShift && (key == Qt::Key_K || key == Qt::Key_T)) return true;
  if (mods == kCtrlAlt && key == Qt::Key_T) {
    charactersArmed_ = true;
    return true;
  }
  // Once armed, plain characters are looked at (Shift is allowed); Ctrl or Alt chords go on to the
  // controls.
  if (!charactersArmed_ || (mods & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QString text = event->text();
  if (text == QStringLiteral("O") || text == QStringLiteral("o")) {
    RunCuriosity(CuriositySearch::kKingCapture, 0);
    return true;
  }
  // A minus or one digit opens the move-count prompt instead of searching at once.
  if (text == QStringLiteral("-") || (text.size() == 1 && text[0].isDigit())) {
    AskMoveCount(text);
    return true;
  }
  return false;
}

// Works only while the dialog is visible, so no key starts a search while the window is hidden
// during another one.
bool TFormDupChk::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && isVisible() &&
      HandleKey(static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Covers keys sent to the dialog itself, which has no filter of its own installed.
void TFormDupChk::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event)) return;
  QDialog::keyPressEvent(event);
}

}  // namespace sorvi
