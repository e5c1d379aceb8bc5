/*
 * Carries a vessel-heating step from stored fields to a model and back. The read methods fill the
 * members from the field data set, and configure passes them to a VesselHeatingModel. After the
 * model has run, keepProfiles takes over its time and temperature profiles. Those are later
 * shifted by moveToTime and supply the time axis in writeProfilePlot, so reading must come before
 * configure and keepProfiles after the run.
 */
#include "operations/thermal/VesselHeatingOperation.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/PlotRows.h"
#include "operations/framework/VesselInputs.h"
#include "operations/thermal/VesselHeatingModel.h"

namespace bw {

namespace {

constexpr long kExchangerGroup = 200056;
constexpr long kComponentGroup = 200003;

// Gives null when the list has no current unit or when that unit is not an EquipmentUnit, so
// callers have to test the result.
EquipmentUnit* currentOf(const EquipmentUnitList& units) {
  return dynamic_cast<EquipmentUnit*>(units.getCurrentUnit());
}

// An equipment field that names a unit replaces the list; one that names none leaves it.
void readNamedEquipment(long fieldTypeID, EquipmentUnitList* units, Operation* operation, long stepID, long groupID) {
  long id = op::kMissingId;
  readFieldLong(fieldTypeID, &id, CFieldDataSet::Instance(), stepID, groupID);
  if (id != op::kMissingId)
    *units = operation->getFieldEquipmentUnits(fieldTypeID, groupID, id, operation->unitKindForField(fieldTypeID));
}

}  // namespace

VesselHeatingOperation::VesselHeatingOperation(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

VesselHeatingOperation::~VesselHeatingOperation() = default;

EquipmentUnit* VesselHeatingOperation::getVessel() const { return currentOf(vessels_); }
EquipmentUnit* VesselHeatingOperation::getAgitator() const { return currentOf(agitators_); }
EquipmentUnit* VesselHeatingOperation::getHeatingDevice() const { return currentOf(heatingDevices_); }
EquipmentUnit* VesselHeatingOperation::getHeatExchanger() const { return currentOf(exchangers_); }

// Returns the group's id, or kMissingId when the step has no such group; the members then keep
// their values. The validity is set in both cases.
long VesselHeatingOperation::readVesselGroup(long groupTypeID) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, groupTypeID, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
    readNamedEquipment(100024, &heatingDevices_, this, stepID, groupID);
    // The agitator has to be read before the speed, because a speed in "% max" is worked out from
    // this agitator's maximum.
    readNamedEquipment(100002, &agitators_, this, stepID, groupID);
    double speed = op::kNotGiven;
    std::string unit;
    readFieldValueWithUnit(100003, &speed, &unit, fields, stepID, groupID, true);
    if (equalsIgnoreCase(unit, "% max")) {
      // A share of a maximum; without one the speed is marked as such.
      const EquipmentUnit* agitator = getAgitator();
      const double maximum = agitator ? agitator->getMaximumSpeed() : op::kNotGiven;
      // 50 percent of a maximum of 120 gives 60. Without a maximum the negated marker is stored,
      // which differs from a speed that was simply not given.
      speed = maximum == op::kNotGiven ? -op::kNotGiven : speed / 100.0 * maximum;
    }
    agitatorSpeed_ = speed;
    readFieldValue(100074, &liquidServiceU_, fields, stepID, groupID, true);
    readFieldValue(100076, &condensingServiceU_, fields, stepID, groupID, true);
  }
  // Of the equipment read here, only the vessel is required.
  setDataValid(getVessel() != nullptr);
  return groupID;
}

// Clears the old exchanger data first, so that a step without this group, or with fields left
// blank, does not keep values from an earlier reading. The caller names the field that holds the
// rate.
void VesselHeatingOperation::readExchangerGroup(long rateFieldTypeID) {
  // The cast makes this an assignment of a null unit pointer; a bare nullptr would not say which
  // type is meant.
  exchangers_ = static_cast<IEquipmentUnit*>(nullptr);
  circulationRate_ = 0.0;
  circulationRateUnit_.clear();
  flowArrangement_.clear();
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kExchangerGroup, -1);
  if (groupID == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readNamedEquipment(100023, &exchangers_, this, stepID, groupID);
  readFieldText(100114, &flowArrangement_, fields, stepID, groupID);
  double rate = op::kNotGiven;
  std::string unit;
  readFieldValueWithUnit(rateFieldTypeID, &rate, &unit, fields, stepID, groupID, true);
  // Rate and unit are taken together, so a unit without a rate is not kept.
  if (rate != op::kNotGiven) {
    circulationRate_ = rate;
    circulationRateUnit_ = unit;
  }
}

void VesselHeatingOperation::readComponentSpec() {
  // The base class is named because this method hides the one of the same name there.
  componentSpec_ = BatchOperation::readComponentSpec(getStepId(), kComponentGroup, -1);
}

Contents VesselHeatingOperation::startingContents(const Contents* handed) const {
  return vesselContentsAtStart(getVessel(), handed, getStartTime());
}

// Values that were not given can be passed on as they are, since the model's setters drop null
// units and unusable numbers. The flow arrangement is passed only along with an exchanger.
void VesselHeatingOperation::configure(VesselHeatingModel& model) const {
  applyComponentPercents(componentSpec_.get(), model);
  model.setAgitatorUnit(getAgitator());
  model.setHeatingDevice(getHeatingDevice());
  model.setCirculationRate(circulationRate_);
  model.setCirculationRateUnit(circulationRateUnit_);
  model.setLiquidServiceU(liquidServiceU_);
  model.setCondensingServiceU(condensingServiceU_);
  if (EquipmentUnit* exchanger = getHeatExchanger()) {
    model.setHeatExchangerUnit(exchanger);
    model.setFlowArrangement(flowArrangement_);
  }
}

void VesselHeatingOperation::keepProfiles(const VesselHeatingModel& model) {
  temperatureProfile_ = model.getTemperatureProfile();
  timeProfile_ = model.getTimeProfile();
}

// Moves the profile so that its last point falls on `time`: points at 0, 50 and 100 moved to 400
// become 300, 350 and 400. The spacing and the temperatures stay the same.
void VesselHeatingOperation::moveToTime(double time, int batch) {
  Operation::moveToTime(time, batch);
  if (timeProfile_.isEmpty()) return;
  const double shift = time - timeProfile_[timeProfile_.getCount() - 1];
  for (double& t : timeProfile_) t += shift;
}

// Plots `y` against the kept time profile, so `y` should hold one value per time point. Without a
// vessel the plot gets the missing id.
bool VesselHeatingOperation::writeProfilePlot(long plotTypeID, const Array<double>& y, const std::string& yType,
                                              double molecularWeight, double molarDensity) const {
  const EquipmentUnit* vessel = getVessel();
  return addTimeProfilePlot(plotTypeID, getStepId(), getId(), vessel ? vessel->getId() : op::kMissingId, timeProfile_,
                            y, yType, molecularWeight, molarDensity);
}

}  // namespace bw
