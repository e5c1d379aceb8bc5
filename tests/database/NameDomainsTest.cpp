// The names the engine keys on (NameDomains.h) and the units each quantity takes
// (UnitDomains.h, with the map of db/schema/step.sql): what each domain admits, as its readers
// compare (ignoring case where they do), and which units a value of each kind of quantity may
// be given in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "database/FieldDataLimits.h"
#include "database/NameDomains.h"
#include "database/UnitDomains.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

const NameDomain& domain(const char* name) {
  const NameDomain* found = engineNameDomain(name);
  EXPECT_NE(found, nullptr) << name;
  static const struct : NameDomain {
    const char* name() const override { return ""; }
    std::string shownMembers() const override { return ""; }
    bool holds(const dao::Value&) const override { return false; }
  } none;
  return found ? *found : none;
}

TEST(NameDomainsTest, EachDomainHoldsTheNamesItsReadersCompareAndNoOther) {
  const struct {
    const char* domain;
    dao::Value name;
    bool held;
  } cases[] = {
      {"UOMType", dao::Value("Temperature"), true},
      {"UOMType", dao::Value("temperature"), true},
      {"UOMType", dao::Value("Flow Rate"), true},
      {"UOMType", dao::Value("Bogus"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.domain) + " " + (c.name.isNull() ? "NULL" : c.name.asText()));
    EXPECT_EQ(domain(c.domain).holds(c.name), c.held);
  }
  EXPECT_EQ(engineNameDomain("GroupType"), nullptr) << "a domain the map lists is the map's";
  EXPECT_EQ(domain("UOMType").shownMembers(), "one of the unit types the engine knows");
  // A class's name and the property names are the plant's own: no domain judges them.
  EXPECT_EQ(engineNameDomain("EquipmentClassName"), nullptr);
  EXPECT_EQ(engineNameDomain("EquipmentPropertyName"), nullptr);
  // A material's property numbers are too: a number the library does not read is kept unread.
  EXPECT_EQ(engineNameDomain("MaterialPropertyID"), nullptr);
}

// The map of the schema: QuantityUnit and PropertyUnit as db/schema/step.sql builds them.
const UnitDomains& schemaUnits() {
  static const UnitDomains units = [] {
    test::TempDir dir;
    dao::Database step;
    step.Open(test::makeDatabase(dir.file("step.db"), "step"), true);
    return UnitDomains(step);
  }();
  return units;
}

TEST(NameDomainsTest, AUnitIsTakenExactlyWhereItsKindAndBasisAreTheQuantitys) {
  using V = UnitDomains::Vocabulary;
  const struct {
    V vocabulary;
    const char* quantity;
    const char* unit;
    const char* refusal;  // "?" the engine knows no such unit; "" taken
  } cases[] = {
      {V::Quantity, "Capacity", "Cubic m", ""},
      {V::Quantity, "Capacity", "liter", ""},
      {V::Quantity, "Capacity", "Cubic m/h", ""},
      {V::Quantity, "Capacity", "kg", "a mass"},
      {V::Quantity, "Capacity", "kg/h", "a mass flow"},
      {V::Quantity, "Capacity", "kmole", "an amount in moles"},
      {V::Quantity, "Mass", "kg", ""},
      {V::Quantity, "Mass", "liter", "a volume"},
      {V::Quantity, "Temperature", "C", ""},
      {V::Quantity, "Temperature", "kg", "a mass"},
      {V::Quantity, "Pressure", "bar(g)", ""},
      {V::Quantity, "PressureOrVacuum", "psig", ""},
      {V::Quantity, "Money", "USD/kg", ""},
      {V::Quantity, "Money", "K", "a temperature"},
      {V::Quantity, "Length", "micron", ""},
      {V::Quantity, "Size", "mm", ""},
      {V::Quantity, "Count", "kg", "a mass"},  // a count takes no unit
      {V::Quantity, "Number", "kg", ""},       // a number a model gives its meaning takes any
      {V::Quantity, "Number", "furlong", "?"},
      {V::Quantity, "MaterialHeatCapacity", "J/kg-K", ""},
      {V::Quantity, "MaterialHeatCapacity", "J/kmole-K", ""},
      {V::Quantity, "MaterialHeatCapacity", "J/kmole", "an energy per mole"},
      {V::Quantity, "MaterialDensity", "kmole/Cubic m", ""},
      {V::Quantity, "TemperatureDifference", "C", ""},
      {V::Quantity, "Percent", "% max", ""},
      {V::Quantity, "Amount", "Vessel-Volume", "a volume relative to the vessel or bed"},
      {V::UOMType, "Temperature", "C", ""},
      {V::UOMType, "temperature", "F", ""},
      {V::UOMType, "Temperature", "kg", "a mass"},
      {V::UOMType, "HeatCapacity", "J/kmole-K", ""},
      {V::UOMType, "HeatCapacity", "J/kg-K", "a heat capacity"},
      {V::UOMType, "Currency", "euro", ""},
      {V::UOMType, "ColumnVolume", "bed volume", ""},
      {V::UOMType, "Bogus", "K", "a temperature"},
      {V::UOMType, "Time", "furlong", "?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " in " + c.unit);
    const std::optional<UnitRefusal> refused = schemaUnits().refusal(c.unit, c.vocabulary, c.quantity);
    if (std::string(c.refusal).empty()) {
      EXPECT_FALSE(refused) << refused->measures;
    } else {
      ASSERT_TRUE(refused);
      EXPECT_EQ(refused->known, std::string(c.refusal) != "?");
      if (refused->known) {
        EXPECT_EQ(refused->measures, c.refusal);
      }
    }
  }
  EXPECT_EQ(schemaUnits().propertyUnitQuantity("MaterialProperty", "147"), "Pressure");
  EXPECT_EQ(schemaUnits().propertyUnitQuantity("EquipmentProperty", "deltat"), "TemperatureDifference");
  EXPECT_EQ(schemaUnits().propertyUnitQuantity("MaterialProperty", "1"), "");
}

// Whether some unit of the units table gives a value of the quantity.
bool takesSomeUnit(UnitDomains::Vocabulary vocabulary, const std::string& quantity) {
  for (const UnitTableEntry& entry : getUnitTable())
    if (!schemaUnits().refusal(std::string(entry.text), vocabulary, quantity)) return true;
  return false;
}

TEST(NameDomainsTest, EveryQuantityWithAUnitTakesSomeUnitAndEveryKindIsOneTheUnitsTableHas) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  std::set<std::string> kinds{"Any", "Percent", "RelativeVolume"};
  for (const UnitTableEntry& entry : getUnitTable()) kinds.insert(unitQuantityName(std::string(entry.text)));
  for (const auto& row : test::queryRows(step, "SELECT DISTINCT UnitKind FROM QuantityUnit"))
    EXPECT_TRUE(kinds.count(row[0])) << "a kind of unit the engine has none of: " << row[0];
  using V = UnitDomains::Vocabulary;
  for (const auto& row : test::queryRows(step,
                                         "SELECT Domain FROM ColumnClass WHERE Class = 'Value' AND UnitColumn IS NOT NULL "
                                         "AND ScopeColumn IS NULL AND CheckedBy = 'Map' UNION SELECT Quantity FROM "
                                         "PropertyUnit"))
    EXPECT_TRUE(takesSomeUnit(V::Quantity, row[0])) << "no unit gives " << row[0];
  for (const auto& row : test::queryRows(step, "SELECT Members FROM ColumnDomain WHERE Domain = 'UnitsQuantity'"))
    for (std::size_t start = 0; start <= row[0].size();) {
      const std::size_t comma = std::min(row[0].find(',', start), row[0].size());
      const std::string quantity = row[0].substr(start, comma - start);
      EXPECT_TRUE(takesSomeUnit(V::UOMType, quantity)) << "no unit is of the unit type " << quantity;
      start = comma + 1;
    }
}

