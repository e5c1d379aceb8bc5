#pragma once
// What the heat-transfer and heat-to-reflux operations share: the vessel and its heating
// equipment read from one parameter group (vessel 100094, heating device 100024, agitator
// 100002 with its speed 100003, the liquid- and condensing-service U 100074 and 100076),
// the external exchanger of group 200056, the phase change of group 200003, and the
// temperature and time profiles of the last run, which move with the operation and become
// its plots. A speed given in "% max" is that share of the agitator's "Speed - Maximum";
// -1e35 when there is no maximum to refer to (no such property, or no agitator).

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class Contents;
class EquipmentUnit;
class OperationComponentSpec;
class VesselHeatingModel;

class VesselHeatingOperation : public BatchOperation {
 public:
  VesselHeatingOperation(long operationID, const std::string& label, IUnitProcedure* owner);
  ~VesselHeatingOperation() override;

  // The operation's move, then its time profile by the same shift: the last point lands on
  // `time`, the spacing is kept.
  void moveToTime(double time, int batch) override;

  // What readData left.
  EquipmentUnit* getVessel() const;
  EquipmentUnit* getAgitator() const;
  EquipmentUnit* getHeatingDevice() const;
  EquipmentUnit* getHeatExchanger() const;
  double getAgitatorSpeed() const { return agitatorSpeed_; }
  double getCirculationRate() const { return circulationRate_; }
  const std::string& getCirculationRateUnit() const { return circulationRateUnit_; }
  // What the last run left.
  const Array<double>& getTemperatureProfile() const { return temperatureProfile_; }
  const Array<double>& getTimeProfile() const { return timeProfile_; }

 protected:
  // The shared fields of the vessel's group of that type; the data are valid when it names
  // a vessel. The group's id (-999999999 when absent).
  long readVesselGroup(long groupTypeID);
  // Group 200056: the exchanger, its flow arrangement and the circulation rate of the field
  // (kept in its own unit), all reset first.
  void readExchangerGroup(long rateFieldTypeID);
  void readComponentSpec();
  // The vessel's contents for the model step.
  Contents startingContents(const Contents* handed) const;
  // The equipment, exchanger, coefficients and phase change, into the model.
  void configure(VesselHeatingModel& model) const;
  void keepProfiles(const VesselHeatingModel& model);
  // One plot (PlotTable, CurveTable and xyTable rows) of the profile y against the time
  // profile on the vessel: time in the user unit of "Time", y in that of `yType`, converted
  // with the molecular weight (kg/kmol) and molar density (kmol/m3) given.
  bool writeProfilePlot(long plotTypeID, const Array<double>& y, const std::string& yType, double molecularWeight,
                        double molarDensity) const;

  EquipmentUnitList vessels_;
  EquipmentUnitList agitators_;
  EquipmentUnitList heatingDevices_;
  EquipmentUnitList exchangers_;
  double agitatorSpeed_ = 1e35;
  std::unique_ptr<OperationComponentSpec> componentSpec_;
  double circulationRate_ = 0.0;
  std::string circulationRateUnit_;
  std::string flowArrangement_;
  double liquidServiceU_ = 0.0;
  double condensingServiceU_ = 0.0;
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
};

}  // namespace bw
