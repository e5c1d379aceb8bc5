// Ids in a copy of the demo that name no row of the kind their field needs: each is an error
// that names the field (or the table and row) and the id, counted in the run's errors (exit
// 3), or a run that fails (exit 1); never a quiet default, a query's "every row" or a part of
// the recipe left out.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

// Damages one reference at a time in a throwaway copy of the demo by SQL, runs the host in process
// on that copy, and compares its exit code and printed text with what the damage should cause. The
// table test carries each case as a BadReference: pathOf picks the database file its SQL goes to,
// fieldHolds and addedRows build the statements for parameter fields, and countedErrors reads the
// error count back from standard output. The remaining tests cover the neighbouring ground: a 0
// that is accepted, ids that become valid once the project has rows for them, and a step simulated
// twice in one host call. In each test the SQL must run before the host does, as the host reads
// the damaged files.
enum class Db { Step1, Step3, Project };

// One reference of the demo set to an id that names nothing of its kind.
struct BadReference {
  const char* name;
  // Which database the SQL changes, not which one the command is about: the process and plan cases
  // damage the project database, and so do some that simulate step 1.
  Db db;
  // Owns its text, unlike the literal fields around it, because fieldHolds and addedRows build the
  // statement at run time.
  std::string sql;
  // The host's words after the common options, such as {"check", "--plan", "1"}.
  std::vector<std::string> command;
  // Matched as a substring, so a case may leave out the lead of the message and give only the part
  // that names the row and the id.
  const char* named;  // what standard error must say
  // Also decides how much is checked: kExitErrors asks for a count above 0 in standard output as
  // well, kExitFailed does not.
  int exit;
};

std::string pathOf(const test::DemoCopy& demo, Db db) {
  switch (db) {
    case Db::Step1:
      return demo.stepPath(1);
    case Db::Step3:
      return demo.stepPath(3);
    case Db::Project:
      // Leaves the switch for the return below it, so that the function ends in a return whatever
      // value it is given.
      break;
  }
  return demo.projectPath();
}

// A case that damages a step's own database has to simulate that same step, so Db::Step1 goes with
// kStep1 and Db::Step3 with kStep3.
const std::vector<std::string> kStep1{"simulate", "1"};
const std::vector<std::string> kStep3{"simulate", "3"};

// The SQL that sets field `fieldType` of parameter group `group` to `id`.
std::string fieldHolds(long group, long fieldType, const std::string& id) {
  // An UPDATE changes only rows that are there, and here every row of that group and field,
  // whatever its SubGroupIndex. A field the group does not hold yet needs an INSERT, as in
  // addedRows. The id is pasted in as SQL text, so "-1" and "0" work as they stand.
  return "UPDATE TblFieldData SET LongValue = " + id + " WHERE GroupID = " + std::to_string(group) +
         " AND FieldTypeID = " + std::to_string(fieldType);
}

// Step 1's first charge given a stream category, or its charge operation a labour need of
// one operator of a grade, as `field` (100092 or 100157) holding `id`.
std::string addedRows(long field, const std::string& id) {
  // Group 1012 is the charge that the fieldHolds cases also change, so one field row is enough
  // here. Any `field` other than 100092 gets the labour rows below.
  if (field == 100092)
    return "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (1012, 1, 100092, " + id +
           ")";
  // The labour need has no group to join, so group 1999 is added to operation 101 first and its
  // two fields after it, both at SubGroupIndex 1 so that they belong together. With id "5" the
  // rows are (1999, 1, 100157, NULL, 5), the grade in LongValue, and (1999, 1, 100045, 1, NULL),
  // the one operator in DoubleValue.
  return "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES "
         "(1999, 101, 200070, -1, 1); "
         "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue) VALUES "
         "(1999, 1, 100157, NULL, " + id + "), (1999, 1, 100045, 1, NULL)";
}

// N of the host's "simulated with N error(s)"; 0 when it does not say so.
int countedErrors(const std::string& out) {
  std::smatch match;
  // Takes the first match only: "simulated with 3 errors" gives 3, and the optional s lets "1
  // error" match too. Because missing text also gives 0, a caller that expects more than 0 fails
  // both when no error was counted and when the line was not printed.
  return std::regex_search(out, match, std::regex("simulated with (\\d+) errors?")) ? std::stoi(match[1]) : 0;
}

