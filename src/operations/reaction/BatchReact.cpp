/*
 * Reads a reaction step's records from the field sets, builds one model per simulated batch from
 * them, and keeps that model's results for the later writing. readData comes first: it clears the
 * old values, reads the data sets before the reactions they name and, for the kinetic reactor,
 * prepares the external simulators' input files. simulate then builds and runs a model and copies
 * its results back, which writeOperationDetails puts out. The struct kinetic_ links these stages:
 * the reads fill it, scale changes its amounts, buildModel copies it, and a finished run replaces
 * its component list. The value 1e35 marks an input that is not given.
 */
#include "operations/reaction/BatchReact.h"

#include <initializer_list>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/FieldDataSet.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "external/dynamic/DravenorInputFile.h"
#include "external/dynamic/DravenorProfilePlots.h"
#include "external/dynamic/DravenorRun.h"
#include "external/dynamic/PropertyGenerator.h"
#include "external/dynamic/PropertyInputFile.h"
#include "external/dynamic/PropertyUnits.h"
#include "external/dynamic/ZendrixComponents.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"
#include "operations/framework/DataSetReactions.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/reaction/ReactionSupport.h"
#include "properties/ReactionDataSetText.h"
#include "properties/ReactionSets.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReactionGroup = 200014;
constexpr long kUtilityIndex = 300041;
constexpr long kComponentGroup = 200003;
constexpr long kDissolutionIndex = 300085;
constexpr long kGasTransferIndex = 300086;
constexpr long kExchangerGroup = 200056;
constexpr long kCondenserGroup = 200031;
// The four groups from here to the controller's are used by readDravenorParameters alone; a group
// the step lacks leaves its settings at their defaults.
constexpr long kTemperatureProfileGroup = 200120;
constexpr long kRefluxProfileGroup = 200121;
constexpr long kStopGroup = 200091;
constexpr long kControllerGroup = 200119;
// The order matters: heating, cooling, condenser, as readKineticReactorRecords picks them by
// position.
constexpr long kKineticUtilityIndexes[3] = {300036, 300037, 300015};
// The position here is the slot in kinetic_.transfers, and buildModel uses the same slot for the
// destination's contents, the stream category, the label and the company code. Reordering the
// indexes would therefore move each path to another slot.
constexpr long kKineticTransferIndexes[3] = {300038, 300020, 300052};

}  // namespace

BatchReact::BatchReact(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {
  // The bw:: prefix is needed: inside the class the getters of the same names would hide the
  // namespace's unit tables.
  for (const PropertyUnitFactor& unit : bw::molarDensityUnits) molarDensityUnits_.add(unit.unit);
  for (const PropertyUnitFactor& unit : bw::heatCapacityUnits) heatCapacityUnits_.add(unit.unit);
  for (const PropertyUnitFactor& unit : bw::molarEnthalpyUnits) molarEnthalpyUnits_.add(unit.unit);
}

BatchReact::~BatchReact() = default;

EquipmentUnit* BatchReact::getReactorUnit() const {
  // Null both when the list has no current unit and when that unit is not an EquipmentUnit;
  // readData tests the list itself, not this cast, for the data's validity.
  return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit());
}

IEquipmentUnit* BatchReact::getGasTransferDestination() const {
  return gasTransfer_ ? gasTransfer_->getDestinationUnit() : nullptr;
}

EquipmentUnit* BatchReact::getHeatExchangerUnit() const {
  return dynamic_cast<EquipmentUnit*>(exchangers_.getCurrentUnit());
}

void BatchReact::getRemovalList(Array<long>& ids, Array<double>& percents) const {
  ids = removalIds_;
  percents = removalPercents_;
}

// --- Reading ---

