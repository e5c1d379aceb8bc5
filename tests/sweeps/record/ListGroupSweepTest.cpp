// The lists of groups of operations the demo does not hold (a microfilter with a feed
// record, a classification, a depth filter, a continuous crystallizer with a
// further feed, an elution whose cut has its component and cell records): every group type
// of a list deleted at once, and each record a list entry reads of its own deleted alone.
// Each run names the operation and the group type, or makes exactly the streams of the
// unedited run; which reads take a list, and which records an entry owns, is this test's own
// table, from the readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/columns/BatchEluteColumn.h"
#include "operations/continuous/ContinuousCrystallization.h"
#include "operations/separation/BatchDepthFilter.h"
#include "operations/separation/BatchMembraneFilter.h"
#include "operations/solids/BatchClassify.h"
#include "support/ClassifierFixture.h"
#include "support/ColumnFixture.h"
#include "support/DbFiles.h"
#include "support/DepthFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/MembraneFixture.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

// Builds five small operations from test fixtures, cuts rows out of their stored step, and checks
// how each operation reacts. A factory function per operation packs two callbacks, one writing the
// step's rows and one filling the vessels, into a ListOperation whose run goes through runOf. The
// test runs the unedited operation once, then tries each deletion with a read alone and simulates
// only when that read names nothing. Every run starts from its own new fixture, so no edit reaches
// the next run. The deletions and the search for fault lines rely on the operation number and
// label fixed here.
constexpr long kOp = 93;
const std::string kLabel = "Listed";

// What one run of the operation told and made.
struct Outcome {
  std::vector<std::string> faults;
  std::vector<std::string> streams;
  // Stays false for a run that only reads, and for one where simulate answers anything but 0.
  bool simulated = false;
};

// Two runs count as the same when these texts match, so whatever a comparison must notice has to
// be written here. Amounts and times go through one formatter with 12 as its precision, and the
// texts are then compared exactly.
std::string shown(const Stream& stream) {
  // A stream may lack a source or a destination; the missing unit is shown as "-" instead of being
  // dereferenced.
  const auto tag = [](const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string("-"); };
  return stream.getDescription() + " [" + stream.getUserLabel() + "|" + stream.getCompanyCode() + "|" +
         std::to_string(stream.getStreamCategoryID()) + "] " + tag(stream.getFromUnit()) + ">" + tag(stream.getToUnit()) + " " +
         formatGeneral(stream.getTotalMoles(), 12) + " kmol " + formatGeneral(stream.getStartTime(), 12) + "-" +
         formatGeneral(stream.getEndTime(), 12) + " s";
}

// One operation of a fixture: built afresh for each run, its step edited by `sql`, read as
// a run reads it, then (`simulate`) run once from the contents `start` gives its units.
struct ListOperation {
  const char* name;
  // An empty `sql` gives the unedited operation. With `simulate` false the outcome holds faults
  // only, and its streams stay empty.
  std::function<Outcome(const std::string& sql, bool simulate)> run;
  // Each of these types becomes one edit that removes all its groups of the operation, whatever
  // their sequence number.
  std::vector<long> listTypes;        // group types the operation reads as lists
  // Each of these types becomes one edit that removes only the groups with sequence number 1, so
  // the records of later entries stay.
  std::vector<long> entryRecordTypes;  // records an entry of a list reads of its own
};

