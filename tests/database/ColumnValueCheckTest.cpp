// The check of a step database's types and values against its column classes: a type
// outside its domain (for the row's scope, where the domain has scopes), a value that is no
// number, not finite or outside its quantity's bounds in the unit the row gives, each named
// by table, column, row and value; what is not given passes, and so does what the classes
// leave to a reader. The materials database's correlations, evaluated as the material
// library evaluates them, are refused where they give no positive property over their range.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/ColumnClassMap.h"
#include "database/ColumnValueCheck.h"
#include "database/LibraryFigureCheck.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

std::vector<std::string> shown(const std::vector<ReferenceFault>& faults) {
  std::vector<std::string> lines;
  for (const ReferenceFault& fault : faults) lines.push_back(fault.where + "|" + fault.id + "|" + fault.reason);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The faults of the step tables of the database at `path`. A small table is read whole and
// judged row by row, a large one by a select per column with the bounds in it: both ways must
// find the same faults, so the check is run both ways and a difference fails.
std::vector<std::string> stepFaultsOf(const std::string& path) {
  dao::Database database;
  database.Open(path, true);
  ReferenceJudge judge(&database);
  const std::vector<std::string> rowByRow = shown(checkColumnClasses(judge, {"step"}));
  EXPECT_EQ(shown(checkColumnClasses(judge, {"step"}, 0)), rowByRow) << "judged by selects";
  return rowByRow;
}

// The step database `path` with the classes of its own tables replaced by `classes`, and
// `rows` added; the faults of its step tables.
std::vector<std::string> faultsOf(const std::string& path, const std::string& classes, const std::string& rows) {
  test::makeDatabase(path, "step", "DELETE FROM ColumnClass WHERE DatabaseName = 'step';" + classes + rows);
  return stepFaultsOf(path);
}

TEST(ColumnValueCheckTest, ATypeOutsideItsDomainIsNamedWithItsRow) {
  const std::string classes =
      "INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain) VALUES "
      "('step', 'TextRecipeRow', 'Type', 'Type', 'RecipeLine'), "
      "('step', 'UnitProcedureTransition', 'TransitionType', 'Type', 'TransitionType'), "
      "('step', 'TextRecipeRow', 'Hidden', 'Type', 'Flag'), "
      "('step', 'Step', 'StartDateTime', 'Type', 'Date'), "
      "('step', 'TextRecipeRow', 'Label', 'Text', NULL), "
      "('step', 'TblFieldData', 'UOM', 'Type', 'Unit');";
  const std::string rows =
      "INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Hidden) VALUES "
      "(1, 1, 10, 'Unit Procedure', 'UP', 0), (1, 2, 101, 'operation', 'Charge', 1), (1, 3, 102, '', 'Polish', 0), "
      "(1, 4, 103, 'Opration', 'Filter', 2), (1, 5, 0, 'Start Or', 'x', 0);"
      "INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, "
      "ToUnitProcedureID, TransitionType) VALUES ('A', 1, 1, 10, 'Series'), ('B', 1, 10, 11, NULL), "
      "('C', 1, 11, 12, 'Serial');"
      "INSERT INTO Step (StepID, StartDateTime) VALUES (1, '2024-02-30 08:00');"
      "INSERT INTO TblFieldData (FieldID, GroupID, FieldTypeID, UOM) VALUES (1, 1, 100004, 'furlong');";
  const std::string lines = "\"Unit Procedure\", \"Operation\", \"Start Parallel\", \"Series\", \"End Parallel\", "
                            "\"Start Or\" or \"End Or\"";
  test::TempDir dir;
  EXPECT_EQ(faultsOf(dir.file("step.db"), classes, rows),
            (std::vector<std::string>{
                "Step.StartDateTime of the row StepID 1|\"2024-02-30 08:00\"|which is not a date and time",
                "TextRecipeRow.Hidden of the row StepID 1, RecipeSequenceNumber 4|2|which is not 0 or 1",
                "TextRecipeRow.Type of the row StepID 1, RecipeSequenceNumber 3|\"\"|which is not " + lines,
                "TextRecipeRow.Type of the row StepID 1, RecipeSequenceNumber 4|\"Opration\"|which is not " + lines,
                // NULL is no member of a domain that gives it no meaning.
                "UnitProcedureTransition.TransitionType of row 2|NULL|which is not \"Series\", \"Start "
                "Parallel\", \"End Parallel\", \"Start Or\" or \"End Or\"",
                "UnitProcedureTransition.TransitionType of row 3|\"Serial\"|which is not \"Series\", \"Start "
                "Parallel\", \"End Parallel\", \"Start Or\" or \"End Or\""}));
}

// An open domain lists the texts the engine acts on beside the plant's own: any other text
// passes, but a member in another case (where its reader compares exactly) or with blanks
// around it is a near miss, named with the member it nearly is.
TEST(ColumnValueCheckTest, AnOpenDomainTakesThePlantsOwnTextsButNotANearMissOfAMember) {
  const std::string classes =
      "INSERT INTO ColumnDomain (Domain, Scope, Members, IgnoreCase, Open) VALUES "
      "('Shade', '', 'Red,Green', 0, 1), ('AnyCaseShade', '', 'Red,Green', 1, 1);"
      "INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain) VALUES "
      "('step', 'TextRecipeRow', 'Label', 'Type', 'Shade'), "
      "('step', 'UnitProcedureTransition', 'TransitionType', 'Type', 'AnyCaseShade');";
  const std::string rows =
      "INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label) VALUES "
      "(1, 1, 10, 'Operation', 'Red'), (1, 2, 11, 'Operation', 'Blue'), (1, 3, 12, 'Operation', 'red'), "
      "(1, 4, 13, 'Operation', ' Green'), (1, 5, 14, 'Operation', 'Reddish'), (1, 6, 15, 'Operation', ''), "
      "(1, 7, 16, 'Operation', 7);"
      "INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, "
      "ToUnitProcedureID, TransitionType) VALUES ('A', 1, 1, 10, 'GREEN'), ('B', 1, 10, 11, 'Mauve'), "
      "('C', 1, 11, 12, 'red ');";
  const std::string near = "\" as the engine reads it, though it differs only in case or surrounding blanks";
  test::TempDir dir;
  EXPECT_EQ(faultsOf(dir.file("step.db"), classes, rows),
            (std::vector<std::string>{
                "TextRecipeRow.Label of the row StepID 1, RecipeSequenceNumber 3|\"red\"|which is not \"Red" + near,
                "TextRecipeRow.Label of the row StepID 1, RecipeSequenceNumber 4|\" Green\"|which is not \"Green" + near,
                "UnitProcedureTransition.TransitionType of row 3|\"red \"|which is not \"Red" + near}));
}

TEST(ColumnValueCheckTest, AGroupTakesTheTypesItsOperationsTypeReads) {
  // The schema's own classes and domains: a dryer's condenser group, a group every operation
  // may have, and groups of types the operation does not read.
  const std::string rows =
      "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID) VALUES (7, 1, 18), (8, 1, 1);"
      "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex) VALUES "
      "(70, 7, 200031, NULL), (71, 7, 200026, -1), (72, 7, 200029, NULL), (80, 8, 200031, 300001), "
      "(81, 8, 200018, 12), (90, 9, 200999, NULL);";
  test::TempDir dir;
  const std::string path =
      test::makeDatabase(dir.file("step.db"), "step",
                         "DELETE FROM ColumnClass WHERE DatabaseName = 'step' AND TableName <> 'TblGroupData';" + rows);
  EXPECT_EQ(stepFaultsOf(path),
            (std::vector<std::string>{
                "TblGroupData.GroupIndex of the row GroupID 81|12|which is not -1 or 300000 to 300999",
                "TblGroupData.GroupTypeID of the row GroupID 72|200029|which is not one of the GroupType values (for "
                "OperationTypeID 18)",
                "TblGroupData.GroupTypeID of the row GroupID 80|200031|which is not one of the GroupType values (for "
                "OperationTypeID 1)"}));
}

TEST(ColumnValueCheckTest, AValueIsJudgedInItsQuantityAfterItsUnit) {
  const std::string classes =
      "INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, UnitColumn, CheckedBy) VALUES "
      "('step', 'Step', 'ScaleFactor', 'Value', 'ScaleFactor', NULL, 'Map'), "
      "('step', 'DesignSpecifications', 'Amount', 'Value', 'Amount', 'AmountUOM', 'Map'), "
      "('step', 'DesignSpecifications', 'TimeHorizon', 'Value', 'Time', 'TimeHorizonUOM', 'Map'), "
      "('step', 'TextRecipeRow', 'Indent', 'Value', 'Position', NULL, 'Map'), "
      "('step', 'OperationScaleFactor', 'ScaleFactor', 'Value', 'ScaleFactor', NULL, 'Reader');";
  const std::string rows =
      "INSERT INTO Step (StepID, ScaleFactor) VALUES (1, 1e35), (2, 0), (3, -1), (4, 'x'), (5, NULL), (6, 2.5), "
      "(7, 9e999);"
      "INSERT INTO DesignSpecifications (DesignSpecificationID, StepID, Amount, AmountUOM, TimeHorizon, "
      "TimeHorizonUOM) VALUES (1, 1, 5e11, 'g', 8760, 'h'), (2, 1, 1e7, 'metric tonne', -1, 'h'), "
      "(3, 1, 5, 'furlong', 3e5, 'h'), (4, 1, 'five', 'furlong', 1, 'year');"
      "INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, Type, Indent) VALUES (1, 1, 'Operation', 1.5), "
      "(1, 2, 'Operation', 2);"
      "INSERT INTO OperationScaleFactor (StepID, OperationID, ScaleFactor) VALUES (1, 7, -3);";
  test::TempDir dir;
  EXPECT_EQ(
      faultsOf(dir.file("step.db"), classes, rows),
      (std::vector<std::string>{
          "DesignSpecifications.Amount of the row DesignSpecificationID 2|1e+07 metric tonne|which is above 1e+09 "
          "kg, kmol or m3, beyond an amount any plant has",
          "DesignSpecifications.Amount of the row DesignSpecificationID 4|\"five\" furlong|which is not a number",
          "DesignSpecifications.TimeHorizon of the row DesignSpecificationID 2|-1 h|which is below 0 s, where a "
          "time must lie",
          "DesignSpecifications.TimeHorizon of the row DesignSpecificationID 3|300000 h|which is above 1e+09 s, "
          "beyond a time any plant has",
          "Step.ScaleFactor of the row StepID 2|0|which is not above 0, where a scale factor must lie",
          "Step.ScaleFactor of the row StepID 3|-1|which is not above 0, where a scale factor must lie",
          "Step.ScaleFactor of the row StepID 4|\"x\"|which is not a number",
          "Step.ScaleFactor of the row StepID 7|inf|which is not a finite number",
          "TextRecipeRow.Indent of the row StepID 1, RecipeSequenceNumber 1|1.5|which is not a whole number, as a "
          "position must be"}));
}

// How long a run took to read and simulate a step is measured, as short as a fast machine
// makes it; a batch's time the engine computes with is not.
TEST(ColumnValueCheckTest, AMeasuredRunTimeIsNoTimeTooSmallToComputeWith) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(
      dir.file("step.db"), "step",
      "INSERT INTO Step (StepID, ReadDataTime, SimulationTime, AverageBatchTime, BatchSizeBase, "
      "ActivityCoefficientModel) VALUES (1, 0.0004, 0.009, 3600, 'PureComp', 1), (2, 0, 1e-6, 0.005, 'PureComp', 1);");
  EXPECT_EQ(stepFaultsOf(path),
            std::vector<std::string>{"Step.AverageBatchTime of the row StepID 2|0.005|which is nearer 0 than 0.01 s, "
                                     "too small for a time to compute with"});
}

