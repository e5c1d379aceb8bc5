#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "emissions/EmissionEquations.h"
#include "operations/framework/FlashCalculationOption.h"
#include "support/EmissionEventFixture.h"

namespace bw {
namespace {

using test::EmissionEventFixture;
using test::EmissionFixture;
using test::kSolvent10kPaID;
using test::kSolvent20kPaID;
using test::kSolvent5kPaID;
using test::PhaseAmount;
using test::vaporMoles;

constexpr double kR = 8314.4;

// A vessel holding `liquid` at T and P from time 0 to `duration`, swept by nitrogen at
// `flow` m3/s (its own T and P given).
class SweepEvent : public ::testing::Test {
 protected:
  BatchEquipmentUnit* event(long unitID, const std::vector<PhaseAmount>& liquid, double temperature, double pressure,
                            double duration) {
    BatchEquipmentUnit* unit =
        fixture.event(unitID, EmissionEventFixture::state(liquid, temperature, pressure),
                      EmissionEventFixture::state(liquid, temperature, pressure, duration));
    return unit;
  }
  void sweep(double flow, double temperature, double pressure) {
    fixture.unit->setSweepStream(EmissionFixture::nitrogenSweep(flow, temperature, pressure));
  }
  // The EIIP sweep with K0 = 0.002 m/s at M0 = 100 kg/kmol, the solvents' molecular weight.
  AirEmissionRecord eiipRecord() const {
    AirEmissionRecord r = fixture.record(44);
    r.referenceMassTransferCoefficient = 0.002;
    r.referenceMolecularWeight = 100.0;
    return r;
  }
  int count(const AirEmissionModel& model, long id) const {
    int n = 0;
    for (long each : model.getMessageIds()) n += each == id;
    return n;
  }

