// The freeze drying model on a wet cake of the test solid in LY-791 (or LY-792, without a
// surface area): the moisture dried off to the receiver at the stage energies, the defaults
// for missing times, temperatures and pressure, the phase the moisture leaves in, the product
// loss, the size classes, nothing to dry, no time to dry in, and the balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchFreezeDry.h"
#include "operations/solids/BatchFreezeDryModel.h"
#include "platform/material/PureComponent.h"
#include "support/FreezeDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::FreezeDryerFixture;

constexpr long kOp = 75;
constexpr double kStart = 100.0;  // s
constexpr double kSolidKg = 50.0;
constexpr double kWaterKg = 10.0;
constexpr double kSolidKmol = kSolidKg / test::kTestSolidMolecularWeight;
constexpr double kT1 = 233.15, kT2 = 253.15, kT3 = 303.15;  // K
constexpr double kPressure = 20.0;                            // Pa
constexpr double kTimes[] = {3600.0, 7200.0, 10800.0};        // s

double kgOf(const Stream& stream) { return stream.getTotalMoles() * stream.getMolecularWeight(); }

const Stream* findFreezeDryStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

bool hasCode(const Model& model, long code) {
  const std::vector<long> codes = test::messageCodes(model);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

double waterKgIn(const Contents& contents, PHASE phase) {
  const PureComponent water(test::kWaterID);
  return contents.getComponentMolesInPhase(phase, water) * water.getMolecularWeight();
}

class BatchFreezeDryModelTest : public ::testing::Test {
 protected:
  BatchFreezeDryModelTest() {
    fixture.addOperation(kOp, 75, "Freeze-dry");
    owner = fixture.make<BatchFreezeDry>(kOp, "Freeze-dry", 75);
  }

  // The wet cake at 293.15 K in `dryer` from kStart; every stage given (first temperature
  // forms), the desorption pressure and a final moisture of 0 %.
  void prepare(BatchFreezeDryModel& model, long dryer = test::kFreezeDryerId) {
    wetCakeOnly(model, dryer);
    model.setPrefreezingTime(kTimes[0]);
    model.setSublimationTime(kTimes[1]);
    model.setDesorptionTime(kTimes[2]);
    model.setPrefreezingTemperature100070(kT1);
    model.setSublimationTemperature100070(kT2);
    model.setDesorptionTemperature100070(kT3);
    model.setDesorptionPressure(kPressure);
    model.setFinalMoisturePercent(0.0);
  }
  // The wet cake alone, nothing else given.
  void wetCakeOnly(BatchFreezeDryModel& model, long dryer = test::kFreezeDryerId) {
    model.setOperation(owner.get());
    Contents cake = test::DryerFixture::wetCake(kSolidKg, kWaterKg, 293.15);
    cake.setEquipmentUnit(fixture.vessel(dryer));
    cake.setTime(kStart);
    model.setContents(cake);
  }
  // The outlet to V-801 (empty at kStart), with CD-701 as its separator when asked.
  TransferSpec outletToReceiver(bool separator = false) {
    TransferSpec outlet(owner.get(), "Vapour", 4, test::kReceiverId, "LY-1");
    Contents held;
    held.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    held.setTime(kStart);
    outlet.setFirstContents(held);
    if (separator) outlet.setUnits100012(EquipmentUnitList(fixture.vessel(test::kCondenserId)));
    return outlet;
  }

  FreezeDryerFixture fixture;
  std::unique_ptr<BatchFreezeDry> owner;
  test::ScopedDisplayUnits units{{{"Time", "s"},
                                  {"Energy", "J"},
                                  {"Temperature", "K"},
                                  {"Pressure", "Pa"},
                                  {"MassEnthalpy", "J/kg"},
                                  {"Length", "micron"}}};
};

TEST_F(BatchFreezeDryModelTest, DriesTheCakeAndSendsTheMoistureAsVapourAtTheDefaultHeatOfSublimation) {
  BatchFreezeDryModel model;
  prepare(model);
  model.setOutletSpec(outletToReceiver());
  ASSERT_EQ(model.run(), 0);

  const double duration = kTimes[0] + kTimes[1] + kTimes[2];
  EXPECT_DOUBLE_EQ(model.getDuration(), duration);
  // 10 kg of water at the shipped 2838 kJ/kg.
  EXPECT_TRUE(hasCode(model, 10000385));
  const auto heat = test::lastRow(model, "Heat of sublimation");
  ASSERT_TRUE(heat);
  EXPECT_EQ(heat->basis, "Default");
  EXPECT_NEAR(heat->value, 2.838e6, 1e-6);
  EXPECT_NEAR(test::lastRow(model, "Sublimation energy requirement")->value, 2.838e7, 1e-9 * 2.838e7);
  // The cake alone (0.5 kmol at 1e5 J/(kmol K)) takes the sensible heat after prefreezing.
  EXPECT_NEAR(test::lastRow(model, "Sensible energy requirement during sublimation")->value,
              kSolidKmol * test::kTestSolidHeatCapacity * (kT2 - kT1), 1e-6);
  EXPECT_NEAR(test::lastRow(model, "Sensible energy requirement during desorption")->value,
              kSolidKmol * test::kTestSolidHeatCapacity * (kT3 - kT2), 1e-6);
  EXPECT_NEAR(test::lastRow(model, "Total sublimation energy requirement")->value,
              2.838e7 + kSolidKmol * test::kTestSolidHeatCapacity * (kT2 - kT1), 1e-9 * 2.838e7);
  EXPECT_LT(test::lastRow(model, "Total prefreezing energy requirement")->value, 0.0);
  EXPECT_EQ(test::rowCount(model, "Heat loss during sublimation"), 0);
  EXPECT_EQ(test::lastRow(model, "Final Percent Moisture"), std::nullopt);  // given

  const Stream* evaporated = findFreezeDryStream(model, "Evaporated liquid stream from LY-791 to V-801");
  ASSERT_NE(evaporated, nullptr);
  EXPECT_NEAR(kgOf(*evaporated), kWaterKg, 1e-9 * kWaterKg);
  EXPECT_NEAR(waterKgIn(createContentsFromStream(*evaporated), VAPOR), kWaterKg, 1e-9 * kWaterKg);
  EXPECT_EQ(evaporated->getUserLabel(), "Vapour");
  EXPECT_EQ(evaporated->getStreamCategoryID(), 4);
  EXPECT_DOUBLE_EQ(evaporated->getStartTime(), kStart);
  EXPECT_DOUBLE_EQ(evaporated->getEndTime(), kStart + duration);
  EXPECT_NEAR(evaporated->getTemperature(), kT3, 1e-9);
  EXPECT_NEAR(evaporated->getPressure(), kPressure, 1e-9);
  EXPECT_EQ(findFreezeDryStream(model, "Product loss stream from LY-791."), nullptr);

  // States: the dryer before and after, then the receiver before and after.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  const Contents& dried = states[1];
  EXPECT_NEAR(dried.getPhaseMass(SOLID), kSolidKg, 1e-9 * kSolidKg);
  EXPECT_NEAR(waterKgIn(dried, LIQUID1), 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(dried.getTime(), kStart + duration);
  EXPECT_NEAR(dried.getTemperature(), kT3, 1e-9);
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.vessel(test::kReceiverId));
  // V-801 keeps what its volume holds at its pressure and vents the rest.
  const Stream* vented = findFreezeDryStream(model, "Vent stream from V-801.");
  const double ventedKg = vented ? kgOf(*vented) : 0.0;
  EXPECT_NEAR(states[3].getMass() - states[2].getMass() + ventedKg, kWaterKg, 1e-9 * kWaterKg);
  test::expectMaterialBalance(model);
}

// Water as the demo's materials give it, but without its freezing point and the heats of
// formation that give its heat of fusion.
constexpr long kUnfreezingWaterID = 31012;
const char* const kUnfreezingWaterSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class)
  VALUES (31012, 'Unfreezing Water', 1, 'PureComp');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue)
  SELECT 31012, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue FROM ActualMaterialProperty
  WHERE MaterialID = 11450 AND MaterialPropertyID NOT IN (36, 58, 396);
)sql";

