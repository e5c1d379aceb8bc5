/*
 * Calculates a reaction in a vessel by a shortcut over a given time, by one of two heat-transfer
 * calculations, or by a kinetic run in an external simulator that falls back to the shortcut when
 * its programs or property file are not available. vesselContents_ is changed in place by feeds,
 * phase changes and reactions. contentsStates_ must hold the start at index 0 and the end at index
 * 1, because venting and the removal list read them there; feed states are therefore collected
 * apart and appended later. A completed run closes with buildRemovalList and then ventAfterRun.
 */
#include "operations/reaction/BatchReactModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/OperationComponentSpec.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "external/dynamic/DravenorRun.h"
#include "external/dynamic/PropertyGenerator.h"
#include "external/dynamic/ZendrixComponents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "foundation/neighbours.h"
#include "operations/framework/BatchOperation.h"
#include "operations/reaction/ReactionSupport.h"
#include "platform/siblings/PellisarApp.h"
#include "platform/siblings/SimulatorApps.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelGasTransferStream.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr double kTolerance = 1e-9;
constexpr long kReactionTimeDefault = 31;

// Removes entries from the end until count are left; a list that is already shorter stays as it
// is.
template <class T>
void truncate(Array<T>& list, int count) {
  while (list.getCount() > count) list.removeAt(list.getCount() - 1);
}

}  // namespace

BatchReactModel::BatchReactModel() {
  // Exactly 0 stands for no time given, and runShortcut tests for it.
  duration_ = 0.0;
  calculationCase_ = 24;
}

BatchReactModel::~BatchReactModel() = default;

void BatchReactModel::setHeatMode(const std::string& mode) {
  // An empty text keeps the mode set before.
  if (!mode.empty()) heatMode_ = mode;
}

void BatchReactModel::setReactionTime(double time) {
  // A value of 0, a negative one or 1e35 is ignored, so a duration still at 0 leads runShortcut to
  // the feed time or the default.
  if (time > 0.0 && time != kNotGiven) duration_ = time;
}

void BatchReactModel::setFinalTemperature(double temperature) {
  if (temperature > kTolerance && temperature < kNotGiven) finalTemperature_ = temperature;
}

void BatchReactModel::setUtility(const Utility& utility) { specifiedUtility_ = std::make_unique<Utility>(utility); }

void BatchReactModel::setDissolutionComponents(const Array<PureComponent>& components, const Array<double>& percents) {
  // With both lists empty dissolving_ stays as it is; once true, it switches on the solid and the
  // vapour step alike.
  if (components.isEmpty() && percents.isEmpty()) return;
  dissolutionComponents_ = components;
  dissolutionPercents_ = percents;
  dissolving_ = true;
}

void BatchReactModel::setPercentSolidsDissolved(double percent) {
  // 0 counts as not given, while 100 is accepted.
  if (percent > 0.0 && percent <= 100.0) {
    percentSolidsDissolved_ = percent;
    dissolving_ = true;
  }
}

void BatchReactModel::setPercentVaporCondensed(double percent) {
  if (percent > 0.0 && percent <= 100.0) {
    percentVaporCondensed_ = percent;
    // Turns on both phase steps: with just a vapour percent set, the solid step runs too, on
    // percentSolidsDissolved_ as it stands.
    dissolving_ = true;
  }
}

void BatchReactModel::setGasTransfer(TransferSpec* path, OperationComponentSpec* removal) {
  // The pointers are kept, not copied, so both objects have to outlive the run. A null path means
  // no gas transfer, and a null removal spec leaves the removal lists empty.
  gasTransfer_ = path;
  removalSpec_ = removal;
}

void BatchReactModel::setHeatExchangerUnit(EquipmentUnit* unit) {
  if (unit) exchangerUnit_ = unit;
}

void BatchReactModel::setCirculationFlow(double value, const std::string& unit) {
  if (value > 0.0 && value != kNotGiven) circulationFlow_ = value;
  // The unit is taken over even when the value was refused.
  circulationFlowUnit_ = unit;
}

EquipmentUnit* BatchReactModel::vesselUnit() const {
  // Gives null when the contents have no unit or one of another class, so callers have to allow
  // for it.
  return dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit());
}

std::string BatchReactModel::operationName() const { return operation_ ? operation_->getName() : std::string(); }

// --- Dispatch ---

