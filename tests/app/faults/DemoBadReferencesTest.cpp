// Ids in a copy of the demo that name no row of the kind their field needs: each is an error
// that names the field (or the table and column, the row) and the id, counted in the run's
// errors (exit 3), a run that fails (exit 1), or where the run can do without the row (a cost
// row), a counted warning that says what it takes instead; never a quiet default, a query's
// "every row" or a part of the recipe left out.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

using test::countedErrors;

// The database file of a demo copy that a fault is written into. Faults in a step's own database
// show when that step is simulated, so the choice here and the command of a case have to fit
// together.
enum class Db { Step1, Step3, Step4, Project, Equipment, Materials };

// One reference of the demo set to an id that names nothing of its kind.
struct BadReference {
  // Shown by SCOPED_TRACE when a check fails; it takes no part in the checks themselves.
  const char* name;
  Db db;
  std::string sql;
  std::vector<std::string> command;
  // Searched for as a part of the text, so a case may leave out the "Error: Step ..." opening and
  // the ending of the message.
  const char* named;  // what standard error must say
  // kExitErrors also asks for a count of errors above zero on standard output; for the other codes
  // the test checks no count.
  int exit;
};

// Gives the file inside the copy. The switch has no default, so that a compiler can warn when a
// new Db value gets no case; Project leaves the switch and takes the return at the end, which also
// gives the function a value on that path.
std::string pathOf(const test::DemoCopy& demo, Db db) {
  switch (db) {
    case Db::Step1:
      return demo.stepPath(1);
    case Db::Step3:
      return demo.stepPath(3);
    case Db::Step4:
      return demo.stepPath(4);
    case Db::Equipment:
      return demo.databaseDir() + "equipment.db";
    case Db::Materials:
      return demo.databaseDir() + "materials.db";
    case Db::Project:
      break;
  }
  return demo.projectPath();
}

const std::vector<std::string> kStep1{"simulate", "1"};
const std::vector<std::string> kStep3{"simulate", "3"};

// The SQL that sets field `fieldType` of parameter group `group` to `id`.
std::string fieldHolds(long group, long fieldType, const std::string& id) {
  // Changes rows that are there already, in whichever sub-group of the group they stand. Where the
  // group holds no such field the UPDATE touches nothing and the demo stays as it was; addedField
  // or addedRows is then the one to use. `id` goes into the SQL as it is, so it must be the text
  // of a number, such as "-1".
  return "UPDATE TblFieldData SET LongValue = " + id + " WHERE GroupID = " + std::to_string(group) +
         " AND FieldTypeID = " + std::to_string(fieldType);
}

// Step 1's first charge given a stream category, or its charge operation a labour need of
// one operator of a grade, as `field` (100092 or 100157) holding `id`.
std::string addedRows(long field, const std::string& id) {
  // Group 1012 is in the demo already, so one field row is enough here.
  if (field == 100092)
    return "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (1012, 1, 100092, " + id +
           ")";
  // The labour need has no group in the demo copy to hang on, so a new group 1999 is made for
  // operation 101 first, and the expected message names that number. Of its two field rows one
  // holds the id as LongValue, the other a 1 as DoubleValue, each with the other column NULL. A
  // `field` other than 100092 ends here.
  return "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES "
         "(1999, 101, 200070, -1, 1); "
         "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue) VALUES "
         "(1999, 1, 100157, NULL, " + id + "), (1999, 1, 100045, 1, NULL)";
}

// Inserts the field as sub-group 1 of a group that holds none yet, where fieldHolds would find no
// row to update. The group itself must exist or be inserted by one of the faults sharing the copy,
// as group 1998 is.
std::string addedField(long group, long fieldType, long id) {
  return "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (" + std::to_string(group) +
         ", 1, " + std::to_string(fieldType) + ", " + std::to_string(id) + ")";
}

// Used alone where the rest of a message is not spelled out to its end; stepError builds its own
// opening because the step's name may differ.
const std::string kStepError = "Error: Step Amidation: ";
// The two endings tell whose results a fault spoils: this one is for a row that a step of the run
// uses, the next for a row of a shared database that no step of it reaches. As both are part of
// the expected text, a fault laid at the wrong door fails its test.
const std::string kInvalidStep = "; the step's data are invalid and its results are not valid.";
const std::string kNoStep = "; the row belongs to no step, and the run's results are not valid.";

