// The demo's Reflux end to end, in process: between the reaction and the distillation V-100
// boils through the decanter trap DS-100; the overhead's water leaves for the store while the
// toluene stays, the separation after it sends on only the water the reflux left, nothing
// reacts again, and the results hold both its utilities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Stream.h"
#include "operations/framework/Operation.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kReact = 102;
constexpr long kReflux = 111;
constexpr long kSeparate = 104;
constexpr long kWater = 11450;
constexpr long kToluene = 11530;
constexpr long kAniline = 11395;
constexpr long kAcetanilide = 11398;

// V-100's contents-table entries in order.
std::vector<const ContentsHistoryEntry*> usesOfV100(const Step& step) {
  std::vector<const ContentsHistoryEntry*> uses;
  for (int i = 0; i < step.getEquipmentUnitCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(step.getEquipmentUnit(i));
    if (!unit || unit->getTag() != "V-100") continue;
    for (int j = 0; j < unit->getContentsTableCount(); ++j) uses.push_back(unit->getContentsTableEntry(j));
  }
  return uses;
}

long operationOf(const ContentsHistoryEntry* use) { return use->getOperation() ? use->getOperation()->getId() : 0; }

// The position of the operation's first (last) entry; -1 when it has none.
int firstUse(const std::vector<const ContentsHistoryEntry*>& uses, long operation) {
  for (std::size_t j = 0; j < uses.size(); ++j)
    if (operationOf(uses[j]) == operation) return static_cast<int>(j);
  return -1;
}

int lastUse(const std::vector<const ContentsHistoryEntry*>& uses, long operation) {
  for (std::size_t j = uses.size(); j-- > 0;)
    if (operationOf(uses[j]) == operation) return static_cast<int>(j);
  return -1;
}

TEST(RefluxDemoTest, TheWaterLeavesThroughTheTrapAndTheTolueneStays) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry);
  ASSERT_NE(step, nullptr);

  // V-100 just before and after the reflux, found by operation; the reaction uses V-100
  // before it, the distillation after it.
  const std::vector<const ContentsHistoryEntry*> uses = usesOfV100(*step);
  const int react = lastUse(uses, kReact), reflux = firstUse(uses, kReflux), distil = firstUse(uses, 112);
  ASSERT_GE(reflux, 0);
  const Contents* before = uses[static_cast<std::size_t>(reflux)]->getContentsAtStart();
  const Contents* after = uses[static_cast<std::size_t>(reflux)]->getContentsAtEnd();
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_LT(react, reflux);
  EXPECT_LT(reflux, distil);
  const double water = before->getComponentMoles(PureComponent(kWater));
  const double toluene = before->getComponentMoles(PureComponent(kToluene));
  ASSERT_GT(water, 0.0);
  ASSERT_GT(toluene, 0.0);
  // 90 % of the water went up and out; the toluene stayed.
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kWater)), 0.1 * water, 1e-9 * water);
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kToluene)), toluene, 1e-9 * toluene);

  double distilledWater = 0.0, distilledToluene = 0.0, separatedWater = 0.0;
  bool inlet = false;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    const long op = s->getOperation() ? s->getOperation()->getId() : 0;
    if (op == kReflux && s->getDescription() == "Distillate Stream From V-100 To STORE") {
      EXPECT_EQ(s->getFromUnit()->getTag(), "DS-100");
      distilledWater += s->getComponentMoles(PureComponent(kWater));
      distilledToluene += s->getComponentMoles(PureComponent(kToluene));
    }
    if (op == kReflux && s->getDescription() == "Decanter Inlet Stream From V-100 To DS-100") inlet = true;
    if (op == kSeparate && s->getDescription() == "Transfer stream from V-100 to V-310.")
      separatedWater += s->getComponentMoles(PureComponent(kWater));
  }
  EXPECT_NEAR(distilledWater, 0.9 * water, 1e-9 * water);
  EXPECT_NEAR(distilledToluene, 0.0, 1e-12);
  EXPECT_TRUE(inlet);
  // The separation sends on no more water than the reflux left in V-100.
  EXPECT_GT(separatedWater, 0.0);
  EXPECT_LE(separatedWater, 0.1 * water * (1.0 + 1e-9));

  // It names no reaction set, so its reaction text is empty, and plots nothing; both its
  // utilities are in the results.
  const std::string results = demo.stepRunFile("MDB");
  const std::string op = std::to_string(kReflux);
  EXPECT_EQ(test::queryText(results, "SELECT quote(Remarks) FROM OperationDetails WHERE Type = 'Reaction Text' AND "
                                     "OperationID = " + op),
            "''");
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM PlotTable WHERE OperationID = " + op), 0);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = " + op +
                                         " AND UtilityName = 'Steam' AND HeatDuty > 0"),
            1);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = " + op +
                                         " AND UtilityName = 'Cooling Water' AND HeatDuty < 0"),
            1);
}

// The amidation runs once, in the React: 99 % of the aniline charged becomes acetanilide
// there, and the reflux after it boils V-100 without reacting.
TEST(RefluxDemoTest, TheReactConvertsNinetyNinePercentOfTheAnilineOnce) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry);
  ASSERT_NE(step, nullptr);

  const PureComponent aniline(kAniline), acetanilide(kAcetanilide);
  double charged = 0.0;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    if (s->getOperation() && s->getOperation()->getId() == kReact && !s->getFromUnit())
      charged += s->getComponentMoles(aniline);
  }
  EXPECT_NEAR(charged, 93.1 / aniline.getMolecularWeight(), 1e-9);

  const std::vector<const ContentsHistoryEntry*> uses = usesOfV100(*step);
  const int reactAt = lastUse(uses, kReact), refluxAt = firstUse(uses, kReflux);
  ASSERT_GE(reactAt, 0);
  ASSERT_GE(refluxAt, 0);
  const ContentsHistoryEntry* react = uses[static_cast<std::size_t>(reactAt)];
  const ContentsHistoryEntry* reflux = uses[static_cast<std::size_t>(refluxAt)];
  const double before = react->getContentsAtStart()->getComponentMoles(aniline);
  const double left = react->getContentsAtEnd()->getComponentMoles(aniline);
  EXPECT_NEAR(left, 0.01 * (before + charged), 1e-9 * charged);
  EXPECT_NEAR(react->getContentsAtEnd()->getComponentMoles(acetanilide) -
                  react->getContentsAtStart()->getComponentMoles(acetanilide),
              0.99 * (before + charged), 1e-9 * charged);
  for (const PureComponent& component : {aniline, acetanilide})
    EXPECT_NEAR(reflux->getContentsAtEnd()->getComponentMoles(component),
                reflux->getContentsAtStart()->getComponentMoles(component), 1e-12)
        << component.getCommonName();
}

}  // namespace
}  // namespace bw
