#pragma once
// The local time the engine writes into its files: the system clock's, unless a host or a
// test installed a source of its own, so that such a file can be compared byte for byte.
// And the run clock that times a run's phases and operations: the steady clock's, unless a
// test installed a source of its own, so that the times a run stores can be checked exactly
// however busy the machine.

#include <ctime>
#include <functional>
#include <string>

namespace bw {

using RunClockSource = std::function<long long()>;  // ms from a fixed point

// Milliseconds of the run clock from a fixed point of the installed source.
long long runClockMilliseconds();

// Installs a source and returns the one it replaces; an empty source restores the steady clock.
RunClockSource setRunClockSource(RunClockSource source);

using LocalTimeSource = std::function<std::tm()>;

std::tm localTimeNow();

// Installs a source and returns the one it replaces; an empty source restores the system clock.
LocalTimeSource setLocalTimeSource(LocalTimeSource source);

// "Sat December 05, 2026 at 02:07:09 PM": weekday, month, day, year and a 12-hour time, in
// English whatever the process locale.
std::string formatFileDate(const std::tm& time);

}  // namespace bw
