// Heating to reflux and ageing there: water heated to its bubble point and held under total
// reflux against the steam tables, the boil-up and condenser balance, the condenser utility
// over the ageing, and the edge cases of the Part.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "operations/framework/FlashCalculationOption.h"
#include "operations/thermal/BatchHeatToRefluxAndAgeModel.h"
#include "platform/material/PropertyFunctions.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

// The tests heat contents for half an hour and age them for an hour under total reflux with
// runVariant(20), then compare the model's rows, profiles and utilities with figures worked out
// from the contents' own property calls. The fixture owns the services, the vessel and the
// condenser; prepare() loads a model with contents, times and condenser, and any condenser
// settings follow it but precede the run. Water and the non-boiling liquid start at 100 s, so a
// time counted from zero would show. The flash switch is global state shared by the tests.
constexpr double kT0 = 298.15;
constexpr double kHeating = 1800.0, kAgeing = 3600.0;  // s
constexpr double kStart = 100.0;                       // s

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// Contents and models receive raw pointers to the two units below. As members of the fixture the
// units outlive the models, which are local to the test bodies.
class BatchHeatToRefluxAndAgeModelTest : public ::testing::Test {
 protected:
  BatchHeatToRefluxAndAgeModelTest() { fixture.useServices({test::kCoolingWaterID, test::kSteamID}); }
  // The switch is global and the edge-case loop sets it. A failed ASSERT leaves that loop early,
  // so the reset belongs here, where it also runs then and keeps the next test from inheriting the
  // flash.
  ~BatchHeatToRefluxAndAgeModelTest() override { flashCalculationOption = false; }

  // 10 kmol of water at 25 C held by a vessel that keeps the ambient pressure.
  Contents water(double kmol = 10.0, double t = kT0) const {
    Contents contents = test::makeContents({{LIQUID1, test::kWaterID, kmol}}, t);
    contents.setEquipmentUnit(vessel.get());
    contents.setTime(kStart);
    return contents;
  }
  // 10 kmol of a liquid that does not boil (no vapour pressure to speak of) at 25 C.
  Contents nonBoiling() const {
    Contents contents = test::testLiquid(10.0, kT0);
    contents.setEquipmentUnit(vessel.get());
    contents.setTime(kStart);
    return contents;
  }
  // A missing row gives -1 instead of an index of -1 into the values, so the comparison with the
  // expected figure fails cleanly.
  static double valueOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultValues())[i] : -1.0;
  }
  // An age time of 1e35 stands for one that was not given.
  void prepare(BatchHeatToRefluxAndAgeModel& model, const Contents& contents, double ageTime = kAgeing) const {
    model.setContents(contents);
    model.setHeatingTime(kHeating);
    model.setAgeTime(ageTime);
    model.setCondenserUnit(condenser.get());
  }

  test::HeatSubModelFixture fixture;
  // With mass flows shown in kg/s, the boil-up row is simply kmol/s times kg/kmol, with no further
  // factor.
  test::ScopedDisplayUnits units{{{"MassFlowRate", "kg/s"}}};
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeHeatedVessel(1e35, 1e35, 1e35);
  std::unique_ptr<test::TestEquipmentUnit> condenser = std::make_unique<test::TestEquipmentUnit>("Condenser", "Batch");
};

