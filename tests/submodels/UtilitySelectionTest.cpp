// Choosing and sizing the utility for a heat duty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "foundation/Contents.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/UtilitySelection.h"
#include "support/ContentsTestSupport.h"
#include "support/TestEquipmentUnit.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

constexpr long kWater = 11450;

class UtilitySelectionTest : public ::testing::Test {
 protected:
  UtilitySelectionTest() { fixture.fillAvailableUtilities(); }

  // Selects for a vessel of water at processT (K) heated or cooled to target over
  // [100, 100 + duration] s; `distillation` picks that entry point.
  void select(Utility* specified, double processT, double target, double duty, double duration,
              bool distillation = false) {
    const Contents contents = test::makeContents({{LIQUID1, kWater, 10.0}}, processT);
    auto entry = distillation ? calculateDistillationUtilityUsage : calculateUtilityUsage;
    entry(&unit, &contents, specified, selected, duty, target, 100.0, duration, 20, messages, ids, 1e35, 0.0, 1e35);
    ASSERT_EQ(messages.getCount(), ids.getCount());
  }
  // Empties the message lists and the choice for the next selection.
  void restart() {
    ids.removeAll();
    messages.removeAll();
    selected.reset();
  }
  std::vector<long> idList() const { return std::vector<long>(ids.begin(), ids.end()); }
  static void expectFinite(const Utility& u) {
    for (double v : {u.getMolarFlowRate(), u.getSupplyStream()->getMassFlowRate(),
                     u.getSupplyStream()->getVolumeFlowRate(), u.getReturnTemperature(), u.getHeatDuty()})
      EXPECT_TRUE(std::isfinite(v));
  }

  test::UtilityFixture fixture;
  test::TestEquipmentUnit unit{"Reactor", "Batch"};
  std::unique_ptr<Utility> selected;
  Array<std::string> messages;
  Array<long> ids;
};

TEST_F(UtilitySelectionTest, ACondensingUtilityWithAFixedReturnLeavesAtItsSupplyTemperature) {
  Utility steam(test::kSteamID);
  ASSERT_EQ(steam.getOptionCode(), 1);
  steam.setSupplyTemperature(400.0);
  steam.setReturnTemperature(390.0);
  select(&steam, 298.15, 353.15, 1e6, 100.0);
  EXPECT_EQ(steam.getReturnTemperature(), 400.0);
  EXPECT_EQ(idList(), (std::vector<long>{10000092, 10000083}));
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->getReturnTemperature(), 400.0);
}

TEST_F(UtilitySelectionTest, ASpecifiedUtilityThatServesIsSizedFromTheDuty) {
  Utility steam(test::kSteamID);
  steam.setLatentHeat(4e7);
  select(&steam, 298.15, 353.15, 1e6, 100.0);
  EXPECT_EQ(idList(), std::vector<long>{10000083});  // no search, no search message
  ASSERT_TRUE(selected);
  EXPECT_NE(selected.get(), &steam);
  EXPECT_EQ(selected->getMaterialId(), test::kSteamID);
  EXPECT_NEAR(selected->getMolarFlowRate(), 2.5e-4, 1e-15);
  EXPECT_NEAR(selected->getReturnStream()->getMoleFlowRate(), 2.5e-4, 1e-15);
  EXPECT_EQ(selected->getHeatDuty(), 1e6);
  EXPECT_EQ(selected->getStartTime(), 100.0);
  EXPECT_EQ(selected->getEndTime(), 200.0);
  EXPECT_EQ(selected->getSupplyStream()->getToUnit(), &unit);
  EXPECT_EQ(selected->getReturnStream()->getFromUnit(), &unit);
  // The specified utility itself is the caller's and unchanged.
  EXPECT_EQ(steam.getHeatDuty(), 0.0);
}