TEST(ColumnValueCheckTest, APropertysValueTakesTheQuantityOfItsNameOrNumber) {
  // The equipment properties' quantities on a step table standing for a property table: the
  // property's name in StringValue, its unit in UOM.
  const std::string classes =
      "INSERT INTO ColumnClass (DatabaseName, TableName, ColumnName, Class, Domain, ScopeColumn, UnitColumn) VALUES "
      "('step', 'TblFieldData', 'DoubleValue', 'Value', 'EquipmentProperty', 'StringValue', 'UOM');";
  const std::string rows =
      "INSERT INTO TblFieldData (FieldID, StringValue, DoubleValue, UOM) VALUES "
      "(1, 'Capacity', 4, 'Cubic m'), (2, 'capacity', 1e300, 'Cubic m'), (3, 'Capacity', 3000, 'liter'), "
      "(4, 'Membrane Area', 0, 'Square m'), (5, 'Membrane Area', -5, 'Square m'), (6, 'Membrane Area', 'NaN', "
      "'Square m'), (7, 'Maximum Fill Factor (0 - 1)', 1.2, NULL), (8, 'Maximum Fill Factor (0 - 1)', 0.85, NULL), "
      "(9, 'Painted Colour Code', -7, NULL), (10, 'Number Of Stations', 0, NULL), (11, 'DeltaT', 5, 'C');";
  test::TempDir dir;
  EXPECT_EQ(faultsOf(dir.file("step.db"), classes, rows),
            (std::vector<std::string>{
                "TblFieldData.DoubleValue of the row FieldID 10 (the Number Of Stations)|0|which is not above 0, "
                "where a count must lie",
                "TblFieldData.DoubleValue of the row FieldID 2 (the Capacity)|1e+300 Cubic m|which is above 1e+06 m3 "
                "or m3/s, beyond a capacity any plant has",
                "TblFieldData.DoubleValue of the row FieldID 4 (the Membrane Area)|0 Square m|which is not above 0 "
                "m2, where an area must lie",
                "TblFieldData.DoubleValue of the row FieldID 5 (the Membrane Area)|-5 Square m|which is not above 0 "
                "m2, where an area must lie",
                "TblFieldData.DoubleValue of the row FieldID 6 (the Membrane Area)|\"NaN\" Square m|which is not a "
                "number",
                "TblFieldData.DoubleValue of the row FieldID 7 (the Maximum Fill Factor (0 - 1))|1.2|which is above 1, "
                "beyond a fill factor any plant has"}));
}