int BatchReactModel::runModelType(int modelTypeID) {
  calculationCase_ = modelTypeID;
  switch (modelTypeID) {
    case 89:
      // Returns at once, because the kinetic run builds its removal list and vents by itself;
      // going on to the steps below would vent a second time.
      return runKineticReactor();
    case 94:
      // Starts again from the inputs, so that coefficients left by an earlier run do not carry
      // over.
      liquidServiceU_ = liquidServiceUInput_;
      condensingServiceU_ = condensingServiceUInput_;
      runHeatTransferLimited();
      break;
    case 95:
      liquidServiceU_ = liquidServiceUInput_;
      condensingServiceU_ = condensingServiceUInput_;
      runHeatExchanger();
      break;
    default:
      runShortcut();
  }
  buildRemovalList();
  ventAfterRun();
  return 0;
}

int BatchReactModel::runCalculation() {
  runShortcut();
  buildRemovalList();
  ventAfterRun();
  return 0;
}

// --- The shortcut variant ---

void BatchReactModel::runShortcut() {
  beginRun();
  FeedResults feeds;
  chargeFeeds(feeds);
  const double feedTime = feeds.time;

  // Without a given time, feeds of 1800 s set it to 1800 s, and a run without feed time takes the
  // default. A given 3600 s grows to 5400 s when the feeds need that long, and stays when they are
  // shorter.
  if (duration_ == 0.0 && feedTime > 0.0) {
    duration_ = feedTime;
  } else if (duration_ == 0.0) {
    addDefaultMessage({0, {100068}}, 10000129);
    duration_ = getDefault(kReactionTimeDefault);
    addResult("Reaction Time", "Default", "Time", duration_, 0.0, 0.0);
  } else if (feedTime > duration_ + kTolerance) {
    addMessage(10000006);
    duration_ = feedTime;
  }

  // Comes after the feeds, so that charged material takes part, and before the reactions, which
  // then find the changed phases.
  if (dissolving_) {
    distributePhase(SOLID);
    distributePhase(VAPOR);
  }
  const double heatOfReaction = applyReactions();

  if (textoptions::heatModes().is(heatMode_, "Isothermal")) {
    const double t = vesselContents_.getTemperature();
    // The reacted contents are brought from t to the final temperature. A reaction heat of -50 MJ
    // and 10 kmol at 2 MJ/kmol give -30 MJ, a net cooling duty. t has to be read before the
    // temperature is changed below.
    overallEnergy_ = heatOfReaction + vesselContents_.getMoles() * vesselContents_.getHeatPerMole(t, finalTemperature_);
    vesselContents_.setTemperature(finalTemperature_);
    // A rounding residue becomes 0 here, so that it neither calls for a utility nor writes an
    // energy row.
    snapToTarget(overallEnergy_, 0.0, kTolerance);
    if (overallEnergy_ != 0.0) calculateUtility(20, 0.0, 0.0, kNotGiven);
  } else if (textoptions::heatModes().is(heatMode_, "Adiabatic")) {
    // The sign is turned because an exothermic reaction has a negative heat and must warm the
    // contents. No utility is sized. In a mode that is neither of the two the temperature stays,
    // though finishRun still reports the reaction heat.
    takeUpHeat(*this, vesselContents_, -heatOfReaction);
  }
  finishRun(feeds, heatOfReaction);
}

void BatchReactModel::chargeFeeds(FeedResults& feeds) {
  chargeMaterials(feeds.sourceStates, feeds.passThroughStates, feeds.filterStates, feeds.streams, feeds.utilities,
                  feeds.time);
}

void BatchReactModel::beginRun() {
  // The marks are taken before this run adds anything, so that dropRowsAndMessagesSinceBegin
  // removes just what came after them.
  rowsAtBegin_ = resultDescriptions_.getCount();
  remarksAtBegin_ = resultRemarks_.getCount();
  messagesAtBegin_ = messages_.getCount();
  messageCodesAtBegin_ = messageCodes_.getCount();
  // Becomes index 0, which later steps read as the start; this holds only if the list was empty on
  // entry.
  contentsStates_.add(vesselContents_);
  initialTemperature_ = vesselContents_.getTemperature();
  // This is the temperature before feeds and reactions: a vessel that starts at 300 K and is
  // warmed by a feed is brought back to 300 K in an isothermal run.
  if (finalTemperature_ == kNotGiven) finalTemperature_ = initialTemperature_;
}

double BatchReactModel::applyReactions() {
  double heatOfReaction = 0.0;
  reactByStoichiometry(reactions_, heatOfReaction);
  return heatOfReaction;
}

