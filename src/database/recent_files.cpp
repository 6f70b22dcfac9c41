#include "database/recent_files.h"

#include <algorithm>
#include <string_view>

#include "database/database_files.h"
#include "model/text_helpers.h"

namespace sorvi {

namespace {

// Removes empty entries and those equal to `path`, keeping the order.
void Compact(RecentFileList& recent, const std::string& path) {
  const auto end = std::remove_if(recent.begin(), recent.end(), [&](const std::string& entry) {
    return entry.empty() || entry == path;
  });
  std::fill(end, recent.end(), std::string());
}

// The extension in upper case ("" when the last part of the path has none).
std::string UpperExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot));
  for (char& c : ext) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return ext;
}

// The part after the last folder separator. The path is Shift-JIS, where 0x5C can be
// the second byte of a character, so separators are looked for between characters only.
std::string FileNameOf(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (IsLeadByte(byte)) {
      ++i;
    } else if (byte == '/' || byte == '\\') {
      start = i + 1;
    }
  }
  return std::string(path.substr(start));
}

}  // namespace

void AddRecentFile(RecentFileList& recent, const std::string& path) {
  if (path.empty()) return;
  Compact(recent, path);
  std::move_backward(recent.begin(), recent.end() - 1, recent.end());
  recent.front() = path;
}

void RemoveRecentFile(RecentFileList& recent, const std::string& path) {
  if (path.empty()) return;
  Compact(recent, path);
}

std::string RecentMenuCaption(int index, const std::string& path) {
  const char digit = static_cast<char>('0' + (index + 1) % 10);
  return std::string("&") + digit + " " + FileNameOf(path);
}

std::string RecentOpenQuestion(const std::string& path) {
  return "\"" + path + "\" を読み込みます。\r\r　よろしいですか？";
}

std::optional<std::string> ChooseDroppedDatabase(const std::vector<std::string>& fsPaths) {
  if (fsPaths.empty()) return std::nullopt;
  const std::string& first = fsPaths.front();
  const std::string ext = UpperExtension(first);
  if (ext == ".IPX") return first;
  if (ext == ".IDX" || ext == ".KIF" || ext == ".KPF" || ext == ".CP0") {
    const std::string plus = SiblingPath(first, ext::kIpx);
    if (FileExists(plus)) return plus;
  }
  return std::nullopt;
}

}  // namespace sorvi
