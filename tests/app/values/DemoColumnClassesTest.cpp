// Types and library figures in a copy of the demo that no run can use: a column holding a
// kind outside its domain (or nearly one of the texts an open domain acts on), and a figure of the materials or equipment database that no
// plant's material or unit can have. Each is an error found when the run reads its data,
// naming the table and column, the row (the database where it is not the step's) and the
// value, counted in the run's errors (exit 3); never a part of the recipe left out or a
// figure taken as it is.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

using test::countedErrors;

// A database of the copy by its file's name: a step's in the project, the others beside it.
std::string pathOf(const test::DemoCopy& demo, const std::string& file) {
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
  // "step_4.db" resolves to the project directory, "equipment.db" and "materials.db" to the
  // database directory. The file name is joined on directly, so both directories have to end in a
  // separator.
  return (file.rfind("step_", 0) == 0 ? demo.projectDir() : demo.databaseDir()) + file;
}

// One edit of the demo's data paired with the message it must bring about. expectEachFaultTold
// runs the SQL on the file before the simulation and looks for the message afterwards.
struct Fault {
  // Shown only in the trace of a failed check, to tell apart the faults that share a run.
  const char* name;
  const char* file;
  std::string sql;
  // Matched as a substring, so it may be a whole line built by told() or just the part that
  // identifies the fault, as for toluene's latent heat below.
  std::string told;  // what standard error says of it
};

// The faults of one run share one copy.
struct Run {
  // The step to simulate. A fault in a step's own database belongs with that step, as "step_4.db"
  // does with 4, since the run has to read the row to report it.
  long step;
  // All of these are applied before the one simulation, so no two may write the same cell: the
  // later edit would replace the earlier one and its message would never come. That is why the
  // membrane area's 0, -5 and NaN stand in three separate runs.
  std::vector<Fault> faults;
};

// Gives each run a fresh copy of the demo, applies all its faults, simulates the step once, then
// checks the exit code, the error count and each message. Because the copy is made inside the
// loop, the edits of one run cannot reach the next.
void expectEachFaultTold(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    test::DemoCopy demo;
    for (const Fault& fault : run.faults) test::runSql(pathOf(demo, fault.file), fault.sql);
    const test::HostRun result = test::simulateDemo(demo, run.step);
    // A non-fatal check, as are those below it, so that a wrong exit code still lets the messages
    // be compared and shows which fault went untold.
    EXPECT_EQ(result.code, host::kExitErrors) << result.out << result.err;
    // A lower bound: five faults need at least five counted errors, while further errors that
    // follow from them do not fail the test. The cast keeps the comparison between signed numbers.
    EXPECT_GE(countedErrors(result.out), static_cast<int>(run.faults.size())) << result.out;
    // The count alone could be reached by unrelated errors, so each fault's own text has to be
    // found as well.
    for (const Fault& fault : run.faults) {
      SCOPED_TRACE(fault.name);
      EXPECT_NE(result.err.find(fault.told), std::string::npos) << result.err;
    }
  }
}

// Starts with its semicolon because told() appends it directly to the finding. Messages that
// belong to a single operation end differently, see kNotSimulated.
const std::string kInvalid = "; the step's data are invalid and its results are not valid.";

// Builds the whole line expected for a fault of the step's data. The first argument is the step's
// name, not its number: "Amidation" goes with runs of step 1, "Enzyme recovery" with 3 and
// "Solvent recovery" with 4.
std::string told(const std::string& step, const std::string& what) { return "Error: Step " + step + ": " + what + kInvalid; }

