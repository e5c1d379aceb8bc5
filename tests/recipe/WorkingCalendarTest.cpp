/*
 * Checks how a working calendar turns weekday rows and dated exceptions into periods, and how
 * operations are fitted into them. The calendar tests build a WorkingCalendar from rows in the
 * project database and call start with Monday 2024-03-04 before they read periods or fit anything.
 * The step tests go one level up: they occupy a unit, call fitToCalendar and compare the
 * operations' times and the captured messages. Times are seconds from that Monday's midnight, so
 * hour 32 is Tuesday 08:00.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "recipe/Facility.h"
#include "recipe/Step.h"
#include "recipe/WorkingCalendar.h"
#include "support/HostDoubles.h"
#include "support/StepOutputFixture.h"

namespace bw {
namespace {

using dao::DateTime;
using test::ScriptedOperation;
using test::StepOutputFixture;

constexpr double kHour = 3600.0;
constexpr long kCalendar = StepOutputFixture::kCalendar;
// Monday 2024-03-04 00:00: the run's time 0.
const DateTime kMonday = DateTime::fromParts(2024, 3, 4);

// std::tm counts years from 1900 and months from 0, so 124, 2 and 4 give 2024-03-04, the same day
// as kMonday.
std::tm mondayStart() {
  std::tm start{};
  start.tm_year = 124;
  start.tm_mon = 2;
  start.tm_mday = 4;
  return start;
}

// Puts one period on each line, so a single string comparison checks number, order and limits at
// once and a failure shows the whole list.
std::string periodsText(const WorkingCalendar& calendar) {
  std::string text;
  for (const WorkingCalendar::Period& period : calendar.getPeriods())
    text += period.from.toText() + " - " + period.to.toText() + "\n";
  return text;
}

class WorkingCalendarTest : public ::testing::Test {
 protected:
  // Calendar 9: the weekday rows given (DayOfWeek 1 Sunday ... 7 Saturday).
  void weekdays(const std::string& rows) {
    // The rows go into the VALUES list as they are, so each must be a complete tuple of seven
    // values, with NULL for a window the day does not have.
    fixture.runSql(fixture.projectPath(),
                   "INSERT INTO CalendarWorkingTimes (CalendarID, DayOfWeek, Working, FromTime1, ToTime1, FromTime2, "
                   "ToTime2) VALUES " + rows + ";");
  }

  StepOutputFixture fixture;
};

// Monday's 08:00-12:00 and 12:00-17:00 touch and come out as one period. Tuesday's end of 00:00
// would lie before its start if read as the same day, so it counts as 2024-03-06 00:00. The day
// count of 7 shows that start takes in one week.
TEST_F(WorkingCalendarTest, WindowsThatMeetFormOnePeriodAndAMidnightEndIsTheNextMidnight) {
  weekdays("(9, 2, 1, '08:00', '12:00', '12:00', '17:00'), (9, 3, 1, '08:00', '00:00', NULL, NULL)");
  WorkingCalendar calendar(9);
  ASSERT_TRUE(calendar.hasWorkingTimes());
  calendar.start(kMonday, 0, 0);
  EXPECT_EQ(periodsText(calendar),
            "2024-03-04 08:00:00 - 2024-03-04 17:00:00\n"
            "2024-03-05 08:00:00 - 2024-03-06 00:00:00\n");
  EXPECT_EQ(calendar.getDayCount(), 7);
  EXPECT_FALSE(calendar.isAlwaysWorking());
}

TEST_F(WorkingCalendarTest, SevenWholeDaysAlwaysWork) {
  std::string rows;
  // The separator is a const char*, so the rest stands in parentheses to become a std::string
  // first; two plain literals could not be added.
  for (int day = 1; day <= 7; ++day) rows += (day > 1 ? ", " : "") + ("(9, " + std::to_string(day) + ", 1, '00:00', '00:00', NULL, NULL)");
  weekdays(rows);
  WorkingCalendar calendar(9);
  calendar.start(kMonday, 0, 0);
  // Each day runs from 00:00 to the next midnight and meets the following one, which leaves no gap
  // in the week.
  EXPECT_TRUE(calendar.isAlwaysWorking()) << periodsText(calendar);
  EXPECT_FALSE(WorkingCalendar(8).hasWorkingTimes()) << "a calendar without rows";
}

// Wednesday 2024-03-06 is absent between Tuesday's and Thursday's periods. The fitting tests below
// rely on this list: in hours from Monday it is 8-16, 32-40, 80-88 and 104-112.
TEST_F(WorkingCalendarTest, ANonWorkingExceptionTakesItsDayOut) {
  WorkingCalendar calendar(kCalendar);
  calendar.start(kMonday, 0, 0);
  EXPECT_EQ(periodsText(calendar),
            "2024-03-04 08:00:00 - 2024-03-04 16:00:00\n"
            "2024-03-05 08:00:00 - 2024-03-05 16:00:00\n"
            "2024-03-07 08:00:00 - 2024-03-07 16:00:00\n"
            "2024-03-08 08:00:00 - 2024-03-08 16:00:00\n");
}

// One placement to try, in hours; the test multiplies by kHour before it calls fitOperation.
struct FitCase {
  const char* name;
  // The operation may begin outside a period; unless endFree is set too, its end must still fall
  // in one.
  bool startFree;
  bool endFree;
  double earliest;  // h from Monday 00:00
  double duration;  // h
  bool fits;
  // Expected start; not looked at when fits is false.
  double start;  // h
  // Names the case in test listings.
  friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class FitOperationTest : public WorkingCalendarTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitOperationTest, PlacesTheOperationByItsFlags) {
  const FitCase& c = GetParam();
  fixture.buildStep();
  ScriptedOperation& operation = *fixture.charge;
  // buildStep has to come first, because the operation whose flags are set here is the one taken
  // from the fixture after it.
  operation.setStartDuringNonWorkingTime(c.startFree);
  operation.setEndDuringNonWorkingTime(c.endFree);
  WorkingCalendar calendar(kCalendar);
  calendar.start(kMonday, 0, 0);
  double start = 0;
  // The pair goes in as 0 and the duration and comes back as the placed start and end, so the
  // length is carried by the difference of the two.
  double end = c.duration * kHour;
  ASSERT_EQ(calendar.fitOperation(&operation, c.earliest * kHour, start, end), c.fits) << c.name;
  if (!c.fits) return;
  EXPECT_DOUBLE_EQ(start, c.start * kHour) << c.name;
  EXPECT_DOUBLE_EQ(end, (c.start + c.duration) * kHour) << c.name;
}

// The working periods are hours 8-16, 32-40, 80-88 and 104-112. From 15, 2 h would end at 17, so
// the start moves to 32. With a free start, 6 + 10 = 16 still counts as working time, while 9 + 10
// = 19 does not: the end moves to 32 and the start to 22. From hour 39, 2 h would pass 40, and
// with Wednesday off the next start is 80. The listing uses the index as name, since the
// descriptions hold blanks and colons that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Flags, FitOperationTest,
    ::testing::Values(FitCase{"inside a period it stays", false, false, 9, 1, true, 9},
                      FitCase{"past the end of the day: next morning", false, false, 15, 2, true, 32},
                      FitCase{"before the day starts", false, false, 2, 2, true, 8},
                      FitCase{"longer than any day", false, false, 9, 10, false, 0},
                      FitCase{"start free, ending in working time", true, false, 6, 10, true, 6},
                      FitCase{"start free, ending after work", true, false, 9, 10, true, 22},
                      FitCase{"end free, starting after work", false, true, 17, 10, true, 32},
                      FitCase{"the day off is skipped", false, false, 24 + 15, 2, true, 72 + 8},
                      FitCase{"both free", true, true, 3, 10, true, 3}),
    [](const auto& info) { return std::to_string(info.index); });

// The 10 h operation exceeds the single 8 h period, so fitOperation goes on loading weeks and must
// stop by itself. It ends after the first week plus kMaxEmptyWeeks empty ones, which the day count
// confirms, and leaves the caller's end at 10 h.
TEST_F(WorkingCalendarTest, AnOperationNoPeriodTakesEndsTheSearchAfterAYearOfEmptyWeeks) {
  // Only Tuesday 2024-03-05 works: every later week is empty.
  std::string rows;
  for (int day = 1; day <= 7; ++day) rows += (day > 1 ? ", " : "") + ("(9, " + std::to_string(day) + ", 0, NULL, NULL, NULL, NULL)");
  weekdays(rows);
  // With ToDate NULL the exception covers its FromDate alone, and Working 1 opens a day that the
  // weekday rows close.
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO CalendarExceptions (CalendarID, FromDate, ToDate, Working, FromTime1, ToTime1) "
                 "VALUES (9, '2024-03-05', NULL, 1, '08:00', '16:00');");
  fixture.buildStep();
  WorkingCalendar calendar(9);
  calendar.start(kMonday, 0, 0);
  ASSERT_EQ(calendar.getPeriods().size(), 1u);
  double start = 0;
  double end = 10 * kHour;
  EXPECT_FALSE(calendar.fitOperation(fixture.charge, 0, start, end));
  EXPECT_EQ(calendar.getDayCount(), 7 * (1 + WorkingCalendar::kMaxEmptyWeeks));
  EXPECT_DOUBLE_EQ(end, 10 * kHour);

  // The step's fitting ends with its message, and nothing moves.
  test::MessageCapture messages;
  // This facility brings calendar 9 to the step. It is a local that ends before the fixture does,
  // so the fixture's own facility is set again at the end of the test.
  Facility plant(1, "Main Plant", 9);
  fixture.step->setFacility(&plant);
  fixture.prepareRun();
  fixture.step->evaluateActiveList(1);
  ScriptedOperation& a = *fixture.charge;
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.use(r101, &a, 0, 10 * kHour);
  a.setTimes(0, 10 * kHour);
  const std::tm monday = mondayStart();
  fixture.step->fitToCalendar(1, &monday, "");
  EXPECT_EQ(messages.messages().size(), 1u) << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(messages.count("Could not fit Operation " + a.getName() +
                           " into the specified Calendar. The Gantt chart will not be adjusted according to the "
                           "specified Calendar. Some operations take longer time than the specified working hours, "
                           "overtime hours may be required."),
            1);
  EXPECT_DOUBLE_EQ(a.getStartTime(), 0.0);
  fixture.step->setFacility(fixture.facility.get());
}

// The step's operations on calendar 5 of the facility.
class StepCalendarTest : public WorkingCalendarTest {
 protected:
  // The facility with kCalendar is put in place before buildStep, so the step is built with it.
  // The active list is evaluated after prepareRun and before a test takes units.
  StepCalendarTest() {
    fixture.facility = std::make_unique<Facility>(1, "Main Plant", kCalendar);
    fixture.buildStep();
    fixture.prepareRun();
    step().evaluateActiveList(1);
  }
  Step& step() { return *fixture.step; }
  // Enters the same interval on the unit and on the operation, so that both agree before
  // fitToCalendar runs.
  void occupy(ScriptedOperation& operation, EquipmentUnit* unit, double t0, double t1) {
    fixture.use(unit, &operation, t0, t1);
    operation.setTimes(t0, t1);
  }
  // Exists before the constructor's body runs, so a message from the set-up counts too when a test
  // expects none.
  test::MessageCapture messages;
};

// A would run 15-17 and pass the end of Monday's work at 16, so it goes to 32-34. B shares R-101
// and follows at 34-35, still inside Tuesday's 32-40.
TEST_F(StepCalendarTest, OperationsMoveToWorkingTimeAfterTheOperationsBeforeThemOnTheirUnits) {
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& b = *fixture.heat;
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(b, 101);
  occupy(a, r101, 15 * kHour, 17 * kHour);
  occupy(b, r101, 17 * kHour, 18 * kHour);
  const std::tm start = mondayStart();
  step().fitToCalendar(1, &start, "");
  EXPECT_TRUE(messages.messages().empty()) << ::testing::PrintToString(messages.messages());
  EXPECT_DOUBLE_EQ(a.getStartTime(), 32 * kHour) << "Tuesday 08:00";
  EXPECT_DOUBLE_EQ(a.getEndTime(), 34 * kHour);
  EXPECT_DOUBLE_EQ(b.getStartTime(), 34 * kHour) << "after A on R-101";
  EXPECT_DOUBLE_EQ(b.getEndTime(), 35 * kHour);
}

// B's 10 h fit no 8 h period. The step changes its operations' times all together or not at all,
// so one failure leaves both where they were and gives one message that names B.
TEST_F(StepCalendarTest, AnOperationLongerThanTheWorkingDayMovesNothingAndSaysSoOnce) {
  ScriptedOperation& a = *fixture.charge;
  ScriptedOperation& b = *fixture.heat;
  EquipmentUnit* r101 = fixture.take(a, 101);
  fixture.take(b, 101);
  occupy(a, r101, 15 * kHour, 16 * kHour);
  occupy(b, r101, 16 * kHour, 26 * kHour);
  const std::tm start = mondayStart();
  step().fitToCalendar(1, &start, "");
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0],
            "Could not fit Operation " + b.getName() +
                " into the specified Calendar. The Gantt chart will not be adjusted according to the specified "
                "Calendar. Some operations take longer time than the specified working hours, overtime hours may be "
                "required.");
  EXPECT_DOUBLE_EQ(a.getStartTime(), 15 * kHour) << "fitted already, but not moved";
  EXPECT_DOUBLE_EQ(b.getStartTime(), 16 * kHour);
}

TEST_F(StepCalendarTest, TheOperationTypesRowLetsItStartOutsideWorkingTime) {
  // The 9 is the operation type given to B below, not calendar 9. The 1 allows a start outside
  // working time and the 0 keeps the end bound to it.
  fixture.runSql(fixture.projectPath(), "INSERT INTO OperationSpecificEquipmentCalendar VALUES (9, 1, 0);");
  ScriptedOperation& b = *fixture.heat;
  b.setOperationTypeId(9);
  EquipmentUnit* r101 = fixture.take(b, 101);
  occupy(b, r101, 9 * kHour, 19 * kHour);
  const std::tm start = mondayStart();
  step().fitToCalendar(1, &start, "");
  EXPECT_TRUE(b.getStartDuringNonWorkingTime());
  // 9 + 10 = 19 lies after Monday's work. The end moves on to 32, which puts the start at 22, in
  // the night.
  EXPECT_DOUBLE_EQ(b.getEndTime(), 32 * kHour) << "it ends when Tuesday's work begins";
  EXPECT_TRUE(messages.messages().empty()) << ::testing::PrintToString(messages.messages());
}

// A runs 15-17, which kCalendar would move to 32, so an unchanged start shows that no fitting took
// place.
TEST_F(StepCalendarTest, NoValidStartNoCalendarOrAnAlwaysWorkingCalendarChangeNothing) {
  ScriptedOperation& a = *fixture.charge;
  EquipmentUnit* r101 = fixture.take(a, 101);
  occupy(a, r101, 15 * kHour, 17 * kHour);
  std::tm invalid = mondayStart();
  // Months run from 0 to 11, so 12 is no valid month.
  invalid.tm_mon = 12;
  step().fitToCalendar(1, &invalid, "");
  step().fitToCalendar(1, nullptr, "");
  EXPECT_DOUBLE_EQ(a.getStartTime(), 15 * kHour);

  std::string rows;
  for (int day = 1; day <= 7; ++day) rows += (day > 1 ? ", " : "") + ("(9, " + std::to_string(day) + ", 1, '00:00', '00:00', NULL, NULL)");
  weekdays(rows);
  Facility always(1, "Main Plant", 9);
  // The built step takes the calendar of the facility it has when it is fitted, so exchanging the
  // facility is enough.
  step().setFacility(&always);
  const std::tm start = mondayStart();
  step().fitToCalendar(1, &start, "");
  EXPECT_DOUBLE_EQ(a.getStartTime(), 15 * kHour);
  step().setFacility(fixture.facility.get());
  EXPECT_TRUE(messages.messages().empty()) << ::testing::PrintToString(messages.messages());
}

}  // namespace
}  // namespace bw
