#include "engines/ui/eval_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sorvi {

namespace {

// Beyond this the game is decided; mates would flatten everything else.
constexpr int kGraphRange = 2000;

}  // namespace

EvalGraph::EvalGraph(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(90);
  setObjectName(QStringLiteral("evalGraph"));
}

void EvalGraph::SetValues(std::vector<int> values, std::vector<bool> mistakes) {
  values_ = std::move(values);
  mistakes_ = std::move(mistakes);
  mistakes_.resize(values_.size(), false);
  update();
}

void EvalGraph::SetCurrentPly(int ply) {
  if (ply == current_) return;
  current_ = ply;
  update();
}

int EvalGraph::PlyAt(int x) const {
  const int n = static_cast<int>(values_.size());
  if (n == 0 || width() <= 1) return 0;
  const double step = static_cast<double>(width() - 1) / std::max(n, 1);
  return std::clamp(static_cast<int>(x / step) + 1, 1, n);
}

void EvalGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  const int h = height() - 1;
  const double mid = h / 2.0;
  p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
  p.drawLine(0, static_cast<int>(mid), width(), static_cast<int>(mid));
  const int n = static_cast<int>(values_.size());
  if (n == 0) return;
  const double step = static_cast<double>(width() - 1) / n;
  const auto xOf = [&](int k) { return step * (k + 0.5); };
  const auto yOf = [&](int v) {
    return mid - mid * std::clamp(v, -kGraphRange, kGraphRange) / static_cast<double>(kGraphRange);
  };
  if (current_ >= 1 && current_ <= n) {
    p.fillRect(QRectF(xOf(current_ - 1) - step / 2, 0, std::max(step, 2.0), h + 1),
               QColor(255, 240, 180));
  }
  QPainterPath path;
  path.moveTo(xOf(0), yOf(values_[0]));
  for (int k = 1; k < n; ++k) path.lineTo(xOf(k), yOf(values_[static_cast<std::size_t>(k)]));
  p.setPen(QPen(QColor(30, 80, 200), 2));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::red);
  for (int k = 0; k < n; ++k) {
    if (mistakes_[static_cast<std::size_t>(k)]) p.drawEllipse(QPointF(xOf(k), yOf(values_[static_cast<std::size_t>(k)])), 4, 4);
  }
}

void EvalGraph::mousePressEvent(QMouseEvent* event) {
  const int ply = PlyAt(static_cast<int>(event->position().x()));
  if (ply > 0) Q_EMIT plyClicked(ply);
}

}  // namespace sorvi