void BatchReactModel::distributePhase(PHASE phase) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(vesselContents_);
  // Any phase other than SOLID is handled as vapour. The component and percent lists below apply
  // to both cases.
  if (phase == SOLID) {
    distribution.setCalculationCase(1002);
    distribution.setPercentSolidsDissolved(percentSolidsDissolved_);
  } else {
    distribution.setCalculationCase(1003);
    distribution.setPercentVaporCondensed(percentVaporCondensed_);
  }
  distribution.setComponents(dissolutionComponents_);
  distribution.setDistributionPercents(dissolutionPercents_);
  distribution.run();
  // Index 1 of the sub-model's states is the contents after the distribution; they replace the
  // vessel's, so a second call builds on the first.
  vesselContents_ = (*distribution.getContentsStates())[1];
  appendResults(distribution);
}

void BatchReactModel::calculateUtility(int calculationCase, double liquidServiceU, double condensingServiceU,
                                       double area) {
  // Works from overallEnergy_, finalTemperature_ and duration_, which must be settled before the
  // call. The utility found goes to selectedUtility_, and finishRun adds it to the list.
  calculateUtilityUsage(vesselUnit(), &vesselContents_, specifiedUtility_.get(), selectedUtility_, overallEnergy_,
                        finalTemperature_, contentsStates_[0].getTime(), duration_, calculationCase, messages_,
                        messageCodes_, liquidServiceU, condensingServiceU, area);
}

void BatchReactModel::finishRun(const FeedResults& feeds, double heatOfReaction) {
  vesselContents_.setTime(contentsStates_[0].getTime() + duration_);
  // Must be the second state added, to land at index 1. The states of sources, pass-through units
  // and filters follow from index 2 on.
  contentsStates_.add(vesselContents_);
  contentsStates_.append(feeds.sourceStates);
  contentsStates_.append(feeds.passThroughStates);
  contentsStates_.append(feeds.filterStates);
  streams_.append(feeds.streams);
  utilities_.append(feeds.utilities);
  if (selectedUtility_) utilities_.add(*selectedUtility_);

  Array<Contents> ventStates;
  Array<Stream> ventStreams;
  Array<Utility> ventUtilities;
  // A transfer path takes precedence over a plain vent to pressure, and a vent pressure of 0 means
  // no vent. The transfer reads the end state's time, so it has to run after that state was added.
  if (gasTransfer_) {
    transferVentGas(ventStates, ventStreams, ventUtilities);
  } else if (ventPressure_ != 0.0) {
    ventToPressure();
  }
  contentsStates_.append(ventStates);
  streams_.append(ventStreams);
  utilities_.append(ventUtilities);

  if (heatOfReaction != 0.0) addResult("Reaction Heat", "Calculated", "Energy", heatOfReaction, 0.0, 0.0);
  if (overallEnergy_ != 0.0) addResult("Overall Energy", "Calculated", "Energy", overallEnergy_, 0.0, 0.0);
}

// --- Vent gas ---

void BatchReactModel::transferVentGas(Array<Contents>& states, Array<Stream>& streams, Array<Utility>& utilities) {
  EquipmentUnit* vessel = vesselUnit();
  const std::string tag = vessel ? vessel->getTag() : std::string();
  // The transfer needs a vessel whose default pressure is switched on; otherwise a message is all
  // that comes of it.
  if (!vessel || !vessel->isDefaultPressureEnabled()) {
    addMessage(10000563, tag);
    return;
  }
  // streams_ already holds the feeds, so the position is noted to count, sum and remove just the
  // streams vented here.
  const int first = streams_.getCount();
  createVentStreams(1, ventPressure_, nullptr);
  reactorVented_ = true;
  const int vented = streams_.getCount() - first;
  if (vented == 0) {
    addMessage(10000559, tag);
    vessel->disableDefaultPressure();
    addMessage(10000264, tag);
    return;
  }

  IEquipmentUnit* destination = gasTransfer_->getDestinationUnit();
  Contents gas;
  if (vented <= 2) {
    for (int i = first; i < streams_.getCount(); ++i) {
      // A vent stream that ends in the vessel means gas came in instead of leaving, so there is
      // nothing to pass on and the streams stay.
      if (streams_[i].getToUnit() == vessel) {
        addMessage(10000562, tag);
        return;
      }
    }
    // Without a destination the vent streams stay: the gas leaves as vented instead of
    // being lost.
    if (destination) {
      for (int i = first; i < streams_.getCount(); ++i) gas += streams_[i];
      // The gas now travels in the transfer's own streams and would otherwise appear twice.
      // Removing from the back keeps the lower indices valid.
      for (int i = streams_.getCount() - 1; i >= first; --i) streams_.removeAt(i);
    }
  }
  if (!destination) {
    vessel->disableDefaultPressure();
    addMessage(10000637);
    return;
  }

  // Read before the transfer runs and remembered for ventAfterRun, which vents the destination as
  // well when its default pressure was on.
  destinationPressure_ = destination->isDefaultPressureEnabled() != 0;
  SubModelGasTransferStream transfer;
  transfer.setOperation(operation_);
  transfer.setBatchNumber(batchNumber_);
  transfer.setContents(gas);
  transfer.setSpecs(gasTransfer_, removalSpec_);
  transfer.setSourceUnit(vessel);
  transfer.setTimes(contentsStates_[0].getTime(), contentsStates_[1].getTime());
  transfer.run();
  states.append(transfer.getDestinationStates());
  states.append(transfer.getPassThroughStates());
  streams.append(*transfer.getStreams());
  utilities.append(*transfer.getUtilities());
  appendResults(transfer);
  vessel->disableDefaultPressure();
  addMessage(10000264, tag);
}

