/*
 * Builds procedural surface images with no shared state, so equal arguments give equal pixels. A
 * lattice hash feeds smooth value noise; Wood layers the noise into wavy stripes, bands and
 * fibres, and Cloth adds it to a fixed weave. Every pixel is the base colour scaled per channel by
 * a factor near one. Bevel rescales an existing image in place.
 */
#include "textures.h"

#include <algorithm>
#include <cmath>

namespace sorvi::artwork {

namespace {

double Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits, so results span 0..1 inclusive.
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth value noise in 0..1.
double Noise(double x, double y, std::uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  // Smoothstep weights make the slope zero at lattice points, hiding cell seams.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const double c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

int Clamp(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

QRgb Scale(const QColor& c, double f) {
  return qRgb(Clamp(c.red() * f), Clamp(c.green() * f), Clamp(c.blue() * f));
}

}  // namespace

QImage Wood(int width, int height, const WoodStyle& s) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Growth lines wander slowly sideways; fibres add fine streaks along the grain.
      const double wander = 9 * Noise(x * 0.01, y * 0.004, s.seed) + 3 * std::sin(y * 0.011);
      const double u = (x + wander) / s.stripeWidth;
      // Cubing narrows each sine crest into one dark ridge per stripeWidth pixels.
      const double ring = std::pow(0.5 + 0.5 * std::sin(u * 2 * M_PI), 3.0);
      const double band = Noise(x * 0.035, y * 0.002, s.seed + 7);
      const double fibre = Noise(x * 0.9, y * 0.03, s.seed + 13);
      // v runs 0..1.2; with grain 0.12 the factor falls from 1.054 at v 0 to 0.91 at v 1.2.
      const double v = 0.5 * ring * (0.6 + 0.8 * band) + 0.3 * fibre + 0.2 * band;
      line[x] = Scale(s.base, 1.0 + s.grain * (0.45 - v));
    }
  }
  return image;
}

QImage Cloth(int width, int height, QColor base, std::uint32_t seed) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Alternates ±0.03 in two-pixel runs along diagonals, plus 0.02 on a sparser second pattern.
      const double weave = ((x + y) % 4 < 2 ? 0.03 : -0.03) + ((x / 2 + y) % 3 == 0 ? 0.02 : 0);
      const double slub = 0.08 * (Noise(x * 0.05, y * 0.3, seed) - 0.5);
      line[x] = Scale(base, 1.0 + weave + slub + 0.04 * (Hash(x, y, seed) - 0.5));
    }
  }
  return image;
}

void Bevel(QImage& image, int depth, double strength) {
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int fromTopLeft = std::min(x, y);
      const int fromBottomRight = std::min(w - 1 - x, h - 1 - y);
      double f = 1.0;
      // Ties go to shading, so mixed corners split along the diagonal; depth 0 skips both branches
      // and never divides. With depth 4 and strength 0.2, a bottom-row pixel gets 0.8, and one a
      // pixel below the top gets 1.105.
      if (fromBottomRight < depth && fromBottomRight <= fromTopLeft) {
        f = 1.0 - strength * (depth - fromBottomRight) / depth;
      } else if (fromTopLeft < depth) {
        f = 1.0 + strength * 0.7 * (depth - fromTopLeft) / depth;
      }
      const QColor c = QColor::fromRgb(line[x]);
      line[x] = Scale(c, f);
    }
  }
}

}  // namespace sorvi::artwork
