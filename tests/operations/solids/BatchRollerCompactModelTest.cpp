// The roller compaction model on the test solid in V-1101 compacted on RC-885 into V-801:
// the compaction time from the throughput or the default, the feed portion, the product
// percent and its loss, the size classes, the pass-through pairs, the service, the zero
// time, and the balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "operations/solids/BatchRollerCompact.h"
#include "operations/solids/BatchRollerCompactModel.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/PressingFixture.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::PressingFixture;

constexpr double kCompactStart = 300.0;  // s
constexpr long kCompactPassVesselId = 1104;

double compactedKg(const Stream& stream) { return stream.getTotalMoles() * stream.getMolecularWeight(); }

const Stream* compactStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

class BatchRollerCompactModelTest : public ::testing::Test {
 protected:
  BatchRollerCompactModelTest() {
    fixture.addOperation(kOp, 84, "Compact");
    owner = fixture.make<BatchRollerCompact>(kOp, "Compact", 84);
  }

  // `kg` of the test solid in V-1101 from kCompactStart on RC-885 to V-801 (labelled) at
  // 0.5 kg/s (no throughput without `throughput`); no feed transfer.
  void prepare(BatchRollerCompactModel& model, double kg = 100.0, bool throughput = true) {
    model.setOperation(owner.get());
    model.setCompactorUnit(fixture.vessel(test::kRollerCompactorId));
    Contents source = PressingFixture::testSolid(kg);
    source.setEquipmentUnit(fixture.vessel(test::kPowderVesselId));
    source.setTime(kCompactStart);
    model.setSourceContents(source);
    TransferSpec product(owner.get(), "Ribbons", 5, test::kReceiverId, "RB-1");
    Contents held;
    held.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    held.setTime(kCompactStart);
    product.setFirstContents(held);
    model.setProductTransfer(product);
    if (throughput) model.setMassThroughput(0.5);
  }
  // A transfer read from the store that passes V-1104 (its third contents set as the
  // operation sets them), with `destination` when not 0.
  TransferSpec passingTransfer(long index, long destination) {
    const long group = fixture.addGroup(kOp, 200009, index);
    fixture.addId(group, 100078, kCompactPassVesselId);
    if (destination) fixture.addId(group, 100069, destination);
    TransferSpec transfer(owner.get(), test::OperationFixture::kStepId, group);
    Contents passing = PressingFixture::testSolid(1.0);
    passing.setEquipmentUnit(fixture.vessel(kCompactPassVesselId));
    passing.setTime(kCompactStart);
    transfer.setThirdContents(passing);
    Contents held;
    held.setEquipmentUnit(fixture.vessel(test::kReceiverId));
    held.setTime(kCompactStart);
    transfer.setFirstContents(held);
    return transfer;
  }
  static int pairsOf(const Model& model, const std::string& tag) {
    int pairs = 0;
    const Array<Contents>& states = *model.getContentsStates();
    for (int i = 0; i < states.getCount(); i += 2)
      pairs += states[i].getEquipmentUnit() && states[i].getEquipmentUnit()->getTag() == tag ? 1 : 0;
    return pairs;
  }

  static constexpr long kOp = 84;
  PressingFixture fixture;
  std::unique_ptr<BatchRollerCompact> owner;
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Length", "micron"}}};
};

// Without a feed transfer all of the source is fed (10000396) in a transfer stream of
// category 0 with no label; 100 kg at 0.5 kg/s take 200 s; 98 % goes on as product.
TEST_F(BatchRollerCompactModelTest, TheThroughputTimesTheWholeSourceAndTheLossTakesTheRest) {
  BatchRollerCompactModel model;
  prepare(model);
  model.setProductPercent(98.0);
  model.setService(EquipmentServiceSpec());
  ASSERT_EQ(model.run(), 0);
  EXPECT_DOUBLE_EQ(model.getDuration(), 200.0);
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000396});

  const Stream* fed = compactStream(model, "Transfer stream from V-1101 to RC-885.");
  ASSERT_NE(fed, nullptr);
  EXPECT_NEAR(compactedKg(*fed), 100.0, 1e-9 * 100.0);
  EXPECT_EQ(fed->getStreamCategoryID(), 0);
  EXPECT_EQ(fed->getUserLabel(), "");
  EXPECT_EQ(fed->getCompanyCode(), "");
  const Stream* product = compactStream(model, "Product stream from RC-885 to V-801.");
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(compactedKg(*product), 98.0, 1e-9 * 100.0);
  EXPECT_EQ(product->getUserLabel(), "Ribbons");
  const Stream* loss = compactStream(model, "Product loss stream from RC-885.");
  ASSERT_NE(loss, nullptr);
  EXPECT_NEAR(compactedKg(*loss), 2.0, 1e-9 * 100.0);
  EXPECT_EQ(loss->getToUnit(), nullptr);
  for (const Stream* s : {fed, product, loss}) {
    EXPECT_DOUBLE_EQ(s->getStartTime(), kCompactStart);
    EXPECT_DOUBLE_EQ(s->getEndTime(), kCompactStart + 200.0);
  }
  // The compactor keeps nothing; its service spans the run from the first state's time.
  EXPECT_EQ(pairsOf(model, "RC-885"), 0);
  ASSERT_EQ(model.getEquipmentServices()->getCount(), 1);
  const EquipmentServiceSpec& service = (*model.getEquipmentServices())[0];
  EXPECT_DOUBLE_EQ(service.getStartTime(), kCompactStart);
  EXPECT_DOUBLE_EQ(service.getEndTime(), kCompactStart + 200.0);
  EXPECT_EQ(service.getEquipmentUnit()->getTag(), "RC-885");
  test::expectMaterialBalance(model);
}

