#pragma once
// The local time that dates the files written for the outside programs. Tests fix it, so that
// such a file can be compared byte for byte.

#include <ctime>
#include <functional>
#include <string>

namespace bw {

using LocalClock = std::function<std::tm()>;

// The local time now, from the installed clock or else the system's.
std::tm localTimeNow();
// Installs a clock and returns the one it replaces; an empty clock restores the system's.
LocalClock setLocalClock(LocalClock clock);

// "Tue December 15, 2026 at 06:07:44 AM": weekday, month, day, year and a 12-hour time,
// in English whatever the process locale.
std::string formatFileDate(const std::tm& time);

}  // namespace bw
