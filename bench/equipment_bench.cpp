// Costs of equipment units:
// - reading a unit with its class and 20 named properties from a warm equipment database
//   (bound: under 2 ms per unit);
// - a named-property lookup among 80 properties (bound: under 2 us).
#include <benchmark/benchmark.h>

#include <string>

#include "BuildPaths.h"
#include "BenchFolder.h"
#include "database/EquipmentDatabaseSets.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

using bench::Folder;

// One reactor with 20 properties among 200 units of 5 properties each.
const char* const kPlantSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (1, 'Vessel - Reactor', 'Batch');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, PressureUOM,
    MaximumDesignPressure, TemperatureUOM, MaximumDesignTemperature)
  SELECT i, 1, 1, 'R-' || i, 'bar', 6, 'C', 150 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue)
  SELECT 2 + i / 5, i % 5, 'Property ' || (i % 5), 'mm', i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue)
  SELECT 1, i, CASE WHEN i = 1 THEN 'Capacity' ELSE 'Property ' || i END, CASE WHEN i % 4 = 0 THEN NULL ELSE 'liter' END,
         CASE WHEN i % 4 = 0 THEN NULL ELSE i * 100 END, CASE WHEN i % 4 = 0 THEN 'text ' || i END FROM n;
)sql";

void BM_ReadUnitWithClassAndProperties(benchmark::State& state) {
  Folder folder;
  // The schema script comes first because the plant rows insert into the tables it creates.
  // Building happens before the loop, so its cost stays out of the timing.
  tools::buildDatabase(folder.path + "/" + dblayout::kEquipmentDatabase,
                       {tools::readSqlScript(std::string(BW_SOURCE_DIR) + "/db/schema/equipment.sql"),
                        {"plant", kPlantSql}});
  // OpenSet is given only a unit ID, so the directory has to be set here before the first read.
  CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder.path);
  double capacity = 0;
  for (auto _ : state) {
    CActualEquipmentUnitSet row;
    row.OpenSet(1);
    test::TestEquipmentUnit unit(&row);
    // The set is closed before getCapacity is called, so the unit must not rely on the row still
    // being open.
    row.CloseSet();
    capacity = unit.getCapacity();
    benchmark::DoNotOptimize(capacity);
  }
  // Unit 1 stores its Capacity as 1 * 100 = 100 liter, which is read back as 0.1 cubic metres. The
  // starting 0 fails this check if nothing was read.
  if (capacity != 0.1) state.SkipWithError("the unit was not read");
  // The manager is shared by the whole process, so it is dropped here, while the folder it points
  // to is still in scope.
  CDBConnectionMngr::Destroy();
}
// In this unit the 2 ms bound reads as 2000.
BENCHMARK(BM_ReadUnitWithClassAndProperties)->Unit(benchmark::kMicrosecond);

void BM_NumericPropertyAmong80(benchmark::State& state) {
  test::TestEquipmentUnit unit("Vessel - Reactor", "Batch");
  // Each value equals its number, so the result shows which property was found.
  for (int i = 1; i <= 80; ++i) unit.addNumeric("Named Property " + std::to_string(i), i);
  double value = 0;
  for (auto _ : state) {
    // This asks for the last property added, in capitals, so the lookup has to ignore case to find
    // it.
    value = unit.getNumericProperty("NAMED PROPERTY 80");
    benchmark::DoNotOptimize(value);
  }
  if (value != 80) state.SkipWithError("the property was not found");
}
BENCHMARK(BM_NumericPropertyAmong80)->Unit(benchmark::kNanosecond);

}  // namespace
