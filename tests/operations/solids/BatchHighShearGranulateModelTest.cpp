// The high-shear granulation model in HS-893 (impeller 30 to 300 Rev/min, chopper 100 to
// 3000 Rev/min, "Surface Area" 2 m2) holding the test solid, discharging to V-801: the one
// time line of dry mixing, charges, wet mixing and discharge, the discharge amount and the
// percent retained, the defaults, a run with nothing to granulate, the speed checks, and
// the balance of every run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchHighShearGranulate.h"
#include "operations/solids/BatchHighShearGranulateModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/GranulatorFixture.h"
#include "support/MaterialTestData.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::DryerFixture;

// The tests drive the model directly, without the operation's simulate: prepare() sets its inputs,
// run() calculates, and streams, contents states, messages and result rows are read back from the
// model. An operation object, owner, is still needed as the parent of the model and of its product
// route, and as the source of the charge list. A test with charges has to call
// chargeWaterFromSource before prepare, because that call replaces owner. Contents states come in
// pairs of start and end, the granulator's first and the receiver's, if there is a discharge,
// after it.
constexpr long kOp = 80;
// The start is not zero, so a time counted from the beginning of the run instead of from the
// contents' time would fail the checks.
constexpr double kStart = 500.0;  // s
constexpr const char* kProduct = "Product stream from HS-893 to V-801.";
constexpr const char* kLoss = "Product loss stream from HS-893.";

// The result points into the model's own stream list, so it must not be used after the model is
// gone.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription() == description) return &s;
  return nullptr;
}

// A missing stream gives 0 kg, so the case table can expect 0 for a product or loss stream that is
// never made.
double kgOf(const Stream* stream) { return stream ? stream->getTotalMoles() * stream->getMolecularWeight() : 0.0; }

// The speed setters take internal units, while the limits and the cases are written in Rev/min.
double rpm(double value) { return convertUserToInternalUnits("Rev/min", value, 0.0, 0.0); }

class BatchHighShearGranulateModelTest : public ::testing::Test {
 protected:
  BatchHighShearGranulateModelTest() { fixture.addOperation(kOp, 80, "Granulate"); }

  // HS-893 holding `held`, dry mixing 300 s, wet mixing 900 s, discharge 120 s to V-801.
  void prepare(BatchHighShearGranulateModel& model, const Contents& held) {
    // An owner already built by chargeWaterFromSource is kept, since the model was given its
    // charges. In the loops over cases the same owner serves each new model.
    if (!owner) owner = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
    model.setOperation(owner.get());
    granulator = fixture.vessel(test::kHighShearId);
    model.setGranulatorUnit(granulator);
    model.setContents(at(held, test::kHighShearId));
    model.setDryMixingTime(300.0);
    model.setWetMixingTime(900.0);
    model.setDischargeTime(120.0);
    model.setProductTransfer(toUnit(test::kReceiverId));
  }
  TransferSpec toUnit(long unit) {
    TransferSpec route(owner.get(), "Granules", 3, unit, "HS-1");
    route.setFirstContents(at(Contents(), unit));
    return route;
  }
  // The copy is stamped with the unit and with kStart. This is the only way the start time reaches
  // the model, so contents passed without it would shift the whole time line.
  Contents at(const Contents& contents, long unit) {
    Contents held = contents;
    held.setEquipmentUnit(fixture.vessel(unit));
    held.setTime(kStart);
    return held;
  }
  // 10 kg of water drawn from V-1101 (holding 50 kg) over 600 s.
  void chargeWaterFromSource(BatchHighShearGranulateModel& model) {
    // The vessel and all rows of the charge come before make, which reads the charges from the
    // database, and prepareCharges comes before the list is handed to the model.
    fixture.vessel(test::kPowderVesselId, DryerFixture::wetCake(0.0, 50.0, 298.15));
    const long charge = fixture.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);
    fixture.addValue(charge, 100068, 600.0, "s");
    fixture.addId(charge, 100019, test::kPowderVesselId);
    owner = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
    owner->prepareCharges();
    model.setChargeList(owner->getCharges());
  }
  // Index 1 is the end state of the granulator's pair; the caller must have run the model first,
  // or there is no such entry.
  const Contents& finalState(const Model& model) const { return (*model.getContentsStates())[1]; }

  // Declared before owner, so it is destroyed after the operation that was made from it.
  test::GranulatorFixture fixture;
  std::unique_ptr<BatchHighShearGranulate> owner;
  EquipmentUnit* granulator = nullptr;
  // Result rows are compared as plain numbers, so times have to be shown in s and heat in J.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Length", "micron"}, {"Energy", "J"}}};
};

