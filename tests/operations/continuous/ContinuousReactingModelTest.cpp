// The continuous fermenter's and reactor's models: R-101's contents drawn over [0, 1000 s]
// into F-1 or X-1 (surge volume 0.1 m3), the products to P-1 (and the vent to V-1) one
// residence time later. The broth is test medium A (75300 J/(kmol K)); 1 % of 100 kmol of
// A turning into B releases 5e6 J, by the yield table or by reaction set 31. Each case
// balances the products against the feed and every unit's states against its streams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousFermentModel.h"
#include "operations/continuous/ContinuousReactModel.h"
#include "operations/framework/ConservationCheck.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/material/SubModelFerment.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousPlantFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ReactionDataFixtures.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using Plant = test::ContinuousPlantFixture;

constexpr double kFeedTime = 1000.0;      // s
constexpr double kReactionHeat = -5e6;    // J: 1 % of 100 kmol of A
// 5e6 J over 100 kmol at 75300 J/(kmol K) is 5e6 / 7.53e6, about 0.664 K. The adiabatic cases
// expect the products this much above the feed.
constexpr double kRise = 5e6 / (100.0 * test::kTestMediumHeatCapacity);  // K, -Q / (n cp)
constexpr long kEmptySet = 99;  // an id without rows
constexpr const char* kHeatRow = "Overall Heat Released By The System";

// Balances are taken in mass because the yields may change the number of moles while the kilograms
// stay.
double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }

// Gives a component list one entry long, to set beside phase and fraction lists that keep their
// two.
Array<PureComponent> only(long id) {
  Array<PureComponent> list;
  list.add(PureComponent(id));
  return list;
}

// A code of the model's messages after every code before it, in the order given.
bool inOrder(const Model& model, const std::vector<long>& codes) {
  // Looks for the codes as a subsequence: other messages may stand between them, but their order
  // must hold. An empty list is met by any model, so a case without codes checks nothing here.
  const std::vector<long> all = test::messageCodes(model);
  auto at = all.begin();
  for (long code : codes) {
    at = std::find(at, all.end(), code);
    if (at == all.end()) return false;
    // Stepping past the match makes a code listed twice need two messages.
    ++at;
  }
  return true;
}

// Each test builds its model through fermentModel or reactModel, which draw a fresh feed and keep
// it in the fixture, then sets the mode, temperature or utility, runs the model and ends in most
// cases with expectBalanced. The balance compares with the feed drawn last, so a model must be
// checked before the next one is built.
class ContinuousReactingModelTest : public ::testing::Test {
 protected:
  ContinuousReactingModelTest() {
    // The plant gets its units and components before any unit is read from it. Unit 101 is R-101,
    // 762 is F-1, 750 is X-1, 763 is V-1 and 764 is P-1, the names the stream descriptions are
    // checked for.
    plant.addFermenterAndReactor();
    test::addReactionComponents(plant.components);
    source = Plant::readUnit<BatchEquipmentUnit>(101);
    fermenter = Plant::readUnit<ContEquipmentUnit>(762);
    reactor = Plant::readUnit<ContEquipmentUnit>(750);
    vent = Plant::readUnit<BatchEquipmentUnit>(763);
    receiver = Plant::readUnit<BatchEquipmentUnit>(764);
  }

  // R-101 holding `held` (vapour included) drawn whole over [0, 1000 s] into `unit`.
  Stream feedInto(IEquipmentUnit& unit, const Contents& held) {
    // drawnFeed is not handed the vent vessel, so it is emptied here. Without this a loop of cases
    // would carry the gas of one case into the next.
    vent->resetHistory(nullptr, std::make_unique<Contents>());
    return Plant::drawnFeed(*source, unit, *receiver, held, kFeedTime, true);
  }

