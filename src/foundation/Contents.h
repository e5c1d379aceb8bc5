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
  // A copy with mass, moles and volume multiplied by the factor.
  Contents operator*(double factor) const;

  // Adds dn kmol of a component to a phase; a change below 1e-9 kmol in size is ignored and
  // the component never falls below zero in the phase.
  void addComponentToPhase(PHASE phase, const PureComponent& component, double dn);
  // Removes every component of the phase that holds at most 1e-9 kmol there.
  void removeTraceComponents(PHASE phase);
  void clearPhases();
  void clearPhase(PHASE phase);
  // Heats the material by q J spread over its moles; nothing below 1e-9 J or 1e-9 kmol.
  void addHeat(double q);

  // Particle-size merging of a sum: which phases mix their distributions, and the merge of
  // the other's distributions into this one's, weighted by phase mass (sign +1 adds).
  bool hasSizeDistributionToMix(const Contents& other, PHASE phase) const;
  Array<PHASE> getPhasesWithSizeDistribution(const Contents& other) const;
  void mergeSizeDistributions(const Array<PHASE>& phases, const Contents& other, int sign);
  void mergeSizeDistribution(PHASE phase, const Contents& other, int sign);

 private:
  // this with other's phases added (sign +1) or removed (sign -1), component by component.
  void combineWith(const Contents& other, int sign);
  // A contents of the stream's material holding the stream's total moles.
  static Contents fromStream(const Stream& stream);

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
