/*
 * Adds the units that the cleaning tests act on to the database at equipmentPath(), and gives
 * those tests a way to fill a unit and to read a result back. The rows go in from the constructor,
 * while the two helpers are static and use no state of the fixture object.
 */
#include "support/CleaningFixture.h"

#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/UtilityFixture.h"

namespace bw::test {

namespace {

const char* const kCleaningEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (16, 'Heat Exchanger', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (840, 1, 1, 'R-1', 0), (843, 16, 1, 'E-1', 0), (844, 12, 1, 'CIP-1', 0), (845, 18, 1, 'X-1', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (840, 1, 'Capacity', 'Cubic m', 4, NULL), (840, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.9, NULL),
  (844, 1, 'Capacity', 'Cubic m', 1, NULL);
)sql";

}  // namespace

// The base constructors finish before this body runs, so what they set up is in place when the
// rows are added.
CleaningFixture::CleaningFixture() { runSql(equipmentPath(), kCleaningEquipmentSql); }

Contents CleaningFixture::mediumUnderNitrogen(double kmol, IEquipmentUnit* unit, double time, double t) {
  Contents contents = kmol > 0.0 ? makeContents({{LIQUID1, kTestMediumID, kmol}, {VAPOR, kNitrogenID, 0.1}}, t)
                                 : makeContents({{VAPOR, kNitrogenID, 0.1}}, t);
  contents.setEquipmentUnit(unit);
  contents.setTime(time);
  return contents;
}

double CleaningFixture::resultValue(const Model& model, const std::string& description) {
  const int i = findResultRow(model, description);
  return i >= 0 ? (*model.getResultValues())[i] : -1.0;
}

}  // namespace bw::test
