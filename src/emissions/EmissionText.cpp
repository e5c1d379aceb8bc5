/*
 * Formats numbers and pads columns for the emission messages, building the width and unit variants
 * on the same two number formats.
 */
#include "emissions/EmissionText.h"

#include <cctype>

#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "foundation/neighbours.h"

namespace bw::emissionText {

namespace {

// Width is counted in UTF-16 units, not bytes, so an accented letter of two UTF-8 bytes takes one
// column. A text at or over the width gets no blanks.
std::string blanks(const std::string& text, int width) {
  const auto length = static_cast<long>(utf16Length(text));
  return length < width ? std::string(static_cast<std::size_t>(width - length), ' ') : std::string();
}

}  // namespace

std::string fixed(double value) { return formatFixed(value, 6); }

std::string fixedWidth(double value, int width, int precision) { return padLeft(formatFixed(value, precision), width); }

std::string general(double value) { return formatGeneral(value, 6); }

std::string upperGeneral(double value) { return toUpperAscii(formatGeneral(value, 6)); }

std::string padRight(const std::string& text, int width) { return text + blanks(text, width); }

std::string padLeft(const std::string& text, int width) { return blanks(text, width) + text; }

// The display unit is looked up once, here, and every later conversion by this object uses it.
Shown::Shown(const char* kind) : unit(getDisplayUnit(kind)) {}

std::string Shown::operator()(double value) const { return general(toDisplayUnits(unit, value)); }

}  // namespace bw::emissionText
