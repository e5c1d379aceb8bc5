// Every text of the demo's four steps' field rows, and every cell of the run option the
// scheduling compares, given a text no option is, the same text in another case and with a
// trailing blank: the run's check refuses it in an error naming the field (or table and
// column) and the text, or the step simulates to exactly its unedited numbers (batch size,
// times, material and time reports). A text a reader tells apart by comparing it and that the
// check takes would show here as a changed result: the silent "any other text".
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "entry/EngineEntry.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/SweepCounts.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

enum class Variant { Unknown, OtherCase, TrailingBlank };

const char* nameOf(Variant variant) {
  switch (variant) {
    case Variant::Unknown: return "an unknown text";
    case Variant::OtherCase: return "another case";
    case Variant::TrailingBlank: return "a trailing blank";
  }
  return "";
}

std::string quoted(const std::string& text) {
  std::string sql = "'";
  for (char c : text) sql += c == '\'' ? std::string("''") : std::string(1, c);
  return sql + "'";
}

// The text as the variant edits it; empty where the variant leaves it as it is (a text with no
// letter has no other case).
std::string edited(const std::string& text, Variant variant) {
  if (variant == Variant::Unknown) return "Sideways";
  if (variant == Variant::TrailingBlank) return text + " ";
  std::string upper = text, lower = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (upper != text) return upper;
  return lower != text ? lower : std::string();
}

// What a run of the step on a fresh copy, its step database edited by `edit`, gives in numbers:
// the batch size and times, and every number of the material and time reports (labels are the
// user's and left out).
std::vector<std::string> resultOf(long stepID, const std::string& edit, std::string* messages) {
  const test::DemoCopy demo(test::sweepCopyParent());
  if (!edit.empty()) test::runSql(demo.stepPath(stepID), edit);
  test::MessageCapture captured;
  EngineEntry entry;
  const Step* step = test::simulateDemoStep(demo, entry, stepID);
  for (const std::string& message : captured.messages()) *messages += message + "\n";
  if (!step) return {"no result"};
  std::vector<std::string> numbers{std::to_string(step->getBatchSize()), std::to_string(step->getAverageBatchTime()),
                                   std::to_string(step->getAverageCycleTime())};
  static const std::regex number("[-+]?[0-9]+([.,][0-9]+)*([eE][-+]?[0-9]+)?");
  for (const char* report : {"MAT", "TIM"}) {
    const std::string text = test::runFileText(demo.stepRunFile(report, stepID));
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
      numbers.push_back(it->str());
  }
  return numbers;
}

struct Cell {
  std::string fieldID, fieldType, groupID, operationID, text;
};

using Counts = test::SweepCounts;

void sweepStepTexts(long stepID) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string path = demo.stepPath(stepID);
  const std::string pristine = test::readFile(path);
  std::string unused;
  const std::vector<std::string> unedited = resultOf(stepID, "", &unused);
  ASSERT_NE(unedited.front(), "no result") << unused;
  std::vector<Cell> cells;
  for (const auto& r : test::queryRows(path,
                                       "SELECT f.FieldID, f.FieldTypeID, f.GroupID, g.OperationID, f.StringValue "
                                       "FROM TblFieldData AS f JOIN TblGroupData AS g ON g.GroupID = f.GroupID "
                                       "WHERE typeof(f.StringValue) = 'text' AND trim(f.StringValue) <> '' "
                                       "ORDER BY f.FieldID"))
    cells.push_back({r[0], r[1], r[2], r[3], r[4]});
  ASSERT_FALSE(cells.empty());
  Counts counts;
  for (const Variant variant : {Variant::Unknown, Variant::OtherCase, Variant::TrailingBlank}) {
    // Rounds of one edit per operation: an operation refused for one text tells nothing of its
    // others.
    std::map<std::string, int> taken;
    std::vector<std::vector<const Cell*>> rounds;
    for (const Cell& cell : cells) {
      if (edited(cell.text, variant).empty()) continue;
      const std::size_t round = static_cast<std::size_t>(taken[cell.operationID]++);
      if (rounds.size() <= round) rounds.resize(round + 1);
      rounds[round].push_back(&cell);
    }
    std::vector<const Cell*> admitted;
    for (const std::vector<const Cell*>& round : rounds) {
      std::string edit;
      for (const Cell* cell : round)
        edit += "UPDATE TblFieldData SET StringValue = " + quoted(edited(cell->text, variant)) +
                " WHERE FieldID = " + cell->fieldID + ";";
      test::runSql(path, edit);
      const test::DataCheck check = test::checkDemoData(demo, stepID);
      test::writeFile(path, pristine);
      for (const Cell* cell : round) {
        const std::string text = "\"" + edited(cell->text, variant) + "\"";
        // The check's error, or the operation's own where the text names a row of its data.
        std::string line = check.lineNaming({"Error: ", "FieldID " + cell->fieldID + " (field " + cell->fieldType +
                                                            " of group " + cell->groupID,
                                             text, "which is not one of the "});
        if (line.empty()) line = check.lineNaming({"Error: ", "field " + cell->fieldType + " ", text});
        if (line.empty()) {
          admitted.push_back(cell);
        } else {
          counts.add(std::string("refused, naming field and text: ") + nameOf(variant));
        }
      }
    }
    if (admitted.empty()) continue;
    // The texts the check takes, all at once: the step's numbers as unedited; where they are not,
    // each alone names the one that changes them.
    std::string edit;
    for (const Cell* cell : admitted)
      edit += "UPDATE TblFieldData SET StringValue = " + quoted(edited(cell->text, variant)) +
              " WHERE FieldID = " + cell->fieldID + ";";
    std::string messages;
    const bool same = resultOf(stepID, edit, &messages) == unedited;
    if (same) {
      for (std::size_t i = 0; i < admitted.size(); ++i)
        counts.add(std::string("taken, the result unedited: ") + nameOf(variant));
      continue;
    }
    for (const Cell* cell : admitted) {
      std::string own;
      EXPECT_EQ(resultOf(stepID,
                         "UPDATE TblFieldData SET StringValue = " + quoted(edited(cell->text, variant)) +
                             " WHERE FieldID = " + cell->fieldID + ";",
                         &own),
                unedited)
          << "step " << stepID << ", field " << cell->fieldType << " of group " << cell->groupID << " (FieldID "
          << cell->fieldID << ") \"" << cell->text << "\" as \"" << edited(cell->text, variant)
          << "\": taken by the check, and the result changed\n"
          << own;
    }
  }
}

