// A vessel split over three transfers, one of them through an in-line filter, by the
// transfer sub-model (bound: 1 ms). The transfers are read once from a step database and
// an equipment database; the vessel holds 20 kmol of the tests' constant-property liquid
// (100 kg/kmol, 8 kmol/m3) with 2 kmol of a solid copy of it, held in memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BuildPaths.h"
#include "BenchProject.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "submodels/material/SubModelTransfer.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace {

using namespace bw;

constexpr long kSolidID = 11702;

// Operation 5's transfers: 30 percent each to V-102, V-103 (through the filter F-105, which
// keeps all the solid with 20 percent moisture) and V-104, each over 10 min.
const char* const kStepRows = R"sql(
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (1, 5, 200009, 300001, 1), (2, 5, 200009, 300002, 2), (3, 5, 200009, 300003, 3);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (1, 1, 100004, 30, NULL, 'Percent', NULL), (1, 1, 100069, NULL, 102, NULL, NULL), (1, 1, 100068, 10, NULL, 'min', NULL),
  (2, 1, 100004, 30, NULL, 'Percent', NULL), (2, 1, 100069, NULL, 103, NULL, NULL), (2, 1, 100068, 10, NULL, 'min', NULL),
  (2, 1, 100134, NULL, 105, NULL, NULL), (2, 1, 100049, 100, NULL, NULL, NULL), (2, 1, 100048, 20, NULL, NULL, NULL),
  (3, 1, 100004, 30, NULL, 'Percent', NULL), (3, 1, 100069, NULL, 104, NULL, NULL), (3, 1, 100068, 10, NULL, 'min', NULL);
)sql";

const char* const kPlantRows = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (1, 'Vessel - Reactor', 'Batch'), (2, 'Vessel - Receiver', 'Batch'), (3, 'Filter - Inline', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (101, 1, 1, 'R-101', 0), (102, 2, 1, 'V-102', 0), (103, 2, 1, 'V-103', 0), (104, 2, 1, 'V-104', 0),
  (105, 3, 1, 'F-105', 0);
)sql";

struct Plant {
  Plant() {
    const std::string schemas = std::string(BW_SOURCE_DIR) + "/db/schema/";
    tools::buildDatabase(folder.path + "/" + dblayout::kEquipmentDatabase,
                         {tools::readSqlScript(schemas + "equipment.sql"), {"plant", kPlantRows}});
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(folder.path);
  }
  bench::Folder folder;
};

void BM_TransferOfOneVesselOverThreeTransfers(benchmark::State& state) {
  test::ComponentLibrary library;
  library.add(test::constantCpLiquidData());
  PureComponentData solid = test::constantCpLiquidData();
  solid.materialID = solid.constantsMaterialID = kSolidID;
  solid.name = "Test Solid";
  solid.phase = "Solid";
  solid.solidDensity = test::siBlock({20.0}, 1e35, 1e35);
  library.add(solid);

  bench::Project project(kStepRows);
  Plant plant;
  test::FakeFacility facility;
  test::FakeStep step(1);
  step.facility = &facility;
  test::FakeUnitProcedure unitProcedure(1, &step);
  BatchOperation operation(5, "Transfer", &unitProcedure);

  Array<TransferSpec> transfers;
  for (long group : {1, 2, 3}) {
    TransferSpec transfer(&operation, 1, group);
    refreshTransferSpecContents(&transfer);
    transfers.add(transfer);
  }
  if (!transfers[1].getFirstUnit100134()) state.SkipWithError("no filter read");
  Contents vessel;
  vessel.setTemperature(300.0);
  vessel.addComponentToPhase(LIQUID1, PureComponent(test::kConstantCpLiquidID), 20.0);
  vessel.addComponentToPhase(SOLID, PureComponent(kSolidID), 2.0);
  vessel.setEquipmentUnit(operation.getEquipmentUnits(101, "Batch").getCurrentUnit());

  {
    // Each transfer takes 30 percent: a tenth stays behind.
    SubModelTransfer check;
    check.setContents(vessel);
    check.setTransfers(transfers);
    check.run();
    const double left = (*check.getContentsStates())[1].getMoles();
    if (left < 2.2 - 1e-9 || left > 2.2 + 1e-9) state.SkipWithError("the transfers did not move their amounts");
  }
  for (auto _ : state) {
    SubModelTransfer model;
    model.setOperation(&operation);
    model.setContents(vessel);
    model.setTransfers(transfers);
    model.run();
    benchmark::DoNotOptimize((*model.getContentsStates())[1].getMoles());
  }
  transfers.clear();
  CGroupDataSet::Destroy();
}
BENCHMARK(BM_TransferOfOneVesselOverThreeTransfers)->Unit(benchmark::kMicrosecond);

}  // namespace
