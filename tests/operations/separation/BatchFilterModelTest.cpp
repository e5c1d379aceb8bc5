// The cake filtration model on F-861 (1 m2, measured 1000 kg/m3 and 1 mPa s): the laws
// against the textbook forms, their limits and defaults, and the variants' timing and split.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/separation/BatchFilter.h"
#include "operations/separation/BatchFilterModel.h"
#include "support/CakeFilterFixture.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatTestMedia.h"

namespace bw {
namespace {

using test::CakeFilterFixture;

// Checks the cake filtration model by giving it inputs whose results can be worked out by hand.
// The fixture's model() fills in a source, a filter and a receiver; a test adds resistances,
// pressures, limits or charges and then calls run() or runForModelType() with a variant number.
// Variant 60 works at constant pressure, 61 at constant rate, 62 adds a feed time to the first, 63
// takes a given time and 66 puts wash charges first. Profiles have eleven points, from the start
// at index 0 to the end at index 10.
constexpr long kOp = 95;
constexpr double kMw = test::kSiblingMolecularWeight;
// Textbook case: mu 1e-3 Pa s, alpha 1e11 m/kg, 10 kg of solids per m3 of filtrate, A 1 m2,
// dP 1e5 Pa, Rm 1e10 1/m: t = mu Rm V / (A dP) + mu alpha c V^2 / (2 A^2 dP) = 100 + 5000 s.
constexpr double kRuthTime = 5100.0;
// v = ((100 - 20) / 1000 + 20 / 1000) / (100 - 20) m3/kg at 20 % moisture.
constexpr double kCakeVolumePerKg = 0.1 / 80.0;

// Searches the codes by value, so neither position nor number of occurrences matters.
bool hasMessage(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A missing row gives -1.0, which none of the expected values equals, so the comparison fails
// instead of reading out of range.
double resultValue(const Model& model, const std::string& description) {
  const int i = test::rowIndex(model, description);
  return i < 0 ? -1.0 : (*model.getResultValues())[i];
}

std::string resultBasis(const Model& model, const std::string& description) {
  const int i = test::rowIndex(model, description);
  return i < 0 ? "" : (*model.getResultBases())[i];
}

// Returns the first stream whose description starts with the prefix, or null. The pointer leads
// into the model, which must stay alive while it is used.
const Stream* streamFrom(const Model& model, const std::string& prefix) {
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind(prefix, 0) == 0) return &s;
  return nullptr;
}

class BatchFilterModelTest : public ::testing::Test {
 protected:
  BatchFilterModelTest() {
    fixture.addOperation(kOp, 20, "Filter");
    // The measured filter has to be added before make() reads the operation. It supplies the round
    // density and viscosity on which the hand-worked times rest.
    fixture.addMeasuredFilter(kOp);
    op = fixture.make<BatchFilter>(kOp, "Filter", 20, 60);
    source = fixture.vessel(test::kSlurryVesselId);
    filter = fixture.vessel(test::kNutscheId);
    receiver = fixture.vessel(test::kFiltrateReceiverId);
  }

  // A model filtering `slurry` from V-1104 into the (empty unless given) filter unit, the
  // mother liquor to V-863, at 20 % moisture and all solids kept.
  std::unique_ptr<BatchFilterModel> model(const Contents& slurry, IEquipmentUnit* filterUnit = nullptr,
                                          const Contents& held = Contents()) {
    // A new model is made per call, but the operation and the units are those of the fixture.
    // Results are therefore read from the model and not from the units.
    auto m = std::make_unique<BatchFilterModel>();
    m->setOperation(op.get());
    Contents s = slurry;
    s.setEquipmentUnit(source);
    m->setSourceContents(s);
    Contents f = held;
    // Another filter unit may be passed in, for instance one without a surface area; null picks
    // F-861.
    f.setEquipmentUnit(filterUnit ? filterUnit : filter);
    m->setFilterContents(f);
    Contents r;
    r.setEquipmentUnit(receiver);
    m->setDestinationContents(r);
    // These two are set for every model here, so the split is fixed unless a test gives an amount
    // or cell rows: 10 kg of solids hold back 10 x 20 / 80 = 2.5 kg of liquid.
    m->setPercentMoisture(20.0);
    m->setPercentSolidsInCake(100.0);
    return m;
  }
  // Textbook inputs of the constant-pressure law.
  static void ruthInputs(BatchFilterModel& m) {
    m.setSpecificCakeResistance(1e11);
    m.setFilterMediumResistance(1e10);
    m.addFiltrationPressure(1e5);
  }