// Prefreezing from 293.15 K takes the sensible heat of what is held and, of the liquid that
// freezes, its heat of fusion, by hand along the physical path with handbook figures: the water
// cooled as liquid to 273.15 K (4.19 kJ/(kg K)), frozen (6.01 kJ/mol, CRC Handbook) and cooled
// as ice (2.097 kJ/(kg K) at 273.15 K, about 1.79 at 233.15 K: 1.94 on average) to 233.15 K,
// the test solid (100 kJ/(kmol K)) all the way. Frozen just below 273.15 K the figure holds the
// heat of fusion alone beside the sensible heats. A liquid without a heat of fusion counts its
// sensible heat alone and is named (10000975); one that stays above its freezing point needs
// none.
TEST_F(BatchFreezeDryModelTest, PrefreezingTakesTheHeatOfFusionOfWhatFreezes) {
  fixture.runSql(fixture.materialsPath(), kUnfreezingWaterSql);
  constexpr double kLiquid = 4.19e3 * test::kWaterMolecularWeight;  // J/(kmol K)
  constexpr double kFusion = 6.01e6;                                  // J/kmol at 273.15 K
  constexpr double kIce = 1.94e3 * test::kWaterMolecularWeight;       // J/(kmol K), 233 to 273 K
  const double water = kWaterKg / test::kWaterMolecularWeight;        // kmol
  struct Case {
    const char* name;
    long liquid;
    double prefreezing;  // K
    double expected;     // J; 0 where only the naming is checked
    double tolerance;    // of the expected
    bool named;
  };
  const double solidHeat = kSolidKmol * test::kTestSolidHeatCapacity;  // J/K
  for (const Case& c :
       {Case{"freezes with a heat of fusion", test::kWaterID, 233.15,
             solidHeat * (233.15 - 293.15) - water * (kLiquid * 20.0 + kFusion + kIce * 40.0), 0.005, false},
        Case{"freezes just below its freezing point", test::kWaterID, 273.14,
             solidHeat * (273.14 - 293.15) - water * (kLiquid * 20.01 + kFusion), 0.002, false},
        Case{"stays liquid above its freezing point", test::kWaterID, 280.0,
             (solidHeat + water * kLiquid) * (280.0 - 293.15), 0.005, false},
        Case{"no freezing point or heat of fusion", kUnfreezingWaterID, 233.15, 0.0, 0.0, true}}) {
    SCOPED_TRACE(c.name);
    BatchFreezeDryModel model;
    prepare(model);
    Contents cake = test::componentContents(test::kTestSolidID, SOLID, kSolidKmol, 293.15);
    cake += test::componentContents(c.liquid, LIQUID1, water, 293.15);
    cake.setTemperature(293.15);
    cake.setEquipmentUnit(fixture.vessel(test::kFreezeDryerId));
    cake.setTime(kStart);
    model.setContents(cake);
    model.setPrefreezingTemperature100070(c.prefreezing);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);

    const auto total = test::lastRow(model, "Total prefreezing energy requirement");
    ASSERT_TRUE(total);
    if (c.expected != 0.0) {
      EXPECT_NEAR(total->value, c.expected, c.tolerance * std::fabs(c.expected));
    } else {
      // Without the heat of fusion the figure stays near the sensible heats alone.
      EXPECT_GT(total->value, solidHeat * (233.15 - 293.15) - water * (kLiquid * 60.0 + 0.5 * kFusion));
    }
    const std::vector<std::string> named = test::messageTexts(model, 10000975);
    ASSERT_EQ(named.size(), c.named ? 1u : 0u);
    if (c.named) {
      EXPECT_NE(named[0].find("Unfreezing Water"), std::string::npos) << named[0];
      EXPECT_EQ(named[0].find("Test Solid"), std::string::npos) << named[0];
    }
  }
}

