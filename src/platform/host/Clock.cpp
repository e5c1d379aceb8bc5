#include "platform/host/Clock.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace bw {
namespace {

LocalClock& installedClock() {
  static LocalClock clock;
  return clock;
}

}  // namespace

std::tm localTimeNow() {
  if (const LocalClock& clock = installedClock()) return clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

LocalClock setLocalClock(LocalClock clock) {
  LocalClock previous = std::move(installedClock());
  installedClock() = std::move(clock);
  return previous;
}

std::string formatFileDate(const std::tm& time) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::put_time(&time, "%a %B %d, %Y at %I:%M:%S %p");
  return text.str();
}

}  // namespace bw
