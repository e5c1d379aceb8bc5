// The emission-control sets of the project database, read from real files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DefaultECPForEquipment.h"
#include "database/EmissionControlSets.h"
#include "platform/dao/FailureLog.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

// Whole-number fields take this value for a null column and after the last row. The tests expect
// 1e35 for real numbers in the same situations.
constexpr long kMissing = -999999999;

// The rows are laid out to expose mistakes. Path 1 lists device 302 before 301, so reading them in
// order proves a sort by SequenceNumber. Flash row 104 has units without values, and the
// categories 'HAP' and 'hap' differ in case alone.
const char* const kRows = R"sql(
INSERT INTO ECPEquipmentSequence (EmissionControlPathID, EquipmentID, SequenceNumber) VALUES
  (1, 302, 2), (1, 301, 1), (2, 303, 1);
INSERT INTO TblECDFlashDetail (EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateName,
    CondensateDestinationID, UtilityID, ProcessCondenser, OutletPressure, OutletPressureUOM, UtilityContactID) VALUES
  (103, 5, 'C', 'Condensate', 501, 30002, 'Yes', 1.2, 'bar', 7),
  (104, NULL, 'C', NULL, 502, NULL, NULL, NULL, 'bar', NULL),
  (105, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO TblECDCondenserDetail (EquipmentID, OutletTemperature, OutletTemperatureUOM, CondensateCategoryID,
    UtilityOutletTemperatureUOM) VALUES (201, NULL, 'K', NULL, 'C');
INSERT INTO TblECDGeneratedComponent (EquipmentID, ComponentID, Amount, AmountUOM, FlowRate, FlowRateUOM) VALUES
  (301, 11800, 0.01, 'kmol', NULL, 'kmol/h');
INSERT INTO TblECDLiquidRingVacuumPump (EquipmentID, SealFluidTemperature, SealFluidTemperatureUOM) VALUES
  (401, NULL, 'C');
INSERT INTO TblECDComponentEfficiency (EquipmentID, ComponentID, ControlEfficiency) VALUES (302, 11530, 95);
INSERT INTO TblECDCategoryEfficiency (EquipmentID, CategoryName, ControlEfficiency) VALUES (302, 'HAP', 90);
INSERT INTO [PREFER-ComponentCategory] (ComponentCategory, ControlEfficiency) VALUES ('HAP', 98), ('hap', 50);
INSERT INTO EmissionControlPath (EmissionControlPathID, PlantID, EmissionControlPathName,
    FinalDestinationEquipmentID, FinalVaporStreamName) VALUES (1, 1, 'Path A', 309, 'Stack 1'), (2, 1, 'Path B', NULL, NULL);
INSERT INTO TblECD (PlantID, EquipmentID, MultipleUse) VALUES (1, 301, 1), (1, 302, 0);
INSERT INTO [PREFER-DefaultECP] (DefaultECPID, EquipmentID, EmissionControlPathID) VALUES (1, 101, 2), (2, 101, 1);
)sql";

// Most sets here are shared instances that outlive a single test. They are released on both sides
// of each test, so that none carries a connection, a filter or a failed open into the next one.
class EmissionControlSetsTest : public ::testing::Test {
 protected:
  EmissionControlSetsTest() : fixture(kRows) {
    fixture.connect();
    releaseEmissionControlSets();
  }
  // This body runs before the fixture member is destroyed, so the sets let go of the project file
  // while it still exists.
  ~EmissionControlSetsTest() override { releaseEmissionControlSets(); }
  test::ProjectFixture fixture;
};

