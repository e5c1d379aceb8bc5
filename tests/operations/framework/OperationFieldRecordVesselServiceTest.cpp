// The record of what each operation type reads (OperationField), for the vessel-service,
// heat and transfer operations of this file: each operation is read the way a run reads it,
// over the data its own unit tests give, so the test listener fails any read the record does
// not list. Then each field the data give is taken away in turn: one the operation needs is
// an error naming the field and its group, one with a default a counted warning naming the
// default taken, one whose absence means something neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationFields.h"
#include "operations/thermal/BatchHeatToReflux.h"
#include "operations/thermal/BatchHeatTransfer.h"
#include "operations/thermal/BatchTransferHeatExchanger.h"
#include "operations/transfer/BatchChargeToLevel.h"
#include "operations/transfer/BatchLineFlush.h"
#include "operations/transfer/BatchQuench.h"
#include "operations/transfer/BatchTransferThroughSterilizer.h"
#include "operations/vessel/BatchAge.h"
#include "operations/vessel/BatchCleanInPlace.h"
#include "operations/vessel/BatchModifyState.h"
#include "operations/vessel/BatchQCTest.h"
#include "operations/vessel/BatchSterilize.h"
#include "operations/vessel/BatchSweep.h"
#include "operations/vessel/BatchUtilize.h"
#include "operations/vessel/BatchVent.h"
#include "platform/dao/Database.h"
#include "support/ChargeTransferFixture.h"
#include "support/CleaningFixture.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/MaterialTestData.h"
#include "support/UtilityFixture.h"
#include "support/VesselGasFixture.h"

namespace bw {
namespace {

// Each case files its groups under this one operation ID. That works because sweepRecord makes a
// new fixture per case, and the row query filters on the same ID, so other operations in the step
// file are not swept.
constexpr long kOp = 90;
// The fault numbers readFaultMessages pairs with its lines. faultLines writes them at the start of
// the text and linesOf selects by them, so a changed number here makes the expected errors or
// warnings look absent.
constexpr long kNeeded = 10000931;
constexpr long kDefault = 10001293;

// The heat exchanger (class 45) the heat operations' tests give as exchanger and condenser.
const char* const kExchangerSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (45, 'Heat Exchanger', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1131, 45, 1, 'HX-1131', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (1131, 1, 'Surface Area', 'Square m', 2, NULL);
)sql";

// One operation type to sweep, bound to the fixture its data need. The three tests differ in the
// fixture they use, so each holds a vector of its own instantiation.
template <class Fixture>
struct RecordCase {
  // Names the failure trace and also the operation's row in the step data.
  const char* name;
  // Used for the operation's row, to load the record and to look up each entry. The maker is given
  // the type separately, so the two numbers must agree or the operation is judged against another
  // type's entries.
  long type;
  // The field whose absence is an error whatever the record says: the unit or text the
  // operation works on (0: none).
  long needed;
  // The operation's row, groups and units, as its unit tests give them.
  std::function<void(Fixture&)> build;
  // Called anew for each read, once for the data as given and once per field taken away, so it
  // must build a fresh operation every time.
  std::function<std::unique_ptr<Operation>(Fixture&)> make;
};

// Wraps the fixture's own make for one operation class, so cases of different classes can sit in
// one vector. The model type stays 0 unless a case gives one, as the heat case does with 20.
template <class Op, class Fixture>
std::function<std::unique_ptr<Operation>(Fixture&)> maker(const char* label, long type, long modelType = 0) {
  // The captures are copies, since the function outlives this call; label is copied only as a
  // pointer, so it must be a string literal or live as long. The word template is needed because
  // make belongs to a dependent type.
  return [=](Fixture& f) -> std::unique_ptr<Operation> { return f.template make<Op>(kOp, label, type, modelType); };
}

// The counts of fields taken away, per operation type: needed, defaulted, and taken in silence
// (their absence means something, or an alternative the group gives stands in).
using KindCounts = std::map<long, std::array<int, 3>>;

// Flattens each fault to its number, a space and its text, so that two reads can be compared as
// plain strings and the number can still be picked out afterwards.
std::vector<std::string> faultLines(const Operation& op) {
  std::vector<std::string> lines;
  for (const auto& [number, line] : op.readFaultMessages()) lines.push_back(std::to_string(number) + " " + line);
  return lines;
}

// Keeps the lines that begin with the number followed by a space. The space stops a number from
// matching a longer one that starts with the same digits, and looking only at position 0 ignores
// the number where it appears inside the text.
std::vector<std::string> linesOf(const std::vector<std::string>& lines, long number) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.rfind(std::to_string(number) + " ", 0) == 0) found.push_back(line);
  return found;
}

