// Runs the real sorvi program on databases in a temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int code;
  std::string out;  // stdout and stderr together
};

RunResult Sorvi(const std::string& args) {
  const std::string command = std::string(SORVI_CLI) + " " + args + " 2>&1";
  RunResult r{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sorvi-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(CliTest, CreateCheckAndListAnEmptyDatabase) {
  RunResult r = Sorvi("create " + Path("games.ipx"));
  ASSERT_EQ(r.code, 0) << r.out;
  r = Sorvi("check " + Path("games.ipx"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("2 sound plus database, 0 games"), std::string::npos) << r.out;
  r = Sorvi("list " + Path("games.idx"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "");

  ASSERT_EQ(Sorvi("create " + Path("plain.idx")).code, 0);
  r = Sorvi("check " + Path("plain.idx"));
  EXPECT_NE(r.out.find("1 sound plain database"), std::string::npos) << r.out;
}

TEST_F(CliTest, FailuresHaveMessagesAndExitCodes) {
  ASSERT_EQ(Sorvi("create " + Path("games.ipx")).code, 0);
  RunResult r = Sorvi("create " + Path("games.ipx"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("exists"), std::string::npos) << r.out;
  EXPECT_EQ(Sorvi("create " + Path("games.ipx") + " --force").code, 0);

  r = Sorvi("check " + Path("missing.idx"));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("-"), std::string::npos) << r.out;

  fs::remove(Path("games.kif"));
  r = Sorvi("check " + Path("games.idx"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("-1"), std::string::npos) << r.out;

  EXPECT_EQ(Sorvi("create " + Path("x.txt")).code, 2);
  EXPECT_EQ(Sorvi("frobnicate").code, 2);
  EXPECT_EQ(Sorvi("").code, 2);
  EXPECT_EQ(Sorvi("list").code, 2);
}

TEST_F(CliTest, EveryCommandHasHelp) {
  for (const char* command : {"create", "check", "list"}) {
    const RunResult r = Sorvi(std::string(command) + " --help");
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_NE(r.out.find("usage: sorvi " + std::string(command)), std::string::npos) << r.out;
  }
  EXPECT_EQ(Sorvi("--help").code, 0);
}

}  // namespace
