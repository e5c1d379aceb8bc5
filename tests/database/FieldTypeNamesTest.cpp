// A message names a field by its name and number. Every field type the record of operation
// fields lists must carry a name in each group type it is listed under (its group type's own
// row or the row of every group type), and a name row must name a field where the record
// lists it: a mistyped group type would leave the field named by its number alone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "support/DbFiles.h"

namespace bw {
namespace {

using FieldInGroup = std::pair<std::string, std::string>;  // field type, group type

TEST(FieldTypeNamesTest, EveryListedFieldIsNamedInEachGroupTypeItIsListedUnder) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("step.db"), "step");
  std::set<FieldInGroup> named;
  for (const auto& row : test::queryRows(path, "SELECT FieldTypeID, GroupTypeID FROM FieldTypeName"))
    named.insert({row[0], row[1]});
  const auto listed =
      test::queryRows(path, "SELECT DISTINCT FieldTypeID, GroupTypeID FROM OperationField WHERE FieldTypeID > 0");
  ASSERT_FALSE(listed.empty());
  for (const auto& row : listed)
    EXPECT_TRUE(named.count({row[0], row[1]}) > 0 || named.count({row[0], "0"}) > 0)
        << "field " << row[0] << " of group type " << row[1] << " has no name";
}

TEST(FieldTypeNamesTest, EveryNameRowNamesAListedField) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("step.db"), "step");
  std::set<FieldInGroup> listed;
  std::set<std::string> listedFields;
  for (const auto& row : test::queryRows(path, "SELECT FieldTypeID, GroupTypeID FROM OperationField")) {
    listed.insert({row[0], row[1]});
    listedFields.insert(row[0]);
  }
  for (const auto& row : test::queryRows(path, "SELECT FieldTypeID, GroupTypeID, Name FROM FieldTypeName")) {
    const bool found = row[1] == "0" ? listedFields.count(row[0]) > 0 : listed.count({row[0], row[1]}) > 0;
    EXPECT_TRUE(found) << "'" << row[2] << "' names field " << row[0] << " in group type " << row[1]
                       << ", where the record lists no such field";
    EXPECT_EQ(row[2].find(row[0]), std::string::npos) << "'" << row[2] << "' repeats the field's number";
  }
}

}  // namespace
}  // namespace bw
