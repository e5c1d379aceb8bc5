/*
 * Builds the database rows, files and counts that production plan tests share. The constructor
 * adds a second step to the project of the wrapped RunStepFixture, then inserts the units and the
 * plan's header and options. A test next appends batches or writes a user sequence file, connects
 * and runs the plan. The remaining methods read back what the run left in the project directory
 * and the project database.
 */
#include "support/PlanFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/Simulation.h"
#include "support/DbFiles.h"

namespace bw::test {

PlanFixture::PlanFixture() {
  steps.addStep(kSecondStep);
  // Only 501 and 502 get a Capacity row, of 5 and 2 cubic metres; 503 and 504 have no property
  // rows here.
  steps.project.runSql(steps.project.databasePath(dblayout::kEquipmentDatabase),
                       "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) "
                       "VALUES (51, 'Buffer Tank', 'Batch', 'Volume'), (52, 'Vessel - Stirred Tank', 'Batch', 'Volume'), "
                       "(53, 'Inventory Location', 'Batch', NULL);\n"
                       "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
                       "(501, 51, 1, 'BT-501', 0), (502, 52, 1, 'SX-502', 0), (503, 52, 1, 'V-503', 0), "
                       "(504, 53, 1, 'STORE-504', 0);\n"
                       "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, PropertyName, ValueUOM, DoubleValue) "
                       "VALUES (501, 'Capacity', 'Cubic m', 5), (502, 'Capacity', 'Cubic m', 2);");
  runProjectSql(
      "INSERT INTO SimulationOption (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, "
      "MaxDesignIterations, AlgorithmOption, JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, "
      "UnderFlow, SimulationSummaryMessage, MaxCalculation, RangeTypeID, ResultsRounding) VALUES "
      "(1, 'PLAN', 0, 1, 0, 5, 'Literal SFC', 0, 0, 0, 0, 0, 0, 1, 1);\n"
      "INSERT INTO ProductionPlan (PlanID, PlanName, StartDateTime, OutputUOMSetID) VALUES "
      "(1, 'Campaign', '2024-01-08 06:00:00', NULL);\n"
      "INSERT INTO SharedExclusiveEquipment (EquipmentID, PlanID) VALUES (502, 1);");
}

// The UPDATE has no WHERE, so the "BATCH" row that a plan reads its algorithm from changes along
// with the "PLAN" row. The name is pasted between quotes and must hold no single quote.
void PlanFixture::setAlgorithm(const std::string& algorithm) const {
  runProjectSql("UPDATE SimulationOption SET AlgorithmOption = '" + algorithm + "';");
}

// Both extra texts are pasted straight after the fixed columns, so each must start with a comma
// and name as many items as the other. addBatch(2, true) inserts the values (1, 1, 2, 1, 1): plan,
// requirement, step, overlap and plant.
void PlanFixture::addBatch(long stepId, bool overlap, const std::string& columns, const std::string& values,
                           long planId) const {
  runProjectSql("INSERT INTO ProductionPlanDetail (PlanID, RequirementID, StepID, Overlap, PlantID" + columns +
                ") VALUES (" + std::to_string(planId) + ", 1, " + std::to_string(stepId) + ", " +
                (overlap ? "1" : "0") + ", 1" + values + ");");
}

void PlanFixture::writeUserSequence(const std::vector<UserSequenceRecord>& records, const std::string& planName,
                                    long planId) const {
  // Opening the file truncates it, so a second call replaces the earlier records and an empty list
  // leaves an empty file. The default arguments give Campaign_User_Sim_Def_1.TXT; binary mode
  // keeps the line ends as a bare newline on every platform.
  std::ofstream file(steps.project.projectDir() + planName + "_User_Sim_Def_" + std::to_string(planId) + ".TXT",
                     std::ios::binary);
  for (const UserSequenceRecord& r : records)
    file << r.ownBatch << ", " << r.simulatedBatch << ", " << r.stepId << ", " << r.simulatingStepId << ", "
         << r.ownUnitProcedureId << ", " << r.placementUnitProcedureId << ", " << r.operationId << ", op\n";
}

std::string PlanFixture::runFile(const std::string& kind, long id, const std::string& extension) const {
  return steps.project.projectDir() + Simulation::getRunFileBaseName(kind, id) + "." + extension;
}

int PlanFixture::outputsOf(const std::string& kind, long id) const {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(steps.project.projectDir())) {
    const std::string name = entry.path().filename().string();
    // The dot closes the base name, so a file whose name merely begins with the same text is not
    // counted. Temporaries count whatever run they belong to.
    if (name.rfind(Simulation::getRunFileBaseName(kind, id) + ".", 0) == 0 || name.ends_with(".bwtmp")) ++count;
  }
  return count;
}

std::string PlanFixture::planSequenceText() const { return runFileText(runFile("plan", kPlan, "SEQ")); }

long PlanFixture::projectCount(const std::string& sql) const { return queryLong(projectPath(), sql); }

}  // namespace bw::test
