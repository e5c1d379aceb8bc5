// The distillation's reboiler and condenser utilities, its distillate stream and receiver,
// the pressures it leaves its units at, and the measured properties of the receiver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

using test::DistillationFixture;

constexpr long kWater = 11450;
constexpr double kStart = 500.0;  // s, the pot's time
constexpr double kTime = 3600.0;  // s

// Why a tried utility failed (SubModelUtility's reports).
bool isReason(long code) { return (code >= 10000577 && code <= 10000586) || code == 10000614 || code == 10000615; }

// The numbers of the model's messages about utilities, in order, without the reasons.
std::vector<long> utilityCodes(const Model& model) {
  static const std::set<long> kUtility{10000020, 10000021, 10000022, 10000023, 10000025, 10000026,
                                       10000027, 10000028, 10000092, 10000596, 10000601};
  std::vector<long> codes;
  for (long code : test::codesOf(model))
    if (kUtility.count(code)) codes.push_back(code);
  return codes;
}

// The message right after the first of that number.
long messageAfter(const Model& model, long code) {
  const std::vector<long> codes = test::codesOf(model);
  auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() || it + 1 == codes.end() ? 0 : *(it + 1);
}

class BatchDistillationUtilityTest : public ::testing::Test {
 protected:
  BatchDistillationUtilityTest() { fixture.useWaterThenSteam(); }

  // 10 kmol of water from 298.15 K, all overhead at R = 2, over an hour from kStart.
  std::unique_ptr<BatchDistillationModel> waterStill(double t0 = 298.15) {
    Contents pot = test::makeContents({{LIQUID1, kWater, 10.0}}, t0);
    pot.setEquipmentUnit(vessel.get());
    pot.setTime(kStart);
    auto model = std::make_unique<BatchDistillationModel>(pot);
    model->setDefaultDestination("OverHead");
    model->setRefluxRatio(2.0);
    model->setDistillationTime(kTime);
    model->setCondenserUnitContents(condenserContents);
    return model;
  }
  static const Utility* utilityOfType(const Model& model, bool heating) {
    for (const Utility& u : *model.getUtilities())
      if ((u.getServiceType() != 1) == heating) return &u;
    return nullptr;
  }

  test::HeatSubModelFixture fixture;
  test::ScopedDisplayUnits units{{{"Energy", "J"}, {"Temperature", "K"}, {"Time", "s"}}};
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeHeatedVessel(1e35, 1e35, 1e35);
  std::unique_ptr<test::TestEquipmentUnit> condenser = test::makeExchanger();
  Contents condenserContents = [&] {
    Contents c;
    c.setEquipmentUnit(condenser.get());
    return c;
  }();
};

TEST_F(BatchDistillationUtilityTest, TheSearchServesBothDutiesOverTheTime) {
  auto model = waterStill();
  model->run();
  test::expectModelBalance(*model);
  EXPECT_EQ(utilityCodes(*model), (std::vector<long>{10000601, 10000021, 10000596}));
  const double qb = test::resultOf(*model, "Heat Duty In Bottoms");
  const double qc = test::resultOf(*model, "Heat Duty In Condenser");
  ASSERT_EQ(model->getUtilities()->getCount(), 2);
  // The bottoms' utility first, then the condenser's.
  const Utility& steam = (*model->getUtilities())[0];
  const Utility& water = (*model->getUtilities())[1];
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteamID);
  EXPECT_EQ(water.getMaterialId(), test::kCoolingWaterID);
  test::expectRecordedUse(steam, qb, kStart, kStart + kTime, vessel.get());
  test::expectRecordedUse(water, qc, kStart, kStart + kTime, condenser.get());
  // Each utility's flow over the time carries its duty.
  EXPECT_NEAR(steam.getMolarFlowRate() * steam.getLatentHeat() * kTime, qb, 1e-9 * qb);
  EXPECT_NEAR(water.getHeatRate() * kTime, -qc, 1e-6 * -qc);
}

