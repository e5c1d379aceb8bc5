// The record of what the settling, centrifuging, concentrating and reacting operations read
// (OperationField), proved on the data their unit tests give: each type read as a run reads
// it (the test listener fails on a field looked up that the record does not list), then each
// field row given deleted in turn: a needed one is the error naming it, a default the
// counted warning naming what the run takes, a meaning nothing at all; a list deleted while the
// lists it lines up with keep their entries, the error naming it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <utility>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "operations/continuous/ContinuousCrystallization.h"
#include "operations/continuous/ContinuousExtract.h"
#include "operations/continuous/ContinuousFerment.h"
#include "operations/continuous/ContinuousReact.h"
#include "operations/reaction/BatchReactDistill.h"
#include "operations/reaction/BatchYieldReact.h"
#include "operations/reaction/BatchpHAdjust.h"
#include "operations/separation/BatchCentrifuge.h"
#include "operations/separation/SettledLayerTransfer.h"
#include "operations/thermal/BatchConcentrate.h"
#include "support/CakeFilterFixture.h"
#include "support/ContinuousFeedFixture.h"
#include "support/DbFiles.h"
#include "support/HeatTestMedia.h"
#include "support/MaterialTestData.h"
#include "support/ReactFixture.h"
#include "support/ReactionDataFixtures.h"
#include "support/SettlerFixture.h"

