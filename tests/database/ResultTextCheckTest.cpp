// The check of the input's free text against the results text columns it lands in: a text
// that, with what its row adds, runs past its results column is named by table, column, row,
// its length and the most it may hold; a text at the limit, a text of a kind of row that
// lands nowhere, and characters that take more than a byte each pass. The results columns'
// lengths are their writers'.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "database/ResultTextCheck.h"
#include "database/ResultsTextLimits.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

std::vector<std::string> shown(const std::vector<ReferenceFault>& faults) {
  std::vector<std::string> lines;
  for (const ReferenceFault& fault : faults) lines.push_back(fault.where + "|" + fault.id + "|" + fault.reason);
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> faultsOf(const std::string& path, const std::string& rows) {
  test::makeDatabase(path, "step", rows);
  dao::Database database;
  database.Open(path, true);
  ReferenceJudge judge(&database);
  return shown(checkResultTexts(judge, {"step"}));
}

// SQL for a text of `count` times `c`.
std::string repeated(int count, const std::string& c = "x") {
  return "replace(printf('%.*c', " + std::to_string(count) + ", 'x'), 'x', '" + c + "')";
}

TEST(ResultsTextLimitsTest, AColumnTakesWhatItsWriterBinds) {
  struct Case {
    const char* table;
    const char* column;
    std::optional<int> limit;
  };
  const Case cases[] = {
      {"StreamSummary", "OperationName", 255},
      {"[StreamSummary]", "[VNLabel]", 255},
      {"streamsummary", "userlabel", 255},
      {"StepSummary", "ReactionText", 65535},
      {"TextRecipe", "RecipeText", 65535},
      {"StreamSummary", "StreamID", std::nullopt},  // a number
      {"StreamSummary", "NoSuchColumn", std::nullopt},
      {"NoSuchTable", "OperationName", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resultsTextLimit(c.table, c.column), c.limit) << c.table << "." << c.column;
}

TEST(ResultTextCheckTest, ATextPastItsResultsColumnWithWhatItsRowAddsIsNamedWithItsRow) {
  test::TempDir dir;
  const std::string rows =
      // "1.12. " before the label, and a stream's number after it in a stream's label: 238
      // characters are left of 255.
      "INSERT INTO Operation (OperationID, VantrelLabel, UnitProcedureSequenceNumber, OperationSequenceNumber) VALUES "
      "(101, " + repeated(238) + ", 1, 12), (102, " + repeated(239) + ", 1, 12), (103, " + repeated(239) +
      ", 1, 2);"
      // The two descriptions with a blank between them.
      "INSERT INTO TextRecipe (StepID, ID, Kind, FirstDescription, SecondDescription) VALUES "
      "(1, 101, 'Operation', '1.12.', " + repeated(238) + "), (1, 102, 'operation', '1.12.', " + repeated(239) +
      "), (1, 103, 'Operation', " + repeated(250) + ", '1.2.'), (1, 10, 'Unit Procedure', '1.', " + repeated(400) +
      ");"
      // A stream label counts characters, not bytes; a text of another field lands nowhere.
      "INSERT INTO TblFieldData (FieldID, GroupID, FieldTypeID, StringValue) VALUES "
      "(1, 7, 100033, " + repeated(255, "\xC3\xA9") + "), (2, 7, 100033, " + repeated(256) + "), "
      "(3, 7, 100091, " + repeated(256) + "), (4, 7, 100043, " + repeated(400) + ");"
      // A memo takes 65535.
      "INSERT INTO Step (StepID, StepName, StepVersionName, ReactionText) VALUES (1, 'S', '1.0', " +
      repeated(65536) + ");";
  // Of the columns a text lands in, the one that leaves it least room is named.
  const std::string label = "which the results' StreamSummary.VNLabel takes as ";
  EXPECT_EQ(
      faultsOf(dir.file("step.db"), rows),
      (std::vector<std::string>{
          "Operation.VantrelLabel of the row OperationID 102|a text of 239 characters|" + label +
              "\"{UnitProcedureSequenceNumber}.{OperationSequenceNumber}. {}-{#10}\", 256 characters where it holds "
              "255: this text may have at most 238",
          "Step.ReactionText of the row StepID 1|a text of 65536 characters|longer than the 65535 characters the "
          "results' StepSummary.ReactionText takes",
          "TblFieldData.StringValue of the row FieldID 2|a text of 256 characters|longer than the 255 characters the "
          "results' StreamSummary.UserLabel takes",
          "TblFieldData.StringValue of the row FieldID 3|a text of 256 characters|longer than the 255 characters the "
          "results' StreamSummary.CompanyCode takes",
          // Only the long description is blamed, never the short one beside it, on either side.
          "TextRecipe.FirstDescription of the row StepID 1, ID 103, Kind Operation|a text of 250 characters|" + label +
              "\"{} {SecondDescription}-{#10}\", 266 characters where it holds 255: this text may have at most 239",
          "TextRecipe.SecondDescription of the row StepID 1, ID 102, Kind operation|a text of 239 characters|" +
              label + "\"{FirstDescription} {}-{#10}\", 256 characters where it holds 255: this text may have at most "
              "238",
      }));
}

TEST(ResultTextCheckTest, AMapRowThatCannotBeFollowedIsAFaultOfTheMap) {
  struct Case {
    const char* name;
    std::string sql;
    std::vector<std::string> faults;
  };
  const std::string insert =
      "DELETE FROM ColumnResultText; INSERT INTO ColumnResultText (DatabaseName, TableName, ColumnName, "
      "ResultsTable, ResultsColumn, Shape) VALUES ";
  const std::string where = "ColumnResultText's row for Operation.VantrelLabel|";
  const std::string shape = "|which is no shape of a text: it holds \"{}\" once, and each other \"{\" closes with "
                            "\"}\" around a column's name or a number's digits (\"#10\")";
  const Case cases[] = {
      {"no results text column", insert + "('step', 'Operation', 'VantrelLabel', 'StreamSummary', 'StreamID', '{}')",
       {where + "StreamSummary.StreamID|which names no text column of the results"}},
      {"own text twice", insert + "('step', 'Operation', 'VantrelLabel', 'StreamSummary', 'VNLabel', '{}{}')",
       {where + "\"{}{}\"" + shape}},
      {"own text never", insert + "('step', 'Operation', 'VantrelLabel', 'StreamSummary', 'VNLabel', 'x')",
       {where + "\"x\"" + shape}},
      {"unclosed", insert + "('step', 'Operation', 'VantrelLabel', 'StreamSummary', 'VNLabel', '{} {Other')",
       {where + "\"{} {Other\"" + shape}},
      {"number of no digits", insert + "('step', 'Operation', 'VantrelLabel', 'StreamSummary', 'VNLabel', '{}-{#x}')",
       {where + "\"{}-{#x}\"" + shape}},
      {"no map", "DROP TABLE ColumnResultText",
       {"The texts that land in the results (ColumnResultText)||the step database holds none that can be read"}},
      // A table or column the file lacks is passed over, as the column classes pass it.
      {"no such column", insert + "('step', 'Operation', 'NoSuchColumn', 'StreamSummary', 'VNLabel', '{}')", {}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    EXPECT_EQ(faultsOf(dir.file("step.db"), c.sql), c.faults) << c.name;
  }
}

}  // namespace
}  // namespace bw
