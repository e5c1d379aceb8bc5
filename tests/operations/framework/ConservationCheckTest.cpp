#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "support/BatchUnitFixture.h"
#include "support/ConservationExpectation.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/ScriptedModelOperation.h"
#include "support/SimulateFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::ExpectConservationFault;
using test::ScriptedModelOperation;

// Balances built by hand: units A and B, toluene and benzene.
class ConservationBalance : public ::testing::Test {
 protected:
  std::string nameOf(const IEquipmentUnit* unit) const { return unit == &a ? "A" : unit == &b ? "B" : "?"; }
  static Contents held(IEquipmentUnit* unit, double toluene, double benzene, double t) {
    Contents c = test::makeContents({{LIQUID1, test::kTolueneID, toluene}, {LIQUID1, test::kBenzeneID, benzene}});
    c.setEquipmentUnit(unit);
    c.setTime(t);
    return c;
  }
  static Stream flow(IEquipmentUnit* from, IEquipmentUnit* to, double toluene, double benzene) {
    Stream s(held(from, toluene, benzene, 0));
    s.setStartTime(0);
    s.setEndTime(100);
    s.setMoleFlowRate((toluene + benzene) / 100);
    s.setFromUnits(EquipmentUnitList(from));
    s.setToUnits(EquipmentUnitList(to));
    return s;
  }

  test::ComponentLibrary components{true};
  test::TestEquipmentUnit a{"Reactor", "Batch"};
  test::TestEquipmentUnit b{"Receiver", "Batch"};
};

TEST_F(ConservationBalance, WhatTheStatesAndStreamsSayIsCheckedUnitByUnit) {
  struct Case {
    const char* what;
    std::vector<Contents> states;
    std::vector<Stream> streams;
    bool reactsInA;
    std::vector<std::string> faultsIn;  // "unit:component"
  };
  const std::vector<Case> cases = {
      {"a move that arrives whole", {held(&a, 3, 1, 0), held(&a, 1, 1, 100), held(&b, 0, 0, 0), held(&b, 2, 0, 100)},
       {flow(&a, &b, 2, 0)}, false, {}},
      {"a move that arrives with 1e-5 kmol more",
       {held(&a, 3, 1, 0), held(&a, 1, 1, 100), held(&b, 0, 0, 0), held(&b, 2.00001, 0, 100)},
       {flow(&a, &b, 2, 0)}, false, {"B:Toluene", "B:total mass"}},
      {"a source and a store outside the balance", {held(&a, 1, 0, 0), held(&a, 1, 2, 100)},
       {flow(nullptr, &a, 0, 3), flow(&a, nullptr, 0, 1)}, false, {}},
      {"toluene turned into benzene without a reaction", {held(&a, 1, 0, 0), held(&a, 0, 92.13842 / 78.11184, 100)}, {}, false,
       {"A:Toluene", "A:Benzene"}},
      {"the same in a unit where a reaction ran", {held(&a, 1, 0, 0), held(&a, 0, 92.13842 / 78.11184, 100)}, {}, true, {}},
      {"a reaction that loses mass", {held(&a, 1, 0, 0), held(&a, 0, 1, 100)}, {}, true, {"A:total mass"}},
      {"a unit with a single state", {held(&a, 1, 0, 0), held(&b, 0, 0, 0), held(&b, 0, 0, 100)},
       {flow(&a, &b, 1, 0)}, false, {"B:Toluene", "B:total mass"}},
      {"a recirculation from the unit to itself", {held(&a, 2, 0, 0), held(&a, 2, 0, 100)}, {flow(&a, &a, 1, 0)},
       false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Array<Contents> states;
    for (const Contents& s : c.states) states.add(s);
    Array<Stream> streams;
    for (const Stream& s : c.streams) streams.add(s);
    std::vector<const IEquipmentUnit*> reacting;
    if (c.reactsInA) reacting.push_back(&a);
    std::vector<std::string> found;
    for (const ConservationFault& fault : findConservationFaults(states, streams, reacting))
      found.push_back(nameOf(fault.unit) + ":" + fault.component);
    EXPECT_EQ(found, c.faultsIn);
  }
}

TEST_F(ConservationBalance, AValueThatIsNotANumberNeverBalances) {
  Array<Contents> states;
  states.add(held(&a, 1, 0, 0));
  states.add(held(&a, 1, 0, 100));
  Array<Stream> streams;
  Stream s = flow(nullptr, &a, 1, 0);
  s.setMoleFlowRate(std::numeric_limits<double>::quiet_NaN());
  streams.add(s);
  EXPECT_FALSE(findConservationFaults(states, streams, {}).empty());
}

TEST_F(ConservationBalance, TheFaultSaysHowMuchVanished) {
  Array<Contents> states;
  states.add(held(&a, 2, 0, 0));
  states.add(held(&a, 1, 0, 100));
  const std::vector<ConservationFault> faults = findConservationFaults(states, {}, {});
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].unit, &a);
  EXPECT_NEAR(faults[0].difference, 92.13842, 1e-9);  // one kmol of toluene gone
}

// Through the frame: a stream raised by 1e-5 kmol is an error of the run.
TEST(ConservationFrame, AStreamRaisedByATraceIsAnErrorOfTheRun) {
  test::SimulateFixture fixture;
  BatchEquipmentUnit* source = fixture.addVessel(1104);
  BatchEquipmentUnit* receiver = fixture.addVessel(1101);
  const Contents held = ScriptedModelOperation::liquid(4.0, source, 0);
  test::addUse(*source, &fixture.otherStepOperation, 1, 0, 0, &held);
  source->startUse(0, 1);
  receiver->startUse(0, 1);
  ScriptedModelOperation op(61, "Charge", &fixture.unitProcedure);
  op.useUnit(1104, 1);
  op.useUnit(1101, 1);
  op.moves = {{source, receiver, 2.5}};
  op.adjust = [](Model& model) {
    Stream& s = (*model.getStreams())[0];
    s.setMoleFlowRate(s.getMoleFlowRate() + 1e-5 / (s.getEndTime() - s.getStartTime()));
  };

  std::vector<std::string> tags;
  {
    ExpectConservationFault expected;
    ASSERT_EQ(op.simulate(1), 0);
    for (const ConservationFault& fault : expected.faults()) tags.push_back(fault.unitTag);
  }
  // Both ends: the source gave more than it lost, the receiver got more than it holds.
  EXPECT_NE(std::find(tags.begin(), tags.end(), "V-1104"), tags.end());
  EXPECT_NE(std::find(tags.begin(), tags.end(), "V-1101"), tags.end());
  int conservationMessages = 0;
  for (long id : op.getMessageIDs()) conservationMessages += id == 10000900 ? 1 : 0;
  EXPECT_EQ(conservationMessages, static_cast<int>(tags.size()));
  EXPECT_EQ(fixture.step.messageCounts[StepMessageCounter::Error], static_cast<int>(tags.size()));
  EXPECT_NE(fixture.sequenceText().find("does not conserve mass in V-1101"), std::string::npos);
}

}  // namespace
}  // namespace bw
