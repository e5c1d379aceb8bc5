// What the demo's runs read in parallel lists, in the settings of the operation defaults and in
// the operations' labels, each removed or changed in a copy: the run ends in an error naming
// it before anything simulates, or makes the streams of the unedited step.
//   - every list the run reads through the list accessor (a listener records them), each of its
//     entries deleted (one list of a group a run, the groups together): each is named in an error;
//   - every setting of the operation defaults given in another case, with a trailing blank and
//     as an unknown text: each named in an error, or (the rest of them) the unedited streams;
//   - every operation given each label a reader might take for a kind: the unedited streams.
// Which rows to edit comes from the runs' own reads and the demo's rows; what is right is what
// the runs make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/ParallelLists.h"
#include "entry/EngineEntry.h"
#include "support/RunStepFixture.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/DemoStreams.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

// The lists one run read: (group, field type) -> entries.
std::map<std::pair<long, long>, int>& listsRead() {
  static std::map<std::pair<long, long>, int> lists;
  return lists;
}

void recordList(long groupID, long fieldTypeID, int count) {
  int& entries = listsRead()[{groupID, fieldTypeID}];
  entries = std::max(entries, count);
}

class ListListener {
 public:
  ListListener() : previous_(setParallelListObserver(&recordList)) { listsRead().clear(); }
  ~ListListener() { setParallelListObserver(previous_); }
  ListListener(const ListListener&) = delete;
  ListListener& operator=(const ListListener&) = delete;

 private:
  ParallelListObserver previous_;
};

bool errorNames(const std::vector<std::string>& messages, const std::string& name) {
  return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
    return message.rfind("Error: ", 0) == 0 &&
           (message.find(name) != std::string::npos || test::fieldsByNumber(message).find(name) != std::string::npos);
  });
}

// A stream as the unedited run made it, without its description (which names the operation).
std::vector<std::string> streamFigures(const test::RunOutcome& outcome) {
  std::vector<std::string> figures;
  for (const std::string& line : outcome.streams) figures.push_back(line.substr(std::min(line.find(" ["), line.size())));
  for (const std::string& line : outcome.emissions)
    figures.push_back("emission" + line.substr(std::min(line.find(" ["), line.size())));
  return figures;
}

class ListOptionLabelSweepTest : public ::testing::TestWithParam<long> {};

TEST_P(ListOptionLabelSweepTest, AListEntryDeletedIsAnErrorNamingTheList) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  std::map<std::pair<long, long>, int> lists;
  {
    const ListListener listener;
    test::demoStepMessages(demo, stepID);
    for (const auto& [list, count] : listsRead())
      if (count > 0) lists.emplace(list, count);
  }
  // One entry of one list of a group a run: the lists of one group stay apart (deleting an
  // entry of each would leave them lined up), those of different groups are read together.
  std::map<long, std::vector<std::pair<long, int>>> edits;  // group -> (field type, entry)
  for (const auto& [list, count] : lists)
    for (int k = 1; k <= count; ++k) edits[list.first].emplace_back(list.second, k);
  int rounds = 0, deleted = 0;
  for (std::size_t round = 0;; ++round) {
    std::vector<std::pair<std::pair<long, long>, int>> edited;
    std::string sql;
    for (const auto& [group, queue] : edits) {
      if (round >= queue.size()) continue;
      const auto [fieldType, k] = queue[round];
      // The k-th entry as the store orders them.
      sql += "DELETE FROM TblFieldData WHERE FieldID = (SELECT FieldID FROM TblFieldData WHERE GroupID = " +
             std::to_string(group) + " AND FieldTypeID = " + std::to_string(fieldType) +
             " ORDER BY SubGroupIndex, FieldID LIMIT 1 OFFSET " + std::to_string(k - 1) + ");";
      edited.push_back({{group, fieldType}, k});
    }
    if (edited.empty()) break;
    test::runSql(path, sql);
    ++rounds;
    deleted += static_cast<int>(edited.size());
    const std::vector<std::string> messages = test::demoStepMessages(demo, stepID);
    test::writeFile(path, pristine);
    for (const auto& [list, k] : edited)
      EXPECT_TRUE(errorNames(messages, "field " + std::to_string(list.second) + " of group " + std::to_string(list.first) + " "))
          << "step " << stepID << ": entry " << k << " of list " << list.second << " of group " << list.first
          << " deleted, and no error names the list";
  }
  std::cout << "step " << stepID << ": " << lists.size() << " lists read, " << deleted << " entries deleted in "
            << rounds << " runs" << std::endl;
}

// The settings the demo's defaults hold: (id, text).
std::vector<std::pair<long, std::string>> settingsOf(const std::string& project, const std::vector<long>& ids) {
  std::vector<std::pair<long, std::string>> settings;
  for (long id : ids) {
    const auto rows = test::queryRows(
        project, "SELECT CurrentValueUOM FROM [PREFER-OperationDefaults] WHERE OPDefaultID = " + std::to_string(id));
    if (!rows.empty()) settings.emplace_back(id, rows.front()[0]);
  }
  return settings;
}

