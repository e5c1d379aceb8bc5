/*
 * Turns a calendar's weekday rows and dated exceptions into a list of working periods and shifts
 * an operation's times to suit them. The constructor loads the weekday windows; start must follow
 * with a valid base date to build the first week, and fitOperation appends further weeks as later
 * times need them. Days are added in date order, which lets addPeriod join touching windows by
 * looking at the last period alone.
 */
#include "recipe/WorkingCalendar.h"

#include <cmath>

#include "database/CalendarSets.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Two times closer than this are the same time (days).
constexpr double kHalfSecond = 0.5 / kSecondsPerDay;

double serial(const dao::DateTime& time) { return time.toSerial(); }

bool same(double a, double b) { return std::fabs(a - b) < kHalfSecond; }
// a is later than b, or the same time.
bool atOrAfter(double a, double b) { return a > b - kHalfSecond; }
// a is later than b by more than the tolerance.
bool later(double a, double b) { return a > b + kHalfSecond; }

// Whole seconds of a run time: value + 0.5, truncated.
long long wholeSeconds(double seconds) { return static_cast<long long>(seconds + 0.5); }

}  // namespace

WorkingCalendar::WorkingCalendar(long calendarID)
    : calendarID_(calendarID), exceptions_(std::make_unique<CCalendarExceptionSet>()) {
  CCalendarSet rows;
  if (rows.OpenSet(calendarID)) {
    for (; !rows.IsEOF(); rows.nextRow()) {
      // Set by a non-working row too, and by one whose weekday lies outside 1 to 7. If a weekday
      // has two rows, the later one replaces the earlier.
      hasWorkingTimes_ = true;
      if (!rows.m_Working) allWeek_ = false;
      if (rows.m_DayOfWeek < 1 || rows.m_DayOfWeek > 7) continue;
      Day& day = days_[static_cast<std::size_t>(rows.m_DayOfWeek - 1)];
      day.working = rows.m_Working;
      day.windows = windowsOf(rows);
    }
  }
  rows.CloseSet();
}

// Defined here because the header only forward-declares CCalendarExceptionSet, and unique_ptr
// needs the full type to delete it.
WorkingCalendar::~WorkingCalendar() = default;

std::vector<WorkingCalendar::Window> WorkingCalendar::windowsOf(const CalendarWindowsSet& row) {
  std::vector<Window> windows;
  for (std::size_t k = 0; k < CalendarWindowsSet::kWindows; ++k) {
    // A window needs both ends; one without an end marks no working time.
    if (row.m_FromTime[k].isValid() && row.m_ToTime[k].isValid()) windows.push_back({row.m_FromTime[k], row.m_ToTime[k]});
  }
  return windows;
}

void WorkingCalendar::start(const dao::DateTime& base, double stepStart, double stepEnd) {
  base_ = base;
  stepStart_ = stepStart;
  stepEnd_ = stepEnd;
  if (!base.isValid()) return;
  addWeek();
  // Windows touching at midnight merge, so round-the-clock work gives a single period here; a gap
  // splits or shortens it.
  if (periods_.size() != 1 || dayCount_ != 7 ||
      !same(serial(periods_[0].to) - serial(periods_[0].from), 7.0))
    allWeek_ = false;
}

bool WorkingCalendar::addWeek() {
  const std::size_t count = periods_.size();
  const double lastEnd = count > 0 ? serial(periods_.back().to) : 0.0;
  for (int d = 0; d < 7; ++d) addDay();
  ++weekCount_;
  // A week that merely extends the last period adds no entry, so its moved end must be checked as
  // well as the count.
  return periods_.size() != count || (count > 0 && !same(serial(periods_.back().to), lastEnd));
}

