#pragma once
// Rows for tests of the recipe, plan and process tables, as SQL added to the schema of
// their database (ProjectFixture, addStep).

#include <string>

namespace bw::test {

// Step `stepID` with two unit procedures after a START unit procedure:
//   UP 2 "Reaction" (operations 11 "Charge", 12 "React"), UP 3 "Isolation" (operation 21
//   "Filter"); every operation chart starts at the START operation 1.
//   Unit-procedure transitions T-UP-1 (1 -> 2), T-UP-2 (2 -> 3); operation transitions
//   T-OP-1 (1 -> 11), T-OP-2 (11 -> 12) in UP 2 and T-OP-3 (1 -> 21) in UP 3.
//   Links: UP 3 Starts-After UP 2 (30 min); operation 12 Starts-After 11 (5 min),
//   21 Starts-After 12, 21 Parallel-To 11 (no delay).
std::string twoUnitProcedureStepSql(unsigned long stepID);

// Project rows: process 1 "Tablets" of three steps (7, 8, 9) after its START element
// (step 6), process 2 holding step 8 too; step 10 in no process; plans 5 and 6 with
// line items and shared-exclusive units; operation-type calendar rows for types 4 and 9.
extern const char* const kPlanAndProcessProjectSql;

// Plants 1 "North" (calendar 3) and 2 "South" (calendar 4) of the equipment database.
extern const char* const kPlantEquipmentSql;

// Project rows: calendar 5 "Weekdays", Monday to Friday 08:00-16:00 (Saturday and Sunday
// rows not working), with Wednesday 2024-03-06 a day off.
extern const char* const kWeekdayCalendarSql;

// The parameter-store tables as the range query joins them, for step databases that do not
// have them yet.
extern const char* const kParameterStoreTablesSql;

}  // namespace bw::test
