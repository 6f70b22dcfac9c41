// Surfaces of the artwork: wood for the board and the stands, cloth and lacquer for the
// move list and the operation panel. Every picture is the same for the same seed.
#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

namespace sorvi::artwork {

struct WoodStyle {
  QColor base;
  double grain = 0.12;     // depth of the grain stripes
  double stripeWidth = 6;  // pixels between growth lines
  std::uint32_t seed = 1;
};

// Straight-grained wood with the grain running from top to bottom.
QImage Wood(int width, int height, const WoodStyle& style);
// Fine woven cloth.
QImage Cloth(int width, int height, QColor base, std::uint32_t seed);
// Lights the top and left edges and shades the bottom and right ones.
void Bevel(QImage& image, int depth, double strength);

}  // namespace sorvi::artwork
