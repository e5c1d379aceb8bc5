// Reflux through a decanter trap (type 82) on a real step database: the overhead split and
// the layer split told apart among the 200001 groups, the decanter switched on by its group
// and a layer split, an empty reflux layer taken as "Top", a run through the frame that
// returns the top layer, a group removed and read again, invalid data, scaling and the
// engine's creator.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStark.h"
#include "support/ContentsTestSupport.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

constexpr long kRefluxThroughDeanAndStarkOp = 97;
constexpr long kReactor = 1104;
constexpr long kReceiver = 901;
constexpr long kTrap = 951;
constexpr long kWater = test::kWaterID;
constexpr long kX = test::kReactantX;

double molesOf(const Contents* c, long id) { return c ? c->getComponentMoles(PureComponent(id)) : 0.0; }

class BatchRefluxThroughDeanAndStarkTest : public ::testing::Test {
 protected:
  long mainGroup(long reactor = kReactor) {
    const long group = fixture.addGroup(kRefluxThroughDeanAndStarkOp, 200137);
    if (reactor) fixture.addId(group, 100094, reactor);
    fixture.addValue(group, 100068, 1.0, "h");
    fixture.addValue(group, 100351, 600.0, "s");
    fixture.addId(group, 100057, test::kExothermSet);
    return group;
  }
  // Half the water overhead, as the overhead split (GroupIndex 300063).
  long overheadSplit() {
    const long group = fixture.addGroup(kRefluxThroughDeanAndStarkOp, 200001, 300063);
    fixture.addId(group, 100041, kWater);
    fixture.addValue(group, 100047, 50.0, "Percent");
    fixture.addText(group, 100050, "Overhead");
    return group;
  }
  // The water wholly in the top layer.
  long layerSplit() {
    const long group = fixture.addGroup(kRefluxThroughDeanAndStarkOp, 200001, 300001);
    fixture.addId(group, 100041, kWater);
    fixture.addValue(group, 100047, 100.0, "Percent");
    fixture.addText(group, 100050, "Top Layer");
    fixture.addText(group, 100099, "Bottom Layer");
    return group;
  }
  long decanter(const std::string& layer) {
    // The trap is a decanter: a unit of another class is refused.
    fixture.runSql(fixture.equipmentPath(),
                   "INSERT OR IGNORE INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES "
                   "(190, 'Decanter', 'Batch'); UPDATE ActualEquipment SET EquipmentClassID = 190 WHERE "
                   "ActualEquipmentID = " + std::to_string(kTrap));
    const long group = fixture.addGroup(kRefluxThroughDeanAndStarkOp, 200138);
    fixture.setUnitClass(kTrap, "Decanter");
    fixture.addId(group, 100094, kTrap);
    if (!layer.empty()) fixture.addText(group, 100418, layer);
    return group;
  }
  long toReceiver() {
    const long group = fixture.addGroup(kRefluxThroughDeanAndStarkOp, 200009);
    fixture.addValue(group, 100004, 100.0, "Percent");
    fixture.addId(group, 100069, kReceiver);
    return group;
  }
  void removeGroup(long group) {
    fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                   "DELETE FROM TblGroupData WHERE GroupID = " + std::to_string(group));
  }
  std::unique_ptr<BatchRefluxThroughDeanAndStark> make() {
    return fixture.make<BatchRefluxThroughDeanAndStark>(kRefluxThroughDeanAndStarkOp, 82, 0, "Decanter reflux");
  }

  test::ReactFixture fixture;
};

