// The yield-react and fermentation models on their own: the yield reaction, the time, the
// energy balance by heat mode with its utility, and the fermentation's gas exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/reaction/BatchFermentModel.h"
#include "operations/reaction/BatchYieldReactModel.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::kCarbonDioxideID;
using test::kGlucoseID;
using test::kOxygenID;
using test::kReactantX;
using test::kShortcutA;
using test::kShortcutB;
using test::kWaterID;

// Default temperature, in K, of both the held contents and the feeds, so a charge made with the
// defaults enters at the temperature of the vessel.
constexpr double kT0 = 298.15;

double molecularWeight(long id) { return PureComponent(id).getMolecularWeight(); }

// Index 1 is the state after the step, so call this after run(). The reference points into the
// model's own list and must not outlive the model.
const Contents& finalState(const Model& model) { return (*model.getContentsStates())[1]; }

// Returns kg, as kmol times kg/kmol, for one phase. The same component in another phase is not
// counted.
double massIn(const Contents& contents, PHASE phase, long id) {
  return contents.getComponentMolesInPhase(phase, PureComponent(id)) * molecularWeight(id);
}

// T is deduced from the braces. Text lists have to name std::string, because bare literals would
// deduce const char* and give an array of another type.
template <class T>
Array<T> listOf(std::initializer_list<T> values) {
  Array<T> list;
  for (const T& value : values) list.add(value);
  return list;
}

// Shared by the yield-react and fermentation tests. It lets them state amounts in kg, which is how
// yield fractions work, while the contents are built in kmol.
class BatchYieldReactModelTest : public ::testing::Test {
 protected:
  // Amounts in kg at t, held by the 5 m2 vessel.
  Contents held(const std::vector<test::PhaseAmount>& kilograms, double t = kT0) {
    // The copy's kmol field still holds kilograms here; the loop below divides each entry by its
    // molecular weight before the contents are made.
    std::vector<test::PhaseAmount> kmol = kilograms;
    for (test::PhaseAmount& amount : kmol) amount.kmol /= molecularWeight(amount.componentID);
    Contents contents = test::makeContents(kmol, t);
    // A raw pointer to the unit the test class owns, so the contents must not be used after the
    // test object is gone.
    contents.setEquipmentUnit(vessel.get());
    return contents;
  }

  // The yields of the first acceptance case: A LIQUID1 0.2, B SOLID 0.8.
  static void yieldAToB(BatchYieldReactModel& model) {
    // The three lists are matched by position. The fractions share out the pooled mass of the
    // listed components: 10 kg of A and no B become 0.2 x 10 = 2 kg of A and 0.8 x 10 = 8 kg of B.
    // The phase text is matched whatever its case, since "Solid" lands in SOLID.
    model.setYieldComponents(listOf({PureComponent(kShortcutA), PureComponent(kShortcutB)}));
    model.setYieldPhases(listOf<std::string>({"LIQUID1", "Solid"}));
    model.setYieldFractions(listOf({0.2, 0.8}));
  }

  // kmol of a material at t from inventory over the charge time (s).
  static ChargeSpec charge(long materialID, double kmol, double chargeTime, double t = kT0) {
    Material material;
    material.createFromMaterialID(materialID);
    material.setTemperature(t);
    ChargeSpec spec;
    spec.setMaterial(material);
    spec.setAmount(kmol);
    spec.setChargeTime(chargeTime);
    return spec;
  }

  // Members are built in the order declared and destroyed in reverse, so the fixture is set up
  // before the vessel is made and is still there when the vessel goes.
  test::ReactFixture fixture;
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
};

