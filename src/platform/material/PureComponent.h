#pragma once
// One component of the materials database, a value type that shares its data with the
// run's cache (Materials). Properties are in internal units (K, Pa, kmol, J); where a
// correlation is missing, the component says so once per run and falls back on an
// estimate:
//   vapour pressure  -> 0 (the component does not evaporate)
//   density          -> the other condensed block, then Rackett
//                       (V = R Tc/Pc ZRA^(1 + (1 - Tr)^(2/7)), ZRA or Zc), then 1000 kg/m3
//   heat capacity    -> the nearest phase's block, then 1e5 J/(kmol K)
//   heat of vaporization -> 0;  viscosity -> 1e-3 Pa s;  conductivity -> 0.1 W/(m K)
// Vapour is an ideal gas, rho = P / (R T) with R = 8314.4 J/(kmol K). Without a critical
// temperature a component is never supercritical.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "platform/material/Phase.h"
#include "platform/material/PureComponentData.h"

namespace bw {

enum class DataTopic;
struct TransportRule;

inline constexpr double kGasConstant = 8314.4;  // J/(kmol K)

class PureComponent {
 public:
  // The empty component: id 0, molecular weight 0, no names.
  PureComponent() = default;
  // The component of the materials database with that id. An id without a master row, or
  // of a mixture, gives the empty component and one message per run.
  explicit PureComponent(long componentID);

  bool operator==(const PureComponent& other) const { return id_ == other.id_; }

  long getComponentID() const { return id_; }
  std::string getCommonName() const;
  // The name the property system knows: the alias, else the name.
  std::string getVelloricName() const;
  // The stored phase text in upper case ("LIQUID1" when none is stored).
  std::string getPhase() const;
  PHASE getPHASE() const;
  double getMolecularWeight() const;      // kg/kmol, 0 when unknown
  double getCriticalTemperature() const;  // K, 1e35 when unknown
  double getBoilingPoint() const;         // K, 1e35 when unknown
  double getVoidFraction() const;         // 0 when not given
  // The regulatory categories the component is listed under, in the order stored.
  Array<std::string> getRegulatoryCategories() const;
  // True when the vapour-pressure correlation takes its temperature in "C" or "F".
  bool checkForNonAbsoluteTemperatureUnits() const;

  double getVaporPressure(double temperature) const;  // Pa
  // The component has a vapour-pressure correlation of its own.
  bool checkForVaporPressureEquationParameters() const { return data_ && data_->vaporPressure.given; }
  // The temperature at which the vapour pressure reaches `pressure`; 1e35 when it never does.
  double getSaturationTemperature(double pressure) const;        // K
  double getDensity(double temperature, double pressure) const;  // kmol/m3, own phase
  double getDensityInPhase(PHASE phase, double temperature, double pressure) const;
  double getHeatCapacityInPhase(PHASE phase, double temperature) const;  // J/(kmol K)
  // Sensible heat of one kmol from t1 to t2 in that phase, J/kmol.
  double getHeatPerMoleInPhase(PHASE phase, double t1, double t2) const;
  double getHeatOfVaporization(double temperature) const;         // J/kmol, 0 at or above Tc
  double getLiquidViscosity(double temperature) const;            // Pa s
  double getVaporViscosity(double temperature) const;             // Pa s
  double getLiquidThermalConductivity(double temperature) const;  // W/(m K)
  double getVaporThermalConductivity(double temperature) const;   // W/(m K)

  const PureComponentData* getData() const { return data_.get(); }

 private:
  void reportMissing(DataTopic topic, const std::string& what, const std::string& instead) const;
  const CorrelationBlock* heatCapacityBlock(PHASE phase, bool& idealGasForm) const;
  const char* heatCapacityName(const CorrelationBlock* block) const;
  // Whether a correlation's value is one its property can have: finite and above 0 (or 0
  // where `zeroAdmitted`); otherwise the fault is noted for the run (Materials).
  bool admitted(double value, const char* property, const char* unit, double temperature,
                bool zeroAdmitted = false) const;
  double transportProperty(const TransportRule& rule, double temperature) const;

  long id_ = 0;
  std::shared_ptr<const PureComponentData> data_;
};

}  // namespace bw
