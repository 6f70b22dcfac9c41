// The evaluation of every move of an analysed game as a line graph (sente's view, sente
// up), mistakes marked with red dots, the shown move with a bar; a click picks a move.
#pragma once

#include <QWidget>

#include <vector>

namespace sorvi {

class EvalGraph : public QWidget {
  Q_OBJECT

 public:
  explicit EvalGraph(QWidget* parent = nullptr);
  // values[k]: centipawns after move k + 1; mistakes[k] marks move k + 1.
  void SetValues(std::vector<int> values, std::vector<bool> mistakes);
  void SetCurrentPly(int ply);
  const std::vector<int>& Values() const { return values_; }
  // The move under x (1..n), 0 when there are none.
  int PlyAt(int x) const;
  QSize sizeHint() const override { return {320, 120}; }

 Q_SIGNALS:
  void plyClicked(int ply);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<int> values_;
  std::vector<bool> mistakes_;
  int current_ = 0;
};

}  // namespace sorvi
