/*
 * Adds continuous cell disruption equipment and three cell types to the split transfer fixture,
 * and builds broths with material in the two cell phases.
 */
#include "support/CellDisruptFixture.h"

#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/UtilityFixture.h"

namespace bw::test {

namespace {

const char* const kCellDisruptEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (19, 'Homogenizer', 'Continuous'), (20, 'Bead Mill', 'Continuous'), (21, 'Heat Exchanger', 'Continuous');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (841, 19, 1, 'HG-841', 0), (842, 20, 1, 'BM-842', 0), (843, 21, 1, 'HX-843', 0);
)sql";

// 'Cell2' matches "cell2" only where case is ignored. The leading 7 is the step whose file the
// constructor opens.
const char* const kCellTypeSql = "INSERT INTO CellType VALUES (7, 1, 'cell1'), (7, 2, 'Cell2'), (7, 3, 'solid');";

}  // namespace

CellDisruptFixture::CellDisruptFixture() {
  runSql(equipmentPath(), kCellDisruptEquipmentSql);
  runSql(stepPath(7), kCellTypeSql);
}

// An amount of 0 or less adds no entry, so brothContents(10, 0, 1) lists LIQUID1 and CELL2 but no
// CELL1.
Contents CellDisruptFixture::brothContents(double liquid, double cell1, double cell2, double t) {
  std::vector<PhaseAmount> amounts;
  if (liquid > 0.0) amounts.push_back({LIQUID1, kTestMediumID, liquid});
  if (cell1 > 0.0) amounts.push_back({CELL1, kTestLiquidID, cell1});
  if (cell2 > 0.0) amounts.push_back({CELL2, kTestLiquidID, cell2});
  return makeContents(amounts, t);
}

}  // namespace bw::test
