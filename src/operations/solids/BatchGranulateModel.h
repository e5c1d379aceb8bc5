#pragma once
// Granulation of a portion of a source vessel in one pass of duration D (s):
//   P, the feed transfer's portion of the source's non-vapour contents (TransferPortion.h,
//     10000368 / 10000210 naming the source), leaves the source in the "Transfer stream"
//     over the granulation time: given, else n_P / R for a transfer rate R converted to
//     kmol/s with the source's transfer molecular weight and density, else default 169
//     (10000386). Charges longer than that stretch D to theirs (10000006).
//   The charges (the feed sub-model) join P in the granulator.
//   The drying gas, a material wholly vapour, flows V = D x Q m3 (Q given, else default 56)
//     at its own state (ideal gas, n = p V / (R T)); heating it from its temperature to the
//     inlet temperature T_in takes Q_gas = n [h(T_in) - h(T)] J, which a utility serves
//     (the mill's search, case 20, from the source vessel; recorded on the granulator).
//   Heat effect Q_e and heat loss Q_l = rate x D x A / A_ref (10000308 without a "Surface
//     Area") are added to the contents.
//   The non-vapour part dries to the final moisture w (percent of the wet granules' mass,
//     default 0, phase distribution case 1006); the liquid removed leaves as vapour with the
//     gas in the exhaust "Drying gas stream".
//   The dried granules take the size classes (dp50 reported) and split by the percent
//     retained into the "Product stream" and the "Product loss stream".
//   The exhaust goes to the gas outlet's destination, or through the condenser unit, a
//     fixed split and not a condenser model: the gas leaves as "Vapor stream" to the gas
//     outlet's destination and the removed moisture as "Liquid stream" to the condensate
//     destination, whatever their temperatures. A condenser record without a unit: 10000372.
// The granulator keeps no (before, after) pair of its own: what enters it leaves in its
// streams. Over no time nothing moves (10000912). run answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/SolidsModelSteps.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchGranulateModel : public BatchModel {
 public:
  BatchGranulateModel();
  ~BatchGranulateModel() override;

  // Not owned.
  void setGranulatorUnit(EquipmentUnit* unit) { granulator_ = unit; }
  void setGasSourceUnit(EquipmentUnit* unit) { gasSource_ = unit; }
  void setGasFilterUnit(EquipmentUnit* unit) { gasFilter_ = unit; }
  // s (the duration), the rate in its own unit, m3/s, Pa, K: each kept when above 0 and not
  // 1e35.
  void setGranulationTime(double time);
  void setTransferFlowRate(double rate);
  void setTransferFlowRateUnit(const std::string& unit) { transferFlowRateUnit_ = unit; }
  void setGasVolumetricFlow(double flow);
  void setGasPressure(double pressure);
  void setGasTemperature(double temperature);
  // Pa, kept when not 1e35; held, not used.
  void setPressure(double pressure);
  // m, kept when 0 or above and not 1e35.
  void setAverageParticleSize(double size);
  // Percent, each kept when 0 <= p <= 100.
  void setFinalMoisture(double percent);
  void setPercentRetained(double percent);
  // Copies; the gas material only when it is wholly vapour.
  void setInputContents(const Contents& contents) { input_ = contents; }
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  void setDryingGasMaterial(const Material& material);
  void setGasOutlet(const TransferSpec& transfer) { gasOutlet_ = std::make_unique<TransferSpec>(transfer); }
  void setCondenser(const TransferSpec& transfer) { condenser_ = std::make_unique<TransferSpec>(transfer); }
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  // The heat effect (basis, J/kg, key component) and the heat loss (W, signed; per m2 of
  // reference area); the loss text is held, not used.
  void setHeatTerms(const SolidsHeatTerms& terms) { heat_ = terms; }
  void setHeatLossText(const std::string& text) { heatLossText_ = text; }

  int runCalculation() override;
  void calculate();
  // Sizes the utility that heats the drying gas `gas` by the gas heating duty to the inlet
  // temperature over the duration.
  void heatDryingGas(const Contents& gas);

  // After run.
  double getGasHeatingDuty() const { return gasHeatingDuty_; }
  const Utility* getUsedUtility() const { return usedUtility_.get(); }
  double getPressure() const { return pressure_; }

 private:
  void findGranulationTime(const Contents& portion);
  void chargeGranulator(Contents& granules, ChargeResults& feed);
  Contents takeDryingGas();
  Contents dry(Contents& granules);
  void reportSizes();
  // Gas in, exhaust and, through the condenser, its vapour and liquid, with their states.
  void routeGas(const Contents& gas, const Contents& removed);
  void addGasStream(const Contents& material, const std::string& base, IEquipmentUnit* from, IEquipmentUnit* to,
                    const TransferSpec* labels);
  void addArrivalPair(const TransferSpec* route, const Contents& arriving);

  EquipmentUnit* granulator_ = nullptr;
  EquipmentUnit* gasSource_ = nullptr;
  EquipmentUnit* gasFilter_ = nullptr;
  double transferFlowRate_ = 1e35;
  std::string transferFlowRateUnit_;
  double pressure_ = 1e35;
  double averageParticleSize_ = 1e35;
  double finalMoisture_ = 1e35;
  double percentRetained_ = 1e35;
  double gasVolumetricFlow_ = 1e35;
  double gasPressure_ = 1e35;
  double gasTemperature_ = 1e35;
  Contents input_;
  TransferSpec feedTransfer_;
  TransferSpec productTransfer_;
  Array<SizeDistributionElement> sizes_;
  Material dryingGas_;
  std::unique_ptr<TransferSpec> gasOutlet_;
  std::unique_ptr<TransferSpec> condenser_;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<Utility> usedUtility_;
  SolidsHeatTerms heat_;
  std::string heatLossText_;
  double gasHeatingDuty_ = 0.0;
  double startTime_ = 0.0;
};

}  // namespace bw
