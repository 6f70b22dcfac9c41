/*
 * Holds a settings file in memory as sections of raw lines, each line tagged with its key, so
 * writing it back reproduces every line that was never changed. Parse splits the text into lines,
 * and section 0 keeps the lines before the first header. Lookups scan the named sections from
 * index 1, preferring an exact match and falling back to the first case-insensitive one. Writes
 * either replace a line's text in place or insert a new line. Save goes through a temporary file
 * and a rename.
 */
#include "mainwindow/ini_file.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sorvi {

namespace {

// Only spaces and tabs count; CR and LF never reach here because Parse splits on them.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only A-Z are folded; every other byte, Shift-JIS included, must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "[name]" with optional spaces; the name without brackets, or nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  // A '[' without a ']' is no header, and text after the ']' is ignored: "[Main] ;x" gives "Main".
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line; empty for comments and lines without '='.
std::string KeyOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  // A line starting with ';' gets no key, even when it contains '='.
  if (trimmed.empty() || trimmed.front() == ';') return {};
  const std::size_t eq = trimmed.find('=');
  if (eq == std::string_view::npos) return {};
  return std::string(Trim(trimmed.substr(0, eq)));
}

// Called only for lines that have a key, so an '=' is present; the value is everything after the
// first one: "a=b=c" gives "b=c".
std::string_view ValueOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return Trim(line.substr(eq + 1));
}

// The first exact match wins anywhere in the list; failing that, the first case-folded match: with
// "Size" and "size" present, a search for "size" returns the second line.
template <class Lines>
auto* FindLine(Lines& lines, std::string_view key) {
  decltype(&lines[0]) folded = nullptr;
  for (auto& line : lines) {
    if (line.key.empty()) continue;
    if (line.key == key) return &line;
    if (folded == nullptr && EqualsIgnoringCase(line.key, key)) folded = &line;
  }
  return folded;
}

// The temporary file beside `path`: the last character of the name becomes '$'
// ("SORVIWIN.IN$"), as the program's other work files are named.
std::string BesidePath(const std::string& path) {
  std::string beside = path;
  // "SORVIWIN.INI" becomes "SORVIWIN.IN$". A name already ending in '$' gets another '$', so the
  // temporary file never equals the target; an empty name gives "$".
  if (!beside.empty() && beside.back() != '$') {
    beside.back() = '$';
  } else {
    beside += '$';
  }
  return beside;
}

}  // namespace

std::optional<int> ParseProfileInteger(std::string_view text) {
  // The sign comes before any base prefix. "0x" needs hex digits after it and "$" needs at least
  // one character after it, so both alone fail.
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    // The loop stops above INT_MAX + 1, which keeps the long long from overflowing while still
    // letting "-2147483648" through; "2147483648" passes the loop and fails below.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  // Section 0 has no name and no header line.
  ini.sections_.push_back({});  // the lines before the first section
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // CR LF counts as one break, and a lone CR or LF each end a line: "a\r\n\nb" gives "a", ""
      // and "b". A final break adds no empty line.
      const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
      text.remove_prefix(end + (crlf ? 2 : 1));
    }
    if (const auto name = SectionName(line)) {
      // The header line is stored as the section's first line, with an empty key.
      ini.sections_.push_back({std::string(*name), {{std::string(line), {}}}});
    } else {
      ini.sections_.back().lines.push_back({std::string(line), KeyOf(line)});
    }
  }
  return ini;
}

std::optional<IniFile> IniFile::Load(const std::string& path) {
  std::error_code ec;
  // Directories and missing paths give nullopt, as does a read error below.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return Parse(text.str());
}

std::string IniFile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    for (const Line& line : section.lines) {
      text += line.text;
      // Every line, the last included, gets CR LF, so a file read without a final break gains one
      // when written.
      text += "\r\n";
    }
  }
  return text;
}

bool IniFile::Save(const std::string& path) const {
  const std::string beside = BesidePath(path);
  const std::string text = Text();
  std::FILE* file = std::fopen(beside.c_str(), "wb");
  if (file == nullptr) return false;
  // Each later step runs even after a failure, so the file is always closed; any single failure
  // leaves ok false.
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  std::error_code ec;
  // The rename happens only once the data has been flushed and synced to disk.
  if (ok) std::filesystem::rename(beside, path, ec);
  if (!ok || ec) {
    // On any failure the temporary file is removed and the target is left as it was.
    std::filesystem::remove(beside, ec);
    return false;
  }
  return true;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  const Section* folded = nullptr;
  // The search starts at 1, so the unnamed leading lines never match, not even an empty name.
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    if (sections_[i].name == name) return &sections_[i];
    if (folded == nullptr && EqualsIgnoringCase(sections_[i].name, name)) folded = &sections_[i];
  }
  return folded;
}

IniFile::Section& IniFile::SectionForWrite(std::string_view name) {
  // A default-constructed IniFile has no sections, so slot 0 is made first to keep named sections
  // from index 1.
  if (sections_.empty()) sections_.push_back({});
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    if (sections_[i].name == name) return sections_[i];
  }
  std::string header = "[" + std::string(name) + "]";
  // A new section goes at the end of the file, starting with its header line.
  sections_.push_back({std::string(name), {{header, {}}}});
  return sections_.back();
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  for (std::size_t i = 1; i < sections_.size(); ++i) {
    // Every section matching regardless of case is cleaned, duplicates included.
    if (!EqualsIgnoringCase(sections_[i].name, section)) continue;
    std::erase_if(sections_[i].lines, [key](const Line& line) {
      return !line.key.empty() && EqualsIgnoringCase(line.key, key);
    });
  }
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const Line* line = FindLine(found->lines, key);
  if (line == nullptr) return std::nullopt;
  return std::string(ValueOf(line->text));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  std::optional<std::string> value = Value(section, key);
  if (!value) return std::string(defaultValue);
  // Quotes come off only when both ends have one; a value like "abc with a quote at the start only
  // is kept whole.
  if (value->size() >= 2 && value->front() == '"' && value->back() == '"') {
    return value->substr(1, value->size() - 2);
  }
  return *value;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  // A missing key reads as "", which fails to parse and gives the default, as does "12abc".
  return ParseProfileInteger(ReadString(section, key, "")).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // The default becomes 1 or 0 before the check; any nonzero value, such as "-1", reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section& target = SectionForWrite(section);
  // The existing line keeps its own key spelling: with "Size=3" present, writing "size" gives
  // "Size=value".
  if (Line* line = FindLine(target.lines, key)) {
    line->text = line->key + "=" + std::string(value);
    return;
  }
  // New keys go after the section's last key, ahead of trailing blank lines.
  auto at = target.lines.end();
  while (at != target.lines.begin() + 1 && Trim((at - 1)->text).empty()) --at;
  target.lines.insert(at, {std::string(key) + "=" + std::string(value), std::string(key)});
}

void IniFile::WriteQuoted(std::string_view section, std::string_view key, std::string_view value) {
  // The quotes let ReadString return a value with leading or trailing spaces, which an unquoted
  // value would lose in trimming.
  WriteString(section, key, "\"" + std::string(value) + "\"");
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace sorvi
