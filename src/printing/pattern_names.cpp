#include "printing/pattern_names.h"

#include <filesystem>

#include "model/sjis.h"
#include "model/text_helpers.h"
#include "printing/pattern_file.h"

namespace sorvi {

// Turns the save dialog's typed text into the pattern's file name and its Shift-JIS title.
// PatternTitleOf expects a name from PatternFileNameOf, whose extension is always four bytes.
std::string PatternFileNameOf(std::string_view typed) {
  std::string_view name = TrimView(typed);
  // Both separators: a path typed with Windows habits keeps only its last part here too.
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name = name.substr(slash + 1);
  }
  name = TrimView(name);
  // "." and ".." name folders, so they leave no file name.
  if (name.empty() || name == "." || name == "..") return {};
  const std::filesystem::path path{std::string(name)};
  // Keeps the user's spelling, so "a.PAT" is not rewritten to "a.pat".
  if (LowerAscii(path.extension().string()) == kPatternExtension) return std::string(name);
  return std::filesystem::path(path).replace_extension(kPatternExtension).string();
}

std::string PatternTitleOf(std::string_view fileName) {
  // Strips four bytes: "test.pat" keeps "test". A name no longer than ".pat" gives an empty title.
  const std::size_t keep = fileName.size() > kPatternExtension.size()
                               ? fileName.size() - kPatternExtension.size()
                               : 0;
  return Utf8ToSjisLossy(fileName.substr(0, keep));
}

}  // namespace sorvi