// Given times, temperatures and pressure: the defaults each missing one takes, with its
// message and row; the sublimation temperature falls back silently.
TEST_F(BatchFreezeDryModelTest, MissingStageValuesTakeTheirDefaults) {
  const double prefreezingDefault = FreezeDryerFixture::defaultValue(185);
  const double sublimationDefault = FreezeDryerFixture::defaultValue(187);
  const double desorptionDefault = FreezeDryerFixture::defaultValue(189);
  {
    SCOPED_TRACE("nothing given");
    BatchFreezeDryModel model;
    wetCakeOnly(model);
    model.run();
    for (long code : {10000376, 10000377, 10000378, 10000379, 10000380, 10000381, 10000385})
      EXPECT_TRUE(hasCode(model, code)) << code;
    const double defaults = FreezeDryerFixture::defaultValue(171) + FreezeDryerFixture::defaultValue(172) +
                            FreezeDryerFixture::defaultValue(173);
    EXPECT_DOUBLE_EQ(model.getDuration(), defaults);
    EXPECT_DOUBLE_EQ(defaults, (2.0 + 24.0 + 8.0) * 3600.0);
    for (const char* row : {"Prefreezing Time", "Sublimation Time", "Desorption Time", "Prefreezing Temperature",
                            "Desorption Temperature", "Desorption Pressure", "Final Percent Moisture"}) {
      const auto found = test::lastRow(model, row);
      ASSERT_TRUE(found) << row;
      EXPECT_EQ(found->basis, "Default") << row;
    }
    EXPECT_EQ(test::rowCount(model, "Sublimation Temperature"), 0);
    EXPECT_DOUBLE_EQ(model.getPrefreezingTemperature(), prefreezingDefault);
    EXPECT_DOUBLE_EQ(model.getSublimationTemperature(), sublimationDefault);
    EXPECT_DOUBLE_EQ(model.getDesorptionTemperature(), desorptionDefault);
    EXPECT_DOUBLE_EQ(model.getDesorptionPressure(), FreezeDryerFixture::defaultValue(190));
    EXPECT_DOUBLE_EQ(model.getValue100249(), FreezeDryerFixture::defaultValue(186));
    EXPECT_DOUBLE_EQ(model.getValue100251(), FreezeDryerFixture::defaultValue(188));
    test::expectMaterialBalance(model);
  }
  // Each temperature in the second form alone, then in both forms.
  struct Case {
    bool both;
    double prefreezing, sublimation, desorption;
    bool prefreezingMessage, desorptionMessage;
  } const cases[] = {{false, 230.0, 250.0, 300.0, false, false},
                     {true, prefreezingDefault, sublimationDefault, desorptionDefault, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.both ? "both forms" : "second form");
    BatchFreezeDryModel model;
    if (c.both)
      prepare(model);  // the first forms given too
    else
      wetCakeOnly(model);
    model.setPrefreezingTemperature100066(230.0);
    model.setSublimationTemperature100066(250.0);
    model.setDesorptionTemperature100066(300.0);
    model.run();
    EXPECT_DOUBLE_EQ(model.getPrefreezingTemperature(), c.prefreezing);
    EXPECT_DOUBLE_EQ(model.getSublimationTemperature(), c.sublimation);
    EXPECT_DOUBLE_EQ(model.getDesorptionTemperature(), c.desorption);
    EXPECT_EQ(hasCode(model, 10000379), c.prefreezingMessage);
    EXPECT_EQ(hasCode(model, 10000380), c.desorptionMessage);
    EXPECT_EQ(test::rowCount(model, "Sublimation Temperature"), 0);
    test::expectMaterialBalance(model);
  }
}

