#pragma once
// Helpers of the run's text dumps: items right-aligned in fields of fixed width, values in
// the run's display units as "%g", and a guard that keeps the file's alignment flags for
// the writers that follow.

#include <ios>
#include <string>

#include "foundation/Utf16TextStream.h"

namespace bw {

inline constexpr const char* kDumpIndent = "    ";

// A value in the display unit of its type, as "%g"; an empty unit leaves it internal.
std::string shownInDisplayUnit(double value, const std::string& unit);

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