// Water is not among the yield components, so its 5 kg must pass through unchanged and stay out of
// the mass the fractions share.
TEST_F(BatchYieldReactModelTest, TheListedMassIsSharedByTheYieldsAtTheTemperatureItHad) {
  BatchYieldReactModel model;
  model.setContents(held({{LIQUID1, kShortcutA, 10.0}, {LIQUID1, kWaterID, 5.0}}, 320.0));
  model.setReactionTime(600.0);
  model.setHeatMode("none");
  yieldAToB(model);
  EXPECT_EQ(model.run(), 0);
  const Contents& after = finalState(model);
  EXPECT_NEAR(massIn(after, LIQUID1, kShortcutA), 2.0, 1e-9);
  EXPECT_NEAR(massIn(after, SOLID, kShortcutB), 8.0, 1e-9);
  EXPECT_NEAR(massIn(after, LIQUID1, kWaterID), 5.0, 1e-9);
  EXPECT_DOUBLE_EQ(after.getTemperature(), 320.0);
  EXPECT_DOUBLE_EQ(after.getTime(), 600.0);
  // Another heat-mode text: no energy step.
  EXPECT_FALSE(test::hasMessageCode(model, 10000321));
  EXPECT_FALSE(test::hasMessageCode(model, 10000322));
  EXPECT_EQ(model.getOverallEnergy(), 0.0);
  test::expectReactMassBalance(model);

  // One listed component reacts nothing and makes no heat.
  BatchYieldReactModel single;
  // The one listed component, B, is not in the vessel, while A is named as the key component with
  // a heat of 1e6 J/kg. Since no A is converted, that heat must come to 0 and the adiabatic step
  // must leave 320 K alone.
  single.setContents(held({{LIQUID1, kShortcutA, 10.0}, {LIQUID1, kWaterID, 5.0}}, 320.0));
  single.setHeatMode("Adiabatic");
  single.setYieldComponents(listOf({PureComponent(kShortcutB)}));
  single.setYieldPhases(listOf<std::string>({"SOLID"}));
  single.setYieldFractions(listOf({1.0}));
  single.setKeyComponent(PureComponent(kShortcutA));
  single.setHeatOfReactionPerMass(1e6);
  single.run();
  EXPECT_NEAR(massIn(finalState(single), LIQUID1, kShortcutA), 10.0, 1e-12);
  EXPECT_EQ(single.getHeatOfReaction(), 0.0);
  EXPECT_DOUBLE_EQ(finalState(single).getTemperature(), 320.0);
  EXPECT_FALSE(test::lastRow(single, "Overall Heat Of Reaction"));
}

// Covers three sources of the duration: the given time, the operation default when it is 1e35, and
// the longest feed when that exceeds the given time. A feed of 3600 s against 1800 s gives 3600 s
// and message 10000006; 600 s against 7200 s changes nothing.
TEST_F(BatchYieldReactModelTest, TheTimeIsTheGivenOneTheDefaultOrTheLongerFeeds) {
  struct Case {
    const char* name;
    bool ferment;
    double given;     // s; 1e35 not given
    double feedTime;  // s; 0 no charge
    double duration;  // s; 0: the operation default
    long message;     // 0: none
    const char* defaultRow;
  };
  const Case cases[] = {
      {"yield react, nothing given", false, 1e35, 0.0, 0.0, 10000129, "Reaction Time"},
      {"fermentation, nothing given", true, 1e35, 0.0, 0.0, 0, "Fermentation Time"},
      {"feeds longer than the time", false, 1800.0, 3600.0, 3600.0, 10000006, ""},
      {"fermentation, feeds longer", true, 1800.0, 3600.0, 3600.0, 10000006, ""},
      {"time longer than the feeds", false, 7200.0, 600.0, 7200.0, 0, ""},
  };
  for (const Case& c : cases) {
    // Both kinds run through a pointer to the yield-react model, so the fermentation's own default
    // and row name have to be reached by overriding.
    std::unique_ptr<BatchYieldReactModel> model =
        c.ferment ? std::make_unique<BatchFermentModel>() : std::make_unique<BatchYieldReactModel>();
    model->setContents(held({{LIQUID1, kReactantX, 500.0}}));
    model->setReactionTime(c.given);
    model->setHeatMode("none");
    if (c.feedTime > 0.0) model->setChargeList(listOf({charge(kReactantX, 1.0, c.feedTime)}));
    model->run();
    // A duration of 0 in the table stands for the operation default, which is number 146 for the
    // fermentation and 31 for the plain yield react.
    const double expected =
        c.duration > 0.0 ? c.duration : test::ReactFixture::defaultValue(c.ferment ? 146 : 31);
    EXPECT_DOUBLE_EQ(model->getDuration(), expected) << c.name;
    EXPECT_DOUBLE_EQ(finalState(*model).getTime(), expected) << c.name;
    for (long code : {10000129L, 10000006L})
      EXPECT_EQ(test::hasMessageCode(*model, code), code == c.message) << c.name << " " << code;
    // The total count also catches codes the loop above does not look for, so a row with message 0
    // must give no message at all.
    EXPECT_EQ(model->getMessageCodes()->getCount(), c.message == 0 ? 0 : 1) << c.name;
    // Both labels are looked up in every case. An empty defaultRow equals neither, so a time that
    // was given or set by the feeds must not be reported as a default.
    for (const char* row : {"Reaction Time", "Fermentation Time"}) {
      const auto found = test::lastRow(*model, row);
      ASSERT_EQ(found.has_value(), std::string(row) == c.defaultRow) << c.name << " " << row;
      if (found) {
        EXPECT_EQ(found->basis, "Default") << c.name;
      }
    }
    // The charge reaches the vessel.
    EXPECT_NEAR(finalState(*model).getComponentMolesInPhase(LIQUID1, PureComponent(kReactantX)),
                500.0 / molecularWeight(kReactantX) + (c.feedTime > 0.0 ? 1.0 : 0.0), 1e-9)
        << c.name;
    test::expectReactMassBalance(*model);
  }
}

