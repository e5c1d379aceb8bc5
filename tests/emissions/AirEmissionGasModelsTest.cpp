// The models of operations that bring a gas of their own: a line blow sweeps the vessel the
// line runs into, and a purge repeats its pressure cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "emissions/AirEmissionSingleEventModels.h"
#include "operations/transfer/BatchLineBlow.h"
#include "operations/vessel/BatchPurge.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionBalanceChecks.h"
#include "support/HeatTestMedia.h"
#include "support/MaterialTestData.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

constexpr long kBlowEventOp = 195;
constexpr long kPurgeEventOp = 196;
constexpr long kBlowSourceId = 101;       // R-101
constexpr long kBlowDestinationId = 1104;  // V-1104
constexpr long kPurgedVesselId = 1205;     // 2 m3

// Names only the unit and the method code; the rest of the record keeps its defaults, so what the
// models below do differently comes from the code, the unit and the operation.
AirEmissionRecord gasRecord(long unitID, int code) {
  AirEmissionRecord record;
  record.chosenUnitId = unitID;
  record.airEmissionModelID = code;
  return record;
}

// Tells only whether the message is present, not how often or in which order it was raised.
bool raised(const AirEmissionModel& model, long number) {
  const Array<long> ids = model.getMessageIds();
  return std::find(ids.begin(), ids.end(), number) != ids.end();
}

// Runs one real line blow between two vessels, then sets up a model of the same method on each
// end. setUp alone is enough here: the sweep is checked without calculate.
TEST(LineBlowEventTest, OnlyTheVesselTheLineRunsIntoIsSweptByTheBlowGas) {
  test::ChargeTransferFixture fixture;
  fixture.addOperation(kBlowEventOp, 5, "Blow line");
  const long group = fixture.addGroup(kBlowEventOp, 200062);
  fixture.addId(group, 100019, kBlowSourceId);
  fixture.addId(group, 100069, kBlowDestinationId);
  // These 300 s come back below as the length of the sweep.
  fixture.addValue(group, 100068, 300.0, "s");
  BatchEquipmentUnit* source = fixture.vessel(kBlowSourceId, test::testLiquidContents(10.0));
  BatchEquipmentUnit* destination = fixture.vessel(kBlowDestinationId, test::testLiquidContents(2.0));
  auto op = fixture.make<BatchLineBlow>(kBlowEventOp, "Blow line", 5);
  ASSERT_EQ(op->simulate(1), 0);
  // A copy taken before the sweep is touched, so it can serve as the reference for the last check
  // of the operation's stream.
  const Stream line = op->getLineStream();
  ASSERT_EQ(line.getToUnit(), destination);
  // With an empty line stream the comparison of moles below would hold as 0 against 0 and show
  // nothing.
  ASSERT_GT(line.getTotalMoles(), 0.0);

  AirEmissionModelLineBlow receiver;
  receiver.setUp(op.get(), destination, gasRecord(kBlowDestinationId, 3), 1);
  const std::shared_ptr<Stream> sweep = receiver.getSweepStream();
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(sweep->getOperation(), op.get());
  EXPECT_EQ(sweep->getMaterialID(), line.getMaterialID());
  EXPECT_DOUBLE_EQ(sweep->getTotalMoles(), line.getTotalMoles());
  EXPECT_DOUBLE_EQ(sweep->getEndTime() - sweep->getStartTime(), 300.0);
  // The model's sweep is its own: changing it leaves the operation's line stream alone.
  sweep->setMoleFlowRate(2.0 * sweep->getMoleFlowRate());
  // Reads the operation's stream anew; a sweep sharing that stream would have carried the doubled
  // flow rate into it.
  EXPECT_DOUBLE_EQ(op->getLineStream().getTotalMoles(), line.getTotalMoles());

  // Same operation and same code 3 as the receiver. Only the unit differs, so the missing sweep
  // can come only from R-101 being the end the line leaves.
  AirEmissionModelLineBlow sender;
  sender.setUp(op.get(), source, gasRecord(kBlowSourceId, 3), 1);
  EXPECT_EQ(sender.getSweepStream(), nullptr);
}

