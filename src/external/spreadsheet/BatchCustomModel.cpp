/*
 * Computes one batch of the custom operation, either by running a workbook or by a balance in the
 * program. The setters store the inputs and mostly ignore values that are not given, then the
 * calculation case picks the road. The balance in the program goes through time, charges,
 * reactions, phases, heat and transfers in that order, each step working on the vessel contents
 * the previous one left. States, streams, utilities, results and messages collect in the model's
 * lists, with the vessel's starting state first.
 */
#include "external/spreadsheet/BatchCustomModel.h"

#include "database/OperationComponentSpec.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "operations/framework/HeatLoss.h"
#include "submodels/heat/SubModelHeatEffect.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelPhaseDistribution.h"
#include "submodels/material/SubModelTransfer.h"

namespace bw {

namespace {

constexpr int kCustomDefaultCase = 69;
constexpr long kMessageNoTimeNorRate = 10000349;
constexpr long kMessageChargesOutlastTime = 10000006;
constexpr long kMessageNoSurfaceArea = 10000308;
constexpr long kMessageProgramMissing = 10000437;
constexpr long kMessageNoWorkbook = 10000438;
constexpr long kMessageWorkbookNotOpened = 10000439;
constexpr long kMessageProgramFailed = 10000440;
constexpr long kMessageWorkbookCopy = 10000475;

}  // namespace

BatchCustomModel::BatchCustomModel() : versionText("Version 38.0") {
  calculationCase_ = kCustomDefaultCase;
  duration_ = 0.0;
}

BatchCustomModel::~BatchCustomModel() = default;

// The vessel is taken from the contents, so these have to be set first. Null when their unit is of
// another class.
EquipmentUnit* BatchCustomModel::vesselUnit() const {
  return dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit());
}

// A time that is not given, zero or negative is ignored and the stored one stays, which lets the
// calculation tell that it must derive a time from the rate.
void BatchCustomModel::setProcessTime(double seconds) {
  if (seconds != kNotGiven && seconds > 0.0) processTime = seconds;
}

void BatchCustomModel::setProcessingRate(double rate) {
  if (rate != kNotGiven && rate > 0.0) processingRate = rate;
}

void BatchCustomModel::setProcessingRateUnit(const std::string& unit) { processingRateUnit = unit; }

void BatchCustomModel::setComponentSpec(const OperationComponentSpec* spec) {
  if (spec) componentSpec = std::make_unique<OperationComponentSpec>(*spec);
}

// Unlike most setters, this one clears what is stored when the input is null or has no components,
// so the reaction step does not run on an empty list.
void BatchCustomModel::setYieldSpec(const ComponentYieldSpec* spec) {
  if (spec && spec->getComponentCount() > 0) {
    yieldSpec = std::make_unique<ComponentYieldSpec>(*spec);
  } else {
    yieldSpec.reset();
  }
}

void BatchCustomModel::setHeatMode(const std::string& mode) {
  if (!mode.empty()) heatMode = mode;
}

void BatchCustomModel::setFinalTemperature(double temperature) {
  if (temperature != kNotGiven && temperature > 0.0) finalTemperature = temperature;
}

// Zero and negative rates are kept, because a negative duty takes heat out of the vessel.
void BatchCustomModel::setHeatDutyRate(double rate) {
  if (rate != kNotGiven) heatDutyRate = rate;
}

void BatchCustomModel::setSpecificHeatEffect(double value) {
  if (value != kNotGiven) specificHeatEffect = value;
}

// Keeps the caller's pointer, so the component has to outlive the calculation.
void BatchCustomModel::setHeatEffectComponent(const PureComponent* component) {
  if (component) heatEffectComponent = component;
}

void BatchCustomModel::setHeatLossRate(double rate) {
  if (rate != kNotGiven) heatLossRate = rate;
}

void BatchCustomModel::setHeatLossReferenceArea(double area) {
  if (area != kNotGiven && area > 0.0) heatLossReferenceArea = area;
}

void BatchCustomModel::setUtility(const Utility* source) {
  if (!source) return;
  // An existing object is assigned in place, so a pointer to it stays valid.
  if (utility) {
    *utility = *source;
  } else {
    utility = std::make_unique<Utility>(*source);
  }
}

void BatchCustomModel::setWorkbookPath(const std::string& path) {
  if (!path.empty()) workbookPath = path;
}

void BatchCustomModel::setParameters(const Array<std::string>& names, const Array<double>& values,
                                     const Array<std::string>& texts) {
  parameterNames = names;
  parameterValues = values;
  parameterTexts = texts;
}

int BatchCustomModel::runWithCalculationCase(int modelTypeID) {
  setCalculationCase(modelTypeID);
  return run();
}

