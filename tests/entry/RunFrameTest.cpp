/*
 * Checks what surrounds a simulation run, without simulating: setting up its results database, log
 * files and property singletons, and then discarding or publishing them. Each test gets a
 * Simulation that owns one facility and one step built by the fixture. Tests that need results
 * first copy and open the database, which creates process-wide instances, and then act on the step
 * or the files. While a run is going its files carry temporary names; a plain clean-up deletes
 * them, while a publishing one gives them their final names. Clean-up also runs after every test,
 * so that no instance outlives it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "platform/dao/Database.h"
#include "properties/CMaterialSet.h"
#include "properties/CVNInorganicPropertiesSet.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/CVNThermoPropertiesSet.h"
#include "properties/CVNTransportPropertiesSet.h"
#include "recipe/SfcElement.h"
#include "support/HostDoubles.h"
#include "support/StepFixture.h"

namespace bw {
namespace {

using test::StepFixture;

class RunFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.connect();
    fixture.build();
    // The plain pointer is taken before the unique_ptr is moved into the simulation, which leaves
    // fixture.step null. The SFC element needs the same pointer, so it too is made before the
    // move.
    step = fixture.step.get();
    auto element = std::make_unique<SfcElement>(step);
    simulation.addFacility(std::move(fixture.facility));
    simulation.addStep(std::move(fixture.step), std::move(element));
  }
  // Some tests have already cleaned up by themselves, so cleanUpRun must bear being called twice.
  void TearDown() override { simulation.cleanUpRun(); }

  // The run's results database copied from the template and opened.
  void openResults() {
    // The copy must exist before the singletons are opened on it. A failed ASSERT_TRUE leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(simulation.createResultsDatabase("step", StepFixture::kStepId));
    simulation.openRunSingletons();
  }

  StepFixture fixture;
  Simulation simulation;
  // Not owned; valid as long as the simulation keeps the step.
  Step* step = nullptr;
  test::MessageCapture messages;
};

TEST_F(RunFrameTest, ResetFromNeedsAnOpenResultsDatabase) {
  const Array<long> none;
  Array<long> sequence;
  sequence.add(101);
  // An empty sequence or a place of -1 leaves nothing to reset, so both succeed without a database
  // and without a message. One operation at place 0 is enough to need the database.
  EXPECT_TRUE(simulation.resetFrom(none, 0));
  EXPECT_TRUE(simulation.resetFrom(sequence, -1));
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_FALSE(simulation.resetFrom(sequence, 0));
  EXPECT_EQ(messages.count("Database file is not opened yet!"), 1);
}

TEST_F(RunFrameTest, ResetFromDropsTheResultsOfTheOperationsFromThatPlaceOn) {
  openResults();
  Stream stream;
  Array<long> sequence;
  for (long id : {101L, 102L, 103L, 104L, 105L}) {
    sequence.add(id);
    step->findOperation(id)->addStream(&stream);
  }
  // Places count from 0: place 2 is operation 103, so 101 and 102 keep their stream and 103 to 105
  // lose theirs.
  EXPECT_TRUE(simulation.resetFrom(sequence, 2));
  for (long id : {101L, 102L}) EXPECT_EQ(step->findOperation(id)->getStreams().getCount(), 1) << id;
  for (long id : {103L, 104L, 105L}) EXPECT_EQ(step->findOperation(id)->getStreams().getCount(), 0) << id;
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RunFrameTest, CleanUpRunClosesFilesAndReleasesTheResultsDatabase) {
  openResults();
  ASSERT_TRUE(simulation.openLogFiles("step", StepFixture::kStepId));
  // Both times are filled so that the clean-up has something to clear.
  simulation.getRunStartTime().emplace();
  simulation.getResultsStartTime().emplace();
  ASSERT_NE(ResultsDatabase::Instance(""), nullptr);
  ASSERT_TRUE(ResultsDatabase::Instance("")->getDatabase()->IsOpen());
  ASSERT_NE(getRunFile(RunFile::SEQ), nullptr);
  // Both paths are kept before the clean-up, because afterwards the stream is gone and the
  // simulation answers with the final name.
  const std::filesystem::path copy = simulation.getResultsDatabasePath();
  const std::filesystem::path sequence = getRunFile(RunFile::SEQ)->path();

  simulation.cleanUpRun();
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
  EXPECT_FALSE(simulation.getRunStartTime().has_value());
  EXPECT_FALSE(simulation.getResultsStartTime().has_value());
  // A run that did not publish leaves nothing of its own behind.
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_FALSE(std::filesystem::exists(sequence));
  // The path falls back to the final name, but no file stands there, as nothing was published.
  EXPECT_EQ(simulation.getResultsDatabasePath(), fixture.projectDir() + "VNSTEP_7.MDB");
  EXPECT_FALSE(std::filesystem::exists(simulation.getResultsDatabasePath()));
}

TEST_F(RunFrameTest, RunSetUpCreatesThePropertyFacadesAndCleanUpDestroysThem) {
  // Opening the run is what creates the instances, so they are checked on both sides of the
  // clean-up.
  openResults();
  EXPECT_NE(CMaterialSet::_instance, nullptr);
  EXPECT_NE(CVNPureCompPropertiesSet::_instance, nullptr);
  EXPECT_NE(CVNThermoPropertiesSet::_instance, nullptr);
  EXPECT_NE(CVNTransportPropertiesSet::_instance, nullptr);
  EXPECT_NE(CVNInorganicPropertiesSet::_instance, nullptr);
  simulation.cleanUpRun();
  EXPECT_EQ(CMaterialSet::_instance, nullptr);
  EXPECT_EQ(CVNPureCompPropertiesSet::_instance, nullptr);
  EXPECT_EQ(CVNThermoPropertiesSet::_instance, nullptr);
  EXPECT_EQ(CVNTransportPropertiesSet::_instance, nullptr);
  EXPECT_EQ(CVNInorganicPropertiesSet::_instance, nullptr);
}

TEST_F(RunFrameTest, ASuccessfulRunPublishesItsFilesUnderTheirFinalNames) {
  openResults();
  ASSERT_TRUE(simulation.openLogFiles("step", StepFixture::kStepId));
  // Until it is published, the database is written under a temporary name.
  EXPECT_NE(simulation.getResultsDatabasePath().string().find(".bwtmp"), std::string::npos);
  *sequenceResultFile() << "done";
  // The results are committed before the file is closed and renamed.
  ASSERT_TRUE(ResultsDatabase::Instance("")->commit());

  EXPECT_TRUE(simulation.cleanUpRunAndPublish(false)) << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(simulation.getResultsDatabasePath(), fixture.projectDir() + "VNSTEP_7.MDB");
  EXPECT_EQ(test::queryLong(simulation.getResultsDatabasePath(), "SELECT count(*) FROM PlotType"), 15);
  EXPECT_TRUE(std::filesystem::is_regular_file(fixture.projectDir() + "VNSTEP_7.SEQ"));
  // Publishing must rename or remove every temporary file, so none may remain in the project
  // folder.
  for (const auto& entry : std::filesystem::directory_iterator(fixture.projectDir()))
    EXPECT_EQ(entry.path().string().find(".bwtmp"), std::string::npos) << entry.path();
}

TEST_F(RunFrameTest, StepStartDateReplacesTheResultsStartTimeOnlyWhenGiven) {
  // The step has no start date yet, and reading it leaves the results start time empty.
  simulation.readStepStartDate(StepFixture::kStepId);
  EXPECT_FALSE(simulation.getResultsStartTime().has_value());
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET StartDateTime = '2024-03-05 06:07:08' WHERE StepID = 7;");
  simulation.readStepStartDate(StepFixture::kStepId);
  ASSERT_TRUE(simulation.getResultsStartTime().has_value());
  const std::tm& start = *simulation.getResultsStartTime();
  // tm_year counts from 1900, so 2024 is 124, and tm_mon counts from 0, so March is 2.
  EXPECT_EQ(start.tm_year, 124);
  EXPECT_EQ(start.tm_mon, 2);
  EXPECT_EQ(start.tm_mday, 5);
  EXPECT_EQ(start.tm_hour, 6);
  EXPECT_EQ(start.tm_min, 7);
  EXPECT_EQ(start.tm_sec, 8);
}

// An operation that applies the reactions it is given.
class ReactingOperation : public test::ScriptedOperation {
 public:
  // Makes one reaction for each given type, in the order given, so a test can tell from the types
  // where each reaction came from.
  ReactingOperation(long id, IUnitProcedure* unitProcedure, std::initializer_list<const char*> types)
      : ScriptedOperation(id, "React", unitProcedure) {
    for (const char* type : types) {
      Reaction reaction;
      reaction.setReactionType(type);
      reactions.add(reaction);
    }
  }
  Array<Reaction> getReactions() const override { return reactions; }
  Array<Reaction> reactions;
};

TEST_F(RunFrameTest, StepReactionsComeFromItsOperationsInOrder) {
  // The fixture's own operations bring no reactions, so the three counted below come from the two
  // added operations alone.
  EXPECT_EQ(simulation.collectStepReactions().getCount(), 0);
  step->addOperation(std::make_unique<ReactingOperation>(201, fixture.up2, std::initializer_list<const char*>{"a", "b"}));
  step->addOperation(std::make_unique<ReactingOperation>(202, fixture.up2, std::initializer_list<const char*>{"c"}));
  const Array<Reaction> reactions = simulation.collectStepReactions();
  ASSERT_EQ(reactions.getCount(), 3);
  EXPECT_EQ(reactions[0].getReactionType(), "a");
  EXPECT_EQ(reactions[1].getReactionType(), "b");
  EXPECT_EQ(reactions[2].getReactionType(), "c");
  // A simulation without steps gives an empty list.
  EXPECT_EQ(Simulation().collectStepReactions().getCount(), 0);
}

}  // namespace
}  // namespace bw
