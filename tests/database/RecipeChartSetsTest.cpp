/*
 * Runs the record sets behind the chart of a recipe step, its unit procedures, operations,
 * transitions and conditional links, against two step databases. The reading tests open a set by
 * step number and further keys, then walk it or look at the row it stands on. With the link
 * classes, collecting, deleting and renaming are single calls that open the table themselves and
 * answer with a bool. The tests of those edits therefore compare the links left in the file as one
 * text, such as 12>11 Starts-After.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/ConditionalLogicSets.h"
#include "database/DatabaseLocator.h"
#include "database/OperationTypeSets.h"
#include "database/RecipeChartSets.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/ProjectTableFixtures.h"

namespace bw::test {
namespace {

// Puts the three links back before each operation case of the rename test, since a rename leaves
// the table changed. In a row the current operation comes before the logic and the parameter
// operation after it, so link 1 reads 12>11 in the tests.
const char* const kOperationLinksSql =
    "DELETE FROM OperationConditionalLogicParameter;"
    "INSERT INTO OperationConditionalLogicParameter VALUES (1, 1, 12, 'Starts-After', 11, 5, 'min'),"
    " (2, 1, 21, 'Starts-After', 12, 0, 'min'), (3, 1, 21, 'Parallel-To', 11, NULL, NULL);";

class RecipeChartSetsTest : public ::testing::Test {
 protected:
  RecipeChartSetsTest() : fixture(kPlanAndProcessProjectSql) {
    stepPath = fixture.addStep(1, twoUnitProcedureStepSql(1));
    fixture.addStep(2, twoUnitProcedureStepSql(2) + "DELETE FROM OperationConditionalLogicParameter WHERE LinkID <> 3;");
    fixture.connect();
  }

  // Read from the file by its path, not through the set under test. The inner ORDER BY puts the
  // links in LinkID order, so a test can compare the whole text.
  std::string operationLinks() const {
    return queryText(stepPath,
                     "SELECT group_concat(CurrentOperationID || '>' || OperationParameterID || ' ' || ConditionalLogic, "
                     "', ') FROM (SELECT * FROM OperationConditionalLogicParameter ORDER BY LinkID)");
  }
  // group_concat over no rows gives NULL; coalesce turns it into an empty text for the case where
  // all links are gone.
  std::string unitProcedureLinksText() const {
    return queryText(stepPath,
                     "SELECT coalesce(group_concat(CurrentUnitProcedureID || '>' || UnitProcedureParameterID || ' ' || "
                     "ConditionalLogic, ', '), '') FROM (SELECT * FROM UnitProcedureConditionalLogicParameter "
                     "ORDER BY LinkID)");
  }

  ProjectFixture fixture;
  std::string stepPath;
  MessageCapture messages;
};

TEST_F(RecipeChartSetsTest, TheChartOfAStepReadsInItsOrder) {
  CUnitProcedureSet unitProcedures;
  ASSERT_TRUE(unitProcedures.OpenSet(1));
  std::vector<std::pair<long, std::string>> read;
  for (; !unitProcedures.IsEOF(); unitProcedures.MoveNext())
    read.emplace_back(unitProcedures.m_UnitProcedureID, unitProcedures.m_UnitProcedureName);
  EXPECT_EQ(read, (std::vector<std::pair<long, std::string>>{{1, "START"}, {2, "Reaction"}, {3, "Isolation"}}));
  unitProcedures.CloseSet();

  CSTARTUnitProcedure startUnitProcedure;
  ASSERT_TRUE(startUnitProcedure.OpenSet(1));
  EXPECT_EQ(startUnitProcedure.m_UnitProcedureID, 1);
  CSTARTOperation startOperation;
  ASSERT_TRUE(startOperation.OpenSet(1));
  EXPECT_EQ(startOperation.m_OperationID, 1);

  CUPTransition transitions;
  ASSERT_TRUE(transitions.OpenSet(1));
  std::vector<std::string> upTransitions;
  for (; !transitions.IsEOF(); transitions.MoveNext())
    upTransitions.push_back(transitions.m_UnitProcedureTransitionID + " " + std::to_string(transitions.m_FromUnitProcedureID) +
                            ">" + std::to_string(transitions.m_ToUnitProcedureID));
  EXPECT_EQ(upTransitions, (std::vector<std::string>{"T-UP-1 1>2", "T-UP-2 2>3"}));

  COperationSet operation;
  ASSERT_TRUE(operation.OpenSet(1, 12));
  EXPECT_EQ(operation.m_OperationTypeID, 32);
  EXPECT_EQ(operation.m_VantrelLabel, "React");
  EXPECT_EQ(operation.m_UserComments, "Watch the exotherm");
  EXPECT_EQ(operation.m_OperationSequenceNumber, 2);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeChartSetsTest, AnAbsentOperationAnswersTrueAtTheEnd) {
  COperationSet operation;
  // An operation that is not there is no failure: the open works and the set stands at its end, so
  // a caller must look at IsEOF before it reads a member. A step that does not exist answers
  // false, and without a message.
  EXPECT_TRUE(operation.OpenSet(1, 99));
  EXPECT_TRUE(operation.IsEOF());
  COperationSet elsewhere;
  EXPECT_FALSE(elsewhere.OpenSet(404, 11)) << "unknown step";
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeChartSetsTest, TheSequenceNumbersOfAnOperationCanBeWrittenBack) {
  COperationSet operation;
  ASSERT_TRUE(operation.OpenSet(1, 21));
  ASSERT_TRUE(guardDao([&] {
    operation.Edit();
    operation.m_UnitProcedureSequenceNumber = 7;
    operation.m_OperationSequenceNumber = 3;
    operation.Update();
  }));
  EXPECT_EQ(queryText(stepPath, "SELECT UnitProcedureSequenceNumber || '.' || OperationSequenceNumber FROM Operation "
                                "WHERE OperationID = 21"),
            "7.3");
}

TEST_F(RecipeChartSetsTest, AnOpenSetKeepsItsUnitProcedureUntilClosed) {
  const auto transitionsOf = [](COpTransition& set) {
    std::vector<std::string> ids;
    for (; !set.IsEOF(); set.MoveNext()) ids.push_back(set.m_OperationTransitionID);
    return ids;
  };
  COpTransition transitions;
  ASSERT_TRUE(transitions.OpenSet(1, 2));
  ASSERT_TRUE(transitions.OpenSet(1, 3)) << "open: true at once";
  transitions.MoveFirst();
  EXPECT_EQ(transitionsOf(transitions), (std::vector<std::string>{"T-OP-1", "T-OP-2"})) << "still unit procedure 2";
  transitions.CloseSet();
  ASSERT_TRUE(transitions.OpenSet(1, 3));
  EXPECT_EQ(transitionsOf(transitions), (std::vector<std::string>{"T-OP-3"}));
}

TEST_F(RecipeChartSetsTest, TheCalendarRowIsFoundByTheKeyPassed) {
  // The order of the keys covers a search away from the current row, a repeat of the key already
  // stood on, a miss, and a hit right after the miss. One set serves all five, so no lookup may
  // depend on where the one before left it.
  COperationSpecificEquipmentCalendarSet calendar;
  struct Case {
    long key;
    bool found;
    bool start;
    bool end;
  };
  // The first lookup opens the table; the later ones search the open set.
  const Case cases[] = {{9, true, false, true}, {4, true, true, false}, {4, true, true, false},
                        {7, false, false, false}, {9, true, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(calendar.OpenSet(c.key), c.found) << c.key;
    if (!c.found) continue;
    EXPECT_EQ(calendar.m_OperationID, c.key);
    EXPECT_EQ(calendar.m_StartDuringNonWorkingTime, c.start) << c.key;
    EXPECT_EQ(calendar.m_EndDuringNonWorkingTime, c.end) << c.key;
  }
  COperationSpecificEquipmentCalendarSet fresh;
  EXPECT_FALSE(fresh.OpenSet(7)) << "no row: the operation keeps its own settings";
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeChartSetsTest, CollectingFillsBothListsOfAnElement) {
  COperationConditionalLogicParameterSet links;
  // Operation 12 is the current one in link 12>11, which makes 11 its prerequisite, and the
  // parameter in 21>12, which makes 21 its dependent.
  EXPECT_TRUE(links.collectLinks(1, 12, "Starts-After"));
  EXPECT_EQ(links.getPrerequisiteIDs(), std::vector<long>{11});
  EXPECT_EQ(links.getDependentIDs(), std::vector<long>{21});
  EXPECT_FALSE(links.IsOpen()) << "closed after the walk";

  EXPECT_TRUE(links.collectLinks(1, 11, "Parallel-To"));
  EXPECT_TRUE(links.getPrerequisiteIDs().empty());
  EXPECT_EQ(links.getDependentIDs(), std::vector<long>{21});
  EXPECT_FALSE(links.collectLinks(1, 11, "starts-after")) << "the logic text compares exactly";
  EXPECT_TRUE(links.getDependentIDs().empty()) << "cleared first";

  CUnitProcedureConditionalLogicParameterSet unitProcedureLinks;
  EXPECT_TRUE(unitProcedureLinks.collectLinks(1, 2, "Starts-After"));
  EXPECT_EQ(unitProcedureLinks.getDependentIDs(), std::vector<long>{3});
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeChartSetsTest, LinksAreDeletedByTheirIdsAndLogic) {
  COperationConditionalLogicParameterSet links;
  // True says that nothing failed, not that a link was deleted, whereas collectLinks answers false
  // when it finds none. Operation 21 does have a link to 11, but under Parallel-To, so the logic
  // has to match along with both ids.
  EXPECT_TRUE(links.deleteLink(1, 21, 11, "Starts-After")) << "no such link: nothing changes";
  EXPECT_EQ(operationLinks(), "12>11 Starts-After, 21>12 Starts-After, 21>11 Parallel-To");
  EXPECT_TRUE(links.deleteLink(1, 21, 12, "Starts-After"));
  EXPECT_EQ(operationLinks(), "12>11 Starts-After, 21>11 Parallel-To");
  EXPECT_TRUE(links.deleteElementLinks(1, 21, "Parallel-To"));
  EXPECT_EQ(operationLinks(), "12>11 Starts-After");

  CUnitProcedureConditionalLogicParameterSet unitProcedureLinks;
  EXPECT_TRUE(unitProcedureLinks.deleteUnitProcedureLinks(1, 3));
  EXPECT_EQ(unitProcedureLinksText(), "");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeChartSetsTest, RenamingChangesTheFirstMatchingLink) {
  struct Case {
    long oldCurrent, oldParameter, newCurrent, newParameter;
    bool answer;
    std::string after;
  };
  // An old id of -1 is not compared, and a new id of -1 leaves that id as it is. In the first case
  // only 21>12 becomes 22>12, since 21>11 is Parallel-To and the search is for Starts-After. A
  // missing link still answers true; two new ids of -1 leave nothing to change and answer false.
  const Case operationCases[] = {
      {21, -1, 22, -1, true, "12>11 Starts-After, 22>12 Starts-After, 21>11 Parallel-To"},  // current id only
      {-1, 11, -1, 13, true, "12>13 Starts-After, 21>12 Starts-After, 21>11 Parallel-To"},  // parameter id only
      {21, 12, 23, 14, true, "12>11 Starts-After, 23>14 Starts-After, 21>11 Parallel-To"},  // both
      {21, 11, 23, 14, true, "12>11 Starts-After, 21>12 Starts-After, 21>11 Parallel-To"},  // no such link
      {21, 12, -1, -1, false, "12>11 Starts-After, 21>12 Starts-After, 21>11 Parallel-To"},
  };
  for (const Case& c : operationCases) {
    fixture.runSql(stepPath, kOperationLinksSql);
    COperationConditionalLogicParameterSet links;
    EXPECT_EQ(links.renameLink(1, c.oldCurrent, "Starts-After", c.oldParameter, c.newCurrent, c.newParameter),
              c.answer);
    EXPECT_EQ(operationLinks(), c.after) << c.oldCurrent << ">" << c.oldParameter;
  }

  CUnitProcedureConditionalLogicParameterSet unitProcedureLinks;
  EXPECT_TRUE(unitProcedureLinks.renameLink(1, 3, "Starts-After", 1, 4, -1)) << "all three must match";
  EXPECT_EQ(unitProcedureLinksText(), "3>2 Starts-After");
  // The link is 3>2, so this time it matches: the -1 keeps the current id at 3 and the parameter
  // turns from 2 to 5.
  EXPECT_TRUE(unitProcedureLinks.renameLink(1, 3, "Starts-After", 2, -1, 5));
  EXPECT_EQ(unitProcedureLinksText(), "3>5 Starts-After");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RecipeChartSetsTest, AnEditThatFailsHalfwayChangesNothing) {
  // Giving all links the same logic puts links 2 and 3 into one delete call, and the trigger makes
  // only link 3 fail.
  fixture.runSql(stepPath,
                 "UPDATE OperationConditionalLogicParameter SET ConditionalLogic = 'Starts-After';"
                 "CREATE TRIGGER KeepLink3 BEFORE DELETE ON OperationConditionalLogicParameter "
                 "WHEN old.LinkID = 3 BEGIN SELECT RAISE(ABORT, 'link 3 is locked'); END;");
  COperationConditionalLogicParameterSet links;
  // Links 2 and 3 both belong to operation 21: the first delete goes through, the second fails.
  EXPECT_FALSE(links.deleteElementLinks(1, 21, "Starts-After"));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("link 3 is locked"), std::string::npos) << messages.messages()[0];
  EXPECT_EQ(operationLinks(), "12>11 Starts-After, 21>12 Starts-After, 21>11 Starts-After") << "rolled back";
  EXPECT_FALSE(links.IsOpen());
  // A depth above 0 would mean that the failed edit left its transaction open on the step
  // database, and later writes there would then hang on it.
  EXPECT_EQ(getStepDB(1)->GetTransactionDepth(), 0);
}

TEST_F(RecipeChartSetsTest, ConditionalLogicFailuresAreMessagesNotExceptions) {
  COperationConditionalLogicParameterSet links;
  EXPECT_FALSE(links.deleteLink(404, 21, 12, "Starts-After"));
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"Can't open OperationConditionalLogicParameter Table!"});

  messages.clear();
  // The set is open when its table goes, so the second OpenSet fails in the query itself and not,
  // as above, because the step is unknown.
  ASSERT_TRUE(links.OpenSet(1));
  fixture.runSql(stepPath, "DROP TABLE OperationConditionalLogicParameter");
  bool answer = true;
  EXPECT_NO_THROW(answer = links.OpenSet(1)) << "the re-query is guarded";
  EXPECT_FALSE(answer);
  EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(RecipeChartSetsTest, ConditionalLogicFollowsTheStepAskedFor) {
  COperationConditionalLogicParameterSet links;
  ASSERT_TRUE(links.OpenSet(1));
  EXPECT_EQ(links.GetRecordCount(), 3);
  // No CloseSet in between: unlike the transitions, the links follow the step asked for and move
  // to the other step's database.
  ASSERT_TRUE(links.OpenSet(2));
  EXPECT_EQ(links.GetDatabase(), getStepDB(2));
  EXPECT_EQ(links.GetRecordCount(), 1);
  EXPECT_EQ(links.m_ConditionalLogic, "Parallel-To");
  // The field is named by the address of its member; the member's value alone could not tell a
  // NULL delay from a 0.
  EXPECT_TRUE(links.IsFieldNull(&links.m_Delay));
}

}  // namespace
}  // namespace bw::test
