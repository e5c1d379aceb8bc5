// The services set over a real materials database.

#include <gtest/gtest.h>

#include <vector>

#include "database/CServiceSet.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

// Gives each test its own database: the demo services plus 30050, which has no figures, and 30060,
// which has a Databank. The member dir must stay declared before path, whose initialiser uses it.
class CServiceSetTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string path = test::makeDatabase(dir.file("materials.db"), "materials", test::demoMaterialsSql() + R"sql(
    INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Alias, Comments) VALUES
      (30050, 'Bare Service', 4, 'bare', 'no conditions, no cost');
    INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Databank) VALUES
      (30060, 'Databank Service', 4, 'Pellisar Pure Components');)sql");
};

TEST_F(CServiceSetTest, AllServicesInRowOrderWithTheirComponent) {
  CServiceSet set;
  ASSERT_TRUE(set.OpenSet(-1, path, false));
  std::vector<long> ids, components;
  std::vector<std::string> names;
  for (; !set.IsEOF(); set.MoveNext()) {
    ids.push_back(set.m_MaterialID);
    names.push_back(set.m_MaterialName);
    components.push_back(set.m_IntegerValue);
  }
  // 30060 is not listed although it shares material type 4 with 30050: the row with a Databank is
  // left out.
  EXPECT_EQ(ids, (std::vector<long>{30001, 30002, 30003, 30050}));
  EXPECT_EQ(names, (std::vector<std::string>{"Cooling Water", "Brine", "Steam", "Bare Service"}));
  // 30050 has no component, which reads as 0.
  EXPECT_EQ(components, (std::vector<long>{11450, 11450, 11450, 0}));
  set.CloseSet();
  EXPECT_FALSE(set.IsOpen());
  EXPECT_EQ(set.GetOwnFilePath(), "");
}

TEST_F(CServiceSetTest, NormalisingARowGivesInternalUnitsAndMarksWhatIsMissing) {
  CServiceSet set;
  ASSERT_TRUE(set.OpenSet(30003, path, true));
  ASSERT_FALSE(set.IsEOF());
  // False means that no figure was missing; the figures are converted in place, in the set's own
  // members.
  EXPECT_FALSE(set.normalizeCurrent());
  EXPECT_DOUBLE_EQ(set.m_AvailableTemperature, 423.15);
  EXPECT_DOUBLE_EQ(set.m_AvailablePressure, 300000.0);  // from kPa
  EXPECT_DOUBLE_EQ(set.m_Cost, 0.02);                   // stays in its own unit
  EXPECT_EQ(set.m_CostUOM, "USD/kg");
  set.CloseSet();

  // A figure that is not given becomes 1e35 and the result turns true, so check for it before
  // computing with these members; the texts stay as read.
  ASSERT_TRUE(set.OpenSet(30050, path, true));
  EXPECT_TRUE(set.normalizeCurrent());
  EXPECT_EQ(set.m_AvailableTemperature, 1e35);
  EXPECT_EQ(set.m_AvailablePressure, 1e35);
  EXPECT_EQ(set.m_Cost, 1e35);
  EXPECT_EQ(set.m_Alias, "bare");
  EXPECT_EQ(set.m_Comments, "no conditions, no cost");
}

TEST_F(CServiceSetTest, AnOpenSetKeepsItsEarlierRows) {
  CServiceSet set;
  ASSERT_TRUE(set.OpenSet(30002, path, false));
  // The second call succeeds without moving to 30003, so the row stays 30002. To read another
  // service, call CloseSet first, as the normalising test does.
  ASSERT_TRUE(set.OpenSet(30003, path, false));
  EXPECT_EQ(set.m_MaterialID, 30002);
  EXPECT_EQ(set.m_pMaterialID, 30002);
}

TEST_F(CServiceSetTest, ADatabaseThatDoesNotOpenLeavesTheSetClosed) {
  test::MessageCapture messages;
  CServiceSet set;
  // A failed open reports one message and keeps no path, so GetOwnFilePath is empty just as after
  // CloseSet.
  EXPECT_FALSE(set.OpenSet(-1, dir.file("missing.db"), false));
  EXPECT_FALSE(set.IsOpen());
  EXPECT_EQ(set.GetOwnFilePath(), "");
  EXPECT_EQ(messages.messages().size(), 1u);

  // A database without the services query.
  messages.clear();
  EXPECT_FALSE(set.OpenSet(-1, test::makeDatabase(dir.file("other.db"), "regulatory"), false));
  EXPECT_FALSE(set.IsOpen());
  // One again, not two, because the capture was cleared after the first failure.
  EXPECT_EQ(messages.messages().size(), 1u);
  // Closed, it normalises to nothing given.
  EXPECT_TRUE(set.normalizeCurrent());
  EXPECT_EQ(set.m_AvailableTemperature, 1e35);
  // The same set opens afterwards on a good file.
  EXPECT_TRUE(set.OpenSet(-1, path, false));
}

}  // namespace
}  // namespace bw
