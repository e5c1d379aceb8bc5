/*
 * Loads equipment state definitions from a small project database and checks them against the rows
 * inserted. Loading takes two passes: the first builds definitions holding only names, variables
 * and units, the second copies each one and fills the copy with initial values. The definitions
 * are also handed to a fake simulation, from which a state history takes its lists. The last test
 * covers a missing table and a missing project, where loading answers false with one message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipmentStateHistory.h"
#include "equipment/EquipmentStateRecord.h"
#include "platform/siblings/DataExchangeEqState.h"
#include "platform/siblings/InterfaceEqStatesData.h"
#include "platform/siblings/VariableMgr.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// State 8 is inserted before 5 and variable 2 before 1, so the position checks below show that the
// lists do not simply follow the insert order. Variables 1 to 3 each fill a different initial
// column, and variable 4 fills none.
const char* const kStatesSql = R"sql(
INSERT INTO EquipmentStates VALUES (8, 'Dirty', 'no'), (5, 'Clean', 'yes');
INSERT INTO EquipmentStateVariables
  (EqStateID, VariableID, VariableName, UOM, InitialText, InitialNumber, InitialLong, SortOrder) VALUES
  (5, 2, 'Solvent', 'kg', NULL, 12.5, NULL, 2),
  (5, 1, 'Rinses', '', NULL, NULL, 2, 1),
  (5, 3, 'Note', '', 'checked', NULL, NULL, 3),
  (8, 4, 'Since', 'h', NULL, NULL, NULL, 1);
)sql";

// The run's two lists as the simulation builds them: definitions with their signatures,
// then copies holding the initial values.
struct RunStates {
  std::vector<std::unique_ptr<EquipmentStateRecord>> definitions;
  std::vector<std::unique_ptr<EquipmentStateRecord>> initial;
  FakeSimulation simulation;

  // Stops at the first failure and answers false, leaving whatever was added up to then in the
  // lists. With no states at all both loops are skipped and the answer is true.
  bool load() {
    Array<long> ids;
    Array<std::string> names;
    if (!CInterfaceEqStatesData().getAllEquipmentStates(ids, names)) return false;
    for (int i = 0; i < ids.getCount(); ++i) {
      definitions.push_back(std::make_unique<EquipmentStateRecord>(ids[i], names[i]));
      if (!definitions.back()->readSignature()) return false;
      // The simulation holds plain pointers to these records. They stay valid while the vector
      // grows, since only the unique_ptrs move, and the simulation is declared last so that it is
      // destroyed before the records.
      simulation.definitions.add(definitions.back().get());
    }
    for (const auto& d : definitions) {
      // Values are loaded into the copy, so the definition keeps its empty state value: state 5
      // reads "" in the definitions and "yes" in the initial list.
      initial.push_back(std::make_unique<EquipmentStateRecord>(*d));
      if (!initial.back()->loadInitialValues() || !initial.back()->initializeVariables()) return false;
    }
    return true;
  }
};

TEST(EquipmentStateDefinitionsTest, StatesVariablesAndInitialValuesComeFromTheProject) {
  ProjectFixture fixture(kStatesSql);
  fixture.connect();
  MessageCapture messages;
  RunStates states;
  ASSERT_TRUE(states.load());
  ASSERT_EQ(states.definitions.size(), 2u);
  EXPECT_EQ(states.definitions[0]->getStateId(), 5);
  EXPECT_EQ(states.definitions[0]->getStateName(), "Clean");
  EXPECT_EQ(states.definitions[0]->getStateValue(), "");
  EXPECT_EQ(states.initial[0]->getStateValue(), "yes");
  EXPECT_EQ(states.initial[1]->getStateValue(), "no");

  const CVariableMgr& signature = *states.definitions[0]->getVariables();
  const Array<long> ids = signature.getIDsOfVariablesManaged();
  ASSERT_EQ(ids.getCount(), 3);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(signature.getVariableName(2), "Solvent");
  std::string value, unit;
  ASSERT_TRUE(signature.getVariableDisplayData(2, value, unit, false));
  EXPECT_EQ(value, "");
  EXPECT_EQ(unit, "kg");

  const CVariableMgr& initial = *states.initial[0]->getVariables();
  for (const auto& [id, text] : std::vector<std::pair<long, std::string>>{{1, "2"}, {2, "12.5"}, {3, "checked"}}) {
    ASSERT_TRUE(initial.getVariableDisplayData(id, value, unit, false)) << id;
    EXPECT_EQ(value, text) << id;
  }
  EXPECT_FALSE(initial.getVariableDisplayData(4, value, unit, false)) << "another state's variable";

  // A unit of the run records a change against the definitions.
  EquipmentStateHistory history;
  history.attach(&states.simulation);
  CDataExchangeEqState dirty(8, "", "", "very");
  EXPECT_TRUE(history.recordState(&dirty, Array<CDataExchangeVariableValues*>(), 3));
  // Iterations are numbered from 0 within the state, whatever the batch, so batch 3 shows as "Iter
  // 0". No value was passed for "Since", which leaves nothing between its two spaces.
  EXPECT_EQ(history.getText(), "State ID: 8\nIter 0\nSince =  h\n");
  EXPECT_TRUE(messages.messages().empty());

  std::string untouched = "before";
  // A lookup that finds no state must leave the caller's string alone.
  EXPECT_FALSE(CInterfaceEqStatesData().getEqStateInitialValuesForState(99, untouched));
  EXPECT_EQ(untouched, "before");
  EquipmentStateRecord none;
  EXPECT_FALSE(none.loadInitialValues());
}

TEST(EquipmentStateDefinitionsTest, AProjectWithoutStatesHasNone) {
  ProjectFixture fixture;
  fixture.connect();
  MessageCapture messages;
  RunStates states;
  EXPECT_TRUE(states.load());
  EXPECT_TRUE(states.definitions.empty());
  EXPECT_TRUE(messages.messages().empty());
}

TEST(EquipmentStateDefinitionsTest, AnUnreadableProjectAnswersFalseWithAMessage) {
  MessageCapture messages;
  {
    ProjectFixture fixture(kStatesSql);
    fixture.connect();
    // EquipmentStates is still readable, so loading gets as far as the first signature and stops
    // there, which is why a single message names the dropped table.
    fixture.runSql(fixture.projectPath(), "DROP TABLE EquipmentStateVariables;");
    RunStates states;
    EXPECT_FALSE(states.load());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].find("EquipmentStateVariables"), std::string::npos) << messages.messages()[0];
  }
  messages.clear();
  // The fixture went out of scope above, so this load runs with no project connected.
  RunStates noProject;
  EXPECT_FALSE(noProject.load());
  EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace
}  // namespace bw::test