TEST(DemoOptionTextSweepTest, EveryFieldTextOfStep1IsAnOptionOrChangesNothing) { sweepStepTexts(1); }
TEST(DemoOptionTextSweepTest, EveryFieldTextOfStep2IsAnOptionOrChangesNothing) { sweepStepTexts(2); }
TEST(DemoOptionTextSweepTest, EveryFieldTextOfStep3IsAnOptionOrChangesNothing) { sweepStepTexts(3); }
TEST(DemoOptionTextSweepTest, EveryFieldTextOfStep4IsAnOptionOrChangesNothing) { sweepStepTexts(4); }

// A text the demo gives whose model keeps one option and takes any other text as the other
// (the centrifuge's fraction that the components not listed go to): an unknown text is refused
// naming field, text and options, though the run would give the unedited numbers, and the
// options in another case are taken as the model takes them.
TEST(DemoOptionTextSweepTest, AnOptionTheModelTellsApartByOneTextIsJudgedAsItsModelReadsIt) {
  struct Case {
    const char* text;
    bool refused;
  };
  for (const Case& c : {Case{"Sideways", true}, Case{"Concentrate (Heavy) ", true}, Case{"Heavy", true},
                        Case{"CENTRATE (LIGHT)", false}, Case{"concentrate (heavy)", false}}) {
    SCOPED_TRACE(c.text);
    const test::DemoCopy demo(test::sweepCopyParent());
    test::runSql(demo.stepPath(3), "UPDATE TblFieldData SET StringValue = " + quoted(c.text) + " WHERE FieldID = 50;");
    const test::DataCheck check = test::checkDemoData(demo, 3);
    const std::string line = check.lineNaming({"Error: ", "FieldID 50 (field 100099 of group 32515", "\"" +
                                               std::string(c.text) + "\"", "\"Centrate (Light)\"",
                                               "\"Concentrate (Heavy)\""});
    EXPECT_EQ(!line.empty(), c.refused) << check.shown();
    if (!c.refused) {
      EXPECT_TRUE(check.errors().empty()) << check.shown();
    }
  }
}

// The scheduling's algorithm option of every run kind: refused naming the column, the row and
// the text, or step 1's numbers as unedited.
TEST(DemoOptionTextSweepTest, EveryAlgorithmOptionIsAnOptionOrChangesNothing) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const std::string project = demo.projectPath();
  const std::string pristine = test::readFile(project);
  std::string unused;
  const std::vector<std::string> unedited = resultOf(1, "", &unused);
  ASSERT_NE(unedited.front(), "no result") << unused;
  const auto rows = test::queryRows(project,
                                    "SELECT SimulationOptionID, OptionType, AlgorithmOption FROM SimulationOption "
                                    "WHERE typeof(AlgorithmOption) = 'text' AND AlgorithmOption <> '' ORDER BY 1");
  ASSERT_FALSE(rows.empty());
  Counts counts;
  for (const Variant variant : {Variant::Unknown, Variant::OtherCase, Variant::TrailingBlank}) {
    for (const auto& r : rows) {
      const std::string text = edited(r[2], variant);
      SCOPED_TRACE(r[1] + " \"" + r[2] + "\" as \"" + text + "\"");
      const std::string edit = "UPDATE SimulationOption SET AlgorithmOption = " + quoted(text) +
                               " WHERE SimulationOptionID = " + r[0] + ";";
      test::runSql(project, edit);
      const test::DataCheck check = test::checkDemoData(demo, 1);
      test::writeFile(project, pristine);
      if (!check.lineNaming({"Error: ", "SimulationOption.AlgorithmOption of the row SimulationOptionID " + r[0] + " ",
                             "\"" + text + "\"", "Literal SFC"})
               .empty()) {
        counts.add(std::string("run option refused, naming column and text: ") + nameOf(variant));
        continue;
      }
      // The run's own copy of the project, edited alike.
      const test::DemoCopy run(test::sweepCopyParent());
      test::runSql(run.projectPath(), edit);
      test::MessageCapture captured;
      EngineEntry entry;
      const Step* step = test::simulateDemoStep(run, entry, 1);
      ASSERT_NE(step, nullptr) << ::testing::PrintToString(captured.messages());
      EXPECT_EQ(std::to_string(step->getAverageBatchTime()), unedited[1]) << "taken, and the schedule changed\n"
                                                                          << check.shown();
      counts.add(std::string("run option taken, the result unedited: ") + nameOf(variant));
    }
  }
}

}  // namespace
}  // namespace bw