std::string otherCase(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c))
                                                                      : std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST_P(ListOptionLabelSweepTest, ASettingInAnotherCaseWithABlankOrUnknownIsNamedOrRunsTheSame) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string project = demo.projectPath();
  const std::string pristine = test::readFile(project);
  const test::RunOutcome unedited = test::simulateDemoStreams(demo, stepID);
  ASSERT_TRUE(unedited.ran && unedited.errors.empty());
  // The settings: the defaults whose unit column holds a word, not a unit of a value.
  std::vector<long> ids;
  for (const auto& row : test::queryRows(project, "SELECT OPDefaultID FROM [PREFER-OperationDefaults] WHERE "
                                                  "CurrentDefaultValue IS NULL AND CurrentValueUOM <> ''"))
    ids.push_back(std::stol(row[0]));
  const std::vector<std::pair<long, std::string>> settings = settingsOf(project, ids);
  ASSERT_FALSE(settings.empty());
  const struct {
    const char* name;
    std::string (*edit)(const std::string&);
  } variants[] = {
      {"another case", [](const std::string& text) { return otherCase(text); }},
      {"a trailing blank", [](const std::string& text) { return text + " "; }},
      {"an unknown text", [](const std::string&) { return std::string("Sideways"); }},
  };
  const auto named = [](long id) { return "OPDefaultID " + std::to_string(id) + " "; };
  int runs = 0;
  for (const auto& variant : variants) {
    std::vector<long> pending;
    for (const auto& [id, text] : settings) pending.push_back(id);
    // All at once; those no error names again without the named ones, which must then run as
    // the unedited step.
    for (int pass = 0; pass < 2 && !pending.empty(); ++pass) {
      std::string sql;
      for (const auto& [id, text] : settings)
        if (std::find(pending.begin(), pending.end(), id) != pending.end())
          sql += "UPDATE [PREFER-OperationDefaults] SET CurrentValueUOM = '" + variant.edit(text) +
                 "' WHERE OPDefaultID = " + std::to_string(id) + ";";
      test::runSql(project, sql);
      const std::vector<std::string> messages = test::demoStepMessages(demo, stepID);
      const test::RunOutcome outcome = pass == 0 ? test::RunOutcome{} : test::simulateDemoStreams(demo, stepID);
      test::writeFile(project, pristine);
      ++runs;
      std::vector<long> unnamed;
      for (long id : pending)
        if (!errorNames(messages, named(id))) unnamed.push_back(id);
      if (pass == 1) {
        std::string ids;
        for (long id : pending) ids += " " + std::to_string(id);
        EXPECT_TRUE(unnamed.size() == pending.size() && outcome.ran && outcome.errors.empty() &&
                    outcome.streams == unedited.streams)
            << "step " << stepID << ": settings" << ids << " given " << variant.name
            << " are neither named in an error nor run as the unedited step";
      }
      pending = unnamed;
    }
    if (std::string(variant.name) != "another case")
      EXPECT_TRUE(pending.empty()) << "step " << stepID << ": a setting given " << variant.name
                                   << " is taken in silence: " << pending.front();
  }
  std::cout << "step " << stepID << ": " << settings.size() << " settings, 3 variants, " << runs << " runs"
            << std::endl;
}

TEST_P(ListOptionLabelSweepTest, AnyLabelRunsAsTheUneditedStep) {
  const long stepID = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  const test::RunOutcome unedited = test::simulateDemoStreams(demo, stepID);
  ASSERT_TRUE(unedited.ran && unedited.errors.empty());
  const long operations = test::queryLong(path, "SELECT count(*) FROM Operation WHERE OperationTypeID <> 36");
  // The labels that name kinds of operation somewhere: read as kinds they would change a run.
  const char* const labels[] = {"Transfer-Continuously", "Start", "Start-Sweep", "Pressurize", "coat",
                                "fluid-bed-dry"};
  for (const char* label : labels) {
    test::runSql(path, std::string("UPDATE Operation SET VantrelLabel = '") + label +
                           "' WHERE OperationTypeID <> 36; UPDATE TextRecipeRow SET Label = '" + label +
                           "' WHERE Type = 'Operation' COLLATE NOCASE;");
    const test::RunOutcome relabelled = test::simulateDemoStreams(demo, stepID);
    test::writeFile(path, pristine);
    EXPECT_TRUE(relabelled.ran && relabelled.errors.empty())
        << "step " << stepID << ": every operation labelled " << label << ": "
        << (relabelled.errors.empty() ? std::string() : relabelled.errors.front());
    EXPECT_EQ(streamFigures(relabelled), streamFigures(unedited))
        << "step " << stepID << ": every operation labelled " << label;
  }
  std::cout << "step " << stepID << ": " << operations << " operations, each given " << std::size(labels)
            << " labels" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(DemoSteps, ListOptionLabelSweepTest, ::testing::Values(1L, 2L, 3L, 4L));

}  // namespace
}  // namespace bw
