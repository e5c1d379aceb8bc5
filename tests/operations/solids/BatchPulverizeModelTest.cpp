// The pulverizing model on the test solid in V-1101 ground through PV-944 ("Surface Area"
// 4 m2) to V-801 with air from V-1104: the portion taken, the duration's sources, the gas
// amounts and the default gas, the exhaust and its pressure, the split, the energy balance
// it reports, the size classes, and the balance of every run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchPulverize.h"
#include "operations/solids/BatchPulverizeModel.h"
#include "support/BlendGrindFixture.h"
#include "support/ChargeTransferFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/StreamLookup.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// The contents and outlets all begin at this time, so stream times are checked from 500 s and a
// model counting from 0 would be noticed.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 600.0;   // s
// Per kmol, matching the amounts in the streams: R x T / p gives m3 per kmol directly.
constexpr double kGasConstant = 8314.46;  // J/(kmol K)
// Streams are looked up by their full description, so these texts must match the model's wording
// and the fixture's unit names to the letter.
constexpr const char* kTransfer = "Transfer stream from V-1101 to PV-944.";
constexpr const char* kProduct = "Product stream from PV-944 to V-801.";
constexpr const char* kPulverizeGas = "Pulverize gas stream from V-1104 to PV-944.";
constexpr const char* kFeedGas = "Feed gas stream from V-1104 to PV-944.";
constexpr const char* kExhaust = "Exhaust gas stream from PV-944 to V-901.";

Material materialOf(long id) {
  Material material;
  // EXPECT and not ASSERT, because googletest's ASSERT macros only work in functions returning
  // void. A failed lookup is reported and the test goes on with the material as it is.
  EXPECT_TRUE(material.createFromMaterialID(id, -1));
  return material;
}

class BatchPulverizeModelTest : public ::testing::Test {
 protected:
  BatchPulverizeModelTest() {
    fixture.addOperation(kOp, 70, "Pulverize");
    // The operation serves only as the owner the model and its transfers point to; the tests run
    // the model directly. It has to outlive every model in a test, which a fixture member does.
    owner = fixture.make<BatchPulverize>(kOp, "Pulverize", 70);
  }

  // `source` held by V-1101, fed by `amount` in `unit` (no feed transfer for "none")
  // through `pulverizer` for `time` s to V-801, the exhaust to V-901.
  void prepare(BatchPulverizeModel& model, const Contents& source, double amount = 0.0, const std::string& unit = "",
               double time = kTime, long pulverizer = test::kPulverizerId) {
    model.setOperation(owner.get());
    model.setPulverizerUnit(fixture.vessel(pulverizer));
    model.setSourceContents(at(source, test::kPowderVesselId));
    // "none" skips the setter altogether, while an empty unit with amount 0 still sets a transfer.
    // Both end up taking everything, but only the second has a transfer for the stream to take
    // labels from.
    if (unit != "none") {
      TransferSpec feed;
      feed.setAmount(amount);
      feed.setAmountUnit(unit);
      model.setFeedTransfer(feed);
    }
    model.setProductTransfer(toUnit(test::kReceiverId));
    model.setExhaustTransfer(toUnit(test::kUnderflowVesselId));
    // A time of 0 counts as not given and leaves the duration to the feed rate or the project
    // default.
    model.setPulverizeTime(time);
  }
  TransferSpec toUnit(long unit) {
    TransferSpec outlet(owner.get(), "Ground", 3, unit, "PV-1");
    // The receiving unit starts empty at kStart, so what it holds afterwards is exactly what its
    // stream brought.
    outlet.setFirstContents(at(Contents(), unit));
    return outlet;
  }
  Contents at(const Contents& contents, long unit) {
    // Works on a copy, so the contents a test passes in keep their own unit and time.
    Contents held = contents;
    held.setEquipmentUnit(fixture.vessel(unit));
    held.setTime(kStart);
    return held;
  }
  // Air from V-1104 at `flow` m3/s and `pressure` Pa (1e35: not given).
  BatchPulverizeModel::Gas air(double flow, double pressure = kNotGiven) {
    BatchPulverizeModel::Gas gas;
    gas.material = materialOf(test::kAirMaterialID);
    gas.unit = fixture.vessel(test::kGasSourceVesselId);
    // A flow of kNotGiven is allowed too and makes the model take the project's default flow.
    gas.flowRate = flow;
    gas.pressure = pressure;
    return gas;
  }

