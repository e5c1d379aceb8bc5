// Values no plant can have, typed into the demo's step database: every one is an error the
// run counts and names on standard error, and none of them leaves a number that is not
// finite, or a negative amount, in the results database.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunOutputCheck.h"

namespace bw {
namespace {

using test::HostRun;
using test::impossibleResults;
using test::simulateDemo;

// N of the host's closing "simulated with N error(s)"; -1 when it does not say so.
int simulatedErrors(const std::string& out) {
  std::smatch match;
  if (!std::regex_search(out, match, std::regex("simulated with (\\d+) errors?"))) return -1;
  return std::stoi(match[1]);
}

// The run summary's error count; -1 when the summary was not shown.
int errorCount(const std::string& err) {
  std::smatch match;
  if (!std::regex_search(err, match, std::regex("Errors\\t: (\\d+)"))) return -1;
  return std::stoi(match[1]);
}

struct EngineRun {
  int code;
  std::int64_t errors;   // the step's error count
  std::string messages;  // what the host prints on standard error, one a line
};

// Step 1 of the copy through the engine, as the host runs it, with the message sink captured.
EngineRun simulateThroughEngine(const test::DemoCopy& demo) {
  test::MessageCapture shown;
  EngineEntry entry;
  entry.Initialize(demo.projectDir(), demo.databaseDir());
  const int code = entry.simulateBatch(nullptr, 1);
  Simulation* simulation = entry.getSimulationObject(1);
  auto* step = simulation ? dynamic_cast<Step*>(simulation->getStep(0)) : nullptr;
  std::string messages;
  for (const std::string& text : shown.messages()) messages += text + "\n";
  test::expectNoUncountedFaultsOfRun(shown.messages(), demo.projectDir(), code != 0);
  return {code, step ? step->getErrorCount() : -1, messages};
}

// One bad value: the SQL that puts it into the demo's step database and what standard error
// must name.
struct BadValue {
  const char* name;
  const char* sql;
  const char* named;
};

TEST(DemoBadValuesTest, EachImpossibleValueIsACountedAndNamedError) {
  const BadValue cases[] = {
      {"a negative charge", "UPDATE TblFieldData SET DoubleValue = -800 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a charge of 0 kg", "UPDATE TblFieldData SET DoubleValue = 0 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of charge 1"},
      {"a charge that is text", "UPDATE TblFieldData SET DoubleValue = 'abc' WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a charge that is not a number",
       "UPDATE TblFieldData SET DoubleValue = 'NaN' WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"an infinite charge", "UPDATE TblFieldData SET DoubleValue = 9e999 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a charge of 1e300 kg",
       "UPDATE TblFieldData SET DoubleValue = 1e300 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a reaction time of 1e300 h",
       "UPDATE TblFieldData SET DoubleValue = 1e300 WHERE GroupID = 1024 AND FieldTypeID = 100068",
       "100068 of group 1024"},
      {"heating to 0 K", "UPDATE TblFieldData SET DoubleValue = 0 WHERE GroupID = 1101 AND FieldTypeID = 100065",
       "100065 of group 1101"},
      {"heating to 1e6 K", "UPDATE TblFieldData SET DoubleValue = 1e6 WHERE GroupID = 1101 AND FieldTypeID = 100065",
       "100065 of group 1101"},
      {"evacuating to 0 Pa", "UPDATE TblFieldData SET DoubleValue = 0 WHERE GroupID = 1051 AND FieldTypeID = 100051",
       "100051 of group 1051"},
      {"a split of -20 percent",
       "UPDATE TblFieldData SET DoubleValue = -20 WHERE GroupID = 2012 AND FieldTypeID = 100004",
       "100004 of group 2012"},
      {"a material not in the materials database",
       "UPDATE TblFieldData SET LongValue = 99999 WHERE GroupID = 1012 AND FieldTypeID = 100041",
       "material (field 100041) of group 1012 holds 99999, which names no material"},
      {"a reaction set that does not exist",
       "UPDATE TblFieldData SET LongValue = 999 WHERE GroupID = 1024 AND FieldTypeID = 100057",
       "reaction set (field 100057) of group 1024 holds 999, which names no reaction set"},
      {"a unit that does not exist",
       "UPDATE TblFieldData SET LongValue = 9999 WHERE GroupID = 1101 AND FieldTypeID = 100094",
       "equipment (field 100094) of group 1101 holds 9999, which names no unit"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(), c.sql);
    const HostRun run = simulateDemo(demo);
    EXPECT_TRUE(run.err.find(c.named) != std::string::npos ||
                test::fieldsByNumber(run.err).find(c.named) != std::string::npos)
        << run.err;
    // A run that goes through counts the error and says so; one that cannot has failed.
    ASSERT_TRUE(run.code == host::kExitErrors || run.code == host::kExitFailed) << run.code << "\n" << run.out;
    if (run.code != host::kExitErrors) continue;  // no results kept
    EXPECT_GT(simulatedErrors(run.out), 0) << run.out;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB"))) ADD_FAILURE() << value;
  }
}

// The key stream of the step's results, when it is one that ends in WASTE.
std::string keyStreamIntoWaste(const std::string& results) {
  return test::queryText(results,
                         "SELECT t.VNLabel FROM StepSummary s JOIN StreamSummary t ON t.StreamID = s.KeyStreamID "
                         "JOIN EquipmentSummary e ON e.EquipmentID = t.ToEquipmentID WHERE e.VNTag = 'WASTE' LIMIT 1");
}

// A value the field's meaning or its quantity's range refuses, in the step database of one of
// the demo's steps, and what standard error must then say: the field and value, and that the
// operation is not simulated (no value is taken for another). A field the demo leaves out is
// added first.
struct FieldClassCase {
  const char* name;
  const char* value;
  const char* row;  // which rows of TblFieldData take the value
  const char* named;
  const char* added = "";  // SQL that adds the row
};

struct StepCases {
  long stepID;
  std::vector<FieldClassCase> cases;
};

// Each step runs once with all of its cases: every one is named, each is counted.
TEST(DemoBadValuesTest, EachFieldClassRefusesWhatItsMeaningDoesNotAdmit) {
  const StepCases steps[] = {
      {1,
       {{"a reflux ratio of -1", "-1", "GroupID = 1121 AND FieldTypeID = 100062",
         "reflux ratio (field 100062) of group 1121 holds -1,"},
        {"-3 purges", "-3", "GroupID = 1141 AND FieldTypeID = 100045", "number of operators (field 100045) of group 1141 holds -3,"},
        {"-1 washes", "-1", "GroupID = 4031 AND FieldTypeID = 100045", "number of operators (field 100045) of group 4031 holds -1,"},
        {"a negative medium resistance", "-1e10", "GroupID = 4021 AND FieldTypeID = 100170",
         "medium resistance (field 100170) of group 4021 holds -1e+10 1/m,"},
        {"a cake resistance of 0", "0", "GroupID = 4024 AND FieldTypeID = 100008",
         "specific cake resistance (field 100008) of group 4024 holds 0 m/kg,"},
        {"-0.1 vessel volumes of a clean", "-0.1", "GroupID = 1152 AND FieldTypeID = 100004",
         "amount (field 100004) of group 1152 holds -0.1 Vessel-Volume,"},
        {"a percentage of 120", "120", "GroupID = 1132 AND FieldTypeID = 100047",
         "percentage (field 100047) of group 1132 holds 120,"},
        {"an area for drying below 0", "-2", "GroupID = 4041 AND FieldTypeID = 100232",
         "area for drying (field 100232) of group 4041 holds -2 Square m,",
         "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) "
         "VALUES (4041, 1, 100232, 1, 'Square m');"},
        {"a fermentation yield below 0", "-0.018536", "GroupID = 3012 AND FieldTypeID = 100082 AND SubGroupIndex = 3",
         "yield mass fraction (field 100082) of group 3012 holds -0.018536,"},
        {"a layer's component percent below 0", "-100", "GroupID = 1042 AND FieldTypeID = 100235",
         "component share (field 100235) of group 1042 holds -100,"}}},
      {2,
       {{"-1 drying stages", "-1", "GroupID = 23021 AND FieldTypeID = 100213",
         "number of stages (field 100213) of group 23021 holds -1,"},
        {"no drying air", "0", "GroupID = 23022 AND FieldTypeID = 100349",
         "inlet air flow (field 100349) of group 23022 holds 0 Cubic m/s,"},
        {"a press speed of -60", "-60", "GroupID = 24011 AND FieldTypeID = 100244",
         "speed (field 100244) of group 24011 holds -60 Rev/min,"},
        {"a tablet mass of 0", "0", "GroupID = 24011 AND FieldTypeID = 100242",
         "tablet weight (field 100242) of group 24011 holds 0 kg,"},
        {"size classes overlapping", "300", "GroupID = 21024 AND FieldTypeID = 100239 AND SubGroupIndex = 1",
         "lower particle size (field 100238) of group 21024 holds class 2 from"},
        {"a heat-loss reference area of 0", "0", "GroupID = 23023 AND FieldTypeID = 100190",
         "heat-loss reference area (field 100190) of group 23023 holds 0 Square m,",
         "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) "
         "VALUES (23023, 2302, 200085, NULL, 1);"
         "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) "
         "VALUES (23023, 1, 100184, 100, 'J/s'), (23023, 1, 100190, 2, 'Square m');"}}},
      {2,
       {{"no drying stage", "0", "GroupID = 23021 AND FieldTypeID = 100213",
         "number of stages (field 100213) of group 23021 holds 0,"},
        {"no coating stage", "0", "GroupID = 25031 AND FieldTypeID = 100213",
         "number of stages (field 100213) of group 25031 holds 0,"}}},
      {3,
       {{"a concentration factor of -20", "-20", "GroupID = 32515 AND FieldTypeID = 100156",
         "concentration factor (field 100156) of group 32515 holds -20,"},
        {"0 kg of resin", "0", "GroupID = 34012 AND FieldTypeID = 100004",
         "amount (field 100004) of group 34012 holds 0 kg,"},
        {"a loading rate of -2", "-2", "GroupID = 34032 AND FieldTypeID = 100183",
         "column loading rate (field 100183) of group 34032 holds -2 Bed Volume/h,"},
        {"-5 bed volumes", "-5", "GroupID = 34022 AND FieldTypeID = 100271",
         "amount in bed volumes (field 100271) of group 34022 holds -5,"},
        {"a void fraction of -0.36", "-0.36", "GroupID = 34011 AND FieldTypeID = 100344",
         "void fraction (field 100344) of group 34011 holds -0.36,"},
        {"-2 passes", "-2", "GroupID = 32021 AND FieldTypeID = 100150", "number of passes (field 100150) of group 32021 holds -2,"},
        {"a permeate flux of 0", "0", "GroupID = 33011 AND FieldTypeID = 100155",
         "permeate flux (field 100155) of group 33011 holds 0 liter/sqm-h,"}}},
      {4,
       {{"a reflux ratio of -1", "-1", "GroupID = 42041 AND FieldTypeID = 100062",
         "reflux ratio (field 100062) of group 42041 holds -1,"}}},
      // Beyond what any plant reaches, and fields that refuse 0 given a value too small to
      // compute with.
      {1,
       {{"evacuating to 1e-300 Pa", "1e-300", "GroupID = 1051 AND FieldTypeID = 100051",
         "1.1. Evacuate: pressure (field 100051) of group 1051 holds 1e-300 Pa, a pressure nearer 0 than 0.1 Pa, too small to "
         "compute with;"},
        {"pressurizing to 1e300 Pa", "1e300", "GroupID = 1061 AND FieldTypeID = 100051",
         "1.2. Pressurize: pressure (field 100051) of group 1061 holds 1e+300 Pa, a pressure above 1e9 Pa;"},
        {"a heat of reaction of 1e28 J/kg", "1e28", "GroupID = 3011 AND FieldTypeID = 100025",
         "3.2. Ferment: heat of reaction (field 100025) of group 3011 holds 1e+28 J/kg, an energy per mass of magnitude above 1e9 J/kg;"},
        {"purging at 1e300 Pa", "1e300", "GroupID = 1141 AND FieldTypeID = 100027",
         "pressure limits (field 100027) of group 1141 holds 1e+300 Pa,"},
        {"distilling for 1e-300 h", "1e-300", "GroupID = 1121 AND FieldTypeID = 100068",
         "time (field 100068) of group 1121 holds 1e-300 h, a time nearer 0 than 0.01 s,"},
        {"drying for 1e-300 h", "1e-300", "GroupID = 4041 AND FieldTypeID = 100068",
         "time (field 100068) of group 4041 holds 1e-300 h,"},
        {"filtering at 1e-300 Pa", "1e-300", "GroupID = 4021 AND FieldTypeID = 100052",
         "pressure (field 100052) of group 4021 holds 1e-300 Pa,"},
        {"a medium resistance of 1e-300", "1e-300", "GroupID = 4021 AND FieldTypeID = 100170",
         "medium resistance (field 100170) of group 4021 holds 1e-300 1/m, a resistance nearer 0 than 1 1/m,"},
        {"a yield share of 1e300", "1e300", "GroupID = 3012 AND FieldTypeID = 100082 AND SubGroupIndex = 4",
         "yield mass fraction (field 100082) of group 3012 holds 1e+300, a share above 1e6;"}}},
      {2,
       {{"a press speed of 1e-300", "1e-300", "GroupID = 24011 AND FieldTypeID = 100244",
         "speed (field 100244) of group 24011 holds 1e-300 Rev/min, a speed nearer 0 than 1e-6 rad/s,"},
        {"a tablet of 1e-300 kg", "1e-300", "GroupID = 24011 AND FieldTypeID = 100242",
         "tablet weight (field 100242) of group 24011 holds 1e-300 kg, an amount nearer 0 than 1e-9 kg,"},
        {"a spray rate of 1e-300", "1e-300", "GroupID = 25033 AND FieldTypeID = 100040",
         "spray rate (field 100040) of group 25033 holds 1e-300 kg/s, a flow nearer 0 than 1e-12 kg/s,"},
        {"an air flow of 1e300", "1e300", "GroupID = 23022 AND FieldTypeID = 100349",
         "inlet air flow (field 100349) of group 23022 holds 1e+300 Cubic m/s, a flow above 1e6 m3/s;"},
        {"an impeller speed of 1e300", "1e300", "GroupID = 22022 AND FieldTypeID = 100318",
         "impeller speed (field 100318) of group 22022 holds 1e+300 Rev/min,"}}},
      {3,
       {{"a feed of 1e-300 kg/h", "1e-300", "GroupID = 31022 AND FieldTypeID = 100018",
         "flow rate (field 100018) of group 31022 holds 1e-300 kg/h,"},
        {"a loading rate of 1e-300", "1e-300", "GroupID = 34032 AND FieldTypeID = 100183",
         "column loading rate (field 100183) of group 34032 holds 1e-300 Bed Volume/h, a rate nearer 0 than 1e-9 bed volumes/s,"},
        {"a void fraction of 1e-300", "1e-300", "GroupID = 34011 AND FieldTypeID = 100344",
         "void fraction (field 100344) of group 34011 holds 1e-300, a fraction"},
        {"a permeate flux of 1e-300", "1e-300", "GroupID = 33011 AND FieldTypeID = 100155",
         "permeate flux (field 100155) of group 33011 holds 1e-300 liter/sqm-h,"},
        {"1e300 bed volumes", "1e300", "GroupID = 34022 AND FieldTypeID = 100271",
         "amount in bed volumes (field 100271) of group 34022 holds 1e+300,"},
        {"1e300 passes", "1e300", "GroupID = 32021 AND FieldTypeID = 100150",
         "number of passes (field 100150) of group 32021 holds 1e+300, a count"}}},
      {4,
       {{"a feed rate of 1e-300", "1e-300", "GroupID = 42011 AND FieldTypeID = 100018",
         "flow rate (field 100018) of group 42011 holds 1e-300 kg/h,"},
        {"a reflux ratio of 1e300", "1e300", "GroupID = 42041 AND FieldTypeID = 100062",
         "reflux ratio (field 100062) of group 42041 holds 1e+300, a ratio above 1e6;"}}},
  };
  for (const StepCases& step : steps) {
    SCOPED_TRACE("step " + std::to_string(step.stepID));
    test::DemoCopy demo;
    std::string sql;
    for (const FieldClassCase& c : step.cases)
      sql += std::string(c.added) + "UPDATE TblFieldData SET DoubleValue = " + c.value + " WHERE " + c.row + ";";
    test::runSql(demo.stepPath(step.stepID), sql);
    const HostRun run = simulateDemo(demo, step.stepID);
    for (const FieldClassCase& c : step.cases) {
      SCOPED_TRACE(c.name);
      const std::size_t at = run.err.find(c.named);
      ASSERT_NE(at, std::string::npos) << run.err;
      const std::size_t end = run.err.find('\n', at);
      const std::string line = run.err.substr(at, end - at);
      EXPECT_NE(line.find("it is not simulated"), std::string::npos) << line;
    }
    // The field is named, not a balance or a result that its value broke.
    EXPECT_EQ(run.err.find("does not conserve mass"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("does not close"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("of magnitude 1e30 or more"), std::string::npos) << run.err;
    ASSERT_TRUE(run.code == host::kExitErrors || run.code == host::kExitFailed) << run.code << "\n" << run.out;
    if (run.code != host::kExitErrors) continue;
    EXPECT_GE(simulatedErrors(run.out), static_cast<int>(step.cases.size())) << run.out;
    const std::string results = demo.stepRunFile("MDB", step.stepID);
    EXPECT_EQ(keyStreamIntoWaste(results), "") << "a waste stream taken as the product";
    for (const std::string& value : impossibleResults(results)) ADD_FAILURE() << value;
  }
}

// Results of a size no process reaches, from data no parameter field bounds, are refused as
// values that are not finite are: each named by its table or report and field, and counted.
// A heat of reaction of 1e300 J/mol in the demo's reaction data, on the 0.99 kmol of aniline
// V-100 acetylates, is a duty of 9.9e302 J; taken in, its utility's mass and duty are of that
// size, and given out, it is the reaction's reported heat alone.
TEST(DemoBadValuesTest, ResultsOfMagnitude1e30OrMoreAreCountedAndNotStored) {
  const struct {
    const char* name;
    const char* heatOfReaction;  // J/mol
    std::vector<std::string> named;
  } cases[] = {
      {"an endothermic heat of reaction of 1e300 J/mol", "1e300",
       {"Results table UtilitySummary, field HeatDuty: 9.89718e+302 is of magnitude 1e30 or more and is not stored.",
        "Report UTL, field Heat Duty: 9.89718e+302 is of magnitude 1e30 or more and is not printed.",
        "Results table UtilitySummary, field Mass: "}},
      {"an exothermic one", "-1e300",
       {"Results table OperationDetails, field Value: -9.89718e+302 is of magnitude 1e30 or more"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.databaseDir() + "materials.db",
                 std::string("UPDATE ReactionTable SET HeatOfReaction = ") + c.heatOfReaction + " WHERE ReactionID = 1");
    const HostRun run = simulateDemo(demo);
    ASSERT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    for (const std::string& named : c.named) EXPECT_NE(run.err.find(named), std::string::npos) << named << "\n" << run.err;
    EXPECT_GE(simulatedErrors(run.out), static_cast<int>(c.named.size())) << run.out;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB"))) ADD_FAILURE() << value;
  }
}

// A unit whose size no unit can have keeps every operation that takes it from simulating: each
// is an error naming the unit, the value and its property, beside the equipment database's
// own error naming the row, and no other error follows (nothing is moved into or through it,
// so no material is lost).
TEST(DemoBadValuesTest, AUnitOfNoSizeIsAnErrorOfEveryOperationOnIt) {
  const struct {
    const char* name;
    long stepID;
    const char* sql;
    const char* named;
    const char* row;  // the equipment database's error
  } cases[] = {
      {"FD-300 with no filter area", 1,
       "UPDATE ActualEquipmentProperty SET DoubleValue = 0 WHERE ActualEquipmentID = 1300 AND "
       "PropertyName = 'Surface Area'",
       ": equipment FD-300 holds 0 Square m as its \"Surface Area\", which no unit can have;",
       "in the equipment database (the Surface Area) holds 0 Square m, which is not above 0 m2"},
      {"CF-420 of no capacity", 4,
       "UPDATE ActualEquipmentProperty SET DoubleValue = 0 WHERE ActualEquipmentID = 4420 AND PropertyName = 'Capacity'",
       ": equipment CF-420 holds 0 Cubic m/h as its \"Capacity\", which no unit can have;",
       "in the equipment database (the Capacity) holds 0 Cubic m/h, which is not above 0 m3 or m3/s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.databaseDir() + "equipment.db", c.sql);
    const HostRun run = simulateDemo(demo, c.stepID);
    ASSERT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    int named = 0;
    for (std::size_t at = run.err.find(c.named); at != std::string::npos; at = run.err.find(c.named, at + 1)) ++named;
    EXPECT_GT(named, 0) << run.err;
    EXPECT_NE(run.err.find(c.row), std::string::npos) << run.err;
    EXPECT_EQ(simulatedErrors(run.out), named + 1) << run.out << run.err;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB", c.stepID))) ADD_FAILURE() << value;
  }
}

TEST(DemoBadValuesTest, TheHostNamesTheBadFieldOnStandardError) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(), "UPDATE TblFieldData SET DoubleValue = 'abc' WHERE GroupID = 1012 AND FieldTypeID = 100004");
  const HostRun run = simulateDemo(demo);
  EXPECT_NE(run.err.find("Operation 1.4. Charge: amount (field 100004) of group 1012 holds \"abc\" kg, not a number"),
            std::string::npos)
      << run.err;
}

TEST(DemoBadValuesTest, TheDemoAsBuiltHasNoErrors) {
  // The cases above start from runs that are clean: their errors are the bad values'.
  test::DemoCopy demo;
  for (long stepID = 1; stepID <= 4; ++stepID) {
    SCOPED_TRACE("step " + std::to_string(stepID));
    const HostRun run = simulateDemo(demo, stepID);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(errorCount(run.err), 0) << run.err;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB", stepID))) ADD_FAILURE() << value;
  }
}

TEST(DemoBadValuesTest, WaterBeyondTheVesselsVolumeIsWarnedOf) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(), "UPDATE TblFieldData SET DoubleValue = 5000 WHERE GroupID = 1012 AND FieldTypeID = 100004");
  simulateDemo(demo);
  // The project's option for the fill-factor checks is off: the capacity warning comes all the same.
  ASSERT_EQ(test::queryLong(demo.projectPath(), "SELECT OverFlow FROM SimulationOption WHERE OptionType = 'BATCH'"), 0);
  const std::string seq = utf16leToUtf8(test::readFile(demo.stepRunFile("SEQ")).substr(2));
  EXPECT_TRUE(std::regex_search(seq, std::regex("The contents of V-100 exceed its capacity at the end of operation "
                                                    "[^\\n]*Charge[^\\n]*: [0-9.]+ m3 of liquid and solid in 4 m3")))
      << seq;
}

// Fuzzed values in the demo's parameter rows: a run that answers 0 and counts no error has
// nothing impossible in its results. A fixed count of runs, so that every machine tries the
// same cases.
TEST(DemoBadValuesTest, FuzzedParametersNeverPassAsCleanWithImpossibleResults) {
  const double values[] = {-1e300, -800, -1, 0, 1e-300, 0.5, 1, 100, 1e6, 1e9, 2e9, 1e300};
  const char* const texts[] = {"'abc'", "'NaN'", "9e999", "-9e999", "''"};
  constexpr int kRuns = 10;
  std::mt19937 random(20261214u);
  const long rows =
      test::queryLong(test::DemoCopy().stepPath(), "SELECT COUNT(*) FROM TblFieldData WHERE DoubleValue IS NOT NULL");
  ASSERT_GT(rows, 0);
  for (int run = 0; run < kRuns; ++run) {
    test::DemoCopy demo;
    std::string sql;
    for (int k = 0; k < 3; ++k) {
      const long row = std::uniform_int_distribution<long>(0, rows - 1)(random);
      const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, std::size(values) + std::size(texts) - 1)(random);
      std::ostringstream value;
      if (pick < std::size(values))
        value << values[pick];
      else
        value << texts[pick - std::size(values)];
      sql += "UPDATE TblFieldData SET DoubleValue = " + value.str() +
             " WHERE FieldID = (SELECT FieldID FROM TblFieldData WHERE DoubleValue IS NOT NULL ORDER BY FieldID LIMIT 1 "
             "OFFSET " + std::to_string(row) + ");";
    }
    SCOPED_TRACE(sql);
    test::runSql(demo.stepPath(), sql);
    const EngineRun result = simulateThroughEngine(demo);
    if (result.code != 0 || result.errors != 0) continue;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB"))) ADD_FAILURE() << value;
  }
}

}  // namespace
}  // namespace bw