// One of the two device lists nearly spelled, in the demo's second drop-down row and a third
// row: an error naming the row and the list it nearly is. (Another text is the plant's own.)
std::vector<Fault> dropDownFaults() {
  std::vector<Fault> faults;
  const struct {
    const char* name;
    // The DropDownID the statement writes, which the message must name again.
    long row;
    const char* category;
  } cases[] = {{"a device list in another case", 2, "vaporemissioncontrollist"},
               {"a device list with a trailing blank", 3, "VaporEmissionControlList "}};
  for (const auto& c : cases) {
    // One string serves both the SQL and the expected message, so the row written and the row
    // looked for cannot drift apart.
    const std::string row = std::to_string(c.row);
    // OR REPLACE lets the same statement overwrite row 2 and add row 3. The class ID is copied
    // from a row already in the table, so the category is the only thing wrong. The message quotes
    // the category, which makes the trailing blank of the second case visible.
    faults.push_back({c.name, "equipment.db",
                      "INSERT OR REPLACE INTO CustomEquipmentDropDown (DropDownID, EquipClassID, DropDownCategory) "
                      "SELECT " + row + ", EquipClassID, '" + c.category + "' FROM CustomEquipmentDropDown LIMIT 1",
                      told("Amidation", "CustomEquipmentDropDown.DropDownCategory of the row DropDownID " + row +
                                            " in the equipment database holds \"" + c.category +
                                            "\", which is not \"VaporEmissionControlList\" as the engine reads it, "
                                            "though it differs only in case or surrounding blanks")});
  }
  return faults;
}

TEST(DemoColumnClassesTest, AColumnHoldingAKindOutsideItsDomainIsANamedError) {
  // A text-recipe row can be a heading or a transition, so its domain is the five transition types
  // plus "Unit Procedure" and "Operation".
  const std::string recipeLines =
      "\"Unit Procedure\", \"Operation\", \"Start Parallel\", \"Series\", \"End Parallel\", \"Start Or\" or \"End Or\"";
  const std::string transitions = "\"Series\", \"Start Parallel\", \"End Parallel\", \"Start Or\" or \"End Or\"";
  // The first run of step 1 carries five faults spread over step_1.db and equipment.db, so it also
  // shows that one bad value does not stop the others from being reported. Text is expected in
  // quotes and numbers bare: "Serie", but 200029.
  expectEachFaultTold({
      {4,
       {{"the dryer's condenser group of a type the dryer does not read", "step_4.db",
         "UPDATE TblGroupData SET GroupTypeID = 200029 WHERE GroupID = 42024",
         told("Solvent recovery", "TblGroupData.GroupTypeID of the row GroupID 42024 holds 200029, which is not one "
                                  "of the GroupType values (for OperationTypeID 39)")}}},
      {3,
       {{"a text-recipe line of no type", "step_3.db", "UPDATE TextRecipeRow SET Type = '' WHERE Label = 'Polish'",
         told("Enzyme recovery", "TextRecipeRow.Type of the row StepID 3, RecipeSequenceNumber 9 holds \"\", which is "
                                 "not " + recipeLines)}}},
      {1,
       {{"a text-recipe entry of no kind", "step_1.db",
         "UPDATE TextRecipe SET Kind = 'Step' WHERE ID = 101 AND Kind = 'Operation'",
         told("Amidation", "TextRecipe.Kind of the row StepID 1, ID 101, Kind Step holds \"Step\", which is not "
                           "\"Unit Procedure\" or \"Operation\"")},
        {"an operation transition of no type", "step_1.db",
         "UPDATE OperationTransition SET TransitionType = 'Serie' WHERE OperationTransitionID = '00100002'",
         told("Amidation", "OperationTransition.TransitionType of row 2 holds \"Serie\", which is not " + transitions)},
        {"a unit-procedure transition of no type", "step_1.db",
         "UPDATE UnitProcedureTransition SET TransitionType = 'Parallel' WHERE ToUnitProcedureID = 20",
         told("Amidation", "UnitProcedureTransition.TransitionType of row 2 holds \"Parallel\", which is not " +
                               transitions)},
        // The run writes the step row back at its end: the stored text stays as it is.
        {"a step start that is no date", "step_1.db", "UPDATE Step SET StartDateTime = 0",
         told("Amidation", "Step.StartDateTime of the row StepID 1 holds \"0\", which is not a date and time")},
        {"a unit of no class", "equipment.db", "UPDATE ActualEquipment SET EquipmentClassID = 987 WHERE VNTag = 'V-100'",
         told("Amidation", "ActualEquipment.EquipmentClassID of the row ActualEquipmentID 1100 holds 987, which names "
                           "no equipment class")}}},
      // A device's drop-down category, compared exactly: another case, a trailing blank.
      {1, dropDownFaults()},
  });
}