TEST(DemoBadReferencesTest, EachReferenceThatNamesNothingOfItsKindIsANamedError) {
  // The ids are wrong in three ways: -1, which in a parameter field is "not a real id"; 0 or an
  // unused number such as 99999, which names nothing; and an id that exists but as another kind,
  // such as unit 1100 given as a material or mixture 20001 given as a pure component. The last six
  // cases expect kExitFailed, because there a process or plan row names a step the project does
  // not have.
  const BadReference cases[] = {
      {"a charge of material -1", Db::Step1, fieldHolds(1012, 100041, "-1"), kStep1,
       "field 100041 of group 1012 holds -1, which is not a real id", host::kExitErrors},
      {"a charge of material 0", Db::Step1, fieldHolds(1012, 100041, "0"), kStep1,
       "field 100041 of group 1012 holds 0, which names no material", host::kExitErrors},
      {"a charge of an equipment unit", Db::Step1, fieldHolds(1012, 100041, "1100"), kStep1,
       "field 100041 of group 1012 holds 1100, which names no material", host::kExitErrors},
      {"a crystallized component of no material", Db::Step1, fieldHolds(1132, 100041, "99999"), kStep1,
       "field 100041 of group 1132 holds 99999, which names no material", host::kExitErrors},
      {"a crystallized component of id 0", Db::Step1, fieldHolds(1132, 100041, "0"), kStep1,
       "field 100041 of group 1132 holds 0, which names no material", host::kExitErrors},
      {"a crystallized mixture", Db::Step1, fieldHolds(1132, 100041, "20001"), kStep1,
       "field 100041 of group 1132 holds 20001, which is a mixture, not a pure component", host::kExitErrors},
      {"a utility that is a plain material", Db::Step1, fieldHolds(1133, 100090, "11450"), kStep1,
       "field 100090 of group 1133 holds 11450, which names no utility", host::kExitErrors},
      {"a utility of id -1", Db::Step1, fieldHolds(1133, 100090, "-1"), kStep1,
       "field 100090 of group 1133 holds -1, which is not a real id", host::kExitErrors},
      {"a reaction set of id 0", Db::Step1, fieldHolds(1024, 100057, "0"), kStep1,
       "field 100057 of group 1024 holds 0, which names no reaction set", host::kExitErrors},
      {"a cell type the step lacks", Db::Step3, fieldHolds(31024, 100153, "7"), kStep3,
       "field 100153 of group 31024 holds 7, which names no cell type of the step", host::kExitErrors},
      {"a cell type of id -1", Db::Step3, fieldHolds(32023, 100153, "-1"), kStep3,
       "field 100153 of group 32023 holds -1, which is not a real id", host::kExitErrors},
      {"nitrogen as the column's resin", Db::Step3, fieldHolds(34011, 100041, "11488"), kStep3,
       "field 100041 of group 34011 holds 11488, which is a gas, not a resin", host::kExitErrors},
      {"an emission-control device of unit 0", Db::Project,
       "UPDATE ECPEquipmentSequence SET EquipmentID = 0 WHERE EmissionControlPathID = 1 AND SequenceNumber = 1",
       kStep1, "ECPEquipmentSequence.EquipmentID of path 1, sequence number 1 holds 0, which names no equipment unit",
       host::kExitErrors},
      {"a default emission-control path that is not there", Db::Project,
       "UPDATE [PREFER-DefaultECP] SET EmissionControlPathID = 77", kStep1,
       "[PREFER-DefaultECP].EmissionControlPathID of unit V-100 holds 77, which names no emission-control path",
       host::kExitErrors},
      {"a condenser's coolant that is no utility", Db::Project, "UPDATE TblECDFlashDetail SET UtilityID = 11450",
       kStep1, "TblECDFlashDetail.UtilityID of unit 1600 holds 11450, which names no utility", host::kExitErrors},
      {"a transition to no operation", Db::Step1,
       "UPDATE OperationTransition SET ToOperationID = 987654 WHERE OperationTransitionID = '00100002'", kStep1,
       "field ToOperationID of OperationTransition 00100002 holds 987654, which names no operation of the step",
       host::kExitErrors},
      {"a transition from an operation of another unit procedure", Db::Step1,
       "UPDATE OperationTransition SET FromOperationID = 201 WHERE OperationTransitionID = '00100002'", kStep1,
       "field FromOperationID of OperationTransition 00100002 holds 201, which names an operation of unit "
       "procedure 20, not of 10",
       host::kExitErrors},
      {"a transition to no unit procedure", Db::Step1,
       "UPDATE UnitProcedureTransition SET ToUnitProcedureID = 987 WHERE ToUnitProcedureID = 20", kStep1,
       "field ToUnitProcedureID of UnitProcedureTransition 1B2C3D4E holds 987, which names no unit procedure of the "
       "step",
       host::kExitErrors},
      {"a text-recipe row of no operation", Db::Step1,
       "UPDATE TextRecipeRow SET ID = 987654 WHERE RecipeSequenceNumber = 3", kStep1,
       "field ID of TextRecipeRow 3 holds 987654, which names no operation of the step", host::kExitErrors},
      {"a text-recipe row of no unit procedure", Db::Step1,
       "UPDATE TextRecipeRow SET ID = 987 WHERE RecipeSequenceNumber = 1", kStep1,
       "field ID of TextRecipeRow 1 holds 987, which names no unit procedure of the step", host::kExitErrors},
      {"an operation of no type", Db::Step1, "UPDATE Operation SET OperationTypeID = 999 WHERE OperationID = 106",
       kStep1, "field OperationTypeID of Operation 106 holds 999, which names no operation type", host::kExitErrors},
      {"a key output of no material", Db::Step1, "UPDATE Step SET KeyOutputIntermediateID = 99999", kStep1,
       "field KeyOutputIntermediateID of the Step row holds 99999, which names no material", host::kExitErrors},
      {"a key input that is a mixture", Db::Step1, "UPDATE Step SET KeyInputIntermediateID = 20001", kStep1,
       "field KeyInputIntermediateID of the Step row holds 20001, which is a mixture, not a pure component",
       host::kExitErrors},
      {"a charge's stream category that is not there", Db::Step1, addedRows(100092, "77"), kStep1,
       "field 100092 of group 1012 holds 77, which names no stream category", host::kExitErrors},
      {"a stream category of id -1", Db::Step1, addedRows(100092, "-1"), kStep1,
       "field 100092 of group 1012 holds -1, which is not a real id", host::kExitErrors},
      {"a labour grade that is not there", Db::Step1, addedRows(100157, "5"), kStep1,
       "field 100157 of group 1999 holds 5, which names no labour grade", host::kExitErrors},
      {"a process row of no step", Db::Project, "UPDATE StepToProcess SET StepID = 999 WHERE StepToProcessID = 3",
       {"process", "1"},
       "Process 1 is not simulated: StepToProcess row 3 names step 999, which is not a step of the project",
       host::kExitFailed},
      {"a process row of no step, checked", Db::Project,
       "UPDATE StepToProcess SET StepID = 999 WHERE StepToProcessID = 3", {"check", "--process", "1"},
       "Process 1 is not simulated: StepToProcess row 3 names step 999, which is not a step of the project",
       host::kExitFailed},
      {"a process row of no step, listed", Db::Project,
       "UPDATE StepToProcess SET StepID = 999 WHERE StepToProcessID = 3", {"steps", "--process", "1"},
       "StepToProcess row 3 names step 999, which is not a step of the project", host::kExitFailed},
      {"a plan row of no step, checked", Db::Project, "UPDATE ProductionPlanDetail SET StepID = 999 WHERE LineItemID = 2",
       {"check", "--plan", "1"}, "ProductionPlanDetail row 2 names step 999, which is not a step of the project",
       host::kExitFailed},
      {"a plan row of step -1", Db::Project, "UPDATE ProductionPlanDetail SET StepID = -1 WHERE LineItemID = 2",
       {"plan", "1"}, "Plan 1 is not simulated: ProductionPlanDetail row 2 names step -1, which is not a step of the project",
       host::kExitFailed},
      {"a plan row of the process's START", Db::Project,
       "UPDATE ProductionPlanDetail SET StepID = 1000 WHERE LineItemID = 3", {"plan", "1"},
       "ProductionPlanDetail row 3 names step 1000, which is not a step of the project", host::kExitFailed},
  };
  for (const BadReference& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew inside the loop, or the damage of earlier cases would still be in the files and
    // could supply the error a later case looks for.
    test::DemoCopy demo;
    test::runSql(pathOf(demo, c.db), c.sql);
    std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(), "--yes"};
    args.insert(args.end(), c.command.begin(), c.command.end());
    std::ostringstream out, err;
    const int code = host::runHost(args, out, err);
    // EXPECT and not ASSERT, so a case that fails still has its exit code checked and the cases
    // after it still run.
    EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
    EXPECT_EQ(code, c.exit) << out.str() << err.str();
    // The exit code alone does not show that the error was counted in the run's outcome line, so
    // the number is read as well.
    if (c.exit == host::kExitErrors) {
      EXPECT_GT(countedErrors(out.str()), 0) << out.str();
    }
  }
}

