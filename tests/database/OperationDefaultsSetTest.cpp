/*
 * Replaces the rows of the operation defaults table in a temporary project, loads them through the
 * COperationDefaultsSet singleton and checks values, units, settings and messages. The first
 * Instance call after a Destroy reads the table, converts to internal units and passes the ambient
 * temperature and pressure on to CAmbientConditions; later calls answer from memory. Both objects
 * outlive a single test, so they are reset around each one. A test must therefore connect its
 * project before it first calls Instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "database/ReferenceCheck.h"
#include "platform/material/AmbientConditions.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// The statement stops after VALUES so that row tuples can be appended. The table name contains a
// hyphen and has to stay in brackets to be valid SQL.
const char* const kInsert =
    "INSERT INTO [PREFER-OperationDefaults] (OPDefaultID, OPDefaultName, CurrentDefaultValue, CurrentValueUOM) VALUES ";

// The project's own defaults replace the shipped ones.
std::string projectWith(const std::string& rows) {
  // With no rows, just the DELETE is returned, which gives a table that exists but is empty. An
  // INSERT without tuples would be a syntax error.
  return std::string("DELETE FROM [PREFER-OperationDefaults];") + (rows.empty() ? "" : kInsert + rows + ";");
}

class OperationDefaultsSetTest : public ::testing::Test {
 protected:
  // Loading defaults can overwrite the process-wide ambient conditions, so they are set to 298.15
  // K and 101325 Pa before and after each test.
  void SetUp() override { CAmbientConditions::Instance()->setAmbient(298.15, 101325.0); }
  void TearDown() override {
    COperationDefaultsSet::Destroy();
    CAmbientConditions::Instance()->setAmbient(298.15, 101325.0);
  }

  MessageCapture messages;
};

TEST_F(OperationDefaultsSetTest, LoadsInInternalUnitsWithTheTemperatureDifferenceRule) {
  // The same 25 C gives 298.15 for id 41 but stays 25 for id 16, which is a temperature
  // difference: it is scaled and gets no offset. Likewise 9 F and 9 R both give 9 / 1.8 = 5. Id 59
  // appears twice to show that the first row, 80, is kept.
  ProjectFixture fixture(projectWith(
      "(41, 'Age Temperature', 25, 'C'), (16, 'Approach', 25, 'C'), (147, 'Approach', 9, 'F'),"
      "(153, 'Approach', 9, 'R'), (1, 'Age Time', 2, 'h'), (197, 'Feed Rate', 3, 'kg/h'),"
      "(59, 'Transfer Percent', 80, 'percent'), (59, 'Transfer Percent', 50, 'percent'),"
      "(283, 'Flow Arrangement', NULL, 'CounterCurrent'), (23, 'Purge Gas', 2.5, ''), (28, 'Gas', -2.5, ''),"
      "(58, 'Gas', 2.4999, ''), (63, 'Gas', 1e35, '')"));
  fixture.connect();
  COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  // 2 h becomes 7200 s, while 3 kg/h stays 3. A null value reads 1e35, but an id without a row,
  // such as 117, reads 0, so the two cases can be told apart.
  const struct {
    long id;
    double value;
  } cases[] = {
      {41, 298.15}, {16, 25.0}, {147, 5.0}, {153, 5.0}, {1, 7200.0}, {197, 3.0}, {59, 80.0},
      {283, 1e35},  {117, 0.0},
  };
  // The tolerance grows with the value and the added 1 keeps it above zero for an expected 0: 1e-9
  // there, about 7.2e-6 for 7200.
  for (const auto& c : cases) EXPECT_NEAR(defaults->getDefault(c.id), c.value, 1e-9 * (1 + c.value)) << c.id;
  EXPECT_EQ(defaults->getDefaultUOM(59), "percent");
  EXPECT_EQ(defaults->getDefaultUOM(283), "CounterCurrent");
  EXPECT_EQ(defaults->getDefaultUOM(117), "");
  // Halves round away from zero, 2.5 to 3 and -2.5 to -3, while 2.4999 goes down to 2. The missing
  // marker 1e35 does not fit in a long and gives 0, the same as an id without a row.
  EXPECT_EQ(defaults->getDefaultAsLong(23), 3);
  EXPECT_EQ(defaults->getDefaultAsLong(28), -3);
  EXPECT_EQ(defaults->getDefaultAsLong(58), 2);
  EXPECT_EQ(defaults->getDefaultAsLong(63), 0);
  EXPECT_EQ(defaults->getDefaultAsLong(117), 0);
  EXPECT_TRUE(messages.messages().empty());
}

// A setting is read through its options, in any case where they are compared so; a text none
// of them is, or one only by the blanks around it, is an error of the run's check naming the
// row, the text and the options.
TEST_F(OperationDefaultsSetTest, SettingsAreReadAndJudgedThroughTheirOptions) {
  // A setting keeps its text in the unit column with a null value. Row 42 has a number there
  // instead, so it serves as the default that is no setting.
  ProjectFixture fixture(projectWith(
      "(212, 'Vent Condenser', NULL, 'yes'), (282, 'Flash', NULL, 'Yes '), (274, 'Non-Condensables', NULL, "
      "'Sideways'), (216, 'Displacement', NULL, 'final'), (281, 'Leak', NULL, 'hei'), (42, 'Ambient', 25, 'C')"));
  fixture.connect();
  const COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  EXPECT_TRUE(defaults->settingIs(212, "Yes"));
  EXPECT_TRUE(defaults->settingIs(281, "HEI"));
  // Case is ignored for this kind of setting but blanks are not trimmed: the stored text ends in a
  // space, so it does not count as Yes.
  EXPECT_FALSE(defaults->settingIs(282, "Yes"));
  EXPECT_THROW((void)defaults->settingIs(42, "Yes"), std::logic_error) << "a default with a value is no setting";
  std::vector<std::string> faults;
  // Of the six rows, 212 and 281 differ from their options merely in case, where case does not
  // matter, and 42 is no setting. That leaves 216, 274 and 282, reported by ascending id although
  // they were inserted in another order.
  for (const ReferenceFault& fault : checkDefaultSettings()) {
    EXPECT_TRUE(fault.error);
    EXPECT_EQ(fault.database, "project");
    faults.push_back(fault.where + " " + fault.id + " " + fault.reason);
  }
  // This has to be an ASSERT, because the lines below index the vector and would run past its end
  // if a fault were missing.
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_NE(faults[0].find("OPDefaultID 216 \"final\" which is \"Final\" but for its case"), std::string::npos)
      << faults[0];
  EXPECT_NE(faults[1].find("OPDefaultID 274 \"Sideways\" which is none of its flags \"Yes\" or \"No\""),
            std::string::npos)
      << faults[1];
  EXPECT_NE(faults[2].find("OPDefaultID 282 \"Yes \" which is \"Yes\" but for the blanks around it"),
            std::string::npos)
      << faults[2];
}

TEST_F(OperationDefaultsSetTest, AmbientDefaultsReachTheMaterialLibrary) {
  ProjectFixture fixture(projectWith("(42, 'Ambient Temperature', 20, 'C'), (43, 'Ambient Pressure', 0.95, 'bar')"));
  fixture.connect();
  // The result is not needed: the load itself hands the ambient values over, 20 C as 293.15 K and
  // 0.95 bar as 95000 Pa.
  COperationDefaultsSet::Instance();
  EXPECT_NEAR(CAmbientConditions::Instance()->getTemperature(), 293.15, 1e-9);
  EXPECT_NEAR(CAmbientConditions::Instance()->getPressure(), 95000.0, 1e-6);
}

TEST_F(OperationDefaultsSetTest, ATableChangeIsSeenOnlyAfterDestroy) {
  ProjectFixture fixture(projectWith("(36, 'Flow', 3.6, 'Cubic m/h')"));
  fixture.connect();
  // 3.6 cubic metres per hour divided by 3600 s is 0.001. After the update to 7.2 the old figure
  // is still served until Destroy forces a new load, which gives 0.002.
  EXPECT_NEAR(COperationDefaultsSet::Instance()->getDefault(36), 0.001, 1e-12);
  fixture.runSql(fixture.projectPath(), "UPDATE [PREFER-OperationDefaults] SET CurrentDefaultValue = 7.2;");
  EXPECT_NEAR(COperationDefaultsSet::Instance()->getDefault(36), 0.001, 1e-12);
  COperationDefaultsSet::Destroy();
  EXPECT_NEAR(COperationDefaultsSet::Instance()->getDefault(36), 0.002, 1e-12);
}

TEST_F(OperationDefaultsSetTest, AnUnreadableOrEmptyTableLeavesEveryDefaultAtZeroWithOneMessage) {
  const struct {
    const char* what;
    std::string projectSql;
  } cases[] = {
      {"no table", "DROP TABLE [PREFER-OperationDefaults];"},
      {"no rows", projectWith("")},
  };
  for (const auto& c : cases) {
    // The capture lives for the whole test, so it is emptied for each case; otherwise the second
    // case would count the first one's message too.
    messages.clear();
    {
      ProjectFixture fixture(c.projectSql);
      fixture.connect();
      // These figures differ from those of SetUp, so both a reset to the standard values and an
      // overwrite with the zero defaults would be noticed.
      CAmbientConditions::Instance()->setAmbient(300.0, 100000.0);
      COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
      EXPECT_EQ(defaults->getDefault(42), 0.0) << c.what;
      EXPECT_EQ(defaults->getDefault(43), 0.0) << c.what;
      EXPECT_EQ(defaults->getDefaultUOM(283), "") << c.what;
      // Counted after three lookups, so the one message comes from the failed load and is not
      // repeated for each default asked for.
      EXPECT_EQ(messages.messages().size(), 1u) << c.what;
      EXPECT_EQ(CAmbientConditions::Instance()->getTemperature(), 300.0) << c.what << ": ambient left alone";
    }
    // Without this the second case would get the set already loaded by the first, and its own
    // table would not be read.
    COperationDefaultsSet::Destroy();
  }
}

// No ProjectFixture is created, so nothing is connected when the set loads. It still returns a
// usable object whose defaults read 0.
TEST_F(OperationDefaultsSetTest, NoProjectDatabaseIsReportedOnce) {
  COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  EXPECT_EQ(defaults->getDefault(43), 0.0);
  EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace
}  // namespace bw::test