  EmissionEventFixture fixture;
};

// The purging equation of 40 CFR 63.1257(d)(2)(i)(B), saturated gas:
//   E = sum P_i MW_i (Vt / (R T)) P_T / (P_T - sum P_j), in kmol without MW_i:
//   Vt = Q t = 0.01 x 3600 m3 of nitrogen at 300 K, x = 1 at 20000 Pa, P_T = 100000 Pa:
//   n = 20000 / 8314.4 x (0.01 / 300) x (100000 / 80000) x 3600 = 0.36082 kmol,
//   and the nitrogen itself, 3600 x 0.01 x 100000 / (300 x 8314.4) = 1.44328 kmol.
TEST_F(SweepEvent, ASaturatedSweepOfAFilledVessel) {
  event(101, {{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 100000.0, 3600.0);
  sweep(0.01, 300.0, 100000.0);
  struct Case {
    int code;
    double factor;
    double solvent;
  };
  const Case cases[] = {{3, 1e35, 0.36082}, {10, 1e35, 0.36082}, {18, 1.5, 1.5 * 0.36082}};
  for (const Case& c : cases) {
    AirEmissionRecord r = fixture.record(c.code);
    r.factor = c.factor;
    const auto model = fixture.calculate(r);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent20kPaID), c.solvent, 5e-6) << c.code;
    EXPECT_NEAR(model->getNonCondensableMoles(), 1.44328, 5e-6) << c.code;
    EXPECT_DOUBLE_EQ(model->getSweepRate(), 0.01) << c.code;
    EXPECT_DOUBLE_EQ(model->getSystemPressure(), 100000.0) << c.code;
    EXPECT_NEAR(model->getSystemVolume(), 1.0, 1e-12) << c.code;  // 8 kmol at 8 kmol/m3
  }
  EXPECT_TRUE(fixture.reportHas("Sweep Rate = 0.01")) << fixture.diagnosticsText();
  EXPECT_TRUE(fixture.reportHas("Sweep Time = 3600")) << fixture.diagnosticsText();
}

// Below its liquid's vapour pressure the vessel boils: the estimate only warns and adds
// nothing, while the sweep gas still leaves.
TEST_F(SweepEvent, ABoilingLiquidOnlyWarns) {
  event(101, {{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 15000.0, 3600.0);
  sweep(0.01, 300.0, 15000.0);
  for (int code : {3, 29}) {
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_TRUE(model->getMessageIds().contains(10000343)) << code;
    EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0) << code;
    EXPECT_NEAR(model->getNonCondensableMoles(), 3600.0 * 0.01 * 15000.0 / (300.0 * kR), 1e-12) << code;
  }
}

TEST_F(SweepEvent, WithoutASweepOrAVesselTheSweepIsNotEstimated) {
  event(101, {{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 100000.0, 3600.0);
  for (int code : {3, 29, 44}) {
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_TRUE(model->getMessageIds().contains(10000339)) << code;
    EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0) << code;
    EXPECT_EQ(model->getNonCondensableMoles(), 0.0) << code;
  }
  EXPECT_FALSE(fixture.reportHas("Sweep Rate")) << fixture.diagnosticsText();

  // A vented state without a vessel: the filled-vessel sweep has no flow of its own.
  sweep(0.01, 300.0, 100000.0);
  for (int code : {3, 29, 44}) {
    test::OpenEmissionModel model;
    model.setUp(&fixture.operation, fixture.unit, fixture.record(code), 1);
    model.setFinalContents(EmissionEventFixture::state({{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 100000.0, 3600.0));
    model.calculate(&fixture.operation);
    const int at = model.getMessageIds().find(10000452);
    ASSERT_GE(at, 0) << code;
    EXPECT_EQ(model.getMessageTexts()[at], "Warning: The " + model.getModelName() +
                                               " estimate has no vessel or sweep-gas flow to work from; no emission "
                                               "is estimated.");
    EXPECT_EQ(model.getUncontrolledEmission().getMoles(), 0.0) << code;
  }
  EXPECT_FALSE(fixture.reportHas("Sweep Rate")) << fixture.diagnosticsText();
}

// MACT purge at 101300 Pa and 293 K, x = 1 at 10000 Pa, 3600 s. Above 100 standard cubic
// feet per minute (63.1257(d)(2)(i)(B)) the purge leaves at 25 % of saturation:
//   n = (Q / T)(s x P_i / R)(P / (P - s x P_i)) t.
TEST_F(SweepEvent, TheMactPurgeSaturatesLessAbove100Scfm) {
  event(101, {{LIQUID1, kSolvent10kPaID, 8.0}}, 293.0, 101300.0, 3600.0);
  struct Case {
    double flow, sweepPressure;  // the sweep gas's m3/s at its own pressure (293 K)
    double saturation, solvent;
    const char* shown;
  };
  const Case cases[] = {
      {0.05, 101300.0, 0.25, 0.18939, "0.250000"},      // 105.96 scfm
      {0.04, 101300.0, 1.0, 0.65585, "1.000000"},       // 84.768 scfm
      {0.0471876, 101300.0, 1.0, 0.77370, "1.000000"},  // 100.00 scfm
      {0.025, 202600.0, 0.25, 0.18939, "0.250000"},     // 0.05 m3/s at the vessel's pressure
  };
  for (const Case& c : cases) {
    sweep(c.flow, 293.0, c.sweepPressure);
    const auto model = fixture.calculate(fixture.record(29));
    const double atVessel = c.flow * c.sweepPressure / 101300.0;
    EXPECT_DOUBLE_EQ(model->getPurgeFactor(), c.saturation) << c.flow;
    EXPECT_NEAR(model->getPurgeRate(), atVessel, 1e-15) << c.flow;
    EXPECT_NEAR(model->getSweepRate(), atVessel, 1e-15) << c.flow;
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), c.solvent, 5e-6) << c.flow;
    EXPECT_NEAR(model->getNonCondensableMoles(), 101300.0 * c.flow * 3600.0 / (293.0 * kR), 1e-9) << c.flow;
    const int at = model->getMessageIds().find(10000481);
    ASSERT_GE(at, 0);
    EXPECT_EQ(model->getMessageTexts()[at],
              std::string("Note: MACT purge: the purge gas leaves at a fraction ") + c.shown + " of saturation.");
    EXPECT_EQ(count(*model, 10000460), 1) << c.flow;
  }

  // A flow not given counts as none.
  Stream unknown = EmissionFixture::nitrogenSweep(0.01, 293.0, 101300.0);
  unknown.setVolumeFlowRate(1e35);
  fixture.unit->setSweepStream(unknown);
  const auto model = fixture.calculate(fixture.record(29));
  EXPECT_TRUE(model->getMessageIds().contains(10000347));
  EXPECT_EQ(model->getPurgeRate(), 0.0);
  EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0);
  EXPECT_EQ(model->getNonCondensableMoles(), 0.0);
}

// EIIP sweep of a filled vessel, the saturation of 63.11950(b) Eqs. 2-5: item one's event on
// R-1, whose liquid surface is its "Surface Area" of 2 m2. K = K0 (M0 / MW)^(1/3) = 0.002 m/s,
// e = Q x P / (P_T - S) = 0.0025 m3/s, theta = 0.27246 (the root of e t^2 + (KA + Q) t - KA),
//   n = (Q / T)(theta x P / R)(P_T / (P_T - theta x P)) t = 0.083179 kmol.
TEST_F(SweepEvent, TheEiipSweepSaturatesByGasSideTransfer) {
  event(test::kShortTagReactorID, {{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 100000.0, 3600.0);
  sweep(0.01, 300.0, 100000.0);
  const auto model = fixture.calculate(eiipRecord());
  EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent20kPaID), 0.083179, 5e-6);
  EXPECT_NEAR(model->getNonCondensableMoles(), 1.44328, 5e-6);
  EXPECT_NEAR(model->getTotalPartialPressure(), 20000.0 * 0.272458, 0.01);
  EXPECT_EQ(model->getCondenserTotalPartialPressure(), 0.0);
  EXPECT_DOUBLE_EQ(model->getPurgeRate(), 0.01);
  const int at = model->getMessageIds().find(10000634);
  ASSERT_GE(at, 0);
  EXPECT_EQ(model->getMessageTexts()[at],
            "Note: The sweep gas leaving R-1 carries Solvent 20 kPa at a fraction 0.272458 of saturation.");
  EXPECT_TRUE(fixture.reportHas("Sweep Rate = 0.01")) << fixture.diagnosticsText();

  // R-101's "Internal Diameter" of 1.5 m comes first: A = 1.5^2 pi / 4 = 1.76715 m2.
  event(101, {{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 100000.0, 3600.0);
  sweep(0.01, 300.0, 100000.0);
  const auto round = fixture.calculate(eiipRecord());
  const double ka = 0.002 * 1.5 * 1.5 * 3.14159265359 * 0.25;
  const double theta = (std::sqrt((ka + 0.01) * (ka + 0.01) + 4.0 * 0.0025 * ka) - (ka + 0.01)) / (2.0 * 0.0025);
  EXPECT_NEAR(round->getTotalPartialPressure(), 20000.0 * theta, 1e-6);
}

// A component of the sweep gas (here the 5 kPa solvent, carried in the gas) takes no
// saturation and emits nothing, wherever the liquid lists it; the 20 kPa solvent's share is
// the same either way. x = 0.5 each: S = 12500 Pa, e = 0.01 x 0.5 x 20000 / 87500 m3/s.
TEST_F(SweepEvent, ASweepGasComponentAmongTheLiquidsKeepsNoSaturation) {
  const double e = 0.01 * 0.5 * 20000.0 / 87500.0;
  const double theta = (std::sqrt(0.014 * 0.014 + 4.0 * e * 0.004) - 0.014) / (2.0 * e);
  const double share = 0.5 * 20000.0 * theta;
  const double expected = (0.01 / 300.0) * (share / kR) * (100000.0 / (100000.0 - share)) * 3600.0;
  for (bool sweepGasFirst : {true, false}) {
    std::vector<PhaseAmount> liquid{{LIQUID1, kSolvent5kPaID, 4.0}, {LIQUID1, kSolvent20kPaID, 4.0}};
    if (!sweepGasFirst) std::swap(liquid[0], liquid[1]);
    event(test::kShortTagReactorID, liquid, 300.0, 100000.0, 3600.0);
    Stream gas(test::makeContents({{VAPOR, test::kNitrogenID, 0.9}, {VAPOR, kSolvent5kPaID, 0.1}}, 300.0));
    gas.setTemperature(300.0);
    gas.setPressure(100000.0);
    gas.setVolumeFlowRate(0.01);
    fixture.unit->setSweepStream(gas);
    const auto model = fixture.calculate(eiipRecord());
    ASSERT_EQ(model->getComponents()[0].getComponentID(), sweepGasFirst ? kSolvent5kPaID : kSolvent20kPaID);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent20kPaID), expected, 1e-9) << sweepGasFirst;
    EXPECT_EQ(vaporMoles(model->getUncontrolledEmission(), kSolvent5kPaID), 0.0) << sweepGasFirst;
    EXPECT_NEAR(model->getTotalPartialPressure(), share, 1e-6) << sweepGasFirst;
    EXPECT_EQ(count(*model, 10000634), 1) << sweepGasFirst;
  }
}

TEST_F(SweepEvent, TheEiipSweepStopsWithoutLiquidSurfaceOrMolecularWeight) {
  PureComponentData nameless = test::constantPressureSolventData(11899, 8000.0);
  nameless.molecularWeight = 0.0;  // not known
  fixture.components.add(nameless);
  struct Case {
    const char* what;
    long unit;
    std::vector<PhaseAmount> before, after;
    long message;
    std::string text;
  };
  const Case cases[] = {
      {"no liquid at the start", test::kShortTagReactorID, {}, {{LIQUID1, kSolvent20kPaID, 8.0}}, 10000632,
       "Warning: R-1 holds no liquid at the start of the sweep; the sweep emission is not estimated."},
      {"no diameter or surface", 1104, {{LIQUID1, kSolvent20kPaID, 8.0}}, {{LIQUID1, kSolvent20kPaID, 8.0}}, 10000631,
       "Warning: V-1104 has neither an internal diameter nor a surface area; the sweep emission is not estimated."},
      {"no molecular weight", test::kShortTagReactorID, {{LIQUID1, 11899, 8.0}}, {{LIQUID1, 11899, 8.0}}, 10000633,
       "Warning: Solvent 8 kPa has no molecular weight; the sweep emission is not estimated."},
  };
  for (const Case& c : cases) {
    fixture.event(c.unit, EmissionEventFixture::state(c.before, 300.0, 100000.0),
                  EmissionEventFixture::state(c.after, 300.0, 100000.0, 3600.0));
    sweep(0.01, 300.0, 100000.0);
    const auto model = fixture.calculate(eiipRecord());
    const int at = model->getMessageIds().find(c.message);
    ASSERT_GE(at, 0) << c.what;
    EXPECT_EQ(model->getMessageTexts()[at], c.text) << c.what;
    EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0) << c.what;
    EXPECT_EQ(model->getNonCondensableMoles(), 0.0) << c.what;
  }
  EXPECT_FALSE(fixture.reportHas("Sweep Rate")) << fixture.diagnosticsText();

  // A flow not given counts as none; the block is written.
  event(test::kShortTagReactorID, {{LIQUID1, kSolvent20kPaID, 8.0}}, 300.0, 100000.0, 3600.0);
  Stream unknown = EmissionFixture::nitrogenSweep(0.01, 300.0, 100000.0);
  unknown.setVolumeFlowRate(1e35);
  fixture.unit->setSweepStream(unknown);
  const auto model = fixture.calculate(eiipRecord());
  EXPECT_TRUE(model->getMessageIds().contains(10000347));
  EXPECT_EQ(model->getSweepRate(), 0.0);
  EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0);
  EXPECT_TRUE(fixture.reportHas("Sweep Rate = 0")) << fixture.diagnosticsText();
}

// The flash-calculation option as a run sets it, for one test.
class FlashOption {
 public:
  explicit FlashOption(bool on) : previous_(flashCalculationOption) { flashCalculationOption = on; }
  ~FlashOption() { flashCalculationOption = previous_; }