namespace bw {
namespace {

constexpr long kOp = 77;
constexpr long kNeededNotGiven = 10000931;
constexpr long kDefaultTaken = 10001293;

// An operation type over the data its unit tests give, read again as a run reads it.
struct Probe {
  // Owned as its own type: the fixtures' destructors are not virtual.
  std::shared_ptr<test::SimulateFixture> fixture;
  std::function<std::unique_ptr<Operation>()> read;
};

// The operation built as the factory builds it and read through the judged path.
template <class Op, class Fixture>
std::function<std::unique_ptr<Operation>()> judged(Fixture& f, long type, long modelTypeID = 0) {
  return [&f, type, modelTypeID] {
    std::unique_ptr<Operation> op = std::make_unique<Op>(kOp, "Probe", &f.unitProcedure);
    op->setDisplayName("Probe", 1, 2);
    op->setOperationTypeId(type);
    op->setModelTypeId(modelTypeID);
    op->setModelName("Probe model");
    op->readParameters(nullptr);
    return op;
  };
}

// Groups of the types the reader reads that the data leave empty: each of their fields is
// looked up too, and judged.
template <class Fixture>
void emptyGroups(Fixture& f, std::initializer_list<std::pair<long, long>> typesAndIndexes) {
  for (const auto& [type, index] : typesAndIndexes) f.addGroup(kOp, type, index);
}

// A utility group naming the service (cooling water 30001, steam 30003).
template <class Fixture>
void utility(Fixture& f, long index, long service) {
  f.addId(f.addGroup(kOp, 200011, index), 100090, service);
}

template <class Fixture>
Fixture& own(Probe& probe) {
  auto fixture = std::make_shared<Fixture>();
  probe.fixture = fixture;
  return *fixture;
}

Probe centrifuge() {
  Probe p;
  auto& f = own<test::CakeFilterFixture>(p);
  f.addOperation(kOp, 10, "Spin");
  const long units = f.addGroup(kOp, 200008);
  f.addId(units, 100083, test::kCentrifugeId);
  f.addId(units, 100019, test::kSlurryVesselId);
  f.addValue(f.addGroup(kOp, 200002), 100116, 10.0, "min");
  f.addSlurryGroup(kOp, 100.0, "Percent");
  f.addOutletGroup(kOp, test::kFiltrateReceiverId);
  emptyGroups(f, {{200158, -1}, {200001, -1}, {200122, -1}, {200100, -1}, {200076, -1}});
  p.read = judged<BatchCentrifuge>(f, 10, 16);
  return p;
}

Probe concentrate() {
  Probe p;
  auto& f = own<test::ChargeTransferFixture>(p);
  f.addOperation(kOp, 14, "Concentrate");
  const long still = f.addGroup(kOp, 200039);
  f.addId(still, 100094, 1104);
  f.addValue(still, 100062, 2.0);
  f.addValue(still, 100202, 0.1, "kmole/s");
  const long column = f.addGroup(kOp, 200017);
  f.addValue(column, 100062, 3.0);
  f.addValue(column, 100203, 0.05, "kmole/s");
  f.addValue(f.addGroup(kOp, 200091), 100141, 3.0, "kmole");
  f.addValue(f.addGroup(kOp, 200029), 100051, 2e5, "Pa");
  f.addValue(f.addGroup(kOp, 200031), 100046, 320.0, "K");
  const long splits = f.addGroup(kOp, 200001);
  f.addId(splits, 100041, test::kTolueneID);
  f.addValue(splits, 100047, 30.0, "Percent");
  f.addText(splits, 100050, "Overhead");
  f.addCharge(kOp, test::kWaterID, 18.015, "kg", 300001);
  emptyGroups(f, {{200056, -1}, {200009, -1}, {200088, -1}, {200096, -1}});
  utility(f, 300014, 30003);
  utility(f, 300015, 30001);
  p.read = judged<BatchConcentrate>(f, 14, 13);
  return p;
}

// The vessel settling for 2 min, the layer to V-863 over 15 min after 30 s, 70 % of the
// water up.
template <class Op>
Probe settler(long type) {
  Probe p;
  auto& f = own<test::SettlerFixture>(p);
  f.addOperation(kOp, type, "Settle");
  const long vessel = f.addGroup(kOp, type == 19 ? 200042 : 200034);
  f.addId(vessel, 100094, test::kSettlerId);
  f.addValue(vessel, 100068, 2.0, "min");
  const long transfer = f.addLayerTransfer(kOp);
  f.addValue(transfer, 100068, 15.0, "min");
  f.addValue(transfer, 100145, 30.0, "s");
  f.addValue(transfer, 100004, 5.0, "kg");
  const long percents = f.addGroup(kOp, 200001);
  f.addId(percents, 100041, test::kWaterID);
  f.addValue(percents, 100047, 70.0, "percent");
  f.addText(percents, 100050, "Top");
  f.addText(percents, 100099, "Bottom");
  emptyGroups(f, {{200016, -1}, {200088, -1}, {200096, -1}});
  p.read = judged<Op>(f, type);
  return p;
}

Probe phAdjust() {
  Probe p;
  auto& f = own<test::ReactFixture>(p);
  const long group = f.addGroup(kOp, 200055);
  f.addId(group, 100094, 1104);
  f.addId(group, 100057, test::kExothermSet);
  f.addValue(group, 100068, 1800.0, "s");
  f.addValue(group, 100065, 310.0, "K");
  f.addText(group, 100058, "Isothermal");
  f.addCharge(kOp, test::kWaterID, 50.0, "kg", 300001);
  utility(f, 300041, 30001);
  p.read = judged<BatchpHAdjust>(f, 35, 94);
  return p;
}

// The feed from R-101 into TK-601 at 500 kg/h.
long continuousGroup(test::ReactFixture& f, long groupType) {
  const long group = f.addGroup(kOp, groupType);
  f.addId(group, 100019, 101);
  f.addId(group, 100094, 601);
  f.addValue(group, 100018, 500.0, "kg/h");
  return group;
}

void outlet(test::ReactFixture& f, long index, long unit, const std::string& label) {
  const long group = f.addGroup(kOp, 200009, index);
  f.addId(group, 100069, unit);
  f.addText(group, 100033, label);
}

// The yield table: each component's phase and mass fraction.
struct Yield {
  long component;
  const char* phase;
  double fraction;
};
void yields(test::ReactFixture& f, std::initializer_list<Yield> rows) {
  const long group = f.addGroup(kOp, 200015);
  long index = 1;
  for (const Yield& y : rows) {
    f.addId(group, 100041, y.component, index);
    f.addText(group, 100050, y.phase, index);
    f.addValue(group, 100082, y.fraction, "", index);
    ++index;
  }
}

// A reaction of given yields: its key component in "Liquid1", adiabatic, at that temperature
// and heat of reaction per mass of the key.
void keyedReaction(test::ReactFixture& f, long group, long key, double temperature, double heat,
                   const std::string& heatUnit = "") {
  f.addId(group, 100031, key);
  f.addText(group, 100058, "Adiabatic");
  f.addText(group, 100081, "Liquid1");
  f.addValue(group, 100065, temperature, "K");
  f.addValue(group, 100025, heat, heatUnit);
}

Probe continuousCrystallization() {
  Probe p;
  auto& f = own<test::ReactFixture>(p);
  continuousGroup(f, 200057);
  outlet(f, 300019, 501, "Filtrate");
  const long record = f.addGroup(kOp, 200158);
  f.addValue(record, 100049, 40.0, "Percent");
  f.addValue(record, 100048, 15.0, "Percent");
  f.addId(record, 100041, test::kWaterID);
  f.addValue(record, 100047, 30.0, "Percent");
  f.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);
  emptyGroups(f, {{200009, 300032}, {200009, 300024}, {200001, -1}});
  p.read = judged<ContinuousCrystallization>(f, 37);
  return p;
}

Probe continuousExtract() {
  Probe p;
  auto& f = own<test::ContinuousFeedFixture>(p);
  f.addOperation(kOp, 40, "Layers");
  f.addContinuousGroup(kOp, 200060, test::kFeedVesselId, test::kSurgeFilterId, 0.01, "kmole/s");
  const long bottom = f.addGroup(kOp, 200009, 300023);
  f.addId(bottom, 100069, 501);
  f.addText(bottom, 100033, "Heavy out");
  f.addId(bottom, 100092, 4);
  const long top = f.addGroup(kOp, 200009, 300022);
  f.addId(top, 100069, test::kProductVesselId);
  const long table = f.addGroup(kOp, 200001);
  f.addId(table, 100041, test::kTestLiquidID);
  f.addValue(table, 100047, 25.0, "Percent");
  f.addText(table, 100050, "Bottom");
  f.addText(table, 100099, "Top");
  emptyGroups(f, {{200009, 300032}});
  p.read = judged<ContinuousExtract>(f, 40);
  return p;
}

Probe yieldReact() {
  Probe p;
  auto& f = own<test::ReactFixture>(p);
  const long main = f.addGroup(kOp, 200038);
  f.addId(main, 100094, 1104);
  f.addValue(main, 100068, 2.0, "h");
  keyedReaction(f, main, test::kShortcutA, 330.0, 1000.0, "J/kg");
  yields(f, {{test::kShortcutA, "Liquid1", 0.2}, {test::kShortcutB, "SOLID", 0.8}});
  f.addCharge(kOp, test::kWaterID, 5.0, "kg", 300001);
  utility(f, 300041, 30001);
  p.read = judged<BatchYieldReact>(f, 49);
  return p;
}

Probe continuousReact() {
  Probe p;
  auto& f = own<test::ReactFixture>(p);
  const long data = continuousGroup(f, 200021);
  f.addId(data, 100057, test::kExothermSet);
  f.addText(data, 100058, "Isothermal");
  outlet(f, 300046, 901, "Reacted");
  emptyGroups(f, {{200009, 300032}});
  utility(f, 300041, 30001);
  p.read = judged<ContinuousReact>(f, 50);
  return p;
}

Probe reactDistill() {
  Probe p;
  auto& f = own<test::ReactFixture>(p);
  const long main = f.addGroup(kOp, 200046);
  f.addId(main, 100094, 1104);
  f.addValue(main, 100068, 1.0, "h");
  f.addValue(main, 100062, 2.0);
  f.addId(main, 100057, test::kExothermSet);
  const long overhead = f.addGroup(kOp, 200001);
  f.addId(overhead, 100041, test::kWaterID);
  f.addValue(overhead, 100047, 100.0, "Percent");
  f.addText(overhead, 100050, "Overhead");
  utility(f, 300014, 30003);
  const long receiver = f.addGroup(kOp, 200009);
  f.addValue(receiver, 100004, 100.0, "Percent");
  f.addId(receiver, 100069, 901);
  f.addValue(f.addGroup(kOp, 200029), 100065, 360.0, "K");
  f.addValue(f.addGroup(kOp, 200031), 100046, 320.0, "K");
  emptyGroups(f, {{200091, -1}, {200056, -1}, {200088, -1}, {200096, -1}, {200015, -1}});
  utility(f, 300015, 30001);
  p.read = judged<BatchReactDistill>(f, 52);
  return p;
}

Probe continuousFerment() {
  Probe p;
  auto& f = own<test::ReactFixture>(p);
  keyedReaction(f, continuousGroup(f, 200083), test::kReactantX, 310.0, -2000.0);
  yields(f, {{test::kReactantX, "Liquid1", 0.9}, {test::kProductY, "Liquid1", 0.1}});
  outlet(f, 300046, 901, "Broth");
  outlet(f, 300038, 1104, "Off-gas");
  utility(f, 300041, 30001);
  emptyGroups(f, {{200009, 300032}});
  p.read = judged<ContinuousFerment>(f, 62);
  return p;
}

// A field of a group type, as (group type, field type).
using FieldOf = std::pair<long, long>;

struct TypeCase {
  const char* name;
  long type;
  Probe (*probe)();
  // What the operation cannot run without, whatever the record says: its units, its reaction
  // data set. Each must be the error when its row is deleted.
  std::vector<FieldOf> cannotDoWithout;
};

const TypeCase kTypes[] = {
    {"Centrifuge", 10, centrifuge, {{200008, 100083}, {200008, 100019}}},
    {"Concentrate", 14, concentrate, {{200039, 100094}}},
    {"Decant", 16, [] { return settler<BatchDecant>(16); }, {{200034, 100094}}},
    {"Extract", 19, [] { return settler<BatchExtract>(19); }, {{200042, 100094}}},
    {"pHAdjust", 35, phAdjust, {{200055, 100094}, {200055, 100057}}},
    {"ContinuousCrystallization", 37, continuousCrystallization, {{200057, 100019}, {200057, 100094}}},
    {"ContinuousExtract", 40, continuousExtract, {{200060, 100019}, {200060, 100094}}},
    {"YieldReact", 49, yieldReact, {{200038, 100094}}},
    {"ContinuousReact", 50, continuousReact, {{200021, 100019}, {200021, 100094}, {200021, 100057}}},
    {"ReactDistill", 52, reactDistill, {{200046, 100094}}},
    {"ContinuousFerment", 62, continuousFerment, {{200083, 100019}, {200083, 100094}}},
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name << " (" << c.type << ")"; }

// The lines of what was not given: errors of a needed value, warnings of a default taken.
std::multiset<std::string> notGivenLines(const Operation& op) {
  std::multiset<std::string> lines;
  for (const auto& [number, line] : op.readFaultMessages())
    if (number == kNeededNotGiven || number == kDefaultTaken) lines.insert(std::to_string(number) + " " + line);
  return lines;
}

std::set<long> idList(const std::string& list) {
  std::set<long> ids;
  size_t at = 0;
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    if (comma > at) ids.insert(std::stol(list.substr(at, comma - at)));
    at = comma + 1;
  }
  return ids;
}

