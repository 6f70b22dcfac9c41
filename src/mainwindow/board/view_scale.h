// Fitting a layout's picture into a board view of any size ("fit to window"): one factor
// for both axes so that squares stay square, the picture centred in the spare room. The
// picture is always drawn in its layout's own pixels; this maps between the two.
#pragma once

#include "mainwindow/board/board_geometry.h"
#include "mainwindow/board/window_layout.h"

namespace sorvi {

struct ViewScale {
  double factor = 1.0;
  int left = 0;  // where the picture's top-left corner falls in the view
  int top = 0;

  // The layout pixel under a point of the view (a mouse position).
  Pixel ToLayout(double x, double y) const;
  // A layout rectangle in view pixels; neighbouring rectangles stay edge to edge.
  LayoutRect ToView(const LayoutRect& r) const;
  bool IsIdentity() const { return factor == 1.0 && left == 0 && top == 0; }
  friend bool operator==(const ViewScale&, const ViewScale&) = default;

 private:
  int Edge(int layoutEdge) const;
};

// The largest picture that fits the view, centred.
ViewScale FitPicture(int viewWidth, int viewHeight, int pictureWidth, int pictureHeight);

// The layout whose artwork a fitted view draws: standard, or large once the view's device
// pixels (view size × devicePixelRatio) exceed the standard picture, so that the bitmaps
// are shrunk rather than blown up.
LayoutSize FitLayoutFor(int viewWidth, int viewHeight, double devicePixelRatio,
                        bool largeAvailable);

}  // namespace sorvi
