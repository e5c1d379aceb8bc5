// The unit and keyword tables against factors recomputed here from the base values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "foundation/TextHelpers.h"
#include "foundation/UnitQuantities.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {
namespace {

// Each constant is the size of one named unit in the internal units the expected factors assume:
// kilogram, metre, cubic metre, kilomole, joule, second, kelvin and pascal. The tests derive
// compound factors from these few values, so changing one shifts the expected factor of each row
// built on it. For instance, gal also feeds gal/min, lb/gal and the money rows per gallon.
constexpr double lb = 0.4535924, ft = 0.3048, in = 0.0254, cuft = 0.02831684, gal = 0.003785411,
                 impgal = 0.004546087, L = 1e-3, cal = 4.1868, kcal = 4186.8, btu = 1055.056,
                 pcu = 1899.100618, ftlb = 1.355818, hp = 745.69987, psi = 6894.7573, sqft = ft * ft;
// Seconds in each time unit. The year is 365.25 days (365.25 * 86400 = 31557600) and the month a
// twelfth of that, 2629800.
constexpr double h = 3600, mn = 60, day = 86400, week = 604800, month = 2629800, year = 31557600;
// rdeg is the kelvin size of one Fahrenheit or Rankine degree. It divides where the degree is in
// the denominator, as in BTU/lb-R: 1055.056 / (0.4535924 * 5/9) is about 4186.8.
constexpr double rdeg = 5.0 / 9.0, rev = 2 * std::numbers::pi;

// Short names for the basis codes, to keep the tables below readable. PM and PV mark units with a
// mass or a volume in the denominator, such as J/kg or USD/gal, while M and V mark those with it
// in the numerator.
constexpr int M = kUnitBasisMass, N = kUnitBasisNone, V = kUnitBasisVolume, PM = kUnitBasisPerMass,
              PV = kUnitBasisPerVolume;

// One expected table row. It holds no offset, so psi, psia and psig share one factor here, and the
// offsets are pinned separately by the stored-value test.
struct Row {
  const char* text;
  // Internal units in one of this unit: gal/min is 0.003785411 / 60, about 6.309e-5. It must not
  // be zero, because the tests divide by it.
  double factor;
};
// A run of neighbouring rows that share one basis. The name appears in failure messages and is
// also the key by which quantityOfRow finds the quantity, so renaming a group means changing that
// map too.
struct Group {
  const char* name;
  int basis;
  std::vector<Row> rows;
};

// The groups in table order.
const std::vector<Group>& groups() {
  // The order of groups and of rows within them is part of the expectation, because the first test
  // walks the real table by position. A row added to the table needs its entry at the same place
  // here, and the counts 264 and 582 and the money range then move with it. Molar units reuse the
  // mass constants, since a lbmole is 0.4535924 kmole just as a lb is 0.4535924 kg.
  static const std::vector<Group> g = {
      {"temperature", N, {{"C", 1}, {"F", rdeg}, {"K", 1}, {"R", rdeg}}},
      {"temperature rate", N, {{"C/h", 1 / h}, {"C/min", 1 / mn}, {"F/h", rdeg / h}, {"F/min", rdeg / mn}}},
      {"volume", V, {{"liter", L}, {"gal", gal}, {"cc", 1e-6}, {"Cubic ft", cuft}, {"Cubic m", 1}, {"Imp gal", impgal},
                     {"US gal", gal}, {"ml", 1e-6}}},
      {"mass", M, {{"lb", lb}, {"kg", 1}, {"g", 1e-3}, {"mg", 1e-6}, {"metric tonne", 1000}}},
      {"amount", N, {{"gmole", 1e-3}, {"lbmole", lb}, {"kmole", 1}}},
      {"dimensionless", N, {{"percent", 1}, {"g-force", 1}}},
      {"mass ratio", M, {{"kg/kg", 1}}},
      {"energy", N, {{"J", 1}, {"KJ", 1e3}, {"GJ", 1e9}, {"cal", cal}, {"BTU", btu}, {"kwh", 3.6e6}, {"ft-lb", ftlb},
                     {"kcal", kcal}, {"PCU", pcu}}},
      {"area", N, {{"Square m", 1}, {"Square cm", 1e-4}, {"Square Inch", in * in}, {"Square Ft", sqft}}},
      {"volume flow", V, {{"Cubic m/s", 1}, {"Cubic ft/s", cuft}, {"Cubic m/h", 1 / h}, {"liter/h", L / h},
                          {"liter/s", L}, {"gal/s", gal}, {"gal/min", gal / mn}, {"gal/h", gal / h},
                          {"liter/min", L / mn}, {"Cubic ft/min", cuft / mn}, {"Cubic m/min", 1 / mn},
                          {"Cubic ft/h", cuft / h}, {"gal/week", gal / week}, {"liter/week", L / week}}},
      {"mass density", M, {{"kg/Cubic m", 1}, {"g/cc", 1000}, {"g/liter", 1}, {"lb/Cubic ft", lb / cuft},
                           {"lb/gal", lb / gal}, {"g/Cubic m", 1e-3}, {"g/ml", 1000}, {"kg/liter", 1000},
                           {"lb/Imp gal", lb / impgal}, {"lb/US gal", lb / gal}}},
      {"molar density", N, {{"kmole/Cubic m", 1}, {"lbmole/Cubic ft", lb / cuft}, {"gmole/Liter", 1},
                            {"gmole/cc", 1000}, {"gmole/Cubic m", 1e-3}, {"gmole/ml", 1000}, {"kmole/liter", 1000},
                            {"lbmole/Imp gal", lb / impgal}, {"lbmole/US gal", lb / gal}, {"lbmole/gal", lb / gal}}},
      {"mass flow", M, {{"kg/h", 1 / h}, {"kg/s", 1}, {"lb/h", lb / h}, {"lb/s", lb}, {"kg/min", 1 / mn},
                        {"lb/min", lb / mn}, {"kg/week", 1 / week}, {"lb/week", lb / week}, {"g/h", 1e-3 / h},
                        {"g/min", 1e-3 / mn}, {"g/s", 1e-3}}},
      // Molar, standard volume per hour at 0 C and 1 atm; carries no mass basis.
      {"standard flow", N, {{"SCMH", 101325.0 / (3600 * 8314.4 * 273.15)}}},
      {"molar flow", N, {{"gmole/s", 1e-3}, {"lbmole/s", lb}, {"kmole/s", 1}, {"gmole/h", 1e-3 / h},
                         {"kmole/h", 1 / h}, {"acfm", 1.9921766e-05}, {"scfm", 1.9921766e-05}}},
      {"length", N, {{"cm", 0.01}, {"ft", ft}, {"in", in}, {"m", 1}, {"mm", 1e-3}, {"micron", 1e-6},
                     {"microinch", in * 1e-6}}},
      {"pressure", N, {{"atm", 101325}, {"bar", 1e5}, {"pa", 1}, {"psi", psi}, {"psia", psi}, {"psig", psi},
                       {"in-water", 249.0889}, {"mm-water", 9.80665}, {"kg/sqcm", 98066.5}, {"torr", 133.32237},
                       {"mbar(a)", 100}, {"mbar(g)", 100}, {"mm-Hg", 133.3223684}, {"in-Hg", 3386.3880214},
                       {"bar(g)", 1e5}, {"kg/sqcm(g)", 98066.5}, {"kPa", 1000}, {"in-water(g)", 249.0889},
                       {"kPa(g)", 1000}}},
      {"time", N, {{"day", day}, {"h", h}, {"s", 1}, {"min", mn}, {"month", month}, {"year", year}, {"week", week}}},
      {"viscosity", N, {{"cp", 1e-3}, {"lb/ft-h", lb / (ft * h)}, {"poise", 0.1}, {"N-s/sqm", 1}}},
      {"molar energy", N, {{"BTU/lbmol", btu / lb}, {"cal/mole", kcal}, {"kcal/mole", kcal * 1000}, {"J/kmole", 1},
                           {"J/mole", 1000}, {"kj/kmole", 1000}, {"GJ/kmole", 1e9}, {"kcal/kmole", kcal}}},
      {"molar heat capacity", N, {{"J/kmole-K", 1}, {"BTU/lbmole-R", btu / (lb * rdeg)}, {"cal/mole-K", kcal},
                                  {"kcal/mole-K", kcal * 1000}, {"PCU/lbmole-K", pcu / lb}, {"KJ/kmole-K", 1000},
                                  {"kcal/kmole-K", kcal}}},
      {"specific energy", PM, {{"J/g", 1000}, {"J/kg", 1}, {"KJ/kg", 1000}, {"Mega J/kg", 1e6}, {"cal/g", kcal},
                               {"kcal/Kg", kcal}, {"BTU/lb", btu / lb}, {"PCU/lb", pcu / lb}}},
      {"specific heat capacity", PM, {{"J/kg-K", 1}, {"BTU/lb-R", btu / (lb * rdeg)}, {"cal/g-K", kcal},
                                      {"kcal/g-K", kcal * 1000}, {"PCU/lb-K", pcu / lb}, {"KJ/kg-K", 1000},
                                      {"kcal/kg-K", kcal}}},
      {"power", N, {{"BTU/h", btu / h}, {"J/h", 1 / h}, {"J/min", 1 / mn}, {"J/s", 1}, {"kcal/h", kcal / h},
                    {"kcal/min", kcal / mn}, {"kcal/s", kcal}, {"KJ/h", 1000 / h}, {"KJ/min", 1000 / mn},
                    {"KJ/s", 1000}, {"kw", 1000}, {"PCU/h", pcu / h}, {"watt", 1}, {"HP", hp}}},
      {"molar volume", N, {{"Cubic m/kmole", 1}, {"Cubic ft/lbmole", cuft / lb}, {"Cc/gmole", 1e-3}}},
      {"thermal conductivity", N, {{"watt/m-K", 1}, {"BTU-ft/h-sqft-R", btu * ft / (h * sqft * rdeg)},
                                   {"kcal-m/h-sqm-K", kcal / h}, {"BTU-in/h-sqft-R", btu * in / (h * sqft * rdeg)},
                                   {"cal-cm/s-sqcm-K", cal * 0.01 / 1e-4}, {"kw/m-K", 1000}}},
      {"heat-transfer coefficient", N, {{"J/sqm-s-K", 1}, {"KJ/sqm-s-K", 1000}, {"J/sqm-h-K", 1 / h},
                                        {"KJ/sqm-h-K", 1000 / h}, {"BTU/sqft-s-R", btu / (sqft * rdeg)},
                                        {"BTU/sqft-h-R", btu / (sqft * h * rdeg)}, {"cal/sqcm-s-K", cal / 1e-4},
                                        {"kcal/sqm-s-K", kcal}, {"kcal/sqm-h-K", kcal / h},
                                        {"PCU/sqft-h-K", pcu / (sqft * h)}, {"BTU/sqft-s-F", btu / (sqft * rdeg)},
                                        {"BTU/sqft-h-F", btu / (sqft * h * rdeg)}}},
      {"rotational speed", N, {{"Rev/s", rev}, {"Rev/min", rev / mn}, {"Rev/h", rev / h}, {"Rad/s", 1},
                               {"Rad/min", 1 / mn}, {"Rad/h", 1 / h}}},
      {"angle", N, {{"Radian", 1}, {"Degree", std::numbers::pi / 180}}},
      {"inverse length", N, {{"1/cm", 100}, {"1/ft", 1 / ft}, {"1/in", 1 / in}, {"1/m", 1}, {"1/mm", 1000}}},
      {"frequency", N, {{"/h", 1 / h}, {"/min", 1 / mn}, {"/s", 1}}},
      {"bed volumes", N, {{"Bed Volume/h", 1 / h}, {"Bed Volume/s", 1}, {"bed volume", 1}}},
      {"volume flux", V, {{"Cubic ft/sqft-h", cuft / (sqft * h)}, {"Cubic ft/sqft-min", cuft / (sqft * mn)},
                          {"Cubic ft/sqft-s", cuft / sqft}, {"Cubic m/sqm-h", 1 / h}, {"Cubic m/sqm-min", 1 / mn},
                          {"Cubic m/sqm-s", 1}, {"gal/sqft-h", gal / (sqft * h)}, {"gal/sqft-min", gal / (sqft * mn)},
                          {"gal/sqft-s", gal / sqft}, {"liter/sqcm-h", L / (1e-4 * h)},
                          {"liter/sqcm-min", L / (1e-4 * mn)}, {"liter/sqcm-s", L / 1e-4}, {"liter/sqm-h", L / h},
                          {"liter/sqm-min", L / mn}, {"liter/sqm-s", L}, {"Cubic m/sqcm-h", 1e4 / h},
                          {"Cubic m/sqcm-min", 1e4 / mn}, {"Cubic m/sqcm-s", 1e4}}},
      {"mass flux", M, {{"kg/sqm-h", 1 / h}, {"kg/sqm-min", 1 / mn}, {"kg/sqm-s", 1}, {"kg/sqm-week", 1 / week},
                        {"lb/sqft-h", lb / (sqft * h)}, {"lb/sqft-min", lb / (sqft * mn)}, {"lb/sqft-s", lb / sqft},
                        {"lb/sqft-week", lb / (sqft * week)}}},
      {"filter resistance", N, {{"m/kg", 1}, {"cm/gr", 10}, {"in/lb", in / lb}, {"ft/lb", ft / lb}}},
      {"velocity", N, {{"m/s", 1}, {"m/h", 1 / h}, {"cm/s", 0.01}, {"cm/h", 0.01 / h}, {"in/s", in},
                       {"in/h", in / h}, {"ft/s", ft}, {"ft/h", ft / h}}},
      {"molecular weight", N, {{"g/mol", 1}}},
      {"force", N, {{"N", 1}, {"kN", 1000}, {"kgf", 9.80665}, {"lbf", 4.44822}}},
      {"force per length", N, {{"kgf/cm", 980.665}, {"kgf/m", 9.80665}, {"kN/m", 1000}, {"lbf/ft", 4.44822 / ft},
                               {"lbf/in", 4.44822 / in}, {"N/cm", 100}, {"N/m", 1}}},
  };
  return g;
}

const std::vector<std::string>& currencies() {
  // The order matters: the money rows are expected currency by currency in this sequence.
  static const std::vector<std::string> c = {"USD", "GBP", "DM",   "BFr",  "SFr", "FFr", "SEK",
                                             "yen", "euro", "kyen", "INR", "Yuan", "RUB", "BRL"};
  return c;
}

// Text appended to a currency code to form a money unit, with the basis and factor that the
// combined unit takes whatever the currency. No exchange rate enters, so USD/lb and yen/lb have
// the same factor.
struct Suffix {
  const char* text;
  int basis;
  // The reciprocal of the unit's own size, because the unit stands in the denominator: a price of
  // 1 USD/lb is 1 / 0.4535924 = 2.2046226 USD/kg.
  double factor;
};
// Money per unit of the suffix, in money per internal unit.
const std::vector<Suffix> kPerQuantity = {
    {"/g", PM, 1000},      {"/kg", PM, 1},       {"/lb", PM, 1 / lb},           {"/gmole", N, 1000},
    {"/kmole", N, 1},      {"/lbmole", N, 1 / lb}, {"/gal", PV, 1 / gal},       {"/liter", PV, 1000},
    {"/BTU", N, 1 / btu},  {"/cal", N, 1 / cal}, {"/J", N, 1},                  {"/kcal", N, 1 / kcal},
    {"/KJ", N, 1e-3},      {"/kwh", N, 1 / 3.6e6}, {"/ft-lb", N, 1 / ftlb}};
// Cost rates, with money per second as the internal unit: one per hour is 1/3600, about 2.778e-4.
// These eight rows follow the fifteen per-quantity rows of each currency but BRL.
const std::vector<Suffix> kPerTime = {{"", N, 1},          {"/day", N, 1 / day}, {"/h", N, 1 / h},
                                      {"/min", N, 1 / mn}, {"/month", N, 1 / month}, {"/s", N, 1},
                                      {"/week", N, 1 / week}, {"/year", N, 1 / year}};

// Checks one table row against its expected text, basis and factor. A failed ASSERT here leaves
// only this helper, so the calling test goes on to the next row.
void expectRow(int index, const std::string& text, int basis, double factor, const std::string& where) {
  const auto table = getUnitTable();
  // Guards the indexing below against running past the end. Only the upper end is tested, so
  // callers must pass an index of zero or more.
  ASSERT_LT(index, static_cast<int>(table.size())) << where;
  const UnitTableEntry& row = table[index];
  EXPECT_EQ(row.text, text) << where << " row " << index;
  EXPECT_EQ(row.basis, basis) << where << " " << text;
  // Comparing the ratio with 1 makes the tolerance relative. Factors run from about 1e-8 to 1e9,
  // and an absolute 1e-6 would accept almost anything for the smallest and reject rounding in the
  // largest.
  EXPECT_NEAR(row.factor / factor, 1.0, 1e-6) << where << " " << text;
}

// Walks the table once with a single running index through three stretches: 264 grouped rows, 314
// money rows and 4 repeated inverse lengths. One missing or extra row shifts the rest, so a long
// run of text mismatches usually points to the first failing index.
TEST(UnitsTablesTest, EveryRowHasItsGroupTextBasisAndRecomputedFactorInOrder) {
  // Rows that keep rounded stored values: they match their stored value (next test) and,
  // for SCMH, the public reference within 5e-5.
  const std::set<std::string> telling = {"J/min", "kcal/h", "SCMH"};
  const auto table = getUnitTable();
  // Fatal on purpose: the branch for rounded rows below indexes the table without a bounds check
  // of its own.
  ASSERT_EQ(table.size(), 582u);
  int index = 0;
  for (const Group& group : groups()) {
    for (const Row& row : group.rows) {
      // Only the text is compared for these rows, as their factors miss the 1e-6 tolerance. J/min
      // is stored as 0.0166666, about 4e-6 below 1/60. The index must still advance, or each later
      // row would be compared with its neighbour.
      if (telling.count(row.text)) {
        EXPECT_EQ(table[index].text, row.text);
        ++index;
        continue;
      }
      expectRow(index++, row.text, group.basis, row.factor, group.name);
    }
  }
  // Also fixes where the money rows begin. The next test uses the same 264 as a literal bound.
  EXPECT_EQ(index, 264);

  const int moneyStart = index;
  for (const std::string& code : currencies()) {
    for (const Suffix& s : kPerQuantity) expectRow(index++, code + s.text, s.basis, s.factor, "money");
    // BRL has the per-quantity rows but neither the bare code nor the time rates in this table.
    // The keyword table does have them, as its own test shows.
    if (code == "BRL") continue;
    for (const Suffix& s : kPerTime) expectRow(index++, code + s.text, s.basis, s.factor, "money");
  }
  // Fourteen currencies with 15 per-quantity rows make 210, and thirteen with 8 time rows make
  // 104, together 314.
  EXPECT_EQ(index - moneyStart, 314);

  // The table ends by repeating four inverse lengths in a different order from the first group and
  // without 1/mm. They are listed by hand because groups() holds each text once.
  for (const Row& row : std::vector<Row>{{"1/m", 1}, {"1/cm", 100}, {"1/in", 1 / in}, {"1/ft", 1 / ft}})
    expectRow(index++, row.text, N, row.factor, "second inverse length");
  EXPECT_EQ(index, 582);
}

// The quantity each group of rows measures, as the spellings a user is told list them.
std::string quantityOfRow(const std::string& group, const std::string& text) {
  // Several groups may lead to one quantity: volume, mass and amount are all Amount, and the
  // volume, mass, standard and molar flows are all Flow. The values must match the UnitQuantity
  // names letter for letter.
  static const std::map<std::string, std::string> byGroup = {
      {"temperature", "Temperature"}, {"temperature rate", "TemperatureRate"}, {"volume", "Amount"},
      {"mass", "Amount"}, {"amount", "Amount"}, {"mass ratio", "MassRatio"}, {"energy", "Energy"},
      {"area", "Area"}, {"volume flow", "Flow"}, {"mass density", "Density"}, {"molar density", "MolarDensity"},
      {"mass flow", "Flow"}, {"standard flow", "Flow"}, {"molar flow", "Flow"}, {"length", "Length"},
      {"pressure", "Pressure"}, {"time", "Time"}, {"viscosity", "Viscosity"}, {"molar energy", "EnergyPerMole"},
      {"molar heat capacity", "HeatCapacityPerMole"}, {"specific energy", "EnergyPerMass"},
      {"specific heat capacity", "HeatCapacityPerMass"}, {"power", "Power"}, {"molar volume", "MolarVolume"},
      {"thermal conductivity", "ThermalConductivity"}, {"heat-transfer coefficient", "HeatTransferCoefficient"},
      {"rotational speed", "RotationalSpeed"}, {"angle", "Angle"}, {"inverse length", "MediumResistance"},
      {"frequency", "Frequency"}, {"volume flux", "VolumeFlux"}, {"mass flux", "MassFlux"},
      {"filter resistance", "CakeResistance"}, {"velocity", "Velocity"}, {"molecular weight", "MolecularWeight"},
      {"force", "Force"}, {"force per length", "ForcePerLength"}};
  // These rows are decided by their text before the group is looked at, because their group does
  // not settle the quantity. percent and g-force share a group but measure different things, and
  // bed volume is a volume while its two neighbours are rates, so its test must come before the
  // one for the group.
  if (text == "percent") return "Percent";
  if (text == "g-force") return "Acceleration";
  if (text == "bed volume") return "RelativeVolume";
  if (group == "bed volumes") return "BedVolumeRate";
  const auto found = byGroup.find(group);
  // A group without an entry gives an empty string instead of an exception, so a forgotten mapping
  // shows up as a mismatch in the calling test.
  return found == byGroup.end() ? std::string() : found->second;
}

// Every spelling a user is told a quantity takes is a row of the table that measures that
// quantity and converts by its factor recomputed here (a difference of two values, so
// that the offsets of C, F and gauge pressures drop out); every row but the currencies and
// the second inverse-length rows is told under exactly one quantity.
TEST(UnitsTablesTest, EverySpellingAQuantityListsConvertsByItsOwnFactor) {
  // Unlike the first test, this one does check the factors of these rows, only with a wider
  // tolerance.
  const std::set<std::string> telling = {"J/min", "kcal/h", "SCMH"};  // rounded stored values
  // Keyed by the exact text, so a spelling that differs in case from the table row is reported as
  // no row.
  std::map<std::string, std::pair<std::string, double>> rows;         // text: group, factor
  for (const Group& group : groups())
    for (const Row& row : group.rows) rows[row.text] = {group.name, row.factor};
  // Counts how often each spelling is listed over all quantities, so that both omissions and
  // double listings show up in the closing loop.
  std::map<std::string, int> told;
  for (const UnitQuantity& quantity : getUnitQuantities()) {
    // Compares addresses, not contents: the lookup by name must return the very element being
    // visited. The loop therefore has to bind by reference, since a copy would have another
    // address.
    EXPECT_EQ(findUnitQuantity(quantity.name), &quantity);
    EXPECT_FALSE(quantity.spellings.empty()) << quantity.name;
    for (std::string_view spelling : quantity.spellings) {
      const std::string text(spelling);
      ++told[text];
      const auto row = rows.find(text);
      // Ends the test at once, because the lines below dereference the iterator.
      ASSERT_NE(row, rows.end()) << quantity.name << ": " << text << " is no row of the table";
      EXPECT_EQ(quantityOfRow(row->second.first, text), quantity.name) << text;
      // Looking the spelling up in upper case shows that the search by unit ignores ASCII case,
      // and that no two quantities have spellings that differ only in case.
      EXPECT_EQ(findQuantityOfUnit(toUpperAscii(text)), &quantity) << text;
      // Only the value changes between the two calls; the last two arguments stay at 1.0. For F
      // this gives (2 * 0.5556 + 255.372) - (1 * 0.5556 + 255.372) = 0.5556, the bare factor.
      const double difference =
          convertUserToInternalUnits(text, 2.0, 1.0, 1.0) - convertUserToInternalUnits(text, 1.0, 1.0, 1.0);
      // The wider limit is needed for rows such as kcal/h, stored as 1.1629833 against 4186.8 /
      // 3600 = 1.163, which is off by about 1.4e-5.
      EXPECT_NEAR(difference / row->second.second, 1.0, telling.count(text) ? 5e-5 : 1e-6) << text;
    }
  }
  const auto table = getUnitTable();
  // The reverse check: the loop above shows that each listed spelling is a row, and this one that
  // each row outside the money range is listed.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string text(table[i].text);
    // Indices 264 to 577 are the 314 money rows. The four from 578 on repeat texts of the first
    // inverse-length group, so they find the same count of 1.
    const bool money = i >= 264 && i < 578;  // the currencies' rows (see the test above)
    // Indexing the map creates a zero count for a text that was not listed, which is what the
    // money rows expect.
    EXPECT_EQ(told[text], money ? 0 : 1) << text;
  }
  EXPECT_EQ(findQuantityOfUnit("furlong"), nullptr);
  // A money unit is a valid table row yet belongs to no quantity, so the search answers null just
  // as it does for an unknown word.
  EXPECT_EQ(findQuantityOfUnit("USD/kg"), nullptr);
  EXPECT_EQ(listSpellings(*findUnitQuantity("Temperature")), "C, F, K, R");
}

