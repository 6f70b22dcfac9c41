#include "mainwindow/board/view_scale.h"

#include <algorithm>
#include <cmath>

namespace sorvi {

namespace {

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Pixel ViewScale::ToLayout(double x, double y) const {
  return {static_cast<int>(std::floor((x - left) / factor)),
          static_cast<int>(std::floor((y - top) / factor))};
}

// The first view pixel whose centre lies at or after a layout edge, so that a view pixel
// belongs to exactly the layout rectangle that ToLayout finds under it.
int ViewScale::Edge(int layoutEdge) const {
  return static_cast<int>(std::ceil(layoutEdge * factor - 0.5));
}

LayoutRect ViewScale::ToView(const LayoutRect& r) const {
  const int x0 = left + Edge(r.left), y0 = top + Edge(r.top);
  const int x1 = left + Edge(r.left + r.width), y1 = top + Edge(r.top + r.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

ViewScale FitPicture(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight) {
  if (viewWidth <= 0 || viewHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  const double factor = std::min(static_cast<double>(viewWidth) / pictureWidth,
                                 static_cast<double>(viewHeight) / pictureHeight);
  // The spare room goes to both sides; the scaled picture never reaches past the view.
  const int width = std::min(viewWidth, Round(pictureWidth * factor));
  const int height = std::min(viewHeight, Round(pictureHeight * factor));
  return {factor, (viewWidth - width) / 2, (viewHeight - height) / 2};
}

LayoutSize FitLayoutFor(int viewWidth, int viewHeight, double devicePixelRatio,
                        bool largeAvailable) {
  if (!largeAvailable) return LayoutSize::kStandard;
  const WindowLayout& standard = WindowLayoutOf(LayoutSize::kStandard);
  const ViewScale s =
      FitPicture(viewWidth, viewHeight, standard.clientWidth, standard.ViewHeight());
  return s.factor * std::max(devicePixelRatio, 1.0) > 1.0 ? LayoutSize::kLarge
                                                          : LayoutSize::kStandard;
}

}  // namespace sorvi
