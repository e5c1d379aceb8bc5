/*
 * Turns the faults found by the emission balance functions into test failures.
 */
#include "support/EmissionBalanceChecks.h"

#include <gtest/gtest.h>

#include <vector>

#include "emissions/EmissionBalance.h"
#include "foundation/TextHelpers.h"

namespace bw::test {

namespace {

void expectNone(const std::vector<ConservationFault>& faults) {
  // These failures do not stop the test, so one run reports every faulty component; an empty list
  // passes without a word.
  for (const ConservationFault& fault : faults)
    ADD_FAILURE() << fault.unitTag << ": " << fault.component << " differs by " << formatGeneral(fault.difference, 6)
                  << " kg";
}

}  // namespace

void expectDevicesBalance(const EmissionControlPath& path) { expectNone(findDeviceFaults(path)); }

void expectEmissionWithinHeld(const AirEmissionModel& model) { expectNone(findEmissionExcess(model)); }

}  // namespace bw::test
