#include <gtest/gtest.h>

#include "platform/dao/Database.h"
#include "platform/material/Material.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

TEST(CompositionResultsTest, WritesPhasesComponentsAndSizeClassesOfAnOwner) {
  test::ComponentLibrary library{true};
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
  results.Open(path);

  Material m;
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 3.0);
  m.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kBenzeneID), 1.0);
  m.addPureComponentToPhaseInMaterial(SOLID, PureComponent(test::kSodiumChlorideID), 1.0);
  Array<SizeDistributionElement> sizes;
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
  ASSERT_TRUE(water.writeCompositionToDB(&results, "stream", 7, "micron"));
  ASSERT_TRUE(water.writeCompositionToDB(&results, "contents", 7, "micron"));
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM PhaseComponents WHERE OwnerType = 'contents'"), 1);
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM SizeDistribution"), 0);
  EXPECT_EQ(test::queryLong(path, "SELECT COUNT(*) FROM ThermodynamicPhase"), 2);

  test::MessageCapture capture;
  test::runSql(path, "DROP TABLE SizeDistribution;");
  EXPECT_FALSE(water.writeCompositionToDB(&results, "stream", 8, "micron"));
  EXPECT_EQ(capture.messages().size(), 1u);
  EXPECT_FALSE(water.writeCompositionToDB(nullptr, "stream", 8, "micron"));
}

TEST(CompositionResultsTest, WritesReachTheDatabaseGivenEachTime) {
  test::ComponentLibrary library{true};
  test::TempDir dir;
  const std::string pathA = test::makeDatabase(dir.file("a.db"), "results");
  const std::string pathB = test::makeDatabase(dir.file("b.db"), "results");
  Material water;
  water.addPureComponentToPhaseInMaterial(LIQUID1, PureComponent(test::kWaterID), 1.0);
  {
    dao::Database a;
    a.Open(pathA);
    dao::Database b;
    b.Open(pathB);
    ASSERT_TRUE(water.writeCompositionToDB(&a, "contents", 1, "micron"));
    ASSERT_TRUE(water.writeCompositionToDB(&b, "contents", 2, "micron"));
    ASSERT_TRUE(water.writeCompositionToDB(&a, "contents", 3, "micron"));
    b.Close();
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
