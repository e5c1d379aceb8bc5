// The run-level text reports: the run history banner, the material balance and equipment
// capacity summaries, the facilities' contents, the order in which a step run and a plan or
// process run write their text results, the summary of reactions and a design's base case.
// The values the reports refused to print become errors of the run once they are written.

#include <string>

#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/RunMessages.h"
#include "foundation/TextDumpFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/DebugTrace.h"
#include "recipe/Facility.h"
#include "recipe/RefusedResultValues.h"
#include "recipe/SfcElement.h"
#include "recipe/Step.h"
#include "results/DesignUnitLines.h"
#include "results/ReportBanner.h"
#include "results/ResultsWriting.h"

namespace bw {

using results_writing::stepAt;

namespace {

// Every step of the run, in order.
template <class Write>
void forEachStep(const Simulation& simulation, Write write) {
  for (int i = 0; i < simulation.getStepCount(); ++i)
    if (Step* step = stepAt(simulation, i)) write(*step);
}

}  // namespace

void Simulation::writeRunHistoryHeader() {
  writeReportBanner(ReportBanner::RunHistory);
  Utf16TextStream* out = sequenceResultFile();
  if (!out || debugTrace == 0) return;
  // One count of batches per step: the run's total is their sum.
  int batches = 0;
  for (int count : batchCounts_) batches += count;
  int transitions = 0;
  for (const auto& element : stepElements_) transitions += element ? element->getTransitionCount() : 0;
  Fields line(*out);
  line("Size of the Simulation:\r\n\r\n");
  line("\t").left(50, "Total Number of Batches: ")(std::to_string(batches) + "\r\n");
  line("\t").left(50, "Total Number of Step/Versions: ").left(5, std::to_string(getStepCount()))("\r\n\r\n");
  line("\t").left(50, "Total Number of Step Transitions: ").left(5, std::to_string(transitions))("\r\n\r\n");
  line("\r\n");
}

void Simulation::writeMaterialBalanceSummary() {
  writeReportBanner(ReportBanner::MaterialBalance);
  forEachStep(*this, [](Step& step) {
    step.writeMaterialBalance();
    writeToRunFile(RunFile::DBG, "\r\n");
  });
}

void Simulation::writeEquipmentCapacitySummary() {
  writeReportBanner(ReportBanner::EquipmentCapacity);
  forEachStep(*this, [](Step& step) {
    if (Utf16TextStream* eqp = getRunFile(RunFile::EQP)) step.writeEquipmentUtilization(*eqp);
    writeToRunFile(RunFile::DBG, "\r\n");
  });
}

void Simulation::writeFacilityContents() {
  for (int i = 0; i < getFacilityCount(); ++i)
    if (auto* facility = dynamic_cast<Facility*>(getFacility(i))) facility->writeContents();
}

void Simulation::writeStepTextResults() {
  Step* step = stepAt(*this, 0);
  if (!step) return;
  // A figure the materials library lacks, first asked for by a report, counts in this step.
  const CountedInStep counted(step);
  writeProcessTimeSummary();
  writeStreamResultsHeader();
  step->writeStreamsByBatch();
  writeComponentPropertiesHeader();
  step->writeComponentProperties();
  writeMaterialBalanceSummary();
  writeUtilityStreamResultsHeader();
  step->writeUtilityStreamsByBatch();
  writeAirEmissionStreamHeader();
  step->writeAirEmissionStreamsByBatch();
  writeVesselContentsHeader();
  writeFacilityContents();
  writeEquipmentCapacitySummary();
  writeReportBanner(ReportBanner::Reactions);
  if (Utf16TextStream* rxn = getRunFile(RunFile::RXN))
    *rxn << "Step:   " << getElementStepName(getStepElement(0)) << " (version: " << step->getVersionName()
         << ")\r\n\r\n"
         << step->getReactionText();
  recordRefusedResultValues(step);
}

void Simulation::writePlanTextResults() {
  if (getStepCount() == 0) return;
  // As for a step: in the plan's first step, where its summary counts it.
  const CountedInStep counted(stepAt(*this, 0));
  writeProcessTimeSummary();
  writeStreamResultsHeader();
  forEachStep(*this, [](Step& step) {
    step.writeStreamsByBatch();
    writeToRunFile(RunFile::DBG, "\r\n");
  });
  writeUtilityStreamResultsHeader();
  forEachStep(*this, [](Step& step) { step.writeUtilityStreamsByBatch(); });
  writeAirEmissionStreamHeader();
  forEachStep(*this, [](Step& step) { step.writeAirEmissionStreamsByBatch(); });
  writeVesselContentsHeader();
  writeFacilityContents();
  recordRefusedResultValues(stepAt(*this, 0));
}

void Simulation::writeBaseCaseSimulation(double targetQuantity, double timeHorizon, const Array<long>& fixedEquipmentIds) {
  Utf16TextStream* out = getRunFile(RunFile::DES);
  Step* step = stepAt(*this, 0);
  if (!out || !step) return;
  Fields line(*out);
  line(std::string(72, '_') + "\r\n\r\nBase Case Simulation\r\n====================\r\n\r\n");
  writeStepTimeSummary(targetQuantity, timeHorizon);
  line("\r\nBase Case Equipment:\r\n");
  for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
    EquipmentUnit* unit = step->getEquipmentUnit(i);
    if (!unit || unit->isInventoryLocation() || !equalsIgnoreCase(unit->getCapacityBasis(), "Volume")) continue;
    line("\t")(unit->getTag())(" (")(unit->getClassName())(")\r\n");
    writeDesignUnitSizes(*out, *unit, fixedEquipmentIds);
  }
  line("\r\n");
}

}  // namespace bw