  static constexpr long kOp = 98;
  test::BlendGrindFixture fixture;
  std::unique_ptr<BatchPulverize> owner;
  // Fixes the units the report rows are written in, so that their values compare directly with
  // seconds, microns, joules and m3/s.
  test::ScopedDisplayUnits units{
      {{"Time", "s"}, {"Length", "micron"}, {"Energy", "J"}, {"VolumeFlowRate", "Cubic m/s"}}};
};

TEST_F(BatchPulverizeModelTest, TakesThePortionTheFeedTransferAsksFor) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    // 2 of 4 kmol is half of 400 kg, hence 200 kg. An amount of 0 means the whole source, and 150
    // percent is cut to the 400 kg that exist.
    double kg;  // of 400 kg (4 kmol)
    long code;  // 0: none
  };
  const Case cases[] = {
      {"amount 0", 0.0, "", 400.0, 10000396},
      {"150 percent", 150.0, "percent", 400.0, 10000397},
      {"2 of 4 kmol", 2.0, "kmole", 200.0, 0},
      {"no feed transfer", 0.0, "none", 400.0, 10000396},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchPulverizeModel model;
    prepare(model, ClassifierFixture::testSolid(400.0), c.amount, c.unit);
    model.setPulverizeGas(air(0.001));
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    const Stream* transfer = test::findStream(model, kTransfer);
    ASSERT_NE(transfer, nullptr);
    EXPECT_NEAR(transfer->getTotalMoles() * transfer->getMolecularWeight(), c.kg, 1e-9);
    // Comparing with the expected code also checks the opposite: a case must not raise the message
    // belonging to another.
    EXPECT_EQ(test::hasMessageCode(model, 10000396), c.code == 10000396);
    EXPECT_EQ(test::hasMessageCode(model, 10000397), c.code == 10000397);
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_GE(states.getCount(), 2);
    // The states come in pairs, before and after, with the source first, so index 1 is what is
    // left in V-1101: 200 kg for 2 of 4 kmol, otherwise nothing.
    EXPECT_NEAR(states[1].getNonVaporMass(), 400.0 - c.kg, 1e-9);
  }
  // Without a feed transfer the stream carries no labels.
  BatchPulverizeModel model;
  // Run again outside the loop, as the labels are of interest only when no transfer was set.
  prepare(model, ClassifierFixture::testSolid(400.0), 0.0, "none");
  ASSERT_EQ(model.run(), 0);
  const Stream* transfer = test::findStream(model, kTransfer);
  ASSERT_NE(transfer, nullptr);
  EXPECT_EQ(transfer->getStreamCategoryID(), 0);
  EXPECT_EQ(transfer->getUserLabel(), "");
}

// An empty source: nothing is taken, the gases still pass and leave as exhaust.
TEST_F(BatchPulverizeModelTest, AnEmptySourceLetsOnlyTheGasesPass) {
  BatchPulverizeModel model;
  prepare(model, Contents());
  model.setPulverizeGas(air(0.01));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000316));
  EXPECT_EQ(test::findStream(model, kTransfer), nullptr);
  EXPECT_EQ(test::findStream(model, kProduct), nullptr);
  const Stream* gas = test::findStream(model, kPulverizeGas);
  const Stream* exhaust = test::findStream(model, kExhaust);
  ASSERT_NE(gas, nullptr);
  ASSERT_NE(exhaust, nullptr);
  // With no solid on the way, the exhaust is the pulverize gas and nothing else.
  EXPECT_NEAR(exhaust->getTotalMoles(), gas->getTotalMoles(), 1e-12);
  // The source gets no states at all, not even an unchanged pair, when nothing was taken from it.
  for (const Contents& state : *model.getContentsStates())
    EXPECT_NE(state.getEquipmentUnit(), fixture.vessel(test::kPowderVesselId));
}

