#pragma once
// Material held in an equipment unit at a moment: the material (composition of six phases,
// temperature, pressure, properties) with an amount in mass (kg), moles (kmol, the master
// measure) and volume (m3), the holding unit (not owned), a time (s) and four flags.
//
// After every amount setter: mass = M n, V = n / rho (0 when the molar density rho is not
// positive), and either n > 1e-9 or all three are 0 and every phase is empty. Amounts of a
// phase or component are derived: n_p = phi_p n, n_i,p = x_i,p phi_p n.
//
// Pressure of held contents (R = 8314.4 J/(kmol K)): P = T n_vapor R / V_free when the free
// gas volume V_free and the vapour are both positive; otherwise the ambient pressure
// (operation default 43) when the unit's default-pressure flag is set; otherwise unchanged.
// V_free = unit volume - non-vapour volume, 0 within 1e-10, not clamped. The unit volume is
// the capacity, except for a packed column (class 134): its bed volume when it holds solids
// and the bed volume is known, else capacity / maximum fill factor.
//
// Sums mix temperatures by a heat balance: the receiving side keeps its temperature and
// takes up Q = n_other * h_other(T_this -> T_other) through the material's heat per mole.

#include "foundation/Array.h"
#include "foundation/neighbours.h"
#include "platform/material/Material.h"

namespace bw {

class Stream;

class Contents : public Material {
 public:
  Contents();
  // The material copied; the amount is 0 until a setter gives one.
  explicit Contents(const Material& material);
  Contents(const Contents& other);
  Contents& operator=(const Contents& other);
  ~Contents() override;

  // Every field of this class at its initial value.
  void initialize();

  // Amounts. 1e35 and values out of range empty the contents.
  void setMoles(double moles);
  void setMass(double mass);
  void setVolume(double volume);
  double getMass() const { return mass_; }
  double getMoles() const { return moles_; }
  // moles / molar density when that density is positive (and kept), else the stored volume.
  double getVolume() const;

  // Ignored for 1e35 and negative values.
  void setTime(double time);
  // Only a positive step counts.
  void addTime(double dt);
  double getTime() const { return time_; }

  // Ignored for 1e35 and values not above 0; the pressure follows.
  void setTemperature(double temperature);

  void setEquipmentUnit(IEquipmentUnit* unit);
  IEquipmentUnit* getEquipmentUnit() const { return unit_; }

  void enableHeatBalance() { heatBalanceOnAdd_ = 1; }
  void disableHeatBalance() { heatBalanceOnAdd_ = 0; }
  int isHeatBalanceEnabled() const { return heatBalanceOnAdd_; }
  void enableAutoPressure() { autoPressureUpdate_ = 1; }
  void disableAutoPressure() { autoPressureUpdate_ = 0; }
  void setPackingComponentID(int id) { packingComponentID_ = id; }
  int getPackingComponentID() const { return packingComponentID_; }
  void setVentStatus(int status) { ventStatus_ = status; }
  int getVentStatus() const { return ventStatus_; }
  // Density (kmol/m3), viscosity (Pa s), heat capacity (J/(kmol K)); 0 means none.
  void setMeasuredProperties(double density, double viscosity, double heatCapacity);

  // Pressure of held contents (see above); nothing without a unit.
  void updatePressure();
  // m3; 0 without a unit.
  double getFreeGasVolume() const;

