/*
 * Turns report values into field text and keeps a list of those refused. A number is converted to
 * its display unit, then checked; a refused one leaves an empty text and an entry that waits in
 * the shared list until takeRefusedReportValues empties it.
 */
#include "foundation/TextDumpFields.h"

#include <cmath>
#include <iomanip>
#include <utility>

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"

namespace bw {

std::string shownInDisplayUnit(double value, const std::string& unit) {
  return formatGeneral(toDisplayUnits(unit, value));
}

namespace {

// Built on first use, so it is ready whenever a caller first reports.
std::vector<RefusedReportValue>& refusedValues() {
  static std::vector<RefusedReportValue> refused;
  return refused;
}

}  // namespace

void noteRefusedReportValue(RefusedReportValue refused) { refusedValues().push_back(std::move(refused)); }

std::vector<RefusedReportValue> takeRefusedReportValues() { return std::exchange(refusedValues(), {}); }

bool printableReportValue(const std::string& report, const std::string& field, double value, ReportValue kind) {
  const char* reason = unrecordableResultReason(value);
  // An earlier reason wins: minus infinity is refused as not finite, not as negative.
  if (!reason && kind == ReportValue::Held && value < 0.0) reason = "a negative amount";
  if (!reason) return true;
  noteRefusedReportValue({report, field, value, reason});
  return false;
}

std::string reportNumber(const Utf16TextStream& out, const std::string& field, double value, const std::string& unit,
                         ReportValue kind) {
  // The check sees the converted value, the one that would be printed.
  const double shown = toDisplayUnits(unit, value);
  return printableReportValue(out.reportName(), field, shown, kind) ? formatGeneral(shown) : std::string();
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
  // Casting a value outside the range would be undefined, so this test must precede it. The cast
  // drops the fraction: 59.9 gives 59.
  if (!std::isfinite(seconds) || seconds >= 1e35 || std::fabs(seconds) >= kRange) return 0;
  return static_cast<long long>(seconds);
}

std::string chartQuoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    // The text 5" pipe becomes "5"" pipe".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// The precision returns to 3, whatever it was before.
FlagsGuard::~FlagsGuard() {
  out_.formatState().flags(flags_);
  out_.formatState().precision(3);
}

}  // namespace bw