 private:
  bool previous_;
};

// V-1104 (10 m3) emptied but for a heel of the 10 kPa solvent, its vapour space at 101325 Pa
// holding the solvent at y = 10000 / 101325 in nitrogen; nitrogen sweeps it at 0.01 m3/s
// (300 K) for 1000 s: one vessel volume.
class EmptyVesselSweep : public SweepEvent {
 protected:
  static constexpr double kY = 10000.0 / 101325.0;
  void emptied(long unitID) {
    const std::vector<PhaseAmount> start{
        {LIQUID1, kSolvent10kPaID, 0.01}, {VAPOR, kSolvent10kPaID, kY}, {VAPOR, test::kNitrogenID, 1.0 - kY}};
    // Its end state, with a heel of another solvent, is not what the sweep estimates from.
    fixture.event(unitID, EmissionEventFixture::state(start, 300.0, 101325.0),
                  EmissionEventFixture::state({{LIQUID1, kSolvent5kPaID, 0.02}, {VAPOR, test::kNitrogenID, 1.0}}, 300.0,
                                              101325.0, 1000.0));
    sweep(0.01, 300.0, 101325.0);
  }
  FlashOption flash{true};
};

// ACT empty-vessel sweep: n = x P V / (R T) (1 - 0.37^m) = 10000 x 10 / (8314.4 x 300) x 0.63
// = 0.025257 kmol, with the nitrogen through it, P m V / (R T) = 0.40622 kmol. The purging
// episode of 63.1257(d)(2)(i)(H) and 63.11950(h): (V y P / (R T))(1 - e^(-F t / V)) = 0.025342
// kmol of the solvent; the nitrogen left in the vessel is not emitted.
TEST_F(EmptyVesselSweep, TheVapourLeftInAnEmptiedVesselIsWashedOut) {
  emptied(1104);
  struct Case {
    int code;
    double factor;
    double solvent;
    double gas;
  };
  const Case cases[] = {
      {15, 1e35, 0.0252574, 0.40622},
      {23, 2.0, 2.0 * 0.0252574, 0.40622},
      {31, 1e35, 0.025342, 0.40622},
      {43, 1e35, 0.025342, 0.38088},  // less the solvent, which is not sweep gas
  };
  for (const Case& c : cases) {
    AirEmissionRecord r = fixture.record(c.code);
    r.factor = c.factor;
    const auto model = fixture.calculate(r);
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), c.solvent, 5e-7) << c.code;
    EXPECT_EQ(vaporMoles(model->getUncontrolledEmission(), test::kNitrogenID), 0.0) << c.code;
    EXPECT_NEAR(model->getNonCondensableMoles(), c.gas, 5e-6) << c.code;
    EXPECT_DOUBLE_EQ(model->getSweepRate(), 0.01) << c.code;
    EXPECT_FALSE(model->getMessageIds().contains(10000494)) << c.code;
    // The vessel as it started, at the event's end.
    const Contents final = model->getFinalState();
    EXPECT_NEAR(final.getComponentMoles(PureComponent(kSolvent10kPaID)), 0.01 + kY, 1e-12) << c.code;
    EXPECT_DOUBLE_EQ(final.getTime(), 1000.0) << c.code;
    if (c.code == 31 || c.code == 43) {
      ASSERT_EQ(model->getComponents().getCount(), 2) << c.code;
      EXPECT_NEAR(model->getLiquidMoleFractions()[0], kY, 1e-12) << c.code;
      EXPECT_DOUBLE_EQ(model->getInitialPressure(), 101325.0) << c.code;
      const double washed = 1.0 - std::exp(-1.0);
      EXPECT_NEAR(vaporMoles(model->getSweepWorkContents(), test::kNitrogenID),
                  washed * (1.0 - kY) * 101325.0 * 10.0 / (300.0 * kR), 1e-9)
          << c.code;
      EXPECT_EQ(model->getSweepWorkComponents().getCount(), 2) << c.code;
    } else {
      ASSERT_EQ(model->getComponents().getCount(), 1) << c.code;  // the start's liquid
      EXPECT_EQ(model->getComponents()[0].getComponentID(), kSolvent10kPaID) << c.code;
      EXPECT_DOUBLE_EQ(model->getLiquidMoleFractions()[0], 1.0) << c.code;
    }
  }
  EXPECT_TRUE(fixture.reportHas("Vessel Volume = 10")) << fixture.diagnosticsText();
}

