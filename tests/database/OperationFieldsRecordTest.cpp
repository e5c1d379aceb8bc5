// The record of operation fields is made once for the process while the step databases hold
// the same rows, though every run opens its step anew: an edit of the record between two
// runs, by a test or a user, is read by the next run.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "database/OperationFields.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

// The charges' origin field, as every operation reads it.
constexpr long kCharges = 200004, kOrigin = 100019, kAmount = 100004;

// How the record read by a new connection to the file takes the charges' origin and amount.
std::string originAndAmountOf(const std::string& path) {
  dao::Database step;
  step.Open(path, true);
  const OperationFields* record = OperationFields::of(&step);
  if (!record) return "no record";
  std::string shown;
  for (long field : {kOrigin, kAmount}) {
    const OperationFieldEntry* entry = record->find(7, kCharges, field);
    if (!entry) {
      shown += "unlisted;";
      continue;
    }
    shown += std::to_string(static_cast<int>(entry->means)) + " " + entry->taken + " [";
    for (long unless : entry->unlessGiven) shown += std::to_string(unless) + " ";
    shown += "];";
  }
  return shown;
}

TEST(OperationFieldsRecordTest, AnEditBetweenRunsIsReadByTheNextRun) {
  struct Case {
    const char* name;
    std::string sql;
    std::string shown;
  };
  const std::string origin = " WHERE OperationTypeID = 0 AND GroupTypeID = 200004 AND FieldTypeID = 100019";
  const std::string amount = " WHERE OperationTypeID = 0 AND GroupTypeID = 200004 AND FieldTypeID = 100004";
  const std::string asBuilt = "2 0: no source unit: the material comes from outside the plant [];0  [100196 100271 ];";
  const Case cases[] = {
      {"as built", "", asBuilt},
      {"a default taken instead", "UPDATE OperationField SET NotGiven = 'Default', Taken = 'none'" + origin,
       "1 none [];0  [100196 100271 ];"},
      {"a meaning, with the value absence stands for", "UPDATE OperationField SET NotGiven = 'Meaning', Taken = '0: none'" + origin,
       "2 0: none [];0  [100196 100271 ];"},
      {"needed now", "UPDATE OperationField SET NotGiven = 'Needed', Taken = ''" + origin, "0  [];0  [100196 100271 ];"},
      {"one field fewer that makes the amount unnecessary", "UPDATE OperationField SET UnlessGiven = '100196'" + amount,
       "2 0: no source unit: the material comes from outside the plant [];0  [100196 ];"},
      {"the row deleted", "DELETE FROM OperationField" + origin, "unlisted;0  [100196 100271 ];"},
      {"an operation's own row", "INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, "
                                 "Taken, ZeroNotGiven) VALUES (7, 200004, 100019, 'Default', 'the tank', 0)",
       "1 the tank [];0  [100196 100271 ];"},
      {"the table dropped", "DROP TABLE OperationField", "no record"},
      // A run reads the types of the step's operations only: the operation of type 7 gone, its own
      // row is not read.
      {"an own row of a type the step no longer holds",
       "INSERT INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven) "
       "VALUES (7, 200004, 100019, 'Default', 'the tank', 0); UPDATE Operation SET OperationTypeID = 5",
       asBuilt},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits the demo's record as built, in a file of the same name as the last.
    const std::string path = test::makeDatabase(dir.file("step.db"), "step",
                                                "INSERT INTO Operation (OperationID, OperationTypeID) VALUES (1, 7);");
    EXPECT_EQ(originAndAmountOf(path), asBuilt);
    if (!c.sql.empty()) test::runSql(path, c.sql);
    EXPECT_EQ(originAndAmountOf(path), c.shown);
  }
}

TEST(OperationFieldsRecordTest, StepsHoldingTheSameRowsShareOneRecord) {
  test::TempDir dir;
  const std::string first = test::makeDatabase(dir.file("step_1.db"), "step");
  const std::string second = test::makeDatabase(dir.file("step_2.db"), "step");
  dao::Database one, two;
  one.Open(first, true);
  two.Open(second, true);
  EXPECT_EQ(OperationFields::of(&one), OperationFields::of(&two));
}


TEST(OperationFieldsRecordTest, AnOperationOfATypeTheStepHoldsNoneOfIsJudgedByTheWholeRecord) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(
      dir.file("step.db"), "step",
      "INSERT INTO Operation (OperationID, OperationTypeID) VALUES (1, 7);"
      "INSERT OR REPLACE INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven) "
      "VALUES (9, 200004, 100019, 'Default', 'the other tank', 0);");
  dao::Database step;
  step.Open(path, true);
  const OperationFields* ofStep = OperationFields::of(&step);
  ASSERT_NE(ofStep, nullptr);
  EXPECT_TRUE(ofStep->readsType(7));
  EXPECT_FALSE(ofStep->readsType(9));
  EXPECT_EQ(OperationFields::of(&step, 7), ofStep);
  const OperationFields* whole = OperationFields::of(&step, 9);
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->readsType(9));
  const OperationFieldEntry* entry = whole->find(9, kCharges, kOrigin);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->taken, "the other tank");
}

}  // namespace
TEST(OperationFieldsRecordTest, AMeaningIsTheValueItsTakenBeginsWith) {
  const struct {
    const char* taken;
    std::optional<std::string> value;
  } cases[] = {
      {"0: no key component", "0"},       {"-1: none", "-1"},
      {"'': no stream label", "''"},     {"'No': not vented", "'No'"},
      {"[]: no values listed", "[]"},    {"any: read and kept", "any"},
      {"choice: the unit's own figure", "choice"},
      {"no unit", std::nullopt},         {"nothing: read and kept", std::nullopt},
      {": no value", std::nullopt},      {"1e400: too large", std::nullopt},
      {"0x: not a number", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(meaningValueOf(c.taken), c.value) << c.taken;
}

}  // namespace bw
