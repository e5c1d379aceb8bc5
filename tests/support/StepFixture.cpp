/*
 * Writes a small two-procedure recipe to the step database and turns it into a live step with
 * scripted operations. The constructor only prepares the databases and the facility; a test calls
 * build() to read the step, create its charts, connect them and evaluate them once. The step owns
 * what build() creates, while the fixture keeps plain pointers to the parts tests use most. To run
 * again, call prepareRun() before evaluate().
 */
#include "support/StepFixture.h"

#include "database/EmissionControlSets.h"
#include "database/StepSet.h"

namespace bw::test {

namespace {

// The two field rows link operations to equipment: 101 names unit 101 and 104 names pool 200.
const char* const kStepRows = R"sql(
INSERT INTO Step (StepID, StepName, StepVersionName, Description, KeyInputIntermediateID, KeyOutputIntermediateID,
                  ScaleFactor, BatchSize, AverageBatchTime, ActivityCoefficientModel)
VALUES (7, 'Coupling', '1.0', 'Two unit procedures', -1, -1, 2.5, 4.0, 3600, 3);
INSERT INTO UnitProcedure (UnitProcedureID, StepID, UnitProcedureName, UPSequenceNumber) VALUES
  (10, 7, 'START', 0), (11, 7, 'UP1', 1), (12, 7, 'UP2', 2);
INSERT INTO UnitProcedureConditionalLogicParameter
  (StepID, CurrentUnitProcedureID, ConditionalLogic, UnitProcedureParameterID, Delay, DelayUOM)
VALUES (7, 12, 'Starts-After', 11, 5, 'min');
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, UPNumber, OPNumber) VALUES
  (7, 1, 11, 'Unit Procedure', 'UP1', 1, 0),
  (7, 2, 101, 'Operation', 'Charge', 1, 1),
  (7, 3, 102, 'Operation', 'Heat', 1, 2),
  (7, 4, 103, 'Operation', 'Transfer', 1, 3),
  (7, 5, 12, 'Unit Procedure', 'UP2', 2, 0),
  (7, 6, 104, 'Operation', 'Filter', 2, 1),
  (7, 7, 105, 'Operation', 'Dry', 2, 2);
INSERT INTO ActivityCoefficient (StepID, MaterialID, ActivityCoefficient) VALUES (7, 40, 1.5), (7, 41, 0.8);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1, 101, 200001, -1, 1), (2, 104, 200001, -1, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES
  (1, 1, 0, 100094, 101), (2, 2, 0, 100094, 200);
)sql";

const char* const kProjectRows = R"sql(
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES (1, 301, 1);
INSERT INTO TblECDFlashDetail (EquipmentID, CondensateDestinationID) VALUES (103, 501);
)sql";

const char* const kPlantRows = "INSERT INTO Plant (PlantID, PlantName, CalendarID) VALUES (1, 'Main Plant', 0);";

void destroySharedSets() {
  CECPEquipment::Destroy();
  CECPDeviceFlashDetail::Destroy();
}

}  // namespace

// The shared sets are dropped before any test reads them, so they load from this fixture's rows
// and not from an earlier test's.
StepFixture::StepFixture(const std::string& stepSql) : EquipmentFixture(kProjectRows) {
  destroySharedSets();
  runSql(equipmentPath(), kPlantRows);
  addStep(kStepId, std::string(kStepRows) + stepSql);
  facility = std::make_unique<Facility>(1, "Main Plant");
}

StepFixture::~StepFixture() {
  // The step goes first because it holds a plain pointer to the facility.
  step.reset();
  facility.reset();
  destroySharedSets();
}

std::unique_ptr<Step> StepFixture::readStep(long stepID) {
  CStepSet row;
  std::unique_ptr<Step> result;
  if (row.OpenSet(static_cast<unsigned long>(stepID))) result = std::make_unique<Step>(row);
  row.CloseSet();
  return result;
}

void StepFixture::build() {
  step = readStep();
  // With no Step row, step stays null, and on a first build so do the pointers to its parts. Tests
  // that remove the row must check step before using them.
  if (!step) return;
  Step& s = *step;
  s.setFacility(facility.get());
  start = addUnitProcedure(s, 10, "START");
  up1 = addUnitProcedure(s, 11, "UP1");
  up2 = addUnitProcedure(s, 12, "UP2");

  SfcElement* startElement = addUnitProcedureElement(s, start);
  up1Element = addUnitProcedureElement(s, up1);
  up2Element = addUnitProcedureElement(s, up2);
  connectInSeries(s, {startElement, up1Element, up2Element}, true);

  // Reading order: each unit procedure's START operation, then its operations.
  auto chartOf = [&](UnitProcedure* up, std::vector<std::pair<long, std::pair<const char*, double>>> steps) {
    std::vector<ScriptedOperation*> made{addScriptedOperation(s, *up, 1, "START", 0)};
    for (const auto& [id, labelAndDuration] : steps) {
      made.push_back(addScriptedOperation(s, *up, id, labelAndDuration.first, labelAndDuration.second));
    }
    std::vector<SfcElement*> elements;
    for (ScriptedOperation* operation : made) elements.push_back(addOperationElement(s, *up, operation));
    connectInSeries(s, elements);
    return made;
  };
  const auto first = chartOf(up1, {{101, {"Charge", 600}}, {102, {"Heat", 1200}}, {103, {"Transfer", 300}}});
  charge = first[1];
  heat = first[2];
  transfer = first[3];
  const auto second = chartOf(up2, {{104, {"Filter", 900}}, {105, {"Dry", 1800}}});
  filter = second[1];
  dry = second[2];
  // The START procedure's chart comes last, which puts its own START operation at the end of the
  // reading order.
  chartOf(start, {});

  // Conditions are read once all procedures exist, since UP2's row refers to UP1 by id.
  for (int i = 0; i < s.getUnitProcedureCount(); ++i) s.getUnitProcedure(i)->readConditionalLogic();
  prepareRun();
  evaluate();
}

// Needs a built step, as evaluate() does; neither checks for null.
void StepFixture::prepareRun() {
  step->resetElementFlags();
  step->resetActiveLists();
  step->resetTransitionTokens();
}

void StepFixture::evaluate(int batch) {
  // Operation charts are evaluated before the step chart, so the step level sees what the
  // procedures reached in this pass. The scripted durations add up to 2100 s for UP1 (600 + 1200 +
  // 300) and 2700 s for UP2 (900 + 1800).
  for (int i = 0; i < step->getUnitProcedureCount(); ++i) step->getUnitProcedure(i)->evaluateOperationSequence(batch);
  step->chart().evaluate(batch);
}

}  // namespace bw::test