// Used only for failure output, one fault per line; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lists of a group that line up by position, one entry each (a component with its
// percentage, phase, share, ratio): one taken away while another keeps its entries leaves the
// others' entries with no partner. The record says what a list left out whole means; one left
// out alone is an error naming it, unless its entries have a default.
const std::vector<long> kLinedUpLists = {100041, 100047, 100050, 100082, 100085, 100154,
                                         100159, 100186, 100193, 100204, 100235};

// Works in three stages: a baseline read, a copy of the record, then one pass per distinct field
// given. The ASSERT checks come before the passes and return from this function alone, so a case
// stopped by one adds nothing to the counts and the caller's loop goes on to the next case.
template <class Fixture>
void sweepRecord(const RecordCase<Fixture>& c, KindCounts& counts) {
  SCOPED_TRACE(c.name);
  // A new fixture per case keeps the groups and deletions of one case out of the next, although
  // all of them use the same operation ID.
  Fixture fixture;
  fixture.addOperation(kOp, c.type, c.name);
  c.build(fixture);
  const std::string step = fixture.stepPath(7);
  // Builds a new operation on each call, so a read sees the field table as it stands at that
  // moment and carries no faults over from an earlier read.
  const auto read = [&] {
    std::unique_ptr<Operation> op = c.make(fixture);
    op->readParameters(nullptr);
    return op;
  };
  // The baseline every later read is compared with. It may hold warnings of defaults already
  // taken; those are not charged to the field taken away.
  const std::vector<std::string> asGiven = faultLines(*read());
  // A needed field absent from the start would be reported in every pass and filtered out as
  // already there, so the data must begin without such an error.
  EXPECT_TRUE(linesOf(asGiven, kNeeded).empty()) << "the data as given:\n" << joined(asGiven);

  // Holds a copy that outlives the block below. The database object is gone before the field table
  // is changed, and the lookups in the loop do not lean on it. Inside the block, the name read
  // hides the lambda of the same name.
  std::unique_ptr<OperationFields> record;
  {
    dao::Database stepDb;
    stepDb.Open(step, true);
    const OperationFields* read = OperationFields::of(&stepDb, c.type);
    // Stops the case here, since the next line dereferences the pointer.
    ASSERT_NE(read, nullptr);
    record = std::make_unique<OperationFields>(*read);
  }
  // Each field of each group the data give, with the fields that group gives.
  const auto rows = test::queryRows(
      step, "SELECT DISTINCT f.GroupID, g.GroupTypeID, f.FieldTypeID FROM TblFieldData f JOIN TblGroupData g "
            "ON g.GroupID = f.GroupID WHERE g.OperationID = " + std::to_string(kOp) + " ORDER BY f.FieldID");
  // With no rows the loop would run no pass, and a case whose needed field is 0 would then succeed
  // without having checked anything.
  ASSERT_FALSE(rows.empty());
  // Maps each group ID to the field types it gives. It is filled once from the complete data and
  // not changed by the deletions, so it still lists the field being taken away; others, further
  // down, is the copy without it.
  std::map<long, std::vector<long>> givenIn;
  for (const auto& row : rows) givenIn[std::stol(row[0])].push_back(std::stol(row[2]));
  // The alternatives a field names are fields of its own group.
  const auto givesAny = [&](long group, const std::vector<long>& fields) {
    // Only presence counts here, not the value a field holds. An empty list of fields gives false,
    // which is why whenGiven is tested for emptiness separately.
    const std::vector<long>& given = givenIn[group];
    return std::any_of(fields.begin(), fields.end(),
                       [&](long field) { return std::find(given.begin(), given.end(), field) != given.end(); });
  };

  // Each case starts from the data as given, put back through SQL.
  test::runSql(step, "CREATE TABLE Given AS SELECT * FROM TblFieldData");
  // Set when the case's needed field comes up in the loop, so that a case whose data leave it out
  // fails at the end instead of skipping the check.
  bool neededSeen = false;
  // One pass per field type of a group, not per row: a field with entries at several indexes is
  // one pass, and its deletion removes all of them.
  for (const auto& row : rows) {
    const long group = std::stol(row[0]), groupType = std::stol(row[1]), field = std::stol(row[2]);
    SCOPED_TRACE("field " + row[2] + " of group " + row[0] + " (type " + row[1] + ") taken away");
    const OperationFieldEntry* entry = record->find(c.type, groupType, field);
    // Without an entry there is nothing to judge by. The pass is left before the deletion, so the
    // table is still complete for the next one.
    if (!entry) {
      ADD_FAILURE() << "the record does not list a field the data give";
      continue;
    }
    // Limited to the one group, because the same field type can stand in several groups of an
    // operation, as 100069 does in the line flush.
    test::runSql(step, "DELETE FROM TblFieldData WHERE GroupID = " + row[0] + " AND FieldTypeID = " + row[2]);
    const std::unique_ptr<Operation> op = read();
    const std::vector<std::string> faults = faultLines(*op);
    // Put back right after the read and before the checks, so that whatever they find, the next
    // pass starts from the full data. The operation and its fault lines are already in memory by
    // then.
    test::runSql(step, "DELETE FROM TblFieldData; INSERT INTO TblFieldData SELECT * FROM Given");

    // The faults this deletion brought. Lines are matched by their whole text, so a baseline line
    // whose wording changes counts as new, while one that merely disappears is not noticed.
    std::vector<std::string> added;
    for (const std::string& line : faults)
      if (std::find(asGiven.begin(), asGiven.end(), line) == asGiven.end()) added.push_back(line);
    // Whether the record's rule for the field is in force: no alternative in its group is given,
    // and, where the rule depends on other fields, at least one of them is. If either part fails,
    // the absence is expected to pass in silence.
    const bool applies =
        !givesAny(group, entry->unlessGiven) && (entry->whenGiven.empty() || givesAny(group, entry->whenGiven));
    std::vector<long> others = givenIn[group];
    others.erase(std::remove(others.begin(), others.end(), field), others.end());
    // A list whose entries have a default (a quench's layers) takes it, told as the record says.
    const bool listAlone =
        entry->means != NotGivenMeans::Default &&
        std::find(kLinedUpLists.begin(), kLinedUpLists.end(), field) != kLinedUpLists.end() &&
        std::any_of(others.begin(), others.end(), [](long other) {
          return std::find(kLinedUpLists.begin(), kLinedUpLists.end(), other) != kLinedUpLists.end();
        });
    // A list left alone counts as needed whatever its entry says. Otherwise the entry's kind
    // stands if its rule is in force, and a rule not in force is treated as a meaning, which
    // expects neither error nor warning.
    const NotGivenMeans means = listAlone || applies ? (listAlone ? NotGivenMeans::Needed : entry->means)
                                                     : NotGivenMeans::Meaning;
    const std::string named = row[2];
    // The group ID is part of the match, so an error about the same field type in another group
    // does not satisfy the check.
    const std::string ofGroup = "of group " + row[0];
    if (listAlone) {
      const std::vector<std::string> errors = linesOf(added, kNeeded);
      // A field type with a name is named "name (field N)", one without "field N".
      const std::string says = " " + ofGroup + " holds 0 entries, beside";
      // Exactly one error is allowed: a second would mean that taking away one list also got
      // another field reported.
      EXPECT_TRUE(errors.size() == 1 && (errors[0].find("(field " + named + ")" + says) != std::string::npos ||
                                         errors[0].find("field " + named + says) != std::string::npos))
          << joined(faults);
      EXPECT_TRUE(linesOf(added, kDefault).empty()) << joined(faults);
      EXPECT_TRUE(op->hasInvalidatingDataFault()) << "nothing is simulated on lists that do not line up";
    } else switch (means) {
      // Looser than the lists' check: the line must hold the field number and the group but may
      // word the reason freely.
      case NotGivenMeans::Needed: {
        const std::vector<std::string> errors = linesOf(added, kNeeded);
        EXPECT_TRUE(errors.size() == 1 && errors[0].find(named) != std::string::npos &&
                    errors[0].find(ofGroup) != std::string::npos)
            << joined(faults);
        // The message alone is not enough; the fault must also mark the operation's data as
        // invalid.
        EXPECT_TRUE(op->hasInvalidatingDataFault()) << "nothing is simulated on a guess";
        break;
      }
      case NotGivenMeans::Default: {
        const std::vector<std::string> warnings = linesOf(added, kDefault);
        // The record's text is cut before the words operation default, since the message puts a
        // value and unit there. For a text like "288 K (operation default)" the first cut leaves
        // "288 K", and the second, at position 7, no longer shortens it. The second matters where
        // the words stand without a bracket. A text without them is compared whole, as a failed
        // find gives npos.
        EXPECT_TRUE(warnings.size() == 1 && warnings[0].find(named) != std::string::npos &&
                    // the taken text, an operation default it names followed by its value and unit
                    warnings[0].find(entry->taken.substr(0, entry->taken.find(" (operation default"))
                                                 .substr(0, entry->taken.find("operation default"))) !=
                        std::string::npos)
            << "takes " << entry->taken << ":\n" << joined(faults);
        // A field with a default must not be reported as needed as well.
        EXPECT_TRUE(linesOf(added, kNeeded).empty()) << joined(faults);
        break;
      }
      // Only the two numbers are ruled out; a fault of another number would not fail this check.
      case NotGivenMeans::Meaning:
        EXPECT_TRUE(linesOf(added, kNeeded).empty() && linesOf(added, kDefault).empty()) << joined(faults);
        break;
    }
    // Compares the field type alone, whatever group it is in. This is the check that does not take
    // the record's word: an entry changed to a default or a meaning would agree with itself above
    // but fails here.
    if (field == c.needed) {
      EXPECT_EQ(means, NotGivenMeans::Needed) << "the operation cannot do without it";
      neededSeen = true;
    }
    // The kind's numeric value picks the slot, so the enumerators must keep the order print labels
    // them in: needed, defaulted, silent. Lists left alone are counted as needed, and cases of the
    // same type add up.
    ++counts[c.type][static_cast<int>(means)];
  }
  // For a case with needed 0 this asks for the opposite, that no such field was met, which holds
  // as long as no field type is 0.
  EXPECT_EQ(neededSeen, c.needed != 0) << "the data give the field the operation cannot do without";
}

