#pragma once
// One piece of equipment of an emission-control path: it takes the vapour that leaves the
// device before it (or the vented unit), removes part of it, may add generated components
// and hands its outlet on. This class is also the plain efficiency device (scrubbers,
// incinerators, filters and every kind that is neither a flash device nor the vent):
//
//   n_out,i = n_in,i (1 - e_i / 100)            (kmol, VAPOR phase)
//
// for every component of the inlet, the event's listed ones first, with e_i the removal
// efficiency in percent: the device's own value for the component, else the largest of its
// regulatory categories on the device's category table (keys in lower case), else, for a
// device without a category table, the largest default of the plant's component-category
// table (keys exact). The device keeps e_i / 100 n_in,i; a
// non-condensable gas component also lowers the carried non-condensable moles by it.
// Generated components join the outlet (kmol per event, or kmol/s times the event's
// duration) and the path's components.
// Units: K, Pa, kmol, s.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"

namespace bw {

class CEmissionControlEfficiencyDefaultsSet;
class EmissionControlPath;
class TransferSpec;

class EmissionControlDevice {
 public:
  EmissionControlDevice();
  // The efficiency device of the unit: its component and category efficiencies and its
  // generated components, read from the device tables (a table that cannot be read adds
  // nothing).
  EmissionControlDevice(long equipmentID, long stepID);
  // A deep copy, the messages' numbers excepted.
  EmissionControlDevice(const EmissionControlDevice& other);
  EmissionControlDevice& operator=(const EmissionControlDevice&) = delete;
  virtual ~EmissionControlDevice();

  // Runs once per run of the path, after the inlet, the temperatures, pressures and the
  // non-condensable moles have been handed over.
  virtual void calculateOutletStreams(EmissionControlPath& path);
  virtual double getOutletPressure() const { return outletPressure_; }
  virtual double getInletTemperature() const { return inletTemperature_; }
  virtual double getInletPressure() const { return inletPressure_; }
  virtual void setOutletTemperature(double temperature) { outletTemperature_ = temperature; }
  virtual void setOutletPressure(double pressure) { outletPressure_ = pressure; }
  // A flash device whose cooling medium mixes with its condensate.
  virtual bool isDirectContact() const { return false; }

  double getOutletTemperature() const { return outletTemperature_; }
  void setInletTemperature(double temperature) { inletTemperature_ = temperature; }
  void setInletPressure(double pressure) { inletPressure_ = pressure; }
  double getNonCondensableMoles() const { return nonCondensableMoles_; }
  void setNonCondensableMoles(double moles) { nonCondensableMoles_ = moles; }
  void setInlet(const Contents& inlet) { inlet_ = inlet; }
  Contents getInlet() const { return inlet_; }
  Contents getOutlet() const { return outlet_; }
  Contents getRemoved() const { return removed_; }
  // What the device brings in itself (generated components, a direct-contact coolant) and
  // what it keeps (an efficiency device's share of its inlet): with the removed material they
  // close its balance, inlet + added = outlet + removed + captured, per component.
  Contents getAdded() const { return added_; }
  Contents getCaptured() const { return captured_; }
  // The current unit of the device's list; null when it has none.
  IEquipmentUnit* getCurrentUnit() const { return units_.getCurrentUnit(); }
  // Its tag; empty without a unit.
  std::string getCurrentUnitTag() const;
  const EquipmentUnitList& getUnits() const { return units_; }
  void setUnits(const EquipmentUnitList& units) { units_ = units; }
  std::string getName() const { return name_; }
  bool isMultipleUse() const { return multipleUse_ != 0; }
  void setMultipleUse(int multipleUse) { multipleUse_ = multipleUse; }
  Array<std::string> getMessageTexts() const { return messageTexts_; }
  Array<long> getMessageIds() const { return messageIds_; }
  // Where a flash device's condensate goes; null when nowhere (and for other devices).
  const TransferSpec* getCondensateDestination() const { return condensateDestination_.get(); }
  Stream& getCondensateStream() { return condensateStream_; }
  const Stream& getCondensateStream() const { return condensateStream_; }

  // Percent removed of the component, with the message that says where it came from.
  double getEfficiency(const PureComponent& component);
  double getDefaultEfficiency(const PureComponent& component);

  void addMessage(long number, const std::string& text1, const std::string& text2);
  void addMessage(long number, const std::string& text1, const std::string& text2, const std::string& text3);
  void addMessage(long number, const std::string& text1, const std::string& text2, const std::string& text3,
                  const std::string& text4);

 protected:
  Contents inlet_;
  Contents outlet_;
  Contents removed_;
  Contents added_;
  Contents captured_;
  std::unique_ptr<TransferSpec> condensateDestination_;
  Stream condensateStream_;
  EquipmentUnitList units_;
  std::string name_;
  int multipleUse_ = 0;
  double outletTemperature_ = 1e35;
  double outletPressure_ = 1e35;
  double inletTemperature_ = 1e35;
  double inletPressure_ = 1e35;
  double nonCondensableMoles_ = 1e35;
  Contents outletWork_;
  CEmissionControlEfficiencyDefaultsSet* efficiencyDefaults_ = nullptr;
  Array<std::string> messageTexts_;
  Array<long> messageIds_;
  std::map<std::string, double> categoryEfficiencies_;
  std::vector<std::pair<PureComponent, double>> generatedAmounts_;
  std::vector<std::pair<PureComponent, double>> generatedFlowRates_;
  std::map<long, double> componentEfficiencies_;
};

}  // namespace bw
