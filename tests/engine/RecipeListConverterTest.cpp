// Transition records from a linear recipe list with parallel and alternative blocks.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "support/DbFiles.h"
#include "support/GuidSourceOverride.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Step 7 is also the step whose database the sequence number test creates, and 11 is the unit
// procedure of the operations stored there. The start id 1 is not used by an element in these
// lists, so a pair from it is easy to tell.
constexpr long kStep = 7;
constexpr long kOwner = 11;
constexpr long kStart = 1;

// Entries written as keywords ("Start Parallel", "Series", ...) or as an element's id.
std::vector<SequenceEntry> list(const std::vector<std::string>& items, const std::string& elementType = "Operation") {
  // An item that begins with a digit becomes an element, anything else a keyword. The operation
  // number counts elements alone: in "100", "Series", "101" the element 101 gets 2, not 3. The
  // unit procedure number is 2 for all elements.
  std::vector<SequenceEntry> entries;
  int number = 0;
  for (const std::string& item : items) {
    SequenceEntry entry;
    if (!item.empty() && item[0] >= '0' && item[0] <= '9') {
      entry.type = elementType;
      entry.id = std::stol(item);
      entry.unitProcedureNumber = 2;
      entry.operationNumber = ++number;
    } else {
      entry.type = item;
    }
    entries.push_back(entry);
  }
  return entries;
}

// The part of a record that shows the shape of the chart, without labels and interleave data. As
// pairsOf() keeps the order, comparing two lists of pairs also fixes the order in which the
// records are made.
struct Pair {
  long from, to;
  std::string kind;
  bool operator==(const Pair&) const = default;
};

std::vector<Pair> pairsOf(const std::vector<TransitionRecord>& records) {
  std::vector<Pair> pairs;
  for (const TransitionRecord& r : records) pairs.push_back({r.fromId, r.toId, r.kind});
  return pairs;
}

class RecipeListConverterTest : public ::testing::Test {
 protected:
  // The converter adds to keep and install without emptying them, so a second call in the same
  // test starts with the records of the first. Tests that compare whole lists after several calls
  // clear them in between.
  bool convert(const std::vector<SequenceEntry>& entries, const std::string& elementType = "Operation") {
    return Simulation::convertRecipeListToTransitions(elementType, entries, kStep, kOwner, kStart, keep, install);
  }
  const std::string& label(std::size_t i) const { return keep.at(i).label; }
  MessageCapture messages;
  std::vector<TransitionRecord> keep, install;
};

// P=100, X=101, Y=102, Z=103.
TEST_F(RecipeListConverterTest, ParallelBlockSharesOneLabelPerSide) {
  ASSERT_TRUE(convert(list({"100", "Start Parallel", "Series", "101", "Series", "102", "End Parallel", "103"})));
  // Each Series inside the block goes back to 100, the element before it, so 101 and 102 get no
  // pair between them. Both then lead to 103, the element after the block.
  const std::vector<Pair> expected = {{kStart, 100, "Series"},
                                      {100, 101, "Start Parallel"},
                                      {100, 102, "Start Parallel"},
                                      {101, 103, "End Parallel"},
                                      {102, 103, "End Parallel"}};
  EXPECT_EQ(pairsOf(keep), expected);
  EXPECT_EQ(pairsOf(install), expected);
  EXPECT_EQ(label(1), label(2));
  EXPECT_EQ(label(3), label(4));
  // Five records share three labels: one for the start pair, one for the split and one for the
  // join.
  EXPECT_EQ(std::set<std::string>({label(0), label(1), label(3)}).size(), 3u);
  for (const TransitionRecord& r : keep) {
    EXPECT_EQ(r.ownerId, kOwner);
    // Eight characters are the first part of a GUID in hexadecimal, as "ABCDEF01" in the last test
    // shows.
    EXPECT_EQ(r.label.size(), 8u);
  }
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeListConverterTest, AlternativeBlockGivesEveryBranchItsOwnLabel) {
  ASSERT_TRUE(convert(list({"100", "Start Or", "Series", "101", "Series", "102", "End Or", "103"})));
  EXPECT_EQ(pairsOf(keep), (std::vector<Pair>{{kStart, 100, "Series"},
                                              {100, 101, "Start Or"},
                                              {100, 102, "Start Or"},
                                              {101, 103, "End Or"},
                                              {102, 103, "End Or"}}));
  std::set<std::string> labels;
  for (const TransitionRecord& r : keep) labels.insert(r.label);
  // The same shape with Or has as many labels as records: here neither the split nor the join
  // shares one.
  EXPECT_EQ(labels.size(), 5u);
}

