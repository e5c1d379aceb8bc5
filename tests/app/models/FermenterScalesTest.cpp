// The demo's fermenter keeps its elements at every scale the demo runs: scaled up by 2 and down
// by half before its plan, and in the design that `make demo` asks for (2500 kg over 30 days).
// The ferment's yields are fractions of what its listed components weigh; F-500 holds nothing
// of them but the charges, so they fit every scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DemoStepTest.h"
#include "app/FermenterElements.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

constexpr double kEthanolKg = 10.0;  // the ferment's charge at the demo's scale

struct ScaleCase {
  const char* what;
  std::vector<std::string> commands;
  const char* results;  // in the project directory
  long batches;
  double scale;  // of the ethanol charge; 0: above 1, as the design finds it
};

TEST(FermenterScalesTest, F500KeepsItsElementsPerBatchAtEveryScaleTheDemoRuns) {
  const ScaleCase cases[] = {
      {"scaled up by 2", {"scale-up", "1", "--times", "2", "then", "plan", "1"}, "VNPLAN_1.MDB", 3, 2.0},
      {"scaled down by half", {"scale-up", "1", "--times", "0.5", "then", "plan", "1"}, "VNPLAN_1.MDB", 3, 0.5},
      {"designed for 2500 kg in 30 days",
       {"simulate", "1", "then", "design", "1", "--quantity", "2500", "kg", "--horizon", "30", "day"},
       "VNDES_1.MDB",
       1,
       0.0},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::DemoCopy demo;
    test::runDemoHost(demo, c.commands);
    const std::string results = demo.projectDir() + c.results;
    const double ethanol = std::stod(test::queryText(
        results, "SELECT MAX(Mass) FROM StreamSummary WHERE OperationID = 301 AND ToEquipmentID = 1800 AND "
                 "MaterialName = 'Ethanol'"));
    if (c.scale > 0.0)
      EXPECT_NEAR(ethanol, c.scale * kEthanolKg, 1e-6 * kEthanolKg);
    else
      EXPECT_GT(ethanol, 1.5 * kEthanolKg);
    test::expectFermenterKeepsItsElements(results, c.batches, 1e-6);
  }
}

}  // namespace
}  // namespace bw
