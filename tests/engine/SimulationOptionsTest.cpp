/*
 * Checks how each option reader of Simulation turns rows of the project database into run options.
 * One parameterised test seeds a project with a case's rows, calls the reader through a member
 * pointer and compares the options, the run type and the global flash flag. That flag and the
 * option set singleton outlive a Simulation, so they are put back between cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/SimulationOptionSet.h"
#include "engine/Simulation.h"
#include "operations/framework/FlashCalculationOption.h"
#include "support/EngineFixtures.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

using Reader = void (Simulation::*)();

// The flash member is the expected value of the global flag, checked apart from the
// FlashCalculation option in the expected options.
struct Case {
  const char* name;
  std::string rows;
  Reader read;
  SimulationRunOptions expected;
  int flash;
};

// The arguments are positional and mostly int, so two swapped values still compile; keep the order
// of the assignments below. MaxDesignIterations is not a parameter and keeps its default.
SimulationRunOptions options(int air, int results, int over, int under, int jit, const char* algorithm,
                             int stepFinal, int runKind, int flash, int summary) {
  SimulationRunOptions o;
  o.AirEmission = air;
  o.ResultsDatabase = results;
  o.OverFlow = over;
  o.UnderFlow = under;
  o.JustInTimeSchedule = jit;
  o.AlgorithmOption = algorithm;
  o.StepFinalEquipmentContents = stepFinal;
  o.RunKind = runKind;
  o.FlashCalculation = flash;
  o.SimulationSummaryMessage = summary;
  return o;
}

class SimulationOptionsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { flashCalculationOption = false; }
  void TearDown() override {
    // The next case connects to another project, so the set used for this one must not be carried
    // over.
    CSimulationOptionSet::Destroy();
    flashCalculationOption = false;
  }
};

TEST_P(SimulationOptionsTest, EachReaderTakesItsRowsFields) {
  const Case& c = GetParam();
  ProjectFixture fixture(c.rows);
  fixture.connect();
  MessageCapture messages;
  Simulation simulation;
  (simulation.*c.read)();
  const SimulationRunOptions& o = simulation.getOptions();
  const SimulationRunOptions& e = c.expected;
  EXPECT_EQ(o.AirEmission, e.AirEmission);
  EXPECT_EQ(o.ResultsDatabase, e.ResultsDatabase);
  EXPECT_EQ(o.OverFlow, e.OverFlow);
  EXPECT_EQ(o.UnderFlow, e.UnderFlow);
  EXPECT_EQ(o.JustInTimeSchedule, e.JustInTimeSchedule);
  EXPECT_EQ(o.AlgorithmOption, e.AlgorithmOption);
  EXPECT_EQ(o.StepFinalEquipmentContents, e.StepFinalEquipmentContents);
  EXPECT_EQ(o.RunKind, e.RunKind);
  EXPECT_EQ(simulation.getRunType(), e.RunKind);
  EXPECT_EQ(o.FlashCalculation, e.FlashCalculation);
  EXPECT_EQ(o.SimulationSummaryMessage, e.SimulationSummaryMessage);
  EXPECT_EQ(o.MaxDesignIterations, 5) << "no reader sets the design limit";
  EXPECT_EQ(static_cast<int>(flashCalculationOption), c.flash);
  EXPECT_TRUE(messages.messages().empty());
}

using namespace engine_rows;
// All four rows stand in one project, so a reader passes only if it picks its own row.
const std::string kAllRows = std::string(kBatchOptions) + kPlanOptions + kScaleUpOptions + kDesignOptions;

// The eighth argument is the run kind: 0 batch, 1 plan, 2 scale-up, 3 design. In PlanWithoutItsRow
// the kind stays 0 and the first four switches keep their default 1, while the schedule switch,
// algorithm and flash still come from the batch row. DesignWithoutBatch is the reverse: kind 3 and
// its own switches, but the default schedule switch 1, no algorithm and no flash.
INSTANTIATE_TEST_SUITE_P(
    Readers, SimulationOptionsTest,
    ::testing::Values(
        Case{"Batch", kAllRows, &Simulation::readBatchOptions, options(0, 0, 0, 0, 0, "Literal SFC", 1, 0, 1, 1), 1},
        // The plan row's own switches, the rest from "BATCH" but not its summary message.
        Case{"Plan", kAllRows, &Simulation::readPlanOptions, options(0, 1, 0, 1, 0, "Literal SFC", 0, 1, 1, 0), 1},
        Case{"PlanWithoutItsRow", kBatchOptions, &Simulation::readPlanOptions,
             options(1, 1, 1, 1, 0, "Literal SFC", 0, 0, 1, 0), 1},
        Case{"ScaleUp", kAllRows, &Simulation::readScaleUpOptions,
             options(1, 0, 0, 1, 0, "Literal SFC", 0, 2, 1, 1), 1},
        Case{"Design", kAllRows, &Simulation::readDesignOptions, options(0, 1, 1, 0, 0, "Literal SFC", 0, 3, 1, 1), 1},
        Case{"DesignWithoutBatch", kDesignOptions, &Simulation::readDesignOptions,
             options(0, 1, 1, 0, 1, "", 0, 3, 0, 0), 0},
        Case{"NoRows", "", &Simulation::readBatchOptions, SimulationRunOptions{}, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The design row sets kind 3 and AirEmission 0. The batch reader then finds no row and must leave
// both, rather than go back to kind 0 or to the default AirEmission of 1.
TEST(SimulationOptionsWithoutRow, AMissingRowKeepsTheRunKindAndTheOptions) {
  ProjectFixture fixture(kDesignOptions);
  fixture.connect();
  Simulation simulation;
  simulation.readDesignOptions();
  ASSERT_EQ(simulation.getRunType(), 3);
  simulation.readBatchOptions();
  EXPECT_EQ(simulation.getRunType(), 3);
  EXPECT_EQ(simulation.getOptions().AirEmission, 0);
  // This test has no fixture class, so it puts back the shared state itself.
  CSimulationOptionSet::Destroy();
  flashCalculationOption = false;
}

}  // namespace
}  // namespace bw::test
