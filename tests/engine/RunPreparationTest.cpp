// Preparing the plants' equipment for a run: contents carried over between the steps of a
// process, availability times, and where a step's first use of its units lies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Simulation.h"
#include "equipment/EquipmentUsageRecord.h"
#include "support/BatchUnitFixture.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"

namespace bw::test {
namespace {

// Process 1 runs steps 11, 12, 13 at orders 1, 2, 3; step 20 is in no process. Steps 11 and
// 12 left liquid in V-701 (2 and 5 kmol), step 11 also 9 kmol in V-702.
const std::string kProcessRows = R"sql(
INSERT INTO Process (ProcessID, ProcessName) VALUES (1, 'P');
INSERT INTO ProjectStep (StepID, StepName) VALUES (11, 'A'), (12, 'B'), (13, 'C'), (20, 'Alone');
INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (1, 11, 1), (1, 12, 2), (1, 13, 3);
INSERT INTO StepFinalEquipmentContents (StepID, EquipmentID, MaterialID, Amount) VALUES
  (11, 701, 11701, 2.0), (12, 701, 11701, 5.0), (11, 702, 11701, 9.0);
)sql";

class RunPreparationTest : public ::testing::Test {
 protected:
  RunPreparationTest() : fixture(kProcessRows) {}
  // A run of `stepId` over a plant holding V-701 and V-702.
  void prepare(long stepId) { prepare(simulation, stepId); }
  void prepare(Simulation& run, long stepId) {
    auto plant = std::make_unique<FakeFacility>();
    facility = plant.get();
    for (long id : {701L, 702L}) plant->addEquipmentUnit(BatchUnitFixture::readUnit(id));
    run.addFacility(std::move(plant));
    auto step = std::make_unique<FakeStep>(stepId);
    step->facility = facility;
    run.addStep(std::move(step), std::make_unique<FakeSfcElement>());
  }
  BatchEquipmentUnit& unit(int i) { return *static_cast<BatchEquipmentUnit*>(facility->getEquipmentUnit(i)); }
  double initialMoles(int i) { return unit(i).getContentsTableEntry(0)->getContentsAtStart()->getMoles(); }
  long initialMaterial(int i) {
    return unit(i).getContentsTableEntry(0)->getContentsAtStart()->getMaterialID();
  }

  BatchUnitFixture fixture;
  MessageCapture messages;
  Simulation simulation;
  FakeFacility* facility = nullptr;
};

TEST_F(RunPreparationTest, EarlierStepsOfTheProcessFillTheUnitsWhenTheOptionIsOn) {
  double amount = -1;
  long material = -1;
  simulation.getPreviousStepFinalContents(1, 3, 701, amount, material);
  EXPECT_EQ(amount, 5.0);  // the latest earlier step first
  EXPECT_EQ(material, 11701);
  simulation.getPreviousStepFinalContents(1, 2, 701, amount, material);
  EXPECT_EQ(amount, 2.0);
  simulation.getPreviousStepFinalContents(1, 1, 701, amount, material);
  EXPECT_EQ(amount, 0.0);
  EXPECT_EQ(material, 0);

  prepare(13);
  simulation.getOptions().StepFinalEquipmentContents = 1;
  simulation.initializeEquipmentForRun();
  EXPECT_DOUBLE_EQ(initialMoles(0), 5.0);
  EXPECT_EQ(initialMaterial(0), 11701);
  EXPECT_DOUBLE_EQ(initialMoles(1), 9.0);
  EXPECT_TRUE(unit(0).isResetDone());
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RunPreparationTest, WithoutTheOptionOrOutsideAProcessEveryUnitIsResetEmpty) {
  struct Case {
    long stepId;
    int option;
  };
  for (const Case& c : {Case{13, 0}, Case{20, 1}}) {
    Simulation run;
    prepare(run, c.stepId);
    run.getOptions().StepFinalEquipmentContents = c.option;
    run.initializeEquipmentForRun();
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(unit(i).isResetDone());
      EXPECT_NE(initialMaterial(i), 11701) << c.stepId;
    }
  }
}

// A unit set up before the walk keeps that state.
TEST_F(RunPreparationTest, AUnitAlreadyResetForTheRunIsLeftAlone) {
  prepare(13);
  unit(0).resetForRunWithMaterial(&simulation, 1.5, 11701);
  simulation.getOptions().StepFinalEquipmentContents = 1;
  simulation.initializeEquipmentForRun();
  EXPECT_DOUBLE_EQ(initialMoles(0), 1.5);
  EXPECT_DOUBLE_EQ(initialMoles(1), 9.0);
  EXPECT_TRUE(unit(0).isResetDone());
}

