// A fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace sorvi::testing {

class TempFolder {
 public:
  TempFolder() {
    // The name joins the process id with a per-process counter, so folders from one run or from
    // parallel test processes do not collide. Anything left under the same name by an earlier
    // process with that id is removed first.
    path_ = std::filesystem::temp_directory_path() /
            ("sorvi_mw_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // Copies would remove the same folder twice, so copying is deleted.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing '/', as the program folder is kept.
  std::string Folder() const { return path_.string() + "/"; }
  std::string File(const std::string& relative) const { return (path_ / relative).string(); }

  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path_ / relative;
    // Parent folders are created first, so nested paths such as WAV1/x.wav can be written in one
    // call.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    // A missing file opens as a failed stream and gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

}  // namespace sorvi::testing
