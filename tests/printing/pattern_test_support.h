// Shared by the pattern tests: a program folder with its pattern folder, raw pattern
// files, and the check that a loaded position left the piece table sound.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "model/position.h"
#include "temp_folder_test.h"

namespace sorvi::testing {

class PatternFolderTest : public TempFolderTest {
 protected:
  std::string ProgramFolder() const { return folder_.string() + "/"; }
  // The pattern folder spelt as `data` and `kyokumen` say, made if missing.
  std::filesystem::path PatternFolder(const char* data = "DATA", const char* kyokumen = "Kyokumen") {
    const std::filesystem::path path = folder_ / data / kyokumen;
    std::filesystem::create_directories(path);
    return path;
  }
  std::filesystem::path PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// The 178 characters of the start position of an even game.
inline std::string StandardBody() {
  Position p;
  p.SetUpStandard('0');
  return p.PositionTextBody();
}

// Every active piece is in a hand, in the box or alone on a square, with a kind that
// fits its place and its HandKind, and the derived arrays agree with the table.
inline void ExpectSoundPieceTable(const Position& p) {
  std::set<int> squares;
  int onBoard = 0;
  for (int e = 1; e <= kPieceCount; ++e) {
    const PieceEntry& pe = p.pieces[e];
    if (!pe.active) continue;
    SCOPED_TRACE("entry " + std::to_string(e));
    ASSERT_TRUE(IsValidKind(pe.kind));
    if (pe.OnBoard()) {
      ASSERT_TRUE(pe.rank >= 1 && pe.rank <= 9);
      EXPECT_TRUE(squares.insert(SquareIndex(pe.location, pe.rank)).second) << "two pieces on a square";
      EXPECT_EQ(p.board[SquareIndex(pe.location, pe.rank)], pe.kind);
      ++onBoard;
    } else {
      ASSERT_TRUE(pe.location == location::kSide1Hand || pe.location == location::kSide2Hand ||
                  pe.location == location::kPieceBox);
      EXPECT_EQ(pe.rank, HandKindOf(pe.kind));
      if (pe.location != location::kPieceBox) {
        EXPECT_EQ(OwnerOf(pe.kind), pe.location == location::kSide1Hand ? 1 : 2);
      }
    }
  }
  int filled = 0;
  for (int sq = 1; sq <= 81; ++sq) filled += p.board[sq] != 0;
  EXPECT_EQ(filled, onBoard);
}

}  // namespace sorvi::testing