  std::unique_ptr<ContinuousFermentModel> fermentModel(const Contents& held) {
    feed = feedInto(*fermenter, held);
    auto model = std::make_unique<ContinuousFermentModel>(source.get());
    // The rate given here is not the stream's own: 1800 kg over 1000 s would be 6480 kg/h. The
    // tests expect the products at the stream's 100 kmol per 1000 s.
    model->setFeedStream(feed, 1000.0, "kg/h");
    model->setProductDestination(receiver.get());
    model->setProductStreamData(OutletStreamData(3, "Broth", "P-01"));
    model->setVentDestination(vent.get());
    // The vapour test expects category 0 on the vent stream for this number, while the product
    // keeps its category 3.
    model->setVentStreamData(OutletStreamData(-999999999, "Off-gas", ""));
    return model;
  }

  // The yield table of 1 % A to B, with the key A and its heat.
  static void yieldAToB(ContinuousFermentModel& model) {
    model.setYieldTable(Plant::yieldComponents(), Plant::yieldPhases(), Plant::yieldFractions());
    model.setKeyComponent(PureComponent(Plant::kMediumA));
    model.setKeyComponentPhase("Liquid1");
    model.setHeatOfReactionPerMass(Plant::kMediumYieldHeat);
  }

  // No vent is set here, unlike for the fermenter, so vapour in the feed is expected to stay in
  // the product. Passing kEmptySet gives a model without reactions.
  std::unique_ptr<ContinuousReactModel> reactModel(const Contents& held, long dataSet = Plant::kMediumReactionSet) {
    feed = feedInto(*reactor, held);
    auto model = std::make_unique<ContinuousReactModel>(source.get());
    model->setFeedStream(feed, 1000.0, "kg/h");
    model->setReactions(test::readReactionSet(dataSet));
    model->setProductDestination(receiver.get());
    return model;
  }

  // rfind from position 0 matches at the start of the description only. The first match is
  // returned, as a pointer into the model's own list, so the model must outlive it. Null means no
  // such stream, which some tests expect.
  const Stream* streamOf(const Model& model, const std::string& prefix) const {
    for (const Stream& s : *model.getStreams())
      if (s.getDescription().rfind(prefix, 0) == 0) return &s;
    return nullptr;
  }
  // The last contents state the model records for the unit; null when it records none.
  static const Contents* lastStateOf(const Model& model, const IEquipmentUnit* unit) {
    // Last means last in the order of the list; the times of the states are not compared.
    const Contents* last = nullptr;
    for (const Contents& c : *model.getContentsStates())
      if (c.getEquipmentUnit() == unit) last = &c;
    return last;
  }
  const Stream* productOf(const Model& model) const { return streamOf(model, "Product Stream From "); }
  const Stream* ventOf(const Model& model) const { return streamOf(model, "Vent Stream From "); }

  // The products carry the feed's mass, and every unit with states balances its streams.
  void expectBalanced(const Model& model) const {
    // A missing product or vent counts as zero mass, so one stream alone may carry everything, but
    // a model that gives neither fails for a feed with mass. The tolerance is relative: 1.8e-6 kg
    // for 1800 kg.
    double out = 0;
    for (const Stream* s : {productOf(model), ventOf(model)})
      if (s) out += kg(*s);
    EXPECT_NEAR(out, kg(feed), 1e-9 * kg(feed));
    EXPECT_TRUE(findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}).empty());
  }

  test::ContinuousPlantFixture plant;
  // Ambient, and what the utility choice needs (as UtilityFixture's operation defaults).
  test::ScopedOperationDefaults defaults{{{42, 298.15}, {43, 101325.0}, {16, test::kMinimumApproachDefault},
                                          {66, test::kLiquidUDefault}, {67, test::kCondensingUDefault},
                                          {113, test::kAreaDefault}, {151, test::kMassFlowDefault},
                                          {65, test::kVolumeFlowDefault}, {146, 3600.0}}};
  // The tests compare the heat row with duties in J as it stands, so energy has to be displayed in
  // J.
  test::ScopedDisplayUnits units{
      {{"Time", "s"}, {"Energy", "J"}, {"Temperature", "K"}, {"Pressure", "Pa"}, {"MoleFlowRate", "kmole/h"}}};
  test::MessageCapture shown;
  // The models get raw pointers to these units, so the units belong to the fixture and outlive the
  // models, which are locals of the tests. Being declared after the plant and the defaults, they
  // are also destroyed before them.
  std::unique_ptr<BatchEquipmentUnit> source, vent, receiver;
  std::unique_ptr<ContEquipmentUnit> fermenter, reactor;
  // A copy of the feed drawn last, kept as the reference for expectBalanced.
  Stream feed;
};

