// The granulation model on the test solid (wet with water) in V-1101, granulated in GR-891
// ("Surface Area" 4 m2) to V-801: the portion taken, the duration's sources, the drying to
// a final moisture, the split of the product, the drying gas and the utility that heats
// it, the exhaust with and without the condenser, and the balance of every run: the
// units with states by the frame's check, the granulator (which keeps no state) by its
// streams.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchGranulate.h"
#include "operations/solids/BatchGranulateModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/GranulatorFixture.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::DryerFixture;

constexpr long kOp = 73;
// As the start is not zero, a model that confused a duration with a point in time would fail the
// end-time checks.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 600.0;   // s
constexpr long kCondensateVesselId = 1102;
constexpr const char* kTransfer = "Transfer stream from V-1101 to GR-891.";
constexpr const char* kProduct = "Product stream from GR-891 to V-801.";
constexpr const char* kLoss = "Product loss stream from GR-891.";
// Unlike the three descriptions above, this one ends without a period; findStream compares the
// whole text, so the difference matters.
constexpr const char* kGasIn = "Drying gas stream from V-1104 to GR-891";

// Returns the first stream with exactly this description, or null. The pointer refers to the
// model's own list and is good only while that model lives.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

// A missing stream counts as 0 kg, so it shows up as a wrong mass and not as a crash. Where 0 kg
// is expected, a missing stream passes too.
double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

double waterIn(const Stream* stream) {
  return stream ? stream->getComponentMoles(PureComponent(test::kWaterID)) * test::kWaterMolecularWeight : 0.0;
}

// Counts the streams whose description begins with one of three texts; rfind with position 0 tests
// only the start. Both the gas coming in and the exhaust going out begin with "Drying gas stream",
// so each counts once.
int gasSideStreams(const Model& model) {
  int count = 0;
  for (const Stream& s : *model.getStreams()) {
    const std::string& text = s.getDescription();
    if (text.rfind("Drying gas stream", 0) == 0 || text.rfind("Vapor stream", 0) == 0 ||
        text.rfind("Liquid stream", 0) == 0)
      ++count;
  }
  return count;
}

// The granulator holds nothing before or after: what its streams bring, they take away.
void expectGranulatorPassesAll(const Model& model, EquipmentUnit* granulator) {
  // The two empty states stand for the granulator before and after the run. With nothing held at
  // either end, a difference between inflow and outflow has nowhere to hide and is reported as a
  // fault.
  Contents empty;
  empty.setEquipmentUnit(granulator);
  Array<Contents> states;
  states.add(empty);
  states.add(empty);
  // The other units' states are the model's own balance: only the granulator's here.
  const std::vector<ConservationFault> faults = findConservationFaults(states, *model.getStreams(), {}, {}, false);
  // ADD_FAILURE does not stop the test, so each faulty component is listed.
  for (const ConservationFault& fault : faults)
    ADD_FAILURE() << fault.unitTag << " " << fault.component << " differs by " << fault.difference << " kg";
}

// A test calls prepare first, then adds the settings it is about, runs the model and calls
// expectBalanced. prepare creates the owner that toUnit passes on and sets the granulator that
// expectBalanced checks, so neither helper can come before it. Tests with several cases build a
// new model for each one, while the fixture, the owner and the vessels carry over.
class BatchGranulateModelTest : public ::testing::Test {
 protected:
  BatchGranulateModelTest() { fixture.addOperation(kOp, 73, "Granulate"); }

