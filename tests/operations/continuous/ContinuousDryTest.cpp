// The continuous dryer as an operation: what it reads, that the factory builds it, and one
// batch through the frame (whose conservation check fails the test on a fault).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "engine/OperationFactory.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDry.h"
#include "operations/continuous/ContinuousOperations.h"
#include "operations/framework/TransferSpec.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

constexpr long kDryOp = 4202;
constexpr long kDryReactor = 101;
constexpr long kDryBufferTank = 601;  // the continuous unit the dryer runs in
constexpr long kDryCondenser = 1101;
constexpr long kDryReceiver = 1102;
constexpr long kDryDrum = 1104;

class ContinuousDryTest : public ::testing::Test {
 protected:
  // R-101 into TK-601 at 500 kg/h, dried at 353.15 K to 10 % moisture; the cake to V-1104
  // ("Dry"). The cake's record comes first, so row order alone would make it the receiver's.
  void groups() {
    const long data = fixture.addGroup(kDryOp, 200059);
    fixture.addId(data, 100019, kDryReactor);
    fixture.addId(data, 100094, kDryBufferTank);
    fixture.addValue(data, 100018, 500.0, "kg/h");
    fixture.addValue(data, 100065, 353.15, "K");
    fixture.addValue(data, 100051, 2e5, "Pa");
    const long cake = fixture.addGroup(kDryOp, 200009, 300018);
    fixture.addId(cake, 100069, kDryDrum);
    fixture.addText(cake, 100033, "Dry");
    const long table = fixture.addGroup(kDryOp, 200158);
    fixture.addValue(table, 100048, 10.0, "Percent");
  }
  // The exhaust through V-1101 (at `temperature`, 1.5e5 Pa, on cooling water) into
  // V-1102, whose record comes after a later-indexed one.
  void condenser(double temperature) {
    const long group = fixture.addGroup(kDryOp, 200031);
    fixture.setUnitClass(kDryCondenser, "Condenser");
    fixture.addId(group, 100012, kDryCondenser);
    fixture.addValue(group, 100046, temperature, "K");
    fixture.addValue(group, 100051, 1.5e5, "Pa");
    const long water = fixture.addGroup(kDryOp, 200011, 300015);
    fixture.addId(water, 100090, 30001);
    const long later = fixture.addGroup(kDryOp, 200009, 300030);
    fixture.addId(later, 100069, kDryDrum);
    fixture.addText(later, 100033, "Not the receiver");
    const long receiver = fixture.addGroup(kDryOp, 200009, 300026);
    fixture.addId(receiver, 100069, kDryReceiver);
    fixture.addText(receiver, 100033, "Condensate");
  }

  test::ReactFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ContinuousDryTest, TheFactoryBuildsItForType39) {
  registerContinuousOperations();
  const OperationClassRow* row = findOperationClass(39);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  const std::unique_ptr<Operation> op = row->create(kDryOp, "Dry", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<ContinuousDry*>(op.get()), nullptr);
  EXPECT_EQ(op->getOperationMode(), "SEMI-CONTINUOUS");
}

TEST_F(ContinuousDryTest, ItReadsItsGroupsAndTakesTheLowestOtherOutletAsTheReceiver) {
  groups();
  const long exhaust = fixture.addGroup(kDryOp, 200009, 300025);
  fixture.addText(exhaust, 100033, "Exhaust");
  condenser(278.15);

  auto dry = fixture.make<ContinuousDry>(kDryOp, 39);
  ASSERT_TRUE(dry->isDataValid());
  EXPECT_EQ(dry->getFeedRate(), 500.0);
  EXPECT_EQ(dry->getDryingTemperature(), 353.15);
  EXPECT_EQ(dry->getDryerPressure(), 2e5);
  EXPECT_EQ(dry->getSpecificValue1(), 278.15);
  EXPECT_EQ(dry->getSpecificValue2(), 1.5e5);
  ASSERT_NE(dry->getReceiverRecord(), nullptr);
  EXPECT_EQ(dry->getReceiverRecord()->getStreamLabel(), "Condensate");
  ASSERT_TRUE(dry->getCakeOutlet() && dry->getExhaustOutlet());
  EXPECT_EQ(dry->getCakeOutlet()->getStreamLabel(), "Dry");
  EXPECT_EQ(dry->getExhaustOutlet()->getStreamLabel(), "Exhaust");
  ASSERT_NE(dry->getCondenserUnit(), nullptr);
  EXPECT_EQ(dry->getCondenserUnit()->getTag(), "V-1101");
  ASSERT_NE(dry->getCoolingUtility(), nullptr);
  EXPECT_EQ(dry->getCoolingUtility()->getMaterialId(), 30001);
  ASSERT_NE(dry->getCakeTable(), nullptr);
  EXPECT_EQ(dry->getCakeTable()->getMoisturePercent(), 10.0);
}