// Pins selected rows to literal values with exact comparison, where the recomputed factors only
// come close. BTU/lb must be 2326 although 1055.056 / 0.4535924 gives about 2326.0002. A change in
// the last digits of a listed value fails here even when the other tests still pass.
TEST(UnitsTablesTest, TellingRowsKeepTheirStoredValuesExactly) {
  struct Stored {
    const char* text;
    int basis;
    double factor;
    // Added after the factor is applied: 32 F is 32 * 0.5555556 + 255.3722 = 273.15 K, and 0 psig
    // is 101325 Pa.
    double offset;
  };
  const Stored rows[] = {
      {"C", N, 1, 273.15},
      {"F", N, 0.5555555555555556, 255.3722222222222},
      {"R", N, 0.5555555555555556, 0},
      {"psig", N, 6894.7573, 101325},
      {"mbar(g)", N, 100, 101325},
      {"bar(g)", N, 100000, 101325},
      {"kg/sqcm(g)", N, 98066.5, 101325},
      {"in-water(g)", N, 249.0889, 101325},
      {"kPa(g)", N, 1000, 101325},
      {"psia", N, 6894.7573, 0},
      {"percent", N, 1, 0},
      {"kg/kg", M, 1, 0},
      {"Bed Volume/h", N, 0.0002777777778, 0},
      {"scfm", N, 1.9921766e-05, 0},
      {"acfm", N, 1.9921766e-05, 0},
      {"SCMH", N, 1.239326251e-05, 0},
      {"J/min", N, 0.0166666, 0},
      {"kcal/h", N, 1.1629833, 0},
      {"KJ/min", N, 16.666666666666668, 0},
      {"BTU/lb", PM, 2326, 0},
      {"BTU/lbmol", N, 2326, 0},
      {"lbf/ft", N, 14.593898, 0},
      {"BTU/lb-R", PM, 4186.8, 0},
      {"BTU/lbmole-R", N, 4186.8, 0},
      {"PCU/lb-K", PM, 4186.8, 0},
      {"PCU/lbmole-K", N, 4186.8, 0},
      {"USD/lb", PM, 2.2046226, 0},
      {"BFr/kwh", N, 2.777777777e-07, 0},
      {"RUB/month", N, 3.802570538e-07, 0},
  };
  const auto table = getUnitTable();
  for (const Stored& s : rows) {
    const int index = findUnitIndex(s.text);
    // A negative index means the text was not found, and it must stop the test before it is used
    // as a subscript.
    ASSERT_GE(index, 0) << s.text;
    EXPECT_EQ(table[index].basis, s.basis) << s.text;
    EXPECT_EQ(table[index].factor, s.factor) << s.text;
    EXPECT_EQ(table[index].offset, s.offset) << s.text;
  }
  // Only temperatures and gauge pressures carry an offset.
  int withOffset = 0;
  // Each comparison adds 0 or 1. The eight are C, F and the six gauge pressures listed above, so
  // an offset slipping into some other row is caught even if that row is not in the list.
  for (const UnitTableEntry& row : table) withOffset += row.offset != 0.0;
  EXPECT_EQ(withOffset, 8);
}

