// The step's own computations: the bottleneck, batch and cycle averages, a plan batch's
// start, scaling, last ids, pool units of plan lines, pruning and disposal costs.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "platform/siblings/InterfaceOperation.h"
#include "recipe/SfcElement.h"
#include "support/BatchUnitFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/StepBatchFixture.h"

namespace bw {
namespace {

using test::ScriptedUnit;
using test::StepBatchFixture;

// The step receives raw pointers to the simulation and to the units, and this struct owns both.
// Keep it alive as long as the step is used. The SQL goes to the fixture's constructor, so it
// takes effect before the step is built.
struct BuiltStep {
  explicit BuiltStep(const std::string& stepSql = "") : fixture(stepSql) {
    fixture.build();
    step().setSimulation(&simulation);
  }
  Step& step() { return *fixture.step; }
  // Sets how long batch 1 holds the unit, in seconds. Units join the step in the order of the
  // calls, and that order decides ties in the bottleneck search.
  ScriptedUnit* unit(long id, double occupancy) {
    units.push_back(ScriptedUnit::read(id));
    units.back()->stepOccupancy = {{1, occupancy}};
    step().addEquipmentUnit(units.back().get());
    return units.back().get();
  }
  StepBatchFixture fixture;
  test::FakeSimulation simulation;
  std::vector<std::unique_ptr<ScriptedUnit>> units;
};

// The longest occupancy wins, with a tolerance between 1e-10 and 1e-8 s so that rounding noise
// does not displace an earlier unit. Shared units are passed over once there are two batch times:
// of 100, 300 (shared) and 200 s the 200 s unit is chosen. If that leaves no unit with time, the
// shared one is taken after all.
TEST(StepCycleTimeTest, TheBottleneckIsTheUnitHeldLongest) {
  struct Case {
    const char* what;
    std::vector<std::pair<long, double>> units;  // id, step occupancy of batch 1 (s)
    std::vector<long> shared;
    bool twoBatchTimes;
    long expectedUnit;  // 0: none
    double expectedTime;
  };
  // 101 R-101, 201 R-201, 401 COL-401, 603 BT-603 (a buffer tank).
  const Case cases[] = {
      {"equal times keep the first", {{101, 100}, {201, 100}}, {}, false, 101, 100},
      {"1e-10 s longer does not replace", {{101, 100}, {201, 100 + 1e-10}}, {}, false, 101, 100},
      {"1e-8 s longer does", {{101, 100}, {201, 100 + 1e-8}}, {}, false, 201, 100 + 1e-8},
      {"buffer tanks never count", {{603, 900}, {101, 100}}, {}, false, 101, 100},
      {"no time at all", {{101, 0}}, {}, false, 0, 0},
      {"a shared winner stays with one batch time", {{101, 100}, {201, 300}}, {201}, false, 201, 300},
      {"and gives way with two", {{101, 100}, {201, 300}, {401, 200}}, {201}, true, 401, 200},
      {"unless no other unit is held", {{101, 0}, {201, 300}}, {201}, true, 201, 300},
  };
  for (const Case& c : cases) {
    BuiltStep s;
    for (const auto& [id, time] : c.units) s.unit(id, time);
    s.simulation.sharedExclusive = {c.shared.begin(), c.shared.end()};
    if (c.twoBatchTimes) s.step().endBatch(1);  // the row's batch time and this one
    ASSERT_EQ(s.step().getBatchTimes().getCount(), c.twoBatchTimes ? 2 : 1) << c.what;
    s.step().computeCycleTime(1);
    const EquipmentUnit* winner = s.step().getCycleTimeLimitingUnit();
    // Ids are positive, so 0 can stand for a null winner in the table.
    EXPECT_EQ(winner ? winner->getId() : 0, c.expectedUnit) << c.what;
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, about 6e-14 near 100, so it still tells
    // 100 from 100 + 1e-10.
    EXPECT_DOUBLE_EQ(s.step().getAverageCycleTime(), c.expectedTime) << c.what;
  }
}

TEST(StepCycleTimeTest, CycleTimeIsTheMeanIntervalBetweenBatchEnds) {
  BuiltStep s("UPDATE Step SET AverageCycleTime = 1234;");
  EXPECT_DOUBLE_EQ(s.step().getAverageCycleTime(), 1234) << "the stored value with one batch time";
  EXPECT_EQ(s.step().computeAverageCycleTime(), 0);
  ASSERT_EQ(s.step().chart().run(1), 0);
  // Both unit procedures get the same end, so the batch ends at that time whichever of them is
  // looked at. The ends 10, 40 and 100 leave intervals of 30 and 60, hence a mean of 45.
  for (double end : {10.0, 40.0, 100.0}) {
    s.fixture.up1Element->setEndTime(end);
    s.fixture.up2Element->setEndTime(end);
    s.step().endBatch(1);
  }
  EXPECT_DOUBLE_EQ(s.step().getAverageCycleTime(), 45);
  // The return value is the number of intervals averaged, one fewer than the three ends. It is 0
  // when there is nothing to average.
  EXPECT_EQ(s.step().computeAverageCycleTime(), 2);
}

TEST(StepCycleTimeTest, OneBatchEndFallsBackOnTheBottleneck) {
  BuiltStep s;
  s.unit(101, 700);
  ASSERT_EQ(s.step().chart().run(1), 0);
  s.step().endBatch(1);  // two batch times (the row's and this one), one end
  // A single end gives no interval, so the average comes from the unit held longest, here 700 s,
  // even though two batch times exist.
  EXPECT_DOUBLE_EQ(s.step().getAverageCycleTime(), 700);
  EXPECT_EQ(s.step().computeAverageCycleTime(), 0);
}

TEST(StepCycleTimeTest, OnlyTheFirstPlanBatchFixesTheRunStartAndTheBottleneck) {
  BuiltStep s;
  ScriptedUnit* vessel = s.unit(101, 500);
  // Element 0 is the chart's start element. Starting a batch gives it equal start and end times,
  // as it takes no time itself.
  SfcElement* start = s.step().chart().getElementAt(0);
  s.step().startBatch(600);
  EXPECT_DOUBLE_EQ(s.step().getLastBatchStartTime(), 600);
  EXPECT_DOUBLE_EQ(s.step().getFirstBatchStartTime(), 600);
  EXPECT_EQ(s.step().getCycleTimeLimitingUnit(), vessel);
  EXPECT_DOUBLE_EQ(start->getStartTime(), 600);
  EXPECT_DOUBLE_EQ(start->getEndTime(), 600);

  // Counting a finished batch is what makes the next startBatch a later one. The occupancy is
  // raised to 900 so that a second bottleneck search would show up in the average, which has to
  // stay at 500.
  s.step().countSimulatedBatch();
  vessel->stepOccupancy = {{1, 900}};
  s.step().startBatch(7200);
  EXPECT_DOUBLE_EQ(s.step().getLastBatchStartTime(), 7200);
  EXPECT_DOUBLE_EQ(s.step().getFirstBatchStartTime(), 600);
  EXPECT_DOUBLE_EQ(s.step().getAverageCycleTime(), 500);
  EXPECT_DOUBLE_EQ(start->getStartTime(), 7200);
}

// Records every factor it is scaled by.
class ScaledOperation : public test::ScriptedOperation {
 public:
  using ScriptedOperation::ScriptedOperation;
  // Does not call the base class, so the emission amounts that change in the test below are
  // changed by the step and not by the operation.
  void scale(double factor) override { factors.push_back(factor); }
  std::vector<double> factors;
};

TEST(StepScalingTest, InvariantOperationsStayAndScalingBackUsesTheStoredFactors) {
  BuiltStep s;
  // The step owns the operation and the raw pointer is kept for the checks. Adding it and listing
  // it as scalable are separate calls, and scaleOperations works on the listed ones.
  auto add = [&](long id) {
    auto operation = std::make_unique<ScaledOperation>(id, "Scaled", s.fixture.up1);
    ScaledOperation* raw = operation.get();
    AirEmissionRecord record;
    record.closureIn.add({});
    record.closureIn[0].amount = 2.0;
    raw->addAirEmission(record);
    s.step().addOperation(std::move(operation));
    s.step().addScalableOperation(raw);
    return raw;
  };
  ScaledOperation* plain = add(201);
  ScaledOperation* invariant = add(202);
  Array<long> invariantIds;
  invariantIds.add(202);
  s.step().setScaleInvariantOperationIds(invariantIds);
  s.step().scaleOperations(2.0);
  EXPECT_EQ(plain->factors, std::vector<double>{2.0});
  EXPECT_DOUBLE_EQ(plain->getAirEmissions()[0].closureIn[0].amount, 4.0);
  EXPECT_TRUE(invariant->factors.empty());
  EXPECT_DOUBLE_EQ(invariant->getAirEmissions()[0].closureIn[0].amount, 2.0);

  // Stores 2.0 for the operations listed as scalable at this moment, the invariant one included.
  // Operation 203 is added afterwards on purpose, so that it has no stored factor.
  s.step().setScaleFactorForOperations(2.0);
  double stored = 0;
  ASSERT_TRUE(CInterfaceOperation::getScaleFactor(7, 202, stored));
  EXPECT_DOUBLE_EQ(stored, 2.0);
  ScaledOperation* unstored = add(203);  // no factor kept for it

  s.simulation.scalingToOriginalScale = true;
  s.step().scaleOperations(0.5);
  // When scaling back, the factor applied is the stored one times the given one: 2.0 * 0.5 = 1.0
  // for 201 and 202. Without a stored factor the given 0.5 is used as it is.
  EXPECT_EQ(plain->factors, (std::vector<double>{2.0, 1.0}));
  EXPECT_EQ(invariant->factors, std::vector<double>{1.0}) << "a stored factor applies to it too";
  EXPECT_EQ(unstored->factors, std::vector<double>{0.5});
}

TEST(StepScalingTest, StoredFactorsAreReplacedAndMissingOnesReadFalse) {
  StepBatchFixture fixture;
  // A value that is neither a default nor a stored factor, to show that a failed read leaves the
  // caller's variable unchanged.
  double factor = 7;
  EXPECT_FALSE(CInterfaceOperation::getScaleFactor(7, 101, factor));
  EXPECT_DOUBLE_EQ(factor, 7);
  EXPECT_TRUE(CInterfaceOperation::setScaleFactor(7, 101, 1.5));
  // A second write for the same step and operation replaces the first, so the read below gives 3.0
  // and not 1.5.
  EXPECT_TRUE(CInterfaceOperation::setScaleFactor(7, 101, 3.0));
  ASSERT_TRUE(CInterfaceOperation::getScaleFactor(7, 101, factor));
  EXPECT_DOUBLE_EQ(factor, 3.0);
  EXPECT_FALSE(CInterfaceOperation::setScaleFactor(99, 101, 1.0)) << "no database for step 99";
}

TEST(StepLastIdsTest, TheLastIdsOfTheResultListsAndTheBatchUnits) {
  BuiltStep s;
  s.step().updateLastStreamId();
  EXPECT_EQ(s.step().getLastStreamId(), 0);
  s.step().updateLastContentsId();
  EXPECT_EQ(s.step().getLastContentsId(), 1);

  // The counter is set first because setStreamID takes the stream's id from it. That way the test
  // can hand out ids in any order, here 30 before 20.
  auto stream = [](int id) {
    Material::initializeStreamCounter(id);
    auto made = std::make_unique<Stream>();
    made->setStreamID();
    return made;
  };
  s.step().addStream(stream(30));
  s.step().addStream(stream(20));  // the last of the list counts, not the largest
  s.step().updateLastStreamId();
  EXPECT_EQ(s.step().getLastStreamId(), 20);
  s.step().addAirEmissionStream(stream(25));
  s.step().updateLastStreamId();
  EXPECT_EQ(s.step().getLastStreamId(), 25);
  // A utility's streams count as well: its id 40 takes over from the air emission's 25, as that
  // did from the stream's 20.
  auto utility = std::make_unique<Utility>();
  utility->setStreams(*stream(40));
  s.step().addUtility(std::move(utility));
  s.step().updateLastStreamId();
  EXPECT_EQ(s.step().getLastStreamId(), 40);
}

TEST(StepLastIdsTest, TheHighestContentsIdOfTheBatchUnitsLastUses) {
  BuiltStep s;
  test::FakeSimulation run;
  run.firstStep = &s.step();
  Material::initializeContentsCounter(1);
  std::vector<std::unique_ptr<BatchEquipmentUnit>> units;
  for (long id : {101L, 201L, 202L}) {
    units.push_back(test::BatchUnitFixture::readUnit(id));
    s.step().addEquipmentUnit(units.back().get());
  }
  // 202 is never reset nor used: its contents table is empty and adds nothing.
  units[0]->resetForRun(&run);
  units[1]->resetForRun(&run);
  // The contents id comes from the global counter, so the counter must be set before
  // setContentsID. The filled contents then enter the unit's table as a use, which is where
  // updateLastContentsId looks.
  auto fill = [&](BatchEquipmentUnit& unit, int id) {
    Material::initializeContentsCounter(id);
    Contents full = test::BatchUnitFixture::liquid(1.0, 10);
    full.setContentsID();
    test::addUse(unit, s.fixture.charge, 1, 0, 10, &full);
  };
  fill(*units[0], 80);
  fill(*units[1], 50);  // the larger id of an earlier unit still counts
  ASSERT_EQ(units[2]->getContentsTableCount(), 0);
  s.step().updateLastContentsId();
  // Across units the highest id wins, unlike within the stream list, where the last entry counts:
  // 80 from the first unit beats 50 from the second.
  EXPECT_EQ(s.step().getLastContentsId(), 80);
}

TEST(StepPlanUnitTest, APoolUnitByThePlanLinesPosition) {
  BuiltStep s;
  // Of the thirteen lines, the 5th, 9th and 13th name step 7, which gives the three positions
  // checked below. The other lines belong to step 1 and have to be skipped.
  s.fixture.runSql(s.fixture.projectPath(),
                   "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES "
                   "(3, 1), (3, 1), (3, 1), (3, 1), (3, 7), (3, 1), (3, 1), (3, 1), (3, 7), (3, 1), (3, 1), (3, 1), "
                   "(3, 7);");
  s.step().readPlanPositions(3);
  ASSERT_EQ(s.step().getPlanPositions().getCount(), 3);
  EXPECT_EQ(s.step().choosePlanUnit(200, 13), nullptr) << "no unit requested through the pool yet";
  ScriptedUnit* first = s.unit(201, 0);
  ScriptedUnit* second = s.unit(202, 0);
  // Requested under its own id and not through pool 200, so it must not take part in the rotation.
  s.unit(101, 0)->setRequestedId(101);
  first->setRequestedId(200);
  second->setRequestedId(200);
  struct Case {
    int key;
    EquipmentUnit* expected;
  };
  // The units of the pool take turns by the line's place among the step's own lines: 5 is place 0
  // and gets the first unit, 9 is place 1 and gets the second, 13 is place 2 and wraps round to
  // the first. Key 7 is not a line of this step and falls back to the first unit.
  for (const Case& c : {Case{5, first}, Case{9, second}, Case{13, first}, Case{7, first}})
    EXPECT_EQ(s.step().choosePlanUnit(200, c.key), c.expected) << c.key;
}

TEST(StepPruneTest, UnitsAndRecordsTheStepNoLongerUsesLeaveStepAndFacility) {
  BuiltStep s;
  // 101, 201 (pool 200), 301 (a control device) and 501 (a condensate target) are in use;
  // 401 is not.
  for (long id : {101L, 401L, 201L, 301L, 501L}) {
    auto unit = ScriptedUnit::read(id);
    // The facility owns the unit and the step just refers to it, so the raw pointer must be handed
    // out before the move empties `unit`. The usage records below follow the same order.
    s.step().addEquipmentUnit(unit.get());
    s.fixture.facility->addEquipmentUnit(std::move(unit));
  }
  for (long id : {401L, 101L}) {
    auto record = std::make_unique<EquipmentUsageRecord>(id);
    s.step().addEquipmentUsageRecord(record.get());
    s.fixture.facility->addUsageRecord(std::move(record));
  }
  s.step().pruneEquipment();
  std::vector<long> kept;
  for (int i = 0; i < s.step().getEquipmentUnitCount(); ++i) kept.push_back(s.step().getEquipmentUnit(i)->getId());
  // The unused unit was added second, so this also shows that removing from the middle keeps the
  // order of the rest.
  EXPECT_EQ(kept, (std::vector<long>{101, 201, 301, 501}));
  ASSERT_EQ(s.step().getEquipmentUsageRecords().getCount(), 1);
  EXPECT_EQ(s.step().getEquipmentUsageRecord(0)->getEquipmentId(), 101);
  int index = 0;
  EXPECT_FALSE(s.fixture.facility->findEquipmentUnit(401, index));
  EXPECT_FALSE(s.fixture.facility->findUsageRecord(401, index));
  EXPECT_EQ(s.fixture.facility->getEquipmentUnitCount(), 4);
  EXPECT_EQ(s.fixture.facility->getUsageRecordCount(), 1);
}

TEST(StepPruneTest, AUnitAnOperationHoldsStaysThoughNoRowNamesIt) {
  BuiltStep s;
  // COL-401 belongs to nothing; the heat takes it from the database all the same (the step
  // and the facility get it), and pruning must not free it under the operation.
  const auto inStep = [&s] {
    for (int i = 0; i < s.step().getEquipmentUnitCount(); ++i)
      if (s.step().getEquipmentUnit(i)->getId() == 401) return true;
    return false;
  };
  // Asking the operation for the unit is what brings it into the step, so this call must come
  // before the first check.
  ASSERT_EQ(s.fixture.heat->getEquipmentUnits(401, "Batch").getCount(), 1);
  ASSERT_TRUE(inStep());
  s.step().pruneEquipment();
  EXPECT_TRUE(inStep());
  int index = 0;
  EXPECT_TRUE(s.fixture.facility->findEquipmentUnit(401, index));
  // The operation still refers to the unit, so reading its tag here relies on pruning having left
  // the object alive.
  ASSERT_EQ(s.fixture.heat->getEquipmentUnitCount(), 1);
  EXPECT_EQ(s.fixture.heat->getEquipmentUnit(0)->getTag(), "COL-401");
}

TEST(StepCostTest, DisposalCostByTheCategorysBasis) {
  StepBatchFixture fixture;
  test::MessageCapture messages;
  enum Rate { Mass, Mole, Volume };
  struct Case {
    int category;
    Rate rate;
    double value;  // kg/s, kmol/s or m3/s for 100 s
    double expected;
  };
  // The amount is the rate times 100 s, converted to the unit of the price. Mass 2 gives 200 kg,
  // so 100 at 0.5 per kg. Mole 0.5 gives 50 kmol, so 100 at 2 each. Volume 0.001 gives 0.1 m3 or
  // 100 liters, so 300 at 3 each. An unknown category or an unusable basis costs 0 and raises no
  // message.
  const Case cases[] = {
      {1, Mass, 2, 100},                         // 0.5 $/kg
      {2, Mass, 2, 200 * 0.5 * 2.2046226},        // 0.5 $/lb
      {4, Mole, 0.5, 100},                       // 2 USD/kmole
      {5, Volume, 0.001, 300},                   // 3 USD/liter
      {3, Mass, 2, 0},                           // per day: not a basis of the lists
      {6, Mass, 2, 0},                           // no unit
      {0, Mass, 2, 0},  {-5, Mass, 2, 0},  {99, Mass, 2, 0},
  };
  for (const Case& c : cases) {
    // A new stream for each case, so that a flow rate set for one category cannot carry over to
    // the next.
    Stream stream;
    stream.setStartTime(50);
    stream.setEndTime(150);
    stream.setStreamCategoryID(c.category);
    if (c.rate == Mass) stream.setMassFlowRate(c.value);
    if (c.rate == Mole) stream.setMoleFlowRate(c.value);
    if (c.rate == Volume) stream.setVolumeFlowRate(c.value);
    EXPECT_NEAR(Step::getOutputStreamCost(&stream), c.expected, 1e-9) << c.category;
  }
  EXPECT_NEAR(200 * 0.5 * 2.2046226, 220.46, 0.005);
  // gtest evaluates the streamed text only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(messages.messages().empty()) << messages.messages().front();
}

TEST(StepCostTest, EnergyAndOxygenDemandBasesUseTheMaterialsFigures) {
  StepBatchFixture fixture;
  PureComponentData liquid = test::constantCpLiquidData();
  liquid.btuContent = 2e6;  // J/kmol
  liquid.bod = 0.5;         // kg/kg
  liquid.cod = 1.0;
  liquid.thod = 1.5;
  // The component with its heat and oxygen figures is registered before the stream that contains
  // it is built.
  fixture.components.add(liquid);
  Stream stream(test::makeContents({{LIQUID1, test::kConstantCpLiquidID, 1.0}}));
  stream.setStartTime(0);
  stream.setEndTime(100);
  stream.setMoleFlowRate(0.5);
  const double kg = 100 * stream.getMassFlowRate();
  // With a mass of 0 the three oxygen cases would expect 0 with a tolerance of 0, and a cost that
  // was never computed would pass.
  ASSERT_GT(kg, 0);
  struct Case {
    int category;
    double expected;
  };
  // 0.01 USD/KJ is 1e-5 USD/J; oxygen demands take the cost as given (2 per kg).
  for (const Case& c : {Case{7, 100 * 0.5 * 2e6 * 1e-5}, Case{8, kg * 0.5 * 2}, Case{9, kg * 1.0 * 2},
                        Case{10, kg * 1.5 * 2}}) {
    stream.setStreamCategoryID(c.category);
    // The tolerance is relative here, because the expected costs depend on the mass flow derived
    // from the mole flow.
    EXPECT_NEAR(Step::getOutputStreamCost(&stream), c.expected, 1e-9 * c.expected) << c.category;
  }
}

TEST(StepReactionTextTest, AStepWithoutReactionRowsLosesItsStoredText) {
  test::StepFixture fixture("UPDATE Step SET ReactionText = 'from the last run';");
  fixture.build();
  // Confirms that the stored text was really loaded; otherwise the empty result after the rebuild
  // would prove nothing.
  ASSERT_EQ(fixture.step->getReactionText(), "from the last run");
  fixture.step->rebuildReactionText();
  EXPECT_EQ(fixture.step->getReactionText(), "");
}

// A plan of many batches counts past what 16 bits hold: each count stays whole.
TEST(StepMessageCountTest, CountersKeepTheirWholeCount) {
  BuiltStep s;
  // SHRT_MAX + 5 is 32772, which a signed 16-bit counter cannot hold. The loop variable is an int
  // for the same reason.
  for (int i = 0; i < SHRT_MAX + 5; ++i) s.step().incrementMessageCount(StepMessageCounter::HiddenNote);
  EXPECT_EQ(s.step().getHiddenNoteCount(), SHRT_MAX + 5);
  // Hidden notes have a counter of their own and must not show up among the ordinary notes.
  EXPECT_EQ(s.step().getNoteCount(), 0);
}

}  // namespace
}  // namespace bw