void BatchReact::clearReadLists() {
  // Without this reset a second read would add to the lists of the first. The exchanger's fields
  // are not touched here because readExchanger clears them itself; the charges, the utility and
  // the specs are replaced as a whole by their reads.
  reactions_.removeAll();
  dataSets_.removeAll();
  vessels_.removeAll();
  finalTemperature_ = 1e35;
  ventPressure_ = 0.0;
  reactionTime_ = 1e35;
  heatMode_.clear();
  spreadFeeds_ = false;
  condensingServiceU_ = 0.0;
  liquidServiceU_ = 0.0;
  // The property generator's files and whether it ran stay until the inputs are written anew.
  KineticReactorInputs fresh;
  fresh.runId = kinetic_.runId;
  fresh.propertyInputFile = kinetic_.propertyInputFile;
  fresh.inputFile = kinetic_.inputFile;
  fresh.logFile = kinetic_.logFile;
  fresh.propertyDefinitionGenerated = kinetic_.propertyDefinitionGenerated;
  // Everything not carried over falls back to the struct's defaults. The reaction counts, the
  // component list and the profile lists depend on it, since their readers only increment or
  // append.
  kinetic_ = fresh;
  profiles_ = ReactProfiles();
  dravenorProfiles_ = DravenorProfiles();
}

void BatchReact::readData(dao::Database*) {
  clearReadLists();
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kReactionGroup, -1);
  // Without the group the cleared values stand and the vessel list stays empty, so the next line
  // marks the data invalid. The other groups are still read.
  if (groupID != op::kMissingId) readReactionGroup(stepID, groupID);
  setDataValid(vessels_.getCurrentUnit() != nullptr);
  charges_ = readChargeList();
  readOwnedRecords(stepID);
  readExchanger(stepID);
  readKineticReactorRecords(stepID);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);

  // The kinetic reactor's input files, written without touching the process locale: the
  // writers format numbers in the classic locale themselves.
  if (isKineticReactorModel() && checkTarnwellInstalled() == 0 &&
      checkDravenorInstalled() == 0) {
    if (groupID != op::kMissingId) tellKineticTextsNotGiven(groupID);
    // The first model built after this read gets false, the later ones true, as buildModel sets
    // the flag once it has handed the inputs over. clearReadLists keeps the old flag, so it is
    // cleared here, where new input files are written.
    kinetic_.propertyDefinitionGenerated = false;
    writePropertyInputFile();
    prepareDravenorInput();
  }
}

void BatchReact::readReactionGroup(long stepID, long groupID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
  // Must precede readReactions at the end, which walks the data sets found here.
  readDataSets(stepID, groupID);
  readFieldValue(100065, &finalTemperature_, fields, stepID, groupID, true);
  readFieldValue(100051, &ventPressure_, fields, stepID, groupID);
  readFieldValue(100068, &reactionTime_, fields, stepID, groupID, true);
  readFieldText(100058, &heatMode_, fields, stepID, groupID);
  // The row's presence is the switch: any text that is not null turns it on, whatever it says. A
  // missing row or a null leaves it off.
  if (fields->OpenSet(static_cast<unsigned long>(stepID), groupID, 100398))
    spreadFeeds_ = !fields->IsEOF() && !fields->IsFieldNull(&fields->m_StringValue);
  readDeviceRows(stepID, groupID);
  readFieldValue(100076, &condensingServiceU_, fields, stepID, groupID);
  readFieldValue(100074, &liquidServiceU_, fields, stepID, groupID);
  // The kinetic reactor takes the same two coefficients: the condensing-service one (100076) for
  // heating, the liquid-service one (100074) for cooling.
  kinetic_.heatingU = condensingServiceU_;
  kinetic_.coolingU = liquidServiceU_;
  readFieldText(100294, &kinetic_.propertyMethod, fields, stepID, groupID);
  readFieldText(100283, &kinetic_.validPhases, fields, stepID, groupID);
  readReactions(groupID);
}

bool BatchReact::isKineticReactorModel() const { return equalsIgnoreCase(getModelName(), "DR Kinetic Reactor"); }

