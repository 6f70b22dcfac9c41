// A private database folder for the import tests and access to the fixtures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "database/database_check.h"
#include "database/database_files.h"
#include "interchange/import_commands.h"
#include "model/kif_data.h"

namespace sorvi::testing {

// A fixed clock, passed wherever an import stamps the current time, so expected dates do not
// change between runs.
inline constexpr char kNow[] = "2024-05-06 07:08:09";

inline std::string FixturePath(const std::string& name) {
  return std::string(SORVI_TEST_DATA_DIR) + "/interchange/" + name;
}

class SilentProgress : public Progress {
 public:
  // Keeps each label and ignores the count, so tests can check the labels in order.
  void Report(const std::string& label, long) override { labels.push_back(label); }
  std::vector<std::string> labels;
};

class ImportFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and a serial shared by all fixtures keep folders apart between test processes
    // and between tests in one process.
    static std::atomic<int> serial{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("sorvi_import_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // Errors are ignored, so a folder that is already gone does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Idx() const { return (folder_ / "games.idx").string(); }
  // The plain files are always created, and a plus database adds its own files on top.
  ImportTarget Create(DatabaseKind kind) {
    EXPECT_TRUE(CreatePlainFiles(Idx()));
    if (kind == DatabaseKind::kPlus) {
      EXPECT_TRUE(CreatePlusFiles(Idx()));
    }
    return ImportTarget{Idx(), kind, nullptr};
  }
  std::uintmax_t Size(std::string_view extension) const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(SiblingPath(Idx(), extension), ec);
    // A missing file reads as size 0.
    return ec ? 0 : size;
  }
  int ReadFile(const std::string& name, const ImportTarget& target, FileImportResult& result) {
    // A bare name refers to a fixture; a name containing a slash is used as a path.
    const std::string path = name.find('/') == std::string::npos ? FixturePath(name) : name;
    return ReadTextRecordFile(path, target, game_, messages_, result, kNow);
  }

  std::filesystem::path folder_;
  TKifData game_;
  RecordedMessages messages_;
};

}  // namespace sorvi::testing
