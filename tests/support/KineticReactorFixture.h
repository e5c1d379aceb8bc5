#pragma once
// ReactFixture with what the kinetic reactor's flowsheet file is written from:
//   Equipment: the heat-transfer vessels and devices of HeatTransferVessels.h (J-CONV 3021
//     as the heating jacket, C-COIL 3024 as the cooling coil), and
//     3101 R-101  "Capacity" 2 m3 only, "Bottom Dish" "hemispherical";
//     3102 R-102  "Capacity" 2 m3, "Internal Diameter" 1 m, "Bottom Dish" "Torispherical";
//     3103 E-101  a condenser with "Surface Area" 4 m2;  3104 E-102  one without an area.
//   Media: steam (30003, condensing), cooling water (30001), as the services row gives them.
//   Reaction sets, besides set 6 "Adsorption" (LHHW, two terms, no reference temperature):
//     21 "Kinetic power law" ("Power Law"): reaction 210, A + 0.5 B -> C, pre-exponential
//       constant 120000, temperature exponent 0.5, activation energy 50000 J/mole, basis
//       "Molarity", heat -20000 J/mole, reference temperature 60 C; kinetic exponents 1, 0.5
//       and 0;
//     22 "Kinetic adsorption" ("LHHW"): reaction 220, A -> C with one adsorption term:
//       power 2, constants (0.1, 0.2, 0.3, 0.4), driving-force coefficients 1 to 8 (A1, A2,
//       B1, B2, ...), exponents 1 and 0.5 (term 1), 2 and 0 (term 2), concentration exponents
//       0.7 (A) and 0.3 (C), basis "Mole-Frac", heat -10000 J/mole, reference 50 C.
//   The dynamic simulator's driver, recording, with A, B, C and E of the shortcut sets
//   registered under their names, and a fixed local time (Thu March 05, 2026 at 02:07:09 PM).

#include <string>

#include "external/dynamic/DravenorInputFile.h"
#include "external/dynamic/KineticReactorInputs.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"
#include "properties/Reaction.h"
#include "support/FixedLocalTime.h"
#include "support/HostDoubles.h"
#include "support/ReactFixture.h"
#include "support/RecordingZendrixApp.h"

namespace bw::test {

inline constexpr long kKineticReactor = 3101;
inline constexpr long kKineticReactorWithDiameter = 3102;
inline constexpr long kCondenserWithArea = 3103;
inline constexpr long kCondenserWithoutArea = 3104;
inline constexpr long kHeatingJacket = 3021;
inline constexpr long kCoolingCoil = 3024;
inline constexpr long kSteam = 30003;
inline constexpr long kCoolingWater = 30001;
inline constexpr long kPowerLawSet = 21;
inline constexpr long kAdsorptionSet = 6;
inline constexpr long kOneTermAdsorptionSet = 22;

// A model that only collects what the writer adds.
class FlowsheetModel : public Model {
 public:
  int runCalculation() override { return 0; }
};

class KineticReactorFixture : public ReactFixture {
 public:
  KineticReactorFixture();
  ~KineticReactorFixture();

  // The reactions of a data set with the set's kinetic type.
  static Array<Reaction> kineticReactions(long dataSetID, const std::string& type);
  // A facility unit of the equipment database.
  EquipmentUnit* unit(long equipmentID) { return addFacilityUnit(equipmentID); }
  // A feed of `kmol` of a component in LIQUID1 at 298.15 K, charged over [start, end] s
  // into the unit.
  static Stream feed(long componentID, double kmol, double start, double end, IEquipmentUnit* into);

  // The header of run "_7-1-<operation>" in the project directory; the inputs name its files.
  void writeHeader(KineticReactorInputs& inputs, long operation = 1);
  // The text with the project directory shown as "<project>/".
  std::string comparable(std::string text) const;

  RecordingZendrixApp driver;
  ScopedZendrixApp usesDriver{&driver};
  MessageCapture messages;

 private:
  FixedLocalTime clock_;
};

}  // namespace bw::test