TEST(ColumnValueCheckTest, TheMapsOwnTablesAsShippedHoldTheirDomains) {
  // The run leaves the map's own tables to their readers; judged here by the map itself.
  test::TempDir dir;
  const std::string path = test::makeDatabase(
      dir.file("step.db"), "step",
      "UPDATE ColumnClass SET CheckedBy = 'Map' WHERE DatabaseName = 'step' AND TableName IN ('ReferenceKind', "
      "'FieldTypeReference', 'FieldTypeReferenceRule', 'ColumnReference', 'ColumnClass', 'ColumnDomain', "
      "'ValueQuantity', 'PropertyQuantity', 'PropertyCorrelation');");
  EXPECT_EQ(stepFaultsOf(path), std::vector<std::string>{});
  // What the schema's own checks admit and what they do not (a file written past them).
  test::runSql(path, "PRAGMA ignore_check_constraints = ON; "
                     "UPDATE ValueQuantity SET Above = 2 WHERE Quantity = 'Time'; "
                     "UPDATE FieldTypeReferenceRule SET OperationTypeID = 150 WHERE rowid = "
                     "(SELECT min(rowid) FROM FieldTypeReferenceRule);");
  const std::vector<std::string> faults = stepFaultsOf(path);
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults[0].rfind("FieldTypeReferenceRule.OperationTypeID of the row FieldTypeID ", 0), 0u) << faults[0];
  EXPECT_NE(faults[0].find("|150|which is not "), std::string::npos) << faults[0];
  EXPECT_EQ(faults[1], "ValueQuantity.Above of the row Quantity Time|2|which is not 0 or 1");
}

