// Extraction and decanting on a real step database: their groups read, runs through the
// frame from V-1104 into V-863, scaling, and invalid data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/separation/SeparationOperations.h"
#include "operations/separation/SettledLayerTransfer.h"
#include "support/InvalidDataLine.h"
#include "support/SettlerFixture.h"

namespace bw {
namespace {

using test::SettlerFixture;

constexpr long kOp = 95;

class BatchExtractTest : public ::testing::Test {
 protected:
  BatchExtractTest() { fixture.addOperation(kOp, 19, "Settle"); }

  // The operation's own group: the vessel, settling for 2 min, and the layer transfer to
  // V-863 over 15 min after a 30 s delay; 70 % of the water goes up, the rest stays down.
  long settlerGroups(long type) {
    const long own = fixture.addGroup(kOp, type == 19 ? 200042 : 200034);
    fixture.addId(own, 100094, test::kSettlerId);
    fixture.addValue(own, 100068, 2.0, "min");
    const long transfer = fixture.addLayerTransfer(kOp);
    fixture.addValue(transfer, 100068, 15.0, "min");
    fixture.addValue(transfer, 100145, 30.0, "s");
    fixture.addValue(transfer, 100004, 5.0, "kg");
    const long percents = fixture.addGroup(kOp, 200001);
    fixture.addId(percents, 100041, test::kWaterID);
    fixture.addValue(percents, 100047, 70.0, "percent");
    fixture.addText(percents, 100050, "Top");
    fixture.addText(percents, 100099, "Bottom");
    return own;
  }

  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }

  // The operation of that type run on 10 kmol water and 4 kmol toluene moves its layer,
  // `water` kmol of water, to V-863 through the frame.
  void expectLayerMoved(long type, const std::string& description, double water) {
    settlerGroups(type);
    std::unique_ptr<SettledLayerTransfer> op;
    if (type == 19) op = fixture.make<BatchExtract>(kOp, "Extract", 19);
    else op = fixture.make<BatchDecant>(kOp, "Decant", 16);
    fixture.vessel(test::kSettlerId, test::settlerHeel(10, 4));
    BatchEquipmentUnit* receiver = fixture.vessel(test::kLayerReceiverId);
    ASSERT_EQ(op->simulate(1), 0);
    const Stream* layer = stream(description);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getIconLocation(), "2-Bottom");
    EXPECT_EQ(layer->getUserLabel(), "Filtrate");
    // Settling, then the delay, then the given transfer time.
    EXPECT_NEAR(layer->getStartTime() - op->getStartTime(), 150.0, 1e-9);
    EXPECT_NEAR(layer->getEndTime() - layer->getStartTime(), 900.0, 1e-6);
    EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1050.0, 1e-6);
    ASSERT_NE(receiver->getLastContentsAtEnd(), nullptr);
    EXPECT_NEAR(receiver->getLastContentsAtEnd()->getComponentMolesInPhase(LIQUID1, PureComponent(test::kWaterID)),
                water, 1e-9);
    const Array<long> ids = op->getMessageIDs();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 10000900L), ids.end());
  }

  SettlerFixture fixture;
};

TEST_F(BatchExtractTest, ValidOnlyWithAVessel) {
  for (bool withVessel : {true, false}) {
    SCOPED_TRACE(withVessel);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    const long own = fixture.addGroup(kOp, 200034);
    if (withVessel) fixture.addId(own, 100094, test::kSettlerId);
    auto op = fixture.make<BatchDecant>(kOp, "Decant", 16);
    EXPECT_EQ(op->isDataValid(), withVessel);
    if (!withVessel) {
      fixture.vessel(test::kSettlerId, test::settlerHeel(5, 5));
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
  }
}

TEST_F(BatchExtractTest, ReadsItsGroups) {
  const long own = fixture.addGroup(kOp, 200042);
  fixture.addId(own, 100094, test::kSettlerId);
  fixture.addValue(own, 100068, 10.0, "min");
  // The settling rate in its own unit, without molecular weight or density.
  fixture.addValue(own, 100121, 3.6, "Cubic m/h");
  fixture.addText(own, 100234, "Top");
  const long partition = fixture.addGroup(kOp, 200088);
  fixture.addId(partition, 100041, test::kWaterID, 1);
  fixture.addId(partition, 100041, test::kTolueneID, 2);
  fixture.addValue(partition, 100204, 3.0, "", 1);
  fixture.addId(partition, 100204, -999999999, 2);
  fixture.addText(partition, 100099, "Top");
  auto op = fixture.make<BatchExtract>(kOp, "Extract", 19);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getVesselUnit()->getId(), test::kSettlerId);
  EXPECT_DOUBLE_EQ(op->getSettlingTime(), 600.0);
  EXPECT_NEAR(op->getSettlingRate(), 0.001, 1e-15);
  EXPECT_EQ(op->getLayerAmount(), 1e35);
  EXPECT_EQ(op->getAmountLocation(), "Top");
  EXPECT_EQ(op->getPercentRecord(), nullptr);
  EXPECT_EQ(op->getTransferRecord(), nullptr);
  ASSERT_NE(op->getEquilibriumRecord(), nullptr);
  auto* record = const_cast<ComponentRecoverySpec*>(op->getEquilibriumRecord());
  ASSERT_EQ(record->getSecondValues()->getCount(), 2);
  // A row without a value is a coefficient of 0, not 1.
  EXPECT_EQ((*record->getSecondValues())[1], 0.0);
}

TEST_F(BatchExtractTest, ExtractionMovesTheBottomLayer) {
  // 70 % of the water is on top; extraction moves the other 30 %.
  expectLayerMoved(19, "Bottom layer stream from V-1104 to V-863.", 3.0);
}

TEST_F(BatchExtractTest, DecantingMovesTheTopLayerOfTheSameSplit) {
  expectLayerMoved(16, "Top layer stream from V-1104 to V-863.", 7.0);
}

TEST_F(BatchExtractTest, ScalingDoublesOnlyTheLayerAmount) {
  const long own = settlerGroups(19);
  fixture.addValue(own, 100004, 40.0, "kg");
  auto op = fixture.make<BatchExtract>(kOp, "Extract", 19);
  ASSERT_DOUBLE_EQ(op->getLayerAmount(), 40.0);
  const double transferAmount = op->getTransferRecord()->getAmount();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getLayerAmount(), 80.0);
  EXPECT_DOUBLE_EQ(op->getTransferRecord()->getAmount(), transferAmount);

  // Not given stays not given; without a shares group the amount moves nothing.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE FieldTypeID = 100004 AND GroupID = " + std::to_string(own) + ";");
  auto plain = fixture.make<BatchExtract>(kOp, "Extract", 19);
  plain->scale(2.0);
  EXPECT_EQ(plain->getLayerAmount(), 1e35);
  fixture.vessel(test::kSettlerId, test::settlerHeel(10, 4));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kLayerReceiverId);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getComponentMolesInPhase(LIQUID1, PureComponent(test::kWaterID)), 3.0,
              1e-9);
}

TEST(SettlingOperationsTest, InstallsBothCreators) {
  struct Case {
    long type;
    OperationCreator family;
  };
  for (const Case& c : {Case{16, &createOperationOf<BatchDecant>}, Case{19, &createOperationOf<BatchExtract>}}) {
    SCOPED_TRACE(c.type);
    OperationCreator previous = nullptr;
    ASSERT_TRUE(setOperationCreator(c.type, nullptr, &previous));
    registerSeparationOperations();
    EXPECT_EQ(findOperationClass(c.type)->create, c.family);
    setOperationCreator(c.type, previous);
  }
}

}  // namespace
}  // namespace bw
