#include "foundation/TextDumpFields.h"

#include <cmath>
#include <iomanip>

#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"

namespace bw {

std::string shownInDisplayUnit(double value, const std::string& unit) {
  return formatGeneral(toDisplayUnits(unit, value));
}

Fields& Fields::operator()(int width, const std::string& text) {
  out_ << std::right << std::setw(width) << text;
  return *this;
}

Fields& Fields::operator()(const std::string& text) {
  out_ << text;
  return *this;
}

Fields& Fields::left(int width, const std::string& text) {
  out_ << std::left << std::setw(width) << text;
  return *this;
}

long long chartSeconds(double seconds) {
  // 2^63: the first value a 64-bit integer cannot hold.
  constexpr double kRange = 9223372036854775808.0;
  if (!std::isfinite(seconds) || seconds >= 1e35 || std::fabs(seconds) >= kRange) return 0;
  return static_cast<long long>(seconds);
}

std::string chartQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

FlagsGuard::~FlagsGuard() {
  out_.formatState().flags(flags_);
  out_.formatState().precision(3);
}

}  // namespace bw
