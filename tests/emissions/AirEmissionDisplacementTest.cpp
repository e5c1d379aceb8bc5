#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emissions/EmissionServices.h"
#include "support/BatchUnitFixture.h"
#include "support/EmissionEventFixture.h"

namespace bw {
namespace {

using test::EmissionEventFixture;
using test::kSolvent10kPaID;
using test::PhaseAmount;
using test::vaporMoles;

constexpr double kR = 8314.4;
constexpr long kOil = test::kConstantCpLiquidID;

std::vector<PhaseAmount> withAir(std::vector<PhaseAmount> amounts, double air) {
  amounts.push_back({VAPOR, test::kOxygenID, 0.21 * air});
  amounts.push_back({VAPOR, test::kNitrogenID, 0.79 * air});
  return amounts;
}

int countOf(const Array<long>& ids, long id) {
  int n = 0;
  for (long each : ids) n += each == id;
  return n;
}

// 2 m3 of the test oil charged over 600 s into R-101, which holds 16 kmol of the 10 kPa
// solvent under 0.05 kmol of air: at 300 K and 101325 Pa the liquid ends at x = 0.5.
// Displacement, 40 CFR 63.1257(d)(2)(i)(A) and 63.11950(a) Eq. 1, in kmol:
//   E = V / (R T) sum x_i P_i = 2 / (8314.4 x 300) x 0.5 x 10000 = 0.0040091 kmol,
// and the vapour space pushed out with it, V / (R T) (P - sum x_i P_i)
//   = 2 / (8314.4 x 300) x (101325 - 5000) = 0.077235 kmol of air (21 % oxygen).
TEST(DisplacementThroughTheDriver, AChargeVentsItsVesselsSaturatedVapourSpace) {
  EmissionEventFixture fixture;
  fixture.simulation.emissionServices = &EmissionServices::instance();
  BatchEquipmentUnit* source = fixture.vessel(1104);
  const Contents oil = test::ScriptedModelOperation::liquid(20.0, source, 0);
  test::addUse(*source, &fixture.otherStepOperation, 1, 0, 0, &oil);
  source->startUse(0, 1);
  BatchEquipmentUnit* r101 = fixture.vessel(101);
  const Contents held = EmissionEventFixture::state(withAir({{LIQUID1, kSolvent10kPaID, 16.0}}, 0.05), 300.0, 101325.0);
  test::addUse(*r101, &fixture.otherStepOperation, 1, 0, 0, &held);
  r101->startUse(0, 1);

  test::ScriptedModelOperation& op = fixture.operation;
  op.duration = 600.0;
  op.useUnit(1104, 1);
  op.useUnit(101, 1);
  op.moves = {{source, r101, 16.0}};
  // The charge ends at 300 K and ambient pressure.
  op.adjust = [r101](Model& model) {
    for (Contents& state : *model.getContentsStates()) {
      if (state.getEquipmentUnit() != r101 || state.getTime() < 600.0) continue;
      state.disableAutoPressure();
      state.setTemperature(300.0);
      state.setPressure(101325.0);
    }
  };
  AirEmissionRecord record;
  record.chosenUnitId = 101;
  record.airEmissionModelID = 1;
  record.basisText = "Final";
  op.addAirEmission(record);
  ASSERT_EQ(op.simulate(1), 0);

  ASSERT_EQ(fixture.step.airEmissionStreams.size(), 1u);
  const Stream& stream = *fixture.step.airEmissionStreams[0];
  EXPECT_EQ(stream.getStreamType(), "Uncontrolled Air-Emission");
  EXPECT_EQ(stream.getAirEmissionModelName(), "1978 CTG Displacement");
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(kSolvent10kPaID)), 0.0040091, 5e-8);
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(test::kNitrogenID)), 0.061016, 5e-7);
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(test::kOxygenID)), 0.016219, 5e-7);
  EXPECT_NEAR(stream.getTotalMoles(), 0.0040091 + 0.077235, 5e-7);
  EXPECT_NEAR(stream.getMoleFlowRate(), 1.3541e-4, 5e-9);
  EXPECT_NEAR(stream.getComponentMoles(PureComponent(kOil)), 0.0, 1e-15);  // it does not evaporate
  const AirEmissionRecord written = op.getAirEmissions()[0];
  EXPECT_NEAR(written.fillVolume, 2.0, 1e-9);
  EXPECT_EQ(written.modelName, "1978 CTG Displacement");
  EXPECT_TRUE(fixture.reportHas("V(dis) = 2")) << fixture.diagnosticsText();
}

