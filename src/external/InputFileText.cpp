#include "external/InputFileText.h"

namespace bw {
namespace {

bool isControlCharacter(char c) {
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
  if (text.empty()) return false;
  for (char c : text)
    if (isControlCharacter(c) || c == ' ' || c == '/' || c == '\'' || c == '"') return false;
  return true;
}

}  // namespace bw
