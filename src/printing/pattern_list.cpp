/*
 * Builds the load and delete dialogs' list by scanning the pattern folder. Each ".pat" file is
 * read through ReadPatternFile, and its record, names and damage are kept. The entries are then
 * sorted. Title cuts the title field back out of a kept record.
 */
#include "printing/pattern_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/text_helpers.h"
#include "printing/pattern_folder.h"

namespace sorvi {

namespace fs = std::filesystem;

std::string PatternListEntry::Title() const {
  // An unreadable file's empty record gives an empty title. A record shorter than 32 bytes yields
  // whatever title bytes it has.
  if (record.size() < kPatternNumberWidth) return {};
  std::string title = record.substr(kPatternNumberWidth, kPatternTitleWidth);
  while (!title.empty() && !EndsOnCharBoundary(title, title.size())) title.pop_back();
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return title;
}

std::vector<PatternListEntry> ListPatterns(const std::string& programFolder) {
  std::vector<PatternListEntry> entries;
  const std::optional<std::string> folder = FindPatternFolder(programFolder);
  if (!folder) return entries;
  std::error_code ec;
  // An error opening or advancing the iterator ends the scan and keeps the entries found so far.
  for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // An entry whose type cannot be read is skipped along with non-files.
    if (!it->is_regular_file(typeError)) continue;
    if (LowerAscii(it->path().extension().string()) != kPatternExtension) continue;
    PatternFile file = ReadPatternFile(it->path().string());
    entries.push_back({std::move(file.record), it->path().filename().string(), it->path().string(),
                       file.damage});
  }
  // Records begin with their two-digit number, so numbers order first and titles next. Unreadable
  // files have empty records and sort to the front.
  std::sort(entries.begin(), entries.end(), [](const PatternListEntry& a, const PatternListEntry& b) {
    return std::make_pair(LowerAscii(a.record), LowerAscii(a.fileName)) <
           std::make_pair(LowerAscii(b.record), LowerAscii(b.fileName));
  });
  return entries;
}

}  // namespace sorvi
