// The fluid-bed drying operation: its groups read from a real step database (the stage
// fields follow the operation type, whatever the label), its stages numbered by their
// group index, its run through the frame (which checks the balance of every unit), its
// invalid data and its scaling.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchFluidBedDry.h"
#include "support/DryerFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::DryerFixture;

constexpr long kOp = 98;

class BatchFluidBedDryTest : public ::testing::Test {
 protected:
  // FD-301 made a fluid bed: a fluid-bed drying runs in one.
  BatchFluidBedDryTest() {
    fixture.addOperation(kOp, 83, "Dryer 2");
    fixture.setUnitClass(test::kDryerId, "Dryer - Fluid Bed");
  }

  // FD-301 (none for 0), the number of stages, 90 % retained, 300 s of extra time.
  void dryerGroups(long dryer, double stages) {
    const long group = fixture.addGroup(kOp, 200139);
    if (dryer != 0) fixture.addId(group, 100094, dryer);
    if (stages != kNotGiven) fixture.addValue(group, 100213, stages);
    fixture.addValue(group, 100047, 90.0, "percent");
    fixture.addValue(fixture.addGroup(kOp, 200143), 100068, 300.0, "s");
  }
  // A stage of 600 s at 353.15 K over a bed at 313.15 K, with the flow (m3/s) when given.
  void stageGroup(long index, double flow) {
    const long group = fixture.addGroup(kOp, 200144, index);
    fixture.addValue(group, 100068, 600.0, "s");
    fixture.addValue(group, 100131, 353.15, "K");
    fixture.addValue(group, 100065, 313.15, "K");
    if (flow != kNotGiven) fixture.addValue(group, 100349, flow, "Cubic m/s");
  }

  DryerFixture fixture;
};

TEST_F(BatchFluidBedDryTest, StagesFollowTheirGroupIndexAndReadTheFluidBedFields) {
  dryerGroups(test::kDryerId, kNotGiven);
  stageGroup(300064, 0.5);
  stageGroup(300065, kNotGiven);
  stageGroup(300067, 0.2);
  const long first = fixture.addGroup(kOp, 200144, 300068);
  fixture.addValue(first, 100120, 8.0, "kg");
  std::unique_ptr<BatchFluidBedDry> op = fixture.make<BatchFluidBedDry>(kOp, "Dryer 2", 83);
  op->readData(nullptr);  // again: nothing doubles
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getStages().getCount(), 4);
  const int numbers[] = {1, 2, 4, 5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(op->getStages()[i].getStageNumber(), numbers[i]);
  const StageSpec& s = op->getStages()[0];
  EXPECT_DOUBLE_EQ(s.getTime(), 600.0);
  EXPECT_DOUBLE_EQ(s.getInletAirTemperature(), 353.15);
  EXPECT_DOUBLE_EQ(s.getBedTemperature(), 313.15);
  EXPECT_DOUBLE_EQ(s.getInletAirFlowRate(), 0.5);
  EXPECT_EQ(op->getStages()[1].getInletAirFlowRate(), kNotGiven);
  EXPECT_DOUBLE_EQ(op->getStages()[3].getAuxiliary4(), 8.0);
  EXPECT_EQ(op->getStages()[3].getAuxiliary4Unit(), "kg");
  EXPECT_EQ(op->getStages()[3].getTime(), kNotGiven);
  EXPECT_EQ(op->getNumberOfStages(), kNotGiven);
  EXPECT_DOUBLE_EQ(op->getPercentRetained(), 90.0);
  EXPECT_DOUBLE_EQ(op->getExtraTime(), 300.0);

  op->scale(3.0);
  EXPECT_DOUBLE_EQ(op->getStages()[0].getInletAirFlowRate(), 1.5);
  EXPECT_EQ(op->getStages()[1].getInletAirFlowRate(), kNotGiven);
  EXPECT_DOUBLE_EQ(op->getStages()[2].getInletAirFlowRate(), 0.6);
  EXPECT_DOUBLE_EQ(op->getStages()[0].getTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getPercentRetained(), 90.0);
  EXPECT_DOUBLE_EQ(op->getExtraTime(), 300.0);
}

TEST_F(BatchFluidBedDryTest, DriesTheDryerThroughTheFrame) {
  dryerGroups(test::kDryerId, 2.0);
  // 1500 m3 of air at 353.15 K over the bed at 313.15 K carry the 19 kg of water off.
  stageGroup(300064, 2.0);
  stageGroup(300066, 0.5);
  const long heat = fixture.addGroup(kOp, 200085);
  fixture.addText(heat, 100022, "Jacket");
  fixture.addValue(heat, 100184, 100.0, "J/s");
  BatchEquipmentUnit* dryer = fixture.vessel(test::kDryerId, DryerFixture::wetCake(100.0, 20.0, 313.15));
  std::unique_ptr<BatchFluidBedDry> op = fixture.make<BatchFluidBedDry>(kOp, "Dryer 2", 83);
  EXPECT_DOUBLE_EQ(op->getHeatLossRate(), 100.0);
  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 10000900), ids.end());
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1500.0, 1e-6);
  int inlets = 0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    if (fixture.step.getStream(i)->getDescription() == "Inlet air stream to FD-301.") ++inlets;
  EXPECT_EQ(inlets, 2);
  // 90 % of 100 kg of solid and 100/99 kg of water stay; the rest of the water left.
  const Contents* after = dryer->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getNonVaporMass(), 0.9 * (100.0 + 100.0 / 99.0), 1e-6);
  // The operation's own list keeps its stages as read.
  EXPECT_EQ(op->getStages()[0].getBedTemperature(), 313.15);
  EXPECT_EQ(op->getStages().getCount(), 2);
}

TEST_F(BatchFluidBedDryTest, WithoutADryerTheDataAreInvalidAndTheEngineBuildsItByType) {
  dryerGroups(0, 1.0);
  std::unique_ptr<BatchFluidBedDry> op = fixture.make<BatchFluidBedDry>(kOp, "Dryer 2", 83);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
  EXPECT_TRUE(op->getStreams().isEmpty());

  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(83);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> built = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchFluidBedDry*>(built.get()), nullptr);
}

}  // namespace
}  // namespace bw
