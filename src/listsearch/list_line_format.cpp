/*
 * Formats one numbered line of the text and printed lists.
 */
#include "listsearch/list_line_format.h"

#include <cstdio>
#include <string_view>

#include "database/text_field.h"

namespace sorvi {

std::string NumberedListLine(const std::string& prefix, int width, std::size_t listIndex,
                             const std::string& row) {
  char number[32];
  // For listIndex 5 and width 7 this gives six spaces, "5" and a space; the row follows from its
  // second byte, cut by CutLength to at most 120 bytes.
  std::snprintf(number, sizeof number, "%*zu ", width, listIndex);
  const std::string_view body = row.empty() ? std::string_view() : std::string_view(row).substr(1);
  return prefix + number + std::string(body.substr(0, CutLength(body, kListedLineBytes)));
}

}  // namespace sorvi
