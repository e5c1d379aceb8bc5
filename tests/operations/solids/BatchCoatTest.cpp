// The coating operation: its groups read from a real step database, its stages numbered by
// their group index, its run through the frame (which checks the balance of every unit),
// its invalid data and its scaling.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchCoat.h"
#include "support/DryerFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::DryerFixture;

// Takes one coating from database rows to a finished run: the fixture adds the operation and makes
// FD-301 a coater, the helpers write the coater, gas and stage groups, and make builds a BatchCoat
// that has read them. simulate then leaves the streams in the fixture's step, where the tests look
// them up. Groups have to be written before make.
constexpr long kOp = 96;

class BatchCoatTest : public ::testing::Test {
 protected:
  // FD-301 made a coating pan: a coating runs in a coater.
  BatchCoatTest() {
    fixture.addOperation(kOp, 74, "Film coat");
    fixture.setUnitClass(test::kDryerId, "Coater - Pan");
  }

  // FD-301 coats from V-801 (none for 0): 3 %, 75 %, moisture 0, two stages given.
  void coaterGroup(long coater = test::kDryerId) {
    const long group = fixture.addGroup(kOp, 200108);
    if (coater != 0) fixture.addId(group, 100094, coater);
    fixture.addId(group, 100019, test::kReceiverId);
    fixture.addValue(group, 100048, 0.0, "percent");
    fixture.addValue(group, 100335, 3.0, "percent");
    fixture.addValue(group, 100337, 75.0, "percent");
    fixture.addValue(group, 100213, 2.0);
    const long gas = fixture.addGroup(kOp, 200098);
    fixture.addId(gas, 100041, 20001);
    fixture.addValue(gas, 100080, 36.0, "Cubic m/h");
  }
  // The group index carries the stage number: 300064 is stage 1 and 300066 is stage 3. Both 200128
  // and 200129 hold stages; a time of kNotGiven writes no row.
  void stageGroup(long type, long index, double time, double rate) {
    const long group = fixture.addGroup(kOp, type, index);
    if (time != kNotGiven) fixture.addValue(group, 100068, time, "s");
    fixture.addValue(group, 100040, rate, "kg/s");
  }
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  static double mass(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }

  DryerFixture fixture;
};

TEST_F(BatchCoatTest, ReadsItsGroupsAndCoatsThroughTheFrame) {
  coaterGroup();
  stageGroup(200129, 300064, 600.0, 0.01);
  stageGroup(200128, 300066, kNotGiven, 0.02);
  stageGroup(200129, 300066, 10.0, 5.0);  // the first type holds the stage
  fixture.vessel(test::kDryerId, DryerFixture::wetCake(100.0, 0.0, 298.15));
  BatchEquipmentUnit* solution = fixture.vessel(test::kReceiverId, DryerFixture::wetCake(5.0, 20.0, 298.15));
  std::unique_ptr<BatchCoat> op = fixture.make<BatchCoat>(kOp, "Film coat", 74);
  op->readData(nullptr);  // twice: nothing doubles
  ASSERT_TRUE(op->isDataValid());
  // Three groups give two stages, since index 300066 occurs under both types: the 200128 group
  // with 0.02 kg/s wins over the 200129 group with 5 kg/s.
  ASSERT_EQ(op->getStages().getCount(), 2);
  EXPECT_EQ(op->getStages()[0].getStageNumber(), 1);
  // The gap at stage 2 is kept, not closed up.
  EXPECT_EQ(op->getStages()[1].getStageNumber(), 3);
  EXPECT_DOUBLE_EQ(op->getStages()[1].getSprayRate(), 0.02);
  EXPECT_NEAR(op->getDryingGasFlowRate(), 0.01, 1e-12);
  ASSERT_NE(op->getDryingGasMaterial(), nullptr);

  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 10000900), ids.end());
  // 600 s for stage 1, then the other 14 kg at 0.02 kg/s in 700 s.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1300.0, 1e-6);
  // Stage 3 sprays what stage 1 left: 14 of the 20 kg.
  int sprays = 0;
  // Both spray streams have the same description, so the count tells them apart and also proves
  // that there are two.
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
    const Stream* s = fixture.step.getStream(i);
    if (s->getDescription() != "Coating Solution Stream from V-801.") continue;
    EXPECT_NEAR(mass(s), sprays == 0 ? 6.0 : 14.0, 1e-6);
    ++sprays;
  }
  EXPECT_EQ(sprays, 2);
  EXPECT_NEAR(mass(stream("Coating Solution loss stream from FD-301.")), 5.0, 1e-6);
  // 25 kg of solution less the 20 kg sprayed.
  EXPECT_NEAR(solution->getLastContentsAtEnd()->getNonVaporMass(), 5.0, 1e-6);
}

TEST_F(BatchCoatTest, WithoutACoaterTheDataAreInvalid) {
  coaterGroup(0);
  std::unique_ptr<BatchCoat> op = fixture.make<BatchCoat>(kOp, "Film coat", 74);
  EXPECT_FALSE(op->isDataValid());
  // simulate returns 0 for invalid data too; the refusal is in the sequence text and in the
  // missing streams.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
  EXPECT_TRUE(op->getStreams().isEmpty());
}

TEST_F(BatchCoatTest, ScalingChangesNothingAndTheEngineBuildsItByType) {
  coaterGroup();
  stageGroup(200128, 300064, 600.0, 0.01);
  std::unique_ptr<BatchCoat> op = fixture.make<BatchCoat>(kOp, "Film coat", 74);
  // The stage's rate and time, the weight gain and the gas flow all stay as read under a factor of
  // 2.
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getStages()[0].getSprayRate(), 0.01);
  EXPECT_DOUBLE_EQ(op->getStages()[0].getTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getPercentWeightGain(), 3.0);
  EXPECT_NEAR(op->getDryingGasFlowRate(), 0.01, 1e-12);

  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(74);
  ASSERT_NE(row, nullptr);
  // create is called through the row next, so a null here has to end the test.
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> built = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchCoat*>(built.get()), nullptr);
}

}  // namespace
}  // namespace bw
