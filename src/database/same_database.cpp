#include "database/same_database.h"

#include <filesystem>
#include <system_error>

#include "database/database_files.h"

namespace sorvi {

namespace fs = std::filesystem;

namespace {

// The set's .idx as an absolute path with links and dot parts resolved (as far as the
// folders exist); empty when that cannot be worked out.
fs::path NormalIdx(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(SiblingPath(path, ext::kIdx), ec);
  if (ec) return {};
  const fs::path normal = fs::weakly_canonical(absolute, ec);
  return ec ? fs::path() : normal;
}

}  // namespace

bool SameDatabase(const std::string& a, const std::string& b) {
  const std::string idxA = SiblingPath(a, ext::kIdx);
  const std::string idxB = SiblingPath(b, ext::kIdx);
  std::error_code ec;
  if (fs::equivalent(idxA, idxB, ec)) return true;
  const fs::path normalA = NormalIdx(a);
  const fs::path normalB = NormalIdx(b);
  if (normalA.empty() || normalB.empty()) return idxA == idxB;
  // Sets are named case-sensitively like any file, but the extension never tells two
  // sets apart (X.IDX and X.idx are one set to SiblingPath).
  return normalA.parent_path() == normalB.parent_path() && normalA.stem() == normalB.stem();
}

}  // namespace sorvi