// Builds the expected names of the keyword table from the unit table and compares them by
// position. Eight rows drop out and eight BRL rows come in, so both tables hold 582 rows although
// they do not line up index by index throughout.
TEST(UnitsTablesTest, KeywordTableFollowsTheUnitTable) {
  // Unit-table texts that the keyword table does not carry under the same name. Two of them, g and
  // liter/sqcm-min, are replaced by gm and L/sqcm-min in the loop and keep their place; the other
  // eight leave no row.
  const std::set<std::string> missing = {"g",   "mg",  "liter/sqcm-min", "g/mol",     "N",
                                         "kN",  "kgf", "lbf",            "microinch", "kg/kg"};
  std::vector<std::string> expected;
  for (const UnitTableEntry& row : getUnitTable()) {
    const std::string text(row.text);
    // The renamed texts have to be tested before the missing set, which also contains them and
    // would otherwise drop them.
    if (text == "g") expected.push_back("gm");
    else if (text == "liter/sqcm-min") expected.push_back("L/sqcm-min");
    else if (!missing.count(text)) expected.push_back(text);
    // BRL/ft-lb is the last BRL row of the unit table, so the bare code and the time rates go in
    // right after it, in the order the other currencies use.
    if (text == "BRL/ft-lb")
      for (const char* t : {"BRL", "BRL/day", "BRL/h", "BRL/min", "BRL/month", "BRL/s", "BRL/week", "BRL/year"})
        expected.push_back(t);
  }
  const auto keywords = getSimulatorUnitTable();
  ASSERT_EQ(keywords.size(), 582u);
  // Checked as well as the keyword table's size, because the loop uses one index for both.
  ASSERT_EQ(expected.size(), 582u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Case is ignored because the two tables spell some units differently, such as pa and Pa, or
    // Cc/gmole and cc/gmole.
    EXPECT_TRUE(equalsIgnoreCase(keywords[i].unitName, expected[i])) << i << " " << expected[i];
    EXPECT_FALSE(keywords[i].keyword.empty()) << i;
  }
  // These two lines pin the exact letters of names that the loop above compares without regard to
  // case.
  EXPECT_EQ(keywords[findSimulatorUnitIndex("Pa")].unitName, "Pa");
  EXPECT_EQ(keywords[findSimulatorUnitIndex("cc/gmole")].unitName, "cc/gmole");
}