TEST_F(EmissionControlSetsTest, APathReadsBackByIdAndNameWithItsDevicesInOrder) {
  CEmissionControlPathName* byId = CEmissionControlPathName::Instance();
  ASSERT_TRUE(byId->OpenSet(1, ""));
  ASSERT_FALSE(byId->IsEOF());
  EXPECT_EQ(byId->m_EmissionControlPathName, "Path A");
  EXPECT_EQ(byId->m_FinalVaporStreamName, "Stack 1");
  EXPECT_EQ(byId->m_FinalDestinationEquipmentID, 309);
  // Stepping past the single row resets the fields, so values of the last row cannot be mistaken
  // for current data.
  byId->MoveNext();
  EXPECT_TRUE(byId->IsEOF());
  EXPECT_EQ(byId->m_EmissionControlPathID, kMissing);
  EXPECT_EQ(byId->m_PlantID, kMissing);
  EXPECT_EQ(byId->m_EmissionControlPathName, "");
  // No CloseSet is needed between keys: the open set is queried again and shows path 2.
  ASSERT_TRUE(byId->OpenSet(2, ""));
  EXPECT_EQ(byId->m_FinalDestinationEquipmentID, kMissing);  // a null final vent
  byId->CloseSet();
  // CloseSet leaves this set open, ready for the next caller's key.
  EXPECT_TRUE(byId->IsOpen());

  CEmissionControlPathID* byName = CEmissionControlPathID::Instance();
  ASSERT_TRUE(byName->OpenSet("Path B", ""));
  ASSERT_FALSE(byName->IsEOF());
  EXPECT_EQ(byName->m_EmissionControlPathID, 2);

  // Device 301 has sequence number 1 and 302 has 2, although they were inserted the other way
  // round.
  CECPEquipmentSequence* sequence = CECPEquipmentSequence::Instance();
  ASSERT_TRUE(sequence->OpenSet(1, ""));
  std::vector<long> devices;
  for (; !sequence->IsEOF(); sequence->MoveNext()) devices.push_back(sequence->m_EquipmentID);
  EXPECT_EQ(devices, (std::vector<long>{301, 302}));

  // Equipment 101 lists path 2 in row 1 and path 1 in row 2. Sorting by path id would give {1, 2}
  // and lose the plant's preference.
  CDefaultECPForEquipment* defaults = CDefaultECPForEquipment::Instance();
  ASSERT_TRUE(defaults->OpenSet(101, ""));
  std::vector<long> paths;
  for (; !defaults->IsEOF(); defaults->MoveNext()) paths.push_back(defaults->m_EmissionControlPathID);
  EXPECT_EQ(paths, (std::vector<long>{2, 1}));  // in the order listed
}

TEST_F(EmissionControlSetsTest, TheSameFileIsReQueriedAndAnotherIsOpenedAnew) {
  CECPEquipment* devices = CECPEquipment::Instance();
  EXPECT_EQ(devices, CECPEquipment::Instance());
  // Instance() has connected the set already: there is a database before the first OpenSet.
  const dao::Database* first = devices->GetDatabase();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(devices->GetOwnFilePath(), fixture.projectPath());
  ASSERT_TRUE(devices->OpenSet(302, ""));
  ASSERT_FALSE(devices->IsEOF());
  EXPECT_EQ(devices->m_EquipmentID, 302);
  // Device 999 is absent from the project file but present in the other one built below, so
  // IsEOF() tells which file is being read.
  ASSERT_TRUE(devices->OpenSet(999, ""));
  EXPECT_TRUE(devices->IsEOF());
  EXPECT_EQ(devices->GetDatabase(), first);  // one connection

  test::TempDir other;
  const std::string otherPath = test::makeDatabase(other.file("project.db"), "project",
                                                   "INSERT INTO ECPEquipmentSequence VALUES (9, 999, 1);");
  // A path that differs from GetOwnFilePath() makes the set leave its connection and open the new
  // file.
  ASSERT_TRUE(devices->OpenSet(999, otherPath));
  EXPECT_FALSE(devices->IsEOF());
  EXPECT_EQ(devices->GetOwnFilePath(), otherPath);
  // Without a path the set returns to the project database, where 999 is unknown again.
  ASSERT_TRUE(devices->OpenSet(999, ""));
  EXPECT_TRUE(devices->IsEOF());

  // A set whose CloseSet keeps it open still closes on the old file before it moves.
  CECPEquipmentSequence* sequence = CECPEquipmentSequence::Instance();
  // Path 9 exists in the other file and path 1 in the project file, so each query finds its row
  // just where it should.
  ASSERT_TRUE(sequence->OpenSet(9, otherPath));
  ASSERT_FALSE(sequence->IsEOF());
  EXPECT_EQ(sequence->m_EquipmentID, 999);
  ASSERT_TRUE(sequence->OpenSet(1, ""));
  ASSERT_FALSE(sequence->IsEOF());
  EXPECT_EQ(sequence->m_EquipmentID, 301);
}