TEST_F(BatchHighShearGranulateModelTest, ChargesFollowTheDryMixingAndTheDischargeEndsTheTimeLine) {
  BatchHighShearGranulateModel model;
  chargeWaterFromSource(model);
  prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  // The phases add up without overlap: 300 s dry mixing, 600 s charge, 900 s wet mixing and 120 s
  // discharge make 1920 s. The discharge therefore starts at 1800 s.
  EXPECT_NEAR(model.getDuration(), 1920.0, 1e-9);
  const Stream* product = findStream(model, kProduct);
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(product->getStartTime(), kStart + 1800.0, 1e-9);
  EXPECT_NEAR(product->getEndTime(), kStart + 1920.0, 1e-9);
  // All of the 100 kg of solid and the 10 kg of charged water leaves, as no discharge amount is
  // set.
  EXPECT_NEAR(kgOf(product), 110.0, 1e-9);
  bool sawCharge = false;
  for (const Stream& s : *model.getStreams()) {
    // The stream is matched by name, and sawCharge makes the test fail if none matches, since the
    // checks in the loop would otherwise be skipped silently.
    if (s.getDescription() != "Feed stream from V-1101 to HS-893.") continue;
    sawCharge = true;
    EXPECT_NEAR(s.getStartTime(), kStart + 300.0, 1e-9);
    EXPECT_NEAR(s.getEndTime(), kStart + 900.0, 1e-9);
    EXPECT_NEAR(kgOf(&s), 10.0, 1e-9);
  }
  EXPECT_TRUE(sawCharge);
  // The receiver's pair starts at the discharge.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_GE(states.getCount(), 4);
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.vessel(test::kReceiverId));
  EXPECT_NEAR(states[2].getTime(), kStart + 1800.0, 1e-9);
  EXPECT_NEAR(states[3].getTime(), kStart + 1920.0, 1e-9);
  EXPECT_NEAR(finalState(model).getTime(), kStart + 1920.0, 1e-9);
  EXPECT_NEAR(finalState(model).getNonVaporMass(), 0.0, 1e-9);
}