void BatchReactModel::ventToPressure() {
  EquipmentUnit* vessel = vesselUnit();
  // The default pressure is switched on just for the venting and off afterwards. The message is
  // written only if it had been on before, as otherwise nothing has changed for the vessel.
  const bool wasEnabled = vessel && vessel->isDefaultPressureEnabled();
  if (vessel) vessel->enableDefaultPressure();
  createVentStreams(1, ventPressure_, nullptr);
  reactorVented_ = true;
  // Without a vessel the vent streams are still created, but there is no switch to reset.
  if (!vessel) return;
  vessel->disableDefaultPressure();
  if (wasEnabled) addMessage(10000264, vessel->getTag());
}

void BatchReactModel::buildRemovalList() {
  removalIds_.removeAll();
  removalPercents_.removeAll();
  if (!removalSpec_) return;
  const Array<PureComponent>& components = removalSpec_->getComponents();
  if (!components.isEmpty()) {
    // The percents are matched to the components by position, and missing ones count as 0: three
    // components with the single percent 90 give 90, 0, 0.
    removalPercents_ = removalSpec_->getValueList100047();
    for (const PureComponent& component : components) removalIds_.add(component.getComponentID());
    while (removalPercents_.getCount() < removalIds_.getCount()) removalPercents_.add(0.0);
    return;
  }
  // Without an end state there is no vapour to compare, and the lists stay empty.
  if (contentsStates_.getCount() < 2) return;
  const double percent = removalSpec_->getValue100049();
  // The one percent applies to each component that is vapour at the start or at the end, since a
  // reaction can use up one and form another. Ids 5 and 3 before with 3 and 8 after give 3, 5, 8.
  Array<long> before, after;
  contentsStates_[0].getIDsOfComponentsInPhase(before, VAPOR);
  contentsStates_[1].getIDsOfComponentsInPhase(after, VAPOR);
  std::vector<long> ids(before.begin(), before.end());
  ids.insert(ids.end(), after.begin(), after.end());
  // unique drops only equal neighbours, so the ids have to be sorted first.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (long id : ids) {
    removalIds_.add(id);
    removalPercents_.add(percent);
  }
}

void BatchReactModel::ventAfterRun() {
  // The mode passed depends on whether finishRun has already vented the vessel.
  createVentStreams(reactorVented_ ? 2 : 0, 0.0, nullptr);
  IEquipmentUnit* destination = gasTransfer_ ? gasTransfer_->getDestinationUnit() : nullptr;
  auto* unit = dynamic_cast<EquipmentUnit*>(destination);
  if (!unit) return;
  if (destinationPressure_) {
    unit->enableDefaultPressure();
    createVentStreams(3, ventPressure_, unit);
    unit->disableDefaultPressure();
    addMessage(10000264, unit->getTag());
    return;
  }
  // State i belongs to the destination and i + 1 is taken as the one that follows it, hence the
  // bounds check. The message appears when that pressure lies above the vessel's end pressure at
  // index 1.
  const int i = findStateOfUnit(unit);
  if (i < 0 || i + 1 >= contentsStates_.getCount() || contentsStates_.getCount() < 2) return;
  if (contentsStates_[i + 1].getPressure() > contentsStates_[1].getPressure() + kTolerance) {
    const EquipmentUnit* vessel = vesselUnit();
    addMessage(10000561, unit->getTag(), vessel ? vessel->getTag() : std::string());
  }
}

