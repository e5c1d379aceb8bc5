// The continuous dryer's model: R-101's contents drawn over [0, 1000 s] into DY-1, the cake
// to T-1 and the exhaust out or through the condenser C-1 into R-1, one residence time
// later. Each case balances the products against the feed and every unit's states against
// its streams.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDryModel.h"
#include "operations/framework/ConservationCheck.h"
#include "platform/material/ThermoState.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousPlantFixture.h"
#include "support/DistillationFixture.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::kSodiumChlorideID;
using test::kWaterID;

constexpr double kDryFeedTime = 1000.0;  // s
constexpr long kCoolingWater = 30001;
constexpr long kBrine = 30002;

double kgOfStream(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }
double kmolOf(long id, double kg) { return kg / PureComponent(id).getMolecularWeight(); }
double kgInPhase(const Stream& s, PHASE phase, long id) {
  const PureComponent c(id);
  return s.getTotalMoles() * s.getPhaseFraction(phase) * s.getMoleFractionInPhase(phase, c) * c.getMolecularWeight();
}

class ContinuousDryModelTest : public ::testing::Test {
 protected:
  ContinuousDryModelTest() {
    plant.addDryer();
    reactor = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(101);
    dryer = test::ContinuousPlantFixture::readUnit<ContEquipmentUnit>(761);
    condenser = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(712);
    drum = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(713);
    receiver = test::ContinuousPlantFixture::readUnit<BatchEquipmentUnit>(765);
  }

  // R-101 holding `held` from time 0, drawn whole into DY-1; T-1 and R-1 start empty.
  Stream feedOf(const Contents& held) {
    receiver->resetHistory(nullptr, std::make_unique<Contents>());
    return test::ContinuousPlantFixture::drawnFeed(*reactor, *dryer, *drum, held, kDryFeedTime);
  }
  static Contents saltAndWater(double saltKg, double waterKg, double t = 298.15) {
    return test::makeContents({{SOLID, kSodiumChlorideID, kmolOf(kSodiumChlorideID, saltKg)},
                               {LIQUID1, kWaterID, kmolOf(kWaterID, waterKg)}},
                              t);
  }

  // A model on that feed drying at `t` (K), its cake to T-1.
  std::unique_ptr<ContinuousDryModel> modelOf(const Stream& feed, double t = 353.15) {
    auto model = std::make_unique<ContinuousDryModel>(reactor.get());
    model->setFeedStream(feed, 1000.0, "kg/h");
    model->setCakeDestination(drum.get());
    model->setCakeStreamData(OutletStreamData(-999999999, "Dry salt", "S-1"));
    model->setDryingTemperature(t);
    return model;
  }
  // The exhaust through C-1 into R-1, whose outlet data the condensate carries.
  void condense(ContinuousDryModel& model, const Utility* utility = nullptr, double temperature = 288.15) const {
    model.setCondenserUnit(condenser.get());
    model.setCondenserTemperature(temperature);
    model.setCondenserPressure(kNotGiven);
    model.setCoolingUtility(utility);
    Contents held;
    held.setEquipmentUnit(receiver.get());
    model.setReceiverContents(held);
    model.setExhaustStreamData(OutletStreamData(12, "Condensate", "W-9"));
  }

  static const Stream* streamStarting(const Model& model, const std::string& prefix) {
    for (const Stream& s : *model.getStreams())
      if (s.getDescription().rfind(prefix, 0) == 0) return &s;
    return nullptr;
  }
  static const Stream* cakeOf(const Model& model) { return streamStarting(model, "Cake stream from the Dryer "); }
  static const Stream* exhaustOf(const Model& model) { return streamStarting(model, "Exhaust stream from the Dryer "); }

  // Cake and exhaust carry the feed; every unit with states balances its streams.
  static void expectDryerBalanced(const Model& model, const Stream& feed) {
    double out = 0.0;
    for (const Stream* s : {cakeOf(model), exhaustOf(model)})
      if (s) out += kgOfStream(*s);
    EXPECT_NEAR(out, kgOfStream(feed), 1e-9 * kgOfStream(feed));
    EXPECT_TRUE(findConservationFaults(*model.getContentsStates(), *model.getStreams(), {}).empty());
  }