  // `source` held by V-1101, taken by `amount` in `unit` into GR-891 over `time` s (0: not
  // given), the product to V-801.
  void prepare(BatchGranulateModel& model, const Contents& source, double amount = 0.0,
               const std::string& unit = "", double time = kTime) {
    // Built on the first call and not in the constructor, so that rows a test adds beforehand,
    // such as a charge, are already there when the operation reads its data. Later calls in the
    // same test reuse it and would not see new rows.
    if (!owner) owner = fixture.make<BatchGranulate>(kOp, "Granulate", 73);
    model.setOperation(owner.get());
    granulator = fixture.vessel(test::kGranulatorId);
    model.setGranulatorUnit(granulator);
    model.setInputContents(at(source, test::kPowderVesselId));
    model.setGranulationTime(time);
    TransferSpec feed;
    // An amount of 0 with an empty unit means that no amount was given; the model then takes the
    // whole contents.
    feed.setAmount(amount);
    feed.setAmountUnit(unit);
    model.setFeedTransfer(feed);
    model.setProductTransfer(toUnit(test::kReceiverId));
  }
  TransferSpec toUnit(long unit) {
    // The text "Granules" becomes the user label of a stream sent along this route, which the
    // condenser test checks on the vapour.
    TransferSpec route(owner.get(), "Granules", 3, unit, "GR-1");
    // The receiving unit starts empty at kStart, the same moment as the source, so the states of
    // all units begin together.
    route.setFirstContents(at(Contents(), unit));
    return route;
  }
  // Works on a copy, so the caller's contents keep their unit and time.
  Contents at(const Contents& contents, long unit) {
    Contents held = contents;
    held.setEquipmentUnit(fixture.vessel(unit));
    held.setTime(kStart);
    return held;
  }
  static Material air() {
    Material gas = createAir();
    // This is the temperature to which the inlet is compared: an inlet of 298.15 K needs no
    // heating.
    gas.setTemperature(298.15);
    gas.setPressure(101325.0);
    return gas;
  }
  // Air from V-1104 at 0.01 m3/s, heated to `inlet` K.
  void blowAir(BatchGranulateModel& model, double inlet) {
    model.setDryingGasMaterial(air());
    model.setGasSourceUnit(fixture.vessel(test::kGasSourceVesselId));
    model.setGasVolumetricFlow(0.01);
    model.setGasTemperature(inlet);
  }
  // Both checks are needed: the first covers the units that have states, and the granulator has
  // none, so the second balances it from its streams.
  void expectBalanced(const Model& model) {
    test::expectMaterialBalance(model);
    expectGranulatorPassesAll(model, granulator);
  }

  // Declared ahead of the owner, so the owner, which was made from it, is destroyed first.
  test::GranulatorFixture fixture;
  std::unique_ptr<BatchGranulate> owner;
  EquipmentUnit* granulator = nullptr;
  // The rows report in these units while the setters take SI: a size set as 100e-6 m reads 100 in
  // a row.
  test::ScopedDisplayUnits units{
      {{"Time", "s"}, {"Length", "micron"}, {"Energy", "J"}, {"VolumeFlowRate", "Cubic m/s"}}};
};

TEST_F(BatchGranulateModelTest, TakesThePortionTheFeedTransferAsksFor) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kg;  // of 200 kg
    // The message that the case must raise; 0 means neither of the two tested.
    long message;
  };
  const Case cases[] = {
      {"50 percent", 50.0, "percent", 100.0, 0},
      {"150 percent", 150.0, "percent", 200.0, 10000210},
      {"no amount", 0.0, "", 200.0, 10000368},
      {"50 kg", 50.0, "kg", 50.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchGranulateModel model;
    prepare(model, DryerFixture::wetCake(200.0, 0.0, 298.15), c.amount, c.unit);
    // A failed ASSERT leaves the whole test, so the remaining cases do not run.
    ASSERT_EQ(model.run(), 0);
    expectBalanced(model);
    EXPECT_NEAR(kgOf(findStream(model, kTransfer)), c.kg, 1e-9);
    EXPECT_NEAR(kgOf(findStream(model, kProduct)), c.kg, 1e-9);
    // Both codes are checked in each case, so the wrong message fails as surely as a missing one.
    // At 150 percent the portion is limited to the 200 kg present and 10000210 says so.
    for (long code : {10000210L, 10000368L}) EXPECT_EQ(test::hasMessageCode(model, code), code == c.message) << code;
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 4);  // the source's pair, the receiver's
    // Each pair is the start state followed by the end state, so index 1 is the source after the
    // run and index 3 the receiver after it.
    EXPECT_NEAR(states[1].getNonVaporMass(), 200.0 - c.kg, 1e-9);
    EXPECT_NEAR(states[1].getTime(), kStart + kTime, 1e-9);
    EXPECT_NEAR(states[3].getNonVaporMass(), c.kg, 1e-9);
  }
}

TEST_F(BatchGranulateModelTest, TheDurationComesFromTheTimeTheRateOrTheDefault) {
  struct Case {
    const char* name;
    double time;
    double rate;  // kg/s, 0 none
    double duration;
    bool defaulted;
  };
  // The expected default is looked up and not written here, so the case follows the stored value
  // if that changes.
  const double byDefault = test::ChargeTransferFixture::defaultValue(169);
  const Case cases[] = {
      {"time", 300.0, 0.0, 300.0, false},
      {"time wins over a rate", 300.0, 0.5, 300.0, false},
      {"rate: 100 kg at 0.2 kg/s", 0.0, 0.2, 500.0, false},
      {"neither", 0.0, 0.0, byDefault, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchGranulateModel model;
    prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15), 0.0, "", c.time);
    // The rate's setters are left uncalled for 0, so the model sees no rate at all.
    if (c.rate > 0.0) {
      model.setTransferFlowRate(c.rate);
      model.setTransferFlowRateUnit("kg/s");
    }
    ASSERT_EQ(model.run(), 0);
    expectBalanced(model);
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-9);
    EXPECT_EQ(test::hasMessageCode(model, 10000386), c.defaulted);
    const std::optional<test::Row> row = test::lastRow(model, "Granulation Time");
    // The row, like the message above, appears only when the default was used; a given time or
    // rate leaves neither.
    EXPECT_EQ(row.has_value(), c.defaulted);
    if (row) {
      EXPECT_NEAR(row->value, c.duration, 1e-9);
    }
    const Stream* product = findStream(model, kProduct);
    ASSERT_NE(product, nullptr);
    EXPECT_NEAR(product->getEndTime() - product->getStartTime(), c.duration, 1e-9);
  }
  // A default of 0 would let the last case pass without showing anything, so it is ruled out here.
  EXPECT_GT(byDefault, 0.0);
}

TEST_F(BatchGranulateModelTest, ChargesThatOutlastTheGranulationTimeStretchIt) {
  // The charge must be added before prepare, which builds the owner whose charges are handed to
  // the model. Its 900 s exceed the 600 s of granulation.
  const long charge = fixture.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);
  fixture.addValue(charge, 100068, 900.0, "s");
  BatchGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
  model.setChargeList(owner->getCharges());
  ASSERT_EQ(model.run(), 0);
  expectBalanced(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000006));
  EXPECT_NEAR(model.getDuration(), 900.0, 1e-9);
  // The transfer keeps the granulation time; the granules leave over the whole run.
  const Stream* transfer = findStream(model, kTransfer);
  ASSERT_NE(transfer, nullptr);
  EXPECT_NEAR(transfer->getEndTime() - transfer->getStartTime(), kTime, 1e-9);
  const Stream* product = findStream(model, kProduct);
  ASSERT_NE(product, nullptr);
  // 500 s start plus 900 s of charging: the product leaves until 1400 s, though the transfer ended
  // at 1100 s.
  EXPECT_NEAR(product->getEndTime(), kStart + 900.0, 1e-9);
  EXPECT_NEAR(kgOf(product), 100.0, 1e-9);
  // The charged water dries off with the exhaust.
  EXPECT_NEAR(waterIn(findStream(model, "Drying gas stream from GR-891")), 10.0, 1e-9);
}

TEST_F(BatchGranulateModelTest, DriesTheGranulesToTheFinalMoisture) {
  struct Case {
    const char* name;
    double moisture;  // percent, 1e35 not given
    double kept;      // kg of water of the 20 kg
    bool defaulted;
    bool tooDry;  // 10000428
  };
  const Case cases[] = {
      {"5 percent wet basis", 5.0, 100.0 * 5.0 / 95.0, false, false},
      {"not given", 1e35, 0.0, true, false},
      {"more than the granules hold", 30.0, 20.0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchGranulateModel model;
    prepare(model, DryerFixture::wetCake(100.0, 20.0, 298.15));
    model.setFinalMoisture(c.moisture);
    ASSERT_EQ(model.run(), 0);
    expectBalanced(model);
    const Stream* product = findStream(model, kProduct);
    EXPECT_NEAR(waterIn(product), c.kept, 1e-6);
    EXPECT_NEAR(kgOf(product) - waterIn(product), 100.0, 1e-6);
    // In the last case the expected value is 0, which also holds if there is no exhaust stream.
    EXPECT_NEAR(waterIn(findStream(model, "Drying gas stream from GR-891")), 20.0 - c.kept, 1e-6);
    const std::optional<test::Row> row = test::lastRow(model, "Final Percent Moisture");
    ASSERT_EQ(row.has_value(), c.defaulted);
    if (row) {
      EXPECT_EQ(row->basis, "Default");
      EXPECT_EQ(row->value, 0.0);
    }
    EXPECT_EQ(test::hasMessageCode(model, 10000428), c.tooDry);
  }
}

TEST_F(BatchGranulateModelTest, ThePercentRetainedSplitsProductAndLossAndTheClassesGiveTheMedian) {
  BatchGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
  model.setPercentRetained(80.0);
  model.setAverageParticleSize(150e-6);
  Array<SizeDistributionElement> sizes;
  // Half of the mass is reached in the second class: 0.25 lies below 100 micron, and the other
  // 0.25 is a third of that class's 0.75. A third of its 200 micron width gives 100 + 66.7 = 166.7
  // micron.
  sizes.add({0.0, 100e-6, 0.25});
  sizes.add({100e-6, 300e-6, 0.75});
  model.setSizeDistribution(sizes);
  ASSERT_EQ(model.run(), 0);
  expectBalanced(model);
  EXPECT_NEAR(kgOf(findStream(model, kProduct)), 80.0, 1e-9);
  EXPECT_NEAR(kgOf(findStream(model, kLoss)), 20.0, 1e-9);
  const std::optional<test::Row> median = test::lastRow(model, "Average Particle Size (dp50 value)");
  ASSERT_TRUE(median.has_value());
  EXPECT_NEAR(median->value, 100.0 + 200.0 / 3.0, 1e-6);  // micron
  ASSERT_TRUE(test::lastRow(model, "Average Particle Size").has_value());
  // The size given by the user keeps its own row and is not replaced by the median, which differs
  // from it: 150 against 166.7 micron.
  EXPECT_EQ(test::lastRow(model, "Average Particle Size")->basis, "Defined");
}

TEST_F(BatchGranulateModelTest, TheDryingGasIsHeatedByAUtilityOnlyWhenItIsColderThanTheInlet) {
  // The utilities have to be available before the model runs, as it picks the one that heats the
  // gas from them.
  fixture.fillAvailableUtilities();
  struct Case {
    const char* name;
    double inlet;  // K
    double duty;   // J
  };
  // 0.01 m3/s over 600 s at 298.15 K and 101325 Pa: p V / (R T) = 0.2453 kmol of ideal-gas air,
  // heated by 55 K at about 29.15 kJ/(kmol K).
  const Case cases[] = {{"heated to 353.15 K", 353.15, 0.393e6}, {"at its own temperature", 298.15, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchGranulateModel model;
    prepare(model, DryerFixture::wetCake(100.0, 10.0, 298.15));
    blowAir(model, c.inlet);
    ASSERT_EQ(model.run(), 0);
    expectBalanced(model);
    const Stream* gasIn = findStream(model, kGasIn);
    ASSERT_NE(gasIn, nullptr);
    EXPECT_NEAR(gasIn->getTotalMoles(), 0.2453, 1e-4);
    EXPECT_NEAR(gasIn->getEndTime() - gasIn->getStartTime(), kTime, 1e-9);
    // The tolerance is 1 % of the heated case's duty in both cases; 1 % of the case's own duty
    // would be zero for the unheated one.
    EXPECT_NEAR(model.getGasHeatingDuty(), c.duty, 0.01 * 0.393e6);
    const Utility* used = model.getUsedUtility();
    // The duty is a literal from the table, so comparing it with 0.0 is exact. Without heating
    // there must be no utility, neither as the used one nor in the list, and the checks below
    // would dereference null.
    if (c.duty == 0.0) {
      EXPECT_EQ(used, nullptr);
      EXPECT_TRUE(model.getUtilities()->isEmpty());
      continue;
    }
    ASSERT_NE(used, nullptr);
    EXPECT_NEAR(used->getHeatDuty(), c.duty, 0.01 * c.duty);
    // The heating medium is charged to the granulator, and it runs for the same time as the gas.
    EXPECT_EQ(used->getSupplyStream()->getToUnit(), granulator);
    EXPECT_NEAR(used->getStartTime(), kStart, 1e-9);
    EXPECT_NEAR(used->getEndTime(), kStart + kTime, 1e-9);
    ASSERT_EQ(model.getUtilities()->getCount(), 1);
    // The exhaust carries the gas and the 10 kg of water dried off.
    const Stream* exhaust = findStream(model, "Drying gas stream from GR-891");
    EXPECT_NEAR(waterIn(exhaust), 10.0, 1e-6);
    EXPECT_NEAR(kgOf(exhaust), kgOf(gasIn) + 10.0, 1e-6);
  }
}

TEST_F(BatchGranulateModelTest, TheCondenserSplitsTheExhaustIntoGasAndCaughtMoisture) {
  BatchGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 10.0, 298.15));
  blowAir(model, 298.15);
  model.setGasOutlet(toUnit(test::kUnderflowVesselId));
  // This record names two units: the route leads to the vessel for the condensate, and the list
  // set on the next line holds the condenser itself.
  TransferSpec condenser = toUnit(kCondensateVesselId);
  condenser.setUnits100012(EquipmentUnitList(fixture.vessel(test::kCondenserId)));
  model.setCondenser(condenser);
  ASSERT_EQ(model.run(), 0);
  expectBalanced(model);
  // Gas in, exhaust to the condenser, vapour out of it and liquid out of it.
  EXPECT_EQ(gasSideStreams(model), 4);
  const Stream* gasIn = findStream(model, kGasIn);
  const Stream* toCondenser = findStream(model, "Drying gas stream from GR-891 to CD-701");
  const Stream* vapour = findStream(model, "Vapor stream from CD-701 to V-901");
  const Stream* liquid = findStream(model, "Liquid stream from CD-701 to V-1102");
  ASSERT_TRUE(gasIn && toCondenser && vapour && liquid);
  EXPECT_NEAR(kgOf(toCondenser), kgOf(gasIn) + 10.0, 1e-6);
  // The caught moisture is all of the 10 kg of water, so the vapour weighs what the gas weighed on
  // the way in.
  EXPECT_NEAR(kgOf(vapour), kgOf(gasIn), 1e-9);
  EXPECT_NEAR(waterIn(liquid), 10.0, 1e-6);
  EXPECT_EQ(vapour->getUserLabel(), "Granules");
  // The source, the receiver, and the gas side: condenser, gas destination, condensate.
  const Array<Contents>& states = *model.getContentsStates();
  // Five pairs of start and end states: the source at 0, the receiver at 2, the condenser at 4,
  // the gas destination at 6 and the condensate vessel at 8. The vessel supplying the gas gets no
  // pair.
  ASSERT_EQ(states.getCount(), 10);
  EXPECT_EQ(states[4].getEquipmentUnit(), fixture.vessel(test::kCondenserId));
  EXPECT_EQ(states[6].getEquipmentUnit(), fixture.vessel(test::kUnderflowVesselId));
  EXPECT_EQ(states[8].getEquipmentUnit(), fixture.vessel(kCondensateVesselId));
  EXPECT_NEAR(states[9].getNonVaporMass() - states[8].getNonVaporMass(), 10.0, 1e-6);
  EXPECT_FALSE(test::hasMessageCode(model, 10000372));
}