TEST_F(EmissionControlSetsTest, NullsAndTheEndOfTheDataReadAsNotGiven) {
  CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance();
  ASSERT_TRUE(flash->OpenSet(103, ""));
  EXPECT_EQ(flash->m_OutletTemperature, 5.0);
  EXPECT_EQ(flash->m_CondensateName, "Condensate");
  EXPECT_EQ(flash->m_UtilityID, 30002);
  EXPECT_EQ(flash->m_ProcessCondenser, "Yes");
  EXPECT_EQ(flash->m_OutletPressure, 1.2);
  EXPECT_EQ(flash->m_UtilityContactID, 7);
  // The set still holds row 103. The null temperature must replace the earlier 5.0 with 1e35
  // rather than leave it standing.
  ASSERT_TRUE(flash->OpenSet(104, ""));
  EXPECT_EQ(flash->m_OutletTemperature, 1e35);
  EXPECT_EQ(flash->m_OutletTemperatureUOM, "C");  // kept on a row
  EXPECT_EQ(flash->m_UtilityID, kMissing);
  EXPECT_EQ(flash->m_CondensateCategoryID, kMissing);
  EXPECT_EQ(flash->m_OutletPressure, 1e35);
  EXPECT_EQ(flash->m_OutletPressureUOM, "bar");
  EXPECT_EQ(flash->m_UtilityContactID, kMissing);
  // No row exists for 106, which differs from a row full of nulls. On row 104 the unit text
  // survived beside a null value; at the end of the data the units are cleared too.
  ASSERT_TRUE(flash->OpenSet(106, ""));
  EXPECT_TRUE(flash->IsEOF());
  EXPECT_EQ(flash->m_OutletTemperature, 1e35);
  EXPECT_EQ(flash->m_CondensateDestinationID, kMissing);
  EXPECT_EQ(flash->m_OutletTemperatureUOM, "");
  EXPECT_EQ(flash->m_OutletPressureUOM, "");

  CECPDeviceCondenserDetails* condenser = CECPDeviceCondenserDetails::Instance();
  ASSERT_TRUE(condenser->OpenSet(201, ""));
  EXPECT_EQ(condenser->m_OutletTemperature, 1e35);
  EXPECT_EQ(condenser->m_OutletTemperatureUOM, "K");
  EXPECT_EQ(condenser->m_CondensateCategoryID, kMissing);
  EXPECT_EQ(condenser->m_UtilityOutletTemperatureUOM, "C");
  // kRows gives no value for this column, so it reads as null.
  EXPECT_EQ(condenser->m_AvaTemperature, 1e35);

  CECPDeviceGeneratedComponent* generated = CECPDeviceGeneratedComponent::Instance();
  ASSERT_TRUE(generated->OpenSet(301, ""));
  EXPECT_EQ(generated->m_Amount, 0.01);
  EXPECT_EQ(generated->m_FlowRate, 1e35);
  EXPECT_EQ(generated->m_FlowRateUOM, "kmol/h");
  // The amount 0.01 and its unit from device 301 must not linger when the next device has no row.
  ASSERT_TRUE(generated->OpenSet(302, ""));  // a device without a row
  EXPECT_EQ(generated->m_Amount, 1e35);
  EXPECT_EQ(generated->m_FlowRate, 1e35);
  EXPECT_EQ(generated->m_AmountUOM, "");

  // The pump follows the same rule as the other devices: a null value reads as 1e35 and its unit
  // is kept.
  CECPDeviceLiquidRingPump* pump = CECPDeviceLiquidRingPump::Instance();
  ASSERT_TRUE(pump->OpenSet(401, ""));
  EXPECT_EQ(pump->m_SealFluidTemperature, 1e35);
  EXPECT_EQ(pump->m_SealFluidTemperatureUOM, "C");
}

