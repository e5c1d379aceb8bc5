#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/BatchOperation.h"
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
  std::string nameOf(const IEquipmentUnit* unit) const {
    return unit == &a ? "A" : unit == &b ? "B" : unit == &store ? "S" : "?";
  }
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
  test::TestEquipmentUnit store{"Inventory Location", "Batch"};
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
      // B keeps no states: it may supply, and must give on what it takes.
      {"a vessel that takes a stream and records none", {held(&a, 2, 0, 0), held(&a, 1, 0, 100)},
       {flow(&a, &b, 1, 0)}, false, {"B:Toluene", "B:total mass"}},
      {"an inventory location that takes it", {held(&a, 2, 0, 0), held(&a, 1, 0, 100)}, {flow(&a, &store, 1, 0)},
       false, {}},
      {"a supply that records none", {held(&a, 0, 0, 0), held(&a, 1, 0, 100)}, {flow(&b, &a, 1, 0)}, false, {}},
      {"a unit it passes through whole", {held(&a, 2, 0, 0), held(&a, 1, 0, 100)},
       {flow(&a, &b, 1, 0), flow(&b, nullptr, 1, 0)}, false, {}},
      {"a unit it passes through that keeps some", {held(&a, 2, 0, 0), held(&a, 1, 0, 100)},
       {flow(&a, &b, 1, 0), flow(&b, nullptr, 0.5, 0)}, false, {"B:Toluene", "B:total mass"}},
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

// A sub-model whose unit loses `lost` kmol (or an amount that is no number) without a stream:
// run by an owner that gives it no operation, as owners run their sub-models.
class LosingSubModel : public BatchModel {
 public:
  LosingSubModel(EquipmentUnit* unit, double lost) : unit_(unit), lost_(lost) {}
  int runCalculation() override {
    Contents before = ScriptedModelOperation::liquid(2.0, unit_, 0);
    Contents after = ScriptedModelOperation::liquid(2.0 - lost_, unit_, 0);
    contentsStates_.add(before);
    contentsStates_.add(after);
    return 0;
  }

 private:
  EquipmentUnit* unit_;
  double lost_;
};

// A source S gives 1.5 kmol to D1 and 1.0 kmol to D2, each leg recorded as its own pairs
// (S draws twice): the two destinations are distinct, shared or the second is S itself.
// With `lateCharge`, 0.7 kmol reach D2 from outside, recorded as D2's first state with no
// stream, as a model that records a unit's state after it changed it.
class TwoLegModel : public BatchModel {
 public:
  TwoLegModel(EquipmentUnit* source, EquipmentUnit* first, EquipmentUnit* second, bool lateCharge)
      : source_(source), first_(first), second_(second), lateCharge_(lateCharge) {
    duration_ = 100.0;
  }
  // kmol a sub-model the model runs loses of what it holds in D1.
  void setSubModelLoss(double kmol) { subModelLoss_ = kmol; }
  int runCalculation() override {
    if (subModelLoss_ != 0.0) {
      LosingSubModel sub(first_, subModelLoss_);
      sub.run();
      appendResults(sub);
    }
    if (lateCharge_) {
      Contents charged = heldBy(second_) + ScriptedModelOperation::liquid(0.7, second_, 0);
      contentsStates_.add(charged);
      contentsStates_.add(charged);
    }
    leg(first_, 1.5);
    leg(second_, 1.0);
    return 0;
  }

 private:
  static Contents heldBy(EquipmentUnit* unit) {
    Contents held;
    if (const Contents* current = Operation::currentContentsOf(unit)) held = *current;
    held.setEquipmentUnit(unit);
    held.setTime(0);
    return held;
  }
  void leg(EquipmentUnit* to, double kmol) {
    const Contents moved = ScriptedModelOperation::liquid(kmol, nullptr, 0);
    for (EquipmentUnit* unit : {source_, to}) {
      Contents after = heldBy(unit);
      if (unit == source_) after -= moved;
      if (unit == to) after += moved;
      after.setTime(duration_);
      contentsStates_.add(heldBy(unit));
      contentsStates_.add(after);
    }
    Stream stream(ScriptedModelOperation::liquid(kmol, source_, 0));
    stream.setStartTime(0);
    stream.setEndTime(duration_);
    stream.setMoleFlowRate(kmol / duration_);
    stream.setFromUnits(EquipmentUnitList(source_));
    stream.setToUnits(EquipmentUnitList(to));
    streams_.add(stream);
  }