  test::ContinuousPlantFixture plant;
  test::ScopedOperationDefaults defaults{{{42, 298.15}, {43, 101325.0}, {49, 49.0},
                                          {16, test::kMinimumApproachDefault}, {66, test::kLiquidUDefault},
                                          {67, test::kCondensingUDefault}, {113, test::kAreaDefault},
                                          {151, test::kMassFlowDefault}, {65, test::kVolumeFlowDefault}}};
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Energy", "J"}, {"Temperature", "K"}, {"Pressure", "Pa"}}};
  test::MessageCapture shown;
  std::unique_ptr<BatchEquipmentUnit> reactor, condenser, drum, receiver;
  std::unique_ptr<ContEquipmentUnit> dryer;
};

// 100 kg of salt with 100 kg of water: the cake keeps the salt and water at the moisture
// (of the wet cake), the rest of the water leaves as vapour.
TEST_F(ContinuousDryModelTest, TheCakeKeepsTheSolidsWithWaterAtTheMoisture) {
  struct Case {
    const char* name;
    double moisture;  // percent; 1e35 not given
    double cakeWaterKg;
    bool defaulted, lacking;
  };
  for (const Case& c : {Case{"20 %", 20.0, 25.0, false, false}, Case{"0 %: the solids alone", 0.0, 0.0, false, false},
                        Case{"100 %: all the liquid", 100.0, 100.0, false, true},
                        Case{"not given: default 49", kNotGiven, 100.0 * 49.0 / 51.0, true, false},
                        Case{"outside 0..100 is not taken", 120.0, 100.0 * 49.0 / 51.0, true, false}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(saltAndWater(100.0, 100.0));
    auto model = modelOf(feed);
    model->setMoisturePercent(c.moisture);
    model->run();

    const Stream* cake = cakeOf(*model);
    const Stream* exhaust = exhaustOf(*model);
    ASSERT_NE(cake, nullptr);
    EXPECT_NEAR(kgInPhase(*cake, SOLID, kSodiumChlorideID), 100.0, 1e-9);
    EXPECT_NEAR(kgOfStream(*cake), 100.0 + c.cakeWaterKg, 1e-9);
    if (c.cakeWaterKg < 100.0) {
      ASSERT_NE(exhaust, nullptr);
      EXPECT_NEAR(kgInPhase(*exhaust, VAPOR, kWaterID), 100.0 - c.cakeWaterKg, 1e-9);
      EXPECT_NEAR(exhaust->getPhaseFraction(VAPOR), 1.0, 1e-12);
      EXPECT_EQ(exhaust->getDescription(), "Exhaust stream from the Dryer DY-1");
      EXPECT_EQ(exhaust->getIconLocation(), "1-Top");
    } else {
      EXPECT_EQ(exhaust, nullptr);
    }
    EXPECT_EQ(cake->getDescription(), "Cake stream from the Dryer DY-1 To T-1");
    EXPECT_EQ(cake->getUserLabel(), "Dry salt");
    EXPECT_EQ(cake->getStreamCategoryID(), 0);
    EXPECT_EQ(test::hasMessageCode(*model, 10000428), c.lacking);
    EXPECT_EQ(test::hasMessageCode(*model, 10000075), c.defaulted);
    const auto moisture = test::lastRow(*model, "Moisture Content in Cake");
    EXPECT_EQ(moisture.has_value(), c.defaulted);
    if (moisture) {
      EXPECT_EQ(moisture->value, 49.0);
    }
    const auto solids = test::lastRow(*model, "Percent Solids in Cake");
    ASSERT_TRUE(solids.has_value());
    EXPECT_EQ(solids->basis, "Default");
    EXPECT_EQ(solids->value, 100.0);
    expectDryerBalanced(*model, feed);
  }
}

// Listed components keep their percent of their solid; a listed one without solid is
// named, and a solid nobody lists leaves in the exhaust as solid, never as vapour.
TEST_F(ContinuousDryModelTest, ListedSolidsStayByTheirPercentsAndUnlistedOnesLeaveAsSolid) {
  struct Case {
    const char* name;
    long listed;
    double percent, cakeSaltKg;
    bool noSolidNamed;
  };
  for (const Case& c : {Case{"salt at 40 %", kSodiumChlorideID, 40.0, 40.0, false},
                        Case{"only water listed", kWaterID, 100.0, 0.0, true}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(saltAndWater(100.0, 100.0));
    auto model = modelOf(feed);
    model->setMoisturePercent(20.0);
    model->setCakeTable(test::componentsOf({c.listed}), test::arrayOf<double>({c.percent}));
    model->run();

    EXPECT_EQ(test::hasMessageCode(*model, 10000329), c.noSolidNamed);
    EXPECT_FALSE(test::lastRow(*model, "Percent Solids in Cake").has_value());
    const Stream* exhaust = exhaustOf(*model);
    ASSERT_NE(exhaust, nullptr);
    EXPECT_NEAR(kgInPhase(*exhaust, SOLID, kSodiumChlorideID), 100.0 - c.cakeSaltKg, 1e-9);
    EXPECT_NEAR(kgInPhase(*exhaust, VAPOR, kSodiumChlorideID), 0.0, 1e-12);
    const Stream* cake = cakeOf(*model);
    EXPECT_NEAR(cake ? kgOfStream(*cake) : 0.0, c.cakeSaltKg * 1.25, 1e-9);
    expectDryerBalanced(*model, feed);
  }
}

// The dryer balance n cp (T_d - T_f) + n_evap L: water evaporates at 2257 kJ/kg and warms
// from 298.15 K to 373.15 K with 314.2 kJ/kg more (steam tables). Without a drying
// temperature the feed dries at its own, with no sensible heat.
TEST_F(ContinuousDryModelTest, TheDutyWarmsTheFeedAndEvaporatesTheLiquid) {
  struct Case {
    const char* name;
    double feedT, dryT, duty;
  };
  for (const Case& c : {Case{"fed at the drying temperature", 373.15, 373.15, 2.257e8},
                        Case{"fed at 298.15 K", 298.15, 373.15, 2.571e8},
                        Case{"no drying temperature", 373.15, 0.0, 2.257e8}}) {
    SCOPED_TRACE(c.name);
    const Stream feed = feedOf(test::ContinuousPlantFixture::waterFeed(kmolOf(kWaterID, 100.0), c.feedT));
    auto model = modelOf(feed, c.dryT);
    model->setMoisturePercent(0.0);
    model->run();
    EXPECT_NEAR(model->getHeatDuty(), c.duty, 0.01 * c.duty);
    EXPECT_EQ(model->getDryingTemperature(), c.dryT > 0.0 ? c.dryT : c.feedT);
    const auto defaulted = test::lastRow(*model, "Drying Temperature");
    EXPECT_EQ(defaulted.has_value(), c.dryT <= 0.0);
    if (defaulted) {
      EXPECT_EQ(defaulted->basis, "Default");
      EXPECT_EQ(defaulted->value, c.feedT);
    }
    const auto row = test::lastRow(*model, "Heat Duty");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->basis, "Calculated");
    EXPECT_NEAR(row->value, model->getHeatDuty(), 1e-9 * c.duty);
    const Stream* exhaust = exhaustOf(*model);
    ASSERT_NE(exhaust, nullptr);
    EXPECT_EQ(cakeOf(*model), nullptr);
    EXPECT_EQ(exhaust->getTemperature(), model->getDryingTemperature());
    expectDryerBalanced(*model, feed);
  }
}

// The dryer pressure never reaches the model: both products leave at the drying state's
// default pressure, the ambient one, not at 0.
TEST_F(ContinuousDryModelTest, ProductsLeaveAtTheDefaultDryingPressure) {
  const Stream feed = feedOf(saltAndWater(100.0, 100.0));
  auto model = modelOf(feed);
  model->setMoisturePercent(20.0);
  model->run();
  const double ambient = ThermoState().getPressure();
  ASSERT_GT(ambient, 0.0);
  for (const Stream* s : {cakeOf(*model), exhaustOf(*model)}) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getPressure(), ambient) << s->getDescription();
  }
  expectDryerBalanced(*model, feed);
}

