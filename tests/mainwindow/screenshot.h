// Screenshots for the documentation: kept only when SORVI_SCREENSHOT_DIR names a folder,
// and reduced to 256 colours so that the committed pictures stay small.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>
#include <algorithm>
#include <numeric>
#include <vector>

namespace sorvi::testing {

// The 256 most frequent colours (at 5 bits a channel), each pixel mapped to the nearest:
// keeps the committed pictures small without the banding of a fixed palette.
inline QImage Palettised(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const auto bin = [](QRgb c) {
    return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3;
  };
  std::vector<int> count(1 << 15, 0);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++count[bin(image.pixel(x, y))];
  }
  std::vector<int> order(count.size());
  std::iota(order.begin(), order.end(), 0);
  std::partial_sort(order.begin(), order.begin() + 256, order.end(),
                    [&](int a, int b) { return count[a] > count[b]; });
  QVector<QRgb> palette;
  for (int i = 0; i < 256 && count[order[i]] > 0; ++i) {
    const int b = order[i];
    palette.push_back(qRgb((b >> 10) << 3 | 4, ((b >> 5) & 31) << 3 | 4, (b & 31) << 3 | 4));
  }
  std::vector<int> nearest(count.size(), -1);
  QImage out(image.size(), QImage::Format_Indexed8);
  out.setColorTable(palette);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      int& n = nearest[bin(c)];
      if (n < 0) {
        int best = 1 << 30;
        for (int i = 0; i < palette.size(); ++i) {
          const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                    db = qBlue(c) - qBlue(palette[i]);
          if (dr * dr + dg * dg + db * db < best) {
            best = dr * dr + dg * dg + db * db;
            n = i;
          }
        }
      }
      out.setPixel(x, y, static_cast<uint>(n));
    }
  }
  return out;
}

// Keeps the picture as an 8-bit PNG when SORVI_SCREENSHOT_DIR names a folder.
inline void SaveScreenshot(const QImage& image, const char* name) {
  if (const QByteArray dir = qgetenv("SORVI_SCREENSHOT_DIR"); !dir.isEmpty()) {
    Palettised(image).save(QString::fromUtf8(dir) + "/" + name + ".png", "PNG", 9);
  }
}

}  // namespace sorvi::testing
