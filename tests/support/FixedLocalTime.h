#pragma once
// While it lives, the local time the engine writes into its files is Thu March 05, 2026 at
// 02:07:09 PM, so that such a file compares byte for byte (header-only).

#include <ctime>

#include "platform/host/Clock.h"

namespace bw::test {

class FixedLocalTime {
 public:
  FixedLocalTime()
      : previous_(setLocalTimeSource([] {
          std::tm time{};
          time.tm_year = 2026 - 1900;
          time.tm_mon = 2;
          time.tm_mday = 5;
          time.tm_wday = 4;
          time.tm_hour = 14;
          time.tm_min = 7;
          time.tm_sec = 9;
          return time;
        })) {}
  ~FixedLocalTime() { setLocalTimeSource(previous_); }
  FixedLocalTime(const FixedLocalTime&) = delete;
  FixedLocalTime& operator=(const FixedLocalTime&) = delete;

 private:
  LocalTimeSource previous_;
};

}  // namespace bw::test