TEST_F(BatchHeatToRefluxAndAgeModelTest, WaterBoilsUnderTotalRefluxAtItsBubblePoint) {
  const Contents before = water();
  // The 373.15 K expected below holds only at one atmosphere, so the test stops here if the vessel
  // gives another pressure.
  ASSERT_NEAR(before.getPressure(), 101325.0, 1e-6);
  BatchHeatToRefluxAndAgeModel model;
  prepare(model, before);
  ASSERT_EQ(model.runVariant(20), 0);

  const double tb = model.getBubblePoint();
  EXPECT_NEAR(tb, 373.15, 0.1);
  EXPECT_NEAR(valueOf(model, "Bubble Point Temperature"), tb, 1e-9);
  // Heating: 10 kmol x 18.015 kg/kmol x 314.3 kJ/kg from 25 C to the boil.
  const double heating = before.getMoles() * before.getHeatPerMole(kT0, tb);
  EXPECT_NEAR(heating, 56.6e6, 0.01 * 56.6e6);
  const double latent = before.getHeatOfVaporization(tb);
  EXPECT_NEAR(latent, 40.65e6, 0.01 * 40.65e6);
  // The heating power sets the boil-up: 56.6e6 J over 1800 s is about 31.4 kW, and divided by
  // 40.65e6 J/kmol that gives 7.74e-4 kmol/s.
  EXPECT_NEAR(model.getBoilupRate(), heating / kHeating / latent, 1e-9 * model.getBoilupRate());
  EXPECT_NEAR(model.getBoilupRate(), 7.74e-4, 0.02 * 7.74e-4);
  EXPECT_NEAR(valueOf(model, "Boilup Rate"), model.getBoilupRate() * before.getMolecularWeight(), 1e-12);
  // The bottom takes the heating and the ageing; the condenser gives the ageing heat back.
  const double bottom = valueOf(model, "Heat duty in bottom");
  // The heating power goes on through the ageing: 31.4 kW over 3600 s is about 113 MJ, so the
  // bottom takes about 170 MJ in all.
  const double ageingHeat = heating / kHeating * kAgeing;
  EXPECT_NEAR(bottom, heating + ageingHeat, 1e-9 * bottom);
  EXPECT_NEAR(model.getHeatDuty(), bottom, 1e-9 * bottom);
  // Heat taken out is negative, hence about -113 MJ for the condenser against a positive duty in
  // the bottom.
  EXPECT_NEAR(model.getCondenserDuty(), -(bottom - heating), 1e-9 * ageingHeat);
  EXPECT_NEAR(valueOf(model, "Heat duty in condenser"), model.getCondenserDuty(), 1e-9);
  EXPECT_EQ(model.getDuration(), kHeating + kAgeing);
  EXPECT_EQ(valueOf(model, "Age time"), kAgeing);

  // 21 points of the heating, then five of the ageing at the bubble point.
  const Array<double> T = model.getTemperatureProfile(), t = model.getTimeProfile();
  ASSERT_EQ(T.getCount(), 26);
  ASSERT_EQ(t.getCount(), 26);
  EXPECT_NEAR(t[20], kStart + kHeating, 1e-9);
  for (int k = 1; k <= 5; ++k) {
    // The ageing is cut into five equal steps of 3600 / 5 = 720 s: the first point lies at 2620 s
    // and the last at 5500 s, which is the end of the step. Point 20, the end of the heating, is
    // not repeated.
    EXPECT_NEAR(t[20 + k], kStart + kHeating + 720.0 * k, 1e-9) << k;
    EXPECT_EQ(T[20 + k], tb) << k;
  }

  // The steam runs over both, the cooling water over the ageing.
  ASSERT_EQ(model.getUtilities()->getCount(), 2);
  const Utility& steam = (*model.getUtilities())[0];
  // From here to the end of the test this name hides the fixture's water(), which is why the
  // contents were made at the top.
  const Utility& water = (*model.getUtilities())[1];
  EXPECT_EQ(steam.getMaterialId(), test::kSteamID);
  EXPECT_EQ(steam.getStartTime(), kStart);
  EXPECT_EQ(steam.getEndTime(), kStart + kHeating + kAgeing);
  EXPECT_NEAR(steam.getHeatDuty(), bottom, 1e-9 * bottom);
  EXPECT_EQ(water.getMaterialId(), test::kCoolingWaterID);
  EXPECT_EQ(water.getStartTime(), kStart + kHeating);
  EXPECT_EQ(water.getEndTime(), kStart + kHeating + kAgeing);
  EXPECT_EQ(water.getSupplyStream()->getToUnit(), condenser.get());
  // The utility's duty keeps the condenser's negative sign.
  EXPECT_NEAR(water.getHeatDuty(), model.getCondenserDuty(), 1e-6);
  EXPECT_TRUE(has(test::messageCodes(model), 10000245)) << "the condenser's utility was searched";

  // Total reflux: the vessel ends at the boil with what it held.
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTemperature(), tb);
  EXPECT_EQ(after.getTime(), kStart + kHeating + kAgeing);
  test::expectMaterialBalance(model);
  // Remarks and descriptions are parallel lists read by the same row index, so their lengths have
  // to agree.
  EXPECT_EQ(model.getResultRemarks()->getCount(), model.getResultDescriptions()->getCount());
}