TEST(ColumnValueCheckTest, StepDatabaseWithoutItsClassesIsNoCleanCheck) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("step.db"), "step", "DROP TABLE ColumnClass;");
  dao::Database database;
  database.Open(path, true);
  ReferenceJudge judge(&database);
  const std::vector<ReferenceFault> faults = checkColumnClasses(judge, {"step"});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].where, "The column classes (ColumnClass)");
  EXPECT_TRUE(faults[0].id.empty());
  EXPECT_TRUE(faults[0].error);
}

// The faults of the demo's materials database, as built, with `sql` run on a copy.
std::vector<ReferenceFault> libraryFaults(const test::TempDir& dir, const std::string& sql) {
  const std::string path = dir.file("materials.db");
  std::filesystem::copy_file(std::string(BW_BINARY_DIR) + "/demo/databases/materials.db", path,
                             std::filesystem::copy_options::overwrite_existing);
  if (!sql.empty()) test::runSql(path, sql);
  dao::Database database;
  database.Open(path, true);
  dao::Database step;
  step.Open(test::makeDatabase(dir.file("step.db"), "step"), true);
  std::vector<ReferenceFault> faults;
  checkLibraryFigures(database, ColumnClassMap::read(&step), faults);
  return faults;
}

std::vector<std::string> libraryFaultsOf(const test::TempDir& dir, const std::string& sql) {
  return shown(libraryFaults(dir, sql));
}

