/*
 * Tests three sets that read rows of the project database into members. The simulation options are
 * a shared singleton that re-queries when another run kind is asked for, the models library stays
 * on its first row while open, and the minimum batch size set looks up each new key in the open
 * set. The tests also fix what a caller gets without a matching row or without a database: cleared
 * members or an answer of false, and no message.
 */
#include <gtest/gtest.h>

#include "database/DatabaseLocator.h"
#include "database/MinimumBatchSizeOptionSet.h"
#include "database/ModelsLibrarySet.h"
#include "database/SimulationOptionSet.h"
#include "platform/dao/Database.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// The two run kinds differ in every switch but ResultsDatabase, so a value left over from the
// other row shows up. The two batch size rows are opposites for the same reason: operation 2 holds
// 0 and 1, operation 4 holds 1 and 0.
const char* const kProjectSql = R"sql(
INSERT INTO SimulationOption
  (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, MaxDesignIterations, AlgorithmOption,
   JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, UnderFlow, SimulationSummaryMessage,
   MaxCalculation, RangeTypeID, ResultsRounding)
VALUES
  (1, 'BATCH',   1, 1, 0, 10, 'Literal SFC', 1, 0, 1, 0, 1, 0, 3, 1),
  (1, 'SCALEUP', 0, 1, 1, 12, 'Other',       0, 1, 0, 1, 0, 1, 4, 0);
INSERT INTO ModelsLibrary (ModelTypeID, ModelName, Comments, ModelFormName) VALUES
  (61, 'Constant Rate', '', ''), (89, 'DR Kinetic Reactor', 'dynamic', 'FormKinetic');
INSERT INTO MinimumBatchSizeOptions (OperationID, CurrentCheckForMinimumBatchSize, DefaultCheckForMinimumBatchSize)
VALUES (2, 0, 1), (4, 1, 0);
)sql";

class SimulationOptionSetTest : public ::testing::Test {
 protected:
  // The fixture is built with the SQL first, then the message capture, and only then does the body
  // connect, so messages from connecting are captured too.
  SimulationOptionSetTest() : fixture(kProjectSql) { fixture.connect(); }
  // The singleton would otherwise stay open into the next test, on a project whose fixture is
  // gone.
  void TearDown() override { CSimulationOptionSet::Destroy(); }