// A refusal lists the spellings the field's quantity takes, in the table's order.
TEST(NameDomainsTest, AFieldsUnitIsOneTheEngineKnowsOfTheFieldsQuantity) {
  const std::string kAmount =
      "; accepted: liter, gal, cc, Cubic ft, Cubic m, Imp gal, US gal, ml, lb, kg, g, mg, metric tonne, gmole, "
      "lbmole, kmole, percent, bed volume, Vessel-Volume, % max";
  const std::string kFlow =
      "; accepted: Cubic m/s, Cubic ft/s, Cubic m/h, liter/h, liter/s, gal/s, gal/min, gal/h, liter/min, Cubic "
      "ft/min, Cubic m/min, Cubic ft/h, gal/week, liter/week, kg/h, kg/s, lb/h, lb/s, kg/min, lb/min, kg/week, "
      "lb/week, g/h, g/min, g/s, SCMH, gmole/s, lbmole/s, kmole/s, gmole/h, kmole/h, acfm, scfm";
  const std::string kEvery = "; docs/units.md lists the units the engine knows";
  test::TempDir dir;
  dao::Database step;
  step.Open(test::makeDatabase(dir.file("step.db"), "step"), true);
  const FieldQuantities quantities(step);
  const struct {
    const char* unit;
    long fieldTypeID;
    long operationTypeID;
    std::string refusal;  // "" taken
  } cases[] = {
      {"kg", 100004, 4, ""},
      {"Percent", 100004, 7, ""},  // an amount relative to what the operation acts on
      {"Vessel-Volume", 100004, 2, ""},
      {"Bed Volume", 100004, 12, ""},
      {"furlong", 100004, 4, "whose unit \"furlong\" is no unit the engine knows, where the field holds an amount" + kAmount},
      {"K", 100004, 4, "whose unit \"K\" measures a temperature, where the field holds an amount" + kAmount},
      {"kg/h", 100018, 5, ""},
      {"furlong", 100018, 5, "whose unit \"furlong\" is no unit the engine knows, where the field holds a flow" + kFlow},
      {"kg", 100018, 5, "whose unit \"kg\" measures a mass, where the field holds a flow" + kFlow},
      {"min", 100001, 4, ""},  // an offset in time units
      {"bar", 100416, 91, ""},  // a state variable's value in its variable's unit
      {"% max", 100416, 91, ""},
      {"furlong", 100416, 91, "whose unit \"furlong\" is no unit the engine knows, where the field holds a speed" + kEvery},
      {"kg", 999999, 4, ""},  // a field the map gives no quantity: only the unit's name is judged
      {"furlong", 999999, 4, "whose unit \"furlong\" is no unit the engine knows" + kEvery},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " in field " + std::to_string(c.fieldTypeID));
    const std::optional<std::string> refused =
        fieldUnitRefusal(c.unit, c.fieldTypeID, c.operationTypeID, &quantities, &schemaUnits());
    EXPECT_EQ(refused.value_or(""), c.refusal);
  }
}

}  // namespace
}  // namespace bw
