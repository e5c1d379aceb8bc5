// The reactive distillation operation (type 52) on a real step database: what readData
// takes, a run through the frame with its reaction text, invalid data, scaling, the utility
// a run leaves for the next, a removed group forgotten, the engine's creator; and the heat
// of reaction in the bottoms duty, stoichiometric or by yields.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/reaction/BatchReactDistill.h"
#include "operations/reaction/BatchReactDistillModel.h"
#include "properties/ReactionDataSetText.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

constexpr long kReactDistillOp = 95;
constexpr long kReactor = 1104;
constexpr long kReceiver = 901;
constexpr long kWater = test::kWaterID;
constexpr long kX = test::kReactantX;
constexpr long kY = test::kProductY;

bool hasCode(const Array<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

long countOf(const Array<long>& codes, long code) { return std::count(codes.begin(), codes.end(), code); }

double molesOf(const Contents* c, long id) { return c ? c->getComponentMoles(PureComponent(id)) : 0.0; }

class BatchReactDistillTest : public ::testing::Test {
 protected:
  // The reactor, one hour, R = 2 and the data set (none for 0 writes no 100057 row).
  long mainGroup(long reactor, long dataSet) {
    const long group = fixture.addGroup(kReactDistillOp, 200046);
    if (reactor) fixture.addId(group, 100094, reactor);
    fixture.addValue(group, 100068, 1.0, "h");
    fixture.addValue(group, 100062, 2.0);
    if (dataSet) fixture.addId(group, 100057, dataSet);
    return group;
  }
  // The water goes overhead whole.
  void waterOverhead() {
    const long group = fixture.addGroup(kReactDistillOp, 200001);
    fixture.addId(group, 100041, kWater);
    fixture.addValue(group, 100047, 100.0, "Percent");
    fixture.addText(group, 100050, "Overhead");
  }
  long steam() {
    const long group = fixture.addGroup(kReactDistillOp, 200011, 300014);
    fixture.addId(group, 100090, 30003);  // the demo's steam
    return group;
  }
  long toReceiver() {
    const long group = fixture.addGroup(kReactDistillOp, 200009);
    fixture.addValue(group, 100004, 100.0, "Percent");
    fixture.addId(group, 100069, kReceiver);
    return group;
  }
  // Final bottoms temperature (K).
  void bottoms(double tf) { fixture.addValue(fixture.addGroup(kReactDistillOp, 200029), 100065, tf, "K"); }
  void removeGroup(long group) {
    fixture.runSql(fixture.stepPath(test::OperationFixture::kStepId),
                   "DELETE FROM TblGroupData WHERE GroupID = " + std::to_string(group));
  }
  std::unique_ptr<BatchReactDistill> make(long modelTypeID = 0) {
    return fixture.make<BatchReactDistill>(kReactDistillOp, 52, modelTypeID, "Reactive distillation");
  }
  // 10 kmol of X with 5 kmol of water at 350 K.
  BatchEquipmentUnit* pot() {
    return fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 10.0}, {LIQUID1, kWater, 5.0}}, 350.0));
  }

  test::ReactFixture fixture;
};