// The whole message for a fault that a step answers for. With `where` as "T.C of row 1 holds 9" it
// gives "Error: Step Amidation: T.C of row 1 holds 9; the step's data are invalid and its results
// are not valid." The process case passes "Enzyme recovery", since the row it breaks belongs to
// that step.
std::string stepError(const std::string& where, const std::string& step = "Amidation") {
  return "Error: Step " + step + ": " + where + kInvalidStep;
}
// A row of a shared database that belongs to no step of the run.
std::string noStepError(const std::string& database, const std::string& where) {
  // `database` is the word the message opens with, "Project" or "Materials" in the cases below,
  // and not a file name.
  return "Error: " + database + " database: " + where + kNoStep;
}

// Callers compare the count with 1, so a fault told twice fails just as one not told at all. The
// search goes on one character past the start of the last match; once that lies beyond the end of
// the text, find returns npos and the loop ends. `what` is expected not to be empty, as an empty
// text would match at each position.
int countOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A fault of a demo copy the reference map finds, and what the host then tells; the faults of
// one command share one copy.
struct Fault {
  const char* name;
  Db db;
  std::string sql;
  // Has to occur once in standard error. A text may also start in the middle of a message, with
  // the field's name; unless it opens with "Warning: " it is counted as an error.
  std::string told;  // what standard error says, "Error: ..." or "Warning: ..."
};

struct Command {
  std::vector<std::string> command;
  std::vector<Fault> faults;
  // One code for all the faults together, so faults that share a command must lead to the same
  // exit.
  int exit;
};

