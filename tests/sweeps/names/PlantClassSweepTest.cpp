// A plant's own equipment data run as the demo: every class of the demo's equipment database
// copied under another number (with its drop-down rows, its units and catalog items moved onto
// the copy), and renamed to a name of the plant's own; and a property the engine does not
// read given to every unit and catalog item. Each step that uses a unit of the edited class
// gives the demo's results as built: its batch size, its material balance and its times.
#include <sstream>
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentClassNames.h"
#include "operations/framework/Operation.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/FixedLocalTime.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

constexpr long kSteps[] = {1, 2, 3, 4};

// What a step's run gives, as a user compares it.
struct Outcome {
  int result = -1;
  double batchSize = 0.0;
  std::string mat;
  std::string tim;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> notes;  // the messages naming a class of the plant's own
  std::set<long> classes;          // the classes of the units the step used
};

Outcome runStep(const test::DemoCopy& demo, long stepID) {
  const test::FixedLocalTime clock;
  test::MessageCapture messages;
  Outcome outcome;
  EngineEntry entry;
  entry.Initialize(demo.projectDir(), demo.databaseDir());
  outcome.result = entry.simulateBatch(nullptr, stepID);
  Simulation* simulation = entry.getSimulationObject(stepID);
  if (const Step* step = simulation ? dynamic_cast<Step*>(simulation->getStep(0)) : nullptr) {
    outcome.batchSize = step->getBatchSize();
    // A unit's class, and its agitator's and jacket's.
    const auto used = [&](const EquipmentUnit* unit) {
      if (!unit) return;
      outcome.classes.insert(unit->getEquipmentClassId());
      for (int a = 0; a < unit->getAssociatedUnitCount(); ++a)
        outcome.classes.insert(unit->getAssociatedUnit(a)->getEquipmentClassId());
    };
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i) used(step->getEquipmentUnit(i));
    for (int i = 0; i < step->getOperationCount(); ++i)
      if (const Operation* operation = step->getOperation(i))
        for (int u = 0; u < operation->getEquipmentUnitCount(); ++u) used(operation->getEquipmentUnit(u));
  }
  outcome.mat = test::runFileText(demo.stepRunFile("MAT", stepID));
  outcome.tim = test::runFileText(demo.stepRunFile("TIM", stepID));
  for (const std::string& message : messages.messages()) {
    if (message.rfind("Error", 0) == 0) outcome.errors.push_back(message);
    if (message.rfind("Warning", 0) == 0) outcome.warnings.push_back(message);
  }
  // A note stays in the run history: the terminal shows only its count.
  std::istringstream history(test::runFileText(demo.stepRunFile("SEQ", stepID)));
  for (std::string line; std::getline(history, line);)
    if (line.find("is not one the engine gives a role") != std::string::npos) outcome.notes.push_back(line);
  return outcome;
}

// The differences of `edited` from `built`, empty when it gives the same results.
std::string differences(const Outcome& built, const Outcome& edited) {
  std::string found;
  if (edited.result != built.result)
    found += "result " + std::to_string(edited.result) + " for " + std::to_string(built.result) + "; ";
  if (edited.batchSize != built.batchSize)
    found += "batch size " + std::to_string(edited.batchSize) + " for " + std::to_string(built.batchSize) + "; ";
  if (edited.mat != built.mat) found += "the MAT report differs; ";
  if (edited.tim != built.tim) found += "the TIM report differs; ";
  for (const std::string& error : edited.errors) found += error + "; ";
  return found;
}

// The roles no drop-down row gives, asked for by no field that lists only them: a unit of the
// plant's own class is taken there as a unit of its type, told by the note (an inventory
// location becomes a vessel that is occupied, a filter-dryer a plain cake filter).
const std::set<std::string> kRoleTakenAsItsType = {"Inventory Location", "Filter - Dryer"};

struct DemoClass {
  long id = 0;
  std::string name;
};

class PlantClassSweepTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    const test::DemoCopy demo(test::sweepCopyParent());
    built_ = new std::map<long, Outcome>;
    for (long step : kSteps) (*built_)[step] = runStep(demo, step);
    classes_ = new std::vector<DemoClass>;
    for (const auto& row : test::queryRows(demo.databaseDir() + "equipment.db",
                                           "SELECT EquipmentClassID, ClassName FROM EquipmentClass ORDER BY 1"))
      classes_->push_back({std::stol(row[0]), row[1]});
  }
  static void TearDownTestSuite() {
    delete built_;
    delete classes_;
  }

  // The steps whose units, as built, include one of the class.
  static std::vector<long> stepsUsing(long classID) {
    std::vector<long> steps;
    for (const auto& [step, outcome] : *built_)
      if (outcome.classes.count(classID)) steps.push_back(step);
    return steps;
  }

  // Runs the steps that use the class on the copy; every one must give the demo's results.
  // Returns how many ran.
  static int expectBuiltResults(const test::DemoCopy& demo, const DemoClass& edited, const std::string& variant) {
    int ran = 0;
    for (long step : stepsUsing(edited.id)) {
      SCOPED_TRACE(variant + ", step " + std::to_string(step));
      const Outcome outcome = runStep(demo, step);
      EXPECT_EQ(differences(built_->at(step), outcome), "");
      ++ran;
    }
    return ran;
  }

  static std::map<long, Outcome>* built_;
  static std::vector<DemoClass>* classes_;
};

std::map<long, Outcome>* PlantClassSweepTest::built_ = nullptr;
std::vector<DemoClass>* PlantClassSweepTest::classes_ = nullptr;

TEST_F(PlantClassSweepTest, TheDemoAsBuiltRunsCleanAndTellsNoClassOfThePlant) {
  for (const auto& [step, outcome] : *built_) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.errors.empty()) << ::testing::PrintToString(outcome.errors);
    EXPECT_TRUE(outcome.notes.empty()) << ::testing::PrintToString(outcome.notes);
    EXPECT_TRUE(std::isfinite(outcome.batchSize) && outcome.batchSize > 0.0) << outcome.batchSize;
    EXPECT_FALSE(outcome.mat.empty());
    EXPECT_FALSE(outcome.tim.empty());
  }
}

