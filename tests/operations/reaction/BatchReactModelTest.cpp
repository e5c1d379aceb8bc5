// The react model on its own: the shortcut's reaction time, the energy balance by heat
// mode, and the heat-transfer time bases through a jacket and an external exchanger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/reaction/BatchReactModel.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw {
namespace {

using test::kProductY;
using test::kReactantX;

constexpr double kT0 = 298.15;
constexpr double kCp = 150000.0;  // J/(kmol K) of X and Y

int countOf(const Model& model, long code) {
  const std::vector<long> codes = test::messageCodes(model);
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

std::string basisOf(const Model& model, const std::string& description) {
  const int row = test::findResultRow(model, description);
  return row < 0 ? std::string() : (*model.getResultBases())[row];
}

double valueOf(const Model& model, const std::string& description) {
  const int row = test::findResultRow(model, description);
  return row < 0 ? 1e35 : (*model.getResultValues())[row];
}

const Contents& finalState(const Model& model) { return (*model.getContentsStates())[1]; }

bool isFeed(const Stream& stream) { return stream.getDescription().rfind("Feed stream", 0) == 0; }

class BatchReactModelTest : public ::testing::Test {
 protected:
  // kmol of X as liquid at t, held by the 5 m2 vessel.
  Contents held(double kmol, double t = kT0) {
    Contents contents = test::makeContents({{LIQUID1, kReactantX, kmol}}, t);
    contents.setEquipmentUnit(vessel.get());
    return contents;
  }

  // kmol of a material at t from inventory over the charge time (s; 1e35 for none).
  static ChargeSpec charge(long materialID, double kmol, double chargeTime, double t = kT0) {
    Material material;
    material.createFromMaterialID(materialID);
    material.setTemperature(t);
    ChargeSpec spec;
    spec.setMaterial(material);
    spec.setAmount(kmol);
    if (chargeTime != 1e35) spec.setChargeTime(chargeTime);
    return spec;
  }

  static Array<Reaction> exotherm() { return test::readReactionSet(test::kExothermSet); }

  // Cooling water from 293.15 to 303.15 K whose flow the model works out (option code 1).
  static Utility coolingWater() { return Utility(30001, 1, 1e35, "", 293.15, 303.15, 1e35, 1e35); }

  test::ReactFixture fixture;
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
};

TEST_F(BatchReactModelTest, TheShortcutTimeComesFromTheGivenTimeTheFeedsOrTheDefault) {
  struct Case {
    const char* name;
    double given;     // s; 0 not given
    double feedTime;  // s; 0 no charge
    double duration;  // s; 0: the default
    long message;     // 0 none
  };
  const Case cases[] = {
      {"nothing given", 0.0, 0.0, 0.0, 10000129},
      {"feeds alone", 0.0, 600.0, 600.0, 0},
      {"feeds longer by more than 1e-9 s", 1800.0, 3600.0, 3600.0, 10000006},
      {"feeds longer by less", 3600.0 - 5e-10, 3600.0, 3600.0 - 5e-10, 0},
      {"given time longer", 7200.0, 600.0, 7200.0, 0},
  };
  for (const Case& c : cases) {
    BatchReactModel model;
    model.setContents(held(5.0));
    model.setReactionTime(c.given);
    if (c.feedTime > 0.0) {
      Array<ChargeSpec> charges;
      charges.add(charge(kReactantX, 1.0, c.feedTime));
      model.setChargeList(charges);
    }
    model.setHeatMode("none");
    EXPECT_EQ(model.run(), 0) << c.name;
    const double expected = c.duration > 0.0 ? c.duration : test::ReactFixture::defaultValue(31);
    EXPECT_EQ(model.getDuration(), expected) << c.name;
    EXPECT_EQ(finalState(model).getTime(), expected) << c.name;
    for (long code : {10000129L, 10000006L}) EXPECT_EQ(countOf(model, code), code == c.message ? 1 : 0) << c.name;
    EXPECT_EQ(basisOf(model, "Reaction Time"), c.message == 10000129 ? "Default" : "") << c.name;
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, TheHeatModeDecidesTheEnergyBalance) {
  // 10 kmol of X, 1 kmol of it reacting at -60 MJ/kmol: n cp = 1.5 MJ/K, so 40 K adiabatic.
  struct Case {
    const char* mode;
    double finalTemperature;  // K; 1e35 not given
    double endTemperature;
    double overallEnergy;  // J
    int utilities;
  };
  const Case cases[] = {
      {"Adiabatic", 1e35, kT0 + 40.0, 0.0, 0},
      {"isothermal", kT0, kT0, -6.0e7, 1},
      {"Isothermal", kT0 + 40.0, kT0 + 40.0, 0.0, 0},
      {"Hold", kT0 + 40.0, kT0, 0.0, 0},
  };
  for (const Case& c : cases) {
    BatchReactModel model;
    model.setContents(held(10.0));
    model.setReactions(exotherm());
    model.setHeatMode(c.mode);
    model.setFinalTemperature(c.finalTemperature);
    model.setReactionTime(3600.0);
    model.run();
    const Contents& end = finalState(model);
    EXPECT_NEAR(end.getComponentMoles(PureComponent(kProductY)), 1.0, 1e-12) << c.mode;
    EXPECT_NEAR(end.getTemperature(), c.endTemperature, 1e-6) << c.mode;
    EXPECT_NEAR(model.getOverallEnergy(), c.overallEnergy, 1e-3) << c.mode;
    EXPECT_NEAR(valueOf(model, "Reaction Heat"), -6.0e7, 1e-3) << c.mode;
    EXPECT_EQ(test::findResultRow(model, "Overall Energy") >= 0, c.overallEnergy != 0.0) << c.mode;
    ASSERT_EQ(model.getUtilities()->getCount(), c.utilities) << c.mode;
    if (c.utilities == 1) {
      const Utility& cooling = (*model.getUtilities())[0];
      EXPECT_EQ(cooling.getServiceType(), 1) << c.mode;
      EXPECT_DOUBLE_EQ(cooling.getHeatDuty(), -6.0e7) << c.mode;
    }
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, AnAdiabaticHeatNoTemperatureHoldsIsAnError) {
  // The 40 K the exotherm gives would take contents at 99980 K beyond 100000 K.
  test::MessageCapture capture;  // the material library's own report
  BatchReactModel model;
  model.setContents(held(10.0, 99980.0));
  model.setReactions(exotherm());
  model.setHeatMode("Adiabatic");
  model.setReactionTime(3600.0);
  EXPECT_EQ(model.run(), 0);
  EXPECT_EQ(countOf(model, 10000945), 1);
  EXPECT_NEAR(finalState(model).getComponentMoles(PureComponent(kProductY)), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(finalState(model).getTemperature(), 99980.0);
  test::expectReactMassBalance(model);
}

TEST_F(BatchReactModelTest, WithoutReactionsThereIsNoHeatOfReaction) {
  BatchReactModel model;
  model.setContents(held(10.0));
  model.setHeatMode("Adiabatic");
  model.run();
  EXPECT_EQ(test::findResultRow(model, "Reaction Heat"), -1);
  EXPECT_DOUBLE_EQ(finalState(model).getTemperature(), kT0);
}

TEST_F(BatchReactModelTest, AtItsTemperatureTheJacketTimeIsTheDutyOverUATimesTheLogMeanDifference) {
  // 25/3 kmol of X at 323.15 K: 10 % reacts, Q = -50 MJ, through the 5 m2 bottom with
  // cooling water from 293.15 to 303.15 K, Ul = 500 W/(m2 K).
  const double tf = 323.15;
  BatchReactModel model;
  model.setContents(held(25.0 / 3.0, tf));
  model.setReactions(exotherm());
  model.setFinalTemperature(tf);
  model.setUtility(coolingWater());
  model.setLiquidServiceU(500.0);
  model.setCondensingServiceU(1000.0);
  EXPECT_EQ(model.runVariant(94), 0);
  const double lmtd = logMeanTemperatureDifference(293.15, tf, 303.15, tf);
  EXPECT_NEAR(lmtd, -24.663, 1e-3);
  EXPECT_NEAR(model.getOverallEnergy(), -5.0e7, 1e-3);
  EXPECT_NEAR(model.getHeatTransferArea(), 5.0, 1e-9);
  EXPECT_NEAR(model.getDuration(), -5.0e7 / (500.0 * model.getHeatTransferArea() * lmtd), 1e-9);
  EXPECT_NEAR(model.getDuration(), 810.93, 0.01);
  // The water's flow carries the duty over that time; no heating sub-model ran.
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  const Utility& water = (*model.getUtilities())[0];
  EXPECT_NEAR(water.getHeatRate() * model.getDuration(), 5.0e7, 1e-9 * 5.0e7);
  EXPECT_DOUBLE_EQ(water.getEndTime() - water.getStartTime(), model.getDuration());
  EXPECT_EQ(water.getSupplyStream()->getToUnit(), vessel.get());
  EXPECT_TRUE(model.getProfiles().time.isEmpty());
  EXPECT_EQ(basisOf(model, "Heat Transfer Coefficient - Liquid"), "Defined");
  EXPECT_DOUBLE_EQ(finalState(model).getTemperature(), tf);
  test::expectReactMassBalance(model);
}

TEST_F(BatchReactModelTest, ACondensingMediumThatCannotCarryTheDutyLowersItsCoefficient) {
  // Q = +30 MJ at 363.15 K; steam at 423.15 K through 5 m2 at Uc = 1000 W/(m2 K) would take
  // Q / (Uc A dT) = 100 s. Sized over 50 s its flow can; over 150 s it cannot, and Uc falls
  // to what the flow condenses.
  const double tf = 363.15;
  struct Case {
    double given;
    double duration;
    double condensingU;
  };
  for (const Case& c : {Case{50.0, 100.0, 1000.0}, Case{150.0, 150.0, 1000.0 * 100.0 / 150.0}}) {
    BatchReactModel model;
    model.setContents(held(5.0, tf));
    model.setReactions(test::readReactionSet(test::kEndothermSet));
    model.setFinalTemperature(tf);
    model.setReactionTime(c.given);
    model.setUtility(Utility(30003));
    model.setLiquidServiceU(500.0);
    model.setCondensingServiceU(1000.0);
    model.runVariant(94);
    EXPECT_NEAR(model.getOverallEnergy(), 3.0e7, 1e-3) << c.given;
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-9) << c.given;
    EXPECT_NEAR(model.getCondensingServiceU(), c.condensingU, 1e-9) << c.given;
    ASSERT_EQ(model.getUtilities()->getCount(), 1) << c.given;
    const Utility& steam = (*model.getUtilities())[0];
    EXPECT_EQ(steam.getServiceType(), 2) << c.given;
    // The booked flow condenses the duty over the time.
    EXPECT_NEAR(steam.getMolarFlowRate() * steam.getLatentHeat() * c.duration, 3.0e7, 1e-9 * 3.0e7) << c.given;
    EXPECT_GE(countOf(model, 10000083), 1) << c.given;
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, TheTimeBasesFallBackToTheShortcut) {
  struct Case {
    const char* name;
    int variant;
    const char* mode;
    bool reactions;
    long message;
  };
  const Case cases[] = {
      {"adiabatic through the jacket", 94, "Adiabatic", true, 10000435},
      {"adiabatic through an exchanger", 95, "adiabatic", true, 10000435},
      {"isothermal without a duty", 94, "Isothermal", false, 10000434},
      {"isothermal without a duty, exchanger", 95, "Isothermal", false, 10000434},
  };
  for (const Case& c : cases) {
    BatchReactModel model;
    model.setContents(held(10.0));
    if (c.reactions) model.setReactions(exotherm());
    model.setHeatMode(c.mode);
    model.setReactionTime(600.0);
    model.runVariant(c.variant);
    EXPECT_EQ(countOf(model, c.message), 1) << c.name;
    // The shortcut's result: reacted once, at the given time.
    EXPECT_EQ(model.getDuration(), 600.0) << c.name;
    EXPECT_NEAR(finalState(model).getComponentMoles(PureComponent(kProductY)), c.reactions ? 1.0 : 0.0, 1e-12)
        << c.name;
    // What the attempt did is undone: no message twice.
    const std::vector<long> codes = test::messageCodes(model);
    for (long code : codes) EXPECT_EQ(countOf(model, code), 1) << c.name << ": " << code;
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, WithoutLiquidTheFeedsAreChargedOnceByTheShortcut) {
  // A gas held and a gas charged without a time: nothing for the jacket to heat.
  Contents gas = test::makeContents({{VAPOR, test::kShortcutE, 0.1}}, kT0);
  gas.setEquipmentUnit(vessel.get());
  BatchReactModel model;
  model.setContents(gas);
  Array<ChargeSpec> charges;
  charges.add(charge(test::kShortcutE, 0.2, 1e35));
  model.setChargeList(charges);
  model.runVariant(94);
  EXPECT_EQ(countOf(model, 10000444), 1);
  int feeds = 0;
  for (const Stream& stream : *model.getStreams())
    if (isFeed(stream)) ++feeds;
  EXPECT_EQ(feeds, 1);
  // What the attempt did is undone: no message twice.
  for (long code : test::messageCodes(model)) EXPECT_EQ(countOf(model, code), 1) << code;
  EXPECT_NEAR(finalState(model).getComponentMoles(PureComponent(test::kShortcutE)), 0.3, 1e-12);
  test::expectReactMassBalance(model);
}

TEST_F(BatchReactModelTest, MissingCoefficientsAndFlowTakeTheirDefaults) {
  const double tf = 323.15;
  BatchReactModel jacket;
  jacket.setContents(held(25.0 / 3.0, tf));
  jacket.setReactions(exotherm());
  jacket.setFinalTemperature(tf);
  jacket.runVariant(94);
  EXPECT_EQ(countOf(jacket, 10000089), 1);
  EXPECT_EQ(countOf(jacket, 10000088), 1);
  EXPECT_EQ(basisOf(jacket, "Heat Transfer Coefficient - Liquid"), "Default");
  EXPECT_EQ(basisOf(jacket, "Heat Transfer Coefficient - Vapor"), "Default");
  EXPECT_DOUBLE_EQ(jacket.getLiquidServiceU(), test::ReactFixture::defaultValue(66));
  EXPECT_DOUBLE_EQ(jacket.getCondensingServiceU(), test::ReactFixture::defaultValue(67));

  const auto exchanger = test::makeFiveSquareMetreExchanger();
  struct Case {
    double flow;  // in the unit below; 0 not given
    const char* basis;
  };
  for (const Case& c : {Case{0.0, "Default"}, Case{18.0, "Defined"}}) {
    BatchReactModel model;
    model.setContents(held(10.0));
    model.setReactions(exotherm());
    model.setFinalTemperature(kT0 + 10.0);
    model.setUtility(Utility(30003));
    model.setLiquidServiceU(500.0);
    model.setCondensingServiceU(1000.0);
    model.setHeatExchangerUnit(exchanger.get());
    model.setCirculationFlow(c.flow, "Cubic m/h");
    model.setFlowArrangement("CounterCurrent");
    model.runVariant(95);
    const double density = 8.0;  // kmol/m3 of X and Y
    const double volumeFlow = c.flow == 0.0 ? test::ReactFixture::defaultValue(36) : c.flow / 3600.0;
    EXPECT_EQ(countOf(model, 10000090), c.flow == 0.0 ? 1 : 0) << c.basis;
    EXPECT_EQ(basisOf(model, "Volumetric Flowrate through Heat Exchanger"), c.basis);
    EXPECT_NEAR(valueOf(model, "Volumetric Flowrate through Heat Exchanger"), volumeFlow, 1e-12) << c.basis;
    EXPECT_NEAR(model.getCirculationRate(), volumeFlow * density, 1e-12) << c.basis;
    EXPECT_GT(model.getDuration(), 0.0) << c.basis;
    EXPECT_FALSE(model.getProfiles().utilityFlow.isEmpty()) << c.basis;
    EXPECT_NEAR(finalState(model).getTemperature(), kT0 + 10.0, 1e-9) << c.basis;
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, FeedsSpreadOverTheHeatTransferTimeOrStretchIt) {
  // At 323.15 K the jacket takes 810.93 s for 25/3 kmol; two charges of X at that
  // temperature, 100 s or 2000 s each.
  const double tf = 323.15;
  struct Case {
    bool spread;
    double chargeTime;
  };
  for (const Case& c : {Case{true, 100.0}, Case{false, 2000.0}, Case{false, 100.0}}) {
    BatchReactModel model;
    model.setContents(held(25.0 / 3.0 - 2.0, tf));
    Array<ChargeSpec> charges;
    charges.add(charge(kReactantX, 1.0, c.chargeTime, tf));
    charges.add(charge(kReactantX, 1.0, c.chargeTime, tf));
    model.setChargeList(charges);
    model.setReactions(exotherm());
    model.setFinalTemperature(tf);
    model.setUtility(coolingWater());
    model.setLiquidServiceU(500.0);
    model.setSpreadFeeds(c.spread);
    model.runVariant(94);
    const double heatTime = -5.0e7 / (500.0 * 5.0 * logMeanTemperatureDifference(293.15, tf, 303.15, tf));
    const std::string name = std::string(c.spread ? "spread " : "") + std::to_string(c.chargeTime);
    EXPECT_EQ(countOf(model, 10000533), c.spread ? 1 : 0) << name;
    const double expected = c.chargeTime > heatTime ? c.chargeTime : heatTime;
    EXPECT_NEAR(model.getDuration(), expected, 1e-6) << name;
    int feeds = 0;
    for (const Stream& stream : *model.getStreams()) {
      if (!isFeed(stream)) continue;
      ++feeds;
      EXPECT_NEAR(stream.getTotalMoles(), 1.0, 1e-12) << name;
      EXPECT_NEAR(stream.getEndTime(), c.spread ? heatTime : c.chargeTime, 1e-6) << name;
    }
    EXPECT_EQ(feeds, 2) << name;
    // The water carries the duty whatever the time.
    const Utility& water = (*model.getUtilities())[model.getUtilities()->getCount() - 1];
    EXPECT_NEAR(water.getHeatRate() * model.getDuration(), 5.0e7, 1e-9 * 5.0e7) << name;
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, AZeroOrNegativeTimeIsNeverTaken) {
  // No utility to choose from but the one specified. At 303.15 K cooling water specified at
  // that very temperature has a log-mean difference of 0; a medium hotter than the vessel for
  // a duty that needs cooling gives a negative time. Either way the time stays what it was,
  // and feeds spread over no time keep theirs.
  const double tf = 303.15;
  struct Case {
    const char* name;
    Utility utility;
    double given;  // s
  };
  const Case cases[] = {
      {"no temperature difference", Utility(30001, 1, 1e35, "", tf, tf + 10.0, 1e35, 1e35), 0.0},
      {"no temperature difference, a time given", Utility(30001, 1, 1e35, "", tf, tf + 10.0, 1e35, 1e35), 600.0},
      {"a hotter medium for a cooling duty", Utility(30001, 1, 1e35, "", tf + 40.0, tf + 30.0, 1e35, 1e35), 0.0},
  };
  for (const Case& c : cases) {
    Array<Utility> kept = getAvailableUtilityList();
    getAvailableUtilityList().removeAll();
    BatchReactModel model;
    model.setContents(held(25.0 / 3.0 - 1.0, tf));
    Array<ChargeSpec> charges;
    charges.add(charge(kReactantX, 1.0, 100.0, tf));
    model.setChargeList(charges);
    model.setReactions(exotherm());
    model.setFinalTemperature(tf);
    model.setReactionTime(c.given);
    model.setUtility(c.utility);
    model.setLiquidServiceU(500.0);
    model.setSpreadFeeds(true);
    model.runVariant(94);
    getAvailableUtilityList() = kept;
    EXPECT_EQ(model.getDuration(), c.given) << c.name;
    EXPECT_EQ(countOf(model, 10000533), c.given > 0.0 ? 1 : 0) << c.name;
    for (const Stream& stream : *model.getStreams()) {
      if (!isFeed(stream)) continue;
      EXPECT_NEAR(stream.getTotalMoles(), 1.0, 1e-12) << c.name;
      EXPECT_NEAR(stream.getEndTime(), c.given > 0.0 ? c.given : 100.0, 1e-9) << c.name;
    }
    for (const Utility& utility : *model.getUtilities()) {
      EXPECT_TRUE(std::isfinite(utility.getMolarFlowRate())) << c.name;
      EXPECT_TRUE(std::isfinite(utility.getEndTime())) << c.name;
    }
    test::expectReactMassBalance(model);
  }
}

TEST_F(BatchReactModelTest, ASpreadFeedThatStartsLateKeepsItsMoles) {
  // Water charged 50 s after the start, as the step database gives it, spread over the time
  // the jacket takes to bring the vessel back to 323.15 K.
  const long group = fixture.addCharge(90, 11450, 18.0, "kg", 300001);
  fixture.addValue(group, 100145, 50.0, "s");
  test::TestBatchOperation op(90, "React", &fixture.unitProcedure);
  op.readCommonData();
  const Array<ChargeSpec> charges = op.readChargeList();
  ASSERT_EQ(charges.getCount(), 1);
  const double tf = 323.15;
  BatchReactModel model;
  model.setContents(held(25.0 / 3.0, tf));
  model.setChargeList(charges);
  model.setReactions(exotherm());
  model.setFinalTemperature(tf);
  model.setUtility(coolingWater());
  model.setLiquidServiceU(500.0);
  model.setCondensingServiceU(1000.0);
  model.setSpreadFeeds(true);
  model.runVariant(94);
  ASSERT_GT(model.getDuration(), 50.0);
  EXPECT_EQ(countOf(model, 10000533), 1);
  int feeds = 0;
  for (const Stream& stream : *model.getStreams()) {
    if (!isFeed(stream)) continue;
    ++feeds;
    EXPECT_NEAR(stream.getStartTime(), 50.0, 1e-9);
    EXPECT_NEAR(stream.getEndTime(), model.getDuration(), 1e-9);
    EXPECT_NEAR(stream.getTotalMoles() * stream.getMolecularWeight(), 18.0, 1e-9 * 18.0);
  }
  EXPECT_EQ(feeds, 1);
  test::expectReactMassBalance(model);
}

}  // namespace
}  // namespace bw
