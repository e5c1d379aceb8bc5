// The cell-disruption operation: its groups read from a real step database (the cell types
// through the step's cell-type table), its run through the frame, and its invalid data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/reaction/BatchCellDisrupt.h"
#include "support/CellDisruptFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::CellDisruptFixture;

constexpr long kCellDisruptOp = 97;
constexpr long kCellDisruptSource = 101;
constexpr long kDestination = test::kReceiverIds[0];

class BatchCellDisruptTest : public ::testing::Test {
 protected:
  BatchCellDisruptTest() { fixture.addOperation(kCellDisruptOp, 54, "Disrupt"); }

  // Group 200065 with the units (0 names none), one pass of 600 s through a homogenizer.
  long mainGroup(long source, long device) {
    // A unit id of 0 writes no row for that unit, so a case can leave out the source or the device
    // while the rest of the group stays complete.
    const long group = fixture.addGroup(kCellDisruptOp, 200065);
    if (source != 0) fixture.addId(group, 100019, source);
    if (device != 0) fixture.addId(group, 100094, device);
    fixture.addText(group, 100149, "Homogenizer");
    fixture.addValue(group, 100150, 1.0);
    fixture.addValue(group, 100151, 600.0, "s");
    return group;
  }
  // Returns the first stream of the step with exactly this description, or nullptr when none has
  // it, so callers assert on the pointer before using it. The stream still belongs to the step.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }

  CellDisruptFixture fixture;
  test::MessageCapture shown;
};

// The step's rows are all written first, because building the operation already reads them; the
// explicit readData is then a second read of the same groups. One simulate call follows, and the
// streams, both vessels' end contents and the messages are checked against hand-worked amounts.
TEST_F(BatchCellDisruptTest, ReadsEveryGroupAndReleasesTheCellsIntoTheDestination) {
  // 10 kmol of liquid, 2 of CELL1 and 3 of CELL2 at 293.15 K: 15 kmol in all, the total that both
  // the transfer stream and the destination must show.
  BatchEquipmentUnit* source = fixture.vessel(kCellDisruptSource, CellDisruptFixture::brothContents(10.0, 2.0, 3.0, 293.15));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  mainGroup(kCellDisruptSource, test::kHomogenizerId);
  fixture.addText(fixture.addGroup(kCellDisruptOp, 200004, 300001), 100033, "Broth");
  fixture.addId(fixture.addGroup(kCellDisruptOp, 200009), 100069, kDestination);
  // A cell type of neither cell phase between the two: its percentage acts on no phase.
  const long cells = fixture.addGroup(kCellDisruptOp, 200076);
  // Types and percentages pair up by position. The foreign type sits in the middle so that
  // dropping its row, or shifting the later ones, would give CELL2 the wrong percentage.
  const long types[] = {test::kCell1Type, test::kOtherCellType, test::kCell2Type};
  const double percents[] = {30.0, 50.0, 40.0};
  for (long row = 0; row < 3; ++row) {
    // The row number, counted from 1, is what ties a cell type to its percentage: both fields are
    // written under the same one.
    fixture.addId(cells, 100153, types[row], row + 1);
    fixture.addValue(cells, 100047, percents[row], "", row + 1);
  }
  const long exchanger = fixture.addGroup(kCellDisruptOp, 200056);
  fixture.addId(exchanger, 100023, test::kDisruptExchangerId);
  fixture.addValue(exchanger, 100046, 293.15, "K");
  // The rise is entered in C and read back below as 283.15, that is 10 + 273.15: it goes through
  // the conversion of a temperature, offset included, and not that of a difference.
  fixture.addValue(fixture.addGroup(kCellDisruptOp, 200007), 100152, 10.0, "C");
  fixture.addId(fixture.addGroup(kCellDisruptOp, 200011, 300041), 100090, test::kBrineID);

  std::unique_ptr<BatchCellDisrupt> op = fixture.make<BatchCellDisrupt>(kCellDisruptOp, "Disrupt", 54);
  op->readData(nullptr);  // twice: nothing doubles
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getDisruptionUnit()->getTag(), "HG-841");
  EXPECT_EQ(op->getDeviceType(), "Homogenizer");
  // Three entries after two reads: a read that appended to the lists without emptying them would
  // leave six.
  ASSERT_EQ(op->getCellNames().getCount(), 3);
  EXPECT_EQ(op->getCellNames()[0], "CELL1");
  EXPECT_EQ(op->getCellNames()[1], "");
  EXPECT_EQ(op->getCellNames()[2], "CELL2");
  ASSERT_EQ(op->getCellPercents().getCount(), 3);
  // Index 2 still holds CELL2's 40 %, so the unmatched type has kept its place in both lists.
  EXPECT_DOUBLE_EQ(op->getCellPercents()[2], 40.0);
  EXPECT_EQ(op->getTemperatureRiseUnit(), "C");
  EXPECT_NEAR(op->getTemperatureRise(), 283.15, 1e-9);

  ASSERT_EQ(op->simulate(1), 0);
  const Stream* in = stream("Transfer stream from R-101 to HG-841.");
  const Stream* out = stream("Transfer stream from HG-841 to R-2.");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in->getUserLabel(), "Broth");
  EXPECT_NEAR(in->getTotalMoles(), 15.0, 1e-9);
  // 30 % of CELL1 and 40 % of CELL2, not the other type's 50 % in CELL1.
  const double released = 0.3 * 2.0 + 0.4 * 3.0;
  // The released amount is 0.6 + 1.2 = 1.8 kmol, expected in the destination's first liquid phase
  // as the test liquid. Had the 50 % acted on CELL1 as well, the figure would be higher.
  EXPECT_NEAR(destination->getLastContentsAtEnd()->getComponentMolesInPhase(LIQUID1, PureComponent(test::kTestLiquidID)),
              released, 1e-9);
  // Disruption only moves material from the cells to the liquid, so the total stays 15 kmol while
  // the source empties completely.
  EXPECT_NEAR(destination->getLastContentsAtEnd()->getNonVaporMoles(), 15.0, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
  // The given 10 C rise is cooled away in the exchanger: a duty, an exchanger step.
  const Array<long> ids = op->getMessageIDs();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000366L), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000367L), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000361L), 0);
}