// Each case breaks one reference in a fresh copy, so its exit code and message can come from that
// fault alone. The next table but one shares copies instead, to cover many faults with few runs.
TEST(DemoBadReferencesTest, EachReferenceThatNamesNothingOfItsKindIsANamedError) {
  // An id can exist and still be wrong for its field: 1100 is a unit where a material is needed,
  // 20001 a mixture where a pure component is, 11488 a gas where a resin is. The wording follows
  // the cause: -1 "is not a real id", while 0 "names no material". The same StepToProcess fault is
  // run through process, check and steps, since each of these commands must refuse it, and only
  // the first two say that the process is not simulated.
  const BadReference cases[] = {
      {"a charge of material -1", Db::Step1, fieldHolds(1012, 100041, "-1"), kStep1,
       "material (field 100041) of group 1012 holds -1, which is not a real id", host::kExitErrors},
      {"a charge of material 0", Db::Step1, fieldHolds(1012, 100041, "0"), kStep1,
       "material (field 100041) of group 1012 holds 0, which names no material", host::kExitErrors},
      {"a charge of an equipment unit", Db::Step1, fieldHolds(1012, 100041, "1100"), kStep1,
       "material (field 100041) of group 1012 holds 1100, which names no material", host::kExitErrors},
      {"a crystallized component of no material", Db::Step1, fieldHolds(1132, 100041, "99999"), kStep1,
       "material (field 100041) of group 1132 holds 99999, which names no material", host::kExitErrors},
      {"a crystallized component of id 0", Db::Step1, fieldHolds(1132, 100041, "0"), kStep1,
       "material (field 100041) of group 1132 holds 0, which names no material", host::kExitErrors},
      {"a crystallized mixture", Db::Step1, fieldHolds(1132, 100041, "20001"), kStep1,
       "material (field 100041) of group 1132 holds 20001, which is a mixture, not a pure component", host::kExitErrors},
      {"a utility that is a plain material", Db::Step1, fieldHolds(1133, 100090, "11450"), kStep1,
       "utility (field 100090) of group 1133 holds 11450, which names no utility", host::kExitErrors},
      {"a utility of id -1", Db::Step1, fieldHolds(1133, 100090, "-1"), kStep1,
       "utility (field 100090) of group 1133 holds -1, which is not a real id", host::kExitErrors},
      {"a reaction set of id 0", Db::Step1, fieldHolds(1024, 100057, "0"), kStep1,
       "reaction set (field 100057) of group 1024 holds 0, which names no reaction set", host::kExitErrors},
      {"a cell type the step lacks", Db::Step3, fieldHolds(31024, 100153, "7"), kStep3,
       "cell type (field 100153) of group 31024 holds 7, which names no cell type of the step", host::kExitErrors},
      {"a cell type of id -1", Db::Step3, fieldHolds(32023, 100153, "-1"), kStep3,
       "cell type (field 100153) of group 32023 holds -1, which is not a real id", host::kExitErrors},
      {"nitrogen as the column's resin", Db::Step3, fieldHolds(34011, 100041, "11488"), kStep3,
       "material (field 100041) of group 34011 holds 11488, which is a gas, not a resin", host::kExitErrors},
      {"an emission-control device of unit 0", Db::Project,
       "UPDATE ECPEquipmentSequence SET EquipmentID = 0 WHERE EmissionControlPathID = 1 AND SequenceNumber = 1",
       kStep1,
       "ECPEquipmentSequence.EquipmentID of the row EmissionControlPathID 1, SequenceNumber 1 holds 0, which names no unit",
       host::kExitErrors},
      {"a default emission-control path that is not there", Db::Project,
       "UPDATE [PREFER-DefaultECP] SET EmissionControlPathID = 77", kStep1,
       "[PREFER-DefaultECP].EmissionControlPathID of the row DefaultECPID 1 holds 77, which names no emission-control path",
       host::kExitErrors},
      {"a condenser's coolant that is no utility", Db::Project, "UPDATE TblECDFlashDetail SET UtilityID = 11450",
       kStep1, "TblECDFlashDetail.UtilityID of the row EquipmentID 1600 holds 11450, which names no utility",
       host::kExitErrors},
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
       "Step.KeyOutputIntermediateID of the row StepID 1 holds 99999, which names no material", host::kExitErrors},
      {"a key input that is a mixture", Db::Step1, "UPDATE Step SET KeyInputIntermediateID = 20001", kStep1,
       "Step.KeyInputIntermediateID of the row StepID 1 holds 20001, which is a mixture, not a pure component",
       host::kExitErrors},
      {"a charge's stream category that is not there", Db::Step1, addedRows(100092, "77"), kStep1,
       "stream category (field 100092) of group 1012 holds 77, which names no stream category; the operation takes no disposal cost for "
       "the stream",
       host::kExitOk},
      {"a stream category of id -1", Db::Step1, addedRows(100092, "-1"), kStep1,
       "stream category (field 100092) of group 1012 holds -1, which is not a real id; the operation takes no disposal cost for the "
       "stream",
       host::kExitOk},
      {"a labour grade that is not there", Db::Step1, addedRows(100157, "5"), kStep1,
       "labour grade (field 100157) of group 1999 holds 5, which names no labour grade; the operation takes a labour cost rate of 0",
       host::kExitOk},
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
    test::DemoCopy demo;
    // The change must be in the file before the host opens it. An UPDATE that matched no row would
    // leave the demo sound, and the search for c.named below would then fail, so a case cannot
    // pass by changing nothing.
    test::runSql(pathOf(demo, c.db), c.sql);
    const test::HostRun run = test::runDemoCommand(demo, c.command);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.code, c.exit) << run.out << run.err;
    // A run that ends with kExitErrors has gone through and must own up to its errors in the
    // summary on standard output. Cases that end with a warning exit with kExitOk, and those
    // refused outright with kExitFailed, so neither is asked for an error count.
    if (c.exit == host::kExitErrors) {
      EXPECT_GT(countedErrors(run.out), 0) << run.out;
    }
  }
}

// The border between "not given" and "wrong": in the table above the same field of group 1133 is
// an error with 11450 or -1, while 0 counts as left empty. In a field that must be filled, such as
// a charge's material, 0 is an error too.
TEST(DemoBadReferencesTest, ZeroInAFieldThatMayBeEmptyStaysNotGiven) {
  // The crystallizer's utility may be left to the run's choice.
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), fieldHolds(1133, 100090, "0"));
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  EXPECT_EQ(run.code, host::kExitOk) << run.out << run.err;
  // The field must not be mentioned at all, not even in a warning, for which the exit code would
  // still be kExitOk.
  EXPECT_EQ(run.err.find("field 100090"), std::string::npos) << run.err;
}

