// The milling model on the test solid in V-1101 milled through ML-875 ("Surface Area" 4 m2)
// to V-801: the portion taken, the duration's sources and a zero one, the heat balance and
// the utility it sizes, the mill's own earlier contents, the size classes and the split,
// the state pairs of each arrangement of source and destination, the speed checks, and the
// balance of every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/solids/BatchMill.h"
#include "operations/solids/BatchMillModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/MillScreenFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Seconds; the models are handed contents stamped with this time, so a stream or end state is
// expected at 500 s or, after the usual 600 s of milling, at 1100 s.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 600.0;   // s
constexpr const char* kTransfer = "Transfer stream from V-1101 to ML-875.";
constexpr const char* kProduct = "Product stream from ML-875 to V-801.";
constexpr const char* kLoss = "Product loss stream from ML-875.";

// Kilograms as kmol times kg/kmol. A null stream counts as 0 kg, so a stream that was not found
// fails an expected mass as a plain number and does not crash the test.
double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

// Needs the exact description and gives the first stream that has it, or null. The pointer reaches
// into the model's own stream array, so it may be used only while that model lives.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

// Copied into a vector so that EXPECT_EQ compares the number of codes and their order too, not
// just whether a code is present.
std::vector<long> codesOf(const Model& model) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::vector<long>(codes.begin(), codes.end());
}

// Every model of a test runs under the one operation made here, and `prepare` gives it contents,
// time and transfers. What a test sets afterwards, such as another product transfer, replaces what
// `prepare` gave. The operation's id and its type are both 65 here, but they are separate numbers.
class BatchMillModelTest : public ::testing::Test {
 protected:
  BatchMillModelTest() {
    fixture.addOperation(kOp, 65, "Mill");
    owner = fixture.make<BatchMill>(kOp, "Mill", 65);
  }

  // `source` held by V-1101 (none: no feed transfer), fed by `amount` in `unit` into `mill`
  // holding `inMill`, milled for `time` s to V-801 (`toReceiver`) or nowhere.
  void prepare(BatchMillModel& model, const Contents& source, double amount = 0.0, const std::string& unit = "",
               double time = kTime, long mill = test::kMillId, const Contents& inMill = Contents(),
               bool toReceiver = true) {
    // The model gets a bare pointer; the fixture's `owner` keeps the operation alive for as long
    // as the test's models run.
    model.setOperation(owner.get());
    // A copy is stamped with the unit and the start time, so the caller's contents stay as they
    // were and can serve for several models.
    Contents held = inMill;
    held.setEquipmentUnit(fixture.vessel(mill));
    held.setTime(kStart);
    model.setContents(held);
    model.setMillTime(time);
    TransferSpec feed;
    feed.setAmount(amount);
    feed.setAmountUnit(unit);
    // The source of the feed goes in as the transfer's second contents, while `toUnit` puts the
    // destination of the product in as the first. Exchanging the two would give the model a
    // transfer with its ends on the wrong side.
    feed.setSecondContents(at(source, test::kPowderVesselId));
    model.setFeedTransfer(feed);
    if (toReceiver) model.setProductTransfer(toUnit(test::kReceiverId));
  }
  // The destination starts out empty at kStart, so what it holds in its end state is just what the
  // milling brought. The label "Milled" is expected again as the product stream's user label.
  TransferSpec toUnit(long unit) {
    TransferSpec product(owner.get(), "Milled", 3, unit, "ML-1");
    product.setFirstContents(at(Contents(), unit));
    return product;
  }
  // Stamps a copy with the unit and kStart. Even empty contents come out tied to the unit, which
  // is why a test that wants no source at all has to replace the feed transfer.
  Contents at(const Contents& contents, long unit) {
    Contents held = contents;
    held.setEquipmentUnit(fixture.vessel(unit));
    held.setTime(kStart);
    return held;
  }
  static Contents water(double kmol, double t) {
    return test::componentContents(test::kWaterID, LIQUID1, kmol, t);
  }

  static constexpr long kOp = 65;
  test::MillScreenFixture fixture;
  std::unique_ptr<BatchMill> owner;
  // Rows are compared in these units: a size set as 40e-6 m is expected as 40.0 and a heat as
  // plain joules. Other display units would change the expected row values but not those read from
  // the getters.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Length", "micron"}, {"Energy", "J"}}};
};

