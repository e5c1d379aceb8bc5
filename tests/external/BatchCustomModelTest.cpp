// The custom operation's model computed in the program: the time from the processing time
// or rate, the charges, the heat modes with their utility, the heat loss, and the road of a
// workbook run that the spreadsheet program cannot serve.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "external/spreadsheet/BatchCustomModel.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ChargeSpec.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::kTestLiquidID;

constexpr double kCp = 75300.0;  // J/(kmol K) of Test Liquid 18
constexpr double kMw = 18.015;   // kg/kmol
constexpr double kStart = 100.0;  // s

class BatchCustomModelTest : public ::testing::Test {
 protected:
  BatchCustomModelTest() {
    fixture.fillAvailableUtilities();
    vessel->setClass("Vessel - Reactor", "Vessel");
  }

  // kmol of Test Liquid 18 as liquid at t, held by the vessel from kStart.
  Contents held(double kmol, double t, EquipmentUnit* unit = nullptr) const {
    Contents contents = test::testLiquidContents(kmol, t);
    contents.setEquipmentUnit(unit ? unit : vessel.get());
    contents.setTime(kStart);
    return contents;
  }
  // kmol of Test Liquid 18 at t from inventory over the charge time (s).
  static ChargeSpec charge(double kmol, double chargeTime, double t) {
    Material material;
    material.createFromMaterialID(kTestLiquidID);
    material.setTemperature(t);
    ChargeSpec spec;
    spec.setMaterial(material);
    spec.setAmount(kmol);
    spec.setChargeTime(chargeTime);
    return spec;
  }
  static Array<ChargeSpec> chargesOf(const ChargeSpec& spec) {
    Array<ChargeSpec> list;
    list.add(spec);
    return list;
  }
  static const Contents& after(const BatchCustomModel& model) { return (*model.getContentsStates())[1]; }
  // A result row in internal units (J).
  static double energyRow(const BatchCustomModel& model, const std::string& description) {
    const std::optional<test::Row> row = test::lastRow(model, description);
    if (!row) return 0.0;
    return convertUserToInternalUnits(row->unit, row->value, 0.0, 0.0);
  }

  test::ChargeTransferFixture fixture;
  std::unique_ptr<test::TestEquipmentUnit> vessel = std::make_unique<test::TestEquipmentUnit>();
};

TEST_F(BatchCustomModelTest, NothingToDoLeavesTheVesselAsItWasForTheProcessingTime) {
  BatchCustomModel model;
  model.setContents(held(10.0, 300.0));
  model.setProcessTime(3600.0);
  model.setHeatMode("Adiabatic");
  ASSERT_EQ(model.runWithCalculationCase(0), 0);
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& before = (*model.getContentsStates())[0];
  EXPECT_EQ(before.getTime(), kStart);
  EXPECT_EQ(after(model).getTime(), kStart + 3600.0);
  EXPECT_EQ(after(model).getTemperature(), 300.0);
  EXPECT_NEAR(after(model).getMoles(), 10.0, 1e-12);
  EXPECT_EQ(model.getDuration(), 3600.0);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_TRUE(model.getResultDescriptions()->isEmpty());
  test::expectMaterialBalance(model);
}

