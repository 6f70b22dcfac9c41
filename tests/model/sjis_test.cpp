#include "model/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sorvi {
namespace {

// This file's plain literals are Shift-JIS; u8 literals give the UTF-8 side.
std::string U8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

constexpr std::string_view kFffd = "\xEF\xBF\xBD";

TEST(SjisTest, RoundTripsCharactersOfEveryClass) {
  struct Case {
    std::string sjis;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"Kif 2024", "Kif 2024"},
      {"\\~", "\\~"},                              // 0x5C and 0x7E stay ASCII
      {"\x95\x5C", U8(u8"表")},                    // trail byte 0x5C
      {"\x83\x5C\x8F\x5C", U8(u8"ソ十")},          // more 0x5C trails
      {"先手：羽生善治", U8(u8"先手：羽生善治")},  // ordinary kanji
      {"\xB1\xB2\xB3", U8(u8"ｱｲｳ")},               // half-width katakana, one byte each
      {"\x81\x60\x81\x7C", U8(u8"～－")},          // the Microsoft forms of wave dash and minus
      {"\x87\x40", U8(u8"①")},                     // NEC row 13 (circled digits)
      {"\xFA\x40", U8(u8"ⅰ")},                     // IBM extension
      {"\xF0\x40", U8(u8"\uE000")},                // user-defined area (diagram piece glyphs)
      {"▲７六歩\r\n", U8(u8"▲７六歩\r\n")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << c.utf8;
  }
}

TEST(SjisTest, AcceptsJisStyleCodePointsWhenEncoding) {
  EXPECT_EQ(Utf8ToSjis(U8(u8"〜")), "\x81\x60");  // U+301C WAVE DASH
  EXPECT_EQ(Utf8ToSjis(U8(u8"−")), "\x81\x7C");   // U+2212 MINUS SIGN
  EXPECT_EQ(Utf8ToSjis(U8(u8"‖")), "\x81\x61");   // U+2016
}

TEST(SjisTest, BadShiftJisBecomesReplacementCharacter) {
  struct Case {
    std::string sjis;
    std::string utf8;
  };
  const Case cases[] = {
      {"\x80", std::string(kFffd)},
      {"\xA0", std::string(kFffd)},
      {"\xFD\xFE\xFF", std::string(kFffd) + std::string(kFffd) + std::string(kFffd)},
      {"a\x81", "a" + std::string(kFffd)},    // lead byte cut off at the end
      {"\x81 b", std::string(kFffd) + " b"},  // an ASCII byte after a lead survives
      {"\x85\x9F"
       "A",
       std::string(kFffd) + "A"},  // unassigned pair dropped whole, so
                                   // 0x9F does not swallow the 'A'
      {"\x95\x5C\x80\x95\x5C", U8(u8"表") + std::string(kFffd) + U8(u8"表")},
  };
  for (const Case& c : cases) EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8);
}

TEST(SjisTest, StrictEncodingRefusesUnmappableAndMalformedText) {
  const std::string cases[] = {
      U8(u8"😀"),   // outside the BMP
      U8(u8"한"),  // Hangul has no CP932 form
      U8(u8"a€"),  // nor has the euro sign
      "\xC3",      // truncated sequence
      "\xE3\x81"
      "A",             // truncated in the middle
      "\xFF",          // never valid UTF-8
      "\x80",          // lone continuation byte
      "\xED\xA0\x80",  // encoded surrogate
  };
  for (const std::string& utf8 : cases) EXPECT_EQ(Utf8ToSjis(utf8), std::nullopt) << utf8;
}

TEST(SjisTest, LossyEncodingReplacesEachBadCharacterOnce) {
  // Kept out of the assertion macros: their stringified arguments must be CP932.
  const std::string emoji = U8(u8"a😀b");
  const std::string hangul = U8(u8"한글表");
  EXPECT_EQ(Utf8ToSjisLossy(emoji), "a?b");
  EXPECT_EQ(Utf8ToSjisLossy(hangul), "??表");
  EXPECT_EQ(Utf8ToSjisLossy("x\xE3\x81"), "x?");
  EXPECT_EQ(Utf8ToSjisLossy("\xE3\x41"), "?A");
  EXPECT_EQ(Utf8ToSjisLossy(U8(u8"７六歩")), "７六歩");
}

TEST(SjisTest, LongTextsConvertAcrossInternalBufferBoundaries) {
  std::string sjis;
  std::string utf8;
  for (int i = 0; i < 5000; ++i) {
    sjis += "表ｱa";
    utf8 += U8(u8"表ｱa");
  }
  EXPECT_EQ(SjisToUtf8(sjis), utf8);
  EXPECT_EQ(Utf8ToSjis(utf8), sjis);
}

TEST(SjisTest, ConvertsFromSeveralThreadsAtOnce) {
  const std::string sjis = "▲７六歩　△３四歩　表ｿ";
  const std::string utf8 = U8(u8"▲７六歩　△３四歩　表ｿ");
  std::vector<int> failures(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        if (SjisToUtf8(sjis) != utf8 || Utf8ToSjis(utf8) != sjis) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace sorvi
