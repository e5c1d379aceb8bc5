// Linked into every test program (not through the support library, whose unused objects
// the linker may leave out): installs the observer before main runs.
#include <gtest/gtest.h>

#include "support/ConservationExpectation.h"
#include "foundation/TextHelpers.h"

namespace bw::test {

namespace {

ExpectConservationFault*& innermost() {
  static ExpectConservationFault* current = nullptr;
  return current;
}

void onFault(const std::string& operationName, const ConservationFault& fault) {
  if (innermost()) {
    reportToExpectation(fault);
    return;
  }
  ADD_FAILURE() << "operation " << operationName << " does not conserve mass in " << fault.unitTag << ": "
                << fault.component << " differs by " << formatGeneral(fault.difference, 6) << " kg";
}

const bool installed = [] {
  setConservationObserver(onFault);
  return true;
}();

}  // namespace

void reportToExpectation(const ConservationFault& fault) { innermost()->faults_.push_back(fault); }

ExpectConservationFault::ExpectConservationFault() : outer_(innermost()) {
  (void)installed;
  innermost() = this;
}

ExpectConservationFault::~ExpectConservationFault() {
  innermost() = outer_;
  EXPECT_FALSE(faults_.empty()) << "the mass balance check was expected to fire and did not";
}

}  // namespace bw::test
