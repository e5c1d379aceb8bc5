// The plan's user-defined simulation sequence file and the queries on its records.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Common tail of two messages, one for a file that cannot be read and one for a plan name that
// cannot form a file name. It begins with the colon because it is joined straight onto the text
// before it.
constexpr char kHolds[] =
    ": write the sequence there, one record a line of seven comma-separated whole numbers (own batch, simulated "
    "batch, step, simulating step, own unit procedure, placement unit procedure, operation), or simulate the plan "
    "in its own order.";

// Tests write the sequence file into a project directory of their own, read it through the
// simulation and compare the records and messages. Reading needs a connected project, since the
// file is looked for beside the project database.
class UserSequenceFileTest : public ::testing::Test {
 protected:
  UserSequenceFileTest() { project.connect(); }
  // Builds the expected path separately from getUserSequenceFileName, so the two can be compared.
  // Nothing is put between directory and name: projectDir() has to end in a separator.
  std::string sequenceFile(const std::string& planName, long planId) const {
    return project.projectDir() + planName + "_User_Sim_Def_" + std::to_string(planId) + ".TXT";
  }
  ProjectFixture project;
  MessageCapture messages;
  Simulation simulation;
};

TEST_F(UserSequenceFileTest, TheFileLiesBesideTheProjectDatabaseNamedAfterThePlan) {
  EXPECT_EQ(Simulation::getUserSequenceFileName("Campaign A", 12), sequenceFile("Campaign A", 12));
}

TEST_F(UserSequenceFileTest, ReadsOneRecordPerLineAndIgnoresTheLabel) {
  // Four of these seven lines are records. The label may be empty, the line may end in CRLF, and
  // numbers may carry a sign or lack the space after the comma. The lines with words, with three
  // numbers, and with 4294967296 (2 to the power 32) are skipped.
  writeFile(sequenceFile("Campaign A", 12),
            "1, 1, 10, 10, 100, 100, 1000, Charge water\n"
            // Ends right after its last comma: the next line is still a record of its own.
            "1, 2, 10, 11, 100, 101, 1001, \n"
            "2, 2, 11, 11, 101, 101, 1002, Heat\r\n"
            "not a record\n"
            "1, 2, 3\n"
            // Outside 32 bits: no record.
            "1, 1, 10, 10, 100, 100, 4294967296, Too large\n"
            "-3,+4,5,6,7,8,9,\n");
  // Skipped lines are no failure: the read answers true and posts nothing.
  ASSERT_TRUE(simulation.readUserSequenceFile(12, "Campaign A"));
  const std::vector<UserSequenceRecord> expected = {
      {1, 1, 10, 10, 100, 100, 1000},
      {1, 2, 10, 11, 100, 101, 1001},
      {2, 2, 11, 11, 101, 101, 1002},
      {-3, 4, 5, 6, 7, 8, 9},
  };
  EXPECT_EQ(simulation.getUserSequenceRecords(), expected);
  EXPECT_TRUE(messages.messages().empty());

  // A second read replaces the records; an empty file leaves none.
  writeFile(sequenceFile("Campaign A", 12), "");
  ASSERT_TRUE(simulation.readUserSequenceFile(12, "Campaign A"));
  EXPECT_TRUE(simulation.getUserSequenceRecords().empty());
}

TEST_F(UserSequenceFileTest, AMissingFileKeepsTheRecordsAndSaysHowToDefineIt) {
  // Put in by hand so that the failed read has something to lose; the size of 1 at the end shows
  // that the list was not cleared first.
  simulation.getUserSequenceRecords().push_back({1, 1, 1, 1, 1, 1, 1});
  EXPECT_FALSE(simulation.readUserSequenceFile(12, "Campaign A"));
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"The plan's user-defined simulation sequence file " +
                                                          sequenceFile("Campaign A", 12) +
                                                          " is not there or cannot be read" + kHolds});
  EXPECT_EQ(simulation.getUserSequenceRecords().size(), 1u);
}