// Output for the reader of the test log, in order of operation type; nothing is asserted on these
// numbers.
void print(const KindCounts& counts) {
  for (const auto& [type, kinds] : counts)
    std::printf("operation type %ld: %d needed, %d defaulted, %d taken in silence\n", type, kinds[0], kinds[1],
                kinds[2]);
}

// Adds unit 1131 to the equipment data. The heat and reflux cases name it in their groups, so they
// call this while building, before the first read.
void addExchanger(test::ChargeTransferFixture& f) { f.runSql(f.equipmentPath(), kExchangerSql); }

// Covers the types whose data rest on the charge and transfer fixture. The cases share nothing but
// the counts, so they can be reordered or extended freely.
TEST(OperationFieldRecordVesselServiceTest, ChargeTransferAndHeatOperations) {
  using F = test::ChargeTransferFixture;
  const std::vector<RecordCase<F>> cases = {
      {"Age", 1, 100094,
       [](F& f) {
         f.vessel(1104);
         const long group = f.addGroup(kOp, 200018);
         f.addId(group, 100094, 1104);
         f.addValue(group, 100068, 30.0, "min");
         f.addValue(group, 100065, 313.15, "K");
         f.addValue(f.addGroup(kOp, 200003), 100049, 50.0);
         const long utility = f.addGroup(kOp, 200011, 300041);
         f.addId(utility, 100090, test::kSteamID);
         f.addValue(utility, 100065, 423.15, "K");
         f.addValue(utility, 100051, 3e5, "Pa");
         // Gives the heat effect per key component, so the component 100031 is given beside it.
         // The charge to level case gives the same group type without that field.
         const long effect = f.addGroup(kOp, 200007);
         f.addText(effect, 100022, "KeyComponent");
         f.addValue(effect, 100132, 100.0, "J/kg");
         f.addId(effect, 100031, test::kTestLiquidID);
       },
       maker<BatchAge, F>("Age", 1)},
      {"Quench with a feed vessel", 22, 100094,
       [](F& f) {
         f.vessel(101);
         f.vessel(1104);
         f.vessel(901);
         const long group = f.addGroup(kOp, 200045);
         f.addId(group, 100094, 1104);
         f.addId(group, 100019, 101);
         f.addValue(group, 100068, 1800.0, "s");
         f.addValue(group, 100080, 18.0, "liter/min");
         f.addText(group, 100122, "top");
         // Three of these four fields, 100041, 100047 and 100050, are lined-up lists, so each of
         // them is taken away while two others stay.
         const long split = f.addGroup(kOp, 200001);
         f.addId(split, 100041, test::kWaterID);
         f.addValue(split, 100047, 100.0);
         f.addText(split, 100050, "Bottom");
         f.addText(split, 100099, "Top");
         const long layer = f.addGroup(kOp, 200009);
         f.addId(layer, 100069, 901);
         f.addValue(layer, 100068, 600.0, "s");
       },
       maker<BatchQuench, F>("Quench", 22)},
      {"Quench in place", 23, 100094,
       [](F& f) {
         f.vessel(1104);
         const long group = f.addGroup(kOp, 200045);
         f.addId(group, 100094, 1104);
         f.addValue(group, 100068, 3600.0, "s");
         f.addText(group, 100122, "Top");
         // The same class and group type as the quench above, but with 100057 given and no 100019,
         // so the two cases sweep different fields of one group type.
         f.addId(group, 100057, 1);
         const long split = f.addGroup(kOp, 200016);
         f.addId(split, 100041, test::kWaterID);
         f.addValue(split, 100085, 4.0);
         f.addText(split, 100099, "Bottom");
         f.addCharge(kOp, test::kWaterID, 18.015, "kg", 300001);
       },
       maker<BatchQuench, F>("Quench", 23)},
      {"Heat", 26, 100094,
       [](F& f) {
         addExchanger(f);
         f.vessel(101);
         const long group = f.addGroup(kOp, 200006);
         f.addId(group, 100094, 101);
         f.addValue(group, 100065, 353.15, "K");
         f.addValue(group, 100068, 600.0, "s");
         f.addId(group, 100024, 103);
         f.addId(group, 100002, 102);
         f.addValue(group, 100003, 30.0, "Rev/min");
         f.addValue(group, 100076, 1000.0, "J/sqm-s-K");
         // Gives the 12 cubic m/h as 100113, where the reflux case gives it as 100018, so each is
         // judged by the entry for its own operation and field.
         const long exchanger = f.addGroup(kOp, 200056);
         f.addId(exchanger, 100023, 1131);
         f.addValue(exchanger, 100113, 12.0, "Cubic m/h");
         f.addText(exchanger, 100114, "CoCurrent");
         const long utility = f.addGroup(kOp, 200011, 300041);
         f.addId(utility, 100090, test::kSteamID);
         f.addValue(utility, 100065, 423.15, "K");
         f.addValue(f.addGroup(kOp, 200003), 100049, 50.0);
         f.addCharge(kOp, test::kTestLiquidID, 180.15, "kg", 300001);
       },
       maker<BatchHeatTransfer, F>("Heat", 26, 20)},
      {"Heat to reflux", 27, 100094,
       [](F& f) {
         addExchanger(f);
         f.vessel(101);
         const long group = f.addGroup(kOp, 200052);
         f.addId(group, 100094, 101);
         f.addId(group, 100024, 103);
         f.addId(group, 100002, 102);
         f.addValue(group, 100003, 30.0, "Rev/min");
         f.addValue(group, 100074, 450.0, "J/sqm-s-K");
         f.addValue(group, 100068, 1800.0, "s");
         f.addValue(group, 100135, 1.0, "h");
         const long exchanger = f.addGroup(kOp, 200056);
         f.addId(exchanger, 100023, 1131);
         f.addValue(exchanger, 100018, 12.0, "Cubic m/h");
         f.addText(exchanger, 100114, "CounterCurrent");
         const long condenser = f.addGroup(kOp, 200031);
         f.addId(condenser, 100012, 1131);
         f.addValue(condenser, 100046, 320.0, "K");
         f.addValue(condenser, 100051, 101325.0, "Pa");
         const long utility = f.addGroup(kOp, 200011, 300041);
         f.addId(utility, 100090, test::kSteamID);
         f.addValue(utility, 100065, 423.15, "K");
         f.addValue(f.addGroup(kOp, 200003), 100049, 50.0);
       },
       maker<BatchHeatToReflux, F>("Reflux", 27)},
      {"Line flush", 46, 100019,
       [](F& f) {
         // The L suffixes give the list a single element type; without them the loop's braces
         // would not compile if the types were mixed.
         for (long unit : {901L, 1104L, 101L, 104L}) f.vessel(unit);
         const long line = f.addGroup(kOp, 200022);
         f.addId(line, 100019, 901);
         f.addId(line, 100069, 1104);
         const long wash = f.addGroup(kOp, 200004, 300001);
         f.addId(wash, 100041, test::kTestLiquidID);
         f.addValue(wash, 100004, 3.0, "kmole");
         f.addValue(wash, 100018, 0.01, "kmole/s");
         const long spent = f.addGroup(kOp, 200009);
         f.addId(spent, 100069, 104);
         f.addText(spent, 100033, "Spent wash");
       },
       maker<BatchLineFlush, F>("Flush line", 46)},
      {"Charge to level", 86, 100094,
       [](F& f) {
         f.vessel(1104);
         const long group = f.addGroup(kOp, 200151);
         f.addId(group, 100094, 1104);
         f.addValue(group, 100004, 500.0, "kg");
         f.addText(group, 100234, "Vessel Contents");
         f.addValue(group, 100065, 310.0, "K");
         // The charge's group ID is kept so that the duration goes into the same group and is
         // swept with the fields addCharge gives.
         const long charge = f.addCharge(kOp, test::kTestLiquidID, 1.0, "kg", 300001);
         f.addValue(charge, 100068, 10.0, "min");
         f.addValue(f.addGroup(kOp, 200003), 100049, 50.0);
         const long effect = f.addGroup(kOp, 200007);
         f.addText(effect, 100022, "TotalContents");
         f.addValue(effect, 100132, 100.0, "J/kg");
         // 100041 is a lined-up list, but 100051 beside it is not, so its absence is judged by its
         // own entry and not as a list left alone.
         const long service = f.addGroup(kOp, 200142);
         f.addId(service, 100041, test::kNitrogenID);
         f.addValue(service, 100051, 2e5, "Pa");
       },
       maker<BatchChargeToLevel, F>("Charge to level", 86)},
  };
  // Starts at zero in each test, so the printed numbers cover this fixture's cases only.
  KindCounts counts;
  for (const auto& c : cases) sweepRecord(c, counts);
  print(counts);
}

