/*
 * Exercises filling containers from a vessel, through the model alone and through the operation
 * around it. The amount drawn is split into whole containers and a remainder that leaves as an
 * excess stream, and the container count then drives how many labels and cartons are used. For the
 * operation, group rows are written first, construction reads them, simulate() fills the packaging
 * history and writePackagingMaterialRows() stores that history in the result database. The order
 * matters, because an operation that has not run validly has no packaging to write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/transfer/BatchFill.h"
#include "operations/transfer/BatchFillModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kFillOp = 77;
constexpr long kFillSource = 101;       // R-101
constexpr long kFiller = 830;       // FL-830
constexpr long kDestination = 901;  // V-901
constexpr long kExcess = 104;       // R-102
constexpr long kDrum = 7;           // packaging material: the containers
constexpr long kLabel = 8;
constexpr long kCarton = 9;

// A filling unit, and the packaging materials with their unit costs (property 4) in USD.
const char* const kPackagingSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (30, 'Filling Unit', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (830, 30, 1, 'FL-830', 0);
INSERT INTO PackagingMaterialClass VALUES (1, 'Drum'), (2, 'Label'), (3, 'Carton');
INSERT INTO ActualPackagingMaterial VALUES (7, 1, 'Drum 200 L', 'D-200', NULL, NULL, NULL, NULL),
  (8, 2, 'Drum label', 'L-1', NULL, NULL, NULL, NULL), (9, 3, 'Carton of 12', 'C-12', NULL, NULL, NULL, NULL);
INSERT INTO PackagingMaterialProperty VALUES (4, 'Unit Cost'), (5, 'Tare Weight');
INSERT INTO ActualPackagingMaterialProperty VALUES (7, 5, 18, 'kg', NULL), (7, 4, 40, 'USD', NULL),
  (8, 4, 0.25, 'USD', NULL);
)sql";

// The packaging tables are loaded before any operation exists, so materials can be looked up by id
// for names and prices.
class FillTest : public ::testing::Test {
 protected:
  FillTest() {
    fixture.runSql(fixture.equipmentPath(), kPackagingSql);
    fixture.addOperation(kFillOp, 77, "Fill");
  }
  // Group 200113: a container amount of `perContainer` kmol; the fill time when above 0.
  long fillGroup(double perContainer, double time = 600.0) {
    // This writes ids only and puts nothing into the vessels; a test that simulates a valid fill
    // sets up source, destination and excess receiver itself.
    const long group = fixture.addGroup(kFillOp, 200113);
    fixture.addId(group, 100019, kFillSource);
    fixture.addId(group, 100094, kFiller);
    fixture.addId(group, 100030, kDestination);
    fixture.addId(group, 100069, kExcess);
    fixture.addId(group, 100260, kDrum);
    fixture.addValue(group, 100004, perContainer, "kmole");
    if (time > 0) fixture.addValue(group, 100068, time, "s");
    return group;
  }
  // Writes the transfer record, which limits how much leaves the source. Its text ends up as the
  // user label of the stream into the filling unit.
  long drawn(double amount, const std::string& unit) {
    const long group = fixture.addGroup(kFillOp, 200009);
    fixture.addValue(group, 100004, amount, unit);
    fixture.addText(group, 100033, "To drums");
    return group;
  }
  // Group 200114: rows of (units per group, material, containers per group); a material or
  // a count of -1 leaves that row out.
  void packaging(std::initializer_list<std::tuple<double, long, double>> rows) {
    // The rows share one group and are told apart by the sub number. It goes up even when a field
    // is left out, so a missing material cannot shift later rows onto the wrong record.
    const long group = fixture.addGroup(kFillOp, 200114);
    long sub = 1;
    for (const auto& [quantity, material, containers] : rows) {
      fixture.addValue(group, 100045, quantity, "", sub);
      if (material >= 0) fixture.addId(group, 100260, material, sub);
      if (containers >= 0) fixture.addValue(group, 100234, containers, "", sub);
      ++sub;
    }
  }
  std::unique_ptr<BatchFill> fill() { return fixture.make<BatchFill>(kFillOp, "Fill", 77); }
  void clear() {
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.step.ownedStreams.clear();
    fixture.step.streams.removeAll();
  }
  // Returns the first stream of the step whose description starts with the prefix, or null when
  // there is none, so callers assert the result before using it.
  const Stream* stream(const std::string& prefix) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription().rfind(prefix, 0) == 0) return fixture.step.getStream(i);
    return nullptr;
  }
  // Builds a model ready to run. Without a spec nothing limits the draw and the whole contents are
  // filled. No destination is set, which is why the outgoing stream is described as "Transfer
  // stream from FL-830." with no receiving vessel named.
  BatchFillModel model(double kmol, double perContainer, const TransferSpec* spec = nullptr) {
    BatchFillModel m;
    m.setContents(*fixture.vessel(kFillSource, test::testLiquidContents(kmol))->getLastContentsAtEnd());
    m.setAmountPerContainer(perContainer);
    m.setAmountPerContainerUnit("kmole");
    m.setContainerMaterialID(kDrum);
    m.setFillingUnit(fixture.vessel(kFiller));
    m.setFillTime(600.0);
    m.setExcessReceiverContents(*fixture.vessel(kExcess)->getLastContentsAtEnd());
    if (spec) m.setTransferSpec(*spec);
    return m;
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(FillTest, WholeContainersAreFilledAndTheRestIsExcess) {
  struct Case {
    const char* name;
    double kmol;
    int containers;
    double excess;
  };
  // With 1 kmol per container, 10.5 kmol gives 10 containers and 0.5 kmol of excess. For
  // 9.9999999999 kmol plain truncation would give 9 containers and nearly a full one of excess;
  // the tolerance makes it 10 and none. An amount of 0.4 kmol fills no container and becomes
  // excess entirely.
  const Case cases[] = {
      {"10.5 container amounts", 10.5, 10, 0.5},
      {"within 1e-9 below 10", 9.9999999999, 10, 0.0},
      {"less than one", 0.4, 0, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFillModel m = model(c.kmol, 1.0);
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.getContainerCount(), c.containers);
    const auto row = test::lastRow(m, "Number of Containers Filled");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value, c.containers);
    // Nothing was asked to be drawn: everything is filled.
    EXPECT_TRUE(test::hasMessageCode(m, 10000368));
    double toContainers = 0.0, toExcess = 0.0;
    bool excessStream = false;
    for (const Stream& s : *m.getStreams()) {
      // The whole description is compared, which keeps the stream into the filling unit out of the
      // sum; counting both would double the amount.
      if (s.getDescription() == "Transfer stream from FL-830.") toContainers += s.getTotalMoles();
      if (s.getDescription().rfind("Excess material stream", 0) == 0) {
        excessStream = true;
        toExcess += s.getTotalMoles();
      }
    }
    EXPECT_NEAR(toContainers, c.kmol - c.excess, 1e-9);
    EXPECT_NEAR(toExcess, c.excess, 1e-9);
    // An excess stream may exist only when there is a remainder. The case just below 10 must not
    // leave a stream of 1e-10 kmol behind.
    EXPECT_EQ(excessStream, c.excess > 0.0);
    // The containers' own record.
    ASSERT_EQ(m.getPackagingList().getCount(), 1);
    // The record for the containers is present even when none was filled, with an amount of 0.
    EXPECT_EQ(m.getPackagingList()[0].materialId, kDrum);
    EXPECT_EQ(m.getPackagingList()[0].amount, c.containers);
    test::expectMaterialBalance(m);
  }
}

TEST_F(FillTest, TheAmountDrawnComesFromTheTransferRecord) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double drawnKmol;
    long message;
  };
  // The source holds 10 kmol, so 40 percent draws 4 and leaves 6. At 150 percent the draw is
  // capped at the 10 kmol present and a message says so. The two spellings of percent show that
  // its case does not matter.
  const Case cases[] = {
      {"40 percent", 40.0, "Percent", 4.0, 0},
      {"150 percent is all of it", 150.0, "percent", 10.0, 10000210},
      {"3 kmol", 3.0, "kmole", 3.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransferSpec spec;
    spec.setAmount(c.amount);
    spec.setAmountUnit(c.unit);
    BatchFillModel m = model(10.0, 0.5, &spec);
    ASSERT_EQ(m.run(), 0);
    const Contents& after = (*m.getContentsStates())[1];
    EXPECT_NEAR(after.getNonVaporMoles(), 10.0 - c.drawnKmol, 1e-9);
    // This message belongs to a fill with no amount asked for, so it must stay away once a
    // transfer spec is set.
    EXPECT_FALSE(test::hasMessageCode(m, 10000368));
    if (c.message != 0) { EXPECT_TRUE(test::hasMessageCode(m, c.message)); }
    test::expectMaterialBalance(m);
  }
}

TEST_F(FillTest, WithoutATimeOrFlowTheDefaultFillTime) {
  BatchEquipmentUnit* source = fixture.vessel(kFillSource, test::testLiquidContents(4.0));
  // Built by hand because the model() helper sets a fill time of 600 s, which would keep the
  // default from being used.
  BatchFillModel m;
  m.setContents(*source->getLastContentsAtEnd());
  m.setAmountPerContainer(1.0);
  m.setAmountPerContainerUnit("kmole");
  m.setContainerMaterialID(kDrum);
  ASSERT_EQ(m.run(), 0);
  EXPECT_DOUBLE_EQ(m.getDuration(), ChargeTransferFixture::defaultValue(180));
  EXPECT_TRUE(test::hasMessageCode(m, 10000374));
  const auto row = test::lastRow(m, "Fill Time");
  ASSERT_TRUE(row.has_value());
  // The result row must name the source of its value, so a reader can tell an assumed time from
  // one that was entered.
  EXPECT_EQ(row->basis, "Default");

  // With no amount per container the run still returns 0. The failure shows in the message and in
  // the zero duration, not in the return value.
  BatchFillModel none;
  none.setContents(*source->getLastContentsAtEnd());
  ASSERT_EQ(none.run(), 0);
  EXPECT_TRUE(test::hasMessageCode(none, 10000375));
  EXPECT_DOUBLE_EQ(none.getDuration(), 0.0);
}

TEST_F(FillTest, TheOperationCountsPacksNamesAndPricesItsPackaging) {
  BatchEquipmentUnit* source = fixture.vessel(kFillSource, test::testLiquidContents(25.0));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  fixture.vessel(kExcess);
  fillGroup(1.0);
  drawn(100.0, "Percent");
  // 1 label per drum, 1 carton per 12 drums, a third row without a material, a fourth
  // without containers per group.
  packaging({{1.0, kLabel, 1.0}, {1.0, kCarton, 12.0}, {2.0, -1, 5.0}});
  std::unique_ptr<BatchFill> op = fill();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getPackagingList().getCount(), 3);
  // A row without a material is kept with id 0 and not dropped, so the list still has three
  // entries.
  EXPECT_EQ(op->getPackagingList()[2].materialId, 0);
  ASSERT_EQ(op->simulate(1), 0);

  const Stream* in = stream("Transfer stream from R-101 to FL-830.");
  const Stream* out = stream("Transfer stream from FL-830 to V-901.");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  // The text of the transfer record labels the stream that draws from the source.
  EXPECT_EQ(in->getUserLabel(), "To drums");
  EXPECT_NEAR(out->getTotalMoles(), 25.0, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
  EXPECT_EQ(out->getToUnit(), destination);

  const Array<PackagingMaterial> used = op->getPackagingMaterialHistory();
  // Three listed rows plus one record for the drums themselves, which comes last.
  ASSERT_EQ(used.getCount(), 4);
  EXPECT_EQ(used[0].name, "Drum label");
  EXPECT_DOUBLE_EQ(used[0].amount, 25.0);
  EXPECT_DOUBLE_EQ(used[0].cost, 0.25);
  EXPECT_EQ(used[0].unit, "USD");
  EXPECT_EQ(used[1].name, "Carton of 12");
  // 25 / 12 is 2.08, and a carton begun counts as a whole one, so the result is rounded up to 3.
  EXPECT_DOUBLE_EQ(used[1].amount, 3.0);  // 25 drums, 12 to a carton
  EXPECT_DOUBLE_EQ(used[1].cost, 0.0);    // no unit cost
  // Two units per group of 5 containers: 25 / 5 = 5 groups, times 2 gives 10. The count works
  // without a material, but there is no name to find.
  EXPECT_DOUBLE_EQ(used[2].amount, 10.0);
  EXPECT_EQ(used[2].name, "");
  EXPECT_EQ(used[3].materialId, kDrum);
  EXPECT_EQ(used[3].name, "Drum 200 L");
  EXPECT_DOUBLE_EQ(used[3].amount, 25.0);
  // The drum also has a tare weight of 18 stored ahead of its price, so 40 shows that the cost is
  // chosen by property and not by position.
  EXPECT_DOUBLE_EQ(used[3].cost, 40.0);
  // The batch number matches the 1 passed to simulate().
  for (const PackagingMaterial& record : used) EXPECT_EQ(record.batch, 1);

  ASSERT_TRUE(op->writePackagingMaterialRows());
  // A material without a price is still written, with cost 0.0 and currency USD, and the row
  // without a material keeps its place under an empty name.
  EXPECT_EQ(fixture.resultText("SELECT GROUP_CONCAT(Name || ':' || NumberUsed || ':' || Cost || ':' || CostUOM, ', ') "
                               "FROM PackagingMaterialSummary WHERE OperationID = 77"),
            "Drum label:25:0.25:USD, Carton of 12:3:0.0:USD, :10:0.0:USD, Drum 200 L:25:40.0:USD");
}

TEST_F(FillTest, ARowWithoutContainersPerGroupUsesNone) {
  fixture.vessel(kFillSource, test::testLiquidContents(6.0));
  fixture.vessel(kDestination);
  fixture.vessel(kExcess);
  fillGroup(1.0);
  // The -1 leaves the field out of the database. It then reads as 0 containers per group, which
  // has to give an amount of 0 and not a division by zero.
  packaging({{1.0, kLabel, -1.0}});
  std::unique_ptr<BatchFill> op = fill();
  ASSERT_EQ(op->simulate(1), 0);
  const Array<PackagingMaterial> used = op->getPackagingMaterialHistory();
  ASSERT_EQ(used.getCount(), 2);
  EXPECT_DOUBLE_EQ(used[0].containersPerGroup, 0.0);
  EXPECT_DOUBLE_EQ(used[0].amount, 0.0);
  // The drums are counted independently of the listed rows: 6 kmol at 1 kmol each.
  EXPECT_DOUBLE_EQ(used[1].amount, 6.0);
}

TEST_F(FillTest, AnInvalidFillRunsNothingAndWritesNoPackaging) {
  fixture.vessel(kFillSource, test::testLiquidContents(6.0));
  const long group = fixture.addGroup(kFillOp, 200113);
  fixture.addId(group, 100019, kFillSource);
  fixture.addId(group, 100094, kFiller);
  fixture.addValue(group, 100004, 1.0, "kmole");  // no container material
  std::unique_ptr<BatchFill> op = fill();
  EXPECT_FALSE(op->isDataValid());
  // Invalid data do not make simulate() return an error. The sequence text is where the skipped
  // run shows, so it is checked next.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
  EXPECT_TRUE(op->getPackagingMaterialHistory().isEmpty());
  // Writing an empty history succeeds and adds no rows.
  ASSERT_TRUE(op->writePackagingMaterialRows());
  EXPECT_EQ(fixture.resultLong("SELECT COUNT(*) FROM PackagingMaterialSummary"), 0);
}

TEST_F(FillTest, ScalingScalesTheAmountDrawnButNotTheContainer) {
  fillGroup(1.5);
  drawn(30.0, "kg");
  std::unique_ptr<BatchFill> op = fill();
  // The 30 kg to draw doubles to 60 kg, while a container still takes 1.5 kmol. A larger batch
  // therefore fills more containers, not bigger ones.
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getTransferRecord()->getAmount(), 60.0);
  EXPECT_DOUBLE_EQ(op->getAmountPerContainer(), 1.5);
  EXPECT_EQ(op->getAmountPerContainerUnit(), "kmole");
}

}  // namespace
}  // namespace bw