TEST_F(BatchRollerCompactModelTest, TheFeedAmountTakesItsPortion) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kg;
    std::vector<long> codes;
  };
  // 100 kg of the test solid are 1 kmol.
  const Case cases[] = {
      {"0 kg", 0.0, "kg", 100.0, {10000396}},
      {"150 percent", 150.0, "percent", 100.0, {10000397}},
      {"half a kmol", 0.5, "kmol", 50.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchRollerCompactModel model;
    prepare(model);
    TransferSpec feed;
    feed.setAmount(c.amount);
    feed.setAmountUnit(c.unit);
    model.setFeedTransfer(feed);
    model.run();
    EXPECT_EQ(test::messageCodes(model), c.codes);
    EXPECT_NEAR(compactedKg(*compactStream(model, "Product stream from RC-885 to V-801.")), c.kg, 1e-9 * 100.0);
    EXPECT_DOUBLE_EQ(model.getDuration(), c.kg / 0.5);
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchRollerCompactModelTest, WithoutTimeOrThroughputTheDefaultTimeServesAndAZeroOneMovesNothing) {
  {
    BatchRollerCompactModel model;
    prepare(model, 100.0, false);
    model.run();
    const double defaultTime = test::ChargeTransferFixture::defaultValue(269);
    EXPECT_DOUBLE_EQ(model.getDuration(), defaultTime);
    const auto row = test::lastRow(model, "RollerCompacting Time");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, "Default");
    EXPECT_EQ(row->unit, "s");
    EXPECT_DOUBLE_EQ(row->value, defaultTime);
    const std::vector<std::string> texts = test::messageTexts(model, 10000398);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("RollerCompact"), std::string::npos);
  }
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{269, 0.0, "h"}}));
  test::FreshDefaults reload;
  BatchRollerCompactModel model;
  prepare(model, 100.0, false);
  model.run();
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  EXPECT_EQ(compactStream(model, "Transfer stream from V-1101 to RC-885."), nullptr);
  EXPECT_EQ(compactStream(model, "Product stream from RC-885 to V-801."), nullptr);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_NEAR(states[1].getNonVaporMass(), 100.0, 1e-9 * 100.0);
  test::expectMaterialBalance(model);
}

// A product percent of 0 sends everything to the loss: no product stream. The pass-through
// unit that feed and product both pass keeps one pair, however many transfers pass it.
TEST_F(BatchRollerCompactModelTest, PassThroughPairsFollowTheFeedAndTheProduct) {
  for (const double percent : {100.0, 0.0}) {
    SCOPED_TRACE(percent);
    BatchRollerCompactModel model;
    prepare(model);
    model.setFeedTransfer(passingTransfer(300032, 0));
    model.setProductTransfer(passingTransfer(300046, test::kReceiverId));
    model.setProductPercent(percent);
    model.run();
    EXPECT_EQ(pairsOf(model, "V-1104"), 1);
    EXPECT_EQ(compactStream(model, "Product stream from RC-885 to V-801.") != nullptr, percent > 0.0);
    EXPECT_EQ(compactStream(model, "Product loss stream from RC-885.") != nullptr, percent < 100.0);
    test::expectMaterialBalance(model);
  }
}

// Classes 0-100, 100-200, 200-400 um at 0.2, 0.5, 0.3: half the mass lies below 160 um.
TEST_F(BatchRollerCompactModelTest, TheSizeClassesShapeTheProductAndGiveItsMedian) {
  BatchRollerCompactModel model;
  prepare(model);
  Array<SizeDistributionElement> classes;
  classes.add({0.0, 100e-6, 0.2});
  classes.add({100e-6, 200e-6, 0.5});
  classes.add({200e-6, 400e-6, 0.3});
  model.setSizeDistribution(classes);
  model.run();
  const auto dp50 = test::lastRow(model, "Average Particle Size (dp50 value)");
  ASSERT_TRUE(dp50);
  EXPECT_EQ(dp50->basis, "Calculated");
  EXPECT_NEAR(dp50->value, 160.0, 1e-9);
  const Contents& received = (*model.getContentsStates())[3];
  const Array<SizeDistributionElement>& held = received.getPhase(SOLID)->getSizeDistribution();
  ASSERT_EQ(held.getCount(), 3);
  EXPECT_NEAR(held[1].fraction, 0.5, 1e-12);
  test::expectMaterialBalance(model);

  BatchRollerCompactModel flat;
  prepare(flat);
  Array<SizeDistributionElement> none;
  none.add({0.0, 100e-6, 0.0});
  flat.setSizeDistribution(none);
  flat.run();
  EXPECT_TRUE(test::hasMessageCode(flat, 10000370));
  EXPECT_EQ(test::rowCount(flat, "Average Particle Size (dp50 value)"), 0);
}

// An empty source and no destination leave no state: the service starts with the source.
TEST_F(BatchRollerCompactModelTest, AnEmptySourceMovesNothingAndTheServiceStartsWithIt) {
  BatchRollerCompactModel model;
  prepare(model, 0.0);
  model.setProductTransfer(TransferSpec());
  model.setService(EquipmentServiceSpec());
  model.setCompactionTime(60.0);
  model.run();
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000316});
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_TRUE(model.getContentsStates()->isEmpty());
  ASSERT_EQ(model.getEquipmentServices()->getCount(), 1);
  EXPECT_DOUBLE_EQ((*model.getEquipmentServices())[0].getStartTime(), kCompactStart);
  EXPECT_DOUBLE_EQ((*model.getEquipmentServices())[0].getEndTime(), kCompactStart + 60.0);
}

}  // namespace
}  // namespace bw