// The record keys on the operation type, not on the model: the texts that only the kinetic
// reactor's input files take are told not given here, with what the files then hold.
void BatchReact::tellKineticTextsNotGiven(long groupID) {
  constexpr long kDefaultTaken = 10001293;
  // Speaks up for an empty text only; a given one passes without a message, even if
  // prepareDravenorInput does not recognise it.
  const auto tell = [&](long fieldTypeID, const std::string& text, const char* taken) {
    if (text.empty()) noteDataFault(kDefaultTaken, fieldLabel(fieldTypeID, groupID), "no value", taken, false);
  };
  tell(100294, kinetic_.propertyMethod, "no property option set: the property input names none");
  tell(100283, kinetic_.validPhases, "the liquid phase alone: the valid-phase text is written empty");
}

void BatchReact::readDataSets(long stepID, long groupID) {
  Array<long> ids;
  // All ids are collected before the reaction set table is opened, so the walk over the field rows
  // is finished by then.
  forEachRow(CFieldDataSet::Instance(), stepID, groupID, 100057, true,
             [&](CFieldDataSet& row) { ids.add(row.m_LongValue); });
  if (ids.isEmpty()) return;
  CReactionDataSetTableSet sets;
  // If the table does not open, no data set is kept, and readReactions then finds no reactions.
  if (!sets.OpenSet()) return;
  for (long id : ids) {
    // Starts at false for each id, so a hit on one data set cannot vouch for the next. A missing
    // id is passed over silently; any other id that is not found is reported.
    bool found = false;
    guardDao([&] { found = sets.FindFirst(dao::Criterion{"[ReactionDataSetID]", dao::Compare::Equal, id}); });
    // An id the table lacks runs no reaction: the operation cannot do what it says.
    if (found)
      dataSets_.add({id, sets.m_ReactionType});
    else if (id != op::kMissingId)
      noteBadReference(100057, groupID, id, "which names no reaction set");
  }
  sets.CloseSet();
}

void BatchReact::readDeviceRows(long stepID, long groupID) {
  // The rows first: resolving a unit may use the shared field set.
  Array<std::pair<long, long>> rows;  // (equipment id, SubGroupIndex)
  // The first missing id ends the list. The callback cannot stop the walk, so this flag makes it
  // ignore the remaining rows: of the ids 12, 15, missing, 20 only 12 and 15 are taken.
  bool ended = false;
  forEachRow(CFieldDataSet::Instance(), stepID, groupID, 100024, true, [&](CFieldDataSet& row) {
    if (ended || row.m_LongValue == op::kMissingId) {
      ended = true;
      return;
    }
    rows.add({row.m_LongValue, row.m_SubGroupIndex});
  });
  for (const auto& [id, subGroup] : rows) {
    // Index 1 means a heating device, every other index a cooling device. One id can resolve to
    // several units, and all of them go to the same list.
    EquipmentUnitList& list = subGroup == 1 ? kinetic_.heatingDevices : kinetic_.coolingDevices;
    const EquipmentUnitList units = getFieldEquipmentUnits(100024, groupID, id, unitKindForField(100024));
    for (IEquipmentUnit* unit : units) list.add(unit);
  }
}

void BatchReact::readReactions(long groupID) {
  // Gathered in a local list and assigned at the end, so reactions_ is replaced in one step.
  Array<Reaction> read;
  for (const auto& [id, type] : dataSets_) {
    // Taken by value because the type, which is stored with the data set, is written into each
    // reaction before it is kept.
    for (Reaction reaction : readDataSetReactions(id, this, groupID)) {
      reaction.setReactionType(type);
      // The counts tell the kinetic reactor how many reactions of each rate form there are. A
      // reaction of another type is kept but counted nowhere.
      if (equalsIgnoreCase(type, "Shortcut")) {
        ++kinetic_.shortcutReactions;
      } else if (equalsIgnoreCase(type, "Power Law")) {
        ++kinetic_.powerLawReactions;
      } else if (equalsIgnoreCase(type, "LHHW")) {
        ++kinetic_.lhhwReactions;
      }
      // The largest number in any one reaction, not the sum: reactions with 2, 5 and 3 terms give
      // 5.
      if (reaction.getNumberOfAdsorptionTerms() > kinetic_.maxAdsorptionTerms)
        kinetic_.maxAdsorptionTerms = reaction.getNumberOfAdsorptionTerms();
      // The union keeps the order of first appearance without duplicates: A + B to C followed by C
      // + D to E gives A, B, C, D, E.
      for (const PureComponent& component : reaction.getComponents())
        if (!kinetic_.components.contains(component)) kinetic_.components.add(component);
      read.add(reaction);
    }
  }
  reactions_ = read;
}

