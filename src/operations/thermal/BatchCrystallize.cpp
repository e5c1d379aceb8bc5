/*
 * Carries a batch crystallization from stored fields to plots. readData loads the inputs, simulate
 * passes them to a BatchCrystallizeModel and copies its profiles back, and writeOperationDetails
 * plots those copies, so the three depend on that order. The vessel utility is shared by all
 * three: it is read at first, replaced by the model's choice after each run, and handed to the
 * flow plot. Optional inputs are held as pointers that may be null, and simulate passes on just
 * those that are present.
 */
#include "operations/thermal/BatchCrystallize.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/PlotRows.h"
#include "operations/framework/VesselInputs.h"
#include "operations/thermal/BatchCrystallizeModel.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kVesselGroup = 200033;
constexpr long kComponentGroup = 200001;
constexpr long kCrystallizationIndex = 300039;
constexpr long kEvaporationIndex = 300040;
constexpr long kHeatEffectGroup = 200007;
constexpr long kTemperatureGroup = 200010;
constexpr long kCondenserUtilityIndex = 300015;
constexpr long kVesselUtilityIndex = 300014;

constexpr long kTemperaturePlot = 1;
constexpr long kUtilityTemperaturePlot = 6;

}  // namespace

BatchCrystallize::BatchCrystallize(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCrystallize::~BatchCrystallize() = default;

// Gives null when the current unit is absent or is no EquipmentUnit; readData relies on this to
// judge the data.
EquipmentUnit* BatchCrystallize::getVessel() const {
  return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit());
}

// Returns a temperature only when exactly one of the two fields is given: 278 in one and nothing
// in the other gives 278, while both or neither give 0.
double BatchCrystallize::getFinalTemperature() const {
  const double a = finalTemperature100070_, b = finalTemperature100066_;
  if (a == op::kNotGiven && b != op::kNotGiven) return b;
  if (b == op::kNotGiven && a != op::kNotGiven) return a;
  return 0.0;
}

