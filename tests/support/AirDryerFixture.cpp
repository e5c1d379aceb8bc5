/*
 * Builds on the base dryer fixture in a fixed order: the base and fresh_ are constructed first,
 * then the constructor body writes the equipment rows and the operation defaults, and last loads
 * the defaults set from those rows. The cake helper then makes contents tied to one of these
 * units.
 */
#include "support/AirDryerFixture.h"

#include "database/OperationDefaultsSet.h"

namespace bw::test {

namespace {

const char* const kAirDryerEquipmentSql = R"sql(
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (3701, 1, 1, 'D-1', 0), (3702, 1, 1, 'D-2', 0), (3703, 12, 1, 'R-1', 0), (3704, 12, 1, 'GS-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (3701, 1, 'Capacity', 'Cubic m', 2, NULL), (3701, 2, 'Surface Area', 'Square m', 4, NULL),
  (3702, 1, 'Capacity', 'Cubic m', 2, NULL), (3703, 1, 'Capacity', 'Cubic m', 5, NULL),
  (3704, 1, 'Capacity', 'Cubic m', 10, NULL);
)sql";

}  // namespace

AirDryerFixture::AirDryerFixture() {
  runSql(equipmentPath(), kAirDryerEquipmentSql);
  // These rows must be in the project database before Instance() below, which would otherwise load
  // the set without them.
  runSql(projectPath(), defaultsSql({{42, kStandardTemperature, "K"},
                                     {178, 0.0, "kg/kg"},
                                     {174, 1.0, "percent"},
                                     {211, 2.0, "percent"},
                                     {177, 5.0, "h"}}));
  // fresh_ dropped the defaults ChargeTransferFixture loaded: read them again with these.
  COperationDefaultsSet::Instance();
}

Contents AirDryerFixture::wetCakeIn(long unitID, double solid, double water, double t, double time) {
  Contents cake = wetCake(solid, water, t);
  // The cake names its holding unit and time itself; no use is recorded on the unit here.
  cake.setEquipmentUnit(vessel(unitID));
  cake.setTime(time);
  return cake;
}

}  // namespace bw::test