TEST_F(BatchReactDistillTest, ReadsItsGroupsReactsDistilsAndWritesItsReactionText) {
  mainGroup(kReactor, test::kExothermSet);
  waterOverhead();
  steam();
  toReceiver();
  bottoms(360.0);
  fixture.addValue(fixture.addGroup(kReactDistillOp, 200031), 100046, 320.0, "K");
  BatchEquipmentUnit* reactor = pot();
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  auto op = make();

  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getReactionDataSetId(), test::kExothermSet);
  EXPECT_EQ(op->getReactions().getCount(), 1);
  EXPECT_DOUBLE_EQ(op->getDistillationTime(), 3600.0);
  EXPECT_EQ(op->getRefluxRatio(), 2.0);
  EXPECT_EQ(op->getSpecificValue1(), 320.0);
  ASSERT_NE(op->getHeatingUtility(), nullptr);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find(" with model Reactive distillation...done\r\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), 3600.0);
  // A tenth of X reacted in the pot; the water left for the receiver; every kmol kept.
  const Contents* after = reactor->getLastContentsAtEnd();
  EXPECT_NEAR(molesOf(after, kX), 9.0, 1e-9);
  EXPECT_NEAR(molesOf(after, kY), 1.0, 1e-9);
  EXPECT_NEAR(molesOf(after, kWater), 0.0, 1e-9);
  EXPECT_NEAR(molesOf(receiver->getLastContentsAtEnd(), kWater), 5.0, 1e-9);
  const Stream* distillate = nullptr;
  for (const Stream* s : op->getStreams())
    if (s->getDescription().rfind("Distillate", 0) == 0) distillate = s;
  ASSERT_NE(distillate, nullptr);
  EXPECT_EQ(distillate->getDescription(), "Distillate stream from V-1104 to V-901.");
  EXPECT_NEAR(distillate->getTotalMoles(), 5.0, 1e-9);
  // No empty stream joins the results.
  for (const Stream* s : op->getStreams()) EXPECT_GT(s->getTotalMoles(), 0.0) << s->getDescription();
  // The kept utility is the steam the pot was heated with, never the condenser's.
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  EXPECT_EQ(op->getHeatingUtility()->getName(), "Steam");

  ASSERT_TRUE(op->writeOperationDetails());
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE Type = 'Reaction Text' AND OperationID = " +
                               std::to_string(kReactDistillOp)),
            getReactionDataSetText(test::kExothermSet));
  EXPECT_FALSE(getReactionDataSetText(test::kExothermSet).empty());
}

TEST_F(BatchReactDistillTest, TheDataAreValidWithAReactorAndADataSetOrTwoYieldComponents) {
  struct Case {
    const char* name;
    long reactor;
    long dataSet;  // -1: a row holding 0; 0: no row
    int yieldComponents;
    bool valid;
  };
  const Case cases[] = {{"no reactor", 0, test::kExothermSet, 0, false},
                        {"data set 0, one yield component", kReactor, -1, 1, false},
                        {"data set 0, two yield components", kReactor, -1, 2, true},
                        {"no data set row", kReactor, 0, 0, true},
                        {"a data set", kReactor, test::kExothermSet, 0, true}};
  long op = kReactDistillOp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++op;
    const long group = fixture.addGroup(op, 200046);
    if (c.reactor) fixture.addId(group, 100094, c.reactor);
    if (c.dataSet) fixture.addId(group, 100057, c.dataSet < 0 ? 0 : c.dataSet);
    if (c.yieldComponents) {
      const long yields = fixture.addGroup(op, 200015);
      for (int i = 1; i <= c.yieldComponents; ++i) {
        fixture.addId(yields, 100041, i == 1 ? kX : kY, i);
        fixture.addText(yields, 100050, "Liquid1", i);
        fixture.addValue(yields, 100082, 1.0 / c.yieldComponents, "", i);
      }
    }
    fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 1.0}}, 300.0));
    auto distil = fixture.make<BatchReactDistill>(op, 52, 0, "Reactive distillation");
    EXPECT_EQ(distil->isDataValid(), c.valid);
    const std::string before = fixture.sequenceText();
    EXPECT_EQ(distil->simulate(1), 0);
    const std::string written = fixture.sequenceText().substr(before.size());
    EXPECT_EQ(written.find("...invalid data\r\n") != std::string::npos, !c.valid) << written;
    if (!c.valid) {
      EXPECT_TRUE(distil->getStreams().isEmpty());
    }
  }
}

TEST_F(BatchReactDistillTest, ScalingDoublesTheChargesAndTheDistilledAmountOnly) {
  mainGroup(kReactor, test::kExothermSet);
  const long amounts = fixture.addGroup(kReactDistillOp, 200096);
  fixture.addId(amounts, 100041, kWater);
  fixture.addValue(amounts, 100235, 1.0);
  fixture.addValue(amounts, 100004, 3.0, "kmole");
  fixture.addText(amounts, 100234, "Overhead");
  fixture.addCharge(kReactDistillOp, kWater, 18.0, "kg", 300001);
  auto op = make();
  ASSERT_EQ(op->getChargeCount(), 1);
  const double charged = op->getCharges()[0].getAmount();
  const double amount = op->getAmountToDistil();
  EXPECT_EQ(amount, 3.0);
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * charged);
  EXPECT_EQ(op->getAmountToDistil(), 6.0);
  EXPECT_DOUBLE_EQ(op->getDistillationTime(), 3600.0);
  EXPECT_EQ(op->getRefluxRatio(), 2.0);
}

