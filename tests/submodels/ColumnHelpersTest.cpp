/*
 * Exercises the column helpers: volumes and packing, charges given in bed volumes, the fill check,
 * the part of a charge that is retained, vapour passed on to other contents, and cell settings
 * read from a step database. Columns are built in memory, with 1e35 standing for a figure that is
 * not given. The helpers hand back defaults and messages through parallel arrays supplied by the
 * caller, so the tests check those arrays along with the amounts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "foundation/MaterialHelpers.h"
#include "submodels/material/ColumnHelpers.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

constexpr double kPi = 3.14159265358979;

// A column with these volumes (m3) and fill factor; no bed volume unless given.
std::unique_ptr<TestEquipmentUnit> column(double capacity, double fillFactor, double bedVolume = 1e35,
                                          double diameter = 1e35) {
  // A fill factor or diameter of 1e35 is left off the unit altogether, so that the helpers meet a
  // missing property and not a huge number. The bed volume is set in either case, and there 1e35
  // itself means none.
  auto unit = std::make_unique<TestEquipmentUnit>("Column - Packed", "Batch");
  unit->addNumeric("Capacity", capacity);
  if (fillFactor != 1e35) unit->addNumeric("Maximum Fill Factor (0 - 1)", fillFactor);
  if (diameter != 1e35) unit->addNumeric("Internal Diameter", diameter);
  unit->setBedVolume(bedVolume);
  return unit;
}

// Copies into a vector, which the test macros can compare and print whole.
template <class T>
std::vector<T> items(const Array<T>& array) {
  return std::vector<T>(array.begin(), array.end());
}

// The library sits in the base class so that it exists before the derived fixtures build contents
// in their own members and constructors.
class ColumnHelpersTest : public ::testing::Test {
 protected:
  ComponentLibrary library{true};
  MessageCapture messages;
};

TEST_F(ColumnHelpersTest, ThePackingTakesWhatTheBedLeavesOfTheColumn) {
  const PureComponent salt(kSodiumChlorideID);
  // Without a bed the capacity is the usable part: the total is 2.0 / 0.8 = 2.5 m3, and the
  // packing takes the 0.5 m3 between them.
  const auto unbedded = column(2.0, 0.8);
  EXPECT_DOUBLE_EQ(getColumnTotalVolume(*unbedded), 2.5);
  EXPECT_DOUBLE_EQ(getColumnUsableVolume(*unbedded), 2.0);
  const Contents packing = getColumnPackingContents(unbedded.get(), kSodiumChlorideID);
  EXPECT_NEAR(packing.getVolume(), 0.5, 1e-12);
  EXPECT_GT(packing.getComponentMolesInPhase(salt.getPHASE(), salt), 0.0);
  EXPECT_EQ(packing.getPackingComponentID(), kSodiumChlorideID);

  // A bed volume replaces the capacity as the starting point: the total is the bed's 1.0 m3, of
  // which 0.8 is usable and 0.2 is packing. The capacity of 2.0 plays no part.
  const auto bedded = column(2.0, 0.8, 1.0);
  EXPECT_DOUBLE_EQ(getColumnTotalVolume(*bedded), 1.0);
  EXPECT_DOUBLE_EQ(getColumnUsableVolume(*bedded), 0.8);
  EXPECT_NEAR(getColumnPackingContents(bedded.get(), kSodiumChlorideID).getVolume(), 0.2, 1e-12);

  // Component 0 means no packing, so the contents are empty although the column has 0.2 m3 for it.
  // In the full column below it is the other way round: no moles, but the component is still
  // recorded.
  const Contents none = getColumnPackingContents(bedded.get(), 0);
  EXPECT_DOUBLE_EQ(none.getMoles(), 0.0);
  EXPECT_EQ(none.getPackingComponentID(), 0);
  const auto full = column(2.0, 1.0);  // no room for packing
  const Contents noRoom = getColumnPackingContents(full.get(), kSodiumChlorideID);
  EXPECT_DOUBLE_EQ(noRoom.getMoles(), 0.0);
  EXPECT_EQ(noRoom.getPackingComponentID(), kSodiumChlorideID);

  const auto noFillFactor = column(2.0, 1e35);  // no property and no default: 0
  EXPECT_DOUBLE_EQ(getColumnTotalVolume(*noFillFactor), 2.0) << "divides nothing";
}

// Holds a charge of water and its molar density, which turns m3 into the kmol that the charge
// stores. The four arrays are parallel, one entry per default taken, and are not cleared between
// conversions. Lengths are displayed in cm, so a default held in metres shows its conversion.
class ColumnChargeTest : public ColumnHelpersTest {
 protected:
  ColumnChargeTest() {
    charge.material = std::make_unique<Material>(makeContents({{LIQUID1, kWaterID, 1.0}}));
    density = charge.material->getDensity();
  }
  FakeChargeSpec charge;
  double density = 0;
  Array<std::string> names, kinds, units;
  Array<double> values;
  ScopedDisplayUnits displayUnits{{{"Length", "cm"}}};
};

TEST_F(ColumnChargeTest, LinearVelocityBecomesBedVolumesPerHourAndAFlow) {
  // The bed of a 0.1 m column 0.2 m high: pi / 4 x 0.01 x 0.2. At 3 m/h the liquid passes 3 / 0.2
  // = 15 such beds an hour, the rate expected below.
  const double bedVolume = 1.5708e-3;  // m3
  const auto unit = column(2.0, 0.8, bedVolume, 0.1);
  charge.linearVelocity = 3.0 / 3600.0;  // 300 cm/h
  charge.bedVolumes = 2.0;
  convertColumnChargeFromBedVolumes(charge, unit.get(), names, kinds, units, values, getDisplayUnitsSet());
  EXPECT_NEAR(charge.columnLoadingRate * 3600.0, 15.0, 1e-3) << "bed volumes per hour";
  const double flow = charge.columnLoadingRate * bedVolume;  // m3/s
  EXPECT_NEAR(flow, 6.545e-6, 1e-9);
  EXPECT_NEAR(charge.flowRate, flow * density, 1e-12) << "kmol/s of the charged material";
  EXPECT_NEAR(charge.amount, 2.0 * bedVolume * density, 1e-12);
  EXPECT_EQ(names.getCount(), 0) << "the diameter was given";
}

TEST_F(ColumnChargeTest, AMissingDiameterTakesTheDefaultThenOneMetre) {
  // With a bed of 1 m3 the loading rate in bed volumes per second has the same number as the flow
  // in m3/s, that is velocity times cross-section.
  const auto unit = column(2.0, 0.8, 1.0);
  charge.linearVelocity = 1e-3;
  {
    // Ends with the block, so that the second conversion finds no default diameter. Here 0.5 m
    // gives an area of pi / 4 x 0.25 and a row of 50 cm.
    ScopedOperationDefaults defaults({{83, 0.5}});
    convertColumnChargeFromBedVolumes(charge, unit.get(), names, kinds, units, values, getDisplayUnitsSet());
  }
  EXPECT_NEAR(charge.columnLoadingRate, 1e-3 * kPi / 4 * 0.25, 1e-12);
  EXPECT_EQ(items(names), std::vector<std::string>{"Column Internal Diameter"});
  EXPECT_EQ(items(kinds), std::vector<std::string>{"Default"});
  EXPECT_EQ(items(units), std::vector<std::string>{"cm"});
  EXPECT_NEAR(values[0], 50.0, 1e-9);

  convertColumnChargeFromBedVolumes(charge, unit.get(), names, kinds, units, values, getDisplayUnitsSet());
  EXPECT_NEAR(charge.columnLoadingRate, 1e-3 * kPi / 4, 1e-12) << "no default either: 1 m";
  // The second conversion appended its row after the first, hence index 1 for the 100 cm.
  ASSERT_EQ(values.getCount(), 2);
  EXPECT_NEAR(values[1], 100.0, 1e-9);
}

TEST_F(ColumnChargeTest, WithoutAVelocityTheStoredRateGivesTheFlow) {
  const auto unit = column(2.0, 0.8, 1.0, 0.1);
  // Two bed volumes an hour through a bed of 1 m3 is 2 / 3600 m3/s, and the density makes that
  // kmol/s. The rate itself must not be recalculated.
  charge.columnLoadingRate = 2.0 / 3600.0;
  convertColumnChargeFromBedVolumes(charge, unit.get(), names, kinds, units, values, getDisplayUnitsSet());
  EXPECT_NEAR(charge.columnLoadingRate, 2.0 / 3600.0, 1e-15) << "as read";
  EXPECT_NEAR(charge.flowRate, 2.0 / 3600.0 * density, 1e-12);

  // No material: the source contents without their vapour give weight and density.
  FakeChargeSpec bare;
  bare.sourceContents = makeContents({{LIQUID1, kBenzeneID, 2.0}, {VAPOR, kNitrogenID, 1.0}});
  bare.bedVolumes = 1.0;
  convertColumnChargeFromBedVolumes(bare, unit.get(), names, kinds, units, values, getDisplayUnitsSet());
  // One bed volume of 1 m3 makes the amount in kmol numerically equal to the density. Leaving the
  // nitrogen in would change that density.
  EXPECT_NEAR(bare.amount, removeVaporPhase(bare.sourceContents).getDensity(), 1e-9);

  // Nothing to measure in: amounts and rates stay.
  FakeChargeSpec untouched;
  untouched.bedVolumes = 1.0;
  untouched.amount = 7.0;
  untouched.columnLoadingRate = 1.0;
  untouched.flowRate = 3.0;
  // A capacity of 0 gives a total volume of 0, and no bed volume is set in its place.
  const auto empty = column(0.0, 0.8);
  convertColumnChargeFromBedVolumes(untouched, empty.get(), names, kinds, units, values, getDisplayUnitsSet());
  EXPECT_EQ(untouched.amount, 7.0);
  EXPECT_EQ(untouched.flowRate, 3.0);
}

TEST_F(ColumnHelpersTest, TheFillCheckNamesTheMomentsThatAreShort) {
  auto unit = column(1.0, 1.0);
  unit->addNumeric("Maximum Fill Factor (0 - 1)", 1.0);
  const double waterDensity = makeContents({{LIQUID1, kWaterID, 1.0}}).getDensity();  // kmol/m3
  // Water filling `volume` m3, under some nitrogen that the check leaves out.
  const auto at = [&](double volume) {
    Contents contents = makeContents({{LIQUID1, kWaterID, volume * waterDensity}, {VAPOR, kNitrogenID, 0.1}});
    // The check takes no unit argument, so the contents have to carry the column they are in.
    contents.setEquipmentUnit(unit.get());
    return contents;
  };
  // Volumes of water in a column of 1 m3, where 1.0 already counts as filled and 1.2 is no fault
  // either. An empty moment means that no message is expected.
  struct Case {
    double start, end;
    std::string moment;
  } cases[] = {{0.5, 0.6, "start and the end"}, {0.5, 1.0, "start"}, {1.0, 0.4, "end"}, {1.0, 1.2, ""}};
  for (const Case& c : cases) {
    Array<std::string> texts;
    Array<long> ids;
    checkColumnFill(at(c.start), at(c.end), texts, ids);
    if (c.moment.empty()) {
      EXPECT_EQ(ids.getCount(), 0) << "both filled";
      continue;
    }
    ASSERT_EQ(ids.getCount(), 1) << c.moment;
    EXPECT_EQ(ids[0], 10000552);
    // The closing "of" keeps the cases apart: "at the start of" does not occur in "at the start
    // and the end of".
    EXPECT_NE(texts[0].find("at the " + c.moment + " of"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(unit->getTag()), std::string::npos) << texts[0];
  }
}

// A component's percentage applies in both liquid phases and in the solid, while a cell's
// percentage applies to what that cell holds. Water keeps 5 + 1, salt 2 and CELL1 1.5 kmol, 9.5 in
// all; CELL2 has no entry and keeps nothing.
TEST_F(ColumnHelpersTest, TheRetainedPartFollowsThePercentagesAndTheCells) {
  Contents source = makeContents({{LIQUID1, kWaterID, 10.0},
                                  {LIQUID2, kWaterID, 2.0},
                                  {SOLID, kSodiumChlorideID, 2.0},
                                  {CELL1, kBenzeneID, 3.0},
                                  {CELL2, kTolueneID, 1.0}},
                                 310.0);
  Array<PureComponent> components;
  for (long id : {kWaterID, kOxygenID, kSodiumChlorideID}) components.add(PureComponent(id));
  Array<double> percentages;
  for (double p : {50.0, 30.0, 100.0}) percentages.add(p);
  Array<std::string> cellNames;
  // Two entries name the first cell, with 10 and 50 percent. Benzene of 1.5 out of 3 kmol shows
  // that 50 was used, since 10 percent would leave 0.3.
  for (const char* name : {"cell1", "CELL1", "CELL3"}) cellNames.add(name);
  Array<double> cellPercentages;
  for (double p : {10.0, 50.0, 90.0}) cellPercentages.add(p);

  Array<std::string> texts;
  Array<long> ids;
  const Contents retained =
      buildRetainedContents(source, components, percentages, cellNames, cellPercentages, 0, texts, ids);
  const PureComponent water(kWaterID), salt(kSodiumChlorideID), benzene(kBenzeneID), toluene(kTolueneID);
  EXPECT_NEAR(retained.getComponentMolesInPhase(LIQUID1, water), 5.0, 1e-9);
  EXPECT_NEAR(retained.getComponentMolesInPhase(LIQUID2, water), 1.0, 1e-9);
  EXPECT_NEAR(retained.getComponentMolesInPhase(SOLID, salt), 2.0, 1e-9);
  EXPECT_NEAR(retained.getComponentMolesInPhase(CELL1, benzene), 1.5, 1e-9) << "the later CELL1 entry counts";
  EXPECT_NEAR(retained.getComponentMolesInPhase(CELL2, toluene), 0.0, 1e-12);
  EXPECT_NEAR(retained.getMoles(), 9.5, 1e-9);
  EXPECT_NEAR(retained.getTemperature(), 310.0, 1e-9);
  EXPECT_TRUE(source.contains(retained));
  EXPECT_EQ(items(ids), (std::vector<long>{10000099, 10000320})) << "oxygen is absent";
  EXPECT_NE(texts[1].find(PureComponent(kOxygenID).getCommonName()), std::string::npos) << texts[1];

  // The mode governs the messages: for the same input mode 1 gives two, as mode 0 did above, and
  // mode 2 gives none.
  for (int mode : {1, 2}) {
    Array<std::string> modeTexts;
    Array<long> modeIds;
    buildRetainedContents(source, components, percentages, cellNames, cellPercentages, mode, modeTexts, modeIds);
    EXPECT_EQ(modeIds.getCount(), mode == 1 ? 2 : 0) << mode;
  }

  EXPECT_DOUBLE_EQ(takePhaseFraction(source, VAPOR, 0.5).getMoles(), 0.0) << "an empty phase";
  // Only the named phase is taken, so the total equals the half kmol of toluene.
  const Contents half = takePhaseFraction(source, CELL2, 0.5);
  EXPECT_NEAR(half.getComponentMolesInPhase(CELL2, toluene), 0.5, 1e-12);
  EXPECT_NEAR(half.getMoles(), 0.5, 1e-12);
}

TEST_F(ColumnHelpersTest, AnEntryWithoutAPercentTakesNothingAndNoListIsReadPastItsEnd) {
  const Contents source = makeContents({{LIQUID1, kWaterID, 10.0}, {SOLID, kSodiumChlorideID, 2.0},
                                        {CELL1, kBenzeneID, 3.0}, {CELL2, kTolueneID, 1.0}});
  Array<PureComponent> components;
  for (long id : {kWaterID, kSodiumChlorideID}) components.add(PureComponent(id));
  Array<double> percentages;
  // One percentage for two components, and below one for two cells. Entries pair by index, so salt
  // and CELL2 are the ones left without.
  percentages.add(50.0);
  Array<std::string> cellNames;
  for (const char* name : {"CELL1", "CELL2"}) cellNames.add(name);
  Array<double> cellPercentages;
  cellPercentages.add(20.0);

  test::MessageCapture messages;
  Array<std::string> texts;
  Array<long> ids;
  const Contents retained =
      buildRetainedContents(source, components, percentages, cellNames, cellPercentages, 0, texts, ids);
  EXPECT_EQ(messages.count(kArrayOutOfBoundsText), 0);
  EXPECT_NEAR(retained.getComponentMolesInPhase(LIQUID1, PureComponent(kWaterID)), 5.0, 1e-9);
  EXPECT_NEAR(retained.getComponentMolesInPhase(CELL1, PureComponent(kBenzeneID)), 0.6, 1e-9);
  // 50 % of 10 kmol of water and 20 % of 3 kmol of benzene: 5 + 0.6. A missing percentage counts
  // as 0 and raises no message.
  EXPECT_NEAR(retained.getMoles(), 5.6, 1e-9) << "salt and CELL2 have no percent";
  EXPECT_EQ(ids.getCount(), 0);
}

// The source is 50 K warmer than the target, so the target's final temperature tells how the
// vapour was brought in.
class ColumnVapourTest : public ColumnHelpersTest {
 protected:
  Contents source = makeContents({{LIQUID1, kWaterID, 5.0}, {VAPOR, kNitrogenID, 0.01}}, 350.0);
  Contents target = makeContents({{LIQUID1, kWaterID, 5.0}}, 300.0);
  // The volume that the source's vapour fills by itself at the source's temperature, the measure
  // for how much room the tests offer.
  double vapourVolume() const {
    Contents vapour;
    replacePhaseContents(source, vapour, VAPOR, VAPOR);
    vapour.setTemperature(source.getTemperature());
    return vapour.getVolume();
  }
};

TEST_F(ColumnVapourTest, AllTheVapourArrivesWhateverTheRoom) {
  const double v = vapourVolume();
  // The rooms below are multiples of v and the failure text divides by it, so a vapour volume of 0
  // would make the cases meaningless.
  ASSERT_GT(v, 1e-6);
  const double occupied = 1.0;
  // Twice the room needed, just enough, too little, none, and a vessel already overfull by 1 m3.
  // The nitrogen must arrive whole in each case.
  for (double room : {2.0 * v, v, 0.4 * v, 0.0, -1.0}) {
    Contents after = target;
    addVaporWithinFreeVolume(source, after, occupied + room, occupied);
    expectBalance(componentTotals(after), combineTotals({{1, componentTotals(target)}, {1, {{kNitrogenID, 0.01}}}}));
    EXPECT_NEAR(after.getPhaseMoles(VAPOR), 0.01, 1e-12) << room / v;
  }
  Contents dry = makeContents({{LIQUID1, kWaterID, 5.0}}, 350.0);
  Contents after = target;
  addVaporWithinFreeVolume(dry, after, 10.0, 1.0);
  EXPECT_DOUBLE_EQ(after.getMoles(), target.getMoles()) << "no vapour, nothing added";
}

TEST_F(ColumnVapourTest, VapourWithoutRoomTakesTheTargetsTemperature) {
  Contents after = target;
  // Total and occupied volume are equal, which leaves no room. The second call leaves twice the
  // vapour's volume free.
  addVaporWithinFreeVolume(source, after, 1.0, 1.0);
  EXPECT_NEAR(after.getTemperature(), 300.0, 1e-6);
  Contents warmed = target;
  addVaporWithinFreeVolume(source, warmed, 1.0 + 2.0 * vapourVolume(), 1.0);
  EXPECT_GT(warmed.getTemperature(), 300.0) << "vapour that fits comes at the source's temperature";
}

// Cell types 1 and 2 of step 1 are held in CELL1 and CELL2; type 3 in neither.
const char* const kCellStepSql = R"sql(
INSERT INTO CellType VALUES (1, 1, 'cell1'), (1, 2, 'Cell2'), (1, 3, 'liquid1');
INSERT INTO TblGroupData VALUES (1, 40, 200076, 300001, 1), (2, 41, 200001, 300001, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 1, 2, 100153, NULL, 3, NULL, NULL), (2, 1, 0, 100153, NULL, 2, NULL, NULL), (3, 1, 1, 100153, NULL, 1, NULL, NULL),
  (4, 1, 1, 100047, 20, NULL, NULL, NULL), (5, 1, 0, 100047, 10, NULL, NULL, NULL), (6, 1, 2, 100047, 30, NULL, NULL, NULL);
)sql";

// The rows are stored out of order. By index they pair type 2 with 10, type 1 with 20 and type 3
// with 30. Names come back in upper case, and type 3, named after a liquid phase, gives an empty
// name but keeps its percentage.
TEST_F(ColumnHelpersTest, CellSettingsAreReadInSubGroupOrder) {
  ProjectFixture fixture;
  fixture.addStep(1, kCellStepSql);
  fixture.connect();
  Array<std::string> names;
  Array<double> percentages;
  // Must be gone afterwards: the helper replaces what the arrays held.
  names.add("stale");
  EXPECT_TRUE(readCellPhaseSettings(1, 1, CFieldDataSet::Instance(), names, percentages));
  EXPECT_EQ(items(names), (std::vector<std::string>{"CELL2", "CELL1", ""}));
  EXPECT_EQ(items(percentages), (std::vector<double>{10, 20, 30}));
  // The data set is a shared instance, so the sort used for reading must not stay behind for its
  // next user.
  EXPECT_EQ(CFieldDataSet::Instance()->getSort(), "");

  EXPECT_FALSE(readCellPhaseSettings(1, -999999999, CFieldDataSet::Instance(), names, percentages));
  EXPECT_TRUE(names.isEmpty() && percentages.isEmpty()) << "no cell group";
  readCellPhaseSettings(404, 1, CFieldDataSet::Instance(), names, percentages);
  EXPECT_TRUE(names.isEmpty() && percentages.isEmpty()) << "no step database";
  // Both instances outlive the test body, and destroying them keeps this project's rows from the
  // tests that follow.
  CGroupDataSet::Destroy();
  CFieldDataSet::Destroy();
}

}  // namespace
}  // namespace bw::test
