// The check of a step database's columns against its reference map: what an empty value, a
// value that is no id and an id of nothing give, rows a filter leaves out, names from the map
// that the database does not have, what ties a faulty row to a step, and what the run takes
// where the map lets it go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/ReferenceCheck.h"
#include "database/ReferenceMap.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

// The step database `path` with the map's step entries replaced by `entries` and `rows` added;
// its faults as "where|id|reason|E or W", in order.
std::vector<std::string> faultsOf(const std::string& path, const std::string& entries, const std::string& rows) {
  // The SQL runs in the order it is joined: the step entries the schema brings go first, so only
  // the test's own entries are judged. Operation 7 is then the one operation this helper adds, so
  // 7 resolves while ids such as 6, 8 or 9 name nothing unless a test adds them.
  test::makeDatabase(path, "step",
                     "DELETE FROM ColumnReference WHERE DatabaseName = 'step';"
                     "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID) VALUES (7, 1, 4);" +
                         entries + rows);
  dao::Database database;
  database.Open(path, true);
  // The judge is given a pointer to the database, so the database is declared before it and
  // outlives it.
  ReferenceJudge judge(&database);
  std::vector<std::string> faults;
  for (const ReferenceFault& fault : checkColumnReferences(judge, {"step"}))
    faults.push_back(fault.where + "|" + fault.id + "|" + fault.reason + "|" + (fault.error ? "E" : "W"));
  // Sorting as text frees the tests from the order the check works in, but expected lists must be
  // written in that order: "ID -1" comes before "ID 6" because '-' sorts below the digits.
  std::sort(faults.begin(), faults.end());
  return faults;
}

TEST(ReferenceCheckTest, EachValueIsJudgedByItsEntry) {
  // Empty and Missing get different severities, so the W or E that ends each fault shows which of
  // the two settings decided it.
  const std::string entry =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, NoneValue, "
      "DefaultTaken) VALUES ('step', 'ScaleInvariantOperation', 'OperationID', 'Operation', 'Warn', 'Error', 0, "
      "'nothing');";
  // Seven rows give five faults. 7 names the added operation and 7.0 counts as the same id, so
  // steps 1 and 7 are absent below. 0 is the NoneValue and takes the Empty severity, a warning. 8
  // is well formed but names nothing and takes Missing, an error. -1, 7x and 7.5 cannot be ids at
  // all, which is an error with a reason of its own.
  const std::string rows =
      "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (1, 7), (2, 0), (3, -1), (4, 8), (5, '7x'), "
      "(6, 7.5), (7, 7.0);";
  test::TempDir dir;
  EXPECT_EQ(
      faultsOf(dir.file("step.db"), entry, rows),
      (std::vector<std::string>{
          "ScaleInvariantOperation.OperationID of the row StepID 2, OperationID 0|0|which names no operation of the "
          "step|W",
          "ScaleInvariantOperation.OperationID of the row StepID 3, OperationID -1|-1|which is not a real id|E",
          "ScaleInvariantOperation.OperationID of the row StepID 4, OperationID 8|8|which names no operation of the "
          "step|E",
          "ScaleInvariantOperation.OperationID of the row StepID 5, OperationID 7x|7x|which is not a real id|E",
          "ScaleInvariantOperation.OperationID of the row StepID 6, OperationID 7.5|7.5|which is not a real id|E"}));
}

TEST(ReferenceCheckTest, AFilterLeavesOtherRowsAloneAndMinusOneCanStandForNone) {
  // With NoneValue -1, the value -1 is an empty reference and is reported as naming no operation,
  // not as "not a real id" as it is where the NoneValue is 0.
  const std::string entries =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, "
      "Missing, NoneValue) VALUES ('step', 'TextRecipe', 'ID', 'Kind', 'Operation', 'Operation', 'Error', 'Error', "
      "-1);";
  // Id 9 names no operation either, but its Kind keeps it out of the filter and it gives no fault.
  // The lower-case 'operation' row with id 6 is reported, so the filter value is matched without
  // regard to case.
  const std::string rows =
      "INSERT INTO TextRecipe (StepID, ID, Kind) VALUES (1, 9, 'Unit Procedure'), (1, -1, 'Operation'), "
      "(1, 7, 'Operation'), (1, 6, 'operation');";
  test::TempDir dir;
  EXPECT_EQ(faultsOf(dir.file("step.db"), entries, rows),
            (std::vector<std::string>{
                "TextRecipe.ID of the row StepID 1, ID -1, Kind Operation|-1|which names no operation of the step|E",
                "TextRecipe.ID of the row StepID 1, ID 6, Kind operation|6|which names no operation of the step|E"}));
}

