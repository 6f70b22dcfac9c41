#include "updater/update_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "updater/update_list.h"

namespace sorvi::update {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// Every file below folder with its contents, by relative path.
Tree ReadTree(const fs::path& folder) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    if (entry.is_directory()) {
      tree[name + "/"] = "";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  }
  return tree;
}

struct Answers : UpdateDialogue {
  bool replace = true;
  std::vector<std::string> asked;
  std::vector<std::pair<LineProblem, std::string>> reports;
  bool ConfirmReplace(const std::string& line) override {
    asked.push_back(line);
    return replace;
  }
  void Report(LineProblem problem, const std::string& line) override {
    reports.emplace_back(problem, line);
  }
};

class UpdateRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_ = fs::path(temp_.File("install"));
    updater_ = fs::path(temp_.File("update"));
    temp_.Write("install/SORVIWIN", "old program");
    ::chmod(temp_.File("install/SORVIWIN").c_str(), 0755);
    temp_.Write("install/data/x.dat", "old x");
    temp_.Write("update/SORVIWIN", "new program");
    ::chmod(temp_.File("update/SORVIWIN").c_str(), 0755);
    temp_.Write("update/x.dat", "new x");
    temp_.Write("update/y.txt", "new y");
  }
  UpdateResult Run(const std::vector<std::string>& lines, const FaultHook& fault = {}) {
    return RunUpdate(updater_, install_, lines, answers_, fault);
  }

  testing::TempFolder temp_;
  fs::path install_, updater_;
  Answers answers_;
  const std::vector<std::string> lines_ = {"SORVIWIN", "data\\x.dat", "sub/deeper/y.txt"};
  const Tree oldTree_ = {{"SORVIWIN", "old program"}, {"data/", ""}, {"data/x.dat", "old x"}};
  const Tree newTree_ = {{"SORVIWIN", "new program"}, {"data/", ""},
                         {"data/x.dat", "new x"},     {"sub/", ""},
                         {"sub/deeper/", ""},         {"sub/deeper/y.txt", "new y"}};
};

TEST_F(UpdateRunTest, PutsEveryFileInPlaceAskingOnlyForReplacedDataFiles) {
  const UpdateResult result = Run(lines_);
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(result.replaced, 3);
  EXPECT_EQ(answers_.asked, std::vector<std::string>{"data\\x.dat"});
  EXPECT_EQ(ReadTree(install_), newTree_);  // no staged, set-aside or journal file left
  EXPECT_TRUE(ReadTree(updater_).empty());  // the new files were moved in
  struct stat info {};
  ASSERT_EQ(::stat((install_ / "SORVIWIN").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);

  // A second run finds nothing to apply.
  answers_.reports.clear();
  EXPECT_TRUE(Run(lines_).failed);
  EXPECT_EQ(answers_.reports.size(), 3u);
  EXPECT_EQ(ReadTree(install_), newTree_);
}

TEST_F(UpdateRunTest, ADeclinedFileStaysAndIsNoFailure) {
  answers_.replace = false;
  const UpdateResult result = Run({"data/x.dat", "SORVIWIN"});
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(temp_.Read("install/data/x.dat"), "old x");
  EXPECT_EQ(temp_.Read("install/SORVIWIN"), "new program");
}

TEST_F(UpdateRunTest, BadLinesAreReportedAndTheOthersStillApplied) {
  fs::create_directories(temp_.File("outside"));
  fs::create_directory_symlink(temp_.File("outside"), install_ / "link");
  temp_.Write("update/passwd", "evil");
  const UpdateResult result =
      Run({"", "missing.dat", "../passwd", "/etc/passwd", "link/passwd", "data", "SORVIWIN"});
  EXPECT_TRUE(result.failed);
  EXPECT_FALSE(result.takenBack);
  using P = LineProblem;
  const std::vector<std::pair<P, std::string>> expected = {{P::kMissingFile, ""},
                                                           {P::kMissingFile, "missing.dat"},
                                                           {P::kRefusedPath, "../passwd"},
                                                           {P::kRefusedPath, "/etc/passwd"},
                                                           {P::kRefusedPath, "link/passwd"},
                                                           {P::kMissingFile, "data"}};
  EXPECT_EQ(answers_.reports, expected);
  EXPECT_TRUE(fs::is_empty(temp_.File("outside")));
  EXPECT_EQ(temp_.Read("install/SORVIWIN"), "new program");
}

TEST_F(UpdateRunTest, AFileThatCannotBeWrittenTakesBackTheWholeUpdate) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  ::chmod(temp_.File("install/data").c_str(), 0555);
  const UpdateResult result = Run(lines_);
  ::chmod(temp_.File("install/data").c_str(), 0755);
  EXPECT_TRUE(result.takenBack);
  EXPECT_EQ(answers_.reports.back(), std::make_pair(LineProblem::kNotReplaced, lines_[1]));
  EXPECT_EQ(ReadTree(install_), oldTree_);
}

