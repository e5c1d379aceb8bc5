/*
 * Exercises the history of state changes that an equipment unit keeps during a run. Attaching a
 * simulation gives the history one list for each state definition; recording finds a list by state
 * id and appends to it, and truncating removes records from a given batch onwards. The tests first
 * drive the history directly, then through units, where resetForRun has to come before
 * recordState. Indexes passed to getRecordCount and getRecord are positions in the definition
 * list, not state ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/EquipmentStateHistory.h"
#include "equipment/EquipmentStateRecord.h"
#include "platform/siblings/DataExchangeEqState.h"
#include "platform/siblings/DataExchangeVariableValues.h"
#include "platform/siblings/VariableMgr.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FakeSimulation;
using test::TestEquipmentUnit;

// A run defining states "Clean" (id 5, variables 1 "Rinses" and 2 "Solvent") and "Dirty"
// (id 8, no variables).
class EquipmentStateHistoryTest : public ::testing::Test {
 protected:
  EquipmentStateHistoryTest() {
    define(5, "Clean");
    owned.back()->getVariables()->addVariable(1, "Rinses", "");
    owned.back()->getVariables()->addVariable(2, "Solvent", "kg");
    define(8, "Dirty");
  }
  // The record is owned here while the simulation keeps a plain pointer, so the fixture must
  // outlive any use of the simulation's definitions.
  void define(long id, const std::string& name) {
    owned.push_back(std::make_unique<EquipmentStateRecord>(id, name));
    simulation.definitions.add(owned.back().get());
  }
  // Records a change of state `id` to `value` in `batch`, with the variable values given.
  bool record(EquipmentStateHistory& history, long id, int batch, double solvent = 1e35, long rinses = -1) {
    CDataExchangeEqState state(id, "", "", "value " + std::to_string(batch));
    // Each variable carries its value in one slot, rinses in the last argument and solvent in the
    // third; the slot it does not use gets the same filler as this function's default arguments.
    CDataExchangeVariableValues rinsesValue(1, "", 1e35, "", rinses), solventValue(2, "", solvent, "", -1);
    Array<CDataExchangeVariableValues*> values;
    // These pointers refer to locals, so the history has to take the values over during the call;
    // the text checks read them after it has returned.
    values.add(&rinsesValue);
    values.add(&solventValue);
    return history.recordState(&state, values, batch);
  }

  std::vector<std::unique_ptr<EquipmentStateRecord>> owned;
  FakeSimulation simulation;
};

TEST_F(EquipmentStateHistoryTest, WithoutDefinitionsNothingIsRecorded) {
  EquipmentStateHistory history;
  history.attach(nullptr);
  EXPECT_EQ(history.getStateListCount(), 0);
  EXPECT_FALSE(record(history, 5, 1));
  EXPECT_EQ(history.getLastRecordedBatch(), 0);

  history.attach(&simulation);
  EXPECT_EQ(history.getStateListCount(), 2);
  // Neither 9 nor -1 is the id of a defined state, so there is no list to record into.
  EXPECT_FALSE(record(history, 9, 1));
  EXPECT_FALSE(record(history, -1, 1));
  EXPECT_TRUE(record(history, 8, 1));
  history.attach(nullptr);  // keeps the definitions and the records
  EXPECT_TRUE(record(history, 8, 2));
  // Index 1 is state 8, the second one defined. Its two records are the one made before the detach
  // and the one made after it.
  EXPECT_EQ(history.getRecordCount(1), 2);
}

TEST_F(EquipmentStateHistoryTest, TruncateKeepsTheBatchesBefore) {
  struct Case {
    int batch;
    int kept;
    int lastBatch;
  };
  // Each row cuts batches 1 to 4 from the given batch: 5 lies past the end and removes nothing, 2
  // leaves only batch 1, and both 1 and 0 leave nothing, which puts the last recorded batch back
  // to 0.
  for (const Case& c : std::vector<Case>{{5, 4, 4}, {4, 3, 3}, {2, 1, 1}, {1, 0, 0}, {0, 0, 0}}) {
    EquipmentStateHistory history;
    history.attach(&simulation);
    for (int batch = 1; batch <= 4; ++batch) ASSERT_TRUE(record(history, 5, batch));
    history.truncate(c.batch);
    EXPECT_EQ(history.getRecordCount(0), c.kept) << c.batch;
    EXPECT_EQ(history.getLastRecordedBatch(), c.lastBatch) << c.batch;
    // Only records go; the lists for the two states remain even when they are empty.
    EXPECT_EQ(history.getStateListCount(), 2) << c.batch;
  }

  // Batches 1, 2, 2, 3 cut from batch 2 keep only batch 1.
  EquipmentStateHistory history;
  history.attach(&simulation);
  for (int batch : {1, 2, 2, 3}) record(history, 5, batch);
  record(history, 8, 3);
  history.truncate(2);
  ASSERT_EQ(history.getRecordCount(0), 1);
  EXPECT_EQ(history.getRecord(0, 0)->getBatchNumber(), 1);
  // The cut applies across the states: the single record of state 8 was made in batch 3, so it
  // goes as well.
  EXPECT_EQ(history.getRecordCount(1), 0);
  EXPECT_EQ(history.getLastRecordedBatch(), 1);
}

TEST_F(EquipmentStateHistoryTest, DuplicateIdsRecordIntoTheFirstList) {
  // The lists are now "Clean" at 0, "Dirty" at 1 and "Clean again" at 2. The last shares id 5 with
  // the first and must stay empty.
  define(5, "Clean again");
  EquipmentStateHistory history;
  history.attach(&simulation);
  EXPECT_EQ(history.getStateListCount(), 3);
  record(history, 5, 1);
  record(history, 5, 2);
  EXPECT_EQ(history.getRecordCount(0), 2);
  EXPECT_EQ(history.getRecordCount(2), 0);
  EXPECT_EQ(history.getRecord(0, 1)->getStateName(), "Clean");
  EXPECT_EQ(history.getRecord(0, 1)->getStateValue(), "value 2");
}

TEST_F(EquipmentStateHistoryTest, TextListsEachStateOnceAndEveryIteration) {
  EquipmentStateHistory history;
  EXPECT_EQ(history.getText(), "");
  history.attach(&simulation);
  // Definitions alone give no text; a state appears once it has a record.
  EXPECT_EQ(history.getText(), "");
  record(history, 5, 1, 12.5, 3);
  // Numbers are written with eight significant digits, so 123456789 comes out as 1.2345679e+08.
  record(history, 5, 2, 123456789.0, 4);
  // Recorded in batch 2 but listed as "Iter 0", because the count starts again for each state.
  record(history, 8, 2);
  EXPECT_EQ(history.getText(),
            "State ID: 5\n"
            "Iter 0\n"
            "Rinses = 3 \n"
            "Solvent = 12.5 kg\n"
            "Iter 1\n"
            "Rinses = 4 \n"
            "Solvent = 1.2345679e+08 kg\n"
            "State ID: 8\n"
            "Iter 0\n");
}

TEST_F(EquipmentStateHistoryTest, CopiesOwnTheirRecordsAndVariables) {
  auto history = std::make_unique<EquipmentStateHistory>();
  history->attach(&simulation);
  record(*history, 5, 1, 7.0);
  const EquipmentStateHistory copy(*history);
  // The source is emptied and then destroyed before the copy is read, so records shared between
  // the two would show up here as missing or dangling.
  history->clear();
  history.reset();
  ASSERT_EQ(copy.getRecordCount(0), 1);
  EXPECT_EQ(copy.getLastRecordedBatch(), 1);
  EXPECT_NE(copy.getText().find("Solvent = 7 kg"), std::string::npos);

  auto source = std::make_unique<EquipmentStateRecord>(*owned[0]);
  EquipmentStateRecord assigned;
  assigned = *source;
  const EquipmentStateRecord copied(*source);
  EXPECT_TRUE(copied == *source);
  EXPECT_NE(copied.getVariables(), source->getVariables());
  // Growing the source's variables must make it differ from the copy, which shows that equality
  // takes the variables into account and that the copy has its own set. Both copies still count 2
  // afterwards.
  source->getVariables()->addVariable(3, "Extra", "");
  EXPECT_FALSE(copied == *source);
  source.reset();
  EXPECT_EQ(copied.getVariables()->getIDsOfVariablesManaged().getCount(), 2);
  EXPECT_EQ(assigned.getVariables()->getIDsOfVariablesManaged().getCount(), 2);
  EXPECT_EQ(EquipmentStateRecord().getBatchNumber(), 99999999);
  EXPECT_EQ(EquipmentStateRecord().getStateId(), -1);
}

TEST_F(EquipmentStateHistoryTest, UnitsKeepAStateHistory) {
  TestEquipmentUnit unit;
  CDataExchangeEqState clean(5, "", "", "yes");
  Array<CDataExchangeVariableValues*> none;
  // Before resetForRun the unit has no definitions and answers -1; afterwards the same call
  // answers 0.
  EXPECT_EQ(unit.recordState(&clean, none, 1), -1);
  unit.resetForRun(&simulation);
  EXPECT_TRUE(unit.isResetDone());
  EXPECT_EQ(unit.recordState(&clean, none, 1), 0);
  EXPECT_EQ(unit.recordState(&clean, none, 2), 0);

  const TestEquipmentUnit copy(unit);
  TestEquipmentUnit assigned;
  assigned = unit;
  for (const EquipmentUnit* u : std::initializer_list<const EquipmentUnit*>{&unit, &copy, &assigned}) {
    EXPECT_EQ(u->getStateHistory().getRecordCount(0), 2);
    EXPECT_EQ(u->getStateHistoryText(), "State ID: 5\nIter 0\nRinses =  \nSolvent =  kg\nIter 1\nRinses =  \nSolvent =  kg\n");
  }
  EXPECT_NE(&copy.getStateHistory(), &unit.getStateHistory());

  // The base's cut of the use history leaves the states to the kinds, which cut by batch.
  Array<long> operationIds;
  operationIds.add(101);
  unit.truncateHistory(operationIds, 0);
  EXPECT_EQ(unit.getStateHistory().getRecordCount(0), 2);
  unit.truncateStateHistory(2);
  EXPECT_EQ(unit.getStateHistory().getRecordCount(0), 1);
  // The copy was taken before the cut, so it still holds both records.
  EXPECT_EQ(copy.getStateHistory().getRecordCount(0), 2);
}

// A re-simulation cuts the states of continuous units and tanks as a batch unit's: from the
// batch of the first use by a re-simulated operation (a tank's draws belong to no batch).
TEST_F(EquipmentStateHistoryTest, ContinuousUnitsCutTheirStatesByBatch) {
  test::ComponentLibrary library{true};
  test::FakeEquipmentUnit other{1.0, "R-101"};
  test::FakeStep step{7};
  test::FakeUnitProcedure up{11, &step};
  test::FakeOperation transfer{101, "1.1. Transfer", &up}, dry{102, "1.2. Dry", &up}, draw{103, "1.3. Draw", &up};
  ContEquipmentUnit filter{TestEquipmentUnit("Filter - Continuous", "Continuous")};
  ContinuousStorage tank{TestEquipmentUnit("Buffer Tank", "Batch")};
  Array<long> ids;
  // The order of this list matters, not the size of the ids: truncateHistory takes an index into
  // it and treats the operations from there on as the ones simulated again.
  for (long id : {101L, 103L, 102L}) ids.add(id);
  CDataExchangeEqState clean(5, "", "", "yes");
  Array<CDataExchangeVariableValues*> none;
  for (EquipmentUnit* unit : std::initializer_list<EquipmentUnit*>{&filter, &tank}) {
    unit->resetForRun(&simulation);
    // Records one use lasting 10 time units from start, with the stream, the operation and the
    // batch number agreeing with each other.
    auto use = [&](IOperation* op, int batch, double start) {
      Stream s = test::makeFlow({test::kWaterID, start, start + 10.0, 0.1, &other, unit, op, batch});
      unit->recordUse(nullptr, nullptr, &s, op, &up, &step, batch, batch == 0 ? -1 : 1);
    };
    use(&transfer, 1, 0.0);
    use(&draw, 0, 5.0);
    use(&dry, 2, 10.0);
    use(&transfer, 3, 20.0);
    // Four states against uses in batches 1, 2 and 3 only, so the cut has to go by batch number
    // and not by matching positions.
    for (int batch : {1, 2, 3, 4}) ASSERT_EQ(unit->recordState(&clean, none, batch), 0);

    unit->truncateHistory(ids, 3);  // beyond the list: nothing
    EXPECT_EQ(unit->getStateHistory().getRecordCount(0), 4) << unit->getUnitType();
    // From index 1 the operations are 103 and 102. The draw has batch 0 and sets no limit, and the
    // drying ran in batch 2, so states 2, 3 and 4 go. The transfer stands before the index, so its
    // uses do not count.
    unit->truncateHistory(ids, 1);  // from the draw (no batch) and the drying of batch 2
    EXPECT_EQ(unit->getStateHistory().getRecordCount(0), 1) << unit->getUnitType();
    EXPECT_EQ(unit->getStateHistory().getLastRecordedBatch(), 1) << unit->getUnitType();
  }
  // The uses were transfer, draw, dry, transfer. Cutting at the draw leaves the filter 1 of 4.
  EXPECT_EQ(filter.getNumStreamTable(), 1) << "the filter's uses are cut at the draw";
  EXPECT_EQ(tank.getStreamTableCount(), 4) << "the tank's table stays";
}

}  // namespace
}  // namespace bw
