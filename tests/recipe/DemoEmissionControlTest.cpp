// The demo plant's emission-control path, read from the databases the build made from
// db/demo (the project copied, so that nothing is written beside the build's own).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/DefaultECPForEquipment.h"
#include "database/EmissionControlSets.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/StepFixture.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// These ids must match the equipment rows of the demo databases. The stack is the path's final
// destination, not one of its devices.
constexpr long kV100 = 1100, kCD100 = 1600, kSC100 = 1601, kStack100 = 1602;

class DemoEmissionControlTest : public ::testing::Test {
 protected:
  // The project is copied to a temporary directory, while the databases are read from where the
  // build put them. Paths are set on the shared manager before any set is opened.
  void SetUp() override {
    const fs::path demo = fs::path(BW_BINARY_DIR) / "demo";
    fs::copy(demo / "Demo", project.path(), fs::copy_options::recursive);
    CDBConnectionMngr* manager = CDBConnectionMngr::Instance();
    manager->SetCalledFromVantrel(0);
    manager->SetProjectPath(project.path());
    manager->SetDatabaseDirPath((demo / "databases").string());
    // The sets are shared instances, so any left by an earlier test are released before this one
    // reads.
    releaseEmissionControlSets();
  }
  void TearDown() override {
    // The sets go before the connection manager that serves them. The temporary project directory
    // is a member and so outlives both.
    releaseEmissionControlSets();
    CDBConnectionMngr::Destroy();
  }
  TempDir project;
  MessageCapture messages;
};

TEST_F(DemoEmissionControlTest, V100VentsThroughItsCondenserAndScrubberToTheStack) {
  CDefaultECPForEquipment* defaults = CDefaultECPForEquipment::Instance();
  ASSERT_TRUE(defaults->OpenSet(kV100, ""));
  ASSERT_FALSE(defaults->IsEOF());
  // The id is taken from the data instead of being written here, then used as the key for the
  // path's name and its devices.
  const long pathID = defaults->m_EmissionControlPathID;

  CEmissionControlPathName* path = CEmissionControlPathName::Instance();
  ASSERT_TRUE(path->OpenSet(pathID, ""));
  ASSERT_FALSE(path->IsEOF());
  EXPECT_EQ(path->m_EmissionControlPathName, "V-100 vent");
  EXPECT_EQ(path->m_FinalVaporStreamName, "Stack 1");
  EXPECT_EQ(path->m_FinalDestinationEquipmentID, kStack100);
  EXPECT_EQ(path->m_PlantID, 1);

  // Looks the path up the other way, from name to id, and must arrive at the id found through the
  // vessel.
  CEmissionControlPathID* byName = CEmissionControlPathID::Instance();
  ASSERT_TRUE(byName->OpenSet("V-100 vent", ""));
  ASSERT_FALSE(byName->IsEOF());
  EXPECT_EQ(byName->m_EmissionControlPathID, pathID);

  CECPEquipmentSequence* sequence = CECPEquipmentSequence::Instance();
  ASSERT_TRUE(sequence->OpenSet(pathID, ""));
  std::vector<long> devices;
  // The vector keeps the order of the rows, so the comparison also checks that the condenser comes
  // before the scrubber.
  for (; !sequence->IsEOF(); sequence->MoveNext()) devices.push_back(sequence->m_EquipmentID);
  EXPECT_EQ(devices, (std::vector<long>{kCD100, kSC100}));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DemoEmissionControlTest, TheDemoStepUsesThePathsDevices) {
  // The step is read through the connection manager that SetUp pointed at the demo databases, and
  // the path's devices must count as its equipment.
  const std::unique_ptr<Step> step = StepFixture::readStep(1);
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->usesEquipment(kCD100));
  EXPECT_TRUE(step->usesEquipment(kSC100));
  EXPECT_FALSE(step->usesEquipment(kStack100));  // the final vent is no device of the path
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
