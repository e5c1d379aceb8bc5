// Heating a vessel's liquid: the gas of its free space expands and leaves with vapour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "emissions/AirEmissionModel.h"
#include "support/ContentsTestSupport.h"
#include "support/EmissionEventHarness.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::EmissionFixture;
using test::kSolventID;

constexpr double kR = 8314.4;
constexpr double kP = 101325.0;
constexpr double kFreeVolume = 5.0;  // 6 m3 over 1 m3 (8 kmol) of liquid

const PureComponent& solvent() {
  static const PureComponent component(kSolventID);
  return component;
}

// The fixture solvent: ln P = 23.53632 - 4562.545 / T (Pa, K); it boils at 379.888 K.
double pv(double t) { return std::exp(23.53632 - 4562.545 / t); }

double emitted(const AirEmissionModel& model) {
  return model.getUncontrolledEmission().getComponentMolesInPhase(VAPOR, solvent());
}

double controlled(const AirEmissionModel& model) {
  return model.getControlledEmission().getComponentMolesInPhase(VAPOR, solvent());
}

class HeatingMethods : public ::testing::Test {
 protected:
  // R-101 holds 8 kmol of the solvent, heated from t1 (at 0 s) to t2 (at 600 s).
  BatchEquipmentUnit* heat(double t1, double t2) {
    return event.use(101, EmissionFixture::liquid(8.0, 0.0, t1, 0.0), EmissionFixture::liquid(8.0, 0.0, t2, 600.0));
  }
  AirEmissionModel run(int code, BatchEquipmentUnit* unit, double factor = 1e35) {
    AirEmissionRecord r = test::EmissionEventHarness::record(code, 101);
    r.factor = factor;
    return event.run(r, unit);
  }
  test::EmissionEventHarness event;
};

