// sorvi tree, run as a program on a small database.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "explorer/position_index.h"
#include "explorer_test_support.h"

namespace sorvi {
namespace {

struct TreeRun {
  int code = -1;
  std::string out;
};

// Runs the built program's tree command through a shell with standard error merged into the
// output. The code stays -1 if popen fails or the program does not exit normally.
TreeRun Tree(const std::string& args) {
  TreeRun r;
  // The arguments are pasted into a shell command line, which is why callers put the SFEN texts in
  // single quotes.
  FILE* pipe = ::popen((std::string(SORVI_CLI) + " tree " + args + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    r.out.append(buffer, n);
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class TreeCommand : public testing::DatabaseFolder {};

TEST_F(TreeCommand, PrintsTheNextMovesByScanAndByIndex) {
  std::vector<testing::ExplorerGame> games(4);
  games[0].codes = {"7776 ", "3334 "};
  games[0].result = 5;
  games[1].codes = {"7776 ", "8384 "};
  games[1].result = 6;
  games[2].codes = {"2726 "};
  games[2].result = 4;
  games[3].codes = {"7776 ", "3334 ", "2726 "};
  games[3].result = 1;
  testing::StoreExplorerGames(Idx(), games);
  const std::string start = "'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1'";
  // At the start, 7g7f is played in games 0, 1 and 3 and 2g2f in game 2; the text gives each
  // move's games, sente wins, gote wins and others.
  const std::string expected = "7g7f 3 2 1 0\n2g2f 1 0 0 1\n";
  EXPECT_EQ(Tree(Idx() + " --position " + start).out, expected);
  EXPECT_EQ(Tree(Idx() + " --position " + start + " --plies 1").out, expected);
  const TreeRun indexed = Tree(Idx() + " --position " + start + " --index");
  EXPECT_EQ(indexed.code, 0);
  EXPECT_EQ(indexed.out, expected);
  EXPECT_TRUE(std::filesystem::exists(PositionIndexPath(Idx())));
  const std::string afterTwo =
      "'lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3'";
  EXPECT_EQ(Tree(Idx() + " --position " + afterTwo).out, "2g2f 1 1 0 0\n");
  // This position is reached only after two plies, so a limit of two leaves no next move and
  // prints nothing.
  EXPECT_EQ(Tree(Idx() + " --position " + afterTwo + " --plies 2").out, "");

  for (const std::string& bad : {std::string(""), Idx(), Idx() + " --position x",
                                 Idx() + " --position " + start + " --plies 0",
                                 Idx() + " --position " + start + " --what"}) {
    // Missing arguments, a bad position, a zero ply limit or an unknown option all exit with 2.
    EXPECT_EQ(Tree(bad).code, 2) << bad;
  }
  // A database that does not exist exits with 1 instead.
  EXPECT_EQ(Tree(File("none.idx").string() + " --position " + start).code, 1);
}

}  // namespace
}  // namespace sorvi
