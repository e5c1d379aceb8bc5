#pragma once
// Gas exchange of a fermentation, from the vessel material before and after it (kmol of
// each gas in the VAPOR phase) over the duration t (s):
//
//   oxygen uptake rate     OUR = (n_O2,before - n_O2,after) / t     (kmol/s)
//   CO2 efflux rate        CER = (n_CO2,after - n_CO2,before) / t   (kmol/s)
//   respiratory quotient   RQ  = CER / OUR
//
// The gases are found by common name, case ignored ("Oxygen", "O2"; "Carbon Dioxide",
// "Carbon-Dioxide", "CO2"); amounts within 1e-9 kmol of each other count as equal. A gas
// that is absent, a rate of the wrong sign, or no duration leaves its row out; RQ needs an
// OUR above 0. The rates are result rows in the display unit of molar flow; no material
// changes.

#include <initializer_list>
#include <string>

#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

class SubModelFerment : public Model {
 public:
  // The duration is the operation default 146 until set.
  SubModelFerment();

  // s; kept only when above 0 and given.
  void setDuration(double duration);
  void setInitialContents(const Contents& contents) { initialContents_ = contents; }
  void setFinalContents(const Contents& contents) { finalContents_ = contents; }

  // Adds the rows of OUR, CER and RQ. Returns 0.
  int runCalculation() override;

 private:
  struct GasAmounts {
    bool present = false;
    double before = 0;  // kmol
    double after = 0;   // kmol
  };
  GasAmounts findGasAmounts(std::initializer_list<const char*> names) const;
  bool hasDuration() const;

  Contents initialContents_;
  Contents finalContents_;
  double oxygenUptakeRate_ = 0;        // kmol/s
  double carbonDioxideEffluxRate_ = 0;  // kmol/s
  double respiratoryQuotient_ = 0;
};

}  // namespace bw
