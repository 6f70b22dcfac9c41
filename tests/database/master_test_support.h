// Shared by the master-file tests: a private temporary DAT folder and byte-exact file
// access. Test literals are Shift-JIS like the code under test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "temp_folder_test.h"

namespace sorvi::testing {

class MasterFolderTest : public TempFolderTest {
 protected:
  std::string Folder() const { return folder_.string(); }
  std::string PathOf(std::string_view name) const { return (folder_ / std::string(name)).string(); }

  void WriteFile(std::string_view name, std::string_view bytes) const {
    std::ofstream out(folder_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string ReadFile(std::string_view name) const {
    std::ifstream in(folder_ / std::string(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The lines joined, each followed by CR LF.
inline std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Bytes padded with spaces (no cutting: fixtures are written to fit).
inline std::string Pad(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// A Ksname.dat line of a registered player: number, category, kanji and kana columns.
inline std::string Used(std::string_view number, char category, std::string_view kanji,
                        std::string_view kana) {
  return std::string(number) + " " + category + " " + Pad(kanji, 20) + Pad(kana, 20);
}

// A Ksname.dat line of a free slot.
inline std::string FreeSlot(std::string_view number, char category) {
  return std::string(number) + " " + category + "\x81\x40" + std::string(39, ' ');  // "　"
}

}  // namespace sorvi::testing
