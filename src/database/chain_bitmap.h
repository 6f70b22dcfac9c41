// Chain numbers: which .kf2 / .kp2 overflow records a long game owns.
//
// Record 0 of .kp2 (2048 bytes) is the ChainBitmap: number c (1..16384) is in use when
// bit 0x80 >> ((c - 1) % 8) of byte (c - 1) / 8 is set. Number c names .kf2 record
// c - 1 and .kp2 record c.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/user_messages.h"

namespace sorvi {

inline constexpr int kMaxChainNumber = 16384;
using ChainNumber = std::uint16_t;
using ChainBitmap = std::array<std::uint8_t, 2048>;

bool IsChainInUse(const ChainBitmap& bitmap, int c);
void MarkChain(ChainBitmap& bitmap, int c, bool inUse);

struct ChainAllocation {
  ChainNumber number = 0;  // 0: none was taken
  // None was free. Not an error: the game keeps its first 256 slots. Otherwise a 0
  // number means the bitmap could not be read or written, and the game cannot be stored.
  bool tableFull = false;
};

// Takes the lowest free number and marks it used. A bitmap that cannot be read shows
// the [GetChainNo] message, one that cannot be written the write error. A missing .kp2
// is created with a bitmap rebuilt from the chain numbers in the .idx, so records of an
// existing .kf2 are never handed out twice; an existing .kf2 is never truncated.
ChainAllocation AllocateChainNumber(const std::string& kp2Path, UserMessages& messages);

// Creates a missing .kp2 (and .kf2) as AllocateChainNumber does; true when both exist.
bool EnsureChainFiles(const std::string& kp2Path);

// Clears the bit of c. False when the bitmap cannot be read or written.
bool FreeChainNumber(int c, const std::string& kp2Path);

}  // namespace sorvi