// The test solid weighs 100 kg per kmol, so 400 kg are 4 kmol and a request for 2 kmol takes 200
// kg. An amount of 0 takes everything and notes 10000396. More than there is, such as 150 percent
// (600 kg), is held to the 400 kg and notes 10000397. A request that can be met leaves no code at
// all.
TEST_F(BatchMillModelTest, TakesThePortionTheFeedTransferAsksFor) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kg;  // of 400 kg (4 kmol)
    // The complete list in its order, so an extra message fails the case as well.
    std::vector<long> codes;
  };
  const Case cases[] = {
      {"amount 0", 0.0, "", 400.0, {10000396}},
      {"150 percent", 150.0, "percent", 400.0, {10000397}},
      {"2 of 4 kmol", 2.0, "kmole", 200.0, {}},
      {"1e35 with a unit", 1e35, "kg", 400.0, {10000397}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMillModel model;
    prepare(model, ClassifierFixture::testSolid(400.0), c.amount, c.unit);
    // ASSERT, since the lines below index the states and messages, which only a finished run is
    // sure to have filled.
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(kgOf(findStream(model, kTransfer)), c.kg, 1e-9);
    EXPECT_NEAR(kgOf(findStream(model, kProduct)), c.kg, 1e-9);
    EXPECT_EQ(codesOf(model), c.codes);
    const Array<Contents>& states = *model.getContentsStates();
    // Each pair is a state before and a state after: 0 and 1 belong to V-1101, 2 and 3 to V-801.
    // For 2 kmol both end states hold 200 kg. The mill was empty and adds no pair.
    ASSERT_EQ(states.getCount(), 4);  // the source's pair, the receiver's
    EXPECT_NEAR(states[1].getNonVaporMass(), 400.0 - c.kg, 1e-9);
    EXPECT_NEAR(states[3].getNonVaporMass(), c.kg, 1e-9);
    EXPECT_DOUBLE_EQ(states[3].getTime(), kStart + kTime);
  }
  // The message names the source its own way.
  BatchMillModel model;
  // An amount of 0 is used because it is sure to leave a message, so index 0 exists.
  prepare(model, ClassifierFixture::testSolid(400.0));
  ASSERT_EQ(model.run(), 0);
  EXPECT_NE((*model.getMessages())[0].find(" from V-1101"), std::string::npos) << (*model.getMessages())[0];
}