TEST(UnitsTablesTest, KeywordsFollowTheSimulatorsSpelling) {
  // The cases show that a keyword is not put together from fixed replacements of its parts. ft-lb
  // alone becomes ft-lbf but stays ft-lb after a currency, USD turns into $ while BRL and kyen
  // stay, and bar(g) becomes barg while mbar(g) is unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Cubic m/sqcm-s", "cum/sqcm-sec"}, {"Square Inch", "sqin"},     {"gmole/Liter", "gmol/L"},
      {"kcal/mole-K", "kcal/mol-K"},     {"J/sqm-s-K", "J/sqm-sec-K"}, {"BTU-ft/h-sqft-R", "BTU-ft/hr-sqft-R"},
      {"lb/ft-h", "lb/ft-hr"},           {"N-s/sqm", "N-sec/sqm"},     {"Pa", "n/sqm"},
      {"h", "hr"},                       {"/s", "1/s"},                {"gm", "g"},
      {"ft-lb", "ft-lbf"},               {"USD/ft-lb", "$/ft-lb"},     {"USD", "$"},
      {"kyen/liter", "kyen/liter"},      {"kyen/s", "kyen/sec"},       {"yen/h", "yen/hr"},
      {"BRL/week", "BRL/week"},          {"L/sqcm-min", "L/sqcm-min"}, {"bar(g)", "barg"},
      {"mbar(g)", "mbar(g)"},            {"micron", "mu"},             {"Bed Volume/h", "Bed Volume/hr"},
  };
  for (const auto& [unit, keyword] : cases) EXPECT_EQ(toSimulatorUnitName(unit), keyword) << unit;
}

}  // namespace
}  // namespace bw
