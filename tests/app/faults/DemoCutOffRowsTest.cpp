// Rows of a copy of the demo cut off from their parent, and ids the reference map knows by the
// rows they name, whatever the column is called: each is an error of the run that names the
// table and column, the row and the id, told under the step the row belongs to (or as a row of
// no step) before anything simulates. Where the map names what the run takes instead, the run
// says so in a counted warning.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/RunStepFixture.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

// Each test hands a table of cases to one runner, which copies the demo afresh, applies the case's
// SQL to one database of the copy, runs the host command and compares standard error and the exit
// code with what the case expects. The error and warning counts are judged against a run of the
// same command on an unchanged copy, kept for reuse, so the demo may have counts of its own. Small
// builders assemble most of the expected error lines, so a change in the host's fixed wording is
// followed in one place for those.
enum class Db { Step1, Step3, Project, Equipment, Materials };

// Turns a case's database choice into a file of this copy. The path belongs to the copy passed in,
// so it is of use only while that copy exists.
std::string pathOf(const test::DemoCopy& demo, Db db) {
  // The switch has no default label, which lets a compiler that checks enum switches point out a
  // new enumerator left without a path here.
  switch (db) {
    case Db::Step1:
      return demo.stepPath(1);
    case Db::Step3:
      return demo.stepPath(3);
    case Db::Equipment:
      return demo.databaseDir() + "equipment.db";
    case Db::Materials:
      return demo.databaseDir() + "materials.db";
    case Db::Project:
      // Project leaves the switch for the return below it, so the function ends in a return
      // whatever value comes in.
      break;
  }
  return demo.projectPath();
}

// One change of a demo copy, the command run on it and the line standard error must hold once.
struct Case {
  // Shown only in failure traces. The struct keeps the bare pointer, so the text must outlive the
  // case, as a string literal does.
  const char* name;
  Db db;
  // May hold several statements separated by semicolons, as the vent case does. Values changed
  // here often come back in the expected text, so the two have to be edited together.
  std::string sql;
  // Serves twice: as the arguments of the run and as the key under which the unchanged demo's
  // counts are kept. It has to be a command that reads the changed row: a plan's rows are tested
  // with plan, a process's rows with process.
  std::vector<std::string> command;
  // Searched for as a piece of standard error, so it need not be a whole line. Its beginning
  // matters: text starting with "Warning: " also switches on the exact warning count in runCases.
  std::string told;
  // The expected exit code, which also selects the checks: with kExitErrors the error count must
  // rise above the demo's own, while with other codes the error count is not compared.
  int exit;
};

const std::vector<std::string> kStep1{"simulate", "1"};
const std::vector<std::string> kStep3{"simulate", "3"};
const std::vector<std::string> kProcess{"process", "1"};
const std::vector<std::string> kPlan{"plan", "1"};

// Ending for a fault told under a step. It starts with the semicolon because it is joined directly
// to the description of the row.
const std::string kInvalidStep = "; the step's data are invalid and its results are not valid.";
// Ending for a fault in a row that cannot be laid to one step, where the results of the whole run
// are declared not valid.
const std::string kNoStep = "; the row belongs to no step, and the run's results are not valid.";

// Takes the step's name, not its number: "Amidation" and a text X give "Error: Step Amidation: X;
// the step's data are invalid and its results are not valid."
std::string stepError(const std::string& step, const std::string& what) {
  return "Error: Step " + step + ": " + what + kInvalidStep;
}
// The counterpart for rows of no step, which names the database instead: "Project" and a text X
// give "Error: Project database: X; the row belongs to no step, and the run's results are not
// valid."
std::string noStepError(const std::string& database, const std::string& what) {
  return "Error: " + database + " database: " + what + kNoStep;
}