void WorkingCalendar::addDay() {
  const dao::DateTime date = base_.dateOnly().plusDays(dayCount_);
  ++dayCount_;
  if (!date.isValid()) return;
  if (exceptions_->OpenSet(calendarID_, date) && !exceptions_->IsEOF()) {
    // The exception's first row decides the day.
    if (exceptions_->m_Working) addWindows(date, windowsOf(*exceptions_));
    return;
  }
  const Day& day = days_[static_cast<std::size_t>(date.dayOfWeek())];
  if (day.working) addWindows(date, day.windows);
}

void WorkingCalendar::addWindows(const dao::DateTime& date, const std::vector<Window>& windows) {
  for (const Window& window : windows) {
    // Times of day from the window's own day: an end read as the next midnight adds a day.
    const double day = std::floor(serial(window.from));
    // A window from 22:00 to the next midnight gives offsets 22/24 and 1.0, so it ends where the
    // following date begins and can join that day's first window.
    addPeriod(date.plusDays(serial(window.from) - day), date.plusDays(serial(window.to) - day));
  }
}

void WorkingCalendar::addPeriod(const dao::DateTime& from, const dao::DateTime& to) {
  if (!from.isValid() || !to.isValid()) return;
  if (!periods_.empty() && same(serial(periods_.back().to), serial(from))) {
    periods_.back().to = to;
    return;
  }
  periods_.push_back({from, to});
}

bool WorkingCalendar::fitOperation(const Operation* operation, double earliest, double& start, double& end) {
  if (periods_.empty()) return true;
  const double base = serial(base_);
  double s = base + static_cast<double>(wholeSeconds(earliest)) / kSecondsPerDay;
  // Both ends are rounded before subtracting: 10.4 and 20.6 become 10 and 21, a duration of 11 s.
  double e = s + static_cast<double>(wholeSeconds(end) - wholeSeconds(start)) / kSecondsPerDay;

  while (s + 7.0 > serial(periods_.back().to) && weekCount_ < kMaxWeeks && emptyWeeks_ < kMaxEmptyWeeks) {
    if (addWeek())
      emptyWeeks_ = 0;
    else
      ++emptyWeeks_;
  }

  const double duration = e - s;
  const bool startFree = operation && operation->getStartDuringNonWorkingTime();
  const bool endFree = operation && operation->getEndDuringNonWorkingTime();
  if (!startFree && !endFree) {
    bool stays = false;
    for (const Period& period : periods_)
      if (atOrAfter(s, serial(period.from)) && atOrAfter(serial(period.to), e)) stays = true;
    if (!stays) {
      bool placed = false;
      for (const Period& period : periods_) {
        const double from = serial(period.from);
        // With periods 8-12 and 13-17, a two-hour operation wanted at 11 would end at 13, outside
        // the first period, so it moves to 13-15. Later periods that are too short are passed
        // over.
        if (!later(from, s) || !atOrAfter(serial(period.to) - from, duration)) continue;
        s = from;
        e = s + duration;
        placed = true;
        break;
      }
      if (!placed) return false;
    }
  } else if (startFree && !endFree) {
    const Period* decides = nullptr;
    for (const Period& period : periods_)
      if (!decides && atOrAfter(serial(period.to), e)) decides = &period;
    if (!decides) return false;
    // With 8-17 worked daily, three hours from 16 would end at 19; the end moves to 8 the next day
    // and the start to 5, which may be non-working.
    if (later(serial(decides->from), e)) {
      e = serial(decides->from);
      s = e - duration;
    }
  } else if (endFree && !startFree) {
    const Period* decides = nullptr;
    for (const Period& period : periods_)
      if (!decides && atOrAfter(serial(period.to), s)) decides = &period;
    if (!decides) return false;
    if (later(serial(decides->from), s)) {
      s = serial(decides->from);
      e = s + duration;
    }
  }
  // Reached also when the operation stays, so its times still become whole seconds from the base.
  // The false returns above leave both untouched.
  start = static_cast<double>(std::llround((s - base) * kSecondsPerDay));
  end = static_cast<double>(std::llround((e - base) * kSecondsPerDay));
  return true;
}

}  // namespace bw
