// The heat effect: the heat of the basis (the contents without vapour, a key component,
// or the feed streams) added to the whole contents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "submodels/heat/SubModelHeatEffect.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

// Checks the heat effect by giving the sub-model contents, a basis and a specific effect in J/kg,
// running it and comparing the state before with the state after. The heat is the specific effect
// times the mass that the basis counts, yet it warms or cools the whole contents, vapour included,
// so the heat and the temperature change are checked separately. Setters come before the run and
// results are read after it. Where the heat cannot be worked out or taken up, a message code, a
// heat of zero and an unchanged second state show it together.
constexpr long kWater = 11450;
constexpr double kCp = test::kTestMediumHeatCapacity;
constexpr double kKg1000 = 1000.0 / test::kSiblingMolecularWeight;  // kmol

class SubModelHeatEffectTest : public ::testing::Test {
 protected:
  // Index 0 is the contents before the heat and 1 the contents after it. The index is not checked
  // here, so the run must come first.
  static const Contents& state(const Model& model, int i) { return (*model.getContentsStates())[i]; }

  // Built before each test body and destroyed after it. No body names it, so it acts through its
  // construction and destruction alone.
  test::HeatSubModelFixture fixture;
};

TEST_F(SubModelHeatEffectTest, TheWholeContentsTakeTheHeatOfTheirMass) {
  // The basis is recognised whatever its letter case.
  for (const char* basis : {"TotalContents", "TOTALCONTENTS", "totalcontents"}) {
    SubModelHeatEffect sub;
    sub.setContents(test::siblingLiquid(kKg1000, 298.15));
    // TotalContents is the default, so another basis is set first: a spelling refused for its
    // letter case would leave Feed in place and fail the test.
    sub.setBasis("Feed");
    sub.setBasis(basis);
    // 50 kJ/kg on 1000 kg is 5.0e7 J, which warms about 55.5 kmol at 75300 J/(kmol K) by 11.96 K.
    sub.setSpecificHeatEffect(5.0e4);
    EXPECT_EQ(sub.run(), 0);
    EXPECT_NEAR(sub.getHeatEffect(), 5.0e7, 1e-3) << basis;
    ASSERT_EQ(sub.getContentsStates()->getCount(), 2);
    const double rise = state(sub, 1).getTemperature() - state(sub, 0).getTemperature();
    EXPECT_NEAR(rise, 5.0e7 / (kKg1000 * kCp), 1e-9) << basis;
    EXPECT_NEAR(rise, 11.96, 0.005);
    EXPECT_NEAR(state(sub, 1).getMoles(), kKg1000, 1e-9);
    EXPECT_TRUE(sub.getMessageCodes()->isEmpty());
  }
}

TEST_F(SubModelHeatEffectTest, VapourIsNotInTheBasisButIsHeated) {
  Contents contents = test::makeContents({{LIQUID1, test::kSiblingMediumID, kKg1000},
                                          {VAPOR, test::kSiblingMediumID, 10.0}},
                                         330.0);
  SubModelHeatEffect sub(&contents);  // contents passed as their material keep their amounts
  sub.setSpecificHeatEffect(5.0e4);
  sub.run();
  EXPECT_NEAR(sub.getHeatEffect(), 5.0e7, 1e-3);
  const Contents& after = state(sub, 1);
  // The liquid alone sets the 5.0e7 J, but the 10 kmol of vapour share it, so the rise is about
  // 10.1 K instead of 11.96 K.
  EXPECT_NEAR(after.getTemperature() - 330.0, 5.0e7 / ((kKg1000 + 10.0) * kCp), 1e-9);
  EXPECT_NEAR(after.getPhaseMoles(VAPOR), 10.0, 1e-9);
  test::expectBalance(test::componentTotals(after), test::componentTotals(state(sub, 0)));
}

TEST_F(SubModelHeatEffectTest, AKeyComponentCountsOutsideTheVapourOnly) {
  const PureComponent water(kWater);
  const PureComponent medium(test::kSiblingMediumID);
  const Contents contents = test::makeContents(
      {{LIQUID1, test::kSiblingMediumID, 10.0}, {LIQUID1, kWater, 5.0}, {VAPOR, kWater, 2.0}}, 298.15);
  struct Case {
    const PureComponent* key;
    double kmol;
  };
  // A key component that is set but not present counts as zero mass: no heat and no message,
  // unlike a key that was never set.
  const PureComponent absent(test::kTestMediumID);
  for (const Case& c : {Case{&water, 5.0}, Case{&medium, 10.0}, Case{&absent, 0.0}}) {
    SubModelHeatEffect sub;
    sub.setContents(contents);
    sub.setBasis("keycomponent");
    sub.setSpecificHeatEffect(-2.0e4);  // heat taken up: the contents cool
    sub.setKeyComponent(c.key);
    sub.run();
    // For water, 5 kmol at -2.0e4 J/kg give about -1.8 MJ; counting the 2 kmol of vapour as well
    // would give about -2.5 MJ.
    EXPECT_NEAR(sub.getHeatEffect(), -2.0e4 * c.kmol * c.key->getMolecularWeight(), 1e-6) << c.kmol;
    EXPECT_TRUE(sub.getMessageCodes()->isEmpty());
    if (c.kmol > 0.0) {
      EXPECT_LT(state(sub, 1).getTemperature(), 298.15);
    }
    test::expectBalance(test::componentTotals(state(sub, 1)), test::componentTotals(contents));
  }
}

