#pragma once
// A run's results database for the step's result writers: the batch-unit project
// (BatchUnitFixture) with step 7 "Coupling" (batch size 4 kmol at 25 kg/kmol, potential
// 6, minimum 1, yield 0.9, "PureComp"), a fresh copy of the results template as the run's
// results holder, and display unit set 5:
//   Time "min", Temperature "K", Pressure "pa", Mole "kmole", Volume "Cubic m", Mass "kg",
//   VolumeFlowRate "Cubic m/h", Density "kg/Cubic m", Viscosity "cp",
//   MassHeatCapacity "J/kg-K", Energy "KJ", Currency "USD", AirEmissionFlowRate "acfm",
//   StandardVolumetricFlowRate "SCMH", MoleFlowRate "kmole/h", ParticleSize "micron".
// The constant liquid (100 kg/kmol) costs 3 per kmol and has BOD 0.5 kg/kg. Given another
// connected project, the fixture adds the step, unit set and results database to that one.
// The run's shared sets are destroyed before and after.

#include <memory>
#include <string>

#include "engine/Simulation.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/BatchUnitFixture.h"

namespace bw::test {

class StepRowsFixture {
 public:
  static constexpr long kStepId = 7;

  // stepSql runs on the step database after the fixture's rows.
  explicit StepRowsFixture(const std::string& stepSql = "", ProjectFixture* other = nullptr);
  ~StepRowsFixture();
  StepRowsFixture(const StepRowsFixture&) = delete;
  StepRowsFixture& operator=(const StepRowsFixture&) = delete;

  // Commits what the run wrote so that other connections see it.
  void commit();
  std::string resultsPath() const { return results_; }
  std::string query(const std::string& sql) const { return queryText(results_, sql); }
  long count(const std::string& table) const { return queryLong(results_, "SELECT COUNT(*) FROM " + table); }

  // A stream of the constant liquid at 350 K flowing `kmolPerSecond` from start to end (s).
  static std::unique_ptr<Stream> liquidStream(const std::string& type, double start, double end, double kmolPerSecond);

  ProjectFixture& project() { return other_ ? *other_ : *units_; }

  Simulation simulation;
  std::unique_ptr<Step> step;

 private:
  static void destroySets();
  std::unique_ptr<BatchUnitFixture> units_;
  ProjectFixture* other_;
  TempDir dir_;
  std::string results_;
};

}  // namespace bw::test