// The counterpart of the table's cases with stream category 77 and labour grade 5. The step gets
// the same rows as there, but the project now holds what they name, so the ids themselves are
// shown to be acceptable.
TEST(DemoBadReferencesTest, ACategoryAndGradeTheProjectHoldsAreTaken) {
  test::DemoCopy demo;
  // Ids 77 and 5 must match those given to addedRows below; with another id here the step's fields
  // would again name nothing.
  test::runSql(demo.projectPath(), "INSERT INTO LaborCategory VALUES (5, 'Operator', 40, 'USD/h'); "
                                   "INSERT INTO StreamCategory VALUES (77, 'Aqueous waste', 0.2, 'USD/kg')");
  test::runSql(demo.stepPath(1), addedRows(100092, "77"));
  test::runSql(demo.stepPath(1), addedRows(100157, "5"));
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  EXPECT_EQ(run.code, host::kExitOk) << run.out << run.err;
  for (const char* field : {"field 100092 ", "field 100157 "}) EXPECT_EQ(run.err.find(field), std::string::npos) << run.err;
}

// Simulates one step twice within a single host call, so that the second command meets a step the
// first has already dealt with. If faults were told only when the step is first read, the second
// summary would show fewer errors or none.
TEST(DemoBadReferencesTest, AKeptStepTellsItsFaultsOnEveryRun) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1),
               "UPDATE OperationTransition SET ToOperationID = 987654 WHERE OperationTransitionID = '00100002';"
               "UPDATE Step SET KeyOutputIntermediateID = 99999;");
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1", "then", "simulate", "1"});
  // The code is that of the whole chain: both simulations go through to their summaries, and the
  // errors they count still decide how the host ends.
  EXPECT_EQ(run.code, host::kExitErrors);
  const std::string text = run.out;
  // The two references, and the operations the cut transition leaves unreached.
  const std::regex threeErrors("simulated with 3 errors");
  // Two matches means each of the two simulations counted all three errors; a second run with
  // another number would leave one match. The iterators point into `text` and `threeErrors`, which
  // is why both are named variables that outlive the count.
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), threeErrors), std::sregex_iterator()), 2)
      << text;
}

