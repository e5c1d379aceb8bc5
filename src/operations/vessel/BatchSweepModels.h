#pragma once
// A gas sweep through one vessel's head space, opened by one operation and closed by a
// later one. The start leaves the sweep stream in the vessel's unit, only while the unit is
// held at the default pressure (operation default 43) and no sweep runs there yet; the stop
// takes it back and reports the inlet and the exhaust sweep streams over the whole time
// between the two. Neither takes time.

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;

class BatchStartSweepModel : public BatchModel {
 public:
  // A copy of the vessel contents becomes state 0; the sweep gas is default 58.
  explicit BatchStartSweepModel(const Contents& vessel);
  ~BatchStartSweepModel() override;

  // Pa; none takes default 57 while no flow rate is set. Either way the unit's pressure
  // setting becomes it and its headspace gas default 58.
  void setSweepFinalPressure(double pressure);
  // Null or a material without data: default 58, named in a row; a gas not all vapour:
  // 10000117 and default 58. The unit's headspace gas follows.
  void setSweepGas(const Material* gas);
  void setSourceUnit(EquipmentUnit* unit) { sourceUnit_ = unit; }
  // kmol/s; a given rate also makes the sweep's pressure the default one.
  void setFlowRate(double rate);

  int runCalculation() override;

  double getSweepFinalPressure() const { return sweepFinalPressure_; }
  const Material& getSweepGas() const { return sweepGas_; }

 private:
  EquipmentUnit* unit() const;

  std::unique_ptr<Stream> sweepStream_;
  double flowRate_ = 0.0;
  double sweepFinalPressure_ = 0.0;
  Material sweepGas_;
  EquipmentUnit* sourceUnit_ = nullptr;
};

class BatchStopSweepModel : public BatchModel {
 public:
  explicit BatchStopSweepModel(const Contents& vessel);
  ~BatchStopSweepModel() override;

  // A category of -999999999 is stored as 0.
  void setExhaustStreamData(long categoryID, const std::string& userLabel, const std::string& companyCode);

  int runCalculation() override;

 private:
  int categoryID_ = 0;
  std::string userLabel_;
  std::string companyCode_;
};

}  // namespace bw
