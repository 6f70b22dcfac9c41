// TForm1's board area: loading the artwork named by the settings, the 表示 menu's
// layout, colour and piece-set commands (fitting the window: main_window_fit.cpp).
#include <QLayout>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/board/ui/form_koma.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"

namespace sorvi {

namespace {

ColourSet ColourSetOf(int color) {
  return color == 1 ? ColourSet::kHighColour : ColourSet::kTwoFiftySix;
}

}  // namespace

void TForm1::ConnectBoard() {
  const auto layout = [this](QAction* item, LayoutSize size) {
    connect(item, &QAction::triggered, this, [this, size] { ChangeLayout(size); });
  };
  layout(menus_.smallLayout, LayoutSize::kSmall);
  layout(menus_.standardLayout, LayoutSize::kStandard);
  layout(menus_.largeLayout, LayoutSize::kLarge);
  connect(menus_.color256, &QAction::triggered, this, [this] { ChangeColour(0); });
  connect(menus_.highColor, &QAction::triggered, this, [this] { ChangeColour(1); });
  connect(menus_.pieceSet, &QAction::triggered, this, &TForm1::MENU_PieceSetClick);
  connect(menus_.fitWindow, &QAction::triggered, this, [this] { FitToWindow(true); });
  connect(board_, &BoardView::placementChanged, this, &TForm1::FollowBoardPlacement);
}

bool TForm1::LoadBoardArtwork() {
  ArtworkError error = board_->LoadPieceSet(settings_.shogi.koma);
  if (error == ArtworkError::kNone) error = board_->SetColourSet(ColourSetOf(settings_.form.color));
  if (error == ArtworkError::kNone) {
    if (settings_.form.fitWindow) {
      // Fitting starts from the window of the layout loaded.
      layout()->activate();
      FitToWindow(true);
    }
    return true;
  }
  messages_->Show(MessageKind::kError, ArtworkErrorMessage(error));
  return false;
}

void TForm1::ApplyBoardSettings() {
  ShowLayoutMenus(menus_, board_->Layout(), board_->FitsWindow());
  FitStatusBar();
  ShowColourChecks(menus_, settings_.form.color);
  controls_->Place(controls_->Codes());
  if (replay_) SyncReplayState();
  board_->RedrawAll();
  // The window takes the new layout's size now rather than at the next event.
  layout()->activate();
}

void TForm1::ReportArtworkError(ArtworkError error) {
  messages_->Show(MessageKind::kError, ArtworkErrorMessage(error));
  // The menus may have moved their check marks before the change failed.
  ShowLayoutMenus(menus_, board_->Layout(), board_->FitsWindow());
  ShowColourChecks(menus_, settings_.form.color);
  if (ArtworkErrorCloses(error)) {
    // Without a board the window cannot go on; it closes without the usual questions.
    dataError_ = true;
    closeTimer_.start();
  }
}

void TForm1::ChangeLayout(LayoutSize layout) {
  if (board_->FitsWindow()) {
    // A fixed layout ends fitting the window, also when it is the one being scaled.
    settings_.form.fitWindow = false;
    board_->SetFitToWindow(false);
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);
  }
  const ArtworkError error = board_->SetLayout(layout);
  if (error != ArtworkError::kNone) {
    ReportArtworkError(error);
    return;
  }
  settings_.shogi.koma = board_->PieceFile();
  ApplyBoardSettings();
}

void TForm1::ChangeColour(int color) {
  settings_.form.color = color;
  const ArtworkError error = board_->SetColourSet(ColourSetOf(color));
  if (error != ArtworkError::kNone) {
    ReportArtworkError(error);
    return;
  }
  ApplyBoardSettings();
}

void TForm1::MENU_PieceSetClick() {
  TFormKoma dialog(board_->PieceSets(), settings_.shogi.koma, programFolder_, *messages_, this);
  if (pieceSetDialogHook) {
    pieceSetDialogHook(dialog);
  } else {
    dialog.exec();
  }
  if (dialog.result() != QDialog::Accepted || dialog.SelectedIndex() < 0) return;
  const ArtworkError error = board_->SetPieceSet(dialog.SelectedIndex());
  if (error != ArtworkError::kNone) {
    ReportArtworkError(error);
    return;
  }
  settings_.shogi.koma = board_->PieceFile();
  ApplyBoardSettings();
}

}  // namespace sorvi
