// The record of operation fields for the solids operations, the membrane and multi-drop
// filters, the filter-dryer and the fill: each operation, read as a run reads it over the data
// of its own tests, looks up no field the record does not list (the listener fails the test
// otherwise); then each field the data give, deleted, is told as the record says: a field the
// operation needs is an error naming it and its group, a default a counted warning naming what
// the run takes, a meaning neither.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "database/OperationFields.h"
#include "operations/separation/BatchFilterDry.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "operations/separation/BatchMultiDropFilter.h"
#include "operations/solids/BatchAirDry.h"
#include "operations/solids/BatchClassify.h"
#include "operations/solids/BatchEncapsulate.h"
#include "operations/solids/BatchExtrude.h"
#include "operations/solids/BatchGranulate.h"
#include "operations/solids/BatchPulverize.h"
#include "operations/solids/BatchRollerCompact.h"
#include "operations/transfer/BatchFill.h"
#include "platform/dao/Database.h"
#include "support/AirDryerFixture.h"
#include "support/CakeFilterFixture.h"
#include "support/BlendGrindFixture.h"
#include "support/ChargeTransferFixture.h"
#include "support/ClassifierFixture.h"
#include "support/DbFiles.h"
#include "support/RunStepFixture.h"
#include "support/GranulatorFixture.h"
#include "support/HeatTestMedia.h"
#include "support/MaterialTestData.h"
#include "support/MembraneFixture.h"
#include "support/MultiDropOperationFixture.h"
#include "support/PressingFixture.h"
#include "support/SolidsProcessFixture.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace field_record_solids {

// Every test puts its groups under this operation ID, and the sweep selects the fields to delete
// by it, so groups added under another ID would not be swept.
constexpr long kOp = 97;
// Message number of the error for a field the operation needs. No line with it may appear for the
// data as given, so that one appearing later comes from the deletion.
constexpr long kNeededCode = 10000931;
// Message number of the warning that the run takes a default in place of a field not given.
constexpr long kDefaultCode = 10001293;

// The faults read, one "<number> <text>" a line.
std::string faultsOf(const Operation& op) {
  // The number stands first on its line, followed by one space, because lineNaming tells the kinds
  // of message apart by how the line begins.
  std::string text;
  for (const auto& [number, line] : op.readFaultMessages()) text += std::to_string(number) + " " + line + "\n";
  return text;
}

// The line of that message number naming the field of the group, or "".
std::string lineNaming(const std::string& faults, long number, long fieldType, const std::string& group) {
  // For field 100047 of group 5 this is "field 100047 of group 5". The match below adds a space
  // after it, so that group 51 is not taken for group 5.
  const std::string field = "field " + std::to_string(fieldType) + " of group " + group;
  std::size_t start = 0;
  while (start < faults.size()) {
    // On a last line without a newline, end is npos and end - start is larger than what is left,
    // which substr cuts to the end of the text.
    const std::size_t end = faults.find('\n', start);
    const std::string line = test::fieldsByNumber(faults.substr(start, end - start));
    // A field another one stands in for is named with it: "field F of group G (or this)".
    const std::size_t alternatives = line.find(" of group " + group + " (or ");
    // With "field 100019 of group 5 (or 100030)", a search for field 100030 of group 5 matches
    // here, though the words "field 100030" are not in the line. The number has to come before the
    // closing bracket, so one named later in the sentence does not count. When the number is not
    // found, npos is not less than the bracket's position and the test is false.
    const bool asAlternative = alternatives != std::string::npos &&
                               line.find(std::to_string(fieldType), alternatives) < line.find(')', alternatives);
    // rfind with position 0 can match only at the start of the line, so this asks whether the line
    // begins with the number. The space after it keeps a short number from matching the start of a
    // longer one.
    if (line.rfind(std::to_string(number) + " ", 0) == 0 &&
        (line.find(field + " ") != std::string::npos || asAlternative))
      return line;
    // Without a further newline, start is set to the size, which ends the loop; npos + 1 would
    // wrap to 0 and read the text again from the beginning.
    start = end == std::string::npos ? faults.size() : end + 1;
  }
  // Callers compare with the empty string to ask whether the field was named at all. Only the
  // first matching line is returned.
  return "";
}

// The rows must have the field type in their first column, as decimal text. An empty list of
// fields gives false, so an entry without alternatives is never held to have one given.
bool anyGiven(const std::vector<long>& fields, const std::vector<std::vector<std::string>>& groupRows) {
  for (long field : fields)
    for (const auto& row : groupRows)
      if (row[0] == std::to_string(field)) return true;
  return false;
}

