// TForm1's mate solver: slot 11 in replay and button 11 in position editing choose the
// king, check the position and start the search on its worker; TumeTimer polls for the
// end, the board and list come back, and a found mate is shown move by move.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/startup_rules.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/form_tume.h"
#include "mainwindow/ui/main_window.h"
#include "mainwindow/ui/mate_line_dialog.h"
#include "matesolver/mate_line.h"
#include "matesolver/mate_line_record.h"
#include "matesolver/tume_position_check.h"

namespace sorvi {

namespace {

constexpr int kTumeTimerMs = 200;

// The small window beside the board while a search runs: its 中止 button ends the search
// at once (the library polls its stop flag while it searches).
QDialog* OpenRunningWindow(QWidget* parent, const std::function<void()>& stop) {
  auto* window = new QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("TumeRunningWindow"));
  window->setWindowTitle(QString::fromUtf8(u8"詰め確認"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(new QLabel(QString::fromUtf8(u8"詰将棋を思考中です")));
  auto* button = new QPushButton(QString::fromUtf8(u8"中止"));
  button->setObjectName(QStringLiteral("TumeStopButton"));
  layout->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, window, [stop] { stop(); });
  // Closing it by its frame asks for the same.
  QObject::connect(window, &QDialog::rejected, window, [stop] { stop(); });
  return window;
}

void CloseRunningWindow(QWidget* parent) {
  if (auto* window = parent->findChild<QDialog*>(QStringLiteral("TumeRunningWindow"))) {
    window->setObjectName(QString());
    window->disconnect();
    window->close();
  }
}

}  // namespace

void TForm1::ConnectMateSolver() {
  tumeTimer_.setInterval(kTumeTimerMs);
  connect(&tumeTimer_, &QTimer::timeout, this, &TForm1::TumeTimerTimer);
  hooks.mateSolver = [this] { StartMateSolver(); };
  hooks.stopMateSolver = [this] {
    if (mateSolver_) mateSolver_->Cancel();
  };
}

// Places a dialog at the right edge of the window, just above the operation buttons.
void TForm1::PlaceAboveButtons(QWidget& dialog) {
  dialog.adjustSize();
  int buttonsTop = controls_->Button(1)->mapToGlobal(QPoint(0, 0)).y();
  for (int slot = 2; slot <= kOperationButtons; ++slot) {
    buttonsTop = std::min(buttonsTop, controls_->Button(slot)->mapToGlobal(QPoint(0, 0)).y());
  }
  const QRect frame = frameGeometry();
  const QSize size = dialog.frameGeometry().size();
  dialog.move(frame.right() + 1 - size.width(), std::max(frame.top(), buttonsTop - size.height()));
}

void TForm1::StartMateSolver() {
  if (!replay_ || !kifData_) return;
  // The record exists from the first activation on and stays until the window closes.
  if (!mateSolver_) {
    mateSolver_ = std::make_unique<MateSolverBridge>(
        *kifData_, *messages_, TumeLibraryPath(programFolder_), [this](std::function<void()> call) {
          // The answer runs on the window thread; none arrives once the window is gone.
          QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        });
  }
  if (mateSolver_->Solving()) return;
  ReturnCarriedPiece();
  StopAutomaticReplay();
  SetMateSolverRunning(true);  // slot 11 shows the running face while the dialog is open
  const MateOrigin origin =
      mode_ == kModePositionEditing ? MateOrigin::kPositionEditing : MateOrigin::kReplay;
  const TumeChoice choice = mateSolver_->Park(origin);
  TFormTume dialog(choice, this);
  PlaceAboveButtons(dialog);
  if (tumeDialogHook) {
    tumeDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted || dialog.ChosenRow() < 0) {
    mateSolver_->Unpark();
    SetMateSolverRunning(false);
    return;
  }
  mateTarget_ = TargetOfRow(dialog.ChosenRow());
  // The target king's own checks come first, in Start.
  kifData_->RebuildBoard();
  if (CountTargetKings(kifData_->pos, mateTarget_) == 1) {
    if (const std::optional<std::string> refusal =
            TumePositionRefusal(kifData_->pos, mateTarget_)) {
      messages_->Show(MessageKind::kWarning, *refusal);
      mateSolver_->Unpark();
      SetMateSolverRunning(false);
      return;
    }
  }
  if (mateSolver_->Start(mateTarget_, NormalizeTumeTesu(settings_.shogi.tumeTesu)) !=
      TumeStart::kSearching) {
    SetMateSolverRunning(false);
    return;
  }
  setCursor(Qt::BusyCursor);
  controls_->Button(slot::kMateSolver)->setCursor(Qt::ArrowCursor);
  controls_->MoveList()->setEnabled(false);
  tumeTimer_.start();
  QDialog* running = OpenRunningWindow(this, [this] {
    if (!mateSolver_ || !mateSolver_->Solving()) return;
    mateSolver_->Cancel();
    TumeTimerTimer();  // answered now rather than at the next poll
  });
  running->show();
  PlaceAboveButtons(*running);
}

void TForm1::TumeTimerTimer() {
  if (closed_ || !kifData_) {  // closing: the worker is told to stop, the record is gone
    tumeTimer_.stop();
    CloseRunningWindow(this);
    mateSolver_->FinishForExit();
    return;
  }
  mateSolver_->SetTumeTesu(NormalizeTumeTesu(settings_.shogi.tumeTesu));
  if (!mateSolver_->Finished()) return;
  tumeTimer_.stop();
  CloseRunningWindow(this);
  SetMateSolverRunning(false);
  const TumePoll outcome = mateSolver_->Poll();  // the message, then the record restored
  ShowRecordPosition();
  controls_->MoveList()->setEnabled(true);
  unsetCursor();
  if (outcome == TumePoll::kFound) ShowMateLine();
}

void TForm1::ShowMateLine() {
  const TumeAnswer& answer = mateSolver_->Answer();
  const Side attacker = mateTarget_ == kTargetSide1 ? 2 : 1;
  const Position start = kifData_->pos;
  const std::vector<std::string> texts =
      MateLineTexts(BuildSolverBoard(start), attacker, answer.line);
  if (texts.empty()) return;
  const std::vector<std::string> codes(
      answer.line.begin(), answer.line.begin() + static_cast<std::ptrdiff_t>(texts.size()));
  MateLineDialog dialog(answer.depth, texts, this);
  connect(&dialog, &MateLineDialog::plyShown, this, [this, &start, &codes](int plies) {
    const std::unique_ptr<TKifData> line = MateLineRecord(start, mateTarget_, codes, plies);
    line->flipped = kifData_->flipped;
    board_->ShowPosition(*line);
    board_->MarkLastMove(*line);
  });
  dialog.MoveList()->setCurrentRow(dialog.MoveList()->count() - 1);  // the mated king
  PlaceAboveButtons(dialog);
  if (mateLineDialogHook) {
    mateLineDialogHook(dialog);
  } else {
    dialog.exec();
  }
  ShowRecordPosition();
}

// The record's own position again, framed as the mode frames it.
void TForm1::ShowRecordPosition() {
  board_->ShowPosition(*kifData_);
  if (mode_ == kModeReplay) board_->MarkLastMove(*kifData_);
}

}  // namespace sorvi
