// The list of position patterns the load and delete dialogs offer.
#pragma once

#include <string>
#include <vector>

#include "printing/pattern_file.h"

namespace sorvi {

struct PatternListEntry {
  std::string record;    // the 210-byte pattern record, empty when the file was unreadable
  std::string fileName;  // as the file system spells it
  std::string path;      // file-system path of the file
  PatternDamage damage = PatternDamage::kNone;

  // The title as the list shows it (Shift-JIS, trailing spaces and a cut-off half
  // character removed).
  std::string Title() const;
};

// Every file of the pattern folder whose extension is ".pat" in any case, sorted by
// record and then file name without regard to ASCII case: by number first, title next.
// Empty when the folder does not exist.
std::vector<PatternListEntry> ListPatterns(const std::string& programFolder);

}  // namespace sorvi
