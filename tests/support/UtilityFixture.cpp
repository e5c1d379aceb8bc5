/*
 * Sets up a connected project whose materials database includes a synthetic medium and a service
 * made of it, and loads service rows into the process-wide list of available utilities. The
 * constructor prepares the defaults, then the materials database, and connects last. Filling the
 * list is a separate call, made by the test when it needs utilities; the destructor empties the
 * list so that no entries carry over to the next test.
 */
#include "support/UtilityFixture.h"

#include "database/CServiceSet.h"
#include "database/FieldDataSet.h"
#include "equipment/AvailableUtilities.h"

namespace bw::test {

namespace {

// Test medium 31001 and the service 31101 made of it. Its vapour pressure is e^-50 Pa, so
// it stays liquid; with a critical temperature far above the temperatures used, the heat
// of vaporization C1 (1 - Tr)^0 is C1.
const char* const kTestMediumSql = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES
  (31001, 'Test Medium', 1, 'PureComp');
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class, AvailableTemperature,
                            AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
  (31101, 'Hot Oil', 4, 'Utility', 423.15, 'K', 101325, 'Pa');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue) VALUES
  (31001, 1, 18.0, NULL, NULL, NULL),
  (31001, 30, NULL, NULL, 'Liquid1', NULL),
  (31001, 31, 100000.0, 'K', NULL, NULL),
  (31001, 138, -50.0, NULL, NULL, NULL), (31001, 139, 0.0, NULL, NULL, NULL), (31001, 140, 0.0, NULL, NULL, NULL),
  (31001, 141, 0.0, NULL, NULL, NULL), (31001, 142, 0.0, NULL, NULL, NULL), (31001, 143, 0.0, NULL, NULL, NULL),
  (31001, 144, 0.0, NULL, NULL, NULL), (31001, 145, 1.0, NULL, NULL, NULL), (31001, 146, 5000.0, NULL, NULL, NULL),
  (31001, 147, NULL, 'Pa', NULL, NULL), (31001, 148, NULL, 'K', NULL, NULL),
  (31001, 119, 55.0, NULL, NULL, NULL), (31001, 120, 1.0, NULL, NULL, NULL), (31001, 121, 100000.0, NULL, NULL, NULL),
  (31001, 122, 0.0, NULL, NULL, NULL), (31001, 123, 0.0, NULL, NULL, NULL), (31001, 124, 1.0, NULL, NULL, NULL),
  (31001, 125, 5000.0, NULL, NULL, NULL), (31001, 126, NULL, 'kmole/Cubic m', NULL, NULL),
  (31001, 127, NULL, 'K', NULL, NULL),
  (31001, 94, 75300.0, NULL, NULL, NULL), (31001, 95, 0.0, NULL, NULL, NULL), (31001, 96, 0.0, NULL, NULL, NULL),
  (31001, 97, 0.0, NULL, NULL, NULL), (31001, 98, 0.0, NULL, NULL, NULL), (31001, 99, 1.0, NULL, NULL, NULL),
  (31001, 100, 5000.0, NULL, NULL, NULL), (31001, 101, NULL, 'J/kmole-K', NULL, NULL),
  (31001, 102, NULL, 'K', NULL, NULL),
  (31001, 150, 40000000.0, NULL, NULL, NULL), (31001, 151, 0.0, NULL, NULL, NULL), (31001, 152, 0.0, NULL, NULL, NULL),
  (31001, 153, 0.0, NULL, NULL, NULL), (31001, 154, 0.0, NULL, NULL, NULL), (31001, 155, 1.0, NULL, NULL, NULL),
  (31001, 156, 5000.0, NULL, NULL, NULL), (31001, 157, NULL, 'J/kmole', NULL, NULL),
  (31001, 158, NULL, 'K', NULL, NULL),
  (31101, 469, NULL, NULL, NULL, 31001);
)sql";

// Values are given in the units named beside them, and the header's constants hold the converted
// results: 360 kg/h / 3600 = 0.1 kg/s and 36 Cubic m/h / 3600 = 0.01 m3/s. A change here needs the
// matching change there.
std::string fixtureDefaults() {
  return defaultsSql({{151, 360.0, "kg/h"},
                      {65, 36.0, "Cubic m/h"},
                      {16, 12.0, "K"},
                      {42, 298.15, "K"},
                      {66, 400.0, "J/sqm-s-K"},
                      {67, 800.0, "J/sqm-s-K"},
                      {113, 4.0, "Square m"}});
}

}  // namespace

std::string testMediumSql() { return kTestMediumSql; }

void fillAvailableUtilitiesFrom(const std::string& materialsPath) {
  Array<Utility>& list = getAvailableUtilityList();
  // Emptying first keeps a repeated call from adding each service twice.
  list.removeAll();
  CServiceSet services;
  // When the set does not open, the list simply stays empty and no error is raised, so a test that
  // expects utilities should check the count.
  if (services.OpenSet(-1, materialsPath, false))
    for (; !services.IsEOF(); services.MoveNext()) list.add(Utility(services));
  services.CloseSet();
}

// Members are initialized in declaration order, and components_ asks project_ for the database
// path, so project_ has to stay declared before it. The caller's materialsSql runs after the demo
// and test medium rows and can therefore refer to them, but must not reuse their IDs where those
// are unique.
UtilityFixture::UtilityFixture(const std::string& materialsSql)
    : project_(fixtureDefaults()),
      components_(makeDatabase(project_.databasePath(dblayout::kMaterialsDatabase), "materials",
                               demoMaterialsSql() + testMediumSql() + materialsSql)) {
  // Connecting waits until the materials database has been made.
  project_.connect();
}

UtilityFixture::~UtilityFixture() {
  // Both the list and the field data set outlive this object. They are cleared in the destructor's
  // body, which runs before the members are destroyed, so the project still exists at that point.
  getAvailableUtilityList().removeAll();
  // The parameter store's shared set may hold a step database of this project.
  CFieldDataSet::Destroy();
}

void UtilityFixture::fillAvailableUtilities() const { fillAvailableUtilitiesFrom(materialsPath()); }

}  // namespace bw::test