// N of the host's "simulated with N error(s)" and of ", N warning(s)"; 0 when it does not say so.
int counted(const std::string& out, const char* what) {
  // The match holds iterators into the searched text, not a copy. That is sound here because out
  // is the caller's string and outlives the conversion to a number.
  std::smatch match;
  // The optional s accepts singular and plural: "1 error" gives 1 and "12 errors" gives 12. Only
  // the first match is read, so a later count in the same output has no effect.
  return std::regex_search(out, match, std::regex(std::string("(\\d+) ") + what + "s?\\b")) ? std::stoi(match[1]) : 0;
}

// What the command counts on the demo as it is, run once per command.
struct Counts {
  int errors;
  int warnings;  // a default the run takes is no warning: it is counted apart
};

// The baseline is measured rather than written down as numbers, so a change to the demo that adds
// a warning does not break the cases here.
Counts demoCounts(const std::vector<std::string>& command) {
  // Static, so the counts last across the tests of one program run. Cases with equal commands
  // share one baseline run, even when they stand in different tests.
  static std::map<std::vector<std::string>, Counts> known;
  if (const auto found = known.find(command); found != known.end()) return found->second;
  const test::DemoCopy demo;
  const test::HostRun run = test::runDemoCommand(demo, command);
  // An EXPECT does not stop the function: if the unchanged demo fails, the counts are stored all
  // the same and later cases compare with them without repeating this failure. Look at this one
  // first when many cases fail together.
  EXPECT_EQ(run.code, host::kExitOk) << run.out << run.err;
  // The assignment yields the stored entry, which is returned by value, so callers hold no
  // reference into the map.
  return known[command] = {counted(run.out, "error"), counted(run.out, "warning")};
}

// Each case is told once; a warning is counted once more than the demo's own, an error (which
// may cost what depends on the row too) counted beside the demo's own.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The cases share the same assertions, so without the trace a failure would not tell which row
    // of the table caused it.
    SCOPED_TRACE(c.name);
    // Made inside the loop so that one case's damage cannot reach the next. Moved outside, the
    // changes would pile up and the counts would no longer belong to a single fault.
    test::DemoCopy demo;
    // The change has to be in the file before the host starts, and the host then names the row by
    // its keys as changed: the cell type moved to step 9 is reported as "StepID 9, CellTypeID 1".
    test::runSql(pathOf(demo, c.db), c.sql);
    const test::HostRun run = test::runDemoCommand(demo, c.command);
    // Exactly once: 0 means the fault went untold, and 2 means it was reported twice, for instance
    // by two checks that read the same row.
    EXPECT_EQ(test::countOf(run.err, c.told), 1) << run.err;
    EXPECT_EQ(run.code, c.exit) << run.out << run.err;
    // Taken for each case, whatever its exit code, so the unchanged command must itself succeed
    // even where the changed one is refused.
    const Counts before = demoCounts(c.command);
    if (c.exit == host::kExitErrors) {
      // Only a rise is required, not a rise of one, because a missing row can bring on further
      // errors in whatever depends on it.
      EXPECT_GT(counted(run.out, "error"), before.errors) << run.out;
    }
    // A group the case adds takes defaults for what it leaves out, each a Default, not a warning.
    if (c.told.rfind("Warning: ", 0) == 0) {
      // Exact, unlike the error count: a default taken in place of a bad id must add one warning
      // and set off no others.
      EXPECT_EQ(counted(run.out, "warning"), before.warnings + 1) << run.out;
    }
  }
}

