// The design road: the step's units are sized for a production quantity over a time
// horizon. From the step's last batch size and times it computes the rate the present
// design reaches, lets the step choose larger units when the target needs a batch beyond
// what its units hold, scales the step to the largest batch they hold, simulates it again
// and repeats, at most the options' number of iterations, until the target rate is met or
// nothing better can be had. Each iteration's rows go into the results database, which is
// committed, and published with the run files, only when the design went through.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "database/ResultsDatabase.h"
#include "database/StepSet.h"
#include "database/StepTableSets.h"
#include "database/UOMDefaultsSet.h"
#include "engine/Simulation.h"
#include "entry/DesignRates.h"
#include "entry/RunSupport.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/Utf16TextStream.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "recipe/Step.h"
#include "results/DesignProduction.h"

namespace bw {

namespace {

constexpr double kNoVolumePerBatchSize = 1e-10;  // m3/kmol
constexpr char kNoCycleTime[] = "The cycle time for step is 0.0.  The Design will not proceed.";
constexpr long kNotSimulated = 10001110;
constexpr char kNoBatchSize[] = "The batch size for this step was calculated to be 0.0. The Design will not proceed.";

bool isGiven(double value) { return std::isfinite(value) && std::fabs(value) < kNotGiven; }

constexpr char kNoQuantity[] =
    "The Production Quantity for the Step is 0 or not given: give the design a positive one (--quantity N UNIT).";
constexpr char kNoHorizon[] =
    "The Time Horizon for the Step is 0 or not given: give the design a positive one (--horizon N UNIT).";

// The production quantity or time horizon (`what`) in its unit: 0 or the not-given marker
// asks for one (`missing`); any other value that is no positive number below the marker
// was given, and is named as refused. False after the message.
bool isUsableTarget(double value, const std::string& unit, const char* what, const char* missing) {
  if (value == 0 || value == kNotGiven) {
    showMessage(missing);
    return false;
  }
  if (value > 0 && isGiven(value)) return true;
  showMessage(std::string("The ") + what + " for the Step, " + formatGeneral(value) + " " + unit +
              ", is not a positive number below 1e35: the Design will not proceed.");
  return false;
}

// A batch unit that holds the step's batch: not an inventory location.
bool isSizedUnit(const EquipmentUnit& unit) {
  return equalsIgnoreCase(unit.getUnitType(), "Batch") && !unit.isInventoryLocation();
}

// "%.1f" of a percentage, in the classic notation.
std::string percentText(double part, double whole) { return formatFixed(part / whole * 100.0, 1); }

class DesignRun {
 public:
  DesignRun(Simulation& simulation, ISimStatus* hostStatus, long stepID, double quantity, std::string quantityUnit,
            double horizon, std::string horizonUnit, Array<long> fixed)
      : sim_(simulation),
        hostStatus_(hostStatus),
        stepID_(stepID),
        quantity_(quantity),
        quantityUnit_(std::move(quantityUnit)),
        horizon_(horizon),
        horizonUnit_(std::move(horizonUnit)),
        fixed_(std::move(fixed)) {}

  int run() {
    return runCatching(
        sim_, [this] { return drive(); }, [this] { return simulating_ ? 2 : 1; });
  }

 private:
  int stop(int answer) {
    sim_.cleanUpRun();
    return answer;
  }
  int refuse(const std::string& message) {
    showMessage(message);
    return stop(1);
  }
  bool metFailure() const { return dao::FailureLog::count() != failureMark_; }
  int maxIterations() const { return sim_.getOptions().MaxDesignIterations; }

  int drive() {
    failureMark_ = dao::FailureLog::count();
    sim_.readDesignOptions();
    status_ = Simulation::selectStatus(hostStatus_);
    status_->setProgressSpan(90);
    status_->setPassCount(maxIterations() + 1);
    sim_.clearTimingTable();
    sim_.addTimingTick();
    sim_.getRunStartTime() = Simulation::localTimeNow();
    if (!isUsableTarget(quantity_, quantityUnit_, "Production Quantity", kNoQuantity)) return 1;
    if (!isUsableTarget(horizon_, horizonUnit_, "Time Horizon", kNoHorizon)) return 1;
    if (!startRun()) return 1;
    if (!readTarget()) return 1;

    sim_.openLogFiles("step", stepID_);
    sim_.openResultFiles("des", stepID_);
    sim_.openDesignFiles("des", stepID_);
    if (!sim_.createResultsDatabase("des", stepID_)) return stop(1);
    sim_.openRunSingletons();
    const int read = sim_.readStep(stepID_);
    if (read == 1) return stop(2);
    step_ = dynamic_cast<Step*>(sim_.getFirstStep());
    if (read != 0 || !step_ || metFailure()) return stop(1);
    step_->reportReadFaults();
    // A text the results could not take: nothing is designed whose results would be lost.
    if (step_->holdsTextsTooLongForResults()) return stop(1);
    CUOMDefaultsSet::Instance(step_->getOutputUomSetId());
    sim_.writeDesignProblem(target_.quantity, target_.horizon);
    sim_.writeBaseCaseSimulation(target_.quantity, target_.horizon, fixed_);
    if (!sim_.writeDesignBaseCaseResults(target_.quantity, target_.horizon, fixed_)) return stop(2);
    if (status_->advance(0) == 0) return stop(2);
    takeSizeFactors();

    DesignRates rates = ratesNow();
    if (!(step_->getBatchSize() > 0)) return refuse(kNoBatchSize);
    if (!rates.computed) return refuse(kNoCycleTime);
    std::vector<double> achieved{rates.rate};
    bool met = false;
    bool lastIteration = false;
    simulating_ = true;
    int iteration = 0;
    while (!(rates.rate >= target_.rate && iteration > 0) && iteration < maxIterations() && !lastIteration) {
      ++iteration;
      if (Utf16TextStream* des = getRunFile(RunFile::DES)) Simulation::writeStepDesignHeader(*des, iteration);
      if (status_->setStatusText("Executing Design " + std::to_string(iteration) + "...") == 0 ||
          status_->advance(0) == 0)
        return stop(2);
      if (rates.requiredBatchSize > step_->getPotentialBatchSize()) {
        // The target needs more than the units hold: the step looks for other units. When it
        // finds none, either nothing can change (the design ends here) or the last change
        // was made.
        if (!step_->designEquipment(rates.requiredBatchSize, fixed_)) {
          if (!step_->reportDesignImpasse(rates.requiredBatchSize, fixed_)) break;
          lastIteration = true;
        }
      } else {
        lastIteration = true;
      }
      resetUnits();
      double limit = 0;
      if (const int refused = smallestLimit(limit); refused != 0) return refused;
      if (!sim_.scaleDesignStep(stepID_, limit)) return stop(2);
      if (!(step_->getBatchSize() > 0)) return refuse(kNoBatchSize);
      sim_.writeDesignResults(target_.quantity, target_.horizon, iteration, fixed_);
      if (!sim_.writeDesignIterationResults(target_.quantity, target_.horizon, iteration, fixed_)) return stop(2);
      rates = ratesNow();
      if (!rates.computed) return refuse(kNoCycleTime);
      achieved.push_back(rates.rate);
      sim_.addTimingTick("Simulate Design " + std::to_string(iteration));
      if (rates.rate >= target_.rate) met = true;
    }
    // A rate above the target still misses it when the whole batches the quantity needs
    // take longer than the horizon (a last batch made beyond the quantity raises the rate).
    if (met && !(rates.campaignTime <= target_.horizon))
      showMessage(beyondHorizonText(rates));
    else
      showMessage(outcomeText(met, iteration, achieved));

    if (status_->setStatusText("Writing Results...") == 0) return stop(2);
    writeToRunFile(RunFile::SEQ, "\r\nSimulation Complete\r\n");
    sim_.addTimingTick("Write results to database");
    sim_.writeCalculationTimeSummary();
    if (metFailure()) return stop(2);
    ResultsDatabase* results = ResultsDatabase::Instance("");
    if (!results || !results->commit()) return stop(2);
    if (!sim_.cleanUpRunAndPublish(true)) return 2;
    return 0;
  }

  // The target from the step row: kmol, s and kmol/s. False after its message.
  bool readTarget() {
    CStepSet row;
    const bool found = row.OpenSet(static_cast<unsigned long>(stepID_)) && !row.IsEOF();
    const bool simulated = found && holdsRunResults(row);
    const std::string stepName = found ? row.m_StepName : std::string();
    const double molecularWeight = found && !row.IsFieldNull(&row.m_BatchSizeMW) ? row.m_BatchSizeMW : 0;
    const long keyOutput =
        found && !row.IsFieldNull(&row.m_KeyOutputIntermediateID) ? row.m_KeyOutputIntermediateID : 0;
    // A cycle time never computed is no cycle time.
    const double cycleTime = found && !row.IsFieldNull(&row.m_AverageCycleTime) ? row.m_AverageCycleTime : 0;
    if (found) {
      status_->setEstimatedReadTime(row.m_ReadDataTime);
      status_->setEstimatedSimulationTime((maxIterations() + 1) * row.m_SimulationTime);
    }
    row.CloseSet();
    if (!found) {
      showMessage("ERROR: Could not find step in database!");
      return false;
    }
    // The design starts from the batch size, times and equipment sizes of the step's last
    // run: a step without one has none to start from.
    if (!simulated) {
      showMessage(formatErrorMessage(kNotSimulated, stepName));
      return false;
    }
    Material keyMaterial;
    const double density = keyMaterial.createFromMaterialID(keyOutput, -1) ? keyMaterial.getDensity() : 0;
    if (getUnitBasis(quantityUnit_) == kUnitBasisMass && !(molecularWeight > 0)) {
      showMessage("The molecular weight of the batch size is not known: a quantity in " + quantityUnit_ +
                  " cannot be taken as an amount.");
      return false;
    }
    target_.quantity = convertUserToInternalUnits(quantityUnit_, quantity_, molecularWeight, density);
    target_.horizon = convertUserToInternalUnits(horizonUnit_, horizon_, 1.0, 1.0);
    if (!isUsableTarget(target_.horizon, "s", "Time Horizon", kNoHorizon)) return false;
    target_.rate = target_.quantity / target_.horizon;
    if (!isGiven(cycleTime) || cycleTime == 0) {
      showMessage(kNoCycleTime);
      return false;
    }
    return true;
  }

  DesignRates ratesNow() const {
    return designRates(target_.quantity, target_.rate, step_->getBatchSize(), step_->getAverageBatchTime(),
                       step_->getAverageCycleTime());
  }

  // Each sized unit's volume per batch size and what it holds that does not grow with the
  // batch, from the step's last run ([SizeFactor] and [UnscaledVolume]; 0 without a row).
  void takeSizeFactors() {
    for (EquipmentUnit* unit : step_->getEquipmentUnits()) {
      if (!unit || !isSizedUnit(*unit)) continue;
      double sizeFactor = 0;
      double unscaled = 0;
      CStepEquipmentSet rows;
      if (rows.OpenSet(static_cast<unsigned long>(stepID_))) {
        guardDao([&] {
          for (; !rows.IsEOF(); rows.MoveNext()) {
            if (rows.m_EquipmentID != unit->getId()) continue;
            if (!rows.IsFieldNull(&rows.m_SizeFactor)) sizeFactor = rows.m_SizeFactor;
            if (!rows.IsFieldNull(&rows.m_UnscaledVolume)) unscaled = rows.m_UnscaledVolume;
            break;
          }
        });
      }
      rows.CloseSet();
      unit->setVolumePerBatchSize(sizeFactor);
      unit->setUnscaledVolume(unscaled);
    }
  }

  void resetUnits() {
    for (int f = 0; f < sim_.getFacilityCount(); ++f) {
      IFacility* facility = sim_.getFacility(f);
      for (int i = 0; facility && i < facility->getEquipmentUnitCount(); ++i)
        if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) unit->resetForRun(&sim_);
    }
  }

  // The largest batch the step's sized units hold: 0 with the limit, else the run's answer
  // after its message.
  int smallestLimit(double& smallest) {
    int units = 0;
    std::vector<double> limits;
    for (EquipmentUnit* unit : step_->getEquipmentUnits()) {
      if (!unit || !isSizedUnit(*unit)) continue;
      ++units;
      const double perBatchSize = unit->getVolumePerBatchSize();
      if (perBatchSize > kNoVolumePerBatchSize) limits.push_back(unit->getBatchSizeForVolume(unit->getUsableVolume()));
    }
    if (units == 0) return refuse("There are no batch units in the step during design. The Design will not proceed.");
    if (limits.empty())
      return refuse("The potential batch size for this step could not be calculated. The Design will not proceed.");
    smallest = *std::min_element(limits.begin(), limits.end());
    if (smallest == 0)
      return refuse("The potential batch size for this step was calculated to be 0.0. The Design will not proceed.");
    return 0;
  }

  std::string beyondHorizonText(const DesignRates& rates) const {
    const double campaign = convertInternalToUserUnits(horizonUnit_, rates.campaignTime, 1.0, 1.0);
    return "Target Production Rate has not been met: the design's " + std::to_string(rates.batches) +
           (rates.batches == 1 ? " batch takes " : " batches take ") + formatFixed(campaign, 2) + " " + horizonUnit_ +
           ", longer than the Time Horizon of " + formatGeneral(horizon_) + " " + horizonUnit_ +
           ".\nPlease see the Design History Results for details.";
  }

  std::string outcomeText(bool met, int iterations, const std::vector<double>& achieved) const {
    if (met)
      return "The Design was successful - Target Production Rate has been met.  "
             "Please see the Design History Results for details.";
    if (iterations == 1)
      return "Target Production Rate has not been met.\nThe current design is " +
             percentText(achieved.back(), target_.rate) +
             " percent of the target.\nPlease see the Design History Results for details.";
    const auto best = std::max_element(achieved.begin(), achieved.end());
    const long index = static_cast<long>(best - achieved.begin());
    std::string text =
        "Target Production Rate has not been met.\nHowever, an improved design has been found.\nThe improved design "
        "is " +
        percentText(*best, target_.rate) + " percent of the target.\n";
    if (index > 0)
      text += "Please see Step Design " + std::to_string(index) + " in the Design History Results \nfor details.";
    else
      text += "Please see the base-case simulation in the \nDesign History Results for details.";
    return text;
  }

  struct Target {
    double quantity = 0;  // kmol
    double horizon = 0;   // s
    double rate = 0;      // kmol/s
  };

  Simulation& sim_;
  ISimStatus* hostStatus_;
  ISimStatus* status_ = nullptr;
  long stepID_;
  double quantity_;
  std::string quantityUnit_;
  double horizon_;
  std::string horizonUnit_;
  Array<long> fixed_;
  Target target_;
  Step* step_ = nullptr;
  bool simulating_ = false;
  unsigned long failureMark_ = 0;
};

}  // namespace

DesignRates designRates(double quantity, double targetRate, double batchSize, double batchTime, double cycleTime) {
  DesignRates rates;
  const DesignProduction production = designProduction(quantity, batchSize, 1.0, batchTime, cycleTime);
  if (!production.computed || production.batches == 0 || !(production.campaignTime > 0)) return rates;
  const double batches = static_cast<double>(production.batches);
  rates.batches = production.batches;
  rates.campaignTime = production.campaignTime;
  rates.rate = batchSize * batches / production.campaignTime;
  rates.requiredBatchSize = production.campaignTime * targetRate / batches;
  rates.computed = true;
  return rates;
}

int Simulation::designStep(ISimStatus* status, long stepID, double quantity, const std::string& quantityUnit,
                           double horizon, const std::string& horizonUnit, Array<long> fixedEquipmentIds) {
  return DesignRun(*this, status, stepID, quantity, quantityUnit, horizon, horizonUnit, std::move(fixedEquipmentIds))
      .run();
}

}  // namespace bw