TEST(DemoColumnClassesTest, ALibraryFigureNoPlantCanHaveIsANamedError) {
  // Left open at the end so that the property number can be added: "1" picks the molecular weight,
  // "94" the first coefficient of the liquid heat capacity.
  const std::string toluene = " WHERE MaterialID = 11530 AND MaterialPropertyID = ";
  // The new value goes between this and ofMembrane as SQL text: 0, -5 or the quoted 'NaN'. SQLite
  // stores a floating-point NaN as NULL, so a NaN can only be put there as text, and the message
  // quotes it.
  const std::string membraneArea = "UPDATE ActualEquipmentProperty SET DoubleValue = ";
  const std::string ofMembrane = " WHERE PropertyRowID = 49";
  const std::string area = "ActualEquipmentProperty.DoubleValue of the row PropertyRowID 49 in the equipment database "
                           "(the Membrane Area) holds ";
  const std::string weight = "ActualMaterialProperty.DoubleValue of the row MaterialID 11530, MaterialPropertyID 1 in "
                             "the materials database (the molecular weight) holds ";
  // The two heats of reaction meet different bounds. 1e12 J/mole is 1e15 J/kmol, which is not
  // above the limit per mole, so it is caught per mass: 1.07381e13 J/kg against 1e9. 1e25 J/mole
  // is 1e28 J/kmol and fails the limit per mole. Both write the same column, hence separate runs.
  expectEachFaultTold({
      {1,
       {{"toluene's molecular weight 0", "materials.db", "UPDATE ActualMaterialProperty SET DoubleValue = 0" + toluene + "1",
         told("Amidation", weight + "0, which is below 1 kg/kmol, where a molecular weight must lie")},
        {"a heat of reaction of 1e12 J/mole", "materials.db", "UPDATE ReactionTable SET HeatOfReaction = 1e12",
         told("Amidation", "ReactionTable.HeatOfReaction of the row ReactionID 1 in the materials database holds 1e+12 "
                           "J/mole, which is 1.07381e+13 J per kg of its key component 11395: an energy per mass of "
                           "magnitude above 1e9 J/kg")},
        {"water's heat of vaporization 0", "materials.db",
         "UPDATE ActualMaterialProperty SET DoubleValue = 0 WHERE MaterialID = 11450 AND MaterialPropertyID = 150",
         told("Amidation", "ActualMaterialProperty rows 150 to 158 of MaterialID 11450 in the materials database (the "
                           "heat of vaporization of Water) holds 0 J/kmol at 273.16 K, which is not above 0 J/kmol, "
                           "where a latent heat must lie; the correlation is taken on 273.16 K to 647.096 K, below "
                           "the critical temperature")},
        {"UF-770's membrane area 0", "equipment.db", membraneArea + "0" + ofMembrane,
         told("Amidation", area + "0 Square m, which is not above 0 m2, where an area must lie")},
        {"a capacity of 1e300", "equipment.db",
         "UPDATE ActualEquipmentProperty SET DoubleValue = 1e300 WHERE PropertyRowID = 65",
         told("Amidation", "ActualEquipmentProperty.DoubleValue of the row PropertyRowID 65 in the equipment database "
                           "(the Capacity) holds 1e+300 Cubic m, which is above 1e+06 m3 or m3/s, beyond a capacity "
                           "any plant has")}}},
      {1,
       {{"toluene's molecular weight NaN", "materials.db",
         "UPDATE ActualMaterialProperty SET DoubleValue = 'NaN'" + toluene + "1",
         told("Amidation", weight + "\"NaN\", which is not a number")},
        {"a negative heat-capacity coefficient", "materials.db",
         "UPDATE ActualMaterialProperty SET DoubleValue = -1e6" + toluene + "94",
         told("Amidation", "ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database (the "
                           "liquid heat capacity of Toluene) holds -1.00507e+06 J/(kmol K) at 178.18 K, which is not "
                           "above 0 J/(kmol K), where a heat capacity must lie; the correlation is taken on 178.18 K "
                           "to 500 K")},
        {"UF-770's membrane area negative", "equipment.db", membraneArea + "-5" + ofMembrane,
         told("Amidation", area + "-5 Square m, which is not above 0 m2, where an area must lie")}}},
      {1,
       {{"UF-770's membrane area NaN", "equipment.db", membraneArea + "'NaN'" + ofMembrane,
         told("Amidation", area + "\"NaN\" Square m, which is not a number")},
        {"a heat of reaction of 1e25 J/mole", "materials.db", "UPDATE ReactionTable SET HeatOfReaction = 1e25",
         told("Amidation", "ReactionTable.HeatOfReaction of the row ReactionID 1 in the materials database holds 1e+25 "
                           "J/mole, which is above 1e+15 J/kmol, beyond an energy per mole any plant has")}}},
  });
}