TEST(ColumnValueCheckTest, ACorrelationGivingNoPositivePropertyOverItsRangeIsRefused) {
  struct Case {
    const char* name;
    std::string sql;
    std::string fault;  // "" for none
  };
  const std::string toluene = "WHERE MaterialID = 11530 AND MaterialPropertyID = ";
  const std::string water = "WHERE MaterialID = 11450 AND MaterialPropertyID = ";
  const Case cases[] = {
      {"the demo as built", "", ""},
      {"a negative liquid heat-capacity coefficient",
       "UPDATE ActualMaterialProperty SET DoubleValue = -1e6 " + toluene + "94",
       "ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database (the liquid heat capacity "
       "of Toluene)|-1.00507e+06 J/(kmol K) at 178.18 K|which is not above 0 J/(kmol K), where a heat capacity must lie; "
       "the correlation is taken on 178.18 K to 500 K"},
      {"a heat capacity positive at both ends of its range, below 0 between 300 K and 400 K",
       "UPDATE ActualMaterialProperty SET DoubleValue = 120000 " + toluene + "94; "
       "UPDATE ActualMaterialProperty SET DoubleValue = -700 " + toluene + "95; "
       "UPDATE ActualMaterialProperty SET DoubleValue = 1 " + toluene + "96",
       "ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database (the liquid heat capacity "
       "of Toluene)|-373.954 J/(kmol K) at 303.891 K"},
      {"water's heat of vaporization 0", "UPDATE ActualMaterialProperty SET DoubleValue = 0 " + water + "150",
       "ActualMaterialProperty rows 150 to 158 of MaterialID 11450 in the materials database (the heat of "
       "vaporization of Water)|0 J/kmol at 273.16 K|which is not above 0 J/kmol, where a latent heat must lie; the "
       "correlation is taken on 273.16 K to 647.096 K, below the critical temperature"},
      {"a range the wrong way round", "UPDATE ActualMaterialProperty SET DoubleValue = 100 " + toluene + "100",
       "ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database (the liquid heat capacity "
       "of Toluene)|a range of 178.18 K to 100 K|which is not a range of temperatures from 1 K to 10000 K"},
      {"a block in a unit the table does not hold is the library's to report",
       "UPDATE ActualMaterialProperty SET DoubleValue = -1e6 " + toluene + "94; "
       "UPDATE ActualMaterialProperty SET ValueUOM = 'furlong' " + toluene + "101",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::vector<std::string> faults = libraryFaultsOf(dir, c.sql);
    if (c.fault.empty()) {
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
  }
}

// A figure's absence is told as what it means: a constant solid density (its first element
// alone) is sound, its higher elements read as 0; a unit the library converts a figure by, not
// given, is the unit named for it where one is (a Default) and an error where none is. Each
// fault names the material it is about, so that only the steps reading it are told.
TEST(ColumnValueCheckTest, AConstantSolidDensityRunsAndAFiguresMissingUnitIsTakenOrNamed) {
  struct Case {
    const char* name;
    std::string sql;
    std::vector<std::string> faults;  // "E|where|id|reason" or "D|where|id|reason|taken"
  };
  const std::string salt = "WHERE MaterialID = 11600 AND MaterialPropertyID ";
  const std::string water = "WHERE MaterialID = 11450 AND MaterialPropertyID ";
  const std::string saltDensity =
      "ActualMaterialProperty rows 420 to 428 of MaterialID 11600 in the materials database (the solid density of "
      "Sodium Chloride)";
  const auto element = [&](int n) {
    return "D|" + saltDensity + "|no row " + std::to_string(419 + n) + "|which is the correlation's element " +
           std::to_string(n) + "|0 for that element";
  };
  const Case cases[] = {
      {"the salt's density a constant 2165 kg/m3", "DELETE FROM ActualMaterialProperty " + salt + "BETWEEN 421 AND 426",
       {element(2), element(3), element(4), element(5), element(6)}},
      {"water's critical temperature given without its unit",
       "UPDATE ActualMaterialProperty SET ValueUOM = NULL " + water + "= 31",
       {"D|ActualMaterialProperty.ValueUOM of the row MaterialID 11450, MaterialPropertyID 31 in the materials "
        "database (the critical temperature of Water)|no unit|which is the unit of its value|\"K\" for that unit"}},
      {"water's freezing point given with a blank unit", "UPDATE ActualMaterialProperty SET ValueUOM = '' " + water + "= 36",
       {"E|ActualMaterialProperty.ValueUOM of the row MaterialID 11450, MaterialPropertyID 36 in the materials "
        "database (the freezing point of Water)|no unit|which is the unit of its value, which no unit stands in for: "
        "the library would read the figure in a unit it never meant|"}},
      {"the salt's density unit row deleted", "DELETE FROM ActualMaterialProperty " + salt + "= 427",
       {"E|" + saltDensity + "|no row 427|which is the unit of the correlation's values, which no unit stands in for: "
        "the library would read the figure in a unit it never meant|"}},
      {"water's vapour-pressure temperature unit NULL", "UPDATE ActualMaterialProperty SET ValueUOM = NULL " + water + "= 148",
       {"D|ActualMaterialProperty rows 138 to 148 of MaterialID 11450 in the materials database (the vapour pressure "
        "of Water)|no unit in row 148|which is the unit of the correlation's temperatures|\"K\" for that unit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    std::vector<std::string> lines;
    for (const ReferenceFault& fault : libraryFaults(dir, c.sql)) {
      lines.push_back(std::string(fault.error ? "E|" : "D|") + fault.where + "|" + fault.id + "|" + fault.reason + "|" +
                      fault.taken);
      EXPECT_EQ(fault.material.value_or(0), c.name[0] == 'w' ? 11450 : 11600) << lines.back();
    }
    std::vector<std::string> expected = c.faults;
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
  }
}

// Each run reads the library anew and a verdict on a material is kept for the next: an edit
// between two runs of the material's rows, its name or the map's bounds is judged again.
TEST(ColumnValueCheckTest, AnEditOfTheLibraryOrTheMapBetweenRunsIsJudgedAgain) {
  struct Case {
    const char* name;
    std::string materials;  // run on the materials database
    std::string step;       // and on the step database
    std::string fault;      // the first fault's beginning; "" for none
  };
  const std::string toluene = "WHERE MaterialID = 11530 AND MaterialPropertyID = ";
  const std::string heatCapacity = "ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database "
                                   "(the liquid heat capacity of ";
  const Case cases[] = {
      {"a coefficient", "UPDATE ActualMaterialProperty SET DoubleValue = -1e6 " + toluene + "94", "",
       heatCapacity + "Toluene)|-1.00507e+06 J/(kmol K) at 178.18 K"},
      {"a coefficient and the material's name",
       "UPDATE ActualMaterialProperty SET DoubleValue = -1e6 " + toluene + "94; "
       "UPDATE MaterialCommon SET MaterialName = 'Toluol' WHERE MaterialID = 11530",
       "", heatCapacity + "Toluol)|-1.00507e+06 J/(kmol K) at 178.18 K"},
      {"a unit", "UPDATE ActualMaterialProperty SET ValueUOM = 'kcal/mole-K' " + toluene + "101", "",
       heatCapacity + "Toluene)|5.655"},
      {"the lower end of its range", "UPDATE ActualMaterialProperty SET DoubleValue = 0.5 " + toluene + "99", "",
       heatCapacity + "Toluene)|a range of 0.5 K to 500 K"},
      {"the quantity's bound", "",
       "UPDATE ValueQuantity SET High = 100000 WHERE Quantity = 'PositiveHeatCapacityPerMole'",
       heatCapacity + "Toluene)|13506"},
      {"a correlation's meaning", "UPDATE ActualMaterialProperty SET DoubleValue = -1e6 " + toluene + "94",
       "UPDATE PropertyCorrelation SET Meaning = 'heat capacity of the liquid' WHERE First = 94",
       "ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database (the heat capacity of the "
       "liquid of Toluene)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string materials = dir.file("materials.db");
    std::filesystem::copy_file(std::string(BW_BINARY_DIR) + "/demo/databases/materials.db", materials);
    const std::string step = test::makeDatabase(dir.file("step.db"), "step");
    const auto judged = [&] {
      dao::Database library, map;
      library.Open(materials, true);
      map.Open(step, true);
      std::vector<ReferenceFault> faults;
      checkLibraryFigures(library, ColumnClassMap::read(&map), faults);
      return shown(faults);
    };
    EXPECT_EQ(judged(), std::vector<std::string>{}) << "as built";
    if (!c.materials.empty()) test::runSql(materials, c.materials);
    if (!c.step.empty()) test::runSql(step, c.step);
    const std::vector<std::string> faults = judged();
    const bool named = std::any_of(faults.begin(), faults.end(),
                                   [&](const std::string& fault) { return fault.rfind(c.fault, 0) == 0; });
    EXPECT_TRUE(named) << ::testing::PrintToString(faults);
  }
}

}  // namespace
}  // namespace bw