// Covers links from child to parent in the step, project, equipment and materials databases. It
// also covers rows that still have a parent but would go unread or be misread, such as a group
// given to an operation whose type does not read it, or a correlation lacking a needed element.
TEST(DemoCutOffRowsTest, ARowCutOffFromItsParentIsAnErrorNamingItsTableColumnRowAndId) {
  // The file a row lies in does not settle which step is named. Device row 1 of a path Amidation
  // uses, given unit 987, is told under Amidation, but device row 2 moved to path 9 is told as a
  // row of no step. Correlation elements count from the first row of their range: the vapour
  // pressure has rows 138 to 148, so the deleted row 139 is element 2.
  runCases({
      {"a cell type of no step", Db::Step3, "UPDATE CellType SET StepID = 9", kStep3,
       stepError("Enzyme recovery", "CellType.StepID of the row StepID 9, CellTypeID 1 holds 9, which names no step row"),
       host::kExitErrors},
      {"a parameter row of no group", Db::Step1, "UPDATE TblFieldData SET GroupID = 9999 WHERE FieldID = 3", kStep1,
       stepError("Amidation", "TblFieldData.GroupID of the row FieldID 3 holds 9999, which names no parameter group "
                              "of the step"),
       host::kExitErrors},
      {"a parameter group of no operation", Db::Step1, "UPDATE TblGroupData SET OperationID = 999 WHERE GroupID = 1012",
       kStep1,
       stepError("Amidation",
                 "TblGroupData.OperationID of the row GroupID 1012 holds 999, which names no operation of the step"),
       host::kExitErrors},
      // Harvest's slurry cake group given to the Clarify, whose type reads no cake group.
      {"a parameter group moved to an operation that does not read its type", Db::Step3,
       "UPDATE TblGroupData SET OperationID = 3251 WHERE GroupID = 31023", kStep3,
       stepError("Enzyme recovery",
                 "TblGroupData.OperationID of the row GroupID 31023 holds 3251, which names the operation Clarify "
                 "(3251, type 59), whose type reads no group of type 200158: the group's rows would go unread; the "
                 "step's operations that read the type: Harvest (3102, type 47), Fill LY-790 (3601, type 7)"),
       host::kExitErrors},
      {"an operation transition of no unit procedure", Db::Step1,
       "UPDATE OperationTransition SET UnitProcedureID = 99 WHERE OperationTransitionID = '00100002'", kStep1,
       stepError("Amidation",
                 "OperationTransition.UnitProcedureID of row 2 holds 99, which names no unit procedure of the step"),
       host::kExitErrors},
      {"a unit-procedure transition of no step", Db::Step1,
       "UPDATE UnitProcedureTransition SET StepID = 9 WHERE ToUnitProcedureID = 20", kStep1,
       stepError("Amidation", "UnitProcedureTransition.StepID of row 2 holds 9, which names no step row"),
       host::kExitErrors},
      {"Buffer B's water cut off", Db::Materials,
       "UPDATE MaterialComposition SET MaterialID = 29999 WHERE MaterialID = 20003 AND ComponentID = 11450", kStep3,
       noStepError("Materials", "MaterialComposition.MaterialID of row 6 holds 29999, which names no material"),
       host::kExitErrors},
      {"water's molecular weight cut off", Db::Materials,
       "UPDATE ActualMaterialProperty SET MaterialID = 29999 WHERE MaterialID = 11450 AND MaterialPropertyID = 1",
       kStep1,
       noStepError("Materials", "ActualMaterialProperty.MaterialID of the row MaterialID 29999, MaterialPropertyID 1 "
                                "holds 29999, which names no material"),
       host::kExitErrors},
      // Toluene's heat of vaporization without its first element: the library would take an
      // estimate in silence and the moved row would go unread.
      {"toluene's latent-heat coefficient moved to another property number", Db::Materials,
       "UPDATE ActualMaterialProperty SET MaterialPropertyID = 300 WHERE MaterialID = 11530 AND "
       "MaterialPropertyID = 150",
       kStep1,
       stepError("Amidation", "ActualMaterialProperty rows 150 to 158 of MaterialID 11530 in the materials database "
                              "(the heat of vaporization of Toluene) holds no row 150, which is the correlation's "
                              "first element, without which the library takes the correlation as not given and its "
                              "rows 151, 152, 153, 154, 155, 156, 157, 158 go unread"),
       host::kExitErrors},
      // Toluene's vapour pressure without its second coefficient, which no absence means: the
      // library would compute with 0 in its place.
      {"toluene's vapour-pressure coefficient 2 deleted", Db::Materials,
       "DELETE FROM ActualMaterialProperty WHERE MaterialID = 11530 AND MaterialPropertyID = 139", kStep1,
       stepError("Amidation", "ActualMaterialProperty rows 138 to 148 of MaterialID 11530 in the materials database "
                              "(the vapour pressure of Toluene) holds no row 139, which is the correlation's element 2, "
                              "which has no meaning when not given: the library would compute with 0 in its place"),
       host::kExitErrors},
      {"V-100's capacity cut off", Db::Equipment,
       "UPDATE ActualEquipmentProperty SET ActualEquipmentID = 9999 WHERE PropertyRowID = 4", kStep1,
       noStepError("Equipment",
                   "ActualEquipmentProperty.ActualEquipmentID of the row PropertyRowID 4 holds 9999, which names no unit"),
       host::kExitErrors},
      {"a pool's member row of no pool", Db::Equipment,
       "UPDATE EquipmentPool SET EquipmentPoolID = 9999 WHERE EquipmentID = 1201", kStep1,
       stepError("Amidation", "EquipmentPool.EquipmentPoolID of the row EquipmentPoolID 9999, EquipmentID 1201 holds "
                              "9999, which names no unit"),
       host::kExitErrors},
      {"a unit's default path row of no unit", Db::Project, "UPDATE [PREFER-DefaultECP] SET EquipmentID = 987", kStep1,
       noStepError("Project", "[PREFER-DefaultECP].EquipmentID of the row DefaultECPID 1 holds 987, which names no unit"),
       host::kExitErrors},
      {"a device of a path the step uses, of no unit", Db::Project,
       "UPDATE ECPEquipmentSequence SET EquipmentID = 987 WHERE SequenceNumber = 1", kStep1,
       stepError("Amidation", "ECPEquipmentSequence.EquipmentID of the row EmissionControlPathID 1, SequenceNumber 1 "
                              "holds 987, which names no unit"),
       host::kExitErrors},
      {"a device row of no path", Db::Project,
       "UPDATE ECPEquipmentSequence SET EmissionControlPathID = 9 WHERE SequenceNumber = 2", kStep1,
       noStepError("Project", "ECPEquipmentSequence.EmissionControlPathID of the row EmissionControlPathID 9, "
                              "SequenceNumber 2 holds 9, which names no emission-control path"),
       host::kExitErrors},
      {"a device efficiency of no unit", Db::Project, "UPDATE TblECDComponentEfficiency SET EquipmentID = 987", kStep1,
       noStepError("Project", "TblECDComponentEfficiency.EquipmentID of row 1 holds 987, which names no unit"),
       host::kExitErrors},
      {"a condenser's detail of no unit", Db::Project, "UPDATE TblECDFlashDetail SET EquipmentID = 987", kStep1,
       noStepError("Project", "TblECDFlashDetail.EquipmentID of the row EquipmentID 987 holds 987, which names no unit"),
       host::kExitErrors},
      {"a unit-set row of no set", Db::Project, "UPDATE TblUOMSetDetail SET UOMSetID = 9 WHERE UOMSetDetailID = 1",
       kStep1,
       noStepError("Project", "TblUOMSetDetail.UOMSetID of the row UOMSetDetailID 1 holds 9, which names no unit set"),
       host::kExitErrors},
      {"step 2's process row of no process", Db::Project,
       "UPDATE StepToProcess SET ProcessID = 9 WHERE StepToProcessID = 3", kProcess,
       stepError("Tableting", "StepToProcess.ProcessID of the row StepToProcessID 3 holds 9, which names no process"),
       host::kExitErrors},
      {"a plan's batch row of no plan", Db::Project, "UPDATE ProductionPlanDetail SET PlanID = 9 WHERE LineItemID = 3",
       kPlan,
       stepError("Amidation",
                 "ProductionPlanDetail.PlanID of the row LineItemID 3 holds 9, which names no production plan"),
       host::kExitErrors},
  });
}

