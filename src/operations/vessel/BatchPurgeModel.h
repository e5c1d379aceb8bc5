#pragma once
// Pressure-cycle purging of one vessel's gas space with a purge gas. Over the gas space Vg
// (the capacity less the liquids and the solids; cell volumes count as gas space) the ideal
// gas gives each step's amount, n = dP Vg / (R T), R = 8314.4 J/(kmol K):
//   - the first fill from the vessel's pressure up to the high limit;
//   - each release from the high limit down to the low limit, an exhaust stream of the
//     vessel's vapour; each further cycle a fill and a release of that same amount;
//   - the final step from the low limit to the final pressure: purge gas charged, or purge
//     gas released without a stream (never more than the vessel holds of it).
// One purge stream carries all the purge gas charged. A vessel above the high limit is
// vented down to it first. The vessel is on its default pressure afterwards.

#include <memory>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/Material.h"

namespace bw {

class BatchPurgeModel : public BatchModel {
 public:
  // A copy of the vessel contents becomes state 0; the purge gas is material `purgeGasID`,
  // or operation default 23 for -999999999.
  BatchPurgeModel(const Contents& vessel, long purgeGasID);
  ~BatchPurgeModel() override;

  // s; a time not above 0 or not given leaves it to be computed.
  void setPurgeTime(double time);
  // m3/s; only above 0 and given.
  void setVolumetricFlowRate(double rate);
  // Pa. A given pressure also becomes the unit's pressure setting, with the purge gas as its
  // headspace gas; none takes default 24.
  void setFinalPressure(double pressure);
  // Pa. Call the high limit first: each is checked against the other as it stands.
  void setHighPressureLimit(double pressure);
  void setLowPressureLimit(double pressure);
  // 0 or not given takes default 21; any other number is kept, and the run refuses one above
  // 1000 or not finite.
  void setNumberOfPurges(double number);

  // 0; 1 when the number of purges is above 1000 or not finite (message 10000930): nothing
  // is purged and state 1 is state 0.
  int runCalculation() override;

  double getHighPressureLimit() const { return highPressure_; }
  double getLowPressureLimit() const { return lowPressure_; }
  double getVolumetricFlowRate() const { return flowRate_; }
  double getFinalPressure() const { return finalPressure_; }
  // Whole purges, cut toward zero; 0 for a number the run refused.
  int getNumberOfPurges() const;
  Stream getPurgeStream() const { return *purgeStream_; }

 private:
  void takeDefaultLimits(const char* reported);
  // The release of one cycle from W: its exhaust stream, appended.
  void release(Contents& w, Contents& exhaust, double moles, const std::string& description);
  // kmol of purge gas the contents hold in their vapour, as whole purge gas.
  double purgeGasHeld(const Contents& contents) const;

  Material purgeGas_;
  double numberOfPurges_ = 0.0;
  double finalPressure_ = 0.0;
  double purgeTime_ = 0.0;
  double defaultFlowMark_ = 0.0;
  double vesselCapacity_ = 0.0;
  double highPressure_ = 0.0;
  double lowPressure_ = 0.0;
  std::unique_ptr<Stream> purgeStream_;
  Array<Stream> exhaustStreams_;
  double flowRate_ = 0.0;
};

}  // namespace bw
