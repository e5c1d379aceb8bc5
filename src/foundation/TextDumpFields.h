#pragma once
// Helpers of the run's text dumps: items right-aligned in fields of fixed width, values in
// the run's display units as "%g", and a guard that keeps the file's alignment flags for
// the writers that follow.

#include <ios>
#include <string>
#include <vector>

#include "foundation/Utf16TextStream.h"

namespace bw {

inline constexpr const char* kDumpIndent = "    ";

// A value in the display unit of its type, as "%g"; an empty unit leaves it internal.
std::string shownInDisplayUnit(double value, const std::string& unit);

// A report never prints a number that is not finite or of magnitude 1e30 or more
// (unrecordableResultReason), nor a negative amount held (a mass, volume or moles): such a
// value is listed here, naming its report and field, until the run takes the list and
// records each as an error.
struct RefusedReportValue {
  std::string report;  // the file's kind, "STR", or "run summary"
  std::string field;
  double value = 0.0;
  std::string reason;
};
void noteRefusedReportValue(RefusedReportValue refused);
// The values refused since the last take, in the order met; the list empties.
std::vector<RefusedReportValue> takeRefusedReportValues();

// What a number of a report is: an amount held, which cannot be negative, or any other
// (a time, a temperature in C, a change, a duty...).
enum class ReportValue { Signed, Held };

// True when the value may be printed; otherwise it is listed as refused.
bool printableReportValue(const std::string& report, const std::string& field, double value,
                          ReportValue kind = ReportValue::Signed);
// The value shown in its display unit (shownInDisplayUnit), or an empty text, its field left
// blank, for a value refused; the report is the file `out` writes.
std::string reportNumber(const Utf16TextStream& out, const std::string& field, double value,
                         const std::string& unit = "", ReportValue kind = ReportValue::Signed);

// Writes texts, each right-aligned in a field when a width is given, or left-aligned with
// `left`; a field pads with blanks and never cuts its text. Each call leaves its alignment
// set on the file, as the reports that follow in the same file expect.
class Fields {
 public:
  explicit Fields(Utf16TextStream& out) : out_(out) {}
  Fields& operator()(int width, const std::string& text);
  Fields& operator()(const std::string& text);
  Fields& left(int width, const std::string& text);

 private:
  Utf16TextStream& out_;
};

// Restores the file's alignment flags, and the dumps' precision 3, when it goes.
class FlagsGuard {
 public:
  explicit FlagsGuard(Utf16TextStream& out) : out_(out), flags_(out.formatState().flags()) {}
  ~FlagsGuard();
  FlagsGuard(const FlagsGuard&) = delete;
  FlagsGuard& operator=(const FlagsGuard&) = delete;

 private:
  Utf16TextStream& out_;
  std::ios_base::fmtflags flags_;
};

// Schedule chart fields: a time in whole seconds, truncated; 0 for a time not given (1e35),
// not finite, or beyond the 64-bit range. A text in double quotes, a quote inside doubled.
long long chartSeconds(double seconds);
std::string chartQuoted(const std::string& text);

}  // namespace bw
