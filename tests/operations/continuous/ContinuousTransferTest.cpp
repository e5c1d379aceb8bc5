// The continuous transfer on a real step database: the factory, its read and its stream out
// of a batch or a continuous source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/OperationFactory.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousOperations.h"
#include "operations/continuous/ContinuousTransfer.h"
#include "support/ContinuousFeedFixture.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

// The tests put an operation row and its transfer group into the fixture's step, build the
// operation from them and simulate it. What they check is the stream the operation lists, the
// start and end times it takes from that stream, and the messages shown. A batch source is drained
// by a new stream, while a continuous source hands on one already in the step's stream list, so
// that list must be filled before simulate.
constexpr long kOp = 72;
constexpr long kTransferGroup = 200101;

class ContinuousTransferTest : public ::testing::Test {
 protected:
  ContinuousTransferTest() { fixture.addOperation(kOp, 67, "Transfer"); }
  std::unique_ptr<ContinuousTransfer> make(long source, double rate = kNotGiven, const std::string& unit = "") {
    // The group always passes a continuous filter's id, so the null processing unit expected below
    // comes from the operation ignoring it, not from absent data.
    fixture.addContinuousGroup(kOp, kTransferGroup, source, test::kContinuousFilterId, rate, unit);
    return fixture.make<ContinuousTransfer>(kOp, "Transfer", 67);
  }

  test::ContinuousFeedFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ContinuousTransferTest, TheFactoryBuildsItForType67) {
  // Registration has to come before the lookup. The row and its create function are asserted
  // before use, because a null in either would crash the test instead of failing it.
  registerContinuousOperations();
  const OperationClassRow* row = findOperationClass(67);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  const std::unique_ptr<Operation> op = row->create(kOp, "Transfer", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<ContinuousTransfer*>(op.get()), nullptr);
  EXPECT_EQ(op->getOperationMode(), "SEMI-CONTINUOUS");
}

TEST_F(ContinuousTransferTest, ABatchSourceEmptiesAtTheDefaultRateAndTheTransferLastsItsStream) {
  BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
  auto op = make(test::kFeedVesselId);
  ASSERT_TRUE(op->isDataValid()) << "valid without a continuous unit";
  EXPECT_EQ(op->getProcessingUnit(), nullptr) << "the transfer does not read one";
  EXPECT_EQ(op->simulate(1), 0);

  const Stream* found = nullptr;
  // Other streams may be listed too, so the transfer is picked by its source and its empty
  // description. With several matches the last one wins; with none, found stays null and the
  // assertion stops the test.
  for (const Stream* s : op->getStreams())
    if (s->getFromUnit() == source && s->getDescription().empty()) found = s;
  ASSERT_NE(found, nullptr);
  const Stream& out = *found;
  EXPECT_EQ(out.getFromUnit(), source);
  EXPECT_EQ(out.getToUnit(), nullptr);
  EXPECT_EQ(out.getToOperation(), nullptr);
  EXPECT_DOUBLE_EQ(out.getStartTime(), 0);
  // No rate was given, so the interval is the amount held divided by the default rate; changing
  // the vessel's contents or that rate moves this time.
  EXPECT_NEAR(out.getEndTime(), 1000, 1e-9);
  EXPECT_DOUBLE_EQ(out.getMoleFlowRate(), test::kDefaultFeedRate);
  EXPECT_NEAR(op->getEndTime(), 1000, 1e-9) << "start plus the stream's interval";
  ASSERT_NE(source->getLastContentsAtEnd(), nullptr);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
  EXPECT_EQ(shown.messages().size(), 0u);
}

TEST_F(ContinuousTransferTest, AContinuousSourceGivesUpTheLastOfItsStreamsWithoutDestinationWithoutWarning) {
  // The fixture's vessel gives no capacity: the default standing in for it is shown as it is
  // set up, before the transfer is read.
  BatchEquipmentUnit* vessel = fixture.vessel(test::kProductVesselId);
  EXPECT_EQ(shown.messages(), std::vector<std::string>{"Default: Equipment R-102 has no \"Capacity\"; the run takes 1 m3."});
  // Clearing here makes the later count of zero cover only what building and simulating the
  // transfer show.
  shown.clear();
  auto op = make(test::kSurgeFilterId);
  // The streams below must leave the very unit object the operation holds, so it is taken from the
  // operation.
  IEquipmentUnit* source = op->getCurrentUnit();
  // The first stream already has a destination and is passed over. Of the two without one, the
  // transfer takes the later, which is last both in the list and in time. The step receives the
  // addresses of these locals, so they must outlive the simulation.
  Stream toVessel = test::makeFlow({test::kTestLiquidID, 0, 50, 0.01, source, vessel, nullptr, 1});
  Stream first = test::makeFlow({test::kTestLiquidID, 100, 200, 0.01, source, nullptr, nullptr, 1});
  Stream second = test::makeFlow({test::kTestLiquidID, 300, 700, 0.02, source, nullptr, nullptr, 1});
  for (Stream* s : {&toVessel, &first, &second}) fixture.step.streams.add(s);
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_EQ(shown.messages().size(), 0u) << ::testing::PrintToString(shown.messages());
  ASSERT_EQ(op->getStreams().getCount(), 1);
  EXPECT_EQ(op->getStreams()[0]->getStartTime(), 300);
  // 0.02 over 300 to 700 s gives 8 moles; the earlier open stream would have given 0.01 x 100 = 1.
  EXPECT_NEAR(op->getStreams()[0]->getTotalMoles(), 8.0, 1e-9);
  EXPECT_EQ(op->getStartTime(), 300);
  EXPECT_NEAR(op->getEndTime(), 700, 1e-9);
}

TEST_F(ContinuousTransferTest, WithoutASourceTheDataAreInvalid) {
  // Source 0 names no unit, while the rate is given, so the source alone makes the data invalid.
  // simulate still returns 0: the failure shows in the sequence text and in the empty stream list,
  // not in the return value.
  auto op = make(0, 1, "kmole/s");
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
  EXPECT_EQ(op->getStreams().getCount(), 0);
}

}  // namespace
}  // namespace bw
