#pragma once
// The property system's equilibrium interface. The property system is not installed
// here: the interface keeps what it is given, computes nothing and answers 0 for every
// fraction, so callers take their "not installed" road. A test may put a property system of
// its own behind the interface, to see what each interface was given and to answer as an
// installed system would.

#include <string>

#include "foundation/Array.h"

namespace bw {

class VelloricComputationInterf;

// What stands behind the interface.
class PropertySystem {
 public:
  virtual ~PropertySystem() = default;
  virtual bool isInstalled() const = 0;
  // A two- or three-phase equilibrium (phaseCount 2 or 3); the results go back through
  // VelloricComputationInterf::setResults. False: nothing was computed.
  virtual bool calculate(VelloricComputationInterf& request, int phaseCount) = 0;
  // Each interface, computed or not, as it is released.
  virtual void release(const VelloricComputationInterf& request) = 0;
};

class VelloricComputationInterf {
 public:
  // (run setting, amount basis "volume", reference phase "Liquid", T in K, P in Pa,
  //  component names, amounts, run setting)
  VelloricComputationInterf(const std::string& first, const std::string& basis, const std::string& phase,
                            double temperature, double pressure, const Array<std::string>& names,
                            const Array<double>& amounts, const std::string& last);
  VelloricComputationInterf(const VelloricComputationInterf&) = delete;
  VelloricComputationInterf& operator=(const VelloricComputationInterf&) = delete;
  ~VelloricComputationInterf();

  static bool isInstalled();
  // Puts a property system behind every interface (null: none is installed); returns the
  // one it replaces.
  static PropertySystem* setPropertySystem(PropertySystem* system);

  void setHenryConstantID(const std::string& id) { henryConstantID_ = id; }
  void setChemistryID(const std::string& id) { chemistryID_ = id; }
  const std::string& getHenryConstantID() const { return henryConstantID_; }
  const std::string& getChemistryID() const { return chemistryID_; }

  // What the interface was given.
  const std::string& getFirstSetting() const { return first_; }
  const std::string& getLastSetting() const { return last_; }
  const std::string& getBasis() const { return basis_; }
  const std::string& getReferencePhase() const { return phase_; }
  double getTemperature() const { return temperature_; }
  double getPressure() const { return pressure_; }
  const Array<std::string>& getNames() const { return names_; }
  const Array<double>& getAmounts() const { return amounts_; }

  // Two-phase and three-phase equilibria; false: nothing was computed.
  bool calculateEquilibrium();
  bool calculateEquilibrium3();
  void releasePropertiesTemplate() {}

  // Results by the index of the names given: vapour mole fraction of the whole, LIQUID2
  // share of the liquid, and the mole fractions in each phase.
  void setResults(double vaporFraction, double l2Fraction, const Array<double>& vapor, const Array<double>& liquid1,
                  const Array<double>& liquid2);
  double getVaporFraction() const { return vaporFraction_; }
  double getL2Fraction() const { return l2Fraction_; }
  // 0 for an index without a result.
  double getVMoleFraction(int i) const { return at(vapor_, i); }
  double getL1MoleFraction(int i) const { return at(liquid1_, i); }
  double getL2MoleFraction(int i) const { return at(liquid2_, i); }

 private:
  static double at(const Array<double>& values, int i) { return i >= 0 && i < values.getCount() ? values[i] : 0.0; }
  bool calculate(int phaseCount);

  std::string first_, basis_, phase_, last_;
  double temperature_, pressure_;
  Array<std::string> names_;
  Array<double> amounts_;
  std::string henryConstantID_;
  std::string chemistryID_;
  double vaporFraction_ = 0.0;
  double l2Fraction_ = 0.0;
  Array<double> vapor_, liquid1_, liquid2_;
};

}  // namespace bw