TEST_F(BatchRefluxThroughDeanAndStarkTest, ReadsItsGroupsAndRefluxesTheTopLayer) {
  mainGroup();
  const long split = overheadSplit();
  layerSplit();
  const long trapGroup = decanter("");
  toReceiver();
  fixture.addValue(fixture.addGroup(kRefluxThroughDeanAndStarkOp, 200029), 100065, 360.0, "K");
  fixture.addFacilityUnit(kTrap);
  BatchEquipmentUnit* reactor =
      fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 10.0}, {LIQUID1, kWater, 4.0}}, 350.0));
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  auto op = make();

  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getBoilingTime(), 600.0);
  EXPECT_TRUE(op->isDecanterOn());
  ASSERT_NE(op->getDecanter(), nullptr);
  EXPECT_EQ(op->getDecanter()->getTag(), "X-951");
  ASSERT_NE(op->getLayerSplitByDestination(), nullptr);
  EXPECT_EQ(op->getLayerSplitByDestination()->getTextList100050()[0], "Top Layer");
  EXPECT_EQ(op->getLayerSplitByPartition(), nullptr);
  EXPECT_EQ(op->getReactions().getCount(), 1);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find(" with model Decanter reflux...done\r\n"), std::string::npos);
  // An empty reflux layer is the top one, kept for later runs.
  EXPECT_EQ(op->getRefluxLayer(), "Top");
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 4200.0);
  // Half the water leaves for the receiver; a tenth of X reacted; the reflux circulates.
  EXPECT_NEAR(molesOf(reactor->getLastContentsAtEnd(), kWater), 2.0, 1e-9);
  EXPECT_NEAR(molesOf(reactor->getLastContentsAtEnd(), test::kProductY), 1.0, 1e-9);
  EXPECT_NEAR(molesOf(receiver->getLastContentsAtEnd(), kWater), 2.0, 1e-9);
  const Stream* reflux = nullptr;
  for (const Stream* s : op->getStreams())
    if (s->getDescription() == "Reflux Stream From X-951 To V-1104") reflux = s;
  ASSERT_NE(reflux, nullptr);
  EXPECT_NEAR(reflux->getTotalMoles(), 2.0, 1e-9);
  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(fixture.resultText("SELECT Value FROM OperationDetails WHERE Result = 'Reflux Ratio' AND OperationID = " +
                               std::to_string(kRefluxThroughDeanAndStarkOp)),
            "1.0");

  // The decanter's group removed: read again, the decanter is off and no stream touches it.
  removeGroup(trapGroup);
  op->readData(nullptr);
  EXPECT_FALSE(op->isDecanterOn());
  EXPECT_EQ(op->getDecanter(), nullptr);
  fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 10.0}, {LIQUID1, kWater, 4.0}}, 350.0));
  fixture.vessel(kReceiver);
  op->clearResults();
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(op->getStreams().isEmpty());
  for (const Stream* s : op->getStreams()) EXPECT_EQ(s->getDescription().find("X-951"), std::string::npos);

  // Without the overhead split the data are invalid.
  removeGroup(split);
  op->readData(nullptr);
  EXPECT_FALSE(op->isDataValid());
}

TEST_F(BatchRefluxThroughDeanAndStarkTest, ADecanterWithoutALayerSplitStaysOffAndScalingTakesTheChargesOnly) {
  mainGroup();
  overheadSplit();
  decanter("Bottom");
  fixture.addCharge(kRefluxThroughDeanAndStarkOp, kWater, 18.0, "kg", 300001);
  auto op = make();
  EXPECT_TRUE(op->isDataValid());
  EXPECT_FALSE(op->isDecanterOn());
  EXPECT_EQ(op->getRefluxLayer(), "Bottom");
  const double charged = op->getCharges()[0].getAmount();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * charged);
  EXPECT_EQ(op->getBoilingTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getDistillationTime(), 3600.0);

  // Without a reactor nothing runs.
  auto none = fixture.make<BatchRefluxThroughDeanAndStark>(kRefluxThroughDeanAndStarkOp + 1, 82, 0, "Decanter reflux");
  EXPECT_FALSE(none->isDataValid());
  EXPECT_EQ(none->simulate(1), 0);
  EXPECT_TRUE(none->getStreams().isEmpty());
}

TEST_F(BatchRefluxThroughDeanAndStarkTest, TheEngineBuildsTypeEightyTwo) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(82);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kRefluxThroughDeanAndStarkOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchRefluxThroughDeanAndStark*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