TEST_F(BatchReactDistillTest, ASecondBatchHeatsWithTheUtilityTheFirstChose) {
  // No heating utility given: the first run chooses one, the second is handed it.
  mainGroup(kReactor, test::kExothermSet);
  waterOverhead();
  bottoms(360.0);
  pot();
  auto op = make();
  ASSERT_EQ(op->getHeatingUtility(), nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000596));
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  const std::string chosen = op->getHeatingUtility()->getName();

  const long searched = countOf(op->getMessageIDs(), 10000596);
  const long sized = countOf(op->getMessageIDs(), 10000021);
  pot();
  ASSERT_EQ(op->simulate(2), 0);
  // Handed over as the specified utility: no search, its flow set from the duty.
  EXPECT_EQ(countOf(op->getMessageIDs(), 10000596), searched);
  EXPECT_EQ(countOf(op->getMessageIDs(), 10000021), sized + 1);
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  EXPECT_EQ(op->getHeatingUtility()->getName(), chosen);

  // Reading the data again restores what the parameters say: none.
  op->readData(nullptr);
  EXPECT_EQ(op->getHeatingUtility(), nullptr);
}

TEST_F(BatchReactDistillTest, AGroupRemovedIsForgottenWhenTheDataAreReadAgain) {
  mainGroup(kReactor, test::kExothermSet);
  waterOverhead();
  bottoms(360.0);
  const long heating = steam();
  const long transfer = toReceiver();
  auto op = make();
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  removeGroup(heating);
  removeGroup(transfer);
  op->readData(nullptr);
  EXPECT_EQ(op->getHeatingUtility(), nullptr);
  pot();
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  ASSERT_EQ(op->simulate(1), 0);
  // No receiver: the distillate goes nowhere, and the receiver holds nothing.
  bool found = false;
  for (const Stream* s : op->getStreams())
    if (s->getDescription().rfind("Distillate", 0) == 0) {
      found = true;
      EXPECT_EQ(s->getToUnit(), nullptr);
      EXPECT_EQ(s->getDescription(), "Distillate stream from V-1104.");
    }
  EXPECT_TRUE(found);
  EXPECT_NEAR(molesOf(receiver->getLastContentsAtEnd(), kWater), 0.0, 1e-12);
}

TEST_F(BatchReactDistillTest, ThroughTheExchangerItPlotsItsProfilesAndMovesThemWithTheRun) {
  // Heated through an external exchanger on steam from 300 K: a temperature profile and a
  // utility-flow profile, written as plots 1 and 2 of the reactor.
  mainGroup(kReactor, test::kExothermSet);
  waterOverhead();
  steam();
  bottoms(360.0);
  const long exchanger = fixture.addGroup(kReactDistillOp, 200056);
  fixture.addUnitOfClass(702, "HX-702", "Heat Exchanger");
  fixture.addId(exchanger, 100023, 702);
  fixture.addValue(exchanger, 100113, 0.002, "Cubic m/s");
  fixture.addText(exchanger, 100114, "CoCurrent");
  fixture.vessel(kReactor, test::makeContents({{LIQUID1, kX, 10.0}, {LIQUID1, kWater, 5.0}}, 300.0));
  auto op = make(92);
  ASSERT_EQ(op->simulate(1), 0);
  const Array<double> profile = op->getTimeProfile();
  ASSERT_GT(profile.getCount(), 1);
  EXPECT_EQ(op->getTemperatureProfile().getCount(), profile.getCount());
  EXPECT_EQ(op->getUtilityFlowProfile().getCount(), profile.getCount());
  ASSERT_NE(op->getHeatingUtility(), nullptr);

  ASSERT_TRUE(op->writeOperationDetails());
  const std::string plots = "SELECT GROUP_CONCAT(PlotTypeID || ':' || EquipmentID) FROM (SELECT * FROM PlotTable "
                            "WHERE OperationID = " + std::to_string(kReactDistillOp) + " ORDER BY PlotTypeID)";
  EXPECT_EQ(fixture.resultText(plots), "1:" + std::to_string(kReactor) + ",2:" + std::to_string(kReactor));
  // One point per profile point on each curve.
  EXPECT_EQ(fixture.resultText("SELECT COUNT(*) FROM xyTable"), std::to_string(2 * profile.getCount()));

  // Moved later: the profile ends at the new time, its spacing and values kept.
  const double target = op->getEndTime() + 5000.0;
  const Array<double> temperatures = op->getTemperatureProfile();
  op->moveToTime(target, 1);
  const Array<double>& moved = op->getTimeProfile();
  ASSERT_EQ(moved.getCount(), profile.getCount());
  EXPECT_EQ(moved[moved.getCount() - 1], target);
  for (int i = 1; i < moved.getCount(); ++i) EXPECT_NEAR(moved[i] - moved[i - 1], profile[i] - profile[i - 1], 1e-9);
  for (int i = 0; i < moved.getCount(); ++i) EXPECT_EQ(op->getTemperatureProfile()[i], temperatures[i]);
}

