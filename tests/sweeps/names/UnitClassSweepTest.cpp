// Every unit field of the demo's four steps given a unit of each class of the equipment
// database, and given 0: a unit is taken exactly where its field lists its class (and its
// kind fits), else the run names the field, the unit and its class before anything
// simulates; 0 is an error naming the field, or a counted warning naming what the run takes
// where no unit has a meaning there. The classes each field takes are stated here apart from
// the reference map, by what the operation does with the unit.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/ReferenceMap.h"
#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

using Classes = std::set<std::string>;

Classes operator+(Classes a, const Classes& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const Classes kVessel{"Vessel - Stirred Tank", "Filter - Dryer", "Decanter", "Buffer Tank"};
const Classes kSolids{"Blender", "Granulator - High Shear", "Dryer - Fluid Bed", "Coater - Pan", "Dryer - Freeze"};
const Classes kSolidsLine{"Mill", "Screen", "Tablet Press"};
const Classes kColumn{"Column - Chromatography"};
const Classes kCentrifuge{"Centrifuge - Basket", "Centrifuge - Disk Stack"};
const Classes kSeparator = kCentrifuge + Classes{"Filter - Depth", "Filter - Membrane", "Homogenizer"};
const Classes kContinuous{"Filter - Continuous", "Decanter - Continuous", "Distillation Column - Continuous",
                          "Dryer - Continuous", "Homogenizer", "Buffer Tank"};
const Classes kInventory{"Inventory Location", "Inventory Location - Vapor"};
const Classes kCondenser{"Condenser - Shell and Tube"};
// Units an operation works in, and the places material comes from or goes to.
const Classes kProcess = kVessel + kSolids + kSolidsLine + kColumn + kSeparator + kContinuous;
const Classes kHolding = kProcess + kInventory;

// The classes the unit of an operation of the type takes in the field of a group of the type.
Classes expectedClasses(long fieldTypeID, long operationTypeID, long groupTypeID) {
  switch (fieldTypeID) {
    case 100012:
      return kCondenser;
    case 100016:
      return {"Filter - Dryer"};
    case 100083:
      return kCentrifuge;
    case 100019:
    case 100069:
      return kHolding;
    case 100094:
      break;
    default:
      ADD_FAILURE() << "no expectation for field " << fieldTypeID;
      return {};
  }
  switch (operationTypeID) {
    case 1: case 3: case 30: case 31: case 33: case 34: case 48: case 51: case 60: case 91:  // hold, purge, vent...
      return kVessel + kSolids + kSolidsLine + kColumn + kSeparator;
    case 2: case 87:  // clean
      return kVessel + kSolids + kSolidsLine + kColumn + kSeparator + kCondenser;
    case 4: case 86: case 28: case 29:  // charge, pressurize, evacuate
      return kVessel + kSolids;
    case 82:  // a reflux parts its layers in a decanter
      return groupTypeID == 200138 ? Classes{"Decanter"} : kVessel;
    case 14: case 15: case 16: case 17: case 19: case 22: case 23: case 25: case 26: case 27: case 32: case 35:
    case 49: case 52: case 53: case 90:
      return kVessel;
    case 18: case 72:
      return {"Filter - Dryer", "Dryer - Fluid Bed", "Dryer - Freeze"};
    case 24:
      return {"Filter - Dryer", "Centrifuge - Basket"};
    case 54:
      return {"Homogenizer"};
    case 55: case 56: case 57:
      return {"Filter - Membrane"};
    case 58:  // a polish runs through any filter
      return {"Filter - Depth", "Filter - Membrane", "Filter - Dryer", "Filter - Continuous"};
    case 64:
      return {"Vessel - Stirred Tank", "Blender", "Granulator - High Shear"};  // any mixing vessel
    case 65: case 70:
      return {"Mill"};
    case 66: case 68:
      return {"Screen"};
    case 69:
      return {"Tablet Press"};
    case 73:
      return {"Granulator - High Shear", "Dryer - Fluid Bed"};
    case 74:
      return {"Coater - Pan", "Dryer - Fluid Bed"};
    case 75:
      return {"Dryer - Freeze"};
    case 80:
      return {"Granulator - High Shear"};
    case 83:
      return {"Dryer - Fluid Bed"};
    case 11: case 12: case 13: case 43: case 44: case 88: case 89:
      return kColumn;
    case 37: case 38: case 39: case 40: case 41: case 50: case 62: case 67: case 79:
      return kContinuous;
    default:
      return kProcess;
  }
}

struct UnitField {
  long fieldID = 0;
  long operationID = 0;
  long groupID = 0;
  long fieldTypeID = 0;
  long operationTypeID = 0;
  long groupTypeID = 0;
  long value = 0;
  ReferenceRule rule;
  std::string label() const { return "field " + std::to_string(fieldTypeID) + " of group " + std::to_string(groupID); }
};

struct EquipmentClass {
  long id = 0;
  std::string name;
  std::string type;
  long model = 0;  // a unit of the class, whose columns and properties the sweep's units copy; 0: none
};

long idOf(const dao::Value& value) { return static_cast<long>(value.asInteger()); }

std::vector<UnitField> unitFieldsOf(const std::string& stepPath) {
  dao::Database database;
  database.Open(stepPath, true);
  std::vector<UnitField> fields;
  for (const SqlRow& row : selectRows(database,
                                      "SELECT f.FieldID, f.GroupID, f.FieldTypeID, o.OperationID, o.OperationTypeID, "
                                      "g.GroupTypeID, f.LongValue FROM TblFieldData f "
                                      "JOIN TblGroupData g ON g.GroupID = f.GroupID "
                                      "JOIN Operation o ON o.OperationID = g.OperationID "
                                      "JOIN FieldTypeReference r ON r.FieldTypeID = f.FieldTypeID "
                                      "WHERE r.RefersTo = 'Equipment' AND f.LongValue IS NOT NULL ORDER BY f.FieldID")) {
    UnitField field{idOf(row[0]), idOf(row[3]), idOf(row[1]), idOf(row[2]), idOf(row[4]), idOf(row[5]), idOf(row[6]), {}};
    std::vector<FieldReferenceRow> references;
    EXPECT_TRUE(readFieldReferences(&database, idOf(row[3]), field.operationTypeID, references));
    for (const FieldReferenceRow& reference : references)
      if (reference.fieldID == field.fieldID && reference.rule) field.rule = *reference.rule;
    fields.push_back(field);
  }
  return fields;
}

// Whether a unit of the class is of a kind the field takes.
bool kindFits(const ReferenceRule& rule, const EquipmentClass& unitClass) {
  if (rule.kinds.empty()) return true;
  const bool buffer = unitClass.name == "Buffer Tank";
  return ((unitClass.type == "Batch" || buffer) && rule.allows("Batch")) ||
         ((unitClass.type == "Continuous" || buffer) && rule.allows("Continuous"));
}

class UnitClassSweepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new test::DemoCopy(test::sweepCopyParent());
    dao::Database equipment;
    equipment.Open(equipmentPath(), true);
    classes_ = new std::vector<EquipmentClass>;
    for (const SqlRow& row : selectRows(equipment,
                                        "SELECT c.EquipmentClassID, c.ClassName, c.EquipmentType, "
                                        "(SELECT MIN(a.ActualEquipmentID) FROM ActualEquipment a "
                                        "WHERE a.EquipmentClassID = c.EquipmentClassID AND a.Pool = 0) "
                                        "FROM EquipmentClass c ORDER BY c.EquipmentClassID"))
      classes_->push_back({idOf(row[0]), row[1].asText(), row[2].asText(), row[3].isNull() ? 0 : idOf(row[3])});
    std::string columns;
    for (const SqlRow& row : selectRows(equipment, "SELECT name FROM pragma_table_info('ActualEquipment')")) {
      const std::string name = row[0].asText();
      if (name != "ActualEquipmentID" && name != "VNTag" && name != "EquipmentClassID") columns += ", " + name;
    }
    unitColumns_ = new std::string(columns);
  }
  static void TearDownTestSuite() {
    delete demo_;
    delete classes_;
    delete unitColumns_;
  }

  static std::string equipmentPath() { return demo_->databaseDir() + "equipment.db"; }
  static long slotID(std::size_t slot) { return 900001 + static_cast<long>(slot); }
  static std::string slotTag(std::size_t slot) { return "SW-" + std::to_string(slot + 1); }

  // The sweep's units 900001 on, each a unit of the class as its model unit is (its columns
  // and properties), tagged SW-1 on.
  static void makeSlots(std::size_t count, const EquipmentClass& unitClass) {
    std::string sql = "DELETE FROM ActualEquipmentProperty WHERE ActualEquipmentID >= 900001;"
                      "DELETE FROM ActualEquipment WHERE ActualEquipmentID >= 900001;";
    for (std::size_t slot = 0; slot < count; ++slot) {
      const std::string id = std::to_string(slotID(slot));
      const std::string classID = std::to_string(unitClass.id);
      if (unitClass.model == 0) {
        sql += "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (" + id +
               ", " + classID + ", 1, '" + slotTag(slot) + "', 0);";
        continue;
      }
      const std::string model = std::to_string(unitClass.model);
      sql += "INSERT INTO ActualEquipment (ActualEquipmentID, VNTag, EquipmentClassID" + *unitColumns_ + ") SELECT " +
             id + ", '" + slotTag(slot) + "', " + classID + *unitColumns_ +
             " FROM ActualEquipment WHERE ActualEquipmentID = " + model +
             "; INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
             "DoubleValue, TextValue) SELECT " + id +
             ", EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue, TextValue FROM ActualEquipmentProperty "
             "WHERE ActualEquipmentID = " + model + ";";
    }
    test::runSql(equipmentPath(), sql);
  }

  static void setFields(long step, const std::vector<UnitField>& fields, const std::vector<long>& values) {
    std::string sql;
    for (std::size_t i = 0; i < fields.size(); ++i)
      sql += "UPDATE TblFieldData SET LongValue = " + std::to_string(values[i]) +
             " WHERE FieldID = " + std::to_string(fields[i].fieldID) + ";";
    test::runSql(demo_->stepPath(step), sql);
  }

  // One read per class and one with every field at 0, every unit field of the step edited in
  // each: their faults are each named by their own field and unit.
  static void sweepStep(long step) {
    const std::vector<UnitField> fields = unitFieldsOf(demo_->stepPath(step));
    ASSERT_FALSE(fields.empty());
    std::vector<long> original;
    for (const UnitField& field : fields) original.push_back(field.value);
    std::map<std::string, int> counts;
    for (const EquipmentClass& unitClass : *classes_) {
      SCOPED_TRACE(unitClass.name);
      makeSlots(fields.size(), unitClass);
      std::vector<long> slots;
      for (std::size_t slot = 0; slot < fields.size(); ++slot) slots.push_back(slotID(slot));
      setFields(step, fields, slots);
      const test::DataCheck check = test::checkDemoData(*demo_, step);
      ASSERT_EQ(check.result, 2) << check.shown();
      for (std::size_t slot = 0; slot < fields.size(); ++slot) {
        const UnitField& field = fields[slot];
        SCOPED_TRACE(field.label());
        const bool listed = expectedClasses(field.fieldTypeID, field.operationTypeID, field.groupTypeID)
                                .count(unitClass.name) != 0;
        const bool taken = listed && kindFits(field.rule, unitClass);
        const std::string named = check.lineNaming({field.label(), " " + slotTag(slot) + ","});
        if (taken) {
          EXPECT_EQ(named, "") << "the field's class list takes " << unitClass.name;
          ++counts["taken"];
        } else {
          EXPECT_EQ(named.rfind("Error: ", 0), 0u) << "no error names the field and " << slotTag(slot) << "\n"
                                                    << check.shown();
          // A unit of a class the field does not list is named with its class.
          if (!listed && kindFits(field.rule, unitClass)) {
            EXPECT_NE(named.find(" " + unitClass.name + ", which"), std::string::npos) << named;
          }
          ++counts[listed ? "refused by kind" : "refused by class"];
        }
      }
    }
    // No unit: an error, or where no unit has a meaning a counted warning naming what is taken.
    // One field of each operation at a time, so that what the operation makes of it shows.
    std::map<long, int> place;  // an operation's fields in turn
    std::vector<int> turn;
    for (const UnitField& field : fields) turn.push_back(place[field.operationID]++);
    for (int round = 0;; ++round) {
      std::vector<long> values = original;
      bool any = false;
      for (std::size_t i = 0; i < fields.size(); ++i)
        if (turn[i] == round) values[i] = 0, any = true;
      if (!any) break;
      setFields(step, fields, values);
      const test::DataCheck check = test::checkDemoData(*demo_, step);
      ASSERT_EQ(check.result, 2) << check.shown();
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (turn[i] != round) continue;
        const UnitField& field = fields[i];
        SCOPED_TRACE(field.label());
        const std::string named = check.lineNaming({field.label(), " holds 0, "});
        const bool warned = named.rfind("Warning: ", 0) == 0;
        switch (field.rule.empty) {
          case ReferenceRule::Severity::None:
            EXPECT_EQ(named, "");
            ++counts["0 taken as none"];
            break;
          case ReferenceRule::Severity::Warn:
            if (warned) {
              EXPECT_NE(named.find("; the operation takes " + field.rule.taken + "."), std::string::npos) << named;
              ++counts["0 a counted warning"];
            } else {
              // The operation cannot go on without the unit.
              EXPECT_NE(named.find("the operation's data are invalid"), std::string::npos) << check.shown();
              ++counts["0 an error"];
            }
            break;
          case ReferenceRule::Severity::Error:
            EXPECT_EQ(named.rfind("Error: ", 0), 0u) << check.shown();
            ++counts["0 an error"];
            break;
        }
      }
    }
    setFields(step, fields, original);
    std::string shown;
    for (const auto& [kind, count] : counts) shown += (shown.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::cout << "step " << step << ": " << fields.size() << " unit fields, " << classes_->size()
              << " classes: " << shown << std::endl;
    ::testing::Test::RecordProperty("cases", shown);
  }

  static test::DemoCopy* demo_;
  static std::vector<EquipmentClass>* classes_;
  static std::string* unitColumns_;
};

test::DemoCopy* UnitClassSweepTest::demo_ = nullptr;
std::vector<EquipmentClass>* UnitClassSweepTest::classes_ = nullptr;
std::string* UnitClassSweepTest::unitColumns_ = nullptr;

TEST_F(UnitClassSweepTest, Step1) { sweepStep(1); }
TEST_F(UnitClassSweepTest, Step2) { sweepStep(2); }
TEST_F(UnitClassSweepTest, Step3) { sweepStep(3); }
TEST_F(UnitClassSweepTest, Step4) { sweepStep(4); }

}  // namespace
}  // namespace bw