TEST_F(UtilitySelectionTest, ACoolingDutyGivesAPositiveFlow) {
  Utility water(test::kCoolingWaterID);
  water.setOptionCode(1);
  water.setReturnTemperature(313.15);
  select(&water, 353.15, 330.0, -1e6, 100.0);
  EXPECT_EQ(idList(), std::vector<long>{10000083});
  ASSERT_TRUE(selected);
  const double cp = getAveragedProperty(*water.getSupplyStream(), "HeatCapacity", 313.15, 303.15);
  EXPECT_GT(selected->getMolarFlowRate(), 0.0);
  EXPECT_NEAR(selected->getMolarFlowRate(), 1e6 / (cp * 10.0 * 100.0), 1e-12);
  EXPECT_EQ(selected->getHeatDuty(), -1e6);
}

TEST_F(UtilitySelectionTest, AFailingSpecifiedUtilityIsExplainedThenTheListIsSearched) {
  Utility water(test::kCoolingWaterID);
  select(&water, 298.15, 353.15, 1e6, 100.0);
  EXPECT_EQ(idList(), (std::vector<long>{10000080, 10000579, 10000394}));
  EXPECT_NE(messages[1].find("Cooling Water"), std::string::npos);
  EXPECT_NE(messages[2].find("Hot Oil"), std::string::npos);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->getMaterialId(), test::kHotOilID);
  EXPECT_EQ(selected->getEndTime(), 200.0);
  EXPECT_LT(selected->getReturnTemperature(), selected->getSupplyTemperature());
}

TEST_F(UtilitySelectionTest, TheSearchSizesACondensingChoice) {
  Array<Utility>& list = getAvailableUtilityList();
  list.removeAt(3);  // no hot oil: the steam serves
  select(nullptr, 298.15, 353.15, 1e6, 100.0);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->getMaterialId(), test::kSteamID);
  EXPECT_EQ(idList(), (std::vector<long>{10000083, 10000394}));
  EXPECT_NEAR(selected->getMolarFlowRate(), 1e6 / (selected->getLatentHeat() * 100.0), 1e-15);
  EXPECT_EQ(selected->getReturnTemperature(), selected->getSupplyTemperature());
}

TEST_F(UtilitySelectionTest, NoUtilityServes) {
  select(nullptr, 298.15, 500.0, 1e6, 100.0);
  EXPECT_EQ(idList(), std::vector<long>{10000081});
  EXPECT_FALSE(selected);

  // A real utility the caller passes to receive the choice is kept as it was.
  restart();
  selected = std::make_unique<Utility>(test::kBrineID);
  select(nullptr, 298.15, 500.0, 1e6, 100.0);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->getMaterialId(), test::kBrineID);
  EXPECT_EQ(selected->getHeatDuty(), 0.0);
  // A placeholder is released.
  selected = std::make_unique<Utility>();
  select(nullptr, 298.15, 500.0, 1e6, 100.0);
  EXPECT_FALSE(selected);
}

// With no utility to choose from, a duty goes unserved, and says so; no duty needs none.
TEST_F(UtilitySelectionTest, AnEmptyListSelectsNothingAndSaysSoForADuty) {
  getAvailableUtilityList().removeAll();
  struct Case {
    double duty;  // J
    bool distillation;
    std::vector<long> codes;
  } cases[] = {{1e6, false, {10000081}}, {-1e6, false, {10000081}}, {0.0, false, {}}, {1e6, true, {10000028}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.duty) + (c.distillation ? " distillation" : ""));
    restart();
    select(nullptr, 298.15, 353.15, c.duty, 100.0, c.distillation);
    EXPECT_FALSE(selected);
    EXPECT_EQ(idList(), c.codes);
  }
}

