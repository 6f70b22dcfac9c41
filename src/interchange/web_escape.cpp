/*
 * Copies Shift-JIS text byte by byte, passing each lead byte with its trail byte unchanged. Only
 * single-byte characters are escaped, namely those that could end a double-quoted JavaScript
 * string or its script element.
 */
#include "interchange/web_escape.h"

#include "model/text_helpers.h"

namespace sorvi {

std::string JsEscape(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size());
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const char c = sjis[i];
    if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < sjis.size()) {
      out += c;
      out += sjis[++i];
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '<':
        // Only "</" changes: "</script>" becomes "<\/script>", and a lone '<' stays.
        if (i + 1 < sjis.size() && sjis[i + 1] == '/') {
          out += "<\\/";
          ++i;
        } else {
          out += '<';
        }
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace sorvi
