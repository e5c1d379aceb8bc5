/*
 * Checks how Contents reaches equilibrium: splitting its volatiles between liquid and vapour at a
 * given temperature and pressure, finding the pressure of a closed vessel, and exchanging gas
 * through a vent. The later sections build on the earlier ones, since equilibrate either flashes
 * and vents an open unit or takes the closed-vessel pressure of a closed one. Most tests copy the
 * contents first, run one operation, then compare the result with the copy and with any vent
 * stream so that no material is lost. Expected values come from Raoult's law and the ideal gas
 * law, with amounts in kmol, volumes in m3 and pressures in Pa.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/OperationDefaultsTable.h"
#include "foundation/RaoultSplit.h"
#include "foundation/Stream.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/MaterialTestData.h"
#include "support/EquilibriumChecks.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/ProjectFixture.h"
#include "support/TestEquipmentUnit.h"
#include "support/VleMaterials.h"

namespace bw {
namespace {

using test::expectConserved;
using test::expectSameContents;
using test::FakeEquipmentUnit;
using test::kBenzeneID;
using test::kEthaneID;
using test::kNitrogenID;
using test::kNonVolatileID;
using test::kOxygenID;
using test::kSodiumChlorideID;
using test::kTolueneID;
using test::kWaterID;
using test::makeContents;
using test::molesIn;
using test::VleMaterials;

// The gas constant per kmol, in J/(kmol K), to match amounts held in kmol; a value per mol would
// put the expected pressures out by a factor of 1000.
constexpr double R = 8314.4;
constexpr double kAmbientT = 298.15;    // default 42 of the fixture, K
constexpr double kAmbientP = 101325.0;  // default 43, Pa
constexpr double kVentFlow = 0.05;      // default 22, m3/s

class ContentsEquilibriumTest : public ::testing::Test {
 protected:
  // Members are built in this order, so the materials and the defaults are in place before the
  // PureComponent members are constructed, and they are destroyed after them.
  VleMaterials materials;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, kAmbientT},
                                          {OperationDefaultsTable::kAmbientPressureId, kAmbientP},
                                          {22, kVentFlow},
                                          {184, 0.0},
                                          {217, 80.0}}};
  const PureComponent benzene{kBenzeneID}, toluene{kTolueneID}, nitrogen{kNitrogenID};
};

// The Raoult ratio K = Psat / P, so at equilibrium the vapour fraction of a component is K times
// its liquid fraction.
double k(long id, double t, double p) { return VleMaterials::antoinePressure(id, t) / p; }

// ---------------------------------------------------------------- flash

TEST_F(ContentsEquilibriumTest, BenzeneTolueneSplitsByRaoultAndTheLiquidKeepsItsLayers) {
  struct Case {
    const char* name;
    double l1, l2;
  };
  // Both cases hold 0.5 kmol of each component in total (0.375 + 0.125 in the second), so the
  // split must come out the same. Only the sharing of the remaining liquid between the layers
  // differs.
  for (const Case& c : {Case{"one liquid", 0.5, 0.0}, Case{"held 3:1", 0.375, 0.125}}) {
    SCOPED_TRACE(c.name);
    std::vector<test::PhaseAmount> amounts{{LIQUID1, kBenzeneID, c.l1}, {LIQUID1, kTolueneID, c.l1}};
    if (c.l2 > 0) amounts.insert(amounts.end(), {{LIQUID2, kBenzeneID, c.l2}, {LIQUID2, kTolueneID, c.l2}});
    Contents contents = makeContents(amounts, 368.15);
    const Contents before = contents;

    // flash returns true when it fails, so success is asserted as false.
    ASSERT_FALSE(contents.flash(368.15, 101325.0));
    // The three fractions belong together: 0.4305 * 0.6263 + 0.5695 * 0.4045 gives back the
    // benzene feed fraction of 0.5.
    EXPECT_NEAR(contents.getPhaseFraction(VAPOR), 0.4305, 1e-4);
    EXPECT_NEAR(contents.getMoleFractionInPhase(LIQUID1, benzene), 0.4045, 1e-4);
    EXPECT_NEAR(contents.getMoleFractionInPhase(VAPOR, benzene), 0.6263, 1e-4);
    EXPECT_DOUBLE_EQ(contents.getTemperature(), 368.15);
    if (c.l2 > 0) {
      EXPECT_NEAR(contents.getPhaseMoles(LIQUID1) / contents.getPhaseMoles(LIQUID2), 3.0, 1e-9);
      EXPECT_NEAR(contents.getMoleFractionInPhase(LIQUID2, benzene), 0.4045, 1e-4);
    }
    expectConserved(before, contents);
  }
}

TEST_F(ContentsEquilibriumTest, FlashKeepsTheContentsOwnTemperatureAndFlags) {
  // The contents stand at 300 K and are flashed at 368.15 K. With equal temperatures, the test
  // could not tell whether flash overwrites the stored one.
  Contents contents = makeContents({{LIQUID1, kBenzeneID, 0.5}, {LIQUID1, kTolueneID, 0.5}}, 300.0);
  contents.setMeasuredProperties(10.0, 0.001, 2e5);
  contents.setVentStatus(0);
  contents.setTime(120.0);
  ASSERT_FALSE(contents.flash(368.15, 101325.0));
  EXPECT_NEAR(contents.getPhaseFraction(VAPOR), 0.4305, 1e-4);  // split at the T asked for
  EXPECT_DOUBLE_EQ(contents.getTemperature(), 300.0);
  EXPECT_DOUBLE_EQ(contents.getTime(), 120.0);
  EXPECT_EQ(contents.getVentStatus(), 1);
  // A flash that succeeds discards the measured density and sets the vent status back to 1; one
  // that fails keeps the measured value, as the failure tests below check.
  EXPECT_EQ(contents.getMeasuredDensity(), 0.0);
}

TEST_F(ContentsEquilibriumTest, FlashTable) {
  struct Case {
    const char* name;
    std::vector<test::PhaseAmount> amounts;
    double t, p;
    double vaporFraction;
  };
  const std::vector<Case> cases{
      // sum z/K <= 1: all vapour, from all liquid.
      {"superheated", {{LIQUID1, kBenzeneID, 0.5}, {LIQUID1, kTolueneID, 0.5}}, 400.0, 101325.0, 1.0},
      // sum z K <= 1: all liquid, from all vapour.
      {"subcooled", {{VAPOR, kBenzeneID, 0.5}, {VAPOR, kTolueneID, 0.5}}, 340.0, 101325.0, 0.0},
      // Above its critical temperature at any pressure.
      {"supercritical nitrogen", {{LIQUID1, kNitrogenID, 0.3}, {LIQUID2, kNitrogenID, 0.1}}, 300.0, 5e7, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contents contents = makeContents(c.amounts, c.t);
    const Contents before = contents;
    // Each case starts in the phase it must leave, or in liquid for the gas, so a flash that did
    // nothing would not pass.
    ASSERT_FALSE(contents.flash(c.t, c.p));
    EXPECT_DOUBLE_EQ(contents.getPhaseFraction(VAPOR), c.vaporFraction);
    expectConserved(before, contents);
  }
}

TEST_F(ContentsEquilibriumTest, NonVolatilesSolidsAndCellsStayWhereTheyWere) {
  // The non-volatile is placed in both liquids and in the vapour, so the test would notice it
  // condensing as well as evaporating. Its share in each phase must stay put while benzene moves
  // around it.
  Contents contents = makeContents({{LIQUID1, kNonVolatileID, 1.0},
                                    {LIQUID2, kNonVolatileID, 0.1},
                                    {VAPOR, kNonVolatileID, 0.2},
                                    {LIQUID1, kBenzeneID, 0.6},
                                    {SOLID, kSodiumChlorideID, 0.4},
                                    {CELL1, kWaterID, 0.05},
                                    {CELL2, kWaterID, 0.03}},
                                   360.0);
  Array<SizeDistributionElement> sizes;
  sizes.add({1e-6, 1e-5, 0.25});
  sizes.add({1e-5, 1e-4, 0.75});
  contents.setPhaseSizeDistribution(SOLID, sizes);
  const Contents before = contents;

  ASSERT_FALSE(contents.flash(400.0, 101325.0));
  EXPECT_NEAR(molesIn(contents, LIQUID1, kNonVolatileID), 1.0, 1e-12);
  EXPECT_NEAR(molesIn(contents, LIQUID2, kNonVolatileID), 0.1, 1e-12);
  EXPECT_NEAR(molesIn(contents, VAPOR, kNonVolatileID), 0.2, 1e-12);
  EXPECT_NEAR(molesIn(contents, SOLID, kSodiumChlorideID), 0.4, 1e-12);
  EXPECT_NEAR(molesIn(contents, CELL1, kWaterID), 0.05, 1e-12);
  EXPECT_NEAR(molesIn(contents, CELL2, kWaterID), 0.03, 1e-12);
  // Benzene boils off above its boiling point at 1 atm and low partial pressure.
  EXPECT_NEAR(molesIn(contents, VAPOR, kBenzeneID), 0.6, 1e-12);
  // The size distribution belongs to the solid phase and must survive the rebuilding of the fluid
  // phases, with its elements in the same order.
  const Array<SizeDistributionElement> kept = contents.getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(kept.getCount(), 2);
  EXPECT_NEAR(kept[0].fraction, 0.25, 1e-12);
  EXPECT_NEAR(kept[1].fraction, 0.75, 1e-12);
  expectConserved(before, contents);
}

// Newton on sum x - 1 from 0.5 may head for the trivial root at 0 when the feed is nearly
// all vapour; the split found must be the equilibrium one.
TEST_F(ContentsEquilibriumTest, NearlyAllVapourFeedFindsItsSplitNotAllLiquid) {
  const double t = 362.0, p = 101325.0;
  Contents contents = makeContents({{LIQUID1, kBenzeneID, 0.8}, {LIQUID1, kTolueneID, 0.2}}, t);
  const Contents before = contents;
  ASSERT_FALSE(contents.flash(t, p));
  const double beta = contents.getPhaseFraction(VAPOR);
  EXPECT_GT(beta, 0.5);
  EXPECT_LT(beta, 1.0);
  // Testing y = K x for both components proves equilibrium without a precomputed answer, and the
  // bounds on beta above exclude the single-phase results.
  for (long id : {kBenzeneID, kTolueneID}) {
    const PureComponent c(id);
    EXPECT_NEAR(contents.getMoleFractionInPhase(VAPOR, c), k(id, t, p) * contents.getMoleFractionInPhase(LIQUID1, c),
                1e-7);
  }
  expectConserved(before, contents);
}

TEST_F(ContentsEquilibriumTest, AFlashThatCannotBeSolvedLeavesTheContentsExactlyAsTheyWere) {
  Contents contents = makeContents({{LIQUID1, kBenzeneID, 0.5}, {VAPOR, kTolueneID, 0.5}}, 350.0);
  contents.setMeasuredProperties(10.0, 0.0, 0.0);
  const Contents before = contents;
  // Zero, negative and 1e35, the value used for "not given", are all refused as pressures. The
  // contents are not restored between rounds, so a change made by one failure would show up in the
  // next as well.
  for (double p : {0.0, -5.0, 1e35}) {
    EXPECT_TRUE(contents.flash(350.0, p)) << p;
    expectSameContents(contents, before);
    EXPECT_EQ(contents.getMeasuredDensity(), 10.0);
  }
  // A temperature of 0 K is refused in the same way as a bad pressure.
  EXPECT_TRUE(contents.flash(0.0, 101325.0));
  expectSameContents(contents, before);
}

// Three liquids whose vapour pressures are 0.25, 2 and 1 Pa, flashed at 1 Pa (K = 0.25, 2, 1)
// from the feed 25 : 108 : 123: the feed lies between its bubble and dew points, and the
// slope of the split function at the starting vapour fraction 0.5 is exactly 0 (0.1875 -
// 0.1875 + 0), so no Newton step can be taken. Every number is a binary fraction, so the
// slope comes out exactly 0.
TEST_F(ContentsEquilibriumTest, AFlashWhoseSolverFailsLeavesTheContentsExactlyAsTheyWere) {
  test::ComponentLibrary library;
  const long ids[] = {30101, 30102, 30103};
  // The amounts add up to 256, so the mole fractions are exact in binary. Sum z K = 345.25 / 256
  // and sum z / K = 277 / 256 both exceed 1, which puts the feed between its bubble and dew points
  // and makes the solver run.
  const double pressures[] = {0.25, 2.0, 1.0}, kmol[] = {25.0, 108.0, 123.0};
  std::vector<test::PhaseAmount> amounts;
  for (int i = 0; i < 3; ++i) {
    PureComponentData d = test::constantCpLiquidData();
    d.materialID = d.constantsMaterialID = ids[i];
    d.vaporPressure = test::siBlock({0.0}, 1e35, 1e35);
    d.vaporPressure.value.scale = pressures[i];  // ln P = 0 in units of that many Pa
    library.add(d);
    amounts.push_back({LIQUID1, ids[i], kmol[i]});
  }
  Contents contents = makeContents(amounts, 300.0);
  for (int i = 0; i < 3; ++i) {
    // These are checks on the premise: if a pressure or an amount were off by even one rounding
    // step, the slope would not be exactly 0 and the flash might succeed.
    ASSERT_EQ(PureComponent(ids[i]).getVaporPressure(300.0), pressures[i]);
    ASSERT_EQ(contents.getComponentMolesInPhase(LIQUID1, PureComponent(ids[i])), kmol[i]);
  }
  contents.setMeasuredProperties(10.0, 0.0, 0.0);
  const Contents before = contents;
  EXPECT_TRUE(contents.flash(300.0, 1.0));
  expectSameContents(contents, before);
  EXPECT_EQ(contents.getMeasuredDensity(), 10.0);
}

// Calls the solver directly with feed fractions, K values and a result passed by reference. It
// returns true on success, the opposite sense to flash.
TEST(RaoultSplitTest, SolvesTheSplitAndFailsOnAZeroSlope) {
  double beta = 0.0;
  // Nearly all vapour: the plain Newton step from 0.5 runs to the trivial root at 0.
  ASSERT_TRUE(
      solveVaporFraction({0.038275544111857296, 0.9617244558881427}, {0.03014530949452179, 10.775891496738835}, beta));
  // At 0.5 the liquid fractions add up to about 0.24, and an unguarded Newton step on sum x - 1
  // would land near -5.3, far outside the range 0 to 1. The solver has to come back from there to
  // a root close to 1.
  EXPECT_NEAR(beta, 0.9877017594281254, 1e-7);
  // f'(0.5) = (8/9) z1 - (4/9) z2 = 0 exactly: no Newton step can be taken.
  EXPECT_FALSE(solveVaporFraction({1.0 / 3.0, 2.0 / 3.0}, {0.5, 2.0}, beta));
}

TEST_F(ContentsEquilibriumTest, LiquidComponentsListLiquidsThenVapourOnce) {
  Contents contents = makeContents({{LIQUID1, kBenzeneID, 0.2},
                                    {LIQUID1, kTolueneID, 0.8},
                                    {LIQUID2, kWaterID, 0.3},
                                    {LIQUID2, kBenzeneID, 0.7},
                                    {VAPOR, kNitrogenID, 0.1},
                                    {VAPOR, kWaterID, 0.1},
                                    {SOLID, kSodiumChlorideID, 1.0}});
  Array<PureComponent> components;
  components.add(PureComponent(kOxygenID));  // replaced
  Array<double> fractions;
  fractions.add(-1.0);  // appended to
  contents.collectLiquidComponents(components, fractions);
  // The earlier oxygen entry is gone. Benzene and water occur in two phases but are listed once,
  // at their first place in the order LIQUID1, LIQUID2, VAPOR, and the solid is left out.
  ASSERT_EQ(components.getCount(), 4);
  EXPECT_EQ(components[0].getComponentID(), kBenzeneID);
  EXPECT_EQ(components[1].getComponentID(), kTolueneID);
  EXPECT_EQ(components[2].getComponentID(), kWaterID);
  EXPECT_EQ(components[3].getComponentID(), kNitrogenID);
  // The old -1 stays at index 0 and three liquid fractions follow it. Nitrogen, found only in the
  // vapour, gets a component but no fraction, so a component's fraction sits one index higher than
  // the component itself.
  ASSERT_EQ(fractions.getCount(), 4);
  EXPECT_NEAR(fractions[1], 0.7, 1e-12);  // benzene: the larger of 0.2 and 0.7
  EXPECT_NEAR(fractions[2], 0.8, 1e-12);
  // Water keeps its LIQUID2 fraction of 0.3 although half of the vapour is water: vapour fractions
  // do not enter the comparison.
  EXPECT_NEAR(fractions[3], 0.3, 1e-12);
}

// ---------------------------------------------------------------- closed vessel

TEST_F(ContentsEquilibriumTest, ClosedVesselPressureOfAGas) {
  FakeEquipmentUnit unit(1.0);
  Contents contents = makeContents({{VAPOR, kNitrogenID, 0.04}}, 300.0);
  contents.setEquipmentUnit(&unit);
  const Contents before = contents;
  Contents out;
  // Starting at -1, a value that is no expected result, shows that the call really writes the
  // status.
  int status = -1;
  contents.findClosedVesselPressure(out, 0.0, &status);
  EXPECT_EQ(status, 0);
  // With no liquid the whole 1 m3 is free: 0.04 * 8314.4 * 300 / 1 = 99772.8 Pa.
  EXPECT_NEAR(out.getPressure(), 99772.8, 0.05);
  EXPECT_NEAR(contents.getVolumeResidual(99772.8, 1.0), 0.0, 1e-9);
  expectConserved(before, out);
}

TEST_F(ContentsEquilibriumTest, ClosedVesselPressureBalancesVapourAndLiquid) {
  FakeEquipmentUnit unit(1.0);
  Contents contents =
      makeContents({{LIQUID1, kBenzeneID, 4.0}, {LIQUID1, kTolueneID, 4.0}, {VAPOR, kNitrogenID, 0.02}}, 368.15);
  contents.setEquipmentUnit(&unit);
  const Contents before = contents;
  Contents out;
  int status = -1;
  contents.findClosedVesselPressure(out, 0.0, &status);
  ASSERT_EQ(status, 0);
  // Pressure, liquid volume and split depend on one another here, so the test checks the
  // conditions that a solution must meet instead of a fixed number.
  const double p = out.getPressure();
  // The vapour fills the free volume at P, and each volatile is at its Raoult equilibrium.
  EXPECT_NEAR(out.getVolumeResidual(p, 1.0), 0.0, 1e-9);
  for (long id : {kBenzeneID, kTolueneID}) {
    const PureComponent c(id);
    EXPECT_NEAR(out.getMoleFractionInPhase(VAPOR, c) / out.getMoleFractionInPhase(LIQUID1, c), k(id, 368.15, p), 1e-6);
  }
  expectConserved(before, out);
}

TEST_F(ContentsEquilibriumTest, ClosedVesselWithoutAPressureThatFitsGivesStatus2AndTheUnflashedCopy) {
  FakeEquipmentUnit unit(1.0);
  // 10 kmol at 8 kmol/m3 in 1 m3.
  Contents contents = makeContents({{LIQUID1, kNonVolatileID, 10.0}, {VAPOR, kBenzeneID, 0.01}}, 350.0);
  contents.setEquipmentUnit(&unit);
  const Contents before = contents;
  Contents out;
  int status = -1;
  contents.findClosedVesselPressure(out, 0.0, &status);
  EXPECT_EQ(status, 2);
  // Even without a solution the output is filled, with a copy of the contents as they were before
  // any flash.
  expectSameContents(out, before);

  Contents unheld = makeContents({{VAPOR, kNitrogenID, 0.04}}, 300.0);
  // Contents that are in no equipment unit have no volume to fill, which gives the same status.
  unheld.findClosedVesselPressure(out, 0.0, &status);
  EXPECT_EQ(status, 2);
}

TEST_F(ContentsEquilibriumTest, ClosedVesselOfAPackedColumn) {
  struct Case {
    const char* name;
    double fillFactor;
    double volume;
  };
  // With a fill factor of 0.5 the 1 m3 counts as 1 / 0.5 = 2 m3 and the pressure is 49886.4 Pa. A
  // factor of 0 cannot be divided by, so the capacity of 1 m3 is used and gives 99772.8 Pa.
  for (const Case& c : {Case{"packed volume", 0.5, 2.0}, Case{"no fill factor: the capacity", 0.0, 1.0}}) {
    SCOPED_TRACE(c.name);
    FakeEquipmentUnit column(1.0);
    column.className = "Column - Chromatography";
    column.classId = 1134;  // known by its name, not its number
    column.fillFactor = c.fillFactor;
    Contents contents = makeContents({{VAPOR, kNitrogenID, 0.04}}, 300.0);
    contents.setEquipmentUnit(&column);
    Contents out;
    int status = -1;
    contents.findClosedVesselPressure(out, 0.0, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(out.getPressure(), 0.04 * R * 300.0 / c.volume, 0.05);
  }
}

// A closed 1 m3 vessel of the demo materials, holding no gas but what its contents give off.
class ClosedVesselOnDemoMaterialsTest : public ::testing::Test {
 protected:
  // A default pressure of 0 marks the unit as closed, so equilibrate searches for the vessel's own
  // pressure instead of venting to a setting.
  ClosedVesselOnDemoMaterialsTest() { vessel.defaultPressure = 0; }
  // Pressure after equilibration, with the status and the balance checked.
  double equilibrated(Contents& contents) {
    // The vessel is a member of the fixture and so outlives the contents of each test, which refer
    // to it by pointer.
    contents.setEquipmentUnit(&vessel);
    const Contents before = contents;
    int status = -1;
    contents.equilibrate(0.0, &status, 0.0);
    EXPECT_EQ(status, 0);
    expectConserved(before, contents);
    return contents.getPressure();
  }

  // The order of these members matters: the path initializer creates the database inside dir, and
  // source then opens it. Destruction runs in reverse, so source goes before the directory object.
  test::TempDir dir;
  std::string path = test::makeDatabase(dir.file("materials.db"), "materials", test::demoMaterialsSql());
  test::DatabaseComponents source{path};
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, kAmbientT},
                                          {OperationDefaultsTable::kAmbientPressureId, kAmbientP}}};
  FakeEquipmentUnit vessel{1.0, "R-101"};
};

// Half the vessel of liquid water (0.5 m3 at its saturated density): the liquid stands at its
// vapour pressure under the vapour that fills the rest. IAPWS saturation tables.
TEST_F(ClosedVesselOnDemoMaterialsTest, PureWaterStandsAtItsVapourPressure) {
  struct Case {
    double t, liquidKgPerM3, saturationPa;
  };
  for (const Case& c : {Case{353.15, 971.77, 47416.0}, Case{373.15, 958.35, 101418.0}, Case{423.15, 917.01, 476160.0}}) {
    SCOPED_TRACE(c.t);
    // Converts half a cubic metre to kmol: at 353.15 K, 0.5 * 971.77 / 18.01528 is about 26.97.
    Contents water = makeContents({{LIQUID1, kWaterID, 0.5 * c.liquidKgPerM3 / 18.01528}}, c.t);
    const double p = equilibrated(water);
    EXPECT_NEAR(p, c.saturationPa, 0.01 * c.saturationPa);
    // The second comparison uses the component's own vapour pressure, which separates an error in
    // the search from an error in the material data.
    EXPECT_NEAR(p, PureComponent(kWaterID).getVaporPressure(c.t), 0.01 * c.saturationPa);
    EXPECT_GT(water.getPhaseMoles(VAPOR), 0.0);
    // Very little water is needed to fill the free half: at 423.15 K about 0.068 kmol out of
    // 25.45, so more than 99 % stays liquid.
    EXPECT_GT(water.getPhaseMoles(LIQUID1), 0.99 * water.getMoles());
    EXPECT_NEAR(water.getVolumeResidual(p, 1.0), 0.0, 1e-9);
  }
}

// Where more than one component evaporates, or a gas above its critical temperature shares
// the vapour, the equilibrium search keeps its answers (pinned before the pure-component case
// was mended).
TEST_F(ClosedVesselOnDemoMaterialsTest, MixturesAndVesselsWithAGasKeepTheirAnswers) {
  struct Case {
    const char* name;
    std::vector<test::PhaseAmount> amounts;
    double t, pressure;
  };
  const std::vector<Case> cases{
      {"benzene and toluene", {{LIQUID1, kBenzeneID, 4.0}, {LIQUID1, kTolueneID, 4.0}}, 368.15, 110048.623},
      {"water under nitrogen", {{LIQUID1, kWaterID, 0.5 * 958.35 / 18.01528}, {VAPOR, kNitrogenID, 0.02}}, 373.15,
       225739.362},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Contents contents = makeContents(c.amounts, c.t);
    // The narrow tolerance makes this a check for unchanged answers. The nitrogen case is also
    // plausible by hand: 0.02 kmol in about 0.5 m3 at 373.15 K gives some 124100 Pa, which added
    // to water's vapour pressure of about 101400 Pa comes close to the pinned value.
    EXPECT_NEAR(equilibrated(contents), c.pressure, 1e-6 * c.pressure);
  }
}

// ---------------------------------------------------------------- vent

class VentTest : public ContentsEquilibriumTest {
 protected:
  // Sets the pressure that vent aims for when a call gives no target of its own.
  VentTest() { unit.pressureSetting = kAmbientP; }
  // Nitrogen over a non-volatile liquid of 0.0125 m3 at 300 K, at time 1000 s.
  Contents held(double nitrogen, double liquid = 0.1) {
    Contents c = makeContents({{LIQUID1, kNonVolatileID, liquid}, {VAPOR, kNitrogenID, nitrogen}}, 300.0);
    c.setTime(1000.0);
    c.setEquipmentUnit(&unit);
    return c;
  }
  FakeEquipmentUnit unit{1.0, "R-101"};
};

TEST_F(VentTest, OverPressureVentsDownToTheTarget) {
  // A target of 0 or not given is the unit's setting.
  for (double target : {0.0, 1e35, kAmbientP}) {
    SCOPED_TRACE(target);
    Contents contents = held(0.08);
    contents.setMeasuredProperties(9.0, 0.002, 1.5e5);
    const Contents before = contents;
    const double freeGas = contents.getFreeGasVolume();
    // The free volume holds 0.9875 * 101325 / (8314.4 * 300) = 0.0401 kmol at the target, so about
    // 0.0399 of the 0.08 kmol must go.
    const double leaves = 0.08 - freeGas * kAmbientP / R / 300.0;

    const Stream vent = contents.vent(600.0, target);
    EXPECT_NEAR(vent.getTotalMoles(), leaves, 1e-12);
    EXPECT_NEAR(contents.getPressure(), kAmbientP, 1e-6 * kAmbientP);
    EXPECT_EQ(vent.getDescription(), "Vent stream from R-101.");
    EXPECT_EQ(vent.getStreamCategoryID(), -5);
    EXPECT_EQ(vent.getIconLocation(), "1-Top");
    EXPECT_EQ(vent.getFromUnit(), &unit);
    EXPECT_EQ(vent.getToUnit(), nullptr);
    // The vent ends at the contents' time and reaches back by its duration: 1000 - 600 = 400 s.
    EXPECT_DOUBLE_EQ(vent.getStartTime(), 400.0);
    EXPECT_DOUBLE_EQ(vent.getEndTime(), 1000.0);
    EXPECT_DOUBLE_EQ(vent.getPressure(), kAmbientP);
    EXPECT_DOUBLE_EQ(vent.getTemperature(), 300.0);
    EXPECT_DOUBLE_EQ(vent.getPhaseFraction(VAPOR), 1.0);
    // Venting leaves the measured properties alone, unlike a successful flash.
    EXPECT_EQ(contents.getMeasuredDensity(), 9.0);
    EXPECT_EQ(contents.getMeasuredHeatCapacity(), 1.5e5);
    expectConserved(before, contents, {&vent});
  }
}

TEST_F(VentTest, AnOverPressureVentWithoutDurationTimesItselfByTheVentFlow) {
  for (double duration : {0.0, -1.0, 1e35}) {
    SCOPED_TRACE(duration);
    Contents contents = held(0.08);
    const Contents before = contents;
    const double leaves = 0.08 - contents.getFreeGasVolume() * kAmbientP / R / 300.0;
    const Stream vent = contents.vent(duration, 90000.0);
    // The duration is the volume of the vented gas at 300 K and ambient pressure, divided by the
    // vent flow, even though the target is 90 kPa. About 0.0444 kmol takes up 1.092 m3, which at
    // 0.05 m3/s lasts some 21.8 s.
    const double expected = 300.0 * vent.getTotalMoles() * R / kAmbientP / kVentFlow;
    EXPECT_NEAR(vent.getEndTime() - vent.getStartTime(), expected, 1e-9);
    EXPECT_GT(vent.getTotalMoles(), leaves);  // to 90 kPa, below ambient
    EXPECT_NEAR(contents.getPressure(), 90000.0, 1e-6 * 90000.0);
    expectConserved(before, contents, {&vent});
  }
}

TEST_F(VentTest, AnOverPressureVentThatCannotBeTimedMovesNothing) {
  // Without a vent flow no duration can be derived, and the vent is then refused as a whole,
  // giving an empty stream instead of one with an unknown time.
  defaults.set(22, 0.0);
  Contents contents = held(0.08);
  const Contents before = contents;
  const Stream vent = contents.vent(0.0, 0.0);
  EXPECT_EQ(vent.getTotalMoles(), 0.0);
  EXPECT_EQ(vent.getDescription(), "");
  expectSameContents(contents, before);
}

TEST_F(VentTest, UnderPressureDrawsInTheHeadspaceGasOrAir) {
  struct Case {
    const char* name;
    long headspace;
    double nitrogen;
    std::vector<long> gas;
  };
  const std::vector<Case> cases{{"air into vapour", 0, 0.02, {kOxygenID, kNitrogenID}},
                                {"air into a gas space without vapour", 0, 0.0, {kOxygenID, kNitrogenID}},
                                {"the unit's gas", kEthaneID, 0.02, {kEthaneID}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An id of 0 stands for air, which enters as oxygen and nitrogen; any other id here names the
    // single gas to draw in.
    unit.headspaceGasId = c.headspace;
    Contents contents = held(c.nitrogen);
    const Contents before = contents;
    const double freeGas = contents.getFreeGasVolume();
    // A gas space without vapour counts as a vacuum, so the amount drawn in fills the whole free
    // volume.
    const double pressure = c.nitrogen > 0 ? contents.getPressure() : 0.0;
    const Stream in = contents.vent(600.0, 0.0);
    // Holding 0.02 kmol the vessel stands at about 50518 Pa, and reaching 101325 Pa takes another
    // 0.0201 kmol.
    EXPECT_NEAR(in.getTotalMoles(), (kAmbientP - pressure) * freeGas / R / 300.0, 1e-12);
    EXPECT_NEAR(contents.getPressure(), kAmbientP, 1e-6 * kAmbientP);
    EXPECT_EQ(in.getDescription(), "Vent stream to R-101.");
    EXPECT_EQ(in.getStreamCategoryID(), -5);
    EXPECT_EQ(in.getIconLocation(), "1-Top");
    EXPECT_EQ(in.getToUnit(), &unit);
    EXPECT_EQ(in.getFromUnit(), nullptr);
    // The incoming gas carries the ambient temperature, but the amount is worked out at the 300 K
    // of the contents, and mixing does not change that temperature.
    EXPECT_DOUBLE_EQ(in.getTemperature(), kAmbientT);
    EXPECT_DOUBLE_EQ(contents.getTemperature(), 300.0);
    Array<long> ids;
    in.getIDsOfComponentsInPhase(ids, VAPOR);
    ASSERT_EQ(ids.getCount(), static_cast<int>(c.gas.size()));
    for (long id : c.gas) EXPECT_TRUE(ids.contains(id)) << id;
    expectConserved(before, contents, {}, {&in});
  }
}

TEST_F(VentTest, ReactionComponentsInTheVapourMarkTheVent) {
  unit.reactionComponentIds.add(kNitrogenID);
  Contents contents = held(0.08);
  const Contents before = contents;
  const Stream vent = contents.vent(600.0, 0.0);
  // The category is 0 instead of -5 once the vented vapour contains one of the unit's reaction
  // components; the amount still follows the ordinary rule.
  EXPECT_EQ(vent.getStreamCategoryID(), 0);
  EXPECT_EQ(vent.getIconLocation(), "1-Top");
  EXPECT_GT(vent.getTotalMoles(), 0.0);
  expectConserved(before, contents, {&vent});
}

TEST_F(VentTest, ALiquidFullVesselLosesAllItsVapour) {
  // 8 kmol at 8 kmol/m3 fill the 1 m3 vessel.
  Contents contents = held(0.01, 8.0);
  // The branch under test depends on a free volume of exactly 0, so the test stops here if the
  // liquid does not fill the vessel.
  ASSERT_EQ(contents.getFreeGasVolume(), 0.0);
  const Contents before = contents;
  const Stream vent = contents.vent(60.0, 0.0);
  EXPECT_NEAR(vent.getTotalMoles(), 0.01, 1e-12);
  EXPECT_EQ(contents.getPhaseMoles(VAPOR), 0.0);
  // With no vapour left there is no gas law to give a pressure, and the contents take the target
  // pressure.
  EXPECT_DOUBLE_EQ(contents.getPressure(), kAmbientP);
  EXPECT_EQ(vent.getDescription(), "Vent stream from R-101.");
  EXPECT_EQ(vent.getStreamCategoryID(), -5);
  expectConserved(before, contents, {&vent});

  // Over no time nothing leaves.
  Contents still = held(0.01, 8.0);
  // The vent flow is set in the defaults, but a full vessel does not derive a duration from it as
  // an ordinary over-pressure vent does.
  const Stream none = still.vent(0.0, 0.0);
  EXPECT_EQ(none.getTotalMoles(), 0.0);
  EXPECT_NEAR(molesIn(still, VAPOR, kNitrogenID), 0.01, 1e-15);
}

TEST_F(VentTest, NothingMovesWhereNoVentApplies) {
  struct Case {
    const char* name;
    // The inventory names appear in different letter cases across these tests, so they have to be
    // recognised whatever the case.
    std::string className;
    int defaultPressure;
    double nitrogen, liquid;
    double target;  // 0: the unit's setting; -1: within 1e-4 Pa of the contents' pressure
  };
  const std::vector<Case> cases{
      {"inventory location", "inventory location", 1, 0.08, 0.1, 0.0},
      {"vapour inventory location", "INVENTORY LOCATION - VAPOR", 1, 0.08, 0.1, 0.0},
      {"unit keeps its own pressure", "Reactor", 0, 0.08, 0.1, 0.0},
      {"over-full without vapour", "Reactor", 1, 0.0, 10.0, 0.0},
      {"at the target", "Reactor", 1, 0.04, 0.1, -1.0},
      {"below vacuum", "Reactor", 1, 0.08, 0.1, -5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unit.className = c.className;
    unit.defaultPressure = c.defaultPressure;
    Contents contents = held(c.nitrogen, c.liquid);
    // The contents stand at about 101035 Pa, which depends on the free volume and so is read back
    // here. Half the allowed difference is added; with the unit's setting as target, some 290 Pa
    // higher, gas would be drawn in.
    const double target = c.target == -1.0 ? contents.getPressure() + 5e-5 : c.target;
    const Contents before = contents;
    const Stream vent = contents.vent(600.0, target);
    EXPECT_EQ(vent.getTotalMoles(), 0.0);
    EXPECT_EQ(vent.getDescription(), "");
    EXPECT_EQ(vent.getPureComponentList().getCount(), 0);
    expectConserved(before, contents);
    for (PHASE p : kAllPhases) EXPECT_EQ(contents.getPhaseMoles(p), before.getPhaseMoles(p));
  }
  Contents unheld = makeContents({{VAPOR, kNitrogenID, 0.08}});
  EXPECT_EQ(unheld.vent(600.0, 0.0).getTotalMoles(), 0.0);
}

TEST_F(VentTest, AnEquipmentUnitGivesItsSettingAndGas) {
  // The unit takes its defaults from the project: the shipped ambient 1 atm and headspace
  // gas 0 (air).
  test::ProjectFixture project;
  test::FreshDefaults fresh;
  // The project has to be connected before the vessel is built and given its setting, because the
  // vessel looks up its defaults there.
  project.connect();
  test::TestEquipmentUnit vessel("Reactor", "Batch");
  vessel.addNumeric("Capacity", 1.0);
  vessel.setPressureSetting(0.0);  // takes the ambient pressure
  Contents contents = makeContents({{VAPOR, kNitrogenID, 0.02}}, 300.0);
  contents.setEquipmentUnit(&vessel);
  const Contents before = contents;
  const Stream in = contents.vent(600.0, 0.0);
  // The setting of 0 now reads back as the ambient pressure, which is the target that the vent
  // used.
  EXPECT_DOUBLE_EQ(vessel.getPressureSetting(), kAmbientP);
  EXPECT_NEAR(contents.getPressure(), kAmbientP, 1e-6 * kAmbientP);
  Array<long> ids;
  in.getIDsOfComponentsInPhase(ids, VAPOR);
  EXPECT_TRUE(ids.contains(kOxygenID));
  expectConserved(before, contents, {}, {&in});

  vessel.addReactionComponentId(kOxygenID);
  // Together 0.08 kmol in 1 m3 at 300 K gives about 199546 Pa, so gas leaves this time, and the
  // oxygen in it is now a reaction component.
  Contents over = makeContents({{VAPOR, kNitrogenID, 0.02}, {VAPOR, kOxygenID, 0.06}}, 300.0);
  over.setEquipmentUnit(&vessel);
  EXPECT_EQ(over.vent(600.0, 0.0).getStreamCategoryID(), 0);
}

// ---------------------------------------------------------------- equilibrate

TEST_F(VentTest, EquilibrateFlashesAndVentsAnOpenUnit) {
  Contents contents =
      makeContents({{LIQUID1, kBenzeneID, 2.0}, {LIQUID1, kTolueneID, 2.0}, {VAPOR, kNitrogenID, 0.01}}, 368.15);
  contents.setEquipmentUnit(&unit);
  contents.setTime(500.0);
  const Contents before = contents;
  int status = -1;
  // equilibrate changes the contents in place and returns the vent stream, whereas flashAndVent
  // below writes its result to a separate object.
  const Stream vent = contents.equilibrate(300.0, &status, 0.0);
  EXPECT_EQ(status, 0);
  EXPECT_GT(vent.getTotalMoles(), 0.0);
  EXPECT_EQ(vent.getDescription(), "Vent stream from R-101.");
  EXPECT_NEAR(contents.getPressure(), kAmbientP, 1e-6 * kAmbientP);
  EXPECT_DOUBLE_EQ(vent.getStartTime(), 200.0);
  expectConserved(before, contents, {&vent});

  // The same by hand: flash at the ambient pressure, then vent to the setting.
  Contents byHand = before;
  Contents out;
  int flashStatus = -1;
  const Stream same = byHand.flashAndVent(out, 300.0, &flashStatus, 0.0);
  EXPECT_EQ(flashStatus, 0);
  EXPECT_NEAR(same.getTotalMoles(), vent.getTotalMoles(), 1e-12);
  EXPECT_NEAR(out.getPhaseMoles(VAPOR), contents.getPhaseMoles(VAPOR), 1e-12);
}

TEST_F(VentTest, EquilibrateInAClosedUnitTakesTheClosedVesselPressure) {
  // Closes the unit that the fixture otherwise leaves open to its pressure setting.
  unit.defaultPressure = 0;
  Contents contents =
      makeContents({{LIQUID1, kBenzeneID, 4.0}, {LIQUID1, kTolueneID, 4.0}, {VAPOR, kNitrogenID, 0.02}}, 368.15);
  contents.setEquipmentUnit(&unit);
  const Contents before = contents;
  Contents expected;
  int expectedStatus = -1;
  // Runs the search on a temporary copy, so that the snapshot stays untouched for the balance at
  // the end.
  Contents(before).findClosedVesselPressure(expected, 0.0, &expectedStatus);

  int status = -1;
  const Stream vent = contents.equilibrate(300.0, &status, 0.0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(vent.getTotalMoles(), 0.0);
  EXPECT_EQ(vent.getDescription(), "");
  // Nothing was vented, so the pressure may stay above the unit's setting; an open unit would have
  // been brought down to it.
  EXPECT_GT(contents.getPressure(), kAmbientP);  // benzene and toluene near their boiling points plus nitrogen
  EXPECT_NEAR(contents.getPressure(), expected.getPressure(), 1e-6);
  expectConserved(before, contents);
}

TEST_F(VentTest, EquilibrateLeavesInventoryAndDryContentsAlone) {
  struct Case {
    const char* name;
    std::string className;
    std::vector<test::PhaseAmount> amounts;
  };
  const std::vector<Case> cases{
      {"vapour inventory", "Inventory Location - Vapor", {{LIQUID1, kBenzeneID, 1.0}, {VAPOR, kNitrogenID, 0.08}}},
      {"no fluid", "Reactor", {{SOLID, kSodiumChlorideID, 1.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unit.className = c.className;
    Contents contents = makeContents(c.amounts, 368.15);
    contents.setEquipmentUnit(&unit);
    const Contents before = contents;
    int status = 7;
    const Stream vent = contents.equilibrate(300.0, &status, 0.0);
    // The status keeps the caller's 7: when equilibrate has nothing to do it returns without
    // writing it, so callers must initialise the variable themselves.
    EXPECT_EQ(status, 7);
    EXPECT_EQ(vent.getTotalMoles(), 0.0);
    expectSameContents(contents, before);
  }
}

}  // namespace
}  // namespace bw