// The mode text is matched without regard to case, and a text that is neither mode skips the
// energy step. A positive heat of reaction is heat taken up: it cools an adiabatic vessel and adds
// to the duty of an isothermal one.
TEST_F(BatchYieldReactModelTest, TheHeatModeDecidesTheEnergyStep) {
  // 1000 kg of X (cp 150000 J/(kmol K)) with 10 kg of A; 8 kg of A turn into B, which
  // carries q = 1e6 J/kg of A converted: HR = 8e6 J.
  constexpr double kHeat = 8.0e6;
  struct Case {
    const char* mode;
    double finalTemperature;  // K; 1e35 not given
    bool react;
    long message;  // 0 none
    bool utility;
  };
  const Case cases[] = {
      {"Adiabatic", 1e35, true, 10000321, false},
      {"adiabatic", 1e35, false, 10000321, false},
      {"Isothermal", 330.0, true, 10000322, true},
      {"ISOTHERMAL", 1e35, false, 10000322, false},  // Q exactly 0
      {"Isothermic", 330.0, true, 0, false},
  };
  for (const Case& c : cases) {
    BatchYieldReactModel model;
    // The 1000 kg of X is a heat sink of about 1.5 MJ/K, so the 8e6 J of reaction heat moves the
    // adiabatic temperature by only some 5 K.
    model.setContents(held({{LIQUID1, kReactantX, 1000.0}, {LIQUID1, kShortcutA, 10.0}}, 310.0));
    model.setReactionTime(3600.0);
    model.setHeatMode(c.mode);
    model.setFinalTemperature(c.finalTemperature);
    // Without yields and a key component nothing converts, which leaves the energy step to be
    // tested with a reaction heat of 0.
    if (c.react) {
      yieldAToB(model);
      model.setKeyComponent(PureComponent(kShortcutA));
      model.setKeyComponentPhase("Liquid1");
      model.setHeatOfReactionPerMass(1e6);
    }
    model.run();
    const Contents& after = finalState(model);
    const double hr = c.react ? kHeat : 0.0;
    // n cp of the reacted liquid and solid (the vent adds head-space gas to the end state).
    const auto molesOf = [&](PHASE phase, long id) { return after.getComponentMolesInPhase(phase, PureComponent(id)); };
    // 1e5 J/(kmol K) is the heat capacity of both A and B. What is left of A and the B formed are
    // counted in their own phases.
    const double ncp = molesOf(LIQUID1, kReactantX) * 150000.0 +
                       (molesOf(LIQUID1, kShortcutA) + molesOf(SOLID, kShortcutB)) * 1e5;
    // Checked for every mode: the reaction heat is worked out even where the mode text is unknown
    // and no temperature follows from it.
    EXPECT_NEAR(model.getHeatOfReaction(), hr, 1e-6) << c.mode;
    for (long code : {10000321L, 10000322L})
      EXPECT_EQ(test::hasMessageCode(model, code), code == c.message) << c.mode << " " << code;
    const auto reactionRow = test::lastRow(model, "Overall Heat Of Reaction");
    const auto exchangeRow = test::lastRow(model, "Overall Energy Exchange");
    if (c.message == 10000321) {
      // dT = -HR / (n cp) over the reacted contents, all of constant heat capacity.
      EXPECT_NEAR(after.getTemperature() - 310.0, -hr / ncp, 1e-6) << c.mode;
      // The adiabatic result is written back as the model's final temperature, replacing the 1e35
      // it was given.
      EXPECT_DOUBLE_EQ(model.getFinalTemperature(), after.getTemperature()) << c.mode;
      EXPECT_EQ(reactionRow.has_value(), c.react) << c.mode;
      if (reactionRow) {
        EXPECT_EQ(reactionRow->basis, "Calculated");
      }
      EXPECT_FALSE(exchangeRow) << c.mode;
    } else if (c.message == 10000322) {
      // With no final temperature given, an isothermal step stays at the starting 310 K.
      const double t = c.finalTemperature == 1e35 ? 310.0 : c.finalTemperature;
      EXPECT_DOUBLE_EQ(after.getTemperature(), t) << c.mode;
      // Sensible heat plus reaction heat: at 330 K about 1.5e6 x 20 + 8e6 = 3.8e7 J, to be
      // supplied by the utility.
      const double q = ncp * (t - 310.0) + hr;
      EXPECT_NEAR(model.getOverallEnergy(), q, 1e-6) << c.mode;
      // The exact comparison is deliberate: with no temperature change and no reaction both terms
      // are exactly 0, and then there must be neither a row nor a utility.
      EXPECT_EQ(exchangeRow.has_value(), q != 0.0) << c.mode;
      EXPECT_FALSE(reactionRow) << c.mode;
    } else {
      // The 330 K given in this case is ignored, because only a recognised mode acts on the final
      // temperature.
      EXPECT_DOUBLE_EQ(after.getTemperature(), 310.0) << c.mode;
      EXPECT_FALSE(reactionRow || exchangeRow) << c.mode;
    }
    EXPECT_EQ(model.getUtilities()->getCount(), c.utility ? 1 : 0) << c.mode;
    test::expectReactMassBalance(model);
  }
}