TEST(ReferenceCheckTest, NamesTheDatabaseDoesNotHaveArePassedOverAndRunNothing) {
  // Three names that cannot be resolved: a table, a column and a kind. The first two carry SQL
  // that would drop Operation if the name were pasted into a statement and run. The third has a
  // real table and column, so only its kind stops it.
  const std::string entries =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES "
      "('step', 'Step; DROP TABLE Operation', 'StepID', 'Operation'), "
      "('step', 'Step', 'StepID\"; DROP TABLE Operation; --', 'Operation'), "
      "('step', 'Operation', 'OperationID', 'No such kind');";
  test::TempDir dir;
  // The Step row gives the second entry's real table something to read, so the empty result does
  // not come from an empty table.
  EXPECT_EQ(faultsOf(dir.file("step.db"), entries, "INSERT INTO Step (StepID) VALUES (1);"),
            std::vector<std::string>{});
  // The one row is operation 7 from the helper; a dropped table could not give this count.
  EXPECT_EQ(test::queryLong(dir.file("step.db"), "SELECT count(*) FROM Operation"), 1);
}

// The faults of the step database `path` built with `sql`, after the map's step entries are
// replaced by `entries`.
std::vector<ReferenceFault> faultsIn(const std::string& path, const std::string& entries, const std::string& rows) {
  // Unlike faultsOf, this adds no operation of its own, so each test must insert every row its ids
  // should resolve to.
  test::makeDatabase(path, "step", "DELETE FROM ColumnReference WHERE DatabaseName = 'step';" + entries + rows);
  dao::Database database;
  database.Open(path, true);
  ReferenceJudge judge(&database);
  // The faults come back unsorted and whole, so a test can read their units and what the run
  // takes. The judge and the database are gone by then.
  return checkColumnReferences(judge, {"step"});
}

TEST(ReferenceCheckTest, AFaultCarriesTheUnitsItsRowNamesAndWhatTheRunTakes) {
  const std::string entries =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, DefaultTaken) "
      "VALUES ('step', 'StepEquipment', 'StepID', 'Step', 'Error', 'Error', ''), "
      "('step', 'Step', 'KeyOperationID', 'Operation', 'None', 'Warn', 'nothing'), "
      "('step', 'OperationTransition', 'UnitProcedureID', 'UnitProcedure', 'Error', 'Error', '');"
      // Checked elsewhere, the unit a row names still ties it to the steps that use the unit.
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, CheckedBy) "
      "VALUES ('step', 'StepEquipment', 'EquipmentID', 'Equipment', 'Reader');"
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo) "
      "VALUES ('step', 'OperationTransition', 'FromOperationID', 'TransitionType', 'Or', 'Operation');";
  // Three references are broken: key operation 99, step 2 of the equipment row, and operation 8 of
  // transition 'b'. Transition 'a' names operation 7, which exists, and 'c' names a missing 9 but
  // is of type And, outside the filter. Unit 1100 gives no fault, as its entry leaves the check to
  // another.
  const std::string rows =
      "INSERT INTO Step (StepID, KeyOperationID) VALUES (1, 99);"
      "INSERT INTO UnitProcedure (UnitProcedureID, StepID) VALUES (1, 1);"
      "INSERT INTO Operation (OperationID, UnitProcedureID) VALUES (7, 1);"
      "INSERT INTO StepEquipment (StepEquipmentID, StepID, EquipmentID) VALUES (5, 2, 1100);"
      "INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, TransitionType) "
      "VALUES ('a', 1, 7, 'Or'), ('b', 1, 8, 'Or'), ('c', 1, 9, 'And');";
  test::TempDir dir;
  const std::vector<ReferenceFault> faults = faultsIn(dir.file("step.db"), entries, rows);
  // A fatal check, since the indexes below would otherwise read past the end. They also rely on
  // the order in which the check returns its faults.
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].where, "OperationTransition.FromOperationID of row 2 (TransitionType Or)");
  EXPECT_EQ(faults[1].where, "Step.KeyOperationID of the row StepID 1");
  EXPECT_FALSE(faults[1].error);
  EXPECT_EQ(faults[1].taken, "nothing");
  EXPECT_EQ(faults[2].where, "StepEquipment.StepID of the row StepEquipmentID 5");
  // The unit comes from the row's EquipmentID, not from the faulty StepID column.
  EXPECT_EQ(faults[2].units, std::vector<long>{1100});
  EXPECT_TRUE(faults[2].error);
  EXPECT_EQ(faults[2].taken, "");
}