TEST_F(RecipeListConverterTest, ListsOfElementsBlocksAtTheEdgesAndOuterSeries) {
  struct Case {
    std::vector<std::string> items;
    std::vector<Pair> pairs;
  };
  // In the first case the Series keyword outside a block adds no pair of its own; the list reads
  // like 100, 101, 102. In the last case 104 follows 101 within its branch as a plain Series pair,
  // and it is 104, not 101, that joins at 103.
  const Case cases[] = {
      {{"100", "Series", "101", "102"},
       {{kStart, 100, "Series"}, {100, 101, "Series"}, {101, 102, "Series"}}},
      // A block that begins the list starts from the chart's START.
      {{"Start Parallel", "Series", "101", "Series", "102", "End Parallel", "103"},
       {{kStart, 101, "Start Parallel"}, {kStart, 102, "Start Parallel"}, {101, 103, "End Parallel"},
        {102, 103, "End Parallel"}}},
      // An end in last place joins nothing.
      {{"100", "Start Parallel", "Series", "101", "Series", "102", "End Parallel"},
       {{kStart, 100, "Series"}, {100, 101, "Start Parallel"}, {100, 102, "Start Parallel"}}},
      // Longer branches: each branch's last element joins.
      {{"100", "Start Parallel", "Series", "101", "104", "Series", "102", "End Parallel", "103"},
       {{kStart, 100, "Series"}, {100, 101, "Start Parallel"}, {100, 102, "Start Parallel"}, {101, 104, "Series"},
        {104, 103, "End Parallel"}, {102, 103, "End Parallel"}}},
  };
  for (const Case& c : cases) {
    keep.clear();
    install.clear();
    EXPECT_TRUE(convert(list(c.items)));
    EXPECT_EQ(pairsOf(keep), c.pairs) << c.items.size();
  }
  keep.clear();
  // An empty list succeeds and gives no records, not even one from the start.
  EXPECT_TRUE(convert({}));
  EXPECT_TRUE(keep.empty());
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeListConverterTest, TheStartPairCarriesTheFirstEntrysInterleaveData) {
  std::vector<SequenceEntry> entries = list({"100", "101"}, "Unit Procedure");
  entries[0].interleaved = true;
  entries[0].ownStepId = 9;
  entries[0].ownUnitProcedureId = 90;
  entries[0].ownBatch = 2;
  ASSERT_TRUE(convert(entries, "Unit Procedure"));
  // The start is not an entry, so its from side is not interleaved. The step, unit procedure and
  // batch on that side are nevertheless those of the first entry, 9, 90 and 2, and do not describe
  // the start.
  const TransitionRecord& start = keep.at(0);
  EXPECT_EQ(start.fromId, kStart);
  EXPECT_FALSE(start.fromInterleaved);
  EXPECT_TRUE(start.toInterleaved);
  EXPECT_EQ(start.fromStepId, 9);
  EXPECT_EQ(start.fromUnitProcedureId, 90);
  EXPECT_EQ(start.fromBatch, 2);
  // From the second pair on, the from side is the entry before. The second entry was left at its
  // defaults, so its batch is 0.
  const TransitionRecord& next = keep.at(1);
  EXPECT_TRUE(next.fromInterleaved);
  EXPECT_EQ(next.fromBatch, 2);
  EXPECT_EQ(next.toBatch, 0);
}