// The faults the reference map finds outside the readers' own checks; those of one command
// are independent and share one copy of the demo.
TEST(DemoBadReferencesTest, EachFaultTheReferenceMapFindsIsNamedWithItsRow) {
  // Faults are grouped so that none hides another. Coefficient 1 is a fault of no step in the
  // first command because the same copy moves the reactions to set 99, out of step 1's reach;
  // coefficient 2 must be laid to the step, so it needs a second copy in which the reactions keep
  // their set. Messages describe the rows after all changes: the condensate destination is told
  // for EquipmentID 987 because the fault before it gave the row that id. The later vent faults
  // add fields to group 1998, which the first vent fault inserts.
  const Command runs[] = {
      {{"simulate", "1"},
       {
           {"a unit set that is not there", Db::Step1, "UPDATE Step SET OutputUOMSetID = 99",
            stepError("Step.OutputUOMSetID of the row StepID 1 holds 99, which names no unit set")},
           {"a default path's unit that is not there", Db::Project, "UPDATE [PREFER-DefaultECP] SET EquipmentID = 987",
            noStepError("Project", "[PREFER-DefaultECP].EquipmentID of the row DefaultECPID 1 holds 987, which names no "
                                   "unit")},
           {"a device row of no path", Db::Project,
            "UPDATE ECPEquipmentSequence SET EmissionControlPathID = 9 WHERE SequenceNumber = 2",
            noStepError("Project", "ECPEquipmentSequence.EmissionControlPathID of the row EmissionControlPathID 9, "
                                   "SequenceNumber 2 holds 9, which names no emission-control path")},
           {"a vessel as a device", Db::Project,
            "UPDATE ECPEquipmentSequence SET EquipmentID = 1310 WHERE SequenceNumber = 1",
            stepError("ECPEquipmentSequence.EquipmentID of the row EmissionControlPathID 1, SequenceNumber 1 holds 1310, "
                      "the batch unit V-310, a Vessel - Stirred Tank, a class with no emission-control drop-down row "
                      "(FlashEmissionControlList or VaporEmissionControlList), so no emission-control device")},
           {"an efficiency row of no unit", Db::Project, "UPDATE TblECDComponentEfficiency SET EquipmentID = 987",
            noStepError("Project", "TblECDComponentEfficiency.EquipmentID of row 1 holds 987, which names no unit")},
           {"a flash detail of no unit", Db::Project, "UPDATE TblECDFlashDetail SET EquipmentID = 987",
            noStepError("Project", "TblECDFlashDetail.EquipmentID of the row EquipmentID 987 holds 987, which names no "
                                   "unit")},
           {"a continuous condensate destination", Db::Project, "UPDATE TblECDFlashDetail SET CondensateDestinationID = 4430",
            noStepError("Project", "TblECDFlashDetail.CondensateDestinationID of the row EquipmentID 987 holds 4430, the "
                                   "continuous unit DC-430, which is not of a kind the column takes")},
           {"a vapour-emission model of a material field, of an operation type step 1 runs", Db::Project,
            "UPDATE [PREFER-VaporEmissionModel] SET EquipmentFieldTypeID = 100041 WHERE OperationTypeID = 25",
            stepError("[PREFER-VaporEmissionModel].EquipmentFieldTypeID of row 1 holds 100041, which names no field "
                      "type of a unit")},
           {"a path ending in a pool", Db::Project, "UPDATE EmissionControlPath SET FinalDestinationEquipmentID = 1200",
            stepError("EmissionControlPath.FinalDestinationEquipmentID of the row EmissionControlPathID 1 holds 1200, the "
                      "pool RCV POOL, where one unit is needed")},
           {"a reaction of no set", Db::Materials, "UPDATE ReactionTable SET ReactionDataSetID = 99",
            noStepError("Materials",
                        "ReactionTable.ReactionDataSetID of the row ReactionID 1 holds 99, which names no reaction set")},
           {"a coefficient of no material", Db::Materials, "UPDATE RxnCoeffTable SET ComponentID = 99999 WHERE CoefficientID = 1",
            noStepError("Materials",
                        "RxnCoeffTable.ComponentID of the row CoefficientID 1 holds 99999, which names no material")},
           {"a coefficient of no reaction", Db::Materials, "UPDATE RxnCoeffTable SET ReactionID = 99 WHERE CoefficientID = 4",
            noStepError("Materials", "RxnCoeffTable.ReactionID of the row CoefficientID 4 holds 99, which names no reaction")},
           {"a pool member that is not there", Db::Equipment,
            "UPDATE EquipmentPool SET EquipmentID = 9999 WHERE EquipmentID = 1202",
            stepError("EquipmentPool.EquipmentID of the row EquipmentPoolID 1200, EquipmentID 9999 holds 9999, which names "
                      "no unit")},
           {"a vent's unit that is not there", Db::Step1,
            "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, SequenceNumber) VALUES (1998, 101, 200026, 1); " +
                addedField(1998, 100094, 987) + "; " + addedField(1998, 100107, 1),
            "equipment (field 100094) of group 1998 holds 987, which names no unit"},
           {"a vent's composition of no material", Db::Step1, addedField(1998, 100343, 99999),
            "composition component (field 100343) of group 1998 holds 99999, which names no material"},
           {"a vent's Henry component that is a mixture", Db::Step1, addedField(1998, 100310, 20001),
            "Henry's law component (field 100310) of group 1998 holds 20001, which is a mixture, not a pure component"},
           {"a vent's activity component of id -1", Db::Step1, addedField(1998, 100311, -1),
            "activity-coefficient component (field 100311) of group 1998 holds -1, which is not a real id"},
           {"a charge's target component that is a mixture", Db::Step1, addedField(1012, 100267, 20001),
            "target component (field 100267) of group 1012 holds 20001, which is a mixture, not a pure component"},
           {"a charge's reference material that is not there", Db::Step1, addedField(1012, 100270, 99999),
            "reference material (field 100270) of group 1012 holds 99999, which names no material"},
       },
       host::kExitErrors},
      // The reaction the coefficient belongs to is of the set step 1's React names.
      {{"simulate", "1"},
       {{"a coefficient of no material, of a reaction step 1 runs", Db::Materials,
         "UPDATE RxnCoeffTable SET ComponentID = 99999 WHERE CoefficientID = 2",
         stepError("RxnCoeffTable.ComponentID of the row CoefficientID 2 holds 99999, which names no material")}},
       host::kExitErrors},
      {{"simulate", "3"},
       {{"an elution's reference unit that is not there", Db::Step3, addedField(34054, 100278, 9876),
         "start reference unit (field 100278) of group 34054 holds 9876, which names no unit"},
        {"an elution's end reference unit that is continuous", Db::Step3, addedField(34054, 100279, 3730),
         "end reference unit (field 100279) of group 34054 holds 3730, the continuous unit HG-730, which this operation cannot use"}},
       host::kExitErrors},
      {{"simulate", "4"},
       {{"the decanter in the continuous filter it draws from", Db::Step4, fieldHolds(42031, 100094, "4420"),
         "equipment (field 100094) of group 42031 holds 4420, the continuous unit CF-420, which it also draws from"},
        // The still's operation, read after the dryer's, finds its unit taken.
        {"the dryer in the still", Db::Step4, fieldHolds(42021, 100094, "4440"),
         "equipment (field 100094) of group 42041 holds 4440, the continuous unit ST-440, which operation 2.2. Dry fines runs in"},
        {"the dryer's exhaust condensed in a decanter", Db::Step4, fieldHolds(42024, 100012, "1900"),
         "condenser units (field 100012) of group 42024 holds 1900, the batch unit DS-100, a Decanter, which this operation cannot use"}},
       host::kExitErrors},
      {{"process", "1"},
       {{"a process row of no process", Db::Project, "UPDATE StepToProcess SET ProcessID = 9 WHERE StepToProcessID = 4",
         stepError("StepToProcess.ProcessID of the row StepToProcessID 4 holds 9, which names no process",
                   "Enzyme recovery")}},
       host::kExitErrors},
      {{"plan", "1"},
       {{"a plan row of no plan", Db::Project, "UPDATE ProductionPlanDetail SET PlanID = 9 WHERE LineItemID = 3",
         stepError("ProductionPlanDetail.PlanID of the row LineItemID 3 holds 9, which names no production plan")}},
       host::kExitErrors},
  };
  for (const Command& run : runs) {
    // The first two entries both read "simulate 1" here; the fault's name, added to the trace
    // further down, tells them apart.
    SCOPED_TRACE(run.command.front() + " " + run.command.back());
    test::DemoCopy demo;
    // All the faults go in, in the order of the table, before the one run that must tell each of
    // them. A fault that inserts a group therefore has to stand ahead of those that add fields to
    // it.
    for (const Fault& fault : run.faults) test::runSql(pathOf(demo, fault.db), fault.sql);
    const test::HostRun result = test::runDemoCommand(demo, run.command);
    int errors = 0;
    for (const Fault& fault : run.faults) {
      SCOPED_TRACE(fault.name);
      // Exactly once: the same bad row can be met by more than one reader or step in a run, and
      // must not be told again for each.
      EXPECT_EQ(countOf(result.err, fault.told), 1) << result.err;
      // rfind with position 0 can match at the very start only, so this asks whether the text
      // begins with "Warning: ". It adds 0 for a warning and 1 for anything else, such as "Error:
      // Project database: ..." or "equipment (field 100094) ...".
      errors += fault.told.rfind("Warning: ", 0) == 0 ? 0 : 1;
    }
    EXPECT_EQ(result.code, run.exit) << result.out << result.err;
    // A lower bound, since one fault may bring further errors with it, as a cut transition also
    // leaves operations unreached. The first command's 19 faults are errors without exception, so
    // its summary must count at least 19.
    EXPECT_GE(countedErrors(result.out), errors) << result.out;
  }
}

