/*
 * Checks that a cell type's phase is looked up by step and cell type number, either through the
 * connected project's step databases or on a database handle given to the set.
 */
#include <gtest/gtest.h>

#include "database/CCellTypeSet.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

TEST(CCellTypeSetTest, ReadsThePhaseOfACellTypeOfTheStep) {
  test::ProjectFixture fixture;
  fixture.addStep(12, "INSERT INTO CellType VALUES (12, 3, 'cell2'), (12, 4, 'CELL1');");
  fixture.addStep(13, "INSERT INTO CellType VALUES (13, 3, 'cell1');");
  fixture.connect();
  CCellTypeSet set;
  ASSERT_TRUE(set.OpenSet(12, 3));
  EXPECT_EQ(set.getPhase(), "cell2");
  ASSERT_TRUE(set.OpenSet(13, 3));  // another step's database
  EXPECT_EQ(set.getPhase(), "cell1");
  // A cell type that has no row still opens: IsEOF tells it apart, and the phase is empty rather
  // than the earlier cell1.
  ASSERT_TRUE(set.OpenSet(12, 9));
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(set.getPhase(), "");
  set.CloseSet();
  EXPECT_FALSE(set.IsOpen());

  dao::Database step;
  step.Open(fixture.stepPath(12), true);
  CCellTypeSet onHandle(&step);
  ASSERT_TRUE(onHandle.OpenSet(12, 4));
  EXPECT_EQ(onHandle.getPhase(), "CELL1");

  test::MessageCapture capture;
  dao::Database closed;
  CCellTypeSet onClosed(&closed);
  EXPECT_FALSE(onClosed.OpenSet(12, 4));
  EXPECT_EQ(capture.messages().size(), 1u);
}

}  // namespace
}  // namespace bw