TEST_F(BatchDistillationUtilityTest, AFailingSpecifiedUtilityGivesWayToTheSearch) {
  // Cooling water named for the bottoms, steam for the condenser.
  auto model = waterStill();
  model->setHeatingUtility(Utility(test::kCoolingWaterID));
  model->setCoolingUtility(Utility(test::kMediumSteamID));
  model->run();
  test::expectModelBalance(*model);
  EXPECT_EQ(utilityCodes(*model), (std::vector<long>{10000025, 10000601, 10000020, 10000021, 10000596}));
  EXPECT_TRUE(isReason(messageAfter(*model, 10000025)));
  EXPECT_TRUE(isReason(messageAfter(*model, 10000020)));
  EXPECT_EQ(utilityOfType(*model, true)->getMaterialId(), test::kMediumSteamID);
  EXPECT_EQ(utilityOfType(*model, false)->getMaterialId(), test::kCoolingWaterID);

  // A named steam that serves is sized from the duty and not searched.
  auto named = waterStill();
  named->setHeatingUtility(Utility(test::kMediumSteamID));
  named->run();
  test::expectModelBalance(*named);
  EXPECT_EQ(utilityCodes(*named), (std::vector<long>{10000601, 10000021}));
  const Utility& steam = *utilityOfType(*named, true);
  const double qb = test::resultOf(*named, "Heat Duty In Bottoms");
  EXPECT_NEAR(steam.getMolarFlowRate() * steam.getLatentHeat() * kTime, qb, 1e-9 * qb);
}

// Half the water boiled off: bottoms that start a little above their final bubble point end
// cooler than they start, yet the duty that boils the overhead is positive, so steam serves
// it as it serves a cold pot. The duty boils 5 kmol up R + 1 = 3 times at 373.15 K and brings
// the 10 kmol from their start to it; the medium's steam condenses at 4e7 J/kmol to give it.
TEST_F(BatchDistillationUtilityTest, BottomsEndingCoolerThanTheyStartStillTakeSteamForAPositiveDuty) {
  // Steam tables: water's heat of vaporization at 373.15 K, its liquid enthalpy at 298.15 K
  // and 373.15 K, and its liquid heat capacity at 373.15 K.
  constexpr double kWaterMolecularWeight = 18.015;                      // kg/kmol
  constexpr double kLatentHeat = 2256.5e3 * kWaterMolecularWeight;       // J/kmol
  constexpr double kHeatedFrom298K = (419.10e3 - 104.83e3) * kWaterMolecularWeight;  // J/kmol
  constexpr double kHeatCapacityAt373K = 4.216e3 * kWaterMolecularWeight;            // J/(kmol K)
  constexpr double kMediumSteamLatentHeat = 4e7;  // J/kmol, the sibling medium's at every temperature
  const struct {
    double t0;  // K
    double duty;  // J
  } cases[] = {{298.15, 5.0 * 3.0 * kLatentHeat + 10.0 * kHeatedFrom298K},
               {374.0, 5.0 * 3.0 * kLatentHeat + 10.0 * kHeatCapacityAt373K * (373.15 - 374.0)}};
  for (const auto& [t0, duty] : cases) {
    SCOPED_TRACE(t0);
    auto model = waterStill(t0);
    Array<PureComponent> water;
    water.add(PureComponent(kWater));
    Array<double> half;
    half.add(50.0);
    Array<std::string> overhead;
    overhead.add("Overhead");
    model->setComponentSplits(water, half, overhead);
    model->setDefaultDestination("Bottoms");
    model->run();
    test::expectModelBalance(*model);
    const double qb = test::resultOf(*model, "Heat Duty In Bottoms");
    EXPECT_NEAR(qb, duty, 0.01 * duty);
    const Utility* steam = utilityOfType(*model, true);
    ASSERT_NE(steam, nullptr);
    EXPECT_EQ(steam->getMaterialId(), test::kMediumSteamID);
    EXPECT_EQ(steam->getHeatDuty(), qb);
    const double kmol = steam->getMolarFlowRate() * (steam->getEndTime() - steam->getStartTime());
    EXPECT_NEAR(kmol, duty / kMediumSteamLatentHeat, 0.01 * duty / kMediumSteamLatentHeat);
    const std::vector<long> codes = utilityCodes(*model);
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 10000023L), codes.end());
  }
}

TEST_F(BatchDistillationUtilityTest, ACoolingUtilityForTheBottomsIsNoted) {
  // Water above its boiling point with nothing going overhead: the bottoms give heat up.
  auto model = waterStill(400.0);
  model->setDefaultDestination("Bottoms");
  model->run();
  test::expectModelBalance(*model);
  EXPECT_LT(test::resultOf(*model, "Heat Duty In Bottoms"), 0.0);
  EXPECT_EQ(utilityCodes(*model), (std::vector<long>{10000596, 10000022}));
  EXPECT_EQ(utilityOfType(*model, false)->getMaterialId(), test::kCoolingWaterID);
}