TEST_F(BatchHeatToRefluxAndAgeModelTest, TheSpecifiedCondenserUtilityCarriesItsDutyOverTheAgeing) {
  // Cooling water returning 10 K warmer, its flow worked out: F cp (Tr - Ts) ta = |Qc|.
  Utility coolant(test::kCoolingWaterID);
  coolant.setOptionCode(1);
  // The rise must not be zero, because the flow follows from dividing the duty by it.
  coolant.setReturnTemperature(coolant.getSupplyTemperature() + 10.0);
  BatchHeatToRefluxAndAgeModel model;
  prepare(model, water());
  model.setCondenserUtility(coolant);
  model.runVariant(20);
  const Utility* used = model.getUsedCondenserUtility();
  ASSERT_NE(used, nullptr);
  EXPECT_EQ(used->getMaterialId(), test::kCoolingWaterID);
  EXPECT_EQ(used->getStartTime(), kStart + kHeating);
  EXPECT_EQ(used->getEndTime(), kStart + kHeating + kAgeing);
  const double ts = used->getSupplyTemperature(), tr = used->getReturnTemperature();
  // The heat capacity is averaged between the two temperatures, on the supply stream. A value at a
  // single temperature would miss the tight tolerance below.
  const double cp = getAveragedProperty(*used->getSupplyStream(), "HeatCapacity", tr, ts);
  // The duty is negative while flow times rise is positive, so magnitudes are compared. With about
  // 31.4 kW, 10 K and some 75300 J/(kmol K), the flow comes to roughly 0.042 kmol/s.
  EXPECT_NEAR(used->getMolarFlowRate() * cp * (tr - ts) * kAgeing, std::fabs(model.getCondenserDuty()),
              1e-9 * std::fabs(model.getCondenserDuty()));
  EXPECT_TRUE(has(test::messageCodes(model), 10000026));
}

