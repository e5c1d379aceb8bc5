// The class balance shared by the size-splitting operations: 100 kg of the test solid in
// classes 0-10, 10-20, 20-40 um at 0.2, 0.3, 0.5 split into an overflow and an underflow,
// with classes given for one outlet; what each class keeps, the shortfall and where it
// goes, a feed without classes, grids that differ, a wet feed, and the median of shares.

#include <gtest/gtest.h>

#include <vector>

#include "operations/solids/SizeClassBalance.h"
#include "support/ClassifierFixture.h"

namespace bw {
namespace {

using test::ClassifierFixture;

constexpr double kFeedKg = 100.0;

// The test solid's data come from the fixture's materials database.
class SizeClassBalanceTest : public ::testing::Test {
 protected:
  ClassifierFixture fixture;
};

struct Split {
  Contents feed, overflow, underflow;
};

// The feed and its outlets with `overflowShare` of it in the overflow.
Split splitOf(const Contents& feed, double overflowShare) {
  Split s{feed, feed, Contents()};
  s.overflow.setMoles(feed.getMoles() * overflowShare);
  s.underflow = s.feed - s.overflow;
  return s;
}

void expectClassMasses(const Array<SizeDistributionElement>& classes, const std::vector<double>& kg) {
  ASSERT_EQ(classes.getCount(), static_cast<int>(kg.size()));
  for (int i = 0; i < classes.getCount(); ++i) EXPECT_NEAR(classes[i].fraction, kg[i], 1e-9) << "class " << i;
}

// The outlet's SOLID fractions are its class masses over their sum.
void expectCarried(const Contents& outlet, const std::vector<double>& kg) {
  double sum = 0.0;
  for (double m : kg) sum += m;
  const Array<SizeDistributionElement> carried = outlet.getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(carried.getCount(), static_cast<int>(kg.size()));
  for (int i = 0; i < carried.getCount(); ++i) EXPECT_NEAR(carried[i].fraction, kg[i] / sum, 1e-12) << "class " << i;
}

TEST_F(SizeClassBalanceTest, OverflowClassesTakeWhatTheFeedHoldsAndTheExcessMovesToTheUnderflow) {
  struct Case {
    const char* name;
    double overflowShare;
    double asked[3];  // the overflow's class fractions
    double shortfall;  // kg
    std::vector<double> overflowKg, underflowKg;
  };
  const Case cases[] = {
      {"every class fits", 0.4, {0.25, 0.25, 0.5}, 0.0, {10, 10, 20}, {10, 20, 30}},
      {"the fine class is short", 0.4, {0.75, 0.25, 0.0}, 10.0, {20, 10, 0}, {0, 20, 50}},
      // Everything in the overflow: the underflow starts empty and takes the excess.
      {"no underflow to start with", 1.0, {0.75, 0.25, 0.0}, 55.0, {20, 25, 0}, {0, 5, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Split s = splitOf(ClassifierFixture::sizedFeed(kFeedKg, ClassifierFixture::classes(0.2, 0.3, 0.5)), c.overflowShare);
    Array<SizeDistributionElement> overflowClasses = ClassifierFixture::classes(c.asked[0], c.asked[1], c.asked[2]);
    Array<SizeDistributionElement> underflowClasses;
    const double shortfall = balanceSizeClasses(s.feed, s.overflow, s.underflow, overflowClasses, underflowClasses,
                                                ClassesGivenFor::Overflow);
    EXPECT_NEAR(shortfall, c.shortfall, 1e-9);
    expectClassMasses(overflowClasses, c.overflowKg);
    expectClassMasses(underflowClasses, c.underflowKg);
    EXPECT_NEAR(s.overflow.getMass(), kFeedKg * c.overflowShare - c.shortfall, 1e-9);
    EXPECT_NEAR(s.underflow.getMass(), kFeedKg * (1.0 - c.overflowShare) + c.shortfall, 1e-9);
    EXPECT_NEAR(s.overflow.getMoles() + s.underflow.getMoles(), s.feed.getMoles(), 1e-12);
    expectCarried(s.overflow, c.overflowKg);
    expectCarried(s.underflow, c.underflowKg);
  }
}

// Without SOLID classes in the feed there is nothing to balance against: the overflow keeps
// its classes and the split its masses (not the whole overflow moved to the underflow).
TEST_F(SizeClassBalanceTest, AFeedWithoutClassesLeavesTheSplitAsGiven) {
  Split s = splitOf(ClassifierFixture::sizedFeed(kFeedKg, {}), 0.4);
  const Array<SizeDistributionElement> given = ClassifierFixture::classes(0.25, 0.25, 0.5);
  s.overflow.setPhaseSizeDistribution(SOLID, given);
  Array<SizeDistributionElement> overflowClasses = given, underflowClasses;
  EXPECT_EQ(balanceSizeClasses(s.feed, s.overflow, s.underflow, overflowClasses, underflowClasses,
                               ClassesGivenFor::Overflow),
            0.0);
  EXPECT_EQ(overflowClasses.getCount(), 3);
  EXPECT_DOUBLE_EQ(overflowClasses[2].fraction, 0.5);
  EXPECT_TRUE(underflowClasses.isEmpty());
  EXPECT_NEAR(s.overflow.getMass(), 40.0, 1e-9);
  EXPECT_NEAR(s.underflow.getMass(), 60.0, 1e-9);
  const Array<SizeDistributionElement> carried = s.overflow.getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(carried.getCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(carried[i], given[i]) << i;
}

// Underflow classes pair with the feed's on one grid: a coarser list gives what the same
// classes on the feed's own bounds give, and no mass moves between the outlets.
TEST_F(SizeClassBalanceTest, UnderflowClassesAreBalancedOnTheFeedsGridWithoutShortfall) {
  Array<SizeDistributionElement> coarse;
  coarse.add({0.0, 20e-6, 1.0});
  const Array<SizeDistributionElement> lists[] = {ClassifierFixture::classes(0.5, 0.5, 0.0), coarse};
  for (const Array<SizeDistributionElement>& given : lists) {
    SCOPED_TRACE(given.getCount());
    Split s = splitOf(ClassifierFixture::sizedFeed(kFeedKg, ClassifierFixture::classes(0.2, 0.3, 0.5)), 0.4);
    Array<SizeDistributionElement> overflowClasses, underflowClasses = given;
    EXPECT_EQ(balanceSizeClasses(s.feed, s.overflow, s.underflow, overflowClasses, underflowClasses,
                                 ClassesGivenFor::Underflow),
              0.0);
    // The underflow asks 30, 30, 0 kg of 20, 30, 50.
    expectClassMasses(underflowClasses, {20, 30, 0});
    expectClassMasses(overflowClasses, {0, 0, 50});
    EXPECT_NEAR(s.overflow.getMass(), 40.0, 1e-9);
    EXPECT_NEAR(s.underflow.getMass(), 60.0, 1e-9);
    expectCarried(s.overflow, {0, 0, 50});
    EXPECT_NEAR(medianOfClassShares(overflowClasses), 30e-6, 1e-15);
  }
}

// With classes on both outlets the side named asks; the other's list is replaced by what
// the balance leaves it, and an empty list on the side named balances nothing.
TEST_F(SizeClassBalanceTest, TheSideNamedAsksAndTheOthersClassesFollow) {
  const Array<SizeDistributionElement> feedClasses = ClassifierFixture::classes(0.2, 0.3, 0.5);
  {
    Split s = splitOf(ClassifierFixture::sizedFeed(kFeedKg, feedClasses), 0.4);
    Array<SizeDistributionElement> overflowClasses = ClassifierFixture::classes(0.75, 0.25, 0.0);
    Array<SizeDistributionElement> underflowClasses = ClassifierFixture::classes(0.5, 0.5, 0.0);
    EXPECT_EQ(balanceSizeClasses(s.feed, s.overflow, s.underflow, overflowClasses, underflowClasses,
                                 ClassesGivenFor::Underflow),
              0.0);
    expectClassMasses(underflowClasses, {20, 30, 0});
    expectClassMasses(overflowClasses, {0, 0, 50});
  }
  {
    Split s = splitOf(ClassifierFixture::sizedFeed(kFeedKg, feedClasses), 0.4);
    Array<SizeDistributionElement> overflowClasses = ClassifierFixture::classes(0.75, 0.25, 0.0);
    Array<SizeDistributionElement> underflowClasses;
    EXPECT_EQ(balanceSizeClasses(s.feed, s.overflow, s.underflow, overflowClasses, underflowClasses,
                                 ClassesGivenFor::Underflow),
              0.0);
    EXPECT_TRUE(underflowClasses.isEmpty());
    EXPECT_DOUBLE_EQ(overflowClasses[0].fraction, 0.75);
    EXPECT_NEAR(s.overflow.getMass(), 40.0, 1e-9);
  }
}

// Class masses are whole-contents masses on both sides, so water in the feed scales both
// alike and the outlets carry the dry feed's classes.
TEST_F(SizeClassBalanceTest, AWetFeedGivesTheDryFeedsClasses) {
  Array<SizeDistributionElement> carried[2];
  for (int wet = 0; wet < 2; ++wet) {
    Split s = splitOf(
        ClassifierFixture::sizedFeed(kFeedKg, ClassifierFixture::classes(0.2, 0.3, 0.5), wet ? kFeedKg : 0.0), 0.4);
    Array<SizeDistributionElement> overflowClasses = ClassifierFixture::classes(0.75, 0.25, 0.0), underflowClasses;
    EXPECT_GT(balanceSizeClasses(s.feed, s.overflow, s.underflow, overflowClasses, underflowClasses,
                                 ClassesGivenFor::Overflow),
              0.0);
    EXPECT_NEAR(s.overflow.getMoles() + s.underflow.getMoles(), s.feed.getMoles(), 1e-12);
    carried[wet] = s.underflow.getPhaseSizeDistribution(SOLID);
  }
  ASSERT_EQ(carried[1].getCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(carried[1][i].fraction, carried[0][i].fraction, 1e-12);
}

TEST_F(SizeClassBalanceTest, TheMedianIsWhereTheCumulativeShareReachesOneHalf) {
  EXPECT_NEAR(medianOfClassShares(ClassifierFixture::classes(0.25, 0.25, 0.5)), 20e-6, 1e-15);
  EXPECT_NEAR(medianOfClassShares(ClassifierFixture::classes(10.0, 10.0, 20.0)), 20e-6, 1e-15);  // masses
  EXPECT_NEAR(medianOfClassShares(ClassifierFixture::classes(0.2, 0.5, 0.3)), 16e-6, 1e-15);
  EXPECT_EQ(medianOfClassShares(ClassifierFixture::classes(0.0, 0.0, 0.0)), 0.0);
  EXPECT_EQ(medianOfClassShares({}), 0.0);
}

}  // namespace
}  // namespace bw