// A continuous unit sent its own outlet would take back what it puts out, and the balance
// would lose it: the outlet's field is named when the data are read, before anything
// simulates, and the run counts it. Each continuous operation's outlets share the one reader.
TEST(DemoBadReferencesTest, AContinuousUnitNamedAsItsOwnOutletIsAnErrorBeforeAnythingSimulates) {
  // `unit` is text because fieldHolds puts it into the SQL as it stands. In each case it is the
  // unit that the operation owning the group runs in, so the id names a real unit and is wrong
  // only in this place.
  const struct {
    const char* name;
    long group;
    const char* unit;
    const char* told;
  } cases[] = {
      {"the decanter's toluene layer into the decanter", 42034, "4430",
       "destination units (field 100069) of group 42034 holds 4430, the continuous unit DC-430, which the operation runs in"},
      {"the still's bottoms into the still", 42043, "4440",
       "destination units (field 100069) of group 42043 holds 4440, the continuous unit ST-440, which the operation runs in"},
  };
  for (const auto& fault : cases) {
    SCOPED_TRACE(fault.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(4), fieldHolds(fault.group, 100069, fault.unit));
    // Looks at the data of step 4 by itself first, before the host is run on the same copy. A
    // fault noticed only during the simulation would be missing here, even if the full run below
    // told it.
    const test::DataCheck read = test::checkDemoData(demo, 4);
    // An empty line means that none held both the "Error: " opening and the fault's text.
    EXPECT_NE(read.lineNaming({"Error: ", fault.told}), "") << read.shown();
    const test::HostRun result = test::runDemoCommand(demo, {"simulate", "4"});
    EXPECT_EQ(result.code, host::kExitErrors) << result.out << result.err;
    // The full run reads the data and then simulates, and still tells the fault a single time.
    EXPECT_EQ(countOf(result.err, fault.told), 1) << result.err;
  }
}

