// The correlation blocks of the property generator's input: each stored set converted to the
// SI molar basis by the coefficients that carry its unit, and the unit tables' look-ups.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "external/dynamic/PropertyInputFile.h"
#include "external/dynamic/PropertyUnits.h"
#include "platform/material/PureComponentData.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

constexpr long kComponent = 7301;
// The not-given marker. Among the stored values it is written as 0 once a first value exists; as a
// molecular weight it tells blocksOf to leave the component out of the weights.
constexpr double kNG = 1e35;

// Values and units stay in the order given. Most cases put the property's unit first and the
// temperature's second, but the inorganic ranges put the temperature first and water solubility
// has a temperature unit alone.
StoredParameters stored(std::vector<double> values, std::vector<std::string> units) {
  StoredParameters p;
  p.values = std::move(values);
  p.units = std::move(units);
  return p;
}

// The component's blocks as the three writers give them, its data the library's alone.
std::string blocksOf(const std::function<void(PureComponentData&)>& fill, double molecularWeight) {
  test::ComponentLibrary library;
  PureComponentData d;
  d.materialID = kComponent;
  d.lookupParams = true;
  // The case's data must be filled in before the component is added to the library, since the
  // writers receive only its id and have to look the parameters up there.
  fill(d);
  library.add(d);
  Array<long> ids;
  ids.add(kComponent);
  Array<std::string> names;
  names.add("W");
  MolecularWeightByComponent weights;
  // A missing weight is an absent entry, not an entry holding 1e35, which would be used as if it
  // were a real weight.
  if (molecularWeight != kNG) weights[kComponent] = molecularWeight;
  std::ostringstream out;
  // The three writers append to one stream in this order. The result therefore also holds the line
  // ends of blocks that have no data, which the water solubility test counts.
  writeThermoCorrelationBlocks(ids, names, weights, out);
  writeTransportCorrelationBlocks(ids, names, weights, out);
  writeInorganicHeatCapacityBlocks(ids, names, weights, out);
  return out.str();
}

// The expected text of one block without the line end that precedes it. The units argument brings
// its own leading space, so an empty one leaves the line ending at "SI".
std::string block(const std::string& name, const std::string& units, const std::string& values) {
  return "PROP-DATA  " + name + "-1\r\n\tIN-UNITS SI" + units + "\r\n\tPROP-LIST\t   " + name + "\r\n\tPVAL W  " +
         values + "\r\n";
}

