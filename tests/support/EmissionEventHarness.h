#pragma once
// One emission event on EmissionFixture's plant: a unit's last use by the scripted operation
// 61 in batch 1, from a start state to an end state, and a model set up on it from a record
// and calculated. Operation defaults given as SQL are read afresh.

#include <optional>
#include <string>

#include "emissions/AirEmissionModel.h"
#include "equipment/BatchEquipmentUnit.h"
#include "support/EmissionFixture.h"
#include "support/ProjectDefaults.h"
#include "support/ScriptedModelOperation.h"

namespace bw::test {

class EmissionEventHarness {
 public:
  // The unit's last use, from `start` to `end` (each at its own time and pressure).
  BatchEquipmentUnit* use(long unitID, const Contents& start, const Contents& end) {
    BatchEquipmentUnit* unit = fixture.vessel(unitID);
    EmissionFixture::recordUse(*unit, &op, 1, start, end);
    return unit;
  }
  void setDefaults(const std::string& sql) {
    fixture.runSql(fixture.projectPath(), sql);
    fresh.reset();
    fresh.emplace();
  }
  static AirEmissionRecord record(int code, long unitID) {
    AirEmissionRecord r;
    r.chosenUnitId = unitID;
    r.airEmissionModelID = code;
    return r;
  }
  // A model of the record set up on the unit and calculated.
  AirEmissionModel run(const AirEmissionRecord& r, BatchEquipmentUnit* unit) {
    AirEmissionModel model;
    model.setUp(&op, unit, r, 1);
    model.calculate(&op);
    return model;
  }

  EmissionFixture fixture;
  ScriptedModelOperation op{61, "Charge", &fixture.unitProcedure};
  std::optional<FreshDefaults> fresh{std::in_place};
};

}  // namespace bw::test
