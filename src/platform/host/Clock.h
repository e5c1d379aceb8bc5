#pragma once
// The local time the engine writes into its files: the system clock's, unless a host or a
// test installed a source of its own, so that such a file can be compared byte for byte.

#include <ctime>
#include <functional>
#include <string>

namespace bw {

using LocalTimeSource = std::function<std::tm()>;

std::tm localTimeNow();

// Installs a source and returns the one it replaces; an empty source restores the system clock.
LocalTimeSource setLocalTimeSource(LocalTimeSource source);

// "Sat December 05, 2026 at 02:07:09 PM": weekday, month, day, year and a 12-hour time, in
// English whatever the process locale.
std::string formatFileDate(const std::tm& time);

}  // namespace bw
