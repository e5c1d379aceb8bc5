/*
 * Ends operations for one or more batches and then lets them write what they gathered as rows of
 * the results database, which the tests read back with SQL. Times must be set before endSimulate,
 * and endSimulate must run before the cost, power, labour and packaging writers, since these
 * report on finished batches. Messages are added to the operation directly and need no finished
 * batch. The writers answer true when there is nothing to write and false when their table cannot
 * be opened.
 */
#include <gtest/gtest.h>

#include "operations/framework/BatchOperation.h"
#include "support/HostDoubles.h"
#include "support/SimulateFixture.h"

namespace bw {
namespace {

using test::SimulateFixture;
using test::TestBatchOperation;

class OperationRows : public ::testing::Test {
 protected:
  TestBatchOperation operation(long id) { return fixture.makeOperation(id); }
  // Ends the operation for each batch over the same times.
  static void runBatches(TestBatchOperation& op, std::initializer_list<int> batches, double start, double end) {
    // A failed ASSERT leaves only this helper, not the calling test, and it compiles only because
    // the helper returns void.
    for (int batch : batches) {
      op.setTimes(start, end);
      ASSERT_EQ(op.endSimulate(batch), 0);
    }
  }

  SimulateFixture fixture;
  // Catches the messages shown while a test runs, so that a failed write can be checked for having
  // reported something.
  test::MessageCapture shown;
};

TEST_F(OperationRows, OtherCostsComeBatchByBatch) {
  TestBatchOperation op = operation(61);
  runBatches(op, {1, 2}, 0, 3600);
  // A single call writes the rows of all finished batches, here three items for each of two
  // batches. The subquery below sorts by row ID, so the text shows the order of writing.
  ASSERT_TRUE(op.writeOtherCostRows());
  EXPECT_EQ(fixture.resultText("SELECT group_concat(BatchNumber || ':' || Item || '=' || Cost || ' ' || CostUOM, ', ') "
                               "FROM (SELECT * FROM OtherCosts ORDER BY OtherCostsID)"),
            "1:Filter cloth=10.0 USD, 1:Nitrogen=20.0 USD, 1:Disposal=30.0 USD, "
            "2:Filter cloth=10.0 USD, 2:Nitrogen=20.0 USD, 2:Disposal=30.0 USD");
  EXPECT_EQ(fixture.resultLong("SELECT count(*) FROM OtherCosts WHERE StepID = 7 AND OperationID = 61"), 6);
}

TEST_F(OperationRows, PowerIsEnergyOverTheOperationPricedByTheDefault) {
  test::ScopedDisplayUnits units{{{"Time", "h"}, {"Energy", "kwh"}, {"Currency", "USD"}}};
  // The default price is per joule: 0.1 per kWh divided by the 3.6e6 J in a kWh.
  const double pricePerJoule = 0.1 / 3.6e6;
  test::ScopedOperationDefaults defaults{{{224, pricePerJoule}}};
  TestBatchOperation op = operation(61);  // 2000 W
  runBatches(op, {1, 2}, 1800, 7200);     // 1.5 h
  ASSERT_TRUE(op.writePowerSummaryRows());
  EXPECT_EQ(fixture.resultLong("SELECT count(*) FROM PowerSummary"), 2);
  EXPECT_EQ(fixture.resultText("SELECT group_concat(BatchNumber, ',') FROM PowerSummary"), "1,2");
  // Energy is power times duration: 2000 W * 5400 s = 10.8e6 J = 3 kWh, which costs 0.3 USD. Start
  // and end, 1800 s and 7200 s, are written in the display unit as 0.5 h and 2 h.
  EXPECT_EQ(fixture.resultText("SELECT printf('%.6f %s %.6f %.6f %s %s %s %s', Energy, EnergyUOM, StartTime, EndTime, "
                               "StartTimeUOM, CostUOM, OperationName, UnitProcedureName) FROM PowerSummary LIMIT 1"),
            "3.000000 kwh 0.500000 2.000000 h USD 1.2. Charge UP-1");
  EXPECT_NEAR(std::stod(fixture.resultText("SELECT Cost FROM PowerSummary LIMIT 1")), 2000 * 5400 * pricePerJoule, 1e-9);

  TestBatchOperation unpowered = operation(62);
  runBatches(unpowered, {1}, 0, 3600);
  ASSERT_TRUE(unpowered.writePowerSummaryRows());
  EXPECT_EQ(fixture.resultLong("SELECT count(*) FROM PowerSummary WHERE OperationID = 62"), 0);
}

TEST_F(OperationRows, LabourRowsCarryTheUsagesAsStored) {
  TestBatchOperation op = operation(61);
  runBatches(op, {1}, 0, 3600);
  TestBatchOperation unstaffed = operation(62);  // operators not given
  // The run lasts 7200 s because labour of operation 62 starts 3600 s after the operation does. A
  // run of 3600 s would leave no labour time and so no row to check.
  runBatches(unstaffed, {3}, 0, 7200);
  ASSERT_TRUE(op.writeLaborSummaryRows());
  ASSERT_TRUE(unstaffed.writeLaborSummaryRows());
  EXPECT_EQ(fixture.resultText("SELECT printf('%d %d %g-%g %s %s %g %d %.4f %s', StepID, BatchNumber, StartTime, "
                               "EndTime, StartTimeUOM, EndTimeUOM, NumberOfOperators, LaborGradeID, Cost, CostUOM) "
                               "FROM LaborSummary WHERE OperationID = 61"),
            "7 1 600-3600 s s 2 1 60.0000 USD");
  // An operator count not given is stored as NULL, so the 1e35 marker does not end up in the
  // table.
  EXPECT_EQ(fixture.resultText("SELECT NumberOfOperators FROM LaborSummary WHERE OperationID = 62"), "NULL");
}

TEST_F(OperationRows, PackagingCountsAreWholeItemsOfTheFillOperationOnly) {
  TestBatchOperation fill = operation(64);
  // Counts are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2, where rounding down would give
  // -3.
  fill.addPackagingMaterial({5, "Drum", 2.9, "", 1, 12.5});
  fill.addPackagingMaterial({6, "Liner", -2.9, "", 1, 0});
  runBatches(fill, {1}, 0, 600);
  ASSERT_TRUE(fill.writePackagingMaterialRows());
  EXPECT_EQ(fixture.resultText("SELECT group_concat(PackagingMaterialID || ' ' || Name || ' ' || NumberUsed || ' ' || "
                               "Cost || ' ' || CostUOM || ' ' || BatchNumber || ' ' || UnitProcedureID, ', ') "
                               "FROM PackagingMaterialSummary"),
            "5 Drum 2 12.5 USD 1 1, 6 Liner -2 0.0 USD 1 1");

  // Operation 61 has material and a finished batch but is not a fill operation, so the writer
  // skips it and still answers true.
  TestBatchOperation charge = operation(61);
  charge.addPackagingMaterial({7, "Bag", 1, "", 1, 1});
  runBatches(charge, {1}, 0, 600);
  ASSERT_TRUE(charge.writePackagingMaterialRows());
  EXPECT_EQ(fixture.resultLong("SELECT count(*) FROM PackagingMaterialSummary WHERE OperationID = 61"), 0);
}

TEST_F(OperationRows, MessagesBecomeCommentRowsWithTheirNumbers) {
  TestBatchOperation op = operation(64);
  // Text and number of a message are paired by position, so both arrays must be filled in step.
  Array<std::string> texts;
  Array<long> codes;
  texts.add("Warning: first");
  codes.add(10000345);
  texts.add("Note: second");
  codes.add(10000621);
  op.addModelMessages(texts, codes);
  ASSERT_TRUE(op.writeMessageRows());
  // In SQL, joining text with NULL gives NULL, and group_concat leaves such rows out. ifnull keeps
  // them visible and shows that Result and Value are NULL.
  EXPECT_EQ(fixture.resultText("SELECT group_concat(OperationID || '|' || Type || '|' || Remarks || '|' || MessageID || "
                               "'|' || ifnull(Result, 'null') || '|' || ifnull(Value, 'null'), ', ') FROM "
                               "(SELECT * FROM OperationDetails ORDER BY OperationDetailID)"),
            "64|Comment|Warning: first|10000345|null|null, 64|Comment|Note: second|10000621|null|null");
}

TEST_F(OperationRows, ATableThatCannotOpenWritesNothingAndAnswersFalse) {
  // The table goes before the batch is run, yet endSimulate still succeeds; only the writer needs
  // the table.
  fixture.runSql(fixture.resultsPath, "DROP TABLE OtherCosts;");
  TestBatchOperation op = operation(61);
  runBatches(op, {1}, 0, 3600);
  EXPECT_FALSE(op.writeOtherCostRows());
  EXPECT_FALSE(shown.messages().empty());

  TestBatchOperation nothing = operation(62);  // no cost items: nothing to write is no failure
  EXPECT_TRUE(nothing.writeOtherCostRows());
}

}  // namespace
}  // namespace bw