TEST_F(BatchPulverizeModelTest, TheDurationComesFromTheTimeTheRateOrTheDefault) {
  BatchPulverizeModel byRate;
  // The time is 0, so the rate decides: 10 kmol at 0.5 kmol/s take 20 s, and the product runs from
  // 500 s to 520 s.
  prepare(byRate, ClassifierFixture::testSolid(1000.0), 0.0, "", 0.0);  // 10 kmol
  byRate.setFeedFlowRate(0.5);
  byRate.setFeedFlowRateUnit("kmol/s");
  ASSERT_EQ(byRate.run(), 0);
  test::expectMaterialBalance(byRate);
  EXPECT_NEAR(byRate.getDuration(), 20.0, 1e-9);
  const Stream* product = test::findStream(byRate, kProduct);
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(product->getMoleFlowRate(), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(product->getStartTime(), kStart);
  EXPECT_DOUBLE_EQ(product->getEndTime(), kStart + 20.0);

  BatchPulverizeModel byDefault;
  // Neither a time nor a rate is set, which leaves the project default as the last source.
  prepare(byDefault, ClassifierFixture::testSolid(100.0), 0.0, "", 0.0);
  ASSERT_EQ(byDefault.run(), 0);
  test::expectMaterialBalance(byDefault);
  // Read from the defaults rather than written here as a number, so the test follows a changed
  // default. The check that it is above 0 keeps the comparison meaningful.
  const double defaultTime = test::ChargeTransferFixture::defaultValue(167);
  ASSERT_GT(defaultTime, 0.0);
  EXPECT_DOUBLE_EQ(byDefault.getDuration(), defaultTime);
  ASSERT_EQ(test::messageTexts(byDefault, 10000398).size(), 1u);
  EXPECT_NE(test::messageTexts(byDefault, 10000398)[0].find("Pulverize"), std::string::npos);
  // The report has to name the default as the basis, so a reader can tell it from a time that was
  // entered.
  const auto row = test::lastRow(byDefault, "Pulverize Time");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Default");
  EXPECT_DOUBLE_EQ(row->value, defaultTime);
}

// A default of 0 gives no time: nothing moves, no gas either.
TEST_F(BatchPulverizeModelTest, NoTimeMovesNothing) {
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{167, 0.0, "min"}}));
  // Has to come after the SQL, so that the run sees the new 0 and not a default read earlier.
  test::FreshDefaults reload;
  BatchPulverizeModel model;
  prepare(model, ClassifierFixture::testSolid(100.0), 0.0, "", 0.0);
  // A gas with a proper flow is set on purpose: over 0 s its volume is 0, so it must leave no
  // stream either.
  model.setPulverizeGas(air(0.01));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  // The source's after state still holds the full 100 kg, and the run returned 0, so having no
  // time is a message and not a failure.
  EXPECT_NEAR((*model.getContentsStates())[1].getNonVaporMass(), 100.0, 1e-9);
}

// 200000 Pa x 6 m3 / (R x 293.15 K): 0.4923 kmol of ideal gas.
TEST_F(BatchPulverizeModelTest, AGasIsItsVolumeAtItsPressureOverTheTime) {
  BatchPulverizeModel model;
  prepare(model, ClassifierFixture::testSolid(100.0));
  BatchPulverizeModel::Gas gas = air(0.01, 200000.0);
  // Differs from the material's 293.15 K to show which temperature counts. The amount follows the
  // material's; at 350 K it would be 0.412 kmol instead of 0.492. The stream itself still leaves
  // at 350 K.
  gas.temperature = 350.0;
  ASSERT_DOUBLE_EQ(gas.material.getTemperature(), 293.15);
  model.setPulverizeGas(gas);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  const Stream* pulverizeGas = test::findStream(model, kPulverizeGas);
  ASSERT_NE(pulverizeGas, nullptr);
  // 0.01 m3/s over 600 s are the 6 m3.
  const double moles = 200000.0 * 6.0 / (kGasConstant * 293.15);
  EXPECT_NEAR(pulverizeGas->getTotalMoles(), moles, 1e-4 * moles);
  EXPECT_NEAR(moles, 0.4923, 1e-4);
  EXPECT_NEAR(pulverizeGas->getTemperature(), 350.0, 1e-9);
  EXPECT_NEAR(pulverizeGas->getMoleFlowRate(), pulverizeGas->getTotalMoles() / kTime, 1e-15);
  EXPECT_DOUBLE_EQ(pulverizeGas->getStartTime(), kStart);
  // The whole list is compared: only the message for amount 0 may appear, and none about a default
  // gas.
  EXPECT_TRUE(test::codesOf(model) == std::vector<long>{10000396});
  // No feed gas: no stream, no flow row.
  EXPECT_EQ(test::findStream(model, kFeedGas), nullptr);
  EXPECT_EQ(test::rowCount(model, "Feed Gas Volumetric Flowrate"), 0);
}