// A figure nearer 0 than any plant's material or unit has passes no bound "above 0"; a
// reaction's coefficient that is not given or 0, or coefficients that do not balance the
// reaction's mass, are named with the reaction.
TEST(DemoColumnClassesTest, AFigureThatStandsForNothingOrAReactionThatMakesMassIsANamedError) {
  // Stops before the ID so that one prefix serves lysozyme (11710) and toluene (11530); equipment
  // below does the same for property rows 28, 15 and 18.
  const std::string property = "ActualMaterialProperty.DoubleValue of the row MaterialID ";
  const std::string equipment = "ActualEquipmentProperty.DoubleValue of the row PropertyRowID ";
  // Carries its own "Error:" opening and does not go through told(), because these faults are
  // reported by the operation that reacts the set and not by the step.
  const std::string reacts = "Error: Operation 1.6. React: reaction set (field 100057) of group 1024 holds 1, whose reaction 1 ";
  const std::string kNotSimulated = "; the operation's data are invalid and it is not simulated.";
  // The mass check adds coefficient times molecular weight, reactants negative. Balanced, 195.215
  // kg/kmol reacts and the sum is 0. With acetic acid at 2, one extra 60.052 remains, far beyond
  // 1e-3 of 195.215, about 0.195. With aniline at +1, only the other reactant's 102.089 still
  // counts as reacting and the sum becomes 186.253, twice aniline's weight. Each reaction fault
  // has a run to itself, since a message names just one row.
  expectEachFaultTold({
      {3,
       {{"lysozyme's molecular weight 1e-300", "materials.db",
         "UPDATE ActualMaterialProperty SET DoubleValue = 1e-300 WHERE MaterialID = 11710 AND MaterialPropertyID = 1",
         told("Enzyme recovery", property + "11710, MaterialPropertyID 1 in the materials database (the molecular "
                                            "weight) holds 1e-300, which is below 1 kg/kmol, where a molecular "
                                            "weight must lie")},
        {"COL-400's diameter 1e-300 mm", "equipment.db",
         "UPDATE ActualEquipmentProperty SET DoubleValue = 1e-300 WHERE PropertyRowID = 28",
         told("Enzyme recovery", equipment + "28 in the equipment database (the Internal Diameter) holds 1e-300 mm, "
                                             "which is nearer 0 than 1e-12 m, too small for a length to compute "
                                             "with")}}},
      {4,
       {{"toluene's critical pressure 1e-300 Pa", "materials.db",
         "UPDATE ActualMaterialProperty SET DoubleValue = 1e-300 WHERE MaterialID = 11530 AND MaterialPropertyID = 32",
         told("Solvent recovery", property + "11530, MaterialPropertyID 32 in the materials database (the critical "
                                             "pressure) holds 1e-300 Pa, which is nearer 0 than 0.1 Pa, too small "
                                             "for a pressure to compute with")},
        {"toluene's latent heat 1e-300", "materials.db",
         "UPDATE ActualMaterialProperty SET DoubleValue = 1e-300 WHERE MaterialID = 11530 AND MaterialPropertyID = 150",
         "(the heat of vaporization of Toluene) holds 8.73529e-301 J/kmol at 178.18 K, which is nearer 0 than 1000 "
         "J/kmol, too small for a latent heat to compute with"},
        {"V-100's jacket area 1e-300", "equipment.db",
         "UPDATE ActualEquipmentProperty SET DoubleValue = 1e-300 WHERE PropertyRowID = 15",
         equipment + "15 in the equipment database (the Surface Area) holds 1e-300 Square m, which is nearer 0 than "
                     "1e-12 m2, too small for an area to compute with"},
        {"V-100's jacket coefficient 1e-300", "equipment.db",
         "UPDATE ActualEquipmentProperty SET DoubleValue = 1e-300 WHERE PropertyRowID = 18",
         equipment + "18 in the equipment database (the U-Liquid Service) holds 1e-300 J/sqm-s-K, which is nearer 0 "
                     "than 1e-06 W/(m2 K), too small for a heat-transfer coefficient to compute with"}}},
      // The operation that reacts the set names the first row it cannot react.
      {1,
       {{"acetanilide's coefficient 0", "materials.db", "UPDATE RxnCoeffTable SET Coefficient = 0 WHERE CoefficientID = 3",
         reacts + "gives component 11398 a coefficient of 0 in its coefficient row CoefficientID 3" + kNotSimulated}}},
      {1,
       {{"aniline's coefficient not given", "materials.db",
         "UPDATE RxnCoeffTable SET Coefficient = NULL WHERE CoefficientID = 1",
         reacts + "gives component 11395 no coefficient in its coefficient row CoefficientID 1" + kNotSimulated}}},
      {1,
       {{"two of acetic acid from one of each reactant", "materials.db",
         "UPDATE RxnCoeffTable SET Coefficient = 2 WHERE CoefficientID = 4",
         reacts + "has coefficients which sum to 60.052 kg/kmol, beyond 1e-3 of the 195.215 kg/kmol that react: the "
                  "reaction would make or lose mass; its coefficient row CoefficientID 4 gives component 11360 2, "
                  "which alone would balance it as 1" + kNotSimulated}}},
      {1,
       {{"aniline's coefficient typed as that of a product", "materials.db",
         "UPDATE RxnCoeffTable SET Coefficient = 1 WHERE CoefficientID = 1",
         reacts + "has coefficients which sum to 186.253 kg/kmol, beyond 1e-3 of the 102.089 kg/kmol that react: the "
                  "reaction would make or lose mass; its coefficient row CoefficientID 1 gives component 11395 1, which "
                  "alone would balance it as -1" + kNotSimulated}}},
  });
}