  // Queries, all derived from the moles.
  double getPhaseMoles(PHASE phase) const;
  double getMolesInPhase(PHASE phase) const { return getPhaseMoles(phase); }
  double getPhaseMass(PHASE phase) const;
  double getPhaseVolume(PHASE phase) const;
  // LIQUID1, LIQUID2, SOLID, CELL1 and CELL2 together.
  double getNonVaporMoles() const;
  double getNonVaporMass() const;
  double getNonVaporVolume() const;
  double getComponentMoles(const PureComponent& component) const;
  double getComponentMolesInPhase(PHASE phase, const PureComponent& component) const;
  double getComponentMass(const PureComponent& component) const;
  double getComponentMassInPhase(PHASE phase, const PureComponent& component) const;
  int getContentsID() const { return getID(); }
  // J: n (T2 - T1) times the heat capacity averaged over T1..T2.
  double getSensibleHeat(double t1, double t2) const;
  // True when this holds at least other: no more mass, no phase with more moles, and no
  // component with more mass in a phase (beyond 1e-9 kg).
  bool contains(const Contents& other) const;
  bool isLessThan(const Contents& other) const { return !contains(other); }
  // Appends a block to the run's diagnostics file.
  void print() const;

  // Phase-wise sums and differences; no component ever falls below zero. The result has
  // this side's unit, time, flags and packing component (the other's when this has none).
  Contents operator+(const Contents& other) const;
  Contents operator-(const Contents& other) const;
  // As the operators; the measured properties are reset unless the other is all vapour.
  Contents& operator+=(const Contents& other);
  Contents& operator-=(const Contents& other);
  // A stream counts as its material holding its total moles.
  Contents operator+(const Stream& stream) const;
  Contents operator-(const Stream& stream) const;
  Contents& operator+=(const Stream& stream);
  Contents& operator-=(const Stream& stream);
  // A copy holding `factor` times the amount, component by component (the mass with it, the
  // volume as the density then gives it); a factor not above 0 empties it.
  Contents operator*(double factor) const;

  // Adds dn kmol of a component to a phase; a change below 1e-9 kmol in size is ignored and
  // the component never falls below zero in the phase.
  void addComponentToPhase(PHASE phase, const PureComponent& component, double dn);
  // Removes every component of the phase that holds at most 1e-9 kmol there.
  void removeTraceComponents(PHASE phase);
  void clearPhases();
  void clearPhase(PHASE phase);
  // Heats the material by q J spread over its moles; nothing below 1e-9 J or 1e-9 kmol.
  // False (reported, the temperature unchanged) when no temperature takes up that heat.
  bool addHeat(double q);

  // Particle-size merging of a sum: which phases mix their distributions, and the merge of
  // the other's distributions into this one's, weighted by phase mass (sign +1 adds).
  bool hasSizeDistributionToMix(const Contents& other, PHASE phase) const;
  Array<PHASE> getPhasesWithSizeDistribution(const Contents& other) const;
  void mergeSizeDistributions(const Array<PHASE>& phases, const Contents& other, int sign);
  void mergeSizeDistribution(PHASE phase, const Contents& other, int sign);

  // Vapour-liquid equilibrium of the fluids (LIQUID1, LIQUID2, VAPOR) by Raoult's law,
  // K_i = Psat_i(T) / P (1e15 above the critical temperature). Non-volatile components
  // (K < 1e-9) stay where they are; the split solves sum x_i = 1 with x_i = z_i / (1 +
  // beta (K_i - 1)); the liquid keeps its LIQUID1 : LIQUID2 ratio; solids and cells stay.
  // The contents keep their own temperature and take their pressure from the unit. True
  // when the split did not converge in 50 Newton steps: the contents are then unchanged.
  bool flash(double temperature, double pressure);
  // m3: T n_vapor R / P + non-vapour volume - V.
  double getVolumeResidual(double pressure, double volume) const;
  // The components of LIQUID1, then LIQUID2, then VAPOR, each once, replace `components`;
  // the larger liquid mole fraction of each liquid component is appended to `fractions`.
  void collectLiquidComponents(Array<PureComponent>& components, Array<double>& fractions) const;
  // out = the contents flashed at the pressure at which they just fill the unit (found by
  // bracketing from 100 Pa in 50 kPa steps, then bisection to 0.01 Pa). Status 0, 1 when the
  // last flash did not converge, 2 when no pressure up to 49.95 MPa fills the unit (out is
  // then the unflashed copy). The trial flashes leave the contents flashed; callers use out.
  // A single condensable component without a gas beside it ends as liquid at its vapour
  // pressure under the vapour that fills the rest of the unit.
  void findClosedVesselPressure(Contents& out, double unused, int* status);
  // Flash at the pressure (0: ambient) into out, then vent out to the unit's setting.
  Stream flashAndVent(Contents& out, double duration, int* status, double pressure);
  // Brings the gas space to the target pressure (0: the unit's setting) over the duration
  // ending at the contents' time: vapour leaves ("Vent stream from <tag>.") or the unit's
  // headspace gas (air when none) comes in ("Vent stream to <tag>."). Returns what moved;
  // an empty stream when nothing can: no unit, an inventory location, a unit that manages
  // its own pressure, a pressure within 1e-4 Pa of the target, or no gas space to vent.
  Stream vent(double duration, double targetPressure);
  // Category 0 and icon "1-Top" when the vent's vapour carries one of the unit's reaction
  // components; true then.
  bool markVentStreamByUnitComponents(Stream& stream) const;
  // After a model step: flash and vent in a unit at its default pressure, closed-vessel
  // pressure otherwise (with an empty stream). Status as findClosedVesselPressure. Nothing
  // for no unit, an inventory location or no fluid.
  Stream equilibrate(double duration, int* status, double pressure);

