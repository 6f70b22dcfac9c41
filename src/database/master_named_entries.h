// The entries of the tournament and opening choice lists and the lookups they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sorvi {

inline constexpr std::size_t kMasterNameBytes = 20;

// A named entry of a choice list. Empty: code 0, position -1.
struct NamedEntry {
  std::uint16_t code = 0;
  int position = -1;  // 1-based item of the choice list (item 0 is "指定なし")
  std::string name;   // trimmed

  bool IsEmpty() const { return position < 0; }
  bool operator==(const NamedEntry&) const = default;
};

// The first non-empty entry with the code; nullptr for none and for code 0.
const NamedEntry* FindNamedCode(std::span<const NamedEntry> entries, int code);
// The code of the entry at a list position; 0 for none and for positions below 1.
int NamedCodeAt(std::span<const NamedEntry> entries, int position);
// The list position of a code; 0 for none and for code 0.
int NamedPosition(std::span<const NamedEntry> entries, int code);
// The code of the first entry whose name equals `name`, all spaces removed from both.
int NamedCodeOfName(std::span<const NamedEntry> entries, std::string_view name);
// The entry's name, or "[#" + code + "]" without one; padded and cut to `width`.
std::string NameOrNumber(const NamedEntry* entry, int code, std::size_t width);

}  // namespace sorvi