// Only the cake's and exhaust's records: no receiver. No condenser group: the condenser
// values are not given. A condenser row of -999999999 leaves no condenser, and then no
// utility is read.
TEST_F(ContinuousDryTest, WithoutOtherOutletsOrACondenserThereIsNoReceiverAndNoCondenser) {
  groups();
  fixture.addGroup(kDryOp, 200009, 300025);
  auto plain = fixture.make<ContinuousDry>(kDryOp, 39);
  EXPECT_EQ(plain->getReceiverRecord(), nullptr);
  EXPECT_EQ(plain->getSpecificValue1(), kNotGiven);
  EXPECT_EQ(plain->getSpecificValue2(), kNotGiven);
  EXPECT_EQ(plain->getCondenserUnit(), nullptr);

  const long group = fixture.addGroup(kDryOp, 200031);
  fixture.addId(group, 100012, kMissingId);
  const long water = fixture.addGroup(kDryOp, 200011, 300015);
  fixture.addId(water, 100090, 30001);
  plain->readData(nullptr);
  EXPECT_EQ(plain->getCondenserUnit(), nullptr);
  EXPECT_EQ(plain->getCoolingUtility(), nullptr);
}

// 100 kg of salt in 100 kg of water through the dryer: the cake of the salt with 11.1 kg
// of water lands in V-1104, the rest condenses into V-1102, which had no use before.
TEST_F(ContinuousDryTest, OneBatchDriesTheFeedThroughTheFrame) {
  groups();
  condenser(288.15);
  const double salt = 100.0 / PureComponent(test::kSodiumChlorideID).getMolecularWeight();
  const double water = 100.0 / PureComponent(test::kWaterID).getMolecularWeight();
  BatchEquipmentUnit* reactor = fixture.vessel(
      kDryReactor, test::makeContents({{SOLID, test::kSodiumChlorideID, salt}, {LIQUID1, test::kWaterID, water}}));
  BatchEquipmentUnit* drum = fixture.vessel(kDryDrum);
  auto dry = fixture.make<ContinuousDry>(kDryOp, 39);
  ASSERT_EQ(dry->simulate(1), 0);

  const Stream* cake = nullptr;
  const Stream* condensate = nullptr;
  for (const Stream* s : dry->getStreams()) {
    if (s->getDescription().rfind("Cake stream from the Dryer", 0) == 0) cake = s;
    if (s->getDescription().rfind("Condensed liquid stream", 0) == 0) condensate = s;
  }
  ASSERT_TRUE(cake && condensate);
  EXPECT_EQ(cake->getDescription(), "Cake stream from the Dryer TK-601 To V-1104");
  EXPECT_EQ(condensate->getDescription(), "Condensed liquid stream from V-1101 to V-1102.");
  EXPECT_EQ(condensate->getUserLabel(), "Condensate");
  EXPECT_NEAR(cake->getTotalMoles() * cake->getMolecularWeight(), 100.0 / 0.9, 1e-9);
  EXPECT_NEAR(condensate->getTotalMoles() * condensate->getMolecularWeight(), 200.0 - 100.0 / 0.9, 1e-9);
  ASSERT_TRUE(reactor->getLastContentsAtEnd() && drum->getLastContentsAtEnd());
  EXPECT_NEAR(reactor->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
  EXPECT_NEAR(drum->getLastContentsAtEnd()->getNonVaporMass(), 100.0 / 0.9, 1e-9);
}

}  // namespace
}  // namespace bw
