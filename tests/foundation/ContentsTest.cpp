/*
 * Checks how Contents, an amount of material spread over phases, keeps moles, mass, volume,
 * pressure and temperature consistent as it is set, scaled, added, subtracted, heated and printed.
 * The fixture supplies a component library and fixed ambient defaults, and makeContents builds the
 * operands from lists of phase, component id and kmol. Fake equipment units lend a volume, from
 * which the free gas volume and then the pressure follow. Edge values such as zero, negatives,
 * 1e35 and amounts near 1e-9 kmol recur, because they decide whether a call is ignored, empties
 * the contents or keeps the old value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::componentTotals;
using test::expectBalance;
using test::FakeEquipmentUnit;
using test::kBenzeneID;
using test::kConstantCpLiquidID;
using test::kNitrogenID;
using test::kSodiumChlorideID;
using test::kTolueneID;
using test::makeContents;

constexpr double kAmbientT = 293.15;   // default 42 of the fixture, K
constexpr double kAmbientP = 101000.0;  // default 43 of the fixture, Pa

class ContentsTest : public ::testing::Test {
 protected:
  ContentsTest() { library.add(test::constantCpLiquidData()); }

  // Members are built in the order written, so the library and the defaults are in place before
  // the PureComponent members, and the constructor body adds the extra liquid last. Keep the
  // library first when adding members.
  test::ComponentLibrary library{true};
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, kAmbientT},
                                          {OperationDefaultsTable::kAmbientPressureId, kAmbientP}}};
  const PureComponent benzene{kBenzeneID}, toluene{kTolueneID}, nitrogen{kNitrogenID};
};

TEST_F(ContentsTest, AmountSettersKeepTheInvariants) {
  Contents c = makeContents({{LIQUID1, kBenzeneID, 2.0}});
  EXPECT_DOUBLE_EQ(c.getMoles(), 2.0);
  EXPECT_DOUBLE_EQ(c.getMass(), 2.0 * benzene.getMolecularWeight());
  // The density here is molar: the volume is kmol divided by density, not mass divided by density.
  EXPECT_NEAR(c.getVolume(), 2.0 / c.getDensity(), 1e-15);

  // Too small, the 1e35 marker, negative and zero all end the same way: amount, mass and volume
  // are exactly 0 and the component list is emptied too, so no component lingers with a zero
  // amount.
  for (double n : {1e-10, 1e35, -1.0, 0.0}) {
    Contents emptied = c;
    emptied.setMoles(n);
    EXPECT_EQ(emptied.getMoles(), 0.0) << n;
    EXPECT_EQ(emptied.getMass(), 0.0) << n;
    EXPECT_EQ(emptied.getVolume(), 0.0) << n;
    EXPECT_EQ(emptied.getPureComponentList().getCount(), 0) << n;
  }
  for (double m : {-1.0, 1e35}) {
    Contents emptied = c;
    emptied.setMass(m);
    EXPECT_EQ(emptied.getMoles(), 0.0) << m;
  }
  Contents byMass = c;
  // 78.11184 is the mass of 1 kmol of benzene, so the 2 kmol copy must come down to 1 kmol.
  // Halving the volume below reaches the same 1 kmol by way of the density.
  byMass.setMass(78.11184);
  EXPECT_NEAR(byMass.getMoles(), 1.0, 1e-12);
  Contents byVolume = c;
  byVolume.setVolume(c.getVolume() / 2.0);
  EXPECT_NEAR(byVolume.getMoles(), 1.0, 1e-12);

  // Nothing to weigh: no amount follows from a mass.
  Contents nothing;
  nothing.setMass(5.0);
  EXPECT_EQ(nothing.getMoles(), 0.0);
  EXPECT_EQ(nothing.getMass(), 0.0);

  Contents zero = c * 0.0;
  EXPECT_EQ(zero.getMoles(), 0.0);
  EXPECT_EQ(zero.getPureComponentList().getCount(), 0);
  EXPECT_NEAR((c * 1.5).getMoles(), 3.0, 1e-12);
}

// Scaling multiplies the amount, component by component, whatever the volume does: a liquid
// the materials data give neither a molecular weight nor a density has no volume to scale,
// and a vapour held in a vessel rises in pressure, so in density, as its amount grows.
TEST_F(ContentsTest, ScalingMultipliesTheAmountWhereTheVolumeCannotFollow) {
  constexpr long kUnweighedID = 11799;
  PureComponentData unweighed = test::constantCpLiquidData();
  unweighed.materialID = unweighed.constantsMaterialID = kUnweighedID;
  unweighed.name = "Unweighed";
  // With 1e35 as molecular weight and the density put back to its default-constructed value,
  // neither mass nor volume can lead back to an amount. Scaling has to work on the moles
  // themselves.
  unweighed.molecularWeight = 1e35;
  unweighed.liquidDensity = PureComponentData().liquidDensity;
  library.add(unweighed);
  FakeEquipmentUnit vessel(2.0);
  Contents held = makeContents({{VAPOR, kNitrogenID, 0.05}}, 298.15);
  // The unit is passed by pointer, so it has to outlive the contents that refer to it. It is
  // declared before them and is therefore destroyed after them.
  held.setEquipmentUnit(&vessel);
  struct Case {
    const char* what;
    Contents contents;
    PHASE phase;
    long id;
    double kmol;
  };
  const Case cases[] = {{"no density", makeContents({{LIQUID1, kUnweighedID, 2.0}}), LIQUID1, kUnweighedID, 2.0},
                        {"held vapour", held, VAPOR, kNitrogenID, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stops the test if the starting amount is already off, since every expectation below is this
    // amount times a factor, for example 0.05 * 3 = 0.15 kmol.
    ASSERT_NEAR(c.contents.getMoles(), c.kmol, 1e-12);
    for (double factor : {3.0, 0.5}) {
      SCOPED_TRACE(factor);
      const Contents scaled = c.contents * factor;
      EXPECT_NEAR(scaled.getMoles(), c.kmol * factor, 1e-12);
      EXPECT_NEAR(scaled.getComponentMolesInPhase(c.phase, PureComponent(c.id)), c.kmol * factor, 1e-12);
      EXPECT_NEAR(scaled.getMass(), c.contents.getMass() * factor, 1e-12);
    }
    // A negative factor gives empty contents, not a negative amount.
    for (double factor : {0.0, -2.0}) EXPECT_EQ((c.contents * factor).getMoles(), 0.0) << factor;
  }
}

// Rejected values leave the old one in place instead of being clamped: after setTime(10) the four
// calls that follow change nothing, and only the 2.5 is added, giving 12.5. Temperature treats 0
// and 1e35 likewise.
TEST_F(ContentsTest, TimeSettersIgnoreOutOfRangeValues) {
  Contents c;
  c.setTime(10.0);
  c.setTime(-1.0);
  c.setTime(1e35);
  c.addTime(0.0);
  c.addTime(-5.0);
  EXPECT_EQ(c.getTime(), 10.0);
  c.addTime(2.5);
  EXPECT_EQ(c.getTime(), 12.5);
  const double t = c.getTemperature();
  c.setTemperature(0.0);
  c.setTemperature(1e35);
  EXPECT_EQ(c.getTemperature(), t);
}

TEST_F(ContentsTest, TracesBelowTheThresholdStayAndTheThresholdItselfGoes) {
  Contents c = makeContents({{LIQUID1, kBenzeneID, 1.0}});
  Contents withTrace = c;
  withTrace.setMaterialBasis(1.0);
  withTrace.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 5e-10);
  // The trace is given relative to a basis of 1 kmol, so the total must be set to 1 + 5e-10 for
  // the trace to come out as 5e-10 kmol. Setting the total to 1 would scale it down slightly.
  withTrace.setMoles(1.0 + 5e-10);
  EXPECT_NEAR(withTrace.getComponentMolesInPhase(LIQUID1, toluene), 5e-10, 1e-20);

  Contents atThreshold = c;
  atThreshold.setMaterialBasis(1.0);
  atThreshold.addPureComponentToPhaseInMaterial(LIQUID1, toluene, 1e-9);
  // A component of exactly 1e-9 kmol is dropped when the amount is set. The benzene is not scaled
  // up to fill the gap, so the total ends at 1 kmol and not at the 1 + 1e-9 asked for.
  atThreshold.setMoles(1.0 + 1e-9);
  EXPECT_EQ(atThreshold.getComponentMolesInPhase(LIQUID1, toluene), 0.0);
  EXPECT_NEAR(atThreshold.getMoles(), 1.0, 1e-15);
  EXPECT_EQ(atThreshold.getPureComponentList().getCount(), 1);

  // Changes below 1e-9 kmol are not made; removals stop at zero.
  Contents small = c;
  small.addComponentToPhase(LIQUID1, toluene, 5e-10);
  EXPECT_EQ(small.getComponentMoles(toluene), 0.0);
  // Taking 3 kmol from the 1 kmol held stops at zero, and the emptied component leaves the list as
  // well.
  small.addComponentToPhase(LIQUID1, benzene, -3.0);
  EXPECT_EQ(small.getMoles(), 0.0);
  EXPECT_EQ(small.getPureComponentList().getCount(), 0);
}

TEST_F(ContentsTest, PressureFollowsTheVapourInTheFreeGasVolume) {
  FakeEquipmentUnit unit(1.0);
  Contents air(createAir());
  air.setTemperature(298.15);
  air.setMoles(0.0408744);
  air.setEquipmentUnit(&unit);
  EXPECT_NEAR(air.getFreeGasVolume(), 1.0, 1e-15);
  // Ideal gas law, p = nRT/V: 0.0408744 kmol at 298.15 K in 1 m3 is one standard atmosphere within
  // the 1 Pa tolerance.
  EXPECT_NEAR(air.getPressure(), 101325.0, 1.0);

  // Free gas volume within 1e-10 of 0: the default pressure, or unchanged without the flag.
  Contents liquid = makeContents({{LIQUID1, kConstantCpLiquidID, 8.0}, {VAPOR, kNitrogenID, 0.01}});
  // 8 kmol of this liquid fill 1 m3. The unit sizes below are chosen around that volume, so the
  // test stops here if it does not hold.
  ASSERT_NEAR(liquid.getNonVaporVolume(), 1.0, 1e-12);
  for (int flag : {1, 0}) {
    // The unit is larger than the liquid by 5e-11, which is inside the 1e-10 band and so counts as
    // no gas space at all. Dividing by such a volume would give an enormous pressure.
    FakeEquipmentUnit full(liquid.getNonVaporVolume() + 5e-11);
    full.defaultPressure = flag;
    Contents held = liquid;
    // Set before the unit is attached and chosen to differ from the ambient default, so that the
    // result shows whether attaching the unit replaced the pressure (flag 1) or left it alone
    // (flag 0).
    held.setPressure(250000.0);
    held.setEquipmentUnit(&full);
    EXPECT_EQ(held.getFreeGasVolume(), 0.0) << flag;
    EXPECT_EQ(held.getPressure(), flag == 1 ? kAmbientP : 250000.0) << flag;
  }

  // Negative free gas volumes are kept as they are.
  FakeEquipmentUnit small(0.5);
  Contents over = liquid;
  over.setEquipmentUnit(&small);
  // 0.5 of unit volume less 1.0 of liquid. The negative volume is reported unclamped, but the
  // pressure is not computed from it and falls back to the ambient default.
  EXPECT_NEAR(over.getFreeGasVolume(), -0.5, 1e-12);
  EXPECT_EQ(over.getPressure(), kAmbientP);
}

// The bed volume counts only when solids are present and it is not 1e35. Otherwise the capacity is
// divided by the fill factor, 2.0 / 0.5 = 4.0, and a factor of zero or less leaves the capacity of
// 2.0 as it is.
TEST_F(ContentsTest, PackedColumnGasSpaceUsesBedOrCapacityOverFillFactor) {
  struct Case {
    const char* label;
    double bedVolume;
    double fillFactor;
    bool solids;
    double unitVolume;
  };
  const std::vector<Case> cases = {
      {"bed volume with solids", 3.0, 0.5, true, 3.0},
      {"no bed volume yet", 1e35, 0.5, true, 4.0},
      {"no solids", 3.0, 0.5, false, 4.0},
      {"fill factor 0 gives the capacity", 1e35, 0.0, false, 2.0},
      {"negative fill factor gives the capacity", 1e35, -1.0, false, 2.0},
  };
  for (const Case& k : cases) {
    FakeEquipmentUnit column(2.0);
    column.className = "Column - Chromatography";
    column.classId = 1134;  // known by its name, not its number
    column.bedVolume = k.bedVolume;
    column.fillFactor = k.fillFactor;
    Contents c = k.solids ? makeContents({{SOLID, kSodiumChlorideID, 0.8}}) : Contents();
    c.setEquipmentUnit(&column);
    // The solids' own volume still comes off the bed volume, so the expected gas space is 3.0 or
    // 4.0 less what the salt occupies.
    EXPECT_NEAR(c.getFreeGasVolume(), k.unitVolume - c.getNonVaporVolume(), 1e-12) << k.label;
  }
}

TEST_F(ContentsTest, SumMixesTemperaturesByTheHeatBalance) {
  const Contents cold = makeContents({{LIQUID1, kConstantCpLiquidID, 1.0}}, 300.0);
  const Contents hot = makeContents({{LIQUID1, kConstantCpLiquidID, 1.0}}, 350.0);
  const Contents mixed = cold + hot;
  // Equal amounts with the same constant heat capacity meet at the plain mean of 300 and 350.
  EXPECT_NEAR(mixed.getTemperature(), 325.0, 1e-6);
  EXPECT_NEAR(mixed.getMoles(), 2.0, 1e-12);

  Contents noBalance = cold;
  // Switched off on the left operand, which then keeps its 300 K although material is still added.
  noBalance.disableHeatBalance();
  EXPECT_EQ((noBalance + hot).getTemperature(), 300.0);

  Contents empty;
  empty.setTemperature(280.0);
  // Empty contents have no heat capacity to weigh in, so their 280 K is discarded and the other
  // side's temperature is taken.
  EXPECT_EQ((empty + hot).getTemperature(), 350.0);
}

TEST_F(ContentsTest, DifferenceUndoesTheSumAndClampsAtZero) {
  const Contents a = makeContents({{LIQUID1, kBenzeneID, 1.5}, {LIQUID1, kTolueneID, 0.5}, {VAPOR, kNitrogenID, 0.02}});
  const Contents b = makeContents({{LIQUID1, kTolueneID, 0.7}, {SOLID, kSodiumChlorideID, 0.3}});
  const Contents sum = a + b;
  expectBalance(componentTotals(sum), test::combineTotals({{1, componentTotals(a)}, {1, componentTotals(b)}}));
  const Contents back = sum - b;
  expectBalance(componentTotals(back), componentTotals(a));
  for (PHASE p : kAllPhases) EXPECT_NEAR(back.getPhaseMoles(p), a.getPhaseMoles(p), 1e-9) << p;

  // Taking more than is held leaves the component at zero, the others untouched.
  const Contents over = a - makeContents({{LIQUID1, kTolueneID, 2.0}});
  EXPECT_EQ(over.getComponentMoles(toluene), 0.0);
  EXPECT_NEAR(over.getComponentMoles(benzene), 1.5, 1e-12);
  // Subtraction does no heat balance: the left side's temperature stays, even when a component was
  // clamped.
  EXPECT_EQ(over.getTemperature(), a.getTemperature());

  // Subtracting from nothing gives the default temperature; all of it keeps this one.
  Contents none;
  none.setTemperature(400.0);
  // The 400 K set on the empty left side is not kept. This differs from b - b below, where the
  // left side held something and its temperature survives the emptying.
  EXPECT_EQ((none - b).getTemperature(), kAmbientT);
  const Contents all = b - b;
  EXPECT_EQ(all.getMoles(), 0.0);
  EXPECT_EQ(all.getTemperature(), b.getTemperature());
}

TEST_F(ContentsTest, MeasuredPropertiesSurviveOnlyPureVapour) {
  Contents base = makeContents({{LIQUID1, kBenzeneID, 1.0}});
  base.setMeasuredProperties(11.0, 0.002, 140000.0);
  Contents withVapour = base;
  // Vapour added or removed leaves the three measured values alone. Any liquid, even 0.1 kmol,
  // resets all of them to 0, as the last block shows.
  withVapour += makeContents({{VAPOR, kNitrogenID, 0.1}});
  EXPECT_EQ(withVapour.getMeasuredDensity(), 11.0);
  EXPECT_EQ(withVapour.getMeasuredViscosity(), 0.002);
  EXPECT_EQ(withVapour.getMeasuredHeatCapacity(), 140000.0);
  withVapour -= makeContents({{VAPOR, kNitrogenID, 0.05}});
  EXPECT_EQ(withVapour.getMeasuredDensity(), 11.0);

  Contents withLiquid = base;
  withLiquid += makeContents({{LIQUID1, kTolueneID, 0.1}});
  EXPECT_EQ(withLiquid.getMeasuredDensity(), 0.0);
  EXPECT_EQ(withLiquid.getMeasuredViscosity(), 0.0);
  EXPECT_EQ(withLiquid.getMeasuredHeatCapacity(), 0.0);
}

TEST_F(ContentsTest, SumTakesThePackingComponentOfTheOtherOnlyWhenThisHasNone) {
  struct Case {
    int mine, theirs, sum, difference;
  };
  // An id of 0 means no packing component. The sum fills a 0 from the right side, so 0 and 7 give
  // 7, but 5 and 7 keep 5; the difference never looks at the right side.
  for (const Case& k : std::vector<Case>{{0, 7, 7, 0}, {5, 7, 5, 5}, {5, 0, 5, 5}, {0, 0, 0, 0}}) {
    Contents a = makeContents({{SOLID, kSodiumChlorideID, 1.0}});
    Contents b = makeContents({{SOLID, kSodiumChlorideID, 0.5}});
    a.setPackingComponentID(k.mine);
    b.setPackingComponentID(k.theirs);
    EXPECT_EQ((a + b).getPackingComponentID(), k.sum);
    EXPECT_EQ((a - b).getPackingComponentID(), k.difference);
  }
}

TEST_F(ContentsTest, SumCarriesTheMergedSizeDistributionAndLeavesTheOperandsAlone) {
  Contents a = makeContents({{SOLID, kSodiumChlorideID, 1.0}});
  Contents b = makeContents({{SOLID, kSodiumChlorideID, 1.0}});
  Array<SizeDistributionElement> coarse, fine;
  // Each element is lower bound, upper bound and fraction: all of a lies in 0..20 and all of b in
  // 0..10.
  coarse.add({0.0, 20.0, 1.0});
  fine.add({0.0, 10.0, 1.0});
  a.setPhaseSizeDistribution(SOLID, coarse);
  b.setPhaseSizeDistribution(SOLID, fine);

  const Contents sum = a + b;
  EXPECT_EQ(a.getPhaseSizeDistribution(SOLID).getCount(), 1);
  EXPECT_EQ(a.getPhaseSizeDistribution(SOLID)[0], coarse[0]);
  EXPECT_EQ(b.getPhaseSizeDistribution(SOLID)[0], fine[0]);
  // Equal masses: half of a's mass and all of b's in 0..10, half of a's in 10..20.
  const Array<SizeDistributionElement> merged = sum.getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(merged.getCount(), 2);
  EXPECT_DOUBLE_EQ(merged[0].upper, 10.0);
  EXPECT_NEAR(merged[0].fraction, 0.75, 1e-12);
  EXPECT_NEAR(merged[1].fraction, 0.25, 1e-12);

  Contents inPlace = a;
  inPlace += b;
  EXPECT_NEAR(inPlace.getPhaseSizeDistribution(SOLID)[0].fraction, 0.75, 1e-12);
}

TEST_F(ContentsTest, ContainsComparesMassPhasesAndComponents) {
  const Contents held = makeContents({{LIQUID1, kBenzeneID, 1.0}, {SOLID, kSodiumChlorideID, 0.5}});
  struct Case {
    const char* label;
    Contents other;
    bool contained;
  };
  const std::vector<Case> cases = {
      {"empty", Contents(), true},
      {"part of it", makeContents({{LIQUID1, kBenzeneID, 0.5}}), true},
      {"all of it", held, true},
      {"more of one component", makeContents({{LIQUID1, kBenzeneID, 1.2}}), false},
      {"same component in another phase", makeContents({{LIQUID2, kBenzeneID, 0.1}}), false},
      {"a component not held", makeContents({{LIQUID1, kTolueneID, 0.1}}), false},
      {"more mass", makeContents({{LIQUID1, kTolueneID, 5.0}}), false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(held.contains(k.other), k.contained) << k.label;
    // isLessThan is the exact opposite of contains, not a comparison of totals: 0.1 kmol of
    // toluene weighs less than what is held, yet held counts as less because it has no toluene.
    EXPECT_EQ(held.isLessThan(k.other), !k.contained) << k.label;
  }
}

TEST_F(ContentsTest, StreamsCountAsTheirTotalMoles) {
  Contents held = makeContents({{LIQUID1, kBenzeneID, 2.0}}, 320.0);
  held.setTime(50.0);
  // The cast makes the stream from a plain Material. The temporary Contents behind it ends with
  // this statement.
  Stream feed(static_cast<const Material&>(makeContents({{LIQUID1, kTolueneID, 1.0}}, 320.0)));
  feed.setStartTime(0.0);
  feed.setEndTime(100.0);
  feed.setMoleFlowRate(0.004);
  const auto before = componentTotals(held);

  const Contents sum = held + feed;
  // The sum keeps the time of the contents, 50, and not the stream's end time of 100.
  EXPECT_EQ(sum.getTime(), 50.0);
  expectBalance(componentTotals(sum), test::combineTotals({{1, before}, {1, componentTotals(feed)}}));

  Contents inPlace = held;
  inPlace += feed;
  expectBalance(componentTotals(inPlace), componentTotals(sum));
  inPlace -= feed;
  expectBalance(componentTotals(inPlace), before);
  expectBalance(componentTotals(sum - feed), before);
}

TEST_F(ContentsTest, HeatAndSensibleHeatUseTheHeatCapacity) {
  Contents c = makeContents({{LIQUID1, kConstantCpLiquidID, 2.0}}, 300.0);
  EXPECT_NEAR(c.getSensibleHeat(300.0, 310.0), 2.0 * 10.0 * 150000.0, 1e-6);
  // A negligible heat counts as success, but the temperature must stay exactly 300 with no
  // rounding drift.
  EXPECT_TRUE(c.addHeat(5e-10));
  EXPECT_EQ(c.getTemperature(), 300.0);
  // 1.2e6 J over 2 kmol * 150000 J/(kmol K) is a rise of 4 K.
  EXPECT_TRUE(c.addHeat(2.0 * 150000.0 * 4.0));
  EXPECT_NEAR(c.getTemperature(), 304.0, 1e-9);
  Contents empty;
  const double t = empty.getTemperature();
  EXPECT_TRUE(empty.addHeat(1e6));
  EXPECT_EQ(empty.getTemperature(), t);
}

// Heat that no temperature from 1 K to 100000 K takes up is reported and changes nothing;
// a sum whose heat balance cannot close keeps the receiving side's temperature.
TEST_F(ContentsTest, HeatNoTemperatureTakesUpLeavesTheTemperature) {
  test::MessageCapture capture;
  Contents c = makeContents({{LIQUID1, kConstantCpLiquidID, 2.0}}, 300.0);
  // The first heat would need 300 + 100000 = 100300 K, above the upper limit, and the second would
  // cool to 0 K, below the lower one.
  for (double q : {2.0 * 150000.0 * 1e5, -2.0 * 150000.0 * 300.0}) {
    EXPECT_FALSE(c.addHeat(q)) << q;
    EXPECT_EQ(c.getTemperature(), 300.0) << q;
  }
  EXPECT_EQ(capture.messages().size(), 2u);

  // The balance would close at (2 * 300 + 1 * 400000) / 3, about 133533 K, which is out of range.
  // The moles are added all the same, and one more message joins the two above.
  const Contents hot = makeContents({{LIQUID1, kConstantCpLiquidID, 1.0}}, 4e5);
  const Contents sum = c + hot;
  EXPECT_EQ(sum.getTemperature(), 300.0);
  EXPECT_NEAR(sum.getMoles(), 3.0, 1e-12);
  EXPECT_EQ(capture.messages().size(), 3u);
}

TEST_F(ContentsTest, PrintWritesToTheDiagnosticsFileWhileItIsOpen) {
  const Contents c = makeContents({{LIQUID1, kBenzeneID, 1.0}});
  c.print();  // closed: nothing happens
  Utf16TextStream* out = openRunFileInMemory(RunFile::DBG);
  c.print();
  // Skips the two bytes of the UTF-16 byte order mark. The text is copied out before the file is
  // closed, after which the stream is not touched.
  const std::string text = utf16leToUtf8(out->memoryBytes().substr(2));
  closeRunFile(RunFile::DBG);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("\r\n Contents:" + std::to_string(c.getContentsID()) + " Mass Amount = ", 0), 0u) << text;
  EXPECT_NE(text.find(" Mole Amount = 1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Benzene"), std::string::npos) << text;
}

}  // namespace
}  // namespace bw