// The class under another number, with its drop-down rows; its units and catalog items on the
// copy and the original gone: a class is known by its name.
TEST_P(PlantClassSweepTest, AClassCopiedUnderAnotherNumberActsAsTheOriginal) {
  ASSERT_LT(static_cast<std::size_t>(GetParam()), classes_->size());
  const DemoClass& original = (*classes_)[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(original.name);
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string from = std::to_string(original.id);
  const std::string to = std::to_string(original.id + 7000);
  test::runSql(demo.databaseDir() + "equipment.db",
               "INSERT INTO EquipmentClass SELECT " + to +
                   ", ClassName, EquipmentType, CapacitySizingBasis, Description, BaseCapacity, BaseCost, BaseYear, "
                   "CostExponent, BaseCapacityUOM, BaseCostUOM FROM EquipmentClass WHERE EquipmentClassID = " +
                   from +
                   ";"
                   "INSERT INTO CustomEquipmentDropDown (EquipClassID, DropDownCategory, Description1, Description2) "
                   "SELECT " +
                   to + ", DropDownCategory, Description1, Description2 FROM CustomEquipmentDropDown WHERE EquipClassID = " +
                   from + ";UPDATE ActualEquipment SET EquipmentClassID = " + to + " WHERE EquipmentClassID = " + from +
                   ";DELETE FROM CustomEquipmentDropDown WHERE EquipClassID = " + from +
                   ";DELETE FROM EquipmentClass WHERE EquipmentClassID = " + from + ";");
  test::runSql(demo.databaseDir() + "catalog.db",
               "UPDATE CatalogEquipment SET EquipmentClassID = " + to + " WHERE EquipmentClassID = " + from + ";");
  const int ran = expectBuiltResults(demo, original, "copied as " + to);
  std::cout << "[ sweep    ] " << original.name << " as class " << to << ": " << ran << " steps run\n";
}

// The class renamed to a name of the plant's own: its units are units of their type. A class
// the engine gives a role loses that role by its new name (an agitator no longer stirs, an
// inventory location is occupied, a condenser condenses no longer), so only the classes with
// no role must give the demo's results; every renamed class runs with its note told once.
TEST_P(PlantClassSweepTest, AClassRenamedToThePlantsOwnRunsAsAUnitOfItsType) {
  ASSERT_LT(static_cast<std::size_t>(GetParam()), classes_->size());
  const DemoClass& original = (*classes_)[static_cast<std::size_t>(GetParam())];
  SCOPED_TRACE(original.name);
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string renamed = original.name + " - Plant " + std::to_string(original.id);
  test::runSql(demo.databaseDir() + "equipment.db", "UPDATE EquipmentClass SET ClassName = '" + renamed +
                                                         "' WHERE EquipmentClassID = " + std::to_string(original.id));
  const bool roleless = classRolesOf(original.name) == class_role::kNone;
  int ran = 0;
  int same = 0;
  for (long step : stepsUsing(original.id)) {
    SCOPED_TRACE("step " + std::to_string(step));
    const Outcome outcome = runStep(demo, step);
    const std::string differs = differences(built_->at(step), outcome);
    if (roleless) {
      EXPECT_EQ(differs, "");
    } else {
      // A class with a role acts in it by its drop-down rows, or the run names the class: a
      // field that asks for the role refuses it, a row its role does not read is warned of.
      bool named = false;
      for (const auto* told : {&outcome.errors, &outcome.warnings})
        for (const std::string& message : *told) named = named || message.find(renamed) != std::string::npos;
      const bool asItsType = kRoleTakenAsItsType.count(original.name) > 0;
      EXPECT_TRUE(differs.empty() || named || asItsType) << differs;
      std::cout << "[ sweep    ] " << original.name << " renamed, step " << step << ": "
                << (differs.empty() ? "the demo's results" : named ? "named" : "runs as a unit of its type") << "\n";
    }
    EXPECT_TRUE(std::isfinite(outcome.batchSize)) << outcome.batchSize;
    ASSERT_EQ(outcome.notes.size(), 1u) << ::testing::PrintToString(outcome.notes);
    EXPECT_NE(outcome.notes.front().find("\"" + renamed + "\""), std::string::npos) << outcome.notes.front();
    ++ran;
    same += differs.empty() ? 1 : 0;
  }
  if (ran == 0) {
    // A class no step uses is not judged.
    const test::DataCheck check = test::checkDemoData(demo, 1);
    EXPECT_EQ(check.lineNaming({renamed}), "") << check.shown();
  }
  std::cout << "[ sweep    ] " << original.name << " renamed (" << (roleless ? "no role" : "a role")
            << "): " << ran << " steps run, " << same << " with the demo's results\n";
}

INSTANTIATE_TEST_SUITE_P(EachDemoClass, PlantClassSweepTest, ::testing::Range(0, 28));

TEST_F(PlantClassSweepTest, TheSweepCoversEveryClassOfTheDemo) {
  EXPECT_EQ(classes_->size(), 28u) << "the instantiation's range is the demo's classes";
}

// A property the engine does not read, on every unit and every catalog item, numeric and
// text: nothing refuses it and every step gives the demo's results.
TEST_F(PlantClassSweepTest, APropertyTheEngineDoesNotReadIsKeptUnread) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const long units = test::queryLong(demo.databaseDir() + "equipment.db", "SELECT COUNT(*) FROM ActualEquipment");
  const long items = test::queryLong(demo.databaseDir() + "catalog.db", "SELECT COUNT(*) FROM CatalogEquipment");
  test::runSql(demo.databaseDir() + "equipment.db",
               "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
               "DoubleValue, TextValue) SELECT ActualEquipmentID, 9001, 'Empty Weight', 'kg', 1200, NULL FROM "
               "ActualEquipment;"
               "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
               "DoubleValue, TextValue) SELECT ActualEquipmentID, 9002, 'Asset Number', NULL, NULL, 'A-17' FROM "
               "ActualEquipment;");
  test::runSql(demo.databaseDir() + "catalog.db",
               "INSERT INTO CatalogEquipmentProperty (CatalogEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, "
               "DoubleValue, TextValue) SELECT CatalogEquipmentID, 9001, 'Lead Time', NULL, 6, NULL FROM "
               "CatalogEquipment;");
  for (long step : kSteps) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(differences(built_->at(step), runStep(demo, step)), "");
  }
  const test::DataCheck plan = test::checkDemoPlanData(demo, 1);
  EXPECT_EQ(plan.lineNaming({"Empty Weight"}) + plan.lineNaming({"Lead Time"}) + plan.lineNaming({"Asset Number"}), "")
      << plan.shown();
  std::cout << "[ sweep    ] a property no reader reads on " << units << " units and " << items
            << " catalog items: 4 steps run\n";
}

