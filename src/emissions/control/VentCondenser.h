#pragma once
// A vent condenser held by an operation: an efficiency device whose outlet is always at its
// own condenser temperature, whatever the device before it hands on. No run makes one; an
// operation that holds one copies it whole (utilities and condensate destination included).
// Units: K, J.

#include <memory>

#include "emissions/control/EmissionControlDevice.h"
#include "equipment/Utility.h"
#include "foundation/Contents.h"

namespace bw {

class Operation;

class VentCondenser : public EmissionControlDevice {
 public:
  // The operation's condenser: its temperature from field 100046 of parameter group
  // `groupID` of the step, else operation default 213.
  VentCondenser(long stepID, long groupID);
  // A condenser of the plant's tables (its condenser details): the outlet temperature in its
  // unit, else operation default 213. A row marked as the operation's process condenser sets
  // the operation's control-device temperature of the vented unit and `processCondenser`.
  VentCondenser(Operation* operation, long deviceEquipmentID, bool& processCondenser, long ventedEquipmentID);
  VentCondenser(const VentCondenser& other);
  ~VentCondenser() override;

  // The outlet is at the condenser temperature.
  void setOutletTemperature(double) override { outletTemperature_ = condenserTemperature_; }

  double getCondenserTemperature() const { return condenserTemperature_; }
  double getCondensationDuty() const { return condensationDuty_; }
  const Utility* getSpecifiedUtility() const { return specifiedUtility_.get(); }
  const Utility* getSelectedUtility() const { return selectedUtility_.get(); }

 private:
  double condenserTemperature_ = 1e35;
  double condensationDuty_ = 1e35;
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> selectedUtility_;
  Contents working_;
};

}  // namespace bw