template <class Fixture, class Op>
Outcome runOf(long type, const std::function<void(Fixture&)>& build, const std::function<void(Fixture&)>& start,
              const std::string& sql, bool simulate) {
  // Declared before the operation, which holds a pointer to the fixture's unit procedure, so the
  // fixture is destroyed after it.
  Fixture fixture;
  build(fixture);
  // The edit has to come after build, which writes the rows it deletes, and before readParameters,
  // which must see the step without them.
  if (!sql.empty()) test::runSql(fixture.stepPath(7), sql);
  // Built as the engine builds it, and read through the judged path.
  auto op = std::make_unique<Op>(kOp, kLabel, &fixture.unitProcedure);
  op->setDisplayName(kLabel, 1, 2);
  op->setOperationTypeId(type);
  op->setModelName(kLabel + " model");
  op->readParameters(nullptr);
  Outcome outcome;
  // Faults are collected right after the read, before any vessel is filled, so what they tell
  // depends on the stored step and not on contents.
  for (const auto& [number, line] : op->readFaultMessages()) outcome.faults.push_back(line);
  if (!simulate) return outcome;
  // Only a simulating run needs contents, so a run that just reads returns before this and leaves
  // the vessels unfilled.
  start(fixture);
  outcome.simulated = op->simulate(1) == 0;
  for (int i = 0; i < fixture.step.getStreamCount(); ++i) outcome.streams.push_back(shown(*fixture.step.getStream(i)));
  return outcome;
}

template <class Fixture, class Op>
ListOperation listOperation(const char* name, long type, std::function<void(Fixture&)> build,
                            std::function<void(Fixture&)> start, std::vector<long> listTypes,
                            std::vector<long> entryRecordTypes = {}) {
  // The lambda keeps its own copies of the type and both callbacks, because it is called long
  // after this function has returned. The name is kept as a bare pointer, so it must be a string
  // literal or something else that outlives the test.
  return {name,
          [type, build, start](const std::string& sql, bool simulate) {
            return runOf<Fixture, Op>(type, build, start, sql, simulate);
          },
          std::move(listTypes), std::move(entryRecordTypes)};
}

ListOperation membrane() {
  return listOperation<test::MembraneFixture, BatchMicrofilter>(
      "microfilter", 57,
      [](test::MembraneFixture& f) {
        // The operation type is given twice, here for the stored row and above for the object that
        // reads it; the two must agree.
        f.addOperation(kOp, 57, kLabel);
        f.addValue(f.addMembraneGroup(kOp, 200072), 100068, 10.0, "min");
        f.addMembraneOutlet(kOp, 300030, test::kPermeateReceiverId, "Permeate");
        const long concentration = f.addGroup(kOp, 200001);
        f.addValue(concentration, 100156, 2.0);
        f.addText(concentration, 100099, "Retentate");
        // The list under test has this single entry, so deleting the type leaves the operation
        // with no feed group at all.
        const long feed = f.addGroup(kOp, 200004);
        f.addValue(feed, 100004, 100.0, "Percent");
        f.addText(feed, 100033, "Broth");
      },
      [](test::MembraneFixture& f) {
        f.vessel(test::kMembraneFeedVesselId, test::membraneFeed(20.0, 0.0));
        f.vessel(test::kPermeateReceiverId);
        f.vessel(test::kMembraneUnitId);
      },
      {200004});
}

ListOperation classify() {
  return listOperation<test::ClassifierFixture, BatchClassify>(
      "classification", 68,
      [](test::ClassifierFixture& f) {
        f.addOperation(kOp, 68, kLabel);
        f.addClassification(kOp);
      },
      [](test::ClassifierFixture& f) {
        // The three class shares add up to 1 (0.2 + 0.3 + 0.5), so the 200 of feed is fully
        // divided among them.
        f.vessel(test::kPowderVesselId,
                 test::ClassifierFixture::sizedFeed(200.0, test::ClassifierFixture::classes(0.2, 0.3, 0.5)));
        f.vessel(test::kReceiverId);
        f.vessel(test::kUnderflowVesselId);
        f.vessel(test::kClassifierId);
      },
      {200009});
}