// --- Fermentation ---

TEST_F(ContinuousReactingModelTest, TheBrothFermentsByItsYieldTableAndLeavesAsProduct) {
  auto model = fermentModel(Plant::mediumFeed(100.0, 298.15));
  yieldAToB(*model);
  model->setThermalMode("Something else");
  model->run();

  const Stream* product = productOf(*model);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(ventOf(*model), nullptr) << "no vapour, no vent";
  EXPECT_EQ(product->getDescription(), "Product Stream From F-1 To P-1");
  EXPECT_EQ(product->getFromUnit(), fermenter.get());
  EXPECT_EQ(product->getToUnit(), receiver.get());
  EXPECT_EQ(product->getStreamCategoryID(), 3);
  EXPECT_EQ(product->getUserLabel(), "Broth");
  EXPECT_EQ(product->getCompanyCode(), "P-01");
  const double tau = model->getResidenceTime();
  // At 55 kmol/m3 the 100 kmol fill 1.818 m3, which over 1000 s is 0.001818 m3/s. The surge volume
  // of 0.1 m3 then holds the broth for 55 s, so the product runs from 55 s to 1055 s.
  EXPECT_NEAR(tau, 0.1 / (100.0 / 55.0 / kFeedTime), 1e-9);
  EXPECT_DOUBLE_EQ(product->getStartTime(), tau);
  EXPECT_DOUBLE_EQ(product->getEndTime(), kFeedTime + tau);
  // The interval is shifted, not stretched, and A to B keeps the moles, so the product flows at
  // the feed's 0.1 kmol/s.
  EXPECT_NEAR(product->getMoleFlowRate(), 100.0 / kFeedTime, 1e-12);
  EXPECT_NEAR(product->getTotalMoles() * product->getMoleFractionInPhase(LIQUID1, PureComponent(Plant::kMediumB)), 1.0,
              1e-9);
  // A mode of another name: the heat stays in nothing, and the broth keeps its temperature.
  EXPECT_NEAR(model->getHeatOfReaction(), kReactionHeat, 1e-6);
  EXPECT_DOUBLE_EQ(product->getTemperature(), 298.15);
  // In the thermal mode cases 10000321 comes with the adiabatic mode and 10000322 with the
  // isothermal one; a mode of another name gives neither.
  EXPECT_FALSE(test::hasMessageCode(*model, 10000321) || test::hasMessageCode(*model, 10000322));
  EXPECT_EQ(test::rowCount(*model, kHeatRow), 0);
  // P-1 received the product.
  ASSERT_NE(lastStateOf(*model, receiver.get()), nullptr);
  EXPECT_NEAR(lastStateOf(*model, receiver.get())->getNonVaporMoles(), 100.0, 1e-9);
  expectBalanced(*model);
}

