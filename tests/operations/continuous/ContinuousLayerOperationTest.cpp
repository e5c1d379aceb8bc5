// The continuous extractor and decanter on a real step database: the factory, what they
// read, and a batch through the surge filter as the separating unit: split by the table, or
// by a stream of the step named for the batch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "engine/OperationFactory.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDecant.h"
#include "operations/continuous/ContinuousExtract.h"
#include "operations/continuous/ContinuousOperations.h"
#include "operations/framework/TransferSpec.h"
#include "support/ContinuousFeedFixture.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

constexpr long kLayerOp = 73;
constexpr long kLayerStore = 501;

class ContinuousLayerOperationTest : public ::testing::Test {
 protected:
  // The outlets (bottom to INV-501, top to R-102) and a table sending 25 % of the test
  // liquid down; the rest of the groups as the test gives them.
  long outletsAndTable(long op) {
    const long bottom = fixture.addGroup(op, 200009, 300023);
    fixture.addId(bottom, 100069, kLayerStore);
    fixture.addText(bottom, 100033, "Heavy out");
    fixture.addId(bottom, 100092, 4);
    const long top = fixture.addGroup(op, 200009, 300022);
    fixture.addId(top, 100069, test::kProductVesselId);
    const long table = fixture.addGroup(op, 200001);
    fixture.addId(table, 100041, test::kTestLiquidID);
    fixture.addValue(table, 100047, 25.0, "Percent");
    fixture.addText(table, 100050, "Bottom");
    fixture.addText(table, 100099, "Top");
    return table;
  }

  // The stream of the op leaving the surge filter with that icon; null when none.
  static const Stream* layerOf(const ContOperation& op, const std::string& icon) {
    for (const Stream* s : op.getStreams())
      if (s->getIconLocation() == icon && s->getFromUnit() == op.getProcessingUnit()) return s;
    return nullptr;
  }

