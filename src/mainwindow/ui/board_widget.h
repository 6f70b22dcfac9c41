// Draws a position: board, grid, star points, coordinates, pieces and both hands.
#pragma once

#include <QWidget>

#include "model/position.h"

namespace sorvi {

class BoardWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BoardWidget(QWidget* parent = nullptr);
  void SetPosition(const Position& position);
  QSize sizeHint() const override { return {760, 620}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Position position_;
};

}  // namespace sorvi