// Device 302 has one row in each efficiency table, 95 for component 11530 and 90 for category HAP.
// Distinct numbers show that neither set reads the other's table.
TEST_F(EmissionControlSetsTest, EfficienciesByDeviceAndCategory) {
  CECPDeviceComponentEfficiency* components = CECPDeviceComponentEfficiency::Instance();
  ASSERT_TRUE(components->OpenSet(302, ""));
  ASSERT_FALSE(components->IsEOF());
  EXPECT_EQ(components->m_ComponentID, 11530);
  EXPECT_EQ(components->m_ControlEfficiency, 95.0);
  CECPDeviceCategoryEfficiency* categories = CECPDeviceCategoryEfficiency::Instance();
  ASSERT_TRUE(categories->OpenSet(302, ""));
  ASSERT_FALSE(categories->IsEOF());
  EXPECT_EQ(categories->m_CategoryName, "HAP");
  EXPECT_EQ(categories->m_ControlEfficiency, 90.0);

  // The query ignores case; its caller keeps the exact match.
  CEmissionControlEfficiencyDefaultsSet* defaults = CEmissionControlEfficiencyDefaultsSet::Instance();
  ASSERT_TRUE(defaults->OpenSet("HAP", ""));
  std::vector<std::string> found;
  for (; !defaults->IsEOF(); defaults->MoveNext()) found.push_back(defaults->m_ComponentCategory);
  // Both rows come back, one with 98 and one with 50. A caller that used a row without comparing
  // m_ComponentCategory could apply the wrong efficiency.
  EXPECT_EQ(found, (std::vector<std::string>{"HAP", "hap"}));
}

// The step's condensate check narrows its own call only; a device opened by its id then
// finds its row.
TEST_F(EmissionControlSetsTest, TheCondensateFilterHoldsUntilCleared) {
  CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance();
  // The filter is state on the shared set, not an argument of OpenSet, so it outlasts the call it
  // was meant for.
  flash->setCondensateDestinationFilter(502);
  // A device id of -1 leaves the device open, and the filter alone selects: 502 is the destination
  // of device 104.
  ASSERT_TRUE(flash->OpenSet(-1, ""));
  ASSERT_FALSE(flash->IsEOF());
  EXPECT_EQ(flash->m_EquipmentID, 104);
  flash->MoveNext();
  EXPECT_TRUE(flash->IsEOF());
  // Device and filter are combined here. Row 103 goes to 501, so with the filter still at 502
  // nothing matches.
  ASSERT_TRUE(flash->OpenSet(103, ""));
  EXPECT_TRUE(flash->IsEOF());  // a filter already set stays in force

  // Passing the missing value clears the filter. Whoever sets one has to do this, or later users
  // of the same instance will miss their rows.
  flash->setCondensateDestinationFilter(kMissing);
  ASSERT_TRUE(flash->OpenSet(103, ""));
  ASSERT_FALSE(flash->IsEOF());
  EXPECT_EQ(flash->m_CondensateDestinationID, 501);
}

// The flag is passed in and out. Before each call it holds a value that would expose a wrong
// answer: false turns true for 301, then true turns false for 302.
TEST_F(EmissionControlSetsTest, MultipleUseOfADeviceKeepsTheCallersValueWithoutARow) {
  bool multipleUse = false;
  CEmissionCtrlDeviceSet::getMultipleUse(1, 301, multipleUse);
  EXPECT_TRUE(multipleUse);
  CEmissionCtrlDeviceSet::getMultipleUse(1, 302, multipleUse);
  EXPECT_FALSE(multipleUse);
  // Plant 2 has no row for device 301. Starting from true shows that the call does not fall back
  // to false.
  multipleUse = true;
  CEmissionCtrlDeviceSet::getMultipleUse(2, 301, multipleUse);
  EXPECT_TRUE(multipleUse);

  // An open set keeps the parameters it was opened with.
  CEmissionCtrlDeviceSet devices;
  ASSERT_TRUE(devices.OpenSet(1, 301));
  // The answer is true although the key was ignored; the set must be closed before another device
  // can be read.
  ASSERT_TRUE(devices.OpenSet(1, 302));
  ASSERT_FALSE(devices.IsEOF());
  EXPECT_EQ(devices.m_EquipmentID, 301);
  // Unlike the shared path set above, this one really closes.
  devices.CloseSet();
  EXPECT_FALSE(devices.IsOpen());
}

