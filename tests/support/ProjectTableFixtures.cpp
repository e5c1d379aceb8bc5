/*
 * Holds the SQL rows and tables that recipe, plan, calendar and parameter tests add to their
 * databases. Many inserts name no columns, so their values must follow the schema's column order
 * and count.
 */
#include "support/ProjectTableFixtures.h"

namespace bw::test {

// Only the step number varies; the unit procedure, operation and transition ids are fixed, so the
// text fits a step database once. Operations carry no step number and reach the step through their
// unit procedure. Link 2 has a delay of 0 min while link 3 has NULL for delay and unit, which
// keeps a zero delay apart from an absent one.
std::string twoUnitProcedureStepSql(unsigned long stepID) {
  const std::string s = std::to_string(stepID);
  return "INSERT INTO UnitProcedure VALUES (1, " + s + ", 'START', NULL, 0), (2, " + s +
         ", 'Reaction', 101, 1), (3, " + s + ", 'Isolation', 102, 2);"
         "INSERT INTO Operation VALUES"
         " (1, 1, 36, 0, 'START', NULL, NULL, NULL, 0, 0, NULL),"
         " (11, 2, 4, 1, 'Charge', 'Charge water', NULL, 'Gloves', 1, 1, NULL),"
         " (12, 2, 32, 1, 'React', 'React for 2 h', 'Watch the exotherm', NULL, 2, 1, NULL),"
         " (21, 3, 9, 1, 'Filter', 'Filter the slurry', NULL, NULL, 1, 2, NULL);"
         "INSERT INTO UnitProcedureTransition VALUES ('T-UP-1', " + s + ", 1, 2, 'Sequential'), ('T-UP-2', " + s +
         ", 2, 3, 'Sequential');"
         "INSERT INTO OperationTransition VALUES ('T-OP-1', 2, 1, 11, 'Sequential'), ('T-OP-2', 2, 11, 12, "
         "'Sequential'), ('T-OP-3', 3, 1, 21, 'Sequential');"
         "INSERT INTO UnitProcedureConditionalLogicParameter VALUES (1, " + s + ", 3, 'Starts-After', 2, 30, 'min');"
         "INSERT INTO OperationConditionalLogicParameter VALUES"
         " (1, " + s + ", 12, 'Starts-After', 11, 5, 'min'),"
         " (2, " + s + ", 21, 'Starts-After', 12, 0, 'min'),"
         " (3, " + s + ", 21, 'Parallel-To', 11, NULL, NULL);";
}

// The StepToProcess rows of process 1 are stored out of order: by row id the steps come as 8, 6,
// 9, 7, and by the last column as 6, 7, 8, 9. Unit 101 is listed for both plans, and step 8
// belongs to both processes. Process 2 and plan 6 leave optional columns NULL.
const char* const kPlanAndProcessProjectSql = R"sql(
INSERT INTO Process VALUES
  (1, 'v2', 'Tablets', 'Granulation line', 11450, 20002, 3, '2024-03-01 06:00:00'),
  (2, 'v1', 'Solution', NULL, NULL, NULL, NULL, NULL);
INSERT INTO ProjectStep VALUES
  (6, 1, 'START', NULL), (7, 1, 'Granulate', 'a'), (8, 1, 'Dry', 'a'), (9, 1, 'Press', 'b'), (10, 1, 'Clean', 'a');
INSERT INTO StepToProcess VALUES (1, 1, 8, 2), (2, 1, 6, 0), (3, 1, 9, 3), (4, 1, 7, 1), (5, 2, 8, 1);
INSERT INTO ProductionPlan VALUES
  (5, 'March campaign', '2024-03-01 06:00:00', 3), (6, 'April campaign', NULL, NULL);
INSERT INTO PlanRequirements VALUES
  (1, 5, 1, 'Process', 2, 'batches', 1, NULL, 8, 'h'),
  (2, 6, 8, 'Step', 1, 'batches', 0, '2024-04-01 00:00:00', NULL, NULL);
INSERT INTO PlanSummary VALUES (5, 1, 7, 2), (5, 1, 8, 2), (5, 1, 9, 2), (6, 2, 8, 1);
INSERT INTO ProductionPlanDetail VALUES
  (1, 5, 1, 7, 1, NULL, 1, 0, 8, 'h'), (2, 5, 1, 8, 1, NULL, 1, 0, 8, 'h'),
  (3, 5, 1, 7, 1, NULL, 1, 0, 8, 'h'), (4, 6, 2, 8, 0, '2024-04-01 00:00:00', 2, 0, NULL, NULL);
INSERT INTO SharedExclusiveEquipment VALUES (101, 6), (101, 5), (102, 5), (103, 6);
INSERT INTO OperationSpecificEquipmentCalendar VALUES (4, 1, 0), (9, 0, 1);
)sql";

// South has no street address. Calendars 3 and 4 get no rows from this text.
const char* const kPlantEquipmentSql = R"sql(
INSERT INTO Plant VALUES (1, 'North', '1 Mill Road', 'Leeds', 'UK', NULL, 3), (2, 'South', NULL, 'Lyon', 'FR', NULL, 4);
)sql";

// Day 1 is Sunday and day 7 Saturday, so days 2 to 6 work 8 hours each. The exception starts and
// ends on the same date and takes out one day: the week of 4 March 2024 has 32 working hours, not
// 40.
const char* const kWeekdayCalendarSql = R"sql(
INSERT INTO Calendars VALUES (5, 'Weekdays', NULL);
INSERT INTO CalendarWorkingTimes (CalendarID, DayOfWeek, Working, FromTime1, ToTime1) VALUES
  (5, 1, 0, NULL, NULL), (5, 2, 1, '08:00', '16:00'), (5, 3, 1, '08:00', '16:00'), (5, 4, 1, '08:00', '16:00'),
  (5, 5, 1, '08:00', '16:00'), (5, 6, 1, '08:00', '16:00'), (5, 7, 0, NULL, NULL);
INSERT INTO CalendarExceptions (CalendarID, FromDate, ToDate, Working) VALUES (5, '2024-03-06', '2024-03-06', 0);
)sql";

// Tables that already exist are left as they are with their rows. No rows are added, and fields
// refer to their group by GroupID without a foreign key, so a test must insert matching ids
// itself.
const char* const kParameterStoreTablesSql = R"sql(
CREATE TABLE IF NOT EXISTS TblGroupData (
  GroupID INTEGER PRIMARY KEY, OperationID INTEGER, GroupTypeID INTEGER, GroupIndex INTEGER, SequenceNumber INTEGER);
CREATE TABLE IF NOT EXISTS TblFieldData (
  FieldID INTEGER PRIMARY KEY, GroupID INTEGER, SubGroupIndex INTEGER, FieldTypeID INTEGER,
  DoubleValue REAL, LongValue INTEGER, UOM TEXT, StringValue TEXT);
)sql";

}  // namespace bw::test
