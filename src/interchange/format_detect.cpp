/*
 * Guesses a text record's layout by testing its first lines one at a time and stopping at the
 * first line that matches a known mark. Within a line, the tests run from the most specific
 * prefixes to the loosest, with the CSA syntax check last.
 */
#include "interchange/format_detect.h"

#include <string_view>

#include "interchange/csa_reader.h"
#include "interchange/sjis_search.h"

namespace sorvi {

namespace {

TextRecordFormat DecideLine(std::string_view line) {
  using F = TextRecordFormat;
  if (line.starts_with("# 森田")) return F::kMorita;
  // The "# ----  Kifu " test must stay ahead of the general "# ----" test, or a KIF header would
  // be taken as 東大将棋.
  if (line.starts_with("# ----  Kifu ")) return F::kKif;
  if (line.starts_with("# ----") && SjisContains(line.substr(1), "東大将棋")) return F::kTodai;
  if (line.starts_with("##") && !SjisContains(line, "柿木") && !SjisContains(line, "森田")) {
    return F::kTagged;
  }
  if (line.starts_with("手数----指手")) return F::kKif;
  const std::size_t open = SjisFind(line, "(");
  const std::size_t close = SjisFind(line, ")");
  // A "(" before a ")" on a line that also holds " 1 " is taken as the first numbered move line of
  // a KIF file, with the origin square in parentheses.
  if (open != std::string_view::npos && close != std::string_view::npos && open < close &&
      SjisContains(line, " 1 ")) {
    return F::kKif;
  }
  for (std::string_view mark : {"▲", "△", "▽"}) {
    if (line.starts_with(mark)) return F::kKi2;
  }
  for (std::string_view mark : {"\xEB\xA7", "\xEB\xA5", "・"}) {
    if (line.starts_with(mark)) return F::kMorita;
  }
  if (IsCsaLine(line)) return F::kCsa;
  return F::kUnknown;
}

}  // namespace

TextRecordFormat DetectTextFormat(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kDetectLines; ++i) {
    // An over-long line ends the whole scan at once, even if a later line would have decided the
    // layout.
    if (lines[i].size() > kDetectLineBytes) return TextRecordFormat::kUnknown;
    const TextRecordFormat f = DecideLine(lines[i]);
    if (f != TextRecordFormat::kUnknown) return f;
  }
  return TextRecordFormat::kUnknown;
}

}  // namespace sorvi