// A later run of a kept simulation goes on from the uses of the run before (its reset of
// changed operations cuts them back): only a unit read again since is set up afresh. A second
// pass over all batches unmarks every unit first, and the settings the operations made on a
// unit go with its reset.
TEST_F(RunPreparationTest, ALaterRunKeepsTheUnitsOfTheRunBefore) {
  prepare(13);
  simulation.getOptions().StepFinalEquipmentContents = 1;
  simulation.initializeEquipmentForRun();
  FakeOperation operation(1);
  addUse(unit(0), &operation, 1, 0, 600);
  addUse(unit(1), &operation, 1, 0, 600);
  unit(0).setPressureSetting(2.0e5);
  unit(0).disableDefaultPressure();
  unit(0).setSelectionPriority(1);
  ASSERT_EQ(unit(0).getContentsTableCount(), 2);

  simulation.initializeEquipmentForRun();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(unit(i).getContentsTableCount(), 2) << i;
  EXPECT_EQ(unit(0).getPressureSetting(), 2.0e5);

  unit(1).rereadActualEquipment();
  simulation.initializeEquipmentForRun();
  EXPECT_EQ(unit(0).getContentsTableCount(), 2);
  EXPECT_EQ(unit(1).getContentsTableCount(), 1);
  EXPECT_DOUBLE_EQ(initialMoles(1), 9.0);

  simulation.clearEquipmentResetMarks();
  simulation.initializeEquipmentForRun();
  EXPECT_EQ(unit(0).getContentsTableCount(), 1);
  EXPECT_DOUBLE_EQ(initialMoles(0), 5.0);
  EXPECT_NE(unit(0).getPressureSetting(), 2.0e5);
  EXPECT_EQ(unit(0).isDefaultPressureEnabled(), 1);
  EXPECT_EQ(unit(0).getSelectionPriority(), 0);
}

TEST_F(RunPreparationTest, StoredContentsOnlyInAScaleUpWithTheOption) {
  prepare(13);
  double amount = -1;
  long material = -1;
  simulation.getStoredStepFinalContents(1, 3, 701, amount, material);
  EXPECT_EQ(amount, -1);  // not a scale-up: untouched
  EXPECT_EQ(material, -1);
  simulation.getOptions().RunKind = Simulation::kScaleUpRun;
  simulation.getOptions().StepFinalEquipmentContents = 1;
  simulation.getStoredStepFinalContents(1, 3, 701, amount, material);
  // The first stored row of a step with a lower id than the run's step.
  EXPECT_EQ(amount, 2.0);
  EXPECT_EQ(material, 11701);
  simulation.getStoredStepFinalContents(1, 1, 701, amount, material);
  EXPECT_EQ(amount, 0.0);
  EXPECT_EQ(material, 0);
}

TEST_F(RunPreparationTest, ResetUnitTimesClearsBothAvailabilityTimes) {
  prepare(13);
  unit(0).raiseAvailableFrom(100);
  unit(1).setAvailabilityOffset(50);
  simulation.resetFacilityUnitTimes();
  EXPECT_EQ(unit(0).getAvailabilityTime(), 0);
  EXPECT_EQ(unit(1).getAvailabilityTime(), 0);
}

TEST_F(RunPreparationTest, BatchStartShiftIsTheEarliestFirstUseOfACandidateUnit) {
  prepare(13);
  IStep* step = simulation.getStep(0);
  EXPECT_EQ(simulation.getBatchStartShift(step, 0, 1), 0);  // no unit has a use

  FakeOperation operation(1);
  for (int i = 0; i < 2; ++i) unit(i).resetForRun(&simulation);
  addUse(unit(0), &operation, 1, 300, 900);
  addUse(unit(1), &operation, 1, 120, 600);
  EXPECT_DOUBLE_EQ(simulation.getBatchStartShift(step, 0, 1), 120);
  EXPECT_DOUBLE_EQ(simulation.getBatchStartShift(step, 100, 1), 20);
  // Shared-exclusive units do not count.
  simulation.addSharedExclusiveEquipment(702);
  EXPECT_DOUBLE_EQ(simulation.getBatchStartShift(step, 0, 1), 300);

  // Batch 2 starts after what batch 1 left: V-701 free at 900, used again at 1000.
  addUse(unit(0), &operation, 2, 1000, 1200);
  EXPECT_DOUBLE_EQ(simulation.getBatchStartShift(step, 0, 2), 100);
  EXPECT_EQ(simulation.getBatchStartShift(nullptr, 0, 1), 0);
}

}  // namespace
}  // namespace bw::test