TEST_F(BatchCellDisruptTest, WithoutASourceOrADeviceNothingRuns) {
  struct Case {
    const char* name;
    long source, device;
    bool group;
  };
  // Each case takes away one thing the operation needs and keeps the others, so a failure points
  // at the missing one.
  for (const Case c : {Case{"no source", 0, test::kHomogenizerId, true}, Case{"no device", kCellDisruptSource, 0, true},
                       Case{"no group", kCellDisruptSource, test::kHomogenizerId, false}}) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the rows of the case before must go first; otherwise "no
    // group" would still find the group written for "no device".
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    fixture.vessel(kCellDisruptSource, CellDisruptFixture::brothContents(10.0, 1.0, 0.0, 293.15));
    if (c.group) mainGroup(c.source, c.device);
    std::unique_ptr<BatchCellDisrupt> op = fixture.make<BatchCellDisrupt>(kCellDisruptOp, "Disrupt", 54);
    EXPECT_FALSE(op->isDataValid());
    // Invalid data does not show in the return value, which is 0 as for a good run. The sequence
    // text, and the absence of streams and messages, tell the two apart.
    EXPECT_EQ(op->simulate(1), 0);
    const std::string seq = fixture.sequenceText();
    EXPECT_TRUE(test::endsWithInvalidData(seq)) << seq;
    EXPECT_TRUE(op->getStreams().isEmpty());
    EXPECT_TRUE(op->getMessageIDs().isEmpty());
  }
}

TEST_F(BatchCellDisruptTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(54);
  // Both pointers are asserted because the next step calls through them; a missing row or creator
  // ends the test here instead of crashing it.
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kCellDisruptOp, "Op", &fixture.unitProcedure);
  // The creator hands back a plain Operation pointer, so the cast is what proves the concrete
  // class: it gives null for an operation of another type.
  EXPECT_NE(dynamic_cast<BatchCellDisrupt*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