TEST_F(ContinuousDryModelTest, AFeedWithoutMolesGivesNoProductsAndNoDuty) {
  const Stream feed = feedOf(Contents());
  auto model = modelOf(feed);
  model->setMoisturePercent(20.0);
  model->run();
  EXPECT_EQ(cakeOf(*model), nullptr);
  EXPECT_EQ(exhaustOf(*model), nullptr);
  EXPECT_EQ(model->getHeatDuty(), 0.0);
  EXPECT_FALSE(test::lastRow(*model, "Heat Duty").has_value());
}

// Through C-1: the exhaust goes to the condenser and its stream data go to the condensate
// into R-1, which records a pair of states. Cooling water (303.15 K) serves a condenser at
// 330 K; at 288.15 K it cannot, and the search takes the brine.
TEST_F(ContinuousDryModelTest, TheExhaustCondensesIntoTheReceiver) {
  struct Case {
    double temperature;
    long utility;
    bool specifiedFails;
  };
  for (const Case& c : {Case{330.0, kCoolingWater, false}, Case{288.15, kBrine, true}}) {
    SCOPED_TRACE(c.temperature);
    const Stream feed = feedOf(saltAndWater(100.0, 100.0));
    auto model = modelOf(feed);
    model->setMoisturePercent(20.0);
    model->setExhaustDestination(drum.get());  // passed by: the condenser takes the exhaust
    const Utility water(kCoolingWater);
    condense(*model, &water, c.temperature);
    model->run();

    const Stream* exhaust = exhaustOf(*model);
    const Stream* condensate = streamStarting(*model, "Condensed liquid stream");
    ASSERT_TRUE(exhaust && condensate);
    EXPECT_EQ(exhaust->getDescription(), "Exhaust stream from the Dryer DY-1 To C-1");
    EXPECT_EQ(exhaust->getToUnit(), condenser.get());
    EXPECT_EQ(exhaust->getUserLabel(), "");
    EXPECT_EQ(condensate->getDescription(), "Condensed liquid stream from C-1 to R-1.");
    EXPECT_EQ(condensate->getFromUnit(), condenser.get());
    EXPECT_EQ(condensate->getToUnit(), receiver.get());
    EXPECT_EQ(condensate->getUserLabel(), "Condensate");
    EXPECT_EQ(condensate->getCompanyCode(), "W-9");
    EXPECT_EQ(condensate->getStreamCategoryID(), 12);
    EXPECT_NEAR(kgInPhase(*condensate, LIQUID1, kWaterID), 75.0, 1e-9);
    EXPECT_EQ(condensate->getStartTime(), exhaust->getStartTime());
    EXPECT_EQ(condensate->getEndTime(), exhaust->getEndTime());
    EXPECT_EQ(model->getCondenserTemperature(), c.temperature);
    EXPECT_EQ(condensate->getTemperature(), c.temperature);

    int receiverStates = 0;
    for (const Contents& state : *model->getContentsStates())
      if (state.getEquipmentUnit() == receiver.get()) ++receiverStates;
    EXPECT_EQ(receiverStates, 2);
    ASSERT_NE(model->getCondenserUtilityUsed(), nullptr);
    EXPECT_EQ(model->getCondenserUtilityUsed()->getMaterialId(), c.utility);
    EXPECT_EQ(test::hasMessageCode(*model, 10000025), c.specifiedFails);
    ASSERT_EQ(model->getUtilities()->getCount(), 1);
    EXPECT_GT((*model->getUtilities())[0].getMolarFlowRate(), 0.0);
    const auto duty = test::lastRow(*model, "Heat Duty In Condenser");
    ASSERT_TRUE(duty.has_value());
    EXPECT_LT(duty->value, 0.0);
    expectDryerBalanced(*model, feed);
  }
}

// Nothing condensable (all the water stays in the cake) still gives the condensate stream,
// empty, and no condenser run.
TEST_F(ContinuousDryModelTest, NothingToCondenseStillAddsAnEmptyCondensate) {
  const Stream feed = feedOf(saltAndWater(100.0, 10.0));
  auto model = modelOf(feed);
  model->setMoisturePercent(50.0);
  condense(*model);
  model->run();
  EXPECT_EQ(exhaustOf(*model), nullptr);
  const Stream* condensate = streamStarting(*model, "Condensed liquid stream");
  ASSERT_NE(condensate, nullptr);
  EXPECT_EQ(condensate->getTotalMoles(), 0.0);
  EXPECT_FALSE(test::lastRow(*model, "Heat Duty In Condenser").has_value());
  EXPECT_EQ(model->getUtilities()->getCount(), 0);
  expectDryerBalanced(*model, feed);

}

}  // namespace
}  // namespace bw
