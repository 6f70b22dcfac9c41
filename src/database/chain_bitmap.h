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

// Takes the lowest free number and marks it used; 0 when none is free or the bitmap
// cannot be read (with the [GetChainNo] message). A missing .kp2 is created with a
// bitmap rebuilt from the chain numbers in the .idx, so records of an existing .kf2
// are never handed out twice; an existing .kf2 is never truncated.
ChainNumber AllocateChainNumber(const std::string& kp2Path, UserMessages& messages);

// Clears the bit of c. False when the bitmap cannot be read or written.
bool FreeChainNumber(int c, const std::string& kp2Path);

}  // namespace sorvi
