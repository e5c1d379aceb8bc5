/*
 * Checks how a material's composition is written to a results database as rows for phases,
 * components and size classes, filed under an owner type and number. Tests write through an open
 * connection and then read the file back by its path, so what they compare is what reached the
 * database. Writing an owner again has to replace its rows in the three tables and leave other
 * owners alone, also inside a larger transaction and after a failed write. Where a test opens a
 * transaction, it commits before reading back.
 */
#include <gtest/gtest.h>

#include "platform/dao/Database.h"
#include "platform/material/Material.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

// A results database in a temporary folder, open for writing.
class CompositionResultsTest : public ::testing::Test {
 protected:
  CompositionResultsTest() { results.Open(path); }

  test::ComponentLibrary library{true};
  test::TempDir dir;
  // Members are built in the order declared: the path needs the folder, and the constructor body
  // opens the finished path. Destruction runs backwards, so the connection goes before the folder
  // that holds its file.
  const std::string path = test::makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
};

TEST_F(CompositionResultsTest, WritesPhasesComponentsAndSizeClassesOfAnOwner) {
  Material m;
  // The amounts are 3 + 1 in LIQUID1 and 1 in SOLID. The phase row holds the phase's share of the
  // material, 4 / 5 = 0.8, while a component row holds the share within its phase, 3 / 4 = 0.75
  // for water.
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 3.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kBenzeneID), 1.0);
  m.addPureComponentToPhaseInMaterial(SOLID, PureComponent(test::kSodiumChlorideID), 1.0);
  Array<SizeDistributionElement> sizes;
  // Sizes go in as metres and come out in the unit named in the write: the upper bound 100e-6 is
  // stored as 100.0 micron. Class numbers start at 1 in the order added.
  sizes.add({10e-6, 50e-6, 0.25});
  sizes.add({50e-6, 100e-6, 0.75});
  m.setPhaseSizeDistribution(SOLID, sizes);
  ASSERT_TRUE(m.writeCompositionToDB(&results, "contents", 7, "micron"));

  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM ThermodynamicPhase WHERE OwnerID = 7"), 2);
  EXPECT_EQ(test::queryText(path, "SELECT MoleFraction FROM ThermodynamicPhase WHERE Phase = 'LIQUID1'"), "0.8");
  EXPECT_EQ(test::queryText(path, "SELECT MoleFraction FROM PhaseComponents WHERE ComponentID = 11450"), "0.75");
  EXPECT_EQ(test::queryText(path, "SELECT ComponentName FROM PhaseComponents WHERE ComponentID = 11390"), "Benzene");
  EXPECT_EQ(test::queryText(path, "SELECT Phase FROM PhaseComponents WHERE ComponentID = 11600"), "SOLID");
  EXPECT_EQ(test::queryText(path, "SELECT UpperSize FROM SizeDistribution WHERE ClassNumber = 2"), "100.0");
  EXPECT_EQ(test::queryText(path, "SELECT SizeUOM || ' ' || MassFraction FROM SizeDistribution WHERE ClassNumber = 1"),
            "micron 0.25");

  // Written again for the same owner, the rows are replaced; another owner keeps its own.
  Material water;
  water.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  // Same number, other owner type: the pair of type and number identifies an owner, so this write
  // must not touch the rows of contents 7.
  ASSERT_TRUE(water.writeCompositionToDB(&results, "stream", 7, "micron"));
  ASSERT_TRUE(water.writeCompositionToDB(&results, "contents", 7, "micron"));
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM PhaseComponents WHERE OwnerType = 'contents'"), 1);
  // The new material has no size classes, so the old ones must be deleted even though none are
  // inserted in their place.
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM SizeDistribution"), 0);
  // One LIQUID1 row for the contents and one for the stream; the earlier SOLID row is gone.
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM ThermodynamicPhase"), 2);

  test::MessageCapture capture;
  test::runSql(path, "DROP TABLE SizeDistribution;");
  // With one of its tables missing the write returns false and puts out a single message, not one
  // for each statement.
  EXPECT_FALSE(water.writeCompositionToDB(&results, "stream", 8, "micron"));
  EXPECT_EQ(capture.messages().size(), 1u);
  EXPECT_FALSE(water.writeCompositionToDB(nullptr, "stream", 8, "micron"));
}

