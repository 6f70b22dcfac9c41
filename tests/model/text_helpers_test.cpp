#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "model/drives.h"
#include "model/path_case.h"

namespace sorvi {
namespace {

TEST(TextHelpersTest, ZeroPadPadsAndCuts) {
  struct Case {
    long long number;
    int width;
    std::string_view text;
  };
  const Case cases[] = {
      {7, 3, "007"},   {1234, 3, "123"}, {0, 2, "00"},          {2019, 4, "2019"},
      {123, 3, "123"}, {5, 0, ""},       {123456, 6, "123456"}, {42, 6, "000042"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZeroPad(c.number, c.width), c.text) << c.number << " / " << c.width;
  }
}

TEST(TextHelpersTest, BufferToTextEndsAtFirstNulOrLimit) {
  std::array<char, 14> named{};
  std::memcpy(named.data(), "羽生\0xy", 7);  // junk after the NUL is not text
  EXPECT_EQ(BufferToText(named), "羽生");

  const std::array<std::uint8_t, 3> full = {'a', 'b', 'c'};
  EXPECT_EQ(BufferToText(full), "abc");  // no NUL: all bytes

  const std::string huge(1500, 'k');
  EXPECT_EQ(BufferToText(huge).size(), kMaxBufferText);
}

TEST(TextHelpersTest, TextToFieldNeverEndsInHalfACharacter) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::size_t copied;
  };
  const Case cases[] = {
      {"abcdefghijklm表", 14, 13},  // 15 bytes ending in a full-width character
      {"abcdefghijkl表", 14, 14},   // exact fit
      {"表表", 3, 2},               // 0x5C trail: cut before the second character
      {"＝＝", 2, 2},               // 81 81: the trail looks like a lead byte
      {"＝＝", 3, 2},
      {"ｱｲｳｴ", 3, 3},  // half-width katakana are single bytes
      {"ab", 5, 2},
      {"", 4, 0},
      {"ab\xFD\x40", 3, 3},  // 0xFD is a single byte, not half a character
      {"ab\x81", 8, 2},      // a stray lead byte at the end is not kept
  };
  for (const Case& c : cases) {
    std::array<char, 16> field;
    field.fill('#');
    const std::span<char> target(field.data(), c.width);
    EXPECT_EQ(TextToField(c.text, target), c.copied) << c.text;
    EXPECT_EQ(std::string_view(field.data(), c.copied), c.text.substr(0, c.copied));
    for (std::size_t i = c.copied; i < c.width; ++i) EXPECT_EQ(field[i], '\0') << c.text;
    EXPECT_EQ(field[c.width], '#') << "wrote past the field: " << c.text;
  }
}

TEST(TextHelpersTest, TextToFieldFillsByteFields) {
  std::array<std::uint8_t, 8> field;
  field.fill(0xEE);
  EXPECT_EQ(TextToField("名人戦", field), 6u);
  EXPECT_EQ(BufferToText(field), "名人戦");
  EXPECT_EQ(field[6], 0);
  EXPECT_EQ(field[7], 0);
}

