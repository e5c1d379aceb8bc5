#pragma once
// A step's activity coefficients as the data-exchange library keeps them: one coefficient
// (dimensionless) per material, in material order ([ActivityCoefficient] of the step
// database).

#include "foundation/Array.h"

namespace bw {

class CDataExchangeActivityCoefficients {
 public:
  CDataExchangeActivityCoefficients() = default;
  CDataExchangeActivityCoefficients(long materialID, double coefficient)
      : materialID_(materialID), coefficient_(coefficient) {}
  long getMaterialID() const { return materialID_; }
  double getActivityCoefficient() const { return coefficient_; }

 private:
  long materialID_ = 0;
  double coefficient_ = 0;
};

class CInterfaceActivityCoefficientData {
 public:
  // Replaces the list with the step's coefficients. False, with the list empty, without a
  // step database, and after the message of a failed read.
  bool getActivityCoefficients(int stepID, Array<CDataExchangeActivityCoefficients>& coefficients) const;
};

}  // namespace bw
