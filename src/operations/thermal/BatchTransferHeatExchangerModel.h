#pragma once
// Moves the condensed part L of a source vessel's contents S (or a share of it) through an
// in-line heat exchanger into a destination vessel T, bringing the stream to an outlet
// temperature on the way (SubModelHeatExchanger: Q = (T_out - T_in) N cp, J).
//   Share: the percent p given, or 100 a / n for an amount a (kmol) of the n condensed kmol
//     (all of it, 10000314, when a exceeds n by more than 1e-9), else default 59.
//   Time D (s): given, else moles / flow rate (kmol/s), else volume / default 36 (m3/s).
//   Nothing condensed in S: 10000145, nothing moves over the minimum transfer time (112).
// Streams: source -> exchanger, exchanger -> destination, both over [t0, t0 + D].

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class EquipmentUnit;

class BatchTransferHeatExchangerModel : public BatchModel {
 public:
  // Copies of both (empty contents for null); duration 0; the flow arrangement of default 283.
  BatchTransferHeatExchangerModel(const Contents* source, const Contents* destination);

  // Each only > 0 and not 1e35: kmol/s, kmol, percent, K, s.
  void setFlowRate(double flowRate);
  void setAmount(double amount);
  void setPercent(double percent);
  void setOutletTemperature(double temperature);
  void setDuration(double duration);
  // A category of -999999999 is 0.
  void setOutletStreamData(long categoryID, const std::string& userLabel, const std::string& companyCode);
  void setPassThroughContents(const Contents& contents) { passThrough_ = contents; }
  void setProductFlag(int flag) { productFlag_ = flag; }
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  void setHeatExchangerUnit(EquipmentUnit* unit) { heatExchanger_ = unit; }
  void setFlowArrangement(const std::string& arrangement) { flowArrangement_ = arrangement; }

  // transfer, then the vents. Returns 0.
  int runCalculation() override;
  void transfer();

  // J.
  double getHeatDuty() const { return heatDuty_; }

 private:
  Contents source_;
  Contents destination_;
  double outletTemperature_ = 0.0;
  double heatDuty_ = 0.0;
  EquipmentUnit* heatExchanger_ = nullptr;  // not owned
  std::string flowArrangement_;
  std::unique_ptr<Utility> utility_;
  double flowRate_ = 0.0;
  double amount_ = 0.0;
  double percent_ = 0.0;
  int productFlag_ = 0;
  Contents passThrough_;
  std::string companyCode_;
  long streamCategoryID_ = 0;
  std::string userLabel_;
};

}  // namespace bw
