// The check of a step database's columns against its reference map: what an empty value, a
// value that is no id and an id of nothing give, rows a filter leaves out, and names from the
// map that the database does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/ReferenceCheck.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

// The step database `path` with the map's step entries replaced by `entries` and `rows` added;
// its faults as "where|id|reason|E or W", in order.
std::vector<std::string> faultsOf(const std::string& path, const std::string& entries, const std::string& rows) {
  test::makeDatabase(path, "step",
                     "DELETE FROM ColumnReference WHERE DatabaseName = 'step';"
                     "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID) VALUES (7, 1, 4);" +
                         entries + rows);
  dao::Database database;
  database.Open(path, true);
  ReferenceJudge judge(&database);
  std::vector<std::string> faults;
  for (const ReferenceFault& fault : checkColumnReferences(judge, {"step"}))
    faults.push_back(fault.where + "|" + fault.id + "|" + fault.reason + "|" + (fault.error ? "E" : "W"));
  std::sort(faults.begin(), faults.end());
  return faults;
}

TEST(ReferenceCheckTest, EachValueIsJudgedByItsEntry) {
  const std::string entry =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo, Empty, Missing, NoneValue) VALUES "
      "('step', 'ScaleInvariantOperation', 'OperationID', 'Operation', 'Warn', 'Error', 0);";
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
  const std::string entries =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, "
      "Missing, NoneValue) VALUES ('step', 'TextRecipe', 'ID', 'Kind', 'Operation', 'Operation', 'Error', 'Error', "
      "-1);";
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
  const std::string entries =
      "INSERT INTO ColumnReference (DatabaseName, TableName, ColumnName, RefersTo) VALUES "
      "('step', 'Step; DROP TABLE Operation', 'StepID', 'Operation'), "
      "('step', 'Step', 'StepID\"; DROP TABLE Operation; --', 'Operation'), "
      "('step', 'Operation', 'OperationID', 'No such kind');";
  test::TempDir dir;
  EXPECT_EQ(faultsOf(dir.file("step.db"), entries, "INSERT INTO Step (StepID) VALUES (1);"),
            std::vector<std::string>{});
  EXPECT_EQ(test::queryLong(dir.file("step.db"), "SELECT count(*) FROM Operation"), 1);
}

}  // namespace
}  // namespace bw