// The same event on the model: the solvent holds x = 0.5 of the final liquid at 10000 Pa,
// V = 2 m3, T = 300 K, P = 101325 Pa.
class Displacement : public ::testing::Test {
 protected:
  Displacement() {
    fixture.event(101, EmissionEventFixture::state(withAir({{LIQUID1, kSolvent10kPaID, 16.0}}, 0.05), 300.0, 101325.0),
                  EmissionEventFixture::state(withAir({{LIQUID1, kSolvent10kPaID, 16.0}, {LIQUID1, kOil, 16.0}}, 0.05),
                                              300.0, 101325.0, 600.0));
  }
  AirEmissionRecord record(int code) const {
    AirEmissionRecord r = fixture.record(code);
    r.basisText = "Final";
    return r;
  }

  EmissionEventFixture fixture;
};

TEST_F(Displacement, EveryFormOfTheSaturatedDisplacement) {
  struct Case {
    int code;
    double factor;       // the record's 1996 AT factor
    double coefficient;  // the solvent's given activity coefficient (0: none)
    double solvent;      // kmol
    double gas;          // kmol of the vapour space pushed out
  };
  const Case cases[] = {
      {1, 1e35, 0.0, 0.0040091, 0.077235},
      {8, 1e35, 0.0, 0.0040091, 0.077235},
      {16, 1.5, 0.0, 0.0060137, 0.077235},  // F on the vapour only
      {34, 1e35, 2.0, 0.0080182, 0.073226},  // x g P = 0.5 x 2 x 10000 Pa
  };
  for (const Case& c : cases) {
    AirEmissionRecord r = record(c.code);
    r.factor = c.factor;
    if (c.coefficient > 0.0) r.activityCoefficients.add({kSolvent10kPaID, c.coefficient});
    const auto model = fixture.calculate(r, 2.0);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), c.solvent, 5e-8) << c.code;
    EXPECT_NEAR(model->getNonCondensableMoles(), c.gas, 5e-7) << c.code;
    EXPECT_DOUBLE_EQ(model->getFillVolume(), 2.0) << c.code;
    EXPECT_DOUBLE_EQ(model->getSystemPressure(), 101325.0) << c.code;
    EXPECT_EQ(model->getControlledEmission().getMoles(), 0.0) << c.code;
    EXPECT_EQ(model->getMessageIds().contains(10000476), c.code == 34) << c.code;
  }
  const auto mact = fixture.calculate(record(34), 2.0);
  const Array<std::string> texts = mact->getMessageTexts();
  const int start = mact->getMessageIds().find(10000476);
  ASSERT_GE(start, 0);
  EXPECT_EQ(texts[start], "Note: Air emission by MACT Vapor Displacement with the IDEAL activity-coefficient model.");
  EXPECT_EQ(texts[start + 1], "Note: Activity coefficient of Solvent 10 kPa: 1.");
}

TEST_F(Displacement, NoDisplacedVolumeEmitsNothingAndStillWritesTheBlock) {
  const auto model = fixture.calculate(record(8), 0.0);
  EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0);
  EXPECT_EQ(model->getNonCondensableMoles(), 0.0);
  EXPECT_EQ(model->getFillVolume(), 0.0);
  EXPECT_TRUE(fixture.reportHas("V(dis) = 0")) << fixture.diagnosticsText();
  EXPECT_TRUE(fixture.reportHas("Solvent 10 kPa")) << fixture.diagnosticsText();
}

TEST_F(Displacement, BehindTheDefaultCondenserTheSecondEstimateTakesItsTemperature) {
  // The constant vapour pressure makes the condenser's estimate differ by T / T' alone.
  fixture.setDefaults(test::EmissionFixture::switchSql(212, "Yes") + test::defaultsSql({{213, 250.0, "K"}}));
  const auto model = fixture.calculate(record(8), 2.0);
  ASSERT_TRUE(model->usesDefaultVentCondenser());
  EXPECT_NEAR(vaporMoles(model->getControlledEmission(), kSolvent10kPaID), 0.5 * 10000.0 * 2.0 / (kR * 250.0), 1e-12);
  EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), 0.0040091, 5e-8);
}

