#pragma once
// Numbers and columns of the emission messages and diagnostics, in the classic locale: the
// values are formatted first and then fill the messages' placeholders, never the reverse.

#include <string>

namespace bw::emissionText {

// printf's "%lf" (six decimals).
std::string fixed(double value);
// printf's "%<width>.<precision>f".
std::string fixedWidth(double value, int width, int precision);
// printf's "%g" and "%G".
std::string general(double value);
std::string upperGeneral(double value);
// The text left-justified (padRight) or right-justified (padLeft) in a field of `width`
// UTF-16 code units; a longer text is kept whole.
std::string padRight(const std::string& text, int width);
std::string padLeft(const std::string& text, int width);

// The run's display unit of a quantity kind, and values converted into it ("%g").
struct Shown {
  explicit Shown(const char* kind);
  std::string operator()(double value) const;
  std::string unit;
};

}  // namespace bw::emissionText
