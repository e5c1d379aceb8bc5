/*
 * Reads plant equipment from the demo databases and compares tags, sizes, classes and attached
 * units with what the demo data should give. The fixture points the connection manager singleton
 * at the demo directory before each test and destroys it afterwards, so a test has to do its reads
 * between the two. Both tests finish by asserting that reading raised no message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuildPaths.h"
#include "database/CatalogEquipmentSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/HostDoubles.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

// The demo databases the build made from db/demo and db/schema.
class DemoEquipmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetDatabaseDirPath(std::string(BW_BINARY_DIR) + "/demo/databases");
  }
  void TearDown() override { CDBConnectionMngr::Destroy(); }
  MessageCapture messages;
};

TEST_F(DemoEquipmentTest, StirredTankWithAgitatorAndJacket) {
  // Passing true also reads the units that belong to the tank; the agitator and jacket checks
  // below rely on it.
  std::unique_ptr<TestEquipmentUnit> tank = TestEquipmentUnit::read(1100, true);
  ASSERT_TRUE(tank);
  EXPECT_EQ(tank->getTag(), "V-100");
  EXPECT_DOUBLE_EQ(tank->getCapacity(), 4.0);
  EXPECT_DOUBLE_EQ(tank->getInternalDiameter(), 1.8);
  EXPECT_EQ(tank->getBottomDish(), "ASME 6% Torispherical");
  ASSERT_NE(tank->getAgitator(), nullptr);
  EXPECT_DOUBLE_EQ(tank->getAgitator()->getAgitatorDiameter(), 1.65);
  ASSERT_NE(tank->getHeatTransferDevice(), nullptr);
  EXPECT_TRUE(tank->getHeatTransferDevice()->isJacketOnDish());
  EXPECT_NEAR(tank->getHeatTransferDevice()->getDeltaT(), 5.0, 1e-9);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DemoEquipmentTest, PoolFilterDryerColumnStoreAndCatalog) {
  CEquipmentPoolSet pool;
  ASSERT_TRUE(pool.OpenSet(1200, "Pool"));
  EXPECT_EQ(pool.GetRecordCount(), 2);
  EXPECT_NEAR(TestEquipmentUnit::read(1300)->getCapacity(), 6.0, 1e-12);
  // The expected product is 0.0252, and the tolerance leaves room for floating-point rounding.
  EXPECT_NEAR(TestEquipmentUnit::read(1400)->getCapacity(), 0.07 * 0.36, 1e-12);  // with its fill factor
  EXPECT_EQ(TestEquipmentUnit::read(1400)->getEquipmentClassId(), 134);
  EXPECT_EQ(TestEquipmentUnit::read(1500)->getClassName(), "Inventory Location");
  CCatalogEquipmentInClassSet sizes;
  ASSERT_TRUE(sizes.OpenSet(1));
  EXPECT_EQ(sizes.GetRecordCount(), 4);
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
