// Helpers shared by the mate-engine tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tume01/position.h"
#include "tume01/sfen.h"

namespace sorvi::tume::testing {

inline Position FromSfen(const std::string& sfen) {
  SfenResult r = ParseSfen(sfen);
  EXPECT_TRUE(r.position.has_value()) << sfen << ": " << r.error;
  return r.position.value_or(Position());
}

}  // namespace sorvi::tume::testing
