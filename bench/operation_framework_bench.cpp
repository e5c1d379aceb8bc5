// Costs of an operation's parameter reading and equipment lookup on warm files:
// - readFieldValue against a bare re-query of the stored query it runs (bound: at most 1.5x);
// - getEquipmentUnits of a unit the step already holds, by an operation that does not hold
//   it yet, against a bare re-query of the equipment row query (bound: at most 2x).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "BenchProject.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/FieldDataSet.h"
#include "database/FieldRowColumns.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FieldReaders.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/NeighbourFakes.h"
#include "support/TestEquipmentUnit.h"

namespace {

using namespace bw;

// The stored query of the field set, bound by hand: what every reader costs at least.
class BareFieldRows : public dao::Recordset, public FieldRowColumns {
 public:
  using dao::Recordset::Recordset;
  long m_PGroupID = 0, m_PFieldTypeID = 0;
  std::string GetDefaultSQL() const override { return "[QryTblFieldDataForGroupIDFieldTypeID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    bindFieldColumns(fx);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "PGroupID", m_PGroupID);
    DFX_Long(fx, "PFieldTypeID", m_PFieldTypeID);
  }
};

void BM_BareFieldRequery(benchmark::State& state) {
  bench::Project project(bench::kParameterStoreRows);
  BareFieldRows set(CDBConnectionMngr::Instance()->GetStepDB(1));
  set.m_PGroupID = 1;
  set.m_PFieldTypeID = 100060;
  set.Open(dao::OpenType::Snapshot);
  long group = 0;
  for (auto _ : state) {
    group = group % 1000 + 1;
    set.m_PGroupID = group;
    set.m_PFieldTypeID = 100060 + group % 8;
    set.Requery();
    benchmark::DoNotOptimize(set.m_DoubleValue);
  }
}
BENCHMARK(BM_BareFieldRequery);

void BM_ReadFieldValue(benchmark::State& state) {
  bench::Project project(bench::kParameterStoreRows);
  CFieldDataSet* set = CFieldDataSet::Instance();
  double value = 0;
  readFieldValue(100060, &value, set, 1, 1);
  long group = 0;
  for (auto _ : state) {
    group = group % 1000 + 1;
    readFieldValue(100060 + group % 8, &value, set, 1, group);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ReadFieldValue);

// An equipment database of one reactor beside the step.
struct Plant {
  Plant() {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    const std::string path = folder.path + "/" + dblayout::kEquipmentDatabase;
    tools::buildDatabase(path, {tools::readSqlScript(schemas + "equipment.sql"),
                                {"plant", "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) "
                                          "VALUES (1, 'Vessel - Reactor', 'Batch');"
                                          "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, "
                                          "VNTag, Pool) VALUES (101, 1, 1, 'R-101', 0);"}});
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder.path);
  }
  bench::Folder folder;
};

void BM_ActualEquipmentRequery(benchmark::State& state) {
  bench::Project project(bench::kParameterStoreRows);
  Plant plant;
  CActualEquipmentUnitSet set;
  if (!set.OpenSet(101)) state.SkipWithError("open failed");
  for (auto _ : state) {
    set.Requery();
    benchmark::DoNotOptimize(set.m_ActualEquipmentID);
  }
}
BENCHMARK(BM_ActualEquipmentRequery);

void BM_GetEquipmentUnitsHeldByStep(benchmark::State& state) {
  bench::Project project(bench::kParameterStoreRows);
  Plant plant;
  test::FakeFacility facility;
  test::FakeStep step(1);
  step.facility = &facility;
  test::FakeUnitProcedure unitProcedure(1, &step);
  std::unique_ptr<test::TestEquipmentUnit> unit = test::TestEquipmentUnit::read(101);
  if (!unit) state.SkipWithError("no unit");
  step.addEquipmentUnit(unit.get());
  facility.addEquipmentUnit(std::move(unit));
  // Each lookup is a fresh operation's first of the unit, which only the step can answer:
  // a second lookup would find the unit in the operation's own list.
  constexpr std::size_t kOperations = 1000;
  std::vector<std::unique_ptr<BatchOperation>> operations;
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == operations.size()) {
      state.PauseTiming();
      operations.clear();
      for (std::size_t i = 0; i < kOperations; ++i)
        operations.push_back(std::make_unique<BatchOperation>(5, "Charge", &unitProcedure));
      next = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(operations[next++]->getEquipmentUnits(101, "Batch").getCount());
  }
  if (step.getEquipmentUnitCount() != 1) state.SkipWithError("the step took the unit twice");
  operations.clear();
  CFieldDataSet::Destroy();
  CGroupDataSet::Destroy();
}
BENCHMARK(BM_GetEquipmentUnitsHeldByStep);

}  // namespace