ListOperation depthFilter() {
  return listOperation<test::DepthFilterFixture, BatchDepthFilter>(
      "depth filter", 58,
      [](test::DepthFilterFixture& f) {
        f.addOperation(kOp, 58, kLabel);
        f.addDepthUnits(kOp);
        const long charge = f.addGroup(kOp, 200004);
        f.addValue(charge, 100004, 50.0, "Percent");
        f.addValue(charge, 100068, 10.0, "min");
        f.addText(charge, 100033, "To filter");
        f.addFiltrateTransfer(kOp, test::kFiltrateReceiverId, "Filtrate");
        const long components = f.addGroup(kOp, 200001);
        // The component record names the sibling medium in LIQUID1, so the source vessel filled
        // below has to hold that medium in that phase beside the test liquid.
        f.addId(components, 100041, test::kSiblingMediumID);
        f.addValue(components, 100047, 30.0, "percent");
        f.addText(components, 100050, "LIQUID1");
      },
      [](test::DepthFilterFixture& f) {
        f.vessel(test::kDepthSourceId, test::componentContents(test::kTestLiquidID, LIQUID1, 10.0) +
                                           test::componentContents(test::kSiblingMediumID, LIQUID1, 2.0));
        f.vessel(test::kDepthFilterId);
        f.vessel(test::kFiltrateReceiverId);
      },
      {200004});
}

ListOperation continuousFeed() {
  return listOperation<test::ReactFixture, ContinuousCrystallization>(
      "continuous crystallizer", 37,
      [](test::ReactFixture& f) {
        const long main = f.addGroup(kOp, 200057);
        f.addId(main, 100019, 101);
        f.addId(main, 100094, 601);
        f.addValue(main, 100018, 500.0, "kg/h");
        const long outlet = f.addGroup(kOp, 200009, 300019);
        f.addId(outlet, 100069, 501);
        f.addText(outlet, 100033, "Filtrate");
        const long record = f.addGroup(kOp, 200158);
        f.addValue(record, 100049, 40.0, "Percent");
        f.addValue(record, 100048, 15.0, "Percent");
        f.addId(record, 100041, test::kWaterID);
        f.addValue(record, 100047, 30.0, "Percent");
        f.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);
      },
      [](test::ReactFixture&) {}, {200004});
}

ListOperation elution() {
  return listOperation<test::ColumnFixture, BatchEluteColumn>(
      "elution", 12,
      [](test::ColumnFixture& f) {
        f.runSql(f.stepPath(7), "INSERT INTO CellType VALUES (7, 1, 'cell1');");
        f.addOperation(kOp, 12, kLabel);
        const long main = f.addGroup(kOp, 200035);
        f.addId(main, 100094, test::kSmallColumnId);
        f.addValue(main, 100271, 10.0);
        f.addId(f.addGroup(kOp, 200004), 100041, test::kWaterID);
        // The sequence number ties a cut to its component record and its cell record, so all three
        // groups take the same one. Two cuts are needed so that the first one's record can be lost
        // while the second keeps its own.
        for (long sequence : {1L, 2L}) {
          const long cut = f.addGroup(kOp, 200009, -1, sequence);
          f.addValue(cut, 100004, 2.0, "Bed Volume");
          // Places the cuts end to end: the first starts at 2 bed volumes and takes 2, the second
          // starts at 4.
          f.addValue(cut, 100273, 2.0 * sequence, "Bed Volume");
          f.addText(cut, 100033, "Cut " + std::to_string(sequence));
          const long bound = f.addGroup(kOp, 200001, -1, sequence);
          f.addId(bound, 100041, test::kSoluteID);
          f.addValue(bound, 100047, 40.0, "percent");
          const long cells = f.addGroup(kOp, 200076, -1, sequence);
          f.addId(cells, 100153, 1);
          f.addValue(cells, 100047, 50.0);
        }
      },
      [](test::ColumnFixture& f) {
        Contents liquid = test::waterContents(1.0);
        liquid.setVolume(test::kColumnFillFactor * test::kSmallColumnVolume);
        // The bed holds the same solute the cuts' component records name. It goes into the
        // column's contents and, as a copy assigned to that column, into the record of the bed's
        // use.
        const Contents bed = test::componentContents(test::kSoluteID, LIQUID1, 1e-3);
        BatchEquipmentUnit* column = f.packedColumn(test::kSmallColumnId, liquid + bed, test::kSmallColumnVolume);
        Contents record = bed;
        record.setEquipmentUnit(column);
        column->recordBedUse(&record, 1, nullptr);
      },
      {200004, 200009}, {200001, 200076});
}

