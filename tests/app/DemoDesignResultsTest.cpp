// The design that `make demo` runs (step 1, 2500 kg in 30 days) on a copy of the demo: what its
// results database says of each iteration names rows that exist and units by a name.
#include <gtest/gtest.h>

#include <string>

#include "DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

constexpr long kStore = 1500;  // STORE, an inventory location of step 1

TEST(DemoDesignResultsTest, EachIterationNamesContentsRowsThatExistAndATagForEveryUnit) {
  test::DemoCopy demo;
  test::runDemoHost(demo, {"simulate", "1", "then", "design", "1", "--quantity", "2500", "kg", "--horizon", "30", "day"});
  const std::string results = demo.projectDir() + "VNDES_1.MDB";

  ASSERT_GT(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentContents WHERE DesignIteration >= 1"), 0);
  EXPECT_EQ(test::queryText(results, "SELECT COUNT(*) || ' ' || IFNULL(group_concat(ContentsID), '') FROM "
                                     "DesignEquipmentContents d WHERE NOT EXISTS (SELECT 1 FROM EquipmentContents e "
                                     "WHERE e.ContentsID = d.ContentsID)"),
            "0 ");
  EXPECT_GT(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentContents d JOIN EquipmentContents e USING "
                                     "(ContentsID) WHERE e.EquipmentID = " + std::to_string(kStore)),
            0)
      << "the inventory location's row names its contents too";

  ASSERT_GT(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentHistory WHERE DesignIteration >= 1"), 0);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentHistory WHERE IFNULL(VNTag, '') = ''"), 0);
  // A unit no iteration changed keeps the tag of the base case.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM DesignEquipmentHistory h JOIN DesignEquipmentHistory b ON "
                                     "b.EquipmentID = h.EquipmentID AND b.DesignIteration = 0 WHERE "
                                     "h.DesignIteration >= 1 AND h.Comments = 'No Change' AND h.VNTag <> b.VNTag"),
            0);
  // The iterations' equipment summary names its units alike.
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM EquipmentSummary WHERE IFNULL(VNTag, '') = ''"), 0);
}

}  // namespace
}  // namespace bw