void BatchReact::readOwnedRecords(long stepID) {
  utility_ = readUtility(stepID, kUtilityIndex);
  dissolution_ = readComponentSpec(stepID, kComponentGroup, kDissolutionIndex, {100047});
  gasTransfer_ = readTransferSpec(stepID, kGasTransferIndex);
  // Shares its index with the gas-transfer path and its group with the dissolution; only the pair
  // of group and index tells the three records apart.
  removalSpec_ = readComponentSpec(stepID, kComponentGroup, kGasTransferIndex, {100047});
}

void BatchReact::readExchanger(long stepID) {
  // Cleared before the group is looked up, so a step that has lost its exchanger does not keep the
  // old one.
  exchangers_.removeAll();
  exchangerFlow_ = 0.0;
  flowArrangement_.clear();
  exchangerFlowUnit_.clear();
  const long groupID = findGroup(stepID, kExchangerGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100023, &exchangers_, this, fields, stepID, groupID);
  readFieldText(100114, &flowArrangement_, fields, stepID, groupID);
  // Read into locals so that the sentinel never reaches exchangerFlow_: without a given flow the
  // member stays 0 and its unit empty, even if a unit text was read.
  double flow = 1e35;
  std::string unit;
  readFieldValueWithUnit(100113, &flow, &unit, fields, stepID, groupID, true);
  if (flow != 1e35) {
    exchangerFlow_ = flow;
    exchangerFlowUnit_ = unit;
  }
}

void BatchReact::readKineticReactorRecords(long stepID) {
  // buildModel copies kinetic_ for each run. Shared ownership makes the struct copyable and lets
  // the copies use the same record, which stays alive as long as one of them does.
  const auto share = [](std::unique_ptr<Utility> utility) { return std::shared_ptr<const Utility>(std::move(utility)); };
  kinetic_.heatingUtility = share(readUtility(stepID, kKineticUtilityIndexes[0]));
  kinetic_.coolingUtility = share(readUtility(stepID, kKineticUtilityIndexes[1]));
  const long condenserGroup = findGroup(stepID, kCondenserGroup, -1);
  if (condenserGroup != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100012, &kinetic_.condenserUnits, this, fields, stepID, condenserGroup);
    double u = 1e35;
    readFieldValue(100074, &u, fields, stepID, condenserGroup, true);
    // Only a given coefficient replaces the struct's default; the sentinel is never stored.
    if (u != 1e35) kinetic_.condenserU = u;
  }
  kinetic_.condenserUtility = share(readUtility(stepID, kKineticUtilityIndexes[2]));
  for (int i = 0; i < 3; ++i)
    kinetic_.transfers[i] = std::shared_ptr<const TransferSpec>(readTransferSpec(stepID, kKineticTransferIndexes[i]));
}

// --- Simulating ---

