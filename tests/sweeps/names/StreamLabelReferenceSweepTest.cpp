// Every field of the demo's four steps that names a stream by its label, given in every group
// that reads it: a text no stream label of the step is refused by the run's check in an error
// naming the field and the text, never taken as no reference; a label of the step (in another
// case, as the readers compare labels) is taken. Which fields and groups read a label is this
// test's own table, from the readers.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

constexpr long kAnyOperation = 0;

struct LabelReference {
  long fieldType;
  long groupType;
  long operationType;  // kAnyOperation: every type
};
const LabelReference kReferences[] = {
    {100166, 200004, kAnyOperation},  // the charge or stream a charge's amount refers to
    {100265, 200001, 38},             // the stream a continuous still names as one product
    {100265, 200001, 40},             // the stream a continuous extractor names as one layer
};

struct Target {
  long fieldType;
  std::string group;
};

std::vector<Target> targetsOf(const std::string& path) {
  std::vector<Target> targets;
  for (const LabelReference& reference : kReferences) {
    std::string sql = "SELECT g.GroupID FROM TblGroupData AS g JOIN Operation AS o ON o.OperationID = g.OperationID "
                      "WHERE g.GroupTypeID = " + std::to_string(reference.groupType);
    if (reference.operationType != kAnyOperation) sql += " AND o.OperationTypeID = " + std::to_string(reference.operationType);
    for (const std::vector<std::string>& row : test::queryRows(path, sql + " ORDER BY g.GroupID"))
      targets.push_back({reference.fieldType, row[0]});
  }
  return targets;
}

std::string quoted(const std::string& text) {
  std::string sql = "'";
  for (char c : text) sql += c == '\'' ? std::string("''") : std::string(1, c);
  return sql + "'";
}

std::string given(const std::vector<Target>& targets, const std::string& text) {
  std::string sql;
  for (const Target& target : targets)
    sql += "DELETE FROM TblFieldData WHERE GroupID = " + target.group + " AND FieldTypeID = " +
           std::to_string(target.fieldType) + ";INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, "
           "StringValue) VALUES (" + target.group + ", 1, " + std::to_string(target.fieldType) + ", " + quoted(text) + ");";
  return sql;
}

class StreamLabelReferenceSweepTest : public ::testing::TestWithParam<long> {};

TEST_P(StreamLabelReferenceSweepTest, ATextNamingNoStreamIsAnErrorAndALabelIsTaken) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const std::vector<Target> targets = targetsOf(path);
  const std::vector<std::vector<std::string>> labels = test::queryRows(
      path, "SELECT StringValue FROM TblFieldData WHERE FieldTypeID = 100033 AND trim(StringValue) <> '' LIMIT 1");
  ASSERT_FALSE(targets.empty());
  std::string label = labels.empty() ? std::string() : labels[0][0];
  for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int refused = 0, taken = 0;
  for (const std::string& text : {std::string("Nowhere named"), label}) {
    if (text.empty()) continue;
    const bool names = text == label;
    test::runSql(path, given(targets, text));
    const test::DataCheck check = test::checkDemoData(demo, stepID);
    test::writeFile(path, pristine);
    for (const Target& target : targets) {
      const std::string line = check.lineNaming(
          {"Error: ", "(field " + std::to_string(target.fieldType) + " of group " + target.group + " ", "\"" + text + "\"",
           "names no stream of the step"});
      if (names) {
        EXPECT_EQ(line, "") << "step " << stepID << ": the label \"" << text << "\" refused";
        ++taken;
      } else {
        EXPECT_NE(line, "") << "step " << stepID << ", field " << target.fieldType << " of group " << target.group
                            << " given \"" << text << "\"\n" << check.shown();
        ++refused;
      }
    }
  }
  std::cout << "step " << stepID << ": " << targets.size() << " fields naming a stream, " << refused
            << " refused naming nothing, " << taken << " taken naming a label" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(DemoSteps, StreamLabelReferenceSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

}  // namespace
}  // namespace bw
