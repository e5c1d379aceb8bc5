// The constant-rate drying time: the two-period formulas against hand-worked values, and the
// table of defaults, messages and fallback times of the dry model's row.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/NumericHelpers.h"
#include "operations/solids/BatchDryModel.h"
#include "operations/solids/ConstantRateDryingTime.h"
#include "support/DryerFixture.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::DryerFixture;

// Feeds wet cakes and drying values to `calculateConstantRateDryingTime` and compares the time,
// the messages and the result rows with hand-worked ones. Each case gets its own `Calculation`,
// whose values and duration go in as given data and come back completed or replaced. Its dry model
// collects the messages and rows. The solid, area and flux chosen here make S / (A F) = 100 / (1 x
// 0.001) = 1e5 s, so a drying time is a moisture difference times 1e5.
constexpr double kSolid = 100.0;  // kg
constexpr double kArea = 1.0;     // m2
constexpr double kFlux = 1e-3;    // kg/(m2 s)

// The final moisture percent (wet basis) of a dry-basis moisture X.
double percentOf(double x) { return 100.0 * x / (1.0 + x); }

// One run with its inputs and results. `duration` and `values` work both ways: a time set
// beforehand counts as given by the user, and defaults are written back into `values`. The owner
// is part of the run, so messages and rows do not carry over between cases.
struct Calculation {
  double duration = 0.0;
  std::vector<long> codes;
  ConstantRateDrying values;
  BatchDryModel owner;
};

class ConstantRateDryingTimeTest : public ::testing::Test {
 protected:
  // The given values: basis "Dry", A, F, Xc 0.2, Xe 0.05, Xf 0.1.
  static ConstantRateDrying given() {
    // A complete set: with it a plain run takes no default and leaves neither message nor row, so
    // whatever a case reports comes from its own change.
    ConstantRateDrying v;
    v.moistureBasis = "Dry";
    v.area = kArea;
    v.massFlux = kFlux;
    v.criticalMoisture = 0.2;
    v.equilibriumMoisture = 0.05;
    v.finalMoisturePercent = percentOf(0.1);
    return v;
  }

  static void calculate(Calculation& run, const Contents& wet, double rate = kNotGiven) {
    // The rate is only an input and is left as not given unless a case passes one; the time comes
    // back in `run.duration`.
    calculateConstantRateDryingTime(run.owner, kDryModelConstantRate, wet, rate, run.values, run.duration);
    run.codes = test::messageCodes(run.owner);
  }

  // The value of the "Drying Time" row, or -1 without one. No valid time is negative, so -1 cannot
  // be mistaken for a result.
  static double timeRow(const Model& model) {
    const int row = test::rowIndex(model, "Drying Time");
    return row < 0 ? -1.0 : (*model.getResultValues())[row];
  }

  DryerFixture fixture;
  // Fixes the units in which rows are written; with time in seconds a row can be compared directly
  // with `duration`.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Area", "Square m"}, {"MassFluxRate", "kg/sqm-s"}}};
};

TEST_F(ConstantRateDryingTimeTest, TheTwoDryingPeriodsGiveTheTextbookTimes) {
  struct Case {
    const char* name;
    double water;  // kg on 100 kg of solid
    double xf;
    const char* basis;
    double critical, equilibrium;
    double time;  // s
  };
  const double ln3 = std::log(3.0);
  // With X0 the water per kg of solid, the constant period takes X0 - Xc and the falling one (Xc -
  // Xe) ln((Xc - Xe) / (Xf - Xe)), both times 1e5 s. A target of 0.25 above Xc ends in the first
  // period: 0.5 - 0.25 gives 25000 s. A cake that starts at 0.15, below Xc, has only the second,
  // with X0 in place of Xc in the logarithm: ln(0.1 / 0.05).
  for (const Case& c : {
           Case{"both periods", 50.0, 0.1, "Dry", 0.2, 0.05, (0.3 + 0.15 * ln3) * 1e5},
           Case{"constant rate only", 50.0, 0.25, "Dry", 0.2, 0.05, 25000.0},
           Case{"falling rate only", 15.0, 0.1, "Dry", 0.2, 0.05, 0.15 * std::log(2.0) * 1e5},
           // 0.2 on the wet basis is 0.25 on the dry one; 0.05 / 1.05 is 0.05.
           Case{"wet basis", 50.0, 0.1, "wet", 0.2, 0.05 / 1.05, (0.25 + 0.2 * std::log(4.0)) * 1e5},
       }) {
    SCOPED_TRACE(c.name);
    Calculation run;
    run.values = given();
    run.values.moistureBasis = c.basis;
    run.values.criticalMoisture = c.critical;
    run.values.equilibriumMoisture = c.equilibrium;
    run.values.finalMoisturePercent = percentOf(c.xf);
    calculate(run, DryerFixture::wetCake(kSolid, c.water, 300.0));
    EXPECT_NEAR(run.duration, c.time, 1.0);
    // The target's percent is converted back to the dry basis and kept in the values: 9.09 %
    // returns as 0.1.
    EXPECT_NEAR(run.values.finalDryBasisMoisture, c.xf, 1e-12);
    EXPECT_TRUE(run.codes.empty());
    // Rows are written for defaults and fallback times, and here everything was given.
    EXPECT_EQ(test::rowDescriptionsOf(run.owner), std::vector<std::string>{});
  }
  // 46,479 s for the first case, as worked by hand.
  Calculation run;
  run.values = given();
  calculate(run, DryerFixture::wetCake(kSolid, 50.0, 300.0));
  EXPECT_NEAR(run.duration, 46479.0, 1.0);
}

