/*
 * Opens the recordsets over the project's smaller tables, its step ranges, and the equipment and
 * materials databases, then checks which rows they hold, in what order and how nulls read. OpenSet
 * selects rows by its arguments, with -1 standing for no restriction, and the current row is then
 * read from public members that move with MoveNext and FindFirst. The sets differ in what a second
 * OpenSet does: some query again, others keep the rows they have. The range and vapour sets are
 * process-wide singletons and must be destroyed before the project goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/AdsorptionSets.h"
#include "database/CostCategorySets.h"
#include "database/DatabaseLocator.h"
#include "database/PackagingMaterialSets.h"
#include "database/PreferenceSets.h"
#include "database/RangeDataSet.h"
#include "database/SimulationRunOptions.h"
#include "database/VaporEmissionDefaultsSet.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/ProjectTableFixtures.h"

namespace bw::test {
namespace {

// The rounding and vapour rows are stored out of order on purpose, so the ordering checks below
// cannot pass on insertion order. The rounding table is emptied first, which leaves exactly the
// three rows given here.
const char* const kProjectSql = R"sql(
INSERT INTO LaborCategory VALUES (1, 'Operator', 40, '$/h'), (2, 'Supervisor', 65, '$/h');
INSERT INTO StreamCategory VALUES (1, 'Aqueous waste', 0.2, '$/kg'), (2, 'Organic waste', 1.5, '$/L');
INSERT INTO [PREFER-MaximumEmissions] VALUES (3, 'Temperature', 'High'), (3, 'Pressure', 'Low'), (4, 'Time', 'High');
INSERT INTO [PREFER-NonCondensableMaterials] VALUES (11488), (11507);
DELETE FROM [PREFER-ResultRounding];
INSERT INTO [PREFER-ResultRounding] (UpperLimit, Type, Precision) VALUES (1e30, 'Significant Digits', 4), (1, 'Decimal Places', 4), (100, 'Decimal Places', 2);
INSERT INTO [PREFER-VaporEmissionModel] VALUES (12, 100094, 2, 7), (12, 100094, 1, 5), (4, 100094, 1, 3), (12, 100095, 1, 6);
INSERT INTO TarnwellOptions VALUES (0, 1, 1, '/models/flowsheet.bkp', 0);
)sql";

// Operation 40 of each step: group 1 (type 200010) holds field 100065 with a range of type 1
// and field 100068 with ranges of types 1 and 2; group 2 (type 200020) field 100065.
std::string rangeStepSql(double temperature) {
  // Group 3 belongs to operation 41 and has a range of its own, so a query that forgot to restrict
  // the operation would count five ranges instead of four. The temperature is a parameter so that
  // a value read shows which step it came from.
  return std::string(kParameterStoreTablesSql) +
         "INSERT INTO TblGroupData VALUES (1, 40, 200010, 300001, 1), (2, 40, 200020, 300001, 1), (3, 41, 200010, 1, 1);"
         "INSERT INTO TblFieldData VALUES (1, 1, 0, 100065, " + std::to_string(temperature) + ", NULL, 'C', NULL),"
         " (2, 1, 0, 100068, NULL, 7, 'h', 'slow'), (3, 2, 0, 100065, 25, 3, 'C', NULL), (4, 3, 0, 100065, 1, 1, 'C', NULL);"
         "INSERT INTO TblRangeData VALUES (1, 1, 1, 2, 20, 'C', 60, 'C'), (2, 2, 1, 1, NULL, 'h', NULL, 'h'),"
         " (3, 2, 2, 1, 1, 'h', 3, 'h'), (4, 3, 1, 2, 10, 'C', 40, 'C'), (5, 4, 1, 2, 0, 'C', 1, 'C');";
}

class OtherProjectTablesTest : public ::testing::Test {
 protected:
  OtherProjectTablesTest() : fixture(kProjectSql) {
    // The two steps differ just in this temperature: 50 means step 1 was read, 80 means step 2.
    fixture.addStep(1, rangeStepSql(50));
    fixture.addStep(2, rangeStepSql(80));
    fixture.connect();
  }
  // Runs before the members are destroyed, so both shared sets are gone while the project files
  // and connections they use still exist.
  ~OtherProjectTablesTest() override {
    CRangeDataSet::Destroy();
    CVaporEmissionDefaultsSet::Destroy();
  }

  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(OtherProjectTablesTest, RangeRowsPastTheEndReadAsNotGiven) {
  CRangeDataSet* ranges = CRangeDataSet::Instance();
  EXPECT_EQ(CRangeDataSet::Instance(), ranges);
  // The arguments are step, operation, group type, field type and range type. Type 1 leaves out
  // the second range of field 100068, so two rows remain, one for each field of group 1.
  ASSERT_TRUE(ranges->OpenSet(1, 40, 200010, -1, 1));
  ASSERT_EQ(ranges->GetRecordCount(), 2);
  EXPECT_EQ(ranges->m_GroupID, 1);
  // The set gives stored figures: 50 C stays 50, with no conversion to kelvin. Converting is left
  // to the code that uses the row.
  EXPECT_DOUBLE_EQ(ranges->m_DoubleValue, 50);
  EXPECT_DOUBLE_EQ(ranges->m_Low, 20);
  EXPECT_DOUBLE_EQ(ranges->m_High, 60);

  ranges->MoveNext();  // field 100068: null value, null low and high
  EXPECT_EQ(ranges->m_FieldTypeID, 100068);
  EXPECT_DOUBLE_EQ(ranges->m_DoubleValue, 1e35);
  EXPECT_EQ(ranges->m_LongValue, 7);
  EXPECT_EQ(ranges->m_StringValue, "slow");
  EXPECT_DOUBLE_EQ(ranges->m_High, -999999999.0);
  EXPECT_DOUBLE_EQ(ranges->m_Low, 0) << "a null low stays as it reads";

  // Moving past the last row resets the members to their not-given values, so figures of the
  // previous row cannot be mistaken for current ones. The group id becomes 0, whereas the long
  // value becomes -999999999.
  ranges->MoveNext();
  ASSERT_TRUE(ranges->IsEOF());
  EXPECT_DOUBLE_EQ(ranges->m_DoubleValue, 1e35);
  EXPECT_EQ(ranges->m_LongValue, -999999999);
  EXPECT_EQ(ranges->m_StringValue, "");
  EXPECT_EQ(ranges->m_UOM, "");
  EXPECT_EQ(ranges->m_GroupID, 0);

  // Without a group type the query finds field 100065 in both groups of operation 40. The range
  // under operation 41 is left out.
  ASSERT_TRUE(ranges->OpenSet(1, 40, -1, 100065, 1));
  EXPECT_EQ(ranges->GetRecordCount(), 2) << "-1: any group type";
  ASSERT_TRUE(ranges->FindFirst(dao::Criterion{"[GroupID]", dao::Compare::Equal, 2L}));
  EXPECT_DOUBLE_EQ(ranges->m_DoubleValue, 25);
  // A failed search returns false and leaves the members on the row found before, so the return
  // value has to be checked before they are read.
  EXPECT_FALSE(ranges->FindFirst(dao::Criterion{"[GroupID]", dao::Compare::Equal, 9L}));
  EXPECT_EQ(ranges->m_GroupID, 2) << "not found: the position stays";
  ranges->MoveFirst();
  EXPECT_EQ(ranges->m_GroupID, 1);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OtherProjectTablesTest, RangesRequeryOnTheirStepAndReopenOnAnother) {
  CRangeDataSet* ranges = CRangeDataSet::Instance();
  ASSERT_TRUE(ranges->OpenSet(1, 40, 200010, 100065, 1));
  dao::Database* first = ranges->GetDatabase();
  // The count of prepared statements is noted so that the next OpenSet can be shown to run the
  // existing statement again with new arguments and not to prepare another.
  const long prepared = first->GetPrepareCount();
  ASSERT_TRUE(ranges->OpenSet(1, 40, 200010, 100068, 2));
  EXPECT_EQ(ranges->GetDatabase(), first);
  EXPECT_EQ(first->GetPrepareCount(), prepared) << "same step: re-queried";
  EXPECT_DOUBLE_EQ(ranges->m_High, 3);

  // A statement belongs to one database, so another step means opening again on that step's
  // connection. The 80 proves that the rows are those of step 2.
  ASSERT_TRUE(ranges->OpenSet(2, 40, 200010, 100065, 1));
  EXPECT_EQ(ranges->GetDatabase(), getStepDB(2));
  EXPECT_EQ(ranges->getStepID(), 2u);
  EXPECT_DOUBLE_EQ(ranges->m_DoubleValue, 80);
  ranges->CloseSet();
  EXPECT_TRUE(ranges->IsOpen()) << "a shared set stays open";

  // With everything open this gives the four ranges of operation 40. The filter narrows them to
  // the one in group 2, and an empty filter brings all four back.
  ASSERT_TRUE(ranges->OpenSet(2, 40, -1, -1, -1));
  ASSERT_TRUE(ranges->applyFilter({dao::Criterion{"[GroupID]", dao::Compare::Equal, 2L}}));
  EXPECT_EQ(ranges->GetRecordCount(), 1);
  ASSERT_TRUE(ranges->applyFilter({}));
  EXPECT_EQ(ranges->GetRecordCount(), 4);

  // Step 404 was never added. The failure shows in the return value alone, as the check for no
  // messages below confirms.
  EXPECT_FALSE(ranges->OpenSet(404, 40, -1, -1, -1));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OtherProjectTablesTest, VapourDefaultsRequeryOnTheProjectFile) {
  CVaporEmissionDefaultsSet* defaults = CVaporEmissionDefaultsSet::Instance();
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->GetOwnFilePath(), getDBPath());
  EXPECT_NE(defaults->GetDatabase(), getProjectDB()) << "a connection of its own";
  // The first Instance call opens the set without restriction, so all four rows are there before
  // OpenSet narrows them.
  EXPECT_EQ(defaults->GetRecordCount(), 4);
  const long prepared = defaults->GetDatabase()->GetPrepareCount();

  ASSERT_TRUE(defaults->OpenSet(12, -1));
  EXPECT_EQ(defaults->GetDatabase()->GetPrepareCount(), prepared) << "re-queried";
  EXPECT_EQ(defaults->m_OpTypeID, 12);
  // No row holds -1 here, so this member reflects the argument of the last OpenSet and not a
  // column of the current row.
  EXPECT_EQ(defaults->m_EqTypeID, -1);
  std::vector<long> models;
  // Type 12 has sequence 1 and 2 under 100094 with models 5 and 7, then model 6 under 100095.
  // Sorting by sequence alone would not keep 5 and 7 together ahead of 6.
  for (; !defaults->IsEOF(); defaults->MoveNext()) models.push_back(defaults->m_AirEmissionModelID);
  EXPECT_EQ(models, (std::vector<long>{5, 7, 6})) << "by equipment field type, then sequence";

  ASSERT_TRUE(defaults->OpenSet(12, 100095, ""));
  EXPECT_EQ(defaults->GetRecordCount(), 1);
  EXPECT_EQ(defaults->m_AirEmissionModelID, 6);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OtherProjectTablesTest, VapourDefaultsThatCannotOpenAreReportedOnce) {
  CDBConnectionMngr::Destroy();  // no project: no path
  // The first failed call returns null and leaves two messages. The next call returns the object
  // although it is still closed, without trying again, so a caller must test IsOpen as well as the
  // pointer.
  EXPECT_EQ(CVaporEmissionDefaultsSet::Instance(), nullptr);
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[1], "Could not open VaporEmissionsDefaults Table in Vantrel");
  CVaporEmissionDefaultsSet* kept = CVaporEmissionDefaultsSet::Instance();
  ASSERT_NE(kept, nullptr) << "the object stays and is returned as it is";
  EXPECT_FALSE(kept->IsOpen());
  EXPECT_EQ(messages.messages().size(), 2u);
  // Connecting again is not enough, because the kept object is not reopened by Instance. It has to
  // be destroyed first, so that the next call builds and opens a new one.
  CVaporEmissionDefaultsSet::Destroy();
  fixture.connect();
  ASSERT_NE(CVaporEmissionDefaultsSet::Instance(), nullptr);
  EXPECT_TRUE(CVaporEmissionDefaultsSet::Instance()->IsOpen());
}

// A plain TEST, because the values come from the type itself and no project or database is
// involved.
TEST(SimulationRunOptionsTest, ANewRecordHoldsTheDefaults) {
  const SimulationRunOptions options;
  EXPECT_EQ(options.AirEmission, 1);
  EXPECT_EQ(options.ResultsDatabase, 1);
  EXPECT_EQ(options.OverFlow, 1);
  EXPECT_EQ(options.UnderFlow, 1);
  EXPECT_EQ(options.MaxDesignIterations, 5);
  EXPECT_EQ(options.JustInTimeSchedule, 1);
  EXPECT_EQ(options.AlgorithmOption, "");
  EXPECT_EQ(options.StepFinalEquipmentContents, 0);
  EXPECT_EQ(options.RunKind, 0);
  EXPECT_EQ(options.FlashCalculation, 0);
  EXPECT_EQ(options.SimulationSummaryMessage, 0);
}

TEST_F(OtherProjectTablesTest, CategoriesAndPreferencesReadAsTheirOpenRulesSay) {
  CLaborCategorySet labor;
  // One object is opened twice to show the first rule: a labour set follows its new argument and
  // moves from grade 1 to grade 2.
  ASSERT_TRUE(labor.OpenSet(1));
  EXPECT_EQ(labor.m_LaborGrade, "Operator");
  ASSERT_TRUE(labor.OpenSet(2)) << "re-queried for the new grade";
  EXPECT_DOUBLE_EQ(labor.m_Cost, 65);
  EXPECT_EQ(labor.m_CostUOM, "$/h");

  CStreamCategorySet categories;
  ASSERT_TRUE(categories.OpenSet(-1));
  EXPECT_EQ(categories.GetRecordCount(), 2);
  ASSERT_TRUE(categories.OpenSet(2)) << "open: kept as it is";
  EXPECT_EQ(categories.GetRecordCount(), 2);
  // The open set above ignored the 2 and kept both rows. A new object applies it and holds just
  // the organic waste row, so choosing another category takes a fresh set.
  CStreamCategorySet organic;
  ASSERT_TRUE(organic.OpenSet(2));
  EXPECT_EQ(organic.GetRecordCount(), 1);
  EXPECT_EQ(organic.m_DisposalCostUOM, "$/L");

  CPreferMaxEmissionSet settings;
  ASSERT_TRUE(settings.OpenSet(3));
  EXPECT_TRUE(settings.FindFirst(dao::Criterion{"[Parameter]", dao::Compare::Equal, "Pressure"}));
  EXPECT_EQ(settings.m_Value, "Low");
  // OpenSet returns true although model 4 was not read. The rows are still those of model 3, so
  // success here does not mean that the argument was applied.
  ASSERT_TRUE(settings.OpenSet(4));
  EXPECT_EQ(settings.m_AirEmissionModelID, 3) << "open: the earlier model stays";

  CPreferNonCondensableMaterialSet gases;
  ASSERT_TRUE(gases.OpenSet());
  EXPECT_EQ(gases.GetRecordCount(), 2);

  CPreferResultRoundingSet rounding;
  ASSERT_TRUE(rounding.OpenSet());
  std::vector<double> limits;
  // Stored as 1e30, 1, 100 and read in ascending order of the limit, so code walking the set meets
  // the smallest limit first.
  for (; !rounding.IsEOF(); rounding.MoveNext()) limits.push_back(rounding.m_UpperLimit);
  EXPECT_EQ(limits, (std::vector<double>{1, 100, 1e30}));

  CTarnwellRunOptions tarnwell;
  ASSERT_TRUE(tarnwell.OpenSet());
  EXPECT_TRUE(tarnwell.m_Visible);
  EXPECT_FALSE(tarnwell.m_RunManual);
  EXPECT_EQ(tarnwell.m_ReloadFilePath, "/models/flowsheet.bkp");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OtherProjectTablesTest, PackagingMaterialsComeFromTheFileTheCallerNames) {
  const std::string equipment = fixture.databasePath(dblayout::kEquipmentDatabase);
  // Property 5 is inserted before property 4, so the expected order, 4 then 5, must come from the
  // query. The property names stand in a table of their own and have to be joined in by id.
  fixture.runSql(equipment, R"sql(
    INSERT INTO PackagingMaterialClass VALUES (1, 'Drum');
    INSERT INTO ActualPackagingMaterial VALUES (7, 1, 'Drum 200 L', 'D-200', 'Acme', 'S1', 'M1', 'Steel drum');
    INSERT INTO PackagingMaterialProperty VALUES (4, 'Capacity'), (5, 'Tare Weight');
    INSERT INTO ActualPackagingMaterialProperty VALUES (7, 5, 18, 'kg', NULL), (7, 4, 200, 'L', NULL);
  )sql");
  CPackagingMaterialSet drum;
  ASSERT_TRUE(drum.OpenSet(7, equipment));
  EXPECT_EQ(drum.m_PackagingMaterialName, "Drum 200 L");
  EXPECT_EQ(drum.m_ClassName, "Drum");
  // False here means that no row was found, not that opening failed: the set stays open and sits
  // at its end. The earlier drum's row is no longer current.
  EXPECT_FALSE(drum.OpenSet(8, equipment)) << "no such packaging material";
  EXPECT_TRUE(drum.IsOpen() && drum.IsEOF()) << "re-queried for it";

  CPackagingMaterialPropertySet properties;
  ASSERT_TRUE(properties.OpenSet(7, equipment));
  std::vector<std::string> read;
  for (; !properties.IsEOF(); properties.MoveNext())
    read.push_back(std::to_string(properties.m_PackagingMaterialPropertyID) + " " + properties.m_PropertyName + " " +
                   properties.m_ValueUOM);
  EXPECT_EQ(read, (std::vector<std::string>{"4 Capacity L", "5 Tare Weight kg"}));
  // A set owned by the caller really closes and gives up its database, unlike the shared range
  // set, which stays open after CloseSet.
  properties.CloseSet();
  EXPECT_EQ(properties.GetDatabase(), nullptr);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(OtherProjectTablesTest, AdsorptionTermsComeFromTheMaterialsDatabase) {
  // Term 2 is inserted before term 1, and each table has a null among its numbers, so both the
  // order by term and the treatment of nulls are tested.
  fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), R"sql(
    INSERT INTO AdsorptionConstantCoefficients VALUES (5, 2, 1.5, NULL, 3, 4), (5, 1, 1, 2, 3, 4), (6, 1, 9, 9, 9, 9);
    INSERT INTO AdsorptionConcentrationExponents VALUES (31, 1, 0.5), (31, 2, NULL);
  )sql");
  CAdsorptionConstantCoefficients constants;
  ASSERT_TRUE(constants.OpenSet(5));
  EXPECT_EQ(constants.GetOwnFilePath(), getMaterialsDBPath());
  EXPECT_EQ(constants.m_TermNumber, 1);
  constants.MoveNext();
  // Called after the move because it works on the current row: the null coefficient B becomes
  // 1e35, while A keeps its 1.5. A loop over the terms has to call it again for each row.
  constants.normalizeCurrentRow();
  EXPECT_DOUBLE_EQ(constants.m_CoefficientA, 1.5);
  EXPECT_DOUBLE_EQ(constants.m_CoefficientB, 1e35);
  // The open set is queried again for id 6, which has a single term. Keeping the old rows would
  // have given 2.
  ASSERT_TRUE(constants.OpenSet(6));
  EXPECT_EQ(constants.GetRecordCount(), 1);

  CAdsorptionConcentrationExponents exponents;
  ASSERT_TRUE(exponents.OpenSet(31));
  EXPECT_DOUBLE_EQ(exponents.m_Exponent, 0.5);
  exponents.MoveNext();
  // The same rule holds for the exponents: term 2 has a null exponent, which reads 1e35 once the
  // row is normalized.
  exponents.normalizeCurrentRow();
  EXPECT_EQ(exponents.m_TermNumber, 2);
  EXPECT_DOUBLE_EQ(exponents.m_Exponent, 1e35);
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
