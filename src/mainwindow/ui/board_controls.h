// The controls the main window lays over the board view: the move list with its label
// and the twelve operation buttons, placed where the view's layout puts them and drawn
// with the button faces of the loaded artwork. They report presses as intent only.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QObject>
#include <array>

#include "mainwindow/board/window_layout.h"
#include "mainwindow/replay/operation_buttons.h"

class QLabel;
class QListWidget;

namespace sorvi {

class BoardView;

inline constexpr int kTurnBoardSlot = slot::kTurnBoard;

// One operation button: a picture from the button bitmap, normal or pressed. The mouse
// is reported as it goes down and up; the window decides the face.
class OperationButton : public QAbstractButton {
  Q_OBJECT
 public:
  OperationButton(int slot, QWidget* parent);
  int Slot() const { return slot_; }
  void SetFaces(QImage normal, QImage pressed);
  void SetPressed(bool pressed);
  bool Pressed() const { return pressed_; }
  QSize sizeHint() const override;

 Q_SIGNALS:
  void mouseDown();
  void mouseUp(bool inside);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int slot_;
  bool pressed_ = false;
  QImage normal_, pressedFace_;
};

class BoardControls : public QObject {
  Q_OBJECT
 public:
  // The controls become children of the view.
  explicit BoardControls(BoardView& view);

  // Moves and resizes everything for the view's current layout and artwork, showing
  // each button with the face of its function code.
  void Place(const ButtonCodes& codes = kReplayButtonCodes);
  // Button faces for another mode or state (pressed: latched or held down).
  void ShowFaces(const ButtonCodes& codes, const std::array<bool, kOperationButtons>& pressed);
  const ButtonCodes& Codes() const { return codes_; }
  void SetListLabel(const QString& text);

  QListWidget* MoveList() const { return moveList_; }
  QLabel* ListLabel() const { return listLabel_; }
  OperationButton* Button(int slot) const { return buttons_[static_cast<std::size_t>(slot - 1)]; }

 Q_SIGNALS:
  // A button went down; it came up inside or outside itself. A click made by the
  // program (QAbstractButton::click) is both.
  void buttonDown(int slot);
  void buttonUp(int slot, bool inside);
  void listLabelClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BoardView& view_;
  QListWidget* moveList_;
  QLabel* listLabel_;
  std::array<OperationButton*, kOperationButtons> buttons_{};
  ButtonCodes codes_ = kReplayButtonCodes;
};

}  // namespace sorvi