// A blend runs in any mixing vessel: the stirred tank HT-700, and the blender moved onto a
// class named "Mixer", which then gives the demo's results.
TEST_F(PlantClassSweepTest, ABlendRunsInAnyMixingVessel) {
  {
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.stepPath(2), "UPDATE TblFieldData SET LongValue = 3700 WHERE GroupID = 22011 AND FieldTypeID = 100094");
    const test::DataCheck check = test::checkDemoData(demo, 2);
    EXPECT_EQ(check.result, 2) << check.shown();
    EXPECT_EQ(check.errors(), std::vector<std::string>{}) << check.shown();
  }
  const test::DemoCopy demo(test::sweepCopyParent());
  test::runSql(demo.databaseDir() + "equipment.db",
               "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES "
               "(960, 'Mixer', 'Batch', 'Volume'); UPDATE ActualEquipment SET EquipmentClassID = 960 WHERE VNTag = 'BL-630'");
  const Outcome outcome = runStep(demo, 2);
  EXPECT_EQ(differences(built_->at(2), outcome), "");
  EXPECT_EQ(outcome.notes, std::vector<std::string>{}) << "Mixer is a class the engine names";
}

// A continuous operation fed from a pool: the pool expands to its unit, as for any operation,
// and the step gives the demo's results.
TEST_F(PlantClassSweepTest, AContinuousOperationTakesAPoolAsItsSource) {
  const test::DemoCopy demo(test::sweepCopyParent());
  test::runSql(demo.databaseDir() + "equipment.db",
               "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, "
               "Description, VNTag, Pool) SELECT 4490, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, "
               "'Feed pool', 'FEED POOL', 1 FROM ActualEquipment WHERE ActualEquipmentID = 4410;"
               "INSERT INTO EquipmentPool (EquipmentPoolID, EquipmentID) VALUES (4490, 4410);");
  test::runSql(demo.stepPath(4), "UPDATE TblFieldData SET LongValue = 4490 WHERE GroupID = 42011 AND FieldTypeID = 100019");
  ASSERT_EQ(test::queryLong(demo.stepPath(4), "SELECT COUNT(*) FROM TblFieldData WHERE LongValue = 4490"), 1);
  EXPECT_EQ(differences(built_->at(4), runStep(demo, 4)), "");
}

// A class of the plant's own made an emission-control device by its drop-down row: the
// scrubber's class named "Thermal Oxidizer" runs, told once as a note.
TEST_F(PlantClassSweepTest, AThermalOxidizerIsAnEmissionControlDeviceByItsDropDownRow) {
  const test::DemoCopy demo(test::sweepCopyParent());
  test::runSql(demo.databaseDir() + "equipment.db",
               "UPDATE EquipmentClass SET ClassName = 'Thermal Oxidizer' WHERE ClassName = 'Scrubber'");
  ASSERT_EQ(test::queryLong(demo.databaseDir() + "equipment.db",
                            "SELECT COUNT(*) FROM CustomEquipmentDropDown d JOIN EquipmentClass c ON "
                            "c.EquipmentClassID = d.EquipClassID WHERE c.ClassName = 'Thermal Oxidizer'"),
            1);
  const Outcome outcome = runStep(demo, 1);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.errors, std::vector<std::string>{});
  EXPECT_TRUE(std::isfinite(outcome.batchSize) && outcome.batchSize > 0.0) << outcome.batchSize;
  ASSERT_EQ(outcome.notes.size(), 1u) << ::testing::PrintToString(outcome.notes);
  EXPECT_NE(outcome.notes.front().find("\"Thermal Oxidizer\" of SC-100"), std::string::npos) << outcome.notes.front();
}

// Every class name the runs read, changed in one run per step and kind of change: in another
// case each step gives the demo's results; with a blank after it, NULL or '' it is no class of
// the plant's own, and each step's run names every class it uses, with the name it nearly is.
TEST_F(PlantClassSweepTest, EveryClassNameIsKnownWholeInAnyCase) {
  const struct {
    const char* kind;
    const char* set;  // the new ClassName, of the old
  } changes[] = {{"another case", "lower(ClassName)"},
                 {"another case", "upper(ClassName)"},
                 {"a blank after it", "ClassName || ' '"},
                 {"blanks before it", "'  ' || ClassName"},
                 {"NULL", "NULL"},
                 {"''", "''"}};
  int runs = 0, named = 0;
  for (const auto& change : changes) {
    SCOPED_TRACE(change.kind + std::string(": ") + change.set);
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.databaseDir() + "equipment.db",
                 std::string("UPDATE EquipmentClass SET ClassName = ") + change.set + ";");
    const bool sameName = std::string(change.kind) == "another case";
    for (long step : kSteps) {
      SCOPED_TRACE("step " + std::to_string(step));
      const Outcome outcome = runStep(demo, step);
      ++runs;
      if (sameName) {
        EXPECT_EQ(differences(built_->at(step), outcome), "");
        EXPECT_EQ(outcome.notes, std::vector<std::string>{});
        continue;
      }
      for (long classID : built_->at(step).classes) {
        const DemoClass* original = nullptr;
        for (const DemoClass& known : *classes_)
          if (known.id == classID) original = &known;
        ASSERT_NE(original, nullptr) << classID;
        const std::string id = "class " + std::to_string(classID);
        const std::string kind = change.kind;
        const std::string expected =
            kind == "NULL" || kind == "''"
                ? id + " has no name"
                : id + " is named \"" + (kind == "a blank after it" ? original->name + " " : "  " + original->name) +
                      "\", which is \"" + original->name + "\" with blanks around it";
        bool found = false;
        for (const std::string& error : outcome.errors) found = found || error.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << expected << "\n" << ::testing::PrintToString(outcome.errors);
        named += found ? 1 : 0;
      }
    }
  }
  std::cout << "[ sweep    ] class names in another case, with blanks, NULL and '': " << runs << " step runs, "
            << named << " classes named\n";
}

// Sound data of a family run: a charge into a mixer, a mill in a pulverizer, a screen in a
// classifier, a polish through an in-line filter or a plain filter, each unit moved onto a class
// of that name otherwise as its own, gives the demo's results.
TEST_F(PlantClassSweepTest, AnOperationRunsInEveryClassOfItsFamily) {
  const struct {
    const char* tag;
    const char* className;
    long step;
  } cases[] = {{"BN-600", "Mixer", 2},      {"T-675", "Mixer", 2},          {"ML-610", "Pulverizer", 2},
               {"SN-620", "Classifier", 2}, {"DF-760", "Filter - Inline", 3}, {"DF-760", "Filter", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " as a " + c.className);
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.databaseDir() + "equipment.db",
                 "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) "
                 "SELECT 961, '" + std::string(c.className) +
                     "', c.EquipmentType, c.CapacitySizingBasis FROM EquipmentClass AS c JOIN ActualEquipment AS a "
                     "ON a.EquipmentClassID = c.EquipmentClassID WHERE a.VNTag = '" + c.tag +
                     "'; UPDATE ActualEquipment SET EquipmentClassID = 961 WHERE VNTag = '" + c.tag + "';");
    ASSERT_EQ(test::queryLong(demo.databaseDir() + "equipment.db",
                              "SELECT COUNT(*) FROM ActualEquipment WHERE EquipmentClassID = 961"),
              1);
    const Outcome outcome = runStep(demo, c.step);
    EXPECT_EQ(differences(built_->at(c.step), outcome), "");
    EXPECT_EQ(outcome.notes, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace bw
