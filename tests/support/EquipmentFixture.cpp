/*
 * Fills the equipment and catalog databases of the project that the base fixture sets up, then
 * connects, so that a test starts with a plant it can read. The constructor runs its two SQL
 * scripts once; the other methods change rows afterwards, building their statements as text from
 * the ids and names passed in. The equipment methods share the database at equipmentPath(), so a
 * later call works on the rows that earlier ones left: setUnitClass, for instance, needs the
 * unit's row to be there already. The step's design row is kept in a different database, whose
 * path the caller passes.
 */
#include "support/EquipmentFixture.h"

#include "support/HeatTransferVessels.h"

namespace bw::test {

namespace {

// Classes come first, then units, then properties and links, so that the unit and class ids a row
// refers to are already inserted. Property ids count up within a unit and do not identify a kind
// of property: 'Surface Area' is 1 for unit 103 but 2 for unit 301, so the name is what tells them
// apart. Unit 201 belongs to both pools, 202 only to pool 200. Capacities mix units of measure:
// the 3000 liter of 101 are 3 m3, between the 2 and 4 Cubic m of 201 and 202.
const char* const kEquipmentEquipmentSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (1, 'Vessel - Reactor', 'Batch'), (2, 'Agitator - Turbine', 'Batch'), (3, 'Condenser', 'Batch'),
  (4, 'Jacket - Conventional', 'Batch'), (5, 'Filter - Dryer', 'Batch'), (6, 'Column - Chromatography', 'Batch'),
  (7, 'Inventory Location', 'Batch'), (8, 'Buffer Tank', 'Continuous');

INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID,
    Manufacturer, SerialNumber, ModelNumber, Description, SafetyNote, VNTag, Pool, PressureUOM,
    MaximumDesignPressure, MaximumDesignTemperature, MinimumDesignPressure, MinimumDesignTemperature,
    TemperatureUOM) VALUES
  (101, 1, 1, NULL, 20, 30, 'Pfaudler', 'SN-101', 'RA-3000', 'Glass-lined reactor', 'Rupture disc', 'R-101', 0,
   'bar', 10, 150, NULL, -10, 'C'),
  (102, 2, 1, 10, 20, 30, 'Ekato', NULL, NULL, 'Turbine', NULL, 'AG-101', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (103, 4, 1, 10, 20, 30, NULL, NULL, NULL, 'Jacket', NULL, 'J-101', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (200, 1, 1, 10, 20, 30, NULL, NULL, NULL, 'Reactor pool', NULL, 'R-POOL', 1, NULL, NULL, NULL, NULL, NULL, NULL),
  (201, 1, 1, 10, 20, 30, NULL, NULL, NULL, NULL, NULL, 'R-201', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (202, 1, 1, 10, 20, 30, NULL, NULL, NULL, NULL, NULL, 'R-202', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (210, 1, 1, 10, 20, 30, NULL, NULL, NULL, 'Spare pool', NULL, 'R-SPARE', 1, NULL, NULL, NULL, NULL, NULL, NULL),
  (301, 5, 1, 10, 20, 30, NULL, NULL, NULL, NULL, NULL, 'FD-301', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (401, 6, 1, 10, 20, 30, NULL, NULL, NULL, NULL, NULL, 'COL-401', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (501, 7, 1, 10, 20, 30, NULL, NULL, NULL, NULL, NULL, 'INV-501', 0, NULL, NULL, NULL, NULL, NULL, NULL),
  (601, 8, 2, 11, 21, 31, NULL, NULL, NULL, NULL, NULL, 'TK-601', 0, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (101, 1, 'Capacity', 'liter', 3000, NULL),
  (101, 2, 'Maximum Fill Factor (0 - 1)', '', 0.8, NULL),
  (101, 3, 'Notes', NULL, NULL, NULL),
  (101, 4, 'Internal Diameter', 'mm', 1500, NULL),
  (101, 5, 'Jacket On Dish', NULL, NULL, 'No'),
  (101, 6, 'DeltaT', 'C', 10, NULL),
  (101, 7, 'Material Of Construction', NULL, NULL, 'SS316'),
  (102, 1, 'Agitator Diameter', 'm', 0.8, NULL),
  (102, 2, 'Speed - Maximum', 'Rev/min', 120, NULL),
  (103, 1, 'Surface Area', 'Square m', 6, NULL),
  (201, 1, 'Capacity', 'Cubic m', 2, NULL),
  (202, 1, 'Capacity', 'Cubic m', 4, NULL),
  (301, 1, 'Agitator Travel Distance', 'm', 0.5, NULL),
  (301, 2, 'Surface Area', 'Square m', 2, NULL),
  (401, 1, 'Capacity', 'Cubic m', 2, NULL),
  (401, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL);

INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (200, 201), (200, 202), (210, 201);
INSERT INTO AssociatedEquipment (ActualEquipmentID, AssociatedEquipmentID) VALUES (101, 102), (101, 103);

INSERT INTO CustomEquipmentDropDown (EquipClassID, DropDownCategory, Description1, Description2) VALUES
  (3, 'VaporEmissionControlList', 'Condenser', NULL),
  (1, 'Agitation', 'Turbine', 'Anchor'),
  (3, 'FlashEmissionControlList', 'Flash drum', NULL);
)sql";

// Capacities are in liter, so 2000 is the 2 m3 of the description. Two rows are sparse: the
// material of 1003 has a text but no number or unit, and the weight of 1004 has a unit but neither
// number nor text.
const char* const kCatalogSql = R"sql(
INSERT INTO CatalogEquipment (CatalogEquipmentID, EquipmentClassID, CatalogEquipmentName, Manufacturer,
    SerialNumber, ModelNumber, Description, SafetyNote) VALUES
  (1001, 1, 'Reactor 1000 L', 'Vendor A', 'C-1', 'M-1000', '1 m3 reactor', NULL),
  (1002, 1, 'Reactor 2000 L', 'Vendor A', 'C-2', 'M-2000', '2 m3 reactor', NULL),
  (1003, 1, 'Reactor 4000 L', 'Vendor B', 'C-3', 'M-4000', '4 m3 reactor', NULL),
  (1004, 1, 'Reactor 8000 L', 'Vendor B', 'C-4', 'M-8000', '8 m3 reactor', 'Pressure rated');
INSERT INTO CatalogEquipmentProperty (CatalogEquipmentID, EquipmentPropertyID, PropertyName, DoubleValue, ValueUOM,
    TextValue) VALUES
  (1001, 1, 'Capacity', 1000, 'liter', NULL),
  (1002, 1, 'Capacity', 2000, 'liter', NULL),
  (1003, 1, 'Capacity', 4000, 'liter', NULL),
  (1003, 2, 'Material Of Construction', NULL, NULL, 'Hastelloy'),
  (1004, 1, 'Capacity', 8000, 'liter', NULL),
  (1004, 2, 'Weight', NULL, 'kg', NULL);
)sql";

}  // namespace

// The base constructor runs before this body, so the scripts write into the project it has set up.
// connect() comes last, so the databases already hold the plant when the connection manager is
// connected.
EquipmentFixture::EquipmentFixture(const std::string& projectSql) : ProjectFixture(projectSql) {
  runSql(equipmentPath(), kEquipmentEquipmentSql);
  runSql(catalogPath(), kCatalogSql);
  connect();
}

// R-111 shares class and plant with R-101 but is smaller: 1 m3 at fill factor 1 holds 1 m3,
// against 3000 liter x 0.8 = 2.4 m3 for R-101.
void EquipmentFixture::addDesignFacility() const {
  // The qualifier is needed: inside the class the bare name finds this member, which takes no
  // arguments and hides the free function.
  test::addDesignFacility(equipmentPath(), 1);
  runSql(equipmentPath(),
         "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
         "(111, 1, 1, 'R-111', 0);\n"
         "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
         "DoubleValue, TextValue) VALUES (111, 1, 'Capacity', 'Cubic m', 1, NULL), "
         "(111, 2, 'Material Of Construction', NULL, NULL, 'SS316'), (111, 3, 'Maximum Fill Factor (0 - 1)', NULL, 1, NULL);");
}

// Takes a path and a class id instead of a fixture, so the same three units can be made for a
// class other than 1. The plants are inserted with OR IGNORE, which keeps a row already there
// under the same key; the units are plain inserts, so ids 611 to 613 must still be free.
// Capacities need converting before they are compared: 612 has 2000 liter, which is 2 m3, beside
// 7.5 and 10 Cubic m.
void addDesignFacility(const std::string& equipmentPath, long classId) {
  const std::string c = std::to_string(classId);
  // The design facility (plant 2) and one that offers nothing (plant 3) are plants of the database.
  runSql(equipmentPath,
         "INSERT OR IGNORE INTO Plant (PlantID, PlantName) VALUES (2, 'Plant 2'), (3, 'Plant 3');\n"
         "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, Manufacturer, SerialNumber, "
         "ModelNumber, VNTag, Pool) VALUES "
         "(611, " + c + ", 2, 'Buchi', 'SN-611', 'A-6', 'A', 0), (612, " + c + ", 2, NULL, NULL, NULL, 'B', 0), "
         "(613, " + c + ", 2, NULL, NULL, NULL, 'C-GL', 0);\n"
         "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
         "DoubleValue, TextValue) VALUES "
         "(611, 1, 'Capacity', 'Cubic m', 7.5, NULL), (611, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.8, NULL), "
         "(611, 3, 'Material Of Construction', NULL, NULL, 'SS316'), "
         "(612, 1, 'Capacity', 'liter', 2000, NULL), (612, 2, 'Material Of Construction', NULL, NULL, 'SS316'), "
         "(613, 1, 'Capacity', 'Cubic m', 10, NULL), (613, 2, 'Material Of Construction', NULL, NULL, 'Carbon Steel'), "
         "(613, 3, 'Lining Material', NULL, NULL, 'Glass'), (613, 4, 'Lining Thickness', 'mm', 3, NULL);");
}

// Empties the whole table first, whatever step its rows belong to, so exactly one row is left
// after each call. The amount is fixed at 100 kg within 1 day. The facility name is built from the
// id: 2 gives 'Plant 2', the name addDesignFacility uses, and 0 still gives the text 'Plant 0'.
void setDesignSpecifications(const std::string& stepPath, long stepId, long facilityId, const std::string& heuristic) {
  runSql(stepPath, "DELETE FROM DesignSpecifications; INSERT INTO DesignSpecifications (StepID, Amount, AmountUOM, "
                   "TimeHorizon, TimeHorizonUOM, FacilityID, FacilityName, Heuristic) VALUES (" +
                       std::to_string(stepId) + ", 100, 'kg', 1, 'day', " + std::to_string(facilityId) +
                       ", 'Plant " + std::to_string(facilityId) + "', '" + heuristic + "');");
}

void EquipmentFixture::addHeatTransferVessels() const { runSql(equipmentPath(), vessels::kVesselsSql); }

void EquipmentFixture::addUnitOfClass(long unitId, const std::string& tag, const std::string& className,
                                      const std::string& equipmentType) const {
  // The class statement has to run first, because the unit statement looks the class up by name.
  // With only classes 1 to 8 present, a new name gets id 8 + 1 = 9. MIN makes the lookup return a
  // single id, the lowest, when several rows carry the name, so one unit row is inserted.
  runSql(equipmentPath(),
         "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) SELECT MAX(EquipmentClassID) + 1, '" +
             className + "', '" + equipmentType + "' FROM EquipmentClass WHERE NOT EXISTS (SELECT 1 FROM "
             "EquipmentClass WHERE ClassName = '" + className + "');"
             "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) SELECT " +
             std::to_string(unitId) + ", MIN(EquipmentClassID), 1, '" + tag + "', 0 FROM EquipmentClass WHERE "
             "ClassName = '" + className + "';");
}

// Changes only the class id of the unit's row; its tag, plant, properties and associations stay as
// they are.
void EquipmentFixture::setUnitClass(long unitId, const std::string& className) const {
  const std::string id = std::to_string(unitId);
  // The insert reads the equipment type through the unit's present class, so it must run before
  // the update replaces that class. It adds nothing when the name exists already, and the update
  // then takes the lowest id of that name. Giving unit 301 a new name with classes 1 to 8 present
  // adds class 9 of type 'Batch', copied from class 5.
  runSql(equipmentPath(),
         "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) SELECT (SELECT MAX(EquipmentClassID) "
         "+ 1 FROM EquipmentClass), '" + className + "', c.EquipmentType FROM ActualEquipment a JOIN EquipmentClass c "
         "ON c.EquipmentClassID = a.EquipmentClassID WHERE a.ActualEquipmentID = " + id + " AND NOT EXISTS (SELECT 1 "
         "FROM EquipmentClass WHERE ClassName = '" + className + "');"
         "UPDATE ActualEquipment SET EquipmentClassID = (SELECT MIN(EquipmentClassID) FROM EquipmentClass WHERE "
         "ClassName = '" + className + "') WHERE ActualEquipmentID = " + id + ";");
}

// Old links go first, so the list replaces them instead of adding to them: associate(101, {103})
// drops agitator 102 and leaves the jacket. An empty list leaves the vessel without associated
// units.
void EquipmentFixture::associate(long vesselId, const std::vector<long>& unitIds) const {
  std::string sql = "DELETE FROM AssociatedEquipment WHERE ActualEquipmentID = " + std::to_string(vesselId) + ";";
  for (long id : unitIds)
    sql += "INSERT INTO AssociatedEquipment (ActualEquipmentID, AssociatedEquipmentID) VALUES (" +
           std::to_string(vesselId) + ", " + std::to_string(id) + ");";
  // The delete and the inserts go out as one script, with the inserts in the order of `unitIds`.
  runSql(equipmentPath(), sql);
}

}  // namespace bw::test