std::unique_ptr<BatchReactModel> BatchReact::buildModel(const Contents& vessel, int batch) {
  // The path's contents and, on the next line, the charges' are brought up to date before the
  // model receives them; a later refresh would come after the handover.
  if (gasTransfer_) refreshTransferSpecContents(gasTransfer_.get());
  prepareCharges();
  auto built = std::make_unique<BatchReactModel>();
  BatchReactModel& model = *built;
  model.setContents(vessel);
  model.setReactions(reactions_);
  model.setOperation(this);
  model.setBatchNumber(batch);
  model.setChargeList(charges_);
  if (utility_) model.setUtility(*utility_);
  model.setReactionTime(reactionTime_);
  model.setFinalTemperature(finalTemperature_);
  model.setVentPressure(ventPressure_);
  model.setHeatMode(heatMode_);
  model.setSpreadFeeds(spreadFeeds_);
  if (dissolution_) {
    model.setDissolutionComponents(dissolution_->getComponents(), dissolution_->getValueList100047());
    model.setPercentSolidsDissolved(dissolution_->getValue100049());
  }
  model.setGasTransfer(gasTransfer_.get(), removalSpec_.get());
  model.setCirculationFlow(exchangerFlow_, exchangerFlowUnit_);
  if (EquipmentUnit* exchanger = getHeatExchangerUnit()) {
    model.setHeatExchangerUnit(exchanger);
    model.setFlowArrangement(flowArrangement_);
  }
  // A copy, because the destinations' contents below hold for this run only and must not stay in
  // kinetic_ for the next batch. It is also taken before the flag is set at the end, so this model
  // still sees the flag's old value.
  KineticReactorInputs kinetic = kinetic_;
  for (int i = 0; i < 3; ++i) {
    const TransferSpec* transfer = kinetic_.transfers[i].get();
    if (!transfer) continue;
    // The contents are those at this operation's start time. A slot without a transfer, or whose
    // destination is not an EquipmentUnit, keeps its default contents.
    if (auto* destination = dynamic_cast<EquipmentUnit*>(transfer->getDestinationUnit()))
      kinetic.destinationContents[i] = reactorContentsAtStart(destination, getStartTime());
    kinetic.streamCategoryIds[i] = transfer->getStreamField100092();
    kinetic.streamLabels[i] = transfer->getStreamLabel();
    kinetic.companyCodes[i] = transfer->getStreamField100091();
  }
  model.setKineticReactorInputs(kinetic);
  model.setLiquidServiceU(liquidServiceU_);
  model.setCondensingServiceU(condensingServiceU_);
  // Handed over once: the model generates the definition file at most once per read.
  kinetic_.propertyDefinitionGenerated = true;
  return built;
}

int BatchReact::simulate(int batch) {
  return simulateFrame(batch, CancellableModelStep([this, batch](Contents*, bool& cancelled) -> std::unique_ptr<Model> {
                         // Built anew on every call, so each batch starts from the vessel as it
                         // stands at the operation's start time.
                         auto model = buildModel(reactorContentsAtStart(getReactorUnit(), getStartTime()), batch);
                         // A cancel during the kinetic reactor stores nothing.
                         if (model->runVariant(static_cast<int>(getModelTypeId())) == 2) {
                           // Leaves before the results are copied, so the members below still hold
                           // those of the last run that was not cancelled.
                           cancelled = true;
                           return nullptr;
                         }
                         // Results are copied out before the model is returned, since ownership
                         // passes to the frame with it.
                         model->getRemovalList(removalIds_, removalPercents_);
                         profiles_ = model->getProfiles();
                         dravenorProfiles_ = model->getDravenorProfiles();
                         // The model's component list replaces the one from the reading. The
                         // profile plots use it, and so does the next model built without a new
                         // read.
                         kinetic_.components = model->getComponentUnion();
                         return model;
                       }));
}

void BatchReact::scale(double factor) {
  scaleChargeList(charges_, factor);
  // Only the amounts follow the batch size. With a factor of 2 a mass holdup target of 500 becomes
  // 1000, while the target fractions and the maximum time stay as they are.
  ReactorStopTargets& targets = kinetic_.stopTargets;
  for (double* amount : {&targets.massHoldup, &targets.moleHoldup, &targets.ventMass, &targets.ventMoles})
    scaleAmount(amount, factor);
}

bool BatchReact::writeOperationDetails() {
  bool written = Operation::writeOperationDetails();
  std::string text;
  for (const auto& dataSet : dataSets_) text += getReactionDataSetText(dataSet.first);
  // The call stands before && written so that it runs even after an earlier failure; the other way
  // round, one failed write would skip the rest. The profiles below follow the same pattern, and
  // the result is true only if every write succeeded.
  written = writeReactionTextRow(text) && written;
  if (getModelTypeId() == 89) written = writeDravenorProfiles() && written;
  return written;
}

// --- The external model links ---

int BatchReact::checkTarnwellInstalled() const { return bw::checkTarnwellInstalled(); }

