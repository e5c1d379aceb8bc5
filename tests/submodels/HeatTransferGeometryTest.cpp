// The vessel heat-transfer geometry on vessels read from an equipment database: the vessel
// and its head, the agitator, each heating device, the wetted area, and the defaults, rows
// and messages announced to each owner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/OperationDefaultsSet.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "platform/host/DBConnectionMngr.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/EquipmentFixture.h"
#include "support/HeatTransferVessels.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::TestEquipmentUnit;
namespace vessels = test::vessels;

constexpr double kPi = std::numbers::pi;

// The defaults the expectations rely on, as the project stores them.
const std::string kDefaultsSql = test::defaultsSql({
    {73, 2, ""},          {78, 50, "mm"},         {79, 5000, "J/sqm-s-K"}, {80, 80, "percent"},
    {81, 8, "mm"},        {83, 1, "m"},           {84, 10, "mm"},          {85, 16, "watt/m-K"},
    {86, 0, "mm"},        {87, 1, "watt/m-K"},    {88, 5000, "J/sqm-s-K"}, {89, 80, "mm"},
    {90, 4, ""},          {101, 1, ""},           {102, 0.3, "m"},         {103, 0.35, "m"},
    {104, 70, "mm"},      {106, 4, ""},           {107, 1.2, "m"},         {109, 1, ""},
    {110, 100, "Rev/min"}, {111, 1, ""},          {113, 5, "Square m"},
});
constexpr double kDefaultSpeed = 100.0 * 2.0 * kPi / 60.0;  // rad/s
constexpr double kDefaultArea = 5.0;                        // m2

// V-1: D = 2 m, 5 m3, a 2:1 head of pi D^3 / 24 and 1.083985 D^2.
constexpr double kV1HeadVolume = 3.14159265359 * 8.0 / 24.0;
constexpr double kV1HeadArea = 4.33594;
constexpr double kV1StraightSideArea = 7.905605;

void expectRelative(double actual, double expected, double relative, const std::string& what = {}) {
  EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << what;
}

std::vector<long> codes(const Model& model) {
  return {model.getMessageCodes()->begin(), model.getMessageCodes()->end()};
}

std::vector<std::string> rows(const Model& model) {
  return {model.getResultDescriptions()->begin(), model.getResultDescriptions()->end()};
}

// Index of the first row with that description; -1 when none.
int rowIndex(const Model& model, const std::string& description) {
  const Array<std::string>& names = *model.getResultDescriptions();
  for (int i = 0; i < names.getCount(); ++i)
    if (names[i] == description) return i;
  return -1;
}

int countOf(const std::vector<long>& list, long code) {
  return static_cast<int>(std::count(list.begin(), list.end(), code));
}

class HeatTransferGeometryTest : public ::testing::Test {
 protected:
  HeatTransferGeometryTest() {
    fixture.addHeatTransferVessels();
    components.add(test::constantCpLiquidData());
  }

  // The unit with its associated units.
  static std::unique_ptr<TestEquipmentUnit> read(long id) {
    std::unique_ptr<TestEquipmentUnit> unit = TestEquipmentUnit::read(id, true);
    EXPECT_TRUE(unit) << id;
    return unit;
  }
  // m3 of the constant-density liquid (8 kmol/m3) held by the unit.
  static Contents liquid(double m3, EquipmentUnit* unit) {
    Contents contents = test::makeContents({{LIQUID1, test::kConstantCpLiquidID, 8.0 * m3}});
    contents.setEquipmentUnit(unit);
    return contents;
  }
  // A vessel built in memory: capacity (m3), internal diameter and wall thickness (m), head.
  static std::unique_ptr<TestEquipmentUnit> vessel(double capacity, double diameter, double wall,
                                                   const std::string& head) {
    auto unit = std::make_unique<TestEquipmentUnit>("Vessel - Reactor", "Batch");
    unit->addNumeric("Capacity", capacity);
    unit->addNumeric("Internal Diameter", diameter);
    unit->addNumeric("Wall Thickness", wall);
    unit->addText("Bottom Dish", head);
    return unit;
  }

  test::FreshDefaults fresh;
  test::EquipmentFixture fixture{kDefaultsSql};
  test::ComponentLibrary components{true};
  // Lengths are shown in mm, so that a row's conversion shows.
  test::ScopedDisplayUnits units{{{"Length", "mm"},
                                  {"ThermalConductivity", "watt/m-K"},
                                  {"HeatTransferCoefficient", "J/sqm-s-K"},
                                  {"RateOfRotation", "Rad/s"},
                                  {"Angle", "Radian"}}};
  test::MessageCapture messages;
};

