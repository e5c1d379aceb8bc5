/*
 * Loads the stored option rows into the simulation's run options before a run of each kind. A
 * batch run takes everything from the BATCH row; the plan, scale-up and design runs take the four
 * shared switches from a row of their own and the calculation settings from the BATCH row. Each
 * read goes through one shared option set, opened and closed around a callback, so an absent row
 * leaves the earlier options standing.
 */
#include "database/SimulationOptionSet.h"
#include "engine/Simulation.h"
#include "operations/framework/FlashCalculationOption.h"

namespace bw {
namespace {

// Hands the option type's row to `copy` when the set opens and has one; a missing row
// changes nothing. The shared set stays open for the next reader.
template <class Copy>
void withOptionsRow(const char* optionType, Copy&& copy) {
  CSimulationOptionSet* set = CSimulationOptionSet::Instance();
  if (set->OpenSet(optionType) && !set->IsEOF()) copy(*set);
  set->CloseSet();
}

// Stored flags become exactly 1 or 0 here, whatever nonzero value the row holds.
void copyRunKindSwitches(const CSimulationOptionSet& row, SimulationRunOptions& options) {
  options.AirEmission = row.m_AirEmission ? 1 : 0;
  options.ResultsDatabase = row.m_ResultsDatabase ? 1 : 0;
  options.OverFlow = row.m_OverFlow ? 1 : 0;
  options.UnderFlow = row.m_UnderFlow ? 1 : 0;
}

}  // namespace

void Simulation::readBatchOptions() {
  withOptionsRow("BATCH", [this](const CSimulationOptionSet& row) {
    copyRunKindSwitches(row, options_);
    options_.JustInTimeSchedule = row.m_JustInTimeSchedule ? 1 : 0;
    options_.AlgorithmOption = row.m_AlgorithmOption;
    options_.StepFinalEquipmentContents = row.m_StepFinalEquipmentContents ? 1 : 0;
    // Set inside the callback, so without a BATCH row the previous run kind remains.
    options_.RunKind = kBatchRun;
    options_.FlashCalculation = row.m_FlashCalculation ? 1 : 0;
    options_.SimulationSummaryMessage = row.m_SimulationSummaryMessage ? 1 : 0;
    flashCalculationOption = options_.FlashCalculation != 0;
  });
}

// Passing false keeps the summary message switch at its earlier value for a plan run.
void Simulation::readPlanOptions() { readRunKindOptions("PLAN", kPlanRun, false); }

void Simulation::readScaleUpOptions() { readRunKindOptions("SCALEUP", kScaleUpRun, true); }

void Simulation::readDesignOptions() { readRunKindOptions("DESIGN", kDesignRun, true); }

// The design limit and the step-final-contents switch stay as they are.
void Simulation::readRunKindOptions(const char* optionType, int runKind, bool withSummaryMessage) {
  withOptionsRow(optionType, [&](const CSimulationOptionSet& row) {
    copyRunKindSwitches(row, options_);
    options_.RunKind = runKind;
  });
  // Must follow the first read, not nest in it: both use the same set instance, and opening BATCH
  // would replace the row being copied.
  withOptionsRow("BATCH", [&](const CSimulationOptionSet& batch) {
    options_.JustInTimeSchedule = batch.m_JustInTimeSchedule ? 1 : 0;
    options_.AlgorithmOption = batch.m_AlgorithmOption;
    options_.FlashCalculation = batch.m_FlashCalculation ? 1 : 0;
    if (withSummaryMessage) options_.SimulationSummaryMessage = batch.m_SimulationSummaryMessage ? 1 : 0;
    flashCalculationOption = options_.FlashCalculation != 0;
  });
}

}  // namespace bw