// Here the column's name does not say what its number refers to: CurrentDefaultValue holds a
// material in some rows, and StepOrProcessID may name a step or something else.
TEST(DemoCutOffRowsTest, AnIdIsJudgedByTheRowsItNamesWhateverItsColumnIsCalled) {
  // Beginning of an UPDATE that each user completes with a value and a WHERE clause. Without the
  // clause, every default in the table would be overwritten.
  const std::string defaults = "UPDATE [PREFER-OperationDefaults] SET CurrentDefaultValue = ";
  // Naming an existing row is not enough: 987654 fails because there is no such material, while
  // 11600 is found and fails because it is Sodium Chloride, not a gas. A 0 is refused as well
  // where a gas is needed. The plan requirement's text starts at the table name, so that case does
  // not check what the host prints before it.
  runCases({
      {"an initial gas of no material", Db::Project, defaults + "987654 WHERE OPDefaultID = 117", kStep1,
       noStepError("Project", "[PREFER-OperationDefaults].CurrentDefaultValue of row 98 (OPDefaultID 117) holds "
                              "987654, which names no material"),
       host::kExitErrors},
      {"salt as the initial gas", Db::Project, defaults + "11600 WHERE OPDefaultID = 117", kStep1,
       noStepError("Project", "[PREFER-OperationDefaults].CurrentDefaultValue of row 98 (OPDefaultID 117) holds "
                              "11600, which is Sodium Chloride, not a gas"),
       host::kExitErrors},
      {"no pressurizing gas", Db::Project, defaults + "0 WHERE OPDefaultID = 28", kStep1,
       noStepError("Project", "[PREFER-OperationDefaults].CurrentDefaultValue of row 21 (OPDefaultID 28) holds 0, "
                              "which names no material"),
       host::kExitErrors},
      {"a default vapour model of no operation type", Db::Project,
       "UPDATE [PREFER-VaporEmissionModel] SET OperationTypeID = 99 WHERE OperationTypeID = 4", kStep1,
       noStepError("Project",
                   "[PREFER-VaporEmissionModel].OperationTypeID of row 2 holds 99, which names no operation type"),
       host::kExitErrors},
      {"an operation's model of no row", Db::Step1, "UPDATE Operation SET ModelTypeID = 999 WHERE OperationID = 101",
       kStep1, stepError("Amidation", "Operation.ModelTypeID of the row OperationID 101 holds 999, which names no model"),
       host::kExitErrors},
      {"a constants redirect of no material", Db::Materials,
       "INSERT INTO PureCompsAMP (MaterialID, MaterialPropertyID, IntegerValue) VALUES (11450, 469, 99999)", kStep1,
       noStepError("Materials", "PureCompsAMP.IntegerValue of the row MaterialID 11450, MaterialPropertyID 469 holds "
                                "99999, which names no material"),
       host::kExitErrors},
      {"a plan requirement of a process's START", Db::Project,
       "UPDATE PlanRequirements SET StepOrProcessID = 1000 WHERE RequirementID = 1", kPlan,
       "PlanRequirements.StepOrProcessID of the row RequirementID 1 holds 1000, which is the START of a process's "
       "chart, not a step",
       host::kExitErrors},
  });
}

