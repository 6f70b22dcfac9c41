/*
 * Builds the standard colour tables of 1, 4 and 8-bit bitmaps and encodes an indexed image into
 * the bytes of a Windows bitmap file. EncodeBmp checks the image against its depth's palette,
 * writes both headers and the colour table through the little-endian ByteWriter, then packs the
 * pixel rows; WriteBmpFile hands those bytes to ReplaceFileContents. BmpRowBytes and BmpFileSize
 * compute the same sizes EncodeBmp writes, so a caller can know a file's length without encoding
 * it.
 */
#include "printing/bmp_file.h"

#include <array>
#include <limits>
#include <span>

#include "database/database_files.h"

namespace sorvi {

namespace {

constexpr std::array<BmpColour, 16> kSixteenColours{{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// The sixteen colours minus white give 15 entries, the 6 x 6 x 6 cube adds 216 to reach 231, the
// greys fill up to 255 and white makes the 256th.
std::vector<BmpColour> TwoHundredFiftySixColours() {
  std::vector<BmpColour> palette(kSixteenColours.begin(), kSixteenColours.end() - 1);
  constexpr std::array<std::uint8_t, 6> kLevels{0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
  for (std::uint8_t r : kLevels) {
    for (std::uint8_t g : kLevels) {
      for (std::uint8_t b : kLevels) palette.push_back({r, g, b});
    }
  }
  // Greys between the cube's levels, then white last.
  for (int i = 1; palette.size() < 255; ++i) {
    // i = 1..24 gives greys 10, 20, ... up to 244, stopping once the palette holds 255 entries.
    const auto v = static_cast<std::uint8_t>(i * 255 / 25);
    palette.push_back({v, v, v});
  }
  palette.push_back({0xFF, 0xFF, 0xFF});
  return palette;
}

// Appends integers to a string least significant byte first, the order the bitmap headers use.
class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v & 0xFF));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  // The low 16 bits are written before the high 16 bits, so 0x12345678 becomes 78 56 34 12.
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v & 0xFFFF));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  // A negative value is written as its two's-complement bit pattern.
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }

 private:
  std::string& out_;
};

bool ValidDepth(int bits) { return bits == 1 || bits == 4 || bits == 8; }

}  // namespace

std::vector<BmpColour> StandardPalette(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}};
    case 4:
      return {kSixteenColours.begin(), kSixteenColours.end()};
    case 8: {
      // The 256-colour table is built once and copied to each caller.
      static const std::vector<BmpColour> palette = TwoHundredFiftySixColours();
      return palette;
    }
    default:
      return {};
  }
}

int BitsPerPixelOfColourSetting(int colour) {
  switch (colour) {
    case 1:
      return 1;
    case 3:
      return 8;
    default:
      return 4;
  }
}

// Builds the depth's palette on each call; for a depth with no palette the result is 0.
std::uint8_t NearestPaletteIndex(int bitsPerPixel, BmpColour colour) {
  const std::vector<BmpColour> palette = StandardPalette(bitsPerPixel);
  std::size_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].red - colour.red;
    const int dg = palette[i].green - colour.green;
    const int db = palette[i].blue - colour.blue;
    const int distance = dr * dr + dg * dg + db * db;
    // A strict comparison keeps the first of equally near entries, giving the lower index on a
    // tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::size_t BmpRowBytes(int width, int bitsPerPixel) {
  const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
  // Rows are padded to whole 32-bit words: width 10 at 4 bits is 40 bits, rounded up to 64 bits,
  // or 8 bytes.
  return (bits + 31) / 32 * 4;
}

// Equals the bfSize EncodeBmp writes for a valid image; an unknown depth counts no colour table.
std::size_t BmpFileSize(int width, int height, int bitsPerPixel) {
  return kBmpFileHeaderSize + kBmpInfoHeaderSize + StandardPalette(bitsPerPixel).size() * 4 +
         BmpRowBytes(width, bitsPerPixel) * static_cast<std::size_t>(height);
}

std::string EncodeBmp(const BmpImage& image) {
  const int bits = image.bitsPerPixel;
  // Every check runs before any byte is written, so a bad image gives an empty string and never a
  // partial file.
  if (!ValidDepth(bits) || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return {};
  }
  const std::vector<BmpColour> palette = StandardPalette(bits);
  // At 8 bits the palette has 256 entries and every index passes; at 1 bit only 0 and 1 do. This
  // check also keeps each shifted pixel inside its byte.
  for (std::uint8_t p : image.pixels) {
    if (p >= palette.size()) return {};
  }
  const std::size_t rowBytes = BmpRowBytes(image.width, bits);
  const std::size_t imageBytes = rowBytes * static_cast<std::size_t>(image.height);
  // Pixel data starts right after the headers and four bytes per colour-table entry.
  const std::size_t offBits = kBmpFileHeaderSize + kBmpInfoHeaderSize + palette.size() * 4;

  std::string out;
  out.reserve(offBits + imageBytes);
  ByteWriter w(out);
  // BITMAPFILEHEADER
  w.U8('B');
  w.U8('M');
  w.U32(static_cast<std::uint32_t>(offBits + imageBytes));  // bfSize
  w.U16(0);                                                  // bfReserved1
  w.U16(0);                                                  // bfReserved2
  w.U32(static_cast<std::uint32_t>(offBits));               // bfOffBits
  // BITMAPINFOHEADER
  w.U32(kBmpInfoHeaderSize);                              // biSize
  w.I32(image.width);                                     // biWidth
  w.I32(image.height);                                    // biHeight: positive, bottom-up
  w.U16(1);                                               // biPlanes
  w.U16(static_cast<std::uint16_t>(bits));                // biBitCount
  w.U32(0);                                               // biCompression: BI_RGB
  w.U32(static_cast<std::uint32_t>(imageBytes));          // biSizeImage
  w.I32(kBmpPixelsPerMeter);                              // biXPelsPerMeter
  w.I32(kBmpPixelsPerMeter);                              // biYPelsPerMeter
  w.U32(static_cast<std::uint32_t>(palette.size()));      // biClrUsed
  w.U32(0);                                               // biClrImportant: all
  for (const BmpColour& c : palette) {  // RGBQUAD
    w.U8(c.blue);
    w.U8(c.green);
    w.U8(c.red);
    w.U8(0);
  }
  // Pixels per byte: 8 at 1 bit, 2 at 4 bits, 1 at 8 bits.
  const int perByte = 8 / bits;
  // Rows go out from the image's last row to its first, matching the positive biHeight.
  for (int y = image.height - 1; y >= 0; --y) {
    // The row starts zeroed, so its padding bytes and unset bits stay 0 and pixels can be ORed in.
    std::string row(rowBytes, '\0');
    for (int x = 0; x < image.width; ++x) {
      // The leftmost pixel takes the highest bits: at 4 bits an even x shifts by 4 and an odd x by
      // 0; at 1 bit x % 8 = 0 shifts by 7.
      const int shift = 8 - bits * (x % perByte + 1);
      row[static_cast<std::size_t>(x / perByte)] |= static_cast<char>(image.At(x, y) << shift);
    }
    out += row;
  }
  return out;
}

bool WriteBmpFile(const std::string& path, const BmpImage& image) {
  const std::string bytes = EncodeBmp(image);
  // An image that cannot be encoded returns false before any file is touched.
  if (bytes.empty()) return false;
  return ReplaceFileContents(
      path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace sorvi
