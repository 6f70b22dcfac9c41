// The shared library as the program loads it: by absolute path, looking up tumi_h.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>

#include "test_positions.h"
#include "tume01/solver_board.h"

namespace sorvi::tume {
namespace {

using testing::FromSfen;
using TumiH = int (*)(const signed char*, int, int, int*, int*, int*);

class TumiHTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen(TUME01_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    tumiH_ = reinterpret_cast<TumiH>(dlsym(library_, "tumi_h"));
    ASSERT_NE(tumiH_, nullptr);
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }

  // Deepens 1, 3, 5, ... as the program does; returns the depth that answered, or 0.
  int Deepen(const std::string& sfen, int target, int maxDepth) {
    ToSolverBoard(FromSfen(sfen), board_.data());
    from_.fill(0);
    to_.fill(0);
    promote_.fill(0);
    for (int d = 1; d <= maxDepth; d += 2) {
      if (tumiH_(board_.data(), target, d, from_.data(), to_.data(), promote_.data())) return d;
    }
    return 0;
  }

  void* library_ = nullptr;
  TumiH tumiH_ = nullptr;
  std::array<signed char, kSolverBoardSize> board_{};
  std::array<int, 1025> from_{}, to_{}, promote_{};
};

TEST_F(TumiHTest, FirstAnsweringDepthIsTheMateLength) {
  // T = 0: side 2's king; the gold drop on 5二 is j = 14, hand kind 5.
  EXPECT_EQ(Deepen("4k4/9/4P4/9/9/9/9/9/9 b G 1", 0, 15), 1);
  EXPECT_EQ(from_[0], 105);
  EXPECT_EQ(to_[0], 14);
  EXPECT_EQ(promote_[0], 0);
  // T = 1: side 1's king on 5九 mated by a gold dropped on 5八 (j = 68).
  EXPECT_EQ(Deepen("9/9/9/9/9/9/4p4/9/4K4 w g 1", 1, 15), 1);
  EXPECT_EQ(from_[0], 105);
  EXPECT_EQ(to_[0], 68);
  EXPECT_EQ(Deepen("7lk/7p1/9/9/9/9/9/9/9 b Rp 1", 0, 9), 0);
}

TEST_F(TumiHTest, TheWholeLineFollowsTheFirstMove) {
  EXPECT_EQ(Deepen("8k/6S2/9/9/9/9/9/9/9 b RG 1", 0, 15), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(from_[i], 0) << i;
    EXPECT_GE(to_[i], 1) << i;
    EXPECT_LE(to_[i], 81) << i;
  }
  EXPECT_EQ(from_[3], 0);  // the end of the line
}

// Depth 0 asks for a mate of any length: the line comes back whole, as short as the
// library could prove, ended by an origin of 0.
TEST_F(TumiHTest, DepthZeroHasNoLimit) {
  ToSolverBoard(FromSfen("9/2k6/9/9/9/5L3/R8/9/9 b RGSL 1"), board_.data());
  from_.fill(0);
  EXPECT_NE(tumiH_(board_.data(), 0, 0, from_.data(), to_.data(), promote_.data()), 0);
  EXPECT_NE(from_[4], 0);
  EXPECT_EQ(from_[5], 0);
  ToSolverBoard(FromSfen("7lk/7p1/9/9/9/9/9/9/9 b Rp 1"), board_.data());
  EXPECT_EQ(tumiH_(board_.data(), 0, 0, from_.data(), to_.data(), promote_.data()), 0);
}

TEST_F(TumiHTest, KingInCheckAnswersTheCaptureAtDepthOne) {
  EXPECT_EQ(Deepen("4k4/4R4/9/9/9/9/9/9/9 b - 1", 0, 15), 1);
  EXPECT_EQ(from_[0], 14);  // 5二
  EXPECT_EQ(to_[0], 5);     // 5一, where the king stands
}

TEST_F(TumiHTest, RefusesBadInput) {
  board_.fill(0);
  EXPECT_EQ(tumiH_(board_.data(), 0, 1, from_.data(), to_.data(), promote_.data()), 0);
  board_[5] = -8;
  EXPECT_EQ(tumiH_(board_.data(), 0, -1, from_.data(), to_.data(), promote_.data()), 0);
  EXPECT_EQ(tumiH_(board_.data(), 7, 1, from_.data(), to_.data(), promote_.data()), 0);
}

}  // namespace
}  // namespace sorvi::tume
