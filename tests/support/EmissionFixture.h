#pragma once
// SimulateFixture's step 7 and plant, made ready for air emissions:
//   R-101 (101) gains "Total Volume" 6 Cubic m (its "Capacity" stays 3000 liter).
//   COL-134 (1134): a packed column, class 134 "Column - Chromatography", "Capacity" 2.5 m3
//     and fill factor 0.8, so its capacity is 2 m3.
//   R-1 (1201): a reactor of 2 m3 with a short tag and a "Surface Area" of 2 m2 (R-101 has
//     an "Internal Diameter" of 1.5 m, which takes precedence over a surface area).
//   The solvents of constant vapour pressure below.
//   The solvent 11801 "Test Solvent": the constant-property liquid (100 kg/kmol, 8 kmol/m3)
//     with ln P = 23.53632 - 4562.545 / T (P in Pa, T in K): 2900 Pa at 293.15 K, 12300 Pa
//     at 323.15 K, 101325 Pa at 379.89 K. Its non-volatile partner is the test liquid 11701.
//   The solvent 11802 "Constant Solvent": the same liquid with 78 kg/kmol and a vapour
//     pressure of 3000 Pa at every temperature.
//   R-1 serves as the 2 m3 (70.625 ft3) vacuum vessel.
//   The run's AirEmission option is on; the air-emission diagnostics (ADG) and log (LOG)
//   files are written in memory.
// Units: K, Pa, kmol, s.

#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "support/SimulateFixture.h"

namespace bw::test {

inline constexpr long kSolventID = 11801;
inline constexpr long kConstantSolventID = 11802;
inline constexpr long kPackedColumnID = 1134;
inline constexpr long kShortTagReactorID = 1201;

PureComponentData solventData();
PureComponentData constantSolventData();

// Solvents whose vapour pressure is the same at every temperature (ln P = C1 alone), with
// the test liquid's other data (100 kg/kmol, 8 kmol/m3): 5000, 10000 and 20000 Pa.
inline constexpr long kSolvent5kPaID = 11805;
inline constexpr long kSolvent10kPaID = 11810;
inline constexpr long kSolvent20kPaID = 11820;
PureComponentData constantPressureSolventData(long id, double pressure);

class EmissionFixture : public SimulateFixture {
 public:
  EmissionFixture();
  ~EmissionFixture();

  // A batch unit of the equipment database, owned by the facility and reset for the run.
  BatchEquipmentUnit* vessel(long id) { return addVessel(id); }
  // The unit's last use in the batch, by the operation, from `start` to `end` (each taken at
  // its own time and pressure and moved into the unit); the unit holds `start` from then on.
  static void recordUse(BatchEquipmentUnit& unit, IOperation* operation, int batch, const Contents& start,
                        const Contents& end);
  // A liquid of `solvent` kmol of the solvent and `partner` kmol of the non-volatile test
  // liquid at temperature T and time t, under `air` kmol of air (21 % oxygen).
  static Contents liquid(double solvent, double partner, double temperature, double time, double air = 0.0);

  // A nitrogen sweep of `flow` m3/s at temperature T and pressure P.
  static Stream nitrogenSweep(double flow, double temperature, double pressure);

  // SQL that sets an operation default used as a switch: its unit text, without a value.
  static std::string switchSql(long defaultID, const std::string& text);
  // SQL that leaves no air leak rate given (default 214 at 0), so that the vacuum methods
  // estimate it from the vessel.
  static std::string estimatedLeakRateSql();

  // The diagnostics and log files as UTF-8 text.
  std::string diagnosticsText() const;
  std::string logText() const;
};

}  // namespace bw::test
