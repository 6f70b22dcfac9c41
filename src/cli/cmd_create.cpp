#include <algorithm>
#include <iostream>

#include "cli/commands.h"
#include "database/database_check.h"
#include "database/database_files.h"

namespace sorvi::cli {

namespace {

bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

int RunCreate(Args args) {
  std::vector<std::string> paths;
  bool force = false;
  for (const std::string& a : args) {
    if (a == "--force") {
      force = true;
    } else if (a.starts_with("-")) {
      return Fail("create", "unknown option " + a, kUsage);
    } else {
      paths.push_back(a);
    }
  }
  if (paths.size() != 1) return Fail("create", "expected one path (see --help)", kUsage);
  const std::string& path = paths[0];
  const bool plus = EndsWithNoCase(path, ".ipx");
  if (!plus && !EndsWithNoCase(path, ".idx")) {
    return Fail("create", "the path must end in .ipx (plus) or .idx (plain)", kUsage);
  }
  const std::string idx = IdxPathOf(path);
  if (!force) {
    for (std::string_view e : {ext::kIdx, ext::kKif, ext::kIpx, ext::kKpf}) {
      const std::string sibling = SiblingPath(idx, e);
      if (FileExists(sibling)) return Fail("create", sibling + " exists (use --force)");
    }
  }
  if (!CreatePlainFiles(idx) || (plus && !CreatePlusFiles(idx))) {
    return Fail("create", "cannot write the files of " + idx);
  }
  std::cout << "created " << (plus ? "plus" : "plain") << " database " << idx << "\n";
  return kOk;
}

}  // namespace sorvi::cli
