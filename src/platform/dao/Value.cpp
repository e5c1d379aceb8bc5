/*
 * Converts a Value to an integer, a real or a text by switching on the alternative the variant
 * holds. Both numeric conversions read text through parseNumber, and reals and parsed texts become
 * integers through roundedToInteger, so "2.5" and 2.5 both give 3.
 */
#include "platform/dao/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace bw::dao {
namespace {

// The whole text (blanks around it allowed) as a number; nullopt-like flag otherwise.
bool parseNumber(const std::string& text, double& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
  if (first == last) return false;
  // from_chars takes a leading minus but no plus, so the plus is stepped over here.
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, out);
  // Stopping short of `last` means trailing characters: "12abc" is no number.
  return ec == std::errc() && end == last;
}

// Halves go away from zero (-2.5 gives -3). Results that would not fit are clamped before llround,
// whose answer is unspecified out of range; infinities and NaN give 0.
long long roundedToInteger(double v) {
  if (!std::isfinite(v)) return 0;
  constexpr double limit = 9.2e18;
  if (v >= limit) return std::numeric_limits<long long>::max();
  if (v <= -limit) return std::numeric_limits<long long>::min();
  return std::llround(v);
}

}  // namespace

long long Value::asInteger() const {
  switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return std::get<long long>(v_);
    case Type::Real: return roundedToInteger(std::get<double>(v_));
    case Type::Text: {
      double d = 0;
      return parseNumber(std::get<std::string>(v_), d) ? roundedToInteger(d) : 0;
    }
  }
  return 0;
}

double Value::asReal() const {
  switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return static_cast<double>(std::get<long long>(v_));
    case Type::Real: return std::get<double>(v_);
    case Type::Text: {
      double d = 0;
      // from_chars also reads "inf" and "nan", which must not come out as numbers here.
      return parseNumber(std::get<std::string>(v_), d) && std::isfinite(d) ? d : 0;
    }
  }
  return 0;
}

std::string Value::asText() const {
  switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return std::to_string(std::get<long long>(v_));
    case Type::Real: {
      char buf[32];
      // Writes the shortest digits that read back as the same double, so 2.0 becomes "2"; no
      // terminating zero is added, hence the use of `end`.
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
      return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    case Type::Text: return std::get<std::string>(v_);
  }
  return {};
}

// Returns a reference, so the empty answer needs static storage; a Text's reference lasts only
// while the Value is unchanged.
const std::string& Value::text() const {
  static const std::string empty;
  return type() == Type::Text ? std::get<std::string>(v_) : empty;
}

}  // namespace bw::dao