TEST_F(HeatTransferGeometryTest, ConventionalJacketOfV1) {
  auto v1 = read(vessels::kV1);
  const Contents contents = liquid(3.0, v1.get());
  SubModelHeatTransferGeometry geometry(&contents);
  EXPECT_EQ(geometry.run(), 0);

  EXPECT_EQ(geometry.getHeatingDeviceType(), "Jacket - Conventional");
  EXPECT_EQ(geometry.getJacketOnDish(), 1);  // neither the vessel nor the jacket says otherwise
  EXPECT_EQ(geometry.getJacketEntry(), "top");
  EXPECT_DOUBLE_EQ(geometry.getVesselOuterDiameter(), 2.02);
  expectRelative(geometry.getHeadVolume(), kV1HeadVolume, 1e-9, "Vh");
  expectRelative(geometry.getStraightSideHeight(), 1.258216, 1e-5, "Hss");
  expectRelative(geometry.getStraightSideWallArea(), kV1StraightSideArea, 1e-5, "Ass");
  expectRelative(geometry.getJacketInnerDiameter(), 2.12, 1e-5, "Dji");
  expectRelative(geometry.getMeanDiameter(), 2.07, 1e-5, "Dm");
  expectRelative(geometry.getFlowPathLength(), 6.580536, 1e-5, "L");
  expectRelative(geometry.getJacketVolume(), 0.760833, 1e-5, "Vj");
  expectRelative(geometry.getFlowArea(), 0.115619, 1e-5, "Af");
  expectRelative(geometry.getEquivalentDiameter(), 0.204950, 1e-5, "De");
  expectRelative(geometry.getMaximumJacketedArea(), 6.324484, 1e-5, "Amax");
  EXPECT_EQ(geometry.getParallelPasses(), 1.0);
  // 3 m3: the head, plus the side up to (3 - Vh) / Vss of its height.
  expectRelative(geometry.getHeatTransferArea(), 8.241545, 1e-5, "A");
  expectRelative(geometry.getDrainagePerimeter(), 7.283185, 1e-5, "drainage");
  expectRelative(geometry.getLiquidHeight(), (1.258216 + 1.0) * 3.0 / 5.0, 1e-5, "liquid height");
  expectRelative(geometry.getTotalWallArea(), kV1HeadArea + kV1StraightSideArea, 1e-5, "wall area");

  // Owner 0 sees the vessel's baffle defaults and the jacket's rows, and no message.
  const std::vector<std::string> expectedRows = {"Vessel Baffle Width", "Number of Vessel Baffles", "J-CONV",
                                                 "Jacket Percent Straight Side", "Jacket Fouling Coefficient"};
  EXPECT_EQ(rows(geometry), expectedRows);
  EXPECT_TRUE(codes(geometry).empty());
  const int percent = rowIndex(geometry, "Jacket Percent Straight Side");
  EXPECT_EQ((*geometry.getResultValues())[percent], 80.0);
  EXPECT_EQ((*geometry.getResultUnits())[percent], "Percent");
  EXPECT_EQ((*geometry.getResultBases())[2], "Jacket Used");
  EXPECT_EQ((*geometry.getResultValues())[2], kNotGiven);
  EXPECT_EQ((*geometry.getResultUnits())[2], "");
  const int baffle = rowIndex(geometry, "Vessel Baffle Width");
  EXPECT_DOUBLE_EQ((*geometry.getResultValues())[baffle], 80.0) << "mm";
  EXPECT_EQ((*geometry.getResultUnits())[baffle], "mm");

  // The figures the units lack are shown as Defaults naming unit and property, once each.
  const std::vector<std::string> shown = messages.messages();
  for (const std::string& line : shown) EXPECT_EQ(line.rfind("Default: Equipment ", 0), 0u) << line;
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Default: Equipment J-CONV has no \"% Straight Side\"; the run takes 80 %."),
            shown.end())
      << ::testing::PrintToString(shown);

  // A second run starts again from what the first stored, and gives the same geometry.
  geometry.run();
  expectRelative(geometry.getHeatTransferArea(), 8.241545, 1e-5, "second run");
  EXPECT_EQ(rows(geometry).size(), 2 * expectedRows.size());
  EXPECT_EQ(messages.messages(), shown) << "told once per unit and property";
}

// Each heating device on V-1 in turn, with 4.5 m3: past the jacketed part of the side.
TEST_F(HeatTransferGeometryTest, EachHeatingDeviceOfV1) {
  const struct {
    long device;
    int owner;
    const char* type;
    double dji, dm, length, volume, flowArea, de, maxArea, passes, area, height;
  } cases[] = {
      {vessels::kConventional, 0, "Jacket - Conventional", 2.12, 2.07, 6.580536, 0.760833, 0.115619, 0.204950,
       6.324484, 1, 10.660424, 2.032394},
      {vessels::kAgitated, 0, "Jacket - Agitated Conventional", 2.14, 2.08, 23.559481, 0.522763, 0.0221891, 0.0258122,
       6.324484, 1, 10.660424, 2.032394},
      {vessels::kBaffled, 0, "Jacket - Baffled Conventional", 2.10, 2.06, 24.674659, 0.312586, 0.008, 0.0666667,
       5.533923, 2, 9.869863, 2.032394},
      {vessels::kDimple, 0, "Jacket - Dimple", 2.04, 2.03, 12.794522, 0.0943425, 0.00344104, 0.712220, 6.324484, 1,
       10.660424, 2.032394},
      {vessels::kHalfPipe, 0, "Jacket - Half-Pipe Coils", 0.06, 2.043562, 32.311187, 0.0913577, 0.00141372,
       0.0366609, 6.324484, 2, 10.660424, 2.032394},
      // For the package the half-pipe's area counts only its pipes: dh / p of the side.
      {vessels::kHalfPipe, 43, "Jacket - Half-Pipe Coils", 0.06, 2.043562, 32.311187, 0.0913577, 0.00141372,
       0.0366609, 3.794690, 2, 8.130630, 2.032394},
      // The coil fills V / (C - Vj) of the vessel: its outer area times that fraction.
      {vessels::kCoil, 0, "Internal Helical-Coil", 0, 1.6, 40.212386, 0.157914, 0.00196350, 0.05, 0, 2, 14.088701,
       2.098676},
      // No data and no jacketed side: only the dish is wetted.
      {vessels::kUserDefined, 0, "Jacket - User-Defined", 0, 0, 0, 0, 0, 0, 0, 0, kV1HeadArea, 2.032394},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ", owner " + std::to_string(c.owner));
    fixture.associate(vessels::kV1, {vessels::kTurbine, c.device});
    auto v1 = read(vessels::kV1);
    const Contents contents = liquid(4.5, v1.get());
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(c.owner);
    geometry.run();
    EXPECT_EQ(geometry.getHeatingDeviceType(), c.type);
    expectRelative(geometry.getJacketInnerDiameter(), c.dji, 1e-5, "Dji");
    expectRelative(geometry.getMeanDiameter(), c.dm, 1e-5, "Dm");
    expectRelative(geometry.getFlowPathLength(), c.length, 1e-5, "L");
    expectRelative(geometry.getJacketVolume(), c.volume, 1e-5, "Vj");
    expectRelative(geometry.getFlowArea(), c.flowArea, 1e-5, "Af");
    expectRelative(geometry.getEquivalentDiameter(), c.de, 1e-5, "De");
    expectRelative(geometry.getMaximumJacketedArea(), c.maxArea, 1e-5, "Amax");
    EXPECT_EQ(geometry.getParallelPasses(), c.passes);
    expectRelative(geometry.getHeatTransferArea(), c.area, 1e-5, "A");
    expectRelative(geometry.getLiquidHeight(), c.height, 1e-5, "liquid height");
    EXPECT_FALSE(countOf(codes(geometry), 10000163) || countOf(codes(geometry), 10000164));
  }
}

