/*
 * Reads the update list and checks its lines as installation paths. ReadUpdateList splits the raw
 * bytes into lines and converts each one from CP932 to UTF-8 with iconv. RelativeInstallPath
 * accepts a line only when it is made of plain name parts. StaysInside compares the resolved
 * target with the resolved installation folder, which catches links that the text of a line cannot
 * show.
 */
#include "updater/update_list.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sorvi::update {

namespace fs = std::filesystem;

namespace {

// Converts in rounds of 1024 bytes. E2BIG only means the buffer filled, so that output is appended
// and the loop goes on; any other error, such as an invalid or cut-off sequence, yields nothing.
// Opening iconv anew for each call carries no state from one line to the next.
std::optional<std::string> Utf8FromShiftJis(std::string_view sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* in = const_cast<char*>(sjis.data());  // iconv does not write through it
  std::size_t inLeft = sjis.size();
  std::array<char, 1024> buffer;
  bool ok = true;
  while (inLeft > 0 && ok) {
    char* o = buffer.data();
    std::size_t oLeft = buffer.size();
    ok = iconv(cd, &in, &inLeft, &o, &oLeft) != static_cast<std::size_t>(-1) || errno == E2BIG;
    out.append(buffer.data(), static_cast<std::size_t>(o - buffer.data()));
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> ReadUpdateList(const fs::path& listFile) {
  std::ifstream in(listFile, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  std::vector<std::string> lines;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // For "a\r\nb" the first line is "a\r", trimmed to "a", and the last line "b" needs no '\n'. A
    // final '\n' adds no empty line, but a blank line in the middle is kept as an empty string.
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(Utf8FromShiftJis(line).value_or(std::string(line)));
  }
  return lines;
}

std::optional<fs::path> RelativeInstallPath(std::string_view line) {
  if (line.empty() || line.front() == '/' || line.front() == '\\' ||
      line.find(':') != std::string_view::npos || line.find('\0') != std::string_view::npos) {
    return std::nullopt;  // absolute, a drive or a stream name, or a cut name
  }
  fs::path relative;
  while (true) {
    // Both separators split, so "doc\a.txt" and "doc/a.txt" give the same path doc/a.txt. A
    // doubled or trailing separator leaves an empty part and is refused.
    const std::size_t end = line.find_first_of("/\\");
    const std::string_view part = line.substr(0, end);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    relative /= std::string(part);
    if (end == std::string_view::npos) return relative;
    line.remove_prefix(end + 1);
  }
}

bool StaysInside(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  // folder must exist for canonical to succeed, while weakly_canonical resolves only the existing
  // prefix of path. With folder /opt/s, the path /opt/s/a/../../x becomes /opt/x and rel becomes
  // "../x", which is refused; a rel of "." means path is the folder itself.
  const fs::path root = fs::canonical(folder, ec);
  if (ec) return false;
  const fs::path real = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path rel = real.lexically_relative(root);
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute() && rel != ".";
}

}  // namespace sorvi::update