// Without bw:: the name would mean this member, which would call itself without end. The same
// holds for the other three wrappers.
int BatchReact::checkDravenorInstalled() const { return bw::checkDravenorInstalled(); }

void BatchReact::showTarnwellNotInstalledWarning(int code) const { bw::showTarnwellNotInstalledWarning(code); }

void BatchReact::showDravenorNotInstalledWarning(int code) const { bw::showDravenorNotInstalledWarning(code); }

void BatchReact::writePropertyInputFile() {
  PropertyInputRequest request;
  request.directory = getDirectoryOfPath(getOriginalProjectDirectory());
  request.runFileSuffix = makeRunFileSuffix(this);
  // May be empty; tellKineticTextsNotGiven has then reported it during readData.
  request.propertyOptionSet = kinetic_.propertyMethod;
  request.databanks = getPropertyDatabanks();
  const PropertyInputResult written = bw::writePropertyInputFile(request);
  // Named even when it was not written: the generation then fails on the missing file.
  kinetic_.runId = written.runId;
  kinetic_.propertyInputFile = written.path;
}

void BatchReact::prepareDravenorInput() {
  // The count has to be settled before readDravenorParameters runs, which chooses the reflux
  // profile and the vent condition by it. A text that matches none of the three leaves the default
  // count.
  if (textoptions::kineticPhases().is(kinetic_.validPhases, "Liquid-Only")) {
    kinetic_.validPhaseCount = 1;
  } else if (textoptions::kineticPhases().is(kinetic_.validPhases, "Vapor-Liquid")) {
    kinetic_.validPhaseCount = 2;
  } else if (textoptions::kineticPhases().is(kinetic_.validPhases, "Vapor-Liquid-Liquid")) {
    kinetic_.validPhaseCount = 3;
  }
  kinetic_.inputFile = openDravenorInputFile(this, kinetic_.logFile, kinetic_.headerEndPosition);
  readDravenorParameters(getStepId());
}