// Operation types and air-emission models are the engine's own lists, held by no database.
TEST(ReferenceCheckTest, AKindOfNoDatabaseIsLookedUpInTheEnginesOwnList) {
  const std::string entries =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES "
      "('step', 'Operation', 'ModelTypeID', 'OperationType');";
  const std::string rows = "INSERT INTO Operation (OperationID, UnitProcedureID, ModelTypeID) VALUES (8, 1, 4), (9, 1, 6);";
  // This list knows operation type 4 only, so of the two rows below type 4 passes and type 6 is a
  // fault. The call returns the check that was set before, kept here to be put back.
  const EngineListCheck outer =
      setEngineListCheck([](const std::string& kind, long id) { return kind == "OperationType" && id == 4; });
  test::TempDir dir;
  const std::vector<ReferenceFault> faults = faultsIn(dir.file("step.db"), entries, rows);
  // The check is shared by the whole process, so it is restored before the assertions: a failing
  // ASSERT leaves the test at once, and later tests would then run with this list.
  setEngineListCheck(outer);
  ASSERT_EQ(faults.size(), 1u);
  // In the expected text, 9 is the key of the row and 6 the id that names nothing.
  EXPECT_EQ(faults[0].where + " " + faults[0].id + " " + faults[0].reason,
            "Operation.ModelTypeID of the row OperationID 9 6 which names no operation type");
}

TEST(ReferenceCheckTest, AnEntryThatLetsTheRunGoOnNamesWhatItTakes) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  // Comparing the two conditions finds a mismatch either way: an entry that warns without naming
  // what the run takes, and one that names it but never warns.
  EXPECT_EQ(test::queryLong(step, "SELECT count(*) FROM ColumnReference WHERE (Empty = 'Warn' OR Missing = 'Warn') "
                                  "<> (DefaultTaken <> '')"),
            0);
  // A field type warns by its own entry or by a rule of an operation or group type, which
  // names what the run takes or keeps the field type's.
  EXPECT_EQ(test::queryText(step, "SELECT group_concat(r.FieldTypeID) FROM FieldTypeReference AS r "
                                  "WHERE (r.DefaultTaken = '' AND (r.Empty = 'Warn' OR r.Missing = 'Warn')) OR EXISTS "
                                  "(SELECT 1 FROM FieldTypeReferenceRule AS u WHERE u.FieldTypeID = r.FieldTypeID "
                                  "AND (u.Empty = 'Warn' OR u.Missing = 'Warn') "
                                  "AND COALESCE(u.DefaultTaken, r.DefaultTaken) = '')"),
            "NULL");
  // The schema itself must refuse a warning that names nothing to take. Each insert from here on
  // sets Warn and leaves DefaultTaken out. The test sees only that the statement fails, not why,
  // so the rest of each row has to stay acceptable to the schema.
  EXPECT_THROW(test::runSql(step, "INSERT INTO FieldTypeReferenceRule (FieldTypeID, OperationTypeID, Empty) "
                                  "VALUES (100094, 99, 'Warn')"),
               std::runtime_error);
  EXPECT_THROW(test::runSql(step, "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Missing) "
                                  "VALUES ('step', 'Step', 'PlantID2', 'Plant', 'Warn')"),
               std::runtime_error);
  EXPECT_THROW(test::runSql(step, "INSERT INTO FieldTypeReference (FieldTypeID, RefersTo, Missing) "
                                  "VALUES (100999, 'Plant', 'Warn')"),
               std::runtime_error);
}

}  // namespace
}  // namespace bw
