// A material's figures, edited in a copy of the demo: a property of the plant's own (a number the
// library does not read) is never judged and changes nothing; a figure is judged only where a
// step reads its material, so a fault of the salt only the enzyme recovery charges stops that
// step alone; a constant solid density runs, its higher elements told as 0; a premix stands
// for its composition; a yield entry without its material is named with its entry.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

const long kSteps[] = {1, 2, 3, 4};

TEST(DemoMaterialFiguresTest, APropertyOfThePlantsOwnOnEveryMaterialChangesNothing) {
  const test::DemoCopy demo, plain;
  // A supplier's name under 900 and a CAS number under 2 on every material, benzene too.
  test::runSql(demo.databaseDir() + "materials.db",
               "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, TextValue) SELECT MaterialID, 900, "
               "'Acme Solvents' FROM MaterialCommon; INSERT INTO ActualMaterialProperty (MaterialID, "
               "MaterialPropertyID, DoubleValue, TextValue) SELECT MaterialID, 2, 71432, '71-43-2' FROM MaterialCommon;");
  for (long step : kSteps) {
    SCOPED_TRACE(step);
    const test::DataCheck check = test::checkDemoData(demo, step);
    EXPECT_TRUE(check.errors().empty()) << check.shown();
    EXPECT_EQ(check.lineNaming({"MaterialPropertyID 900"}), "") << check.shown();
    EXPECT_EQ(check.lineNaming({"MaterialPropertyID 2 "}), "") << check.shown();
  }
  const test::HostRun edited = test::simulateDemo(demo, 1), given = test::simulateDemo(plain, 1);
  EXPECT_EQ(edited.code, host::kExitOk) << edited.err;
  EXPECT_EQ(edited.err, given.err);
  EXPECT_EQ(test::stepReportsOf(demo, 1), test::stepReportsOf(plain, 1));
}

// The salt's density without its unit (no unit stands in for a solid's) is an error of the
// step that charges the salt (sodium chloride, in the enzyme recovery's buffer) and of no
// other; its density as a constant runs, told in that step alone.
TEST(DemoMaterialFiguresTest, AFigureOfAMaterialOneStepReadsIsJudgedInThatStepAlone) {
  {
    const test::DemoCopy demo;
    test::runSql(demo.databaseDir() + "materials.db",
                 "DELETE FROM ActualMaterialProperty WHERE MaterialID = 11600 AND MaterialPropertyID = 427");
    for (long step : kSteps) {
      SCOPED_TRACE(step);
      const test::DataCheck check = test::checkDemoData(demo, step);
      const std::string named = check.lineNaming({"Error: ", "rows 420 to 428 of MaterialID 11600", "no row 427"});
      if (step == 3) {
        EXPECT_NE(named, "") << check.shown();
        EXPECT_EQ(named.rfind("Error: Step Enzyme recovery: ", 0), 0u) << named;
      } else {
        EXPECT_TRUE(check.errors().empty()) << check.shown();
      }
    }
  }
  const test::DemoCopy demo, plain;
  test::runSql(demo.databaseDir() + "materials.db",
               "DELETE FROM ActualMaterialProperty WHERE MaterialID = 11600 AND MaterialPropertyID BETWEEN 421 AND 426");
  for (long step : kSteps) {
    SCOPED_TRACE(step);
    const test::DataCheck check = test::checkDemoData(demo, step);
    EXPECT_TRUE(check.errors().empty()) << check.shown();
    for (long element = 2; element <= 6; ++element)
      EXPECT_EQ(check.lineNaming({"Warning: ", "of MaterialID 11600", "no row " + std::to_string(419 + element),
                                  "the run takes 0 for that element"}) != "",
                step == 3)
          << element << "\n"
          << check.shown();
  }
  // A constant density is the demo's salt at any temperature: its results are the demo's.
  const test::HostRun edited = test::simulateDemo(demo, 3);
  EXPECT_EQ(edited.code, host::kExitOk) << edited.err;
  EXPECT_EQ(test::simulateDemo(plain, 3).code, host::kExitOk);
  EXPECT_EQ(test::stepReportsOf(demo, 3), test::stepReportsOf(plain, 3));
}

// A mixture listed as another's component (a premix) stands for its own composition: the
// buffer made of a premix of its water and salt, shared out by mass, runs as the demo's.
TEST(DemoMaterialFiguresTest, APremixInAMixtureIsItsOwnComposition) {
  const test::DemoCopy demo, plain;
  test::runSql(demo.databaseDir() + "materials.db",
               "INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID) VALUES (20090, 'Salt premix', 2);"
               "INSERT INTO MaterialComposition (MaterialID, ComponentID, Phase, MassParts) VALUES "
               "(20090, 11450, 'LIQUID1', 500), (20090, 11600, 'LIQUID1', 58.44);"
               "UPDATE MaterialComposition SET MassParts = 500 WHERE MaterialID = 20003 AND ComponentID = 11450;"
               "UPDATE MaterialComposition SET ComponentID = 20090, MassParts = 558.44 WHERE MaterialID = 20003 AND "
               "ComponentID = 11600;");
  const test::DataCheck check = test::checkDemoData(demo, 3);
  EXPECT_TRUE(check.errors().empty()) << check.shown();
  EXPECT_EQ(test::simulateDemo(demo, 3).code, host::kExitOk);
  EXPECT_EQ(test::simulateDemo(plain, 3).code, host::kExitOk);
  EXPECT_EQ(test::stepReportsOf(demo, 3), test::stepReportsOf(plain, 3));
}

// Weights typed to one decimal miss the amidation's balance by 5.1e-4 of what reacts: within
// 1e-3 the reaction runs, closed on its largest product, with a warning naming the imbalance.
TEST(DemoMaterialFiguresTest, AReactionOfWeightsTypedToOneDecimalRunsClosedWithAWarning) {
  const test::DemoCopy demo;
  std::string sql;
  for (const auto& [component, weight] : {std::pair<long, const char*>{11395, "93.1"}, {11365, "102.1"},
                                          {11398, "135.2"}, {11360, "60.1"}})
    sql += std::string("UPDATE ActualMaterialProperty SET DoubleValue = ") + weight + " WHERE MaterialID = " +
           std::to_string(component) + " AND MaterialPropertyID = 1;";
  test::runSql(demo.databaseDir() + "materials.db", sql);
  const test::DataCheck check = test::checkDemoData(demo, 1);
  EXPECT_TRUE(check.errors().empty()) << check.shown();
  EXPECT_NE(check.lineNaming({"Warning: Operation 1.6. React: reaction 1 of the reaction set 1 makes or loses 0.000512 "
                              "of the mass that reacts", "component 11398"}),
            "")
      << check.shown();
}

TEST(DemoMaterialFiguresTest, AYieldEntryWithoutItsMaterialIsNamedWithItsEntry) {
  const test::DemoCopy demo;
  test::runSql(demo.stepPath(1),
               "UPDATE TblFieldData SET LongValue = NULL WHERE GroupID = 3012 AND SubGroupIndex = 3 AND FieldTypeID = "
               "100041");
  const test::DataCheck check = test::checkDemoData(demo, 1);
  EXPECT_NE(check.lineNaming({"Error: Operation 3.2. Ferment: material (field 100041) of group 3012, entry 3 holds no value"}), "")
      << check.shown();
  EXPECT_EQ(check.lineNaming({"do not sum to 1"}), "") << check.shown();
}

}  // namespace
}  // namespace bw