TEST_F(RecipeListConverterTest, ListsThatBreakTheChartRulesAreRefused) {
  struct Case {
    std::vector<std::string> items;
    std::string message;
  };
  // In order: a block with a single branch, an end without a start, a block closed by the other
  // kind of end, two Series in a row, a second end after the block is closed, and a block directly
  // after another. The fifth is reported as unbalanced, not under the rule for what may follow an
  // end, so the wording depends on which check answers first.
  const Case cases[] = {
      {{"100", "Start Parallel", "Series", "101", "End Parallel", "103"}, "Some Series statements are missing"},
      {{"100", "End Parallel", "101"}, "Unbalanced Start and End in Text Recipe"},
      {{"100", "Start Or", "Series", "101", "End Parallel", "103"}, "Unbalanced Start and End in Text Recipe"},
      {{"100", "Start Parallel", "Series", "Series", "101", "End Parallel", "103"},
       "Text Recipe has entries not allowed by IEC 1131-3 Standard. Series keyword must be followed by an Operation "
       "or Unit Procedure"},
      {{"100", "Start Parallel", "Series", "101", "Series", "102", "End Parallel", "End Or"},
       "Unbalanced Start and End in Text Recipe"},
      {{"100", "Start Parallel", "Series", "101", "Series", "102", "End Parallel", "Start Or", "Series", "103",
        "Series", "104", "End Or", "105"},
       "Text Recipe has entries not allowed by IEC 1131-3 Standard. EndParallel keyword must be followed by either "
       "an Operation or a Unit Procedure, or it must end the Unit Procedure"},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_FALSE(convert(list(c.items))) << c.message;
    // Comparing the whole list also demands that one fault gives one message.
    EXPECT_EQ(messages.messages(), std::vector<std::string>{c.message});
  }
}

TEST_F(RecipeListConverterTest, SequenceNumbersAreWrittenForACleanOperationListOnly) {
  ProjectFixture project;
  // Both sequence numbers start at 0, so a sum of 0 later shows that nothing was written.
  const std::string step = project.addStep(kStep,
                                           "INSERT INTO Operation (OperationID, UnitProcedureID, "
                                           "OperationSequenceNumber, UnitProcedureSequenceNumber) VALUES "
                                           "(100, 11, 0, 0), (101, 11, 0, 0), (102, 11, 0, 0);");
  project.connect();
  // The block has one branch, so the list is refused, and the numbers of its elements must not
  // reach the database either.
  ASSERT_FALSE(convert(list({"100", "Start Parallel", "Series", "101", "End Parallel", "102"})));
  EXPECT_EQ(queryLong(step, "SELECT SUM(OperationSequenceNumber) FROM Operation"), 0);

  // Unit procedures write nothing.
  ASSERT_TRUE(convert(list({"100", "101", "102"}, "Unit Procedure"), "Unit Procedure"));
  EXPECT_EQ(queryLong(step, "SELECT SUM(OperationSequenceNumber) FROM Operation"), 0);

  // 103 has no row: passed over.
  ASSERT_TRUE(convert(list({"100", "101", "102", "103"})));
  // Operation 102 is the third element and gets 3. The 2 expected for the unit procedure of 101 is
  // the number list() gives to all elements, not the position of 101.
  EXPECT_EQ(queryLong(step, "SELECT OperationSequenceNumber FROM Operation WHERE OperationID = 102"), 3);
  EXPECT_EQ(queryLong(step, "SELECT UnitProcedureSequenceNumber FROM Operation WHERE OperationID = 101"), 2);
  // The update for 103 adds no row, and the missing row does not make the conversion fail.
  EXPECT_EQ(queryLong(step, "SELECT COUNT(*) FROM Operation"), 3);
}

TEST_F(RecipeListConverterTest, ALabelIsNeverEmptyNorReused) {
  {
    // The override lasts until the end of the block, so the two sources do not overlap.
    GuidSourceOverride failing([](Guid&) { return false; });
    EXPECT_FALSE(convert(list({"100", "101"})));
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"Error creating Globally Unique ID"});
    EXPECT_TRUE(keep.empty());
  }
  {
    messages.clear();
    // A source that repeats itself gives one usable label. The first pair takes it, and the second
    // is refused with the same message as a failing source.
    GuidSourceOverride constant([](Guid& guid) {
      guid.data1 = 0xABCDEF01;
      return true;
    });
    EXPECT_FALSE(convert(list({"100", "101", "102"})));
    EXPECT_EQ(messages.messages(), std::vector<std::string>{"Error creating Globally Unique ID"});
    // A refusal does not undo what was already added: the first pair stays in the list, so a
    // caller must not use the lists after false as if they were unchanged.
    ASSERT_EQ(keep.size(), 1u);
    EXPECT_EQ(keep[0].label, "ABCDEF01");
    // Labels already in the lists count as used.
    EXPECT_FALSE(convert(list({"100"})));
    EXPECT_EQ(keep.size(), 1u);
  }
}

}  // namespace
}  // namespace bw::test