TEST_F(BatchHeatToRefluxAndAgeModelTest, EdgeCasesOfTheRefluxAndTheCondenser) {
  struct Case {
    const char* name;
    Contents contents;
    double ageTime;
    double condenserTemperature;  // K, 0 none
    double condenserPressure;     // Pa, 0 none
    bool flashOn;
    // These messages must be present; others may appear beside them, and an empty list checks
    // none.
    std::vector<long> expected;
    bool boilsUp;
    // Stands for three things that come and go together: the condenser's duty row, its utility and
    // the five ageing points.
    bool condenses;
    // The default lets the cases that heat leave this out; just the non-boiling liquid sets it to
    // false.
    bool heats = true;  // a heating profile of 21 points
  };
  const Case cases[] = {
      {"age time 0", water(), 0.0, 0.0, 0.0, false, {}, false, false},
      {"age time not given", water(), 1e35, 0.0, 0.0, false, {10000500}, true, true},
      {"above the bubble point", water(10.0, 380.0), kAgeing, 0.0, 0.0, false, {10000508}, false, false},
      {"condenser above the boil", water(), kAgeing, 400.0, 0.0, false, {10000262}, true, true},
      {"condenser pressure above the vessel's", water(), kAgeing, 0.0, 2e5, false, {10000248}, true, true},
      {"sub-cooled condensate", water(), kAgeing, 330.0, 0.0, false, {}, true, true},
      {"flash on", water(), kAgeing, 0.0, 0.0, true, {10000267}, true, true},
      {"no liquid that boils", nonBoiling(), kAgeing, 0.0, 0.0, false, {10000097}, false, false, false},
  };
  for (const Case& c : cases) {
    flashCalculationOption = c.flashOn;
    BatchHeatToRefluxAndAgeModel model;
    prepare(model, c.contents, c.ageTime);
    model.setCondenserTemperature(c.condenserTemperature);
    model.setCondenserPressure(c.condenserPressure);
    ASSERT_EQ(model.runVariant(20), 0) << c.name;
    const std::vector<long> codes = test::messageCodes(model);
    for (long code : c.expected) EXPECT_TRUE(has(codes, code)) << c.name << ": " << code;
    // The run with the flash on must hand the switch back as it found it, whatever it does with it
    // meanwhile.
    EXPECT_EQ(flashCalculationOption, c.flashOn) << c.name << ": the switch is as it was";
    EXPECT_EQ(test::findResultRow(model, "Boilup Rate") >= 0, c.boilsUp) << c.name;
    EXPECT_EQ(test::findResultRow(model, "Heat duty in condenser") >= 0, c.condenses) << c.name;
    EXPECT_EQ(model.getUsedCondenserUtility() != nullptr, c.condenses) << c.name;
    // An age time that was not given is replaced by the database default, and the duration and the
    // condenser balance below both need that resolved value.
    const double ageTime = c.ageTime == 1e35 ? test::ChargeTransferFixture::defaultValue(245) : c.ageTime;
    // The age time counts even when nothing boils: the non-boiling liquid still takes 1800 + 3600
    // = 5400 s.
    EXPECT_EQ(model.getDuration(), kHeating + ageTime) << c.name;
    // Gives 26 points when it heats and condenses, 21 when it heats without a boil-up, and none
    // for the non-boiling liquid.
    EXPECT_EQ(model.getTemperatureProfile().getCount(), (c.heats ? 21 : 0) + (c.condenses ? 5 : 0)) << c.name;
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_EQ(after.getTemperature(), model.getBubblePoint()) << c.name;
    // The test for an empty list comes first, since several cases have no first element to read.
    if (!c.expected.empty() && c.expected[0] == 10000097) {
      EXPECT_EQ(model.getBubblePoint(), kT0) << c.name << ": the contents keep their temperature";
      EXPECT_EQ(test::rowCount(model, "Bubble Point Temperature"), 0) << c.name;
    }
    test::expectNoValueNotComputed(model);
    if (c.condenses) {
      // What boiled up over the ageing condenses at the condenser's pressure.
      const double latent = c.contents.getHeatOfVaporization(model.getBubblePoint());
      // What is left of the condenser's duty once the latent heat of the vapour boiled up over the
      // ageing is taken off. The minus turns the negative duty into a positive amount.
      const double sensible = -model.getCondenserDuty() - latent * model.getBoilupRate() * ageTime;
      // Condensate at 330 K leaves well below the boil near 373 K, so cooling it adds to the
      // latent heat. The 400 K case falls to the other branch and must add nothing, and the case
      // with a given condenser pressure is compared in neither.
      if (c.condenserTemperature == 330.0) {
        EXPECT_GT(sensible, 0.0) << c.name << ": the sub-cooling adds to the duty";
      } else if (c.condenserPressure == 0.0) {
        EXPECT_NEAR(sensible, 0.0, 1e-9 * latent * model.getBoilupRate() * ageTime) << c.name;
      }
    }
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchHeatToRefluxAndAgeModelTest, ContentsWithoutLiquidOnlyTakeTheTime) {
  // Without liquid, an age time that was not given counts as 0 and not as the database default:
  // the durations are 1800 s and 2400 s.
  for (double ageTime : {1e35, 600.0}) {
    const Contents solids = test::makeContents({{SOLID, test::kWaterID, 5.0}}, 260.0);
    BatchHeatToRefluxAndAgeModel model;
    prepare(model, solids, ageTime);
    ASSERT_EQ(model.runVariant(20), 0);
    // The whole list is compared, so a second message of any kind would fail here.
    EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000002});
    const double duration = kHeating + (ageTime == 1e35 ? 0.0 : ageTime);
    EXPECT_EQ(model.getDuration(), duration);
    ASSERT_EQ(model.getContentsStates()->getCount(), 2);
    const Contents& before = (*model.getContentsStates())[0];
    const Contents& after = (*model.getContentsStates())[1];
    // These contents were never given the start time of the fixture, so the end is measured from
    // the first recorded state.
    EXPECT_EQ(after.getTime(), before.getTime() + duration);
    EXPECT_EQ(after.getTemperature(), before.getTemperature());
    EXPECT_EQ(after.getMoles(), before.getMoles());
    EXPECT_TRUE(model.getResultDescriptions()->isEmpty());
    EXPECT_TRUE(model.getUtilities()->isEmpty());
  }
}

}  // namespace
}  // namespace bw
