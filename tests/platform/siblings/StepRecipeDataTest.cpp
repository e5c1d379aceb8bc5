// Parallel blocks read from text-recipe lines; the text-recipe lines and activity
// coefficients read from a step database.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "platform/dao/Transaction.h"
#include "platform/siblings/InterfaceActivityCoefficientData.h"
#include "platform/siblings/SharedParallelBlockStructure.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

// Lines written as "Series", "Start Parallel:9", "End Parallel", an operation id ("42"), or
// with a leading "-" for a hidden line.
Array<CDataExchangeTextRecipe> recipe(const std::vector<std::string>& lines) {
  Array<CDataExchangeTextRecipe> rows;
  for (std::string line : lines) {
    // The dash is stripped before the digit test, so "-2" becomes the hidden operation 2 and not a
    // negative id.
    const bool hidden = !line.empty() && line[0] == '-';
    if (hidden) line.erase(0, 1);
    // One leading digit is enough to make the line an operation; its number becomes the id and its
    // type is always "Operation".
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
      rows.add(CDataExchangeTextRecipe(std::stol(line), "Operation", "", 0, hidden));
      continue;
    }
    // In "Start Parallel:50" the colon is at index 14, so the type is the first 14 characters and
    // the id is 50. Without a colon, substr(0, npos) keeps the whole line and the id is 0.
    const size_t colon = line.find(':');
    const long id = colon == std::string::npos ? 0 : std::stol(line.substr(colon + 1));
    rows.add(CDataExchangeTextRecipe(id, line.substr(0, colon), "", 0, hidden));
  }
  return rows;
}

// Copies into a std::vector so that a whole list can be compared, in order, with an expected
// literal.
std::vector<long> idsOf(const Array<long>& ids) { return {ids.begin(), ids.end()}; }

TEST(ParallelBlockStructureTest, NestedBlocksAnswerForTheInnermostBlock) {
  CSharedParallelBlockStructure blocks(-1);
  // Block 50 has two series: operations 2 and 3, then the nested block 60. Block 60 again has two:
  // operation 4, then 5 and 6. Operations 1 and 7 stand outside both blocks.
  blocks.buildFromRows(7, recipe({"1", "Start Parallel:50", "Series", "2", "3", "Series", "Start Parallel:60", "Series",
                                  "4", "Series", "5", "6", "End Parallel", "End Parallel", "7"}));
  ASSERT_EQ(blocks.getBlockCount(), 2);
  Array<long> firsts;
  // Operations 2 and 5 part ways in block 50, so the answer holds the first operation of each of
  // its series. The second series opens with block 60, whose first operation is 4, which gives {2,
  // 4} and not {2, 5}.
  ASSERT_TRUE(blocks.areTwoOperationsInParallel(2, 5, firsts));
  EXPECT_EQ(idsOf(firsts), (std::vector<long>{2, 4}));
  // Operations 4 and 6 part ways only in the inner block, whose series begin with 4 and 5. The
  // same array is passed again, and the earlier pair must not remain in it.
  ASSERT_TRUE(blocks.areTwoOperationsInParallel(4, 6, firsts));
  EXPECT_EQ(idsOf(firsts), (std::vector<long>{4, 5}));
  // Sharing a series, as 2 and 3 do, is not parallel, and neither is standing outside every block,
  // as 1 and 7 do.
  EXPECT_FALSE(blocks.areTwoOperationsInParallel(2, 3, firsts));
  EXPECT_FALSE(blocks.areTwoOperationsInParallel(1, 7, firsts));

  long id = 0;
  // Operation 6 lies inside both blocks and gets the inner id, 60, while 3 lies only in block 50.
  // The step must match as well: the rows were built for step 7, so step 8 has no answer.
  EXPECT_TRUE(blocks.getParallelBlockID(7, 6, id));
  EXPECT_EQ(id, 60);
  EXPECT_TRUE(blocks.getParallelBlockID(7, 3, id));
  EXPECT_EQ(id, 50);
  EXPECT_FALSE(blocks.getParallelBlockID(8, 3, id));

  // The previous operation is looked up within one series; 0 means that the operation begins its
  // series, as 2 does.
  EXPECT_EQ(blocks.getPrevOpIDInSeries(3), 2);
  EXPECT_EQ(blocks.getPrevOpIDInSeries(6), 5);
  EXPECT_EQ(blocks.getPrevOpIDInSeries(2), 0);
  EXPECT_TRUE(blocks.isFirstOperationInFirstSeries(2));
  // Operation 4 sits in the second series of block 50 but begins the first series of block 60, so
  // the answer follows the inner block.
  EXPECT_TRUE(blocks.isFirstOperationInFirstSeries(4));
  EXPECT_TRUE(blocks.isFirstOpInNonFirstSeries(5));
  EXPECT_TRUE(blocks.isNonFirstOpInSeries(3));
  EXPECT_FALSE(blocks.isNonFirstOpInSeries(5));
  EXPECT_FALSE(blocks.isOperationInParallelBlock(7));

  Array<long> set;
  // The set takes in nested blocks: operation 3 belongs to block 50, and the operations of block
  // 60 are listed with its own.
  ASSERT_TRUE(blocks.getParallelOperationSet(3, set));
  EXPECT_EQ(idsOf(set), (std::vector<long>{2, 3, 4, 5, 6}));
  Array<Array<long>> branches;
  // Operation 5 selects the inner block, which has one branch for each series: {4} and {5, 6}.
  ASSERT_TRUE(blocks.getParallelBlock(5, branches));
  ASSERT_EQ(branches.getCount(), 2);
  EXPECT_EQ(idsOf(branches[1]), (std::vector<long>{5, 6}));
}