// The heat loss of each stage: rate x time, scaled by the dryer's area over the reference
// area; a dryer without an area takes the reference area with the stage's message.
TEST_F(BatchFreezeDryModelTest, StageHeatLossesFollowTheDryersArea) {
  struct Case {
    long dryer;
    double referenceArea;
    double share;  // of rate x time
    bool message;
  } const cases[] = {{test::kFreezeDryerId, 1e35, 1.0, false},
                     {test::kFreezeDryerId, 4.0, test::kFreezeDryerArea / 4.0, false},
                     {test::kBareFreezeDryerId, 4.0, 1.0, true}};
  constexpr double kRate = 50.0;  // W
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dryer * 10 + c.referenceArea);
    BatchFreezeDryModel model;
    prepare(model, c.dryer);
    model.setPrefreezingHeatLossRate(kRate);
    model.setPrefreezingReferenceArea(c.referenceArea);
    model.setSublimationHeatLossRate(kRate);
    model.setSublimationReferenceArea(c.referenceArea);
    model.setDesorptionHeatLossRate(-kRate);
    model.setDesorptionReferenceArea(c.referenceArea);
    model.setHeatOfSublimation(2.8e6);
    model.run();
    EXPECT_NEAR(test::lastRow(model, "Heat loss during prefreezing")->value, kRate * kTimes[0] * c.share, 1e-6);
    EXPECT_NEAR(test::lastRow(model, "Heat loss during sublimation")->value, kRate * kTimes[1] * c.share, 1e-6);
    EXPECT_NEAR(test::lastRow(model, "Heat loss during desorption")->value, -kRate * kTimes[2] * c.share, 1e-6);
    const double sensible = kSolidKmol * test::kTestSolidHeatCapacity * (kT2 - kT1);
    EXPECT_NEAR(test::lastRow(model, "Total sublimation energy requirement")->value,
                2.8e6 * kWaterKg - kRate * kTimes[1] * c.share + sensible, 1e-6);
    for (long code : {10000382, 10000383, 10000384}) EXPECT_EQ(hasCode(model, code), c.message) << code;
    EXPECT_FALSE(hasCode(model, 10000385));
    test::expectMaterialBalance(model);
  }
}

