// A Windows-style settings file: "[section]" lines and "key=value" lines, Shift-JIS bytes
// kept as they are. Keys and sections the program does not know, comments and blank
// lines survive a read and a write unchanged, so several program versions (and other
// dialogs writing their own keys) can share one file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi {

class IniFile {
 public:
  IniFile() = default;

  // Any text is accepted; a line that is neither a section nor a key is kept verbatim.
  static IniFile Parse(std::string_view text);
  // nullopt when the file does not exist or cannot be read.
  static std::optional<IniFile> Load(const std::string& path);

  // The whole file, each line ending in CR LF.
  std::string Text() const;
  // Writes the text into a file beside `path` and renames it over `path`, so a crash
  // leaves either the old file or the new one, never a truncated one.
  bool Save(const std::string& path) const;

  // The value as stored (spaces around it removed), quotes included; nullopt when the
  // key is missing. Sections and keys match exactly first, then without regard to case.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Reading follows the rules of the Windows profile calls: a value enclosed in double
  // quotes loses them; an empty or non-numeric value gives the default; a boolean is
  // any number other than 0.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Replaces the value of an existing key in place, or appends the key to its section
  // (appending the section at the end when it is new). Section names are matched
  // exactly here, so "Btimap" and "BtiMap" stay two sections.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteQuoted(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Removes every line of the key from every section of that name, regardless of case
  // (a secret must not survive under another spelling).
  void RemoveKey(std::string_view section, std::string_view key);

 private:
  struct Line {
    std::string text;  // the line as read, or as last written
    std::string key;   // empty for section headers, comments and blank lines
  };
  struct Section {
    std::string name;  // empty for the lines before the first section
    std::vector<Line> lines;
  };

  const Section* FindSection(std::string_view name) const;
  Section& SectionForWrite(std::string_view name);

  std::vector<Section> sections_;
};

// A whole settings value as a number: an optional sign, then decimal digits, or "0x" or
// "$" and hex digits; nullopt for anything else (including trailing text).
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace sorvi