TEST_F(UserSequenceFileTest, APlanNameThatLeavesTheDirectoryOpensNothing) {
  // A file the name would reach if it were pasted into the path.
  std::filesystem::create_directories(project.projectDir() + "sub");
  writeFile(project.projectDir() + "sub/x_User_Sim_Def_12.TXT", "1, 1, 1, 1, 1, 1, 1, \n");
  writeFile(project.projectDir() + "../x_User_Sim_Def_12.TXT", "1, 1, 1, 1, 1, 1, 1, \n");
  // Names with either kind of slash, the two dot names, a name with a zero byte inside and the
  // empty name. The explicit length of 3 keeps the zero byte; without it the string would end at
  // "x", a usable name.
  for (const std::string& name : std::vector<std::string>{"../x", "sub/x", "sub\\x", ".", "..", std::string("x\0y", 3), ""}) {
    // Cleared per name, as exactly one message is expected for each.
    messages.clear();
    EXPECT_EQ(Simulation::getUserSequenceFileName(name, 12), "") << name;
    EXPECT_FALSE(simulation.readUserSequenceFile(12, name)) << name;
    ASSERT_EQ(messages.messages().size(), 1u) << name;
    // Start and end are compared separately, which leaves the way the name itself is shown between
    // the quotes open.
    EXPECT_TRUE(messages.messages()[0].starts_with("The plan's name \"")) << messages.messages()[0];
    EXPECT_TRUE(messages.messages()[0].ends_with(
        "\" cannot name its user-defined simulation sequence file, which lies beside the project database as "
        "<plan name>_User_Sim_Def_12.TXT" + std::string(kHolds)))
        << messages.messages()[0];
  }
  EXPECT_TRUE(simulation.getUserSequenceRecords().empty());
}

TEST_F(UserSequenceFileTest, RecordQueries) {
  // The fifth number is a record's own unit procedure and the sixth its placement. They differ in
  // the third record (100 placed in 101), which shows which of the two a run goes by.
  const std::vector<UserSequenceRecord> records = {
      {1, 1, 10, 10, 100, 100, 1000}, {1, 1, 10, 10, 100, 100, 1001}, {2, 1, 10, 10, 100, 101, 1002},
      {1, 1, 10, 10, 101, 101, 1003}, {2, 2, 10, 10, 100, 100, 1004},
  };
  std::vector<UserSequenceRecord> run;
  // A run starts at the given index and ends at the first record placed elsewhere: from 0 it takes
  // operations 1000 and 1001 and stops at 1002, whose placement is 101.
  Simulation::copyUnitProcedureRun(run, records, 100, 0);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[1].operationId, 1001);
  // Appends to the earlier run: from index 2 come 1002 and 1003, making four. A start index of 7,
  // past the five records, adds nothing.
  Simulation::copyUnitProcedureRun(run, records, 101, 2);
  ASSERT_EQ(run.size(), 4u);
  EXPECT_EQ(run[3].operationId, 1003);
  Simulation::copyUnitProcedureRun(run, records, 100, 7);
  EXPECT_EQ(run.size(), 4u);

  simulation.getUserSequenceRecords() = records;
  // Preset to -1, a value that no record holds, so an answer that was never written would be
  // noticed.
  long step = -1, operation = -1;
  EXPECT_TRUE(simulation.findLastSequenceRecordOfBatch(1, &step, &operation));
  EXPECT_EQ(operation, 1003);
  EXPECT_TRUE(simulation.findLastSequenceRecordOfBatch(2, &step, &operation));
  EXPECT_EQ(step, 10);
  EXPECT_EQ(operation, 1004);
  // Batch 3 has no record: both outputs are set to 0 rather than left at batch 2's 10 and 1004.
  EXPECT_FALSE(simulation.findLastSequenceRecordOfBatch(3, &step, &operation));
  EXPECT_EQ(step, 0);
  EXPECT_EQ(operation, 0);
}

}  // namespace
}  // namespace bw::test