TEST_F(BatchPulverizeModelTest, WithoutAUsablePulverizeGasTheDefaultGasFlows) {
  struct Case {
    const char* name;
    long material;  // 0: none
    // Compared as a complete list in order: the liquid is first turned down, and then the default
    // gas is announced.
    std::vector<long> codes;
  };
  const Case cases[] = {
      {"no gas", 0, {10000120}},
      {"a liquid gas", test::kBrothMaterialID, {10000118, 10000120}},
  };
  const double flow = test::ChargeTransferFixture::defaultValue(193);
  ASSERT_GT(flow, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchPulverizeModel model;
    // 100 percent takes the same portion as amount 0 but without its message, which would
    // otherwise join the expected codes.
    prepare(model, ClassifierFixture::testSolid(100.0), 100.0, "percent");
    BatchPulverizeModel::Gas gas;
    if (c.material) gas.material = materialOf(c.material);
    // The unit is set even without a material, so the default gas still comes from V-1104 and its
    // stream is found under the usual description.
    gas.unit = fixture.vessel(test::kGasSourceVesselId);
    model.setPulverizeGas(gas);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_EQ(test::codesOf(model), c.codes);
    const auto row = test::lastRow(model, "Pulverize Gas Volumetric Flowrate");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, "Default");
    EXPECT_NEAR(row->value, flow, 1e-12);
    const Stream* pulverizeGas = test::findStream(model, kPulverizeGas);
    ASSERT_NE(pulverizeGas, nullptr);
    // All of the stream is nitrogen, so nothing of the refused broth has got into it.
    EXPECT_NEAR(pulverizeGas->getComponentMoles(PureComponent(test::kNitrogenID)), pulverizeGas->getTotalMoles(),
                1e-12);
    // Turns the mole flow back into a volume flow by R x T / p at 293.15 K and 101325 Pa, which
    // must give the default flow again within 0.1 %.
    EXPECT_NEAR(pulverizeGas->getMoleFlowRate() * kGasConstant * 293.15 / 101325.0, flow, 1e-3 * flow);
  }
}

TEST_F(BatchPulverizeModelTest, AFeedGasFlowsBesideThePulverizeGas) {
  BatchPulverizeModel model;
  prepare(model, ClassifierFixture::testSolid(100.0));
  model.setPulverizeGas(air(0.01));
  // Only the flow is left open; material and unit are given, so the gas counts as present and
  // takes its default flow.
  BatchPulverizeModel::Gas feed = air(kNotGiven);
  model.setFeedGas(feed);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  const Stream* feedGas = test::findStream(model, kFeedGas);
  ASSERT_NE(feedGas, nullptr);
  const auto row = test::lastRow(model, "Feed Gas Volumetric Flowrate");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Default");
  EXPECT_NEAR(row->value, test::ChargeTransferFixture::defaultValue(194), 1e-12);
  const Stream* exhaust = test::findStream(model, kExhaust);
  ASSERT_NE(exhaust, nullptr);
  // No product percent is set, so all of the solid goes to the product and the exhaust is just the
  // sum of both gases.
  EXPECT_NEAR(exhaust->getTotalMoles(), feedGas->getTotalMoles() + test::findStream(model, kPulverizeGas)->getTotalMoles(),
              1e-12);
  // A liquid feed gas is not taken.
  BatchPulverizeModel liquid;
  prepare(liquid, ClassifierFixture::testSolid(100.0));
  BatchPulverizeModel::Gas broth;
  broth.material = materialOf(test::kBrothMaterialID);
  // Unlike the pulverize gas, a feed gas that is turned down is not replaced by a default: the run
  // goes on without one.
  liquid.setFeedGas(broth);
  ASSERT_EQ(liquid.run(), 0);
  test::expectMaterialBalance(liquid);
  EXPECT_TRUE(test::hasMessageCode(liquid, 10000119));
  EXPECT_EQ(test::findStream(liquid, kFeedGas), nullptr);
}