// Cells are dry matter beside the solid: the moisture and the mass it is counted on share one
// basis, so in the constant-rate period A F t is the liquid the cake gives up, L - Xf (S + C).
TEST_F(ConstantRateDryingTimeTest, CellsCountWithTheSolidsInTheTimeAsInTheMoisture) {
  constexpr double kCells = 50.0;  // kg of the test solid held as cells
  struct Case {
    const char* name;
    double xf;
    double time;  // s
  };
  const double dry = kSolid + kCells;
  const double x0 = 50.0 / dry;  // 1/3
  // With 150 kg of dry matter the first case gives up 50 - 0.25 x 150 = 12.5 kg, which takes 12500
  // s. Counting the cells in the moisture but not in the mass would give (1/3 - 0.25) x 1e5 = 8333
  // s instead.
  for (const Case& c : {Case{"constant rate only", 0.25, (50.0 - 0.25 * dry) / (kArea * kFlux)},
                        Case{"both periods", 0.1,
                             ((x0 - 0.2) + 0.15 * std::log(0.15 / 0.05)) * dry / (kArea * kFlux)}}) {
    SCOPED_TRACE(c.name);
    Contents wet = DryerFixture::wetCake(kSolid, 50.0, 300.0);
    // Adds the cells to the cake as a separate amount; the mass is divided by the molecular weight
    // because the contents are built from moles.
    wet += test::componentContents(test::kTestSolidID, CELL1, kCells / test::kTestSolidMolecularWeight, 300.0);
    Calculation run;
    run.values = given();
    run.values.finalMoisturePercent = percentOf(c.xf);
    calculate(run, wet);
    EXPECT_TRUE(run.codes.empty());
    EXPECT_NEAR(run.duration, c.time, 1e-6 * c.time);
  }
}

