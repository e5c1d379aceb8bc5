/*
 * Checks conversion between user units and internal units in both directions, along with the table
 * lookups, the simulator keywords and the rate and product forms built on them. A conversion finds
 * the unit's row, applies its factor and offset, and uses molecular weight or density to turn a
 * mass or volume basis into moles. Gauge pressures also depend on the ambient pressure setting,
 * which is process-wide state, so the fixture clears it around each test. The fixture captures
 * messages too, because an unknown unit is reported there as well as through the returned value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/host/Settings.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

// The unit is appended in double quotes, exactly as the caller wrote it, so the tests build the
// full message from these prefixes.
const std::string kToInternalText = "Could not convert user units to internal units.  Unit String = ";
const std::string kToUserText = "Could not convert internal units to user units.  Unit String = ";

// Every test starts from an ambient pressure that nothing but the test sets.
class UnitsOfMeasureTest : public ::testing::Test {
 protected:
  // The environment variables are removed as well as the setting, so that values from the shell
  // running the tests cannot change the gauge results.
  void SetUp() override {
    ::unsetenv("BW_AMBIENTPRESSURE");
    ::unsetenv("BW_SETTINGS_FILE");
    clearSetting(kAmbientPressureSetting);
  }
  void TearDown() override { clearSetting(kAmbientPressureSetting); }

  // Compares the ratio with 1, so one tolerance suits values of very different size. The expected
  // value must not be zero.
  static void expectRelative(double actual, double expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual / expected, 1.0, tolerance) << what << ": " << actual << " vs " << expected;
  }

  // As a member it is made anew for each test, so message counts start from zero.
  test::MessageCapture messages;
};

TEST_F(UnitsOfMeasureTest, PublicReferenceValues) {
  // The tolerance of 5e-5 leaves room for table factors that are rounded to fewer digits than the
  // reference values.
  expectRelative(convertUserToInternalUnits("psi", 1, 0, 0), 6894.757, 5e-5, "psi");
  expectRelative(convertUserToInternalUnits("BTU", 1, 0, 0), 1055.056, 5e-5, "BTU");
  expectRelative(convertUserToInternalUnits("US gal", 1, 0, 0), 3.785412e-3, 5e-5, "US gal");
  // Ideal gas at 60 F (288.706 K) and 1 atm for scfm, at 0 C and 1 atm for SCMH.
  expectRelative(convertUserToInternalUnits("scfm", 1, 0, 0), 101325 * (0.02831684 / 60) / (8314.4 * 288.706), 5e-5,
                 "scfm");
  // From n = pV/(RT) with R = 8314.4 J/(kmol K): one cubic metre per hour is 101325 / (3600 *
  // 8314.4 * 273.15), about 1.2393e-5 kmol/s.
  expectRelative(convertUserToInternalUnits("SCMH", 1, 0, 0), 101325 / (3600 * 8314.4 * 273.15), 5e-5, "SCMH");
  EXPECT_TRUE(messages.messages().empty());
}

// One conversion and its result. The direction depends on the test: value is in user units for one
// table and in internal units for the other.
struct Case {
  const char* unit;
  double value;
  double molecularWeight;
  double expected;
};

TEST_F(UnitsOfMeasureTest, UserToInternalCases) {
  setSetting(kAmbientPressureSetting, "101325");
  // A molecular weight of 18 turns 36 kg into 2 kmol, while 0 leaves the 36 as a mass.
  // Temperatures need an offset as well as a factor: 212 F is (212 + 459.67) / 1.8 = 373.15 K. The
  // relative units and 1e35 pass through unchanged even though a molecular weight is given.
  const Case cases[] = {
      {"kg", 36, 18, 2},
      {"kg", 36, 0, 36},
      {"KG", 36, 18, 2},
      {"Kg", 36, 18, 2},
      {"C", 25, 0, 298.15},
      {"F", 32, 0, 273.15},
      {"F", 212, 0, 373.15},
      {"R", 9, 0, 5},
      {"psig", 0, 0, 101325},
      {"psia", 0, 0, 0},
      {"percent", 50, 0, 50},
      {"h", 2, 1, 7200},
      {"", 7, 18, 7},
      {"Vessel-Volume", 80, 18, 80},
      {"vessel-volume", 80, 18, 80},
      {"% max", 90, 18, 90},
      {"% MAX", 90, 18, 90},
      {"Bed Volume", 3, 18, 3},
      {"bed volume", 3, 18, 3},
      {"kg", 1e35, 18, 1e35},
  };
  // The tolerance scales with the expected value, so an expected 0 has to be met exactly.
  for (const Case& c : cases)
    EXPECT_NEAR(convertUserToInternalUnits(c.unit, c.value, c.molecularWeight, 55.0), c.expected,
                1e-9 * std::abs(c.expected))
        << '"' << c.unit << "\" " << c.value;
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UnitsOfMeasureTest, InternalToUserCases) {
  setSetting(kAmbientPressureSetting, "101325");
  // These mirror the inward cases except for 1e35, which comes back as 0 here though it passes
  // through unchanged on the way in.
  const Case cases[] = {
      {"kg", 2, 18, 36},
      {"kg", 36, 0, 36},
      {"C", 298.15, 0, 25},
      {"F", 273.15, 0, 32},
      {"R", 5, 0, 9},
      {"psig", 101325, 0, 0},
      {"percent", 50, 0, 50},
      {"", 7, 18, 7},
      {"Vessel-Volume", 80, 18, 80},
      {"Bed Volume", 3, 18, 3},  // found as the row "bed volume"
      {"kg", 1e35, 18, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(convertInternalToUserUnits(c.unit, c.value, c.molecularWeight, 55.0), c.expected,
                1e-9 * std::abs(c.expected))
        << '"' << c.unit << "\" " << c.value;
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UnitsOfMeasureTest, GaugeUnitsFollowTheAmbientPressureSetting) {
  // With no setting the ambient pressure is the standard atmosphere.
  EXPECT_DOUBLE_EQ(getAmbientPressure(), 101325);  // unset
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("psig", 0, 0, 0), 101325);

  setSetting(kAmbientPressureSetting, "100000");
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("psig", 0, 0, 0), 100000);
  EXPECT_DOUBLE_EQ(convertInternalToUserUnits("psig", 100000, 0, 0), 0);
  // One bar is 100000 Pa, which is added to the ambient 100000 to give 200000. Outwards the
  // ambient comes off first: 101000 Pa leaves 1000 Pa, or 10 mbar(g).
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("bar(g)", 1, 0, 0), 200000);
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("kPa(g)", 5, 0, 0), 105000);
  EXPECT_DOUBLE_EQ(convertInternalToUserUnits("mbar(g)", 101000, 0, 0), 10);
  EXPECT_DOUBLE_EQ(convertInternalToUserUnits("kg/sqcm(g)", 100000 + 98066.5, 0, 0), 1);
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("in-water(g)", 1, 0, 0), 100249.0889);
  // Absolute units ignore the ambient.
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("bar", 1, 0, 0), 100000);

  // An unusable setting falls back to the standard atmosphere rather than poisoning values.
  for (const char* bad : {"nan", "inf", "-5", "0", "high"}) {
    // These cover text that is no number as well as numbers that are not finite or not above zero.
    setSetting(kAmbientPressureSetting, bad);
    EXPECT_DOUBLE_EQ(convertUserToInternalUnits("psig", 0, 0, 0), 101325) << bad;
  }
}

TEST_F(UnitsOfMeasureTest, UnknownUnitsReportAndKeepOrZeroTheValue) {
  // Inwards the value is kept and outwards it becomes 0, so the number alone does not show that an
  // inward conversion failed.
  EXPECT_EQ(convertUserToInternalUnits("furlong", 12.5, 18, 55), 12.5);
  EXPECT_EQ(convertInternalToUserUnits("furlong", 12.5, 18, 55), 0.0);
  // "% max" is exempt inwards only: outwards it is an unknown unit.
  EXPECT_EQ(convertInternalToUserUnits("% max", 90, 18, 55), 0.0);
  // One message per failed call, in call order.
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_EQ(messages.messages()[0], kToInternalText + "\"furlong\"");
  EXPECT_EQ(messages.messages()[1], kToUserText + "\"furlong\"");
  EXPECT_EQ(messages.messages()[2], kToUserText + "\"% max\"");
}

// The form for readers: an unknown unit answers no value (with the same message), a known or
// exempt one the converted value. "rpm" is only a keyword of the simulator table.
TEST_F(UnitsOfMeasureTest, TheTryingFormAnswersTheFailure) {
  EXPECT_EQ(tryConvertUserToInternalUnits("rpm", 100, 1, 1), std::nullopt);
  // The value 1e35 is answered before the unit is looked up, so even an unknown unit gives no
  // message.
  EXPECT_EQ(tryConvertUserToInternalUnits("furlong", 1e35, 1, 1), std::optional<double>(1e35));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0], kToInternalText + "\"rpm\"");
  // The internal unit is radians per second: 60 turns a minute is one turn a second, or 2 pi.
  const std::optional<double> revolutions = tryConvertUserToInternalUnits("Rev/min", 60, 1, 1);
  ASSERT_TRUE(revolutions.has_value());
  EXPECT_NEAR(*revolutions, 2.0 * std::numbers::pi, 1e-12);
  for (const char* exempt : {"", "Vessel-Volume", "Bed Volume", "% max"})
    EXPECT_EQ(tryConvertUserToInternalUnits(exempt, 12.5, 18, 55), std::optional<double>(12.5)) << exempt;
  // Still the one message from "rpm": exempt units convert without a report.
  EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(UnitsOfMeasureTest, LookupsIgnoreCaseAndTheFirstRowWins) {
  const int kg = findUnitIndex("kg");
  ASSERT_GE(kg, 0);
  EXPECT_EQ(findUnitIndex("KG"), kg);
  EXPECT_EQ(findUnitIndex("Kg"), kg);
  EXPECT_EQ(getUnitTable()[kg].text, "kg");
  // 1/ft has a second row near the end of the table; the lookup finds the first.
  const int inverseFoot = findUnitIndex("1/ft");
  // The bound only has to separate the two rows, the later one being row 581. A change to the
  // table that moves rows may need both numbers adjusted.
  EXPECT_LT(inverseFoot, 300);
  EXPECT_EQ(getUnitTable()[inverseFoot].text, "1/ft");
  EXPECT_EQ(getUnitTable()[581].text, "1/ft");
  EXPECT_EQ(findUnitIndex("PA"), findUnitIndex("pa"));
  EXPECT_EQ(findUnitIndex("no such unit"), -1);
  EXPECT_EQ(findUnitIndex(""), -1);
  // Only ASCII letters fold.
  EXPECT_EQ(findUnitIndex(" kg"), -1);

  EXPECT_EQ(getUnitBasis("lb/h"), kUnitBasisMass);
  // Units that are already molar have no basis. SCMH is among them although it is written as a
  // volume, because its factor already includes the gas law.
  EXPECT_EQ(getUnitBasis("kmole/h"), kUnitBasisNone);
  EXPECT_EQ(getUnitBasis("US GAL"), kUnitBasisVolume);
  EXPECT_EQ(getUnitBasis("BTU/lb"), kUnitBasisPerMass);
  EXPECT_EQ(getUnitBasis("USD/gal"), kUnitBasisPerVolume);
  EXPECT_EQ(getUnitBasis("SCMH"), kUnitBasisNone);
  EXPECT_EQ(getUnitBasis(""), 0);
  EXPECT_EQ(getUnitBasis("furlong"), 0);
  // Lookups answer -1 or 0 for an unknown text and stay silent; only conversions report.
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UnitsOfMeasureTest, EveryUnitTextAskedInTurnAnswersItsOwnFirstRow) {
  const std::span<const UnitTableEntry> table = getUnitTable();
  // The first row whose text is the one asked, letters of either case, found by reading the table.
  const auto firstRow = [&](std::string_view text) {
    // A plain scan from the top serves as the independent answer, so the lookup under test can use
    // any faster method as long as the earliest row wins.
    for (std::size_t row = 0; row < table.size(); ++row)
      if (equalsIgnoreCase(table[row].text, text)) return static_cast<int>(row);
    return -1;
  };
  // Each text asked twice running, then after another, in other letters and lengthened: an
  // answer kept from the question before is the answer to that text alone.
  for (std::size_t row = 0; row < table.size(); ++row) {
    const std::string text(table[row].text);
    // The stride of 7 takes the second text from elsewhere in the table, and the modulo keeps the
    // index in range.
    const std::string other(table[(row * 7 + 3) % table.size()].text);
    // The order matters: the repeat can be answered from a kept result, while the other texts must
    // not be. The lengthened text catches a comparison that looks only at the leading characters.
    for (const std::string& asked : {text, text, other, toUpperAscii(text), text + "x", text})
      EXPECT_EQ(findUnitIndex(asked), firstRow(asked)) << "row " << row << ": \"" << asked << "\"";
  }
}

TEST_F(UnitsOfMeasureTest, BasesTurnMassAndVolumeIntoMoles) {
  const double mw = 18.015, density = 55.35;
  struct BasisCase {
    const char* unit;
    double expected;  // of 1 user unit, with the water values above
  };
  // A mass is divided by the molecular weight and a volume multiplied by the density; the "per"
  // units do the reverse. One US gal is 0.003785411 * 55.35, about 0.2095 kmol, and one BTU/lb is
  // 2326 * 18.015 = 41902.89 J/kmol.
  const BasisCase cases[] = {
      {"lb/h", 0.4535924 / 3600 / mw},
      {"US gal", 0.003785411 * density},
      {"BTU/lb", 2326 * mw},
      {"USD/gal", 264.17211 / density},
      {"SCMH", 1.239326251e-5},  // already molar: the molecular weight must not divide it again
      {"kmole/h", 1 / 3600.0},
  };
  for (const BasisCase& c : cases) {
    expectRelative(convertUserToInternalUnits(c.unit, 1, mw, density), c.expected, 1e-12, c.unit);
    // Converting the expected value back must give 1, which shows that the outward direction
    // undoes the basis step too.
    expectRelative(convertInternalToUserUnits(c.unit, c.expected, mw, density), 1.0, 1e-12, c.unit);
  }
  EXPECT_NEAR(convertUserToInternalUnits("US gal", 1, mw, density), 0.20952, 1e-5);
  // Changing the molecular weight from 44.01 to 0 has no effect on a unit without a basis.
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("SCMH", 1, 44.01, 0), convertUserToInternalUnits("SCMH", 1, 0, 0));
  // Missing material values leave the mass or volume basis in place, never divide by zero.
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("lb/h", 3600, 0, 0), 0.4535924);
  // The density of 0 leaves the price per cubic metre as it is, where dividing by it would give
  // infinity.
  EXPECT_DOUBLE_EQ(convertUserToInternalUnits("USD/gal", 1, 0, 0), 264.17211);
  EXPECT_DOUBLE_EQ(convertInternalToUserUnits("BTU/lb", 2326, 0, 0), 1);
  EXPECT_DOUBLE_EQ(convertInternalToUserUnits("US gal", 0.003785411, 0, 0), 1);
}

TEST_F(UnitsOfMeasureTest, EveryReachableRowRoundTrips) {
  // An ambient other than the standard atmosphere makes sure both directions read the setting.
  setSetting(kAmbientPressureSetting, "98000");
  const auto table = getUnitTable();
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const std::string unit(table[i].text);
    // A later row with the same text can't be reached by name, so its factor is never used by a
    // conversion made by text.
    if (findUnitIndex(unit) != i) continue;  // the second inverse-length rows
    const double internal = convertUserToInternalUnits(unit, 1.5, 18.0, 55.0);
    // Checked apart from the round trip so that a bad factor is named at the inward step.
    EXPECT_TRUE(std::isfinite(internal)) << unit;
    EXPECT_NEAR(convertInternalToUserUnits(unit, internal, 18.0, 55.0), 1.5, 1e-9) << unit;
  }
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UnitsOfMeasureTest, SimulatorKeywords) {
  // A unit without a keyword comes back as it was given, as "g" and "furlong" do. Matching ignores
  // case, but the keyword has the table's own spelling.
  const std::pair<const char*, const char*> cases[] = {
      {"Liter", "L"},       {"LITER", "L"},       {"kyen/h", "kyen/h"},      {"g", "g"},
      {"Cubic m/h", "cum/hr"}, {"kmole/h", "kmol/hr"}, {"USD/h", "$/hr"},    {"Rev/min", "rpm"},
      {"furlong", "furlong"},
  };
  for (const auto& [unit, keyword] : cases) EXPECT_EQ(toSimulatorUnitName(unit), keyword) << unit;
  EXPECT_EQ(findSimulatorUnitIndex("g"), -1);

  EXPECT_EQ(fromSimulatorUnitName("cum/hr"), "Cubic m/h");
  EXPECT_EQ(fromSimulatorUnitName("CUM/HR"), "Cubic m/h");
  EXPECT_EQ(fromSimulatorUnitName("rpm"), "Rev/min");
  // The directions are not symmetric: "g" is a keyword that stands for the unit "gm", but it is
  // not a unit in this table, hence the -1 above.
  EXPECT_EQ(fromSimulatorUnitName("g"), "gm");
  EXPECT_EQ(fromSimulatorUnitName("parsec"), "parsec");
  EXPECT_EQ(findSimulatorKeywordIndex("parsec"), -1);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(UnitsOfMeasureTest, RateAndProductConversions) {
  EXPECT_DOUBLE_EQ(convertRateToInternalUnits(60, "kg", 1, "h"), 60.0 / 3600);
  // Amount and time are converted separately and then divided: 60 lb in 2 min is 27.215544 kg over
  // 120 s. No molecular weight is passed, so the result stays a mass rate.
  EXPECT_DOUBLE_EQ(convertRateToInternalUnits(60, "lb", 2, "min"), 60 * 0.4535924 / 120);
  // A zero time or an empty unit returns the amount unconverted, which also avoids a division by
  // zero.
  EXPECT_EQ(convertRateToInternalUnits(60, "kg", 0, "h"), 60);
  EXPECT_EQ(convertRateToInternalUnits(60, "", 1, "h"), 60);

  // a * b / (factor(A) * factor(B)) for a unit A without basis; a otherwise.
  EXPECT_DOUBLE_EQ(convertProductToUserUnits(3600, 2, "KJ/s", "h"), 3600 * 2 / (1000.0 * 3600));
  // "kg" has a mass basis, so the first value comes back untouched and the second is ignored.
  EXPECT_EQ(convertProductToUserUnits(5, 2, "kg", "h"), 5);

  EXPECT_DOUBLE_EQ(convertInternalToUserProductUnits(7200, "kw", "h"), 7200 / (1000.0 * 3600));
  // 1e35 and an empty unit on either side are returned as they are, without a message.
  EXPECT_EQ(convertInternalToUserProductUnits(1e35, "kw", "h"), 1e35);
  EXPECT_EQ(convertInternalToUserProductUnits(5, "", "h"), 5);
  EXPECT_EQ(convertInternalToUserProductUnits(5, "kw", ""), 5);
  EXPECT_TRUE(messages.messages().empty());

  // Unknown units: the conversion's message, the value unchanged.
  EXPECT_EQ(convertRateToInternalUnits(60, "kg", 1, "fortnight"), 60);
  EXPECT_EQ(convertProductToUserUnits(5, 2, "furlong", "h"), 5);
  EXPECT_EQ(convertProductToUserUnits(5, 2, "kw", "fortnight"), 5);
  EXPECT_EQ(convertInternalToUserProductUnits(5, "kw", "fortnight"), 5);
  ASSERT_EQ(messages.messages().size(), 4u);
  // The rate form converts inwards and reports with the inward text; both product forms report
  // with the outward text. Each call names just the unit it could not find.
  EXPECT_EQ(messages.messages()[0], kToInternalText + "\"fortnight\"");
  EXPECT_EQ(messages.messages()[1], kToUserText + "\"furlong\"");
  EXPECT_EQ(messages.messages()[2], kToUserText + "\"fortnight\"");
  EXPECT_EQ(messages.messages()[3], kToUserText + "\"fortnight\"");
}

}  // namespace
}  // namespace bw