  CakeFilterFixture fixture;
  std::unique_ptr<BatchFilter> op;
  BatchEquipmentUnit* source = nullptr;
  BatchEquipmentUnit* filter = nullptr;
  BatchEquipmentUnit* receiver = nullptr;
};

// With V = 1 m3 and c = 10 kg of solids per m3, the medium costs 100 s and the cake 5000 s. The
// first grows with V and the second with V squared, which the later tests use to predict partial
// runs.
TEST_F(BatchFilterModelTest, ConstantPressureFollowsTheCakeFiltrationLaw) {
  // 10 kg of solids; 2.5 kg of liquid stay in the cake, 1000 kg (1 m3) pass.
  auto m = model(test::cakeSlurry(10.0, 1002.5));
  ruthInputs(*m);
  ASSERT_EQ(m->runForModelType(60), 0);
  EXPECT_NEAR(m->getDuration(), kRuthTime, kRuthTime * 1e-6);
  EXPECT_NEAR(m->getSlurryTransferTime(), kRuthTime, kRuthTime * 1e-6);
  const Array<double>& t = m->getTimeProfile();
  const Array<double>& q = m->getFlowRateProfile();
  const Array<double>& depth = m->getCakeDepthProfile();
  ASSERT_EQ(t.getCount(), 11);
  ASSERT_EQ(q.getCount(), 11);
  ASSERT_EQ(depth.getCount(), 11);
  // First point: the clean medium's rate dP A / (mu Rm), the empty filter's depth.
  EXPECT_DOUBLE_EQ(t[0], 0.0);
  // 1e5 Pa x 1 m2 / (1e-3 Pa s x 1e10 1/m) = 0.01 m3/s. The first point is an instantaneous rate
  // while the last is a mean, so the profile must not be integrated as if it were one kind of
  // rate.
  EXPECT_NEAR(q[0], 0.01, 1e-12);
  EXPECT_DOUBLE_EQ(depth[0], 0.0);
  EXPECT_NEAR(t[10], kRuthTime, kRuthTime * 1e-6);
  // The mean rate V / t at the end, and c V v / A of cake.
  EXPECT_NEAR(q[10], 1.0 / kRuthTime, 1e-9);
  // 10 kg of solids at 0.00125 m3/kg on 1 m2 make 0.0125 m, the same figure as in the result row.
  EXPECT_NEAR(depth[10], 10.0 * 1.0 * kCakeVolumePerKg, 1e-9);
  EXPECT_NEAR(resultValue(*m, "Cake Depth"), 0.0125, 1e-9);
  for (int j = 1; j < 11; ++j) EXPECT_GT(depth[j], depth[j - 1]);
  // These are the codes for defaulted area, resistances and pressure. Here the inputs were given
  // or measured, so none may appear.
  for (long code : {10000292L, 10000293L, 10000294L, 10000297L}) EXPECT_FALSE(hasMessage(*m, code)) << code;
  ASSERT_NE(streamFrom(*m, "Mother Liquor stream from F-861 to V-863."), nullptr);
  EXPECT_NEAR(streamFrom(*m, "Mother Liquor stream")->getTotalMoles(), 1000.0 / kMw, 1e-9);
  test::expectMaterialBalance(*m);
}

// A limit ends the filtration early, at the volume where the falling rate meets it, and the time
// follows from that volume. A limit that even the clean medium fails is dropped with a message,
// and the run goes to its full 5100 s. Here the clean rate is 0.01 m3/s against a minimum of 0.02.
TEST_F(BatchFilterModelTest, ConstantPressureLimits) {
  struct Case {
    const char* name;
    double minimumFlow, maximumDepth, exponent;
    const char* pressureUnit;
    double alpha0;
    double duration, filtrateM3;
    long message;
  };
  const Case cases[] = {
      // Vlim = (dP / Qmin - Rm mu / A) A^2 / (mu c alpha) = 0.99 m3: 99 + 4900.5 s.
      {"minimum flow", 1e-4, 0.0, 0.0, "", 1e11, 4999.5, 0.99, 0},
      {"clean medium below the minimum", 0.02, 0.0, 0.0, "", 1e11, kRuthTime, 1.0, 10000299},
      // The rate at 6.25 mm of cake, v dP A / (L alpha mu) = 2e-4, overrides 1e-4: V 0.49 m3.
      {"depth rate above the minimum", 1e-4, 0.00625, 0.0, "", 1e11, 49.0 + 5000.0 * 0.49 * 0.49, 0.49, 10000298},
      // alpha = (100 kPa)^0.5 x 1e9 = 1e10 m/kg: 100 + 500 s.
      {"compressible", 0.0, 0.0, 0.5, "kPa", 1e9, 600.0, 1.0, 0},
  };
  // In the depth case the cake alone would pass 2e-4 m3/s at 6.25 mm. With the medium in series,
  // that rate is met at (1e5 / 2e-4 - 1e7) / 1e9 = 0.49 m3, a little before the 0.5 m3 that would
  // build such a cake.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::cakeSlurry(10.0, 1002.5));
    m->setSpecificCakeResistance(c.alpha0);
    m->setFilterMediumResistance(1e10);
    m->addFiltrationPressure(1e5);
    m->setMinimumFiltrateFlowRate(c.minimumFlow);
    m->setMaximumCakeDepth(c.maximumDepth);
    m->setCompressibilityExponent(c.exponent);
    // The exponent acts on the pressure expressed in this unit, so the number changes with it: 1e5
    // Pa enters as 100 for kPa.
    m->setCompressibilityPressureUnit(c.pressureUnit);
    m->runForModelType(60);
    EXPECT_NEAR(m->getDuration(), c.duration, c.duration * 1e-9);
    EXPECT_NEAR(m->getTimeProfile()[10], c.duration, c.duration * 1e-9);
    // Moles times molecular weight give kilograms, and the measured density turns these into m3
    // for comparison with V.
    EXPECT_NEAR(streamFrom(*m, "Mother Liquor stream")->getTotalMoles() * kMw / test::kCakeDensity, c.filtrateM3, 1e-9);
    if (c.message != 0) {
      EXPECT_TRUE(hasMessage(*m, c.message));
    }
    // After an early stop the balance must still close, although part of the slurry has not been
    // filtered.
    test::expectMaterialBalance(*m);
  }
}

// At constant rate the pressure climbs by 10 Pa per second from 1000 Pa. A limit of 6000 Pa is
// thus met at (6000 - 1000) / 10 = 500 s with half the filtrate through. A limit of 500 Pa lies
// below the medium's own 1000 Pa and is dropped with a message.
TEST_F(BatchFilterModelTest, ConstantRateFollowsTheLawAndItsLimits) {
  // 0.1 m3 of filtrate and 1 kg of solids over 1000 s: Q 1e-4 m3/s, dPm = mu Rm Q / A = 1000
  // Pa, dPc(1000 s) = alpha mu c Q^2 t / A^2 = 1e4 Pa at alpha 1e11 m/kg.
  struct Case {
    const char* name;
    double maximumPressure, maximumDepth, held;
    double duration, lastPressure, filtrateFraction;
    long message;
  };
  const Case cases[] = {
      {"no limit", 0.0, 0.0, 0.0, 1000.0, 11000.0, 1.0, 0},
      {"pressure limit", 6000.0, 0.0, 0.0, 500.0, 6000.0, 0.5, 0},
      {"medium alone at the limit", 500.0, 0.0, 0.0, 1000.0, 11000.0, 1.0, 10000295},
      // Half the cake depth: (Lmax - L0) A / (v c Q).
      {"depth limit", 0.0, 0.5 * 10.0 * 0.1 * kCakeVolumePerKg, 0.0, 500.0, 6000.0, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Contents slurry = test::cakeSlurry(1.0, 100.25);
    auto m = model(slurry);
    ChargeSpec charge;
    // The charge rate is molar, so dividing the slurry's moles by 1000 fixes the feed at 1000 s.
    // The 100 kg of filtrate then pass at 1e-4 m3/s.
    charge.setFlowRate(slurry.getMoles() / 1000.0);
    m->setSlurryCharge(charge);
    m->setSpecificCakeResistance(1e11);
    m->setFilterMediumResistance(1e10);
    m->setMaximumPressureDrop(c.maximumPressure);
    m->setMaximumCakeDepth(c.maximumDepth);
    m->runForModelType(61);
    EXPECT_NEAR(m->getDuration(), c.duration, 1e-6);
    const Array<double>& p = m->getPressureProfile();
    ASSERT_EQ(p.getCount(), 11);
    EXPECT_NEAR(p[0], 1000.0, 1e-6);
    EXPECT_NEAR(p[10], c.lastPressure, 1e-6);
    EXPECT_NEAR(m->getTimeProfile()[10], c.duration, 1e-6);
    // The depth grows linearly with the filtrate at constant rate, so the same fraction serves for
    // depth and for mother liquor.
    EXPECT_NEAR(m->getCakeDepthProfile()[10], c.filtrateFraction * 10.0 * 0.1 * kCakeVolumePerKg, 1e-12);
    EXPECT_NEAR(streamFrom(*m, "Mother Liquor stream")->getTotalMoles() * kMw, c.filtrateFraction * 100.0, 1e-6);
    if (c.message != 0) {
      EXPECT_TRUE(hasMessage(*m, c.message));
    }
    test::expectMaterialBalance(*m);
  }
}

// A limit of 0.5 mm is already exceeded by the 1 mm in the filter. The time left to reach it would
// be negative, so the limit is dropped and the run takes its full 1000 s.
TEST_F(BatchFilterModelTest, CakeAlreadyAtTheMaximumDepthDropsTheLimit) {
  // The filter holds 1 kg of solids: L0 = 1e-3 m on 1 m2.
  const Contents slurry = test::cakeSlurry(1.0, 100.25);
  auto m = model(slurry, nullptr, test::cakeSlurry(1.0, 0.0));
  ChargeSpec charge;
  charge.setFlowRate(slurry.getMoles() / 1000.0);
  m->setSlurryCharge(charge);
  m->setSpecificCakeResistance(1e11);
  m->setFilterMediumResistance(1e10);
  m->setMaximumCakeDepth(5e-4);
  m->runForModelType(61);
  EXPECT_TRUE(hasMessage(*m, 10000296));
  EXPECT_NEAR(m->getDuration(), 1000.0, 1e-6);
  // The depth profile starts from the cake already present and not from zero.
  EXPECT_NEAR(m->getCakeDepthProfile()[0], 1e-3, 1e-12);
  test::expectMaterialBalance(*m);
}

// No input of the law is set here. Constant pressure needs a pressure drop and must report its
// default, while constant rate computes the pressure as a result and must not.
TEST_F(BatchFilterModelTest, MissingLawInputsTakeTheDefaults) {
  for (int variant : {60, 61}) {
    SCOPED_TRACE(variant);
    // CF-862 has no surface area.
    auto m = model(test::cakeSlurry(10.0, 1002.5), fixture.vessel(test::kCentrifugeId));
    m->runForModelType(variant);
    for (long code : {10000292L, 10000293L, 10000294L}) EXPECT_TRUE(hasMessage(*m, code)) << code;
    EXPECT_EQ(hasMessage(*m, 10000297), variant == 60);
    for (const char* row : {"Filter Area", "Filter Medium Resistance", "Solid Flow Resistance"})
      EXPECT_EQ(resultBasis(*m, row), "Default") << row;
    if (variant == 60) {
      EXPECT_EQ(resultBasis(*m, "Filter Pressure Drop"), "Default");
    }
    EXPECT_GT(m->getDuration(), 0.0);
    // A missing area or resistance would otherwise stand as a zero divisor, which shows up in the
    // profiles as infinity or NaN.
    for (const Array<double>* profile : {&m->getTimeProfile(), &m->getCakeDepthProfile(), &m->getPressureProfile()})
      for (double value : *profile) EXPECT_TRUE(std::isfinite(value));
    test::expectMaterialBalance(*m);
  }
}

// The solids per m3 of filtrate are a division by zero here. The run must give finite numbers,
// report 10000912 and make no streams at all, vents included.
TEST_F(BatchFilterModelTest, SolidsWithoutFiltrateGiveNoNaNAndMoveNothingOverNoTime) {
  // Nothing passes the measured filter: no filtrate volume, no liquid density.
  auto m = model(test::cakeSlurry(10.0, 0.0));
  ruthInputs(*m);
  m->runForModelType(60);
  EXPECT_TRUE(std::isfinite(m->getDuration()));
  EXPECT_TRUE(hasMessage(*m, 10000912));
  EXPECT_TRUE(m->getStreams()->isEmpty());
  for (const Contents& state : *m->getContentsStates()) EXPECT_TRUE(std::isfinite(state.getMoles()));
  test::expectMaterialBalance(*m);
}

// 50 percent of the 10 kmol in the source are 5. Asking for 12 kmol takes the 10 that are there
// and adds a message.
TEST_F(BatchFilterModelTest, SlurryAmountTakesAPercentOrAtMostTheSource) {
  struct Case {
    double amount;
    const char* unit;
    double taken;
    bool exceeds;
  };
  for (const Case& c : {Case{50.0, "Percent", 5.0, false}, Case{12.0, "kmole", 10.0, true}}) {
    SCOPED_TRACE(c.unit);
    auto m = model(test::componentContents(test::kTestLiquidID, LIQUID1, 10.0));
    ChargeSpec charge;
    charge.setAmount(c.amount);
    charge.setAmountUnit(c.unit);
    m->setSlurryCharge(charge);
    m->run();
    EXPECT_NEAR(streamFrom(*m, "Slurry stream from V-1104.")->getTotalMoles(), c.taken, 1e-9);
    EXPECT_EQ(hasMessage(*m, 10000300), c.exceeds);
    if (c.exceeds) {
      // The message names the source vessel, and it is expected to be the first one raised.
      EXPECT_NE((*m->getMessages())[0].find("V-1104"), std::string::npos);
    }
    test::expectMaterialBalance(*m);
  }
}

// Time and rate together contradict each other, so neither is used. The feed then takes 2 m3 /
// 0.001 m3/s = 2000 s, not the 60 s of the charge.
TEST_F(BatchFilterModelTest, FeedTimeFallsToTheDefaultFlowWhenTimeAndRateAreBothGiven) {
  // 2 m3 of liquid at 0.001 m3/s, although both a time and a rate are given.
  auto m = model(test::componentContents(test::kTestLiquidID, LIQUID1, 2.0 * test::kSiblingDensity));
  ChargeSpec charge;
  charge.setChargeTime(60.0);
  charge.setFlowRate(1.0);
  m->setSlurryCharge(charge);
  m->run();
  EXPECT_NEAR(m->getSlurryTransferTime(), 2000.0, 1e-6);
  EXPECT_EQ(resultBasis(*m, "Volumetric Flowrate"), "Default");
}

// The given time is a lower bound on the duration. When the feed needs longer, as with 10 s
// against 2000 s, the feed time wins and a message says so.
TEST_F(BatchFilterModelTest, GivenFiltrationTime) {
  const Contents slurry = test::componentContents(test::kTestLiquidID, LIQUID1, 2.0 * test::kSiblingDensity);
  {
    auto m = model(slurry);
    m->runForModelType(63);
    EXPECT_TRUE(hasMessage(*m, 10000303));
    EXPECT_NEAR(m->getDuration(), CakeFilterFixture::kFiltrationTimeDefault, 1e-6);
    EXPECT_EQ(resultBasis(*m, "Nutsche Filtration Time"), "Default");
  }
  {
    auto m = model(slurry);
    m->setFiltrationTime(10.0);
    m->runForModelType(63);
    EXPECT_TRUE(hasMessage(*m, 10000304));
    EXPECT_NEAR(m->getDuration(), 2000.0, 1e-6);
    test::expectMaterialBalance(*m);
  }
}

// The law asks for 5100 s but the feed lasts 10200 s, so the time axis is multiplied by 2 and both
// streams end with the feed.
TEST_F(BatchFilterModelTest, ConstantPressureWithASlowerFeedStretchesTheProfile) {
  auto m = model(test::cakeSlurry(10.0, 1002.5));
  ruthInputs(*m);
  ChargeSpec charge;
  charge.setChargeTime(2.0 * kRuthTime);
  m->setSlurryCharge(charge);
  m->runForModelType(62);
  EXPECT_NEAR(m->getDuration(), 2.0 * kRuthTime, 1e-6);
  EXPECT_NEAR(m->getSlurryTransferTime(), 2.0 * kRuthTime, 1e-6);
  const Array<double>& t = m->getTimeProfile();
  EXPECT_NEAR(t[10], 2.0 * kRuthTime, 1e-6);
  // Points are spaced evenly in filtrate volume, not in time. Index 5 is 0.5 m3: 50 + 1250 = 1300
  // s, doubled to 2600 s.
  EXPECT_NEAR(t[5], 2.0 * (100.0 * 0.5 + 5000.0 * 0.25), 1e-6);
  EXPECT_NEAR(streamFrom(*m, "Slurry stream")->getEndTime(), 2.0 * kRuthTime, 1e-6);
  EXPECT_NEAR(streamFrom(*m, "Mother Liquor stream")->getEndTime(), 2.0 * kRuthTime, 1e-6);
  test::expectMaterialBalance(*m);
}

// Wash and slurry times are compared, not added: 300 s of wash against 100 s of slurry give a
// duration of 300 s, while the slurry's own transfer time stays at 100 s.
TEST_F(BatchFilterModelTest, WashChargesComeFirstAndTheLongerTimeCounts) {
  const Contents slurry = test::componentContents(test::kTestLiquidID, LIQUID1, 0.1 * test::kSiblingDensity);  // 100 s
  ChargeSpec wash;
  wash.setMaterial(test::testLiquidContents(1.0));
  wash.setAmount(5.0);
  wash.setChargeTime(300.0);
  Array<ChargeSpec> washes;
  washes.add(wash);
  {
    auto m = model(slurry);
    m->setWashCharges(washes);
    m->runForModelType(66);
    // At least wash, slurry and mother liquor must be there before index 0 is read. The wash
    // stands first and leads into the filter.
    ASSERT_GE(m->getStreams()->getCount(), 3);
    EXPECT_EQ((*m->getStreams())[0].getToUnit(), filter);
    EXPECT_NEAR((*m->getStreams())[0].getTotalMoles(), 5.0, 1e-9);
    EXPECT_NEAR(m->getDuration(), 300.0, 1e-6);
    EXPECT_NEAR(m->getSlurryTransferTime(), 100.0, 1e-6);
    test::expectMaterialBalance(*m);
  }
  {
    auto m = model(slurry);
    m->runForModelType(66);
    // Without washes the variant still runs. It reports 10000305 and lasts as long as the slurry
    // feed.
    EXPECT_TRUE(hasMessage(*m, 10000305));
    EXPECT_NEAR(m->getDuration(), 100.0, 1e-6);
  }
}

// The 3 kmol of the removal rule are liquid kept in the cake, and the 2 kmol of cells are added to
// them, which makes 5.
TEST_F(BatchFilterModelTest, RemovalAtTheCakeKeepsEveryCellInTheCake) {
  Contents slurry = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  slurry += test::componentContents(test::kTestLiquidID, CELL1, 2.0);
  auto m = model(slurry);
  Array<PureComponent> components;
  components.add(PureComponent(test::kTestLiquidID));
  Array<double> shares;
  shares.add(1.0);
  m->setAmountComposition(components, shares, "mole");
  m->setRemovalAmount(3.0, "kmole");
  m->setAmountLocation("Cake");
  m->run();
  // The states come in pairs by unit, source before filter, so index 3 is the filter at the end.
  const Contents& cake = (*m->getContentsStates())[3];
  EXPECT_NEAR(cake.getPhaseMoles(CELL1), 2.0, 1e-9);
  // The gas in the filter's free space is subtracted, since it is not part of the cake.
  EXPECT_NEAR(cake.getMoles() - cake.getPhaseMoles(VAPOR), 5.0, 1e-9);
  test::expectMaterialBalance(*m);
}

// Were the nameless rows applied to CELL1, their 10 or 30 percent would leave 0.2 or 0.6 kmol in
// the cake instead of 2.
TEST_F(BatchFilterModelTest, CellRowsOfNeitherPhaseMoveNoCells) {
  Contents slurry = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  slurry += test::componentContents(test::kTestLiquidID, CELL1, 2.0);
  slurry += test::componentContents(test::kTestLiquidID, CELL2, 4.0);
  auto m = model(slurry);
  Array<std::string> names;
  for (const char* name : {"", "CELL2", ""}) names.add(name);
  Array<double> percents;
  for (double p : {10.0, 25.0, 30.0}) percents.add(p);
  m->setCellSplit(names, percents);
  m->run();
  const Contents& cake = (*m->getContentsStates())[3];
  // CELL1 has no row of its own: all of it stays; CELL2 keeps its 25 %.
  EXPECT_NEAR(cake.getPhaseMoles(CELL1), 2.0, 1e-9);
  EXPECT_NEAR(cake.getPhaseMoles(CELL2), 1.0, 1e-9);
  test::expectMaterialBalance(*m);
}

// When the destination is the source itself, a third pair of states would count the same vessel
// twice. Four states remain, and the source's end state takes in the returned liquor: 101.25 kg
// less 1.25 kg of wet cake is 100 kg.
TEST_F(BatchFilterModelTest, MotherLiquorBackIntoTheSourceMakesNoSeparatePair) {
  auto m = model(test::cakeSlurry(1.0, 100.25));
  Contents back;
  back.setEquipmentUnit(source);
  m->setDestinationContents(back);
  m->run();
  ASSERT_EQ(m->getContentsStates()->getCount(), 4);
  // The source keeps the mother liquor: it loses only the cake (the air over it aside).
  EXPECT_NEAR((*m->getContentsStates())[1].getNonVaporMass(), 100.0, 1e-6);
  test::expectMaterialBalance(*m);
}

// The cumulative fraction reaches 0.25 + 0.25 = 0.5 exactly at the upper bound of the second
// class, so the median is 20e-6 m.
TEST_F(BatchFilterModelTest, SizeClassesGiveTheMedianOfTheCake) {
  Array<SizeDistributionElement> sizes;
  sizes.add({0.0, 10e-6, 0.25});
  sizes.add({10e-6, 20e-6, 0.25});
  sizes.add({20e-6, 40e-6, 0.5});
  auto m = model(test::cakeSlurry(1.0, 100.25));
  m->setSizeDistribution(sizes);
  m->run();
  const int row = test::rowIndex(*m, "Average Particle Size (dp50 value)");
  ASSERT_GE(row, 0);
  // The row is stored in a display unit, so it is converted back before the comparison.
  EXPECT_NEAR(convertUserToInternalUnits((*m->getResultUnits())[row], (*m->getResultValues())[row], 1.0, 1.0), 20e-6,
              1e-12);

  Array<SizeDistributionElement> none;
  // A lone class with fraction 0 has no median, and the run reports 10000370.
  none.add({0.0, 10e-6, 0.0});
  auto empty = model(test::cakeSlurry(1.0, 100.25));
  empty->setSizeDistribution(none);
  empty->run();
  EXPECT_TRUE(hasMessage(*empty, 10000370));
}

}  // namespace
}  // namespace bw
