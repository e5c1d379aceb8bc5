/*
 * Fills the equipment and catalog databases with batch units and purchasable candidates, and gives
 * tests short ways to read a unit, make contents and record a use. The constructor drops the
 * cached run sets before it writes its rows, and the destructor drops them again, so one test's
 * sets don't carry over into the next. A test usually takes a unit through resetUnit, which reads
 * it and resets it against the test's own simulation, and then builds up its history with addUse.
 */
#include "support/BatchUnitFixture.h"

#include "database/EquipmentDatabaseSets.h"
#include "database/OperationDefaultsSet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "database/SimulationOptionSet.h"
#include "foundation/MaterialHelpers.h"
#include "support/ContentsTestSupport.h"

namespace bw::test {

namespace {

// The units differ in what they state: 701 and 702 hold 3 m3 at a fill factor of 0.75, so 2.25 m3
// usable, and only 702 adds a minimum stirred volume. 703 has a lining in place of a material of
// construction and gives no fill factor, and 854 has no properties at all, not even a capacity.
const char* const kBatchUnitEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (9, 'Vessel - Receiver', 'Batch'), (134, 'Column - Chromatography', 'Batch'), (51, 'Filter - Nutsche', 'Batch'),
  (135, 'Centrifuge - Multi-Drop', 'Batch'), (136, 'Inventory Location - Vapor', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, VNTag, Pool)
VALUES (701, 9, 1, 10, 20, 30, 'V-701', 0), (702, 9, 1, 10, 20, 30, 'V-702', 0), (703, 9, 1, 10, 20, 30, 'V-703', 0), (801, 134, 1, 10, 20, 30, 'COL-801', 0),
  (851, 51, 1, 10, 20, 30, 'FD-851', 0), (852, 135, 1, 10, 20, 30, 'MD-852', 0), (853, 2, 1, 10, 20, 30, 'AG-853', 0),
  (854, 136, 1, 10, 20, 30, 'INV-854', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (701, 1, 'Capacity', 'Cubic m', 3, NULL), (701, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.75, NULL),
  (701, 3, 'Material Of Construction', NULL, NULL, 'SS316'),
  (702, 1, 'Capacity', 'Cubic m', 3, NULL), (702, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.75, NULL),
  (702, 3, 'Material Of Construction', NULL, NULL, 'SS316'), (702, 4, 'Minimum Stirred Volume', 'Cubic m', 0.5, NULL),
  (703, 1, 'Capacity', 'Cubic m', 3, NULL), (703, 2, 'Lining Thickness', 'mm', 3, NULL),
  (703, 3, 'Lining Material', NULL, NULL, 'Glass'),
  (801, 1, 'Capacity', 'Cubic m', 2.5, NULL), (801, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL),
  (851, 1, 'Capacity', 'Cubic m', 10, NULL), (852, 1, 'Capacity', 'Cubic m', 10, NULL),
  (853, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

// Candidate 2001 gives its capacity in liters, so 5000 compares with the others only after
// conversion to 5 m3. 2002 and 2003 tie at 2 m3 in the same material, and 2005 has no capacity. At
// a fill factor of 0.4 the columns 2006 and 2007 offer 0.8 and 1.2 m3.
const char* const kCatalogSql = R"sql(
INSERT INTO CatalogEquipment (CatalogEquipmentID, EquipmentClassID, CatalogEquipmentName, Manufacturer, SerialNumber,
    ModelNumber) VALUES
  (2001, 9, 'Receiver 5 m3', 'Vendor C', 'S-5', 'R-5'), (2002, 9, 'Receiver 2 m3', 'Vendor C', 'S-2', 'R-2'),
  (2003, 9, 'Receiver 2 m3 (b)', 'Vendor D', 'S-2b', 'R-2b'), (2004, 9, 'Glass-lined 10 m3', 'Vendor E', 'S-10', 'G-10'),
  (2005, 9, 'Receiver, size unknown', 'Vendor F', NULL, NULL), (2006, 134, 'Column 2 m3', 'Vendor G', 'S-C2', 'C-2'),
  (2007, 134, 'Column 3 m3', 'Vendor G', 'S-C3', 'C-3');
INSERT INTO CatalogEquipmentProperty (CatalogEquipmentID, EquipmentPropertyID, PropertyName, DoubleValue, ValueUOM,
    TextValue) VALUES
  (2001, 1, 'Capacity', 5000, 'liter', NULL), (2001, 2, 'Material Of Construction', NULL, NULL, 'SS316'),
  (2002, 1, 'Capacity', 2, 'Cubic m', NULL), (2002, 2, 'Material Of Construction', NULL, NULL, 'SS316'),
  (2003, 1, 'Capacity', 2, 'Cubic m', NULL), (2003, 2, 'Material Of Construction', NULL, NULL, 'SS316'),
  (2004, 1, 'Capacity', 10, 'Cubic m', NULL), (2004, 2, 'Lining Thickness', 4, 'mm', NULL),
  (2004, 3, 'Lining Material', NULL, NULL, 'Glass'), (2004, 4, 'Maximum Fill Factor (0 - 1)', 0.8, NULL, NULL),
  (2005, 1, 'Material Of Construction', NULL, NULL, 'SS316'),
  (2006, 1, 'Capacity', 2, 'Cubic m', NULL), (2006, 2, 'Maximum Fill Factor (0 - 1)', 0.4, NULL, NULL),
  (2007, 1, 'Capacity', 3, 'Cubic m', NULL), (2007, 2, 'Maximum Fill Factor (0 - 1)', 0.4, NULL, NULL);
)sql";

}  // namespace

void BatchUnitFixture::destroyRunSets() {
  COperationDefaultsSet::Destroy();
  CSimulationOptionSet::Destroy();
  CREquipmentScheduleSet::Destroy();
  CREquipmentContentsSet::Destroy();
  CREqContentsDetailSet::Destroy();
}

// The body runs before the base destructor, so the sets are gone before EquipmentFixture is torn
// down.
BatchUnitFixture::~BatchUnitFixture() { destroyRunSets(); }

BatchUnitFixture::BatchUnitFixture(const std::string& projectSql) : EquipmentFixture(projectSql) {
  destroyRunSets();
  runSql(equipmentPath(), kBatchUnitEquipmentSql);
  runSql(catalogPath(), kCatalogSql);
  components.add(constantCpLiquidData());
}

// Returns null when the query fails or finds no row, so callers must check before use. The unit is
// built while the row is still open, and the set is closed on either path.
std::unique_ptr<BatchEquipmentUnit> BatchUnitFixture::readUnit(long id, int addAssociated) {
  CActualEquipmentUnitSet row;
  std::unique_ptr<BatchEquipmentUnit> unit;
  if (row.OpenSet(id) && !row.IsEOF()) unit = std::make_unique<BatchEquipmentUnit>(&row, addAssociated);
  row.CloseSet();
  return unit;
}

// Here t is the time of the contents, not a temperature. The amount is 8.0 per m3, so 0.5 m3 gives
// 4.0.
Contents BatchUnitFixture::liquid(double m3, double t) {
  Contents c = makeContents({{LIQUID1, kConstantCpLiquidID, 8.0 * m3}});
  c.setTime(t);
  return c;
}

Contents BatchUnitFixture::air(double t) {
  Contents c(createAir());
  c.setMoles(0.04);
  c.setTime(t);
  return c;
}

// The simulation points at the test's own step member, which it does not own.
BatchUnitTest::BatchUnitTest(const std::string& projectSql) : fixture(projectSql) { simulation.firstStep = &step; }

std::unique_ptr<BatchEquipmentUnit> BatchUnitTest::resetUnit(long id) {
  auto unit = BatchUnitFixture::readUnit(id);
  if (unit) unit->resetForRun(&simulation);
  return unit;
}

// Without atEnd the contents leave as they came, only with the time moved to t1. A null op records
// the use with no operation, unit procedure or step.
void addUse(BatchEquipmentUnit& unit, IOperation* op, int batch, double t0, double t1, const Contents* atEnd) {
  // Must come first: the start contents read on the next line are those of the use opened here.
  unit.startUse(t0, batch);
  // Taken as a copy, so that setting the end time below leaves the start contents alone.
  Contents start = *unit.getLastContentsAtStart();
  Contents end = atEnd ? *atEnd : start;
  end.setTime(t1);
  IUnitProcedure* up = op ? op->getUnitProcedure() : nullptr;
  unit.recordUse(&start, &end, nullptr, op, up, up ? up->getStep() : nullptr, batch, 0);
}

}  // namespace bw::test