// A table that cannot be read: its message once, a set whose OpenSet answers false, and a
// failure the run cannot take for success.
TEST_F(EmissionControlSetsTest, AMissingTableGivesItsMessageOnceAndASetAnsweringFalse) {
  fixture.runSql(fixture.projectPath(), "DROP TABLE TblECDCategoryEfficiency; DROP TABLE TblECD;");
  test::MessageCapture messages;
  // The count may already be above zero, so the test compares against a mark instead of a fixed
  // number.
  const unsigned long mark = dao::FailureLog::count();
  // The message appears when the set is created, not on OpenSet. Instance() still returns an
  // object, so callers need no null check but must look at the answer of OpenSet.
  CECPDeviceCategoryEfficiency* categories = CECPDeviceCategoryEfficiency::Instance();
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(messages.count("Could not open ECPDeviceCategoryEfficiency Table"), 1);
  EXPECT_FALSE(categories->OpenSet(302, ""));
  EXPECT_TRUE(categories->IsEOF());
  EXPECT_EQ(CECPDeviceCategoryEfficiency::Instance(), categories);
  // Neither the failed OpenSet nor the second Instance() repeats the message.
  EXPECT_EQ(messages.count("Could not open ECPDeviceCategoryEfficiency Table"), 1);
  EXPECT_GT(dao::FailureLog::count(), mark);

  bool multipleUse = true;
  CEmissionCtrlDeviceSet::getMultipleUse(1, 301, multipleUse);
  // The failed read leaves the caller's value alone, so the flag by itself does not reveal the
  // failure.
  EXPECT_TRUE(multipleUse);
  EXPECT_EQ(messages.count("Can't open the Emission Control Device table in the database!"), 1);
}

TEST(EmissionControlSetsFailureTest, WithoutAProjectDatabaseTheSetsAnswerFalse) {
  test::MessageCapture messages;
  // Any set left from another test is dropped first; otherwise Instance() would return it and show
  // no message.
  releaseEmissionControlSets();
  CECPEquipment* devices = CECPEquipment::Instance();
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(messages.count("Could not open CECPEquipment table"), 1);
  EXPECT_FALSE(devices->OpenSet(301, ""));
  CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance();
  EXPECT_EQ(messages.count("Could not open TblECDFlashDetails Table in Vantrel"), 1);
  EXPECT_FALSE(flash->OpenSet(103, ""));
  // Releases the sets that failed to open, so that later tests create theirs anew.
  releaseEmissionControlSets();
}

// The run-end clean-up releases the sets that exist, in its order, and creates none.
TEST_F(EmissionControlSetsTest, TheCleanUpReleasesTheExistingSetsInOrder) {
  // The fixture has just released everything, so an empty list also shows that the clean-up
  // creates no set in order to release it.
  EXPECT_TRUE(releaseEmissionControlSets().empty());
  // The creation order here matches neither the expected list nor its reverse, which proves that
  // the release order is fixed by the clean-up itself.
  CDefaultECPForEquipment::Instance();
  CECPEquipment::Instance();
  CEmissionControlPathName::Instance();
  CECPDeviceFlashDetail::Instance();
  CEmissionControlEfficiencyDefaultsSet::Instance();
  EXPECT_EQ(releaseEmissionControlSets(),
            (std::vector<std::string>{"CEmissionControlEfficiencyDefaultsSet", "CEmissionControlPathName",
                                      "CECPEquipment", "CECPDeviceFlashDetail", "CDefaultECPForEquipment"}));
  // IsCreated() asks without creating; calling Instance() here would bring the set back.
  EXPECT_FALSE(CECPEquipment::IsCreated());
  EXPECT_FALSE(CDefaultECPForEquipment::IsCreated());
  EXPECT_TRUE(releaseEmissionControlSets().empty());
}

}  // namespace
}  // namespace bw
