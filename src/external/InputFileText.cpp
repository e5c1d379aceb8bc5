/*
 * Tests whether text can stand between quotes or as a bare word, and renders text with its control
 * characters made visible.
 */
#include "external/InputFileText.h"

#include <cstdio>

namespace bw {
namespace {

bool isControlCharacter(char c) {
  // Without the cast, bytes from 0x80 up, as in UTF-8 letters, could be negative and pass for
  // control characters.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool isQuotableInputText(std::string_view text, char quote) {
  for (char c : text)
    if (isControlCharacter(c) || c == quote) return false;
  return true;
}

bool isBareInputWord(std::string_view text) {
  // Empty text is no bare word, though it can be quoted.
  if (text.empty()) return false;
  for (char c : text)
    if (isControlCharacter(c) || c == ' ' || c == '/' || c == '\'' || c == '"') return false;
  return true;
}

std::string shownInputText(std::string_view text) {
  std::string shown = "\"";
  for (char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (isControlCharacter(c)) {
      char escape[8];
      // Byte 0x1B becomes \x1B.
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown + "\"";
}

}  // namespace bw
