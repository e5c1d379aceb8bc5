// The volume balance of a column: what of a feed and the column's earlier contents stays,
// and what is displaced.

#include <gtest/gtest.h>

#include <vector>

#include "submodels/material/SubModelColumn.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::kConstantCpLiquidID;
using test::kWaterID;

// m3 of a liquid at 310 K.
Contents liquidOfVolume(long id, double volume) {
  // The 1.0 is just a starting amount: setVolume rescales it, so 0.6 m3 of the test liquid ends at
  // 4.8 kmol.
  Contents c = test::makeContents({{LIQUID1, id, 1.0}}, 310.0);
  c.setVolume(volume);
  return c;
}

double molesOf(const Contents& c, long id) { return c.getComponentMoles(PureComponent(id)); }

class SubModelColumnTest : public ::testing::Test {
 protected:
  // The oil's data goes into the library before the feed is built from it. Both contents are
  // assigned in the body, once the library and defaults members below exist.
  SubModelColumnTest() {
    library.add(test::constantCpLiquidData());
    held = liquidOfVolume(kWaterID, 1.0);
    feed = liquidOfVolume(kConstantCpLiquidID, 0.6);
  }

  // The column holds 1 m3 of water; 0.6 m3 of Test Oil enters.
  void prepare(SubModelColumn& model, double volume) {
    model.setColumnContents(held);
    model.setFeedContents(feed);
    model.setColumnVolume(volume);
    // Case 1011 makes run() compute the balance. Tests that need another case or an empty column
    // override these settings after prepare().
    model.setCalculationCase(1011);
  }

  test::ComponentLibrary library{true};
  test::ScopedOperationDefaults defaults{{}};
  Contents held;
  Contents feed;
};

TEST_F(SubModelColumnTest, WhatFitsStaysAndTheRestIsDisplaced) {
  const double water = molesOf(held, kWaterID);
  const double oil = molesOf(feed, kConstantCpLiquidID);
  // Pins the fixture's density at 8 kmol/m3 (0.6 * 8 = 4.8), on which the oil amounts rest.
  ASSERT_NEAR(oil, 4.8, 1e-12);
  struct Case {
    const char* name;
    double volume;  // m3
    bool emptyColumn;
    double keptWater, keptOil;
  };
  // These are the limits that need no search. At 0.9 m3 the 0.6 m3 feed fits an empty column, and
  // at 2.0 m3 the combined 1.6 m3 fits whole.
  const std::vector<Case> cases{
      {"no volume", 0.0, false, 0.0, 0.0},
      {"exactly the feed's volume", feed.getVolume(), false, 0.0, oil},
      {"an empty column", 0.9, true, 0.0, oil},
      {"room for both", 2.0, false, water, oil},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelColumn model;
    prepare(model, c.volume);
    if (c.emptyColumn) model.setColumnContents(Contents());
    EXPECT_EQ(model.run(), 0);
    const Contents retained = model.getRetainedContents();
    const Contents displaced = model.getDisplacedContents();
    EXPECT_NEAR(molesOf(retained, kWaterID), c.keptWater, 1e-9);
    EXPECT_NEAR(molesOf(retained, kConstantCpLiquidID), c.keptOil, 1e-9);
    const double heldWater = c.emptyColumn ? 0.0 : water;
    EXPECT_NEAR(molesOf(displaced, kWaterID), heldWater - c.keptWater, 1e-9);
    EXPECT_NEAR(molesOf(displaced, kConstantCpLiquidID), oil - c.keptOil, 1e-9);
    // A count of zero shows that the limits are settled without trying out a share of the old
    // contents.
    EXPECT_EQ(model.getVolumeEvaluationCount(), 0);
  }
}

TEST_F(SubModelColumnTest, TheFeedAndTheShareOfTheOldContentsThatFits) {
  SubModelColumn model;
  prepare(model, 1.2);
  model.run();
  const Contents retained = model.getRetainedContents();
  const Contents displaced = model.getDisplacedContents();
  EXPECT_NEAR(molesOf(retained, kConstantCpLiquidID), molesOf(feed, kConstantCpLiquidID), 1e-12);
  // Volumes add: 0.6 m3 of the water stays beside the feed, 0.4 m3 leaves.
  EXPECT_NEAR(retained.getVolume(), 1.2, 1e-9);
  // The tolerance is 1e-9 m3 turned into kmol, as a cubic metre of water holds about 55 kmol.
  EXPECT_NEAR(molesOf(retained, kWaterID), liquidOfVolume(kWaterID, 0.6).getMoles(), 1e-9 * 55.0);
  EXPECT_NEAR(displaced.getVolume(), 0.4, 1e-9);
  // Compared exactly with zero, because the feed is kept whole and only the old contents are
  // split.
  EXPECT_EQ(molesOf(displaced, kConstantCpLiquidID), 0.0);
  test::expectBalance(test::combineTotals({{1, test::componentTotals(retained)}, {1, test::componentTotals(displaced)}}),
                      test::combineTotals({{1, test::componentTotals(held)}, {1, test::componentTotals(feed)}}));
  // More than one evaluation shows that the search really halved here, unlike in the limiting
  // cases.
  EXPECT_GT(model.getVolumeEvaluationCount(), 1);
  EXPECT_LE(model.getVolumeEvaluationCount(), 1 + SubModelColumn::kMaxHalvings) << "the start and the halvings";
}

TEST_F(SubModelColumnTest, OnlyCase1011BalancesAndEachRunStartsAfresh) {
  SubModelColumn other;
  prepare(other, 1.2);
  other.setCalculationCase(1010);
  other.run();
  EXPECT_EQ(other.getRetainedContents().getMoles(), 0.0);
  EXPECT_EQ(other.getDisplacedContents().getMoles(), 0.0);

  SubModelColumn model;
  prepare(model, 1.2);
  model.run();
  const double retained = model.getRetainedContents().getMoles();
  ASSERT_GT(model.getDisplacedContents().getMoles(), 0.0);
  // Another case leaves both results as they were.
  model.setCalculationCase(1010);
  // The new volume would change the retained amount if case 1010 balanced at all. It stays set for
  // the second balance below.
  model.setColumnVolume(5.0);
  model.run();
  EXPECT_EQ(model.getRetainedContents().getMoles(), retained);
  EXPECT_GT(model.getDisplacedContents().getMoles(), 0.0);
  // A second balance where everything fits displaces nothing.
  model.setCalculationCase(1011);
  model.run();
  EXPECT_EQ(model.getDisplacedContents().getMoles(), 0.0);
  // 1.0 m3 of water and 0.6 m3 of oil fit in 5.0 m3, and the 0.4 m3 displaced by the first run
  // must not linger.
  EXPECT_NEAR(model.getRetainedContents().getVolume(), 1.6, 1e-9);
}

}  // namespace
}  // namespace bw