// Codes without a case add no message. The file named depends on the stage reached: the workbook
// itself when it could not be opened, its copy when the program failed.
void BatchCustomModel::reportExcelFailure(int code) {
  switch (code) {
    case -1:  // the program is not registered: the same road as one that cannot start
    case 1:
      addMessage(kMessageProgramMissing);
      break;
    case 2:
      addMessage(kMessageNoWorkbook);
      break;
    case 3:
      addMessage(kMessageWorkbookNotOpened, workbookPath);
      break;
    case 4:
      addMessage(kMessageProgramFailed, copyPath);
      break;
    default:
      break;
  }
}

int BatchCustomModel::runCalculation() {
  if (calculationCase_ == kWorkbookCase) {
    const int code = runExcel();
    if (code > 0 || code == -1) {
      // The vessel stays as it was, and the run says why.
      contentsStates_.add(vesselContents_);
      contentsStates_.add(vesselContents_);
      duration_ = 0.0;
      reportExcelFailure(code);
    } else if (code == 0) {
      addMessage(kMessageWorkbookCopy, copyPath);
    }
    // With the flag at zero the states are equilibrated and the vent stream step below is skipped.
    // This applies to the workbook road, after a failed run too.
    if (createVentStreams == 0) {
      equilibrateStates(0, 0.0, nullptr);
      return 0;
    }
  } else {
    calculateInProgram();
  }
  // The qualifier is needed because the plain name means the flag tested above.
  Model::createVentStreams(0, 0.0, nullptr);
  return 0;
}

// A positive result counts as heat added to the vessel. The charge streams are passed along as
// feeds, so this has to run after the charges.
double BatchCustomModel::calculateHeatEffect(const Array<Stream>& chargeStreams) {
  SubModelHeatEffect effect;
  effect.setContents(vesselContents_);
  effect.setFeedStreams(chargeStreams);
  effect.setBasis(heatEffectBasis);
  effect.setSpecificHeatEffect(specificHeatEffect);
  if (heatEffectComponent) effect.setKeyComponent(heatEffectComponent);
  effect.run();
  appendResults(effect);
  return effect.getHeatEffect();
}

// Needs a component record; the caller tests for one.
void BatchCustomModel::distributeComponents() {
  vesselContents_ = redistributeByRecord(*this, vesselContents_, *componentSpec);
}

// Needs the starting state in the list and a settled final temperature and process time. A duty of
// exactly zero selects no utility, so none is listed for the step.
void BatchCustomModel::calculateUtilityDuty(double duty) {
  if (duty == 0.0) return;
  calculateUtilityUsage(vesselUnit(), &vesselContents_, utility.get(), usedUtility, duty, finalTemperature,
                        contentsStates_[0].getTime(), processTime, 20, messages_, messageCodes_, kNotGiven, kNotGiven,
                        kNotGiven);
}

void BatchCustomModel::calculateInProgram() {
  // This has to be the first state added: its time is the start of the step, and its temperature
  // is the one an isothermal step holds.
  contentsStates_.add(vesselContents_);
  const double startTime = contentsStates_[0].getTime();

  // Time: given, or the condensed contents processed at the rate.
  if (processTime == kNotGiven) {
    if (processingRate == kNotGiven) {
      addMessage(kMessageNoTimeNorRate);
      processTime = 0.0;
    } else {
      // The converted rate overwrites the user's one. That happens once, as the process time is
      // set right after. Contents of 10 without their vapour, at a converted rate of 0.005, take
      // 2000. The contents are those before the charges.
      processingRate = convertUserToInternalUnits(processingRateUnit, processingRate,
                                                  vesselContents_.getTransferMolecularWeight(),
                                                  vesselContents_.getTransferDensity());
      processTime = processingRate > 0.0 ? removeVaporPhase(vesselContents_).getMoles() / processingRate : 0.0;
    }
  }

  Array<Contents> chargeSources, chargePassThrough, chargeFilters;
  Array<Stream> chargeStreams;
  Array<Utility> chargeUtilities;
  double chargeTime = 0.0;
  chargeMaterials(chargeSources, chargePassThrough, chargeFilters, chargeStreams, chargeUtilities, chargeTime);
  // Charges that take 4500 in a step of 3600 stretch it to 4500 with a message. A step of time
  // zero takes the charging time without one. With shorter charges the vessel's clock is moved on
  // to the end of the process time.
  if (chargeTime > processTime) {
    if (processTime != 0.0) addMessage(kMessageChargesOutlastTime);
    processTime = chargeTime;
  } else if (chargeTime < processTime) {
    vesselContents_.setTime(startTime + processTime);
  }

  double reactionHeat = 0.0;
  // Reactions take precedence: yields are applied when there are no reactions.
  if (!reactions.isEmpty()) {
    reactByStoichiometry(reactions, reactionHeat);
  } else if (yieldSpec) {
    reactByYield(yieldSpec.get(), reactionHeat);
  }

  // Comes after the reactions so that their products are distributed over the phases too.
  if (componentSpec) distributeComponents();

  const double heatEffect = specificHeatEffect != kNotGiven ? calculateHeatEffect(chargeStreams) : 0.0;
  // Uses the process time as settled above, including any stretch by the charges.
  const double heatLoss =
      computeHeatLoss(*this, heatLossRate, processTime, heatLossReferenceArea, vesselUnit(), kMessageNoSurfaceArea);

  // A given final temperature wins over an adiabatic mode or a duty rate, but an isothermal step
  // replaces it with the starting temperature, taken before the charges.
  if (textoptions::heatModes().is(heatMode, "Isothermal") || finalTemperature != kNotGiven) {
    if (textoptions::heatModes().is(heatMode, "Isothermal")) finalTemperature = contentsStates_[0].getTemperature();
    const double sensibleHeat = vesselContents_.getMoles() *
                                vesselContents_.getHeatPerMole(vesselContents_.getTemperature(), finalTemperature);
    // Heat effect and heat loss both count as heat added, so a loss that cools is negative, and a
    // positive reaction heat is absorbed. With sensible heat 100, reaction heat -30, heat effect
    // 10 and heat loss -5, the utility has to supply 100 - 30 - 10 + 5 = 65.
    calculateUtilityDuty(sensibleHeat + reactionHeat - heatEffect - heatLoss);
    vesselContents_.setTemperature(finalTemperature);
  } else if (textoptions::heatModes().is(heatMode, "Adiabatic")) {
    // The same balance without a utility: what the step itself releases or absorbs changes the
    // temperature.
    vesselContents_.addHeat(heatEffect - reactionHeat + heatLoss);
  } else if (heatDutyRate != kNotGiven) {
    // The heated copy gives the temperature the duty reaches; the vessel takes it after the
    // utility has been chosen for that duty.
    Contents heated = vesselContents_;
    heated.addHeat(heatEffect - reactionHeat + heatLoss + heatDutyRate * processTime);
    finalTemperature = heated.getTemperature();
    // The utility carries the duty alone, a rate of -2 over 100 giving -200. The other heats have
    // already gone into the final temperature, which must be set before this call.
    calculateUtilityDuty(heatDutyRate * processTime);
    vesselContents_.setTemperature(finalTemperature);
  }

  Array<Contents> transferDestinations, transferPassThrough, transferFilters;
  Array<Stream> transferStreams;
  Array<Utility> transferUtilities;
  double transferTime = 0.0;
  if (!transferSpecs.isEmpty()) {
    SubModelTransfer transfer;
    transfer.setOperation(operation_);
    transfer.setBatchNumber(batchNumber_);
    // The step's transfer text tells the sub-model what the transfers take from.
    transfer.setTransferBasis(transferName);
    // The transfers start from the contents after reaction and heating, so they move material at
    // the final temperature.
    transfer.setContents(vesselContents_);
    transfer.setTransfers(transferSpecs);
    transfer.run();
    transferTime = transfer.getDuration();
    // The second state is taken as what the transfers leave in the vessel. With fewer than two
    // states the contents stay as they were.
    if (transfer.getContentsStates()->getCount() > 1) vesselContents_ = (*transfer.getContentsStates())[1];
    transferDestinations = transfer.getDestinationStates();
    transferPassThrough = transfer.getPassThroughStates();
    transferFilters = transfer.getFilterStates();
    transferStreams = *transfer.getStreams();
    transferUtilities = *transfer.getUtilities();
    appendResults(transfer);
  }

  // Transfers follow the process time and do not overlap it: 3600 of processing and 600 of
  // transfer add 4200.
  duration_ += processTime + transferTime;
  vesselContents_.setTime(startTime + processTime + transferTime);
  contentsStates_.add(vesselContents_);

  // For sources, pass-through units and filters alike, the states from charging go before those
  // from the transfers, and each joined list is then merged.
  chargeSources.append(transferDestinations);
  contentsStates_.append(mergeContentsPairs(chargeSources));
  chargePassThrough.append(transferPassThrough);
  contentsStates_.append(mergeContentsPairs(chargePassThrough));
  chargeFilters.append(transferFilters);
  contentsStates_.append(mergeContentsPairs(chargeFilters));

  streams_.append(chargeStreams);
  streams_.append(transferStreams);
  utilities_.append(chargeUtilities);
  // Present when a nonzero duty led to a choice; it goes between the utilities of the charges and
  // those of the transfers.
  if (usedUtility) utilities_.add(*usedUtility);
  utilities_.append(transferUtilities);

  // A heat of exactly zero gets no result row.
  if (reactionHeat != 0.0) addResult("Reaction Heat", "Calculated", "Energy", reactionHeat, 0.0, 0.0);
  if (heatEffect != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect, 0.0, 0.0);
  if (heatLoss != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatLoss, 0.0, 0.0);
}

}  // namespace bw
