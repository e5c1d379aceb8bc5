/*
 * Checks the Simulation object around a run: its start values, what it owns and closes, and what
 * it loads from the project and results databases. Fakes stand in for steps and plants, while the
 * database tests seed temporary files with rows and read the outcome back through the getters. The
 * database has to be connected or opened before the call that reads it, and several tests leave
 * that out or damage a query on purpose to pin down the failure path. MessageCapture shows whether
 * a failure was reported or passed over silently.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/EquipmentScheduleSet.h"
#include "engine/Simulation.h"
#include "equipment/EquipmentStateRecord.h"
#include "foundation/RunFiles.h"
#include "platform/dao/Database.h"
#include "platform/siblings/VariableMgr.h"
#include "support/DbFiles.h"
#include "support/EngineFixtures.h"
#include "support/EquipmentFixture.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

// These are the values a run works with when no option row replaces them, so a changed default
// alters every project that lacks the row. The three start times are empty optionals rather than
// zeroed records, which lets a caller tell "not set" from a real date.
TEST(SimulationTest, ANewSimulationHoldsTheStartValues) {
  Simulation simulation;
  const SimulationRunOptions& o = simulation.getOptions();
  EXPECT_EQ(simulation.getRunType(), 0);
  EXPECT_EQ(o.AirEmission, 1);
  EXPECT_EQ(o.ResultsDatabase, 1);
  EXPECT_EQ(o.OverFlow, 1);
  EXPECT_EQ(o.UnderFlow, 1);
  EXPECT_EQ(o.JustInTimeSchedule, 1);
  EXPECT_EQ(o.MaxDesignIterations, 5);
  EXPECT_EQ(o.AlgorithmOption, "");
  EXPECT_EQ(o.StepFinalEquipmentContents, 0);
  EXPECT_EQ(o.FlashCalculation, 0);
  EXPECT_EQ(o.SimulationSummaryMessage, 0);
  EXPECT_EQ(simulation.getRunMode(), "Batch");
  EXPECT_TRUE(simulation.isFirstRun());
  EXPECT_EQ(simulation.getStepCount(), 0);
  EXPECT_EQ(simulation.getFacilityCount(), 0);
  EXPECT_EQ(simulation.getFirstStep(), nullptr);
  EXPECT_EQ(simulation.getPlanId(), 0);
  EXPECT_FALSE(simulation.getInterleaveOption());
  EXPECT_EQ(simulation.getEmissionServices(), nullptr);
  EXPECT_EQ(simulation.getScaleUpWarning(), "");
  EXPECT_FALSE(simulation.getRunStartTime().has_value());
  EXPECT_FALSE(simulation.getResultsStartTime().has_value());
  EXPECT_FALSE(simulation.getPlanStartTime().has_value());
  EXPECT_EQ(simulation.getEquipmentStateDefinitions()->getCount(), 0);
  // Without a step the step resets do nothing.
  simulation.resetStepResults();
  simulation.reloadStepRow();
}

// The run's text files go with the Simulation that opened them, completed on disk.
TEST(SimulationTest, DestroyingASimulationClosesTheRunFilesFirst) {
  TempDir dir;
  const std::string path = dir.file("VNSTEP_1.SEQ");
  {
    // The inner block ends the Simulation before the checks, because its destructor is what closes
    // the files.
    Simulation simulation;
    openRunFile(RunFile::SEQ, path);
    openRunFileInMemory(RunFile::OPS);
    writeToRunFile(RunFile::SEQ, "Simulation Complete\r\n");
  }
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
  EXPECT_EQ(getRunFile(RunFile::OPS), nullptr);
  // Binary mode keeps the bytes as written; text mode could translate the line ends on some
  // platforms.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Guards the substr(2) below, which throws on a shorter string. Those two bytes are the mark at
  // the start of the file, and the UTF-16 text follows them.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(utf16leToUtf8(std::string_view(bytes).substr(2)), "Simulation Complete\r\n");
}

TEST(SimulationTest, ResimulatingMeansRequestedAndNotDone) {
  struct Case {
    std::uint8_t requested, done;
    bool resimulating;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}, Case{0, 1, false}}) {
    Simulation simulation;
    simulation.setResimulationRequested(c.requested);
    simulation.setResimulationDone(c.done);
    // The flags are bytes and would print as characters, so they are cast to int; a failure for
    // requested 1 and done 0 ends in "10".
    EXPECT_EQ(simulation.isResimulating(), c.resimulating) << int(c.requested) << int(c.done);
  }
}

// Steps, elements and plants that report their destruction.
struct Deaths {
  int steps = 0;
  int elements = 0;
  int facilities = 0;
};
// The counted classes keep a reference to the counters, so the Deaths object must outlive the
// Simulation that destroys them.
class CountedStep : public FakeStep {
 public:
  CountedStep(long id, Deaths& deaths) : FakeStep(id), deaths_(deaths) {}
  ~CountedStep() override { ++deaths_.steps; }
  Deaths& deaths_;
};
class CountedElement : public FakeSfcElement {
 public:
  explicit CountedElement(Deaths& deaths) : deaths_(deaths) {}
  ~CountedElement() override { ++deaths_.elements; }
  Deaths& deaths_;
};
class CountedFacility : public FakeFacility {
 public:
  explicit CountedFacility(Deaths& deaths) : deaths_(deaths) {}
  ~CountedFacility() override { ++deaths_.facilities; }
  Deaths& deaths_;
};

TEST(SimulationTest, OwnsItsStepsElementsAndPlants) {
  Deaths deaths;
  // The operations live on the stack, outside the block: the steps only point at them, and they
  // must outlast the Simulation.
  FakeOperation inFirst(5, "1.1. Charge");
  FakeOperation inSecond(5, "1.1. Charge again");
  FakeOperation onlyInSecond(6, "1.2. Heat");
  {
    Simulation simulation;
    auto first = std::make_unique<CountedStep>(1, deaths);
    auto second = std::make_unique<CountedStep>(2, deaths);
    first->operations = {&inFirst};
    second->operations = {&inSecond, &onlyInSecond};
    // Taken before the move below, which leaves the unique_ptr empty; the step itself stays at the
    // same address.
    IStep* firstStep = first.get();
    simulation.addStep(std::move(first), std::make_unique<CountedElement>(deaths));
    simulation.addStep(std::move(second), std::make_unique<CountedElement>(deaths));
    simulation.addFacility(std::make_unique<CountedFacility>(deaths));

    EXPECT_EQ(simulation.getFirstStep(), firstStep);
    // Two steps have the indices 0 and 1, so 2 is the first index past the end and gives null.
    EXPECT_EQ(simulation.getStep(2), nullptr);
    // Both steps hold an operation with id 5; the one in the step added first wins.
    EXPECT_EQ(simulation.findOperationInSteps(5), &inFirst) << "steps are searched in order";
    EXPECT_EQ(simulation.findOperationInSteps(6), &onlyInSecond);
    EXPECT_EQ(simulation.findOperationInSteps(7), nullptr);

    simulation.resetStepResults();
    simulation.reloadStepRow();
    auto* counted = static_cast<CountedStep*>(firstStep);
    EXPECT_EQ(counted->resetCount, 1);
    EXPECT_EQ(counted->reloadCount, 1);
    EXPECT_EQ(static_cast<CountedStep*>(simulation.getStep(1))->resetCount, 0) << "only the step being run";
  }
  // Exact counts catch a leak as well as an object destroyed twice.
  EXPECT_EQ(deaths.steps, 2);
  EXPECT_EQ(deaths.elements, 2);
  EXPECT_EQ(deaths.facilities, 1);
}

TEST(SimulationTest, SharedExclusiveEquipmentIsLookedUpById) {
  Simulation simulation;
  simulation.addSharedExclusiveEquipment(101);
  simulation.addSharedExclusiveEquipment(205);
  EXPECT_TRUE(simulation.isSharedExclusiveEquipment(205));
  EXPECT_FALSE(simulation.isSharedExclusiveEquipment(102));
}

class SimulationEquipmentStatesTest : public ::testing::Test {
 protected:
  SimulationEquipmentStatesTest() : fixture(engine_rows::kEquipmentStates) { fixture.connect(); }
  ProjectFixture fixture;
  MessageCapture messages;
};

// Loading builds two parallel lists: the definitions, whose value stays empty, and copies that
// carry the initial value, such as "Dirty" for the first state. The copies are separate objects,
// so changing a state's value during a run need not touch its definition.
TEST_F(SimulationEquipmentStatesTest, TwoGoodStatesGiveTwoDefinitionsAndTwoInitialisedCopies) {
  Simulation simulation;
  ASSERT_TRUE(simulation.loadAllEquipmentStates());
  Array<EquipmentStateRecord*>& definitions = *simulation.getEquipmentStateDefinitions();
  ASSERT_EQ(definitions.getCount(), 2);
  EXPECT_EQ(definitions[0]->getStateId(), 11);
  EXPECT_EQ(definitions[1]->getStateName(), "Sterile");
  EXPECT_EQ(definitions[0]->getStateValue(), "") << "definitions carry no initial value";
  const Array<EquipmentStateRecord*>& copies = simulation.getInitializedEquipmentStates();
  ASSERT_EQ(copies.getCount(), 2);
  EXPECT_EQ(copies[0]->getStateValue(), "Dirty");
  EXPECT_EQ(copies[1]->getStateValue(), "No");
  EXPECT_NE(copies[0], definitions[0]);

  // A second run refills the lists instead of adding to them.
  ASSERT_TRUE(simulation.loadAllEquipmentStates());
  // Still 2, not 4. The lists are fetched again here, and no record pointer from the first load is
  // used after the second.
  EXPECT_EQ(simulation.getEquipmentStateDefinitions()->getCount(), 2);
  EXPECT_EQ(simulation.getInitializedEquipmentStates().getCount(), 2);
}

// Loading is all or nothing: the states themselves can still be listed, but without their
// variables neither list keeps an entry.
TEST_F(SimulationEquipmentStatesTest, AFailedSignatureBuildsNoCopies) {
  // The states list but their variables cannot be read.
  runSql(fixture.projectPath(), "DELETE FROM QueryDefs WHERE Name = 'QryEquipmentStateVariables';");
  Simulation simulation;
  EXPECT_FALSE(simulation.loadAllEquipmentStates());
  EXPECT_EQ(simulation.getEquipmentStateDefinitions()->getCount(), 0);
  EXPECT_EQ(simulation.getInitializedEquipmentStates().getCount(), 0);
  EXPECT_FALSE(messages.messages().empty()) << "the failure is explained";
}

class SimulationPlanTest : public ::testing::Test {
 protected:
  // Plan 3 has a full date, plan 4 a NULL one and plan 5 an empty string, so the two ways of
  // having no date are both covered.
  SimulationPlanTest()
      : fixture("INSERT INTO ProductionPlan (PlanID, PlanName, StartDateTime) VALUES "
                "(3, 'Week 10', '2026-03-05 07:08:09'), (4, 'Undated', NULL), (5, 'Blank', '');") {
    fixture.connect();
  }
  ProjectFixture fixture;
  MessageCapture messages;
};

TEST_F(SimulationPlanTest, ThePlanDateFillsThePlanStartRecord) {
  Simulation simulation;
  simulation.readPlanStartDate(3);
  ASSERT_TRUE(simulation.getPlanStartTime().has_value());
  const std::tm& start = *simulation.getPlanStartTime();
  // std::tm counts years from 1900 and months from 0, so 2026 becomes 126 and March becomes 2.
  EXPECT_EQ(start.tm_year, 126);
  EXPECT_EQ(start.tm_mon, 2);
  EXPECT_EQ(start.tm_mday, 5);
  EXPECT_EQ(start.tm_hour, 7);
  EXPECT_EQ(start.tm_min, 8);
  EXPECT_EQ(start.tm_sec, 9);
}

// Year 99 and day 17 mark a record set earlier. A NULL date, an empty date and plan 404, which has
// no row, must all leave it and report nothing.
TEST_F(SimulationPlanTest, APlanWithoutADateLeavesTheRecord) {
  Simulation simulation;
  std::tm kept{};
  kept.tm_year = 99;
  kept.tm_mday = 17;
  for (long plan : {4L, 5L, 404L}) {
    // Set again for each plan, so that one plan cannot hide what the next one does to the record.
    simulation.getPlanStartTime() = kept;
    simulation.readPlanStartDate(plan);
    ASSERT_TRUE(simulation.getPlanStartTime().has_value());
    EXPECT_EQ(simulation.getPlanStartTime()->tm_year, 99) << plan;
    EXPECT_EQ(simulation.getPlanStartTime()->tm_mday, 17) << plan;
  }
  EXPECT_TRUE(messages.messages().empty());
}

// No project is connected here, so the table cannot be read at all. Unlike a plan without a date,
// this fills the record, with the current local time.
TEST(SimulationPlanWithoutProject, AnUnreadablePlanTableGivesTheCurrentTime) {
  MessageCapture messages;
  Simulation simulation;
  // The stamped time must lie between this reading and the one taken at the end, so the test needs
  // no fixed clock.
  const std::time_t before = std::time(nullptr);
  simulation.readPlanStartDate(3);
  ASSERT_TRUE(simulation.getPlanStartTime().has_value());
  // A copy, because mktime normalises the record it is given.
  std::tm start = *simulation.getPlanStartTime();
  const std::time_t stamped = std::mktime(&start);
  EXPECT_GE(stamped, before);
  EXPECT_LE(stamped, std::time(nullptr));
}

class SimulationEquipmentTest : public ::testing::Test {
 protected:
  // Step 5 lists unit 101 and also 999, which the plant does not hold; unit 301 is in the plant
  // but belongs to step 6.
  SimulationEquipmentTest() {
    fixture.addStep(5,
                    "INSERT INTO StepEquipment (StepID, EquipmentID) VALUES (5, 101), (5, 999);"
                    "INSERT INTO StepEquipment (StepID, EquipmentID) VALUES (6, 301);");
    auto facility = std::make_unique<FakeFacility>();
    // The plant takes over the released units, and the raw pointers kept here stay valid as long
    // as the Simulation holds the plant.
    reactor = TestEquipmentUnit::read(101).release();
    dryer = TestEquipmentUnit::read(301).release();
    facility->units.emplace_back(reactor);
    facility->units.emplace_back(dryer);
    // Set before the move below empties the unique_ptr; moving it does not move the plant.
    step.facility = facility.get();
    simulation.addFacility(std::move(facility));
  }

  EquipmentFixture fixture;
  MessageCapture messages;
  Simulation simulation;
  FakeStep step{5};
  EquipmentUnit* reactor = nullptr;
  EquipmentUnit* dryer = nullptr;
};

// Only units that are both listed for the step and present in its plant get the time. Listing 999
// raises no message, and neither does a null step.
TEST_F(SimulationEquipmentTest, TheStepsEquipmentIsAvailableFromTheTimeOnly) {
  ASSERT_NE(reactor, nullptr);
  ASSERT_NE(dryer, nullptr);
  simulation.setEquipmentAvailableFrom(&step, 3600);
  EXPECT_EQ(reactor->getAvailableFrom(), 3600);
  EXPECT_EQ(dryer->getAvailableFrom(), 0) << "the dryer is another step's";
  simulation.setEquipmentAvailableFrom(&step, 1800);
  // The later of the two times holds: 1800 after 3600 leaves 3600.
  EXPECT_EQ(reactor->getAvailableFrom(), 3600) << "raised, never lowered";
  simulation.setEquipmentAvailableFrom(nullptr, 7200);
  EXPECT_TRUE(messages.messages().empty());
}

// Both units change, though they belong to different steps, and unlike the availability time the
// flag can be taken back to 0.
TEST_F(SimulationEquipmentTest, TheEquipmentFlagReachesEveryUnitOfEveryPlant) {
  EXPECT_EQ(reactor->getKeepState(), 0);
  simulation.setEquipmentFlag(1);
  EXPECT_EQ(reactor->getKeepState(), 1);
  EXPECT_EQ(dryer->getKeepState(), 1);
  simulation.setEquipmentFlag(0);
  EXPECT_EQ(reactor->getKeepState(), 0);
  EXPECT_EQ(dryer->getKeepState(), 0);
}

class SimulationScheduleTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the schedule set is gone before the database it
  // reads from.
  void TearDown() override { CEquipmentScheduleSet::Destroy(); }
  // The order of these members matters: the directory must exist before the database file made in
  // it, and the database object before the holder that points at it. The database is left closed,
  // since one test needs it so.
  TempDir dir;
  std::string path = makeDatabase(dir.file("results.db"), "results");
  dao::Database results;
  ScopedResultsDatabase holder{&results};
  MessageCapture messages;
};

// The row starting at 20 is inserted before the one starting at 10, so the expected order can only
// come from sorting by start time. Times and units are handed back as stored: 10 with "min" and 20
// with "h", not converted to a common unit.
TEST_F(SimulationScheduleTest, EveryScheduleRowIsAppendedInItsOrder) {
  runSql(path,
         "INSERT INTO EquipmentSchedule (StepID, UnitProcedureID, OperationID, BatchNumber, EquipmentID, "
         "StartTime, EndTime, TimeUOM) VALUES (1, 2, 3, 1, 101, 20, 30, 'h'), (1, 2, 4, 2, 102, 10, 15, 'min');");
  results.Open(path, false);
  Simulation simulation;
  std::vector<EquipmentUseRecord> entries;
  ASSERT_TRUE(simulation.readEquipmentSchedule(entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].operationId, 4) << "by start time";
  EXPECT_EQ(entries[0].timeUnit, "min");
  EXPECT_EQ(entries[1].batch, 1);
  EXPECT_EQ(entries[1].equipmentId, 101);
  EXPECT_EQ(entries[1].endTime, 30);
}

// False covers two cases: a database that is not open, which is reported, and an open one without
// rows. The second call uses the same Simulation and finds the database opened in between, so
// nothing from the first failure sticks.
TEST_F(SimulationScheduleTest, AnEmptyOrClosedScheduleAnswersFalse) {
  Simulation simulation;
  std::vector<EquipmentUseRecord> entries;
  EXPECT_FALSE(simulation.readEquipmentSchedule(entries)) << "results database not open";
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"Database file is not opened yet!"});
  results.Open(path, false);
  EXPECT_FALSE(simulation.readEquipmentSchedule(entries)) << "no rows";
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace bw::test