void BatchReact::readDravenorParameters(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Appends without clearing. The lists are empty only because clearReadLists has reset kinetic_,
  // so a second prepareDravenorInput without a new read would enter every profile point twice.
  const auto appendRows = [&](long groupID, long fieldTypeID, Array<double>& list) {
    forEachRow(fields, stepID, groupID, fieldTypeID, true, [&](CFieldDataSet& row) { list.add(row.m_DoubleValue); });
  };
  // A value the store does not give stays not given.
  const auto given = [&](long groupID, long fieldTypeID, double& value, std::string* unit) {
    // Reset before each read because the callers share one variable: without it a missing row
    // would pass on the value of the field before it.
    value = kNotGiven;
    readFieldValueWithUnit(fieldTypeID, &value, unit, fields, stepID, groupID, true);
    return value != kNotGiven;
  };

  if (const long group = findGroup(stepID, kTemperatureProfileGroup, -1); group != op::kMissingId) {
    appendRows(group, 100068, kinetic_.temperatureProfileTimes);
    appendRows(group, 100065, kinetic_.temperatureProfileTemperatures);
  }
  // A reflux profile is taken only when a vapor phase is present, which is the case for the counts
  // 2 and 3.
  if (kinetic_.validPhaseCount == 2 || kinetic_.validPhaseCount == 3) {
    if (const long group = findGroup(stepID, kRefluxProfileGroup, -1); group != op::kMissingId) {
      appendRows(group, 100068, kinetic_.refluxProfileTimes);
      appendRows(group, 100292, kinetic_.refluxFractions1);
      appendRows(group, 100293, kinetic_.refluxFractions2);
    }
  }

  if (const long group = findGroup(stepID, kStopGroup, -1); group != op::kMissingId) {
    ReactorStopTargets& targets = kinetic_.stopTargets;
    double value = kNotGiven;
    std::string unit;
    // The unit the user chose selects the target: basis 1 sets the mass holdup, any other the mole
    // holdup. The other target keeps its default, so one row never sets both.
    if (given(group, 100290, value, &unit)) (getUnitBasis(unit) == 1 ? targets.massHoldup : targets.moleHoldup) = value;
    if (given(group, 100291, value, nullptr)) {
      // The basis field decides between the two fractions; without it there is no target.
      bool basisGiven = false;
      std::string basis;
      guardDao([&] {
        basisGiven = fields->OpenSet(static_cast<unsigned long>(stepID), group, 100218) && !fields->IsEOF();
        if (basisGiven) basis = fields->m_StringValue;
      });
      // A value of 0.3 with the basis "Mass" becomes the mass fraction target, with any other text
      // the mole fraction target.
      if (basisGiven)
        (textoptions::amountBases().is(basis, "Mass") ? targets.massFraction : targets.moleFraction) = value;
      long component = op::kMissingId;
      readFieldLong(100041, &component, fields, stepID, group);
      if (component != op::kMissingId) {
        targets.componentID = component;
        // The target's component joins the list even when no reaction names it; a component
        // already there is not added twice.
        if (!kinetic_.components.contains(PureComponent(component))) kinetic_.components.add(PureComponent(component));
      }
      // Component and direction are read only along with a fraction value, as they have no meaning
      // without one.
      readFieldText(100200, &targets.direction, fields, stepID, group);
    }
    if (given(group, 100216, value, &unit)) (getUnitBasis(unit) == 1 ? targets.ventMass : targets.ventMoles) = value;
    // Field 100068 depends on its group: here it limits the operation's time, in the reaction
    // group it is the reaction time, and in the profile groups it holds the points' times.
    if (given(group, 100068, value, nullptr)) kinetic_.maximumOperationTime = value;
  }

  if (const long group = findGroup(stepID, kCondenserGroup, -1); group != op::kMissingId) {
    // With the liquid alone the vent is described by a temperature, otherwise by a pressure. This
    // pressure is separate from ventPressure_, which comes from the same field of the reaction
    // group.
    if (kinetic_.validPhaseCount == 1) {
      readFieldValue(100046, &kinetic_.ventTemperature, fields, stepID, group, true);
    } else {
      readFieldValue(100051, &kinetic_.ventPressure, fields, stepID, group, true);
    }
  }

  if (const long group = findGroup(stepID, kControllerGroup, -1); group != op::kMissingId) {
    ReactorControllerSettings& controller = kinetic_.controller;
    // Each field is paired with the address of its setting, so a new controller setting needs only
    // one more entry here.
    const std::pair<long, double*> settings[] = {
        {100284, &controller.bias},          {100285, &controller.gain},
        {100286, &controller.integralTime},  {100287, &controller.derivativeTime},
        {100037, &controller.sensorMinimum}, {100028, &controller.sensorMaximum},
        {100288, &controller.maximumCoolantFlow}, {100289, &controller.maximumHeatingFlow}};
    // A missing row leaves the setting as it was.
    for (const auto& [field, value] : settings) readFieldValue(field, value, fields, stepID, group, true);
  }
}

bool BatchReact::writeDravenorProfiles() {
  DravenorProfilePlots plots;
  plots.stepID = getStepId();
  plots.operationID = getId();
  // An absent reactor, condenser or utility leaves its id or name at the default, and the plots
  // are written all the same.
  if (const EquipmentUnit* reactor = getReactorUnit()) plots.reactorID = reactor->getId();
  if (const auto* condenser = dynamic_cast<const EquipmentUnit*>(kinetic_.condenserUnits.getCurrentUnit()))
    plots.condenserID = condenser->getId();
  plots.components = kinetic_.components;
  if (kinetic_.heatingUtility) plots.heatingName = kinetic_.heatingUtility->getName();
  if (kinetic_.coolingUtility) plots.coolingName = kinetic_.coolingUtility->getName();
  if (kinetic_.condenserUtility) plots.condenserName = kinetic_.condenserUtility->getName();
  // Takes the profiles that simulate copied from the last finished run; after a fresh read they
  // are empty until a run has filled them.
  return writeDravenorProfilePlots(plots, dravenorProfiles_);
}

}  // namespace bw