// Every change to the disk in turn fails, or the process dies there: the installation is
// then the old one or the new one, never a mixture, once the next start has recovered.
TEST_F(UpdateRunTest, AFailureOrCrashAtAnyStepLeavesTheOldOrTheNewInstallation) {
  for (const FaultAction action : {FaultAction::kFail, FaultAction::kCrash}) {
    for (int stopAt = 1;; ++stopAt) {
      SCOPED_TRACE(::testing::Message()
                   << (action == FaultAction::kFail ? "fail" : "crash") << " at change " << stopAt);
      fs::remove_all(install_);
      fs::remove_all(updater_);
      SetUp();
      int count = 0;
      const FaultHook fault = [&] { return ++count == stopAt ? action : FaultAction::kGo; };
      bool crashed = false;
      UpdateResult result;
      try {
        result = Run(lines_, fault);
      } catch (const UpdateCrash&) {
        crashed = true;
      }
      RecoverInterruptedUpdate(install_);
      const Tree tree = ReadTree(install_);
      EXPECT_TRUE(tree == oldTree_ || tree == newTree_);
      if (!crashed && result.takenBack) {
        EXPECT_EQ(tree, oldTree_);
      }
      if (count < stopAt) break;  // the run got through without reaching the fault
    }
  }
}

TEST(UpdateListTest, LinesInsideTheInstallationOnly) {
  const std::pair<std::string, std::string> cases[] = {{"SORVIWIN", "SORVIWIN"},
                                                       {"data\\x.dat", "data/x.dat"},
                                                       {"a/b/c", "a/b/c"},
                                                       {"", ""},
                                                       {"/etc/passwd", ""},
                                                       {"\\x", ""},
                                                       {"C:\\x", ""},
                                                       {"../x", ""},
                                                       {"a/../../x", ""},
                                                       {"a//b", ""},
                                                       {"./a", ""},
                                                       {"a/.", ""},
                                                       {"a/", ""}};
  for (const auto& [line, expected] : cases) {
    const auto path = RelativeInstallPath(line);
    EXPECT_EQ(path ? path->generic_string() : "", expected) << line;
  }
}

TEST(UpdateListTest, ReadsShiftJisLinesWithEitherLineEnd) {
  testing::TempFolder temp;
  const std::string file = temp.Write("UpDate.LST", "SORVIWIN\r\nデータ\\棋譜.dat\nlast");
  const auto lines = ReadUpdateList(file);
  ASSERT_TRUE(lines);
  const std::vector<std::string> expected = {
      "SORVIWIN", reinterpret_cast<const char*>(u8"データ\\棋譜.dat"), "last"};
  EXPECT_EQ(*lines, expected);
  EXPECT_FALSE(ReadUpdateList(temp.File("none.LST")));
}

}  // namespace
}  // namespace sorvi::update
