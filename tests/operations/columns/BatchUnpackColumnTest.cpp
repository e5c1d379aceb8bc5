/*
 * Column unpacking is checked mostly on the model itself, fed with a packed column's contents and
 * an outlet read from real database rows; the last test runs the whole operation. The path is
 * column to waste tank, or column to filter to waste tank, and each unit on it adds a start and an
 * end state to the model's list, in that order. Most expected amounts come from one filling: 10
 * kmol of water, 0.5 kmol of solute and 0.8 * 0.65 * 5 = 2.6 kmol of resin. Where W-1 is to
 * receive something, it is set up before the outlet is built or the operation simulated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "database/OperationDefaultsSet.h"
#include "foundation/MaterialHelpers.h"
#include "operations/columns/BatchUnpackColumn.h"
#include "operations/columns/BatchUnpackColumnModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"
#include "support/ColumnFixture.h"
#include "support/InvalidDataLine.h"

namespace bw::test {
namespace {

constexpr long kUnpackOp = 89;
constexpr double kDefaultUnpackingTime = 3600.0;  // the project's default 275, 1 h

bool hasMessage(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The pointer leads into the model's own stream array, so it is good only while the model lives
// and is not run again. nullptr means that no stream has this description.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription() == description) return &stream;
  return nullptr;
}

class UnpackColumnTest : public ::testing::Test, public ColumnFixture {
 protected:
  // C-1 packed with a bed of 0.8 m3, 10 kmol of water, 0.5 kmol of bound solute and 0.01
  // kmol of nitrogen above them, from t = 100 s.
  Contents packedContents() {
    BatchEquipmentUnit* column =
        packedColumn(kColumnId,
                     waterContents(10.0) + componentContents(kSoluteID, LIQUID1, 0.5) +
                         componentContents(kNitrogenID, VAPOR, 0.01),
                     0.8);
    Contents contents = *column->getLastContentsAtStart();
    // A start time other than zero shows whether streams and end states count from the column's
    // own time.
    contents.setTime(100.0);
    return contents;
  }

  // An outlet group to W-1 through the unit of field 100134 (0: none), with the lead time.
  TransferSpec outlet(long filter, double lead, double solidsPercent = 1e35, double moisturePercent = 1e35) {
    // Old rows are cleared first, so a repeated call, as in a loop over cases, starts from a
    // single outlet group.
    runSql(stepPath(kStepId), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation WHERE OperationID = 89;");
    addOperation(kUnpackOp, 89, "Unpack");
    const long group = addGroup(kUnpackOp, 200009);
    addId(group, 100069, kWasteTankId);
    if (filter != 0) addId(group, 100134, filter);
    if (lead != 0.0) addValue(group, 100061, lead, "s");
    // A percentage left at 1e35 writes no row, so the separation figure counts as not given.
    if (solidsPercent != 1e35) addValue(group, 100049, solidsPercent, "percent");
    if (moisturePercent != 1e35) addValue(group, 100048, moisturePercent, "percent");
    // The outlet is taken from a real operation, so that the model gets the same kind of spec as
    // it does in a simulation.
    auto op = make<BatchUnpackColumn>(kUnpackOp, "Unpack", 89);
    TransferSpec spec = op->getOutlet();
    // The spec read from the rows names the destination; its current contents are filled in here,
    // before the model uses them.
    refreshTransferDestinationContents(&spec);
    return spec;
  }

  // A model on the column's contents with the outlet and, when one is named, the filter.
  static void prepare(BatchUnpackColumnModel& model, const Contents& column, const TransferSpec& outlet,
                      double unpackingTime, BatchEquipmentUnit* filter = nullptr) {
    model.setColumnContents(column);
    model.setUnpackingTime(unpackingTime);
    model.setTransferSpec(outlet);
    // Without a filter the model's filter contents stay unset, which goes with an outlet built
    // with filter 0.
    if (filter) model.setFilterContents(*filter->getLastContentsAtStart());
  }
};

TEST_F(UnpackColumnTest, OneStreamCarriesPackingBedAndLiquidAndTheColumnKeepsItsGas) {
  const Contents column = packedContents();
  BatchEquipmentUnit* unit = vessel(kColumnId);
  vessel(kWasteTankId);
  unit->setBedVolume(0.8);
  // The count is taken before the run, so that the check at the end measures only what the run
  // adds.
  const int bedsBefore = unit->getBedContentsListCount();
  BatchUnpackColumnModel model;
  prepare(model, column, outlet(0, 0.0), 1200.0);
  ASSERT_EQ(model.run(), 0);

  EXPECT_DOUBLE_EQ(model.getDuration(), 1200.0);
  const Stream* found = findStream(model, "Waste stream from C-1 to W-1.");
  ASSERT_NE(found, nullptr);
  const Stream& waste = *found;
  EXPECT_DOUBLE_EQ(waste.getStartTime(), 100.0);
  EXPECT_DOUBLE_EQ(waste.getEndTime(), 1300.0);
  // Everything but the gas leaves: 10 + 0.5 + 2.6 = 13.1 kmol.
  EXPECT_NEAR(waste.getTotalMoles(), removeVaporPhase(column).getMoles(), 1e-9);
  EXPECT_NEAR(waste.getComponentMoles(PureComponent(kResinID)), 0.8 * 0.65 * kResinMolarDensity, 1e-9);
  EXPECT_NEAR(waste.getMoleFlowRate() * 1200.0, waste.getTotalMoles(), 1e-9);

  const Array<Contents>& states = *model.getContentsStates();
  // Two units with two states each: column before and after, then waste tank before and after.
  ASSERT_EQ(states.getCount(), 4);
  const Contents& after = states[1];
  EXPECT_DOUBLE_EQ(removeVaporPhase(after).getMoles(), 0.0);
  EXPECT_GE(after.getPhaseMoles(VAPOR), 0.01) << "its gas, and air drawn in behind the liquid";
  // A packing id of 0 marks the column as unpacked.
  EXPECT_EQ(after.getPackingComponentID(), 0);
  EXPECT_DOUBLE_EQ(after.getTime(), 1300.0);
  EXPECT_TRUE(hasMessage(model, 10000552)) << "below its voids at the end";
  EXPECT_NEAR(removeVaporPhase(states[3]).getMoles() - removeVaporPhase(states[2]).getMoles(), waste.getTotalMoles(),
              1e-9);
  expectMaterialBalance(model);

  // Unpacking does not erase the bed's history; it appends a record with zero moles.
  ASSERT_EQ(unit->getBedContentsListCount(), bedsBefore + 1);
  EXPECT_DOUBLE_EQ(unit->getLastBedContents()->getMoles(), 0.0);
  EXPECT_DOUBLE_EQ(unit->getBedVolume(), 0.8) << "the bed volume stays";
}

TEST_F(UnpackColumnTest, AnInlineFilterKeepsTheResinAndPassesTheFiltrateOneLeadTimeLater) {
  const Contents column = packedContents();
  BatchEquipmentUnit* filter = vessel(kFilterId);
  vessel(kWasteTankId);
  BatchUnpackColumnModel model;
  // With 100 percent of the solids separated and no moisture in the cake, the filter keeps the
  // resin alone. The unpacking time of 1e35 makes the model take the project's default.
  prepare(model, column, outlet(kFilterId, 600.0, 100.0, 0.0), 1e35, filter);
  ASSERT_EQ(model.run(), 0);

  // The lead time comes on top of the unpacking time: 600 + 3600 = 4200 s.
  EXPECT_DOUBLE_EQ(model.getDuration(), 600.0 + kDefaultUnpackingTime);
  const Array<std::string>& rows = *model.getResultDescriptions();
  // The time was not given, so the default that was used is reported as a result row.
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Column Unpacking Time"), rows.end());
  EXPECT_EQ(std::find(rows.begin(), rows.end(), "Percent Solids Separated in Cake"), rows.end()) << "given";

  const Stream* discharge = findStream(model, "Waste stream from C-1 to F-811.");
  const Stream* passed = findStream(model, "Waste stream from F-811 to W-1.");
  ASSERT_NE(discharge, nullptr);
  ASSERT_NE(passed, nullptr);
  const Stream& filtrate = *passed;
  EXPECT_DOUBLE_EQ(filtrate.getStartTime(), discharge->getStartTime() + 600.0);
  // The filtrate starts 600 s late but ends together with the discharge. From t = 100 s it runs
  // from 700 to 4300 s, and its rate is spread over those 3600 s.
  EXPECT_DOUBLE_EQ(filtrate.getEndTime(), discharge->getEndTime());
  EXPECT_NEAR(filtrate.getMoleFlowRate() * kDefaultUnpackingTime, filtrate.getTotalMoles(), 1e-9);
  EXPECT_NEAR(createContentsFromStream(filtrate).getPhaseMoles(SOLID), 0.0, 1e-12);
  // 10 kmol of water and 0.5 kmol of solute; the 2.6 kmol of resin stay in the filter.
  EXPECT_NEAR(filtrate.getTotalMoles(), 10.5, 1e-9);

  // column, filter, waste tank
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_EQ(states[2].getEquipmentUnit(), filter);
  EXPECT_NEAR(states[3].getComponentMoles(PureComponent(kResinID)), 0.8 * 0.65 * kResinMolarDensity, 1e-9);
  EXPECT_NEAR(removeVaporPhase(states[5]).getMoles() - removeVaporPhase(states[4]).getMoles(), 10.5, 1e-9);
  expectMaterialBalance(model);
}

TEST_F(UnpackColumnTest, AColumnHoldingOnlyGasOrNoTimeMovesNothing) {
  struct Case {
    const char* name;
    bool gasOnly;
    double defaultHours;
    long message;
  };
  // The model is given a time of 0 in both cases, and the default takes its place. The first
  // column therefore still ends at 100 + 3600 = 3700 s although nothing moves, while a default of
  // 0 h ends the second at 100 s.
  for (const Case& c : {Case{"gas only", true, 1.0, 10000549}, Case{"no time", false, 0.0, 10000912}}) {
    SCOPED_TRACE(c.name);
    // The case's default must be in the project database before the defaults are reloaded, or the
    // model would work with the earlier one.
    runSql(projectPath(), defaultsSql({{275, c.defaultHours, "h"}}));
    { FreshDefaults reload; }
    COperationDefaultsSet::Instance();
    Contents column = c.gasOnly ? componentContents(kNitrogenID, VAPOR, 0.01) : packedContents();
    // Contents built from a component alone belong to no unit yet, so unit and start time are set
    // here for both cases.
    column.setEquipmentUnit(vessel(kColumnId));
    column.setTime(100.0);
    BatchUnpackColumnModel model;
    prepare(model, column, outlet(0, 0.0), 0.0);
    ASSERT_EQ(model.run(), 0);
    EXPECT_TRUE(hasMessage(model, c.message));
    EXPECT_TRUE(model.getStreams()->isEmpty());
    const Array<Contents>& states = *model.getContentsStates();
    // Only the column has states, before and after; with nothing moved the waste tank gets none.
    ASSERT_EQ(states.getCount(), 2);
    EXPECT_DOUBLE_EQ(states[1].getMoles(), column.getMoles());
    EXPECT_DOUBLE_EQ(states[1].getTime(), 100.0 + c.defaultHours * 3600.0);
    EXPECT_EQ(vessel(kColumnId)->getBedContentsListCount(), 0);
  }
}

TEST_F(UnpackColumnTest, TheOperationReadsItsGroupsAndUnpacksThroughTheFrame) {
  addOperation(kUnpackOp, 89, "Unpack");
  const long group = addGroup(kUnpackOp, 200154);
  addId(group, 100094, kColumnId);
  addValue(group, 100068, 30.0, "min");
  addId(addGroup(kUnpackOp, 200009), 100069, kWasteTankId);
  auto op = make<BatchUnpackColumn>(kUnpackOp, "Unpack", 89);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_DOUBLE_EQ(op->getUnpackingTime(), 1800.0);
  BatchEquipmentUnit* column = packedColumn(kColumnId, waterContents(10.0), 0.8);
  BatchEquipmentUnit* waste = vessel(kWasteTankId);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 1800.0);
  EXPECT_DOUBLE_EQ(removeVaporPhase(*column->getLastContentsAtEnd()).getMoles(), 0.0);
  EXPECT_EQ(column->getLastContentsAtEnd()->getPackingComponentID(), 0);
  EXPECT_NEAR(waste->getLastContentsAtEnd()->getComponentMoles(PureComponent(kWaterID)), 10.0, 1e-9);
  // One record comes from the packed column and one from the unpacking.
  EXPECT_EQ(column->getBedContentsListCount(), 2);

  // Only the field naming the column goes. A new operation is then built from the remaining rows,
  // since the first one was made while they were complete.
  runSql(stepPath(kStepId), "DELETE FROM TblFieldData WHERE FieldTypeID = 100094;");
  auto invalid = make<BatchUnpackColumn>(kUnpackOp, "Unpack", 89);
  EXPECT_FALSE(invalid->isDataValid());
  EXPECT_EQ(invalid->simulate(1), 0);
  EXPECT_TRUE(endsWithInvalidData(sequenceText())) << sequenceText();
}

}  // namespace
}  // namespace bw::test