// The counterpart of the error cases: the run has a stated substitute for the bad value, so it
// must finish with kExitOk and say what it took.
TEST(DemoCutOffRowsTest, WhereTheMapNamesWhatTheRunTakesItIsACountedWarningThatSaysSo) {
  // Adds group 1998 to operation 101 with two fields in the same subgroup. The fault is the 77 in
  // field 100107, and the expected warning quotes the group, field and value, so these numbers
  // must match it.
  const std::string vent =
      "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, SequenceNumber) VALUES (1998, 101, 200026, 1); "
      "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (1998, 1, 100094, 1100), "
      "(1998, 1, 100107, 77)";
  // Whether a gap in a correlation is a warning or an error depends on the element. Toluene's heat
  // capacity has rows 94 to 102, so the empty row 97 is element 4, for which 0 is taken with a
  // warning; the vapour pressure's missing element 2 is an error in the first test.
  runCases({
      {"a vent's air-emission model of no model", Db::Step1, vent, kStep1,
       "Warning: Operation 1.4. Charge: air-emission model (field 100107) of group 1998 holds 77, which names no air-emission model; the "
       "operation takes the displacement method, 1978 CTG Displacement.",
       host::kExitOk},
      {"a default vapour model of no model, of an operation type step 1 runs", Db::Project,
       "UPDATE [PREFER-VaporEmissionModel] SET AirEmissionModelID = 77 WHERE OperationTypeID = 4", kStep1,
       "Warning: Step Amidation: [PREFER-VaporEmissionModel].AirEmissionModelID of row 2 holds 77, which names no "
       "air-emission model; the run takes the displacement method, 1978 CTG Displacement.",
       host::kExitOk},
      {"a plant's calendar of no row", Db::Equipment, "UPDATE Plant SET CalendarID = 99", kStep1,
       "Warning: Equipment database: Plant.CalendarID of the row PlantID 1 holds 99, which names no calendar; the row "
       "belongs to no step, and the run takes no working calendar: the plant works at any hour.",
       host::kExitOk},
      {"toluene's liquid heat capacity without its fourth coefficient", Db::Materials,
       "UPDATE ActualMaterialProperty SET DoubleValue = NULL WHERE MaterialID = 11530 AND MaterialPropertyID = 97",
       kStep1,
       "Warning: Step Amidation: ActualMaterialProperty rows 94 to 102 of MaterialID 11530 in the materials database "
       "(the liquid heat capacity of Toluene) holds no value in row 97, which is the correlation's element 4; the run "
       "takes 0 for that element.",
       host::kExitOk},
      {"the last run's key vessel, since removed", Db::Step1, "UPDATE Step SET KeyVesselID = 987", kStep1,
       "Warning: Step Amidation: Step.KeyVesselID of the row StepID 1 holds 987, which names no unit; the run takes "
       "nothing: the run finds its key vessel itself and writes it back.",
       host::kExitOk},
  });
}

