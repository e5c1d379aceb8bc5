#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/EmissionEventFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::EmissionEventFixture;
using test::kSolvent5kPaID;
using test::PhaseAmount;
using test::vaporMoles;

constexpr double kR = 8314.4;

// R-101 ("Total Volume" 6 m3) holds 1 m3 of the 5 kPa solvent at 300 K, so its free volume is
// 5 m3, while its pressure falls from P1 to P2.
class PressureDrop : public ::testing::Test {
 protected:
  void drop(double p1, double p2) {
    const std::vector<PhaseAmount> liquid{{LIQUID1, kSolvent5kPaID, 8.0}};
    fixture.event(101, EmissionEventFixture::state(liquid, 300.0, p1),
                  EmissionEventFixture::state(liquid, 300.0, p2, 600.0));
  }
  double solvent(const AirEmissionModel& model) const {
    return vaporMoles(model.getUncontrolledEmission(), kSolvent5kPaID);
  }

  EmissionEventFixture fixture;
};

// From 101325 to 20000 Pa, x = 1 at 5000 Pa (S = 5000 Pa), Vf = 5 m3, T = 300 K:
//   CTG:      k = (P1 - P2) / ((P1 + P2 - 2 S) / 2) = 1.46104,  n = x P Vf / (R T) k = 0.014644;
//   ACT, AT:  k = M (P1 - P2) / ((P2 - S)(P1 - S)) = 3.13297,   n = 0.031401;
//   the logarithmic equation of 63.1257(d)(2)(i)(D) and 63.11950(d),
//   n = (Vf / (R T)) ln((P1 - S) / (P2 - S)) x P = 0.0100228 x 1.85968 = 0.018639 kmol;
// the gas that leaves, (P1 - P2) Vf / (R T) = 0.16302 kmol.
TEST_F(PressureDrop, EvacuationAndDepressurizationOfOneEvent) {
  drop(101325.0, 20000.0);
  struct Case {
    int code;
    double solvent;
  };
  const double ctg = 0.014644, act = 0.031401, log = 0.018639;
  // Depressurization (1) and (2) are the CTG and ACT forms with activity coefficients (1 here).
  const Case cases[] = {{2, ctg}, {9, act}, {17, act}, {35, ctg}, {36, act}, {37, log}, {47, log}};
  for (const Case& c : cases) {
    const auto model = fixture.calculate(fixture.record(c.code));
    EXPECT_NEAR(solvent(*model), c.solvent, 5e-7) << c.code;
    EXPECT_NEAR(model->getNonCondensableMoles(), 0.16302, 5e-6) << c.code;
    EXPECT_NEAR(model->getVolumeFreeSpace(), 5.0, 1e-12) << c.code;
    EXPECT_DOUBLE_EQ(model->getInitialPressure(), 101325.0) << c.code;
    EXPECT_DOUBLE_EQ(model->getFinalPressure(), 20000.0) << c.code;
    EXPECT_DOUBLE_EQ(model->getSystemPressure(), 20000.0) << c.code;
    EXPECT_EQ(model->getMessageIds().contains(10000476), c.code >= 35) << c.code;
    // The total vapour pressure of the final liquid, kept by the logarithmic form.
    EXPECT_DOUBLE_EQ(model->getDepressurizationValue(), c.code == 37 || c.code == 47 ? 5000.0 : 0.0) << c.code;
  }
  const auto exact = fixture.calculate(fixture.record(35));
  const auto evacuation = fixture.calculate(fixture.record(2));
  EXPECT_NEAR(solvent(*exact), solvent(*evacuation), 1e-15);
  EXPECT_TRUE(fixture.reportHas("P(initial) = 101325")) << fixture.diagnosticsText();
}

TEST_F(PressureDrop, ForASmallDropEveryAveragingAgrees) {
  drop(101325.0, 96325.0);
  const auto reference = fixture.calculate(fixture.record(37));
  const double n = solvent(*reference);
  EXPECT_GT(n, 0.0);
  for (int code : {2, 9, 17, 35, 36, 47})
    EXPECT_NEAR(solvent(*fixture.calculate(fixture.record(code))), n, 1e-3 * n) << code;
}

TEST_F(PressureDrop, GivenValuesOfTheRecord) {
  drop(101325.0, 20000.0);
  // A negative initial pressure is not used: the vessel's own applies.
  AirEmissionRecord r = fixture.record(9);
  r.givenInitialPressure = -1.0;
  EXPECT_NEAR(solvent(*fixture.calculate(r)), 0.031401, 5e-7);
  // A given one is, for the evacuation only.
  r.givenInitialPressure = 50000.0;
  r.givenFinalPressure = 10000.0;
  const auto given = fixture.calculate(r);
  EXPECT_DOUBLE_EQ(given->getInitialPressure(), 50000.0);
  EXPECT_DOUBLE_EQ(given->getFinalPressure(), 10000.0);
  const double m = (45000.0 + 5000.0) * 0.5;
  EXPECT_NEAR(solvent(*given), 5000.0 * 5.0 / (kR * 300.0) * m * 40000.0 / (5000.0 * 45000.0), 1e-12);
  AirEmissionRecord depressurization = fixture.record(37);
  depressurization.givenInitialPressure = 50000.0;
  EXPECT_DOUBLE_EQ(fixture.calculate(depressurization)->getInitialPressure(), 101325.0);

  // 2 m3 more volume, counted once: Vf = 7 m3.
  for (int code : {9, 37}) {
    AirEmissionRecord more = fixture.record(code);
    more.additionalVolume = 2.0;
    const auto model = fixture.calculate(more);
    EXPECT_NEAR(model->getVolumeFreeSpace(), 7.0, 1e-12) << code;
    EXPECT_NEAR(solvent(*model), (code == 9 ? 0.031401 : 0.018639) * 7.0 / 5.0, 1e-6) << code;
    EXPECT_NEAR(model->getNonCondensableMoles(), 0.16302 * 7.0 / 5.0, 1e-5) << code;
    EXPECT_TRUE(fixture.reportHas("V = 7")) << code;
  }
}