void BatchReactModel::getRemovalList(Array<long>& ids, Array<double>& percents) const {
  ids = removalIds_;
  percents = removalPercents_;
}

// --- The kinetic reactor ---

int BatchReactModel::checkTarnwellInstalled() const { return bw::checkTarnwellInstalled(); }

// The bw:: is needed: without it the name would find this member itself, which would then call
// itself without end. The same holds for the warnings below.
int BatchReactModel::checkDravenorInstalled() const { return bw::checkDravenorInstalled(); }

void BatchReactModel::showTarnwellNotInstalledWarning(int code) const { bw::showTarnwellNotInstalledWarning(code); }

void BatchReactModel::showDravenorNotInstalledWarning(int code) const { bw::showDravenorNotInstalledWarning(code); }

bool BatchReactModel::generatePropertyDefinitionFile() {
  // The generator opens the input file by its base name, the run id.
  const std::unique_ptr<CPellisarApp> generator = makePellisarApp();
  return runPropertyGenerator(*generator, kinetic_.runId);
}

bool BatchReactModel::runDravenorModel(int* error) {
  contentsStates_.add(vesselContents_);
  initialTemperature_ = vesselContents_.getTemperature();
  const double defaultTime = getDefault(kReactionTimeDefault);
  if (dissolving_) {
    distributePhase(SOLID);
    distributePhase(VAPOR);
  }
  FeedResults feeds;
  feedStreamsIntoReactor_.removeAll();
  // The list holds pointers into the FeedResults of one call, which end with that call, so those
  // of an earlier run must go before the flowsheet is written.
  kinetic_.feedStreams.removeAll();
  kinetic_.feedCompletionTime = 0.0;
  if (!chargeList_.isEmpty()) {
    // The simulator charges the feeds itself: the reactor starts from its contents before
    // them, and the feed step leaves only the sources' states and the streams.
    const Contents beforeFeeds = vesselContents_;
    chargeFeeds(feeds);
    vesselContents_ = beforeFeeds;
    kinetic_.feedCompletionTime = feeds.time;
    addResult("Minimum Reaction Time to Complete Feeds", "Calculated", "Time", feeds.time, 0.0, 0.0);
    const IEquipmentUnit* reactor = vesselContents_.getEquipmentUnit();
    // Keeps the positions of the streams that enter the reactor; they serve for the pointers below
    // and again when the results are read.
    for (int i = 0; i < feeds.streams.getCount(); ++i)
      if (reactor && feeds.streams[i].getToUnit() == reactor) feedStreamsIntoReactor_.add(i);
    // The list no longer grows: the writer may point into it.
    for (int i : feedStreamsIntoReactor_) kinetic_.feedStreams.add(&feeds.streams[i]);
  }

  // A body that was refused or not written is a failed run: the driver does not start on it.
  int code = 2;
  if (writeDravenorFlowsheet()) {
    // Without a driver nothing starts.
    code = zendrixApp ? runDravenorDriver(*zendrixApp, makeRunFileSuffix(operation_),
                                          [&](CZendrixApp& driver) { readDravenorResults(driver, feeds); })
                      : 1;
  }
  if (error) *error = code;
  if (code != 0) {
    // The vessel as it entered, over the default reaction time.
    duration_ = defaultTime;
    // A failed run still leaves a start and an end state, so that index 1 exists for its readers.
    // What the feed step collected is dropped.
    vesselContents_.setTime(contentsStates_[0].getTime() + defaultTime);
    contentsStates_.add(vesselContents_);
    return false;
  }
  markReacting(vesselContents_.getEquipmentUnit());
  // Same order as in finishRun: the end state first, to take index 1, then the feeds' states.
  contentsStates_.add(vesselContents_);
  contentsStates_.append(feeds.sourceStates);
  contentsStates_.append(feeds.passThroughStates);
  contentsStates_.append(feeds.filterStates);
  streams_.append(feeds.streams);
  utilities_.append(feeds.utilities);
  return true;
}

