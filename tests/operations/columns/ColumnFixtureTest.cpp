/*
 * The shared column fixture is checked against the figures that the packing and unpacking tests
 * calculate with. One test covers the vessels, the resin and the buffer as they are set up, the
 * other a column that has been packed. When a figure here fails, look at the fixture before the
 * column models.
 */
#include <gtest/gtest.h>

#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "submodels/material/ColumnHelpers.h"
#include "support/ColumnFixture.h"

namespace bw::test {
namespace {

class ColumnFixtureTest : public ::testing::Test, public ColumnFixture {};

// The figures the column tests build on.
TEST_F(ColumnFixtureTest, ColumnsAndResinHaveTheirStatedFigures) {
  const BatchEquipmentUnit* column = vessel(kColumnId);
  ASSERT_NE(column, nullptr);
  EXPECT_NEAR(getColumnTotalVolume(*column), 1.0, 1e-12);
  // Only the voids can take liquid: 0.35 of 1 m3, which leaves 0.65 m3 for solid resin.
  EXPECT_NEAR(getColumnUsableVolume(*column), 0.35, 1e-12);
  const BatchEquipmentUnit* small = vessel(kSmallColumnId);
  ASSERT_NE(small, nullptr);
  EXPECT_NEAR(getColumnTotalVolume(*small), kSmallColumnVolume, 1e-12);
  EXPECT_DOUBLE_EQ(small->getInternalDiameter(), kSmallColumnDiameter);

  const PureComponent resin(kResinID);
  EXPECT_EQ(resin.getPHASE(), SOLID);
  EXPECT_DOUBLE_EQ(resin.getVoidFraction(), kResinVoidFraction);
  const Contents bead = componentContents(kResinID, SOLID, 1.0);
  EXPECT_NEAR(bead.getVolume(), 1.0 / kResinMolarDensity, 1e-12);

  Material buffer;
  ASSERT_TRUE(buffer.createFromMaterialID(kBufferID, -1));
  EXPECT_GT(buffer.getDensity(), 0.0);
}

TEST_F(ColumnFixtureTest, PackedColumnHoldsResinLiquidAndAnEmptyBed) {
  BatchEquipmentUnit* column = packedColumn(kColumnId, waterContents(10.0), 0.8);
  ASSERT_NE(column, nullptr);
  const Contents* held = column->getLastContentsAtStart();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->getPackingComponentID(), kResinID);
  // 0.8 m3 of bed * 0.65 solid share * 5 kmol/m3 = 2.6 kmol.
  EXPECT_NEAR(held->getComponentMoles(PureComponent(kResinID)), 0.8 * 0.65 * kResinMolarDensity, 1e-9);
  ASSERT_NE(column->getLastBedContents(), nullptr);
  EXPECT_DOUBLE_EQ(column->getLastBedContents()->getMoles(), 0.0);
  // Unpacking tests count upwards from this single empty record.
  EXPECT_EQ(column->getBedContentsListCount(), 1);
}

}  // namespace
}  // namespace bw::test