TEST_F(BatchHighShearGranulateModelTest, TheDischargeAmountAndThePercentRetainedDecideWhatLeaves) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double retained;  // 1e35 not given
    double product;   // kg of 100
    double loss;
    double stays;
    bool tooMuch;  // 10000210
    // Without charges the run takes 300 + 900 + 120 = 1320 s, which holds for the cases that
    // discharge something.
    double duration = 1320.0;
  };
  // The loss is taken first and the discharge amount applies to what is retained. With 90 retained
  // and 50 percent, 10 kg of 100 is lost, half of the remaining 90 kg, 45 kg, is discharged and 45
  // kg stays. An amount above the contents is cut to all of them with message 10000210, and an
  // amount of 0 without a unit means everything.
  const Case cases[] = {
      {"nothing given: all", 0.0, "", 1e35, 100.0, 0.0, 0.0, false},
      {"40 percent", 40.0, "percent", 1e35, 40.0, 0.0, 60.0, false},
      {"150 percent: all", 150.0, "percent", 1e35, 100.0, 0.0, 0.0, true},
      {"30 kg", 30.0, "kg", 1e35, 30.0, 0.0, 70.0, false},
      {"300 kg: all", 300.0, "kg", 1e35, 100.0, 0.0, 0.0, true},
      {"90 retained, 50 percent", 50.0, "percent", 90.0, 45.0, 10.0, 45.0, false},
      // Nothing to discharge: the run and the loss's interval end with the wet mixing.
      {"nothing retained", 0.0, "", 0.0, 0.0, 100.0, 0.0, false, 1200.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchHighShearGranulateModel model;
    prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
    model.setDischargeAmount(c.amount, c.unit);
    model.setPercentRetained(c.retained);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_NEAR(kgOf(findStream(model, kProduct)), c.product, 1e-9);
    EXPECT_NEAR(kgOf(findStream(model, kLoss)), c.loss, 1e-9);
    EXPECT_NEAR(finalState(model).getNonVaporMass(), c.stays, 1e-9);
    EXPECT_EQ(test::messageTexts(model, 10000210).size(), c.tooMuch ? 1u : 0u);
    EXPECT_NEAR(model.getDuration(), c.duration, 1e-9);
    // Only the two cases with a percent retained make this stream; the others have nothing to
    // check here.
    if (const Stream* loss = findStream(model, kLoss)) {
      // Over its own interval, from the start: no charges.
      EXPECT_NEAR(loss->getStartTime(), kStart, 1e-9);
      EXPECT_NEAR(loss->getEndTime(), kStart + c.duration, 1e-9);
    }
  }
}

TEST_F(BatchHighShearGranulateModelTest, DefaultsStandInForMissingTimes) {
  // The expected defaults are looked up rather than written out, and must be above zero, or the
  // duration check could pass without any default being used.
  const double dryDefault = test::ChargeTransferFixture::defaultValue(240);
  const double dischargeDefault = test::ChargeTransferFixture::defaultValue(251);
  ASSERT_GT(dryDefault, 0.0);
  ASSERT_GT(dischargeDefault, 0.0);
  BatchHighShearGranulateModel model;
  // prepare() is not used here because it would set the three times that this test leaves out.
  owner = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
  model.setOperation(owner.get());
  granulator = fixture.vessel(test::kHighShearId);
  model.setGranulatorUnit(granulator);
  model.setContents(at(DryerFixture::wetCake(100.0, 0.0, 298.15), test::kHighShearId));
  model.setProductTransfer(toUnit(test::kReceiverId));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000436));
  EXPECT_TRUE(test::hasMessageCode(model, 10000501));
  EXPECT_EQ(test::lastRow(model, "Dry mixing time")->basis, "Default");
  EXPECT_NEAR(test::lastRow(model, "Discharge time")->value, dischargeDefault, 1e-9);
  // The missing wet mixing time adds nothing: only dry mixing and discharge are filled in from
  // defaults.
  EXPECT_NEAR(model.getDuration(), dryDefault + dischargeDefault, 1e-9);
}

TEST_F(BatchHighShearGranulateModelTest, WithoutADestinationTheGranulesStayAndTheGivenDischargeTimeStillCounts) {
  BatchHighShearGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
  // This replaces the route set by prepare(), leaving the 120 s discharge time in place.
  model.setProductTransfer(toUnit(kMissingId));
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000537));
  // The defaults test expects this message when no times are given; here the discharge time is
  // given, so it must not appear.
  EXPECT_FALSE(test::hasMessageCode(model, 10000501));
  EXPECT_EQ(findStream(model, kProduct), nullptr);
  EXPECT_EQ(findStream(model, "Product stream from HS-893."), nullptr);
  EXPECT_NEAR(model.getDuration(), 1320.0, 1e-9);
  EXPECT_NEAR(finalState(model).getNonVaporMass(), 100.0, 1e-9);
  // No receiver takes part, so only the granulator's pair is left.
  EXPECT_EQ(model.getContentsStates()->getCount(), 2);
}

