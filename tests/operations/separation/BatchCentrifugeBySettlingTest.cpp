// The settling centrifuge on a real step database: its groups, the data it needs, a run
// through the frame (which checks every unit's balance) with the charge read afresh and
// converted, and its place in the operation factory beside the depth filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/OperationFactory.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchCentrifugeBySettling.h"
#include "operations/separation/BatchDepthFilter.h"
#include "operations/separation/SeparationOperations.h"
#include "support/HeatTestMedia.h"
#include "support/InvalidDataLine.h"
#include "support/SettlingCentrifugeFixture.h"

namespace bw {
namespace {

using test::SettlingCentrifugeFixture;

constexpr long kOp = 99;

class BatchCentrifugeBySettlingTest : public ::testing::Test {
 protected:
  const Stream* stream(const std::string& description) const {
    // The latest: a table of runs files its streams one after another.
    for (int i = fixture.step.getStreamCount() - 1; i >= 0; --i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // Rows of the cell group: cell type, percent and fraction text each.
  void cellGroup(const std::vector<std::tuple<long, double, const char*>>& rows, const char* others) {
    const long group = fixture.addGroup(kOp, 200076);
    long sub = 1;
    for (const auto& [type, percent, fraction] : rows) {
      fixture.addId(group, 100153, type, sub);
      fixture.addValue(group, 100047, percent, "", sub);
      fixture.addText(group, 100159, fraction, sub);
      ++sub;
    }
    if (others) fixture.addText(group, 100099, others);
  }
  void componentGroup(double factor, const char* others) {
    const long group = fixture.addGroup(kOp, 200001);
    fixture.addValue(group, 100156, factor);
    fixture.addText(group, 100099, others);
  }
  static double condensed(const BatchEquipmentUnit* unit) { return unit->getLastContentsAtEnd()->getNonVaporMoles(); }

  SettlingCentrifugeFixture fixture;
};

// 10 kmol liquid, 2 kmol solid, 1 kmol CELL1 and 0.5 kmol CELL2, every component 18.015 kg/kmol.
Contents clarifyFeed() {
  Contents feed = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  feed += test::componentContents(test::kSiblingMediumID, SOLID, 2.0);
  feed += test::componentContents(test::kTestLiquidID, CELL1, 1.0);
  feed += test::componentContents(test::kSiblingMediumID, CELL2, 0.5);
  return feed;
}

TEST_F(BatchCentrifugeBySettlingTest, ValidOnlyWithFeedVesselAndCentrifuge) {
  struct Case {
    long feed, centrifuge;
    bool valid;
  };
  for (const Case& c : {Case{1104, 880, true}, Case{0, 880, false}, Case{1104, 0, false}}) {
    SCOPED_TRACE(c.feed + c.centrifuge);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation;");
    fixture.addOperation(kOp, 59, "Clarify");
    fixture.addSettlingUnits(kOp, c.feed, c.centrifuge);
    auto op = fixture.make<BatchCentrifugeBySettling>(kOp, "Clarify", 59);
    EXPECT_EQ(op->isDataValid(), c.valid);
    if (!c.valid) {
      fixture.vessel(test::kSettlingFeedVesselId, clarifyFeed());
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
  }
}

TEST_F(BatchCentrifugeBySettlingTest, ReadsItsGroupsAndScalingLeavesTheCharge) {
  fixture.addOperation(kOp, 59, "Clarify");
  fixture.addSettlingUnits(kOp);
  fixture.addSettlingCharge(kOp, 36.03, "kg", 30.0);
  fixture.addSettlingOutlet(kOp, 300034, test::kLightReceiverId, "Centrate");
  fixture.addSettlingOutlet(kOp, 300035, test::kHeavyReceiverId, "Concentrate");
  componentGroup(20.0, "Concentrate (Heavy)");
  // A cell type of neither phase repeats the row before it ("" for the first).
  cellGroup({{3, 10.0, "Centrate (Light)"}, {2, 20.0, "x"}, {3, 30.0, "x"}, {1, 40.0, "x"}}, "Centrate (Light)");
  auto op = fixture.make<BatchCentrifugeBySettling>(kOp, "Clarify", 59);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getFeedVessel()->getId(), test::kSettlingFeedVesselId);
  EXPECT_EQ(op->getCentrifuge()->getId(), test::kSettlingCentrifugeId);
  EXPECT_EQ(op->getLightDestination()->getId(), test::kLightReceiverId);
  EXPECT_EQ(op->getHeavyDestination()->getId(), test::kHeavyReceiverId);
  ASSERT_NE(op->getCharge(), nullptr);
  EXPECT_NEAR(op->getCharge()->getChargeTime(), 1800.0, 1e-9);
  EXPECT_EQ(op->getLightOutlet()->getStreamLabel(), "Centrate");
  EXPECT_EQ(op->getHeavyOutlet()->getStreamLabel(), "Concentrate");
  EXPECT_DOUBLE_EQ(op->getComponentRecord()->getRatio100407(), 20.0);
  const Array<std::string>& phases = op->getCellPhases();
  ASSERT_EQ(phases.getCount(), 4);
  EXPECT_EQ(phases[0], "");
  EXPECT_EQ(phases[1], "CELL2");
  EXPECT_EQ(phases[2], "CELL2");
  EXPECT_EQ(phases[3], "CELL1");
  EXPECT_EQ(op->getCellPercents().getCount(), 4);
  EXPECT_EQ(op->getCellFractions().getCount(), 4);
  EXPECT_EQ(op->getCellDefaultText(), "Centrate (Light)");

  const double before = op->getCharge()->getAmount();
  op->scale(2.0);
  EXPECT_EQ(op->getCharge()->getAmount(), before);

  // Without a cell group the other cells stay heavy.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData WHERE GroupTypeID = 200076;");
  op->readData(nullptr);
  EXPECT_TRUE(op->getCellPhases().isEmpty());
  EXPECT_EQ(op->getCellDefaultText(), "Concentrate (Heavy)");
}

TEST_F(BatchCentrifugeBySettlingTest, ClarifiesAPortionOfTheFeedIntoTheReceivers) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kgPerHour;  // 0: the time of 30 min
    double charged, duration;  // charged: kmol when given as an amount
  };
  // 36.03 kg is 2 kmol, which 72.06 kg/h (4 kmol/h) charges in 1800 s.
  const Case cases[] = {
      {"half in percent over 30 min", 50.0, "Percent", 0.0, 0.0, 1800.0},
      {"2 kmol in kg at a flow", 36.03, "kg", 72.06, 2.0, 1800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation;");
    fixture.addOperation(kOp, 59, "Clarify");
    fixture.addSettlingUnits(kOp);
    fixture.addSettlingCharge(kOp, c.amount, c.unit, c.kgPerHour > 0.0 ? 0.0 : 30.0, c.kgPerHour);
    fixture.addSettlingOutlet(kOp, 300034, test::kLightReceiverId, "Centrate");
    fixture.addSettlingOutlet(kOp, 300035, test::kHeavyReceiverId, "Concentrate");
    componentGroup(20.0, "Concentrate (Heavy)");
    cellGroup({{1, 100.0, "Concentrate (Heavy)"}}, "Centrate (Light)");
    auto op = fixture.make<BatchCentrifugeBySettling>(kOp, "Clarify", 59);
    BatchEquipmentUnit* feed = fixture.vessel(test::kSettlingFeedVesselId, clarifyFeed());
    BatchEquipmentUnit* centrifuge = fixture.vessel(test::kSettlingCentrifugeId);
    BatchEquipmentUnit* light = fixture.vessel(test::kLightReceiverId);
    BatchEquipmentUnit* heavy = fixture.vessel(test::kHeavyReceiverId);
    // What the vessel holds as the run starts, phase by phase.
    const Contents start = *feed->getLastContentsAtEnd();
    const double held = start.getNonVaporMoles();
    ASSERT_GT(held, 0.0);
    ASSERT_EQ(op->simulate(1), 0);

    const double charged = c.amount == 50.0 ? 0.5 * held : c.charged;
    const double share = charged / held;
    // Of the charge: 95 % of liquid and solid and all CELL2 light, CELL1 heavy.
    const double liquidAndSolid = start.getPhaseMoles(LIQUID1) + start.getPhaseMoles(SOLID);
    const double toLight = share * (0.95 * liquidAndSolid + start.getPhaseMoles(CELL2));
    EXPECT_NEAR(op->getEndTime() - op->getStartTime(), c.duration, 1e-6);
    EXPECT_NEAR(op->getCharge()->getAmount(), c.amount == 50.0 ? 50.0 : 2.0, 1e-9);
    EXPECT_NEAR(condensed(feed), held - charged, 1e-9);
    EXPECT_NEAR(condensed(light), toLight, 1e-9);
    EXPECT_NEAR(condensed(heavy), charged - toLight, 1e-9);
    EXPECT_NEAR(heavy->getLastContentsAtEnd()->getPhaseMoles(CELL1), share * start.getPhaseMoles(CELL1), 1e-9);
    EXPECT_NEAR(condensed(centrifuge), 0.0, 1e-9);
    const Stream* feedStream = stream("Transfer stream from V-1104 to CS-880.");
    ASSERT_NE(feedStream, nullptr);
    EXPECT_EQ(feedStream->getUserLabel(), "Feed");
    const Stream* lightStream = stream("Transfer stream from CS-880 to V-881.");
    ASSERT_NE(lightStream, nullptr);
    EXPECT_EQ(lightStream->getUserLabel(), "Centrate");
    EXPECT_NE(stream("Transfer stream from CS-880 to V-882."), nullptr);
  }
}

TEST_F(BatchCentrifugeBySettlingTest, TheFactoryBuildsTheSettlingCentrifugeAndTheDepthFilter) {
  struct Case {
    long type;
    OperationCreator creator;
  };
  for (const Case& c :
       {Case{59, &createOperationOf<BatchCentrifugeBySettling>}, Case{58, &createOperationOf<BatchDepthFilter>}}) {
    SCOPED_TRACE(c.type);
    OperationCreator previous = nullptr;
    ASSERT_TRUE(setOperationCreator(c.type, nullptr, &previous));
    registerSeparationOperations();
    ASSERT_NE(findOperationClass(c.type), nullptr);
    EXPECT_EQ(findOperationClass(c.type)->create, c.creator);
    setOperationCreator(c.type, previous);
  }
}

}  // namespace
}  // namespace bw