TEST_F(HeatTransferGeometryTest, WallThickerThanATenthOfTheDiameterIsCutForEveryOwner) {
  auto unit = vessel(5.0, 2.0, 0.3, "2:1 Semi-Ellipsoidal");
  const Contents contents = liquid(3.0, unit.get());
  for (int owner : {0, 33, 43}) {
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(owner);
    geometry.run();
    EXPECT_DOUBLE_EQ(geometry.getWallThickness(), 0.2) << owner;
    EXPECT_DOUBLE_EQ(geometry.getVesselOuterDiameter(), 2.4) << owner;
    EXPECT_EQ(countOf(codes(geometry), 10000334), 1) << owner;
  }
}

TEST_F(HeatTransferGeometryTest, HeadLargerThanTheCapacity) {
  // 0.5 m3 under a 2:1 head of pi/3 m3: the capacity becomes five heads, the side four.
  auto unit = vessel(0.5, 2.0, 0.01, "2:1 Semi-Ellipsoidal");
  const Contents contents = liquid(3.0, unit.get());
  SubModelHeatTransferGeometry geometry(&contents);
  geometry.run();
  EXPECT_EQ(countOf(codes(geometry), 10000162), 1);
  expectRelative(geometry.getCapacity(), 5.0 * kV1HeadVolume, 1e-9, "capacity");
  expectRelative(geometry.getStraightSideHeight(), 4.0 / 3.0, 1e-9, "Hss");
}