// EIIP displacement with one liquid: X_i = xI_i Wi + xA_i Wa (at most 1), Wi = r ln(N / Ni),
// Wa = 1 - Wi below the surface and 1 above it, r = Ni / Na; then
// n = X P V / (R T) = X x 10000 x 2 / (8314.4 x 300) = X x 0.0080182 kmol.
TEST(EiipDisplacement, OneLiquidChangingAsItIsAdded) {
  struct Case {
    const char* what;
    std::vector<PhaseAmount> before, after;
    int code;
    double x;  // the solvent's effective fraction
  };
  const double ln2 = std::log(2.0);
  const Case cases[] = {
      {"solvent into oil, subsurface", {{LIQUID1, kOil, 1}}, {{LIQUID1, kOil, 1}, {LIQUID1, kSolvent10kPaID, 1}}, 42,
       1.0 - ln2},  // Wa = 0.30685
      {"solvent into oil, above", {{LIQUID1, kOil, 1}}, {{LIQUID1, kOil, 1}, {LIQUID1, kSolvent10kPaID, 1}}, 41, 1.0},
      {"oil into solvent, subsurface", {{LIQUID1, kSolvent10kPaID, 1}},
       {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}}, 42, ln2},  // Wi = 0.69315
      {"oil into solvent, above", {{LIQUID1, kSolvent10kPaID, 1}}, {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}},
       41, ln2},
      {"three parts of oil to one of solvent", {{LIQUID1, kSolvent10kPaID, 1}},
       {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 3}}, 42, std::log(4.0) / 3.0},  // 0.46210
      {"into an empty vessel", {}, {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}}, 42, 0.5},
      {"into an empty vessel, above", {}, {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}}, 41, 0.5},
      {"nothing added keeps the liquid", {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}},
       {{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}}, 42, 0.5},
      {"cut to 1", {{LIQUID1, kSolvent10kPaID, 1}}, {{LIQUID1, kSolvent10kPaID, 2}}, 41, 1.0},
  };
  for (const Case& c : cases) {
    EmissionEventFixture fixture;
    fixture.event(101, EmissionEventFixture::state(withAir(c.before, 0.05), 300.0, 101325.0),
                  EmissionEventFixture::state(withAir(c.after, 0.05), 300.0, 101325.0, 600.0));
    const auto model = fixture.calculate(fixture.record(c.code), 2.0);
    const double expected = c.x * 10000.0 * 2.0 / (kR * 300.0);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), expected, 1e-12) << c.what;
    EXPECT_NEAR(model->getNonCondensableMoles(), 2.0 * (101325.0 - c.x * 10000.0) / (kR * 300.0), 1e-12) << c.what;
    EXPECT_EQ(countOf(model->getMessageIds(), 10000635), 0) << c.what;
  }
}

// Two liquids, the second of the oil alone, the property system not installed: each of the
// twenty states is the sum of the ones before, unflashed. 2 kmol of solvent join a first
// liquid of 1 kmol each of solvent and oil; at step j the added share of the first liquid is
// (0.1 j) / (2 + 0.1 j) = x / (1 + x), x = j / 20, whose integral is 1 - ln 2. So
// X1 = 0.5 (1 - Iu1) + Iu1 = 0.5 + 0.5 (1 - ln 2) = 0.65343, as the one-liquid weights give.
TEST(EiipDisplacement, TwoLiquidsOnSummedStates) {
  const std::vector<PhaseAmount> before{{LIQUID1, kSolvent10kPaID, 1}, {LIQUID1, kOil, 1}, {LIQUID2, kOil, 1}};
  const std::vector<PhaseAmount> after{{LIQUID1, kSolvent10kPaID, 3}, {LIQUID1, kOil, 1}, {LIQUID2, kOil, 1}};
  const double perPressure = 2.0 / (kR * 300.0);
  struct Case {
    int code;
    double x;
  };
  // Above the surface the added solvent takes the whole weight (Iu1 = 1): X1 = 1.347, at or
  // above 1, saturates the vapour as the pure solvent.
  const Case cases[] = {{42, 0.5 + 0.5 * (1.0 - std::log(2.0))}, {41, 1.0}};
  for (const Case& c : cases) {
    EmissionEventFixture fixture;
    fixture.event(101, EmissionEventFixture::state(withAir(before, 0.05), 300.0, 101325.0),
                  EmissionEventFixture::state(withAir(after, 0.05), 300.0, 101325.0, 600.0));
    const auto model = fixture.calculate(fixture.record(c.code), 2.0);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), c.x * 10000.0 * perPressure, 1e-8)
        << c.code;
    // Each component's coefficients in both liquids.
    EXPECT_EQ(countOf(model->getMessageIds(), 10000635), 4) << c.code;
    EXPECT_EQ(countOf(model->getMessageIds(), 10000460), 0) << c.code;
    const int first = model->getMessageIds().find(10000635);
    EXPECT_EQ(model->getMessageTexts()[first], "Note: Activity coefficient of Solvent 10 kPa in liquid 1: 1.");
  }
}

}  // namespace
}  // namespace bw
