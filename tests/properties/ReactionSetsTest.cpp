/*
 * Checks the table sets that read reactions, their coefficients and the data sets from the
 * materials database, and the entry object that holds one reaction for text output. A set is
 * opened for an ID, walked to IsEOF and normalised row by row when internal units are wanted. The
 * sets share one kept connection to the materials file, so the tests also follow how long it
 * lives: over closed sets, until the file is replaced or the connection released.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "properties/MaterialsConnection.h"
#include "properties/ReactionSets.h"
#include "properties/ReactionTextEntry.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {
namespace {

class ReactionSetsTest : public ::testing::Test {
 protected:
  ReactionSetsTest() {
    // The rows are written to the file before the connection is made, so the sets find them from
    // their first read.
    fixture.runSql(fixture.databasePath(dblayout::kMaterialsDatabase), kReactionDataSetSql);
    fixture.connect();
  }
  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(ReactionSetsTest, AReactionRowReadsNormalisedAndInInternalUnits) {
  CReactionTableSet reactions;
  ASSERT_TRUE(reactions.OpenSet(2));
  EXPECT_EQ(reactions.GetOwnFilePath(), getMaterialsDBPath());
  std::vector<long> ids;
  for (; !reactions.IsEOF(); reactions.MoveNext()) {
    // Works on the current row only and has to be called again after each MoveNext; a row not
    // normalised still holds its stored numbers and units.
    reactions.normalizeCurrentRow();
    ids.push_back(reactions.m_ReactionID);
    if (reactions.m_ReactionID == 21) {
      // One kcal is 4186.8 J, so -5 kcal/kmole becomes -20934 J/kmol.
      EXPECT_DOUBLE_EQ(reactions.m_HeatOfReaction, -5 * 4186.8) << "kcal/kmole to J/kmol";
      EXPECT_DOUBLE_EQ(reactions.m_Conversion, 80);
      EXPECT_EQ(reactions.m_KeyComponentID, kReactantA);
    } else {
      // Reaction 20 has nothing given here: missing numbers read as 1e35, but a missing key
      // component as 0.
      EXPECT_DOUBLE_EQ(reactions.m_HeatOfReaction, 1e35);
      EXPECT_DOUBLE_EQ(reactions.m_Conversion, 1e35);
      EXPECT_EQ(reactions.m_KeyComponentID, 0);
    }
    EXPECT_DOUBLE_EQ(reactions.m_ReferenceTemperature, 1e35);
    EXPECT_DOUBLE_EQ(reactions.m_ActivationEnergy, 1e35);
    EXPECT_DOUBLE_EQ(reactions.m_DrivingForceCoeffDTerm2, 1e35);
    EXPECT_EQ(reactions.m_ConcentrationBasis, "Molarity");
    EXPECT_EQ(reactions.m_NumberOfAdsorptionTerms, 0);
  }
  EXPECT_EQ(ids, (std::vector<long>{21, 20})) << "in sequence order";

  // The same object is opened again without a CloseSet in between; it must not go on showing the
  // rows of data set 2.
  ASSERT_TRUE(reactions.OpenSet(1)) << "an open set re-queries for the new data set";
  EXPECT_DOUBLE_EQ(reactions.m_HeatOfReaction, 1000) << "as stored until normalised";
  EXPECT_EQ(reactions.m_HeatOfReactionUOM, "kJ/kmol");
  EXPECT_DOUBLE_EQ(reactions.m_ReferenceTemperature, 25);
  EXPECT_EQ(reactions.m_ReferenceTemperatureUOM, "C");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ReactionSetsTest, CoefficientRowsAndDataSetsRead) {
  CRxnCoeffTableSet coefficients;
  ASSERT_TRUE(coefficients.OpenSet(10));
  std::vector<double> read;
  for (; !coefficients.IsEOF(); coefficients.MoveNext()) {
    coefficients.normalizeCurrentRow();
    read.push_back(coefficients.m_Coefficient);
    if (coefficients.m_CoefficientID == 103) {
      EXPECT_DOUBLE_EQ(coefficients.m_KineticExponent, 1e35);
    }
  }
  // The row with coefficient 0 is read like the others. Leaving it out is up to the code that uses
  // the set.
  EXPECT_EQ(read, (std::vector<double>{-1, 0, 1}));
  ASSERT_TRUE(coefficients.OpenSet(20));
  // The phase comes as stored, digit and capitals included.
  EXPECT_EQ(coefficients.m_Phase, "LIQUID2");
  coefficients.CloseSet();
  EXPECT_EQ(coefficients.GetDatabase(), nullptr);

  CReactionDataSetTableSet sets;
  ASSERT_TRUE(sets.OpenSet());
  ASSERT_TRUE(sets.FindFirst(dao::Criterion{"[ReactionDataSetID]", dao::Compare::Equal, 2L}));
  EXPECT_EQ(sets.m_ReactionType, "Power Law");
  // Changes the file while the set is still open. Only a new query in OpenSet can show the new
  // type.
  fixture.runSql(getMaterialsDBPath(), "UPDATE ReactionDataSetTable SET ReactionType = 'LHHW' WHERE ReactionDataSetID = 2");
  ASSERT_TRUE(sets.OpenSet()) << "always read afresh";
  ASSERT_TRUE(sets.FindFirst(dao::Criterion{"[ReactionDataSetID]", dao::Compare::Equal, 2L}));
  EXPECT_EQ(sets.m_ReactionType, "LHHW");
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ReactionSetsTest, AMissingMaterialsDatabaseIsOneMessageAndZero) {
  CDBConnectionMngr::Instance()->SetDatabaseDirPath(fixture.projectDir());  // no materials.db there
  CReactionTableSet reactions;
  EXPECT_FALSE(reactions.OpenSet(1));
  ASSERT_EQ(messages.messages().size(), 1u);
  // The message names the query that failed, so it tells which read went wrong.
  EXPECT_NE(messages.messages()[0].find("[QryReactionForReactionDataSetID]"), std::string::npos)
      << messages.messages()[0];
}

TEST_F(ReactionSetsTest, SetReadsShareOneKeptConnectionUntilTheFileIsReplacedOrReleased) {
  const std::string path = getMaterialsDBPath();
  CReactionTableSet first;
  ASSERT_TRUE(first.OpenSet(2));
  dao::Database* connection = first.GetDatabase();
  // The coefficient set belongs to the reaction set. The pointer stays the same from call to call,
  // so opening reaction 21 below replaces the rows of reaction 20 for whoever still uses it.
  CRxnCoeffTableSet* coefficients = first.openCoefficients(20);
  ASSERT_NE(coefficients, nullptr);
  EXPECT_EQ(coefficients->GetDatabase(), connection) << "read on the set's connection";
  std::vector<double> read;
  for (; !coefficients->IsEOF(); coefficients->MoveNext()) read.push_back(coefficients->m_Coefficient);
  EXPECT_EQ(read, (std::vector<double>{-2, 1}));
  ASSERT_EQ(first.openCoefficients(21), coefficients) << "one coefficient set for the whole read";
  EXPECT_EQ(coefficients->m_CoefficientID, 211);
  first.CloseSet();
  // Closing the reaction set closes its coefficient set too, and it cannot be opened again through
  // a closed set.
  EXPECT_FALSE(coefficients->IsOpen());
  EXPECT_EQ(first.openCoefficients(20), nullptr) << "the set is closed";

  // The next read finds the connection still open.
  const std::weak_ptr<dao::Database> kept = keepMaterialsDatabase(path);
  EXPECT_EQ(kept.lock().get(), connection);
  CReactionTableSet second;
  ASSERT_TRUE(second.OpenSet(1));
  EXPECT_EQ(second.GetDatabase(), connection);
  second.CloseSet();

  // A file put in place of the old one is read afresh.
  const std::string replacement =
      makeDatabase(fixture.databaseDir() + "replacement.db", "materials",
                   "INSERT INTO ReactionDataSetTable VALUES (2, 'Other', 'Shortcut');"
                   "INSERT INTO ReactionTable (ReactionID, ReactionDataSetID, SequenceNumber) VALUES (70, 2, 1);");
  // The path stays the same and only the file behind it changes, so the path alone is not enough
  // to decide whether the kept connection still fits.
  std::filesystem::rename(replacement, path);
  CReactionTableSet third;
  ASSERT_TRUE(third.OpenSet(2));
  // The old file has two reactions in data set 2, 21 and 20; the new one has only reaction 70.
  EXPECT_EQ(third.GetRecordCount(), 1);
  EXPECT_EQ(third.m_ReactionID, 70);
  third.CloseSet();
  EXPECT_TRUE(kept.expired()) << "the old file's connection is let go";

  // The run's end lets the kept connection go.
  const std::weak_ptr<dao::Database> current = keepMaterialsDatabase(path);
  EXPECT_FALSE(current.expired());
  // No set is open at this point, so the kept reference is the last one and giving it up closes
  // the connection.
  releaseKeptMaterialsDatabase();
  EXPECT_TRUE(current.expired());
  EXPECT_TRUE(messages.messages().empty());
}

// Only liquid1 and liquid2, in whatever case, become Liquid. Other texts keep their spelling, so a
// plain "liquid" stays in small letters and an empty phase stays empty.
TEST(ReactionTextEntryTest, LiquidPhasesAreStoredAsLiquid) {
  ReactionTextEntry entry;
  EXPECT_EQ(entry.getComponentCount(), 0);
  EXPECT_EQ(entry.getConversion(), 0);
  EXPECT_EQ(entry.getKeyComponentID(), 0);
  const struct {
    const char* phase;
    const char* stored;
  } cases[] = {{"liquid1", "Liquid"}, {"LIQUID2", "Liquid"}, {"Liquid1", "Liquid"}, {"gas", "gas"},
               {"Solid", "Solid"}, {"liquid", "liquid"}, {"", ""}};
  // All seven components have the ID 7. They are added one by one and not merged, so the index is
  // what tells them apart.
  for (const auto& c : cases) entry.addComponent(7, c.phase, -1);
  ASSERT_EQ(entry.getComponentCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(entry.getPhaseText(i), cases[i].stored) << cases[i].phase;

  entry.setHeatOfReaction(-120.5, "kJ/kmol");
  entry.setConversion(95);
  entry.setKeyComponentID(7);
  // Taken after all values are set; the copy has to carry the heat, its unit and the component
  // list.
  const ReactionTextEntry copy = entry;
  EXPECT_EQ(copy.getHeatOfReactionUnit(), "kJ/kmol");
  EXPECT_DOUBLE_EQ(copy.getHeatOfReaction(), -120.5);
  EXPECT_EQ(copy.getComponentID(6), 7);

  MessageCapture messages;
  // Seven components have the indexes 0 to 6, so 7 is the first one outside. The answer is 0 and
  // one message, not an exception.
  EXPECT_DOUBLE_EQ(copy.getCoefficient(7), 0);
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"Attempted to access array member out-of-bounds"});
}

}  // namespace
}  // namespace bw::test
