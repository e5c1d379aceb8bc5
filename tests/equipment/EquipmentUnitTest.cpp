/*
 * Checks how an equipment unit works out its answers from its class name, class type and stored
 * properties, and when a project default stands in for a value that is missing. Units are built in
 * memory: a test names the class and type, adds properties in a chosen order, then asks the
 * getters. Tests that reach a default first create WithDefaults, which seeds a project and
 * connects to it. The loaded defaults are shared between units, so a changed default reaches a
 * reader only after the shared set is destroyed, and a unit that has already read one may keep it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "support/MaterialTestData.h"
#include "support/ProjectDefaults.h"
#include "support/ProjectFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::TestEquipmentUnit;


// A project whose defaults 43 (pressure), 82 (batch capacity), 184 (headspace gas) and 217
// (fill factor percent) hold values that no rule computes by accident.
struct WithDefaults {
  // The default rows are handed over at construction, while connect() waits for the constructor
  // body, when both members exist. Members are destroyed in reverse order, so fresh goes before
  // the project.
  test::ProjectFixture project{
      test::defaultsSql({{43, 1, "bar"}, {82, 2.5, "Cubic m"}, {184, 7.6, ""}, {217, 80, "percent"}})};
  test::FreshDefaults fresh;
  WithDefaults() { project.connect(); }
  // A new value for one default, seen by readers after the shared defaults are reloaded.
  void change(long id, double value, const char* unit) {
    // Writing the row alone is not enough: the shared set still holds the values it loaded
    // earlier. Destroying it makes the next reader load again and find the new value.
    project.runSql(project.projectPath(), test::defaultsSql({{id, value, unit}}));
    COperationDefaultsSet::Destroy();
  }
};

TEST(EquipmentUnitTest, DefaultConstructedUnitHoldsNeutralValues) {
  WithDefaults defaults;
  TestEquipmentUnit unit;
  EXPECT_EQ(unit.getId(), 0);
  EXPECT_EQ(unit.getAreaId(), 0);
  EXPECT_EQ(unit.getTag(), "");
  EXPECT_EQ(unit.getMaximumDesignPressure(), kNotGiven);
  EXPECT_EQ(unit.getMinimumDesignTemperature(), kNotGiven);
  EXPECT_EQ(unit.getBedVolume(), kNotGiven);
  EXPECT_EQ(unit.isDefaultPressureEnabled(), 1);
  EXPECT_EQ(unit.getReleaseFlag(), 0);
  EXPECT_EQ(unit.isReplaced(), 0);
  EXPECT_FALSE(unit.isResetDone());
  // The basis comes from the class type, and this unit has none.
  EXPECT_EQ(unit.getCapacityBasis(), "");
  // No override yet: the effective capacity is the capacity (0.001 without a type).
  EXPECT_DOUBLE_EQ(unit.getEffectiveCapacity(), 0.001);
}

TEST(EquipmentUnitTest, ClassTypeDecidesCapacityBasis) {
  struct Case {
    const char* type;
    const char* basis;
  };
  // The type is matched without regard to case, as "BATCH" and "continuous" show. Any text here
  // that is neither of the two types gives an empty basis, yet getEquipmentType() still returns it
  // as it was given.
  for (const Case& c : std::vector<Case>{{"Batch", "Volume"}, {"BATCH", "Volume"}, {"continuous", "VolumeFlowRate"},
                                         {"Other", ""}, {"", ""}}) {
    TestEquipmentUnit unit("Vessel", c.type);
    EXPECT_EQ(unit.getCapacityBasis(), c.basis) << c.type;
    EXPECT_EQ(unit.getEquipmentType(), c.type);
  }
}

TEST(EquipmentUnitTest, CapacityFollowsClassRules) {
  WithDefaults defaults;
  struct Property {
    std::string name;
    double value;
  };
  struct Case {
    const char* label;
    const char* className;
    const char* type;
    std::vector<Property> properties;
    double expected;
  };
  // The order of the rules shows in the numbers. A filter-dryer with both values answers 0.5 x 2 =
  // 1 and ignores its stored 9; with one of them missing or not given it falls back to "Capacity",
  // then to the batch default 2.5. A column multiplies its capacity by the fill factor, 2 x 0.8 =
  // 1.6, and default 217 supplies the same factor as 80 percent / 100. The column without a
  // capacity answers the plain 2.5, not 2.5 x 0.8 = 2.
  const std::vector<Case> cases = {
      {"stored capacity", "Reactor", "Batch", {{"Capacity", 3}}, 3},
      {"batch default 82", "Reactor", "Batch", {}, 2.5},
      {"continuous without capacity", "Pump", "Continuous", {}, 0.001},
      {"class without a row", "", "", {}, 0.001},
      {"filter-dryer travel x area", "Filter - Dryer", "Batch",
       {{"Agitator Travel Distance", 0.5}, {"Surface Area", 2}, {"Capacity", 9}}, 1},
      {"filter-dryer class ignores case", "FILTER - DRYER", "Batch",
       {{"Agitator Travel Distance", 0.5}, {"Surface Area", 2}}, 1},
      {"filter-dryer lacking area uses capacity", "Filter - Dryer", "Batch",
       {{"Agitator Travel Distance", 0.5}, {"Capacity", 4}}, 4},
      {"filter-dryer with area not given", "Filter - Dryer", "Batch",
       {{"Agitator Travel Distance", 0.5}, {"Surface Area", kNotGiven}}, 2.5},
      {"column capacity x fill", "Column - Chromatography", "Batch",
       {{"Capacity", 2}, {"Maximum Fill Factor (0 - 1)", 0.8}}, 1.6},
      {"column with default fill", "Column - Chromatography", "Batch", {{"Capacity", 2}}, 1.6},
      {"column without capacity", "Column - Chromatography", "Batch", {}, 2.5},
  };
  for (const Case& c : cases) {
    TestEquipmentUnit unit(c.className, c.type);
    for (const Property& p : c.properties) unit.addNumeric(p.name, p.value);
    EXPECT_DOUBLE_EQ(unit.getCapacity(), c.expected) << c.label;
  }
}

// Reading and writing treat duplicate names differently. A read stops at the first match, so
// "CAPACITY" answers the 1 stored as "capacity". A write goes to each match: positions 0 and 2
// both become 5, while "Volume" between them keeps its 9.
TEST(EquipmentUnitTest, NamesDifferingOnlyInCaseAnswerFirstAndAllTakeNewCapacity) {
  TestEquipmentUnit unit("Reactor", "Batch");
  unit.addNumeric("capacity", 1);
  unit.addNumeric("Volume", 9);
  unit.addNumeric("CAPACITY", 2);
  EXPECT_EQ(unit.getNumericProperty("CAPACITY"), 1);
  unit.setCapacity(5);
  // ASSERT rather than EXPECT, so that a wrong count ends the test before the list is read by
  // index.
  ASSERT_EQ(unit.getNumericPropertyCount(), 3);
  EXPECT_EQ(unit.getNumericPropertyAt(0), 5);
  EXPECT_EQ(unit.getNumericPropertyAt(1), 9);
  EXPECT_EQ(unit.getNumericPropertyAt(2), 5);
}

TEST(EquipmentUnitTest, SetCapacityAddsThePropertyWhenMissingAndIgnoresNotGiven) {
  WithDefaults defaults;
  TestEquipmentUnit unit("Reactor", "Batch");
  // A value not given must not create a property, or the unit would hold a stored capacity and the
  // batch default 2.5 could no longer answer.
  unit.setCapacity(kNotGiven);
  EXPECT_EQ(unit.getNumericPropertyCount(), 0);
  EXPECT_DOUBLE_EQ(unit.getCapacity(), 2.5);
  unit.setCapacity(6);
  EXPECT_EQ(unit.getNumericPropertyCount(), 1);
  EXPECT_EQ(unit.getCapacity(), 6);
  // NaN compares unequal to everything, itself included, so a plain comparison with kNotGiven
  // would let it through. The 6 stored before has to survive.
  unit.setCapacity(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(unit.getCapacity(), 6);
}

// A temperature difference is stored as if it were a temperature, so the conversion to internal
// units has added the offset of its scale. getDeltaT() takes that offset off again: 10 C is stored
// as 283.15 and answers 283.15 - 273.15 = 10.
TEST(EquipmentUnitTest, DeltaTUndoesTheTemperatureOffsetOfItsUnit) {
  struct Stored {
    std::string name;
    double value;  // after conversion to internal units
    std::string unit;
  };
  struct Case {
    const char* label;
    std::vector<Stored> stored;
    double expected;
  };
  // 18 F as the conversion stores it: 18 x 5/9 = 10 for the scale plus about 255.37 for the
  // offset, so about 265.37. Removing the offset leaves a difference of 10.
  const double tenF = 18.0 * 5.0 / 9.0 + (273.15 - 32.0 * 5.0 / 9.0);
  // The property name ignores case but the unit does not: with "c" no offset is removed and 283.15
  // comes back. Negative and not given values are passed over in favour of the next property of
  // that name, and kNotGiven answers only when none qualifies.
  const std::vector<Case> cases = {
      {"10 C", {{"DeltaT", 283.15, "C"}}, 10},
      {"18 F", {{"DeltaT", tenF, "F"}}, 10},
      {"K as stored", {{"DeltaT", 7, "K"}}, 7},
      {"unit compared exactly", {{"DeltaT", 283.15, "c"}}, 283.15},
      {"name ignores case", {{"deltat", 283.15, "C"}}, 10},
      {"negative skipped for the next", {{"DeltaT", -5, "K"}, {"DeltaT", 4, "K"}}, 4},
      {"not given skipped", {{"DeltaT", kNotGiven, "K"}, {"DELTAT", 278.15, "C"}}, 5},
      {"none qualifies", {{"DeltaT", -1, "K"}}, kNotGiven},
      {"missing", {{"Capacity", 3, "liter"}}, kNotGiven},
  };
  for (const Case& c : cases) {
    TestEquipmentUnit unit;
    for (const Stored& s : c.stored) unit.addNumeric(s.name, s.value, s.unit);
    // Adding and then removing the offset costs some rounding, hence a tolerance instead of an
    // exact comparison.
    EXPECT_NEAR(unit.getDeltaT(), c.expected, 1e-9) << c.label;
    // The general lookup has to apply the same rule when asked for this name, so both ways in must
    // agree exactly.
    EXPECT_EQ(unit.getNumericProperty("DELTAT"), unit.getDeltaT()) << c.label;
  }
}

// The skipping done for DeltaT does not apply to other names. The first "Surface Area" answers
// although it is kNotGiven and a 3 follows, and a negative limit of -20 is returned unchanged.
TEST(EquipmentUnitTest, OtherPropertiesAnswerAsStoredEvenNotGiven) {
  TestEquipmentUnit unit;
  unit.addNumeric("Surface Area", kNotGiven);
  unit.addNumeric("Surface Area", 3);
  unit.addNumeric("Temperature Limit", -20);
  EXPECT_EQ(unit.getSurfaceArea(), kNotGiven);
  EXPECT_EQ(unit.getNumericProperty("temperature limit"), -20);
}

TEST(EquipmentUnitTest, NamedGettersReadTheirProperties) {
  TestEquipmentUnit unit;
  unit.addNumeric("Speed - Maximum", 12);
  unit.addNumeric("Speed - Minimum", 2);
  unit.addNumeric("# Baffles", 4);
  unit.addNumeric("%Vessel Mass for Heat Transfer Calculations", 30);
  unit.addNumeric("Heat Capacity of the Vessel", 500);
  unit.addNumeric("Nozzle/Diameter Ratio", 0.1);
  unit.addNumeric("capacity", 8);
  unit.addText("Bottom Dish", "ASME F&D");
  unit.addText("material of construction", "SS316");
  EXPECT_EQ(unit.getMaximumSpeed(), 12);
  EXPECT_EQ(unit.getMinimumSpeed(), 2);
  EXPECT_EQ(unit.getNumberOfBaffles(), 4);
  EXPECT_EQ(unit.getVesselMassPercentForHeatTransfer(), 30);
  EXPECT_EQ(unit.getVesselHeatCapacity(), 500);
  EXPECT_EQ(unit.getNozzleDiameterRatio(), 0.1);
  EXPECT_EQ(unit.getCapacityProperty(), 8);
  // Names are matched whole: "Speed - Maximum" and "Speed - Minimum" do not answer for the plain
  // speed. A missing number gives kNotGiven, a missing text gives an empty string.
  EXPECT_EQ(unit.getSpeed(), kNotGiven);
  EXPECT_EQ(unit.getVesselMass(), kNotGiven);
  EXPECT_EQ(unit.getBottomDish(), "ASME F&D");
  EXPECT_EQ(unit.getMaterialOfConstruction(), "SS316");
  EXPECT_EQ(unit.getJacketEntry(), "");
}

// The accepted range is above 0 up to and including 1. An accepted factor is stored and also fixes
// the effective capacity; a rejected one must change neither.
TEST(EquipmentUnitTest, MaximumFillFactorAcceptsOnlyZeroToOne) {
  WithDefaults defaults;
  struct Case {
    double value;
    bool accepted;
  };
  for (const Case& c : std::vector<Case>{{1.0, true},
                                         {0.5, true},
                                         {1.0000001, false},
                                         {0, false},
                                         {-0.5, false},
                                         {kNotGiven, false},
                                         {std::numeric_limits<double>::quiet_NaN(), false}}) {
    TestEquipmentUnit column("Column - Chromatography", "Batch");
    column.addNumeric("Capacity", 2);
    column.setMaximumFillFactor(c.value);
    if (c.accepted) {
      EXPECT_EQ(column.getMaximumFillFactor(), c.value);
      // For a column of capacity 2, a factor of 0.5 gives an effective capacity of 1.
      EXPECT_DOUBLE_EQ(column.getEffectiveCapacity(), 2 * c.value);
      // The override stays at the capacity of the moment it was set.
      column.setCapacity(4);
      EXPECT_DOUBLE_EQ(column.getEffectiveCapacity(), 2 * c.value);
    } else {
      // The 0.8 comes from default 217. The count of 1 covers only "Capacity", so it proves that
      // the rejected factor was not stored as a property.
      EXPECT_EQ(column.getMaximumFillFactor(), 0.8) << c.value;
      EXPECT_EQ(column.getNumericPropertyCount(), 1) << c.value;
      // Without an override the effective capacity follows the new capacity: 4 x 0.8 = 3.2.
      column.setCapacity(4);
      EXPECT_DOUBLE_EQ(column.getEffectiveCapacity(), 3.2) << "no override after " << c.value;
    }
  }
}

// As with the capacity, a write reaches each property whose name matches without regard to case.
// No third property is added, since matches already exist.
TEST(EquipmentUnitTest, SetMaximumFillFactorReplacesEveryStoredFactor) {
  WithDefaults defaults;
  TestEquipmentUnit unit("Reactor", "Batch");
  unit.addNumeric("Maximum Fill Factor (0 - 1)", 0.7);
  unit.addNumeric("MAXIMUM FILL FACTOR (0 - 1)", 0.6);
  unit.setMaximumFillFactor(0.9);
  ASSERT_EQ(unit.getNumericPropertyCount(), 2);
  EXPECT_EQ(unit.getNumericPropertyAt(0), 0.9);
  EXPECT_EQ(unit.getNumericPropertyAt(1), 0.9);
}

// Both factors share default 217, 80 percent read as 0.8, but they are separate properties:
// storing a flow factor of 0.5 leaves the fill factor on the default.
TEST(EquipmentUnitTest, FlowFactorFallsBackOnTheFillDefault) {
  WithDefaults defaults;
  TestEquipmentUnit unit("Pump", "Continuous");
  EXPECT_DOUBLE_EQ(unit.getMaximumFlowFactor(), 0.8);
  unit.addNumeric("Maximum Flow Factor (0 - 1)", 0.5);
  EXPECT_EQ(unit.getMaximumFlowFactor(), 0.5);
  EXPECT_DOUBLE_EQ(unit.getMaximumFillFactor(), 0.8);
}

TEST(EquipmentUnitTest, CapacityOverrideTakesOnlyPositiveGivenValues) {
  WithDefaults defaults;
  TestEquipmentUnit unit("Reactor", "Batch");
  // Zero, a negative number and a value not given are ignored, so the effective capacity stays at
  // the batch default 2.5.
  for (double ignored : {0.0, -1.0, kNotGiven}) {
    unit.setCapacityOverride(ignored);
    EXPECT_DOUBLE_EQ(unit.getEffectiveCapacity(), 2.5) << ignored;
  }
  unit.setCapacityOverride(1.5);
  EXPECT_EQ(unit.getEffectiveCapacity(), 1.5);
  // The override touches only the effective capacity; getCapacity() goes on answering by the class
  // rules.
  EXPECT_DOUBLE_EQ(unit.getCapacity(), 2.5);
}

// A unit keeps the default it read first, so later changes reach only units that have not read
// yet. Each change() therefore has to come before the first getter call of the unit meant to see
// it.
TEST(EquipmentUnitTest, PressureSettingAndHeadspaceGasKeepTheDefaultTheyFirstRead) {
  WithDefaults defaults;
  test::ComponentLibrary gases(true);
  // The default is a floating-point number and the id a whole one. 0.4 below the id must round up
  // to it; cutting off the fraction would give the id before it.
  defaults.change(184, test::kNitrogenID - 0.4, "");
  TestEquipmentUnit unit;
  EXPECT_DOUBLE_EQ(unit.getPressureSetting(), 1e5);
  EXPECT_EQ(unit.getHeadspaceGasId(), test::kNitrogenID);  // rounded
  defaults.change(43, 2, "bar");
  defaults.change(184, test::kOxygenID, "");
  // The older unit still answers 1 bar, held as 1e5, although the default now says 2 bar.
  EXPECT_DOUBLE_EQ(unit.getPressureSetting(), 1e5);
  EXPECT_EQ(unit.getHeadspaceGasId(), test::kNitrogenID);
  TestEquipmentUnit fresh;
  EXPECT_DOUBLE_EQ(fresh.getPressureSetting(), 2e5);
  EXPECT_EQ(fresh.getHeadspaceGasId(), test::kOxygenID);
  // A value set explicitly replaces the one the unit had taken from the default.
  fresh.setPressureSetting(5e5);
  fresh.setHeadspaceGasId(42);
  EXPECT_EQ(fresh.getPressureSetting(), 5e5);
  EXPECT_EQ(fresh.getHeadspaceGasId(), 42);
}

// The headspace gas a default names is a gas: an id of no material, or of one that is not
// wholly gas (salt), leaves air, the default's own "none".
TEST(EquipmentUnitTest, AHeadspaceGasDefaultThatIsNoGasLeavesAir) {
  WithDefaults defaults;
  test::ComponentLibrary gases(true);
  for (const double id : {987654.0, static_cast<double>(test::kSodiumChlorideID), 0.0}) {
    defaults.change(184, id, "");
    // A new unit is made for each id, because a unit that has read its gas once would not look at
    // the changed default again.
    EXPECT_EQ(TestEquipmentUnit().getHeadspaceGasId(), 0) << id;
  }
}

TEST(EquipmentUnitTest, JacketIsOnTheDishUnlessTheTextSaysNo) {
  struct Case {
    const char* text;  // null: no property
    bool expected;
  };
  // Only the text "no", in upper or lower case, turns the jacket off. Nothing is trimmed, so "no "
  // with a trailing space counts as on the dish, as do an empty text and a missing property.
  for (const Case& c : std::vector<Case>{{"no", false}, {"NO", false}, {"No", false}, {"yes", true}, {"", true},
                                         {"no ", true}, {nullptr, true}}) {
    TestEquipmentUnit unit;
    if (c.text) unit.addText("Jacket On Dish", c.text);
    EXPECT_EQ(unit.isJacketOnDish(), c.expected) << (c.text ? c.text : "(missing)");
  }
}

// The associated units are searched by class name, ignoring case, and the first match wins: the
// retreat impeller is found although a turbine follows it. associate() takes over the unit and
// returns a plain pointer, which serves here to check identity.
TEST(EquipmentUnitTest, AgitatorAndHeatTransferDeviceAreFoundByClass) {
  TestEquipmentUnit vessel("Reactor", "Batch");
  EXPECT_EQ(vessel.getAgitator(), nullptr);
  EXPECT_EQ(vessel.getHeatTransferDevice(), nullptr);
  vessel.associate(std::make_unique<TestEquipmentUnit>("Baffle Set", "Batch"));
  EXPECT_EQ(vessel.getAgitator(), nullptr);
  EquipmentUnit* jacket = vessel.associate(std::make_unique<TestEquipmentUnit>("Jacket - Half-Pipe Coils", "Batch"));
  EquipmentUnit* agitator = vessel.associate(std::make_unique<TestEquipmentUnit>("agitator - 3 blade retreat impeller", "Batch"));
  vessel.associate(std::make_unique<TestEquipmentUnit>("Agitator - Turbine", "Batch"));
  EXPECT_EQ(vessel.getAgitator(), agitator);
  EXPECT_EQ(vessel.getHeatTransferDevice(), jacket);
}

// Impeller and blade classes read "Impeller Diameter" even when "Agitator Diameter" is also
// stored, so 0.6 answers and not 1.0. A turbine reads only "Agitator Diameter" and does not fall
// back on the other name.
TEST(EquipmentUnitTest, AgitatorDiameterPropertyDependsOnTheClass) {
  for (const char* impellerClass : {"Agitator - Impeller", "agitator - blade"}) {
    TestEquipmentUnit agitator(impellerClass, "Batch");
    agitator.addNumeric("Agitator Diameter", 1.0);
    agitator.addNumeric("Impeller Diameter", 0.6);
    EXPECT_EQ(agitator.getAgitatorDiameter(), 0.6) << impellerClass;
  }
  TestEquipmentUnit turbine("Agitator - Turbine", "Batch");
  turbine.addNumeric("Impeller Diameter", 0.6);
  EXPECT_EQ(turbine.getAgitatorDiameter(), kNotGiven);
  turbine.addNumeric("Agitator Diameter", 1.0);
  EXPECT_EQ(turbine.getAgitatorDiameter(), 1.0);
}

// Copy construction and assignment differ. A constructed copy starts with the replaced and release
// flags at 0, while assignment takes both over from the source. Neither passes on associated
// units: the new copy has none and the assigned unit keeps its own agitator.
TEST(EquipmentUnitTest, CopyTakesFieldsButNotAssociatedUnits) {
  TestEquipmentUnit source("Reactor", "Batch");
  source.addNumeric("Capacity", 3);
  source.addText("Bottom Dish", "Flat");
  source.addReactionComponentId(11);
  source.setSelectionPriority(4);
  source.setReplaced(1);
  source.setReleaseFlag(1);
  source.associate(std::make_unique<TestEquipmentUnit>("Agitator - Paddle", "Batch"));

  TestEquipmentUnit copy(source);
  EXPECT_EQ(copy.getCapacity(), 3);
  EXPECT_EQ(copy.getBottomDish(), "Flat");
  EXPECT_EQ(copy.getClassName(), "Reactor");
  EXPECT_EQ(copy.getSelectionPriority(), 4);
  EXPECT_EQ(copy.getReactionComponentIds().getCount(), 1);
  EXPECT_EQ(copy.getAgitator(), nullptr);
  EXPECT_EQ(copy.isReplaced(), 0);
  EXPECT_EQ(copy.getReleaseFlag(), 0);

  TestEquipmentUnit assigned("Tank", "Batch");
  EquipmentUnit* own = assigned.associate(std::make_unique<TestEquipmentUnit>("Agitator - Anchor", "Batch"));
  assigned = source;
  EXPECT_EQ(assigned.getClassName(), "Reactor");
  EXPECT_EQ(assigned.isReplaced(), 1);
  EXPECT_EQ(assigned.getReleaseFlag(), 1);
  EXPECT_EQ(assigned.getAgitator(), own);
  // The copy's property list is its own.
  copy.setCapacity(9);
  EXPECT_EQ(source.getCapacity(), 3);
}

TEST(EquipmentUnitTest, AvailabilityIsRaisedNeverLowered) {
  TestEquipmentUnit unit;
  // The later, smaller value 50 must not pull the time back from 100. The offset is kept apart and
  // added on reading, 100 + 20 = 120, so both parts have to be cleared to get back to 0.
  unit.raiseAvailableFrom(100);
  unit.raiseAvailableFrom(50);
  EXPECT_EQ(unit.getAvailableFrom(), 100);
  unit.setAvailabilityOffset(20);
  EXPECT_EQ(unit.getAvailabilityTime(), 120);
  unit.clearAvailabilityOffset();
  unit.clearAvailableFrom();
  EXPECT_EQ(unit.getAvailabilityTime(), 0);
}

TEST(EquipmentUnitTest, ResetForRunSetsTheResetFlag) {
  TestEquipmentUnit unit;
  // A null argument is accepted here. The flag then stays set until setResetDone(false) clears it.
  unit.resetForRun(nullptr);
  EXPECT_TRUE(unit.isResetDone());
  unit.setResetDone(false);
  EXPECT_FALSE(unit.isResetDone());
}

TEST(EquipmentUnitTest, DefaultPressureFlagSetters) {
  TestEquipmentUnit unit;
  unit.disableDefaultPressure();
  EXPECT_EQ(unit.isDefaultPressureEnabled(), 0);
  // The flag is reduced to 0 or 1: a 5 reads back as 1, so comparing with 1 works.
  unit.setDefaultPressureFlag(5);
  EXPECT_EQ(unit.isDefaultPressureEnabled(), 1);
  unit.setDefaultPressureFlag(0);
  EXPECT_EQ(unit.isDefaultPressureEnabled(), 0);
  unit.enableDefaultPressure();
  EXPECT_EQ(unit.isDefaultPressureEnabled(), 1);
}

}  // namespace
}  // namespace bw
