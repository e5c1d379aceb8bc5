/*
 * Reads calendar rows through two stored queries and makes their working windows usable as time
 * spans. OpenSet stores the query parameters, openQuery closes and reopens the set, and
 * DoFieldExchange moves the columns and parameters. A row reached through openQuery or nextRow
 * passes once through extendMidnights; advancing with MoveNext directly would skip that step.
 */
#include "database/CalendarSets.h"


namespace bw {

namespace {

const char* const kFromNames[] = {"[FromTime1]", "[FromTime2]", "[FromTime3]", "[FromTime4]", "[FromTime5]"};
const char* const kToNames[] = {"[ToTime1]", "[ToTime2]", "[ToTime3]", "[ToTime4]", "[ToTime5]"};

bool isMidnight(const dao::DateTime& time) {
  return time.isValid() && time.hour == 0 && time.minute == 0 && time.second == 0;
}

}  // namespace

void CalendarWindowsSet::exchangeWindows(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CalendarID]", m_CalendarID);
  DFX_Bool(fx, "[Working]", m_Working);
  for (int k = 0; k < kWindows; ++k) {
    DFX_DateTime(fx, kFromNames[k], m_FromTime[static_cast<std::size_t>(k)]);
    DFX_DateTime(fx, kToNames[k], m_ToTime[static_cast<std::size_t>(k)]);
  }
}

void CalendarWindowsSet::extendMidnights() {
  // A window from 16:00 to 00:00 is stored with its end before its start; one day more makes it
  // eight hours long. Run this once per row, since a moved time is still a midnight and would move
  // again.
  for (dao::DateTime& to : m_ToTime)
    if (isMidnight(to)) to = to.plusDays(1);
}

void CalendarWindowsSet::nextRow() {
  // A row that cannot be read ends the rows (a closed set is at EOF).
  if (!guardDao([this] { MoveNext(); })) {
    Close();
    return;
  }
  if (!IsEOF()) extendMidnights();
}

bool CalendarWindowsSet::openQuery() {
  // Every opening asks afresh: the parameters change from one use to the next.
  Close();
  if (!openOnProject(WhenOpen::AnswerAtOnce)) return false;
  if (!IsEOF()) extendMidnights();
  return true;
}

void CCalendarSet::DoFieldExchange(dao::FieldExchange& fx) {
  exchangeWindows(fx);
  DFX_Long(fx, "[DayOfWeek]", m_DayOfWeek);
  // What follows this switch is a query parameter, so the columns must be exchanged before it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pCalendarID", m_pCalendarID);
}

bool CCalendarSet::OpenSet(long calendarID) {
  m_pCalendarID = calendarID;
  return openQuery();
}

void CCalendarExceptionSet::DoFieldExchange(dao::FieldExchange& fx) {
  exchangeWindows(fx);
  DFX_DateTime(fx, "[FromDate]", m_FromDate);
  DFX_DateTime(fx, "[ToDate]", m_ToDate);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pCalendarID", m_pCalendarID);
  DFX_DateTime(fx, "pExceptionDate", m_pExceptionDate);
}

bool CCalendarExceptionSet::OpenSet(long calendarID, const dao::DateTime& date) {
  m_pCalendarID = calendarID;
  m_pExceptionDate = date;
  return openQuery();
}

}  // namespace bw
