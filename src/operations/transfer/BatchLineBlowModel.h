#pragma once
// Blowing a transfer line clear with gas: the gas enters the line at the source vessel's
// end, pushes through into the destination vessel and leaves it as exhaust.
//
//   n_gas = F d   (kmol; F the gas mole flow, kmol/s, d the blow time, s)
//
// Missing values take operation defaults, each announced and reported as "Default": the
// blow time 61 (10000107), the blow pressure 62 (Pa, 10000108), the gas 63 (a material id)
// and, without a gas flow, the volumetric flow 64 (m3/s, 10000005) at the gas's molar
// density. A gas record that names no material keeps its flow in the user's unit; the run
// converts it with the default gas.
//
// States: source (before, after), destination (before, after: plus n_gas of gas), each
// after state d later. Streams: the gas stream (supply to source) and the line stream
// (source to destination) over t0 .. t0 + d, then the vent streams of the state changes.
// The exhaust (destination to the exhaust destination) carries the stream fields and is
// kept apart from the stream list; the destination's vent, the gas that leaves it, takes
// the fields given (category, label, company code) into the results. run answers 0.

#include <string>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;
class IEquipmentUnit;

class BatchLineBlowModel : public BatchModel {
 public:
  // Copies of the two vessels' contents, each appended twice; the gas is default 63's.
  BatchLineBlowModel(const Contents& source, const Contents& destination);

  // Pa and s: a value above 0 and given is kept, else the default with its message and row.
  void setPressure(double pressure);
  void setBlowTime(double time);
  // kmol/s (or the user's unit, see above); only above 0 and given.
  void setGasFlowRate(double flowRate);
  // Only a non-empty text.
  void setGasFlowRateUnit(const std::string& unit);
  // A copy; null changes nothing.
  void setGasMaterial(const Material* material);
  // Not owned.
  void setGasSource(IEquipmentUnit* unit) { gasSource_ = unit; }
  void setExhaustDestination(IEquipmentUnit* unit) { exhaustDestination_ = unit; }
  // A category of -999999999 is kept as 0.
  void setStreamFields(long categoryID, const std::string& label, const std::string& companyCode);

  int runCalculation() override;

  Stream getLineStream() const { return lineStream_; }
  Stream getExhaustStream() const { return exhaustStream_; }
  double getPressure() const { return pressure_; }

 private:
  Stream gasStream_;
  Stream exhaustStream_;
  Stream lineStream_;
  double pressure_ = 0.0;
  double gasFlowRate_ = 0.0;
  std::string gasFlowRateUnit_;
  Material gasMaterial_;
  IEquipmentUnit* gasSource_ = nullptr;
  IEquipmentUnit* exhaustDestination_ = nullptr;
  long streamCategoryID_ = 0;
  std::string streamLabel_;
  std::string companyCode_;
};

}  // namespace bw