TEST_F(BatchCustomModelTest, IsothermalInAnyCaseTakesTheVesselBackToItsFirstTemperature) {
  // 10 kmol at 300 K and 10 kmol charged at 350 K mix at 325 K; the utility cools them back.
  for (const std::string mode : {"isoTHERMAL", "Isothermal"}) {
    BatchCustomModel model;
    model.setContents(held(10.0, 300.0));
    model.setChargeList(chargesOf(charge(10.0, 600.0, 350.0)));
    model.setProcessTime(3600.0);
    model.setHeatMode(mode);
    ASSERT_EQ(model.runWithCalculationCase(0), 0);
    EXPECT_NEAR(after(model).getTemperature(), 300.0, 1e-9) << mode;
    EXPECT_NEAR(after(model).getMoles(), 20.0, 1e-9) << mode;
    EXPECT_EQ(after(model).getTime(), kStart + 3600.0) << mode;
    ASSERT_NE(model.getUsedUtility(), nullptr) << mode;
    const double duty = 20.0 * kCp * (300.0 - 325.0);  // -37.65 MJ
    EXPECT_NEAR(model.getUsedUtility()->getHeatDuty(), duty, 1e-4 * std::abs(duty)) << mode;
    // The charge stream comes in; the chosen utility follows the charge's own.
    EXPECT_EQ(model.getStreams()->getCount(), 1) << mode;
    ASSERT_FALSE(model.getUtilities()->isEmpty()) << mode;
    const Array<Utility>& utilities = *model.getUtilities();
    EXPECT_DOUBLE_EQ(utilities[utilities.getCount() - 1].getHeatDuty(), model.getUsedUtility()->getHeatDuty()) << mode;
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchCustomModelTest, TheTimeComesFromTheTimeTheRateOrTheCharges) {
  struct Case {
    const char* name;
    double processTime;  // s, 1e35 not given
    double rate;         // in rateUnit, 1e35 not given
    double chargeTime;   // s, 0 without a charge
    double duration;     // s
    std::vector<long> codes;
  };
  const Case cases[] = {
      // 1000 kg condensed at 500 kg/h; the vapour above it does not count.
      {"rate", 1e35, 500.0, 0.0, 7200.0, {}},
      {"neither", 1e35, 1e35, 0.0, 0.0, {10000349}},
      {"neither with a charge", 1e35, 1e35, 900.0, 900.0, {10000349}},
      {"charges outlast the time", 600.0, 1e35, 1200.0, 1200.0, {10000006}},
      {"charges within the time", 1800.0, 1e35, 1200.0, 1800.0, {}},
      {"a rate of 0 is none", 1e35, 0.0, 0.0, 0.0, {10000349}},
  };
  for (const Case& c : cases) {
    Contents start = test::makeContents({{LIQUID1, kTestLiquidID, 1000.0 / kMw}, {VAPOR, kTestLiquidID, 2.0}}, 300.0);
    start.setEquipmentUnit(vessel.get());
    start.setTime(kStart);
    BatchCustomModel model;
    model.setContents(start);
    model.setProcessTime(c.processTime);
    model.setProcessingRate(c.rate);
    model.setProcessingRateUnit("kg/h");
    if (c.chargeTime > 0.0) model.setChargeList(chargesOf(charge(1.0, c.chargeTime, 300.0)));
    model.setHeatMode("Adiabatic");
    ASSERT_EQ(model.runWithCalculationCase(0), 0) << c.name;
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-9 * c.duration) << c.name;
    EXPECT_NEAR(after(model).getTime(), kStart + c.duration, 1e-9 * (kStart + c.duration)) << c.name;
    EXPECT_EQ(test::messageCodes(model), c.codes) << c.name;
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchCustomModelTest, TheHeatLossScalesWithTheVesselsSurfaceOverTheReferenceArea) {
  // -1000 W given for 5 m2 on a 10 m2 vessel over an hour: -7.2 MJ; without a surface area
  // the rate counts for the reference area: -3.6 MJ.
  auto withArea = std::make_unique<test::TestEquipmentUnit>("Vessel - Reactor", "Vessel");
  withArea->addNumeric("Surface Area", 10.0, "Square m");
  struct Case {
    const char* name;
    EquipmentUnit* unit;
    double loss;
    std::vector<long> codes;
  };
  const Case cases[] = {{"10 m2", withArea.get(), -7.2e6, {}}, {"no surface area", vessel.get(), -3.6e6, {10000308}}};
  for (const Case& c : cases) {
    BatchCustomModel model;
    model.setContents(held(20.0, 330.0, c.unit));
    model.setProcessTime(3600.0);
    model.setHeatMode("Adiabatic");
    model.setHeatLossRate(-1000.0);
    model.setHeatLossReferenceArea(5.0);
    ASSERT_EQ(model.runWithCalculationCase(0), 0) << c.name;
    EXPECT_EQ(test::messageCodes(model), c.codes) << c.name;
    EXPECT_EQ(test::rowCount(model, "Heat Loss"), 1) << c.name;
    EXPECT_NEAR(energyRow(model, "Heat Loss"), c.loss, 1e-6 * std::abs(c.loss)) << c.name;
    // Adiabatic: the vessel itself loses it.
    EXPECT_NEAR(after(model).getTemperature(), 330.0 + c.loss / (20.0 * kCp), 1e-6) << c.name;
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchCustomModelTest, AHeatDutyRateWithoutAFinalTemperatureHeatsTheVessel) {
  // 10 kW for an hour into 20 kmol: +23.90 K, and the utility supplies the 36 MJ.
  BatchCustomModel model;
  model.setContents(held(20.0, 300.0));
  model.setProcessTime(3600.0);
  model.setHeatMode("other");
  model.setHeatDutyRate(10000.0);
  ASSERT_EQ(model.runWithCalculationCase(0), 0);
  EXPECT_NEAR(after(model).getTemperature() - 300.0, 36e6 / (20.0 * kCp), 0.01);
  EXPECT_NEAR(after(model).getTemperature() - 300.0, 23.90, 0.01);
  ASSERT_NE(model.getUsedUtility(), nullptr);
  EXPECT_NEAR(model.getUsedUtility()->getHeatDuty(), 36e6, 1e-6 * 36e6);
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  EXPECT_EQ((*model.getUtilities())[0].getStartTime(), kStart);
  test::expectMaterialBalance(model);
}

TEST_F(BatchCustomModelTest, AFinalTemperatureRulesEveryModeAndOtherModesMakeNoBalance) {
  struct Case {
    const char* name;
    std::string mode;
    double finalTemperature;  // 1e35 not given
    double expected;          // K
    bool utility;
  };
  const Case cases[] = {
      {"adiabatic with a final temperature", "Adiabatic", 320.0, 320.0, true},
      {"an empty mode is not adiabatic", "", 1e35, 300.0, false},
      {"a final temperature of 0 is none", "none", 0.0, 300.0, false},
  };
  for (const Case& c : cases) {
    BatchCustomModel model;
    model.setContents(held(20.0, 300.0));
    model.setProcessTime(1800.0);
    model.setHeatMode(c.mode);
    model.setFinalTemperature(c.finalTemperature);
    // A heat loss changes nothing where no balance is made.
    model.setHeatLossRate(-500.0);
    ASSERT_EQ(model.runWithCalculationCase(0), 0) << c.name;
    EXPECT_NEAR(after(model).getTemperature(), c.expected, 1e-9) << c.name;
    EXPECT_EQ(model.getUsedUtility() != nullptr, c.utility) << c.name;
    if (c.utility) {
      const double duty = 20.0 * kCp * (c.expected - 300.0) + 500.0 * 1800.0;
      EXPECT_NEAR(model.getUsedUtility()->getHeatDuty(), duty, 1e-6 * duty) << c.name;
    }
    test::expectMaterialBalance(model);
  }
}

TEST_F(BatchCustomModelTest, AWorkbookRunWithoutTheSpreadsheetProgramLeavesTheVesselAndSaysWhy) {
  test::MessageCapture shown;
  // The vessel's own capacity: a default standing in for it would be shown too.
  vessel->setCapacity(1.0);
  BatchCustomModel model;
  model.setContents(held(10.0, 300.0));
  model.setProcessTime(3600.0);
  ASSERT_EQ(model.runWithCalculationCase(BatchCustomModel::kWorkbookCase), 0);
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  EXPECT_EQ(after(model).getTime(), kStart);
  EXPECT_NEAR(after(model).getMoles(), 10.0, 1e-12);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000437});
  EXPECT_EQ(shown.messages().size(), 1u);
  test::expectMaterialBalance(model);
}

}  // namespace
}  // namespace bw
