#pragma once
// A facility's working calendar for one fitting of a step: per weekday up to five working
// windows, dated exceptions with windows of their own, and the working periods they make
// from the run's start on, built a week at a time. Run time t (s) is the date base + t.
//
// fitOperation places an operation of duration D = end - start at the earliest start at
// or after `earliest` that suits its flags:
//   neither flag  it must lie inside one period: it stays when the period holding its start
//                 holds its end, else it starts with the first later period at least D long;
//   start free    its end must be working time: it stays when it ends inside a period, else
//                 it ends where the next period begins;
//   end free      its start must be working time: likewise, it starts where the next one begins;
//   both free     it stays.
// Times compare to within half a second. A calendar whose later weeks stay empty stops
// growing after 52 empty weeks in a row or 520 weeks in all; placement then uses the
// periods built.

#include <array>
#include <memory>
#include <vector>

#include "platform/dao/DateTime.h"

namespace bw {

class CCalendarExceptionSet;
class CalendarWindowsSet;
class Operation;

class WorkingCalendar {
 public:
  static constexpr int kMaxEmptyWeeks = 52;
  static constexpr int kMaxWeeks = 520;

  struct Window {
    dao::DateTime from;
    dao::DateTime to;
  };
  struct Period {
    dao::DateTime from;
    dao::DateTime to;
  };

  // Reads the weekday rows of the calendar (none: no working times).
  explicit WorkingCalendar(long calendarID);
  ~WorkingCalendar();
  WorkingCalendar(const WorkingCalendar&) = delete;
  WorkingCalendar& operator=(const WorkingCalendar&) = delete;

  bool hasWorkingTimes() const { return hasWorkingTimes_; }
  // Every weekday works and the first week is one period of exactly 7 days.
  bool isAlwaysWorking() const { return allWeek_; }
  // Keeps the base date and the step's batch times (s) and builds the first week; nothing
  // for an invalid base date.
  void start(const dao::DateTime& base, double stepStart, double stepEnd);
  // start and end (s) of the operation placed at or after `earliest`; false when no period
  // takes it. Without any period they are left as they are.
  bool fitOperation(const Operation* operation, double earliest, double& start, double& end);

  const std::vector<Period>& getPeriods() const { return periods_; }
  int getDayCount() const { return dayCount_; }

 private:
  struct Day {
    bool working = false;
    std::vector<Window> windows;
  };

  static std::vector<Window> windowsOf(const CalendarWindowsSet& row);
  // The day after the last one added; its periods come from its exception or its weekday.
  void addDay();
  // Seven days in date order; true when they added a period.
  bool addWeek();
  void addWindows(const dao::DateTime& date, const std::vector<Window>& windows);
  void addPeriod(const dao::DateTime& from, const dao::DateTime& to);

  long calendarID_ = 0;
  bool hasWorkingTimes_ = false;
  dao::DateTime base_;
  double stepStart_ = 0;
  double stepEnd_ = 0;
  std::array<Day, 7> days_{};  // 0 Sunday ... 6 Saturday
  std::vector<Period> periods_;
  int dayCount_ = 0;
  bool allWeek_ = true;
  int weekCount_ = 0;
  int emptyWeeks_ = 0;
  std::unique_ptr<CCalendarExceptionSet> exceptions_;
};

}  // namespace bw
