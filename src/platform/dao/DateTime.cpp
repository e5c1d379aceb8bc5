/*
 * Converts dates between calendar parts, text and serial day numbers. daysFromCivil and
 * civilFromDays carry the calendar arithmetic as a day count from 1970-01-01, which kSerialEpoch
 * shifts to the serial form. parse and fromSerial hand the parts they find to fromParts, which
 * decides whether they make a valid date; plusDays goes through the serial form and back. A
 * failure travels as the Invalid status, so the conversions check isValid before they use the
 * parts.
 */
#include "platform/dao/DateTime.h"

#include <cmath>
#include <cstdio>

namespace bw::dao {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; fromParts tests it before calling.
int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
constexpr long long daysFromCivil(int y, int m, int d) {
  // Counts the year from March, so that the leap day falls at its end and needs no case of its
  // own.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Five months from March have 153 days: April gives (153 * 1 + 2) / 5 = 31, the days of March.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Integer division truncates toward zero, so a negative count is shifted first to land in the
  // earlier era of 400 years (146097 days).
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 in days from 1970-01-01.
constexpr long long kSerialEpoch = daysFromCivil(1899, 12, 30);

// On failure pos stays where it was, though out may already hold part of the number.
bool readDigits(std::string_view text, std::size_t& pos, int count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

DateTime invalid() {
  DateTime t;
  t.status = DateTime::Status::Invalid;
  return t;
}

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
  DateTime t;
  t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
  const bool ok = year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
                  day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                  second >= 0 && second < 60;
  t.status = ok ? Status::Valid : Status::Invalid;
  return t;
}

DateTime DateTime::parse(std::string_view text) {
  std::size_t pos = 0;
  int y, mo, d, h = 0, mi = 0, s = 0;
  // A colon in third place can only be a time alone: a date has a digit there.
  if (text.size() >= 3 && text[2] == ':') {
    if (!readDigits(text, pos, 2, h) || !expect(text, pos, ':') || !readDigits(text, pos, 2, mi)) return invalid();
    if (pos < text.size() && (!expect(text, pos, ':') || !readDigits(text, pos, 2, s))) return invalid();
    if (pos != text.size()) return invalid();
    return fromParts(1899, 12, 30, h, mi, s);
  }
  if (!readDigits(text, pos, 4, y) || !expect(text, pos, '-') || !readDigits(text, pos, 2, mo) ||
      !expect(text, pos, '-') || !readDigits(text, pos, 2, d))
    return invalid();
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return invalid();
    ++pos;
    if (!readDigits(text, pos, 2, h) || !expect(text, pos, ':') || !readDigits(text, pos, 2, mi))
      return invalid();
    if (pos < text.size() && (!expect(text, pos, ':') || !readDigits(text, pos, 2, s))) return invalid();
    if (pos != text.size()) return invalid();
  }
  return fromParts(y, mo, d, h, mi, s);
}

DateTime DateTime::fromSerial(double days) {
  // Years 100 to 9999 span serials of about -657434 to 2958465.
  if (!std::isfinite(days) || days < -657500 || days > 2958500) return invalid();
  // Rounded before it is split, so that 0.999999 becomes 86400 seconds and carries into the next
  // day.
  long long totalSeconds = std::llround(days * 86400.0);
  long long dayNumber = totalSeconds / 86400;
  long long secondOfDay = totalSeconds % 86400;
  // The remainder is negative before the epoch: -0.25 gives -21600 seconds, which becomes 18:00 on
  // 1899-12-29.
  if (secondOfDay < 0) secondOfDay += 86400, --dayNumber;
  int y, m, d;
  civilFromDays(dayNumber + kSerialEpoch, y, m, d);
  return fromParts(y, m, d, static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                   static_cast<int>(secondOfDay % 60));
}

std::string DateTime::toText() const {
  if (!isValid()) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

double DateTime::toSerial() const {
  if (!isValid()) return 0;
  const long long dayNumber = daysFromCivil(year, month, day) - kSerialEpoch;
  return static_cast<double>(dayNumber) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

int DateTime::dayOfWeek() const {
  if (!isValid()) return -1;
  // 1970-01-01 was a Thursday.
  const long long days = daysFromCivil(year, month, day);
  // The remainder may be as low as -6, hence the 7; 1969-12-31 gives (-1 + 7 + 4) % 7 = 3,
  // Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

DateTime DateTime::dateOnly() const {
  if (!isValid()) return *this;
  return fromParts(year, month, day);
}

DateTime DateTime::plusDays(double days) const {
  if (!isValid() || !std::isfinite(days)) return invalid();
  return fromSerial(toSerial() + days);
}

}  // namespace bw::dao
