// The controls the main window lays over the board view: the move list and the twelve
// operation buttons, placed where the view's layout puts them and drawn with the
// button faces of the loaded artwork. They report presses as intent only.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QObject>
#include <array>

#include "mainwindow/board/window_layout.h"

class QLabel;
class QListWidget;

namespace sorvi {

class BoardView;

// The function codes (button bitmap rows) of slots 1..12 in replay mode.
inline constexpr std::array<int, kOperationButtons> kReplayButtonCodes = {0, 1, 2, 10, 8,  23,
                                                                          9, 6, 7, 11, 20, 5};
inline constexpr int kTurnBoardSlot = 8;

// One operation button: a picture from the button bitmap, normal or pressed.
class OperationButton : public QAbstractButton {
  Q_OBJECT
 public:
  OperationButton(int slot, QWidget* parent);
  int Slot() const { return slot_; }
  void SetFaces(QImage normal, QImage pressed);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int slot_;
  QImage normal_, pressed_;
};

class BoardControls : public QObject {
  Q_OBJECT
 public:
  // The controls become children of the view.
  explicit BoardControls(BoardView& view);

  // Moves and resizes everything for the view's current layout and artwork, showing
  // each button with the face of its function code.
  void Place(const std::array<int, kOperationButtons>& codes = kReplayButtonCodes);

  QListWidget* MoveList() const { return moveList_; }
  OperationButton* Button(int slot) const { return buttons_[static_cast<std::size_t>(slot - 1)]; }

 Q_SIGNALS:
  void operationRequested(int slot);

 private:
  BoardView& view_;
  QListWidget* moveList_;
  QLabel* listLabel_;
  std::array<OperationButton*, kOperationButtons> buttons_{};
};

}  // namespace sorvi
