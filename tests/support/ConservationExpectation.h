#pragma once
// Every test of every program is a conservation test: a mass balance fault that any
// operation reports fails the running test, unless the test holds an ExpectConservationFault
// while the fault is reported; that one then fails the test when no fault came.

#include <string>
#include <vector>

#include "operations/framework/ConservationCheck.h"

namespace bw::test {

// Hands a fault to the innermost expectation (the listener's business).
void reportToExpectation(const ConservationFault& fault);

class ExpectConservationFault {
 public:
  ExpectConservationFault();
  ~ExpectConservationFault();
  ExpectConservationFault(const ExpectConservationFault&) = delete;
  ExpectConservationFault& operator=(const ExpectConservationFault&) = delete;

  // The faults reported while this lives, in order.
  const std::vector<ConservationFault>& faults() const { return faults_; }

 private:
  friend void reportToExpectation(const ConservationFault& fault);
  std::vector<ConservationFault> faults_;
  ExpectConservationFault* outer_;
};

}  // namespace bw::test
