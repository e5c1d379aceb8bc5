/*
 * Settles a condenser's outlet temperature once, while it is being built, from a step's field or
 * from a device's table rows, and copies a condenser together with the utilities it owns.
 */
#include "emissions/control/VentCondenser.h"

#include "database/EmissionControlSets.h"
#include "database/FieldDataSet.h"
#include "database/OperationDefaultsSet.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kDefaultOutletTemperature = 213;
constexpr long kCondenserTemperatureField = 100046;

double defaultOutletTemperature() {
  return COperationDefaultsSet::Instance()->getDefault(kDefaultOutletTemperature);
}

}  // namespace

VentCondenser::VentCondenser(long stepID, long groupID) {
  double temperature = kNotGiven;
  readFieldValue(kCondenserTemperatureField, &temperature, CFieldDataSet::Instance(), stepID, groupID, true);
  // A zero or negative reading counts as missing and gives way to the default.
  condenserTemperature_ = temperature != kNotGiven && temperature > 0.0 ? temperature : defaultOutletTemperature();
}

VentCondenser::VentCondenser(Operation* operation, long deviceEquipmentID, bool& processCondenser,
                             long ventedEquipmentID) {
  // Set before the table is opened, so the early return below still leaves a temperature in place.
  condenserTemperature_ = defaultOutletTemperature();
  CECPDeviceCondenserDetails* rows = CECPDeviceCondenserDetails::Instance();
  if (!rows || !rows->OpenSet(deviceEquipmentID, "")) return;
  // A later row's temperature replaces an earlier one until a process condenser row ends the walk.
  // Rows of 280 K and then a process row of 270 K give 270 K; a process row without a temperature
  // keeps 280 K.
  for (; !rows->IsEOF(); rows->MoveNext()) {
    rows->normalizeCurrent();
    if (rows->m_OutletTemperature != kNotGiven)
      condenserTemperature_ =
          convertUserToInternalUnits(rows->m_OutletTemperatureUOM, rows->m_OutletTemperature, 1.0, 1.0);
    if (rows->m_ProcessCondenser == "Yes") {
      // The flag is only raised here, so the caller must start it at false.
      processCondenser = true;
      if (operation) operation->setEcdOutletTemperature(ventedEquipmentID, condenserTemperature_);
      return;
    }
  }
}

// The utilities are cloned because a unique_ptr cannot be shared; an absent one stays null.
VentCondenser::VentCondenser(const VentCondenser& other)
    : EmissionControlDevice(other),
      condenserTemperature_(other.condenserTemperature_),
      condensationDuty_(other.condensationDuty_),
      specifiedUtility_(other.specifiedUtility_ ? std::make_unique<Utility>(*other.specifiedUtility_) : nullptr),
      selectedUtility_(other.selectedUtility_ ? std::make_unique<Utility>(*other.selectedUtility_) : nullptr),
      working_(other.working_) {}

VentCondenser::~VentCondenser() = default;

}  // namespace bw
