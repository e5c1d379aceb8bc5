/*
 * Gives the run clock's milliseconds and the local time, asking an installed source first and
 * falling back to the steady or system clock when that source is empty. Each source sits in a
 * function-local static, so it is built on first use, even by code running during static
 * initialisation.
 */
#include "platform/host/Clock.h"

#include <chrono>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

namespace bw {

namespace {

LocalTimeSource& installedTimeSource() {
  static LocalTimeSource source;
  return source;
}

RunClockSource& installedRunClock() {
  static RunClockSource source;
  return source;
}

}  // namespace

long long runClockMilliseconds() {
  if (const RunClockSource& source = installedRunClock()) return source();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

RunClockSource setRunClockSource(RunClockSource source) {
  return std::exchange(installedRunClock(), std::move(source));
}

std::tm localTimeNow() {
  if (const LocalTimeSource& source = installedTimeSource()) return source();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

LocalTimeSource setLocalTimeSource(LocalTimeSource source) {
  return std::exchange(installedTimeSource(), std::move(source));
}

std::string formatFileDate(const std::tm& time) {
  std::ostringstream text;
  // put_time takes its day and month names from the stream's locale, so this must come before the
  // text is written. Hour 14 then prints as "02" with "PM", and midnight as "12" with "AM".
  text.imbue(std::locale::classic());
  text << std::put_time(&time, "%a %B %d, %Y at %I:%M:%S %p");
  return text.str();
}

}  // namespace bw
