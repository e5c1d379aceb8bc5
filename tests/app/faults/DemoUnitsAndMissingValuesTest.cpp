// Units and values of a demo copy that a run cannot take as they stand: a unit re-classed as
// one its operations cannot use, a charge whose source holds nothing or names none, a value
// the operation needs left empty, a cell row that names no cell type, and the step's key
// components left at "none". A fault of the data read is an error naming the field, unit and
// class (exit 3); where the run goes on, a counted warning names the field or the column; a
// scale-up that cannot go on says which column holds none.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "foundation/Utf16TextStream.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

enum class Db { Step1, Step2, Step3, Step4, Equipment };

struct Told {
  int code;
  std::string out;
  std::string err;
  std::string seq;  // the last step's sequence file
};

Told runOnDemo(const test::DemoCopy& demo, long step, const std::vector<std::string>& command) {
  const test::HostRun run = test::runDemoCommand(demo, command);
  const std::string seq = test::readFile(demo.stepRunFile("SEQ", step));
  return {run.code, run.out, run.err, seq.size() > 2 ? utf16leToUtf8(seq.substr(2)) : std::string()};
}

std::string pathOf(const test::DemoCopy& demo, Db db) {
  switch (db) {
    case Db::Step1:
      return demo.stepPath(1);
    case Db::Step2:
      return demo.stepPath(2);
    case Db::Step3:
      return demo.stepPath(3);
    case Db::Step4:
      return demo.stepPath(4);
    case Db::Equipment:
      break;
  }
  return demo.databaseDir() + "equipment.db";
}

std::string fieldSet(long group, long fieldType, const std::string& column, const std::string& value) {
  return "UPDATE TblFieldData SET " + column + " = " + value + " WHERE GroupID = " + std::to_string(group) +
         " AND FieldTypeID = " + std::to_string(fieldType);
}

// The N of the outcome line's "N warnings" (0 when it names none).
int countedWarnings(const std::string& out) {
  std::smatch match;
  return std::regex_search(out, match, std::regex("(\\d+) warnings?")) ? std::stoi(match[1]) : 0;
}

int countedErrors(const std::string& out) {
  std::smatch match;
  return std::regex_search(out, match, std::regex("with (\\d+) errors?")) ? std::stoi(match[1]) : 0;
}

int occurrences(const std::string& text, const std::regex& what) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator()));
}

