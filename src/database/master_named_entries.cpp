/*
 * Searches a table of NamedEntry slots linearly, from a code to its entry or list position and
 * from a position or a name back to a code, skipping empty slots, and formats an entry's name or a
 * code placeholder to a fixed width.
 */
#include "database/master_named_entries.h"

#include <algorithm>

#include "database/master_files.h"
#include "model/text_helpers.h"

namespace sorvi {

const NamedEntry* FindNamedCode(std::span<const NamedEntry> entries, int code) {
  // Refusing 0 first means an entry whose code is 0 is never found.
  if (code == 0) return nullptr;
  const auto it = std::find_if(entries.begin(), entries.end(), [code](const NamedEntry& e) {
    return !e.IsEmpty() && e.code == code;
  });
  return it == entries.end() ? nullptr : &*it;
}

int NamedCodeAt(std::span<const NamedEntry> entries, int position) {
  // Empty slots hold position -1 and item 0 is the "指定なし" item, so neither can map to a code.
  if (position <= 0) return 0;
  for (const NamedEntry& e : entries) {
    if (!e.IsEmpty() && e.position == position) return e.code;
  }
  return 0;
}

int NamedPosition(std::span<const NamedEntry> entries, int code) {
  const NamedEntry* entry = FindNamedCode(entries, code);
  return entry != nullptr ? entry->position : 0;
}

int NamedCodeOfName(std::span<const NamedEntry> entries, std::string_view name) {
  const std::string key = RemoveSpaces(name);
  // A blank name matches nothing rather than the first entry with a blank name.
  if (key.empty()) return 0;
  for (const NamedEntry& e : entries) {
    if (!e.IsEmpty() && RemoveSpaces(e.name) == key) return e.code;
  }
  return 0;
}

std::string NameOrNumber(const NamedEntry* entry, int code, std::size_t width) {
  if (entry != nullptr) return PadToWidth(entry->name, width);
  // Code 42 with no entry gives "[#42]" padded to `width`.
  return PadToWidth("[#" + std::to_string(code) + "]", width);
}

}  // namespace sorvi