TEST(TextHelpersTest, LeadBytesFollowCodePage932) {
  struct Case {
    unsigned char byte;
    bool lead;
  };
  const Case cases[] = {
      {0x40, false}, {0x7F, false}, {0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false},
      {0xA1, false}, {0xDF, false}, {0xE0, true},  {0xFC, true}, {0xFD, false}, {0xFF, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLeadByte(c.byte), c.lead) << int{c.byte};
}

TEST(TextHelpersTest, EndsOnCharBoundaryWalksFromTheStart) {
  struct Case {
    std::string_view text;
    std::size_t length;
    bool whole;
  };
  const Case cases[] = {
      {"＝＝", 0, true},  {"＝＝", 1, false}, {"＝＝", 2, true},
      {"＝＝", 3, false}, {"＝＝", 4, true},  {"aｱ表", 2, true},
      {"aｱ表", 3, false}, {"aｱ表", 9, true},  {"a\x81", 2, false},  // lone lead byte at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(EndsOnCharBoundary(c.text, c.length), c.whole) << c.text << " / " << c.length;
}

TEST(TextHelpersTest, SpaceRemoval) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
    std::string_view noSpaces;
    std::string_view noFullWidth;
  };
  const Case cases[] = {
      {" 羽生　善治 ", "羽生　善治", "羽生善治", "羽生　善治"},
      {"\t　名人戦　　\r\n", "　名人戦　　", "名人戦", "名人戦"},
      {"　", "　", "", ""},
      {"", "", "", ""},
      {"a b", "a b", "ab", "a b"},
      // 堰 is 88 81, so "堰@" ends in the bytes of "　" without containing one.
      {"堰@", "堰@", "堰@", "堰@"},
      {"　堰@　", "　堰@　", "堰@", "堰@"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
    EXPECT_EQ(RemoveSpaces(c.text), c.noSpaces) << c.text;
    EXPECT_EQ(TrimFullWidth(c.text), c.noFullWidth) << c.text;
  }
}

TEST(TextHelpersTest, StripSideMark) {
  struct Case {
    std::string_view text;
    std::string_view rest;
  };
  const Case cases[] = {
      {"▲７六歩", "７六歩"},
      {"△３四歩", "３四歩"},
      {"▼同　歩", "同　歩"},
      {"▽投了", "投了"},
      {"▲", ""},
      {"７六歩", ""},  // no mark: empty
      {"", ""},
      {"■７六歩", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripSideMark(c.text), c.rest) << c.text;
}

TEST(TextHelpersTest, KifTimeText) {
  EXPECT_EQ(KifTimeText(0, 0), "( 0:00/00:00:00)");
  EXPECT_EQ(KifTimeText(65, 3725), "( 1:05/01:02:05)");
  EXPECT_EQ(KifTimeText(599, 36000), "( 9:59/10:00:00)");
  EXPECT_EQ(KifTimeText(6000, 360000), "(100:00/100:00:00)");
}

TEST(TextHelpersTest, FirstRemovableMountReadsTheMountTable) {
  const std::string_view table =
      "proc /proc proc rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "/dev/sdb1 /mnt/usb\\040stick vfat rw 0 0\n"
      "/dev/sdc1 /mnt/other vfat rw 0 0\n";
  const auto sdbOnly = [](std::string_view device) { return device == "/dev/sdb1"; };
  const auto none = [](std::string_view) { return false; };
  EXPECT_EQ(FirstRemovableMount(table, sdbOnly), "/mnt/usb stick/");
  EXPECT_EQ(FirstRemovableMount(table, none), "");
  EXPECT_EQ(FirstRemovableMount("/dev/sdd1 /run/media/me/CARD vfat rw 0 0\n", none),
            "/run/media/me/CARD/");
  EXPECT_EQ(WindowsDrive(), "C:");
}

}  // namespace
}  // namespace sorvi

namespace sorvi {
namespace {

// "ア" is 0x83 0x41: its trail byte is an 'A' that must stay.
TEST(LowerAscii, LowersAsciiCapitalsOnly) {
  EXPECT_EQ(LowerAscii("Yamada アTaro"), "yamada アtaro");
  EXPECT_EQ(LowerAscii("\x83\x41"), "\x83\x41");
  EXPECT_EQ(LowerAscii("ABC\xB1"), "abc\xB1");  // a half-width katakana byte is single
}

// File names are UTF-8, where "あ" is E3 81 82: read as Shift-JIS, 0x82 would swallow the
// 'A' after it, so paths must not go through LowerAscii.
TEST(PathCase, ChangesEveryAsciiLetterOfAUtf8Name) {
  EXPECT_EQ(LowerPathCase("\xE3\x81\x82" "A.IDX"), "\xE3\x81\x82" "a.idx");
  EXPECT_EQ(UpperPathCase("ksname.dat"), "KSNAME.DAT");
  EXPECT_TRUE(EqualsIgnoringPathCase(".Kif", ".kIF"));
  EXPECT_FALSE(EqualsIgnoringPathCase(".kif", ".kif2"));
  EXPECT_FALSE(EqualsIgnoringPathCase(".kif", ".kig"));
}

}  // namespace
}  // namespace sorvi
