/*
 * Adds encapsulators, extruders and a second test solid to the databases the base fixture has
 * already set up, and makes measured amounts of the first solid. The constructor runs two scripts,
 * one on the equipment database and one on the materials database. The second script is derived
 * from the existing solid's SQL by text substitution, so both solids keep the same set of
 * properties.
 */
#include "support/SolidsProcessFixture.h"

#include <string>

namespace bw::test {

namespace {

const char* const kSolidsEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (61, 'Encapsulator', 'Batch'), (62, 'Extruder', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (851, 61, 1, 'EN-851', 0), (852, 61, 1, 'EN-852', 0), (861, 62, 1, 'EX-861', 0), (862, 62, 1, 'EX-862', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (851, 1, 'Capacity', 'Cubic m', 1, NULL), (851, 2, 'Number Of Stations', NULL, 8, NULL),
  (851, 3, 'Speed - Maximum', 'Rev/min', 90, NULL), (851, 4, 'Speed - Minimum', 'Rev/min', 6, NULL),
  (852, 1, 'Capacity', 'Cubic m', 1, NULL),
  (861, 1, 'Capacity', 'Cubic m', 2, NULL), (861, 2, 'Surface Area', 'Square m', 4, NULL),
  (862, 1, 'Capacity', 'Cubic m', 2, NULL);
)sql";

// The test solid's rows under another id and name, at twice its molecular weight.
std::string testShellSql() {
  std::string sql = kTestSolidSql;
  const auto replaceAll = [&sql](const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contained its own search
    // text would not loop forever.
    for (std::size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
      sql.replace(at, from.size(), to);
  };
  replaceAll("31005", "31007");
  replaceAll("'Test Solid'", "'Test Shell'");
  // This pattern holds the new id, so it matches only after the first replacement has turned 31005
  // into 31007.
  replaceAll("(31007, 1, 100.0,", "(31007, 1, 200.0,");
  return sql;
}

}  // namespace

SolidsProcessFixture::SolidsProcessFixture() {
  runSql(equipmentPath(), kSolidsEquipmentSql);
  runSql(materialsPath(), testShellSql());
}

Contents SolidsProcessFixture::testSolid(double kg) {
  // Contents are counted in kmol, hence the division: 50 kg at 100 kg/kmol becomes 0.5 kmol.
  return componentContents(kTestSolidID, SOLID, kg / kTestSolidMolecularWeight, 300.0);
}

}  // namespace bw::test
