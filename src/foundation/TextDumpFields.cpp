#include "foundation/TextDumpFields.h"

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

FlagsGuard::~FlagsGuard() {
  out_.formatState().flags(flags_);
  out_.formatState().precision(3);
}

}  // namespace bw
