// Shared pieces of the database tests: a private temporary folder, whole-file byte
// access, and games built through the game record.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/database_check.h"
#include "model/kif_data.h"
#include "temp_folder_test.h"

namespace sorvi::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::uintmax_t SizeOf(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// A fixture with an empty folder of its own, removed afterwards.
class DatabaseFolder : public TempFolderTest {
 protected:
  std::filesystem::path File(const std::string& name) const { return folder_ / name; }
  std::string Idx(const std::string& base = "games") const {
    return (folder_ / (base + ".idx")).string();
  }
  void CreatePlus(const std::string& base = "games") const {
    ASSERT_TRUE(CreatePlainFiles(Idx(base)));
    ASSERT_TRUE(CreatePlusFiles(Idx(base)));
  }
};

// A game built by playing move codes on the game record; times are 10 + move number.
inline TKifData MakeGame(int handicapIndex, const std::vector<std::string>& codes) {
  TKifData game;
  game.ResetHeader(handicapIndex);
  game.SetUpStandard();
  for (const std::string& code : codes) {
    const int j = game.moveCount + 1;
    if (!game.ResolveMoveCode(code, game.SideOfMove(j), 0)) {
      ADD_FAILURE() << "move " << j << " '" << code << "' rejected";
      break;
    }
    game.ApplyMove(0);
    game.moves[j].time = static_cast<std::uint16_t>(10 + j);
  }
  game.RebuildBoard();
  return game;
}

// Move codes of a game of `count` moves: captures and drops first (even games), then
// both kings stepping back and forth.
inline std::vector<std::string> GameCodes(int handicapIndex, int count) {
  std::vector<std::string> opening;
  if (handicapIndex == 0) {
    opening = {"7776 ", "3334 ", "8822+", "3122 ", "0655 ", "0645 "};
  } else if (handicapIndex == 12) {
    opening = {"0155 ", "7776 "};  // 歩三兵: 上手 drops a pawn first
  }
  std::vector<std::string> codes;
  const bool goteFirst = handicapIndex != 0;
  for (int j = 0; j < count; ++j) {
    if (j < static_cast<int>(opening.size())) {
      codes.push_back(opening[j]);
      continue;
    }
    const bool sente = (j % 2 == 0) != goteFirst;
    const int step = (j - static_cast<int>(opening.size())) / 2 % 2;
    if (sente) {
      codes.push_back(step == 0 ? "5958 " : "5859 ");
    } else {
      codes.push_back(step == 0 ? "5152 " : "5251 ");
    }
  }
  return codes;
}

}  // namespace sorvi::testing
