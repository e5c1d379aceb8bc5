/*
 * Drives a Simulation through the life of its run outputs: text files and a results database are
 * made under names ending in .bwtmp, then either take their final names or are dropped. Text files
 * go beside the original project, while the database is copied from a template beside the working
 * copy and later moved next to the original. Text outputs follow the order open, write, close,
 * then publish or discard; the database has to be created before it can be moved. The open files,
 * the recordsets and the database holder are global, so the fixture's destructor clears them
 * between tests. The last test checks the report headers against files held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "database/RCurveTableSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/RMiscellaneousCostsSet.h"
#include "database/RPackagingMaterialSummarySet.h"
#include "database/RStreamSummarySet.h"
#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/VantrelAppDouble.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Compared with the reported message as a whole, so wording and spacing must match exactly. A
// missing template and a failed move both give it as the first of two messages.
constexpr char kCannotCreate[] =
    "Vantrel was unable to create the results database file. Please ensure that you have enough disk space, or that "
    "you do not have the file open in MS Access.";

// Binary mode keeps the byte-order mark, the NUL bytes and the CR LF pairs as they are on disk. A
// file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A set makes the comparison independent of directory order, and comparing it whole catches
// leftovers as well as missing files. Subdirectories are listed by name but not entered, and a
// directory that does not exist throws.
std::set<std::string> filesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

// The engine inside a host whose project is a working copy in work/ of the original in
// orig/; the template lies beside them.
class SimulationRunFilesTest : public ::testing::Test {
 protected:
  SimulationRunFilesTest() {
    fs::create_directories(work);
    fs::create_directories(original);
    CDBConnectionMngr::Instance()->SetCalledFromVantrel(1);
    host.originalProjectPath = original.string() + "/plant.vpr";
    host.projectPath = work.string() + "/plant.vpr";
    host.resultsDatabasePath = test::makeDatabase(dir.file("results_template.db"), "results");
  }
  // This body runs before the members are destroyed, so files and recordsets are released while
  // the directory object still exists. Without it an open holder or slot would carry over into the
  // next test.
  ~SimulationRunFilesTest() override {
    closeRunFiles();
    Simulation::destroyResultsSets();
    ResultsDatabase::Destroy();
    CDBConnectionMngr::Destroy();
  }

  // Must stay ahead of work and original, which are built from its path, since members are
  // initialised in the order they are declared. It is also destroyed after the simulation.
  test::TempDir dir;
  fs::path work = fs::path(dir.path()) / "work";
  fs::path original = fs::path(dir.path()) / "orig";
  test::VantrelAppDouble host;
  test::MessageCapture messages;
  Simulation simulation;
};

// The kind is matched whole and without regard to case: PROCESS with 9 gives VNPROC_9. A kind that
// is not known, the empty one included, adds nothing and leaves the bare id, so the text of
// "../step" never reaches a file name.
TEST(RunFileBaseNameTest, ThePrefixFollowsTheKindWhateverItsCase) {
  struct Case {
    const char* kind;
    long id;
    const char* base;
  };
  const Case cases[] = {
      {"step", 42, "VNSTEP_42"}, {"STEP", 42, "VNSTEP_42"}, {"plan", 3, "VNPLAN_3"},   {"des", 42, "VNDES_42"},
      {"PROCESS", 9, "VNPROC_9"}, {"batch", 42, "42"},       {"", 42, "42"},           {"step", -7, "VNSTEP_-7"},
      {"../step", 1, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Simulation::getRunFileBaseName(c.kind, c.id), c.base) << c.kind;
}

TEST_F(SimulationRunFilesTest, AStepRunOpensItsFilesInTheOriginalDirectory) {
  const std::set<std::string> names{"VNSTEP_42.SEQ", "VNSTEP_42.LOG", "VNSTEP_42.DBG", "VNSTEP_42.ADG",
                                    "VNSTEP_42.CON", "VNSTEP_42.STR", "VNSTEP_42.UTL", "VNSTEP_42.AIR",
                                    "VNSTEP_42.TIM", "VNSTEP_42.MAT", "VNSTEP_42.EQP", "VNSTEP_42.CMP",
                                    "VNSTEP_42.RXN", "DATA1.TXT",     "DATA2.TXT"};
  // Each expected name gets the suffix, so one comparison shows that nothing is missing and that
  // no final name appears before publishing.
  std::set<std::string> temporaries;
  for (const std::string& name : names) temporaries.insert(name + ".bwtmp");
  EXPECT_TRUE(simulation.openLogFiles("step", 42));
  EXPECT_TRUE(simulation.openResultFiles("step", 42));
  EXPECT_EQ(filesIn(original), temporaries) << "written under temporary names";
  EXPECT_TRUE(filesIn(work).empty());
  *sequenceResultFile() << "A\n";
  simulation.closeRunFiles();
  // Walks the slots by number up to kRunFileCount, so a slot added to the enum is covered without
  // changing this test.
  for (int i = 0; i < kRunFileCount; ++i) EXPECT_EQ(getRunFile(static_cast<RunFile>(i)), nullptr) << i;
  EXPECT_TRUE(simulation.publishRunOutputs(false));
  EXPECT_EQ(filesIn(original), names);
  // The length is given because the text contains NULs: 2 bytes of byte-order mark plus A, CR and
  // LF at 2 bytes each make 8. The literal is split after \xFE, as the A would otherwise be read
  // as another hex digit of the escape.
  EXPECT_EQ(readBytes(original / "VNSTEP_42.SEQ"), std::string("\xFF\xFE" "A\0\r\0\n\0", 8));
  // Nothing was written to this file, yet it is published, holding the byte-order mark alone.
  EXPECT_EQ(readBytes(original / "VNSTEP_42.RXN"), std::string("\xFF\xFE", 2));

  // The same simulation goes through a second round, which shows that publishing leaves it ready
  // to open another set of files.
  EXPECT_TRUE(simulation.openDesignFiles("des", 42));
  EXPECT_NE(getRunFile(RunFile::DES), nullptr);
  simulation.closeRunFiles();
  EXPECT_TRUE(simulation.publishRunOutputs(false));
  EXPECT_EQ(readBytes(original / "VNDES_42.DSU"), std::string("\xFF\xFE", 2));
  EXPECT_TRUE(fs::exists(original / "VNDES_42.DES"));
  EXPECT_TRUE(messages.messages().empty());
}

// Files from an earlier run sit under the final names in both directories. Because the new run
// writes under temporary names, discarding it removes only those and the earlier contents survive.
TEST_F(SimulationRunFilesTest, DiscardedFilesLeaveTheLastRunsFilesAsTheyWere) {
  test::writeFile((original / "VNSTEP_42.SEQ").string(), "the last run's");
  test::writeFile((work / "VNSTEP_42.MDB").string(), "the last run's results");
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  simulation.openLogFiles("step", 42);
  *sequenceResultFile() << "half a run\n";
  simulation.closeRunFiles();
  simulation.discardRunOutputs();
  EXPECT_EQ(readBytes(original / "VNSTEP_42.SEQ"), "the last run's");
  EXPECT_EQ(readBytes(work / "VNSTEP_42.MDB"), "the last run's results");
  EXPECT_EQ(filesIn(original), std::set<std::string>{"VNSTEP_42.SEQ"});
  EXPECT_EQ(filesIn(work), std::set<std::string>{"VNSTEP_42.MDB"});
  // The path goes back to the final name, so a reader after a discarded run finds the earlier
  // results and not a temporary file that is gone.
  EXPECT_EQ(simulation.getResultsDatabasePath(), work / "VNSTEP_42.MDB");
}

TEST_F(SimulationRunFilesTest, AFileStillOpenIsCompletedBeforeItsSlotIsReopened) {
  simulation.openLogFiles("step", 42);
  *sequenceResultFile() << "Simulating Operation: Charge\n";
  simulation.openLogFiles("plan", 7);  // a later call of the run, files still open
  // Read with no closeRunFiles call, so the text is on disk only if reopening the slot completed
  // the old file. The first two bytes are the byte-order mark, and the written \n comes back as
  // \r\n.
  EXPECT_EQ(utf16leToUtf8(readBytes(original / "VNSTEP_42.SEQ.bwtmp").substr(2)), "Simulating Operation: Charge\r\n");
  EXPECT_EQ(sequenceResultFile()->path(), original / "VNPLAN_7.SEQ.bwtmp");
}

// One file that fails does not fail the call: openLogFiles returns true, and the failure shows in
// a single message and later in the refusal to publish. The failed log is also written to, so
// callers need no check of their own before streaming.
TEST_F(SimulationRunFilesTest, AFileThatCannotBeCreatedIsReportedOnceAndTheOthersOpen) {
  fs::create_directory(original / "VNSTEP_42.LOG.bwtmp");  // a directory stands where the file would
  EXPECT_TRUE(simulation.openLogFiles("step", 42));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find((original / "VNSTEP_42.LOG.bwtmp").string()), std::string::npos);
  *logResultFile() << "lost\n";
  EXPECT_NE(sequenceResultFile(), nullptr);
  EXPECT_TRUE(fs::exists(original / "VNSTEP_42.ADG.bwtmp"));
  // Such a run is not published: the file it lost would be missing from its set.
  simulation.closeRunFiles();
  EXPECT_FALSE(simulation.publishRunOutputs(false));
  EXPECT_FALSE(fs::exists(original / "VNSTEP_42.LOG"));
}

TEST_F(SimulationRunFilesTest, ADirectoryWithoutTrailingSeparatorGivesItsParent) {
  host.originalProjectPath = original.string();  // ".../orig": its directory part is the test folder
  simulation.openDesignFiles("des", 5);
  simulation.closeRunFiles();
  EXPECT_TRUE(simulation.publishRunOutputs(false));
  EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "VNDES_5.DES"));
  EXPECT_FALSE(fs::exists(original / "VNDES_5.DES"));
}

// The template is made read-only first, because a copy that kept its permissions could not be
// written by the run. The older temporary file shows that the copy overwrites what is there.
TEST_F(SimulationRunFilesTest, TheTemplateCopyIsWritableAndReplacesAnOlderFile) {
  fs::permissions(host.resultsDatabasePath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  test::writeFile((work / "VNSTEP_42.MDB.bwtmp").string(), "a killed run's file");
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  EXPECT_EQ(simulation.getResultsDatabasePath(), work / "VNSTEP_42.MDB.bwtmp");
  EXPECT_NE(fs::status(work / "VNSTEP_42.MDB.bwtmp").permissions() & fs::perms::owner_write, fs::perms::none);
  ResultsDatabase* holder = ResultsDatabase::Instance(simulation.getResultsDatabasePath().string());
  ASSERT_TRUE(holder->getDatabase()->IsOpen());
  // The test adds no rows itself, so the 15 come from the template and prove that the old text
  // file was replaced.
  EXPECT_EQ(test::queryLong(simulation.getResultsDatabasePath().string(), "SELECT count(*) FROM PlotType"), 15);
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SimulationRunFilesTest, ANewCopyReleasesTheHolderLeftOpenOnTheOldOne) {
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  ResultsDatabase::Instance(simulation.getResultsDatabasePath().string());
  ASSERT_TRUE(CRStreamSummarySet::Instance()->OpenSet());
  // A scale-up call copies again without the run's clean-up in between.
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  // An empty path asks for the holder already open, and null means there is none. The second copy
  // must drop the old holder, or later writes would go to the replaced file.
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_FALSE(CRStreamSummarySet::Instance()->IsOpen());
  ResultsDatabase* holder = ResultsDatabase::Instance(simulation.getResultsDatabasePath().string());
  EXPECT_TRUE(holder->getDatabase()->IsOpen());
}

TEST_F(SimulationRunFilesTest, AMissingTemplateGivesBothMessagesAndFalse) {
  host.resultsDatabasePath = dir.file("no_template.db");
  EXPECT_FALSE(simulation.createResultsDatabase("step", 42));
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0], kCannotCreate);
  EXPECT_NE(messages.messages()[1].find(dir.file("no_template.db")), std::string::npos) << messages.messages()[1];
  EXPECT_FALSE(fs::exists(work / "VNSTEP_42.MDB"));
}

// The row is committed before the move, because the move closes the holder and a row still pending
// would not be kept. The database is then read at its new place through its path.
TEST_F(SimulationRunFilesTest, TheMoveTakesTheCommittedRowsNextToTheOriginal) {
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  ResultsDatabase* holder = ResultsDatabase::Instance(simulation.getResultsDatabasePath().string());
  CRMiscellaneousCostsSet* costs = CRMiscellaneousCostsSet::Instance();
  ASSERT_TRUE(costs->OpenSet());
  costs->AddNew();
  costs->m_Item = "Solvent recovery";
  costs->Update();
  ASSERT_TRUE(holder->commit());

  EXPECT_TRUE(simulation.moveResultsDatabase());
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr) << "closed before the move";
  EXPECT_EQ(simulation.getResultsDatabasePath(), original / "VNSTEP_42.MDB");
  // An empty directory shows that neither the temporary file nor anything beside it stays behind.
  EXPECT_TRUE(filesIn(work).empty());
  EXPECT_EQ(filesIn(original), std::set<std::string>{"VNSTEP_42.MDB"});
  EXPECT_EQ(test::queryText((original / "VNSTEP_42.MDB").string(), "SELECT Item FROM OtherCosts"), "Solvent recovery");
  EXPECT_TRUE(messages.messages().empty());
}

// With both projects in one directory the first move only drops the .bwtmp suffix. The second
// finds source and target to be the same file, and must report success without deleting it.
TEST_F(SimulationRunFilesTest, TheMoveOfAFileAlreadyInPlaceKeepsIt) {
  host.projectPath = host.originalProjectPath;
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  EXPECT_TRUE(simulation.moveResultsDatabase());
  EXPECT_EQ(filesIn(original), std::set<std::string>{"VNSTEP_42.MDB"});
  EXPECT_TRUE(simulation.moveResultsDatabase()) << "in place already";
  EXPECT_EQ(simulation.getResultsDatabasePath(), original / "VNSTEP_42.MDB");
  EXPECT_TRUE(messages.messages().empty());
}

// Removing the target directory makes the move fail. The file keeps its temporary name and the
// path still leads to it, so the results of the run are not lost.
TEST_F(SimulationRunFilesTest, AFailedMoveKeepsTheWorkingCopy) {
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  fs::remove_all(original);
  EXPECT_FALSE(simulation.moveResultsDatabase());
  ASSERT_EQ(messages.messages().size(), 2u);
  EXPECT_EQ(messages.messages()[0], kCannotCreate);
  EXPECT_TRUE(fs::exists(work / "VNSTEP_42.MDB.bwtmp"));
  EXPECT_EQ(simulation.getResultsDatabasePath(), work / "VNSTEP_42.MDB.bwtmp");
}

TEST_F(SimulationRunFilesTest, AfterDestroyingTheResultsSetsEachIsBuiltAfresh) {
  ASSERT_TRUE(simulation.createResultsDatabase("step", 42));
  ResultsDatabase::Instance(simulation.getResultsDatabasePath().string());
  ASSERT_TRUE(CRStreamSummarySet::Instance()->OpenSet());
  ASSERT_TRUE(CREquipmentContentsSet::Instance()->OpenSet());
  ASSERT_TRUE(CRCurveTableSet::Instance()->OpenSet());
  ASSERT_TRUE(CRPackagingMaterialSummarySet::Instance()->OpenSet());
  Simulation::destroyResultsSets();
  // Instance builds a new object after the destroy, so a closed set here means that the opened one
  // is really gone.
  EXPECT_FALSE(CRStreamSummarySet::Instance()->IsOpen());
  EXPECT_FALSE(CREquipmentContentsSet::Instance()->IsOpen());
  EXPECT_FALSE(CRCurveTableSet::Instance()->IsOpen());
  EXPECT_FALSE(CRPackagingMaterialSummarySet::Instance()->IsOpen());
}

TEST_F(SimulationRunFilesTest, EachHeaderWriterWritesItsBannerIntoItsFile) {
  struct Case {
    void (Simulation::*write)();
    RunFile file;
    const char* title;
  };
  const Case cases[] = {
      {&Simulation::writeAirEmissionDiagnosticHeader, RunFile::ADG, "Vantrel Air Emission Diagnostic Report"},
      {&Simulation::writeStreamResultsHeader, RunFile::STR, "Vantrel Stream Results"},
      {&Simulation::writeUtilityStreamResultsHeader, RunFile::UTL, "Vantrel Utility Stream Results"},
      {&Simulation::writeAirEmissionStreamHeader, RunFile::AIR, "Vantrel Air Emission Stream Results"},
      {&Simulation::writeVesselContentsHeader, RunFile::CON, "Vantrel Vessel Contents Results"},
      {&Simulation::writeComponentPropertiesHeader, RunFile::CMP, "Vantrel Component Properties"},
  };
  for (const Case& c : cases) {
    // All six files are opened anew for each writer, so a banner from the previous round cannot be
    // mistaken for this one's.
    for (const Case& other : cases) openRunFileInMemory(other.file);
    (simulation.*c.write)();
    for (const Case& other : cases) {
      const std::string text = utf16leToUtf8(getRunFile(other.file)->memoryBytes().substr(2));
      // Checks both directions at once: the title must be in the writer's own file and absent from
      // the other five.
      EXPECT_EQ(text.find(c.title) != std::string::npos, other.file == c.file) << c.title;
    }
  }
}

}  // namespace
}  // namespace bw