bool anyOf(const std::set<long>& ids, const std::set<long>& given) {
  for (long id : ids)
    if (given.count(id)) return true;
  return false;
}

struct Entry {
  std::string means, taken;
  std::set<long> unlessGiven, whenGiven;
};

// The record's entries of a group type for the operation type: its own, else those of every
// operation.
std::map<long, Entry> entriesOf(const std::string& step, long type, const std::string& groupType) {
  std::map<long, Entry> entries;
  for (const auto& row : test::queryRows(
           step, "SELECT FieldTypeID, NotGiven, Taken, COALESCE(UnlessGiven, ''), COALESCE(WhenGiven, '') FROM "
                 "OperationField WHERE OperationTypeID IN (0, " + std::to_string(type) + ") AND GroupTypeID = " +
                 groupType + " ORDER BY OperationTypeID"))
    entries[std::stol(row[0])] = Entry{row[1], row[2], idList(row[3]), idList(row[4])};
  return entries;
}

// What the reader itself refuses beside the record: a key component not given where a heat of
// reaction per mass of it is.
struct ReaderRule {
  long field, withField;
  const char* reason;
};
constexpr ReaderRule kReaderRules[] = {
    {100031, 100025, "holds no value, but the heat of reaction given per mass of the key component needs one"}};

// A line expected where a field is deleted: what it says, and the field it names, or one of
// that field's alternatives named with it.
struct Told {
  long field;
  std::string start, says;
  std::set<long> alternatives;
};