TEST_F(BatchGranulateModelTest, ACondenserRecordWithoutAUnitSendsTheExhaustToTheGasOutlet) {
  BatchGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 10.0, 298.15));
  blowAir(model, 298.15);
  model.setGasOutlet(toUnit(test::kUnderflowVesselId));
  // Only the condensate route is set; the list of condenser units stays empty. The model reports
  // 10000372 and carries on as if there were no condenser.
  model.setCondenser(toUnit(kCondensateVesselId));
  ASSERT_EQ(model.run(), 0);
  expectBalanced(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000372));
  EXPECT_EQ(gasSideStreams(model), 2);
  const Stream* exhaust = findStream(model, "Drying gas stream from GR-891 to V-901");
  ASSERT_NE(exhaust, nullptr);
  // With nothing to catch it, the moisture stays in the exhaust and goes to V-901 with the gas.
  EXPECT_NEAR(waterIn(exhaust), 10.0, 1e-6);
  EXPECT_EQ(findStream(model, "Liquid stream from CD-701 to V-1102"), nullptr);
}

TEST_F(BatchGranulateModelTest, WithoutADryingGasTheExhaustCarriesOnlyTheMoisture) {
  BatchGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 10.0, 298.15));
  Material wet = air();
  // The liquid water is what disqualifies the material; the air in it is not used on its own
  // either.
  wet.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  model.setDryingGasMaterial(wet);  // not wholly vapour: not taken
  ASSERT_EQ(model.run(), 0);
  expectBalanced(model);
  // Just the exhaust: a gas that is not taken leaves no inlet stream.
  EXPECT_EQ(gasSideStreams(model), 1);
  const Stream* exhaust = findStream(model, "Drying gas stream from GR-891");
  ASSERT_NE(exhaust, nullptr);
  // The total mass, not only the water, is 10 kg, which shows that no air was carried along.
  EXPECT_NEAR(kgOf(exhaust), 10.0, 1e-6);
  EXPECT_EQ(model.getGasHeatingDuty(), 0.0);
}

}  // namespace
}  // namespace bw
