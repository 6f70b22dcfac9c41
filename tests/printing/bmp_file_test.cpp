// Bitmap files: the exact bytes of a tiny image, header fields and row padding at every
// depth, the palettes, refused images, and the sizes of the diagram bitmaps.
#include "printing/bmp_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "printing/diagram_layout.h"
#include "temp_folder_test.h"

namespace sorvi {
namespace {

// Builds the value from the highest byte (at + 3) down, shifting left eight bits each step, so
// bytes 01 02 03 04 give 0x04030201; at + 3 must lie inside the string.
std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}
// Low byte first, high byte shifted up eight bits, as in the bitmap headers.
std::uint16_t U16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Every pixel gets the same palette index; the count is multiplied as size_t, so a width of 0
// gives an empty pixel vector.
BmpImage Filled(int width, int height, int bits, std::uint8_t index) {
  return {width, height, bits, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, index)};
}

TEST(BmpFile, TinyTwoColourImageHasTheseBytes) {
  // Top row black, white, black; bottom row all white.
  const BmpImage image{3, 2, 1, {0, 1, 0, 1, 1, 1}};
  // The length 70 is given because the literal holds NUL bytes and would otherwise stop at the
  // first "\x00"; 14 + 40 + 2 palette entries × 4 give the offset 62, and two padded rows of four
  // bytes bring it to 70.
  const std::string expected(
      "BM"
      "\x46\x00\x00\x00"  // file size 70
      "\x00\x00\x00\x00"
      "\x3E\x00\x00\x00"  // pixels at 62
      "\x28\x00\x00\x00"  // info header size 40
      "\x03\x00\x00\x00\x02\x00\x00\x00"
      "\x01\x00\x01\x00"  // planes, bits
      "\x00\x00\x00\x00"  // no compression
      "\x08\x00\x00\x00"  // two rows of four bytes
      "\xC4\x0E\x00\x00\xC4\x0E\x00\x00"  // 3780 pixels per metre
      "\x02\x00\x00\x00\x00\x00\x00\x00"  // colours used, important
      "\x00\x00\x00\x00\xFF\xFF\xFF\x00"  // black, white
      "\xE0\x00\x00\x00"                  // bottom row first
      "\x40\x00\x00\x00",
      70);
  EXPECT_EQ(EncodeBmp(image), expected);
}

