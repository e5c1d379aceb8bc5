#pragma once
// The local time the engine writes into its files: the system clock's, unless a host or a
// test installed a source of its own.

#include <ctime>
#include <functional>

namespace bw {

using LocalTimeSource = std::function<std::tm()>;

std::tm localTimeNow();

// Installs a source and returns the one it replaces; an empty source restores the system clock.
LocalTimeSource setLocalTimeSource(LocalTimeSource source);

}  // namespace bw