  EquipmentUnit* source_;
  EquipmentUnit* first_;
  EquipmentUnit* second_;
  bool lateCharge_;
  double subModelLoss_ = 0.0;
};

class TwoLegOperation : public BatchOperation {
 public:
  TwoLegOperation(IUnitProcedure* owner) : BatchOperation(61, "Split", owner) {
    setDisplayName("Split", 1, 2);
    setModelName("Two legs");
    setDataValid(true);
  }
  void readData(dao::Database*) override { setDataValid(true); }
  EquipmentUnit* use(long id) {
    EquipmentUnitList units = getEquipmentUnits(id, "Batch");
    auto* unit = dynamic_cast<EquipmentUnit*>(units[0]);
    unit->setSelectionPriority(1);
    return unit;
  }
  int simulate(int batch) override {
    return simulateFrame(batch, [this](Contents*) -> std::unique_ptr<Model> {
      auto model = std::make_unique<TwoLegModel>(source, first, second, lateCharge);
      model->setOperation(this);
      model->setSubModelLoss(subModelLoss);
      model->run();
      if (afterRun) afterRun(*model);
      return model;
    });
  }

  EquipmentUnit* source = nullptr;
  EquipmentUnit* first = nullptr;
  EquipmentUnit* second = nullptr;
  bool lateCharge = false;
  double subModelLoss = 0.0;  // kmol the model's sub-model loses
  // What the model step does to the model's results once it ran.
  std::function<void(Model&)> afterRun;
};

struct Layout {
  const char* name;
  int second;  // 0: a third vessel, 1: the first destination, 2: the source itself
};
const Layout kLayouts[] = {{"distinct destinations", 0}, {"a shared destination", 1}, {"back to the feed", 2}};

// A fresh step for each layout: S holds 4 kmol, the other vessels nothing.
struct TwoLegRig {
  TwoLegRig(const Layout& layout, bool lateCharge) {
    source = fixture.addVessel(1104);
    first = fixture.addVessel(1101);
    third = fixture.addVessel(1102);
    const Contents held = ScriptedModelOperation::liquid(4.0, source, 0);
    test::addUse(*source, &fixture.otherStepOperation, 1, 0, 0, &held);
    for (BatchEquipmentUnit* unit : {source, first, third}) unit->startUse(0, 1);
    for (long id : {1104L, 1101L, 1102L}) op.use(id);
    op.source = source;
    op.first = first;
    op.second = layout.second == 0 ? third : layout.second == 1 ? first : source;
    op.lateCharge = lateCharge;
  }
  static double held(const BatchEquipmentUnit* unit) { return unit->getLastContentsAtEnd()->getNonVaporMoles(); }

  test::SimulateFixture fixture;
  BatchEquipmentUnit* source = nullptr;
  BatchEquipmentUnit* first = nullptr;
  BatchEquipmentUnit* third = nullptr;
  TwoLegOperation op{&fixture.unitProcedure};
};

// Every leg's change is kept: the frame stores one pair per unit that holds them all, and the
// model's own balance agrees, run directly or through the frame.
TEST(TwoLegFrame, AUnitWithSeveralPairsKeepsEveryChange) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    TwoLegRig rig(layout, false);
    TwoLegModel direct(rig.op.source, rig.op.first, rig.op.second, false);
    direct.run();
    EXPECT_FALSE(direct.getMessageCodes()->contains(10000900));

    ASSERT_EQ(rig.op.simulate(1), 0);
    EXPECT_FALSE(rig.op.getMessageIDs().contains(10000900));
    EXPECT_NEAR(TwoLegRig::held(rig.source), layout.second == 2 ? 2.5 : 1.5, 1e-9);
    EXPECT_NEAR(TwoLegRig::held(rig.first), layout.second == 1 ? 2.5 : 1.5, 1e-9);
    EXPECT_NEAR(TwoLegRig::held(rig.third), layout.second == 0 ? 1.0 : 0.0, 1e-9);
  }
}