TEST(BmpFile, HeaderFieldsAndRowPaddingAtEveryDepth) {
  struct Case {
    int bits;
    int width;
    std::size_t rowBytes;
  } cases[] = {
      {1, 1, 4}, {1, 32, 4}, {1, 33, 8}, {4, 8, 4}, {4, 9, 8}, {8, 4, 4}, {8, 5, 8}, {8, 13, 16},
  };
  // Rows are padded to a multiple of four bytes: 1 bit at width 33 needs 5 bytes and takes 8, and
  // 8 bits at width 13 needs 13 and takes 16.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits, width " << c.width);
    const int height = 3;
    const std::string bytes = EncodeBmp(Filled(c.width, height, c.bits, 0));
    const std::size_t colours = std::size_t{1} << c.bits;
    // File header 14 plus info header 40 plus four bytes per palette entry: 62 at 1 bit, 118 at 4
    // bits, 1078 at 8 bits.
    const std::size_t offBits = 14 + 40 + 4 * colours;
    EXPECT_EQ(BmpRowBytes(c.width, c.bits), c.rowBytes);
    // ASSERT so that the U32At and U16At reads below never run past a short string.
    ASSERT_EQ(bytes.size(), offBits + c.rowBytes * height);
    EXPECT_EQ(bytes.size(), BmpFileSize(c.width, height, c.bits));
    // Header offsets: 2 file size, 10 pixel offset, 18 and 22 width and height, 28 bits per pixel,
    // 34 pixel data size, 46 colours used.
    EXPECT_EQ(U32At(bytes, 2), bytes.size());
    EXPECT_EQ(U32At(bytes, 10), offBits);
    EXPECT_EQ(U32At(bytes, 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(U32At(bytes, 22), static_cast<std::uint32_t>(height));
    EXPECT_EQ(U16At(bytes, 28), c.bits);
    EXPECT_EQ(U32At(bytes, 34), c.rowBytes * height);
    EXPECT_EQ(U32At(bytes, 46), colours);
  }
}

TEST(BmpFile, PixelsArePackedHighBitsFirst) {
  // Pixels 0, F, 9 at four bits: the first fills the high nibble of byte 0 (0x0F together with the
  // second), the third the high nibble of byte 1 (0x90), then two padding bytes; the substr skips
  // the 16-entry palette.
  const std::string four = EncodeBmp({3, 1, 4, {0x0, 0xF, 0x9}});
  EXPECT_EQ(four.substr(14 + 40 + 64), std::string("\x0F\x90\x00\x00", 4));
  // At eight bits each pixel is one byte, after a 256-entry palette of 1024 bytes.
  const std::string eight = EncodeBmp({2, 1, 8, {7, 255}});
  EXPECT_EQ(eight.substr(14 + 40 + 1024), std::string("\x07\xFF\x00\x00", 4));
}

TEST(BmpFile, PalettesRunFromBlackToWhite) {
  for (int bits : {1, 4, 8}) {
    SCOPED_TRACE(bits);
    const std::vector<BmpColour> palette = StandardPalette(bits);
    ASSERT_EQ(palette.size(), std::size_t{1} << bits);
    EXPECT_EQ(palette.front(), (BmpColour{0, 0, 0}));
    EXPECT_EQ(palette.back(), (BmpColour{255, 255, 255}));
    EXPECT_EQ(NearestPaletteIndex(bits, {0, 0, 0}), 0);
    EXPECT_EQ(palette[NearestPaletteIndex(bits, {255, 255, 255})], (BmpColour{255, 255, 255}));
    EXPECT_EQ(palette[NearestPaletteIndex(bits, {250, 250, 250})], (BmpColour{255, 255, 255}));
  }
  const std::vector<BmpColour> sixteen = StandardPalette(4);
  EXPECT_EQ(sixteen[7], (BmpColour{0xC0, 0xC0, 0xC0}));
  EXPECT_EQ(sixteen[9], (BmpColour{0xFF, 0, 0}));
  // Mid-grey 7F is nearer index 8 than the silver C0 at index 7.
  EXPECT_EQ(NearestPaletteIndex(4, {0x7F, 0x7F, 0x7F}), 8);  // grey, not silver
  // Settings 1, 2, 3 give 1, 4, 8 bits; setting 0 falls back to 4 bits.
  EXPECT_EQ(BitsPerPixelOfColourSetting(1), 1);
  EXPECT_EQ(BitsPerPixelOfColourSetting(2), 4);
  EXPECT_EQ(BitsPerPixelOfColourSetting(3), 8);
  EXPECT_EQ(BitsPerPixelOfColourSetting(0), 4);
}

TEST(BmpFile, ImagesThatCannotBeWrittenGiveNoBytes) {
  // Unsupported depths 24 and 2, zero width, a pixel count that does not match, and an index
  // beyond the palette each give an empty string.
  EXPECT_EQ(EncodeBmp(Filled(2, 2, 24, 0)), "");
  EXPECT_EQ(EncodeBmp(Filled(2, 2, 2, 0)), "");
  EXPECT_EQ(EncodeBmp(Filled(0, 2, 1, 0)), "");
  EXPECT_EQ(EncodeBmp({2, 2, 1, {0, 1, 1}}), "");  // a pixel short
  EXPECT_EQ(EncodeBmp(Filled(2, 2, 1, 2)), "");     // no such colour
  EXPECT_EQ(EncodeBmp(Filled(2, 2, 4, 16)), "");
}

// The diagram bitmaps at zoom 1, without a comment, in each depth.
TEST(BmpFile, DiagramBitmapsHaveTheirSizesAtEachDepth) {
  // Example: small at 1 bit is 250 pixels a row, 32 bytes after padding, × 233 rows = 7456, plus
  // the 62-byte headers and palette = 7518.
  struct Case {
    DiagramSize size;
    DiagramCanvas canvas;
    std::size_t bytes[3];  // 1, 4, 8 bits
  } cases[] = {
      {DiagramSize::kSmall, {250, 233}, {7518, 29942, 59794}},
      {DiagramSize::kMedium, {285, 269}, {9746, 38854, 78550}},
      {DiagramSize::kLarge, {350, 338}, {14934, 59606, 120054}},
  };
  for (const Case& c : cases) {
    const DiagramCanvas canvas = BitmapDiagramCanvas(c.size, 1, 0);
    EXPECT_EQ(canvas, c.canvas);
    for (int i = 0; i < 3; ++i) {
      // i + 1 walks settings 1 to 3, matching the order of the bytes array.
      const int bits = BitsPerPixelOfColourSetting(i + 1);
      EXPECT_EQ(EncodeBmp(Filled(canvas.width, canvas.height, bits, 0)).size(), c.bytes[i]);
    }
  }
}

class BmpFileWriteTest : public testing::TempFolderTest {};

TEST_F(BmpFileWriteTest, WrittenFileHoldsTheEncodedBytes) {
  const BmpImage image = Filled(5, 4, 4, 15);
  const std::string path = (folder_ / "BANT001.bmp").string();
  ASSERT_TRUE(WriteBmpFile(path, image));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, EncodeBmp(image));
  // Three bits is not a depth EncodeBmp writes, so writing fails; a path whose folder does not
  // exist fails as well.
  EXPECT_FALSE(WriteBmpFile(path, Filled(5, 4, 3, 0)));
  EXPECT_FALSE(WriteBmpFile((folder_ / "missing" / "x.bmp").string(), image));
}

}  // namespace
}  // namespace sorvi