TEST_F(BatchReactDistillTest, TheEngineBuildsTypeFiftyTwo) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(52);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kReactDistillOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchReactDistill*>(op.get()), nullptr);
}

// --- The heat of reaction in the bottoms duty ---

class ReactiveDistillationHeatTest : public ::testing::Test {
 protected:
  // A 2, B 1 and 6 kmol of water at 350 K, which is also Tf: no sensible heat, the water
  // overhead at R = 1 over an hour.
  std::unique_ptr<BatchReactDistillModel> model() {
    Contents pot = test::makeContents(
        {{LIQUID1, test::kShortcutA, 2.0}, {LIQUID1, test::kShortcutB, 1.0}, {LIQUID1, kWater, 6.0}}, 350.0);
    pot.setEquipmentUnit(fixture.vessel(kReactor));
    auto m = std::make_unique<BatchReactDistillModel>(pot);
    m->setComponentSplits(test::componentsOf({kWater}), test::arrayOf({100.0}),
                          test::arrayOf<std::string>({"Overhead"}));
    m->setBottomsTemperature(350.0);
    m->setRefluxRatio(1.0);
    m->setDistillationTime(3600.0);
    return m;
  }
  static void runBalanced(BatchReactDistillModel& m) {
    EXPECT_EQ(m.runVariant(52), 0);
    test::expectReactMassBalance(m);
  }

  test::ReactFixture fixture;
};

TEST_F(ReactiveDistillationHeatTest, TheReactionHeatEntersTheBottomsDutyAndAYieldReactionsAlone) {
  auto none = model();
  runBalanced(*none);
  EXPECT_EQ(none->getHeatOfReaction(), 0.0);

  // A + B -> C of -5e7 J/kmol: B limits at extent 1.
  auto reacted = model();
  Array<Reaction> shortcut;
  shortcut.add(test::readReactionSet(5)[0]);
  reacted->setReactions(shortcut);
  runBalanced(*reacted);
  EXPECT_NEAR(reacted->getHeatOfReaction(), -5e7, 1e-9 * 5e7);
  EXPECT_NEAR(reacted->getBottomsDuty(), none->getBottomsDuty() - 5e7, 1e-9 * none->getBottomsDuty());

  // A yield reaction too: the A left (1 kmol, 50 kg) becomes C at -2e6 J/kg of A; only its
  // -1e8 J enters.
  auto both = model();
  both->setReactions(shortcut);
  both->setYieldReaction(test::componentsOf({test::kShortcutA, test::kShortcutC}),
                         test::arrayOf<std::string>({"Liquid1", "Liquid1"}), test::arrayOf({0.0, 1.0}));
  both->setKeyComponent(PureComponent(test::kShortcutA));
  both->setKeyComponentPhase("Liquid1");
  both->setHeatOfReactionPerMass(-2e6);
  runBalanced(*both);
  EXPECT_NEAR(both->getHeatOfReaction(), -1e8, 1e-9 * 1e8);
  EXPECT_NEAR(both->getBottomsDuty(), none->getBottomsDuty() - 1e8, 1e-9 * none->getBottomsDuty());
  const Contents& pot = (*both->getContentsStates())[1];
  EXPECT_NEAR(pot.getComponentMoles(PureComponent(test::kShortcutA)), 0.0, 1e-12);
  EXPECT_NEAR(pot.getComponentMoles(PureComponent(test::kShortcutC)), 130.0 / 80.0, 1e-9);
}

}  // namespace
}  // namespace bw
