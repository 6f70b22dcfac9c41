#include "model/sjis.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace sorvi {
namespace {

// One converter per thread and direction: iconv_t keeps state and must not be shared,
// and opening it for each call would dominate bulk imports.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return cd_; }

 private:
  iconv_t cd_;
};

Converter& FromSjis() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& ToSjis() {
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

// Runs the converter over input. At a sequence it cannot convert it calls
// onBad(rest, out), which appends any replacement and returns how many bytes to skip;
// 0 stops the conversion with failure.
template <typename OnBad>
bool Convert(Converter& converter, std::string_view input, std::string& out, OnBad onBad) {
  iconv_t cd = converter.Handle();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.clear();
  out.reserve(input.size() * 3 / 2 + 8);
  char* in = const_cast<char*>(input.data());  // iconv does not write through it
  std::size_t inLeft = input.size();
  std::array<char, 4096> buffer;
  while (inLeft > 0) {
    char* o = buffer.data();
    std::size_t oLeft = buffer.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &o, &oLeft);
    const int error = errno;
    out.append(buffer.data(), static_cast<std::size_t>(o - buffer.data()));
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    const std::size_t skip = onBad(std::string_view(in, inLeft), out);
    if (skip == 0 || skip > inLeft) return false;
    in += skip;
    inLeft -= skip;
  }
  return true;
}

bool IsCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A bad Shift-JIS sequence: a well-formed pair that is unassigned is dropped whole; a lead
// byte followed by an ASCII byte loses only the lead, so the ASCII character survives.
std::size_t BadSjisLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  if (rest.size() >= 2 && IsCp932Lead(lead)) {
    const auto trail = static_cast<unsigned char>(rest[1]);
    if (trail >= 0x80 && trail <= 0xFC) return 2;
  }
  return 1;
}

// The bytes of one malformed or unmappable UTF-8 character: its first byte and the
// continuation bytes that follow it.
std::size_t BadUtf8Length(std::string_view rest) {
  std::size_t n = 1;
  while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  std::string out;
  Converter& converter = FromSjis();
  if (!converter.Ok()) {
    // Without the iconv module only ASCII can be trusted.
    for (std::size_t i = 0; i < sjis.size(); ++i) {
      const auto b = static_cast<unsigned char>(sjis[i]);
      if (b < 0x80) {
        out += sjis[i];
      } else {
        out += kReplacement;
        i += BadSjisLength(sjis.substr(i)) - 1;
      }
    }
    return out;
  }
  Convert(converter, sjis, out, [](std::string_view rest, std::string& o) {
    o += kReplacement;
    return BadSjisLength(rest);
  });
  return out;
}

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
  Converter& converter = ToSjis();
  if (!converter.Ok()) return std::nullopt;
  std::string out;
  if (!Convert(converter, utf8, out, [](std::string_view, std::string&) { return 0; })) {
    return std::nullopt;
  }
  return out;
}

std::string Utf8ToSjisLossy(std::string_view utf8) {
  std::string out;
  Converter& converter = ToSjis();
  if (!converter.Ok()) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      if (b < 0x80) {
        out += utf8[i];
      } else {
        out += '?';
        i += BadUtf8Length(utf8.substr(i)) - 1;
      }
    }
    return out;
  }
  Convert(converter, utf8, out, [](std::string_view rest, std::string& o) {
    o += '?';
    return BadUtf8Length(rest);
  });
  return out;
}

}  // namespace sorvi