// A step database whose map holds no entry cannot have its references checked: the run says
// so and does not pass for a clean one.
TEST(DemoBadReferencesTest, AStepDatabaseWithoutItsMapIsNoCleanRun) {
  test::DemoCopy demo;
  // Empties the table but leaves it in place, so what is tested is a map without entries and not a
  // missing table. The rest of the step's data stays as the demo has it.
  test::runSql(demo.stepPath(1), "DELETE FROM ColumnReference");
  const test::HostRun result = test::runDemoCommand(demo, kStep1);
  // The step's own data are sound here, so the errors exit comes from the map alone: references
  // that could not be checked must not look the same as references found right.
  EXPECT_EQ(result.code, host::kExitErrors) << result.out << result.err;
  // The expected text stops before the end of the message, so what follows it is left open; the
  // count still asks for one such message and no more.
  EXPECT_EQ(countOf(result.err, kStepError + "The reference map (ColumnReference) could not be read: the step "
                                              "database holds none that can be read"),
            1)
      << result.err;
}

// Guards against false alarms: the other tests would still pass if the checks also complained
// about sound rows, since they look for the messages they expect and do not rule out others.
TEST(DemoBadReferencesTest, TheDemoAsBuiltHoldsNoReferenceTheMapFindsAtFault) {
  // The process runs every step of the demo and reads every table the steps read.
  test::DemoCopy demo;
  const test::HostRun result = test::runDemoCommand(demo, {"process", "1"});
  // Needed beside the search below, because a refused process row is told as "names step 999"
  // without the word "holds"; such a run would be caught by its exit code.
  EXPECT_EQ(result.code, host::kExitOk) << result.out << result.err;
  // A value not given that the run takes in its place is no reference at fault.
  std::istringstream lines(result.err);
  // Messages about a bad reference say what the field or column "holds", so that word in a line
  // gives a fault away: "... of group 1012 holds 77, which names no stream category" would fail
  // here. Lines with " is not given (" are passed over, as they tell of a value taken in place of
  // an empty one. Reading line by line keeps that exception from excusing a fault told on another
  // line.
  for (std::string line; std::getline(lines, line);)
    if (line.find(" is not given (") == std::string::npos)
      EXPECT_EQ(line.find(" holds "), std::string::npos) << line;
}

}  // namespace
}  // namespace bw