// After many other owners, a rewrite still finds and replaces the owner's rows, and an owner
// written once has only its own.
TEST_F(CompositionResultsTest, AnOwnerWrittenAgainAfterManyOthersHasOnlyItsNewRows) {
  Material pair;
  pair.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  pair.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kBenzeneID), 1.0);
  results.BeginTrans();  // as a run writes them
  for (long owner = 1; owner <= 700; ++owner) ASSERT_TRUE(pair.writeCompositionToDB(&results, "stream", owner, "micron"));
  Material water;
  water.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  // One early and one late owner are rewritten, with one component where there were two, so a
  // leftover benzene row would show up in the queries below.
  ASSERT_TRUE(water.writeCompositionToDB(&results, "stream", 3, "micron"));
  ASSERT_TRUE(water.writeCompositionToDB(&results, "stream", 650, "micron"));
  results.CommitTrans();
  EXPECT_EQ(test::queryText(path, "SELECT group_concat(ComponentName || ' ' || MoleFraction) FROM PhaseComponents "
                                  "WHERE OwnerID IN (3, 650)"),
            "Water 1.0,Water 1.0");
  // The 698 untouched owners keep two rows each and the two rewritten ones have one each, 1398 in
  // total.
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM PhaseComponents"), 698 * 2 + 2);
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM ThermodynamicPhase"), 700);
}

// More rows of one table than a single statement takes all arrive, in order.
TEST_F(CompositionResultsTest, ManySizeClassesOfOnePhaseAreAllWritten) {
  Material m;
  m.addPureComponentToPhaseInMaterial(SOLID, PureComponent(test::kSodiumChlorideID), 1.0);
  Array<SizeDistributionElement> sizes;
  // Class number c runs from c to c + 1 micron, which lets the query below check each row's bounds
  // against its own number.
  for (int k = 0; k < 70; ++k) sizes.add({(k + 1) * 1e-6, (k + 2) * 1e-6, 1.0 / 70});
  m.setPhaseSizeDistribution(SOLID, sizes);
  ASSERT_TRUE(m.writeCompositionToDB(&results, "contents", 4, "micron"));
  // Count, lowest, highest and distinct count together prove that the numbers 1 to 70 each occur
  // exactly once; a count alone would miss a repeated class.
  EXPECT_EQ(test::queryText(path, "SELECT COUNT(*) || ' ' || MIN(ClassNumber) || ' ' || MAX(ClassNumber) || ' ' || "
                                  "COUNT(DISTINCT ClassNumber) FROM SizeDistribution WHERE OwnerID = 4"),
            "70 1 70 70");
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM SizeDistribution WHERE ABS(LowerSize - ClassNumber) > 1e-9 "
                                  "OR ABS(UpperSize - ClassNumber - 1) > 1e-9 OR Phase <> 'SOLID' OR SizeUOM <> 'micron'"),
            0);
  // The table was empty, so rowids start at 1 and match the class numbers only if the rows went in
  // by ascending class.
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM SizeDistribution WHERE rowid <> ClassNumber"), 0);
}

// A write that fails half-way keeps the owner's earlier rows, on its own and inside the
// run's open results transaction, whose other writes go on.
TEST_F(CompositionResultsTest, AFailedWriteKeepsTheOwnersEarlierRows) {
  Material earlier;
  earlier.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  earlier.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kBenzeneID), 1.0);
  ASSERT_TRUE(earlier.writeCompositionToDB(&results, "contents", 7, "micron"));
  // Toluene's component row is refused after the phase row and water's row went in.
  test::runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON PhaseComponents WHEN NEW.ComponentID = " +
                         std::to_string(test::kTolueneID) + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Material refused;
  refused.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 3.0);
  refused.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kTolueneID), 1.0);
  refused.addPureComponentToPhaseInMaterial(VAPOR, PureComponent(test::kNitrogenID), 1.0);
  // Joins the owner's phase and component rows into one text, so a single comparison catches a
  // change in either table. The inner ORDER BY fixes the order of the names: benzene's 11390 comes
  // before water's 11450.
  const std::string owner7 =
      "SELECT (SELECT group_concat(Phase || ' ' || MoleFraction) FROM ThermodynamicPhase WHERE OwnerID = 7) || ' / ' || "
      "(SELECT group_concat(ComponentName || ' ' || MoleFraction) FROM "
      "(SELECT * FROM PhaseComponents WHERE OwnerID = 7 ORDER BY ComponentID))";
  const std::string before = "LIQUID1 1.0 / Benzene 0.5,Water 0.5";
  ASSERT_EQ(test::queryText(path, owner7), before);

  test::MessageCapture capture;
  EXPECT_FALSE(refused.writeCompositionToDB(&results, "contents", 7, "micron"));
  EXPECT_EQ(capture.messages().size(), 1u);
  // The old rows had to make way for the new ones before the refusal, so finding them intact shows
  // that the deletion was undone together with the partial inserts.
  EXPECT_EQ(test::queryText(path, owner7), before);

  results.BeginTrans();
  ASSERT_TRUE(earlier.writeCompositionToDB(&results, "contents", 8, "micron"));
  EXPECT_FALSE(refused.writeCompositionToDB(&results, "contents", 7, "micron"));
  // The failed write may undo only its own work. Rolling back the whole transaction would leave
  // depth 0 and lose owner 8, written just before.
  EXPECT_EQ(results.GetTransactionDepth(), 1);
  results.CommitTrans();
  EXPECT_EQ(test::queryText(path, owner7), before);
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM PhaseComponents WHERE OwnerID = 8"), 2);
}

