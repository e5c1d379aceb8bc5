/*
 * Builds a project with one runnable step out of SQL rows and reads back the files a run writes.
 * The constructor fills the equipment and materials databases, then the step database; addStep
 * later repeats the same recipe under another step id. The rows kept in rows_ link the two, so
 * both steps share plant and operation types. The free functions at the end read run files and
 * count phrases in their text, whether a field is given by name or by number.
 */
#include "support/RunStepFixture.h"

#include <regex>
#include <fstream>
#include <iterator>

#include "database/DatabaseLocator.h"
#include "foundation/Utf16TextStream.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/MaterialTestData.h"

namespace bw::test {

namespace {

// Yields the single "BATCH" options row of project 1; only SimulationSummaryMessage varies.
std::string optionsRow(bool summaryMessage) {
  return "INSERT INTO SimulationOption (ProjectID, OptionType, AirEmission, ResultsDatabase, OverFlow, "
         "MaxDesignIterations, AlgorithmOption, JustInTimeSchedule, StepFinalEquipmentContents, FlashCalculation, "
         "UnderFlow, SimulationSummaryMessage, MaxCalculation, RangeTypeID, ResultsRounding) VALUES "
         "(1, 'BATCH', 0, 1, 0, 5, 'Literal SFC', 0, 0, 0, 0, " +
         std::string(summaryMessage ? "1" : "0") + ", 0, 1, 1);\n";
}

// Descriptions and breakpoint flags of every operation of the rows.
std::string textRecipe(const RecipeStepRows& rows) {
  // k and j count from 1 because the operation ids and the descriptions do. With the default rows,
  // k = 2 and j = 1 pick the label "D" and give the description "2.1.", while the vector indices
  // are one less.
  std::string out;
  for (int k = 1; k <= static_cast<int>(rows.unitProcedures.size()); ++k) {
    const auto& labels = rows.unitProcedures[static_cast<std::size_t>(k - 1)];
    for (int j = 1; j <= static_cast<int>(labels.size()); ++j)
      out += "INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription) VALUES (" +
             std::to_string(rows.stepId) + ", " + std::to_string(RecipeStepRows::operationId(k, j)) +
             ", 'Operation', 0, '" + std::to_string(k) + "." + std::to_string(j) + ".', '" +
             labels[static_cast<std::size_t>(j - 1)] + "');\n";
  }
  return out;
}

// The scripted operation standing for its type reads whatever groups its script names.
std::string scriptedGroupTypes(long operationType) {
  // The domain is scoped to the one operation type, and OR REPLACE lets the same row be written
  // again without a conflict.
  return "INSERT OR REPLACE INTO ColumnDomain (Domain, Scope, Members) VALUES ('GroupType', '" +
         std::to_string(operationType) + "', '200000..200999');\n";
}

}  // namespace

RecipeStepRows RunStepFixture::defaultRows() {
  RecipeStepRows rows;
  rows.unitProcedures = {{"A", "B", "C"}, {"D", "E"}};
  return rows;
}

RunStepFixture::RunStepFixture(bool summaryMessage, RecipeStepRows rows)
    : project(optionsRow(summaryMessage) +
              "INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (1, 1, 'S1', 'V1');\n") {
  // These assignments overwrite whatever the caller put in `rows`, so that the recipe fits the
  // ProjectStep row inserted above and the scripted operation type registered by scripted_.
  rows.stepId = kStepId;
  rows.name = "S1";
  rows.version = "V1";
  rows.plantId = 1;
  rows.operationType = scripted_.typeNumber();
  rows.startOperationType = 36;
  project.runSql(project.databasePath(dblayout::kEquipmentDatabase), rows.plantSql());
  // The project's shipped defaults name nitrogen as their gases: the materials hold it.
  project.runSql(project.databasePath(dblayout::kMaterialsDatabase), demoMaterialSql(kNitrogenID));
  // Stored after the overrides, so that addStep copies the plant and the operation types along
  // with the recipe.
  rows_ = rows;
  // The UPDATE stands last because it has no WHERE clause and changes just the Step rows that
  // exist by then.
  project.addStep(kStepId, rows.sql() + textRecipe(rows) + scriptedGroupTypes(rows.operationType) +
                               "UPDATE Step SET BatchSize = 2.5, OriginalBatchSize = 2.5, BatchSizeMW = 100, ScaleFactor = 1, "
                               "ReadDataTime = NULL, SimulationTime = NULL;\n");
}

// The batch size and cleared run times that the constructor sets are not repeated here. `sql`
// comes after the recipe rows, so it can update them.
void RunStepFixture::addStep(long stepId, const std::string& sql) {
  RecipeStepRows rows = rows_;
  rows.stepId = stepId;
  rows.name = "S" + std::to_string(stepId);
  project.runSql(project.projectPath(), "INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (" +
                                            std::to_string(stepId) + ", 1, '" + rows.name + "', 'V1');");
  project.addStep(static_cast<unsigned long>(stepId),
                  rows.sql() + textRecipe(rows) + scriptedGroupTypes(rows.operationType) + sql);
}

std::string RunStepFixture::runFile(const std::string& extension) const {
  // For step 1 and "SEQ" the name is VNSTEP_1.SEQ. The directory text is joined with no separator
  // added.
  return project.projectDir() + "VNSTEP_" + std::to_string(kStepId) + "." + extension;
}

std::string RunStepFixture::sequenceText() const { return runFileText(runFile("SEQ")); }

std::string runFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first two bytes, where a UTF-16 file has its byte order mark, are dropped before
  // conversion. A missing file yields no bytes and so takes the empty branch as well.
  return bytes.size() < 2 ? std::string() : utf16leToUtf8(std::string_view(bytes).substr(2));
}

void RunStepFixture::setBreakpoint(long operationID) const {
  // The comparison gives 1 for the matching row and 0 for the others, so one statement sets the
  // breakpoint and clears any earlier one. An id of 0 matches no operation and clears them all.
  runSql("UPDATE TextRecipe SET Breakpoint = (ID = " + std::to_string(operationID) + ");");
}

std::string fieldsByNumber(const std::string& text) {
  // Spares text without a named field the much slower regular expression.
  if (text.find("(field ") == std::string::npos) return text;
  // A name starts a word, and not with the "or" that introduces an alternative: "(or flow rate
  // (field 100018))" is "(or field 100018)".
  static const std::regex named(R"(\b(?!or )([A-Za-z0-9%'/-]+ )*[A-Za-z0-9%'/-]+ \(field (\d+)\))");
  // The match takes the whole run of words before the parenthesis and $2 keeps the number: "source
  // units (field 100019)" becomes "field 100019". A comma or colon ends the run, so words before
  // it stay.
  return std::regex_replace(text, named, "field $2");
}

namespace {
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes behind each hit, so overlapping hits count once: "aa" occurs once in "aaa".
  // `part` must not be empty, or the position would not advance.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}
}  // namespace

int countOf(const std::string& text, const std::string& part) {
  // Literal hits win: if the text has even one, the named forms are not added to the count. The
  // rewritten text is searched only when there is none and `part` mentions a field.
  const int count = occurrences(text, part);
  // A part that names a field by its number alone is found where the text names it in words too.
  return count > 0 || part.find("field ") == std::string::npos ? count : occurrences(fieldsByNumber(text), part);
}

}  // namespace bw::test
