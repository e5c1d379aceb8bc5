#pragma once
// Step 7 "Coupling" of the equipment project (EquipmentFixture), built as the step reader
// builds it, with scripted operations:
//   unit procedures 10 START, 11 "UP1", 12 "UP2"; UP2 Starts-After UP1 with 5 "min";
//   step chart START -> UP1 -> UP2 (end);
//   operation 1 "START" (each unit procedure's chart begins with its own START object);
//   reading order of the operations: START, 101, 102, 103, START, 104, 105, START;
//   UP1: START -> 101 "Charge" (600 s) -> 102 "Heat" (1200 s) -> 103 "Transfer" (300 s);
//   UP2: START -> 104 "Filter" (900 s) -> 105 "Dry" (1800 s);
//   text recipe: UP1, 101, 102, 103, UP2, 104, 105, all visible.
// Plant 1 "Main Plant" (the facility). Equipment membership: 101 R-101 named by operation
// 101's parameters; pool 200 (units 201, 202) named by operation 104's; 301 FD-301 a device
// of an emission-control path; flash device 103 sends its condensate to 501 INV-501; 401
// COL-401 belongs to nothing.

#include <memory>
#include <string>

#include "recipe/Facility.h"
#include "recipe/Step.h"
#include "support/EquipmentFixture.h"
#include "support/ScriptedOperation.h"

namespace bw::test {

class StepFixture : public EquipmentFixture {
 public:
  static constexpr long kStepId = 7;

  // stepSql runs on the step database after the fixture's rows (to vary the Step row, the
  // conditions or the text recipe).
  explicit StepFixture(const std::string& stepSql = "");
  ~StepFixture();

  // The Step row read into a new step, without chart (null when the row is missing).
  static std::unique_ptr<Step> readStep(long stepID = kStepId);
  // Reads the step and builds its unit procedures, scripted operations and charts, then
  // resets the tokens, evaluates both levels and reads the conditions.
  void build();
  // Every chart element's flags and the active lists back to the start; tokens given out.
  void prepareRun();
  // Evaluates every unit procedure's chart, then the step's.
  void evaluate(int batch = 1);

  std::unique_ptr<Facility> facility;
  std::unique_ptr<Step> step;
  UnitProcedure* start = nullptr;
  UnitProcedure* up1 = nullptr;
  UnitProcedure* up2 = nullptr;
  ScriptedOperation* charge = nullptr;
  ScriptedOperation* heat = nullptr;
  ScriptedOperation* transfer = nullptr;
  ScriptedOperation* filter = nullptr;
  ScriptedOperation* dry = nullptr;
  SfcElement* up1Element = nullptr;
  SfcElement* up2Element = nullptr;
};

}  // namespace bw::test