TEST(OperationFieldRecordVesselServiceTest, VesselServiceOperations) {
  using F = test::CleaningFixture;
  const std::vector<RecordCase<F>> cases = {
      {"QC test", 3, 100094,
       [](F& f) {
         f.vessel(test::kCleanedVesselId);
         const long group = f.addGroup(kOp, 200019);
         f.addId(group, 100094, test::kCleanedVesselId);
         f.addValue(group, 100047, 50.0, "percent");
         f.addValue(group, 100068, 2.0, "h");
       },
       maker<BatchQCTest, F>("QC", 3)},
      {"Transfer through a heat exchanger", 9, 100019,
       [](F& f) {
         for (long unit : {test::kCleanedVesselId, test::kReceiverIds[0], test::kExchangerId}) f.vessel(unit);
         const long group = f.addGroup(kOp, 200049);
         f.addId(group, 100019, test::kCleanedVesselId);
         f.addId(group, 100069, test::kReceiverIds[0]);
         f.addId(group, 100023, test::kExchangerId);
         f.addText(group, 100114, "CoCurrent");
         f.addValue(group, 100065, 348.15, "K");
         const long transfer = f.addGroup(kOp, 200009);
         f.addValue(transfer, 100004, 50.0, "Percent");
         f.addValue(transfer, 100068, 10.0, "min");
         f.addId(f.addGroup(kOp, 200011, 300041), 100090, test::kCoolingWaterID);
       },
       maker<BatchTransferHeatExchanger, F>("Transfer HX", 9)},
      {"Utilize", 48, 100095,
       [](F& f) {
         f.vessel(test::kCleanedVesselId);
         f.vessel(test::kSourceVesselId);
         // Five rows but three passes: the text once, and the two units and two durations each as
         // one field. Taking away 100094 therefore removes both units together.
         const long group = f.addGroup(kOp, 200023);
         f.addText(group, 100095, "Hold for inspection");
         f.addId(group, 100094, test::kCleanedVesselId, 1);
         f.addId(group, 100094, test::kSourceVesselId, 2);
         f.addValue(group, 100068, 1.0, "h", 1);
         f.addValue(group, 100068, 3.0, "h", 2);
       },
       maker<BatchUtilize, F>("Utilize", 48)},
      {"Sterilize", 60, 100094,
       [](F& f) {
         f.vessel(test::kCleanedVesselId);
         const long group = f.addGroup(kOp, 200080);
         f.addId(group, 100094, test::kCleanedVesselId);
         f.addValue(group, 100065, 394.15, "K");
         f.addValue(group, 100164, 313.15, "K");
         f.addValue(group, 100162, 30.0, "min");
         f.addValue(group, 100163, 20.0, "min");
         f.addValue(group, 100029, 10.0, "min");
         // The fields the fixture puts into this group are swept like those written out here, so
         // the record must list them too.
         f.addYieldGroup(kOp);
         // This group and the next have the same type and field and differ by index. They get
         // separate group IDs, so each is taken away on its own while the other stays.
         f.addId(f.addGroup(kOp, 200011, 300036), 100090, test::kSteamID);
         f.addId(f.addGroup(kOp, 200011, 300037), 100090, test::kCoolingWaterID);
       },
       maker<BatchSterilize, F>("Sterilize", 60)},
      {"Transfer through a sterilizer", 61, 100094,
       [](F& f) {
         for (long unit : {101L, test::kReceiverIds[0]}) f.vessel(unit);
         const long group = f.addGroup(kOp, 200078);
         f.addId(group, 100019, 101);
         // The needed unit here is the sterilizer, not the vessels given as 100019 and 100069;
         // those are judged by the record alone.
         f.addId(group, 100094, test::kSterilizerId);
         f.addId(group, 100069, test::kReceiverIds[0]);
         f.addValue(group, 100065, 413.15, "K");
         f.addValue(group, 100160, 373.15, "K");
         f.addValue(group, 100161, 313.15, "K");
         const long inlet = f.addGroup(kOp, 200004, 300001);
         f.addValue(inlet, 100004, 50.0, "percent");
         f.addValue(inlet, 100068, 600.0, "s");
         f.addText(inlet, 100033, "Broth");
         f.addText(f.addGroup(kOp, 200009), 100033, "Sterile");
         f.addYieldGroup(kOp);
         f.addId(f.addGroup(kOp, 200011, 300036), 100090, test::kSteamID);
         f.addId(f.addGroup(kOp, 200011, 300037), 100090, test::kCoolingWaterID);
       },
       maker<BatchTransferThroughSterilizer, F>("Sterilize", 61)},
      {"Clean in place", 87, 100094,
       [](F& f) {
         for (long unit : {test::kCleanedVesselId, test::kSourceVesselId, test::kCleanInPlaceId}) f.vessel(unit);
         const long group = f.addGroup(kOp, 200152);
         f.addId(group, 100094, test::kCleanedVesselId);
         f.addId(group, 100408, test::kCleanInPlaceId);
         f.addValue(group, 100068, 2.0, "h");
         f.addText(group, 100421, "Batch");
         const long wash = f.addGroup(kOp, 200004, 300064);
         f.addId(wash, 100041, test::kTestMediumID);
         f.addValue(wash, 100004, 6.0, "kmole");
         f.addValue(wash, 100018, 0.01, "kmole/s");
         f.addValue(wash, 100145, 1200.0, "s");
         f.addId(f.addGroup(kOp, 200009, 300064), 100069, test::kReceiverIds[0]);
         f.addId(f.addGroup(kOp, 200011, 300001), 100090, test::kSteamID);
       },
       maker<BatchCleanInPlace, F>("CIP", 87)},
  };
  KindCounts counts;
  for (const auto& c : cases) sweepRecord(c, counts);
  print(counts);
}