TEST_F(ConstantRateDryingTimeTest, DefaultsMessagesAndFallbackTimes) {
  // Two different fallbacks: entry 177 serves when the critical and equilibrium moistures cannot
  // be used together, entry 7 when the target or the cake allows no calculation.
  const double timeDefault = DryerFixture::defaultValue(7);
  const double noFallingRangeTime = DryerFixture::defaultValue(177);
  struct Case {
    const char* name;
    double solid, water;  // kg
    // A plain function pointer, so the lambdas in the table cannot capture anything; they change
    // the run only through these three references.
    void (*adjust)(ConstantRateDrying&, double& duration, double& rate);
    std::vector<long> codes;
    double time;  // s; -1 for the fallback of the case, given below
    double expected;
  };
  auto none = [](ConstantRateDrying&, double&, double&) {};
  const std::vector<Case> cases{
      {"equilibrium not below critical", kSolid, 50.0,
       [](ConstantRateDrying& v, double&, double&) { v.equilibriumMoisture = v.criticalMoisture = 0.1; },
       {10000274, 10000269}, -1, noFallingRangeTime},
      // X0 0.1 < Xc 0.2 <= Xf 0.25.
      {"between critical and a higher target", kSolid, 10.0,
       [](ConstantRateDrying& v, double&, double&) { v.finalMoisturePercent = 20.0; }, {}, 0.0, 0.0},
      // X0 0.5 >= Xc, Xf 1: already drier than the target.
      {"already below the target", kSolid, 50.0,
       [](ConstantRateDrying& v, double&, double&) { v.finalMoisturePercent = 50.0; }, {}, 0.0, 0.0},
      // X0 0.03 below Xe 0.05.
      {"below the equilibrium moisture", kSolid, 3.0, none, {}, 0.0, 0.0},
      {"target below reach", kSolid, 50.0,
       [](ConstantRateDrying& v, double&, double&) { v.finalMoisturePercent = percentOf(0.05); },
       {10000278, 10000269}, -1, timeDefault},
      {"target below reach with a rate", kSolid, 50.0,
       [](ConstantRateDrying& v, double&, double& rate) {
         // The target 0.04 lies below the equilibrium 0.05, so Xf - Xe is -0.01 and the
         // falling-rate logarithm has no real value. The cake would never get that dry.
         v.finalMoisturePercent = percentOf(0.04);
         rate = 0.01;
       },
       {10000276, 10000278, 10000269}, -1, timeDefault},
      {"target below reach with a time", kSolid, 50.0,
       [](ConstantRateDrying& v, double& duration, double&) {
         v.finalMoisturePercent = percentOf(0.04);
         // A time given by the user does not rescue an unreachable target: it adds its own
         // message, and 600 s are replaced by the default time.
         duration = 600.0;
       },
       {10000277, 10000278, 10000269}, -1, timeDefault},
      {"no liquid", kSolid, 0.0, none, {10000268, 10000269}, -1, timeDefault},
      {"nothing", 0.0, 0.0, none, {10000270}, -1, timeDefault},
      {"liquid only", 0.0, 50.0, none, {10000271}, -1, timeDefault},
      {"a wet value of 1", kSolid, 50.0,
       [](ConstantRateDrying& v, double&, double&) {
         v.moistureBasis = "Wet";
         // A wet fraction of 1 is liquid without solid: X = 1 / (1 - 1) has no finite dry-basis
         // value, so the conversion must be caught before the division.
         v.criticalMoisture = 1.0;
       },
       {10000273, 10000274, 10000269}, -1, noFallingRangeTime},
      {"a rate alone", kSolid, 50.0, [](ConstantRateDrying&, double&, double& rate) { rate = 0.01; }, {10000275},
       46479.0, 46479.0},
      {"a time alone", kSolid, 50.0, [](ConstantRateDrying&, double& duration, double&) { duration = 600.0; },
       {10000275}, 46479.0, 46479.0},
      {"a rate and a time", kSolid, 50.0,
       [](ConstantRateDrying&, double& duration, double& rate) {
         // With both a rate and a time given, the calculated 46479 s still replace the 600 s, and
         // without the message 10000275 that either one alone brings.
         duration = 600.0;
         rate = 0.01;
       },
       {}, 46479.0, 46479.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculation run;
    run.values = given();
    // Starts as not given for each case, so a rate set by one case does not reach the next.
    double rate = kNotGiven;
    // Must run before the calculation: it may set the duration, which is read as an input there.
    c.adjust(run.values, run.duration, rate);
    // Without solid and water the case uses empty contents instead of a cake of zero mass.
    const Contents wet = c.solid + c.water > 0.0 ? DryerFixture::wetCake(c.solid, c.water, 300.0) : Contents();
    calculate(run, wet, rate);
    EXPECT_EQ(run.codes, c.codes);
    EXPECT_NEAR(run.duration, c.expected, 1.0);
    EXPECT_GE(run.duration, 0.0);
    // Only the sign of `time` matters here; the number to compare is in `expected`. A fallback
    // time must be reported in a row, while a calculated time, including 0 for a cake that needs
    // no drying, must not be.
    if (c.time < 0) {
      EXPECT_NEAR(timeRow(run.owner), c.expected, 1e-9 * c.expected);
    } else {
      EXPECT_EQ(test::rowIndex(run.owner, "Drying Time"), -1);
    }
  }
}

// The shipped table's final moisture (0.5 %) lies below its equilibrium moisture (0.02 kg/kg):
// with every default the target is out of reach and the fallback time serves.
TEST_F(ConstantRateDryingTimeTest, ValuesNotGivenTakeTheirDefaultsWithRows) {
  struct Case {
    const char* basis;
    std::vector<long> codes;
    std::vector<std::string> rows;
  };
  // The order of codes and rows is part of the check. A basis that is not given takes one message
  // and one row more than "dry", and the moisture rows then name the wet basis.
  for (const Case& c : {
           Case{"dry",
                {10000075, 10000060, 10000061, 10000058, 10000059, 10000278, 10000269},
                {"Moisture Content in Cake (for Constant Rate Model)", "Critical Moisture Content in Cake(Dry Basis)",
                 "Equilibrium Moisture Content in Cake(Dry Basis)", "Area for Drying", "Constant Mass Flux Rate",
                 "Drying Time"}},
           Case{"",
                {10000075, 10000272, 10000060, 10000061, 10000058, 10000059, 10000278, 10000269},
                {"Moisture Content in Cake (for Constant Rate Model)", "Drying Moisture Content Basis: Wet",
                 "Critical Moisture Content in Cake(Wet Basis)", "Equilibrium Moisture Content in Cake(Wet Basis)",
                 "Area for Drying", "Constant Mass Flux Rate", "Drying Time"}},
       }) {
    SCOPED_TRACE(c.basis);
    Calculation run;
    // Only the basis is set; the other values stay as constructed, so each has to come from the
    // defaults table.
    run.values.moistureBasis = c.basis;
    calculate(run, DryerFixture::wetCake(kSolid, 50.0, 300.0));
    EXPECT_EQ(run.codes, c.codes);
    EXPECT_EQ(test::rowDescriptionsOf(run.owner), c.rows);
    const bool wet = std::string(c.basis).empty();
    // Each basis has its own pair of defaults, the equilibrium moisture directly after the
    // critical one: 156 and 157 for wet, 158 and 159 for dry.
    const long critical = wet ? 156 : 158;
    EXPECT_DOUBLE_EQ(run.values.criticalMoisture, DryerFixture::defaultValue(critical));
    EXPECT_DOUBLE_EQ(run.values.equilibriumMoisture, DryerFixture::defaultValue(critical + 1));
    EXPECT_DOUBLE_EQ(run.values.area, DryerFixture::defaultValue(160));
    EXPECT_DOUBLE_EQ(run.values.massFlux, DryerFixture::defaultValue(161));
    EXPECT_DOUBLE_EQ(run.values.finalMoisturePercent, DryerFixture::defaultValue(201));
    EXPECT_GT(run.duration, 0.0);
    if (wet) {
      // The basis that was filled in is written back, so later steps see "Wet" and not a blank.
      EXPECT_EQ(run.values.moistureBasis, "Wet");
      const int row = test::rowIndex(run.owner, "Drying Moisture Content Basis: Wet");
      // This row only states the basis in its description, so it carries no number, unit or
      // remark.
      EXPECT_EQ((*run.owner.getResultValues())[row], kNotGiven);
      EXPECT_EQ((*run.owner.getResultUnits())[row], "");
      EXPECT_EQ((*run.owner.getResultRemarks())[row], "");
    }
    const int area = test::rowIndex(run.owner, "Area for Drying");
    EXPECT_EQ((*run.owner.getResultUnits())[area], "Square m");
  }
  // The dry model counts a critical moisture as given only above 1e-300 (wet) or 1e-20 (dry).
  for (const char* basis : {"Wet", "Dry"}) {
    Calculation run;
    run.values = given();
    run.values.moistureBasis = basis;
    // Exactly at the limit, which still counts as not given; the smallest value above it would be
    // taken as a real moisture.
    run.values.criticalMoisture = std::string(basis) == "Wet" ? 1e-300 : 1e-20;
    calculate(run, DryerFixture::wetCake(kSolid, 50.0, 300.0));
    // The message for the defaulted critical moisture comes first, because the target, which is
    // checked before it, was given.
    EXPECT_EQ(run.codes.front(), 10000060) << basis;
  }
}

// A defaults table without an area gives no rate to divide by: the fallback time instead.
TEST_F(ConstantRateDryingTimeTest, AnAreaThatStaysZeroGivesTheFallbackTime) {
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{160, 0.0, "Square m"}}));
  // Comes after the table is changed, so that the calculation works with the area of 0 and not
  // with a default read earlier.
  test::FreshDefaults reload;
  Calculation run;
  run.values = given();
  // Removes the given area; the default that replaces it is itself 0, so A F is 0 and the time
  // formula would divide by zero.
  run.values.area = kNotGiven;
  calculate(run, DryerFixture::wetCake(kSolid, 50.0, 300.0));
  EXPECT_EQ(run.codes, (std::vector<long>{10000058, 10000269}));
  EXPECT_NEAR(run.duration, DryerFixture::defaultValue(7), 1e-9);
  // Guards against an infinite time or a NaN getting through as the result.
  EXPECT_TRUE(std::isfinite(run.duration));
  EXPECT_GE(test::rowIndex(run.owner, "Drying Time"), 0);
}

}  // namespace
}  // namespace bw