// The drop would be about 8e8 / 1.5e6 = 533 K from 310 K. The model reports 10000945 and keeps the
// starting temperature, yet run() still returns 0 and the conversion to 8 kg of B stands.
TEST_F(BatchYieldReactModelTest, AnAdiabaticHeatNoTemperatureHoldsIsAnError) {
  // 8 kg of A converted at 1e8 J/kg take 8e8 J from some 1.5 MJ/K at 310 K: below 0 K.
  test::MessageCapture capture;  // the material library's own report
  BatchYieldReactModel model;
  model.setContents(held({{LIQUID1, kReactantX, 1000.0}, {LIQUID1, kShortcutA, 10.0}}, 310.0));
  model.setReactionTime(3600.0);
  model.setHeatMode("Adiabatic");
  yieldAToB(model);
  model.setKeyComponent(PureComponent(kShortcutA));
  model.setKeyComponentPhase("Liquid1");
  model.setHeatOfReactionPerMass(1e8);
  EXPECT_EQ(model.run(), 0);
  EXPECT_NEAR(model.getHeatOfReaction(), 8.0e8, 1e-3);
  EXPECT_TRUE(test::hasMessageCode(model, 10000945));
  EXPECT_DOUBLE_EQ(finalState(model).getTemperature(), 310.0);
  EXPECT_NEAR(massIn(finalState(model), SOLID, kShortcutB), 8.0, 1e-9);
  test::expectReactMassBalance(model);
}