TEST(CorrelationBlocksTest, ConvertTheCoefficientsThatCarryTheUnit) {
  // Five coefficients with different values, then the temperature limits 200 and 400. The
  // differences show which coefficients were multiplied; the two limits must come out unchanged.
  const std::vector<double> seven{1, 2, 3, 4, 5, 200, 400};
  struct Case {
    const char* what;
    std::function<void(PureComponentData&)> fill;
    double molecularWeight;
    std::string expected;
  };
  // For density, 1 gm/cc is 1000 kg/cum, and divided by 18 kg/kmol that is 55.5556 kmol/cum. The
  // polynomial is linear in its coefficients, so all take the factor: 1.2 becomes 66.6667. In form
  // 105 only C1 carries the unit. In form 107 C3 and C5 are temperatures, so 3 and 5 stay while
  // C1, C2 and C4 are multiplied by 100.
  const Case cases[] = {
      {"polynomial solid density, all five",
       [](PureComponentData& d) { d.solidDensityParameters = stored({1.2, 0.3, 500, 0.28, kNG, 200, 400}, {"gm/cc", "K"}); },
       18, block("DNSDIP", " TEMPERATURE='K' MOLE-DENSITY='kmol/cum'", "66.6667 16.6667 27777.8 15.5556 0 200 400")},
      {"liquid density (form 105), C1 alone",
       [](PureComponentData& d) { d.liquidDensityParameters = stored({1, 0.26, 600, 0.28, kNG, 200, 400}, {"gm/cc", "K"}); },
       18, block("DNLDIP", " TEMPERATURE='K' MOLE-DENSITY='kmol/cum'", "55.5556 0.26 600 0.28 0 200 400")},
      {"liquid heat capacity with THRSWT(6) 114",
       [&](PureComponentData& d) {
         d.liquidCpParameters = stored(seven, {"J/kg-K", "K"});
         // Index 5 is switch 6, as the array counts from zero. Form 114 squares C1 and multiplies
         // it with C3 and C4, so these three take the square root of the factor 100, giving 10, 30
         // and 40. C2 stands alone and takes the full 100, giving 200. C5 is left as it is.
         d.thermoSwitches[5] = 114;
       },
       100, block("CPLDIP", " TEMPERATURE='K' MOLE-HEAT-CA='J/kmol-K'", "10 200 30 40 5 200 400")},
      {"liquid heat capacity, plain",
       [&](PureComponentData& d) { d.liquidCpParameters = stored(seven, {"J/kg-K", "K"}); },
       100, block("CPLDIP", " TEMPERATURE='K' MOLE-HEAT-CA='J/kmol-K'", "100 200 300 400 500 200 400")},
      {"solid heat capacity with THRSWT(5) 102, C1 alone",
       [&](PureComponentData& d) {
         d.solidCpParameters = stored(seven, {"cal/mol-K", "K"});
         // Index 4 is switch 5. The unit is already molar, so the factor is 4186.8 whatever the
         // weight of 100, and with form 102 it applies to C1 only.
         d.thermoSwitches[4] = 102;
       },
       100, block("CPSDIP", " TEMPERATURE='K' MOLE-HEAT-CA='J/kmol-K'", "4186.8 2 3 4 5 200 400")},
      {"ideal-gas heat capacity (form 107), C1 C2 C4",
       [&](PureComponentData& d) { d.idealGasCpParameters = stored(seven, {"J/kg-K", "K"}); },
       100, block("CPIGDP", " TEMPERATURE='K' MOLE-HEAT-CA='J/kmol-K'", "100 200 3 400 5 200 400")},
      {"heat of vaporization (form 106), C1 alone",
       [&](PureComponentData& d) { d.heatOfVaporizationParameters = stored(seven, {"kcal/mol", "K"}); },
       kNG, block("DHVLDP", " TEMPERATURE='K' MOLE-ENTHALP='J/kmol'", "4.1868e+06 2 3 4 5 200 400")},
      {"the ideal-gas polynomial, its unit looked up as stored",
       [](PureComponentData& d) {
         // With every value 1 the output shows the factors themselves: 1000 for values 1 to 6, 9
         // and 10, and none for 7, 8 and 11. The unit is molar, so the weight of 50 plays no part.
         d.cpigParameters = stored({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {"KJ/kmol-K", "K"});
       },
       50, block("CPIG", " TEMPERATURE='K' MOLE-HEAT-CA='J/kmol-K'", "1000 1000 1000 1000 1000 1000 1 1 1000 1000 1")},
      {"an unlisted unit stays as stored",
       [&](PureComponentData& d) { d.liquidCpParameters = stored(seven, {"furlong", "K"}); },
       100, block("CPLDIP", " TEMPERATURE='K' MOLE-HEAT-CA='furlong'", "1 2 3 4 5 200 400")},
      {"gmol/L without a molecular weight stays",
       [](PureComponentData& d) { d.liquidDensityParameters = stored({2, 0.3, 500, 0.28, kNG, 200, 400}, {"gmol/L", ""}); },
       kNG, block("DNLDIP", " MOLE-DENSITY='gmol/L'", "2 0.3 500 0.28 0 200 400")},
      {"a missing first value ends the line after the name",
       [](PureComponentData& d) { d.vaporViscosityParameters = stored({kNG, 0.5, 1, 2, 3, 4, 5}, {"", ""}); },
       kNG, block("MUVDIP", "", "")},
      {"an ideal-gas enthalpy range converts values 6 to 10",
       [](PureComponentData& d) {
         // Index 1 is written as CPIXP2. The spaces around the unit are trimmed before the
         // look-up, and 1 cal/mol gives 4186.8 J/kmol, so 2 becomes 8373.6. The first two values
         // are temperatures and stay; a missing value inside the converted range is written as 0,
         // not multiplied.
         d.idealGasInorganic[1] = stored({298, 1000, kNG, kNG, kNG, 1, 2, kNG, 3, 4}, {"K", " cal/mol ", "x", "y"});
       },
       kNG, block("CPIXP2", " TEMPERATURE='K' MOLE-ENTHALP='J/kmol'", "298 1000 0 0 0 4186.8 8373.6 0 12560.4 16747.2")},
  };
  for (const Case& c : cases) {
    const std::string text = blocksOf(c.fill, c.molecularWeight);
    // The leading line end ties the match to the start of a line while ignoring whatever the other
    // writers put around the block. A failure prints the case and the whole text.
    EXPECT_NE(text.find("\r\n" + c.expected), std::string::npos) << c.what << "\n" << text;
  }
}

TEST(CorrelationBlocksTest, WaterSolubilityNeedsItsFirstValue) {
  // The third value is given, yet no block appears, because the first one decides. Four line ends
  // remain.
  EXPECT_EQ(blocksOf([](PureComponentData& d) { d.waterSolubilityParameters = stored({kNG, kNG, 3, kNG, kNG}, {"K"}); },
                     kNG),
            "\r\n\r\n\r\n\r\n");  // the component's line end, two after the densities, WATSOL's
  // With the first value present the block follows the same four line ends, and later gaps are
  // written as 0. The unit C is passed on as stored, without conversion to kelvin.
  EXPECT_EQ(blocksOf([](PureComponentData& d) { d.waterSolubilityParameters = stored({1, kNG, 3, kNG, kNG}, {"C"}); },
                     kNG),
            "\r\n\r\n\r\n\r\nPROP-DATA  WATSOL-1\r\n\tIN-UNITS SI TEMPERATURE='C'\r\n\tPROP-LIST\t   WATSOL\r\n"
            "\tPVAL W  1 0 3 0 0\r\n");
}

TEST(CorrelationBlocksTest, TheBlockWriterPlacesTheUnitsByTheirCount) {
  // With a count of 2 the order is turned round: the first unit goes to Q2 and the second to Q1.
  // With 4 the first goes to Q1 and the second to Q2, the empty ones adding nothing. A count of 3
  // fits neither layout and writes nothing, not even a line end.
  const std::string units[4] = {"a", "b", "", ""};
  const double values[2] = {1.5, 1e35};
  std::ostringstream two, four, other, none;
  writePropertyDataBlock(two, "X", "Q1", "Q2", units, 2, "C", values, 2);
  writePropertyDataBlock(four, "X", "Q1", "Q2", units, 4, "C", values, 2);
  writePropertyDataBlock(other, "X", "Q1", "Q2", units, 3, "C", values, 2);
  // Starting one value further on makes 1e35 the first and only value, so the whole block is left
  // out.
  writePropertyDataBlock(none, "X", "Q1", "Q2", units, 2, "C", values + 1, 1);
  EXPECT_EQ(two.str(), "\r\nPROP-DATA  X-1\r\n\tIN-UNITS SI Q1='b' Q2='a'\r\n\tPROP-LIST\t   X\r\n\tPVAL C  1.5 0\r\n");
  EXPECT_EQ(four.str(), "\r\nPROP-DATA  X-1\r\n\tIN-UNITS SI Q1='a' Q2='b'\r\n\tPROP-LIST\t   X\r\n\tPVAL C  1.5 0\r\n");
  EXPECT_EQ(other.str(), "");
  EXPECT_EQ(none.str(), "");
  // Six significant digits, with an exponent where the number is large or very small; 66.666666 is
  // rounded to 66.6667.
  for (const auto& [value, text] : {std::pair{1250000.0, "1.25e+06"}, std::pair{0.5, "0.5"},
                                    std::pair{66.666666, "66.6667"}, std::pair{-5.879e-29, "-5.879e-29"}})
    EXPECT_EQ(formatPropertyValue(value), text);
}

TEST(PropertyUnitsTest, ConversionsLookUpTrimmedTextsWithoutCase) {
  struct Case {
    int kind;  // 0 density, 1 heat capacity, 2 enthalpy
    const char* unit;
    double molecularWeight;
    bool converted;
    double factor;
    const char* after;
  };
  // The weight matters in two ways. A negative one refuses even a molar unit such as lbmole/Cubic
  // ft, while zero refuses only units per mass, which need it as multiplier or divisor. Worked
  // factors: KJ/kg-K at 50 gives 1000 * 50 = 50000, and BTU/lb-R at 2 gives 4186.8 * 2 = 8373.6.
  // Enthalpy takes no weight, so J/kg cannot be converted.
  const Case cases[] = {
      {0, " GM/CC ", 18, true, 1000.0 / 18, "kmol/cum"},
      {0, "lbmole/Cubic ft", -1, false, 1, "lbmole/Cubic ft"},
      {0, "lbmole/Cubic ft", 0, true, 16.01846, "kmol/cum"},
      {0, "kg/cum", 0, false, 1, "kg/cum"},  // no division by a zero weight
      {0, "kg/l", 18, false, 1, "kg/l"},
      {1, "KJ/kg-K", 50, true, 50000, "J/kmol-K"},
      {1, "kcal/mole-K", -1, false, 1, "kcal/mole-K"},
      {1, "BTU/lb-R", 2, true, 8373.6, "J/kmol-K"},
      {2, "kj/kmol", 0, true, 1000, "J/kmol"},
      {2, "BTU/lbmol", 0, true, 2326, "J/kmol"},
      {2, "GJ/kmole", 0, true, 1e9, "J/kmol"},
      {2, "J/kg", 0, false, 1, "J/kg"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since a successful conversion replaces the text with the SI
    // unit. A refused one must leave it exactly as given, case included.
    std::string unit = c.unit;
    // Starts at 0 so that a refused conversion has to set the factor to 1 itself; a caller can
    // then multiply without looking at the result.
    double factor = 0;
    const bool converted = c.kind == 0   ? convertMolarDensityToSI(unit, &factor, c.molecularWeight)
                           : c.kind == 1 ? convertHeatCapacityToSI(unit, &factor, c.molecularWeight)
                                         : convertMolarEnthalpyToSI(unit, &factor);
    EXPECT_EQ(converted, c.converted) << c.unit;
    EXPECT_DOUBLE_EQ(factor, c.factor) << c.unit;
    EXPECT_EQ(unit, c.after) << c.unit;
  }
}

}  // namespace
}  // namespace bw