TEST_F(SubModelHeatEffectTest, TheFeedBasisSumsTheStreamsOverTheirTimes) {
  Array<Stream> feeds;
  feeds.add(test::siblingStream(0.01, 100.0, 200.0, 298.15));  // 1 kmol
  feeds.add(test::siblingStream(0.02, 0.0, 50.0, 298.15));     // 1 kmol
  SubModelHeatEffect sub;
  sub.setContents(test::siblingLiquid(kKg1000, 298.15));
  sub.setFeedStreams(feeds);
  sub.setBasis("FEED");
  sub.setSpecificHeatEffect(1.0e5);
  sub.run();
  // A stream counts its flow times its duration: 0.01 kmol/s over 100 s and 0.02 kmol/s over 50 s
  // make 2 kmol, about 3.6 MJ. The 1000 kg already in the vessel would give 1.0e8 J and must not
  // enter.
  EXPECT_NEAR(sub.getHeatEffect(), 1.0e5 * 2.0 * test::kSiblingMolecularWeight, 1e-6);
}

TEST_F(SubModelHeatEffectTest, ABasisWithoutWhatItNeedsAddsNothing) {
  struct Case {
    const char* basis;
    long message;
  };
  for (const Case& c : {Case{"KeyComponent", 10000095}, Case{"Feed", 10000094}}) {
    SubModelHeatEffect sub;
    sub.setContents(test::makeContents(
        {{LIQUID1, test::kSiblingMediumID, kKg1000}, {VAPOR, test::kSiblingMediumID, 1.0}}, 310.0));
    sub.setBasis(c.basis);
    sub.setSpecificHeatEffect(5.0e4);
    sub.run();
    // The whole list is compared, so the missing input gives this one message. There is no
    // fallback to the total contents, which would add 5.0e7 J.
    EXPECT_EQ(test::messageCodes(sub), std::vector<long>{c.message});
    EXPECT_EQ(sub.getHeatEffect(), 0.0);
    ASSERT_EQ(sub.getContentsStates()->getCount(), 2);
    EXPECT_EQ(state(sub, 1).getTemperature(), state(sub, 0).getTemperature());
    EXPECT_EQ(state(sub, 1).getMoles(), state(sub, 0).getMoles());
    EXPECT_EQ(state(sub, 1).getPhaseMoles(VAPOR), 1.0);
  }
}

// An unknown or empty basis, a zero effect and one as large as 1e35 leave the earlier value
// standing. A negative effect is accepted, since it stands for cooling.
TEST_F(SubModelHeatEffectTest, SettersKeepOnlyWhatIsGiven) {
  SubModelHeatEffect sub;
  EXPECT_EQ(sub.getBasis(), "TotalContents");
  sub.setBasis("Mass");
  sub.setBasis("");
  EXPECT_EQ(sub.getBasis(), "TotalContents");
  sub.setSpecificHeatEffect(300.0);
  sub.setSpecificHeatEffect(0.0);
  sub.setSpecificHeatEffect(1e35);
  EXPECT_EQ(sub.getSpecificHeatEffect(), 300.0);
  sub.setSpecificHeatEffect(-300.0);
  EXPECT_EQ(sub.getSpecificHeatEffect(), -300.0);

  // Nothing given: two equal states and no heat.
  SubModelHeatEffect idle;
  idle.setContents(test::siblingLiquid(5.0, 320.0));
  idle.run();
  EXPECT_EQ(idle.getHeatEffect(), 0.0);
  EXPECT_EQ(state(idle, 1).getTemperature(), 320.0);
  EXPECT_TRUE(idle.getMessageCodes()->isEmpty());
}

// Heat the contents cannot hold is the same error as every other such refusal: the results
// of the operation are not sound, and the run counts it.
TEST_F(SubModelHeatEffectTest, HeatThatNoTemperatureTakesUpIsAnErrorAndNotAdded) {
  SubModelHeatEffect sub;
  sub.setContents(test::siblingLiquid(kKg1000, 298.15));
  sub.setSpecificHeatEffect(1.0e12);  // a rise of some 2.4e8 K: beyond any temperature
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000945});
  ASSERT_EQ(sub.getMessages()->getCount(), 1);
  // 1.0e12 J/kg on 1000 kg is 1e15 J. The message quotes this refused heat, because the heat
  // effect itself reads zero afterwards.
  EXPECT_NE((*sub.getMessages())[0].find("1e+15"), std::string::npos) << (*sub.getMessages())[0];
  EXPECT_EQ(sub.getHeatEffect(), 0.0);
  EXPECT_EQ(state(sub, 1).getTemperature(), 298.15);
}

}  // namespace
}  // namespace bw
