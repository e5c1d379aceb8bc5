// The emission-control sets the step reads for its equipment check.

#include <gtest/gtest.h>

#include "database/EmissionControlSets.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

class EmissionControlSetsTest : public ::testing::Test {
 protected:
  EmissionControlSetsTest()
      : fixture(R"sql(
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES (1, 301, 1), (1, 302, 2);
INSERT INTO TblECDFlashDetail (EquipmentID, CondensateDestinationID) VALUES (103, 501), (104, 502), (105, NULL);
)sql") {
    fixture.connect();
    destroy();
  }
  ~EmissionControlSetsTest() override { destroy(); }
  static void destroy() {
    CECPEquipment::Destroy();
    CECPDeviceFlashDetail::Destroy();
  }
  test::ProjectFixture fixture;
};

TEST_F(EmissionControlSetsTest, PathDevicesAreFoundByUnit) {
  CECPEquipment* devices = CECPEquipment::Instance();
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(devices, CECPEquipment::Instance());
  ASSERT_TRUE(devices->OpenSet(302, ""));
  ASSERT_FALSE(devices->IsEOF());
  EXPECT_EQ(devices->m_EquipmentID, 302);
  ASSERT_TRUE(devices->OpenSet(999, ""));
  EXPECT_TRUE(devices->IsEOF());
}

TEST_F(EmissionControlSetsTest, TheCondensateFilterIsABoundValueUntilCleared) {
  CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance();
  ASSERT_NE(flash, nullptr);
  flash->setCondensateDestinationFilter(502);
  ASSERT_TRUE(flash->OpenSet(-1, ""));
  ASSERT_FALSE(flash->IsEOF());
  EXPECT_EQ(flash->m_EquipmentID, 104);
  flash->MoveNext();
  EXPECT_TRUE(flash->IsEOF());

  flash->setCondensateDestinationFilter(-999999999);
  ASSERT_TRUE(flash->OpenSet(105, ""));
  ASSERT_FALSE(flash->IsEOF());
  EXPECT_EQ(flash->m_EquipmentID, 105);
  ASSERT_TRUE(flash->OpenSet(106, ""));
  EXPECT_TRUE(flash->IsEOF());
  EXPECT_EQ(flash->m_CondensateDestinationID, -999999999);
}

TEST(EmissionControlSetsFailureTest, AMissingProjectDatabaseGivesNullAfterTheMessage) {
  test::MessageCapture messages;
  CECPEquipment::Destroy();
  EXPECT_EQ(CECPEquipment::Instance(), nullptr);
  EXPECT_EQ(messages.count("Could not open ECPEquipment table"), 1);
  CECPEquipment::Destroy();
}

}  // namespace
}  // namespace bw
