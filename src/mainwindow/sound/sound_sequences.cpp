#include "mainwindow/sound/sound_sequences.h"

#include <array>
#include <cctype>
#include <span>
#include <utility>

#include "model/text_helpers.h"

namespace sorvi {

namespace {

using Word = std::pair<const char*, const char*>;  // text, file base

// The pieces from 玉 down to 歩, so that 成銀 is met before 銀 and と before 歩.
constexpr std::array<Word, 14> kPieces = {{{"玉", "gyoku"},
                                           {"竜", "ryu"},
                                           {"飛", "hisha"},
                                           {"馬", "uma"},
                                           {"角", "kaku"},
                                           {"金", "kin"},
                                           {"成銀", "ngin"},
                                           {"銀", "gin"},
                                           {"成桂", "nkei"},
                                           {"桂", "keima"},
                                           {"成香", "nkyo"},
                                           {"香", "kyosha"},
                                           {"と", "tokin"},
                                           {"歩", "fu"}}};
constexpr std::array<Word, 8> kSideSuffixes = {{{"右上", "MigiA"},
                                                {"右引", "MigiH"},
                                                {"右寄", "MigiY"},
                                                {"右", "Migi"},
                                                {"左上", "HidariA"},
                                                {"左引", "HidariH"},
                                                {"左寄", "HidariY"},
                                                {"左", "Hidari"}}};
constexpr std::array<Word, 4> kMotionSuffixes = {
    {{"直", "Sugu"}, {"上", "Agaru"}, {"引", "Hiku"}, {"寄", "Yoru"}}};
constexpr std::array<Word, 3> kLastWords = {{{"不成", "Narazu"}, {"成", "Naru"}, {"打", "Utsu"}}};
constexpr std::array<Word, 6> kResults = {{{"先手勝ち", "Swin"},
                                           {"後手勝ち", "Gwin"},
                                           {"下手勝ち", "Hwin"},
                                           {"上手勝ち", "UWin"},
                                           {"千日手", "Sennichi"},
                                           {"持将棋", "Jishogi"}}};
constexpr char kFileDigits[] = "１２３４５６７８９";
constexpr char kRankKanji[] = "一二三四五六七八九";
constexpr std::size_t kMoveTextBytes = 20;
constexpr std::size_t kResultBytes = 30;
constexpr std::size_t kItemPrefixBytes = 5;  // move number and comment mark

// Where `word` starts in `text`, counting only matches that begin on a character: a
// plain byte search could meet a word made of one character's second byte and the
// next character's first.
std::size_t FindWord(std::string_view text, std::string_view word) {
  for (std::size_t i = 0; i + word.size() <= text.size();
       i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1) {
    if (text.compare(i, word.size(), word) == 0) return i;
  }
  return std::string_view::npos;
}

void Add(std::string& sequence, std::string_view base) {
  sequence.append(base);
  sequence.append(".wav;");
}

// The first word of `words` found adds its file base; the text keeps the 8 bytes after it.
void ReadWordGroup(std::string_view& text, std::string& sequence, const auto& words) {
  for (const auto& [word, base] : words) {
    const std::string_view w(word);
    const std::size_t at = FindWord(text, w);
    if (at == std::string_view::npos) continue;
    Add(sequence, base);
    text = text.substr(at + w.size()).substr(0, 8);
    return;
  }
}

// 1-based position of the two-byte character at the start of `text` in `list`, 0 if none.
int CharacterNumber(std::string_view text, std::string_view list) {
  if (text.size() < 2) return 0;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    if (list.compare(i, 2, text.substr(0, 2)) == 0) return static_cast<int>(i / 2) + 1;
  }
  return 0;
}

void AddCount(std::string& sequence, int n, char letter) {
  const auto count = [&](int value, bool last) {
    Add(sequence, "T" + ZeroPad(value, 3) + (last ? std::string(1, letter) : std::string()));
  };
  const int b = n % 100;
  const int c = n % 10;
  if (b == 0) {
    count(n, true);
    return;
  }
  if (n >= 100) count(n / 100 * 100, false);
  if (c == 0) {
    count(b, true);
    return;
  }
  if (b >= 10) count(b / 10 * 10, false);
  count(c, true);
}

// The number written just before the first 手, or -1.
int CountBefore(std::string_view text) {
  const std::size_t at = FindWord(text, "手");
  if (at == std::string_view::npos) return -1;
  std::size_t start = at;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  if (start == at || at - start > 3) return -1;  // no count, or more than a record holds
  return std::stoi(std::string(text.substr(start, at - start)));
}

}  // namespace

