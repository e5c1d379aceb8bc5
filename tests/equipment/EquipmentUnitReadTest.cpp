/*
 * Reads equipment units from test databases and checks the identity, sizes and defaults they end
 * up with. A typical test edits rows through the fixture, reads a unit by id and then asks its
 * getters, so an edit has to come before the read or be followed by a reread. Stored values are
 * converted to internal units, such as 3000 liter to 3.0, while fault texts show the value as
 * stored. The tests also cover what a unit keeps when it takes over another unit or a catalog
 * item, and rows from the older equipment table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "database/CatalogEquipmentSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/EquipmentUnitSet.h"
#include "foundation/NumericHelpers.h"
#include "support/EquipmentFixture.h"
#include "support/HostDoubles.h"
#include "support/ProjectDefaults.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

// Defaults 82 (batch capacity) and 217 (fill factor percent) for the project.
const std::string kDefaultsSql = defaultsSql({{82, 2500, "liter"}, {217, 90, "percent"}});

TEST(EquipmentUnitReadTest, ReadsIdentityClassLimitsAndPropertiesInRowOrder) {
  EquipmentFixture fixture;
  std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(101);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->getId(), 101);
  EXPECT_EQ(unit->getEquipmentClassId(), 1);
  EXPECT_EQ(unit->getPlantId(), 1);
  // This unit has no area, and an id that is absent reads as kMissingId. Limits that are absent
  // read as kNotGiven instead, as the minimum pressure and the bed volume do further down.
  EXPECT_EQ(unit->getAreaId(), kMissingId);
  EXPECT_EQ(unit->getFactoryId(), 20);
  EXPECT_EQ(unit->getBuildingId(), 30);
  EXPECT_EQ(unit->getTag(), "R-101");
  EXPECT_EQ(unit->getManufacturer(), "Pfaudler");
  EXPECT_EQ(unit->getSerialNumber(), "SN-101");
  EXPECT_EQ(unit->getModelNumber(), "RA-3000");
  EXPECT_EQ(unit->getDescription(), "Glass-lined reactor");
  EXPECT_EQ(unit->getSafetyNote(), "Rupture disc");
  EXPECT_EQ(unit->getCatalogEquipmentName(), "");
  EXPECT_EQ(unit->getClassName(), "Vessel - Reactor");
  EXPECT_EQ(unit->getEquipmentType(), "Batch");
  EXPECT_EQ(unit->getCapacityBasis(), "Volume");
  EXPECT_DOUBLE_EQ(unit->getMaximumDesignPressure(), 1e6);
  EXPECT_DOUBLE_EQ(unit->getMaximumDesignTemperature(), 423.15);
  EXPECT_EQ(unit->getMinimumDesignPressure(), kNotGiven);
  EXPECT_DOUBLE_EQ(unit->getMinimumDesignTemperature(), 263.15);
  EXPECT_EQ(unit->getBedVolume(), kNotGiven);
  EXPECT_EQ(unit->isDefaultPressureEnabled(), 1);
  EXPECT_FALSE(unit->isResetDone());

  // Numeric properties in row order, in internal units; "Notes" has no value and is skipped.
  ASSERT_EQ(unit->getNumericPropertyCount(), 4);
  // The first figure is the capacity, stored as 3000 liter and held as 3.0 cubic metres.
  const std::vector<double> expected = {3.0, 0.8, 1.5, 283.15};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(unit->getNumericPropertyAt(i), expected[i], 1e-12) << i;
  EXPECT_DOUBLE_EQ(unit->getCapacity(), 3.0);
  // The expected 10 equals the 283.15 in the list above less 273.15; the tolerance is there
  // because that subtraction is not exact in floating point.
  EXPECT_NEAR(unit->getDeltaT(), 10.0, 1e-9);
  EXPECT_FALSE(unit->isJacketOnDish());
  EXPECT_EQ(unit->getMaterialOfConstruction(), "SS316");
  // Asking for a property that has no value gives an empty text rather than an error.
  EXPECT_EQ(unit->getTextProperty("Notes"), "");
}

TEST(EquipmentUnitReadTest, AssociatedUnitsAreReadAndOwned) {
  EquipmentFixture fixture;
  // The second argument asks for the units attached to the vessel. The vessel owns them, so the
  // plain pointers below are valid only as long as it lives.
  std::unique_ptr<TestEquipmentUnit> vessel = TestEquipmentUnit::read(101, true);
  ASSERT_TRUE(vessel);
  EquipmentUnit* agitator = vessel->getAgitator();
  ASSERT_NE(agitator, nullptr);
  EXPECT_EQ(agitator->getTag(), "AG-101");
  // Speed is held in radians per second: 120 turns a minute is 120 * 2 * pi / 60, about 12.57.
  EXPECT_NEAR(agitator->getMaximumSpeed(), 120 * 2 * std::numbers::pi / 60, 1e-9);
  EXPECT_EQ(agitator->getAgitatorDiameter(), 0.8);
  ASSERT_NE(vessel->getHeatTransferDevice(), nullptr);
  EXPECT_EQ(vessel->getHeatTransferDevice()->getSurfaceArea(), 6);

  // Asking for attached units is not an error for a unit that has none; the pointers are simply
  // null.
  std::unique_ptr<TestEquipmentUnit> lone = TestEquipmentUnit::read(201, true);
  EXPECT_EQ(lone->getAgitator(), nullptr);
  EXPECT_EQ(lone->getHeatTransferDevice(), nullptr);
}

// Goes through one unit after another to check both the capacity and the quantity it is measured
// in. The 2.5 of unit 501 equals default 82, 2500 liter in cubic metres, and unit 601 is sized by
// a flow rate instead of a volume.
TEST(EquipmentUnitReadTest, CapacityOfTheFixtureUnits) {
  EquipmentFixture fixture(kDefaultsSql);
  FreshDefaults defaults;
  struct Case {
    long id;
    double capacity;
    const char* basis;
  };
  for (const Case& c : std::vector<Case>{{201, 2.0, "Volume"},
                                         {301, 1.0, "Volume"},
                                         {401, 1.6, "Volume"},
                                         {501, 2.5, "Volume"},
                                         {601, 0.001, "VolumeFlowRate"}}) {
    std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(c.id);
    ASSERT_TRUE(unit) << c.id;
    EXPECT_DOUBLE_EQ(unit->getCapacity(), c.capacity) << c.id;
    EXPECT_EQ(unit->getCapacityBasis(), c.basis) << c.id;
  }
}

// A size no unit can have is found as the unit is read, named by its property and stored
// value: a "Capacity" not above 0, and a filter-dryer's area or agitator travel. Another
// unit's "Surface Area" of 0 is no size, and a size the run sets later does not count.
TEST(EquipmentUnitReadTest, ASizeNoUnitCanHaveIsFoundAsTheUnitIsRead) {
  EquipmentFixture fixture(kDefaultsSql);
  FreshDefaults defaults;
  const struct {
    const char* name;
    const char* sql;
    long id;
    const char* property;  // empty: every size usable
    // The stored number followed by its stored unit, with no conversion: 0 liter stays "0 liter".
    const char* shown;
  } cases[] = {
      {"the fixture's own sizes", "", 301, "", ""},
      {"a reactor of 0 liter", "UPDATE ActualEquipmentProperty SET DoubleValue = 0 WHERE ActualEquipmentID = 101 AND "
                               "PropertyName = 'Capacity'",
       101, "Capacity", "0 liter"},
      {"a filter-dryer's area below 0", "UPDATE ActualEquipmentProperty SET DoubleValue = -2 WHERE "
                                        "ActualEquipmentID = 301 AND PropertyName = 'Surface Area'",
       301, "Surface Area", "-2 Square m"},
      {"a filter-dryer that sweeps no depth", "UPDATE ActualEquipmentProperty SET DoubleValue = 0 WHERE "
                                              "ActualEquipmentID = 301 AND PropertyName = 'Agitator Travel Distance'",
       301, "Agitator Travel Distance", "0 m"},
      {"a jacket of no area", "UPDATE ActualEquipmentProperty SET DoubleValue = 0 WHERE ActualEquipmentID = 103",
       103, "", ""},
  };
  // One fixture serves the whole table, so the edits pile up and the order of the rows matters.
  // Unit 301 has to be read untouched first, and when its travel is set to 0 its area is still -2
  // from the row before; the travel is the size named then.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.sql) fixture.runSql(fixture.equipmentPath(), c.sql);
    std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(c.id);
    ASSERT_TRUE(unit);
    const auto& unusable = unit->getUnusableSize();
    // An empty property in the table means that no unusable size may be reported, and a filled one
    // that there must be one.
    ASSERT_EQ(unusable.has_value(), *c.property != '\0');
    if (!unusable) continue;
    EXPECT_EQ(unusable->property, c.property);
    EXPECT_EQ(unusable->shown, c.shown);
    // Copies the unit through its copy constructor, since a finding made while reading would
    // otherwise be lost with the original.
    EXPECT_TRUE(TestEquipmentUnit(*unit).getUnusableSize()) << "a copy keeps it";
  }
  std::unique_ptr<TestEquipmentUnit> sized = TestEquipmentUnit::read(201);
  ASSERT_TRUE(sized);
  // The finding belongs to the read. Setting 0 later is taken as it is: the getter gives 0.0 with
  // no default in its place, and nothing is reported as unusable.
  sized->setCapacity(0.0);
  EXPECT_EQ(sized->getCapacity(), 0.0);
  EXPECT_FALSE(sized->getUnusableSize());
}

// A capacity or fill factor the unit does not give (its row deleted, NULL, blank, or renamed
// to a name no reader asks for) is never 0: the default stands in, told once as a Default
// naming the unit, the property, the value and its unit; the renamed row runs as the plant's
// own. A row that is a wanted name but for blanks, or a number that is none, is a fault of
// the unit.
TEST(EquipmentUnitReadTest, APropertyNotGivenTakesItsDefaultToldByName) {
  const struct {
    const char* name;
    const char* sql;
    const char* property;
    // What the getter must return, in internal units: 2500 liter becomes 2.5 and 90 percent
    // becomes 0.9.
    double taken;
    const char* shown;
  } cases[] = {
      {"capacity deleted", "DELETE FROM ActualEquipmentProperty WHERE ActualEquipmentID = 101 AND EquipmentPropertyID = 1",
       "Capacity", 2.5, "2.5 m3"},
      {"capacity NULL", "UPDATE ActualEquipmentProperty SET DoubleValue = NULL WHERE ActualEquipmentID = 101 AND "
                        "EquipmentPropertyID = 1",
       "Capacity", 2.5, "2.5 m3"},
      {"capacity blank", "UPDATE ActualEquipmentProperty SET DoubleValue = '' WHERE ActualEquipmentID = 101 AND "
                         "EquipmentPropertyID = 1",
       "Capacity", 2.5, "2.5 m3"},
      {"capacity renamed with its unit", "UPDATE ActualEquipmentProperty SET PropertyName = 'Capacity (m3)' WHERE "
                                         "ActualEquipmentID = 101 AND EquipmentPropertyID = 1",
       "Capacity", 2.5, "2.5 m3"},
      {"capacity renamed", "UPDATE ActualEquipmentProperty SET PropertyName = 'Capacity2' WHERE ActualEquipmentID = 101 "
                           "AND EquipmentPropertyID = 1",
       "Capacity", 2.5, "2.5 m3"},
      {"fill factor renamed", "UPDATE ActualEquipmentProperty SET PropertyName = 'Maximum Fill Factor' WHERE "
                              "ActualEquipmentID = 101 AND EquipmentPropertyID = 2",
       "Maximum Fill Factor (0 - 1)", 0.9, "0.9 fraction"},
      {"fill factor blank", "UPDATE ActualEquipmentProperty SET DoubleValue = ' ' WHERE ActualEquipmentID = 101 AND "
                            "EquipmentPropertyID = 2",
       "Maximum Fill Factor (0 - 1)", 0.9, "0.9 fraction"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh fixture, so an edit cannot leak into the next one, unlike the table
    // of sizes above.
    EquipmentFixture fixture(kDefaultsSql);
    FreshDefaults defaults;
    fixture.runSql(fixture.equipmentPath(), c.sql);
    std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(101);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->getUnusableSize());
    // A property that is absent, blank or renamed to an unrelated name is not a fault; the faults
    // are covered by the second table.
    EXPECT_TRUE(unit->getPropertyFaults().empty());
    std::vector<FigureRead> reads;
    // The listener captures a local vector by reference, so the previous one has to be put back
    // before the vector goes out of scope. Nothing between the two calls may leave the loop body
    // early, which is why the check in there is an EXPECT and not an ASSERT.
    const FigureListener previous = setFigureListener([&](const FigureRead& read) { reads.push_back(read); });
    // Capture starts after the unit has been read, so the message compared below comes from the
    // getter calls.
    MessageCapture messages;
    const bool capacity = std::string(c.property) == "Capacity";
    // Three calls must return the same figure yet leave a single message, which shows that a
    // default is told on first use and not on each one.
    for (int i = 0; i < 3; ++i)
      EXPECT_DOUBLE_EQ(capacity ? unit->getCapacity() : unit->getMaximumFillFactor(), c.taken);
    setFigureListener(previous);
    const std::string told =
        std::string("Default: Equipment R-101 has no \"") + c.property + "\"; the run takes " + c.shown + ".";
    EXPECT_EQ(messages.messages(), std::vector<std::string>{told}) << "told once";
    // Guards the calls to back(), which are undefined on an empty vector.
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().owner, "R-101");
    EXPECT_EQ(reads.back().property, c.property);
    EXPECT_EQ(reads.back().absence, FigureRule::Absence::Default);
    EXPECT_FALSE(reads.back().given);
    EXPECT_DOUBLE_EQ(reads.back().taken, c.taken);
  }
  // Near misses, as opposed to the renamed rows above. Blanks around a wanted name make a fault,
  // and so does text where a number belongs.
  const struct {
    const char* name;
    const char* sql;
    const char* property;
    // The stored value without conversion, so the capacity shows "3000" and not 3.0; texts are put
    // in single quotes.
    const char* shown;
    // The wanted name that the row's name comes close to, compared without regard to case: "jacket
    // on dish " points to "Jacket On Dish". It is empty when the name is right and only the value
    // is wrong.
    const char* nearName;
  } faults[] = {
      {"capacity with blanks around its name", "UPDATE ActualEquipmentProperty SET PropertyName = ' Capacity ' WHERE "
                                               "ActualEquipmentID = 101 AND EquipmentPropertyID = 1",
       " Capacity ", "3000", "Capacity"},
      {"a wanted text with a blank after its name", "UPDATE ActualEquipmentProperty SET PropertyName = 'jacket on dish ' "
                                                    "WHERE ActualEquipmentID = 101 AND EquipmentPropertyID = 5",
       "jacket on dish ", "'No'", "Jacket On Dish"},
      {"a number that is none", "UPDATE ActualEquipmentProperty SET DoubleValue = 'big' WHERE ActualEquipmentID = 101 "
                                "AND EquipmentPropertyID = 1",
       "Capacity", "'big'", ""},
  };
  for (const auto& c : faults) {
    SCOPED_TRACE(c.name);
    EquipmentFixture fixture(kDefaultsSql);
    FreshDefaults defaults;
    fixture.runSql(fixture.equipmentPath(), c.sql);
    std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(101);
    ASSERT_TRUE(unit);
    // Exactly one fault is expected, and the index 0 used below depends on it.
    ASSERT_EQ(unit->getPropertyFaults().size(), 1u);
    EXPECT_EQ(unit->getPropertyFaults()[0].property, c.property);
    EXPECT_EQ(unit->getPropertyFaults()[0].shown, c.shown);
    EXPECT_EQ(unit->getPropertyFaults()[0].nearName, c.nearName);
  }
  // A name of the plant's own, with blanks or not, runs and is not judged.
  EquipmentFixture fixture(kDefaultsSql);
  fixture.runSql(fixture.equipmentPath(), "UPDATE ActualEquipmentProperty SET PropertyName = ' Paint colour ' WHERE "
                                          "ActualEquipmentID = 101 AND EquipmentPropertyID = 1");
  std::unique_ptr<TestEquipmentUnit> own = TestEquipmentUnit::read(101);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->getPropertyFaults().empty());
  // The row is still reachable under its full name, blanks included, and its 3000 liter is still
  // converted to 3.0.
  EXPECT_DOUBLE_EQ(own->getNumericProperty(" Paint colour "), 3.0);
}

TEST(EquipmentUnitReadTest, AClassWithoutARowLeavesTheClassTexts) {
  EquipmentFixture fixture(kDefaultsSql);
  FreshDefaults defaults;
  // Class 99 has no row, so the class name and the basis stay empty while the unit itself is still
  // read.
  fixture.runSql(fixture.equipmentPath(), "UPDATE ActualEquipment SET EquipmentClassID = 99 WHERE ActualEquipmentID = 501");
  std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(501);
  EXPECT_EQ(unit->getClassName(), "");
  EXPECT_EQ(unit->getCapacityBasis(), "");
  // With its own class this unit gives 2.5 on a volume basis. Without a basis it gives 0.001, the
  // figure that unit 601 has on a flow basis.
  EXPECT_DOUBLE_EQ(unit->getCapacity(), 0.001);
}

TEST(EquipmentUnitReadTest, ReadActualEquipmentTakesTheOtherUnitButKeepsTheTag) {
  EquipmentFixture fixture;
  std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(101);
  // These values, together with the reset below, are set so that the test can tell what the
  // takeover clears from what it leaves alone: priority, requested id and reset flag are cleared,
  // and the volume per batch size stays at 0.5.
  unit->setSelectionPriority(3);
  unit->setRequestedId(200);
  unit->setVolumePerBatchSize(0.5);
  unit->resetForRun(nullptr);
  CActualEquipmentUnitSet other;
  ASSERT_TRUE(other.OpenSet(202));
  unit->readActualEquipment(&other);
  // The set is closed before the checks, so whatever the unit needs must have been copied out of
  // the row by now.
  other.CloseSet();
  EXPECT_EQ(unit->getId(), 202);
  EXPECT_EQ(unit->getTag(), "R-101");
  // The tag of the unit taken over is kept as the catalog name, the one place where R-202 remains
  // visible.
  EXPECT_EQ(unit->getCatalogEquipmentName(), "R-202");
  EXPECT_EQ(unit->getAreaId(), 10);
  EXPECT_DOUBLE_EQ(unit->getMaximumDesignPressure(), 1e6);
  EXPECT_EQ(unit->isReplaced(), 1);
  EXPECT_EQ(unit->getSelectionPriority(), 0);
  EXPECT_EQ(unit->getRequestedId(), 0);
  EXPECT_FALSE(unit->isResetDone());
  EXPECT_EQ(unit->getVolumePerBatchSize(), 0.5);
  EXPECT_EQ(unit->getCapacity(), 4.0);
  // Unit 202 gives no material, and the SS316 read earlier for R-101 must not linger.
  EXPECT_EQ(unit->getMaterialOfConstruction(), "");
  // Units compare by tag, ignoring case: the replaced unit still stands for R-101.
  EXPECT_TRUE(*unit == *TestEquipmentUnit::read(101));
  // The id is now 202, but the tags differ, so the two are not equal.
  EXPECT_FALSE(*unit == *TestEquipmentUnit::read(202));
}

TEST(EquipmentUnitReadTest, ReadCatalogEquipmentBecomesTheCatalogItem) {
  EquipmentFixture fixture;
  std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(101);
  unit->setSelectionPriority(2);
  unit->setRequestedId(101);
  unit->setVolumePerBatchSize(0.5);
  unit->setMinimumVolumePerBatchSize(0.1);
  // Unlike the takeover of an actual unit, the catalog item leaves the id at 101 and goes into a
  // separate catalog id.
  CCatalogEquipmentUnitSet item;
  ASSERT_TRUE(item.OpenSet(1003));
  unit->readCatalogEquipment(&item);
  item.CloseSet();
  EXPECT_EQ(unit->getId(), 101);
  EXPECT_EQ(unit->getTag(), "R-101");
  EXPECT_EQ(unit->getCatalogEquipmentId(), 1003);
  EXPECT_EQ(unit->getCatalogEquipmentName(), "Reactor 4000 L");
  EXPECT_EQ(unit->getManufacturer(), "Vendor B");
  EXPECT_EQ(unit->getModelNumber(), "M-4000");
  EXPECT_DOUBLE_EQ(unit->getCapacity(), 4.0);
  EXPECT_EQ(unit->getMaterialOfConstruction(), "Hastelloy");
  EXPECT_EQ(unit->getSelectionPriority(), 0);
  EXPECT_EQ(unit->getRequestedId(), 0);
  // Both volumes per batch size go back to 0 here, whereas readActualEquipment keeps them.
  EXPECT_EQ(unit->getVolumePerBatchSize(), 0);
  EXPECT_EQ(unit->getMinimumVolumePerBatchSize(), 0);
}

TEST(EquipmentUnitReadTest, RereadSeesEditsAndKeepsTheUnitWhenItsRowIsGone) {
  EquipmentFixture fixture;
  std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(201);
  unit->setSelectionPriority(4);
  // The first statement has no filter on the property name, so it sets all property rows of unit
  // 201 to 5. The second changes the tag, which means that the reread has to find the row by id.
  fixture.runSql(fixture.equipmentPath(),
                 "UPDATE ActualEquipmentProperty SET DoubleValue = 5 WHERE ActualEquipmentID = 201;"
                 "UPDATE ActualEquipment SET VNTag = 'R-201A' WHERE ActualEquipmentID = 201");
  unit->rereadActualEquipment();
  EXPECT_EQ(unit->getTag(), "R-201A");
  EXPECT_EQ(unit->getCapacity(), 5);
  // A reread clears the selection priority, just as a takeover does.
  EXPECT_EQ(unit->getSelectionPriority(), 0);
  // With its row gone the reread finds nothing to take and must leave the tag and the capacity
  // from the previous one in place.
  fixture.runSql(fixture.equipmentPath(), "DELETE FROM ActualEquipment WHERE ActualEquipmentID = 201");
  unit->rereadActualEquipment();
  EXPECT_EQ(unit->getTag(), "R-201A");
  EXPECT_EQ(unit->getCapacity(), 5);
}

// The older equipment table, built only for this test.
const char* const kOlderTableSql = R"sql(
CREATE TABLE EquipmentActualOld (ActualEquipID INTEGER PRIMARY KEY, VNTag TEXT, EquipClassID INTEGER,
  ClassName TEXT, EquipmentType TEXT, CompanyEquipName TEXT, OperatingCost REAL, Capacity REAL,
  CapacityUOM TEXT, MaxFillFactor REAL, MinimumStirredVolume REAL, MinimumStirredVolumeUOM TEXT,
  Description TEXT, SafetyNote TEXT);
INSERT INTO EquipmentActualOld VALUES
  (7, 'V-7', 1, 'Vessel', 'Batch', 'Old Works', 12.5, 2000, 'liter', 0.75, 100, 'liter', 'Old vessel', 'None'),
  (8, 'P-8', 8, 'Pump', 'Continuous', NULL, NULL, 36, 'Cubic m/h', NULL, NULL, NULL, NULL, NULL),
  (9, 'X-9', 1, 'Vessel', 'Batch', NULL, NULL, NULL, 'kg', NULL, NULL, NULL, NULL, NULL);
INSERT INTO QueryDefs VALUES ('QryEquipmentActual',
 'SELECT ActualEquipID, VNTag, EquipClassID, ClassName, EquipmentType, 0 AS "EquipmentActual.Detail-ID",
    CompanyEquipName, '''' AS Site, '''' AS Plant, '''' AS Area, '''' AS Building, OperatingCost,
    ''USD'' AS OpCostUOM, 0 AS "EquipmentDetails.Detail-ID", Capacity, CapacityUOM,
    NULL AS MaterialofConstruction, NULL AS SurfaceArea, NULL AS SurfaceAreaUOM, NULL AS JacketVolume,
    NULL AS MaxAgitatorRate, NULL AS EquipmentWeight, NULL AS WeightUOM, NULL AS EquipmentDiameter,
    NULL AS DiameterUOM, NULL AS "EquipmentLength/Height", NULL AS EquipmentLengthUOM, NULL AS TransferRate,
    NULL AS RateUOM, NULL AS "U-Liquid", NULL AS "U-Conden", NULL AS UUOM, NULL AS PublishedCost,
    NULL AS CostUOM, NULL AS MaxPressureRating, NULL AS PressureUOM, NULL AS MaxTemperatureRating,
    NULL AS TemperatureUOM, NULL AS LDRatio, NULL AS FilterArea, NULL AS FilterAreaUOM, NULL AS CakeThickness,
    NULL AS ThicknessUOM, NULL AS CakeDensity, NULL AS DensityUOM, NULL AS CakeDischargeRate,
    NULL AS DischargeRateUOM, NULL AS LOD, NULL AS FilterEfficiency, NULL AS CentrifugeMaxSpeed,
    NULL AS MotorHorsepower, NULL AS MotorEfficiency, MaxFillFactor, NULL AS "MaxServiceFlow-Liquid",
    NULL AS MaxLiquidFlowUOM, NULL AS "MaxServiceFlow-Condens", NULL AS MaxServiceFlowUOM,
    NULL AS "MaterialofConstruct-Detail", NULL AS ColumnPackingMaterial, NULL AS "NumberofTrays/Plates",
    NULL AS VendorID, NULL AS VendorName, MinimumStirredVolume, MinimumStirredVolumeUOM,
    NULL AS JacketVolumeUOM, Description, SafetyNote
  FROM EquipmentActualOld WHERE :ActualEquipmentID = -1 OR ActualEquipID = :ActualEquipmentID');
)sql";

// Tells which quantity a unit measures, from which the older rows get their basis. The library has
// "Liter" where the row has "liter", so the match must ignore case.
const char* const kUnitsLibrarySql = R"sql(
INSERT INTO UnitsLibrary (Quantity, Unit) VALUES ('Volume', 'Cubic m'), ('Volume', 'Liter'),
  ('VolumeFlowRate', 'Cubic m/h'), ('Mass', 'kg');
)sql";

// Rows of the older table carry capacity, unit and fill factor side by side instead of as property
// rows. The test builds a unit straight from an open row set and checks the capacity it can use
// and the basis derived from the capacity's unit.
TEST(EquipmentUnitReadTest, OlderTableRowGivesOverrideAndBasisFromTheUnitsLibrary) {
  EquipmentFixture fixture(kDefaultsSql + kUnitsLibrarySql);
  fixture.runSql(fixture.equipmentPath(), kOlderTableSql);
  FreshDefaults defaults;
  struct Case {
    long id;
    const char* tag;
    double effectiveCapacity;
    const char* basis;
  };
  // V-7 holds 2000 liter at a fill factor of 0.75, so 2.0 * 0.75 = 1.5. P-8 moves 36 cubic metres
  // an hour, which is 36 / 3600 = 0.01 a second. X-9 has no capacity and takes the default 2.5
  // with no fill factor applied; its kg is listed as a mass and gives an empty basis.
  for (const Case& c : std::vector<Case>{{7, "V-7", 1.5, "Volume"},
                                         {8, "P-8", 0.01, "VolumeFlowRate"},
                                         {9, "X-9", 2.5, ""}}) {
    CEquipmentUnitSet row;
    ASSERT_TRUE(row.OpenSet(c.id));
    // The unit is built from the current row, so there has to be one before the constructor runs.
    ASSERT_FALSE(row.IsEOF());
    TestEquipmentUnit unit(&row);
    EXPECT_EQ(unit.getId(), c.id);
    EXPECT_EQ(unit.getTag(), c.tag);
    EXPECT_NEAR(unit.getEffectiveCapacity(), c.effectiveCapacity, 1e-12) << c.tag;
    EXPECT_EQ(unit.getCapacityBasis(), c.basis) << c.tag;
    EXPECT_EQ(unit.isDefaultPressureEnabled(), 1);
    if (c.id == 7) {
      EXPECT_EQ(unit.getManufacturer(), "Old Works");
      EXPECT_EQ(unit.getOperatingCost(), 12.5);
      EXPECT_EQ(unit.getClassName(), "Vessel");
      // The set itself converts the stored 100 liter to 0.1, before any unit is involved.
      EXPECT_DOUBLE_EQ(row.m_MinimumStirredVolume, 0.1);
    }
  }
  CEquipmentUnitSet all;
  // The stored query lets -1 through for each row, so this opens the whole table, while another id
  // selects a single row.
  ASSERT_TRUE(all.OpenSet(-1));
  EXPECT_EQ(all.GetRecordCount(), 3);
}

}  // namespace
}  // namespace bw::test