TEST_F(BatchYieldReactModelTest, TheUtilityIsTheSpecifiedOneOrOneFromTheServices) {
  // Isothermal at 330 K from 310 K: Q = n h(310 -> 330) > 0 over 3600 s. Hot oil (75300
  // J/(kmol K), it never boils) is a sensible medium; steam condenses.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), test::testMediumSql());
  struct Case {
    const char* name;
    bool specified;
    Utility utility;
    bool coolingWaterOnly;
    // Other codes may stand between these; just their relative order is checked.
    std::vector<long> codes;  // present, in order
    long absent;
    int serviceType;
  };
  // The third medium is supplied at 293.15 K, colder than the 310 K contents, so it cannot heat
  // them; a service of type 2 takes its place. The -1 in the last row is not compared, as that
  // case ends before the utility checks.
  const Case cases[] = {
      {"sensible, option code 1", true, Utility(test::kHotOilID, 1, 1e35, "", 423.15, 403.15, 1e35, 1e35), false,
       {10000083}, 10000080, 0},
      {"condensing, return differs", true, Utility(30003, 1, 1e35, "", 423.15, 413.15, 1e35, 1e35), false,
       {10000092, 10000083}, 10000080, 2},
      {"cannot serve", true, Utility(30001, 1, 1e35, "", 293.15, 303.15, 1e35, 1e35), false, {10000080, 10000394},
       10000081, 2},
      {"none of the services serves", false, Utility(), true, {10000081}, 10000083, -1},
  };
  for (const Case& c : cases) {
    // Only the cooling water, which cannot heat to 330 K.
    if (c.coolingWaterOnly)
      while (getAvailableUtilityList().getCount() > 1) getAvailableUtilityList().removeAt(1);
    BatchYieldReactModel model;
    model.setContents(held({{LIQUID1, kReactantX, 1000.0}}, 310.0));
    model.setReactionTime(3600.0);
    // No heat mode is set in this test, yet the contents are heated to 330 K: isothermal is the
    // model's default.
    model.setFinalTemperature(330.0);
    if (c.specified) model.setUtility(c.utility);
    model.run();
    const std::vector<long> codes = test::messageCodes(model);
    auto at = codes.begin();
    for (long code : c.codes) {
      // Each search starts from the previous match, which is what enforces the order. After a miss
      // the iterator is at the end, so the codes that follow fail too.
      at = std::find(at, codes.end(), code);
      EXPECT_NE(at, codes.end()) << c.name << " " << code;
    }
    EXPECT_FALSE(test::hasMessageCode(model, c.absent)) << c.name;
    const double q = model.getOverallEnergy();
    EXPECT_GT(q, 0.0) << c.name;
    // The duty is still calculated when no service can deliver it; only the utility list stays
    // empty.
    if (c.coolingWaterOnly) {
      EXPECT_TRUE(model.getUtilities()->isEmpty()) << c.name;
      continue;
    }
    ASSERT_EQ(model.getUtilities()->getCount(), 1) << c.name;
    const Utility& chosen = (*model.getUtilities())[0];
    EXPECT_EQ(chosen.getServiceType(), c.serviceType) << c.name;
    // Magnitudes are compared, so the check does not depend on the sign the utility gives its heat
    // rate.
    EXPECT_NEAR(std::fabs(chosen.getHeatRate()) * model.getDuration(), std::fabs(q), 1e-9 * std::fabs(q)) << c.name;
    EXPECT_DOUBLE_EQ(chosen.getEndTime() - chosen.getStartTime(), 3600.0) << c.name;
    if (c.serviceType == 0) {
      // The oil gives up F cp (Ts - Tr) over the hour.
      EXPECT_EQ(chosen.getReturnTemperature(), 403.15);
      // The 20 K is the drop from 423.15 K supply to 403.15 K return, which a sensible medium
      // keeps as specified.
      EXPECT_NEAR(chosen.getMolarFlowRate() * test::kTestMediumHeatCapacity * 20.0 * 3600.0, q, 1e-9 * q);
    } else {
      // A condensing medium gives up its heat at constant temperature, so the 413.15 K return
      // given in the second case is replaced by the 423.15 K supply.
      EXPECT_DOUBLE_EQ(chosen.getReturnTemperature(), chosen.getSupplyTemperature()) << c.name;
    }
  }
}