// Pure solvent heated from 293.15 K (2900 Pa) to 323.15 K (12300 Pa) under 101325 Pa. The gas
// expelled: dn = V/R (Pa1/T1 - Pa2/T2) = 5/8314.4 (98425/293.15 - 89025/323.15) = 0.036237
// kmol, Pa = P - sum P_i the non-condensable gas.
//   4      the 1978 CTG ratio at T2: P2 / (P - P2) dn = 0.0050067;
//   11, 19 the heating equation of 40 CFR 63.1257(d)(2)(i)(C), 1/2 (sum P_i/Pa1 + sum P_i/Pa2)
//          dn = 0.0030372, code 19 times its factor 1.5;
//   32, 30 far from boiling and with activity coefficients 1 the same as 4 and 11;
//   33, 48 the integrated form of 63.11950(c), E = N ln[(P - sum P1)/(P - sum P2)] -
//          (sum P2/T2 - sum P1/T1) V/R with N = V P/(2R) (1/T1 + 1/T2) = 0.19821: 0.0029551.
TEST_F(HeatingMethods, PureSolventHeatedThirtyKelvin) {
  const double expelled = 0.036237;
  EXPECT_NEAR(kFreeVolume / kR * ((kP - pv(293.15)) / 293.15 - (kP - pv(323.15)) / 323.15), expelled, 5e-7);
  EXPECT_NEAR((1.0 / 293.15 + 1.0 / 323.15) * kFreeVolume * 0.5 * kP / kR, 0.19821, 5e-6);
  const struct {
    int code;
    double factor;
    double amount;
    const char* name;
  } cases[] = {
      {4, 1e35, 0.0050067, "1978 CTG Heat"},  {11, 1e35, 0.0030372, "1994 ACT Heat"},
      {19, 1.5, 0.0045558, "1996 AT Heat"},   {32, 1e35, 0.0050067, "MACT Heat(1)"},
      {30, 1e35, 0.0030372, "MACT Heat (2)"}, {33, 1e35, 0.0029551, "MACT Heat(3)"},
      {48, 1e35, 0.0029551, "EIIP Heat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const AirEmissionModel model = run(c.code, heat(293.15, 323.15), c.factor);
    EXPECT_EQ(model.getModelName(), c.name);
    EXPECT_NEAR(emitted(model), c.amount, 1e-7);
    EXPECT_NEAR(model.getNonCondensableMoles(), expelled, 5e-7);
    EXPECT_NEAR(model.getVolumeFreeSpace(), kFreeVolume, 1e-9);
    EXPECT_DOUBLE_EQ(model.getInitialTemperature(), 293.15);
    EXPECT_DOUBLE_EQ(model.getFinalTemperature(), 323.15);
    EXPECT_EQ(model.getControlledEmission().getMoles(), 0.0);
    EXPECT_EQ(model.getMessageIds().contains(10000476), c.code >= 30);
  }
}

// With the default vent condenser at 283.15 K (1673.7 Pa) the vapour leaves it saturated:
// every method gives P_c / (P - P_c) dn for a pure liquid.
TEST_F(HeatingMethods, TheCondenserEstimateIsTheGasSaturatedAtTheCondenser) {
  event.setDefaults(EmissionFixture::switchSql(212, "Yes") + test::defaultsSql({{213, 283.15, "K"}}));
  const double expelled = kFreeVolume / kR * ((kP - pv(293.15)) / 293.15 - (kP - pv(323.15)) / 323.15);
  const double expected = pv(283.15) / (kP - pv(283.15)) * expelled;
  for (int code : {4, 11, 30, 32, 33}) {
    const AirEmissionModel model = run(code, heat(293.15, 323.15));
    ASSERT_TRUE(model.usesDefaultVentCondenser()) << code;
    EXPECT_NEAR(controlled(model), expected, 1e-8) << code;
  }
}

TEST_F(HeatingMethods, CoolingEmitsNothingAndWritesNoBlock) {
  for (int code : {4, 11, 19, 30, 32, 33, 48}) {
    const AirEmissionModel model = run(code, heat(323.15, 293.15));
    EXPECT_EQ(model.getUncontrolledEmission().getMoles(), 0.0) << code;
    EXPECT_EQ(model.getNonCondensableMoles(), 0.0) << code;
  }
  EXPECT_EQ(event.fixture.diagnosticsText().find("T(initial)"), std::string::npos);
}

// 4 K below the bubble point the 1978 and 1994 methods and MACT Heat(3) warn and go on.
TEST_F(HeatingMethods, CloseToBoilingWarnsAndStillEstimates) {
  const double tb = 379.888;
  for (int code : {4, 11, 33}) {
    const AirEmissionModel model = run(code, heat(293.15, tb - 4.0));
    EXPECT_TRUE(model.getMessageIds().contains(10000453)) << code;
    EXPECT_GT(emitted(model), 0.0) << code;
  }
  EXPECT_FALSE(run(4, heat(293.15, 323.15)).getMessageIds().contains(10000453));
}

// MACT Heat(1) 3 K below the bubble point: the heating is taken to end at T2e = Tb - 10 K
// (or Tb less the record's margin), the system vapour pressure is taken there, while the
// final partial pressure keeps the real T2:
//   n = Pv(T2e) / (P - Pv(T2e)) V/R ((P - Pv(T1))/T1 - (P - Pv(T2))/T2e).
TEST_F(HeatingMethods, MactHeat1StopsTheHeatingBelowTheBubblePoint) {
  const double tb = 4562.545 / (23.53632 - std::log(kP));
  for (const double margin : {1e35, 15.0}) {
    SCOPED_TRACE(margin);
    AirEmissionRecord r = test::EmissionEventHarness::record(32, 101);
    r.recordValue = margin;
    const AirEmissionModel model = event.run(r, heat(293.15, tb - 3.0));
    const double t2e = tb - (margin == 1e35 ? 10.0 : margin);
    const double expelled = kFreeVolume / kR * ((kP - pv(293.15)) / 293.15 - (kP - pv(tb - 3.0)) / t2e);
    EXPECT_NEAR(model.getBubblePointTemperature(), tb, 1e-3);
    EXPECT_NEAR(model.getVaporPressures()[0], pv(t2e), pv(t2e) * 1e-5);
    EXPECT_NEAR(model.getNonCondensableMoles(), expelled, 1e-6);
    EXPECT_NEAR(emitted(model), pv(t2e) / (kP - pv(t2e)) * expelled, 1e-6);
    const Array<std::string> texts = model.getMessageTexts();
    const int at = model.getMessageIds().find(10000455);
    ASSERT_GE(at, 0);
    EXPECT_NE(texts[at].find(" 379.88"), std::string::npos) << texts[at];
    EXPECT_NE(texts[at].find(" K"), std::string::npos) << texts[at];
  }
}

// A Henry's-law component with a given constant of 50000 Pa: MACT Heat(1) takes it at the
// end and at the system temperature, and the plain vapour pressure for the initial liquid,
// which holds no constant: n = H / (P - H) V/R ((P - Pv(T1))/T1 - (P - H)/T2).
TEST_F(HeatingMethods, MactHeat1TakesTheGivenHenrysConstant) {
  AirEmissionRecord r = test::EmissionEventHarness::record(32, 101);
  r.henryConstants.add({kSolventID, 5e4});
  const AirEmissionModel model = event.run(r, heat(293.15, 323.15));
  const double expelled = kFreeVolume / kR * ((kP - pv(293.15)) / 293.15 - (kP - 5e4) / 323.15);
  EXPECT_NEAR(model.getNonCondensableMoles(), expelled, 1e-9);
  EXPECT_NEAR(emitted(model), 5e4 / (kP - 5e4) * expelled, 1e-9);
}

// MACT Heat (2) from 8 K to 2 K below the bubble point: interval A does not run (it would end
// at Tb - 10 K), so interval B runs from T1 to Tu = Ta + 5 K = T1 + 5 K, with the partial
// pressures at Tb - 10 K kept for its lower end and those at Ts = T2 for its upper one:
//   dnB = V/R (Pa(Tb - 10)/T1 - Pa(Tu)/Tu), n = 1/2 (Pv(Ts)/Pa(Ts) + Pv(Tb - 10)/Pa(Tb - 10)) dnB.
TEST_F(HeatingMethods, MactHeat2RunsTheUpperIntervalAloneNearBoiling) {
  const double tb = 4562.545 / (23.53632 - std::log(kP));
  const double t1 = tb - 8.0, t2 = tb - 2.0, tu = t1 + 5.0, ta = tb - 10.0;
  const AirEmissionModel model = run(30, heat(t1, t2));
  const double upper = kFreeVolume / kR * ((kP - pv(ta)) / t1 - (kP - pv(tu)) / tu);
  EXPECT_NEAR(model.getNonCondensableMoles(), upper, 1e-7);
  EXPECT_NEAR(emitted(model), 0.5 * (pv(t2) / (kP - pv(t2)) + pv(ta) / (kP - pv(ta))) * upper, 1e-7);
  EXPECT_TRUE(model.getMessageIds().contains(10000455));
}

// Code 48 above the system temperature (here the 310 K outlet of the unit's control device)
// hands over to MACT Heat (2): one start message, the additional volume added once.
TEST_F(HeatingMethods, EiipHeatAboveTheSystemTemperatureRunsAsMactHeat2) {
  event.op.setEcdOutletTemperature(101, 310.0);
  AirEmissionRecord r = test::EmissionEventHarness::record(48, 101);
  r.additionalVolume = 0.5;
  const AirEmissionModel eiip = event.run(r, heat(293.15, 323.15));
  EXPECT_EQ(eiip.getModelName(), "MACT Heat (2)");
  EXPECT_DOUBLE_EQ(eiip.getSystemTemperature(), 310.0);
  const Array<long> ids = eiip.getMessageIds();
  EXPECT_TRUE(ids.contains(10000638));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000476L), 1);
  EXPECT_NEAR(eiip.getVolumeFreeSpace(), kFreeVolume + 0.5, 1e-9);

  r.airEmissionModelID = 30;
  const AirEmissionModel mact2 = event.run(r, heat(293.15, 323.15));
  EXPECT_NEAR(emitted(eiip), emitted(mact2), 1e-15);
  EXPECT_GT(emitted(eiip), 0.0);
}

TEST_F(HeatingMethods, TheHeatBlockListsThePlainVapourPressuresAndTheMessages) {
  test::ScopedDisplayUnits units{{{"Temperature", "C"}, {"Pressure", "kPa"}, {"Volume", "Cubic m"}}};
  run(4, heat(293.15, 323.15));
  EXPECT_EQ(event.fixture.diagnosticsText(),
            "\t\tV = 5         Cubic m      T(system) = 50    C       \r\n"
            "\t\tT(initial) = 20    C       T(final) =  50     C\r\n"
            "\r\n"
            "\t\tCompound       Mole     Vapor Pressures (   kPa)\r\n"
            "                     Fraction   (initial)   (final)   (system)  \r\n"
            "\t\tTest Solvent   1        2.89999     12.3      12.3      \r\n"
            "\r\n"
            "\r\n");
}

}  // namespace
}  // namespace bw
