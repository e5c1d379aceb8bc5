// The one table of quantities and bounds (ValueQuantity of a step database's map): the field
// limits and the column classes both read it, so a bound changed there changes both; the
// engine's quantities and the library's correlations all have their rows; and no value a run
// computes with is classed as a bare number.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/QuantityTable.h"
#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"
#include "platform/material/PureComponentDataBuilder.h"
#include "support/DbFiles.h"

namespace bw::quantity_table {

struct Map {
  test::TempDir dir;
  mutable dao::Database step;
  explicit Map(const std::string& sql = "") { step.Open(test::makeDatabase(dir.file("step.db"), "step", sql), true); }
};

TEST(QuantityTableTest, TheFieldLimitsAndTheColumnClassesReadOneTable) {
  // A bound moved in the table moves both: a count of 6 past a largest of 5.
  const Map moved("UPDATE ValueQuantity SET High = 5, Smallest = 0.5 WHERE Quantity = 'Count';");
  const FieldQuantities fields(moved.step);
  EXPECT_EQ(impossibleFieldValue(6.0, "", 100045, 30, &fields).value_or(""), "a count above 5");
  EXPECT_EQ(impossibleFieldValue(0.25, "", 100045, 30, &fields).value_or(""),
            "a count nearer 0 than 0.5, too small to compute with");
  EXPECT_FALSE(impossibleFieldValue(5.0, "", 100045, 30, &fields));
  const ColumnClassMap classes = ColumnClassMap::read(&moved.step);
  ASSERT_NE(classes.quantity("Count"), nullptr);
  EXPECT_EQ(classes.quantity("Count")->refusal(6.0).value_or(""), "which is above 5, beyond a count any plant has");
  EXPECT_EQ(classes.quantity("Count")->refusal(0.25).value_or(""),
            "which is nearer 0 than 0.5, too small for a count to compute with");
  EXPECT_EQ(fields.quantity("Count"), fields.quantityOf(100045, 30));

  // A value with a unit takes its unit's quantity from the same table.
  const Map hotter("UPDATE ValueQuantity SET High = 500 WHERE Quantity = 'Temperature';");
  const FieldQuantities hot(hotter.step);
  EXPECT_EQ(impossibleFieldValue(300.0, "C", 100065, 32, &hot).value_or(""), "a temperature above 500 K");
  EXPECT_EQ(ColumnClassMap::read(&hotter.step).quantity("Temperature")->refusal(573.15).value_or(""),
            "which is above 500 K, beyond a temperature any plant has");
}

TEST(QuantityTableTest, EveryQuantityTheEngineNamesItsUnitsByHasItsRow) {
  const Map shipped;
  const FieldQuantities fields(shipped.step);
  EXPECT_TRUE(fields.missingQuantities().empty()) << ::testing::PrintToString(fields.missingQuantities());
  EXPECT_TRUE(fields.unknownRows().empty()) << ::testing::PrintToString(fields.unknownRows());
  // The longest an operation may last and the shortest time are the table's.
  const ValueQuantity* time = fields.quantity("Time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->high, kLongestTime);
  EXPECT_EQ(time->smallest, kShortestTime);
  // A map without one of them bounds nothing by it: the run refuses it.
  const Map short_("DELETE FROM ValueQuantity WHERE Quantity = 'Flow';");
  EXPECT_EQ(FieldQuantities(short_.step).missingQuantities(), std::vector<std::string>{"Flow"});
  EXPECT_EQ(FieldQuantities::of(&short_.step), nullptr);
  FieldQuantities::releaseAll();
}

TEST(QuantityTableTest, EveryCorrelationOfTheMapIsOneTheLibraryEvaluatesInAQuantityOfTheTable) {
  const Map shipped;
  const ColumnClassMap classes = ColumnClassMap::read(&shipped.step);
  ASSERT_FALSE(classes.correlations().empty());
  const PureComponentData none;
  std::set<long> firsts;
  for (const PropertyCorrelation& correlation : classes.correlations()) {
    SCOPED_TRACE(correlation.meaning);
    EXPECT_NE(correlationBlockAt(none, correlation.first), nullptr);
    const ValueQuantity* quantity = classes.quantity(correlation.quantity);
    ASSERT_NE(quantity, nullptr);
    // Each stands for a property above 0, or, for a vapour pressure, never below it.
    EXPECT_TRUE(quantity->refusal(-1e-9));
    EXPECT_TRUE(quantity->refusal(1e300));
    EXPECT_LT(correlation.low, correlation.high);
    EXPECT_FALSE(classes.quantity("Temperature")->refusal(correlation.low));
    EXPECT_FALSE(classes.quantity("Temperature")->refusal(correlation.high));
    firsts.insert(correlation.first);
  }
  // The vapour pressure is judged as the others are.
  EXPECT_EQ(firsts.count(138), 1u);
}

// Each library column and property is classed by its meaning; a number is only what the
// engine carries for an outside model and never computes with.
TEST(QuantityTableTest, NoLibraryValueTheRunComputesWithIsABareNumber) {
  const Map shipped;
  std::set<std::string> numbers;
  for (const SqlRow& row :
       selectRows(shipped.step, "SELECT DatabaseName || '.' || TableName || '.' || ColumnName FROM ColumnClass "
                                "WHERE Class = 'Value' AND Domain = 'Number' AND ScopeColumn IS NULL "
                                "AND DatabaseName IN ('materials', 'equipment', 'catalog')"))
    numbers.insert(row[0].asText());
  const std::set<std::string> carried = {
      // The kinetic terms written for an outside kinetics model; a packaging property no run reads.
      "materials.ReactionTable.DrivingForceCoeffATerm1", "materials.ReactionTable.DrivingForceCoeffATerm2",
      "materials.ReactionTable.DrivingForceCoeffBTerm1", "materials.ReactionTable.DrivingForceCoeffBTerm2",
      "materials.ReactionTable.DrivingForceCoeffCTerm1", "materials.ReactionTable.DrivingForceCoeffCTerm2",
      "materials.ReactionTable.DrivingForceCoeffDTerm1", "materials.ReactionTable.DrivingForceCoeffDTerm2",
      "materials.AdsorptionConstantCoefficients.CoefficientA", "materials.AdsorptionConstantCoefficients.CoefficientB",
      "materials.AdsorptionConstantCoefficients.CoefficientC", "materials.AdsorptionConstantCoefficients.CoefficientD",
      "equipment.ActualPackagingMaterialProperty.DoubleValue"};
  EXPECT_EQ(numbers, carried);
  // The properties the library computes with each have their own quantity.
  const ColumnClassMap classes = ColumnClassMap::read(&shipped.step);
  for (const long property : {1L, 31L, 32L, 34L, 35L, 64L, 470L}) {
    SCOPED_TRACE(property);
    const ValueQuantity* quantity = classes.propertyQuantity("MaterialProperty", std::to_string(property));
    ASSERT_NE(quantity, nullptr);
    EXPECT_NE(quantity->name, "Number");
  }
  for (const PropertyCorrelation& correlation : classes.correlations())
    for (long property = correlation.first; property <= correlation.last; ++property)
      EXPECT_EQ(classes.propertyQuantity("MaterialProperty", std::to_string(property))->name, "CorrelationElement")
          << property;
  // Every quantity that refuses 0 as standing for nothing refuses what is nearer 0 than its
  // smallest too.
  for (const auto& [name, quantity] : readValueQuantities(shipped.step)) {
    SCOPED_TRACE(name);
    if (quantity.above && quantity.low == 0.0) {
      EXPECT_TRUE(quantity.smallest > 0.0 || quantity.whole);
    }
  }
}

}  // namespace bw::quantity_table
