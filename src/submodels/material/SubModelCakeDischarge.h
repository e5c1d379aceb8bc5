#pragma once
// The last stage of a filter-dryer batch: the whole cake, all but its vapour, leaves the
// filter as one discharge stream. With n the cake's vapour-free moles (kmol):
//   a rate a alone (user unit, converted with the cake's transfer molecular weight M and
//     transfer density):  time b = n / a (s)
//   a time b alone:       rate a = n / b (kmol/s)
//   both or neither:      a = m / M for the default mass flow rate m (kg/s, operation
//                         default 116), b = n / a, with 10000214 and a "Default" row.
// Without a usable default (m or M not above 0) no stream is made and the cake stays in the
// filter. The states move the discharged material itself, so the filter and the receiver
// balance whatever the rates.
//
// States: the cake (before) and what is left of it, its vapour (after); only when the
// cake's unit is of the class "Filter - Dryer" (in any case) also the receiver's pair
// (when the stream carries material) and the specified unit's pair.

#include <memory>
#include <string>

#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class SubModelCakeDischarge : public BatchModel {
 public:
  SubModelCakeDischarge() = default;

  void setCakeContents(const Contents& cake) { cake_ = cake; }
  // In the user unit of setDischargeRateUnit; kept when above 0 and not 1e35.
  void setDischargeRate(double rate);
  void setDischargeRateUnit(const std::string& unit) { rateUnit_ = unit; }
  // s; kept when above 0 and not 1e35.
  void setDischargeTime(double time);
  // A new owned copy of the receiving vessel's contents.
  void setReceiverContents(const Contents& contents) { receiver_ = std::make_unique<Contents>(contents); }
  void setDischargeSpecifiedContents(const Contents& contents) { specifiedContents_ = contents; }
  // Copied onto the stream unchanged.
  void setDischargeStreamFields(long categoryID, const std::string& userLabel, const std::string& companyCode);

  // Returns 0.
  int runCalculation() override;

 private:
  // kmol/s of the default mass flow rate; 0 when it cannot be used. Reports it.
  double defaultMoleFlow();

  Contents cake_;
  double rate_ = 0.0;
  std::string rateUnit_;
  double time_ = 0.0;
  std::unique_ptr<Contents> receiver_;
  Contents specifiedContents_;
  long categoryID_ = 0;
  std::string userLabel_;
  std::string companyCode_;
};

}  // namespace bw
