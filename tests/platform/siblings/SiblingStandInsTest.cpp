// Recipe sequence numbers from the text recipe; the property-system driver's input file
// and its clean-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "platform/siblings/VelloricApp.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

// Binary mode keeps line endings as they are on disk, so comparisons are exact. A file that cannot
// be opened reads as empty text.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RecipeSequenceNumberTest, FoundByIdAndTypeIgnoringCase) {
  test::ProjectFixture fixture;
  // Id 11 occurs under two types, so the id alone does not settle the row. The last row belongs to
  // step 8 and repeats id 102, so a search that ignored the step could return 9 instead of 5.
  fixture.addStep(7, R"sql(
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber, Hidden) VALUES
  (7, 1, 11, 'Unit Procedure', 'UP1', 0, 1, 0, 0),
  (7, 2, 11, 'Operation', 'Same id, other type', 1, 1, 1, 0),
  (7, 5, 102, 'operation', 'Heat', 1, 1, 2, 0),
  (8, 9, 102, 'Operation', 'Other step', 1, 1, 1, 0);
)sql");
  fixture.connect();
  EXPECT_EQ(CSharedTextRecipeFunctions::getRecipeSequenceNumber(7, 11, "Unit Procedure"), 1);
  EXPECT_EQ(CSharedTextRecipeFunctions::getRecipeSequenceNumber(7, 11, "Operation"), 2);
  EXPECT_EQ(CSharedTextRecipeFunctions::getRecipeSequenceNumber(7, 102, "OPERATION"), 5);
  // 0 means not found, for an unknown id as for a step without rows; the stored numbers here start
  // at 1.
  EXPECT_EQ(CSharedTextRecipeFunctions::getRecipeSequenceNumber(7, 103, "Operation"), 0);
  EXPECT_EQ(CSharedTextRecipeFunctions::getRecipeSequenceNumber(99, 102, "Operation"), 0);
}

TEST(PropertySystemDriverTest, NotInstalledYetWritesEveryListBesideTheProject) {
  test::ProjectFixture fixture;
  fixture.connect();
  CVelloricApp app;
  EXPECT_EQ(app.IsVelloricInstalled(), 0);
  Array<long> materials, steps, operations, listed;
  for (long id : {101L, 102L, 103L}) materials.add(id);
  // The repeated 7 must come through twice: lists are written as given, duplicates included.
  for (long id : {7L, 7L}) steps.add(id);
  for (long id : {70L, 71L}) operations.add(id);
  for (long id : {5L, 6L}) listed.add(id);
  // Writing succeeds although the installed check has just returned 0, so the file does not depend
  // on it.
  ASSERT_TRUE(app.writeVelloricInputFile({2, 4}, materials, steps, operations, listed));
  // projectDir ends in a separator, and parent_path strips it, which leaves the directory itself.
  EXPECT_EQ(app.getInputFilePath().parent_path(), std::filesystem::path(fixture.projectDir()).parent_path());
  EXPECT_EQ(readAll(app.getInputFilePath()),
            "ActivityCoefficientModels 2\n2\n4\n"
            "MaterialIDs 3\n101\n102\n103\n"
            "StepIDs 2\n7\n7\n"
            "OperationIDs 2\n70\n71\n"
            "ListedIDs 2\n5\n6\n");
}

TEST(PropertySystemDriverTest, DeleteFilesRemovesOnlyWhatItWroteForThatProject) {
  test::ProjectFixture fixture;
  fixture.connect();
  const std::string project = CDBConnectionMngr::Instance()->GetProjectName();
  const std::string bystander = fixture.projectDir() + "property_system_input.bak";
  // The unnamed stream closes at the end of this statement, so the file is complete before any
  // deletion is tried.
  std::ofstream(bystander) << "keep";

  CVelloricApp::DeleteFiles(project);  // nothing written yet: nothing removed
  EXPECT_TRUE(std::filesystem::exists(bystander));

  CVelloricApp app;
  // Empty lists still produce a file, which gives the deletions below something to act on.
  ASSERT_TRUE(app.writeVelloricInputFile({}, {}, {}, {}, {}));
  ASSERT_TRUE(std::filesystem::exists(app.getInputFilePath()));
  // The project name has to match: a longer name that merely begins with it removes nothing.
  CVelloricApp::DeleteFiles(project + "-other");
  EXPECT_TRUE(std::filesystem::exists(app.getInputFilePath()));
  CVelloricApp::DeleteFiles(project);
  EXPECT_FALSE(std::filesystem::exists(app.getInputFilePath()));
  EXPECT_TRUE(std::filesystem::exists(bystander));
  EXPECT_TRUE(std::filesystem::exists(fixture.projectPath()));
}

TEST(PropertySystemDriverTest, NoProjectDirectoryWritesNothing) {
  // Dropping the connection manager first leaves no open project to take a directory from,
  // whatever earlier tests connected to.
  CDBConnectionMngr::Destroy();
  CVelloricApp app;
  EXPECT_FALSE(app.writeVelloricInputFile({1}, {}, {}, {}, {}));
  EXPECT_TRUE(app.getInputFilePath().empty());
}

}  // namespace
}  // namespace bw
