// The few disk changes an update makes, each flushed before the next one relies on it,
// and each asking the test hook first.
#pragma once

#include <filesystem>
#include <string>

#include "updater/update_run.h"

namespace sorvi::update {

class SyncedFiles {
 public:
  explicit SyncedFiles(const FaultHook& fault) : fault_(fault) {}

  // A copy of from with its permissions, on disk before this returns.
  bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  // Text written beside path and renamed over it.
  bool Replace(const std::filesystem::path& path, const std::string& text);
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to);
  bool Remove(const std::filesystem::path& path);
  bool CreateFolder(const std::filesystem::path& folder);
  // Makes the renames inside folder survive a power cut.
  bool SyncFolder(const std::filesystem::path& folder);

 private:
  bool Allowed();
  const FaultHook& fault_;
};

}  // namespace sorvi::update
