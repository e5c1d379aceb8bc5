// The demo's vent of V-100 through its emission-control path, simulated: CD-100 condenses
// into TK-100 on brine, SC-100 removes 95 % of the toluene, the rest leaves by STACK-100.
// Each component of what V-100 vents ends in CD-100's condensate, in SC-100 or at the stack,
// and the step's material balance counts what reaches the stack as leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "entry/EngineEntry.h"
#include "engine/Simulation.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kToluene = 11530;
constexpr double kTolueneRemoved = 0.95;  // SC-100's own row; nothing else has one or a default

std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : ""; }

void add(std::map<long, double>& totals, const Stream& stream) {
  for (const auto& [id, n] : test::componentTotals(stream)) totals[id] += n;
}

TEST(DemoEmissionControlRun, V100sVentBalancesOverCondensateScrubberAndStack) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry);
  ASSERT_NE(step, nullptr);

  std::map<long, double> vented, condensed, intoScrubber, stack;
  int stacks = 0;
  for (int i = 0; i < step->getAirEmissionStreamCount(); ++i) {
    const Stream& s = *step->getAirEmissionStream(i);
    const std::string from = tagOf(s.getFromUnit()), to = tagOf(s.getToUnit());
    if (s.getAirEmissionControl() == "Uncontrolled Emission") {
      // The other vessels vent without a path.
      if (from != "V-100") continue;
      EXPECT_EQ(to, "CD-100");
      add(vented, s);
    } else if (from == "CD-100" && to == "TK-100") {
      EXPECT_EQ(s.getDescription(), "Condensate from Emission Control DeviceCD-100");
      add(condensed, s);
    } else if (from == "CD-100") {
      EXPECT_EQ(to, "SC-100");
      EXPECT_EQ(s.getStreamType(), "Controlled Air-Emission");
      add(intoScrubber, s);
    } else {
      EXPECT_EQ(from, "SC-100");
      EXPECT_EQ(to, "STACK-100");
      EXPECT_EQ(s.getUserLabel(), "Stack 1");
      EXPECT_EQ(s.getStreamType(), "Controlled Air-Emission");
      ++stacks;
      add(stack, s);
    }
  }
  ASSERT_GT(stacks, 0);
  ASSERT_GT(vented[kToluene], 0.0);
  ASSERT_GT(condensed[kToluene], 0.0);
  EXPECT_LT(stack[kToluene], vented[kToluene]);
  for (const auto& [id, n] : vented) {
    const double removed = id == kToluene ? kTolueneRemoved : 0.0;
    EXPECT_NEAR(condensed[id] + intoScrubber[id], n, 1e-9 * n) << id;
    EXPECT_NEAR(stack[id], intoScrubber[id] * (1.0 - removed), 1e-9 * n) << id;
    EXPECT_NEAR(condensed[id] + stack[id] + intoScrubber[id] * removed, n, 1e-9 * n) << id;
  }

  // What V-100 vented to the stack left the step: the material balance lists it among the
  // outputs and closes.
  const std::string mat = test::runFileText(demo.stepRunFile("MAT"));
  const std::size_t outputs = mat.find("Output Materials for Batch 1:");
  ASSERT_NE(outputs, std::string::npos) << mat;
  int toStack = 0;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream& s = *step->getStream(i);
    if (tagOf(s.getToUnit()) != "STACK-100") continue;
    ++toStack;
    EXPECT_NE(mat.find("\r\n" + s.getDiagramLabel() + " ", outputs), std::string::npos) << s.getDiagramLabel();
  }
  EXPECT_GT(toStack, 0);
  const std::string label = "Mass Balance Discrepancy:";
  const std::size_t line = mat.find(label);
  ASSERT_NE(line, std::string::npos) << mat;
  EXPECT_LT(std::fabs(std::stod(mat.substr(line + label.size()))), 1e-6) << mat.substr(line);

  // CD-100's brine is among the step's utilities in the results.
  const std::string results = entry.getSimulationObject(1)->getResultsDatabasePath().string();
  EXPECT_GE(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE EquipmentID = 1600 AND UtilityName = 'Brine'"),
            1);
}

}  // namespace
}  // namespace bw