// The counterpart of the table's 0 cases: a 0 in field 100041 or 100057 is an error, while in
// field 100090 it means no choice was made. A -1 in this same field and group is still an error,
// as the table has it.
TEST(DemoBadReferencesTest, ZeroInAFieldThatMayBeEmptyStaysNotGiven) {
  // The crystallizer's utility may be left to the run's choice.
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), fieldHolds(1133, 100090, "0"));
  const std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(), "--yes",
                                      "simulate",  "1"};
  std::ostringstream out, err;
  EXPECT_EQ(host::runHost(args, out, err), host::kExitOk) << out.str() << err.str();
  // The exit code would not show a mere remark about the field, so standard error must not mention
  // it at all.
  EXPECT_EQ(err.str().find("field 100090"), std::string::npos) << err.str();
}

// Uses the same ids, 77 and 5, that the table expects to be refused. Only the rows added to the
// project differ, which shows that the refusals come from the lookup and not from the way
// addedRows writes its rows.
TEST(DemoBadReferencesTest, ACategoryAndGradeTheProjectHoldsAreTaken) {
  test::DemoCopy demo;
  // The categories belong to the project database, the fields that refer to them to the step's. No
  // columns are listed, so the values must follow the tables' own column order and number.
  test::runSql(demo.projectPath(), "INSERT INTO LaborCategory VALUES (5, 'Operator', 40, '$/h'); "
                                   "INSERT INTO StreamCategory VALUES (77, 'Aqueous waste', 0.2, '$/kg')");
  // Both additions fit in one copy: the first extends group 1012, the second makes its own group
  // 1999.
  test::runSql(demo.stepPath(1), addedRows(100092, "77"));
  test::runSql(demo.stepPath(1), addedRows(100157, "5"));
  const std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(), "--yes",
                                      "simulate",  "1"};
  std::ostringstream out, err;
  EXPECT_EQ(host::runHost(args, out, err), host::kExitOk) << out.str() << err.str();
  EXPECT_EQ(err.str().find("field 1001"), std::string::npos) << err.str();
}

// Both simulations are in one host call, so the second can meet a step still held from the first;
// faults found on the first run must be reported and counted again.
TEST(DemoBadReferencesTest, AKeptStepTellsItsFaultsOnEveryRun) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1),
               "UPDATE OperationTransition SET ToOperationID = 987654 WHERE OperationTransitionID = '00100002';"
               "UPDATE Step SET KeyOutputIntermediateID = 99999;");
  // "then" parts the two commands within the single call.
  const std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(), "--yes",
                                      "simulate",  "1",                "then",           "simulate",          "1"};
  std::ostringstream out, err;
  EXPECT_EQ(host::runHost(args, out, err), host::kExitErrors);
  // Kept in a named string because the regex iterators below point into it; out.str() would give
  // each of them a different temporary.
  const std::string text = out.str();
  // The two references, and the operations the cut transition leaves unreached.
  const std::regex threeErrors("simulated with 3 errors");
  // Counts the matches by walking from the first to the default-constructed end iterator. Both
  // runs must report exactly 3 errors: one for each of the two references and one for the
  // unreached operations. If the second run reported 2, only one match would be left and the test
  // would fail.
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), threeErrors), std::sregex_iterator()), 2)
      << text;
}

}  // namespace
}  // namespace bw
