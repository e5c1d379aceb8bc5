/*
 * Keeps the estimation methods in one compile-time table and answers questions about a method
 * code, either from that table or by direct tests on the number. A lookup passes the range test
 * first and then indexes by code minus one, so the order of the rows is what makes the answer
 * right, and the build stops if it is broken. The group tests compare bare numbers and do not read
 * the table, so a renumbered or added method has to be entered there by hand as well. There is no
 * mutable state, so the functions can be called in any order.
 */
#include "emissions/AirEmissionMethods.h"

#include <array>

namespace bw {

namespace {

using F = EmissionMethodFamily;

// Indexed by code - 1.
constexpr std::array<AirEmissionMethod, kLastAirEmissionCode> kMethods{{
    {1, "1978 CTG Displacement", "1978 CTG Displacement", F::Displacement, true},
    {2, "1978 CTG Evacuation", "1978 CTG Evacuation", F::Evacuation, false},
    {3, "1978 CTG Gas Sweep for Filled Tanks", "1978 CTG Gas Sweep for Filled Tanks", F::GasSweepFilledTank, true},
    {4, "1978 CTG Heat", "1978 CTG Heat", F::Heat, false},
    {5, "1978 CTG Gas Evolution", "1978 CTG Gas Evolution", F::GasEvolution, true},
    {6, "1978 CTG Vacuum Operation", "1978 CTG Vacuum Operation", F::VacuumOperation, true},
    {7, "1978 CTG Drying Wet Solids", "1978 CTG Drying Wet Solids", F::DryingWetSolids, true},
    {8, "1994 ACT Displacement", "1994 ACT Displacement", F::Displacement, true},
    {9, "1994 ACT Evacuation", "1994 ACT Evacuation", F::Evacuation, true},
    {10, "1994 ACT Gas Sweep for Filled Tanks", "1994 ACT Gas Sweep for Filled Tanks", F::GasSweepFilledTank, true},
    {11, "1994 ACT Heat", "1994 ACT Heat", F::Heat, true},
    {12, "1994 ACT Gas Evolution", "1994 ACT Gas Evolution", F::GasEvolution, true},
    {13, "1994 ACT Vacuum Operation", "1994 ACT Vacuum Operation", F::VacuumOperation, true},
    {14, "1994 ACT Drying Wet Solids", "1994 ACT Drying Wet Solids", F::DryingWetSolids, true},
    {15, "1994 ACT Gas Sweep for Empty Tanks", "1994 ACT Gas Sweep for Empty Tanks", F::GasSweepEmptyTank, true},
    {16, "1996 AT Displacement", "1996 AT Displacement", F::Displacement, false},
    {17, "1996 AT Evacuation", "1996 AT Evacuation", F::Evacuation, false},
    {18, "1996 AT Gas Sweep for Filled Tanks", "1996 AT Gas Sweep for Filled Tanks", F::GasSweepFilledTank, false},
    {19, "1996 AT Heat", "1996 AT Heat", F::Heat, false},
    {20, "1996 AT Gas Evolution", "1996 AT Gas Evolution", F::GasEvolution, false},
    {21, "1996 AT Vacuum Operation", "1996 AT Vacuum Operation", F::VacuumOperation, false},
    {22, "1996 AT Drying Wet Solids", "1996 AT Drying Wet Solids", F::DryingWetSolids, false},
    {23, "1996 AT Gas Sweep for Empty Tanks", "1996 AT Gas Sweep for Empty Tanks", F::GasSweepEmptyTank, false},
    {24, "Mass Balance Closure", "Mass Balance Closure", F::MassBalanceClosure, false},
    {25, "1978 CTG Vacuum Drying", "1978 CTG Vacuum Drying", F::VacuumDrying, true},
    {26, "1978 CTG Vacuum Scrub/Distill", "1978 CTG Vacuum Scrub/Distill", F::VacuumScrubDistill, true},
    {27, "1994 ACT Vacuum Scrub/Distill", "1994 ACT Vacuum Scrub/Distill", F::VacuumScrubDistill, true},
    {28, "1996 AT Vacuum Scrub/Distill", "1996 AT Vacuum Scrub/Distill", F::VacuumScrubDistill, false},
    {29, "MACT Purge", "MACT Purge", F::MactPurge, false},
    {30, "MACT Heat (2)", "MACT Heat (2)", F::MactHeat2, true},
    {31, "MACT Purge for Empty Vessel", "MACT Purge for Empty Vessel", F::MactPurgeEmptyVessel, false},
    {32, "MACT Heat(1)", "MACT Heat (1)", F::MactHeat1, true},
    {33, "MACT Heat(3)", "MACT Heat (3)", F::MactHeat3, true},
    {34, "MACT Vapor Displacement", "MACT Vapor Displacement", F::MactVaporDisplacement, true},
    {35, "MACT Depressurization (1)", "MACT Depressurization (1)", F::Depressurization1, true},
    {36, "MACT Depressurization (2)", "MACT Depressurization (2)", F::Depressurization2, true},
    {37, "MACT Depressurization (3)", "MACT Depressurization (3)", F::Depressurization3, true},
    {38, "MACT Vacuum Systems", "MACT Vacuum Systems", F::MactVacuumSystems, true},
    {39, "MACT Air Drying", "MACT Air Dry", F::MactAirDrying, true},
    {40, "MACT Gas Evolution", "MACT Gas Evolution", F::MactGasEvolution, true},
    {41, "EIIP Displacement for Above Surface Addition", "EIIP Displacement for Above Surface Addition",
     F::EiipDisplacementAboveSurface, false},
    {42, "EIIP Displacement for Subsurface Addition", "EIIP Displacement for Subsurface Addition",
     F::EiipDisplacementSubsurface, false},
    {43, "EIIP Gas Sweep for Empty Tanks", "EIIP Gas Sweep for Empty Tanks", F::EiipGasSweepEmptyTank, false},
    {44, "EIIP Gas Sweep for Filled Tanks", "EIIP Gas Sweep for Filled Tanks", F::EiipGasSweepFilledTank, false},
    {45, "EIIP Vacuum Operation", "EIIP Vacuum Operation", F::MactVacuumSystems, true},
    {46, "EIIP Gas Evolution", "EIIP Gas Evolution", F::MactGasEvolution, true},
    {47, "EIIP Depressurization", "EIIP Depressurization", F::Depressurization3, true},
    {48, "EIIP Heat", "EIIP Heat", F::MactHeat3, true},
}};

// Evaluated at compile time: the row at index 23, for instance, must carry code 24. The array
// length is fixed by kLastAirEmissionCode, so a forgotten row leaves a zero-filled last entry
// whose code 0 fails the test too.
constexpr bool tableInCodeOrder() {
  for (std::size_t i = 0; i < kMethods.size(); ++i)
    if (kMethods[i].code != static_cast<int>(i) + 1) return false;
  return true;
}
static_assert(tableInCodeOrder(), "the method table is indexed by code - 1");

}  // namespace

// Both ends count as valid, so 1 and 48 pass while 0 and 49 fail.
bool isAirEmissionCode(int code) { return code >= kFirstAirEmissionCode && code <= kLastAirEmissionCode; }

// Code 24 reads index 23. The fallback to index 0 keeps the reference valid for a bad code, but
// its `code` field then says 1, so a caller that must tell the two apart has to ask
// isAirEmissionCode.
const AirEmissionMethod& getAirEmissionMethod(int code) {
  return kMethods[isAirEmissionCode(code) ? static_cast<std::size_t>(code - 1) : 0];
}

// The range is tested here again because the lookup alone would name code 0 after the first row.
std::string getAirEmissionModelName(int code) {
  return isAirEmissionCode(code) ? getAirEmissionMethod(code).displayName : std::string();
}

// These are the codes of the Displacement family. The displacement methods 34, 41 and 42 belong to
// other families and answer false.
bool isDisplacementCode(int code) { return code == 1 || code == 8 || code == 16; }

// The run 25 to 28 takes in vacuum drying and the three scrub/distill methods. Code 28 is also a
// 1996 AT code, so it gets both a leak rate and a correction factor.
bool isVacuumCode(int code) {
  return code == 6 || code == 13 || code == 21 || (code >= 25 && code <= 28) || code == 38 || code == 45;
}

// Code 28 lies apart from the run because the scrub/distill methods are numbered after the mass
// balance closure, 24.
bool isAt1996Code(int code) { return (code >= 16 && code <= 23) || code == 28; }

// Tests the same codes as isEvacuationCode without calling it, so a change to one does not reach
// the other.
bool isGivenCompositionCode(int code) { return code == 2 || code == 9 || code == 17; }

bool isLiquidDisplacementCode(int code) { return isDisplacementCode(code) || code == 34; }

// Code 25 is a vacuum code as well, so the two groups overlap.
bool isDryingCode(int code) { return code == 7 || code == 14 || code == 22 || code == 25 || code == 39; }

// The EIIP gas sweeps 43 and 44 fall to the default and answer false.
bool isSweepOrPurgeCode(int code) {
  switch (code) {
    case 3: case 10: case 15: case 18: case 23: case 29: case 31:
      return true;
    default:
      return false;
  }
}

bool isEvacuationCode(int code) { return code == 2 || code == 9 || code == 17; }

// Code 47 shares its family with 37 but lies outside this range.
bool isDepressurizationCode(int code) { return code >= 35 && code <= 37; }

// The gaps 4, 6, 7 and 13 end in the default like 0 or a negative code, so "IDEAL" does not tell
// an unknown code from an ideal mixture.
std::string getActivityModelKeyword(int code) {
  switch (code) {
    case 1: return "WILSON";
    case 2: return "NRTL";
    case 3: return "B-PITZER";
    case 5: return "ELECNRTL";
    case 8: return "UNIFAC";
    case 9: return "UNIF-LBY";
    case 10: return "UNIF-DMD";
    case 11: return "UNIQUAC";
    case 12: return "VANLAAR";
    case 14: return "WILS-VOL";
    case 15: return "PITZER";
    default: return "IDEAL";
  }
}

}  // namespace bw
