// The second row of every list field the demo gives (a field with more than one row in one
// group: components, shares, yields, sizes), left empty in a copy: the run names the field,
// its group and the entry, as it names a first row not given (an error, or a counted warning
// naming what it takes). Which rows to empty comes from the demo's rows alone; what is right is
// that some message of the run names the entry.
#include <sstream>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "database/SqlRows.h"
#include "entry/EngineEntry.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

struct ListEntry {
  long fieldID = 0;
  long groupID = 0;
  long fieldType = 0;
  long subGroupIndex = 0;
};

long whole(const dao::Value& cell) { return cell.isNull() ? 0 : static_cast<long>(cell.asInteger()); }

// The second row (by SubGroupIndex) of each field that has more than one row in its group.
std::vector<ListEntry> secondEntriesOf(const std::string& path) {
  dao::Database step;
  step.Open(path, true);
  std::vector<ListEntry> entries;
  for (const SqlRow& cells : selectRows(
           step,
           "SELECT f.FieldID, f.GroupID, f.FieldTypeID, f.SubGroupIndex FROM TblFieldData AS f "
           "WHERE (SELECT COUNT(*) FROM TblFieldData AS e WHERE e.GroupID = f.GroupID AND "
           "e.FieldTypeID = f.FieldTypeID AND e.SubGroupIndex < f.SubGroupIndex) = 1 "
           "ORDER BY f.GroupID, f.FieldTypeID"))
    entries.push_back({whole(cells[0]), whole(cells[1]), whole(cells[2]), whole(cells[3])});
  return entries;
}

class ListEntrySweepTest : public ::testing::TestWithParam<long> {};

TEST_P(ListEntrySweepTest, ASecondEntryLeftEmptyIsNamed) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const std::vector<ListEntry> entries = secondEntriesOf(path);
  for (const ListEntry& entry : entries) {
    test::runSql(path, "UPDATE TblFieldData SET DoubleValue = NULL, LongValue = NULL, StringValue = NULL "
                       "WHERE FieldID = " + std::to_string(entry.fieldID));
    std::vector<std::string> messages = test::demoStepMessages(demo, stepID);
    // A default taken for the entry stays in the run history, off the terminal.
    std::istringstream history(test::runFileText(demo.stepRunFile("SEQ", stepID)));
    for (std::string line; std::getline(history, line);)
      if (const std::size_t at = line.find("Default: "); at != std::string::npos) messages.push_back(line.substr(at));
    test::writeFile(path, pristine);
    const std::string named = "field " + std::to_string(entry.fieldType) + " of group " +
                              std::to_string(entry.groupID) + ", entry " + std::to_string(entry.subGroupIndex) + " ";
    bool told = false;
    for (const std::string& message : messages)
      told = told || ((message.rfind("Error: ", 0) == 0 || message.rfind("Warning: ", 0) == 0 ||
                       message.rfind("Default: ", 0) == 0) &&
                      test::fieldsByNumber(message).find(named) != std::string::npos);
    EXPECT_TRUE(told) << "step " << stepID << ": row " << entry.fieldID << " (" << named
                      << ") left empty, and no message names it";
  }
  std::cout << "step " << stepID << ": " << entries.size() << " list fields, the second entry of each left empty"
            << std::endl;
}

INSTANTIATE_TEST_SUITE_P(DemoSteps, ListEntrySweepTest, ::testing::Values(1L, 2L, 3L, 4L));

}  // namespace
}  // namespace bw
