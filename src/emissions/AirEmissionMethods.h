#pragma once
// The 48 air-emission estimation methods by their code (`airEmissionModelID`), as one table:
// the name the model stores when it runs (`modelName`), the display name the diagnostics,
// messages and results show, the method family that estimates, and whether the model keeps a
// name it already holds. The codes come from the guidance documents they follow: the 1978
// Control Techniques Guideline (CTG), the 1994 Alternative Control Techniques document (ACT),
// the 1996 Air Toxics guidance (AT), the pharmaceutical MACT rule (40 CFR 63 subpart GGG),
// the Emission Inventory Improvement Program (EIIP) and a mass-balance closure.

#include <string>

namespace bw {

enum class EmissionMethodFamily {
  Displacement,
  Evacuation,
  GasSweepFilledTank,
  Heat,
  GasEvolution,
  VacuumOperation,
  DryingWetSolids,
  GasSweepEmptyTank,
  MassBalanceClosure,
  VacuumDrying,
  VacuumScrubDistill,
  MactPurge,
  MactHeat2,
  MactPurgeEmptyVessel,
  MactHeat1,
  MactHeat3,
  MactVaporDisplacement,
  Depressurization1,
  Depressurization2,
  Depressurization3,
  MactVacuumSystems,
  MactAirDrying,
  MactGasEvolution,
  EiipDisplacementAboveSurface,
  EiipDisplacementSubsurface,
  EiipGasSweepEmptyTank,
  EiipGasSweepFilledTank,
};

struct AirEmissionMethod {
  int code;
  const char* modelName;    // what `calculate` stores in `modelName`
  const char* displayName;  // what getAirEmissionModelName answers
  EmissionMethodFamily family;
  bool keepsGivenName;      // `modelName` is set only while it is empty
};

inline constexpr int kFirstAirEmissionCode = 1;
inline constexpr int kLastAirEmissionCode = 48;

// The entry of a code 1..48; any other code runs as the first entry (the 1978 CTG
// displacement) under an empty display name.
const AirEmissionMethod& getAirEmissionMethod(int code);
bool isAirEmissionCode(int code);

// The display name of a code; empty outside 1..48.
std::string getAirEmissionModelName(int code);

// Code groups that steps other than the method test.
bool isDisplacementCode(int code);      // 1, 8, 16: the liquid basis may be the initial one
bool isVacuumCode(int code);            // 6, 13, 21, 25 to 28, 38, 45: air leaks in
bool isAt1996Code(int code);            // 16 to 23 and 28: the 1996 AT correction factor
bool isGivenCompositionCode(int code);  // 2, 9, 17: a given liquid composition replaces the liquid
inline constexpr int kMassBalanceClosureCode = 24;
// Code groups by which the per-operation models correct an event.
bool isLiquidDisplacementCode(int code);  // 1, 8, 16 and MACT 34: the event lasts the charge
bool isDryingCode(int code);              // 7, 14, 22, 25, 39: the event keeps its own end state
bool isSweepOrPurgeCode(int code);        // 3, 10, 15, 18, 23, 29, 31: a gas of the operation's
bool isEvacuationCode(int code);          // 2, 9, 17
bool isDepressurizationCode(int code);    // 35, 36, 37

// The keyword of an activity-coefficient model code: 1 "WILSON", 2 "NRTL", 3 "B-PITZER",
// 5 "ELECNRTL", 8 "UNIFAC", 9 "UNIF-LBY", 10 "UNIF-DMD", 11 "UNIQUAC", 12 "VANLAAR",
// 14 "WILS-VOL", 15 "PITZER"; every other code "IDEAL".
std::string getActivityModelKeyword(int code);

}  // namespace bw