TEST_F(ContinuousReactingModelTest, ThermalModesOfTheFermenter) {
  struct Case {
    const char* name;
    const char* mode;
    bool react;
    int yieldComponents;
    long message;          // -1 none
    double temperatureRise;  // K, of the product
    double duty;           // J
  };
  // The letter case of a mode does not matter, and an empty mode runs as isothermal. The same 5e6
  // J either warm the broth to about 350.664 K with no duty, or become the duty while the broth
  // stays at 350 K.
  const Case cases[] = {
      {"no mode, no temperature, no reaction", "", false, 2, 10000322, 0.0, 0.0},
      {"a one-component table", "", true, 1, 10000322, 0.0, 0.0},
      {"adiabatic", "ADIABATIC", true, 2, 10000321, kRise, 0.0},
      {"isothermal", "isothermal", true, 2, 10000322, 0.0, kReactionHeat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Warm enough for the cooling water to serve.
    auto model = fermentModel(Plant::mediumFeed(100.0, 350.0));
    if (c.react) yieldAToB(*model);
    // This replaces only the table; the key and its heat from yieldAToB stay set. The duty of zero
    // expected for this case shows that the heat comes with an actual conversion, not with the key
    // alone.
    if (c.yieldComponents == 1)
      model->setYieldTable(only(Plant::kMediumA), Plant::yieldPhases(), Plant::yieldFractions());
    model->setThermalMode(c.mode);
    model->run();
    const Stream* product = productOf(*model);
    ASSERT_NE(product, nullptr);
    EXPECT_NEAR(product->getTemperature(), 350.0 + c.temperatureRise, 1e-9);
    EXPECT_TRUE(test::hasMessageCode(*model, c.message));
    EXPECT_NEAR(model->getHeatDuty(), c.duty, 1e-6);
    const auto row = test::lastRow(*model, kHeatRow);
    // Row, duty and utility go together: a duty other than zero gives one heat row and one
    // utility, a zero duty gives neither.
    EXPECT_EQ(row.has_value(), c.duty != 0.0);
    if (row) {
      EXPECT_NEAR(row->value, c.duty, 1e-6);
    }
    EXPECT_EQ(model->getUtilities()->getCount(), c.duty != 0.0 ? 1 : 0);
    const double b = product->getTotalMoles() * product->getMoleFractionInPhase(LIQUID1, PureComponent(Plant::kMediumB));
    EXPECT_NEAR(b, c.react && c.yieldComponents == 2 ? 1.0 : 0.0, 1e-9) << "a one-component table changes nothing";
    expectBalanced(*model);
  }
}

TEST_F(ContinuousReactingModelTest, TheBrothsVapourLeavesThroughTheVent) {
  // 100 kmol of A with 1 kmol of oxygen as vapour; the yields consume half the oxygen and
  // make carbon dioxide of the same mass, so the gas balance has rates to report.
  const double oxygenKg = PureComponent(test::kOxygenID).getMolecularWeight();
  // The yields are fractions of the whole feed's mass, liquid and vapour together. Of about 1832
  // kg, A takes back its 1800 kg, and oxygen and carbon dioxide get about 16 kg each, so the
  // fractions add up to one.
  const double pooled = 1800.0 + oxygenKg;
  const Contents held = test::makeContents(
      {{LIQUID1, Plant::kMediumA, 100.0}, {VAPOR, test::kOxygenID, 1.0}}, 298.15);
  auto model = fermentModel(held);
  Array<PureComponent> components = Plant::yieldComponents();
  // Removing B leaves A first, so the list becomes A, oxygen, carbon dioxide. The phases and
  // fractions below are matched to it by position and must keep this order.
  components.removeAt(1);
  components.add(PureComponent(test::kOxygenID));
  components.add(PureComponent(test::kCarbonDioxideID));
  Array<std::string> phases;
  // Oxygen is put in "Gas" and carbon dioxide in "Vapor" on purpose of coverage: both names must
  // end up in the vapour that the vent carries.
  for (const char* p : {"Liquid1", "Gas", "Vapor"}) phases.add(p);
  Array<double> fractions;
  for (double kgOf : {1800.0, oxygenKg / 2, oxygenKg / 2}) fractions.add(kgOf / pooled);
  model->setYieldTable(components, phases, fractions);
  model->run();

  const Stream* vapour = ventOf(*model);
  ASSERT_NE(vapour, nullptr);
  EXPECT_EQ(vapour->getDescription(), "Vent Stream From F-1 To V-1");
  EXPECT_EQ(vapour->getToUnit(), vent.get());
  EXPECT_EQ(vapour->getUserLabel(), "Off-gas");
  EXPECT_EQ(vapour->getStreamCategoryID(), 0);
  EXPECT_DOUBLE_EQ(vapour->getStartTime(), model->getResidenceTime());
  EXPECT_NEAR(vapour->getTotalMoles() * vapour->getPhaseFraction(VAPOR), vapour->getTotalMoles(), 1e-12);
  // Half a kmol of oxygen is left, and 16 kg of carbon dioxide at 44 kg/kmol are about 0.364 kmol,
  // so the vent carries about 0.864 kmol.
  EXPECT_NEAR(vapour->getTotalMoles(),
              0.5 + oxygenKg / 2 / PureComponent(test::kCarbonDioxideID).getMolecularWeight(), 1e-9);
  // V-1 takes the gas in: it holds, from empty, what the vent brought less what it vents on.
  const Contents* inV1 = lastStateOf(*model, vent.get());
  ASSERT_NE(inV1, nullptr);
  std::vector<std::pair<int, std::map<long, double>>> parts{{+1, test::componentTotals(*vapour)}};
  // Streams that leave V-1 itself count with a minus sign, so the balance holds whether or not the
  // vessel gives off gas while it fills.
  for (const Stream& s : *model->getStreams())
    if (s.getFromUnit() == vent.get()) parts.push_back({-1, test::componentTotals(s)});
  test::expectBalance(test::componentTotals(*inV1), test::combineTotals(parts), 1e-9);
  const Stream* product = productOf(*model);
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(product->getTotalMoles(), 100.0, 1e-9);

  // The gas rows are those of the gas balance over the inlet and the broth.
  SubModelFerment gases;
  // The submodel is run separately as the reference. It needs the model's own duration for its
  // rates to agree, and the whole broth as final contents, so product and vent are added together
  // again below.
  gases.setDuration(model->getDuration());
  gases.setInitialContents(held);
  Contents broth = createContentsFromStream(*product);
  broth += createContentsFromStream(*vapour);
  gases.setFinalContents(broth);
  gases.run();
  const std::vector<test::Row> expected = test::rowsOf(gases);
  // Guards the loop: with no expected rows it would pass without comparing anything.
  ASSERT_EQ(expected.size(), 3u);
  for (const test::Row& row : expected) {
    const auto got = test::lastRow(*model, row.description);
    ASSERT_TRUE(got.has_value()) << row.description;
    EXPECT_NEAR(got->value, row.value, 1e-12 * std::fabs(row.value)) << row.description;
    // A value of zero would also make the relative tolerance above zero and the comparison say
    // little, so the rates must be positive.
    EXPECT_GT(row.value, 0.0) << row.description;
  }
  expectBalanced(*model);
}

TEST_F(ContinuousReactingModelTest, AVapourOnlyBrothGivesNoProduct) {
  // No yield table is set, so the 2 kmol pass unchanged, and the balance rests on the vent alone.
  auto model = fermentModel(test::makeContents({{VAPOR, test::kOxygenID, 2.0}}, 298.15));
  model->run();
  EXPECT_EQ(productOf(*model), nullptr);
  ASSERT_NE(ventOf(*model), nullptr);
  EXPECT_NEAR(ventOf(*model)->getTotalMoles(), 2.0, 1e-12);
  expectBalanced(*model);
}

// --- The utility of both ---

TEST_F(ContinuousReactingModelTest, TheUtilityIsTheSpecifiedOneOrOneFromTheServices) {
  struct Case {
    const char* name;
    bool specified;
    Utility utility;
    double feedTemperature, target;  // K
    bool coolingWaterOnly;
    std::vector<long> codes;  // present, in order
    long absent;
    long chosen;  // material id; 0 none
  };
  // Order matters: the available utilities are a shared list that the loop cuts down and does not
  // put back itself. The case that finds hot oil by search has to come before the one that leaves
  // only cooling water; the steam case after it brings its own utility.
  const Case cases[] = {
      {"specified cooling water serves", true, Utility(test::kCoolingWaterID, 1, 1e35, "", 303.15, 313.15, 1e35, 1e35),
       350.0, 350.0, false, {10000322, 10000083}, 10000394, test::kCoolingWaterID},
      {"specified cooling water cannot heat", true,
       Utility(test::kCoolingWaterID, 1, 1e35, "", 303.15, 313.15, 1e35, 1e35), 298.15, 330.0, false,
       {10000080, 10000394}, 10000081, test::kHotOilID},
      {"no service can heat", false, Utility(), 298.15, 330.0, true, {10000081}, 10000083, 0},
      {"condensing steam returning below its supply", true,
       Utility(test::kSteamID, 1, 1e35, "", 423.15, 413.15, 1e35, 1e35), 298.15, 330.0, false, {10000092, 10000083},
       10000080, test::kSteamID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the cooling water, which cannot heat to 330 K.
    if (c.coolingWaterOnly)
      while (getAvailableUtilityList().getCount() > 1) getAvailableUtilityList().removeAt(1);
    auto model = fermentModel(Plant::mediumFeed(100.0, c.feedTemperature));
    yieldAToB(*model);
    // With no thermal mode set, the broth is brought to this temperature and the duty covers both
    // the change and the reaction.
    model->setTemperature(c.target);
    if (c.specified) model->setUtility(c.utility);
    model->run();
    EXPECT_TRUE(inOrder(*model, c.codes)) << testing::PrintToString(test::messageCodes(*model));
    EXPECT_FALSE(test::hasMessageCode(*model, c.absent));
    const double q = model->getHeatDuty();
    // From 298.15 to 330 K the sensible part is 7.53e6 * 31.85 = 2.398e8 J, less 5e6 J released:
    // about 2.348e8 J to supply. At 350 K in and out only the -5e6 J remain, a cooling duty.
    EXPECT_NEAR(q, 100.0 * test::kTestMediumHeatCapacity * (c.target - c.feedTemperature) + kReactionHeat,
                1e-9 * std::fabs(q));
    // The duty is still reported when no utility can serve it; only the utility list stays empty,
    // so there is no element to look at below.
    if (!c.chosen) {
      EXPECT_TRUE(model->getUtilities()->isEmpty());
      continue;
    }
    ASSERT_EQ(model->getUtilities()->getCount(), 1);
    const Utility& chosen = (*model->getUtilities())[0];
    EXPECT_EQ(chosen.getMaterialId(), c.chosen);
    EXPECT_EQ(chosen.getHeatDuty(), q);
    EXPECT_EQ(chosen.getSupplyStream()->getToUnit(), fermenter.get());
    EXPECT_DOUBLE_EQ(chosen.getStartTime(), 0.0);
    EXPECT_DOUBLE_EQ(chosen.getEndTime(), model->getDuration());
    if (c.chosen == test::kCoolingWaterID) {
      // F = |Q / (cp (Tr - Ts) D)|, cp the water's averaged between return and supply.
      const double cp = getAveragedProperty(*chosen.getSupplyStream(), "HeatCapacity", 313.15, 303.15);
      // The 10.0 is the water's rise from 303.15 to 313.15 K. The absolute value is needed because
      // a cooling duty is negative and the flow is not.
      EXPECT_NEAR(chosen.getMolarFlowRate(), std::fabs(q / (cp * 10.0 * model->getDuration())),
                  1e-9 * chosen.getMolarFlowRate());
    } else if (chosen.getServiceType() == 2) {
      EXPECT_DOUBLE_EQ(chosen.getReturnTemperature(), chosen.getSupplyTemperature());
    }
  }
}

TEST_F(ContinuousReactingModelTest, AFeedOfNoTimeBringsNothingToHeat) {
  // The products have no interval to run over: nothing flows, and neither a duty nor a
  // utility flow comes of it.
  auto model = fermentModel(Plant::mediumFeed(100.0, 350.0));
  // Only the copy loses its interval; the fixture's feed keeps its 1000 s and its mass.
  Stream still = feed;
  still.initInterval(0.0, 0.0);
  model->setFeedStream(still, 1000.0, "kg/h");
  yieldAToB(*model);
  // Ten kelvin below the feed, so a feed that did flow would need a duty, about -8.03e7 J with the
  // reaction. The zero below therefore comes from the empty interval.
  model->setTemperature(340.0);
  model->run();
  EXPECT_EQ(model->getHeatDuty(), 0.0);
  EXPECT_TRUE(model->getUtilities()->isEmpty());
  EXPECT_FALSE(test::hasMessageCode(*model, 10000083));
  for (const Stream& s : *model->getStreams()) {
    // A rate found by dividing by the zero duration would be infinite or not a number, which this
    // catches.
    EXPECT_TRUE(std::isfinite(s.getMoleFlowRate())) << s.getDescription();
    EXPECT_GE(s.getMoleFlowRate(), 0.0) << s.getDescription();
  }
  // expectBalanced is no use here: it would compare the products with the fixture's feed of 1800
  // kg.
  EXPECT_TRUE(findConservationFaults(*model->getContentsStates(), *model->getStreams(), {}).empty());
}

// --- Reaction ---

TEST_F(ContinuousReactingModelTest, TheReactorRunsItsReactionsByThermalMode) {
  struct Case {
    const char* name;
    long dataSet;
    const char* mode;
    double temperature;  // K given; 1e35 not
    double productTemperature;
    double duty;
    std::vector<long> codes;
  };
  const double t0 = 350.0;
  // A given temperature counts in the empty set's case, where 10 K on 100 kmol take 7.53e7 J. The
  // adiabatic mode overrides it with message 10000332, and a mode of another name leaves the
  // product at 350 K without a message.
  const Case cases[] = {
      {"isothermal", Plant::kMediumReactionSet, "Isothermal", 1e35, t0, kReactionHeat, {10000394}},
      {"adiabatic", Plant::kMediumReactionSet, "Adiabatic", 1e35, t0 + kRise, 0.0, {}},
      {"adiabatic with a temperature", Plant::kMediumReactionSet, "adiabatic", 360.0, t0 + kRise, 0.0, {10000332}},
      {"another mode", Plant::kMediumReactionSet, "Cooled", 360.0, t0, 0.0, {}},
      {"an empty set: sensible heat only", kEmptySet, "", 360.0, 360.0, 100.0 * test::kTestMediumHeatCapacity * 10.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = reactModel(Plant::mediumFeed(100.0, t0), c.dataSet);
    model->setThermalMode(c.mode);
    model->setTemperature(c.temperature);
    model->run();
    const Stream* product = productOf(*model);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->getDescription(), "Product Stream From X-1 To P-1");
    EXPECT_NEAR(product->getTemperature(), c.productTemperature, 1e-9);
    EXPECT_NEAR(model->getHeatDuty(), c.duty, 1e-6);
    EXPECT_TRUE(inOrder(*model, c.codes));
    // This comparison minds the letter case, though the model does not: a new adiabatic case with
    // a temperature must spell its mode in lower case for the expectation to hold.
    EXPECT_EQ(test::hasMessageCode(*model, 10000332), c.temperature != 1e35 && std::string(c.mode) == "adiabatic");
    const auto row = test::lastRow(*model, kHeatRow);
    EXPECT_EQ(row.has_value(), c.duty != 0.0);
    const bool reacts = c.dataSet == Plant::kMediumReactionSet;
    // The heat of reaction is reported in each mode, even where no duty comes of it; the mode only
    // decides where the heat goes.
    EXPECT_NEAR(model->getHeatOfReaction(), reacts ? kReactionHeat : 0.0, 1e-6);
    EXPECT_NEAR(product->getTotalMoles() * product->getMoleFractionInPhase(LIQUID1, PureComponent(Plant::kMediumB)),
                reacts ? 1.0 : 0.0, 1e-9);
    EXPECT_EQ(model->getUtilities()->getCount(), c.duty != 0.0 ? 1 : 0);
    if (c.duty < 0) {
      EXPECT_EQ((*model->getUtilities())[0].getMaterialId(), test::kCoolingWaterID);
      // The feed's contents are held by no unit: the utility names none.
      EXPECT_EQ((*model->getUtilities())[0].getSupplyStream()->getToUnit(), nullptr);
    }
    expectBalanced(*model);
  }
}

TEST_F(ContinuousReactingModelTest, TheReactorsProductCarriesItsVapour) {
  auto model = reactModel(
      test::makeContents({{LIQUID1, Plant::kMediumA, 100.0}, {VAPOR, test::kOxygenID, 2.0}}, 350.0));
  // A mode of this name asks for no heating or cooling, which leaves the phases as the only matter
  // tested: 100 kmol of liquid and 2 kmol of vapour make one product of 102 kmol.
  model->setThermalMode("Other");
  model->run();
  const Stream* product = productOf(*model);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(ventOf(*model), nullptr);
  EXPECT_NEAR(product->getTotalMoles(), 102.0, 1e-9);
  EXPECT_NEAR(product->getTotalMoles() * product->getPhaseFraction(VAPOR), 2.0, 1e-9);
  expectBalanced(*model);
}

}  // namespace
}  // namespace bw
