// Windows bitmap files (.bmp) of 1, 4 or 8 bits per pixel with their colour tables:
// the diagram bitmaps and the phone pictures. The bytes are laid out field by field,
// little-endian, bottom row first, each row padded to a multiple of four bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvi {

inline constexpr std::size_t kBmpFileHeaderSize = 2 + 4 + 2 + 2 + 4;  // BITMAPFILEHEADER
inline constexpr std::size_t kBmpInfoHeaderSize =
    4 + 4 + 4 + 2 + 2 + 4 + 4 + 4 + 4 + 4 + 4;  // BITMAPINFOHEADER
static_assert(kBmpFileHeaderSize == 14);
static_assert(kBmpInfoHeaderSize == 40);

// The resolution written into every file: the 96 dots per inch the fonts are sized for.
inline constexpr std::int32_t kBmpPixelsPerMeter = 3780;

struct BmpColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const BmpColour&) const = default;
};

// The colour table of a depth: 1 bit black and white; 4 bits the sixteen standard
// colours (black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime,
// yellow, blue, fuchsia, aqua, white); 8 bits the first fifteen of those, a 6 x 6 x 6
// colour cube, 24 greys and white. Black is always entry 0 and white the last entry.
// Empty for any other depth.
std::vector<BmpColour> StandardPalette(int bitsPerPixel);

// The colour-depth setting (1 two colours, 2 sixteen, 3 256) as bits per pixel; an
// unknown value as sixteen colours.
int BitsPerPixelOfColourSetting(int colour);

// An image as indexes into its depth's standard palette, top row first.
struct BmpImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 4;
  std::vector<std::uint8_t> pixels;  // width * height entries

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The entry of the standard palette nearest to a colour (least squared distance; the
// lower entry on a tie).
std::uint8_t NearestPaletteIndex(int bitsPerPixel, BmpColour colour);

std::size_t BmpRowBytes(int width, int bitsPerPixel);
std::size_t BmpFileSize(int width, int height, int bitsPerPixel);

// The whole file. Empty when the depth is not 1, 4 or 8, a side is not positive, the
// pixel count does not match or an index lies outside the palette.
std::string EncodeBmp(const BmpImage& image);

// Writes the file beside `path` (a file-system path) and renames it into place; false
// when the image cannot be encoded or the file not written.
bool WriteBmpFile(const std::string& path, const BmpImage& image);

}  // namespace sorvi