class FermentModelTest : public BatchYieldReactModelTest {
 protected:
  // Aerobic oxidation of glucose, C6H12O6 + 6 O2 -> 6 CO2 + 6 H2O, by mass from the
  // fixture's molecular weights.
  static void oxidiseGlucose(BatchYieldReactModel& model) {
    // Mass of 1 kmol of glucose with its 6 kmol of oxygen, the basis of the fractions. With
    // rounded weights it is 180 + 192 = 372 kg, of which carbon dioxide takes 264 / 372, about
    // 0.71.
    const double pooled = molecularWeight(kGlucoseID) + 6.0 * molecularWeight(kOxygenID);
    const double carbonDioxide = 6.0 * molecularWeight(kCarbonDioxideID) / pooled;
    model.setYieldComponents(listOf({PureComponent(kGlucoseID), PureComponent(kOxygenID),
                                     PureComponent(kCarbonDioxideID), PureComponent(kWaterID)}));
    model.setYieldPhases(listOf<std::string>({"LIQUID1", "VAPOR", "VAPOR", "LIQUID1"}));
    // Zero fractions consume the glucose and the oxygen completely. Water takes the remainder, so
    // the fractions add up to 1 and mass is conserved.
    model.setYieldFractions(listOf({0.0, 0.0, carbonDioxide, 1.0 - carbonDioxide}));
  }

  // Sets the unit in which the rate rows are reported; the expected values below are in kmole/h.
  test::ScopedDisplayUnits units{{{"MoleFlowRate", "kmole/h"}}};
};

// The uptake must come out the same whether the oxygen is in the head space at the start or is fed
// during the step, so both routes are run.
TEST_F(FermentModelTest, GlucoseOxidationTakesUpAsMuchOxygenAsItGivesCarbonDioxide) {
  const double glucoseMass = molecularWeight(kGlucoseID);
  for (bool oxygenCharged : {false, true}) {
    BatchFermentModel model;
    const double oxygenMass = oxygenCharged ? 0.0 : 6.0 * molecularWeight(kOxygenID);
    model.setContents(held({{LIQUID1, kGlucoseID, glucoseMass}, {VAPOR, kOxygenID, oxygenMass}}, 303.15));
    // The feed lasts 600 s, less than the 3600 s step, so it does not lengthen the step, and the
    // rates are averages over the full hour.
    if (oxygenCharged) model.setChargeList(listOf({charge(kOxygenID, 6.0, 600.0, 303.15)}));
    model.setReactionTime(3600.0);
    model.setFinalTemperature(303.15);
    model.setHeatMode("none");
    oxidiseGlucose(model);
    model.run();
    const auto our = test::lastRow(model, "Oxygen Uptake Rate (OUR)");
    const auto cer = test::lastRow(model, "CO2 Efflux Rate (CER)");
    const auto rq = test::lastRow(model, "Respiratory Quotient (Ratio of CER to OUR)");
    // Stops the test here if a row is missing, since the optionals are dereferenced below.
    ASSERT_TRUE(our && cer && rq) << oxygenCharged;
    // 6 kmol over 3600 s = 1.6667e-3 kmol/s, shown in kmole/h.
    EXPECT_NEAR(our->value, 6.0, 6.0 * 1e-9) << oxygenCharged;
    EXPECT_EQ(our->unit, "kmole/h");
    EXPECT_NEAR(cer->value, 6.0, 6.0 * 1e-9) << oxygenCharged;
    EXPECT_EQ(cer->unit, "kmole/h");
    EXPECT_NEAR(rq->value, 1.0, 1e-9) << oxygenCharged;
    EXPECT_EQ(our->basis, "Calculated");
    test::expectReactMassBalance(model);
  }
}

}  // namespace
}  // namespace bw
