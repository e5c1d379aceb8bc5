/*
 * Sets up what a simulated operation needs and takes it down again. The constructor extends the
 * step and equipment databases, then creates and opens a results database, hands it to the holder
 * and opens the sequence file in memory. Tests then build operations and vessels from those rows
 * and read back the sequence text. The destructor undoes the set-up in an order that keeps the
 * results database open until its users are gone.
 */
#include "support/SimulateFixture.h"

#include "database/RLaborSummarySet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/ROperationDetailSet.h"
#include "database/RPackagingMaterialSummarySet.h"
#include "database/RPowerSummarySet.h"
#include "foundation/RunFiles.h"
#include "support/BatchUnitFixture.h"

namespace bw::test {

namespace {

// Operation 62's labour group has no 100045 row, which is how its operators stay not given. The
// three costs of 61 are subgroups 1 to 3 of one group, each a name (100179) and an amount
// (100180).
const char* const kSimulateStepSql = R"sql(
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel) VALUES
  (61, 1, 4, 41, 'Charge'), (62, 1, 4, 41, 'Charge'), (63, 1, 4, 41, 'Charge'), (64, 1, 77, 41, 'Fill');
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES
  (11, 61, 200070, 300001, 1), (12, 61, 200082, 300001, 1), (13, 61, 200094, 300001, 1),
  (14, 62, 200070, 300001, 1), (15, 63, 200037, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) VALUES
  (11, 1, 100157, NULL, 1, NULL, NULL), (11, 1, 100045, 2, NULL, NULL, NULL), (11, 1, 100006, 10, NULL, 'min', NULL),
  (12, 1, 100179, NULL, NULL, NULL, 'Filter cloth'), (12, 1, 100180, 10, NULL, 'USD', NULL),
  (12, 2, 100179, NULL, NULL, NULL, 'Nitrogen'), (12, 2, 100180, 20, NULL, 'USD', NULL),
  (12, 3, 100179, NULL, NULL, NULL, 'Disposal'), (12, 3, 100180, 30, NULL, 'USD', NULL),
  (13, 1, 100223, 2000, NULL, NULL, NULL),
  (14, 1, 100157, NULL, 1, NULL, NULL), (14, 1, 100006, 60, NULL, 'min', NULL),
  (15, 1, 100001, 10, NULL, 'min', NULL);
)sql";

const char* const kSimulateEquipmentSql = R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1101, 1, 1, 'V-1101', 0), (1102, 1, 1, 'V-1102', 0), (1103, 1, 1, 'V-1103', 0), (1104, 1, 1, 'V-1104', 0),
  (1105, 6, 1, 'COL-1105', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1101, 1, 'Capacity', 'Cubic m', 1, NULL), (1101, 2, 'Maximum Fill Factor (0 - 1)', NULL, 1.0, NULL),
  (1102, 1, 'Capacity', 'Cubic m', 1, NULL), (1102, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (1102, 3, 'Minimum Stirred Volume', 'Cubic m', 0.2, NULL),
  (1103, 1, 'Capacity', 'Cubic m', 0, NULL), (1103, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (1104, 1, 'Capacity', 'Cubic m', 10, NULL), (1104, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (1105, 1, 'Capacity', 'Cubic m', 1, NULL), (1105, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.36, NULL);
)sql";

}  // namespace

SimulateFixture::SimulateFixture() {
  runSql(stepPath(kStepId), kSimulateStepSql);
  runSql(equipmentPath(), kSimulateEquipmentSql);
  components.add(constantCpLiquidData());
  resultsPath = makeDatabase(resultsDir.file("results.db"), "results");
  results.Open(resultsPath);
  holder = std::make_unique<ScopedResultsDatabase>(&results);
  sequence = openRunFileInMemory(RunFile::SEQ);
}

SimulateFixture::~SimulateFixture() {
  closeRunFile(RunFile::SEQ);
  CROperationDetailSet::Destroy();
  CRLaborSummarySet::Destroy();
  CRMiscellaneousCostsSet::Destroy();
  CRPowerSummarySet::Destroy();
  CRPackagingMaterialSummarySet::Destroy();
  // The holder was given the address of results, so it goes before results is closed.
  holder.reset();
  results.Close();
}

BatchEquipmentUnit* SimulateFixture::addVessel(long id) {
  std::unique_ptr<BatchEquipmentUnit> unit = BatchUnitFixture::readUnit(id);
  // An id that yields no unit gives null and leaves the facility as it was. Otherwise the facility
  // takes ownership below, and the returned pointer is good only while it keeps the unit.
  if (!unit) return nullptr;
  unit->resetForRun(&simulation);
  BatchEquipmentUnit* raw = unit.get();
  facility.addEquipmentUnit(std::move(unit));
  return raw;
}

TestBatchOperation SimulateFixture::makeOperation(long id) {
  TestBatchOperation op(id, "Charge", &unitProcedure);
  op.setDisplayName("Charge", 1, 2);
  // The type has to agree with the Operation rows inserted above, where 64 is the one of type 77.
  op.setOperationTypeId(id == 64 ? 77 : 4);
  op.readCommonData();
  return op;
}

std::string SimulateFixture::sequenceText() const {
  const Utf16TextStream* out = getRunFile(RunFile::SEQ);
  // Gives an empty string when there is no sequence file or it holds under two bytes. The first
  // two bytes, the place of a UTF-16 byte order mark, are dropped before decoding, so the bytes FF
  // FE 41 00 give "A".
  if (!out || out->memoryBytes().size() < 2) return {};
  return utf16leToUtf8(out->memoryBytes().substr(2));
}

}  // namespace bw::test