// The sources have a rank: a mill time above 0 is used as it is, with a time of 0 the feed rate
// decides, and without a rate the project's default does.
TEST_F(BatchMillModelTest, TheDurationComesFromTheTimeTheRateOrTheDefault) {
  BatchMillModel byRate;
  // 1000 kg at 100 kg/kmol are 10 kmol, and at 0.5 kmol/s they pass in 20 s. The product then
  // flows at the same 0.5 kmol/s and ends at 520 s.
  prepare(byRate, ClassifierFixture::testSolid(1000.0), 0.0, "", 0.0);  // 10 kmol
  byRate.setFeedFlowRate(0.5);
  byRate.setFeedFlowRateUnit("kmol/s");
  ASSERT_EQ(byRate.run(), 0);
  EXPECT_NEAR(byRate.getDuration(), 20.0, 1e-9);
  const Stream* product = findStream(byRate, kProduct);
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(product->getMoleFlowRate(), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(product->getStartTime(), kStart);
  EXPECT_DOUBLE_EQ(product->getEndTime(), kStart + 20.0);

  BatchMillModel byDefault;
  // Neither a time nor a rate is given, so the default of 1800 s serves, and both a message and
  // the basis of the row tell that it was not the user's figure.
  prepare(byDefault, ClassifierFixture::testSolid(100.0), 0.0, "", 0.0);
  ASSERT_EQ(byDefault.run(), 0);
  EXPECT_NEAR(byDefault.getDuration(), 1800.0, 1e-9);
  EXPECT_TRUE(test::hasMessageCode(byDefault, 10000398));
  // The feed amount of 0 has a message of its own, so the one looked at here is the second.
  EXPECT_NE((*byDefault.getMessages())[1].find("Mill"), std::string::npos);
  const auto row = test::lastRow(byDefault, "Mill Time");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Default");
  EXPECT_NEAR(row->value, 1800.0, 1e-9);
  test::expectMaterialBalance(byDefault);
}

// A default of 0 gives no time: nothing moves, the mill's own contents included.
TEST_F(BatchMillModelTest, NoTimeMovesNothing) {
  // The default is set to 0 in the project's database, and the reload has to come after it for the
  // model to work with the changed value.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{163, 0.0, "min"}}));
  test::FreshDefaults reload;
  BatchMillModel model;
  // With a time of 0 and no feed rate the model falls through to the default, which is now 0 as
  // well. The mill holds 5 kg so that the test can tell whether these would be sent out.
  prepare(model, ClassifierFixture::testSolid(100.0), 0.0, "", 0.0, test::kMillId, ClassifierFixture::testSolid(5.0));
  // Having no time is no error: the run still returns 0 and tells of it through code 10000912.
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const IEquipmentUnit* source = fixture.vessel(test::kPowderVesselId);
  const IEquipmentUnit* mill = fixture.vessel(test::kMillId);
  // States are picked by their unit and not by index, and the one before and the one after have to
  // show the same mass, since nothing may have moved.
  for (const Contents& state : *model.getContentsStates()) {
    if (state.getEquipmentUnit() == source) {
      EXPECT_NEAR(state.getNonVaporMass(), 100.0, 1e-9);
    } else if (state.getEquipmentUnit() == mill) {
      EXPECT_NEAR(state.getNonVaporMass(), 5.0, 1e-9);
    }
  }
}

// The loss is rate times time: 100 W over 600 s are 6e4 J. With a reference area it is multiplied
// by the mill's area over that reference, 4 m2 / 2 m2 = 2, giving 1.2e5 J. A mill without a
// surface area cannot be scaled, so it keeps 6e4 J and notes 10000399.
TEST_F(BatchMillModelTest, TheHeatLossScalesWithTheMillsAreaOverTheReferenceArea) {
  struct Case {
    const char* name;
    long mill;
    double referenceArea;
    double loss;  // J
    bool missingArea;
  };
  const Case cases[] = {
      {"no reference area", test::kMillId, kNotGiven, 6e4, false},
      {"2 m2 on 4 m2", test::kMillId, 2.0, 1.2e5, false},
      {"no surface area", test::kBareMillId, 2.0, 6e4, true},
  };
  // The utilities must be there before a model runs, as it chooses from them the one that serves
  // the duty.
  fixture.fillAvailableUtilities();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMillModel model;
    prepare(model, ClassifierFixture::testSolid(100.0), 0.0, "", kTime, c.mill);
    // The sign counts: a positive rate is heat the contents take up, so the duty that holds their
    // temperature is its negative, -6e4 J in the first case.
    model.setHeatLossRate(100.0);
    model.setHeatLossReferenceArea(c.referenceArea);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(model.getHeatLoss(), c.loss, 1e-6);
    EXPECT_EQ(test::hasMessageCode(model, 10000399), c.missingArea);
    EXPECT_NEAR(test::lastRow(model, "Heat Loss")->value, c.loss, 1e-6);
    // No sensible heat: the utility takes the heat away.
    EXPECT_NEAR(model.getHeatDuty(), -c.loss, 1e-6);
    ASSERT_NE(model.getChosenUtility(), nullptr);
    EXPECT_NEAR(model.getChosenUtility()->getHeatDuty(), -c.loss, 1e-6);
    // A negative duty needs a cold utility. A supply below 300 K shows that the choice followed
    // the sign and did not fall on steam.
    EXPECT_LT(model.getChosenUtility()->getSupplyTemperature(), 300.0);
    ASSERT_EQ(model.getUtilities()->getCount(), 1);
  }
}