// What a model records for a unit after changing it passes the model's own balance, but not
// the frame's: the frame knows what the unit held when the model started.
TEST(TwoLegFrame, AFirstStateRecordedAfterAChangeIsCaught) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    TwoLegRig rig(layout, true);
    const double kg = 0.7 * PureComponent(test::kConstantCpLiquidID).getMolecularWeight();
    ASSERT_GT(kg, 0.0);
    TwoLegModel direct(rig.op.source, rig.op.first, rig.op.second, true);
    direct.run();
    EXPECT_FALSE(direct.getMessageCodes()->contains(10000900));

    std::vector<ConservationFault> faults;
    {
      ExpectConservationFault expected;
      ASSERT_EQ(rig.op.simulate(1), 0);
      faults = expected.faults();
    }
    ASSERT_FALSE(faults.empty());
    for (const ConservationFault& fault : faults) {
      EXPECT_EQ(fault.unit, rig.op.second) << fault.component;
      // 0.7 kmol came from nowhere.
      EXPECT_NEAR(fault.difference, -kg, 1e-6 * kg) << fault.component;
    }
    const Array<long> ids = rig.op.getMessageIDs();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000900L), static_cast<long>(faults.size()));
  }
}

// The frame stores the pairs the balance took: a change made to the model's states after its
// run is neither balanced nor stored.
TEST(TwoLegFrame, TheFrameStoresWhatTheBalanceTook) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    TwoLegRig rig(layout, false);
    rig.op.afterRun = [&](Model& model) {
      Array<Contents>& states = *model.getContentsStates();
      for (int i = 1; i < states.getCount(); i += 2)
        if (states[i].getEquipmentUnit() == rig.first) states[i] += ScriptedModelOperation::liquid(1.0, rig.first, 0);
    };
    ASSERT_EQ(rig.op.simulate(1), 0);
    EXPECT_NEAR(TwoLegRig::held(rig.first), layout.second == 1 ? 2.5 : 1.5, 1e-9);
  }
}

// A sub-model has no operation of its own: its fault names the operation whose model step
// runs it, and a difference that is no number reads as such, never as "nan".
TEST(TwoLegFrame, ASubModelsFaultNamesTheOperation) {
  for (double lost : {0.5, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(lost);
    TwoLegRig rig(kLayouts[0], false);
    rig.op.subModelLoss = lost;
    {
      ExpectConservationFault expected;
      ASSERT_EQ(rig.op.simulate(1), 0);
    }
    const Array<std::string> texts = rig.op.getMessageTexts();
    const Array<long> ids = rig.op.getMessageIDs();
    int faults = 0;
    for (int i = 0; i < ids.getCount(); ++i) {
      if (ids[i] != 10000900) continue;
      ++faults;
      EXPECT_NE(texts[i].find("Operation 1.2. Split does not conserve mass in V-1101"), std::string::npos) << texts[i];
      EXPECT_EQ(texts[i].find("nan"), std::string::npos) << texts[i];
      EXPECT_EQ(texts[i].find("(none)"), std::string::npos) << texts[i];
    }
    EXPECT_GT(faults, 0);
  }
}

TEST(ConservationMessage, ADifferenceThatIsNoNumberIsNeverPrintedAsOne) {
  for (double difference : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const std::string text = conservationMessage("1.2. Split", {nullptr, "V-1", "Water", difference});
    EXPECT_NE(text.find("Operation 1.2. Split does not conserve mass in V-1: Water differs by an undefined"),
              std::string::npos)
        << text;
    for (const char* figure : {"nan", "inf"}) EXPECT_EQ(text.find(figure), std::string::npos) << text;
  }
  EXPECT_NE(conservationMessage("1.2. Split", {nullptr, "V-1", "Water", -2.5}).find("differs by -2.5 kg"),
            std::string::npos);
}

}  // namespace
}  // namespace bw