// The outlet decides the moisture's phase and its destination: a separator keeps it liquid,
// no separator turns it to vapour, no outlet keeps it liquid and sends it nowhere.
TEST_F(BatchFreezeDryModelTest, TheOutletDecidesThePhaseAndTheReceiverOfTheMoisture) {
  struct Case {
    const char* name;
    bool outlet, destination, separator;
    PHASE phase;
    const char* description;
  } const cases[] = {
      {"separator", true, true, true, LIQUID1, "Evaporated liquid stream from LY-791 to V-801"},
      {"no destination", true, false, false, VAPOR, "Evaporated liquid stream from LY-791"},
      {"no outlet", false, false, false, LIQUID1, "Evaporated liquid stream from LY-791"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFreezeDryModel model;
    prepare(model);
    if (c.outlet) {
      TransferSpec outlet = c.destination ? outletToReceiver(c.separator) : TransferSpec();
      model.setOutletSpec(outlet);
    }
    model.setFinalMoisturePercent(5.0);
    model.run();
    const Stream* evaporated = findFreezeDryStream(model, c.description);
    ASSERT_NE(evaporated, nullptr);
    // 5 % of the cake is water: 50 / 0.95 * 0.05 kg remain.
    const double removed = kWaterKg - kSolidKg * 0.05 / 0.95;
    EXPECT_NEAR(kgOf(*evaporated), removed, 1e-9 * kWaterKg);
    EXPECT_NEAR(waterKgIn(createContentsFromStream(*evaporated), c.phase), removed, 1e-9 * kWaterKg);
    EXPECT_EQ(evaporated->getToUnit() != nullptr, c.destination);
    EXPECT_EQ(model.getContentsStates()->getCount(), c.destination ? 4 : 2);
    EXPECT_NEAR(test::lastRow(model, "Sublimation energy requirement")->value,
                removed * FreezeDryerFixture::defaultValue(191), 1e-6);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchFreezeDryModelTest, APercentRetainedBelowAHundredLosesTheRestOfTheDriedSolids) {
  for (double retained : {80.0, 0.0}) {
    SCOPED_TRACE(retained);
    BatchFreezeDryModel model;
    prepare(model);
    model.setPercentRetained(retained);
    model.setOutletSpec(outletToReceiver());
    model.run();
    const Stream* loss = findFreezeDryStream(model, "Product loss stream from LY-791.");
    ASSERT_NE(loss, nullptr);
    EXPECT_NEAR(kgOf(*loss), kSolidKg * (100.0 - retained) / 100.0, 1e-9 * kSolidKg);
    EXPECT_EQ(loss->getToUnit(), nullptr);
    EXPECT_NEAR((*model.getContentsStates())[1].getPhaseMass(SOLID), kSolidKg * retained / 100.0, 1e-9 * kSolidKg);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchFreezeDryModelTest, SizeClassesGoOnTheDriedSolidsWithTheirMedian) {
  Array<SizeDistributionElement> sizes;
  sizes.add({0.0, 10e-6, 0.25});
  sizes.add({10e-6, 20e-6, 0.25});
  sizes.add({20e-6, 40e-6, 0.5});
  Array<SizeDistributionElement> zeroMedian;
  zeroMedian.add({0.0, 0.0, 1.0});
  struct Case {
    const char* name;
    Array<SizeDistributionElement> sizes;
    bool row, message;
  } const cases[] = {{"classes", sizes, true, false}, {"zero median", zeroMedian, false, true},
                     {"none", Array<SizeDistributionElement>(), false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFreezeDryModel model;
    prepare(model);
    model.setSizeDistribution(c.sizes);
    model.run();
    const auto dp50 = test::lastRow(model, "Average Particle Size (dp50 value)");
    EXPECT_EQ(dp50.has_value(), c.row);
    if (dp50) {
      EXPECT_NEAR(dp50->value, 20.0, 1e-9);
    }
    EXPECT_EQ(test::messageTexts(model, 10000370).size(), c.message ? 1u : 0u);
    if (c.row) {
      EXPECT_EQ((*model.getContentsStates())[1].getPhaseSizeDistribution(SOLID).getCount(), 3);
    }
    test::expectMaterialBalance(model);
  }
}

// Only vapour in the dryer: nothing to dry, no sub-model and no stream; the energies still
// follow from what it holds.
TEST_F(BatchFreezeDryModelTest, ADryerHoldingOnlyVapourDriesNothing) {
  BatchFreezeDryModel model;
  prepare(model);
  Contents air(createAir());
  air.setMoles(0.01);
  air.setTemperature(293.15);
  air.setEquipmentUnit(fixture.vessel(test::kFreezeDryerId));
  air.setTime(kStart);
  model.setContents(air);
  model.setOutletSpec(outletToReceiver());
  model.run();
  EXPECT_EQ(findFreezeDryStream(model, "Evaporated liquid stream from LY-791 to V-801"), nullptr);
  EXPECT_EQ(findFreezeDryStream(model, "Product loss stream from LY-791."), nullptr);
  EXPECT_EQ(test::rowCount(model, "Final Percent Moisture"), 0);
  EXPECT_EQ(test::rowCount(model, "Sublimation energy requirement"), 0);
  EXPECT_NE(test::rowCount(model, "Total desorption energy requirement"), 0);
  EXPECT_EQ(model.getContentsStates()->getCount(), 4);
  test::expectMaterialBalance(model);
}

// With the default times at 0 the run has no time: no stream could carry the moisture or a
// loss, so nothing moves.
TEST_F(BatchFreezeDryModelTest, NoTimeToDryMovesNothing) {
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{171, 0.0, "h"}, {172, 0.0, "h"}, {173, 0.0, "h"}}));
  test::FreshDefaults reload;
  BatchFreezeDryModel model;
  wetCakeOnly(model);
  model.setPercentRetained(50.0);
  model.setOutletSpec(outletToReceiver());
  model.run();
  EXPECT_DOUBLE_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(test::messageTexts(model, 10000912).size(), 1u);
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), kSolidKg + kWaterKg, 1e-9);
  EXPECT_NEAR(states[3].getMass(), states[2].getMass(), 1e-12);
  test::expectMaterialBalance(model);
}

// The shipped heat of sublimation is water's heat of vaporization near the freezing point
// plus ice's heat of fusion.
TEST(FreezeDryDefaultTest, TheShippedHeatOfSublimationIsIcesFromTheLibrary) {
  FreezeDryerFixture fixture;
  const double shipped = FreezeDryerFixture::defaultValue(191);
  EXPECT_DOUBLE_EQ(shipped, 2.838e6);
  const Contents water = test::componentContents(test::kWaterID, LIQUID1, 1.0, 273.15);
  const double vaporization = water.getHeatOfVaporization(273.15) / water.getMolecularWeight();  // J/kg
  EXPECT_NEAR(vaporization, 2.501e6, 0.01 * 2.501e6);
  EXPECT_NEAR(vaporization + 333.5e3, shipped, 0.01 * shipped);
}

}  // namespace
}  // namespace bw