// 10 kmol of water warmed by 20 K: n cp dT = 10 x 75.3 kJ/(kmol K) x 20 K; steam at
// 423.15 K condenses 2113.7 kJ/kg (18.015 kg/kmol) to serve it over the mill time.
TEST_F(BatchMillModelTest, SteamBringsTheContentsToTheFinalTemperature) {
  // Without available utilities there would be a duty but no steam to check.
  fixture.fillAvailableUtilities();
  BatchMillModel model;
  prepare(model, water(10.0, 298.15));
  // 20 K above the 298.15 K of the feed. The product stream is expected to leave at this
  // temperature, so the heating acts on the material before it is sent out.
  model.setFinalTemperature(318.15);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_NEAR(model.getHeatDuty(), 15.06e6, 0.01 * 15.06e6);
  const Utility* steam = model.getChosenUtility();
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->getName(), "Steam");
  // 15.06e6 J over 2113.7e3 J/kg x 18.015 kg/kmol are about 0.3955 kmol of steam, and over 600 s
  // about 6.6e-4 kmol/s. The tolerance is 1 percent of that flow.
  EXPECT_NEAR(steam->getMolarFlowRate(), model.getHeatDuty() / (2113.7e3 * 18.015 * kTime), 0.01 * 6.6e-4);
  EXPECT_DOUBLE_EQ(steam->getStartTime(), kStart);
  EXPECT_DOUBLE_EQ(steam->getEndTime(), kStart + kTime);
  const std::vector<long> codes = codesOf(model);
  // The second search starts at the place the first one found, so it proves the order of the two
  // codes and not just their presence.
  const auto flow = std::find(codes.begin(), codes.end(), 10000083);
  ASSERT_NE(flow, codes.end());
  EXPECT_NE(std::find(flow, codes.end(), 10000394), codes.end());  // after the flow's note
  EXPECT_NEAR(findStream(model, kProduct)->getTemperature(), 318.15, 1e-6);

  // At its own temperature with neither effect nor loss there is no duty and no utility.
  BatchMillModel still;
  // No final temperature is set, so there is nothing to heat towards and the duty is expected as
  // an exact 0.
  prepare(still, water(10.0, 298.15));
  ASSERT_EQ(still.run(), 0);
  EXPECT_EQ(still.getHeatDuty(), 0.0);
  EXPECT_TRUE(still.getUtilities()->isEmpty());
}

// The mill passes no feed streams: a heat effect per feed finds none.
TEST_F(BatchMillModelTest, AHeatEffectOnTheFeedFindsNoFeed) {
  // With the basis "Feed" the effect is reckoned on feed streams. As there are none, the effect
  // stays 0, code 10000094 tells why, no "Heat Effect" row is written, and the run still succeeds.
  BatchMillModel model;
  prepare(model, ClassifierFixture::testSolid(100.0));
  model.setHeatEffectBasis("Feed");
  model.setSpecificHeatEffect(1000.0);
  ASSERT_EQ(model.run(), 0);
  EXPECT_TRUE(test::hasMessageCode(model, 10000094));
  EXPECT_EQ(model.getHeatEffect(), 0.0);
  EXPECT_FALSE(test::lastRow(model, "Heat Effect"));

  BatchMillModel onContents;
  prepare(onContents, ClassifierFixture::testSolid(100.0));
  // The same 1000 J/kg on the contents finds 100 kg and gives 1e5 J. The duty is -1e5 J, since the
  // heat set free has to be taken away again.
  onContents.setHeatEffectBasis("TotalContents");
  onContents.setSpecificHeatEffect(1000.0);
  ASSERT_EQ(onContents.run(), 0);
  EXPECT_NEAR(onContents.getHeatEffect(), 1e5, 1e-6);
  EXPECT_NEAR(onContents.getHeatDuty(), -1e5, 1e-6);
  EXPECT_NEAR(test::lastRow(onContents, "Heat Effect")->value, 1e5, 1e-6);
}

