/*
 * Tests the sets that read and write a step's own database, and those that read final equipment
 * contents from the project database. The fixture builds a project and a database for step 12,
 * then connects; a test opens a set by step id, walks or edits its rows, and often checks the
 * result by SQL on the file itself. The sets differ in what a second OpenSet does while they are
 * open, so several tests close a set before reusing it. Failures are checked as well: a missing
 * row, a missing database, and a write refused halfway through a transaction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/StepSet.h"
#include "database/StepTableSets.h"
#include "platform/dao/Database.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Converting -1 to unsigned long gives the largest value of the type. Opened under this id, the
// step and equipment sets do not filter by step.
constexpr unsigned long kAnyStep = static_cast<unsigned long>(-1);

// Rows of steps 12 and 13 share one database, so a query that forgot to filter by step would
// return too much. The field rows include two that the reaction query must leave out: the one of
// type 100094 and the one holding -999999999.
const char* const kStepSql = R"sql(
INSERT INTO Step (StepID, StepName, StepVersionName, BatchSize, II3Productfactor, StartDateTime)
VALUES (12, 'Hydrogenation', '2.0', 10.5, 0.25, '2026-03-01 06:30:00'), (13, 'Amidation', '1.0', 4, NULL, NULL);
INSERT INTO StepEquipment (StepID, EquipmentID, ClassName, VNTag, EquipmentType, Capacity, CapacityUOM)
VALUES (12, 101, 'Vessel - Reactor', 'R-101', 'Batch', 3, 'Cubic m'),
       (12, 501, 'Inventory Location', 'INV-501', 'Batch', 0, 'Cubic m'),
       (13, 201, 'Vessel - Reactor', 'R-201', 'Batch', 2, 'Cubic m');
INSERT INTO DesignSpecifications (StepID, Amount, AmountUOM, TimeHorizon, TimeHorizonUOM, FacilityID, Heuristic)
VALUES (12, 1000, 'kg', 30, 'day', 1, NULL);
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber)
VALUES (1, 40, 200040, 300001, 1), (2, 41, 200014, 300001, 1);
INSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue)
VALUES (1, 1, 0, 100057, NULL, 7, NULL, NULL), (2, 1, 0, 100094, NULL, 101, NULL, NULL),
       (3, 2, 0, 100057, NULL, 9, NULL, NULL), (4, 2, 1, 100057, NULL, -999999999, NULL, NULL);
)sql";

// Steps 13 and 14 share order 2, and step 15 belongs to another process. The contents of step 14
// are inserted before those of step 13, so a result in insertion order can be told from a sorted
// one.
const char* const kProjectSql = R"sql(
INSERT INTO Process (ProcessID, ProcessName) VALUES (1, 'API');
INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (1, 12, 1), (1, 13, 2), (1, 14, 2), (2, 15, 1);
INSERT INTO StepFinalEquipmentContents (StepID, EquipmentID, MaterialID, Amount)
VALUES (12, 101, 500, 1.5), (14, 101, 502, 3), (13, 101, 501, 2), (13, 201, 501, 4), (15, 101, 503, 9);
)sql";

class StepTablesTest : public ::testing::Test {
 protected:
  StepTablesTest() : fixture(kProjectSql) {
    // The path is kept so that tests can change or read the step's file by SQL, apart from the set
    // under test.
    stepPath = fixture.addStep(12, kStepSql);
    fixture.connect();
  }

  ProjectFixture fixture;
  std::string stepPath;
  MessageCapture messages;
};

TEST_F(StepTablesTest, TheStepRowIsFoundByIdAndFirstByName) {
  CStepSet step;
  ASSERT_TRUE(step.OpenSet(12));
  // The row is found by id: step 13 is in the same table and its name comes first in the alphabet.
  EXPECT_EQ(step.m_StepName, "Hydrogenation");
  EXPECT_DOUBLE_EQ(step.m_II3Productfactor, 0.25);
  EXPECT_EQ(step.m_StartDateTime.toText(), "2026-03-01 06:30:00");
  EXPECT_TRUE(step.OpenSet(13));  // open: true at once, still on step 12
  EXPECT_EQ(step.m_StepID, 12);
  // Needed before the next lookup: while open, the set would answer true and stay on step 12.
  step.CloseSet();

  // A step database found under -1 answers its first row by name.
  fixture.addStep(kAnyStep, kStepSql);
  ASSERT_TRUE(step.OpenSet(kAnyStep));
  // Hydrogenation was inserted first and has the lower id, so getting Amidation shows that the
  // rows are ordered by name.
  EXPECT_EQ(step.m_StepName, "Amidation");
  step.CloseSet();

  // A step the database does not hold: false, the set open at its end.
  fixture.runSql(stepPath, "DELETE FROM Step WHERE StepID = 12");
  EXPECT_FALSE(step.OpenSet(12));
  EXPECT_TRUE(step.IsOpen());
  EXPECT_TRUE(step.IsEOF());
  // The failed lookup left the set open at its end, so it is closed before another step is tried.
  step.CloseSet();
  // No database for the step: false and no message.
  EXPECT_FALSE(step.OpenSet(99));
  EXPECT_TRUE(messages.messages().empty());
}

// Gives the columns distinct values through one object and reads them back through another. The
// lists for writing and reading must name the members in the same order, because the expected
// values come from running counters and positions.
TEST_F(StepTablesTest, EveryColumnOfTheStepRowIsWrittenAndReadBack) {
  CStepSet step;
  ASSERT_TRUE(step.OpenSet(12));
  // Edit starts the change of the current row and Update writes it, so the members are assigned
  // between the two.
  step.Edit();
  // The thirteen ids get 101 to 113, so two swapped columns would show.
  long n = 1;
  for (long* v : {&step.m_KeyInputIntermediateID, &step.m_KeyOutputIntermediateID, &step.m_PlantID,
                  &step.m_InputIntermediate2ID, &step.m_InputIntermediate3ID, &step.m_OutputIntermediate2ID,
                  &step.m_OutputIntermediate3ID, &step.m_InputUOMSetID, &step.m_OutputUOMSetID,
                  &step.m_ActivityCoefficientModel, &step.m_KeyOperationID, &step.m_KeyVesselID, &step.m_KeyStreamID})
    *v = 100 + n++;
  // The twenty numbers run from 1.75 to 25.5 in steps of 1.25. All are multiples of 0.25, which a
  // double holds exactly.
  double x = 0.5;
  std::vector<double*> doubles = {&step.m_ProductFactor, &step.m_II2ProductFactor, &step.m_II3Productfactor,
                                  &step.m_OI2ProductFactor, &step.m_OI3Productfactor, &step.m_BatchSize,
                                  &step.m_OriginalBatchSize, &step.m_ReadDataTime, &step.m_SimulationTime,
                                  &step.m_PotentialBatchSize, &step.m_ScaleFactor, &step.m_AverageBatchTime,
                                  &step.m_AverageCycleTime, &step.m_CampaignTime, &step.m_ProductYield,
                                  &step.m_BatchSizeMW, &step.m_MinimumBatchSize, &step.m_MaxSizeUtilized,
                                  &step.m_BatchSizeUpdatedByScaleFactor, &step.m_PrevScaledBatchSize};
  for (double* v : doubles) *v = (x += 1.25);
  std::vector<std::string*> texts = {&step.m_StepVersionName, &step.m_Description, &step.m_VisioDocument,
                                     &step.m_ReactionText, &step.m_BatchSizeBase,
                                     &step.m_OperatingInstructionsTemplateName,
                                     &step.m_OperatingInstructionsTemplatePath, &step.m_MaxSizeUtilizedOperationName,
                                     &step.m_MaxSizeLimitingEquipmentName, &step.m_PotBatchSizeLimitingEquipmentName,
                                     &step.m_MinBatchSizeLimitingEquipmentName, &step.m_KeyOperationName,
                                     &step.m_KeyVesselName, &step.m_KeyStreamName};
  for (std::size_t i = 0; i < texts.size(); ++i) *texts[i] = "text " + std::to_string(i);
  // Comes after the loop, which gave this member "text 3". The long text shows that the column is
  // not cut short; the loop that reads the texts back skips it, and it is checked on its own.
  step.m_ReactionText = std::string(1000, 'r');
  step.m_CleaningFlag = step.m_ExcludeGasPhase = step.m_ExcludeGasPhaseFromKeyOutput = step.m_UndoPrevScalingDone = true;
  step.m_PrevScalingOption = 3;
  // Month, day, hour, minute and second all differ, so a mix-up of any two changes the text read
  // back.
  step.m_StartDateTime = dao::DateTime::fromParts(2026, 5, 4, 3, 2, 1);
  step.m_StepName = "Hydrogenation II";
  step.Update();
  step.CloseSet();

  // A new object has none of the assigned values, so what it shows comes from the database.
  CStepSet back;
  ASSERT_TRUE(back.OpenSet(12));
  EXPECT_EQ(back.m_StepName, "Hydrogenation II");
  // The counter starts again at 1 and steps once per member. The increment may stand inside the
  // check because EXPECT_EQ evaluates its arguments once.
  n = 1;
  for (const long* v : {&back.m_KeyInputIntermediateID, &back.m_KeyOutputIntermediateID, &back.m_PlantID,
                        &back.m_InputIntermediate2ID, &back.m_InputIntermediate3ID, &back.m_OutputIntermediate2ID,
                        &back.m_OutputIntermediate3ID, &back.m_InputUOMSetID, &back.m_OutputUOMSetID,
                        &back.m_ActivityCoefficientModel, &back.m_KeyOperationID, &back.m_KeyVesselID,
                        &back.m_KeyStreamID})
    EXPECT_EQ(*v, 100 + n++);
  x = 0.5;
  const std::vector<const double*> readDoubles = {
      &back.m_ProductFactor,      &back.m_II2ProductFactor,   &back.m_II3Productfactor, &back.m_OI2ProductFactor,
      &back.m_OI3Productfactor,   &back.m_BatchSize,          &back.m_OriginalBatchSize, &back.m_ReadDataTime,
      &back.m_SimulationTime,     &back.m_PotentialBatchSize, &back.m_ScaleFactor,      &back.m_AverageBatchTime,
      &back.m_AverageCycleTime,   &back.m_CampaignTime,       &back.m_ProductYield,     &back.m_BatchSizeMW,
      &back.m_MinimumBatchSize,   &back.m_MaxSizeUtilized,    &back.m_BatchSizeUpdatedByScaleFactor,
      &back.m_PrevScaledBatchSize};
  for (const double* v : readDoubles) EXPECT_DOUBLE_EQ(*v, x += 1.25);
  const std::vector<const std::string*> readTexts = {
      &back.m_StepVersionName, &back.m_Description, &back.m_VisioDocument, &back.m_ReactionText,
      &back.m_BatchSizeBase, &back.m_OperatingInstructionsTemplateName, &back.m_OperatingInstructionsTemplatePath,
      &back.m_MaxSizeUtilizedOperationName, &back.m_MaxSizeLimitingEquipmentName,
      &back.m_PotBatchSizeLimitingEquipmentName, &back.m_MinBatchSizeLimitingEquipmentName, &back.m_KeyOperationName,
      &back.m_KeyVesselName, &back.m_KeyStreamName};
  for (std::size_t i = 0; i < readTexts.size(); ++i)
    if (readTexts[i] != &back.m_ReactionText) {
      EXPECT_EQ(*readTexts[i], "text " + std::to_string(i));
    }
  EXPECT_EQ(back.m_ReactionText, std::string(1000, 'r'));
  EXPECT_TRUE(back.m_CleaningFlag && back.m_ExcludeGasPhase && back.m_ExcludeGasPhaseFromKeyOutput &&
              back.m_UndoPrevScalingDone);
  EXPECT_EQ(back.m_PrevScalingOption, 3);
  EXPECT_EQ(back.m_StartDateTime.toText(), "2026-05-04 03:02:01");
  // A guard for the lists above: 13 ids, 20 numbers, 14 texts, 4 flags, the scaling option, the
  // start time, the name and the StepID itself make 55. A new column in Step breaks this check
  // until the test is extended to cover it.
  EXPECT_EQ(queryLong(stepPath, "SELECT COUNT(*) FROM pragma_table_info('Step')"), 55);
}

TEST_F(StepTablesTest, TheStepsEquipmentByQueryOrTheWholeTable) {
  CStepEquipmentSet equipment;
  ASSERT_TRUE(equipment.OpenSet(12));
  std::vector<std::string> tags;
  for (; !equipment.IsEOF(); equipment.MoveNext()) tags.push_back(equipment.m_VNTag);
  // Only the two units of step 12, in the order they were inserted; sorted by tag, INV-501 would
  // come first.
  EXPECT_EQ(tags, (std::vector<std::string>{"R-101", "INV-501"}));
  equipment.CloseSet();
  fixture.addStep(kAnyStep, kStepSql);
  ASSERT_TRUE(equipment.OpenSet(kAnyStep));
  // Under kAnyStep the whole table is read, so the unit of step 13 is counted too.
  EXPECT_EQ(equipment.GetRecordCount(), 3);
}

// Replaces a step's equipment by deleting and adding inside one transaction, with a trigger that
// refuses the second add. The delete and the first add have succeeded by then, so only the
// rollback can bring the old rows back.
TEST_F(StepTablesTest, AFailedAddAfterTheDeleteKeepsTheOldRows) {
  fixture.runSql(stepPath, "CREATE TRIGGER Refuse BEFORE INSERT ON StepEquipment WHEN NEW.VNTag = 'BAD' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  dao::Database* database = getStepDB(12);
  ASSERT_NE(database, nullptr);
  CStepEquipmentSet equipment;
  ASSERT_TRUE(equipment.OpenSet(12));
  // Begun before the first delete, so that the deletes belong to what Rollback undoes.
  database->BeginTrans();
  const bool written = guardDao([&] {
    // Delete leaves the set on the removed row, and MoveNext steps to the next one.
    for (; !equipment.IsEOF(); equipment.MoveNext()) equipment.Delete();
    equipment.AddNew();
    equipment.m_StepID = 12;
    equipment.m_VNTag = "R-102";
    equipment.Update();
    equipment.AddNew();
    equipment.m_StepID = 12;
    equipment.m_VNTag = "BAD";
    equipment.Update();
  });
  EXPECT_FALSE(written);
  // ABORT in the trigger undoes only the refused insert and leaves the transaction open. Without
  // this call the deletes and R-102 would still be pending.
  database->Rollback();
  equipment.CloseSet();
  // The refused insert is reported once; guardDao turns the failure into false, so the test can go
  // on to the rollback.
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(queryText(stepPath, "SELECT group_concat(VNTag) FROM StepEquipment WHERE StepID = 12"), "R-101,INV-501");
}

TEST_F(StepTablesTest, ReactionRowsNameTheirDataSets) {
  CStepReactionSet reactions;
  ASSERT_TRUE(reactions.OpenSet(12));
  std::vector<long> sets, operations;
  for (; !reactions.IsEOF(); reactions.MoveNext()) {
    sets.push_back(reactions.m_LongValue);
    operations.push_back(reactions.m_OperationID);
  }
  // Of the four field rows only two qualify: 7 from operation 40 and 9 from operation 41. The
  // operation comes from the group that each field row belongs to.
  EXPECT_EQ(sets, (std::vector<long>{7, 9}));
  EXPECT_EQ(operations, (std::vector<long>{40, 41}));
  EXPECT_EQ(reactions.m_ReactID, -1);
  ASSERT_TRUE(reactions.OpenSet(12));  // again: re-queried
  EXPECT_EQ(reactions.GetRecordCount(), 2);
  // The set is still open on step 12, yet a step without a database answers false: this set does
  // not answer from its open state as CStepSet does.
  EXPECT_FALSE(reactions.OpenSet(99));
}

TEST_F(StepTablesTest, DesignSpecificationsOfTheStep) {
  CDesignSpecificationsSet design;
  ASSERT_TRUE(design.OpenSet(12));
  EXPECT_DOUBLE_EQ(design.m_Amount, 1000.0);
  EXPECT_EQ(design.m_TimeHorizonUOM, "day");
  EXPECT_EQ(design.m_FacilityID, 1);
  // The field is named by the address of its member. This tells a NULL in the database from an
  // empty text.
  EXPECT_TRUE(design.IsFieldNull(&design.m_Heuristic));
  design.CloseSet();
  design.CloseSet();  // closing a closed set does nothing
}

TEST_F(StepTablesTest, FinalContentsOfAProcessUnitLatestStepFirst) {
  CQryStepFinalEquipmentContentsSet left;
  ASSERT_TRUE(left.OpenSet(1, 101));
  std::vector<std::string> rows;
  for (; !left.IsEOF(); left.MoveNext())
    rows.push_back(std::to_string(left.m_StepID) + "/" + std::to_string(left.m_StepOrder) + "/" +
                   std::to_string(left.m_MaterialID));
  // Higher step order comes first, and steps of equal order follow by id, so 13 precedes 14. Step
  // 15 is left out by its process, and the row of unit 201 by its equipment.
  EXPECT_EQ(rows, (std::vector<std::string>{"13/2/501", "14/2/502", "12/1/500"}));

  CStepFinalEquipmentContentsSet all;
  ASSERT_TRUE(all.OpenSet());
  // Without arguments the set covers the whole table, including step 15 of the other process.
  EXPECT_EQ(all.GetRecordCount(), 5);
  ASSERT_TRUE(all.FindFirst(dao::Criterion{"[StepID]", dao::Compare::Equal, 14L}));
  all.Edit();
  all.m_Amount *= 2.0;
  all.Update();
  // Step 14 has a single row, whose amount of 3 is doubled to 6. SQLite writes a real number as
  // text with its decimal part, hence "6.0".
  EXPECT_EQ(queryText(fixture.projectPath(), "SELECT Amount FROM StepFinalEquipmentContents WHERE StepID = 14"), "6.0");
}

}  // namespace
}  // namespace bw::test
