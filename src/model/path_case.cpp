/*
 * Changes letter case in path names byte by byte, touching only 'A'..'Z' and 'a'..'z', and
 * compares names that way.
 */
#include "model/path_case.h"

#include <algorithm>

namespace sorvi {

namespace {

char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string LowerPathCase(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), LowerByte);
  return out;
}

std::string UpperPathCase(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), UpperByte);
  return out;
}

bool EqualsIgnoringPathCase(std::string_view a, std::string_view b) {
  // With both ranges given, std::equal returns false on a length mismatch, so "ab" matches "AB"
  // but not "abc".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerByte(x) == LowerByte(y); });
}

}  // namespace sorvi
