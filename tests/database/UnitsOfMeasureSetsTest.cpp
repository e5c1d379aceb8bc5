/*
 * Checks the shared display-unit set and the units library set against a project database filled
 * from SQL, looking both at the rows and at the messages given. CUOMDefaultsSet keeps one instance
 * for the whole process, and the id passed to Instance counts only in the call that creates it. A
 * test that wants another set must therefore call Destroy first, and the fixture does so before
 * and after every test. The last tests run the same code on the demo project's SQL instead of the
 * few rows written here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/DatabaseLocator.h"
#include "database/UOMDefaultsSet.h"
#include "database/UnitsLibrarySet.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/host/Settings.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

const char* const kNotFound = "Could not find requested Unit String in UOM Set";
const char* const kNotOpend = "Database file is not opend yet!";

// The rows are mixed on purpose. Sets 2 and 3 alternate, so a missing filter on the id shows;
// 'TIME' repeats 'Time' in other letters, so the lookup has two candidates; and 'Cubic m' is
// inserted before 'liter' although its SortOrder is higher.
const char* const kUnitSetsSql = R"sql(
INSERT INTO TblUOMSet VALUES (2, 'Plant'), (3, 'Lab');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (3, 'Temperature', 'F'),
  (2, 'Temperature', 'C'),
  (2, 'Time', 'h'),
  (2, 'Pressure', 'bar(g)'),
  (2, 'TIME', 'min'),
  (3, 'Time', 's');
INSERT INTO UnitsLibrary (Quantity, Unit, SortOrder) VALUES
  ('Volume', 'Cubic m', 2), ('Volume', 'liter', 1), ('Mass', 'kg', 1);
)sql";

// A file that cannot be opened gives an empty string; no error is raised here.
std::string demoProjectSql() {
  std::ifstream in(std::string(BW_SOURCE_DIR) + "/db/demo/project.sql");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// OpenSet leaves the set on its first row, so the loop reads before it moves. An empty result can
// also mean that OpenSet returned false, so tests that care about the cause check OpenSet or the
// messages themselves.
std::vector<std::string> unitsOf(const std::string& quantity) {
  std::vector<std::string> units;
  CUnitsLibrarySet set;
  if (!set.OpenSet(quantity)) return units;
  for (; !set.IsEOF(); set.MoveNext()) units.push_back(set.m_Unit);
  set.CloseSet();
  return units;
}

class UnitsOfMeasureSetsTest : public ::testing::Test {
 protected:
  explicit UnitsOfMeasureSetsTest(const std::string& sql = kUnitSetsSql) : fixture(sql) {
    // An instance left over from an earlier test would answer with its old rows, whatever id is
    // asked for.
    CUOMDefaultsSet::Destroy();
    fixture.connect();
  }
  // This body runs before the members are destroyed, so the shared set goes while the fixture
  // still exists.
  ~UnitsOfMeasureSetsTest() override { CUOMDefaultsSet::Destroy(); }

  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(UnitsOfMeasureSetsTest, TheDisplaySetHoldsItsOwnRowsInOrderAndFindsTypesIgnoringCase) {
  CUOMDefaultsSet* set = CUOMDefaultsSet::Instance(2);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->getUomSetId(), 2);
  // Four of the six detail rows carry id 2. Index 3 below is the 'TIME' row, the last of them
  // inserted.
  ASSERT_EQ(set->getPairs().getCount(), 4);
  EXPECT_EQ(set->getPairs()[0].uomType, "Temperature");
  EXPECT_EQ(set->getPairs()[3].unit, "min");

  EXPECT_EQ(set->getUnitString("temperature"), "C");
  EXPECT_EQ(set->getUnitString("TEMPERATURE"), "C");
  EXPECT_EQ(set->getUnitString("time"), "h") << "the first pair of a type wins";
  EXPECT_TRUE(messages.messages().empty());

  // An unknown type gives an empty string and one message; the check above showed that none had
  // come before it.
  EXPECT_EQ(set->getUnitString("Viscosity"), "");
  EXPECT_EQ(messages.messages(), std::vector<std::string>{kNotFound});

  // What a result writer does with it: gauge pressure at the host's ambient.
  setSetting(kAmbientPressureSetting, "100000");
  // 350000 Pa less the ambient 100000 Pa is 250000 Pa, or 2.5 bar gauge. EXPECT does not leave the
  // test on a mismatch, so the setting is still cleared below.
  EXPECT_DOUBLE_EQ(convertInternalToUserUnits(set->getUnitString("Pressure"), 350000, 1, 1), 2.5);
  clearSetting(kAmbientPressureSetting);
}

TEST_F(UnitsOfMeasureSetsTest, TheFirstSetOfARunStaysUntilDestroyed) {
  CUOMDefaultsSet* first = CUOMDefaultsSet::Instance(2);
  EXPECT_EQ(CUOMDefaultsSet::Instance(3), first);
  EXPECT_EQ(CUOMDefaultsSet::Instance(-1), first);
  EXPECT_EQ(first->getUnitString("Temperature"), "C");

  // The pointer in first is not used after this call.
  CUOMDefaultsSet::Destroy();
  CUOMDefaultsSet* next = CUOMDefaultsSet::Instance(3);
  EXPECT_EQ(next->getUomSetId(), 3);
  EXPECT_EQ(next->getUnitString("Temperature"), "F");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UnitsOfMeasureSetsTest, ASetMadeWithoutAnIdStaysEmptyUntilDestroyed) {
  CUOMDefaultsSet* none = CUOMDefaultsSet::Instance(-1);
  EXPECT_FALSE(none->IsOpen());
  EXPECT_EQ(none->getPairs().getCount(), 0);
  // Asking for a real id later neither replaces the empty instance nor loads rows into it.
  EXPECT_EQ(CUOMDefaultsSet::Instance(2), none);
  EXPECT_EQ(none->getUnitString("Temperature"), "");
  EXPECT_EQ(none->getUnitString("Time"), "");
  // Each failed lookup gives its own message; repeats are not merged.
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{kNotFound, kNotFound}));
  // The empty unit then leaves a value as it is.
  EXPECT_EQ(convertInternalToUserUnits(none->getUnitString("Time"), 3600, 1, 1), 3600);

  // An id without rows is open and empty.
  CUOMDefaultsSet::Destroy();
  EXPECT_EQ(CUOMDefaultsSet::Instance(7)->getPairs().getCount(), 0);
  // This is still the instance made for id 7. A new one made for -1 would be closed, as at the top
  // of the test.
  EXPECT_TRUE(CUOMDefaultsSet::Instance(-1)->IsOpen());
}

TEST_F(UnitsOfMeasureSetsTest, DatabaseTroubleLeavesAnEmptySetAndAtMostOneMessage) {
  // No project database: false, silently.
  CDBConnectionMngr::Destroy();
  ASSERT_EQ(getProjectDB(), nullptr);
  // A set built directly bypasses the shared instance, which lets the test see what OpenSet
  // returns.
  CUOMDefaultsSet unconnected(2);
  EXPECT_FALSE(unconnected.OpenSet());
  // Instance gives back a usable object even when loading fails, so callers can read its empty
  // pairs.
  EXPECT_EQ(CUOMDefaultsSet::Instance(2)->getPairs().getCount(), 0);
  CUnitsLibrarySet library;
  EXPECT_FALSE(library.OpenSet("Volume"));
  EXPECT_TRUE(messages.messages().empty());
  // Without this, Instance(2) below would return the empty set made here and never try the closed
  // database.
  CUOMDefaultsSet::Destroy();

  // A project database that is not open.
  fixture.connect();
  ASSERT_NE(getProjectDB(), nullptr);
  getProjectDB()->Close();
  EXPECT_EQ(CUOMDefaultsSet::Instance(2)->getPairs().getCount(), 0);
  EXPECT_FALSE(library.OpenSet("Volume"));
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{kNotOpend, kNotOpend}));
  CUOMDefaultsSet::Destroy();
}

TEST_F(UnitsOfMeasureSetsTest, AMissingTableIsOneMessageNamingIt) {
  // Dropping the table hits the display set. The library set loses only its stored query, while
  // the UnitsLibrary table stays, so the second message names the query.
  fixture.runSql(fixture.projectPath(), "DROP TABLE TblUOMSetDetail; DELETE FROM QueryDefs WHERE Name = 'QryUnitByQuantity';");
  CUOMDefaultsSet* set = CUOMDefaultsSet::Instance(2);
  EXPECT_FALSE(set->IsOpen());
  EXPECT_EQ(set->getPairs().getCount(), 0);
  CUnitsLibrarySet library;
  EXPECT_FALSE(library.OpenSet("Volume"));
  // ASSERT, because the next lines index both messages.
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_NE(messages.messages()[0].find("TblUOMSetDetail"), std::string::npos) << messages.messages()[0];
  EXPECT_NE(messages.messages()[1].find("QryUnitByQuantity"), std::string::npos) << messages.messages()[1];
}

TEST_F(UnitsOfMeasureSetsTest, UnitsOfAQuantityComeInTheirOrderAndTheQuantityIsOnlyAValue) {
  EXPECT_EQ(unitsOf("Volume"), (std::vector<std::string>{"liter", "Cubic m"}));
  EXPECT_EQ(unitsOf("Mass"), std::vector<std::string>{"kg"});
  EXPECT_TRUE(unitsOf("volume").empty()) << "quantities compare exactly";
  // Pasted into the SQL text, this condition would match every row; no rows come back because the
  // whole string is compared as one quantity.
  EXPECT_TRUE(unitsOf("Volume' OR '1'='1").empty());
  EXPECT_TRUE(unitsOf("x\" OR 1=1 --").empty());

  // Open already: true at once, still on the first quantity, until the caller closes it.
  CUnitsLibrarySet set;
  ASSERT_TRUE(set.OpenSet("Mass"));
  EXPECT_TRUE(set.OpenSet("Volume"));
  EXPECT_EQ(set.m_Unit, "kg");
  set.CloseSet();
  ASSERT_TRUE(set.OpenSet("Volume"));
  EXPECT_EQ(set.m_Unit, "liter");
  EXPECT_TRUE(messages.messages().empty());
}

class DemoUnitsTest : public UnitsOfMeasureSetsTest {
 protected:
  DemoUnitsTest() : UnitsOfMeasureSetsTest(demoProjectSql()) {}
};

TEST_F(DemoUnitsTest, TheDemoOffersTheVolumeUnitsAndEveryUnitIsInTheTable) {
  EXPECT_EQ(unitsOf("Volume"),
            (std::vector<std::string>{"liter", "gal", "cc", "Cubic ft", "Cubic m", "Imp gal", "US gal", "ml"}));
  EXPECT_EQ(unitsOf("VolumeFlowRate").size(), 14u);

  // All units come back as one string, split again at '|'. The row count further down would differ
  // if a unit contained the separator or a NULL were left out by group_concat.
  std::stringstream units(queryText(fixture.projectPath(), "SELECT group_concat(Unit, '|') FROM UnitsLibrary"));
  int rows = 0;
  for (std::string unit; std::getline(units, unit, '|'); ++rows) EXPECT_GE(findUnitIndex(unit), 0) << unit;
  EXPECT_EQ(rows, queryLong(fixture.projectPath(), "SELECT count(*) FROM UnitsLibrary"));
  // An empty table would pass the loop and the equal counts, so a lower bound is needed.
  EXPECT_GT(rows, 250);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DemoUnitsTest, BothDemoSetsCoverEveryTypeTheEngineAsksFor) {
  // These are 36 different names. With 36 pairs in a set and no not-found message by the end of
  // the test, each set holds exactly these types, once each.
  const char* const types[] = {
      "Time", "Temperature", "Length", "Energy", "Pressure", "VolumeFlowRate", "HeatTransferCoefficient", "Mass",
      "Volume", "Area", "Density", "HeatCapacity", "Mole", "MassFlowRate", "MassHeatCapacity", "ColumnRate",
      "MoleFlowRate", "Viscosity", "AirEmissionFlowRate", "ParticleSize", "ThermalConductivity", "MassFluxRate",
      "Enthalpy", "Currency", "RateOfRotation", "EnergyRate", "VolumeFluxRate", "InverseLength", "Frequency",
      "FlowResistance", "Flow Rate", "Amount", "MassEnthalpy", "Concentration", "Angle",
      "StandardVolumetricFlowRate"};
  EXPECT_EQ(queryText(fixture.projectPath(), "SELECT group_concat(UOMSetName, ',') FROM (SELECT UOMSetName FROM TblUOMSet ORDER BY UOMSetID)"),
            "SI,Engineering");
  for (long id : {1L, 2L}) {
    // Without this the second pass would check set 1 again.
    CUOMDefaultsSet::Destroy();
    CUOMDefaultsSet* set = CUOMDefaultsSet::Instance(id);
    EXPECT_EQ(set->getPairs().getCount(), 36) << id;
    for (const char* type : types) {
      const std::string unit = set->getUnitString(type);
      EXPECT_GE(findUnitIndex(unit), 0) << id << " " << type << " " << unit;
    }
  }
  // The instance for id 2 is still alive from the loop, so -1 returns that set.
  EXPECT_EQ(CUOMDefaultsSet::Instance(-1)->getUnitString("Temperature"), "C");
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