TEST(DemoUnitsAndMissingValuesTest, EachFaultIsNamedAndCounted) {
  struct Case {
    const char* name;
    Db db;
    std::string sql;
    long step;
    std::vector<std::string> command;
    int exit;
    std::string told;  // on standard error, or in the sequence file
  };
  const std::string invalid = "; the operation's data are invalid and it is not simulated.";
  const std::vector<std::string> step1{"simulate", "1"};
  const Case cases[] = {
      // A unit of a class its operations cannot use.
      {"V-100 re-classed as an inventory location", Db::Equipment,
       "UPDATE ActualEquipment SET EquipmentClassID = 7 WHERE ActualEquipmentID = 1100", 1, step1, host::kExitErrors,
       "Operation 1.9. Crystallize: equipment (field 100094) of group 1131 holds 1100, the batch unit V-100, an Inventory "
       "Location, which this operation cannot use (the classes it takes are listed in the README's section "
       "\"Equipment classes\")" + invalid},
      // A charge's source: empty, given by a pool, none, or no row at all.
      {"the granulator charged from the empty V-201", Db::Step2, fieldSet(22023, 100019, "LongValue", "1201"), 2,
       {"simulate", "2"}, host::kExitOk,
       "Warning: Field 100019 of group 22023 names V-201 as the charge's source, but V-201 holds no material; nothing "
       "is transferred."},
      {"the granulator charged from the receiver pool, whose V-201 is empty", Db::Step2,
       fieldSet(22023, 100019, "LongValue", "1200"), 2, {"simulate", "2"}, host::kExitOk,
       "Warning: Field 100019 of group 22023 names V-201 as the charge's source, but V-201 holds no material; nothing "
       "is transferred."},
      {"the granulator's charge of no material from no source", Db::Step2, fieldSet(22023, 100019, "LongValue", "0"),
       2, {"simulate", "2"}, host::kExitErrors,
       // 0 is no source, as the row left out: the granulator's own reading needs one.
       "Operation 2.2. Granulate: source units (field 100019) of group 22023 holds no value, but the charge names no "
       "material and needs a unit to draw from" + invalid},
      {"the granulator's charge of no material without its source row", Db::Step2,
       "DELETE FROM TblFieldData WHERE GroupID = 22023 AND FieldTypeID = 100019", 2, {"simulate", "2"},
       host::kExitErrors,
       "Operation 2.2. Granulate: source units (field 100019) of group 22023 holds no value, but the charge names no "
       "material and "
       "needs a unit to draw from" + invalid},
      {"the column loaded from no source", Db::Step3, fieldSet(34032, 100019, "LongValue", "0"), 3, {"simulate", "3"},
       host::kExitErrors,
       "Operation 5.3. Load: source units (field 100019) of group 34032 holds no value, but the charge names no material "
       "and needs a unit to draw from" + invalid},
      // A value the operation needs, left empty; a cell row of no cell type.
      {"the fines' amount NULL", Db::Step4, fieldSet(41014, 100004, "DoubleValue", "NULL"), 4, {"simulate", "4"},
       host::kExitErrors,
       "Operation 1.1. Charge feed: amount (field 100004) of group 41014 (or target amount (field 100196), amount in "
       "bed volumes (field 100271)) holds no value, and the operation needs one" + invalid},
      {"the fines' amount an empty text", Db::Step4, fieldSet(41014, 100004, "DoubleValue", "''"), 4,
       {"simulate", "4"}, host::kExitErrors,
       "Operation 1.1. Charge feed: amount (field 100004) of group 41014 (or target amount (field 100196), amount in "
       "bed volumes (field 100271)) holds no value, and the operation needs one" + invalid},
      {"the toluene's amount without its row", Db::Step4,
       "DELETE FROM TblFieldData WHERE GroupID = 41012 AND FieldTypeID = 100004", 4, {"simulate", "4"},
       host::kExitErrors,
       "Operation 1.1. Charge feed: amount (field 100004) of group 41012 (or target amount (field 100196), amount in "
       "bed volumes (field 100271)) holds no row, and the operation needs a value" + invalid},
      {"the clarifier's concentration factor without its row", Db::Step3,
       "DELETE FROM TblFieldData WHERE GroupID = 32515 AND FieldTypeID = 100156", 3, {"simulate", "3"},
       host::kExitErrors,
       "Operation 3.1. Clarify: concentration factor (field 100156) of group 32515 (or retentate percentage (field "
       "100407), percentage (field 100047)) holds no row, and the operation needs a value" + invalid},
      {"the toluene's charge group of no type", Db::Step4,
       "UPDATE TblGroupData SET GroupTypeID = NULL WHERE GroupID = 41012", 4, {"simulate", "4"}, host::kExitErrors,
       "TblGroupData.GroupTypeID of the row GroupID 41012 holds NULL, which names no group type: no reader reads the "
       "group's rows"},
      {"the toluene's amount moved into the vessel's group", Db::Step4,
       "UPDATE TblFieldData SET GroupID = 41011 WHERE GroupID = 41012 AND FieldTypeID = 100004", 4, {"simulate", "4"},
       host::kExitErrors,
       "holds 100004, which group 41011 (type 200027) of operation 4101 (type 4) does not hold: the operation reads "
       "it in a group of type "},
      // Not given where a default stands in: the run goes on and names the field and the default.
      {"the blow-down gas's flow left empty", Db::Step1, fieldSet(2032, 100018, "DoubleValue", "NULL"), 1, step1,
       host::kExitOk,
       "Default: Operation 2.3. Blow line: flow rate (field 100018) of group 2032 is not given (no value); the run "
       "takes the gas flow of operation default 64 (50 Cubic m/h)."},
      {"the blow-down gas's flow of 0", Db::Step1, fieldSet(2032, 100018, "DoubleValue", "0"), 1, step1,
       host::kExitOk,
       "Default: Operation 2.3. Blow line: flow rate (field 100018) of group 2032 is not given (0, which stands for "
       "not given); the run takes the gas flow of operation default 64 (50 Cubic m/h)."},
      {"a transfer's flow of 0 without its time", Db::Step1,
       "DELETE FROM TblFieldData WHERE GroupID = 1032 AND FieldTypeID = 100068; INSERT INTO TblFieldData (GroupID, "
       "SubGroupIndex, FieldTypeID, DoubleValue, UOM) VALUES (1032, 1, 100018, 0, 'kg/h')",
       1, step1, host::kExitOk,
       "Default: Operation 1.11. Transfer: transfer time (field 100068) of group 1032 (or flow rate (field 100018)) is "
       "not given (no row); the run takes the time the volumetric flow rate of operation default 36 (5 Cubic m/h)."},
      {"a charge that refers to a stream without its reference amount", Db::Step1,
       "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, StringValue) VALUES (1013, 1, 100166, 'Blow "
       "nitrogen')",
       1, step1, host::kExitOk,
       "Default: Operation 1.4. Charge: source quantity (field 100165) of group 1013 is not given (no row); the run "
       "takes no reference amount: a charge of 0 where what it refers to is found, else the amount "
       "as given."},
      {"the distillation's second percentage left empty", Db::Step1,
       "UPDATE TblFieldData SET DoubleValue = NULL WHERE GroupID = 1123 AND FieldTypeID = 100047 AND SubGroupIndex = 2",
       1, step1, host::kExitOk,
       "Default: Operation 1.8. Distil: percentage (field 100047) of group 1123, entry 2 is not given (no value); the "
       "run takes 0 for the entry."},
      {"the disruption's cell type 0", Db::Step3, fieldSet(32023, 100153, "LongValue", "0"), 3, {"simulate", "3"},
       host::kExitErrors,
       "Operation 2.2. Disrupt: cell type (field 100153) of group 32023 holds 0, which names no cell type of the step" + invalid},
      // The key components at "none": the run says so, and a scale-up that needs them says which.
      {"key output -1", Db::Step1, "UPDATE Step SET KeyOutputIntermediateID = -1", 1, step1, host::kExitOk,
       "Warning: Step Amidation: Step.KeyOutputIntermediateID holds -1, none: the step names no key output "
       "intermediate, so its batch size is 0."},
      {"key output left empty", Db::Step1, "UPDATE Step SET KeyOutputIntermediateID = NULL", 1, step1, host::kExitOk,
       "Warning: Step Amidation: Step.KeyOutputIntermediateID holds nothing, none: the step names no key output "
       "intermediate, so its batch size is 0."},
      {"key input -1", Db::Step1, "UPDATE Step SET KeyInputIntermediateID = -1", 1, step1, host::kExitOk,
       "The Step Yield is 100.00% based on key input intermediate (none)."},
      {"a doubling of a step of no key output", Db::Step1, "UPDATE Step SET KeyOutputIntermediateID = -1", 1,
       {"scale-up", "1", "--times", "2"}, host::kExitFailed,
       "The Batch Size for the Step could not be calculated or is zero. Step.KeyOutputIntermediateID holds none: the "
       "step names no key output intermediate."},
      {"a key input batch size of a step of no key input", Db::Step1, "UPDATE Step SET KeyInputIntermediateID = -1", 1,
       {"scale-up", "1", "--input-size", "100", "kg"}, host::kExitFailed,
       "a size in kg cannot be taken as a batch size. Step.KeyInputIntermediateID holds none: the step names no key "
       "input intermediate."},
  };
  const std::regex warning("\\bWarning: ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(pathOf(demo, c.db), c.sql);
    const Told run = runOnDemo(demo, c.step, c.command);
    EXPECT_EQ(run.code, c.exit) << run.out << run.err;
    EXPECT_TRUE(run.err.find(c.told) != std::string::npos || run.seq.find(c.told) != std::string::npos)
        << c.told << "\n" << run.err << run.seq;
    if (c.exit == host::kExitErrors) {
      EXPECT_GT(countedErrors(run.out), 0) << run.out;
    }
    if (c.exit == host::kExitOk) {
      // Every warning of the run is counted, this one with them.
      EXPECT_EQ(countedWarnings(run.out), occurrences(run.seq, warning)) << run.out << run.seq;
    }
    EXPECT_EQ(run.err.find("does not close"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace bw