TEST(OperationFieldRecordVesselServiceTest, VesselGasOperations) {
  using F = test::VesselGasFixture;
  // Shared by start and stop, which run the same class under types 33 and 34. Each case builds it
  // into its own fixture, and the entries are looked up by the case's type, so the same data may
  // be judged differently.
  const auto sweep = [](F& f) {
    f.vessel(test::kTenCubicVessel);
    f.vessel(test::kSweepSupply);
    const long group = f.addGroup(kOp, 200048);
    f.addId(group, 100094, test::kTenCubicVessel);
    f.addValue(group, 100051, 101325.0, "Pa");
    const long gas = f.addGroup(kOp, 200004);
    f.addId(gas, 100041, test::kNitrogenID);
    f.addId(gas, 100019, test::kSweepSupply);
    f.addValue(gas, 100018, 0.001, "kmole/s");
  };
  const std::vector<RecordCase<F>> cases = {
      {"Vent", 31, 100094,
       [](F& f) {
         f.vessel(test::kHalfCubicVessel);
         const long group = f.addGroup(kOp, 200053);
         f.addId(group, 100094, test::kHalfCubicVessel);
         f.addValue(group, 100068, 60.0, "s");
         f.addText(f.addGroup(kOp, 200009), 100033, "Vent gas");
       },
       maker<BatchVent, F>("Vent", 31)},
      {"Start-Sweep", 33, 100094, sweep, maker<BatchSweep, F>("Start-Sweep", 33)},
      {"Stop-Sweep", 34, 100094, sweep, maker<BatchSweep, F>("Stop-Sweep", 34)},
      {"Vent open/close", 51, 0,
       [](F& f) {
         f.vessel(test::kTenCubicVessel);
         f.vessel(test::kHalfCubicVessel);
         // The only case without a needed field. Units and texts pair up by index, but neither
         // type is among the lined-up lists, so taking one away is judged by its entry. The four
         // rows make two passes.
         const long group = f.addGroup(kOp, 200054);
         f.addId(group, 100094, test::kTenCubicVessel, 1);
         f.addText(group, 100093, "Open", 1);
         f.addId(group, 100094, test::kHalfCubicVessel, 2);
         f.addText(group, 100093, "Close", 2);
       },
       maker<BatchVentOpenClose, F>("Vent open/close", 51)},
      {"Modify state", 91, 100094,
       [](F& f) {
         // Called first, as the group below refers to one of the fixture's equipment states by its
         // ID.
         f.defineEquipmentStates();
         f.vessel(test::kTenCubicVessel);
         const long group = f.addGroup(kOp, 200157, 1, 1);
         f.addId(group, 100094, test::kTenCubicVessel);
         f.addId(group, 100413, test::kVentGasState);
         f.addText(group, 100414, "On");
         f.addId(group, 100415, 658524, 1);
         f.addText(group, 100416, "Nitrogen", 1);
         f.addValue(f.addGroup(kOp, 200156), 100068, 2.0, "min");
       },
       maker<BatchModifyState, F>("Modify state", 91)},
  };
  KindCounts counts;
  for (const auto& c : cases) sweepRecord(c, counts);
  print(counts);
}

}  // namespace
}  // namespace bw
