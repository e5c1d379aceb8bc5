#pragma once
// The property system's equilibrium interface. The property system is not installed
// here: the interface keeps what it is given, computes nothing and answers 0 for every
// fraction, so callers take their "not installed" road.

#include <string>

#include "foundation/Array.h"

namespace bw {

class VelloricComputationInterf {
 public:
  // (run setting, amount basis "volume", reference phase "Liquid", T in K, P in Pa,
  //  component names, amounts, run setting)
  VelloricComputationInterf(const std::string& first, const std::string& basis, const std::string& phase,
                            double temperature, double pressure, const Array<std::string>& names,
                            const Array<double>& amounts, const std::string& last);

  static bool isInstalled() { return false; }

  void setHenryConstantID(const std::string& id) { henryConstantID_ = id; }
  void setChemistryID(const std::string& id) { chemistryID_ = id; }
  const std::string& getHenryConstantID() const { return henryConstantID_; }
  const std::string& getChemistryID() const { return chemistryID_; }

  // Two-phase and three-phase equilibria; false: nothing was computed.
  bool calculateEquilibrium() { return false; }
  bool calculateEquilibrium3() { return false; }
  void releasePropertiesTemplate() {}

  double getVaporFraction() const { return 0.0; }
  double getL2Fraction() const { return 0.0; }
  // Mole fractions by the index of the names given.
  double getVMoleFraction(int) const { return 0.0; }
  double getL1MoleFraction(int) const { return 0.0; }
  double getL2MoleFraction(int) const { return 0.0; }

 private:
  std::string first_, basis_, phase_, last_;
  double temperature_, pressure_;
  Array<std::string> names_;
  Array<double> amounts_;
  std::string henryConstantID_;
  std::string chemistryID_;
};

}  // namespace bw