// The lists of a group that line up by position, one entry each (a component with its
// percentage, phase, share, ratio, recovery): one deleted while another keeps its entries
// leaves the others' entries with no partner. The record says what a list left out whole
// means; one left out alone is an error naming it, unless its entries have a default.
const std::set<long> kLinedUpLists = {100041, 100047, 100050, 100082, 100085, 100154,
                                      100159, 100186, 100193, 100204, 100235};

class OperationFieldRecordSettleReactTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(OperationFieldRecordSettleReactTest, EachFieldRowDeletedIsTheErrorTheWarningOrNothingTheRecordSays) {
  const TypeCase& c = GetParam();
  Probe probe = c.probe();
  const std::string step = probe.fixture->stepPath(test::OperationFixture::kStepId);
  const std::unique_ptr<Operation> whole = probe.read();
  ASSERT_TRUE(whole->isDataValid()) << "the data as given run";
  ASSERT_FALSE(whole->hasInvalidatingDataFault());
  const std::multiset<std::string> before = notGivenLines(*whole);

  const auto rows = test::queryRows(
      step, "SELECT DISTINCT d.GroupID, g.GroupTypeID, d.FieldTypeID FROM TblFieldData d JOIN TblGroupData g "
            "ON g.GroupID = d.GroupID WHERE g.OperationID = " + std::to_string(kOp) + " ORDER BY 1, 3");
  ASSERT_FALSE(rows.empty());
  test::runSql(step, "CREATE TABLE Given AS SELECT * FROM TblFieldData");
  const std::string error = std::to_string(kNeededNotGiven) + " Error: ";
  const std::string warning = std::to_string(kDefaultTaken) + " Default: ";
  const auto told = [&](long field, const Entry& entry) {
    return entry.means == "Needed" ? Told{field, error, "holds no row", entry.unlessGiven}
                                   // an operation default named is followed by its value and unit
                                   : Told{field, warning,
                                          "the run takes " + entry.taken.substr(0, entry.taken.find("operation default")),
                                          entry.unlessGiven};
  };
  int needed = 0, defaults = 0, meanings = 0, unneeded = 0, byReader = 0, listsAlone = 0;
  std::set<FieldOf> refusedWithout;
  for (const auto& row : rows) {
    const std::string group = row[0], groupType = row[1];
    const long field = std::stol(row[2]);
    SCOPED_TRACE("field " + row[2] + " of group " + group + " (type " + groupType + ")");
    const std::map<long, Entry> entries = entriesOf(step, c.type, groupType);
    const auto found = entries.find(field);
    ASSERT_NE(found, entries.end()) << "a row given that the record does not list";
    const Entry& entry = found->second;
    std::set<long> left;
    for (const auto& other : test::queryRows(step, "SELECT DISTINCT FieldTypeID FROM TblFieldData WHERE GroupID = " +
                                                       group + " AND FieldTypeID <> " + row[2]))
      left.insert(std::stol(other[0]));
    // Told when an alternative given does not make it unneeded and it is put to use.
    const auto tells = [&](const Entry& e) {
      return e.means != "Meaning" && !anyOf(e.unlessGiven, left) && (e.whenGiven.empty() || anyOf(e.whenGiven, left));
    };
    std::vector<Told> expected;
    // A field that stands in for another not given is named in that one's line.
    bool namedInAnother = false;
    for (const auto& [other, otherEntry] : entries)
      namedInAnother = namedInAnother || (other != field && otherEntry.unlessGiven.count(field) &&
                                          !left.count(other) && tells(otherEntry));
    if (tells(entry) && !namedInAnother) expected.push_back(told(field, entry));
    // A field it was the given alternative of, itself not given, is told now.
    // A field it was the given alternative of, itself not given, is told now: named alone, or
    // in one line with its alternatives.
    for (const auto& [other, otherEntry] : entries) {
      bool namedWithOne = false;
      for (const Told& t : expected) namedWithOne = namedWithOne || t.alternatives.count(other) > 0;
      if (other != field && otherEntry.unlessGiven.count(field) && !left.count(other) && tells(otherEntry) &&
          !namedWithOne)
        expected.push_back(told(other, otherEntry));
    }
    for (const ReaderRule& rule : kReaderRules)
      if (rule.field == field && left.count(rule.withField)) expected.push_back({field, error, rule.reason, {}});
    // A list whose entries have a default takes it, told as the record says.
    const bool listAlone = entry.means != "Default" && kLinedUpLists.count(field) > 0 && anyOf(kLinedUpLists, left);
    if (listAlone) expected = {Told{field, error, "holds 0 entries, beside", {}}};

    test::runSql(step, "DELETE FROM TblFieldData WHERE GroupID = " + group + " AND FieldTypeID = " + row[2]);
    const std::unique_ptr<Operation> op = probe.read();
    std::multiset<std::string> added = notGivenLines(*op);
    for (const std::string& line : before)
      if (auto kept = added.find(line); kept != added.end()) added.erase(kept);
    EXPECT_EQ(added.size(), expected.size()) << (added.empty() ? std::string("nothing told") : *added.begin());
    for (const Told& t : expected) {
      std::set<long> names = t.alternatives;
      names.insert(t.field);
      bool matched = false;
      for (const std::string& line : added)
        for (long name : names)
          matched = matched || (line.rfind(t.start, 0) == 0 && line.find(t.says) != std::string::npos &&
                                (line.find("field " + std::to_string(name) + " of group " + group) != std::string::npos ||
                                 line.find("(field " + std::to_string(name) + ") of group " + group) != std::string::npos) &&
                                line.find(std::to_string(t.field)) != std::string::npos);
      EXPECT_TRUE(matched) << "no line naming field " << t.field << " of group " << group << " that says: " << t.says;
    }
    if (!expected.empty() && expected.front().start == error) {
      EXPECT_TRUE(op->hasInvalidatingDataFault()) << "nothing is simulated on a guess";
    }
    if ((listAlone || (tells(entry) && entry.means == "Needed")) && op->hasInvalidatingDataFault())
      refusedWithout.insert({std::stol(groupType), field});
    if (listAlone) {
      ++listsAlone;
    } else if (tells(entry)) {
      (entry.means == "Needed" ? needed : defaults) += 1;
    } else if (!expected.empty()) {
      ++byReader;
    } else {
      (entry.means == "Meaning" ? meanings : unneeded) += 1;
    }
    test::runSql(step, "DELETE FROM TblFieldData; INSERT INTO TblFieldData SELECT * FROM Given");
  }
  for (const FieldOf& must : c.cannotDoWithout)
    EXPECT_TRUE(refusedWithout.count(must)) << "field " << must.second << " of group type " << must.first
                                            << " deleted is no error";
  std::printf("%s (%ld): %zu field rows deleted: %d needed, %d defaults, %d meanings, %d unneeded by an alternative "
              "given, %d told by the reader or an alternative, %d lists deleted beside the lists they line up with\n",
              c.name, c.type, rows.size(), needed, defaults, meanings, unneeded, byReader, listsAlone);
}

INSTANTIATE_TEST_SUITE_P(Types, OperationFieldRecordSettleReactTest, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw
