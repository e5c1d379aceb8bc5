// Names the engine keys on, edited in a copy of the demo as the file format allows: a unit of
// measure it does not know, a unit type or a regulatory category outside its domain, a unit of no device class named as an emission-control device. Each is an error of the run (exit 3)
// naming the field or the row and the name, never a default taken, a unit taken as another or
// a row passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

struct Edit {
  const char* name;
  const char* file;  // a step's in the project, the others beside it
  std::string sql;
  std::string told;  // what standard error says of it
};

// `untold`: texts standard error must not hold (a name taken as its readers compare it).
void expectEachTold(long step, const std::vector<Edit>& edits, const std::vector<std::string>& untold = {}) {
  test::DemoCopy demo;
  for (const Edit& edit : edits)
    test::runSql((std::string(edit.file).rfind("step_", 0) == 0 || std::string(edit.file) == "project.db"
                      ? demo.projectDir()
                      : demo.databaseDir()) +
                     edit.file,
                 edit.sql);
  const test::HostRun run = test::simulateDemo(demo, step);
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    EXPECT_NE(run.err.find(edit.told), std::string::npos) << run.err;
  }
  for (const std::string& text : untold) EXPECT_EQ(run.err.find(text), std::string::npos) << run.err;
}

const std::string kStepInvalid = "; the step's data are invalid and its results are not valid.";
const std::string kOperationInvalid = "; the operation's data are invalid and it is not simulated.";

TEST(DemoNameDomainsTest, AnAmountInAUnitTheEngineDoesNotKnowAndAMaterialWithoutItsWeightAreNamedErrors) {
  expectEachTold(
      4, {{"the feed's 500 kg toluene in furlong", "step_4.db", "UPDATE TblFieldData SET UOM = 'furlong' WHERE GroupID = 41012 AND FieldTypeID = 100004",
           "Error: Operation 1.1. Charge feed: amount (field 100004) of group 41012 holds 500 furlong, whose unit \"furlong\" is no "
           "unit the engine knows, where the field holds an amount; accepted: liter, gal, cc, Cubic ft, Cubic m, Imp "
           "gal, US gal, ml, lb, kg, g, mg, metric tonne, gmole, lbmole, kmole, percent, bed volume, Vessel-Volume, % "
           "max" +
               kOperationInvalid},
          // A number the library does not read is the plant's own: toluene is left without its weight.
          {"toluene's molecular weight under a number of the plant's own", "materials.db",
           "UPDATE ActualMaterialProperty SET MaterialPropertyID = 987654 WHERE MaterialID = 11530 AND "
           "MaterialPropertyID = 1",
           "Error: Step Solvent recovery: ActualMaterialProperty.DoubleValue of MaterialID 11530, MaterialPropertyID 1 "
           "in the materials database (the molecular weight of Toluene) holds no row, which no amount of the material "
           "can be weighed or counted without" +
               kStepInvalid}});
}

// The refusal lists the flow units the field takes.
TEST(DemoNameDomainsTest, AFlowInAUnitTheEngineDoesNotKnowIsAnErrorNotTheDefaultFlow) {
  const std::string flows =
      "; accepted: Cubic m/s, Cubic ft/s, Cubic m/h, liter/h, liter/s, gal/s, gal/min, gal/h, liter/min, Cubic "
      "ft/min, Cubic m/min, Cubic ft/h, gal/week, liter/week, kg/h, kg/s, lb/h, lb/s, kg/min, lb/min, kg/week, "
      "lb/week, g/h, g/min, g/s, SCMH, gmole/s, lbmole/s, kmole/s, gmole/h, kmole/h, acfm, scfm";
  expectEachTold(3, {{"the harvest's flow in furlong", "step_3.db",
                      "UPDATE TblFieldData SET UOM = 'furlong' WHERE GroupID = 31022 AND FieldTypeID = 100018",
                      "Error: Operation 1.2. Harvest: flow rate (field 100018) of group 31022 holds 2000 furlong, whose unit \"furlong\" "
                      "is no unit the engine knows, where the field holds a flow" + flows +
                          kOperationInvalid},
                     {"the harvest's flow in kg", "step_3.db", "UPDATE TblFieldData SET UOM = 'kg' WHERE GroupID = 31026 AND FieldTypeID = 100018",
                      "Error: Operation 1.2. Harvest: flow rate (field 100018) of group 31026 holds 600 kg, whose unit \"kg\" measures a "
                      "mass, where the field holds a flow" + flows +
                          kOperationInvalid}});
}

TEST(DemoNameDomainsTest, AUnitTypeACategoryAndADeviceOutsideTheirDomainsAreNamedErrors) {
  expectEachTold(
      1, {{"a unit type of no name the engine asks for", "project.db",
           "UPDATE TblUOMSetDetail SET UOMType = 'Bogus' WHERE UOMSetID = 1 AND UOMType = 'Temperature'",
           "TblUOMSetDetail.UOMType of the row UOMSetDetailID 2 in the project database holds \"Bogus\", which is "
           "not one of the unit types the engine knows"},
          {"the path's scrubber replaced by V-100's agitator", "project.db",
           "UPDATE ECPEquipmentSequence SET EquipmentID = 1101 WHERE EmissionControlPathID = 1 AND SequenceNumber = 2",
           "Error: Step Amidation: ECPEquipmentSequence.EquipmentID of the row EmissionControlPathID 1, SequenceNumber "
           "2 holds 1101, the batch unit V-100 AGIT, an Agitator - Anchor, a class with no emission-control drop-down "
           "row (FlashEmissionControlList or VaporEmissionControlList), so no emission-control device" +
               kStepInvalid},
          {"the plant's default efficiency of a category spelt as no material carries it", "project.db",
           "UPDATE [PREFER-ComponentCategory] SET ComponentCategory = 'Hap'",
           "[PREFER-ComponentCategory].ComponentCategory of row 1 in the project database holds \"Hap\", which no "
           "material of the materials database carries as a regulatory category (compared exactly)"},
          {"a scrubber's efficiency of a category no material carries", "project.db",
           "INSERT INTO TblECDCategoryEfficiency (EquipmentID, CategoryName, ControlEfficiency) VALUES "
           "(1601, 'hap', 90), (1601, 'Haps', 90)",
           "TblECDCategoryEfficiency.CategoryName of row 2 in the project database holds \"Haps\", which no material "
           "of the materials database carries as a regulatory category;"},
          {"a library unit of another quantity", "equipment.db",
           "UPDATE ActualEquipment SET TemperatureUOM = 'kg' WHERE ActualEquipmentID = 1100",
           "Error: Step Amidation: ActualEquipment.TemperatureUOM of the row ActualEquipmentID 1100 in the equipment "
           "database holds \"kg\", which measures a mass, where MaximumDesignTemperature holds a temperature; "
           "accepted: C, F, K, R" +
               kStepInvalid}},
      // A device's efficiency matches its category ignoring case.
      {"holds \"hap\""});
}

}  // namespace
}  // namespace bw