// The fault naming the operation and the group type.
std::string lineNaming(const Outcome& outcome, long groupType) {
  // Both the label and the group type must stand in the same line, so a fault of another operation
  // or about another group does not count. The type is matched as plain text, which tells these
  // types apart because they all have six digits. An empty answer means that nothing was named.
  for (const std::string& line : outcome.faults)
    if (line.find(kLabel) != std::string::npos &&
        line.find("group type " + std::to_string(groupType)) != std::string::npos)
      return line;
  return {};
}

std::string faultsShown(const Outcome& outcome) {
  std::string text;
  for (const std::string& line : outcome.faults) text += "\n  " + line;
  return text;
}

std::string ofOperation(const std::string& where) {
  // Restricting the groups to this operation keeps the edit away from rows that other operations
  // of the step may have.
  return "(SELECT GroupID FROM TblGroupData WHERE OperationID = " + std::to_string(kOp) + " AND " + where + ")";
}

std::string deleting(const std::string& groups) {
  // The field rows go first because they are found through their groups: with the groups already
  // deleted, the second subquery would find nothing and the field rows would stay behind.
  return "DELETE FROM TblFieldData WHERE GroupID IN " + groups + "; DELETE FROM TblGroupData WHERE GroupID IN " +
         groups + ";";
}

// The parameter is a factory and not a finished operation, so each operation is put together
// inside its own test.
class ListGroupSweepTest : public ::testing::TestWithParam<ListOperation (*)()> {};

TEST_P(ListGroupSweepTest, AListDeletedOrAnEntrysRecordLostIsNamedOrChangesNothing) {
  const ListOperation operation = GetParam()();
  SCOPED_TRACE(operation.name);
  const Outcome unedited = operation.run("", true);
  struct Edit {
    std::string what;
    long groupType;
    std::string sql;
  };
  // Elution gives four edits: all of 200004, all of 200009, then the first 200001 and the first
  // 200076. The other operations give one each. A deleted list leaves groups of other types in
  // place, so cuts removed by 200009 leave their component and cell records behind.
  std::vector<Edit> edits;
  for (long type : operation.listTypes)
    edits.push_back({"every group of type " + std::to_string(type), type,
                     deleting(ofOperation("GroupTypeID = " + std::to_string(type)))});
  for (long type : operation.entryRecordTypes)
    edits.push_back({"the first entry's record of type " + std::to_string(type), type,
                     deleting(ofOperation("GroupTypeID = " + std::to_string(type) + " AND SequenceNumber = 1"))});
  int named = 0, unchanged = 0;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what + " deleted");
    // Reading alone settles most of the question cheaply: if the fault is there, the edit counts
    // as named and is never simulated.
    const Outcome read = operation.run(edit.sql, false);
    if (!lineNaming(read, edit.groupType).empty()) {
      ++named;
      continue;
    }
    // Told of nothing: the run is the unedited one.
    ASSERT_TRUE(unedited.simulated && !unedited.streams.empty())
        << "nothing named, and the unedited run makes no stream to compare:" << faultsShown(read);
    // The edit is applied again to a new fixture, because the one that was read is already gone.
    // The streams must then match in number and order as well as in text.
    const Outcome run = operation.run(edit.sql, true);
    EXPECT_TRUE(run.simulated);
    EXPECT_EQ(run.streams, unedited.streams) << "nothing named:" << faultsShown(read);
    ++unchanged;
  }
  // Reached only if no ASSERT ended the test early, so the two counts add up to the number of
  // edits.
  std::printf("%s: %zu edits, %d named, %d changing nothing\n", operation.name, edits.size(), named, unchanged);
}

// GoogleTest numbers the cases by their place in this list, so a new operation added at the end
// keeps the existing test names.
INSTANTIATE_TEST_SUITE_P(Fixtures, ListGroupSweepTest,
                         ::testing::Values(&membrane, &classify, &depthFilter, &continuousFeed, &elution));

}  // namespace
}  // namespace bw