void BatchReactModel::readDravenorResults(CZendrixApp& driver, FeedResults& feeds) {
  DravenorRunResults run;
  // Inputs are copied into run, the reader fills it from the driver, and the results are copied
  // back. The vessel, the feed states and the feed streams go both ways.
  run.phaseMode = kinetic_.validPhaseCount;
  run.components = kinetic_.components;
  run.heatingUtility = kinetic_.heatingUtility.get();
  run.coolingUtility = kinetic_.coolingUtility.get();
  run.condenserUtility = kinetic_.condenserUtility.get();
  run.condenserUnit = kinetic_.condenserUnits.getCurrentUnit();
  run.vessel = vesselContents_;
  run.feedStates = feeds.sourceStates;
  run.feedStreamList = feeds.streams;
  // These are positions in feedStreamList, so that list has to keep the order it had when they
  // were collected.
  run.feedStreams = feedStreamsIntoReactor_;
  for (int i = 0; i < 3; ++i) {
    run.outlets[i].receiver = kinetic_.destinationContents[i];
    run.outlets[i].streamCategoryId = static_cast<int>(kinetic_.streamCategoryIds[i]);
    run.outlets[i].userLabel = kinetic_.streamLabels[i];
    run.outlets[i].companyCode = kinetic_.companyCodes[i];
  }
  // The bw:: selects the free function; the bare name would find this member, which takes other
  // arguments.
  bw::readDravenorResults(driver, run);
  vesselContents_ = run.vessel;
  duration_ = run.duration;
  feeds.sourceStates = run.feedStates;
  feeds.streams = run.feedStreamList;
  utilities_.append(run.utilities);
  for (int i = 0; i < 3; ++i) outlets_[i].stream = std::move(run.outlets[i].stream);
  dravenorProfiles_ = run.profiles;
}

int BatchReactModel::runKineticReactor() {
  // Used only before runDravenorModel has added a state, so that beginRun can still place the
  // start at index 0.
  const auto closeWithShortcut = [this] {
    runShortcut();
    buildRemovalList();
    ventAfterRun();
    return 0;
  };
  const int flowsheet = checkTarnwellInstalled();
  const int dynamic = checkDravenorInstalled();
  if (flowsheet != 0 || dynamic != 0) {
    // When both programs are missing, just the warning for the dynamic one is shown.
    if (dynamic != 0) {
      showDravenorNotInstalledWarning(dynamic);
    } else {
      showTarnwellNotInstalledWarning(flowsheet);
    }
    return closeWithShortcut();
  }
  ISimStatus* status = currentStatus;
  // An answer of 0 from the status display ends the run with code 2 before anything is calculated.
  if (status && status->setStatusText(operationName() + ":  Generating Property Definition File...") == 0) return 2;
  // The flag keeps a second run from generating the file again; after a failure it stays false, so
  // the next run tries once more.
  if (!kinetic_.propertyDefinitionGenerated) {
    kinetic_.propertyDefinitionGenerated = generatePropertyDefinitionFile();
    if (!kinetic_.propertyDefinitionGenerated) {
      addMessage(10000595, kinetic_.runId);
      return closeWithShortcut();
    }
  }
  if (status && status->setStatusText(operationName() + ":  Running DR Kinetic Reactor Model...") == 0) return 2;
  int error = 0;
  if (!runDravenorModel(&error)) {
    if (error == 1) {
      addMessage(10000630);
    } else {
      addMessage(10000592, kinetic_.logFile);
    }
    // The failed run has already left its two states, so there is no shortcut here, and neither
    // removal list nor venting follows.
    return 0;
  }
  addMessage(10000593, kinetic_.inputFile);
  addMessage(10000594, kinetic_.logFile);
  buildRemovalList();
  ventAfterRun();
  return 0;
}

// --- Undoing a run for its fall-back ---

void BatchReactModel::dropRowsAndMessagesSinceBegin() {
  // Descriptions, bases, units and values make up one row together and share a mark; remarks,
  // messages and codes go back to their own. States, streams and utilities are not undone here.
  truncate(resultDescriptions_, rowsAtBegin_);
  truncate(resultBases_, rowsAtBegin_);
  truncate(resultUnits_, rowsAtBegin_);
  truncate(resultValues_, rowsAtBegin_);
  truncate(resultRemarks_, remarksAtBegin_);
  truncate(messages_, messagesAtBegin_);
  truncate(messageCodes_, messageCodesAtBegin_);
}

void BatchReactModel::takeDuration(double numerator, double denominator) {
  if (denominator == 0.0) return;
  const double time = numerator / denominator;
  // 7.2e6 J over 2000 W gives 3600 s. A zero denominator, a negative quotient or an infinite one
  // leaves the duration as it was.
  if (std::isfinite(time) && time > 0.0) duration_ = time;
}

}  // namespace bw