// A purge model whose method has estimated one cycle: the components, their vapour pressures
// (Pa) and the amounts (kmol) in the vapour, at the system temperature (K).
class PurgeCycleModel : public AirEmissionModelPurge {
 public:
  // Takes the place of calculate by writing the base class's protected results directly, which
  // lets a test fix the amount of one cycle exactly. The tests call it after setUp and before
  // applyMassBalanceLimit, the step that turns one cycle into the whole event.
  void estimate(const std::vector<std::tuple<long, double, double>>& rows, double temperature) {
    Array<PureComponent> components;
    Array<double> pressures;
    std::vector<test::PhaseAmount> vapor;
    for (const auto& [id, pressure, kmol] : rows) {
      components.add(PureComponent(id));
      pressures.add(pressure);
      vapor.push_back({VAPOR, id, kmol});
    }
    // Both arrays are filled in the same loop, so index i of the pressures belongs to index i of
    // the components.
    components_ = components;
    vaporPressures_ = pressures;
    systemTemperature_ = temperature;
    // Each row goes into the vapour, even one with a pressure of 0 Pa, so that the limit has an
    // amount to take away from it.
    uncontrolledEmission_ = test::makeContents(vapor, temperature);
    controlledEmission_ = uncontrolledEmission_;
    // Fixed whatever the rows are; the three cycles of the fixture make it 0.03 kmol.
    nonCondensableMoles_ = 0.01;
  }
};

