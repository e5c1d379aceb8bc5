/*
 * Extends the run fixture's step with parameter rows, a vessel and a key output, so that scaling
 * and design can be tested on known numbers. The constructor writes the rows and then scripts
 * operation A to match them. prepareDesign puts the step in the state a finished run would leave,
 * and offerDesignFacility adds a facility for a design to choose from. The remaining methods read
 * values back from the step database as text.
 */
#include "support/ScaleUpFixture.h"

#include "database/DatabaseLocator.h"
#include "support/DbFiles.h"
#include "support/EquipmentFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {

ScaleUpFixture::ScaleUpFixture() {
  using R = RunStepFixture;
  // The operation ids are spliced into the SQL as text, so the group rows follow the constants of
  // RunStepFixture.
  const std::string a = std::to_string(R::kA), b = std::to_string(R::kB), c = std::to_string(R::kC),
                    d = std::to_string(R::kD);
  // OR IGNORE keeps an OperationField row that is already there. The run of five quotes opens an
  // SQL string and then escapes two quotes, so the stored text begins with two quotes and a colon.
  steps.runSql(
      "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (1, " + a + ", 200001), (2, " + b +
      ", 200001), (3, " + b + ", 200001), (4, " + b + ", 200001), (5, " + b + ", 200001), (6, " + c +
      ", 200001), (7, " + c + ", 200001), (9, " + d +
      ", 200001);\n"
      "INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM) VALUES "
      "(10, 1, 0, 100004, 80, NULL, 'kg'), (11, 1, 1, 100094, NULL, 601, NULL), (20, 2, 0, 100004, 3.14159, NULL, "
      "'kg'), "
      "(30, 3, 0, 100004, 10, NULL, 'percent'), (40, 4, 0, 100216, 5, NULL, 'bed volume'), "
      "(50, 5, 0, 100004, NULL, NULL, 'kg'), (60, 6, 0, 100004, 7, NULL, 'kg'), (61, 6, 1, 100165, 1, NULL, 'kg'), "
      "(70, 7, 0, 100273, 1, NULL, 'kg'), (71, 7, 1, 100273, 2, NULL, 'kg'), (72, 7, 2, 100273, 3, NULL, 'kg'), "
      "(90, 9, 0, 100141, 12.3456, -999999999, 'kg');\n"
      // The fixture's operations read every field above in a group type their type has nowhere else.
      "INSERT OR IGNORE INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken) VALUES "
      "(1, 200001, 100004, 'Meaning', '0: no amount'), (1, 200001, 100094, 'Meaning', '0: no vessel'), "
      "(1, 200001, 100216, 'Meaning', '0: no volume'), (1, 200001, 100165, 'Meaning', ''''': no basis'), "
      "(1, 200001, 100273, 'Meaning', '0: no amounts'), (1, 200001, 100141, 'Meaning', '0: no amount');\n");
  // The vessel goes into the equipment database, while field 11 in the step database refers to it
  // by its id, 601. Its usable volume is 2 x 0.5 = 1 m3.
  steps.project.runSql(
      steps.project.databasePath(dblayout::kEquipmentDatabase),
      "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) "
      "VALUES (52, 'Vessel - Stirred Tank', 'Batch', 'Volume');\n"
      "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
      "(601, 52, 1, 'R-601', 0);\n"
      "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, PropertyName, ValueUOM, DoubleValue) VALUES "
      "(601, 'Capacity', 'Cubic m', 2), (601, 'Maximum Fill Factor (0 - 1)', NULL, 0.5);");
  // The same component id is used in three places: the component library, the step's key output
  // and A's script. They have to agree for A's output to count as the step's.
  components.add(flatComponent(kShortcutA, "A", "Liquid1", 50.0));
  steps.runSql("UPDATE Step SET KeyOutputIntermediateID = " + std::to_string(kShortcutA) + ";");
  // This is a reference to the script held for operation 1001, so the assignments below change
  // that script itself. Group 1 holds the batch size field and the field naming vessel 601.
  OperationScript& a1 = ScriptedOperationType::script(R::kA);
  a1.batchSizeGroup = 1;
  a1.keyOutputID = kShortcutA;
  a1.units = {kVessel};
}

// Each call inserts its rows anew, so call it once per fixture.
void ScaleUpFixture::prepareDesign() const {
  // Field 10 drops from 80 to 50 to agree with the new BatchSize. The potential batch size follows
  // from the equipment row: 2 m3 x 0.5 / 0.01 m3 per kmol = 100 kmol. SimulationTime replaces the
  // NULL that marks a step not yet run.
  runSql(
      "UPDATE TblFieldData SET DoubleValue = 50 WHERE FieldID = 10;\n"
      "UPDATE Step SET BatchSize = 50, BatchSizeMW = 50, AverageBatchTime = 3000, AverageCycleTime = 600, "
      "PotentialBatchSize = 100, SimulationTime = 1;\n"
      "INSERT INTO StepEquipment (StepID, EquipmentID, ClassName, EquipmentType, SizeFactor, Capacity, "
      "MaxFillFactor) VALUES (1, 601, 'Vessel - Stirred Tank', 'Batch', 0.01, 2, 0.5);");
  // The options belong to the project database, where this row joins the "BATCH" row already
  // there.
  steps.project.runSql(
      steps.project.projectPath(),
      "INSERT INTO SimulationOption (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, "
      "MaxDesignIterations, AlgorithmOption, JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, "
      "UnderFlow, SimulationSummaryMessage, MaxCalculation, RangeTypeID, ResultsRounding) VALUES "
      "(1, 'DESIGN', 0, 1, 0, 5, 'Literal SFC', 0, 0, 0, 0, 0, 0, 1, 1);");
}

void ScaleUpFixture::offerDesignFacility(long facility) const {
  // 52 is the equipment class of R-601, inserted by the constructor; the offered vessels must
  // share it to stand in for that vessel.
  addDesignFacility(steps.project.databasePath(dblayout::kEquipmentDatabase), 52);
  setDesignSpecifications(stepPath(), kStep, facility, "Largest vessels first");
  // Changes A's script only, so the other operations keep their way of handling units.
  ScriptedOperationType::script(RunStepFixture::kA).holdUnits = true;
}

std::string ScaleUpFixture::value(long fieldID) const {
  // Field ids are unique across groups, so the id alone selects the row: 71 is sub-group 1 of
  // group 7.
  return queryText(stepPath(), "SELECT DoubleValue FROM TblFieldData WHERE FieldID = " + std::to_string(fieldID));
}

std::string ScaleUpFixture::stepColumn(const std::string& column) const {
  // `column` is pasted into the query as it is, so an SQL expression over the Step row works too.
  return queryText(stepPath(), "SELECT " + column + " FROM Step WHERE StepID = 1");
}

}  // namespace bw::test
