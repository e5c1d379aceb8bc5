// The demo's rows that must agree with what the unit fields take and with each other: a unit
// of a class its field does not list, a pool whose member its field could not take or no pool
// can hold, two text-recipe rows naming one operation, and a unit field of 0 where no unit
// has or has no meaning. Each is named by the run's read, before anything simulates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

struct Case {
  const char* name;
  long step;
  std::string stepSql;
  std::string equipmentSql;
  std::vector<std::string> named;  // what one line holds
};

void expectNamed(const Case& c, const char* severity) {
  SCOPED_TRACE(c.name);
  const test::DemoCopy demo(test::sweepCopyParent());
  if (!c.stepSql.empty()) test::runSql(demo.stepPath(c.step), c.stepSql);
  if (!c.equipmentSql.empty()) test::runSql(demo.databaseDir() + "equipment.db", c.equipmentSql);
  const test::DataCheck check = test::checkDemoData(demo, c.step);
  ASSERT_EQ(check.result, 2) << check.shown();
  std::string line;
  for (const std::string& told : check.lines) {
    const std::string text = test::fieldsByNumber(told);
    bool all = text.rfind(severity, 0) == 0;
    for (const std::string& part : c.named) all = all && text.find(part) != std::string::npos;
    if (all) line = text;
  }
  EXPECT_NE(line, "") << check.shown();
}

TEST(DemoUnitFieldRulesTest, AUnitOfAClassItsFieldDoesNotListIsNamedWithItsClass) {
  const Case cases[] = {
      {"the tablet press in the condenser CD-100", 2,
       "UPDATE TblFieldData SET LongValue = 1600 WHERE GroupID = 24011 AND FieldTypeID = 100094", "",
       {"field 100094 of group 24011 holds 1600, the batch unit CD-100, a Condenser - Shell and Tube, which this "
        "operation cannot use"}},
      {"COL-400 as the basket centrifuge of step 3's harvest", 3,
       "UPDATE TblFieldData SET LongValue = 1400 WHERE GroupID = 31021 AND FieldTypeID = 100083", "",
       {"field 100083 of group 31021 holds 1400, the batch unit COL-400, a Column - Chromatography, which this "
        "operation cannot use"}},
      {"the scrubber as the press's source", 2,
       "UPDATE TblFieldData SET LongValue = 1601 WHERE GroupID = 24011 AND FieldTypeID = 100019", "",
       {"field 100019 of group 24011 holds 1601, the batch unit SC-100, a Scrubber, which this operation cannot use"}},
  };
  for (const Case& c : cases) expectNamed(c, "Error: ");
}

TEST(DemoUnitFieldRulesTest, APoolsMembersAreJudgedAsItsFieldsUnitAndNoPoolHoldsAnInventoryLocation) {
  const Case cases[] = {
      // The transfer's destination RCV POOL would give a plan's liquor to WASTE.
      {"WASTE a member of the receiver pool", 1, "",
       "INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (1200, 3799)",
       {"field 100069 of group 1031 holds 1200, the pool RCV POOL, whose member WASTE is an inventory location, "
        "which no pool can hold"}},
      // The split draws from the pool; a condenser holds no liquor to draw.
      {"the condenser CD-100 a member of the pool the split draws from", 1,
       "UPDATE TblFieldData SET LongValue = 1200 WHERE GroupID = 2011 AND FieldTypeID = 100019",
       "INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (1200, 1600)",
       {"field 100019 of group 2011 holds 1200, the pool RCV POOL, whose member is the batch unit CD-100, a "
        "Condenser - Shell and Tube, which this operation cannot use"}},
  };
  for (const Case& c : cases) expectNamed(c, "Error: ");
}

TEST(DemoUnitFieldRulesTest, TwoTextRecipeRowsNamingOneOperationAreAnErrorNamingBoth) {
  // "Empty V-301" made to name the clean before it: neither would be missed in silence.
  expectNamed({"Empty V-301 named as the clean", 1, "UPDATE TextRecipeRow SET ID = 115 WHERE RecipeSequenceNumber = 14",
               "",
               {"ID of TextRecipeRow 14 holds 115, which names the operation that TextRecipeRow 13 names already"}},
              "Error: ");
}

TEST(DemoUnitFieldRulesTest, NoUnitWhereAStreamMayLeaveThePlantIsACountedWarningElseAnError) {
  // The harvest's liquor to WASTE given no destination: the stream leaves the plant, the user's
  // choice, told as nothing. Empty V-301 is a transfer, which needs where it goes.
  {
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.stepPath(3), "UPDATE TblFieldData SET LongValue = 0 WHERE GroupID = 31025 AND FieldTypeID = 100069");
    const test::DataCheck check = test::checkDemoData(demo, 3);
    for (const std::string& line : check.lines)
      EXPECT_EQ(test::fieldsByNumber(line).find("field 100069 of group 31025"), std::string::npos) << line;
    EXPECT_TRUE(check.errors().empty()) << check.shown();
  }
  // A transfer's transfer group may leave its destination to its units group; the units group's
  // destination 0 is the transfer going nowhere, the error naming that field.
  {
    SCOPED_TRACE("Empty V-301 to no unit");
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.stepPath(1), "UPDATE TblFieldData SET LongValue = 0 WHERE FieldTypeID = 100069 AND GroupID IN "
                                   "(SELECT GroupID FROM TblGroupData WHERE OperationID = 116)");
    const test::DataCheck check = test::checkDemoData(demo, 1);
    ASSERT_EQ(check.result, 2) << check.shown();
    int named = 0;
    for (const std::string& line : check.lines) {
      named += line.rfind("Error: Operation 1.13. Empty V-301: destination units (field 100069) of group 1161 holds 0, "
                          "which names no unit; the operation's data are invalid", 0) == 0;
      EXPECT_EQ(line.find("Empty V-301 has invalid data"), std::string::npos) << "an error that names no field";
    }
    EXPECT_EQ(named, 1) << check.shown();
  }
  expectNamed({"the crystallizer in no unit", 1,
               "UPDATE TblFieldData SET LongValue = 0 WHERE GroupID = 1131 AND FieldTypeID = 100094", "",
               {"field 100094 of group 1131 holds 0, which names no unit"}},
              "Error: ");
}

}  // namespace
}  // namespace bw