  // The state of a set with no current row: switches off, text empty, number 0. It serves both for
  // a query that found nothing and for an object never opened.
  static void expectAllOff(const CSimulationOptionSet& set) {
    EXPECT_FALSE(set.m_AirEmission);
    EXPECT_FALSE(set.m_ResultsDatabase);
    EXPECT_FALSE(set.m_OverFlow);
    EXPECT_FALSE(set.m_JustInTimeSchedule);
    EXPECT_FALSE(set.m_StepFinalEquipmentContents);
    EXPECT_FALSE(set.m_FlashCalculation);
    EXPECT_FALSE(set.m_UnderFlow);
    EXPECT_FALSE(set.m_SimulationSummaryMessage);
    EXPECT_FALSE(set.m_MaxCalculation);
    EXPECT_FALSE(set.m_ResultsRounding);
    EXPECT_EQ(set.m_AlgorithmOption, "");
    EXPECT_EQ(set.m_MaxDesignIterations, 0);
  }

  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(SimulationOptionSetTest, AnotherRunKindReQueriesTheOpenSet) {
  CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  ASSERT_TRUE(options->OpenSet("BATCH"));
  EXPECT_TRUE(options->m_AirEmission);
  EXPECT_TRUE(options->m_JustInTimeSchedule);
  EXPECT_EQ(options->m_AlgorithmOption, "Literal SFC");
  EXPECT_EQ(options->m_MaxDesignIterations, 10);
  options->CloseSet();
  // CloseSet leaves this set open. That is what lets the next OpenSet run its query again with a
  // new run kind.
  EXPECT_TRUE(options->IsOpen());

  // Taken after the first open, so the statement prepared for BATCH is already counted. An
  // unchanged count after the second OpenSet shows that the same statement was used again.
  const long prepared = getProjectDB()->GetPrepareCount();
  ASSERT_TRUE(options->OpenSet("SCALEUP"));
  EXPECT_EQ(getProjectDB()->GetPrepareCount(), prepared) << "re-queried, not reopened";
  EXPECT_EQ(options->m_OptionType, "SCALEUP");
  EXPECT_FALSE(options->m_AirEmission);
  EXPECT_TRUE(options->m_OverFlow);
  EXPECT_TRUE(options->m_UnderFlow);
  EXPECT_EQ(options->m_RangeTypeID, 4);
  EXPECT_EQ(options->m_MaxDesignIterations, 12);
}

TEST_F(SimulationOptionSetTest, ARunKindWithoutARowReadsEverySwitchOff) {
  CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  ASSERT_TRUE(options->OpenSet("BATCH"));
  // BATCH was read first, so its switches are on and must be cleared by the empty result. OpenSet
  // still answers true here; a caller learns that the row is missing from IsEOF.
  ASSERT_TRUE(options->OpenSet("DESIGN"));
  EXPECT_TRUE(options->IsEOF());
  expectAllOff(*options);
  // Texts compare exactly.
  ASSERT_TRUE(options->OpenSet("batch"));
  // The table holds a BATCH row, so a comparison that ignored case would find it and not be at the
  // end.
  EXPECT_TRUE(options->IsEOF());
}

TEST_F(SimulationOptionSetTest, AfterDestroyAnUnopenedObjectReadsAllOffThenOpens) {
  ASSERT_TRUE(CSimulationOptionSet::Instance()->OpenSet("BATCH"));
  CSimulationOptionSet::Destroy();
  // Instance() makes a fresh object after Destroy. Its members must read as off before any query
  // has run, even though the destroyed object had read BATCH.
  CSimulationOptionSet* options = CSimulationOptionSet::Instance();
  EXPECT_FALSE(options->IsOpen());
  expectAllOff(*options);
  ASSERT_TRUE(options->OpenSet("BATCH"));
  EXPECT_TRUE(options->m_FlashCalculation);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SimulationOptionSetTest, ModelsLibraryFindsTheModelTypeOrAnswersZero) {
  {
    CModelsLibrarySet models;
    ASSERT_TRUE(models.OpenSet(89));
    EXPECT_EQ(models.m_ModelName, "DR Kinetic Reactor");
    EXPECT_EQ(models.m_ModelFormName, "FormKinetic");
    // Open: answers at once without moving; a new lookup takes a new object.
    EXPECT_TRUE(models.OpenSet(61));
    EXPECT_EQ(models.m_ModelName, "DR Kinetic Reactor");
  }
  CModelsLibrarySet absent;
  // A model type without a row answers false, where the simulation options answer true with an
  // empty set.
  EXPECT_FALSE(absent.OpenSet(12));
  EXPECT_EQ(absent.m_ModelName, "");
  absent.CloseSet();
  // After CloseSet this set is no longer open, unlike the simulation options above.
  EXPECT_FALSE(absent.IsOpen());
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SimulationOptionSetTest, MinimumBatchSizeOptionsByOperationType) {
  CMinimumBatchSizeOptionSet check;
  ASSERT_TRUE(check.OpenSet(4));
  EXPECT_TRUE(check.m_CurrentCheckForMinimumBatchSize);
  EXPECT_FALSE(check.m_DefaultCheckForMinimumBatchSize);
  // Open already: finds the next key in the same set.
  ASSERT_TRUE(check.OpenSet(2));
  EXPECT_FALSE(check.m_CurrentCheckForMinimumBatchSize);
  EXPECT_TRUE(check.m_DefaultCheckForMinimumBatchSize);
  EXPECT_FALSE(check.OpenSet(7));
  // A failed lookup still leaves the key asked for in the set, not the 2 of the last row found.
  EXPECT_EQ(check.getKey(), 7);
  EXPECT_FALSE(check.m_CurrentCheckForMinimumBatchSize);
  EXPECT_TRUE(messages.messages().empty());
}

TEST(SimulationOptionSetWithoutProject, OpensAnswerZeroWithoutADatabase) {
  MessageCapture messages;
  // This test uses no fixture, so no project is connected, and each OpenSet must answer false.
  EXPECT_FALSE(CSimulationOptionSet::Instance()->OpenSet("BATCH"));
  // No TearDown runs for this test, so the singleton made by Instance() is destroyed by hand.
  CSimulationOptionSet::Destroy();
  CModelsLibrarySet models;
  EXPECT_FALSE(models.OpenSet(61));
  CMinimumBatchSizeOptionSet check;
  EXPECT_FALSE(check.OpenSet(4));
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