// What the mill held before the feed leaves with it, and its history shows it go.
TEST_F(BatchMillModelTest, TheMillsEarlierContentsLeaveWithTheProduct) {
  BatchMillModel model;
  // 5 kg of solid, which should leave, and 0.01 kmol of water vapour, which should stay, so that
  // one run shows both rules.
  Contents earlier = ClassifierFixture::testSolid(5.0);
  earlier += test::componentContents(test::kWaterID, VAPOR, 0.01, 300.0);
  prepare(model, ClassifierFixture::testSolid(100.0), 0.0, "", kTime, test::kMillId, earlier);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_NEAR(kgOf(findStream(model, kTransfer)), 100.0, 1e-9);
  // 100 kg of feed and the 5 kg from before. The vapour weighs about 0.18 kg, far more than the
  // tolerance, so this also fails if vapour goes along with the product.
  EXPECT_NEAR(kgOf(findStream(model, kProduct)), 105.0, 1e-9);
  const Array<Contents>& states = *model.getContentsStates();
  int millPair = -1;
  // States come in pairs, the earlier one at an even index, hence the step of 2. The start value
  // -1 lets the next line stop the test before it would index the array with a pair that was not
  // found.
  for (int i = 0; i < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == fixture.vessel(test::kMillId)) millPair = i;
  ASSERT_GE(millPair, 0);
  EXPECT_NEAR(states[millPair].getNonVaporMass(), 5.0, 1e-9);
  EXPECT_NEAR(states[millPair + 1].getNonVaporMass(), 0.0, 1e-9);
  // Its vapour stays.
  EXPECT_NEAR(states[millPair + 1].getComponentMoles(PureComponent(test::kWaterID)), 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(states[millPair + 1].getTime(), kStart + kTime);
}

TEST_F(BatchMillModelTest, TheProductTakesTheClassesAndThePercentSplitsOffTheLoss) {
  BatchMillModel model;
  prepare(model, ClassifierFixture::testSolid(100.0));
  // The fractions add up to 10 and become 0.2, 0.5 and 0.3. The middle class of the product stream
  // is therefore expected at 0.5.
  model.setSizeDistribution(ClassifierFixture::classes(2.0, 5.0, 3.0));  // normalised on the way
  // 90 percent of the 100 kg go to V-801. The other 10 kg form a stream of their own that leaves
  // the mill for no unit, which keeps the balance closed.
  model.setProductPercent(90.0);
  model.setMaximumParticleSize(40e-6);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  const Stream* product = findStream(model, kProduct);
  const Stream* loss = findStream(model, kLoss);
  ASSERT_NE(product, nullptr);
  ASSERT_NE(loss, nullptr);
  EXPECT_NEAR(kgOf(product), 90.0, 1e-9);
  EXPECT_NEAR(kgOf(loss), 10.0, 1e-9);
  EXPECT_EQ(loss->getToUnit(), nullptr);
  const Array<SizeDistributionElement> carried = product->getPhaseSizeDistribution(SOLID);
  ASSERT_EQ(carried.getCount(), 3);
  EXPECT_NEAR(carried[1].fraction, 0.5, 1e-12);
  // The median is interpolated inside its class: 0.2 lies below the middle class, and the 0.3
  // still needed of its 0.5 reaches 60 percent across it. For a class from 10 to 20 micron that is
  // 10 + 0.6 x 10 = 16.
  EXPECT_NEAR(test::lastRow(model, "Average Particle Size (dp50 value)")->value, 16.0, 1e-9);
  const auto maximum = test::lastRow(model, "Maximum Particle Size");
  ASSERT_TRUE(maximum);
  EXPECT_EQ(maximum->basis, "Defined");
  EXPECT_NEAR(maximum->value, 40.0, 1e-9);
  EXPECT_EQ(product->getUserLabel(), "Milled");

  BatchMillModel noMedian;
  prepare(noMedian, ClassifierFixture::testSolid(100.0));
  // Fractions that add up to 0 can be neither normalised nor give a median. The run goes through
  // all the same and notes 10000370.
  noMedian.setSizeDistribution(ClassifierFixture::classes(0.0, 0.0, 0.0));
  ASSERT_EQ(noMedian.run(), 0);
  EXPECT_TRUE(test::hasMessageCode(noMedian, 10000370));
}

TEST_F(BatchMillModelTest, TheStatesFollowWhereTheMaterialComesFromAndGoesTo) {
  // Back into its source: one pair, the source less the feed plus the product.
  BatchMillModel same;
  // 40 of the 100 kg are milled, and 90 percent of them, 36 kg, come back: 100 - 40 + 36 = 96 kg.
  // The 4 kg lost go to no unit.
  prepare(same, ClassifierFixture::testSolid(100.0), 40.0, "kg");
  same.setProductTransfer(toUnit(test::kPowderVesselId));
  same.setProductPercent(90.0);
  ASSERT_EQ(same.run(), 0);
  test::expectMaterialBalance(same);
  // Source and destination are one unit and must share one pair. Two pairs for V-1101 would tell
  // two different histories of the same vessel.
  ASSERT_EQ(same.getContentsStates()->getCount(), 2);
  EXPECT_NEAR((*same.getContentsStates())[1].getNonVaporMass(), 96.0, 1e-9);
  EXPECT_NE(findStream(same, "Product stream from ML-875 to V-1101."), nullptr);

  // No product transfer: the product stream goes nowhere.
  BatchMillModel nowhere;
  prepare(nowhere, ClassifierFixture::testSolid(100.0), 0.0, "", kTime, test::kMillId, Contents(), false);
  ASSERT_EQ(nowhere.run(), 0);
  test::expectMaterialBalance(nowhere);
  EXPECT_NEAR(kgOf(findStream(nowhere, "Product stream from ML-875.")), 100.0, 1e-9);
  // Only the source's pair: there is no receiver, and the empty mill has no history to show.
  EXPECT_EQ(nowhere.getContentsStates()->getCount(), 2);

  // Neither source nor destination: the mill's own contents are milled, one pair without a
  // unit records the product, and the mill's pair shows its contents leave.
  BatchMillModel alone;
  prepare(alone, Contents(), 0.0, "", kTime, test::kMillId, ClassifierFixture::testSolid(20.0), false);
  // `prepare` ties even an empty source to V-1101, so a blank transfer takes its place to leave
  // the model with no source whatever.
  TransferSpec noSource;
  alone.setFeedTransfer(noSource);
  ASSERT_EQ(alone.run(), 0);
  // The pair without a unit belongs to no unit's balance.
  EXPECT_TRUE(
      findConservationFaults(*alone.getContentsStates(), *alone.getStreams(), alone.getReactingUnits()).empty());
  // Nothing is fed, so no transfer stream may be written, not even one of 0 kg.
  EXPECT_EQ(findStream(alone, kTransfer), nullptr);
  EXPECT_NEAR(kgOf(findStream(alone, "Product stream from ML-875.")), 20.0, 1e-9);
  const Array<Contents>& states = *alone.getContentsStates();
  // The pair without a unit comes first and ends with the 20 kg of product. The mill's pair
  // follows and goes from 20 kg to 0.
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_EQ(states[0].getEquipmentUnit(), nullptr);
  EXPECT_NEAR(states[1].getNonVaporMass(), 20.0, 1e-9);
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.vessel(test::kMillId));
  EXPECT_NEAR(states[2].getNonVaporMass(), 20.0, 1e-9);
  EXPECT_NEAR(states[3].getNonVaporMass(), 0.0, 1e-9);

  // A feed that no unit holds: the transfer stream's text keeps its blank before " to".
  BatchMillModel unheld;
  prepare(unheld, ClassifierFixture::testSolid(100.0));
  TransferSpec loose;
  Contents material = ClassifierFixture::testSolid(100.0);
  // These contents do not pass through `at`, so the start time is set by hand, and their unit
  // stays unset on purpose.
  material.setTime(kStart);
  loose.setSecondContents(material);
  unheld.setFeedTransfer(loose);
  ASSERT_EQ(unheld.run(), 0);
  EXPECT_NEAR(kgOf(findStream(unheld, "Transfer stream  to ML-875.")), 100.0, 1e-9);
  EXPECT_TRUE(test::hasMessageCode(unheld, 10000396));
  // The message leaves the source out altogether when no unit holds the feed, unlike the stream's
  // description, which keeps the gap.
  EXPECT_EQ((*unheld.getMessages())[0].find(" from "), std::string::npos);
}

// A speed outside the limits is only noted: the run succeeds either way. In these cases 100 rad/s
// lies above the mill's maximum, 1 rad/s below its minimum and 30 rad/s between them. A mill
// without limits takes even 1000 rad/s without a code.
TEST_F(BatchMillModelTest, TheSpeedIsCheckedAgainstTheMillsLimits) {
  struct Case {
    const char* name;
    long mill;
    double speed;  // rad/s
    std::vector<long> codes;
  };
  const Case cases[] = {
      {"above the maximum", test::kMillId, 100.0, {10000486}},
      {"below the minimum", test::kMillId, 1.0, {10000487}},
      {"within", test::kMillId, 30.0, {}},
      {"a mill without limits", test::kBareMillId, 1000.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMillModel model;
    // The feed is asked for as 100 percent because an amount of 0 would add code 10000396, and the
    // codes are compared as a complete list.
    prepare(model, ClassifierFixture::testSolid(100.0), 100.0, "percent", kTime, c.mill);
    model.setMillSpeed(c.speed);
    ASSERT_EQ(model.run(), 0);
    EXPECT_EQ(codesOf(model), c.codes);
  }
}

}  // namespace
}  // namespace bw