// Reads the operation `read` builds as a run does, then deletes each field of its groups in
// turn and requires what the record says of it. Counts per kind go to the output.
template <class ReadOperation>
void sweepFieldsRead(const test::ProjectFixture& fixture, long operationType, ReadOperation read) {
  // The fields are listed, deleted and put back in this one file, so `read` must build its
  // operation from the same fixture. It must also build a new one at each call, since it is called
  // once for the data as given and once more for each field.
  const std::string step = fixture.stepPath(7);
  {
    // The block destroys this operation before the file is changed below.
    const std::unique_ptr<Operation> op = read();
    const std::string faults = faultsOf(*op);
    EXPECT_EQ(faults.find(std::to_string(kNeededCode)), std::string::npos) << "the data as given\n" << faults;
    // A failed ASSERT returns from this function, which is why it returns void. If the full data
    // were not valid, an invalid operation after a deletion would prove nothing about the deleted
    // field.
    ASSERT_TRUE(op->isDataValid()) << "the data as given";
  }
  // DISTINCT makes one entry of a field given in several rows, so a list is swept as a whole. Both
  // IDs of the group are needed: the record is looked up by group type, while the deletion goes by
  // GroupID, so that two groups of one type are swept apart. The columns are used by position
  // below: 0 the group, 1 its type, 2 the field.
  const auto fields = test::queryRows(
      step, "SELECT DISTINCT f.GroupID, g.GroupTypeID, f.FieldTypeID FROM TblFieldData f JOIN TblGroupData g "
            "ON g.GroupID = f.GroupID WHERE g.OperationID = " + std::to_string(kOp) + " ORDER BY f.GroupID, f.FieldTypeID");
  // With no fields the loops below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(fields.empty());
  // The record's entries, copied: the record is read again once the file changes.
  std::vector<OperationFieldEntry> entries;
  {
    // The database object lives only in this block, so it is gone before the first statement that
    // writes to the file.
    dao::Database database;
    database.Open(step, true);
    const OperationFields* record = OperationFields::of(&database, operationType);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->knowsOperationType(operationType));
    for (const auto& row : fields) {
      // Entries are added in the order of the rows, one for each, so entries[i] belongs to
      // fields[i] in the sweep. The check that follows has to be fatal, because the entry is
      // dereferenced right after it.
      const OperationFieldEntry* entry = record->find(operationType, std::stol(row[1]), std::stol(row[2]));
      ASSERT_NE(entry, nullptr) << "field " << row[2] << " of group type " << row[1]
                                << ", which the data give and the record does not list";
      entries.push_back(*entry);
    }
  }
  // This copy is what each deletion is undone from. A table of this name can be created once in a
  // file, so a fixture is good for one sweep.
  test::runSql(step, "CREATE TABLE Given AS SELECT * FROM TblFieldData");
  // Each field adds one to exactly one of these counts, so together they come to the number of
  // fields deleted.
  int needed = 0, defaults = 0, meanings = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& group = fields[i][0];
    const std::string& field = fields[i][2];
    const OperationFieldEntry& entry = entries[i];
    // The trace is added to a failure anywhere in this pass of the loop, including those whose own
    // message gives only the faults.
    SCOPED_TRACE("field " + field + " of group " + group + " (type " + fields[i][1] + ")");
    // The other fields of the same group decide whether the absence is told, and a field of
    // another group does not count. If the field has an alternative in unlessGiven and that is
    // among these rows, told is false and the last branch below expects neither an error nor a
    // warning, even for an entry marked Needed.
    const auto others = test::queryRows(
        step, "SELECT DISTINCT FieldTypeID FROM TblFieldData WHERE GroupID = " + group + " AND FieldTypeID <> " + field);
    // An alternative given, or no field given that puts it to use: its absence tells nothing.
    const bool told = !anyGiven(entry.unlessGiven, others) &&
                      (entry.whenGiven.empty() || anyGiven(entry.whenGiven, others));

    // All rows of the field in this group go at once, whatever their row index. The group's own
    // row in TblGroupData stays, so a group with a single field is then read as present but empty.
    test::runSql(step, "DELETE FROM TblFieldData WHERE GroupID = " + group + " AND FieldTypeID = " + field);
    // A new operation reads the changed file, so nothing read in an earlier pass can hide the
    // missing field.
    const std::unique_ptr<Operation> op = read();
    const std::string faults = faultsOf(*op);
    const std::string error = lineNaming(faults, kNeededCode, std::stol(field), group);
    const std::string warning = lineNaming(faults, kDefaultCode, std::stol(field), group);
    // What the operation cannot run without is never left unnamed, whatever the record says.
    if (!op->isDataValid()) EXPECT_NE(error, "") << "the operation's own reading needs it\n" << faults;
    // A list is given or left out with its whole record: one list gone while the lists it lines
    // up with remain is an error naming both, whatever the record says of its absence.
    const bool listLeftAlone = error.find(" holds 0 entries, beside ") != std::string::npos;
    // An entry marked Needed comes here only when its absence is told. Naming the field is not
    // enough: the operation must also hold a fault that invalidates its data.
    if (entry.means == NotGivenMeans::Needed && told) {
      ++needed;
      EXPECT_NE(error, "") << faults;
      EXPECT_TRUE(op->hasInvalidatingDataFault());
    } else if (entry.means == NotGivenMeans::Default && told && !listLeftAlone) {
      // A default must not raise the error as well, since the run goes on with the value taken. A
      // list left alone beside its companions does raise it, and so was sent on to the last
      // branch.
      ++defaults;
      EXPECT_EQ(error, "") << faults;
      // The message gives an operation default's value after its number: "operation default 36 (5 Cubic m/h)".
      const std::string byNumber = std::regex_replace(warning, std::regex(R"((operation default \d+) \([^()]*\))"), "$1");
      // Named as another field's alternative, it is told in that field's words.
      const bool asAlternative = byNumber.find("field " + field + " of group ") == std::string::npos;
      // The full stop is part of the text sought, so a record that says "operation default 3" does
      // not match a message ending in "operation default 36."
      if (!asAlternative) EXPECT_NE(byNumber.find("the run takes " + entry.taken + "."), std::string::npos) << faults;
    } else {
      // Three cases meet here: entries that are neither Needed nor Default, entries whose absence
      // is not told, and Default lists left alone. The first two must be silent, unless they too
      // are lists left alone, for which neither message is checked.
      ++meanings;
      if (!listLeftAlone) EXPECT_EQ(error, "") << faults;
      if (!listLeftAlone) EXPECT_EQ(warning, "") << faults;
    }
    // The whole table is refilled, so each pass starts from the full data and misses one field
    // only. The loop uses EXPECT and no ASSERT, so a failed check does not skip this step. SELECT
    // * fits because Given was created with the same columns in the same order.
    test::runSql(step, "DELETE FROM TblFieldData; INSERT INTO TblFieldData SELECT * FROM Given");
  }
  std::cout << "operation type " << operationType << ": " << fields.size() << " fields deleted, " << needed
            << " needed, " << defaults << " defaults taken, " << meanings << " meaning or not told\n";
}

