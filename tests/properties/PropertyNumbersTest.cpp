// The material property numbers the facades read and write are the domain the run's check
// admits (isMaterialPropertyNumber), and each unit row a facade gives a default unit is one the
// map's PropertyUnit takes for that number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/UnitDomains.h"
#include "platform/dao/Database.h"
#include "platform/material/PureComponentDataBuilder.h"
#include "properties/CVNInorganicPropertiesSet.h"
#include "properties/CVNThermoPropertiesSet.h"
#include "properties/CVNTransportPropertiesSet.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

template <class V>
void expectFieldsInTheDomain(const std::vector<PropertyField<V>>& fields, const UnitDomains& units, int& unitRows) {
  for (const PropertyField<V>& field : fields) {
    SCOPED_TRACE(field.propertyID);
    EXPECT_TRUE(isMaterialPropertyNumber(field.propertyID));
    if (field.kind != PropertyKind::Unit || !field.textDefault) continue;
    ++unitRows;
    const std::string quantity = units.propertyUnitQuantity("MaterialProperty", std::to_string(field.propertyID));
    EXPECT_FALSE(quantity.empty()) << "a unit row the map gives no quantity";
    EXPECT_FALSE(units.refusal(field.textDefault, UnitDomains::Vocabulary::Quantity, quantity))
        << field.textDefault << " as " << quantity;
  }
}

TEST(PropertyNumbersTest, EveryNumberAFacadeReadsIsInTheDomainAndItsDefaultUnitIsTaken) {
  test::TempDir dir;
  dao::Database step;
  step.Open(test::makeDatabase(dir.file("step.db"), "step"), true);
  const UnitDomains units(step);
  int unitRows = 0;
  expectFieldsInTheDomain(thermoFields(), units, unitRows);
  expectFieldsInTheDomain(transportFields(), units, unitRows);
  expectFieldsInTheDomain(inorganicFields(), units, unitRows);
  EXPECT_GT(unitRows, 40);
  for (long outside : {0L, 2L, 14L, 117L, 471L, 479L, 493L, 987654L}) EXPECT_FALSE(isMaterialPropertyNumber(outside)) << outside;
}

}  // namespace
}  // namespace bw