std::string MoveSounds(std::string_view moveText, bool handicapGame) {
  std::string_view text = moveText.substr(0, kMoveTextBytes);
  std::string sequence;
  std::size_t mark = FindWord(text, "▲");
  const bool firstSide = mark != std::string_view::npos;
  if (!firstSide) mark = FindWord(text, "△");
  if (mark != std::string_view::npos) {
    Add(sequence, handicapGame ? (firstSide ? "shitate" : "uwate") : (firstSide ? "sente" : "gote"));
    text = text.substr(mark + 2).substr(0, 14);
  }
  if (FindWord(text, "同") != std::string_view::npos) {
    Add(sequence, "Dou");
  } else {
    const int file = CharacterNumber(text, kFileDigits);
    const int rank = CharacterNumber(text.size() >= 2 ? text.substr(2) : text, kRankKanji);
    // A text without a square says none (there is no file for it).
    if (file > 0 && rank > 0) Add(sequence, std::to_string(file * 10 + rank));
  }
  const std::size_t before = sequence.size();
  ReadWordGroup(text, sequence, kPieces);
  if (sequence.size() == before) text = {};
  ReadWordGroup(text, sequence, kSideSuffixes);
  ReadWordGroup(text, sequence, kMotionSuffixes);
  ReadWordGroup(text, sequence, kLastWords);
  return sequence;
}

std::string MoveItemSounds(std::string_view item, bool handicapGame) {
  if (item.size() <= kItemPrefixBytes) return {};
  return MoveSounds(item.substr(kItemPrefixBytes), handicapGame);
}

std::string ResultSounds(std::string_view resultLine, char result) {
  std::string text(resultLine.substr(0, kResultBytes));
  std::string sequence;
  bool countSpoken = true;
  char letter = 'm';
  if (result == ' ' || result == '0') {
    Add(sequence, "ijou");
    letter = 'd';
  } else if (const std::size_t below = FindWord(text, "以下"); below != std::string::npos) {
    Add(sequence, "ika");
    text.erase(below, 4);
    countSpoken = false;
  } else if (const std::size_t upTo = FindWord(text, "まで"); upTo != std::string::npos) {
    Add(sequence, "made");
    text.erase(upTo, 4);
  }
  if (countSpoken) {
    if (const int n = CountBefore(text); n >= 0) AddCount(sequence, n, letter);
  }
  for (const auto& [word, base] : kResults) {
    if (FindWord(text, word) != std::string::npos) {
      Add(sequence, base);
      break;
    }
  }
  return sequence;
}

std::vector<std::string> SoundVocabulary() {
  std::vector<std::string> bases = {kClickSound, "sente", "gote", "shitate", "uwate", "Dou",
                                    "ika",       "made",  "ijou"};
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) bases.push_back(std::to_string(file * 10 + rank));
  }
  for (const auto& group : {std::span<const Word>(kPieces), std::span<const Word>(kSideSuffixes),
                            std::span<const Word>(kMotionSuffixes),
                            std::span<const Word>(kLastWords), std::span<const Word>(kResults)}) {
    for (const auto& [word, base] : group) bases.emplace_back(base);
  }
  // Counts up to the 512 moves a record holds: hundreds and tens alone or last, units
  // only last; "m" after まで or a result, "d" for a game without one.
  for (int step : {100, 10, 1}) {
    for (int value = step; value <= (step == 100 ? 500 : 9 * step); value += step) {
      const std::string name = "T" + ZeroPad(value, 3);
      if (step != 1) bases.push_back(name);
      bases.push_back(name + "m");
      bases.push_back(name + "d");
    }
  }
  return bases;
}

}  // namespace sorvi