// A class's drop-down lists hold categories of the plant's own beside the device lists: a
// reactor's and a vent condenser's 'Agitation' rows change nothing and are no error.
TEST(DemoColumnClassesTest, ADropDownCategoryOfThePlantsOwnRunsAsTheDemo) {
  // Left unedited as the baseline; it has to outlive the second run because its reports are read
  // in the last check.
  test::DemoCopy asBuilt;
  const test::HostRun unedited = test::simulateDemo(asBuilt, 1);
  // Fatal, unlike the checks after the edit: without a clean baseline the comparison of reports
  // would mean nothing.
  ASSERT_EQ(unedited.code, 0) << unedited.err;
  test::DemoCopy demo;
  // The first SELECT gives V-100's class an 'Agitation' row, the second adds one for each existing
  // VaporEmissionControlList row, so the plant's own category stands beside a device list in the
  // same class. DropDownID is not given here.
  test::runSql(demo.databaseDir() + "equipment.db",
               "INSERT INTO CustomEquipmentDropDown (EquipClassID, DropDownCategory, Description1) "
               "SELECT EquipmentClassID, 'Agitation', 'Anchor' FROM ActualEquipment WHERE VNTag = 'V-100' "
               "UNION ALL SELECT EquipClassID, 'Agitation', 'None' FROM CustomEquipmentDropDown "
               "WHERE DropDownCategory = 'VaporEmissionControlList'");
  const test::HostRun run = test::simulateDemo(demo, 1);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(countedErrors(run.out), 0) << run.out;
  // The exit code and the count cover errors only; this also rules out any other mention of the
  // category on standard error.
  EXPECT_EQ(run.err.find("Agitation"), std::string::npos) << run.err;
  // Equal reports show that the added rows had no effect on the results, which a clean exit alone
  // would not prove.
  EXPECT_EQ(test::stepReportsOf(demo, 1), test::stepReportsOf(asBuilt, 1));
}

}  // namespace
}  // namespace bw
