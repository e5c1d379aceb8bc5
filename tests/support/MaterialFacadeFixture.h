#pragma once
// A materials database holding the facade materials of MaterialTestData, with the connection
// manager pointed at it; every facade and material set is destroyed afterwards.

#include <gtest/gtest.h>

#include <string>

#include "properties/CMaterialSet.h"
#include "properties/CVNInorganicPropertiesSet.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/CVNThermoPropertiesSet.h"
#include "properties/CVNTransportPropertiesSet.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ProjectFixture.h"

namespace bw::test {

class MaterialFacadeFixture : public ::testing::Test {
 protected:
  MaterialFacadeFixture() {
    fixture.runSql(materials, facadeMaterialsSql());
    fixture.connect();
  }
  ~MaterialFacadeFixture() override {
    CMaterialSet::Destroy();
    CVNPureCompPropertiesSet::Destroy();
    CVNThermoPropertiesSet::Destroy();
    CVNTransportPropertiesSet::Destroy();
    CVNInorganicPropertiesSet::Destroy();
  }

  // How many property rows the material has.
  long rowCount(long materialID) const {
    return queryLong(materials,
                     "SELECT COUNT(*) FROM ActualMaterialProperty WHERE MaterialID = " + std::to_string(materialID));
  }
  // The property numbers of the material's rows, "n,n,...", in number order.
  std::string numbersOf(long materialID) const {
    return queryText(materials,
                     "SELECT group_concat(MaterialPropertyID) FROM (SELECT MaterialPropertyID FROM "
                     "ActualMaterialProperty WHERE MaterialID = " +
                         std::to_string(materialID) + " ORDER BY MaterialPropertyID)");
  }
  // One column of one property row as text ("" when there is no row, "NULL" for null).
  std::string valueOf(long materialID, long propertyID, const std::string& column = "DoubleValue") const {
    return queryText(materials, "SELECT " + column + " FROM ActualMaterialProperty WHERE MaterialID = " +
                                    std::to_string(materialID) + " AND MaterialPropertyID = " +
                                    std::to_string(propertyID));
  }
  // Every master and property row, to tell that nothing changed.
  std::string contents() const {
    return queryText(materials,
                     "SELECT group_concat(r, ';') FROM (SELECT quote(MaterialID) || quote(MaterialName) || "
                     "quote(Alias) || quote(MaterialTypeID) AS r FROM MaterialCommon UNION ALL SELECT "
                     "quote(MaterialID) || quote(MaterialPropertyID) || quote(DoubleValue) || quote(ValueUOM) || "
                     "quote(TextValue) || quote(IntegerValue) FROM ActualMaterialProperty)");
  }

  ProjectFixture fixture;
  const std::string materials = fixture.databasePath(dblayout::kMaterialsDatabase);
  MessageCapture messages;
};

}  // namespace bw::test
