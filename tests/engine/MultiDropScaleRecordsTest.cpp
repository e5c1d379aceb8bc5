// A scale-up by 3 of a step holding a real multi-drop filter: the stored recipe follows
// what the filter's drops do at the new scale.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "engine/Simulation.h"
#include "operations/separation/BatchMultiDropFilter.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/MultiDropOperationFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::MultiDropOperationFixture;

constexpr long kStep = MultiDropOperationFixture::kStepId;
constexpr long kOp = 97;
constexpr double kFactor = 3.0;

class MultiDropScaleRecordsTest : public ::testing::Test {
 protected:
  void TearDown() override { Simulation::releaseRunSingletons(); }

  // The filter MF-872 (2 m3) takes 3 m3 of Test Liquid 18, charged whole in kmol, with three
  // washes and a post-discharge wash; `cakeCapacity` kg per drop when given. It runs once at
  // the present scale and is held by the run's step, as the scale-up finds it.
  void runFilter(double cakeCapacity) {
    slurryKmol = 3.0 * test::kSiblingDensity;
    const long main = fixture.addMainGroup(kOp, MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
    if (cakeCapacity != kNotGiven) fixture.addValue(main, 100317, cakeCapacity, "kg");
    slurryGroup = fixture.addSlurryGroup(kOp, slurryKmol, "kmole");
    fixture.addWashesAndOutlets(kOp);
    fixture.addOperation(kOp, 78, "Drops");
    fixture.runSql(fixture.stepPath(kStep),
                   "INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, UPNumber, OPNumber) VALUES "
                   "(7, 97, 97, 'Operation', 1, 2);");
    filter = fixture.make<BatchMultiDropFilter>(kOp, "Drops", 78);
    fixture.vessel(test::kSlurryVesselId, test::componentContents(test::kTestLiquidID, LIQUID1, slurryKmol));
    fixture.vessel(test::kMultiDropFilterId);
    fixture.vessel(test::kFiltrateReceiverId);
    ASSERT_EQ(filter->simulate(1), 0);
    auto step = std::make_unique<test::FakeStep>(kStep);
    step->operations = {filter.get()};
    simulation.addStep(std::move(step), std::make_unique<test::FakeSfcElement>());
  }
  // The step's scaling: the operations in memory, then the stored records, in one transaction.
  void scaleUp() {
    filter->scale(kFactor);
    dao::Database* db = getStepDB(kStep);
    ASSERT_NE(db, nullptr);
    db->BeginTrans();
    const bool scaled = simulation.scaleUpDatabaseRecords(kStep, kFactor);
    db->CommitTrans();
    ASSERT_TRUE(scaled) << ::testing::PrintToString(messages.messages());
  }
  // The stored charge amount of the operation's charge group of that index.
  double storedAmount(long groupIndex) const {
    return std::stod(test::queryText(fixture.stepPath(kStep),
                                     "SELECT f.DoubleValue FROM TblFieldData f JOIN TblGroupData g ON f.GroupID = "
                                     "g.GroupID WHERE g.OperationID = 97 AND g.GroupTypeID = 200004 AND g.GroupIndex = " +
                                         std::to_string(groupIndex) + " AND f.FieldTypeID = 100004"));
  }

  MultiDropOperationFixture fixture;
  test::MessageCapture messages;
  Simulation simulation;
  std::unique_ptr<BatchMultiDropFilter> filter;
  double slurryKmol = 0.0;
  long slurryGroup = 0;
};

TEST_F(MultiDropScaleRecordsTest, WashesFollowTheDropsWhenTheUnitSetsThem) {
  runFilter(kNotGiven);
  ASSERT_EQ(filter->getNumberOfDrops(), 2) << "trunc(3 / 2) + 1";
  scaleUp();
  // 9 m3 at the new scale give five drops of 1.8 m3 where there were two of 1.5.
  double factor = 0.0;
  ASSERT_TRUE(simulation.getMultiDropScaleFactor(kStep, kOp, &factor, kFactor));
  EXPECT_NEAR(factor, 1.2, 1e-12);
  for (long wash : {300087L, 300001L, 300002L}) EXPECT_DOUBLE_EQ(storedAmount(wash), 2.4) << wash;
  // The stored washes are what the filter in memory charges per drop.
  EXPECT_NEAR(filter->getWashCharge(0)->getAmount(), 2.4, 1e-12);
  // The whole slurry follows the batch and the rinse of a drop stays, as in memory: read
  // again, the step charges what the scaled filter charged.
  EXPECT_NEAR(storedAmount(300003), slurryKmol * kFactor, 1e-9);
  EXPECT_DOUBLE_EQ(storedAmount(300013), 1.0) << "the post-discharge wash";
}

TEST_F(MultiDropScaleRecordsTest, AWashChargeIsLeftAsItWasWhenACakeCapacitySetsTheDrops) {
  runFilter(30.0);
  scaleUp();
  double factor = -1.0;
  EXPECT_FALSE(simulation.getMultiDropScaleFactor(kStep, kOp, &factor, kFactor));
  EXPECT_EQ(factor, -1.0);
  for (long wash : {300087L, 300001L, 300002L}) EXPECT_DOUBLE_EQ(storedAmount(wash), 2.0) << wash;
  EXPECT_DOUBLE_EQ(storedAmount(300013), 1.0) << "the post-discharge wash";
  EXPECT_NEAR(storedAmount(300003), slurryKmol * kFactor, 1e-9) << "the whole slurry follows the batch";
}

}  // namespace
}  // namespace bw
