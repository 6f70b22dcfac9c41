#include "interchange/text_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "model/sjis.h"

namespace sorvi {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kStandIn = "〓";

// Length of the UTF-8 sequence starting at i, or 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The length comes from the lead byte's high bits. Lead bytes below 0xC2 could only start
  // overlong two-byte forms and are refused.
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || (len > 1 && b < 0xC2) || i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return len;
}

bool LooksLikeUtf8(std::string_view s) {
  bool multiByte = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = Utf8SequenceLength(s, i);
    if (len == 0) return false;
    multiByte = multiByte || len > 1;
    i += len;
  }
  // Text made only of single bytes returns false, so plain ASCII takes the Shift-JIS path
  // unchanged.
  return multiByte;
}

// Shift-JIS: single bytes 0x00-0x7F and 0xA1-0xDF, or a lead byte 0x81-0x9F / 0xE0-0xFC
// followed by a trail byte 0x40-0x7E / 0x80-0xFC.
bool IsShiftJis(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    // A lead byte at the very end has no trail byte and fails the check.
    if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) || i + 1 >= s.size()) return false;
    const auto t = static_cast<unsigned char>(s[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

// "#KIF version=2.0 encoding=UTF-8" on the first line. Some programs write it above
// Shift-JIS text too, so it only decides for text that is not Shift-JIS.
bool DeclaresUtf8(std::string_view s) {
  std::string first(s.substr(0, std::min(s.find_first_of("\r\n"), s.size())));
  std::transform(first.begin(), first.end(), first.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return first.starts_with("#kif") && first.find("encoding=utf-8") != std::string::npos;
}

// Converts run by run so that only characters without a Shift-JIS form are replaced.
std::string Utf8ToRecordText(std::string_view s, int& replaced) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && Utf8SequenceLength(s, j) == 1) ++j;
    out.append(s.substr(i, j - i));
    if (j >= s.size()) break;
    const std::size_t len = std::max<std::size_t>(Utf8SequenceLength(s, j), 1);
    const std::optional<std::string> sjis = Utf8ToSjis(s.substr(j, len));
    if (sjis) {
      out += *sjis;
    } else {
      out += kStandIn;
      ++replaced;
    }
    i = j + len;
  }
  return out;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // A CR followed by LF is one break, so "a\r\n\r\nb" gives "a", "", "b", and empty text gives
    // no lines.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

TextLines DecodeRecordText(std::string_view bytes, bool assumeUtf8) {
  TextLines out;
  const bool bom = bytes.starts_with(kByteOrderMark);
  if (bom) bytes.remove_prefix(kByteOrderMark.size());
  // The Shift-JIS check only matters for a file that declares UTF-8; a byte-order mark, the flag
  // or valid multi-byte UTF-8 decides on its own.
  if (bom || assumeUtf8 || LooksLikeUtf8(bytes) || (DeclaresUtf8(bytes) && !IsShiftJis(bytes))) {
    out.wasUtf8 = true;
    out.lines = SplitLines(Utf8ToRecordText(bytes, out.replacedChars));
  } else {
    out.lines = SplitLines(bytes);
  }
  return out;
}

bool IsUtf8RecordExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext == ".KIFU" || ext == ".KI2U";
}

std::optional<TextLines> LoadTextLines(const std::string& path) {
  // The file is opened at its end so that tellg gives the size before reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));  // the file may have shrunk
  return DecodeRecordText(bytes, IsUtf8RecordExtension(path));
}

}  // namespace sorvi
