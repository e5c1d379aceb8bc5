#pragma once
// The working times of a calendar in the project database: per day of the week ([DayOfWeek]
// 1 Sunday ... 7 Saturday) up to five working windows, and dated exceptions that replace a
// day's windows. Times of day are date-times on the serial date's day 0 (see DateTime).
//
// Both sets open through their stored query with the parameters bound; an open failure is
// shown once and the set then has no rows. After each row is read, a window ending at
// 00:00 ends at the following midnight: its ToTime is one day later.

#include <array>

#include "database/EngineRecordset.h"
#include "platform/dao/DateTime.h"

namespace bw {

// What both sets share: the working flag and the five windows of the current row.
class CalendarWindowsSet : public EngineRecordset {
 public:
  static constexpr int kWindows = 5;

  long m_CalendarID = 0;
  bool m_Working = false;
  std::array<dao::DateTime, kWindows> m_FromTime{};
  std::array<dao::DateTime, kWindows> m_ToTime{};

  // The next row, its midnights moved as on opening.
  void nextRow();

 protected:
  void exchangeWindows(dao::FieldExchange& fx);
  // The ToTimes of the current row that fall on a midnight move to the next day.
  void extendMidnights();
  bool openQuery();
};

// [QryCalendarWorkingTimes] (pCalendarID): the weekday rows of the calendar.
class CCalendarSet : public CalendarWindowsSet {
 public:
  long m_DayOfWeek = 0;
  long m_pCalendarID = 0;

  std::string GetDefaultSQL() const override { return "[QryCalendarWorkingTimes]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // True when open, positioned on the first row (IsEOF without rows).
  bool OpenSet(long calendarID);
};

// [QryCalendarExceptions] (pCalendarID, pExceptionDate): the exceptions whose days from
// FromDate to ToDate hold the date's day, earliest FromDate first.
class CCalendarExceptionSet : public CalendarWindowsSet {
 public:
  dao::DateTime m_FromDate;
  dao::DateTime m_ToDate;
  long m_pCalendarID = 0;
  dao::DateTime m_pExceptionDate;

  std::string GetDefaultSQL() const override { return "[QryCalendarExceptions]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long calendarID, const dao::DateTime& date);
};

}  // namespace bw