TEST_F(BatchHighShearGranulateModelTest, NothingToGranulateEndsWithAFiniteDurationAndOnePair) {
  BatchHighShearGranulateModel model;
  prepare(model, Contents());
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_TRUE(test::hasMessageCode(model, 10000002));
  EXPECT_TRUE(test::hasMessageCode(model, 10000482));
  // With an empty granulator the mixing phases still count, 300 + 900 = 1200 s, but the given 120
  // s of discharge is dropped. That differs from the run without a destination, which keeps it.
  EXPECT_NEAR(model.getDuration(), 1200.0, 1e-9);
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  EXPECT_NEAR(finalState(model).getTime(), kStart + 1200.0, 1e-9);
  EXPECT_EQ(findStream(model, kProduct), nullptr);
}

TEST_F(BatchHighShearGranulateModelTest, SpeedsOutsideTheGranulatorsLimitsAreNamedByPhase) {
  struct Case {
    const char* name;
    void (BatchHighShearGranulateModel::*set)(double);
    double speed;  // Rev/min
    long message;  // 0: none
    const char* phase;
  };
  // Each case sets one speed through a member pointer and leaves the others unset, which must not
  // raise a message. Against the impeller's 30 to 300, 400 is too high and 10 too low; against the
  // chopper's 100 to 3000, 4000 is too high and 50 too low.
  const Case cases[] = {
      {"wet impeller too fast", &BatchHighShearGranulateModel::setWetImpellerSpeed, 400.0, 10000490, "wet mixing"},
      {"dry impeller too slow", &BatchHighShearGranulateModel::setDryImpellerSpeed, 10.0, 10000491, "dry mixing"},
      {"discharge chopper too fast", &BatchHighShearGranulateModel::setDischargeChopperSpeed, 4000.0, 10000492,
       "discharge"},
      {"wet chopper too slow", &BatchHighShearGranulateModel::setWetChopperSpeed, 50.0, 10000493, "wet mixing"},
      {"within limits", &BatchHighShearGranulateModel::setWetImpellerSpeed, 200.0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchHighShearGranulateModel model;
    prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
    (model.*c.set)(rpm(c.speed));
    ASSERT_EQ(model.run(), 0);
    // All four codes are checked in every case, so a speed reported under the wrong limit fails as
    // well as one not reported. The expected code must occur once and name its phase.
    for (long code : {10000490L, 10000491L, 10000492L, 10000493L}) {
      const std::vector<std::string> texts = test::messageTexts(model, code);
      if (code != c.message) {
        EXPECT_TRUE(texts.empty()) << code;
        continue;
      }
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_NE(texts[0].find(c.phase), std::string::npos) << texts[0];
    }
  }
}

TEST_F(BatchHighShearGranulateModelTest, HeatLossActsOverTheWholeRunOnTheGranulatorsArea) {
  BatchHighShearGranulateModel model;
  prepare(model, DryerFixture::wetCake(100.0, 0.0, 298.15));
  SolidsHeatTerms heat;
  // A negative rate takes heat out of the contents. With a reference area of 1 m2 it is scaled by
  // 2 / 1, giving -132000 J over the run.
  heat.lossRate = -50.0;
  heat.referenceArea = 1.0;
  model.setHeatTerms(heat);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  // -50 W per m2 of reference over HS-893's 2 m2 for 1320 s.
  EXPECT_NEAR(test::lastRow(model, "Heat Loss")->value, -50.0 * 2.0 * 1320.0, 1e-6);
  const Stream* product = findStream(model, kProduct);
  ASSERT_NE(product, nullptr);
  // Only the direction is checked: the product must leave colder than the 298.15 K it started at,
  // so the loss has to reach the stream and not just the result row.
  EXPECT_LT(product->getTemperature(), 298.15);
}

}  // namespace
}  // namespace bw
