/*
 * Holds the inputs of a filter-dryer cycle and runs it once per batch. readData clears the earlier
 * inputs, then reads units, filtration, washing, drying, heating and discharge from the shared
 * field data set into members and owned specs. simulate builds a new BatchFilterDryModel from
 * them, fills its five stage sub-models, runs it, stores the dry cake volume and copies the stage
 * results here. The inputs must be read before a run, and the copies are what the getters return
 * once the model is gone. Scaling changes stored charges, so it takes effect at the next run.
 */
#include "operations/separation/BatchFilterDry.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchFilterDryModel.h"
#include "operations/separation/SlurryFiltrationInputs.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnitsGroup = 200132;
constexpr long kFiltrationGroup = 200133;
constexpr long kChargeGroup = 200004;
constexpr long kCakeGroup = 200158;
constexpr long kWashGroup = 200134;
constexpr long kDissolutionGroup = 200003;
constexpr long kDryingGroup = 200135;
constexpr long kCondenserGroup = 200031;
constexpr long kHeatingGroup = 200136;

// These tell apart records that share a group number: 200158, for example, is read with 300054 for
// the washed cake and with 300058 for the dried cake.
constexpr long kFiltrateIndex = 300019;
constexpr long kFilteredCakeIndex = 300053;
constexpr long kWashSolventIndex = 300056;
constexpr long kSpentWashIndex = 300055;
constexpr long kWashedCakeIndex = 300054;
constexpr long kWashDissolutionIndex = 300057;
constexpr long kDryingOutletIndex = 300059;
constexpr long kDriedCakeIndex = 300058;
constexpr long kDryingUtilityIndex = 300060;
constexpr long kCondenserUtilityIndex = 300015;
constexpr long kHeatingUtilityIndex = 300062;
constexpr long kHeatDissolutionIndex = 300061;
constexpr long kDischargeIndex = 300004;

constexpr int kFilterDryHeatingCase = 20;

// A null pointer, or a unit that is not an EquipmentUnit, gives null.
EquipmentUnit* equipmentOf(IEquipmentUnit* unit) { return dynamic_cast<EquipmentUnit*>(unit); }

}  // namespace

BatchFilterDry::BatchFilterDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchFilterDry::~BatchFilterDry() = default;

EquipmentUnit* BatchFilterDry::getSlurryVesselUnit() const { return currentUnitOf(slurryUnits_); }
EquipmentUnit* BatchFilterDry::getFilterDryerUnit() const { return currentUnitOf(filterDryerUnits_); }
EquipmentUnit* BatchFilterDry::getCondenserUnit() const { return currentUnitOf(condenserUnits_); }

// Needed because the readers below touch a field only when its group or record is found, so a
// second readData would otherwise keep old values. The zeros have a meaning of their own: a final
// temperature left at 0 keeps the heating stage off in setHeating.
void BatchFilterDry::resetInputs() {
  slurryUnits_ = EquipmentUnitList();
  filterDryerUnits_ = EquipmentUnitList();
  filtrationTime_ = settlingTime_ = numberOfWashes_ = 0.0;
  dryingTemperature_ = dryingPressure_ = dryingTime_ = dryingRate_ = 0.0;
  finalTemperature_ = heatingTime_ = 0.0;
  washMoisture_ = evaporatedPercent_ = cakeDryBulkDensity_ = kNotGiven;
  washType_.clear();
  washCharge_.reset();
  spentWashTransfer_.reset();
  washDissolution_.reset();
  dryingTransfer_.reset();
  dryingRecord_.reset();
  dryingUtility_.reset();
  condenserUtility_.reset();
  heatingUtility_.reset();
  heatDissolution_.reset();
  dischargeTransfer_.reset();
  drying_ = true;
}

