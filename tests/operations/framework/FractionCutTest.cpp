#include <gtest/gtest.h>

#include <memory>

#include "operations/framework/BatchOperation.h"
#include "operations/framework/FractionCut.h"
#include "support/ParameterRecordFixture.h"

namespace bw {
namespace {

using test::ParameterRecordFixture;

TEST(FractionCutTest, GathersTheGroupsOfItsSequence) {
  ParameterRecordFixture fixture;
  // An elution reads its cuts.
  fixture.runSql(fixture.stepPath(ParameterRecordFixture::kStepId), "UPDATE Operation SET OperationTypeID = 12 WHERE OperationID = 50");
  BatchOperation operation(50, "Elute", &fixture.unitProcedure);
  const FractionCut cut(&operation, ParameterRecordFixture::kStepId, ParameterRecordFixture::kTransferGroup, 1);
  EXPECT_DOUBLE_EQ(cut.getTransferSpec().getParameter100273(), 4.0);
  // The later component group of the sequence wins; the other sequence's is skipped.
  EXPECT_EQ(cut.getComponentSpec().getText100043(), "second");
  // Both cell groups of the sequence, first group first; an unknown phase gives an empty
  // name, and the name without a value in its group gets 0.
  const char* names[] = {"CELL1", "CELL2", "", "CELL2"};
  const double values[] = {0.1, 0.2, 0.0, 0.4};
  ASSERT_EQ(cut.getCellNames().getCount(), 4);
  ASSERT_EQ(cut.getCellPercents().getCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cut.getCellNames()[i], names[i]) << i;
    EXPECT_DOUBLE_EQ(cut.getCellPercents()[i], values[i]) << i;
  }

  const FractionCut none(&operation, ParameterRecordFixture::kStepId, ParameterRecordFixture::kTransferGroup, 7);
  EXPECT_EQ(none.getComponentSpec().getText100043(), "");
  EXPECT_EQ(none.getComponentSpec().getValue100049(), 0.0);
  EXPECT_EQ(none.getCellNames().getCount(), 0);
}

TEST(FractionCutTest, EqualityOnTheTransferValueAndDeepCopies) {
  TransferSpec transfer;
  transfer.setParameter100273(2.5);
  FractionCut a;
  a.setTransferSpec(transfer);
  FractionCut b;
  transfer.setAmount(99);
  b.setTransferSpec(transfer);
  Array<std::string> names;
  names.add("CELL1");
  Array<double> values;
  values.add(0.3);
  b.setCellLists(names, values);
  EXPECT_TRUE(a == b);
  transfer.setParameter100273(2.6);
  b.setTransferSpec(transfer);
  EXPECT_FALSE(a == b);

  auto source = std::make_unique<FractionCut>(b);
  FractionCut assigned;
  assigned = *source;
  assigned = assigned;
  FractionCut copy(*source);
  source.reset();
  for (const FractionCut* cut : {&copy, &assigned}) {
    EXPECT_DOUBLE_EQ(cut->getTransferSpec().getParameter100273(), 2.6);
    EXPECT_DOUBLE_EQ(cut->getTransferSpec().getAmount(), 99.0);
    EXPECT_EQ(cut->getCellNames().getCount(), 1);
  }
}

}  // namespace
}  // namespace bw