// The exhaust leaves at the lower of the two gas materials' own pressures, whatever the
// gases were fed at; without a feed gas at the pulverize gas's, never at 0 Pa.
TEST_F(BatchPulverizeModelTest, TheExhaustTakesTheLowerGasMaterialPressure) {
  for (const bool withFeedGas : {true, false}) {
    SCOPED_TRACE(withFeedGas ? "two gases" : "no feed gas");
    BatchPulverizeModel model;
    prepare(model, ClassifierFixture::testSolid(100.0));
    // Four different pressures are in play, 200000 and 300000 Pa for the feeding and 120000 and
    // 90000 Pa for the materials, so the result shows which one was taken.
    BatchPulverizeModel::Gas pulverize = air(0.01, 200000.0);
    pulverize.material.setPressure(120000.0);
    model.setPulverizeGas(pulverize);
    if (withFeedGas) {
      BatchPulverizeModel::Gas feed = air(0.01, 300000.0);
      feed.material.setPressure(90000.0);
      model.setFeedGas(feed);
    }
    ASSERT_EQ(model.run(), 0);
    const Stream* exhaust = test::findStream(model, kExhaust);
    ASSERT_NE(exhaust, nullptr);
    // The lower of 120000 and 90000 Pa is 90000 Pa; with one gas its own 120000 Pa remains.
    EXPECT_DOUBLE_EQ(exhaust->getPressure(), withFeedGas ? 90000.0 : 120000.0);
  }
}

TEST_F(BatchPulverizeModelTest, TheProductPercentSendsTheRestOutWithTheGas) {
  BatchPulverizeModel model;
  prepare(model, ClassifierFixture::testSolid(400.0));
  model.setPulverizeGas(air(0.01));
  // 400 kg are 4 kmol: 3.8 kmol go to the product, and the other 0.2 kmol leave with the gas.
  model.setProductPercent(95.0);
  model.setOperatingTemperature(320.0);
  // Weights, not fractions: 1, 2 and 1 become 0.25, 0.5 and 0.25.
  model.setSizeDistribution(ClassifierFixture::classes(1.0, 2.0, 1.0));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  const Stream* product = test::findStream(model, kProduct);
  const Stream* exhaust = test::findStream(model, kExhaust);
  const Stream* gas = test::findStream(model, kPulverizeGas);
  ASSERT_NE(product, nullptr);
  ASSERT_NE(exhaust, nullptr);
  ASSERT_NE(gas, nullptr);
  EXPECT_NEAR(product->getTotalMoles(), 0.95 * 4.0, 1e-9);
  EXPECT_NEAR(exhaust->getComponentMoles(PureComponent(test::kTestSolidID)), 0.05 * 4.0, 1e-9);
  EXPECT_NEAR(exhaust->getTotalMoles(), 0.05 * 4.0 + gas->getTotalMoles(), 1e-9);
  // Both outlets leave at the operating temperature, whatever the solid and the gas came in at.
  EXPECT_NEAR(product->getTemperature(), 320.0, 1e-9);
  EXPECT_NEAR(exhaust->getTemperature(), 320.0, 1e-9);
  // The product takes the classes: half below 15 um.
  const auto dp50 = test::lastRow(model, "Average Particle Size (dp50 value)");
  ASSERT_TRUE(dp50);
  // A quarter lies below the middle class and half of that class makes up the rest of the 50 %, so
  // the value is the middle of the class.
  EXPECT_NEAR(dp50->value, 15.0, 1e-9);
  const Array<SizeDistributionElement> sizes = product->getPhase(SOLID)->getSizeDistribution();
  ASSERT_EQ(sizes.getCount(), 3);
  EXPECT_NEAR(sizes[1].fraction, 0.5, 1e-12);
  // The receivers' after states hold what their streams brought.
  const Array<Contents>& states = *model.getContentsStates();
  // Steps by two because each unit has a before state followed by its after state; the bound keeps
  // i + 1 inside the array.
  for (int i = 0; i + 1 < states.getCount(); i += 2) {
    if (states[i].getEquipmentUnit() == fixture.vessel(test::kReceiverId)) {
      EXPECT_NEAR(states[i + 1].getComponentMoles(PureComponent(test::kTestSolidID)), 3.8, 1e-9);
    } else if (states[i].getEquipmentUnit() == fixture.vessel(test::kUnderflowVesselId)) {
      EXPECT_NEAR(states[i + 1].getComponentMoles(PureComponent(test::kTestSolidID)), 0.2, 1e-9);
    }
  }
}