TEST(ParallelBlockStructureTest, HiddenUnbalancedAndAlternativeLinesMakeNoBlock) {
  // Each case also asks about operation 2, which must never count as parallel. In the last case
  // the block itself is built, but its hidden operation 2 is left out.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    int blocks;
  } cases[] = {
      {"hidden start", {"-Start Parallel", "Series", "2", "Series", "3", "End Parallel"}, 0},
      {"never closed", {"Start Parallel", "Series", "2", "Series", "3"}, 0},
      {"end without start", {"2", "End Parallel", "3"}, 0},
      {"alternative branches", {"Start Or", "Series", "2", "Series", "3", "End Or"}, 0},
      {"hidden operation", {"Start Parallel", "Series", "-2", "Series", "3", "End Parallel"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CSharedParallelBlockStructure blocks(-1);
    blocks.buildFromRows(7, recipe(c.lines));
    EXPECT_EQ(blocks.getBlockCount(), c.blocks);
    EXPECT_FALSE(blocks.isOperationInParallelBlock(2));
  }
}

TEST(TextRecipeRowsTest, RowsComeInRecipeOrderAndFilterByTypeAndUnitProcedure) {
  test::ProjectFixture fixture;
  // Rows are inserted out of sequence, one type is in lower case, and one row belongs to step 8
  // although it is stored in the database of step 7. Ordering, type matching and the step filter
  // are each put to work by this.
  fixture.addStep(7, R"sql(
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber, Hidden) VALUES
  (7, 3, 102, 'Operation', 'Heat', 1, 1, 2, 1),
  (7, 1, 11, 'Unit Procedure', 'UP1', 0, 1, 0, 0),
  (7, 2, 101, 'operation', 'Charge', 1, 1, 1, 0),
  (7, 4, 12, 'Unit Procedure', 'UP2', 0, 2, 0, 0),
  (8, 1, 201, 'Operation', 'Other step', 1, 1, 1, 0);
)sql");
  fixture.connect();
  Array<CDataExchangeTextRecipe> rows;
  // Here -1 and "all" leave the unit procedure and the type unrestricted, so all four rows of step
  // 7 arrive by sequence number: 11, 101, 102, 12.
  ASSERT_TRUE(CSharedTextRecipeFunctions::readTextRecipeData(7, -1, "all", rows));
  ASSERT_EQ(rows.getCount(), 4);
  EXPECT_EQ(rows[0].getID(), 11);
  EXPECT_EQ(rows[1].getLabel(), "Charge");
  EXPECT_EQ(rows[1].getOPNumber(), 1);
  EXPECT_TRUE(rows[2].isHidden());
  EXPECT_EQ(rows[2].getIndent(), 1);
  EXPECT_EQ(rows[3].getRecipeSequenceNumber(), 4);

  // A unit procedure of 0 does not restrict either, since both operations have UPNumber 1. The row
  // stored as 'operation' matches too, and the two rows replace the earlier four.
  ASSERT_TRUE(CSharedTextRecipeFunctions::readTextRecipeData(7, 0, "Operation", rows));
  EXPECT_EQ(rows.getCount(), 2);
  ASSERT_TRUE(CSharedTextRecipeFunctions::readTextRecipeData(7, 2, "ALL", rows));
  ASSERT_EQ(rows.getCount(), 1);
  EXPECT_EQ(rows[0].getID(), 12);

  // Operation 102 is on the recipe but hidden, and 201 belongs to another step, so neither is
  // available.
  EXPECT_TRUE(CSharedTextRecipeFunctions::isOperationAvailableOnTextRecipe(7, 101));
  EXPECT_FALSE(CSharedTextRecipeFunctions::isOperationAvailableOnTextRecipe(7, 102));
  EXPECT_FALSE(CSharedTextRecipeFunctions::isOperationAvailableOnTextRecipe(7, 201));
  // No step 99 was added; the failed read must also empty the array so that no rows of an earlier
  // step survive.
  EXPECT_FALSE(CSharedTextRecipeFunctions::readTextRecipeData(99, -1, "all", rows));
  EXPECT_EQ(rows.getCount(), 0);
}