  test::ContinuousFeedFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ContinuousLayerOperationTest, TheFactoryBuildsTheExtractorAndTheDecanter) {
  registerContinuousOperations();
  struct Case {
    long type;
    bool decanter;
  } cases[] = {{40, false}, {79, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const OperationClassRow* row = findOperationClass(c.type);
    ASSERT_TRUE(row && row->create);
    const std::unique_ptr<Operation> op = row->create(kLayerOp, "Layers", &fixture.unitProcedure);
    EXPECT_NE(dynamic_cast<ContinuousExtract*>(op.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ContinuousDecant*>(op.get()) != nullptr, c.decanter);
    EXPECT_EQ(op->getOperationMode(), "SEMI-CONTINUOUS");
  }
}

// The extractor reads its units from group 200060, the decanter from 200116; each sends the
// batch's feed down by the table and up by the default, to its outlets. The decanter runs in
// a unit of the decanters' class.
TEST_F(ContinuousLayerOperationTest, EachReadsItsOwnGroupAndSplitsTheBatchByTheTable) {
  struct Case {
    long type;
    long group;
  } cases[] = {{40, 200060}, {79, 200116}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const long op = kLayerOp + c.type;
    fixture.addOperation(op, c.type, "Layers");
    fixture.addContinuousGroup(op, c.group, test::kFeedVesselId, c.type == 79 ? test::kSurgeDecanterId : test::kSurgeFilterId,
                               0.01, "kmole/s");
    outletsAndTable(op);
    BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
    BatchEquipmentUnit* receiver = fixture.vessel(test::kProductVesselId);
    std::unique_ptr<ContinuousExtract> layers;
    if (c.type == 79)
      layers = fixture.make<ContinuousDecant>(op, "Layers", c.type);
    else
      layers = fixture.make<ContinuousExtract>(op, "Layers", c.type);
    ASSERT_TRUE(layers->isDataValid());
    ASSERT_TRUE(layers->getBottomOutlet() && layers->getTopOutlet() && layers->getSplitTable());
    EXPECT_EQ(layers->getSplitTable()->getText100099(), "Top");
    ASSERT_EQ(layers->simulate(1), 0);

    const Stream* bottom = layerOf(*layers, "2-Bottom");
    const Stream* top = layerOf(*layers, "1-Top");
    ASSERT_TRUE(bottom && top);
    const std::string unit = c.type == 79 ? "DC-733" : "CF-732";
    EXPECT_EQ(bottom->getDescription(), "Bottom layer stream from " + unit + " To INV-501");
    EXPECT_EQ(bottom->getUserLabel(), "Heavy out");
    EXPECT_EQ(bottom->getStreamCategoryID(), 4);
    EXPECT_EQ(top->getDescription(), "Top layer stream from " + unit + " To R-102");
    EXPECT_NEAR(bottom->getTotalMoles(), 2.5, 1e-9);
    EXPECT_NEAR(top->getTotalMoles(), 7.5, 1e-9);
    ASSERT_NE(source->getLastContentsAtEnd(), nullptr);
    EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
    ASSERT_NE(receiver->getLastContentsAtEnd(), nullptr);
    EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMoles(), 7.5, 1e-9);
  }
}

// A stream of the step named for the batch is the bottom layer and keeps no To unit; a
// stream of that label in another batch is not taken: the whole feed then goes up.
TEST_F(ContinuousLayerOperationTest, TheNamedLayerIsTheStepsStreamOfThatBatch) {
  fixture.addOperation(kLayerOp, 40, "Layers");
  fixture.addContinuousGroup(kLayerOp, 200060, test::kFeedVesselId, test::kSurgeFilterId, 0.01, "kmole/s");
  const long table = outletsAndTable(kLayerOp);
  fixture.addText(table, 100265, "heavy CUT");
  fixture.addText(table, 100266, "Bottom");
  Stream named = test::makeFlow({test::kTestLiquidID, 0, 400, 0.01, nullptr, nullptr, nullptr, 1});
  named.setUserLabel("Heavy cut");
  fixture.step.streams.add(&named);

  struct Case {
    int batch;
    double bottomKmol;
  } cases[] = {{1, 4.0}, {2, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.batch);
    fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
    BatchEquipmentUnit* receiver = fixture.vessel(test::kProductVesselId);
    auto layers = fixture.make<ContinuousExtract>(kLayerOp, "Layers", 40);
    ASSERT_EQ(layers->simulate(c.batch), 0);
    const Stream* bottom = layerOf(*layers, "2-Bottom");
    const Stream* top = layerOf(*layers, "1-Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(bottom != nullptr, c.bottomKmol > 0.0);
    if (bottom) {
      EXPECT_NEAR(bottom->getTotalMoles(), c.bottomKmol, 1e-9);
      EXPECT_EQ(bottom->getToUnit(), nullptr) << "a named layer keeps no To unit";
      EXPECT_EQ(bottom->getDescription(), "Bottom layer stream from CF-732 To INV-501");
    }
    EXPECT_NEAR(top->getTotalMoles(), 10.0 - c.bottomKmol, 1e-9);
    ASSERT_NE(receiver->getLastContentsAtEnd(), nullptr);
    EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMoles(), 10.0 - c.bottomKmol, 1e-9);
  }
}

// The decanter's units belong in group 200116: in the extractor's group it finds none and
// every batch ends "...invalid data".
TEST_F(ContinuousLayerOperationTest, ADecanterReadingTheExtractorsGroupHasInvalidDataEveryBatch) {
  fixture.addOperation(kLayerOp, 79, "Decant");
  fixture.addContinuousGroup(kLayerOp, 200060, test::kFeedVesselId, test::kSurgeFilterId, 0.01, "kmole/s");
  fixture.vessel(test::kFeedVesselId, test::testLiquidContents(10.0));
  auto decant = fixture.make<ContinuousDecant>(kLayerOp, "Decant", 79);
  EXPECT_FALSE(decant->isDataValid());
  for (int batch : {1, 2}) {
    SCOPED_TRACE(batch);
    const std::size_t before = fixture.sequenceText().size();
    EXPECT_EQ(decant->simulate(batch), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText().substr(before))) << fixture.sequenceText();
    EXPECT_EQ(decant->getStreams().getCount(), 0);
  }
}

}  // namespace
}  // namespace bw