TEST_F(BatchPulverizeModelTest, TheEnergyRequirementIsReportedNotServed) {
  struct Case {
    const char* name;
    long pulverizer;
    double referenceArea;
    // 100 J/s over 600 s lose 6e4 J. A reference area of 2 m2 on a unit of 4 m2 doubles that to
    // 1.2e5 J. Without a reference area, or without the unit's own area, the rate is used
    // unscaled.
    double loss;  // J
    bool missingArea;
  };
  const Case cases[] = {
      {"no reference area", test::kPulverizerId, kNotGiven, 6e4, false},
      {"2 m2 on 4 m2", test::kPulverizerId, 2.0, 1.2e5, false},
      {"no surface area", test::kBarePulverizerId, 2.0, 6e4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchPulverizeModel model;
    prepare(model, ClassifierFixture::testSolid(100.0), 0.0, "", kTime, c.pulverizer);
    model.setHeatLossRate(100.0);
    model.setHeatLossReferenceArea(c.referenceArea);
    model.setHeatEffectBasis("TotalContents");
    model.setSpecificHeatEffect(100.0);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(model.getHeatLoss(), c.loss, 1e-6);
    // Only the missing surface area of the unit raises the message; a reference area that was not
    // given is no reason for one.
    EXPECT_EQ(test::hasMessageCode(model, 10000399), c.missingArea);
    // The mixture's own temperature: no sensible heat.
    EXPECT_GT(model.getHeatEffect(), 0.0);
    // The heat effect and the loss are both positive here and both enter with a minus sign, while
    // heating up counts as plus, as the last run shows.
    EXPECT_NEAR(model.getOverallEnergyRequirement(), -model.getHeatEffect() - c.loss, 1e-6);
    const auto overall = test::lastRow(model, "Overall Energy Requirement");
    ASSERT_TRUE(overall);
    EXPECT_NEAR(overall->value, model.getOverallEnergyRequirement(), 1e-6);
    // The requirement is a figure in the report: the model asks for no utility to cover it.
    EXPECT_TRUE(model.getUtilities()->isEmpty());
  }
  // Heating to 400 K: the sensible heat joins in.
  BatchPulverizeModel heated;
  prepare(heated, ClassifierFixture::testSolid(100.0));
  heated.setOperatingTemperature(400.0);
  ASSERT_EQ(heated.run(), 0);
  // 1 kmol x 100000 J/(kmol K) x 100 K of the test solid, and the default gas.
  EXPECT_GT(heated.getOverallEnergyRequirement(), 1e7);
  // Neither a heat loss nor a heat effect was set, so the report leaves their rows out instead of
  // showing zeros.
  EXPECT_EQ(test::rowCount(heated, "Heat Loss"), 0);
  EXPECT_EQ(test::rowCount(heated, "Heat Effect"), 0);
}

}  // namespace
}  // namespace bw
