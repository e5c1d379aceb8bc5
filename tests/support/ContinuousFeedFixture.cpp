/*
 * Adds continuous filters, a decanter and a default feed rate to the base fixture's plant, and
 * offers helpers that write an operation's feed group and size a liquid by volume. The constructor
 * writes its rows after the base has loaded the operation defaults, so it has to load them again.
 */
#include "support/ContinuousFeedFixture.h"

#include "database/OperationDefaultsSet.h"
#include "support/ProjectDefaults.h"

namespace bw::test {

namespace {

const char* const kContinuousFeedEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES
  (19, 'Filter - Continuous', 'Continuous', 'VolumeFlowRate'), (20, 'Decanter - Continuous', 'Continuous', 'VolumeFlowRate');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (731, 19, 1, 'CF-701', 0), (732, 19, 1, 'CF-732', 0), (733, 20, 1, 'DC-733', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (731, 1, 'Capacity', 'Cubic m/h', 2, NULL),
  (732, 1, 'Capacity', 'Cubic m/h', 2, NULL), (732, 2, 'Surge Volume', 'Cubic m', 0.5, NULL),
  (733, 1, 'Capacity', 'Cubic m/h', 2, NULL), (733, 2, 'Surge Volume', 'Cubic m', 0.5, NULL);
)sql";

}  // namespace

ContinuousFeedFixture::ContinuousFeedFixture() {
  runSql(equipmentPath(), kContinuousFeedEquipmentSql);
  runSql(projectPath(), defaultsSql({{197, kDefaultFeedRate, "kmole/s"}}));
  // The base fixture loaded the defaults already.
  COperationDefaultsSet::Destroy();
  // Loaded anew after the insert above, so that the set in memory includes default 197.
  COperationDefaultsSet::Instance();
}

long ContinuousFeedFixture::addContinuousGroup(long operationID, long groupTypeID, long source, long process,
                                               double rate, const std::string& unit) {
  const long group = addGroup(operationID, groupTypeID);
  if (source != 0) addId(group, 100019, source);
  if (process != 0) addId(group, 100094, process);
  // A rate of 0 with a unit still writes a row, an explicit zero; 0 with an empty unit writes
  // none.
  if (rate != 0 || !unit.empty()) addValue(group, 100018, rate, unit);
  return group;
}

// Scales by the probe's molar density: if the probe held 1 kmol in 0.02 m3, a volume of 0.5 m3
// would need 25 kmol.
Contents testLiquidOfVolume(double volume) {
  Contents probe = testLiquidContents(1.0);
  return testLiquidContents(volume * probe.getMoles() / probe.getVolume());
}

}  // namespace bw::test
