#pragma once
// StepFixture's step 7 "Coupling" (1.0) with what its scheduling, output and yield passes
// need:
//   key input A (30001) and key output B (30002) of ReactionDataFixtures, whose reaction
//   sets 1 (A -> B), 2 (A -> C, then 2 A -> B) and 4 (C -> B, then A -> C) are in the
//   materials database; the components A (60.05 kg/kmol), B (78.11) and C (60.05) are
//   in-memory liquids of 10 kmol/m3 (ReactionDataFixtures' flatComponent), beside the
//   standard in-memory components;
//   output units of set 2: pressure "bar", temperature "C", particle size "micron";
//   a two-vessel step: of pool 200; GB-150 (150), a
//   "Generic - Batch" unit of 1 m3 filled to 0.5 at most, for the units that are sized;
//   CF-140 (140), a continuous filter;
//   calendar 5 of ProjectTableFixtures (weekdays 08:00-16:00, 2024-03-06 off) in the project;
//   the step's run controller, a BATCH run.
// Helpers give an operation its units for a batch, record its uses and file its streams.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "support/MaterialTestData.h"
#include "support/StepFixture.h"

namespace bw::test {

class StepOutputFixture : public StepFixture {
 public:
  static constexpr long kA = 30001;
  static constexpr long kB = 30002;
  static constexpr long kC = 30003;
  static constexpr long kGenericUnit = 150;
  static constexpr long kContinuousFilter = 140;
  static constexpr long kCalendar = 5;

  // stepSql as for StepFixture (after the key components are set).
  explicit StepOutputFixture(const std::string& stepSql = "");
  ~StepOutputFixture();

  std::string materialsPath() const { return databasePath(dblayout::kMaterialsDatabase); }
  // Builds the step (StepFixture::build) and points it at the run controller.
  void buildStep();
  // The operation's unit of that id (the pool's first unit for a pool), reset for the run
  // when it is new to the step, chosen for the batch.
  EquipmentUnit* take(Operation& operation, long equipmentOrPoolID, int batch = 1, const std::string& kind = "Batch");
  // One use of the unit by the operation from t0 to t1 (s), holding `atEnd` at its end (the
  // contents at its start when null).
  void use(EquipmentUnit* unit, IOperation* operation, double t0, double t1, const Contents* atEnd = nullptr,
           int batch = 1);
  // A stream of the operation over [t0, t1] s carrying the kmol of each component in
  // LIQUID1 (and `vapor` kmol of A in VAPOR), filed with the step; `to` null sends it out.
  Stream* addStream(Operation* operation, const std::string& type, const std::vector<std::pair<long, double>>& kmol,
                    EquipmentUnit* to = nullptr, int batch = 1, double t0 = 0, double t1 = 3600, double vapor = 0);
  // A stream of the operation through a continuous unit over [t0, t1] s, recorded by the unit.
  void flow(EquipmentUnit* unit, Operation* operation, double t0, double t1, int batch = 1);
  // Liquid contents of the components (kmol), held by the unit.
  static Contents liquid(const std::vector<std::pair<long, double>>& kmol, EquipmentUnit* unit = nullptr);

  Simulation simulation;
  ComponentLibrary components{true};
};

}  // namespace bw::test
