// The results-database writers of a run: the order of its writes, the status texts and
// progress positions it reports, and what ends a write early. Everything they write goes
// into the run's transaction of the results database, so a cancelled or failed run leaves
// none of it once the run ends uncommitted.

#include <ctime>
#include <optional>
#include <string>

#include "database/ResultsDatabase.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/Utf16TextStream.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/Composites.h"
#include "recipe/Facility.h"
#include "recipe/RefusedResultValues.h"
#include "recipe/Step.h"
#include "results/ResultsWriting.h"

namespace bw {

namespace {

using results_writing::reportStatus;
using results_writing::stepAt;

constexpr char kMaterials[] = "Writing Results to database...Materials...";
constexpr char kTextRecipe[] = "Writing Results to database...Text Recipe...";
constexpr char kOperations[] = "Writing Results to database...Operations...";
constexpr char kCostFactors[] = "Writing Results to database...Cost Factors...";
constexpr char kStreamCategories[] = "Writing Results to database...Stream Categories...";
constexpr char kLaborCategories[] = "Writing Results to database...Labor Categories...";
constexpr char kCells[] = "Writing Results to database...Cells...";
constexpr char kStreamTables[] = "Writing Results to database...Stream Tables...";
constexpr char kUtilityTables[] = "Writing Results to database...Utility Stream and Equipment Service Tables...";
constexpr char kVaporTables[] = "Writing Results to database...Vapor Emission Stream Tables...";
constexpr char kEquipmentContents[] = "Writing Results to database...Equipment Contents...";
constexpr char kOperationDetails[] = "Writing Results to database...Operation Details...";
constexpr char kProcesses[] = "Writing Results to database...Processes...";
constexpr char kPlanSummary[] = "Writing Results to database...Plan Summary...";
constexpr char kPlanRequirements[] = "Writing Results to database...Plan Requirements...";
constexpr char kPlanDetail[] = "Writing Results to database...Plan Detail...";
constexpr char kZeroBatchSize[] =
    "Batch Size for the Step is calculated to be 0.0, since  the simulation did not detect any Key Output "
    "Intermediate in an output stream or final equipment contents. The recipe in its current form does not produce "
    "any Key Output Intermediate.";
// Operations of this type are the only ones for which writeOperationRows adds packaging material
// rows.
constexpr int kBatchFillType = 77;

// The gate of every writer with the option on: an open results database.
bool resultsDatabaseReady() { return results_writing::openResultsDatabase() != nullptr; }

// Turns an empty record into a null pointer. The pointer refers into the caller's optional, so it
// is good only while that record stays alive and set.
const std::tm* timeOf(std::optional<std::tm>& record) { return record ? &*record : nullptr; }

// One clock reading (ms) with its label in the run's timing table.
void addTimingEntry(Simulation& simulation, const char* label) {
  simulation.addTimingTick(label);
}

// The equipment rows of every facility, then the facility and calendar copies. Copies
// that find no source table are not failures of the run.
bool writeFacilityRows(Simulation& simulation) {
  // Throughout these writers the call stands to the left of "&& complete". With the order
  // reversed, the first failure would short-circuit every later write; as it is, a failure is
  // remembered and the remaining tables are still written.
  bool complete = true;
  for (int i = 0; i < simulation.getFacilityCount(); ++i) {
    auto* facility = dynamic_cast<Facility*>(simulation.getFacility(i));
    // A null or differently typed facility is passed over without counting as a failure.
    if (!facility) continue;
    complete = (facility->writeEquipmentContents() != 0) && complete;
    complete = (facility->writeEquipmentContentsDetails() != 0) && complete;
    complete = (facility->writeEquipmentResults() != 0) && complete;
  }
  // Run once after the loop, since these copies belong to the run and not to a single facility.
  // Their outcome stays out of the result.
  simulation.copyFacilityTables();
  simulation.copyCalendarTables();
  return complete;
}

// Labour, other costs and power of an operation, and its packaging when it fills
// packages; details and comments only where the run asks for them.
bool writeOperationRows(Operation& operation, bool withDetails) {
  // The step writer asks for details and comments, the plan writer does not.
  bool complete = true;
  if (withDetails) {
    complete = operation.writeOperationDetails() && complete;
    complete = operation.writeMessageRows() && complete;
  }
  complete = operation.writeLaborSummaryRows() && complete;
  complete = operation.writeOtherCostRows() && complete;
  complete = operation.writePowerSummaryRows() && complete;
  if (operation.getOperationTypeId() == kBatchFillType) complete = operation.writePackagingMaterialRows() && complete;
  return complete;
}

// The cost-factor, stream-category and labour-category copies, each after its status text;
// false at a cancel.
bool copyCategoryTables(Simulation& simulation) {
  // Status texts double as cancel points: a false answer stops before the table it announces.
  // Copies made earlier stay in the open transaction, whose fate the end of the run decides.
  if (!reportStatus(kCostFactors)) return false;
  simulation.copyCostFactorTables();
  if (!reportStatus(kStreamCategories)) return false;
  simulation.copyStreamCategories();
  if (!reportStatus(kLaborCategories)) return false;
  simulation.copyLaborCategories();
  return true;
}

}  // namespace

// With the database option off there is nothing to do, and that counts as success. False can mean
// no open database, no first step, a cancel, or a table that failed while the others were still
// written.
bool Simulation::writeStepResultsToDatabase() {
  if (!options_.ResultsDatabase) return true;
  if (!resultsDatabaseReady()) return false;
  Step* step = stepAt(*this, 0);
  if (!step) return false;
  bool complete = true;

  // The numbers are progress positions and rise from 92 to 98 through the function. Calls without
  // a number change only the text, so a new section should keep the sequence rising.
  if (!reportStatus(kMaterials, 92.0)) return false;
  complete = writePureComponents() && complete;
  if (!reportStatus(kTextRecipe)) return false;
  // Its outcome is not part of the result, unlike that of the operation schedule after it.
  writeTextRecipe(step->getId());
  if (!reportStatus(kOperations)) return false;
  complete = writeOperationSchedule() && complete;
  if (!copyCategoryTables(*this)) return false;
  if (!reportStatus(kCells)) return false;
  complete = step->writeCellPhases() && complete;
  if (!reportStatus(kStreamTables, 94.0)) return false;
  complete = step->writeStreamSummary() && complete;
  if (!reportStatus(kUtilityTables, 96.0)) return false;
  complete = step->writeUtilitySummary() && complete;
  complete = step->writeEquipmentServiceSummary() && complete;
  if (!reportStatus(kVaporTables)) return false;
  complete = step->writeAirEmissionSummary() && complete;
  if (!reportStatus(kEquipmentContents)) return false;
  // The iteration 1 and empty label mark an ordinary run; design iterations pass their own number
  // and "DESIGN".
  complete = step->writeEquipmentSummary(1, "") && complete;
  complete = writeFacilityRows(*this) && complete;
  if (!reportStatus(kOperationDetails, 98.0)) return false;
  // Operations are filtered here, not in writeOperationRows, because the plan writer uses the same
  // helper without this filter.
  for (int i = 0; i < step->getOperationCount(); ++i) {
    Operation* operation = step->getOperation(i);
    // Only what ran in batch 1 and still holds its results.
    if (!operation || !operation->getSimulatedBatches().contains(1) || operation->isResultsWritingSkipped()) continue;
    complete = writeOperationRows(*operation, true) && complete;
  }
  // Comes after every table write of this function. A cancel at any status text above returns
  // before the composites, the release of the sets and the record of refused values.
  calculateStepComposites(step->getId());
  destroyResultsSets();
  recordRefusedResultValues(step);
  return complete;
}

// Follows the same course as the step writer, but repeats the step tables for each step and adds
// the process and plan tables. Materials, categories and facilities are still written once for the
// whole run.
bool Simulation::writePlanResultsToDatabase(long planID, long processID) {
  if (!options_.ResultsDatabase) return true;
  if (!resultsDatabaseReady()) return false;
  bool complete = true;
  const int steps = getStepCount();
  // Runs a writer over the steps, skipping positions without one, and folds each answer into the
  // result. The writer is called first, so one step's failure does not keep the next from being
  // written.
  auto forEachStep = [&](auto&& write) {
    for (int i = 0; i < steps; ++i)
      if (Step* step = stepAt(*this, i)) complete = write(*step) && complete;
  };

  if (!reportStatus(kMaterials, 92.0)) return false;
  complete = writePureComponents() && complete;
  if (!reportStatus(kProcesses)) return false;
  copyProcessSummary();
  if (!reportStatus(kPlanSummary)) return false;
  copyProductionPlan(planID);
  copyPlanSummary(planID);
  if (!reportStatus(kPlanRequirements)) return false;
  copyPlanRequirements(planID);
  if (!reportStatus(kPlanDetail)) return false;
  copyPlanDetail(planID);
  if (!reportStatus(kTextRecipe)) return false;
  // Answers true because the text recipe's outcome is not counted, while the helper needs an
  // answer from each writer.
  forEachStep([&](Step& step) {
    writeTextRecipe(step.getId());
    return true;
  });
  if (!copyCategoryTables(*this)) return false;
  if (!reportStatus(kCells)) return false;
  forEachStep([](Step& step) { return step.writeCellPhases(); });
  // Has no status text of its own, so it runs under the one for cells and cannot be cancelled
  // separately. No results start time is passed, unlike in a scale-up.
  forEachStep([&](Step& step) { return step.writeStepSummary(timeOf(getRunStartTime()), nullptr); });
  if (!reportStatus(kStreamTables, 94.0)) return false;
  forEachStep([](Step& step) { return step.writeStreamSummary(); });
  if (!reportStatus(kUtilityTables, 96.0)) return false;
  forEachStep([](Step& step) {
    // The first answer is stored so that both tables are written in this order even if the utility
    // summary fails.
    const bool utilities = step.writeUtilitySummary();
    return step.writeEquipmentServiceSummary() && utilities;
  });
  if (!reportStatus(kVaporTables)) return false;
  forEachStep([](Step& step) { return step.writeAirEmissionSummary(); });
  if (!reportStatus(kEquipmentContents)) return false;
  forEachStep([](Step& step) { return step.writeEquipmentSummary(1, ""); });
  complete = writeFacilityRows(*this) && complete;
  if (!reportStatus(kOperationDetails, 98.0)) return false;
  // Takes every operation of each step, without the batch and skip tests of the single-step
  // writer, and leaves out details and comments.
  forEachStep([](Step& step) {
    bool written = true;
    for (int i = 0; i < step.getOperationCount(); ++i)
      if (Operation* operation = step.getOperation(i)) written = writeOperationRows(*operation, false) && written;
    return written;
  });
  // A process id of -1 means the run is for a plan; any other id selects the composites of that
  // process.
  if (processID == -1)
    calculatePlanComposites(planID);
  else
    calculateProcessComposites(processID);
  destroyResultsSets();
  recordRefusedResultValues(stepAt(*this, 0));
  return complete;
}

// Writes the tables that describe the starting point of a design run, with its summary and
// equipment history stored as iteration 0. It reports no status, so it has no cancel points.
bool Simulation::writeDesignBaseCaseResults(double targetQuantity, double /*timeHorizon*/,
                                            Array<long> fixedEquipmentIds) {
  if (!options_.ResultsDatabase) return true;
  if (!resultsDatabaseReady()) return false;
  Step* step = stepAt(*this, 0);
  if (!step) return false;
  bool complete = writePureComponents();
  writeTextRecipe(step->getId());
  complete = writeOperationSchedule() && complete;
  copyCostFactorTables();
  copyStreamCategories();
  copyLaborCategories();
  complete = step->writeCellPhases() && complete;
  copyDesignSpecifications(step->getId());
  // The 0 matters beyond numbering: the equipment history then records the unit tags instead of
  // the design names.
  complete = writeDesignExecutiveSummary(targetQuantity, 0) && complete;
  complete = writeDesignEquipmentHistory(0, fixedEquipmentIds) && complete;
  recordRefusedResultValues(step);
  return complete;
}

// Adds only what changes from one design to the next: summary, equipment history, streams,
// utilities, emissions and equipment contents. Materials, recipe and categories come from the base
// case writer and are not repeated here.
bool Simulation::writeDesignIterationResults(double targetQuantity, double /*timeHorizon*/, long designIteration,
                                             Array<long> fixedEquipmentIds) {
  if (!options_.ResultsDatabase) return true;
  Step* step = stepAt(*this, 0);
  // This writer and the next find the first step themselves and return false without one, so they
  // can run ahead of the null check below.
  bool complete = writeDesignExecutiveSummary(targetQuantity, designIteration);
  complete = writeDesignEquipmentHistory(designIteration, fixedEquipmentIds) && complete;
  if (step) {
    const int iteration = static_cast<int>(designIteration);
    complete = step->writeDesignStreamSummary(iteration) && complete;
    complete = step->writeDesignUtilitySummary(iteration) && complete;
    complete = step->writeDesignAirEmissionSummary(iteration) && complete;
    complete = step->writeEquipmentSummary(iteration, "DESIGN") && complete;
  }
  // Stands outside the step check, so facility contents are written even when there is no step.
  for (int i = 0; i < getFacilityCount(); ++i)
    if (auto* facility = dynamic_cast<Facility*>(getFacility(i)))
      complete = (facility->writeDesignEquipmentContents(designIteration) != 0) && complete;
  destroyResultsSets();
  recordRefusedResultValues(step);
  return complete;
}

// Runs in a fixed order: text files, database tables, step summary, commit. True is returned only
// after a successful commit; the earlier exits all go through release and drop whatever was not
// committed.
bool Simulation::writeScaleUpResults(ISimStatus* status) {
  Step* step = stepAt(*this, 0);
  // A scale-up skips the run-end clean-up: the results database is let go of here.
  auto release = [] {
    destroyResultsSets();
    ResultsDatabase::Destroy();
    return false;
  };
  if (!step) return release();
  // Selects the step's output unit set before the first text result is written.
  CUOMDefaultsSet::Instance(step->getOutputUomSetId());
  if (status) status->setStatusText("Writing Results to text files...");
  writeStepTextResults();
  const std::optional<std::tm>& runStart = getRunStartTime();
  // Without a recorded run start, the charts take the present time as their start.
  writeStepScheduleChartFiles(runStart ? *runStart : localTimeNow());
  if (Utf16TextStream* log = logResultFile()) *log << "\r\nSimulation Complete\r\n";
  addTimingEntry(*this, "Write results to text files");

  // Running without a status object counts as permission to go on. With one, a zero answer is a
  // cancel, and the database is then not written at all.
  const bool goOn = !status || status->setStatusText("Writing Results to database...") != 0;
  if (!goOn || !writeStepResultsToDatabase()) return release();
  // The option is tested again because writeStepResultsToDatabase also returns true when it is
  // off, and the summary must not be written then. Both time records may be empty, in which case
  // null is passed.
  if (options_.ResultsDatabase &&
      !step->writeStepSummary(timeOf(getRunStartTime()), timeOf(getResultsStartTime()), false))
    return release();
  addTimingEntry(*this, "Write results to database");
  writeCalculationTimeSummary();
  // A step that names no key output has said so in its warning.
  if (!step->isCleaningStep() && step->getBatchSize() == 0.0 && step->getKeyOutputIntermediate())
    showMessage(kZeroBatchSize);
  if (status) status->advance(90.0);
  // Committed and closed; the file keeps its temporary name until the step database holds
  // the scaling (the caller puts it in place).
  ResultsDatabase* holder = ResultsDatabase::Instance("");
  // The commit has to precede release, which destroys the database object. A missing object and a
  // refused commit end the same way, in clean-up and false.
  if (!holder || !holder->commit()) return release();
  // Called here for the clean-up alone; its false answer is dropped, since the results are already
  // committed.
  release();
  return true;
}

}  // namespace bw