void BatchCrystallize::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  long group = findGroup(stepID, kVesselGroup, -1);
  // If the group is missing, the members it would fill keep their present values.
  if (group != op::kMissingId) {
    readFieldEquipment(100094, &vessels_, this, fields, stepID, group);
    readFieldValue(100068, &duration_, fields, stepID, group, true);
    readFieldValue(100065, &evaporationTemperature_, fields, stepID, group, true);
    readFieldValue(100074, &liquidServiceU_, fields, stepID, group, true);
    readFieldValue(100076, &condensingServiceU_, fields, stepID, group, true);
  }
  // Validity rests on the vessel alone; the other inputs may be absent without making the data
  // invalid.
  setDataValid(getVessel() != nullptr);

  crystallizationComponents_ = readComponentSpec(stepID, kComponentGroup, kCrystallizationIndex, {100047});
  evaporationComponents_ = readComponentSpec(stepID, kComponentGroup, kEvaporationIndex, {100047});

  // Cleared first, so that reading again without a key does not keep the component of an earlier
  // read.
  keyComponent_.reset();
  group = findGroup(stepID, kHeatEffectGroup, -1);
  if (group != op::kMissingId) {
    readFieldText(100022, &heatEffectBasis_, fields, stepID, group);
    readFieldValue(100132, &specificHeatEffect_, fields, stepID, group, true);
    // Starts as missing, so a group without this field creates no component.
    long key = op::kMissingId;
    readFieldLong(100031, &key, fields, stepID, group);
    if (key != op::kMissingId) keyComponent_ = std::make_unique<PureComponent>(key);
  }
  overheadTransfer_ = readTransferSpec(stepID, -1);
  condenserUtility_ = readUtility(stepID, kCondenserUtilityIndex);
  utility_ = readUtility(stepID, kVesselUtilityIndex);

  group = findGroup(stepID, kTemperatureGroup, -1);
  if (group != op::kMissingId) {
    readFieldValue(100070, &finalTemperature100070_, fields, stepID, group, true);
    readFieldValue(100067, &coolingRate_, fields, stepID, group, true);
    readFieldValue(100066, &finalTemperature100066_, fields, stepID, group, true);
  }
  charges_ = readChargeList();
  // The cast gives null when the owner is not a Step, and the operation is then not registered for
  // scaling.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchCrystallize::simulate(int batch) {
  // The frame calls this function with the contents handed on to the batch and receives ownership
  // of the finished model, so whatever the operation needs later must be copied out before the
  // return.
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    const Contents vessel = vesselContentsAtStart(getVessel(), handed, getStartTime());
    Array<PureComponent> components;
    Array<double> percents;
    // Without a crystallization list the model gets two empty arrays; otherwise components and
    // percentages come from the same list and belong together by position.
    if (crystallizationComponents_) {
      components = crystallizationComponents_->getComponents();
      percents = crystallizationComponents_->getValueList100047();
    }
    auto model = std::make_unique<BatchCrystallizeModel>(vessel, components, percents);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setCrystallizationTime(duration_);
    // Charges are prepared before the list is handed over, so the model gets them as they stand
    // after that step.
    prepareCharges();
    model->setChargeList(charges_);
    // The model gets a plain pointer while the operation keeps ownership, so this component must
    // not be reset while the model may still use it.
    if (keyComponent_) model->setKeyComponent(keyComponent_.get());
    if (utility_) model->setUtility(*utility_);
    if (condenserUtility_) model->setCondenserUtility(*condenserUtility_);
    if (overheadTransfer_) {
      const UnitContents receiver = getUnitContents(dynamic_cast<EquipmentUnit*>(overheadTransfer_->getDestinationUnit()));
      // Receiver contents are optional, but the condensate stream takes its category, label and
      // company code from the transfer either way.
      if (receiver.get()) model->setReceiverContents(*receiver.get());
      model->setCondensateStreamIdentity(overheadTransfer_->getStreamField100092(), overheadTransfer_->getStreamLabel(),
                                         overheadTransfer_->getStreamField100091());
    }
    if (evaporationComponents_) {
      model->setEvaporationComponents(evaporationComponents_->getComponents(),
                                      evaporationComponents_->getValueList100047(),
                                      evaporationComponents_->getTextList100050());
      model->setEvaporationRemainderText(evaporationComponents_->getText100099());
    }
    model->setHeatEffectBasis(heatEffectBasis_);
    model->setSpecificHeatEffect(specificHeatEffect_);
    model->setLiquidServiceU(liquidServiceU_);
    model->setCondensingServiceU(condensingServiceU_);
    model->setEvaporationTemperature(evaporationTemperature_);
    model->setFinalTemperature(getFinalTemperature());
    model->setCoolingRate(coolingRate_);
    // Inputs have to be set by now, since the results read below come from this run.
    model->run(getModelTypeId());

    // Each batch overwrites these members, so the plots show the batch simulated last.
    timeProfile_ = model->getTimeProfile();
    temperatureProfile_ = model->getTemperatureProfile();
    utilityOutletProfile_ = model->getUtilityOutletTemperatureProfile();
    utilityFlowProfile_ = model->getUtilityFlowProfile();
    // The next batch starts with the vessel's own utility of this one: never a charge's or
    // the condenser's, which the model's list may hold too.
    const Utility* chosen = model->getChosenUtility();
    // A copy is taken because the model is handed away. When the model chose none, the utility
    // from readData is dropped too, and the next batch sets none until the data is read again.
    utility_ = chosen ? std::make_unique<Utility>(*chosen) : nullptr;
    return model;
  });
}

// Only the charges are scaled; times, temperatures, the cooling rate and the service coefficients
// keep their values.
void BatchCrystallize::scale(double factor) { scaleChargeList(charges_, factor); }

// The values are plotted against the stored time profile, so both must come from the same run.
// Without a vessel the plot carries the missing id.
bool BatchCrystallize::writeProfilePlot(long plotTypeID, const Array<double>& y, const std::string& yType,
                                        double molecularWeight, double molarDensity) const {
  const EquipmentUnit* vessel = getVessel();
  return addTimeProfilePlot(plotTypeID, getStepId(), getId(), vessel ? vessel->getId() : op::kMissingId, timeProfile_,
                            y, yType, molecularWeight, molarDensity);
}

bool BatchCrystallize::writeOperationDetails() {
  if (!Operation::writeOperationDetails()) return false;
  // An empty profile is skipped and counts as success; a plot that fails stops the ones after it
  // and makes the result false.
  bool written = true;
  if (!temperatureProfile_.isEmpty())
    written = writeProfilePlot(kTemperaturePlot, temperatureProfile_, "Temperature", 0.0, 0.0);
  if (written && !utilityFlowProfile_.isEmpty()) {
    const EquipmentUnit* vessel = getVessel();
    // The flow plot gets the utility as the last run left it, which may be null, so this must not
    // run between readData and simulate if utility and profile are to match.
    written = addUtilityFlowPlot(getStepId(), getId(), vessel ? vessel->getId() : op::kMissingId, timeProfile_,
                                 utilityFlowProfile_, utility_.get());
  }
  if (written && !utilityOutletProfile_.isEmpty())
    written = writeProfilePlot(kUtilityTemperaturePlot, utilityOutletProfile_, "Temperature", 0.0, 0.0);
  return written;
}

}  // namespace bw