// Breakpoints and descriptions answer the same whether each row is read on its own or the
// step's reads are held (when the rows of a kind are read at once), and a write to the step's
// database while they are held is seen by the next answer.
TEST(TextRecipeRowsTest, BreakpointsAndDescriptionsWithAndWithoutHeldReads) {
  test::ProjectFixture fixture;
  fixture.addStep(7, R"sql(
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES
  (7, 101, 'Operation', 1, '1.1.', 'Charge'), (7, 102, 'OPERATION', 0, NULL, 'Heat'),
  (7, 11, 'Unit Procedure', 1, 'UP1', NULL), (8, 103, 'Operation', 1, 'Other', 'step');
)sql");
  fixture.connect();
  const auto answers = [] {
    std::string text;
    for (long id : {101L, 102L, 103L, 11L}) {
      // The dashes would show up in the text if a successful read left an argument untouched; a
      // NULL description must come back as an empty string instead.
      std::string first = "-", second = "-";
      const bool described = CSharedTextRecipeFunctions::readDescription(7, id, "operation", first, second);
      text += std::to_string(id) + ":" + (CSharedTextRecipeFunctions::isBreakpoint(7, id, "Operation") ? "B" : "") +
              (described ? "[" + first + "|" + second + "] " : "none ");
    }
    return text + (CSharedTextRecipeFunctions::isBreakpoint(7, 11, "UNIT PROCEDURE") ? "UP" : "");
  };
  // Operation 103 belongs to step 8, and 11 is a unit procedure, so neither is found when asked
  // for as an operation. The trailing "UP" comes from asking for 11 under its own kind, in other
  // letter case.
  const std::string expected = "101:B[1.1.|Charge] 102:[|Heat] 103:none 11:none UP";
  EXPECT_EQ(answers(), expected);
  {
    dao::Database* step = getStepDB(7);
    ASSERT_NE(step, nullptr);
    // The reads stay held until this object leaves the block, so both the answers and the write
    // below happen inside its scope.
    const dao::ReadTransaction held(step);
    ASSERT_TRUE(step->HoldsReads());
    EXPECT_EQ(answers(), expected);
    step->Execute("UPDATE TextRecipe SET Breakpoint = 0, SecondDescription = 'Fill' WHERE ID = 101");
    EXPECT_EQ(answers(), "101:[1.1.|Fill] 102:[|Heat] 103:none 11:none UP");
  }
  EXPECT_EQ(answers(), "101:[1.1.|Fill] 102:[|Heat] 103:none 11:none UP");
}

TEST(ActivityCoefficientDataTest, TheStepsCoefficientsComeInMaterialOrder) {
  test::ProjectFixture fixture;
  fixture.addStep(7, "INSERT INTO ActivityCoefficient (StepID, MaterialID, ActivityCoefficient) VALUES "
                     "(7, 41, 0.8), (7, 40, 1.5), (8, 40, 9);");
  fixture.connect();
  Array<CDataExchangeActivityCoefficients> coefficients;
  // A leftover entry shows that the call replaces the contents: two coefficients are expected
  // afterwards, not three.
  coefficients.add({1, 1});
  ASSERT_TRUE(CInterfaceActivityCoefficientData().getActivityCoefficients(7, coefficients));
  ASSERT_EQ(coefficients.getCount(), 2);
  EXPECT_EQ(coefficients[0].getMaterialID(), 40);
  EXPECT_DOUBLE_EQ(coefficients[0].getActivityCoefficient(), 1.5);
  EXPECT_DOUBLE_EQ(coefficients[1].getActivityCoefficient(), 0.8);
  EXPECT_FALSE(CInterfaceActivityCoefficientData().getActivityCoefficients(99, coefficients));
  EXPECT_EQ(coefficients.getCount(), 0);
}

}  // namespace
}  // namespace bw
