// The sound files that say a move or a result, against the reading rules.
#include "mainwindow/sound/sound_sequences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace sorvi {
namespace {

// "sente.wav;76.wav;" → {"sente", "76"}
std::vector<std::string> Bases(const std::string& sequence) {
  // Splitting with getline on ';' means a trailing semicolon yields no empty last entry, and an
  // empty input yields no entries. An empty piece between two semicolons would still become an
  // entry and fail the .wav check. The last four characters are dropped to get the base.
  std::vector<std::string> bases;
  std::istringstream in(sequence);
  for (std::string entry; std::getline(in, entry, ';');) {
    EXPECT_TRUE(entry.ends_with(".wav")) << entry;
    bases.push_back(entry.substr(0, entry.size() - 4));
  }
  return bases;
}

using Words = std::vector<std::string>;

// One move text, whether the game is a handicap game, and the file bases expected, in order.
struct MoveCase {
  const char* text;
  // True swaps the side words: ▲ reads as shitate and △ as uwate instead of sente and gote.
  bool handicap;
  Words words;
};

TEST(MoveSounds, ReadsSideSquarePieceSuffixesAndLastWord) {
  // Each move reads as side, then square (Dou for 同, with or without the full-width space), then
  // piece, then suffix words. A promoted piece such as 成銀 has its own piece file, while 成 after
  // the piece becomes the separate word Naru. Two suffix groups combine into one file, e.g. 右上
  // gives MigiA.
  const MoveCase cases[] = {
      {"▲７六歩", false, {"sente", "76", "fu"}},
      {"△３四歩", false, {"gote", "34", "fu"}},
      {"▲７六歩", true, {"shitate", "76", "fu"}},
      {"△６二銀", true, {"uwate", "62", "gin"}},
      {"△同　銀右", false, {"gote", "Dou", "gin", "Migi"}},
      {"▲同成銀", false, {"sente", "Dou", "ngin"}},
      {"▲同歩成", false, {"sente", "Dou", "fu", "Naru"}},
      {"▲２二角成", false, {"sente", "22", "kaku", "Naru"}},
      {"▲２三銀成", false, {"sente", "23", "gin", "Naru"}},
      {"▲２三銀不成", false, {"sente", "23", "gin", "Narazu"}},
      {"▲２三歩不成", false, {"sente", "23", "fu", "Narazu"}},
      {"△５五角打", false, {"gote", "55", "kaku", "Utsu"}},
      {"▲９九香", false, {"sente", "99", "kyosha"}},
      {"▲１二成香", false, {"sente", "12", "nkyo"}},
      {"▲２五桂", false, {"sente", "25", "keima"}},
      {"▲４二成桂", false, {"sente", "42", "nkei"}},
      {"▲９一と", false, {"sente", "91", "tokin"}},
      {"▲４八金", false, {"sente", "48", "kin"}},
      {"▲４四馬", false, {"sente", "44", "uma"}},
      {"▲２八飛", false, {"sente", "28", "hisha"}},
      {"▲５一竜", false, {"sente", "51", "ryu"}},
      {"△５一玉", false, {"gote", "51", "gyoku"}},
      // The first suffix group, then the second.
      {"▲５八金右上", false, {"sente", "58", "kin", "MigiA"}},
      {"▲５八金右引", false, {"sente", "58", "kin", "MigiH"}},
      {"▲５八金右寄", false, {"sente", "58", "kin", "MigiY"}},
      {"▲５八金左上", false, {"sente", "58", "kin", "HidariA"}},
      {"▲５八金左引", false, {"sente", "58", "kin", "HidariH"}},
      {"▲５八金左寄", false, {"sente", "58", "kin", "HidariY"}},
      {"▲５八金左", false, {"sente", "58", "kin", "Hidari"}},
      {"▲５八金直", false, {"sente", "58", "kin", "Sugu"}},
      {"▲５八金上", false, {"sente", "58", "kin", "Agaru"}},
      {"▲５八金引", false, {"sente", "58", "kin", "Hiku"}},
      {"▲５八金寄", false, {"sente", "58", "kin", "Yoru"}},
      {"△２二銀右上成", false, {"gote", "22", "gin", "MigiA", "Naru"}},
      {"▲１三銀直不成", false, {"sente", "13", "gin", "Sugu", "Narazu"}},
      {"▲同　と寄", false, {"sente", "Dou", "tokin", "Yoru"}},
      // No side mark: the text is read from its square.
      {"７六歩", false, {"76", "fu"}},
  };
  for (const MoveCase& c : cases) {
    // The move text goes into the failure message, so a wrong case is named.
    EXPECT_EQ(Bases(MoveSounds(c.text, c.handicap)), c.words) << c.text;
  }
}

TEST(MoveSounds, ListRowsAreReadFromTheirSideMark) {
  // A list row is read from its side mark, past the move number and a * marker. A row holding only
  // the number gives an empty string.
  EXPECT_EQ(Bases(MoveItemSounds("001  ▲７六歩", false)), (Words{"sente", "76", "fu"}));
  EXPECT_EQ(Bases(MoveItemSounds("012* △同　歩", true)), (Words{"uwate", "Dou", "fu"}));
  EXPECT_EQ(MoveItemSounds("001", false), "");
  // Unsplit, every entry ends with a semicolon, the last one included.
  EXPECT_EQ(MoveSounds("▲７六歩", false), "sente.wav;76.wav;fu.wav;");
}

TEST(ResultSounds, ReadsOpeningCountAndResult) {
  struct Case {
    const char* line;
    char result;
    Words words;
  };
  // A count is spoken as separate hundreds, tens and ones files, with zero parts skipped, and only
  // the final file carries the suffix: m after まで, d when unfinished. So 210 gives T200, T010m,
  // and 100 is T100m alone. With 以下, ika replaces made and the count is not spoken; unfinished
  // games start with ijou.
  const Case cases[] = {
      {"81手まで先手勝ち", '1', {"made", "T080", "T001m", "Swin"}},
      {"150手まで上手勝ち", '2', {"made", "T100", "T050m", "UWin"}},
      {"100手まで後手勝ち", '2', {"made", "T100m", "Gwin"}},
      {"123手まで下手勝ち", '1', {"made", "T100", "T020", "T003m", "Hwin"}},
      {"512手まで千日手", '3', {"made", "T500", "T010", "T002m", "Sennichi"}},
      {"90手まで持将棋", '4', {"made", "T090m", "Jishogi"}},
      {"7手まで先手勝ち", '1', {"made", "T007m", "Swin"}},
      {"210手まで後手勝ち", '2', {"made", "T200", "T010m", "Gwin"}},
      {"305手まで先手勝ち", '1', {"made", "T300", "T005m", "Swin"}},
      // After 以下 the count is not spoken.
      {"67手以下後手勝ち", '6', {"ika", "Gwin"}},
      {"20手以下千日手", '7', {"ika", "Sennichi"}},
      {"88手以下持将棋", '8', {"ika", "Jishogi"}},
      // A game without a result is read as unfinished.
      {"45手", '0', {"ijou", "T040", "T005d"}},
      {"100手", ' ', {"ijou", "T100d"}},
      {"512手", '0', {"ijou", "T500", "T010", "T002d"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bases(ResultSounds(c.line, c.result)), c.words) << c.line;
  }
}

// Whatever a record can say has a file in the vocabulary (so a voice set made from it
// reads every move and result).
TEST(SoundVocabulary, HoldsEveryFileASequenceNames) {
  // Turning the list into a set and comparing sizes catches a base listed twice.
  const Words list = SoundVocabulary();
  const std::set<std::string> vocabulary(list.begin(), list.end());
  EXPECT_EQ(vocabulary.size(), list.size()) << "a name twice";
  // Every base a sequence yields must be in the vocabulary; a failure names the base and the text
  // it came from.
  const auto expectKnown = [&](const std::string& sequence, const std::string& from) {
    for (const std::string& base : Bases(sequence)) {
      EXPECT_TRUE(vocabulary.contains(base)) << base << " from " << from;
    }
  };
  // Every count from 1 to 512 is tried with three endings and as unfinished, so each hundreds,
  // tens and ones file, with each suffix a count can take, is checked.
  for (int n = 1; n <= 512; ++n) {
    for (const char* phrase : {"まで先手勝ち", "まで上手勝ち", "以下千日手"}) {
      const std::string line = std::to_string(n) + "手" + phrase;
      expectKnown(ResultSounds(line, '1'), line);
    }
    expectKnown(ResultSounds(std::to_string(n) + "手", '0'), std::to_string(n));
  }
  // substr with a step of two picks one character only when each full-width digit and rank is two
  // bytes wide, as in Shift-JIS. The source must keep these literals in such an encoding.
  const std::string digits = "１２３４５６７８９";
  const std::string ranks = "一二三四五六七八九";
  for (std::size_t f = 0; f < 9; ++f) {
    for (std::size_t r = 0; r < 9; ++r) {
      // All 81 squares are built with the longest suffix chain and a handicap gote move, which
      // covers every square file and uwate.
      const std::string text = "△" + digits.substr(f * 2, 2) + ranks.substr(r * 2, 2) + "銀左引不成";
      expectKnown(MoveSounds(text, true), text);
    }
  }
  // No move or result sequence contains the click, so it is checked on its own.
  EXPECT_TRUE(vocabulary.contains("volquen"));
}

}  // namespace
}  // namespace sorvi
