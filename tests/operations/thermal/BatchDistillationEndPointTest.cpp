// Differential (Rayleigh) distillation to an end point: amounts of the key or in total, the
// feasibility of a total, relative volatilities from vapour pressures, and the searches for
// a concentration, a final temperature, a mass or a volume.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "operations/thermal/BatchDistillationModel.h"
#include "support/ContentsTestSupport.h"
#include "support/DistillationFixture.h"

namespace bw {
namespace {

using test::arrayOf;
using test::componentsOf;
using test::DistillationFixture;
using test::kBenzeneID;
using test::kTolueneID;

// runBalanced() passes this model type to run(), so the tests differ only in what they set on the
// model beforehand.
constexpr long kEndPointModel = 70;
// Made-up liquids of 100 kg/kmol and 8 kmol/m3 that do not boil: volatilities are given.
constexpr long kKey = 11731;
constexpr long kLight = 11732;
constexpr long kOther = 11733;
constexpr long kMiddle = 11734;
constexpr long kTestOil = test::kNonVolatileID;

// The model's messages without those of the time-specified frame (no time given, nothing
// to condense), without the utilities' "none serves" of a fixture that has no services, and
// without the notes that the made-up liquids have no bubble point (the pot's and the
// condenser's temperatures stay as they are).
std::vector<long> endPointCodes(const Model& model) {
  // The codes are filtered in a copy and keep their order. Tests can therefore compare the whole
  // list, and an unexpected extra message fails them as surely as a missing one.
  std::vector<long> codes = test::codesOf(model);
  std::erase_if(codes, [](long code) {
    return code == 10000256 || code == 10000263 || code == 10000023 || code == 10000028 || code == 10000250 ||
           code == 10000557;
  });
  return codes;
}

// Looks in the unfiltered list and ignores order and repeats. It suits tests that care about one
// message and not about what else the model reports.
bool has(const Model& model, long code) {
  const std::vector<long> codes = test::codesOf(model);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Both liquid layers count and solids do not, so a kept solid never hides in the liquid totals
// compared below.
double liquidOf(const Contents& c) { return c.getPhaseMoles(LIQUID1) + c.getPhaseMoles(LIQUID2); }

double moles(const Contents& c, long id) { return c.getComponentMoles(PureComponent(id)); }

class BatchDistillationEndPointTest : public ::testing::Test {
 protected:
  // The four liquids share one set of constant properties and differ only in id and name. With
  // equal densities and molecular weights, expected concentrations can be worked out by hand from
  // moles alone.
  BatchDistillationEndPointTest() {
    const std::pair<long, const char*> liquids[] = {{kKey, "Key"}, {kLight, "Light"}, {kOther, "Other"},
                                                    {kMiddle, "Middle"}};
    for (const auto& [id, name] : liquids) {
      PureComponentData d = test::constantCpLiquidData();
      d.materialID = d.constantsMaterialID = id;
      d.name = name;
      fixture.materials.add(d);
    }
  }

  // Volatilities given for the listed components, relative to the key.
  static void rayleigh(BatchDistillationModel& model, long key, const Array<PureComponent>& listed,
                       const Array<double>& alphas) {
    // Components and alphas belong together by position. The key is not in the list, as its own
    // alpha is 1 by definition, and a component of the pot that is not listed follows the default
    // destination.
    model.setKeyComponent(PureComponent(key));
    model.setRelativeVolatilities(listed, alphas);
  }
  // The balance is checked after the run, so a test that uses this helper also proves that nothing
  // was lost or created. EXPECT lets the test go on to its own checks when the run fails.
  static void runBalanced(BatchDistillationModel& model) {
    EXPECT_EQ(model.run(kEndPointModel), 0);
    test::expectModelBalance(model);
  }
  // State 1 holds the contents the run leaves behind, so this may only be called after run(). The
  // reference points into the model and must not outlive it.
  static const Contents& after(const Model& model) { return (*model.getContentsStates())[1]; }

  // Key 4, Light 4 (alpha 3) and Other 2 kmol, the other not listed.
  static Contents threeLiquids() {
    // The cases below lean on these totals: 10 kmol of liquid, of which 8 are listed and can
    // distil by their volatility, and 2 are unlisted and go where the default destination sends
    // them.
    return DistillationFixture::liquid({{kKey, 4.0}, {kLight, 4.0}, {kOther, 2.0}}, 300.0);
  }

  DistillationFixture fixture;
};

// The textbook's simple batch distillation: A/B 5/5 kmol, alpha_A = 2.5 to the key B.
TEST_F(BatchDistillationEndPointTest, AKeyAmountDistilsByTheRayleighEquation) {
  const Contents pot = DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0);
  BatchDistillationModel model(pot);
  rayleigh(model, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  model.setEndPointType("Key Component");
  // One of the 5 kmol of toluene distils, so 4/5 of the key stays. Benzene then keeps 5 x 0.8^2.5
  // = 2.86217 kmol, and the bottoms hold 4 + 2.86217 = 6.86217 kmol.
  model.setEndPointAmount(1.0, "kmole");
  runBalanced(model);
  const double a = moles(after(model), kBenzeneID);
  const double w = liquidOf(after(model));
  EXPECT_NEAR(a, 2.86217, 1e-5);
  EXPECT_NEAR(w, 6.86217, 1e-5);
  const double xW = a / w;
  EXPECT_NEAR(xW, 0.41709, 1e-5);
  EXPECT_NEAR(std::log(10.0 / w), 0.37656, 1e-5);
  // The integrated Rayleigh equation for two components, (ln(xF/xW) + alpha ln((1 - xW)/(1 - xF)))
  // / (alpha - 1), must give the same ln(F/W) as the amounts themselves.
  EXPECT_NEAR((std::log(0.5 / xW) + 2.5 * std::log((1.0 - xW) / 0.5)) / 1.5, 0.37656, 1e-5);

  // The same end point in total, and the key amount by mass.
  BatchDistillationModel total(pot);
  rayleigh(total, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  total.setEndPointType("Total");
  // The total is what the first run distilled, 10 - 6.86217 = 3.13783 kmol. Working back from it
  // must lead to the same split, with 4 kmol of toluene left.
  total.setEndPointAmount(10.0 - w, "kmole");
  runBalanced(total);
  EXPECT_NEAR(moles(after(total), kTolueneID) / liquidOf(after(total)), 0.582906, 1e-6);
  EXPECT_NEAR(moles(after(total), kBenzeneID), a, 1e-6);
  EXPECT_NEAR(moles(after(total), kTolueneID), 4.0, 1e-6);

  BatchDistillationModel byMass(pot);
  rayleigh(byMass, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  byMass.setEndPointType("Key Component");
  // The molecular weight taken as kilograms is exactly 1 kmol of toluene, so the result must agree
  // with the first run to 1e-9.
  byMass.setEndPointAmount(PureComponent(kTolueneID).getMolecularWeight(), "kg");
  runBalanced(byMass);
  EXPECT_NEAR(moles(after(byMass), kBenzeneID), a, 1e-9);
}

TEST_F(BatchDistillationEndPointTest, EqualVolatilitiesKeepEveryComponentInTheRatioOfTheBottoms) {
  BatchDistillationModel model(threeLiquids());
  // With alpha 1 throughout, the components shrink by one common factor. Distilling 4 of 10 kmol
  // leaves 0.6 of each, so 4 becomes 2.4 and 2 becomes 1.2.
  rayleigh(model, kKey, componentsOf({kLight, kOther}), arrayOf({1.0, 1.0}));
  model.setEndPointType("Total");
  model.setEndPointAmount(4.0, "kmole");
  runBalanced(model);
  test::expectBalance(test::componentTotals(after(model)), {{kKey, 2.4}, {kLight, 2.4}, {kOther, 1.2}}, 1e-7);
}

// Benzene / toluene 5 / 5 at 101325 Pa, volatilities from the Antoine vapour pressures. By
// hand: the liquid boils at 365.26 K (92.11 C), where alpha = 2.492; benzene, the first
// component with a vapour pressure, is the key, so toluene's alpha is 0.4013, and with 2 kmol
// of benzene distilled 5 (3/5)^0.4013 = 4.0733 kmol of toluene stay.
TEST_F(BatchDistillationEndPointTest, VolatilitiesFromVapourPressuresGiveTheTextbookSplit) {
  BatchDistillationModel model(DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0));
  model.setEndPointType("Key Component");
  model.setEndPointAmount(2.0, "kmole");
  runBalanced(model);
  ASSERT_NE(model.getKeyComponent(), nullptr);
  EXPECT_EQ(model.getKeyComponent()->getComponentID(), kBenzeneID);
  EXPECT_TRUE(has(model, 10000200));
  EXPECT_NE(test::messageText(model, 10000200).find("Benzene"), std::string::npos);
  // Only the component that is not the key gets an entry, so a mixture of two yields one alpha.
  // The value is the inverse of the hand-calculated one, 1 / 2.492 = 0.4013.
  ASSERT_EQ(model.getRelativeVolatilities().getCount(), 1);
  EXPECT_NEAR(model.getRelativeVolatilities()[0], 0.4013, 1e-3);
  EXPECT_NEAR(test::resultOf(model, "Bubble Point Temperature - Initial Bottoms Mixture"), 365.26, 0.05);
  EXPECT_NEAR(moles(after(model), kBenzeneID), 3.0, 1e-9);
  EXPECT_NEAR(moles(after(model), kTolueneID), 4.0733, 1e-3);
}

TEST_F(BatchDistillationEndPointTest, VolatilitiesAtTheBottomsTemperature) {
  // Acetonitrile and nitromethane at 75 C: 83.21 and 41.98 kPa.
  BatchDistillationModel model(
      DistillationFixture::liquid({{test::kAcetonitrileID, 6.0}, {test::kNitromethaneID, 4.0}}, 300.0));
  model.setBottomsTemperature(348.15);
  // The ratio of two vapour pressures does not depend on the total pressure, so 7e4 Pa only has to
  // be given, and the expected alpha is simply 41.98 / 83.21 = 0.5045.
  model.setBottomsPressure(7e4);
  runBalanced(model);
  EXPECT_EQ(model.getKeyComponent()->getComponentID(), test::kAcetonitrileID);
  ASSERT_EQ(model.getRelativeVolatilities().getCount(), 1);
  EXPECT_NEAR(model.getRelativeVolatilities()[0], 41.98 / 83.21, 0.001);
  EXPECT_EQ(model.getDefaultDestination(), "Bottoms");

  // Without a bottoms pressure every K is 1e15: all alpha 1, the first component the key.
  BatchDistillationModel unbounded(fixture.twoLiquidPot());
  // Set to the opposite on purpose: deriving the volatilities must put the destination back to
  // Bottoms, which the last check of this block confirms.
  unbounded.setDefaultDestination("OverHead");
  EXPECT_TRUE(unbounded.deriveRelativeVolatilities(350.0, 0.0));
  EXPECT_EQ(unbounded.getKeyComponent()->getComponentID(), test::kWaterID);
  EXPECT_EQ(test::codesOf(unbounded), std::vector<long>{10000200});
  // The pot holds benzene, toluene and water. Water is taken as the key, which leaves two
  // components in the list.
  ASSERT_EQ(unbounded.getComponents().getCount(), 2);
  for (double alpha : unbounded.getRelativeVolatilities()) EXPECT_EQ(alpha, 1.0);
  EXPECT_EQ(unbounded.getDefaultDestination(), "Bottoms");

  // A component that does not boil has alpha 0; the first that boils is the key.
  BatchDistillationModel oily(DistillationFixture::liquid({{kTestOil, 1.0}, {kBenzeneID, 2.0}}, 300.0));
  EXPECT_TRUE(oily.deriveRelativeVolatilities(350.0, 101325.0));
  // The order matters: the oil is passed over first, with its own message, and only then is
  // benzene reported as the key. The oil still gets its entry in the list, with alpha 0.
  EXPECT_EQ(test::codesOf(oily), (std::vector<long>{10000199, 10000200}));
  EXPECT_EQ(oily.getKeyComponent()->getComponentID(), kBenzeneID);
  EXPECT_EQ(oily.getRelativeVolatilities()[0], 0.0);
}

// The two cases reach the same dead end by different roads. In the first no volatilities are given
// and none can be derived from a pot of oil; in the second they are given, but to a key that does
// not boil. Both must report 10000251 and distil nothing.
TEST_F(BatchDistillationEndPointTest, AnEndPointWithoutABoilingKeyLeavesThePot) {
  struct Case {
    const char* name;
    Contents pot;
    bool listed;
  };
  const Contents oil = DistillationFixture::liquid({{kTestOil, 3.0}, {kBenzeneID, 2.0}}, 300.0);
  const Case cases[] = {{"no liquid boils", DistillationFixture::liquid({{kTestOil, 3.0}}, 300.0), false},
                        {"the key does not boil", oil, true}};
  for (const Case& c : cases) {
    BatchDistillationModel model(c.pot);
    if (c.listed) rayleigh(model, kTestOil, componentsOf({kBenzeneID}), arrayOf({1e35}));
    model.setEndPointType("Total");
    model.setEndPointAmount(1.0, "kmole");
    runBalanced(model);
    EXPECT_TRUE(has(model, 10000251)) << c.name;
    test::expectBalance(test::componentTotals(after(model)), test::componentTotals(c.pot));
    EXPECT_EQ(model.getDistillateStream().getMoleFlowRate(), 0.0);
  }
}

// The destination sets the limits. With the 2 kmol of Other overhead, at least 2 kmol distil and
// at most 8 can stay. With Other in the bottoms, at most 8 can distil and at least 2 stay. The
// cases step on and over these limits and the pot's 10 kmol.
TEST_F(BatchDistillationEndPointTest, TheFeasibilityOfATotalAmount) {
  enum Kind { kDistil, kKeep };
  struct Case {
    Kind kind;
    const char* destination;
    double amount;
    long message;  // 0: none
    bool allDistils;
  };
  // The limits themselves are treated differently on the two sides. Distilling exactly 2, 8 or 10
  // kmol passes without a message, while keeping exactly 2, 8 or 10 kmol reports one.
  const Case cases[] = {
      {kDistil, "OverHead", 1.0, 10000033, false}, {kDistil, "OverHead", 2.0, 0, false},
      {kDistil, "OverHead", 11.0, 10000034, true}, {kDistil, "OverHead", 10.0, 0, true},
      {kDistil, "Bottoms", 9.0, 10000035, true},   {kDistil, "Bottoms", 8.0, 0, true},
      {kDistil, "Bottoms", 11.0, 10000036, true},  {kDistil, "Bottoms", 10.0, 0, true},
      {kKeep, "OverHead", 9.0, 10000038, false},   {kKeep, "OverHead", 8.0, 10000038, false},
      {kKeep, "OverHead", 10.0, 10000037, false},  {kKeep, "OverHead", 12.0, 10000037, false},
      {kKeep, "Bottoms", 2.0, 10000039, true},     {kKeep, "Bottoms", 1.0, 10000039, true},
      {kKeep, "Bottoms", 10.0, 10000040, false},   {kKeep, "Bottoms", 11.0, 10000040, false},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.kind == kDistil ? "distil " : "keep ") + c.destination + " " +
                             std::to_string(c.amount);
    BatchDistillationModel model(threeLiquids());
    rayleigh(model, kKey, componentsOf({kLight}), arrayOf({3.0}));
    model.setDefaultDestination(c.destination);
    if (c.kind == kDistil) {
      model.setEndPointType("Total");
      model.setEndPointAmount(c.amount, "kmole");
    } else {
      model.setConcentrateEndPointType("Total");
      model.setConcentrateEndPointAmount(c.amount, "kmole");
    }
    runBalanced(model);
    std::vector<long> feasibility;
    for (long code : test::codesOf(model))
      if (code >= 10000033 && code <= 10000040) feasibility.push_back(code);
    // The whole list is compared, so a case that reports a second feasibility message, or one
    // where none is due, fails as well.
    EXPECT_EQ(feasibility, c.message ? std::vector<long>{c.message} : std::vector<long>{}) << name;
    const double left = c.allDistils ? 0.0 : 4.0;
    EXPECT_NEAR(moles(after(model), kKey), left, 1e-9) << name;
    EXPECT_NEAR(moles(after(model), kLight), left, 1e-9) << name;
    // Other depends on the destination alone. Even in the cases where no listed component distils,
    // such as keeping 12 kmol with the others overhead, its 2 kmol leave.
    EXPECT_NEAR(moles(after(model), kOther), std::string(c.destination) == "OverHead" ? 0.0 : 2.0, 1e-9) << name;
  }
}

TEST_F(BatchDistillationEndPointTest, KeyAmountsTheKeyCannotMeet) {
  // More key than the pot holds: all of it distils, or all of it stays.
  BatchDistillationModel distil(threeLiquids());
  rayleigh(distil, kKey, componentsOf({kLight}), arrayOf({3.0}));
  distil.setEndPointType("Key Component");
  // The pot holds only 4 kmol of the key. Asking for 5 to distil takes the whole key, while asking
  // for 5 to stay, further down, distils nothing of the key or of Light.
  distil.setEndPointAmount(5.0, "kmole");
  runBalanced(distil);
  EXPECT_TRUE(has(distil, 10000045));
  EXPECT_NEAR(moles(after(distil), kKey), 0.0, 1e-9);

  BatchDistillationModel keep(threeLiquids());
  rayleigh(keep, kKey, componentsOf({kLight}), arrayOf({3.0}));
  keep.setConcentrateEndPointType("Key Component");
  keep.setConcentrateEndPointAmount(5.0, "kmole");
  runBalanced(keep);
  EXPECT_TRUE(has(keep, 10000046));
  EXPECT_NEAR(moles(after(keep), kKey), 4.0, 1e-9);
  EXPECT_NEAR(moles(after(keep), kLight), 4.0, 1e-9);

  // No key in the pot: nothing of the listed components distils, or with the others
  // overhead everything does; a listed component without liquid says so.
  for (const char* destination : {"Bottoms", "OverHead"}) {
    BatchDistillationModel keyless(DistillationFixture::liquid({{kLight, 4.0}, {kOther, 2.0}}, 300.0));
    // Neither the key nor Middle is in this pot, so there is no key ratio from which Light's share
    // could be worked out. Light's 4 kmol then go the way of Other: 6 kmol of liquid stay with
    // Bottoms and none with OverHead.
    rayleigh(keyless, kKey, componentsOf({kLight, kMiddle}), arrayOf({3.0, 2.0}));
    keyless.setDefaultDestination(destination);
    keyless.setEndPointType("Total");
    keyless.setEndPointAmount(1.0, "kmole");
    runBalanced(keyless);
    EXPECT_EQ(endPointCodes(keyless).front(), 10000205) << destination;
    EXPECT_TRUE(has(keyless, 10000047)) << destination;
    EXPECT_NEAR(liquidOf(after(keyless)), std::string(destination) == "Bottoms" ? 6.0 : 0.0, 1e-9) << destination;
  }
}

// Solids of a listed component never distil; a concentrate that keeps them says so.
TEST_F(BatchDistillationEndPointTest, ListedSolidsStayInThePot) {
  Contents pot = threeLiquids();
  // The solid comes on top of the 10 kmol of liquid and is of a listed component, so it would be
  // carried off if the model split the totals and not the liquid alone.
  pot.addComponentToPhase(SOLID, PureComponent(kLight), 1.0);
  BatchDistillationModel all(pot);
  rayleigh(all, kKey, componentsOf({kLight}), arrayOf({3.0}));
  all.setEndPointType("Total");
  all.setEndPointAmount(20.0, "kmole");
  runBalanced(all);
  EXPECT_TRUE(has(all, 10000036));
  EXPECT_NEAR(after(all).getComponentMolesInPhase(SOLID, PureComponent(kLight)), 1.0, 1e-9);
  EXPECT_NEAR(moles(after(all), kKey), 0.0, 1e-9);
  EXPECT_EQ(all.getDistillateStream().getPhaseFraction(SOLID), 0.0);

  BatchDistillationModel keep(pot);
  rayleigh(keep, kKey, componentsOf({kLight}), arrayOf({3.0}));
  keep.setConcentrateEndPointType("Total");
  // The 6 kmol are met by liquid only. The solid kmol is not counted towards them, so the pot ends
  // with 7 kmol in all.
  keep.setConcentrateEndPointAmount(6.0, "kmole");
  runBalanced(keep);
  EXPECT_TRUE(has(keep, 10000566));
  EXPECT_NEAR(liquidOf(after(keep)), 6.0, 1e-7);
  EXPECT_NEAR(after(keep).getComponentMolesInPhase(SOLID, PureComponent(kLight)), 1.0, 1e-9);
}

// The pot's two layers are split as one liquid, and every product keeps their ratio.
TEST_F(BatchDistillationEndPointTest, TwoLiquidLayersAreDistilledAsOne) {
  const Contents pot = fixture.twoLiquidPot();
  BatchDistillationModel model(pot);
  rayleigh(model, kTolueneID, componentsOf({kBenzeneID, test::kWaterID}), arrayOf({2.5, 0.5}));
  model.setEndPointType("Key Component");
  // Half of the 4 kmol of toluene distils. Water, with alpha 0.5, keeps 6 x 0.5^0.5 = 4.243 kmol.
  // The second layer held 5 of the pot's 11 kmol, and the bottoms and the distillate must both
  // show that fraction.
  model.setEndPointAmount(2.0, "kmole");
  runBalanced(model);
  const Contents& bottoms = after(model);
  EXPECT_NEAR(moles(bottoms, kTolueneID), 2.0, 1e-9);
  EXPECT_NEAR(moles(bottoms, test::kWaterID), 6.0 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(bottoms.getPhaseMoles(LIQUID2) / liquidOf(bottoms), 5.0 / 11.0, 1e-9);
  const Stream& distillate = model.getDistillateStream();
  EXPECT_NEAR(distillate.getPhaseFraction(LIQUID2), 5.0 / 11.0, 1e-9);
  EXPECT_NEAR(distillate.getComponentMoles(PureComponent(kTolueneID)), 2.0, 1e-9);
}

// A mass or a volume depends on the composition that distils, which itself depends on how much
// distils. The results are therefore compared to 5e-5 and not to the 1e-9 used where the key
// amount is given.
TEST_F(BatchDistillationEndPointTest, ATotalByMassOrVolumeIsSearched) {
  const Contents pot = DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0);
  // 300 kg distil.
  BatchDistillationModel distil(pot);
  rayleigh(distil, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  distil.setEndPointType("Total");
  distil.setEndPointAmount(300.0, "kg");
  runBalanced(distil);
  EXPECT_NEAR(distil.getDistillateStream().getTotalMoles() * distil.getDistillateStream().getMolecularWeight(), 300.0,
              5e-5);
  // 300 kg stay.
  BatchDistillationModel keep(pot);
  rayleigh(keep, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  keep.setConcentrateEndPointType("Total");
  keep.setConcentrateEndPointAmount(300.0, "kg");
  runBalanced(keep);
  EXPECT_NEAR(after(keep).getPhaseMass(LIQUID1), 300.0, 5e-5);
  // 0.3 m3 distil, measured at the distillate's bubble point.
  BatchDistillationModel byVolume(pot);
  rayleigh(byVolume, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  byVolume.setEndPointType("Total");
  byVolume.setEndPointAmount(300.0, "liter");
  runBalanced(byVolume);
  const Stream& distillate = byVolume.getDistillateStream();
  // The test takes the temperature from the model's own results, so that it measures the volume at
  // the same condition. The density is molar, and moles divided by it give cubic metres: 300 liter
  // is 0.3.
  const double tb = test::resultOf(byVolume, "Bubble Point Temperature - Condenser Mixture");
  const double density = distillate.getPhase(LIQUID1)->getMixture()->getDensity(tb, 101325.0);
  EXPECT_NEAR(distillate.getTotalMoles() / density, 0.3, 5e-5);

  // Amounts beyond the liquid: all of it distils.
  struct Case {
    const char* destination;
    double kg;
    std::vector<long> codes;
  };
  // Benzene and toluene together weigh 5 x 78.11 + 5 x 92.14 = 851 kg, so 900 kg is more than can
  // distil while the oil stays. Unlike the amounts in kmol above, 1e4 kg with the others overhead
  // reports two messages.
  const Case beyond[] = {{"OverHead", 1e4, {10000034, 10000035}},
                         {"Bottoms", 1e4, {10000036}},
                         {"Bottoms", 900.0, {10000035}}};
  for (const Case& c : beyond) {
    BatchDistillationModel model(
        DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}, {kTestOil, 1.0}}, 300.0));
    rayleigh(model, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
    model.setDefaultDestination(c.destination);
    model.setEndPointType("Total");
    model.setEndPointAmount(c.kg, "kg");
    runBalanced(model);
    std::vector<long> codes;
    for (long code : test::codesOf(model))
      if (code >= 10000033 && code <= 10000036) codes.push_back(code);
    EXPECT_EQ(codes, c.codes) << c.destination << " " << c.kg;
    EXPECT_NEAR(moles(after(model), kBenzeneID) + moles(after(model), kTolueneID), 0.0, 1e-9);
  }
}

// The volume is that of the key alone, taken with pure toluene's density and not the mixture's.
// 100 liter must come back as 0.1 m3 of toluene in the distillate, however much benzene goes with
// it.
TEST_F(BatchDistillationEndPointTest, AKeyVolumeIsMeasuredAtTheDistillatesBubblePoint) {
  BatchDistillationModel model(DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0));
  rayleigh(model, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  model.setEndPointType("Key Component");
  model.setEndPointAmount(100.0, "liter");
  runBalanced(model);
  const double tb = test::resultOf(model, "Bubble Point Temperature - Condenser Mixture");
  const PureComponent toluene(kTolueneID);
  EXPECT_NEAR(model.getDistillateStream().getComponentMoles(toluene) / toluene.getDensity(tb, 101325.0), 0.1, 1e-6);
}

// Light (alpha 4), Middle (alpha 2), key 3 / 3 / 4 kmol at 8 kmol/m3: Middle's concentration
// in the bottoms rises from 2.4 kmol/m3 to about 2.43 as Light leaves, then falls.
TEST_F(BatchDistillationEndPointTest, TheConcentrationScanFindsEachCrossing) {
  const Contents pot = DistillationFixture::liquid({{kLight, 3.0}, {kMiddle, 3.0}, {kKey, 4.0}}, 300.0);
  struct Case {
    const char* side;
    std::vector<long> codes;
    double low, high;  // bracket of the bottoms liquid found
  };
  // The target of 2.425 is crossed twice. With 0.931 of the key left the bottoms hold about 8.58
  // kmol, and with 0.818 left about 6.63 kmol. "Above" must stop at the first crossing and "Below"
  // at the second, and the brackets meet at 8 so that neither can pass for the other.
  const Case cases[] = {{"Below", {10000041, 10000202, 10000203}, 5.0, 8.0},
                        {"Above", {10000202, 10000203}, 8.0, 10.0}};
  for (const Case& c : cases) {
    BatchDistillationModel model(pot);
    rayleigh(model, kKey, componentsOf({kLight, kMiddle}), arrayOf({4.0, 2.0}));
    model.setConcentrateComponent(PureComponent(kMiddle));
    model.setConcentrateEndPointType("Concentrate");
    model.setConcentrateBasis(c.side);
    model.setConcentrationFactor(2.425, "kmole/Cubic m");
    runBalanced(model);
    EXPECT_EQ(endPointCodes(model), c.codes) << c.side;
    ASSERT_EQ(model.getDistilledPercentProfile().getCount(), 121);
    ASSERT_EQ(model.getConcentrationProfile().getCount(), 121);
    // The profiles run backwards: index 0 is the pot all but distilled away and index 120 the pot
    // as charged, where 3 kmol in 10 / 8 = 1.25 m3 give 2.4 kmol/m3.
    EXPECT_NEAR(model.getDistilledPercentProfile()[0], 100.0, 1e-3);
    EXPECT_EQ(model.getDistilledPercentProfile()[120], 0.0);
    EXPECT_NEAR(model.getConcentrationProfile()[120], 2.4, 1e-9);
    const Contents& bottoms = after(model);
    EXPECT_NEAR(moles(bottoms, kMiddle) / (liquidOf(bottoms) / 8.0), 2.425, 1e-6) << c.side;
    EXPECT_GT(liquidOf(bottoms), c.low);
    EXPECT_LT(liquidOf(bottoms), c.high);
  }

  // A target the bottoms never reach.
  BatchDistillationModel never(pot);
  rayleigh(never, kKey, componentsOf({kLight, kMiddle}), arrayOf({4.0, 2.0}));
  never.setConcentrateComponent(PureComponent(kMiddle));
  never.setConcentrateEndPointType("Concentrate");
  // The concentration peaks at about 2.43, so 3.0 is out of reach at any amount distilled. The
  // model must say so and leave the pot as it was, not settle for the nearest point.
  never.setConcentrationFactor(3.0, "kmole/Cubic m");
  runBalanced(never);
  EXPECT_EQ(endPointCodes(never), std::vector<long>{10000049});
  test::expectBalance(test::componentTotals(after(never)), test::componentTotals(pot));
}

// Other (2 of 10 kmol) stays in the bottoms: its concentration rises from 1.6 kmol/m3 to 8.
TEST_F(BatchDistillationEndPointTest, AConcentrateThatDoesNotBoilIsSearchedByBisection) {
  struct Case {
    double value;
    const char* unit;
    long message;
  };
  // 4 kmol/m3 three ways: 400 kg/m3 of a 100 kg/kmol component, or 0.2497 lbmole/ft3.
  const Case cases[] = {{4.0, "kmole/Cubic m", 0},
                        {400.0, "kg/Cubic m", 0},
                        {4.0 / 16.018468162407952, "lbmole/Cubic ft", 0},
                        {1.0, "kmole/Cubic m", 10000050},
                        {9.0, "kmole/Cubic m", 10000051}};
  for (const Case& c : cases) {
    BatchDistillationModel model(threeLiquids());
    rayleigh(model, kKey, componentsOf({kLight}), arrayOf({3.0}));
    model.setConcentrateComponent(PureComponent(kOther));
    model.setConcentrateEndPointType("Concentrate");
    model.setConcentrationFactor(c.value, c.unit);
    runBalanced(model);
    EXPECT_EQ(endPointCodes(model), c.message ? std::vector<long>{c.message} : std::vector<long>{}) << c.unit;
    const double expected = c.message ? 10.0 : 4.0;
    EXPECT_NEAR(liquidOf(after(model)), expected, 1e-5) << c.unit << " " << c.value;
  }
}

TEST_F(BatchDistillationEndPointTest, TheFinalTemperatureIsTheBottomsBubblePoint) {
  const Contents pot = DistillationFixture::liquid({{kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0);
  BatchDistillationModel model(pot);
  // No volatilities are given, so the model derives them and reports the key it chose, the one
  // message expected. 375 K lies between the pot's bubble point of 365.26 K and the boiling point
  // of toluene, about 384 K, so the bottoms can reach it.
  model.setFinalTemperature(375.0);
  runBalanced(model);
  EXPECT_EQ(endPointCodes(model), std::vector<long>{10000200});
  EXPECT_EQ(model.getDistilledPercentProfile().getCount(), 21);
  EXPECT_NEAR(after(model).getBubblePointTemperature(101325.0), 375.0, 1e-6);
  EXPECT_NEAR(test::resultOf(model, "Bubble Point Temperature - Final Bottoms Mixture"), 375.0, 1e-6);

  // Outside the scanned bubble points, or against them.
  struct Case {
    const char* name;
    double tf;
    const char* destination;
    double alpha;  // benzene's, to the key toluene
    long message;
    bool allDistils;
  };
  // 390 K is above the boiling point of toluene, so the bottoms never get that hot and everything
  // distils. 360 K is below the first bubble point, so nothing does. With alpha 0.4 benzene
  // gathers in the bottoms and their bubble point falls, away from 375 K.
  const Case cases[] = {{"above, others overhead", 390.0, "OverHead", 2.5, 10000053, true},
                        {"below, others overhead", 360.0, "OverHead", 2.5, 10000052, false},
                        {"above, others staying", 390.0, "Bottoms", 2.5, 10000055, true},
                        {"below, others staying", 360.0, "Bottoms", 2.5, 10000054, false},
                        {"benzene taken as the heavier", 375.0, "Bottoms", 0.4, 10000056, false}};
  for (const Case& c : cases) {
    BatchDistillationModel outside(pot);
    rayleigh(outside, kTolueneID, componentsOf({kBenzeneID}), arrayOf({c.alpha}));
    outside.setDefaultDestination(c.destination);
    outside.setFinalTemperature(c.tf);
    runBalanced(outside);
    EXPECT_EQ(endPointCodes(outside), std::vector<long>{c.message}) << c.name;
    EXPECT_NEAR(liquidOf(after(outside)), c.allDistils ? 0.0 : 10.0, 1e-9) << c.name;
  }

  // A leading component that does not boil: nothing distils.
  const Contents oily = DistillationFixture::liquid({{kTestOil, 1.0}, {kBenzeneID, 5.0}, {kTolueneID, 5.0}}, 300.0);
  // The oil stands first in the pot on purpose. Volatilities for benzene and toluene are given and
  // 375 K would be within reach without the oil, yet the run must stop with 10000206 and leave the
  // contents unchanged.
  BatchDistillationModel stuck(oily);
  rayleigh(stuck, kTolueneID, componentsOf({kBenzeneID}), arrayOf({2.5}));
  stuck.setFinalTemperature(375.0);
  runBalanced(stuck);
  EXPECT_EQ(endPointCodes(stuck), std::vector<long>{10000206});
  test::expectBalance(test::componentTotals(after(stuck)), test::componentTotals(oily));
}

// Liquids of 1e12 kmol/m3: the concentration moves in steps far coarser than 1e-6 kmol/m3
// however finely the bottoms are bisected.
TEST_F(BatchDistillationEndPointTest, ASearchThatCannotMeetItsToleranceKeepsItsEstimate) {
  // The ids are those the constructor has already filled in, now with another density. This has to
  // happen before the pot is made. Middle is left out because threeLiquids() does not use it.
  for (long id : {kKey, kLight, kOther}) {
    PureComponentData d = test::constantCpLiquidData();
    d.materialID = d.constantsMaterialID = id;
    d.liquidDensity.c[0] = 1e12;
    fixture.materials.add(d);
  }
  BatchDistillationModel model(threeLiquids());
  rayleigh(model, kKey, componentsOf({kLight}), arrayOf({3.0}));
  model.setConcentrateComponent(PureComponent(kOther));
  model.setConcentrateEndPointType("Concentrate");
  // The target lies inside the range, from 2e11 for the full pot to 1e12 for Other alone, so the
  // search does start. Neighbouring doubles near 3.9e11 are about 6e-5 apart, which is why a
  // tolerance of 1e-6 can be missed at every step.
  model.setConcentrationFactor(3.9e11, "kmole/Cubic m");
  runBalanced(model);
  EXPECT_EQ(endPointCodes(model), std::vector<long>{10000043});
  // The last estimate: 2 kmol of Other at 3.9e11 kmol/m3 in 5.1282 kmol of bottoms.
  EXPECT_NEAR(liquidOf(after(model)), 2e12 / 3.9e11, 1e-6);
}

}  // namespace
}  // namespace bw