// Contents 3 mK past the target on the cooling side, with a duty that heats: the
// temperatures alone refuse every heating utility and the duty every cooling one; asked to,
// the duty's sign decides, and a heating utility serves.
TEST_F(UtilitySelectionTest, TheDutysSignDecidesWhereTheTemperaturesDisagreeWhenAsked) {
  const Contents contents = test::makeContents({{LIQUID1, kWater, 10.0}}, 353.153);
  for (bool byDuty : {false, true}) {
    SCOPED_TRACE(byDuty ? "by the duty" : "by the temperatures");
    restart();
    UtilityRequest request = makeUtilityRequest(&unit, &contents, 1e6, 353.15, 100.0, 100.0, 20, 1e35, 0.0, 1e35);
    request.directionByDuty = byDuty;
    selectUtility(kUtilityUsageMessages, request, nullptr, selected, messages, ids);
    ASSERT_EQ(selected != nullptr, byDuty);
    if (selected) {
      EXPECT_NE(selected->getServiceType(), 1) << "a heating utility";
    }
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 10000081L) != ids.end(), !byDuty);
  }
}

TEST_F(UtilitySelectionTest, TheDistillationEntryHasItsOwnNumbersAndTheHeatingNote) {
  select(nullptr, 298.15, 353.15, 1e6, 100.0);
  EXPECT_EQ(idList(), std::vector<long>{10000394});
  restart();
  select(nullptr, 298.15, 353.15, 1e6, 100.0, true);
  EXPECT_EQ(idList(), (std::vector<long>{10000245, 10000027}));
  restart();
  Utility water(test::kCoolingWaterID);
  select(&water, 298.15, 500.0, 1e6, 100.0, true);
  EXPECT_EQ(idList(), (std::vector<long>{10000025, 10000579, 10000028}));
  restart();
  Utility steam(test::kSteamID);
  select(&steam, 298.15, 353.15, 1e6, 100.0, true);
  EXPECT_EQ(idList(), std::vector<long>{10000026});
}

TEST_F(UtilitySelectionTest, TheAvailableListIsLeftAsItWas) {
  const Array<Utility> before = getAvailableUtilityList();
  Utility water(test::kCoolingWaterID);
  select(&water, 298.15, 353.15, 1e6, 100.0);
  const Array<Utility>& after = getAvailableUtilityList();
  ASSERT_EQ(after.getCount(), before.getCount());
  for (int i = 0; i < after.getCount(); ++i) {
    EXPECT_EQ(after[i].getMaterialId(), before[i].getMaterialId());
    EXPECT_EQ(after[i].getServiceType(), before[i].getServiceType());
    EXPECT_EQ(after[i].getReturnTemperature(), before[i].getReturnTemperature());
    EXPECT_EQ(after[i].getMolarFlowRate(), before[i].getMolarFlowRate());
    EXPECT_EQ(after[i].getHeatDuty(), 0.0);
    EXPECT_EQ(after[i].getSupplyStream()->getToUnit(), nullptr);
  }
}

TEST_F(UtilitySelectionTest, NoDurationOrNoFlowSizesNothing) {
  // A condensing utility over no time: no flow is derived.
  Utility steam(test::kSteamID);
  select(&steam, 298.15, 353.15, 1e6, 0.0);
  ASSERT_TRUE(selected);
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(selected->getMolarFlowRate(), 0.0);
  expectFinite(*selected);
  // The use ends where it starts, not at the end time the service carried.
  EXPECT_EQ(selected->getStartTime(), 100.0);
  EXPECT_EQ(selected->getEndTime(), 100.0);

  // A medium of no known heat capacity with a fixed return: cp dT is 0.
  restart();
  Utility unknown(4242L);
  unknown.setOptionCode(1);
  unknown.setSupplyTemperature(400.0);
  unknown.setReturnTemperature(390.0);
  select(&unknown, 298.15, 353.15, 1e6, 100.0);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->getMaterialId(), 4242);
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(selected->getMolarFlowRate(), 0.0);
  expectFinite(*selected);

  // A medium without flow cannot work out its return over a duration: it fails as a use
  // not worked out (not on a return temperature left standing from before), and the search
  // runs.
  restart();
  Utility still(test::kHotOilID);
  still.setMolarFlowRate(0.0);
  select(&still, 298.15, 353.15, 1e6, 100.0);
  EXPECT_EQ(idList(), (std::vector<long>{10000080, 10000577, 10000394}));
  ASSERT_TRUE(selected);
  expectFinite(*selected);
}

}  // namespace
}  // namespace bw