  // K at which the liquid's vapour pressure reaches P (0: the contents' pressure), by a
  // Newton search from 486.575 K within [100 K (273.15 with non-absolute vapour-pressure
  // units), 873.15 K]; the own temperature when the liquid's vapour pressure there equals
  // P. 1e35 (not computed) when there is none: no liquid with a vapour pressure, P not
  // above 0 or outside the vapour pressures at those bounds, or a search that ends more
  // than 1e-6 P away. With `useActivity` the activity coefficients apply.
  double getBubblePointTemperature(double pressure, bool useActivity) const;
  double getBubblePointTemperature(double pressure) const { return getBubblePointTemperature(pressure, true); }
  using Material::getLiquidVaporPressure;
  // Pa, with the activity coefficients.
  double getLiquidVaporPressure(double temperature) const { return getLiquidVaporPressure(temperature, true); }
  bool hasNonAbsoluteTemperatureUnits() const;
  // K at which the vapour starts to condense at P: sum Y_i / Psat_i(T) = 1 / P over the
  // components below their critical temperature (Y renormalised over them), by bisection
  // to 0.1 K in a bracket widened from 200..600 K. 1e35 when none is found.
  double getDewPointTemperature(double pressure) const;

  // Equilibrium through the property system at the contents' own T and P (two phases for
  // one component, three for more); `first` and `last` are the run's settings handed on.
  // Unchanged while the property system is not installed.
  void flashByPropertySystem(const std::string& first, Array<long> componentIDs, const std::string& last);
  // The contents become the vapour of the property system's equilibrium at T and P.
  // Unchanged while the property system is not installed.
  void vaporLiquidFlashByPropertySystem(double temperature, double pressure, const std::string& first,
                                        Array<long> componentIDs, const std::string& last, bool allComponents);

 private:
  // this with other's phases added (sign +1) or removed (sign -1), component by component.
  void combineWith(const Contents& other, int sign);
  // A contents of the stream's material holding the stream's total moles.
  static Contents fromStream(const Stream& stream);
  // This becomes an equilibrium result, held in this unit at this time and temperature;
  // the pressure follows the unit when this updates it automatically. The result's flags
  // are its own (initial) ones.
  void replaceByEquilibrium(Contents result);

  double mass_ = 0.0;
  double moles_ = 0.0;
  mutable double volume_ = 0.0;
  IEquipmentUnit* unit_ = nullptr;
  double time_ = 0.0;
  int heatBalanceOnAdd_ = 1;
  int autoPressureUpdate_ = 1;
  int packingComponentID_ = 0;
  int ventStatus_ = 1;
};

}  // namespace bw
