#include "support/VesselGasFixture.h"

#include "operations/transfer/GasSpace.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"

namespace bw::test {

namespace {

const char* const kEquipmentSql = R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1301, 1, 1, 'R-1', 0), (1302, 1, 1, 'R-2', 0), (1311, 1, 1, 'N2-1311', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1301, 1, 'Capacity', 'Cubic m', 10, NULL), (1302, 1, 'Capacity', 'Cubic m', 0.5, NULL);
)sql";

}  // namespace

VesselGasFixture::VesselGasFixture() { runSql(equipmentPath(), kEquipmentSql); }

Contents airAt(double pressure, double volume, double t) {
  const double n = idealGasMoles(pressure, volume, t);
  return makeContents({{VAPOR, kOxygenID, 0.21 * n}, {VAPOR, kNitrogenID, 0.79 * n}}, t);
}

}  // namespace bw::test
