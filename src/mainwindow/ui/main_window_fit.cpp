// TForm1's window size: the fixed size of a layout, with the status bar inside the
// layout's client area, or fitting the window, where the board view scales with it.
#include <QFont>
#include <QLayout>
#include <QStatusBar>

#include "mainwindow/board/ui/board_view.h"
#include "mainwindow/ui/board_controls.h"
#include "mainwindow/ui/main_window.h"

namespace sorvi {

namespace {

// Small enough for the status bar's height in every layout.
constexpr int kStatusFontPixels = 12;

}  // namespace

void TForm1::FitToWindow(bool fit) {
  settings_.form.fitWindow = fit;
  if (fit != board_->FitsWindow()) {
    if (fit) {
      // The window keeps its size and becomes resizable; the view takes what is left.
      const QSize keep = size();
      layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      board_->SetFitToWindow(true);
      resize(keep);
    } else {
      board_->SetFitToWindow(false);
      layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
  }
  ApplyBoardSettings();
}

// The view changed its artwork or scale (the window was resized while fitted): the
// controls follow, and the piece file in use is the one remembered.
void TForm1::FollowBoardPlacement() {
  if (!board_->PieceFile().empty()) settings_.shogi.koma = board_->PieceFile();
  controls_->Place(controls_->Codes());
  if (board_->FitsWindow()) ShowLayoutMenus(menus_, board_->Layout(), true);
}

void TForm1::FitStatusBar() {
  QStatusBar* bar = statusBar();
  QFont font = bar->font();
  font.setPixelSize(kStatusFontPixels);
  bar->setFont(font);
  bar->setFixedHeight(board_->Placement().statusHeight);
  bar->setSizeGripEnabled(board_->FitsWindow());
}

}  // namespace sorvi
