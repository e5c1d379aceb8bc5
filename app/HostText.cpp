#include "HostText.h"

#include <cmath>
#include <cstdio>

#include "foundation/Utf16TextStream.h"

namespace bw::host {

namespace {

void appendHex(std::string& out, const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

}  // namespace

std::string escapeControls(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      const bool kept = keepLineBreaks && (byte == '\n' || byte == '\t');
      if ((byte < 0x20 || byte == 0x7F) && !kept)
        appendHex(out, "\\x%02X", byte);
      else
        out += static_cast<char>(byte);
      continue;
    }
    const std::size_t start = i;
    const char32_t cp = decodeUtf8(text, i);
    const std::string_view sequence = text.substr(start, i - start);
    if (cp == 0xFFFD && sequence != "\xEF\xBF\xBD") {
      // Not UTF-8: each byte the decoder passed over, as it stands.
      for (const char c : sequence) appendHex(out, "\\x%02X", static_cast<unsigned char>(c));
    } else if (cp >= 0x80 && cp <= 0x9F) {
      appendHex(out, "\\u%04X", static_cast<unsigned>(cp));
    } else {
      out += sequence;
    }
  }
  return out;
}

bool isValidQuantity(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace bw::host