// The operation type, 68 here, is given three times: to the fixture, to the sweep, which looks up
// the record by it, and to the operation built. The three have to agree in each test, or the
// fields would be checked against another operation's record.
TEST(OperationFieldRecordSolidsAndFiltersTest, Classify) {
  test::ClassifierFixture fixture;
  fixture.addOperation(kOp, 68, "Classify");
  // Fields a fixture helper writes under kOp are swept like those added by hand, because the sweep
  // takes its list from the file.
  fixture.addClassification(kOp);
  const long gas = fixture.addGroup(kOp, 200098);
  fixture.addId(gas, 100041, test::kAirMaterialID);
  fixture.addId(gas, 100030, test::kGasSourceVesselId);
  fixture.addValue(gas, 100080, 36.0, "Cubic m/h");
  fixture.addValue(gas, 100065, 320.0, "K");
  fixture.addText(fixture.addGroup(kOp, 200009, 300050), 100033, "Exhaust");
  // The lambda captures the fixture by reference, which is sound because the sweep calls it before
  // returning and the fixture outlives the sweep.
  sweepFieldsRead(fixture, 68, [&] {
    auto op = fixture.make<BatchClassify>(kOp, "Classify", 68);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, Pulverize) {
  test::BlendGrindFixture fixture;
  fixture.addOperation(kOp, 70, "Pulverize");
  const long main = fixture.addGroup(kOp, 200104);
  fixture.addId(main, 100094, test::kPulverizerId);
  fixture.addId(main, 100019, test::kPowderVesselId);
  fixture.addValue(main, 100068, 10.0, "min");
  fixture.addValue(main, 100047, 90.0, "percent");
  const long sizes = fixture.addGroup(kOp, 200100);
  // The rows run 0 to 10 and 10 to 20 micron, each starting where the one before ends. The three
  // fields are lists that line up by row index, so deleting one takes both its rows and leaves the
  // other two lists with two entries each.
  for (int i = 1; i <= 2; ++i) {
    fixture.addValue(sizes, 100238, 10.0 * (i - 1), "micron", i);
    fixture.addValue(sizes, 100239, 10.0 * i, "micron", i);
    fixture.addValue(sizes, 100240, 2.0, "", i);
  }
  fixture.addValue(fixture.addGroup(kOp, 200009, 300032), 100004, 50.0, "percent");
  // This group and the next are both of type 200009 and both give field 100069. They have their
  // own GroupIDs, so the sweep deletes the field from one while the other keeps it.
  const long product = fixture.addGroup(kOp, 200009, 300046);
  fixture.addId(product, 100069, test::kReceiverId);
  fixture.addText(product, 100033, "Ground");
  const long exhaust = fixture.addGroup(kOp, 200009, 300050);
  fixture.addId(exhaust, 100069, test::kUnderflowVesselId);
  const long gas = fixture.addGroup(kOp, 200098, 300044);
  fixture.addId(gas, 100041, test::kAirMaterialID);
  fixture.addId(gas, 100030, test::kGasSourceVesselId);
  fixture.addValue(gas, 100080, 36.0, "Cubic m/h");
  fixture.addValue(gas, 100051, 200000.0, "Pa");
  sweepFieldsRead(fixture, 70, [&] {
    auto op = fixture.make<BatchPulverize>(kOp, "Pulverize", 70);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, Extrude) {
  test::SolidsProcessFixture fixture;
  fixture.addOperation(kOp, 71, "Extrude");
  const long main = fixture.addGroup(kOp, 200105);
  fixture.addId(main, 100094, test::kExtruderId);
  fixture.addId(main, 100019, test::kPowderVesselId);
  fixture.addValue(main, 100068, 1.0, "h");
  fixture.addValue(main, 100047, 90.0, "percent");
  const long sizes = fixture.addGroup(kOp, 200100);
  // The rows run 0 to 100 and 100 to 200 micron, with 1.0 in each.
  for (int i = 1; i <= 2; ++i) {
    fixture.addValue(sizes, 100238, 100.0 * (i - 1), "micron", i);
    fixture.addValue(sizes, 100239, 100.0 * i, "micron", i);
    fixture.addValue(sizes, 100240, 1.0, "", i);
  }
  fixture.addValue(fixture.addGroup(kOp, 200009, 300032), 100004, 50.0, "percent");
  const long product = fixture.addGroup(kOp, 200009, 300046);
  fixture.addId(product, 100069, test::kReceiverId);
  fixture.addText(product, 100033, "Strands");
  fixture.addValue(fixture.addGroup(kOp, 200085), 100184, -100.0, "J/s");
  fixture.addValue(fixture.addGroup(kOp, 200007), 100132, 5e4, "J/kg");
  // The charge helper returns its group, so a further field can be added to the group it has
  // filled.
  const long charge = fixture.addCharge(kOp, test::kWaterID, 50.0, "kg", 300011);
  fixture.addValue(charge, 100068, 2.0, "h");
  sweepFieldsRead(fixture, 71, [&] {
    auto op = fixture.make<BatchExtrude>(kOp, "Extrude", 71);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, AirDry) {
  test::AirDryerFixture fixture;
  fixture.addOperation(kOp, 72, "Air Dry");
  // The sweep deletes rows of TblFieldData only, so the class set here holds for every reading.
  fixture.setUnitClass(test::kAirDryerId, "Dryer - Fluid Bed");
  const long dryer = fixture.addGroup(kOp, 200106);
  fixture.addId(dryer, 100094, test::kAirDryerId);
  fixture.addValue(dryer, 100051, 101325.0, "Pa");
  fixture.addValue(dryer, 100068, 1.0, "h");
  fixture.addValue(dryer, 100047, 90.0, "percent");
  const long gas = fixture.addGroup(kOp, 200098);
  fixture.addId(gas, 100041, test::kAirMaterialID);
  fixture.addValue(gas, 100080, 100.0, "Cubic m/h");
  fixture.addValue(gas, 100046, 350.0, "K");
  fixture.addValue(gas, 100245, 0.01);
  fixture.addText(gas, 100264, "Air");
  fixture.addId(gas, 100030, test::kGasSourceId);
  const long heat = fixture.addGroup(kOp, 200085);
  fixture.addText(heat, 100022, "Jacket");
  fixture.addValue(heat, 100184, 100.0, "J/s");
  fixture.addValue(heat, 100190, 2.0, "Square m");
  const long transfer = fixture.addGroup(kOp, 200009);
  fixture.addId(transfer, 100069, test::kAirReceiverId);
  fixture.addText(transfer, 100033, "Exhaust");
  const long moisture = fixture.addGroup(kOp, 200158);
  fixture.addValue(moisture, 100048, 0.0, "percent");
  fixture.addValue(moisture, 100065, 305.0, "K");
  const long condenser = fixture.addGroup(kOp, 200031);
  fixture.addId(condenser, 100012, test::kCondenserId);
  fixture.addValue(condenser, 100046, 283.15, "K");
  fixture.addValue(condenser, 100051, 90000.0, "Pa");
  // The group's ID is passed straight on because the group takes this one field. Once that is
  // deleted, the group remains with nothing in it.
  fixture.addId(fixture.addGroup(kOp, 200011, 300041), 100090, test::kSteamID);
  sweepFieldsRead(fixture, 72, [&] {
    auto op = fixture.make<BatchAirDry>(kOp, "Air Dry", 72);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, Granulate) {
  test::GranulatorFixture fixture;
  fixture.addOperation(kOp, 73, "Granulate");
  const long main = fixture.addGroup(kOp, 200107);
  fixture.addId(main, 100094, test::kGranulatorId);
  fixture.addId(main, 100019, test::kPowderVesselId);
  fixture.addValue(main, 100068, 10.0, "min");
  fixture.addValue(main, 100048, 2.0, "percent");
  fixture.addValue(main, 100047, 90.0, "percent");
  fixture.addValue(fixture.addGroup(kOp, 200009, 300032), 100004, 50.0, "percent");
  const long product = fixture.addGroup(kOp, 200009, 300046);
  fixture.addId(product, 100069, test::kReceiverId);
  fixture.addText(product, 100033, "Granules");
  const long sizes = fixture.addGroup(kOp, 200100);
  // Two rows again, 0 to 10 and 10 to 20 micron, lined up by the index i.
  for (int i = 1; i <= 2; ++i) {
    fixture.addValue(sizes, 100238, 10.0 * (i - 1), "micron", i);
    fixture.addValue(sizes, 100239, 10.0 * i, "micron", i);
    fixture.addValue(sizes, 100240, 2.0, "", i);
  }
  const long gas = fixture.addGroup(kOp, 200098);
  fixture.addId(gas, 100041, test::kAirMaterialID);
  fixture.addId(gas, 100030, test::kGasSourceVesselId);
  fixture.addValue(gas, 100080, 36.0, "Cubic m/h");
  fixture.addValue(gas, 100065, 353.15, "K");
  fixture.addId(fixture.addGroup(kOp, 200009, 300050), 100069, test::kUnderflowVesselId);
  const long condenser = fixture.addGroup(kOp, 200009, 300051);
  fixture.addId(condenser, 100012, test::kCondenserId);
  fixture.addId(condenser, 100069, test::kCirculationVesselId);
  const long charge = fixture.addCharge(kOp, test::kWaterID, 5.0, "kg", 300001);
  // The same field is in minutes in the main group and in seconds here: 300 s is 5 min, against 10
  // min there.
  fixture.addValue(charge, 100068, 300.0, "s");
  sweepFieldsRead(fixture, 73, [&] {
    auto op = fixture.make<BatchGranulate>(kOp, "Granulate", 73);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, RollerCompact) {
  test::PressingFixture fixture;
  fixture.addOperation(kOp, 84, "Compact");
  const long main = fixture.addGroup(kOp, 200145);
  fixture.addId(main, 100094, test::kRollerCompactorId);
  fixture.addId(main, 100019, test::kPowderVesselId);
  fixture.addValue(main, 100068, 10.0, "min");
  fixture.addValue(main, 100047, 98.0, "percent");
  const long sizes = fixture.addGroup(kOp, 200100);
  // The rows run 0 to 100 and 100 to 200 micron, lined up by the index i.
  for (int i = 1; i <= 2; ++i) {
    fixture.addValue(sizes, 100238, (i - 1) * 100.0, "micron", i);
    fixture.addValue(sizes, 100239, i * 100.0, "micron", i);
    fixture.addValue(sizes, 100240, 2.0, "", i);
  }
  const long feed = fixture.addGroup(kOp, 200009, 300032);
  // Field 100004 is given as a mass here, where Pulverize, Extrude and Granulate give it in
  // percent.
  fixture.addValue(feed, 100004, 6.0, "kg");
  fixture.addText(feed, 100033, "Blend");
  const long product = fixture.addGroup(kOp, 200009, 300046);
  fixture.addId(product, 100069, test::kReceiverId);
  fixture.addText(product, 100033, "Ribbons");
  sweepFieldsRead(fixture, 84, [&] {
    auto op = fixture.make<BatchRollerCompact>(kOp, "Compact", 84);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, Encapsulate) {
  test::SolidsProcessFixture fixture;
  // The name "Fill" is also used by the test of BatchFill. It is the type, 85 here and 77 there,
  // that selects the record's entries.
  fixture.addOperation(kOp, 85, "Fill");
  const long machine = fixture.addGroup(kOp, 200149);
  fixture.addId(machine, 100094, test::kEncapsulatorId);
  fixture.addId(machine, 100019, test::kPowderVesselId);
  fixture.addValue(machine, 100068, 30.0, "min");
  fixture.addValue(machine, 100244, 60.0, "Rev/min");
  fixture.addValue(machine, 100047, 98.0, "percent");
  const long capsule = fixture.addGroup(kOp, 200150);
  fixture.addId(capsule, 100041, test::kTestShellID);
  fixture.addValue(capsule, 100389, 0.0001, "kg");
  fixture.addValue(capsule, 100242, 0.0005, "kg");
  const long powder = fixture.addGroup(kOp, 200009, 300032);
  fixture.addValue(powder, 100004, 6.0, "kg");
  fixture.addText(powder, 100033, "Powder");
  const long product = fixture.addGroup(kOp, 200009, 300046);
  fixture.addId(product, 100069, test::kReceiverId);
  fixture.addText(product, 100033, "Capsules");
  sweepFieldsRead(fixture, 85, [&] {
    auto op = fixture.make<BatchEncapsulate>(kOp, "Fill", 85);
    op->readParameters(nullptr);
    return op;
  });
}

// The same groups under each membrane kind's main group type, with a buffer charge and the
// feed stream's record, both outlets, the component, cell and yield rows.
void membraneGroups(test::MembraneFixture& fixture, long type, long mainGroup) {
  // The callers pass type 55 or 57. Type 55 gets the buffer group and goes without fields 100158
  // and 100395; type 57 gets those two fields and no buffer, so between them the two tests sweep
  // both sets.
  fixture.addOperation(kOp, type, "Filter");
  const long main = fixture.addMembraneGroup(kOp, mainGroup);
  if (type != 55) fixture.addText(main, 100158, "Feed and Bleed");
  fixture.addValue(main, 100155, 36.0, "liter/sqm-h");
  if (type != 55) fixture.addValue(main, 100395, 60.0, "percent");
  if (type == 55) {
    const long buffer = fixture.addGroup(kOp, 200004, 300029);
    fixture.addId(buffer, 100019, test::kBufferVesselId);
    fixture.addValue(buffer, 100004, 18.015, "kg");
    fixture.addText(buffer, 100033, "Buffer");
  }
  // For type 55 this is a second group of type 200004, told from the buffer by 300003 in place of
  // 300029. Its field 100033 is swept separately from the buffer's.
  const long feed = fixture.addGroup(kOp, 200004, 300003);
  fixture.addText(feed, 100033, "Feed");
  fixture.addMembraneOutlet(kOp, 300030, test::kPermeateReceiverId, "Permeate");
  fixture.addMembraneOutlet(kOp, 300031, test::kBleedReceiverId, "Bleed");
  const long components = fixture.addGroup(kOp, 200001);
  fixture.addId(components, 100041, test::kSiblingMediumID);
  fixture.addText(components, 100050, "LIQUID1");
  fixture.addValue(components, 100047, 90.0, "percent");
  fixture.addText(components, 100159, "Retentate");
  fixture.addValue(components, 100407, 25.0, "percent");
  const long cells = fixture.addGroup(kOp, 200076);
  // Row 1 holds 1, 10.0 and "Permeate", row 2 holds 2, 20.0 and "Permeate". Field 100099 is added
  // after the loop, once for the group and without a row index.
  for (long row = 1; row <= 2; ++row) {
    fixture.addId(cells, 100153, row, row);
    fixture.addValue(cells, 100047, 10.0 * row, "", row);
    fixture.addText(cells, 100159, "Permeate", row);
  }
  fixture.addText(cells, 100099, "permeate");
  const long yields = fixture.addGroup(kOp, 200015);
  fixture.addId(yields, 100041, test::kTestLiquidID, 1);
  fixture.addText(yields, 100050, "Liquid1", 1);
  fixture.addValue(yields, 100082, 0.5, "", 1);
}

TEST(OperationFieldRecordSolidsAndFiltersTest, Diafilter) {
  test::MembraneFixture fixture;
  // The main group's type goes with the operation type: 200066 with 55 here, 200072 with 57 in the
  // next test.
  membraneGroups(fixture, 55, 200066);
  sweepFieldsRead(fixture, 55, [&] {
    auto op = fixture.make<BatchDiafilter>(kOp, "Filter", 55);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, Microfilter) {
  test::MembraneFixture fixture;
  membraneGroups(fixture, 57, 200072);
  sweepFieldsRead(fixture, 57, [&] {
    auto op = fixture.make<BatchMicrofilter>(kOp, "Filter", 57);
    op->readParameters(nullptr);
    return op;
  });
}

TEST(OperationFieldRecordSolidsAndFiltersTest, MultiDropFilter) {
  test::MultiDropOperationFixture fixture;
  fixture.addOperation(kOp, 78, "Drops");
  const long main = fixture.addMainGroup(kOp, test::MultiDropOperationFixture::kFilter, test::kMultiDropFilterId);
  fixture.addValue(main, 100084, 3.0);
  fixture.addValue(main, 100317, 50.0, "kg");
  fixture.addSlurryGroup(kOp, 100.0, "Percent");
  fixture.addWashesAndOutlets(kOp);
  // The helpers above add most groups; those from here on are added by hand, so that their fields
  // are in the file for the sweep as well.
  fixture.addValue(fixture.addGroup(kOp, 200002, 300003), 100116, 2.0, "min");
  fixture.addValue(fixture.addGroup(kOp, 200025), 100068, 5.0, "min");
  fixture.addCellGroup(kOp, 300005, {{1, 80.0}});
  const long split = fixture.addGroup(kOp, 200158, 300003);
  fixture.addValue(split, 100048, 20.0, "percent");
  const long liquor = fixture.addGroup(kOp, 200001, 300006);
  fixture.addId(liquor, 100041, test::kTestLiquidID);
  fixture.addValue(liquor, 100047, 90.0, "percent");
  sweepFieldsRead(fixture, 78, [&] {
    auto op = fixture.make<BatchMultiDropFilter>(kOp, "Drops", 78);
    op->readParameters(nullptr);
    return op;
  });
}

// A filling unit and the packaging materials the fill reads.
const char* const kFillingSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (30, 'Filling Unit', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (830, 30, 1, 'FL-830', 0);
INSERT INTO PackagingMaterialClass VALUES (1, 'Drum'), (2, 'Label');
INSERT INTO ActualPackagingMaterial VALUES (7, 1, 'Drum 200 L', 'D-200', NULL, NULL, NULL, NULL),
  (8, 2, 'Drum label', 'L-1', NULL, NULL, NULL, NULL);
)sql";

TEST(OperationFieldRecordSolidsAndFiltersTest, Fill) {
  test::ChargeTransferFixture fixture;
  // The unit and packaging materials must exist before the first reading, since the fields below
  // refer to them by ID: 830 the filling unit, 7 the drum, 8 the label. They go into the equipment
  // file, which the sweep does not change.
  fixture.runSql(fixture.equipmentPath(), kFillingSql);
  fixture.addOperation(kOp, 77, "Fill");
  const long main = fixture.addGroup(kOp, 200113);
  fixture.addId(main, 100019, 101);
  fixture.addId(main, 100094, 830);
  fixture.addId(main, 100030, 901);
  fixture.addId(main, 100069, 104);
  fixture.addId(main, 100260, 7);
  fixture.addValue(main, 100004, 1.0, "kmole");
  fixture.addValue(main, 100068, 600.0, "s");
  const long drawn = fixture.addGroup(kOp, 200009);
  fixture.addValue(drawn, 100004, 50.0, "percent");
  fixture.addText(drawn, 100033, "To drums");
  const long packaging = fixture.addGroup(kOp, 200114);
  // The three packaging fields share row index 1, so they are lists of one entry. Deleting one
  // leaves the other two with an entry each.
  fixture.addValue(packaging, 100045, 1.0, "", 1);
  fixture.addId(packaging, 100260, 8, 1);
  fixture.addValue(packaging, 100234, 1.0, "", 1);
  sweepFieldsRead(fixture, 77, [&] {
    auto op = fixture.make<BatchFill>(kOp, "Fill", 77);
    op->readParameters(nullptr);
    return op;
  });
}

// FD-351, a filter-dryer with the properties its heel takes.
const char* const kFilterDryerSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (51, 'Filter - Dryer', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (351, 51, 1, 'FD-351', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (351, 1, 'Surface Area', 'Square m', 2, NULL), (351, 2, 'Capacity', 'Cubic m', 5, NULL);
)sql";

// A whole cycle: filtration, one wash, drying through CD-701 with steam, heating, discharge.
TEST(OperationFieldRecordSolidsAndFiltersTest, FilterDry) {
  test::CakeFilterFixture fixture;
  // This inserts unit 351, which the units group below refers to, so it has to run before the
  // first reading.
  fixture.runSql(fixture.equipmentPath(), kFilterDryerSql);
  fixture.addOperation(kOp, 81, "Filter-dry");
  const long units = fixture.addGroup(kOp, 200132);
  fixture.addId(units, 100019, test::kSlurryVesselId);
  fixture.addId(units, 100345, 351);
  const long times = fixture.addGroup(kOp, 200133);
  fixture.addValue(times, 100068, 10.0, "min");
  fixture.addValue(times, 100346, 5.0, "min");
  // The slurry helper returns its group, which lets field 100068 be added to it.
  const long slurry = fixture.addSlurryGroup(kOp, 100.0, "Percent");
  fixture.addValue(slurry, 100068, 10.0, "min");
  fixture.addId(fixture.addGroup(kOp, 200009, 300019), 100069, test::kFiltrateReceiverId);
  const long cake = fixture.addGroup(kOp, 200158, 300053);
  fixture.addValue(cake, 100048, 20.0, "percent");
  fixture.addValue(cake, 100049, 100.0, "percent");
  const long wash = fixture.addGroup(kOp, 200134);
  fixture.addValue(wash, 100045, 1.0);
  fixture.addText(wash, 100073, "Displacement");
  const long solvent = fixture.addCharge(kOp, test::kTestLiquidID, 2.0, "kmole", 300056);
  fixture.addValue(solvent, 100068, 10.0, "min");
  // The same receiver is named in the group with 300019 above. Each mention is a field of its own
  // group, so deleting one leaves the other in place.
  fixture.addId(fixture.addGroup(kOp, 200009, 300055), 100069, test::kFiltrateReceiverId);
  const long drying = fixture.addGroup(kOp, 200135);
  fixture.addValue(drying, 100065, 350.0, "K");
  fixture.addValue(drying, 100051, 50000.0, "Pa");
  fixture.addValue(drying, 100068, 60.0, "min");
  fixture.addValue(drying, 100047, 90.0, "percent");
  // The second group of type 200158: field 100048 is 20 percent in the one with 300053 and 1
  // percent here, and each is deleted by itself.
  const long dried = fixture.addGroup(kOp, 200158, 300058);
  fixture.addValue(dried, 100048, 1.0, "percent");
  fixture.addValue(dried, 100039, 400.0, "kg/Cubic m");
  const long condenser = fixture.addGroup(kOp, 200031);
  fixture.addId(condenser, 100012, test::kCondenserId);
  fixture.addValue(condenser, 100046, 280.0, "K");
  fixture.addId(fixture.addGroup(kOp, 200011, 300060), 100090, test::kSteamID);
  const long heating = fixture.addGroup(kOp, 200136);
  fixture.addValue(heating, 100065, 290.0, "K");
  fixture.addValue(heating, 100068, 30.0, "min");
  const long discharge = fixture.addGroup(kOp, 200009, 300004);
  fixture.addId(discharge, 100069, 901);
  fixture.addValue(discharge, 100018, 360.0, "kg/h");
  sweepFieldsRead(fixture, 81, [&] {
    auto op = fixture.make<BatchFilterDry>(kOp, "Filter-dry", 81);
    op->readParameters(nullptr);
    return op;
  });
}

}  // namespace field_record_solids
}  // namespace bw