TEST_F(HeatTransferGeometryTest, NoWettedAreaTakesTheDefaultArea) {
  const double grcHead = 0.7923263;  // crown-and-knuckle head of D = 2 m, Do = 2.02 m
  auto dryDish = std::make_unique<TestEquipmentUnit>("Jacket - Conventional", "Batch");
  dryDish->addText("Jacket On Dish", "NO");
  const struct {
    const char* what;
    const char* head;
    bool bareDish;
    double m3;
    long message;
    double height;
  } cases[] = {
      // Liquid that just fills the head wets no side; the bare dish is not jacketed.
      {"full head, bare dish", "2:1 Semi-Ellipsoidal", true, kV1HeadVolume, 10000164, kNotGiven},
      // All the liquid in the head, which the jacket leaves bare.
      {"liquid in a bare dish", "2:1 Semi-Ellipsoidal", true, 0.5, 10000164, 0.0},
      // The crown-and-knuckle head has no wetted-area formula, only a liquid height.
      {"crown-and-knuckle dish", "GRC (AFNOR NF-E 81-102)", false, 0.3, 10000163,
       (2.02 - std::sqrt(1.818 * 1.818 - 0.798 * 0.798)) * 0.3 / grcHead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto unit = vessel(5.0, 2.0, 0.01, c.head);
    const Contents contents = liquid(c.m3, unit.get());
    SubModelHeatTransferGeometry geometry(&contents);
    if (c.bareDish) geometry.setHeatingDeviceUnit(dryDish.get());
    geometry.run();
    EXPECT_EQ(geometry.getJacketOnDish(), c.bareDish ? 0 : 1);
    EXPECT_EQ(codes(geometry), std::vector<long>{c.message});
    EXPECT_EQ(geometry.getHeatTransferArea(), kDefaultArea);
    if (c.height != kNotGiven) expectRelative(geometry.getLiquidHeight(), c.height, 1e-5, "liquid height");
    // pi D, and D / 2 more where the jacket covers the dish.
    expectRelative(geometry.getDrainagePerimeter(), c.bareDish ? 2.0 * kPi : 2.0 * kPi + 1.0, 1e-9);
  }
}

TEST_F(HeatTransferGeometryTest, LiquidInAJacketedDish) {
  // Half the head's volume (D = 2 m): g of the head's correlation, the head area times g,
  // the liquid at D g / 2.
  const struct {
    const char* head;
    double area, volume, g;
  } cases[] = {
      {"ASME 6% Torispherical", 3.722848, 0.6472, 0.78871},
      {"2:1 Semi-Ellipsoidal", 4.33594, kPi / 3.0, 0.73392},
      {"Hemispherical", 2.0 * kPi, 2.0 * kPi / 3.0, 0.65270},
      {"60 degree Conical End", 6.032, 1.7992, 0.61804},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    auto unit = vessel(10.0, 2.0, 0.01, c.head);
    const Contents contents = liquid(c.volume / 2.0, unit.get());
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.run();
    EXPECT_NEAR(geometry.getHeatTransferArea(), c.area * c.g, c.area * 1e-5);
    EXPECT_NEAR(geometry.getLiquidHeight(), c.g, 1e-5);
    expectRelative(geometry.getDrainagePerimeter(), 2.0 * kPi + 1.0, 1e-9);
  }
}

TEST_F(HeatTransferGeometryTest, ContentsWithoutLiquidWetNothing) {
  auto v1 = read(vessels::kV1);
  Contents gas = test::makeContents({{VAPOR, test::kNitrogenID, 0.2}});
  gas.setEquipmentUnit(v1.get());
  for (const Contents& contents : {liquid(0.0, v1.get()), gas}) {
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(43);
    geometry.run();
    EXPECT_EQ(geometry.getHeatTransferArea(), 0.0);
    EXPECT_EQ(geometry.getLiquidHeight(), 0.0);
    EXPECT_EQ(geometry.getDrainagePerimeter(), 0.0);
    EXPECT_EQ(countOf(codes(geometry), 10000163) + countOf(codes(geometry), 10000164), 0);
    expectRelative(geometry.getStraightSideWallArea(), kV1StraightSideArea, 1e-5);
  }
}

TEST_F(HeatTransferGeometryTest, VesselWithoutDeviceAssumesAConventionalJacket) {
  auto v2 = read(vessels::kV2);
  const Contents contents = liquid(3.0, v2.get());
  for (int owner : {0, 20, 33, 36, 43}) {
    SCOPED_TRACE(owner);
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(owner);
    geometry.run();
    EXPECT_EQ(geometry.getHeatingDeviceType(), "Jacket - Conventional");
    EXPECT_EQ(countOf(codes(geometry), 10000167), owner == 33 || owner == 36 || owner == 43 ? 1 : 0);
    const int row = rowIndex(geometry, "Heating Device Type: Conventional Jacket");
    ASSERT_GE(row, 0);
    EXPECT_EQ((*geometry.getResultBases())[row], "Default");
    EXPECT_EQ((*geometry.getResultValues())[row], kNotGiven);
    // Its defaults, shown to every owner; the jacket covers the dish.
    EXPECT_GE(rowIndex(geometry, "Jacket Percent Straight Side"), 0);
    EXPECT_GE(rowIndex(geometry, "Jacket Gap"), 0);
    EXPECT_GE(rowIndex(geometry, "Jacket Fouling Coefficient"), 0);
    EXPECT_EQ(geometry.getJacketOnDish(), 1);
    EXPECT_DOUBLE_EQ(geometry.getJacketGap(), 0.05);
    EXPECT_DOUBLE_EQ(geometry.getJacketWallThickness(), 0.008);
    EXPECT_EQ(geometry.getJacketEntry(), "top");
  }
}

TEST_F(HeatTransferGeometryTest, UserDefinedJacketWetsOnlyTheDish) {
  fixture.associate(vessels::kV1, {vessels::kUserDefined});
  {
    auto v1 = read(vessels::kV1);
    const Contents contents = liquid(3.0, v1.get());
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.run();
    EXPECT_EQ(geometry.getMaximumJacketedArea(), 0.0);
    expectRelative(geometry.getHeatTransferArea(), kV1HeadArea, 1e-9);
    EXPECT_TRUE(codes(geometry).empty());
  }
  // When the vessel's jacket leaves the dish bare nothing is wetted.
  fixture.runSql(fixture.equipmentPath(),
                 "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, "
                 "TextValue) VALUES (3001, 9, 'Jacket On Dish', 'no');");
  auto v1 = read(vessels::kV1);
  const Contents contents = liquid(3.0, v1.get());
  SubModelHeatTransferGeometry geometry(&contents);
  geometry.run();
  EXPECT_EQ(geometry.getHeatTransferArea(), kDefaultArea);
  EXPECT_EQ(codes(geometry), std::vector<long>{10000164});
}

TEST_F(HeatTransferGeometryTest, PackageOnAVesselWithoutAgitatorOrDevice) {
  auto v2 = read(vessels::kV2);
  const Contents contents = liquid(0.0, v2.get());
  SubModelHeatTransferGeometry geometry(&contents);
  geometry.setAgitatorSpeed(kNotGiven);
  geometry.setOwnerCalculationCase(43);
  geometry.run();

  const std::vector<long> expectedCodes = {10000612, 10000167, 10000168, 10000169,
                                           10000170, 10000172, 10000171, 10000173};
  EXPECT_EQ(codes(geometry), expectedCodes);
  const std::vector<std::string> expectedRows = {
      "Agitator Speed",
      "Heating Device Type: Conventional Jacket",
      "Vessel Wall Conductivity",
      "Vessel Wall Thickness",
      "Vessel Fouling Coefficient",
      "Vessel Lining Thickness",
      "Vessel Lining Conductivity",
      "Vessel Baffle Width",
      "Number of Vessel Baffles",
      "Agitator Type: Propeller",
      "Agitator Bottom Clearance",
      "Agitator Diameter",
      "Agitator Pitch To Diameter Ratio",
      "Agitator Number of Propellers",
      "Jacket Percent Straight Side",
      "Jacket Gap",
      "Jacket Fouling Coefficient",
  };
  EXPECT_EQ(rows(geometry), expectedRows);
  for (const std::string& basis : *geometry.getResultBases()) EXPECT_EQ(basis, "Default");
  // Values in the display units: the wall 10 mm, the clearance 300 mm, the speed in rad/s.
  const Array<double>& values = *geometry.getResultValues();
  EXPECT_NEAR(values[0], kDefaultSpeed, 1e-9);
  EXPECT_EQ((*geometry.getResultUnits())[0], "Rad/s");
  EXPECT_NEAR(values[rowIndex(geometry, "Vessel Wall Thickness")], 10.0, 1e-9);
  EXPECT_NEAR(values[rowIndex(geometry, "Agitator Bottom Clearance")], 300.0, 1e-9);
  EXPECT_EQ(values[rowIndex(geometry, "Agitator Type: Propeller")], kNotGiven);
  EXPECT_EQ(values[rowIndex(geometry, "Jacket Percent Straight Side")], 80.0);

  EXPECT_EQ(geometry.getAgitatorType(), "Agitator - Propellor");
  EXPECT_NEAR(geometry.getAgitatorSpeed(), kDefaultSpeed, 1e-9) << "the package's speed stays";
  EXPECT_DOUBLE_EQ(geometry.getAgitatorDiameter(), 0.35);
  EXPECT_EQ(geometry.getJacketOnDish(), 1);
  EXPECT_EQ(geometry.getLiningThickness(), 0.0);
  EXPECT_EQ(geometry.getLiningConductivity(), 1.0);
}

TEST_F(HeatTransferGeometryTest, DeviceDefaultsAnnouncedToTheirOwners) {
  // The agitated jacket lacks "% Straight Side", "Nozzle/Diameter Ratio" and "Fouling
  // Coefficient"; V-1 lacks its wall conductivity, fouling and lining.
  fixture.associate(vessels::kV1, {vessels::kTurbine, vessels::kAgitated});
  auto v1 = read(vessels::kV1);
  const Contents contents = liquid(3.0, v1.get());
  {
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(43);
    geometry.run();
    const std::vector<long> expected = {10000168, 10000170, 10000172, 10000171, 10000175, 10000188, 10000181};
    EXPECT_EQ(codes(geometry), expected);
    const int row = rowIndex(geometry, "Jacket Percent Straight Side");
    ASSERT_GE(row, 0);
    EXPECT_EQ((*geometry.getResultValues())[row], 80.0);
    EXPECT_EQ((*geometry.getResultUnits())[row], "Percent");
    EXPECT_GE(rowIndex(geometry, "Nozzle to Diameter Ratio"), 0);
    EXPECT_EQ(rowIndex(geometry, "Jacket Gap"), -1) << "the jacket has its gap";
  }
  {
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(33);
    geometry.run();
    EXPECT_TRUE(codes(geometry).empty());
    EXPECT_EQ(rowIndex(geometry, "Jacket Percent Straight Side"), -1);
  }

  // The coil lacks "# Parallel Passes" and its fouling coefficient: owners 36 and 43 hear of
  // the passes, only the package of the fouling.
  fixture.associate(vessels::kV1, {vessels::kTurbine, vessels::kCoil});
  auto withCoil = read(vessels::kV1);
  const Contents coiled = liquid(3.0, withCoil.get());
  for (int owner : {0, 36, 43}) {
    SCOPED_TRACE(owner);
    SubModelHeatTransferGeometry geometry(&coiled);
    geometry.setOwnerCalculationCase(owner);
    geometry.run();
    const std::vector<long> found = codes(geometry);
    EXPECT_EQ(countOf(found, 10000176), owner == 0 ? 0 : 1);
    EXPECT_EQ(countOf(found, 10000181), owner == 43 ? 1 : 0);
    const int row = rowIndex(geometry, "Number of Parallel Passes");
    if (owner == 0) {
      EXPECT_EQ(row, -1);
    } else {
      ASSERT_GE(row, 0);
      EXPECT_EQ((*geometry.getResultValues())[row], 2.0);
    }
    EXPECT_EQ((*geometry.getResultBases())[rowIndex(geometry, "C-COIL")], "Internal Coil Used");
    EXPECT_EQ(geometry.getParallelPasses(), 2.0);
    // Its tube was entered inner 50 mm, outer 40 mm: the outer becomes 10 mm more.
    EXPECT_DOUBLE_EQ(geometry.getCoilInnerDiameter(), 0.05);
    EXPECT_DOUBLE_EQ(geometry.getCoilOuterDiameter(), 0.06);
    // The coil leaves the vessel's jacket texts alone.
    EXPECT_EQ(geometry.getJacketEntry(), "");
  }
}

TEST_F(HeatTransferGeometryTest, EachAgitatorOfV1ForThePackage) {
  const struct {
    long agitator;
    const char* type;
    double diameter, blades, pitchRatio, propellers, bladeWidth;
    std::vector<std::string> rows;
  } cases[] = {
      {vessels::kTurbine, "Agitator - Turbine", 0.7, 6, 1, 1, 0.07,
       {"AG-T", "Agitator Bottom Clearance", "Agitator Height", "Agitator Blade Width"}},
      {vessels::kPropeller, "Agitator - Propellor", 0.6, 4, 1.5, 2, 0.07,
       {"AG-P", "Agitator Bottom Clearance", "Agitator Height", "Agitator Blade Width"}},
      // Always three blades, whatever its properties say; the rest defaults.
      {vessels::kRetreatImpeller, "Agitator - 3 Blade Retreat Impeller", 1.2, 3, 1, 1, 0.07,
       {"AG-R", "Agitator Bottom Clearance", "Agitator Height", "Agitator Blade Width"}},
      // Its "Impeller Diameter" and "Number of Blades".
      {vessels::kImpeller, "Agitator - Impeller", 0.9, 4, 1, 1, 0.07,
       {"AG-I", "Agitator Bottom Clearance", "Agitator Height", "Agitator Blade Width"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    fixture.associate(vessels::kV1, {c.agitator, vessels::kConventional});
    auto v1 = read(vessels::kV1);
    const Contents contents = liquid(3.0, v1.get());
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(43);
    geometry.run();
    EXPECT_EQ(geometry.getAgitatorType(), c.type);
    EXPECT_DOUBLE_EQ(geometry.getAgitatorDiameter(), c.diameter);
    EXPECT_EQ(geometry.getAgitatorBladeCount(), c.blades);
    EXPECT_EQ(geometry.getAgitatorPitchRatio(), c.pitchRatio);
    EXPECT_EQ(geometry.getAgitatorPropellerCount(), c.propellers);
    EXPECT_DOUBLE_EQ(geometry.getAgitatorBladeWidth(), c.bladeWidth);
    EXPECT_DOUBLE_EQ(geometry.getAgitatorBottomClearance(), 0.3);
    EXPECT_EQ(geometry.getAgitatorSpeed(), kNotGiven) << "the package sets the speed";
    // The agitator's rows follow the vessel's and precede the jacket's.
    const std::vector<std::string> all = rows(geometry);
    const int first = rowIndex(geometry, c.rows.front());
    ASSERT_GE(first, 0);
    EXPECT_EQ((*geometry.getResultBases())[first], "Agitator Used");
    EXPECT_EQ(std::vector<std::string>(all.begin() + first, all.begin() + first + c.rows.size()), c.rows);
    EXPECT_EQ(all[first + c.rows.size()], "J-CONV");
    EXPECT_EQ(codes(geometry).size(), 4u) << "only the vessel's defaults";
  }
  // The turbine's own data.
  fixture.associate(vessels::kV1, {vessels::kTurbine});
  auto v1 = read(vessels::kV1);
  const Contents contents = liquid(3.0, v1.get());
  SubModelHeatTransferGeometry geometry(&contents);
  geometry.run();
  EXPECT_EQ(geometry.getAgitatorTurbineCount(), 2.0);
  EXPECT_NEAR(geometry.getAgitatorBladeAngle(), kPi / 4, 1e-12);
  // Outside the package the agitator's own speed is read: 90 rev/min.
  EXPECT_NEAR(geometry.getAgitatorSpeed(), 3.0 * kPi, 1e-9);
}

TEST_F(HeatTransferGeometryTest, AgitatorSpeed) {
  fixture.associate(vessels::kV1, {vessels::kPropeller});
  auto withPropeller = read(vessels::kV1);
  fixture.associate(vessels::kV1, {vessels::kTurbine});
  auto withTurbine = read(vessels::kV1);
  auto v2 = read(vessels::kV2);
  const double turbineSpeed = 3.0 * kPi;  // AG-T: 90 rev/min; AG-P has no speed
  const struct {
    const char* what;
    EquipmentUnit* vessel;
    double given, speed;
    const char* basis;
    std::vector<long> codes;
  } cases[] = {
      {"given", withTurbine.get(), 5.0, 5.0, "Defined", {}},
      {"zero takes the agitator's", withTurbine.get(), 0.0, turbineSpeed, "Default", {10000613}},
      {"not given takes the agitator's", withTurbine.get(), kNotGiven, turbineSpeed, "Default", {10000613}},
      {"zero, agitator without speed", withPropeller.get(), 0.0, kDefaultSpeed, "Default", {10000612}},
      {"no agitator", v2.get(), 0.0, kDefaultSpeed, "Default", {10000612}},
      {"percent of a missing maximum", withTurbine.get(), -kNotGiven, turbineSpeed, "Default", {10000628}},
      {"percent of a missing maximum, no speed", withPropeller.get(), -kNotGiven, kDefaultSpeed, "Default",
       {10000629}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Contents contents = liquid(1.0, c.vessel);
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setAgitatorSpeed(c.given);
    EXPECT_NEAR(geometry.getAgitatorSpeed(), c.speed, 1e-9);
    EXPECT_EQ(codes(geometry), c.codes);
    ASSERT_EQ(rows(geometry), std::vector<std::string>{"Agitator Speed"});
    EXPECT_EQ((*geometry.getResultBases())[0], c.basis);
    // The package's run leaves the speed alone.
    geometry.setOwnerCalculationCase(43);
    geometry.run();
    EXPECT_NEAR(geometry.getAgitatorSpeed(), c.speed, 1e-9);
  }
  // The tag goes into the message, twice where the speed replaces the percentage.
  const Contents contents = liquid(1.0, withTurbine.get());
  SubModelHeatTransferGeometry geometry(&contents);
  geometry.setAgitatorSpeed(-kNotGiven);
  const std::string text = (*geometry.getMessages())[0];
  const size_t first = text.find("AG-T");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("AG-T", first + 1), std::string::npos) << text;
}

TEST_F(HeatTransferGeometryTest, HalfPipeShapeFactors) {
  auto v1 = read(vessels::kV1);
  const Contents contents = liquid(3.0, v1.get());
  const double dh = 0.06;
  // A semicircular development (pi, within 1e-9) takes pi for both factors; any other
  // angle the two fixed ones.
  const struct {
    double angle, perimeterFactor, areaFactor;
  } cases[] = {
      {kPi, kPi, kPi},
      {kPi + 1e-10, kPi, kPi},
      {kPi - 1e-10, kPi, kPi},
      {2.0, 2.3380140935061746, 1.2283627275536901},
      {kPi / 2, 2.3380140935061746, 1.2283627275536901},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    // Class names compare ignoring case.
    TestEquipmentUnit jacket("JACKET - HALF-PIPE COILS", "Batch");
    jacket.addNumeric("Half-Pipe Size", dh);
    jacket.addNumeric("Center-To-Center Distance", 0.1);
    jacket.addNumeric("Development Angle", c.angle);
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setHeatingDeviceUnit(&jacket);
    geometry.run();
    const double flowArea = dh * dh * c.areaFactor / 8.0;
    expectRelative(geometry.getFlowArea(), flowArea, 1e-9, "Af");
    expectRelative(geometry.getEquivalentDiameter(), 4.0 * flowArea / (dh * c.perimeterFactor / 2.0 + dh), 1e-9,
                   "De");
    EXPECT_DOUBLE_EQ(geometry.getJacketGap(), dh / 2.0);
  }
  // The fixture's half-pipe gives its angle as 180 degree.
  fixture.associate(vessels::kV1, {vessels::kHalfPipe});
  auto withHalfPipe = read(vessels::kV1);
  const Contents piped = liquid(3.0, withHalfPipe.get());
  SubModelHeatTransferGeometry geometry(&piped);
  geometry.run();
  expectRelative(geometry.getFlowArea(), dh * dh * kPi / 8.0, 1e-9);
}

TEST_F(HeatTransferGeometryTest, ZeroDivisorsLeaveEveryValueFinite) {
  // No default diameter, passage width or number of passes, and a vessel of no diameter and
  // a wall of nothing: divisors of 0 everywhere.
  fixture.runSql(fixture.projectPath(), "DELETE FROM [PREFER-OperationDefaults] WHERE OPDefaultID IN (83, 94, 101);");
  fixture.runSql(fixture.equipmentPath(),
                 "DELETE FROM ActualEquipmentProperty WHERE ActualEquipmentID = 3002 AND "
                 "PropertyName = 'Internal Diameter';"
                 "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, "
                 "DoubleValue) VALUES (3002, 9, 'Wall Thickness', 0);");
  COperationDefaultsSet::Destroy();
  // Each device of the fixture, the same classes with no data at all, and no device (the
  // conventional jacket's defaults).
  std::vector<std::unique_ptr<TestEquipmentUnit>> devices;
  for (long id : {vessels::kConventional, vessels::kAgitated, vessels::kBaffled, vessels::kCoil, vessels::kDimple,
                  vessels::kHalfPipe, vessels::kUserDefined}) {
    devices.push_back(read(id));
    devices.push_back(std::make_unique<TestEquipmentUnit>(devices.back()->getClassName(), "Batch"));
  }
  devices.push_back(nullptr);

  for (const char* head : {"Flat End", "GRC (AFNOR NF-E 81-102)", "2:1 Semi-Ellipsoidal"}) {
    auto v2 = read(vessels::kV2);
    v2->addText("Bottom Dish", head);
    for (const auto& device : devices) {
      for (double m3 : {0.0, 1.0, 10.0}) {
        for (int owner : {0, 43}) {
          SCOPED_TRACE(std::string(head) + ", " + (device ? device->getClassName() : "no device") + ", " +
                       std::to_string(m3) + " m3, owner " + std::to_string(owner));
          const Contents contents = liquid(m3, v2.get());
          SubModelHeatTransferGeometry geometry(&contents);
          geometry.setHeatingDeviceUnit(device.get());
          geometry.setOwnerCalculationCase(owner);
          geometry.setAgitatorSpeed(0.0);
          geometry.run();
          EXPECT_EQ(geometry.getVesselDiameter(), 0.0);
          const double values[] = {
              geometry.getHeatTransferArea(), geometry.getVesselDiameter(), geometry.getVesselOuterDiameter(),
              geometry.getWallThickness(), geometry.getWallConductivity(), geometry.getLiningThickness(),
              geometry.getLiningConductivity(), geometry.getVesselFoulingCoefficient(),
              geometry.getVesselBaffleWidth(), geometry.getVesselBaffleCount(), geometry.getDrainagePerimeter(),
              geometry.getCapacity(), geometry.getHeadArea(), geometry.getHeadVolume(), geometry.getLiquidHeight(),
              geometry.getCrossSectionArea(), geometry.getStraightSideHeight(), geometry.getStraightSideVolume(),
              geometry.getStraightSideWallArea(), geometry.getTotalWallArea(), geometry.getVesselHeight(),
              geometry.getAgitatorSpeed(), geometry.getAgitatorDiameter(), geometry.getAgitatorHeight(),
              geometry.getAgitatorBladeAngle(), geometry.getAgitatorBladeWidth(), geometry.getAgitatorBladeCount(),
              geometry.getAgitatorPitchRatio(), geometry.getAgitatorBottomClearance(),
              geometry.getAgitatorPropellerCount(), geometry.getAgitatorTurbineCount(),
              geometry.getJacketPercentStraightSide(), geometry.getJacketGap(), geometry.getJacketWallThickness(),
              geometry.getJacketFoulingCoefficient(), geometry.getJacketBaffleCount(),
              geometry.getJacketBaffleWidth(), geometry.getParallelPasses(), geometry.getCoilDiameter(),
              geometry.getCoilInnerDiameter(), geometry.getCoilOuterDiameter(), geometry.getJacketedHeight(),
              geometry.getJacketInnerDiameter(), geometry.getJacketVolume(), geometry.getMaximumJacketedArea(),
              geometry.getMeanDiameter(), geometry.getEquivalentDiameter(), geometry.getFlowArea(),
              geometry.getFlowPathLength()};
          for (size_t i = 0; i < std::size(values); ++i) EXPECT_TRUE(std::isfinite(values[i])) << "getter " << i;
          for (double value : *geometry.getResultValues()) EXPECT_FALSE(std::isnan(value));
        }
      }
    }
  }
}

TEST_F(HeatTransferGeometryTest, ContentsWithoutAVesselComputeNothing) {
  auto jacket = read(vessels::kConventional);
  const Contents loose = test::makeContents({{LIQUID1, test::kConstantCpLiquidID, 8.0}});
  for (const Contents* contents : {static_cast<const Contents*>(nullptr), &loose}) {
    SubModelHeatTransferGeometry geometry(contents);
    geometry.setHeatingDeviceUnit(jacket.get());
    geometry.setOwnerCalculationCase(43);
    EXPECT_EQ(geometry.run(), 0);
    EXPECT_EQ(geometry.getHeatTransferArea(), 0.0);
    EXPECT_EQ(geometry.getLiquidHeight(), 0.0);
    EXPECT_TRUE(rows(geometry).empty());
    EXPECT_TRUE(codes(geometry).empty());
    EXPECT_EQ(geometry.getHeatingDeviceType(), "Jacket - Conventional");
  }
}

// A turbine without its blade angle takes default 105 (45 degree), and the package's row shows
// it in the display unit that each demo unit set gives it.
TEST_F(HeatTransferGeometryTest, TheBladeAngleRowShowsInTheDemoUnitSets) {
  auto v1 = vessel(5.0, 2.0, 0.01, "2:1 Semi-Ellipsoidal");
  v1->associate(std::make_unique<TestEquipmentUnit>("Agitator - Turbine", "Batch"));
  const Contents contents = liquid(3.0, v1.get());
  const std::string demo = std::string(BW_BINARY_DIR) + "/demo/Demo/" + dblayout::kProjectDatabase;
  const struct {
    long unitSet;
    const char* unit;
    double value;
  } cases[] = {{1, "Radian", kPi / 4}, {2, "Degree", 45.0}};
  for (const auto& c : cases) {
    // Every (quantity, unit) pair of the demo's set.
    std::map<std::string, std::string> pairs;
    std::istringstream lines(test::queryText(
        demo, "SELECT group_concat(UOMType || '=' || Unit, char(10)) FROM TblUOMSetDetail WHERE UOMSetID = " +
                  std::to_string(c.unitSet)));
    for (std::string line; std::getline(lines, line);)
      if (const auto cut = line.find('='); cut != std::string::npos) pairs[line.substr(0, cut)] = line.substr(cut + 1);
    ASSERT_FALSE(pairs.empty()) << c.unitSet;
    test::ScopedDisplayUnits demoUnits(pairs);
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.setOwnerCalculationCase(43);
    geometry.run();
    EXPECT_NEAR(geometry.getAgitatorBladeAngle(), kPi / 4, 1e-12);
    const int row = rowIndex(geometry, "Agitator Blade Angle");
    ASSERT_GE(row, 0) << c.unitSet;
    EXPECT_EQ((*geometry.getResultBases())[row], "Default");
    EXPECT_EQ((*geometry.getResultUnits())[row], c.unit) << c.unitSet;
    EXPECT_NEAR((*geometry.getResultValues())[row], c.value, 1e-9) << c.unitSet;
  }
}

// The demo plant's V-100 as the demo build made it: 4 m3, D = 1.8 m under an ASME 6 %
// torispherical head, its conventional jacket covering the dish; the shipped defaults give
// the jacket 80 % of the side. Filled to its maximum fill factor (0.85, 3.4 m3) the liquid
// reaches past the jacket: A = 0.8 Ass + Ah, with Vh = 0.0809 D^3, Ah = 0.930712 D^2 and
// Ass = 4 (4 - Vh) / D.
TEST(DemoVesselGeometryTest, V100AtItsFill) {
  test::FreshDefaults fresh;
  CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
  manager->SetCalledFromVantrel(0);
  // A copy: opening the project for writing would change the build's demo under other tests.
  const test::DemoCopy demo;
  manager->SetProjectPath(demo.projectDir());
  manager->SetDatabaseDirPath(demo.databaseDir());
  test::ComponentLibrary components{true};
  components.add(test::constantCpLiquidData());
  test::ScopedDisplayUnits units{{{"Length", "m"}}};
  test::MessageCapture messages;
  {
    std::unique_ptr<TestEquipmentUnit> v100 = TestEquipmentUnit::read(1100, true);
    ASSERT_TRUE(v100);
    Contents contents = test::makeContents({{LIQUID1, test::kConstantCpLiquidID, 8.0 * 0.85 * 4.0}});
    contents.setEquipmentUnit(v100.get());
    SubModelHeatTransferGeometry geometry(&contents);
    geometry.run();
    const double D = 1.8;
    const double headVolume = 0.0809 * D * D * D;
    const double headArea = 0.930712 * D * D;
    expectRelative(geometry.getHeadVolume(), headVolume, 1e-9, "Vh");
    expectRelative(geometry.getHeadArea(), headArea, 1e-9, "Ah");
    expectRelative(geometry.getHeatTransferArea(), 0.8 * 4.0 * (4.0 - headVolume) / D + headArea, 1e-9, "A");
    expectRelative(geometry.getHeatTransferArea(), 9.287847, 1e-6, "A");
    EXPECT_EQ(geometry.getJacketOnDish(), 1);
    EXPECT_EQ(geometry.getAgitatorType(), "Agitator - Anchor");
    EXPECT_TRUE(codes(geometry).empty());
  }
  // The figures the demo's V-100, its agitator and its jacket leave to the shipped defaults are
  // shown, once each, as Defaults naming the unit, the property, the value and its unit.
  const std::vector<std::string>& shown = messages.messages();
  for (const std::string& line : shown) EXPECT_EQ(line.rfind("Default: Equipment V-100", 0), 0u) << line;
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size()) << "told once each";
  for (const char* told : {"Default: Equipment V-100 JKT has no \"% Straight Side\"; the run takes 80 %.",
                           "Default: Equipment V-100 JKT has no \"Wall Thickness\"; the run takes 0.008 m.",
                           "Default: Equipment V-100 has no \"Wall Thickness\"; the run takes 0.01 m."})
    EXPECT_NE(std::find(shown.begin(), shown.end(), told), shown.end()) << told << "\n" << ::testing::PrintToString(shown);
  CDBConnectionMngr::Destroy();
}

}  // namespace
}  // namespace bw