// The database argument is not used; the values come from the CFieldDataSet instance. The reset
// must come first, and the condenser list is cleared separately in readDrying.
void BatchFilterDry::readData(dao::Database*) {
  const long stepID = getStepId();
  resetInputs();
  const long unitsGroup = findGroupOrNoteFault(stepID, kUnitsGroup, -1);
  if (unitsGroup != kMissingId) {
    readFieldEquipment(100019, &slurryUnits_, this, CFieldDataSet::Instance(), stepID, unitsGroup);
    readFieldEquipment(100345, &filterDryerUnits_, this, CFieldDataSet::Instance(), stepID, unitsGroup);
  }
  // Missing units only mark the data as not valid; the stage inputs are still read.
  setDataValid(getSlurryVesselUnit() != nullptr && getFilterDryerUnit() != nullptr);
  readFiltration(stepID);
  readWashing(stepID);
  readDrying(stepID);
  readHeatingAndDischarge(stepID);
  // Registers the operation with its step as scalable. A step of another type is passed over
  // without a fault.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// Without the times group both times stay at the 0 set by resetInputs. The slurry charge, filtrate
// outlet, cake record and removal rule are read by the shared SlurryFiltrationInputs, whatever
// became of the times.
void BatchFilterDry::readFiltration(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long group = findGroupOrNoteFault(stepID, kFiltrationGroup, -1);
  if (group != kMissingId) {
    readFieldValue(100068, &filtrationTime_, fields, stepID, group);
    readFieldValue(100346, &settlingTime_, fields, stepID, group);
  }
  filtration_.read(*this, stepID, kFiltrateIndex, kFilteredCakeIndex);
}

void BatchFilterDry::readWashing(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long group = findGroupOrNoteFault(stepID, kWashGroup, -1);
  if (group != kMissingId) {
    readFieldValue(100045, &numberOfWashes_, fields, stepID, group);
    readFieldText(100073, &washType_, fields, stepID, group);
  }
  // The group is kept beside the charge because preparedWashCharge reads the charge again from it
  // when the solvent comes from a vessel.
  washGroupID_ = findGroupOrNoteFault(stepID, kChargeGroup, kWashSolventIndex);
  washCharge_ = readChargeSpec(stepID, kWashSolventIndex);
  spentWashTransfer_ = readTransferSpec(stepID, kSpentWashIndex);
  // Without a washed-cake record the moisture stays at kNotGiven, and setWashing hands it on as
  // such.
  if (auto washed = readComponentSpec(stepID, kCakeGroup, kWashedCakeIndex)) washMoisture_ = washed->getMoisturePercent();
  washDissolution_ = readComponentSpec(stepID, kDissolutionGroup, kWashDissolutionIndex, {100047});
}

void BatchFilterDry::readDrying(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long group = findGroupOrNoteFault(stepID, kDryingGroup, -1);
  if (group != kMissingId) {
    readFieldValue(100065, &dryingTemperature_, fields, stepID, group);
    readFieldValue(100051, &dryingPressure_, fields, stepID, group);
    // Read through a local so that an absent rate leaves dryingRate_ at 0 instead of turning it
    // into kNotGiven.
    double rate = kNotGiven;
    readFieldValue(100120, &rate, fields, stepID, group, true);
    if (rate != kNotGiven) dryingRate_ = rate;
    readFieldValue(100068, &dryingTime_, fields, stepID, group);
    readFieldValue(100047, &evaporatedPercent_, fields, stepID, group, true);
  }
  dryingTransfer_ = readTransferSpec(stepID, kDryingOutletIndex);
  dryingRecord_ = readComponentSpec(stepID, kCakeGroup, kDriedCakeIndex);
  if (dryingRecord_) {
    // The store gives the density in internal units (kg/m3).
    readFieldValue(100039, &cakeDryBulkDensity_, fields, stepID, findGroup(stepID, kCakeGroup, kDriedCakeIndex), true);
  }
  // Either source is enough: a dried-cake record without the conditions group still turns drying
  // on, with temperature, pressure and time at 0. Only when both are absent does setDrying switch
  // the model's stage off.
  drying_ = group != kMissingId || dryingRecord_ != nullptr;

  // Cleared before the group is looked up, so a recipe without a condenser group ends with no
  // condenser unit and setDrying skips the condenser inputs.
  condenserUnits_ = EquipmentUnitList();
  const long condenserGroup = findGroupOrNoteFault(stepID, kCondenserGroup, -1);
  if (condenserGroup != kMissingId) {
    readFieldEquipment(100012, &condenserUnits_, this, fields, stepID, condenserGroup);
    readFieldValue(100051, &condenserPressure_, fields, stepID, condenserGroup, true);
    readFieldValue(100046, &condenserTemperature_, fields, stepID, condenserGroup, true);
  }
  dryingUtility_ = readUtility(stepID, kDryingUtilityIndex);
  // Depends on the condenser units read just above, so it must follow them.
  if (getCondenserUnit()) condenserUtility_ = readUtility(stepID, kCondenserUtilityIndex);
}

// The final temperature read here decides later whether the heating stage runs, and the discharge
// transfer's destination decides the same for the discharge.
void BatchFilterDry::readHeatingAndDischarge(long stepID) {
  const long group = findGroupOrNoteFault(stepID, kHeatingGroup, -1);
  if (group != kMissingId) {
    readFieldValue(100068, &heatingTime_, CFieldDataSet::Instance(), stepID, group);
    readFieldValue(100065, &finalTemperature_, CFieldDataSet::Instance(), stepID, group);
  }
  heatingUtility_ = readUtility(stepID, kHeatingUtilityIndex);
  heatDissolution_ = readComponentSpec(stepID, kDissolutionGroup, kHeatDissolutionIndex, {100047});
  dischargeTransfer_ = readTransferSpec(stepID, kDischargeIndex);
}

// Filtration has no on switch, so its inputs are set for each run. The end point comes in one of
// two forms, by cake composition or by a specified removed amount, and only one of them is passed.
void BatchFilterDry::setFiltration(BatchFilterDryModel& model, int batch, const Contents& slurry, const Contents& filterDryer) {
  SubModelFilter& filter = model.filtration();
  filter.setBatchNumber(batch);
  filter.setOperation(this);
  filter.setSourceContents(slurry);
  filter.setFilterContents(filterDryer);
  // The charge is prepared from the slurry vessel's contents at the start of this run; when none
  // results, the stage gets no slurry charge.
  if (auto charge = filtration_.prepareSlurryCharge(*this, slurry)) filter.setSlurryCharge(*charge);
  if (const TransferSpec* filtrate = filtration_.getOutlet()) {
    filter.setFiltrateSpecifiedContents(contentsAtStartOf(filtrate->getFirstUnit100078(), *this));
    filter.setFiltrateReceiverContents(contentsAtStartOf(filtrate->getDestinationUnit(), *this));
    filter.setFiltrateStreamFields(filtrate->getStreamField100092(), filtrate->getStreamLabel(),
                                   filtrate->getStreamField100091());
  }
  const RemovalRule& removal = filtration_.getRemovalRule();
  // No removal amount means the cake is described by its solids percentage, component retention
  // and moisture. The moisture is passed even without a cake record, since it comes from the
  // shared inputs and not from the record pointer.
  if (removal.amount == kNotGiven) {
    if (const OperationComponentSpec* cake = filtration_.getCakeRecord()) {
      filter.setPercentSolids(cake->getValue100049());
      filter.setComponentRetention(cake->getComponents(), cake->getTextList100050(), cake->getValueList100047());
    }
    filter.setPercentMoisture(filtration_.getMoisturePercent());
  } else {
    // With an amount given, the solids, retention and moisture are left unset so that they do not
    // compete with it.
    filter.setSpecifiedAmountComponents(removal.components, removal.shares, removal.basis);
    filter.setSpecifiedAmount(removal.amount, removal.amountUnit);
    filter.setSpecifiedAmountLocation(removal.location);
  }
  filter.setCellRetention(filtration_.getCellNames(), filtration_.getCellPercents());
  filter.setFiltrationTime(filtrationTime_);
  filter.setSettlingTime(settlingTime_);
  filter.setCakeSizeDistribution(filtration_.getSizeDistribution());
}

// Works on a copy, so the stored charge keeps its input and scaled values from batch to batch.
// washCharge_ must not be null; setWashing checks it before the call.
ChargeSpec BatchFilterDry::preparedWashCharge() const {
  ChargeSpec charge = *washCharge_;
  // A charge without a material of its own draws its solvent from a vessel.
  if (!(charge.getMaterialMolecularWeight() > 0.0) && washGroupID_ != kMissingId) {
    // The vessel's present contents are put into the charge before it is read again, and that
    // result is returned at once. When the vessel has no contents to give, control falls through
    // to the pass-through unit below and the charge is returned as stored.
    if (const Contents* source = currentContentsOf(equipmentOf(charge.getFirstUnit100019()))) {
      charge.setSourceContents(*source);
      return chargeReadAgain(charge, getStepId(), washGroupID_, *source);
    }
  }
  if (const Contents* passThrough = currentContentsOf(charge.getContentsUnit100078()))
    charge.setContents100078(*passThrough);
  return charge;
}

// The model washes only when a wash charge exists. Moisture, number of washes and wash type are
// passed either way, but without the charge the stage never runs and they have no effect.
void BatchFilterDry::setWashing(BatchFilterDryModel& model, int batch) {
  SubModelWashCake& wash = model.washing();
  wash.setBatchNumber(batch);
  wash.setOperation(this);
  if (spentWashTransfer_) {
    wash.setSpentWashSpecifiedContents(contentsAtStartOf(spentWashTransfer_->getFirstUnit100078(), *this));
    wash.setSpentWashReceiverContents(contentsAtStartOf(spentWashTransfer_->getDestinationUnit(), *this));
    wash.setSpentWashStreamFields(spentWashTransfer_->getStreamField100092(), spentWashTransfer_->getStreamLabel(),
                                  spentWashTransfer_->getStreamField100091());
  }
  if (washCharge_) {
    model.setWashStage();
    wash.setWashSolventCharge(preparedWashCharge());
  }
  wash.setMoistureAfterWashing(washMoisture_);
  wash.setNumberOfWashes(numberOfWashes_);
  wash.setWashType(washType_);
  if (washDissolution_) {
    // One non-empty list is enough to pass both. With both empty only the overall percentage is
    // set, so the stage is not handed an empty component list.
    if (washDissolution_->getComponents().getCount() > 0 || washDissolution_->getValueList100047().getCount() > 0)
      wash.setComponentDissolution(washDissolution_->getComponents(), washDissolution_->getValueList100047());
    wash.setSolidsDissolvedPercent(washDissolution_->getValue100049());
  }
}

// The inputs are passed even when drying is off; the model then leaves the stage out.
void BatchFilterDry::setDrying(BatchFilterDryModel& model, int batch) {
  SubModelDry& dry = model.drying();
  dry.setBatchNumber(batch);
  dry.setOperation(this);
  if (dryingTransfer_) {
    dry.setReceiverContents(contentsAtStartOf(dryingTransfer_->getDestinationUnit(), *this));
    dry.setStreamLabels(dryingTransfer_->getStreamField100092(), dryingTransfer_->getStreamLabel(),
                        dryingTransfer_->getStreamField100091());
  }
  dry.setCakeDryBulkDensity(cakeDryBulkDensity_);
  if (dryingRecord_) {
    dry.setMoistureContent(dryingRecord_->getMoisturePercent());
    dry.setCriticalMoistureContent(dryingRecord_->getValue100228());
    dry.setEquilibriumMoistureContent(dryingRecord_->getValue100229());
    dry.setMoistureBasis(dryingRecord_->getText100231());
  }
  dry.setDryingTemperature(dryingTemperature_);
  dry.setDryingPressure(dryingPressure_);
  dry.setDryingTime(dryingTime_);
  dry.setDryingRate(dryingRate_);
  dry.setEvaporatedPercent(evaporatedPercent_);
  // The condenser's utility, temperature and pressure go in only together with a condenser unit,
  // so values read for a condenser that was not found stay unused.
  if (EquipmentUnit* condenser = getCondenserUnit()) {
    dry.setCondenserUnit(condenser);
    if (condenserUtility_) dry.setCondenserUtility(*condenserUtility_);
    dry.setCondenserTemperature(condenserTemperature_);
    dry.setCondenserPressure(condenserPressure_);
  }
  if (dryingUtility_) dry.setHeatingUtility(*dryingUtility_);
  // Must be passed in both cases, because a new model starts with drying on, unlike washing,
  // heating and discharge.
  model.setDryingStage(drying_ ? 1 : 0);
}

void BatchFilterDry::setHeating(BatchFilterDryModel& model, int batch) {
  SubModelHeat& heat = model.heating();
  heat.setBatchNumber(batch);
  heat.setOperation(this);
  heat.setCalculationCase(kFilterDryHeatingCase);
  // Exact comparison with 0 works because 0 is the value assigned by resetInputs, not a computed
  // one. A heating time alone does not start the stage.
  if (finalTemperature_ != 0.0) {
    heat.setFinalTemperature(finalTemperature_);
    model.setHeatStage();
  }
  if (heatingUtility_) heat.setUtility(*heatingUtility_);
  if (heatDissolution_) {
    if (heatDissolution_->getComponents().getCount() > 0 || heatDissolution_->getValueList100047().getCount() > 0)
      heat.setPhaseChangeComponents(heatDissolution_->getComponents(), heatDissolution_->getValueList100047());
    heat.setPercentSolidsDissolved(heatDissolution_->getValue100049());
  }
  heat.setDuration(heatingTime_);
}

// Without a transfer record, or with one that names no destination, the discharge stage stays off
// and the cake remains in the filter-dryer at the end of the cycle.
void BatchFilterDry::setDischarge(BatchFilterDryModel& model, int batch) {
  SubModelCakeDischarge& discharge = model.discharge();
  discharge.setBatchNumber(batch);
  discharge.setOperation(this);
  if (!dischargeTransfer_) return;
  IEquipmentUnit* destination = dischargeTransfer_->getDestinationUnit();
  if (destination) model.setDischargeStage();
  if (IEquipmentUnit* passThrough = dischargeTransfer_->getFirstUnit100078())
    discharge.setDischargeSpecifiedContents(contentsAtStartOf(passThrough, *this));
  discharge.setDischargeRate(dischargeTransfer_->getFlowRate());
  discharge.setDischargeRateUnit(dischargeTransfer_->getFlowRateUnit());
  discharge.setDischargeTime(dischargeTransfer_->getTransferTime());
  if (destination) discharge.setReceiverContents(contentsAtStartOf(destination, *this));
  discharge.setDischargeStreamFields(dischargeTransfer_->getStreamField100092(), dischargeTransfer_->getStreamLabel(),
                                     dischargeTransfer_->getStreamField100091());
}

// The slurry stream belongs to the model's filtration stage, so it is cloned; a kept pointer would
// dangle once the model is destroyed. The reset comes first so that a run without a slurry stream
// does not show the one of the run before.
void BatchFilterDry::keepStageResults(const BatchFilterDryModel& model) {
  afterFiltration_ = model.getContentsAfterFiltration();
  afterWashing_ = model.getContentsAfterWashing();
  afterDrying_ = model.getContentsAfterDrying();
  afterHeating_ = model.getContentsAfterHeating();
  washStreams_ = model.getWashStreams();
  slurryStream_.reset();
  if (const Stream* slurry = model.getSlurryStream()) slurryStream_ = std::make_unique<Stream>(*slurry);
}

// The frame calls the lambda to obtain the finished model and takes ownership of it. Both contents
// are read before any stage is set up, so the stages share one view of the start of the batch.
int BatchFilterDry::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents slurry = contentsAtStartOf(getSlurryVesselUnit(), *this);
    const Contents filterDryer = contentsAtStartOf(getFilterDryerUnit(), *this);
    auto model = std::make_unique<BatchFilterDryModel>();
    model->setBatchNumber(batch);
    model->setOperation(this);
    model->setFilterDryerContents(filterDryer);
    setFiltration(*model, batch, slurry, filterDryer);
    setWashing(*model, batch);
    setDrying(*model, batch);
    setHeating(*model, batch);
    setDischarge(*model, batch);
    // All stage inputs must be set by now. computeHeel needs the results of the run, and it also
    // adds rows and messages to the model, so it has to come before the model is returned.
    model->run();
    // Stored before the frame checks the unit's volume.
    setFilterDryVolume(model->computeHeel());
    keepStageResults(*model);
    return model;
  });
}

// Times, temperatures, drying rate and number of washes held here keep their values. The wash
// charge is scaled in place, and preparedWashCharge starts from the scaled one.
void BatchFilterDry::scale(double factor) {
  filtration_.scaleSlurry(factor);
  scaleChargeSpec(washCharge_.get(), factor);
}

}  // namespace bw