TEST_F(EmptyVesselSweep, NothingToWashOutOfAVesselWithoutCapacity) {
  emptied(1103);  // V-1103: 0 m3
  for (int code : {15, 23, 31, 43}) {
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0) << code;
    EXPECT_TRUE(std::isfinite(model->getNonCondensableMoles())) << code;
  }
}

TEST_F(EmptyVesselSweep, WithTheFlashOptionOffTheEstimateIsMadeAndWithoutASweepNot) {
  emptied(1104);
  {
    FlashOption off(false);
    const auto model = fixture.calculate(fixture.record(31));
    EXPECT_TRUE(model->getMessageIds().contains(10000494));
    EXPECT_NEAR(vaporMoles(model->getUncontrolledEmission(), kSolvent10kPaID), 0.025342, 5e-7);
  }
  fixture.unit->clearSweepStream();
  for (int code : {15, 43}) {
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_TRUE(model->getMessageIds().contains(10000339)) << code;
    EXPECT_EQ(model->getUncontrolledEmission().getMoles(), 0.0) << code;
    EXPECT_NEAR(model->getFinalState().getComponentMoles(PureComponent(kSolvent5kPaID)), 0.02, 1e-12) << code;
  }
}

TEST_F(EmptyVesselSweep, BehindTheDefaultCondenserTheWashedOutVapourIsFlashedAtItsOutlet) {
  fixture.setDefaults(EmissionFixture::switchSql(212, "Yes") + test::defaultsSql({{213, 250.0, "K"}}));
  emptied(1104);
  const auto model = fixture.calculate(fixture.record(43));
  ASSERT_TRUE(model->usesDefaultVentCondenser());
  // At 250 K and 101325 Pa the solvent (10000 Pa) stays vapour at y = 0.0987: all of it passes.
  EXPECT_NEAR(vaporMoles(model->getControlledEmission(), kSolvent10kPaID), 0.025342, 5e-7);
  EXPECT_EQ(vaporMoles(model->getControlledEmission(), test::kNitrogenID), 0.0);
}

}  // namespace
}  // namespace bw