TEST_F(BatchDistillationUtilityTest, AHeatingUtilityForTheCondenserIsNoted) {
  // A reflux ratio of -2 stores a negative boil-up: the condenser must give heat.
  auto model = waterStill();
  model->setRefluxRatio(-2.0);
  model->run();
  test::expectModelBalance(*model);
  EXPECT_GT(test::resultOf(*model, "Heat Duty In Condenser"), 0.0);
  // Steam: its flow sized from the duty, the choice, and the note.
  const std::vector<long> codes = utilityCodes(*model);
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + 3), (std::vector<long>{10000026, 10000601, 10000027}));
  EXPECT_EQ(utilityOfType(*model, true)->getMaterialId(), test::kMediumSteamID);

  // Without any utility to choose from, neither duty has one, and each says so.
  getAvailableUtilityList().removeAll();
  auto none = waterStill();
  none->run();
  test::expectModelBalance(*none);
  EXPECT_EQ(utilityCodes(*none), (std::vector<long>{10000028, 10000023}));
  EXPECT_TRUE(none->getUtilities()->isEmpty());
}

class BatchDistillationReceiverTest : public ::testing::Test {
 protected:
  // 6 kmol of toluene and 4 of the non-volatile oil in R-101 at kStart; all the toluene
  // goes overhead in an hour.
  BatchDistillationModel& still() {
    Contents pot = DistillationFixture::liquid({{test::kTolueneID, 6.0}, {test::kNonVolatileID, 4.0}}, 300.0,
                                               fixture.pot);
    pot.setTime(kStart);
    model = std::make_unique<BatchDistillationModel>(pot);
    Array<PureComponent> toluene;
    toluene.add(PureComponent(test::kTolueneID));
    Array<double> all;
    all.add(100.0);
    Array<std::string> overhead;
    overhead.add("Overhead");
    model->setComponentSplits(toluene, all, overhead);
    model->setDistillationTime(kTime);
    model->setOperation(&fixture.operation);
    return *model;
  }
  Contents receiverHolding(double kmol) const {
    Contents c = DistillationFixture::liquid({{test::kTolueneID, kmol}}, 300.0, fixture.receiver);
    c.setTime(100.0);
    return c;
  }
  static const Contents& state(const Model& model, int i) { return (*model.getContentsStates())[i]; }

  DistillationFixture fixture;
  std::unique_ptr<BatchDistillationModel> model;
};

TEST_F(BatchDistillationReceiverTest, TheDistillateFillsTheReceiver) {
  BatchDistillationModel& m = still();
  m.setReceiverContents(receiverHolding(1.0));
  m.setDistillateStreamIdentity(-999999999, "D-1", "ACME");
  m.run();
  test::expectModelBalance(m);
  const Stream& distillate = m.getDistillateStream();
  EXPECT_EQ(distillate.getDescription(), "Distillate stream from R-101 to V-901.");
  EXPECT_EQ(distillate.getIconLocation(), "1-Top");
  EXPECT_EQ(distillate.getStreamCategoryID(), 0);
  EXPECT_EQ(distillate.getUserLabel(), "D-1");
  EXPECT_EQ(distillate.getCompanyCode(), "ACME");
  EXPECT_EQ(distillate.getFromUnit(), fixture.pot);
  EXPECT_EQ(distillate.getToUnit(), fixture.receiver);
  EXPECT_EQ(distillate.getStartTime(), kStart);
  EXPECT_EQ(distillate.getEndTime(), kStart + kTime);
  EXPECT_NEAR(distillate.getMoleFlowRate(), 6.0 / kTime, 1e-15);
  // The receiver before and after, at its time plus the distillation's.
  const Array<Contents>& states = *m.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_EQ(state(m, 2).getEquipmentUnit(), fixture.receiver);
  EXPECT_NEAR(state(m, 2).getComponentMoles(PureComponent(test::kTolueneID)), 1.0, 1e-12);
  EXPECT_NEAR(state(m, 3).getComponentMoles(PureComponent(test::kTolueneID)), 7.0, 1e-9);
  EXPECT_EQ(state(m, 3).getTime(), 100.0 + kTime);
  EXPECT_EQ(state(m, 1).getTime(), kStart + kTime);

  // Without a receiver the distillate goes nowhere and no receiver state is kept.
  BatchDistillationModel& alone = still();
  alone.setDistillateStreamIdentity(7, "", "");
  alone.run();
  test::expectModelBalance(alone);
  EXPECT_EQ(alone.getContentsStates()->getCount(), 2);
  EXPECT_EQ(alone.getDistillateStream().getToUnit(), nullptr);
  EXPECT_EQ(alone.getDistillateStream().getDescription(), "Distillate stream from R-101.");
  EXPECT_EQ(alone.getDistillateStream().getStreamCategoryID(), 7);
}

