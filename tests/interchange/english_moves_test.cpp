// English move and result texts of the web output.
#include "interchange/english_moves.h"

#include <gtest/gtest.h>

namespace sorvi {
namespace {

TEST(EnglishMoveTextTest, TableOfMoves) {
  struct Case {
    const char* japanese;
    const char* english;
  };
  // Each word is replaced by its romanization plus a space, and digit pairs become "file-rank".
  // Both 王 and 玉 give Gyoku, both 龍 and 竜 give Ryu, and 同 gives "Dou" with or without the
  // full-width space.
  const Case cases[] = {
      {"７六歩", "7-6 Fu "},
      {"同　銀", "Dou Gin "},
      {"同銀", "Dou Gin "},
      {"▲２二角成", "B:2-2 Kaku Naru "},
      {"△２二角不成", "W:2-2 Kaku Narazu "},
      {"５五角打", "5-5 Kaku Utsu "},
      {"４四成銀", "4-4 NariGin "},
      {"３三成桂右", "3-3 NariKei Migi "},
      {"１二成香", "1-2 NariKyo "},
      {"５八金左", "5-8 Kin Hidari "},
      {"６八銀直", "6-8 Gin Sugu "},
      {"４九金寄", "4-9 Kin Yoru "},
      {"７七桂上", "7-7 Kei Agaru "},
      {"２八飛引", "2-8 Hi Hiku "},
      {"８八玉", "8-8 Gyoku "},
      {"８二王", "8-2 Gyoku "},
      {"９九龍", "9-9 Ryu "},
      {"１一竜", "1-1 Ryu "},
      {"５五馬", "5-5 Uma "},
      {"２三と", "2-3 To "},
      {"１九香", "1-9 Kyo "},
      // Only the first occurrence of each word: the second ７ stays.
      {"７七７", "7-7 ７"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnglishMoveText(c.japanese), c.english) << c.japanese;
}

// The text after the replaced word is cut to 20 bytes: of the 24 letters, "ABCDEFGHIJKLMNOPQRST"
// stay.
TEST(EnglishMoveTextTest, TheRestAfterAReplacementIsCutTo20Bytes) {
  // After 歩 24 bytes follow; only 20 of them stay.
  EXPECT_EQ(EnglishMoveText("歩ABCDEFGHIJKLMNOPQRSTUVWX"), "Fu ABCDEFGHIJKLMNOPQRST");
}

TEST(EnglishResultTextTest, Results) {
  // The move count is copied before "moves". 先手 and 後手 map to Black and White, while 上手 is kept as
  // it is, and text with no move count comes back unchanged.
  EXPECT_EQ(EnglishResultText("87手まで先手勝ち"), "at 87moves, Black won. ");
  EXPECT_EQ(EnglishResultText("120手まで後手勝ち"), "at 120moves, White won. ");
  EXPECT_EQ(EnglishResultText("投了"), "resignation");
  EXPECT_EQ(EnglishResultText("まで"), "まで");
  EXPECT_EQ(EnglishResultText("50手まで上手勝ち"), "at 50moves, 上手won. ");
}

TEST(WebResultWordTest, EveryCode) {
  const char* words[] = {"まで",     "投了",     "投了",       "千日手",    "持将棋",
                         "以下投了", "以下投了", "以下千日手", "以下持将棋"};
  // Codes '0' to '8' pick from the table in order. '9' lies outside it and gives "まで".
  for (char code = '0'; code <= '8'; ++code) EXPECT_EQ(WebResultWord(code), words[code - '0']);
  EXPECT_EQ(WebResultWord('9'), "まで");
}

}  // namespace
}  // namespace sorvi