// A pseudo-step stands where a process's chart starts; a process row that names it anywhere
// else names no step, and the process is refused before it runs.
TEST(DemoCutOffRowsTest, AProcessRowNamingItsStartInPlaceOfAStepIsRefused) {
  // With kExitFailed and a text starting with "Error: ", neither count comparison in runCases
  // applies. This case rests on the message and the exit code alone.
  runCases({{"step 3's row naming START", Db::Project, "UPDATE StepToProcess SET StepID = 1000 WHERE StepToProcessID = 4",
             kProcess,
             "Error: Process 1 is not simulated: StepToProcess row 4 names step 1000, which is not a step of the project.",
             host::kExitFailed}});
}

// What a step leaves for the next step of its process is that step's row: a fault of it is
// told under that step, whichever step the run reads first.
TEST(DemoCutOffRowsTest, AFaultOfAProjectRowIsToldUnderTheStepTheRowBelongsTo) {
  // The fault lies in the row of step 3, Enzyme recovery, while the command runs the whole
  // process. The INSERT leaves out the row's own id, and the expected text names it as 1, so a row
  // added to this table in the demo would change the message.
  runCases({{"step 3's final contents of no material", Db::Project,
             "INSERT INTO StepFinalEquipmentContents (StepID, EquipmentID, MaterialID, Amount) VALUES (3, 3790, 99999, 1)",
             kProcess,
             stepError("Enzyme recovery",
                       "StepFinalEquipmentContents.MaterialID of the row StepFinalEquipmentContentsID 1 holds 99999, "
                       "which names no material"),
             host::kExitErrors}});
}

}  // namespace
}  // namespace bw