TEST_F(BatchDistillationReceiverTest, TheReceiverVentsToTheCondenserPressureOnlyWhenAsked) {
  // Not asked: the receiver keeps its pressure and nothing vents from it.
  BatchDistillationModel& kept = still();
  kept.setReceiverContents(receiverHolding(1.0));
  kept.run();
  test::expectModelBalance(kept);
  EXPECT_EQ(kept.getReceiverVentPressure(), 1e35);
  EXPECT_EQ(test::messageText(kept, 10000264), "");
  EXPECT_NEAR(state(kept, 3).getPressure(), 101325.0, 1e-6);
  EXPECT_EQ(fixture.receiver->isDefaultPressureEnabled(), 1);

  // Asked, under 70 kPa: both units leave their pressure settings.
  BatchDistillationModel& vented = still();
  vented.setReceiverContents(receiverHolding(1.0));
  vented.setBottomsPressure(7e4);
  vented.setReceiverVentOption(1.0);
  vented.run();
  test::expectModelBalance(vented);
  EXPECT_EQ(vented.getReceiverVentPressure(), 7e4);
  EXPECT_NE(test::messageText(vented, 10000264).find("R-101"), std::string::npos);
  std::vector<std::string> tags;
  for (int i = 0; i < vented.getMessageCodes()->getCount(); ++i)
    if ((*vented.getMessageCodes())[i] == 10000264) tags.push_back((*vented.getMessages())[i]);
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_NE(tags[1].find("V-901"), std::string::npos);
  EXPECT_NEAR(state(vented, 3).getPressure(), 7e4, 1e-6);
  EXPECT_EQ(fixture.receiver->isDefaultPressureEnabled(), 0);
  EXPECT_EQ(fixture.pot->isDefaultPressureEnabled(), 0);
}

TEST_F(BatchDistillationReceiverTest, TheReceiversMeasuredDensityHoldsForTheDistillate) {
  fixture.operation.measure(901, 1, 900.0, "kg/Cubic m");
  BatchDistillationModel& m = still();
  m.setReceiverContents(receiverHolding(0.0));
  m.run();
  test::expectModelBalance(m);
  const double molecularWeight = PureComponent(test::kTolueneID).getMolecularWeight();
  EXPECT_NEAR(m.getDistillateStream().getMeasuredDensity(), 900.0 / molecularWeight, 1e-12);

  // 300 liter to distil, measured in the receiver: 270 kg.
  Contents pot = DistillationFixture::liquid({{test::kBenzeneID, 5.0}, {test::kTolueneID, 5.0}}, 300.0, fixture.pot);
  BatchDistillationModel byVolume(pot);
  byVolume.setOperation(&fixture.operation);
  byVolume.setReceiverContents(receiverHolding(0.0));
  byVolume.setKeyComponent(PureComponent(test::kTolueneID));
  byVolume.setRelativeVolatilities(test::componentsOf({test::kBenzeneID}), test::arrayOf({2.5}));
  byVolume.setEndPointType("Total");
  byVolume.setEndPointAmount(300.0, "liter");
  byVolume.run(70);
  test::expectModelBalance(byVolume);
  const Stream& distillate = byVolume.getDistillateStream();
  EXPECT_NEAR(distillate.getTotalMoles() * distillate.getMolecularWeight(), 270.0, 900.0 * 5e-5);
}

TEST_F(BatchDistillationReceiverTest, TheFlashOptionIsNoted) {
  flashCalculationOption = true;
  BatchDistillationModel& m = still();
  m.run();
  test::expectModelBalance(m);
  flashCalculationOption = false;
  EXPECT_NE(test::messageText(m, 10000267).find("R-101"), std::string::npos);
}

}  // namespace
}  // namespace bw
