/*
 * Folds ASCII case, trims blanks, turns numbers into text and back, and makes text fit to print.
 * The three number formatters share one helper over to_chars, while both parsers trim first and
 * then insist that the number uses up the rest of the text. Case-blind equality rests on the
 * case-blind ordering, so the two agree on which texts are equal. The escaper first asks the
 * printable-ASCII test and walks the text only when that fails. No state is kept between calls.
 */
#include "foundation/TextHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "foundation/Utf16TextStream.h"

namespace bw {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string format(double value, std::chars_format fmt, int precision) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The largest double has 309 digits before the point, so with sign and point 89 decimals still
  // fit. When a higher precision overflows the buffer, to_chars reports an error and the result is
  // an empty text.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, fmt, precision < 0 ? 6 : precision);
  if (ec != std::errc()) return {};
  return std::string(buffer, end);
}

void appendHex(std::string& out, const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

}  // namespace

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII whether or not char is signed.
    // Folding to upper case also puts letters before the underscore: 'a' becomes 0x41, below 0x5F.
    const auto ca = static_cast<unsigned char>(upper(a[i]));
    const auto cb = static_cast<unsigned char>(upper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Names looked up are most often spelt as stored: one block compare settles those.
  return a.size() == b.size() && (a == b || compareIgnoreCase(a, b) == 0);
}

std::string trimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string trimRight(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && isBlank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string trim(std::string_view text) { return trimLeft(trimRight(text)); }

std::string formatFixed(double value, int precision) { return format(value, std::chars_format::fixed, precision); }
std::string formatScientific(double value, int precision) {
  return format(value, std::chars_format::scientific, precision);
}
std::string formatGeneral(double value, int precision) {
  return format(value, std::chars_format::general, precision == 0 ? 1 : precision);
}

std::optional<double> parseDouble(std::string_view text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  const char* first = t.data();
  // from_chars takes a minus sign but not a plus, so the plus is stepped over by hand.
  if (*first == '+') ++first;
  double value = 0;
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
  // The end check refuses leftovers such as the "x" of "12x". The texts "inf" and "nan" do parse,
  // so a caller that needs a finite value must test for it.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

std::optional<long> parseLong(std::string_view text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  const char* first = t.data();
  if (*first == '+') ++first;
  long value = 0;
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

bool isPrintableAscii(std::string_view text) {
  // Eight bytes at a time: none below a blank, none above a tilde.
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t block = 0;
    std::memcpy(&block, text.data() + i, 8);
    // A byte below 0x20 borrows and sets its high bit: 0x1F - 0x20 gives 0xFF. A borrow may also
    // mark the next byte, but only when a lower byte has already failed, so the verdict stands.
    const std::uint64_t below = (block - kOnes * 0x20) & ~block;
    // Adding 1 lifts 0x7F to 0x80 and leaves 0x7E at 0x7F; or-ing the block in catches bytes that
    // were already 0x80 or more.
    const std::uint64_t above = (block + kOnes * (127 - 0x7E)) | block;
    if ((below | above) & kHighs) return false;
  }
  // The last zero to seven bytes. A byte below 0x20 wraps to a huge unsigned number, so one
  // comparison tests both ends.
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) - 0x20u >= 0x5Fu) return false;
  return true;
}

std::string escapeControls(std::string_view text, std::string_view kept) {
  // Most texts are printable ASCII alone: nothing to look at byte by byte.
  if (isPrintableAscii(text)) return std::string(text);
  // Printable ASCII and the kept controls pass in runs: most texts are nothing else.
  const auto passes = [&](unsigned char byte) {
    // Only bytes below 0x20 can be kept; DEL is escaped even when it is listed.
    return (byte >= 0x20 && byte < 0x7F) || (byte < 0x20 && kept.find(static_cast<char>(byte)) != std::string_view::npos);
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && passes(static_cast<unsigned char>(text[end]))) ++end;
    out.append(text.data() + i, end - i);
    i = end;
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      appendHex(out, "\\x%02X", byte);
      continue;
    }
    const std::size_t start = i;
    // The decoder moves i past what it read, and the loop relies on that to go forward.
    const char32_t cp = decodeUtf8(text, i);
    const std::string_view sequence = text.substr(start, i - start);
    // U+FFFD can also be a genuine character of the text. Its own three bytes tell it from a
    // failed decoding.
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

}  // namespace bw
