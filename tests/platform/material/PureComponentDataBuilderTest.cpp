/*
 * Fills material rows by hand, passes them to buildPureComponentData and checks the record that
 * comes back. Single constants arrive converted, for example to kelvin and pascal, while a
 * correlation block keeps its stored units, so the tests compare evaluated curves as well as
 * fields. A number that is not given reads 1e35, and a block that cannot be used has its given
 * flag off. Rows are keyed by property id, and a block takes consecutive ids, with its two unit
 * rows straight after its elements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/material/PureComponentDataBuilder.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

// Elements go to consecutive ids from first, then come the value unit and the temperature unit, so
// the element count decides where the units land. Seven elements from 119 fill 119 to 125 and put
// the units in 126 and 127.
void putBlock(MaterialPropertyRows& rows, long first, std::initializer_list<double> elements, const char* valueUnit,
              const char* temperatureUnit) {
  long id = first;
  for (double e : elements) rows[id++].doubleValue = e;
  rows[id++].valueUOM = valueUnit;
  rows[id].valueUOM = temperatureUnit;
}

TEST(PureComponentDataBuilderTest, ConstantsAreConvertedAndBlocksKeepTheirUnits) {
  MaterialMasterRow master;
  master.materialID = 11450;
  master.name = "Water";
  master.alias = "H2O";
  master.materialTypeID = 1;
  master.availableTemperature = 25.0;
  master.availableTemperatureUOM = "C";
  master.availablePressure = 1.0;
  master.availablePressureUOM = "bar";
  MaterialPropertyRows rows;
  rows[1].doubleValue = 18.01528;
  rows[30].textValue = "Liquid1";
  rows[31] = {373.946, "C", "", -999999999};
  rows[32] = {220.64, "bar", "", -999999999};
  rows[34].doubleValue = 0.229;
  rows[64].doubleValue = 0.2432;
  rows[470].doubleValue = 0.35;
  // An Antoine curve in kPa and C; the same curve in Pa and K below.
  const PureComponentData si = test::waterData();
  // The temperature limits, 0 and 200, are in the block's own unit, here degrees Celsius.
  putBlock(rows, 138, {16.3872, -3885.70, 230.170, 0, 0, 0, 0, 0.0, 200.0}, "kPa", "C");
  // With ln P = A + B/(T + C), going from kPa to Pa adds ln 1000 to A, and going from C to K takes
  // 273.15 off C: 230.170 becomes -42.98. B is unchanged, and the limits become 273.15 and 473.15
  // K.
  CorrelationBlock antoine = test::siBlock({16.3872 + std::log(1000.0), -3885.70, 230.170 - 273.15}, 273.15, 473.15);
  // DNLDIP in kg/m3 (C1 times the molecular weight).
  putBlock(rows, 119, {4.5117 * 18.01528, 0.26777, 585.24, 0.13745, 1e35, 303.15, 533.15}, "kg/Cubic m", "K");
  putBlock(rows, 94, {276370, -2090.1, 8.125, -0.014116, 9.3701e-6, 273.16, 533.15}, "J/kmole-K", "K");

  auto d = buildPureComponentData(master, 11450, rows, {});
  EXPECT_EQ(d->name, "Water");
  EXPECT_EQ(d->phase, "Liquid1");
  EXPECT_DOUBLE_EQ(d->availableTemperature, 298.15);
  EXPECT_DOUBLE_EQ(d->availablePressure, 1e5);
  // 373.946 + 273.15 = 647.096. The sum is not exact in binary, hence a tolerance rather than
  // equality.
  EXPECT_NEAR(d->criticalTemperature, 647.096, 1e-9);
  EXPECT_DOUBLE_EQ(d->criticalPressure, 2.2064e7);
  // No row gives a boiling point, so the field keeps the 1e35 marker and is not estimated from the
  // vapour pressure curve.
  EXPECT_EQ(d->boilingPoint, 1e35);
  EXPECT_DOUBLE_EQ(d->voidFraction, 0.35);
  // The unit stays as stored; a builder that rewrote the coefficients to SI would fail here even
  // if the curve came out the same.
  EXPECT_EQ(d->vaporPressure.temperatureUnit, "C");
  double mine = 0, reference = 0;
  for (double t : {260.0, 300.0, 373.15, 500.0}) {  // within and beyond the limits
    // The evaluation has to succeed outside the limits too: 260 K lies below and 500 K above the
    // 273.15 to 473.15 K range. Agreement there shows that both curves treat their limits alike,
    // whatever unit these are stored in.
    ASSERT_TRUE(evaluateVaporPressure(d->vaporPressure, t, mine));
    evaluateVaporPressure(antoine, t, reference);
    EXPECT_NEAR(mine, reference, 1e-9 * reference) << t;
    ASSERT_TRUE(evaluateDensity105(d->liquidDensity, t, d->criticalTemperature, mine));
    evaluateDensity105(si.liquidDensity, t, si.criticalTemperature, reference);
    EXPECT_NEAR(mine, reference, 1e-12 * reference) << t;
  }
  EXPECT_TRUE(d->liquidHeatCapacity.given);
  EXPECT_FALSE(d->idealGasHeatCapacity.given);
}

TEST(PureComponentDataBuilderTest, UnusableBlocksCountAsNotGiven) {
  test::MessageCapture capture;
  MaterialMasterRow master;
  master.materialID = 5;
  MaterialPropertyRows rows;
  // Mass-based density without a molecular weight; an unknown heat-capacity unit; a block
  // without its first element.
  putBlock(rows, 119, {1000, 0.3, 600, 0.28, 0, 200, 600}, "kg/Cubic m", "K");
  putBlock(rows, 94, {1e5, 0, 0, 0, 0, 200, 400}, "furlongs", "K");
  // 1e35 in the first element alone marks the block as absent, although its other elements and
  // units are usable.
  putBlock(rows, 72, {1e35, 1, 1, 1, 1, 200, 400}, "J/kmole-K", "K");
  // Empty unit rows take the usual units (Pa and K).
  putBlock(rows, 138, {20, -3000, 0, 0, 0, 0, 0, 200, 400}, "", "");
  auto d = buildPureComponentData(master, 5, rows, {});
  EXPECT_FALSE(d->liquidDensity.given);
  EXPECT_FALSE(d->liquidHeatCapacity.given);
  EXPECT_FALSE(d->idealGasHeatCapacity.given);
  EXPECT_TRUE(d->vaporPressure.given);
  EXPECT_EQ(d->materialTypeID, 1);
  // Exactly one message: the missing molecular weight and the missing first element turn their
  // blocks off silently.
  EXPECT_EQ(capture.messages().size(), 1u);  // the unknown unit, reported by the units service
}

TEST(PureComponentDataBuilderTest, PricePerKmolAndTheMaterialsOwnEnvironmentalFigures) {
  MaterialMasterRow master;
  master.materialID = 31101;
  master.cost = 2.0;
  master.costUOM = "USD/kg";
  MaterialPropertyRows constants;  // of the material its redirect names
  constants[1].doubleValue = 18.0;
  constants[65].doubleValue = 9.0;
  MaterialPropertyRows own;
  own[65].doubleValue = 0.5;
  own[70].doubleValue = 2.5e8;
  // The constants belong to 31001 while the master row is 31101, so the material's own rows are
  // passed separately. They win for the environmental figures: row 65 is 0.5 in own and 9.0 in
  // constants, and 0.5 is expected.
  auto redirected = buildPureComponentData(master, 31001, constants, {}, &own);
  // 2.0 USD/kg times 18.0 kg/kmol gives 36.0 per kmol.
  EXPECT_DOUBLE_EQ(redirected->cost, 36.0);
  EXPECT_DOUBLE_EQ(redirected->bod, 0.5);
  EXPECT_DOUBLE_EQ(redirected->btuContent, 2.5e8);
  EXPECT_EQ(redirected->cod, 1e35);

  // Without a molecular weight a price per kg is unknown; a price per kmol stays as it is.
  constants.erase(1);
  EXPECT_EQ(buildPureComponentData(master, 31101, constants, {})->cost, 1e35);
  // With no separate own rows passed, the figure comes from the constants.
  EXPECT_DOUBLE_EQ(buildPureComponentData(master, 31101, constants, {})->bod, 9.0);
  master.costUOM = "USD/kmole";
  EXPECT_DOUBLE_EQ(buildPureComponentData(master, 31101, constants, {})->cost, 2.0);
}

TEST(PureComponentDataBuilderTest, KeepsWhatThePropertyGeneratorsInputReads) {
  MaterialPropertyRows rows;
  // 31.6 cm3 per gmol is 0.0316 m3 per kmol: 1e-6 for the volume times 1000 for the amount.
  rows[33] = {31.6, "Cc/gmole", "", -999999999};  // converted as the facade converts it, to m3/kmol
  rows[36] = {-95, "C", "", -999999999};
  rows[372].doubleValue = 0.264;
  rows[38].doubleValue = 6;
  rows[39].doubleValue = 1.9;  // kept whole
  rows[48].doubleValue = 7;
  rows[482].doubleValue = 105;
  rows[487].doubleValue = 3;
  rows[490].doubleValue = 101;
  putBlock(rows, 94, {1, 2, 3, 4, 5, 178, 500}, "J/kg-K", "K");
  rows[445].doubleValue = 0.5;
  rows[450].valueUOM = "C";
  rows[302].doubleValue = 11;  // solid set 3, value 1
  rows[313].valueUOM = "kcal/kmol";
  struct Case {
    const char* lookup;
    bool expected;
  };
  // The lookup flag is text: "Yes" in either case shown and "1" switch it on, while "No" and an
  // empty string leave it off.
  for (const Case& c : {Case{"Yes", true}, Case{"1", true}, Case{"yes", true}, Case{"No", false}, Case{"", false}}) {
    MaterialMasterRow master;
    master.materialID = 7001;
    master.runtimeParamLookup = c.lookup;
    const auto d = buildPureComponentData(master, 7001, rows, {});
    EXPECT_EQ(d->getLookupParams(), c.expected) << c.lookup;
  }
  MaterialMasterRow master;
  master.materialID = 7001;
  const auto d = buildPureComponentData(master, 7001, rows, {});
  EXPECT_NEAR(d->getVCrit(), 0.0316, 1e-12);
  EXPECT_NEAR(d->getTFreeze(), 178.15, 1e-9);
  EXPECT_EQ(d->getAcentricFact(), 0.264);
  EXPECT_EQ(d->getMolecularWeight(), 1e35);
  EXPECT_EQ(d->getAtomNo(0), 6);
  // The stored 1.9 is cut to 1, not rounded to 2.
  EXPECT_EQ(d->getAtomNo(1), 1);
  EXPECT_EQ(d->getAtomNo(2), 13825);
  EXPECT_EQ(d->getNoAtom(0), 7);
  EXPECT_EQ(d->getNoAtom(1), 1e35);
  EXPECT_EQ(d->getTHRSWT(1), 1e35);
  // Ids and indexes advance together: row 482 is index 3 and row 487 is index 8. Index 1 has no
  // row and reads 1e35.
  EXPECT_EQ(d->getTHRSWT(3), 105);
  EXPECT_EQ(d->getTHRSWT(8), 3);
  EXPECT_EQ(d->getTRNSWT(3), 101);
  // The getter returns the raw element. The block is per kg and no molecular weight is given, so a
  // value per kmol could not be formed anyway.
  EXPECT_EQ(d->getCPLiqParam(0), 1);  // as stored
  EXPECT_EQ(d->getCPLiqParam(6), 500);
  EXPECT_EQ(d->getCPLiqUOM(kPropVarProperty), "J/kg-K");
  EXPECT_EQ(d->getCPLiqUOM(kPropVarTemperature), "K");
  EXPECT_EQ(d->getWatSolParam(0), 0.5);
  EXPECT_EQ(d->getWatSolUOM(), "C");
  EXPECT_EQ(d->getSolidInorganicParam(3, 0), 11);
  EXPECT_EQ(d->getSolidInorganicUOM(3, 1), "kcal/kmol");
  EXPECT_EQ(d->getSolidInorganicParam(8, 0), 1e35);
  EXPECT_EQ(d->getAntParam(0), 1e35);
}

}  // namespace
// The Watson exponent not given is 0.38, whether its row is absent or holds nothing; the
// reference temperature not given has no meaning.
TEST(PureComponentDataBuilderTest, TheWatsonExponentNotGivenIsPointThirtyEight) {
  const double tc = 647.1, tRef = 373.15, t = 300.0;
  // Watson's relation scales the heat at tRef by the ratio of the distances from the critical
  // point. Here (1 - 0.4636) / (1 - 0.5767) is about 1.267, and to the power 0.38 about 1.094, so
  // some 4.38e7 J/kmol is expected.
  const double expected = 4.0e7 * std::pow((1.0 - t / tc) / (1.0 - tRef / tc), 0.38);
  MaterialMasterRow master;
  master.materialID = 7002;
  for (const bool rowKept : {true, false}) {
    MaterialPropertyRows rows;
    rows[31].doubleValue = tc;
    rows[31].valueUOM = "K";
    putBlock(rows, 159, {4.0e7, tRef, 1e35, 0.0, 200.0}, "J/kmole", "K");
    // The block starts at 159, so its third element, the exponent, is row 161. One pass leaves it
    // holding 1e35, the other removes the row, and both must give the same result.
    if (!rowKept) rows.erase(161);
    const auto d = buildPureComponentData(master, 7002, rows, {});
    double out = 0.0;
    ASSERT_TRUE(evaluateCorrelationAt(*d, 159, t, out)) << rowKept;
    EXPECT_NEAR(out, expected, 1e-6 * expected) << rowKept;
  }
  // Elements are counted from 1 here, so 3 is the exponent in row 161 and 2 the reference
  // temperature in row 160.
  const std::optional<NotGivenElement> exponent = notGivenElement(159, 3);
  ASSERT_TRUE(exponent);
  EXPECT_TRUE(exponent->meant);
  EXPECT_EQ(exponent->taken, "0.38");
  const std::optional<NotGivenElement> reference = notGivenElement(159, 2);
  ASSERT_TRUE(reference);
  EXPECT_FALSE(reference->meant);
}

}  // namespace bw