// R-1205 (2 m3) holding 1 kmol of Test Liquid 18 (or `held` kmol) is purged three times
// with nitrogen between 3 bar and 1 atm.
class PurgeEventTest : public ::testing::Test {
 protected:
  // The default argument lets gtest construct the fixture without arguments, while a derived
  // fixture can pass another charge. The equipment rows, the operation's parameters and the
  // vessel's contents have to be in place before simulate. EXPECT is used because the ASSERT
  // macros return from the function and cannot stand in a constructor.
  explicit PurgeEventTest(double held = 1.0) {
    fixture.runSql(fixture.equipmentPath(), R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (1205, 1, 1, 'R-1205', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (1205, 1, 'Capacity', 'Cubic m', 2, NULL);
)sql");
    fixture.addOperation(kPurgeEventOp, 30, "Purge");
    const long group = fixture.addGroup(kPurgeEventOp, 200044);
    fixture.addId(group, 100094, kPurgedVesselId);
    fixture.addId(group, 100041, test::kNitrogenID);
    fixture.addValue(group, 100068, 10.0, "min");
    // The high limit, the low limit and the number of cycles; the evacuation test reads all three
    // back from the model.
    fixture.addValue(group, 100027, 3e5, "Pa");
    fixture.addValue(group, 100036, 101325.0, "Pa");
    fixture.addValue(group, 100045, 3.0);
    vessel = fixture.vessel(kPurgedVesselId, test::testLiquidContents(held));
    op = fixture.make<BatchPurge>(kPurgeEventOp, "Purge", 30);
    EXPECT_EQ(op->simulate(1), 0);
  }
  // Builds a new model on the one simulated purge at each call, so messages and estimates of one
  // case do not reach the next.
  std::unique_ptr<PurgeCycleModel> model(int code) {
    auto made = std::make_unique<PurgeCycleModel>();
    made->setUp(op.get(), vessel, gasRecord(kPurgedVesselId, code), 1);
    return made;
  }

  test::ChargeTransferFixture fixture;
  BatchEquipmentUnit* vessel = nullptr;
  // Declared after the fixture and therefore destroyed before it.
  std::unique_ptr<BatchPurge> op;
  const PureComponent liquid{test::kTestLiquidID};
  const PureComponent medium{test::kTestMediumID};
};

// Codes 9, 17 and 2 are used as evacuations in these tests. Such a model takes its initial and
// final pressures from the purge's limits and has no sweep stream.
TEST_F(PurgeEventTest, AnEvacuationRunsFromTheHighLimitToTheLowOneOncePerCycle) {
  auto evacuation = model(9);
  EXPECT_EQ(evacuation->getNumberOfCycles(), 3);
  EXPECT_DOUBLE_EQ(evacuation->getInitialState().getPressure(), 3e5);
  EXPECT_DOUBLE_EQ(evacuation->getFinalState().getPressure(), 101325.0);
  EXPECT_EQ(evacuation->getSweepStream(), nullptr);

  // The gas space holds 5000 Pa x 2 m3 / (8314.4 x 300 K) = 0.0040091 kmol at most per cycle.
  const double limit = 5000.0 * 2.0 / (8314.4 * 300.0);
  ASSERT_NEAR(limit, 0.0040091, 1e-7);
  {
    SCOPED_TRACE("three cycles below the limit; a component without vapour pressure");
    evacuation->estimate({{test::kTestLiquidID, 5000.0, 0.001}, {test::kTestMediumID, 0.0, 0.002}}, 300.0);
    evacuation->applyMassBalanceLimit();
    const Contents emitted = evacuation->getUncontrolledEmission();
    EXPECT_NEAR(emitted.getComponentMolesInPhase(VAPOR, liquid), 0.003, 1e-12);
    EXPECT_EQ(emitted.getComponentMoles(medium), 0.0);
    EXPECT_NEAR(evacuation->getControlledEmission().getComponentMolesInPhase(VAPOR, liquid), 0.003, 1e-12);
    // Neither message appears although the medium's amount was dropped: its limit is 0 Pa x 2 m3 /
    // (R T) = 0.
    EXPECT_FALSE(raised(*evacuation, 10000507));
    EXPECT_FALSE(raised(*evacuation, 10000506));
    EXPECT_NEAR(evacuation->getNonCondensableMoles(), 0.03, 1e-12);
    EXPECT_FALSE(evacuation->getEmissionStreams().isEmpty());
  }
  {
    SCOPED_TRACE("three cycles over the limit");
    // A new model, so the messages checked here cannot stem from the block above.
    auto over = model(9);
    over->estimate({{test::kTestLiquidID, 5000.0, 0.002}}, 300.0);
    over->applyMassBalanceLimit();
    EXPECT_NEAR(over->getUncontrolledEmission().getComponentMolesInPhase(VAPOR, liquid), limit, 1e-12);
    EXPECT_TRUE(raised(*over, 10000507));
    EXPECT_TRUE(raised(*over, 10000506));
    const Array<std::string> texts = over->getMessageTexts();
    // Some text has to name the displacement method even though this model was set up with code 9.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.find("1978 CTG Displacement") != std::string::npos; }),
              texts.end());
  }
}

// R-1205 holding only 0.001 kmol of the liquid: three cycles of 0.001 kmol stay below the
// gas space's 0.0040091 kmol, but the vessel cannot give off more than it held.
class ScarcePurgeEventTest : public PurgeEventTest {
 protected:
  // The smaller charge has to reach the base constructor, since the purge is simulated there.
  ScarcePurgeEventTest() : PurgeEventTest(0.001) {}
};

TEST_F(ScarcePurgeEventTest, AnEvacuationEmitsNoMoreThanTheVesselHeld) {
  const double held = vessel->getLastContentsAtEnd()->getComponentMoles(liquid);
  // The simulated purge must have left the charge as it was; the expected emission is this amount.
  ASSERT_NEAR(held, 0.001, 1e-12);
  // Three cycles make 0.003 kmol, which the gas space would allow, so only the cap by the vessel's
  // holding can bring the result down to 0.001.
  for (int code : {9, 17, 2}) {
    SCOPED_TRACE(code);
    auto evacuation = model(code);
    evacuation->estimate({{test::kTestLiquidID, 5000.0, 0.001}}, 300.0);
    evacuation->applyMassBalanceLimit();
    EXPECT_NEAR(evacuation->getUncontrolledEmission().getComponentMoles(liquid), held, 1e-12);
    EXPECT_NEAR(evacuation->getControlledEmission().getComponentMoles(liquid), held, 1e-12);
    EXPECT_TRUE(raised(*evacuation, 10000507));
    // In these tests 10000507 comes with either kind of cut, 10000506 is expected with the gas
    // space's limit and 10000513 with the cap by what the unit held.
    EXPECT_TRUE(raised(*evacuation, 10000513));
    test::expectEmissionWithinHeld(*evacuation);
  }
}