// A writer's pass that knows its owners have no rows still replaces what it wrote earlier in
// the pass and what the file held before it began, of its own owner type and of others.
TEST_F(CompositionResultsTest, APassOverNewOwnersStillReplacesRowsWrittenBefore) {
  Material pair;
  pair.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  pair.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kBenzeneID), 1.0);
  Material water;
  water.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  // Names an owner's components as the file holds them. It reads by path and not through the open
  // connection, so it is called after the commit.
  const auto owner = [&](const std::string& type, long id) {
    return test::queryText(path, "SELECT group_concat(ComponentName) FROM PhaseComponents WHERE OwnerType = '" + type +
                                     "' AND OwnerID = " + std::to_string(id));
  };
  ASSERT_TRUE(pair.writeCompositionToDB(&results, "contents", 1, "micron"));
  results.BeginTrans();
  {
    // The scope lasts for its block and declares that owners of this type have no rows yet in this
    // database.
    const Material::NewOwnersScope fresh(&results, "stream");
    ASSERT_TRUE(pair.writeCompositionToDB(&results, "stream", 1, "micron"));
    // The owner was new when the scope began but has two rows by now; skipping the deletion here
    // would leave three.
    ASSERT_TRUE(water.writeCompositionToDB(&results, "stream", 1, "micron"));  // the same stream again
    // The scope speaks for streams only, so the contents rows written before the transaction must
    // still be deleted.
    ASSERT_TRUE(water.writeCompositionToDB(&results, "contents", 1, "micron"));
  }
  {
    // Here the declaration does not hold: stream 1 already has water's row, which must be replaced
    // all the same.
    const Material::NewOwnersScope known(&results, "stream");  // the file has stream rows now
    ASSERT_TRUE(pair.writeCompositionToDB(&results, "stream", 1, "micron"));
    ASSERT_TRUE(pair.writeCompositionToDB(&results, "stream", 2, "micron"));
  }
  {
    const Material::NewOwnersScope fresh(&results, "utility");
    ASSERT_TRUE(water.writeCompositionToDB(&results, "stream", 2, "micron"));  // not the scope's type
  }
  results.CommitTrans();
  EXPECT_EQ(owner("contents", 1), "Water");
  // Two rows are the pair from the second scope; water's row left in place would make three.
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM PhaseComponents WHERE OwnerType = 'stream' AND OwnerID = 1"), 2);
  EXPECT_EQ(owner("stream", 2), "Water");
  // One LIQUID1 row each for contents 1, stream 1 and stream 2.
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM ThermodynamicPhase"), 3);
}

TEST_F(CompositionResultsTest, WritesReachTheDatabaseGivenEachTime) {
  const std::string pathA = test::makeDatabase(dir.file("a.db"), "results");
  const std::string pathB = test::makeDatabase(dir.file("b.db"), "results");
  Material water;
  water.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  {
    dao::Database a;
    a.Open(pathA);
    dao::Database b;
    b.Open(pathB);
    // Writes alternate between two open databases, so whatever is kept from one write must not
    // send the next to the wrong file.
    ASSERT_TRUE(water.writeCompositionToDB(&a, "contents", 1, "micron"));
    ASSERT_TRUE(water.writeCompositionToDB(&b, "contents", 2, "micron"));
    ASSERT_TRUE(water.writeCompositionToDB(&a, "contents", 3, "micron"));
    b.Close();
    // A closed database makes the write return false, and owner 4 is absent from the file below.
    EXPECT_FALSE(water.writeCompositionToDB(&b, "contents", 4, "micron"));
  }
  // A database opened after the others were destroyed is written as well.
  dao::Database again;
  again.Open(pathB);
  ASSERT_TRUE(water.writeCompositionToDB(&again, "contents", 5, "micron"));
  EXPECT_EQ(test::queryText(pathA, "SELECT group_concat(OwnerID) FROM ThermodynamicPhase"), "1,3");
  EXPECT_EQ(test::queryText(pathB, "SELECT group_concat(OwnerID) FROM ThermodynamicPhase"), "2,5");
}

}  // namespace
}  // namespace bw