TEST_F(PressureDrop, NoEmissionWhereTheGasPressureDoesNotFall) {
  // Equal end pressures: A1 = A2.
  drop(50000.0, 50000.0);
  for (int code : {2, 9, 35, 36, 37, 47}) {
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_EQ(solvent(*model), 0.0) << code;
    EXPECT_EQ(model->getNonCondensableMoles(), 0.0) << code;
  }
  // Ending below the liquid's own pressure (P2 - S < 0): warned, nothing added.
  drop(6000.0, 2000.0);
  const auto ctg = fixture.calculate(fixture.record(2));
  EXPECT_TRUE(ctg->getMessageIds().contains(10000343));  // M = (8000 - 10000) / 2 < 0
  EXPECT_EQ(solvent(*ctg), 0.0);
  const auto logarithmic = fixture.calculate(fixture.record(37));
  EXPECT_TRUE(logarithmic->getMessageIds().contains(10000624));
  EXPECT_FALSE(logarithmic->getMessageIds().contains(10000623));
  EXPECT_EQ(solvent(*logarithmic), 0.0);
  // A final pressure of exactly S leaves the divisor at 0: nothing is added.
  drop(101325.0, 5000.0);
  for (int code : {9, 36, 37}) {
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_EQ(solvent(*model), 0.0) << code;
    EXPECT_TRUE(std::isfinite(model->getNonCondensableMoles())) << code;
  }
}

// 56 kmol of the solvent take 7 m3 of R-101's 6 while it warms and its pressure falls: an
// overfilled vessel has no gas space, so whichever method vents it, its free volume is 0 and
// no gas leaves it (the capacity check warns of the overfill).
TEST_F(PressureDrop, AnOverfilledVesselHasNoGasSpace) {
  const std::vector<PhaseAmount> liquid{{LIQUID1, kSolvent5kPaID, 56.0}};
  fixture.event(101, EmissionEventFixture::state(liquid, 300.0, 101325.0),
                EmissionEventFixture::state(liquid, 330.0, 20000.0, 600.0));
  // The evacuations and depressurizations, then the heating methods.
  for (int code : {2, 9, 17, 35, 36, 37, 47, 4, 11, 19, 32, 30, 33, 48}) {
    SCOPED_TRACE(code);
    const auto model = fixture.calculate(fixture.record(code));
    EXPECT_EQ(model->getVolumeFreeSpace(), 0.0);
    EXPECT_EQ(solvent(*model), 0.0);
    EXPECT_EQ(model->getNonCondensableMoles(), 0.0);
  }
}

// A unit that operations run through continuously: its free volume is not known.
class BufferTank : public test::TestEquipmentUnit {
 public:
  BufferTank() : TestEquipmentUnit("Buffer Tank", "Continuous") {}
  std::string getUnitType() const override { return "Continuous"; }
};

TEST_F(PressureDrop, WithoutAVesselNothingIsEstimated) {
  drop(101325.0, 20000.0);
  for (int code : {2, 17}) {
    test::OpenEmissionModel model;
    model.setUp(&fixture.operation, fixture.unit, fixture.record(code), 1);
    model.setFinalContents(EmissionEventFixture::state({{LIQUID1, kSolvent5kPaID, 8.0}}, 300.0, 20000.0, 600.0));
    model.calculate(&fixture.operation);
    EXPECT_TRUE(model.getMessageIds().contains(10000452)) << code;
    EXPECT_EQ(solvent(model), 0.0) << code;
  }
  EXPECT_FALSE(fixture.reportHas("P(initial)")) << fixture.diagnosticsText();

  BufferTank tank;
  test::OpenEmissionModel model;
  model.setUp(&fixture.operation, &tank, fixture.record(37), 1);
  Contents start = EmissionEventFixture::state({{LIQUID1, kSolvent5kPaID, 8.0}}, 300.0, 101325.0);
  Contents end = EmissionEventFixture::state({{LIQUID1, kSolvent5kPaID, 8.0}}, 300.0, 20000.0, 600.0);
  start.setEquipmentUnit(&tank);
  end.setEquipmentUnit(&tank);
  model.setInitialContents(start);
  model.setFinalContents(end);
  model.calculate(&fixture.operation);
  EXPECT_EQ(model.getVolumeFreeSpace(), 1e35);
  EXPECT_EQ(solvent(model), 0.0);
  EXPECT_EQ(model.getNonCondensableMoles(), 0.0);
}

}  // namespace
}  // namespace bw