// Every component's limit 0 (the medium has no vapour pressure, and R-1205 never held it):
// nothing of it leaves, rather than one cycle's amount.
TEST_F(PurgeEventTest, AnEvacuationOfNothingTheGasSpaceCanHoldEmitsNothing) {
  auto evacuation = model(9);
  // The medium is the only row, so all limits are 0 at once, unlike the mixed case with the liquid
  // above.
  evacuation->estimate({{test::kTestMediumID, 0.0, 0.002}}, 300.0);
  evacuation->applyMassBalanceLimit();
  EXPECT_EQ(evacuation->getUncontrolledEmission().getComponentMoles(medium), 0.0);
  EXPECT_EQ(evacuation->getControlledEmission().getComponentMoles(medium), 0.0);
  test::expectEmissionWithinHeld(*evacuation);
}

TEST_F(PurgeEventTest, ADepressurizationCountsEveryCycleBeforeTheUnitsHoldingCapsIt) {
  struct Case {
    double perCycle;  // kmol
    double emitted;   // kmol: three cycles, at most the 1 kmol R-1205 held
  };
  // 3 x 0.1 = 0.3 kmol stays as it is; 3 x 0.4 = 1.2 is cut to the 1 kmol held. Capping a single
  // cycle first would let 0.4 pass and end at 1.2. Both amounts are far above the 0.0040091 kmol
  // of the gas space, which does not bound this method.
  for (const Case& c : {Case{0.1, 0.3}, Case{0.4, 1.0}}) {
    SCOPED_TRACE(c.perCycle);
    auto depressurization = model(35);
    depressurization->estimate({{test::kTestLiquidID, 5000.0, c.perCycle}}, 300.0);
    depressurization->applyMassBalanceLimit();
    EXPECT_NEAR(depressurization->getUncontrolledEmission().getComponentMolesInPhase(VAPOR, liquid), c.emitted, 1e-9);
    // The gas is counted for all three cycles even where the liquid's emission was capped.
    EXPECT_NEAR(depressurization->getNonCondensableMoles(), 0.03, 1e-12);
    test::expectEmissionWithinHeld(*depressurization);
  }
}

TEST_F(PurgeEventTest, ASweepMethodSweepsWithACopyOfThePurgeGas) {
  auto sweep = model(3);
  EXPECT_TRUE(raised(*sweep, 10000338));
  ASSERT_NE(sweep->getSweepStream(), nullptr);
  // Compares addresses: equal material and flow are not enough, the sweep must be a separate
  // object.
  EXPECT_NE(sweep->getSweepStream().get(), op->getPurgeStream());
  EXPECT_EQ(sweep->getSweepStream()->getMaterialID(), op->getPurgeStream()->getMaterialID());
  EXPECT_DOUBLE_EQ(sweep->getSweepStream()->getMoleFlowRate(), op->getPurgeStream()->getMoleFlowRate());
  // Kept as a number before the sweep is doubled, because the operation's stream is read again
  // afterwards.
  const double flow = op->getPurgeStream()->getMoleFlowRate();
  sweep->getSweepStream()->setMoleFlowRate(2.0 * flow);
  EXPECT_DOUBLE_EQ(op->getPurgeStream()->getMoleFlowRate(), flow);
  // Pressures stay those of the unit's use.
  EXPECT_DOUBLE_EQ(sweep->getFinalState().getPressure(), vessel->getLastContentsAtEnd()->getPressure());
}

}  // namespace
}  // namespace bw
