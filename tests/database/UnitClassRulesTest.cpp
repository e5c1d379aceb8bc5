// The classes of unit an equipment field takes: the names it lists and no other; and the
// map's rule that every unit field lists the classes it takes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "database/ReferenceMap.h"
#include "database/ReferenceTargets.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

ReferenceRule unitRule(std::vector<std::string> classes) {
  ReferenceRule rule;
  rule.refersTo = "Equipment";
  rule.kinds = {"Batch", "Continuous"};
  rule.classes = std::move(classes);
  return rule;
}

TEST(UnitClassRulesTest, AFieldTakesItsListedClassesAndNoOther) {
  const std::vector<std::string> column{"Column - Chromatography"};
  const std::vector<std::string> holders{"Vessel - Stirred Tank", "Inventory Location"};
  const std::vector<std::string> many{"Mill",   "Screen", "Blender",      "Granulator", "Mixer",
                                      "Filter", "Decanter", "Tablet Press", "Extruder"};
  // A field of columns takes no class of the plant's own: none is a column by its rows.
  const std::string takesColumn = " (it takes \"Column - Chromatography\")";
  const std::string takesHolders =
      " (it takes \"Vessel - Stirred Tank\" or \"Inventory Location\", or a class of the plant's own)";
  const std::string listedInReadme = " (the classes it takes are listed in the README's section \"Equipment classes\")";
  // Taken: no refusal. Refused: the unit named with its class, in the class's own case, and
  // the classes the field takes.
  const struct {
    const char* name;
    std::vector<std::string> classes;
    std::string className;
    std::string refused;
    std::string accepted;
  } cases[] = {
      {"any class", {}, "Agitator - Anchor", "", ""},
      // A class is known by its whole name: none, blanks, or a known name with blanks around it
      // is no class of the plant's own.
      {"a class with no name", column, "", "", ""},
      {"a class named with blanks", column, "  ", "", ""},
      {"a known name with a trailing blank", column, "Column - Chromatography ", "", ""},
      {"the listed class", column, "column - chromatography", "", ""},
      {"a class not listed", column, "Vessel - Stirred Tank", "a Vessel - Stirred Tank", takesColumn},
      {"one of the listed classes", holders, "Inventory Location", "", ""},
      {"a class not listed, in another case", holders, "agitator - anchor", "an agitator - anchor", takesHolders},
      {"a class not listed, where the field takes many", many, "Agitator - Anchor", "an Agitator - Anchor",
       listedInReadme},
      // A class of the plant's own is a unit of its type, which the kind takes; a field that
      // lists only columns or centrifuges asks for that role, which no drop-down row gives.
      {"a class of the plant's own, for a column", column, "Vessel - Glass Lined",
       "a Vessel - Glass Lined, a class of the plant's own that no drop-down row makes a chromatography column",
       " (it takes \"Column - Chromatography\")"},
      {"a class of the plant's own, for a centrifuge", {"Centrifuge - Basket", "Generic - Batch"}, "Acme Basket",
       "an Acme Basket, a class of the plant's own that no drop-down row makes a centrifuge",
       " (it takes \"Centrifuge - Basket\" or \"Generic - Batch\")"},
      {"a class of the plant's own, where a listed class has no role", holders, "Vessel - Glass Lined", "", ""},
      {"a class of the plant's own, for many", many, "Dryer - Vacuum Tray", "", ""},
      // A refusal written as the map once wrote it names no class: nothing is taken by it.
      {"a name marked as refused", {"!Agitator - Anchor"}, "Vessel - Stirred Tank", "a Vessel - Stirred Tank",
       " (it takes \"!Agitator - Anchor\", or a class of the plant's own)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string why =
        unitKindRefusal(unitRule(c.classes), "Batch", c.className, 1, "V-1", "which this operation cannot use");
    if (c.className.empty() || c.className.find_first_not_of(' ') == std::string::npos) {
      EXPECT_EQ(why.rfind("the unit V-1, whose class 1 has ", 0), 0u) << why;
      continue;
    }
    if (c.className.back() == ' ') {
      EXPECT_EQ(why, "the unit V-1, whose class 1 is named \"Column - Chromatography \", which is \"Column - "
                     "Chromatography\" with blanks around it; a class is known by its whole name");
      continue;
    }
    EXPECT_EQ(why, c.refused.empty() ? ""
                                     : "the batch unit V-1, " + c.refused + ", which this operation cannot use" +
                                           c.accepted);
  }
  // A class of the plant's own is still judged by its kind.
  ReferenceRule continuousOnly = unitRule(column);
  continuousOnly.kinds = {"Continuous"};
  EXPECT_EQ(unitKindRefusal(continuousOnly, "Batch", "Vessel - Glass Lined", 1, "V-1", "which it cannot use"),
            "the batch unit V-1, which it cannot use");
  // The kind is judged first: a continuous unit where only batch units go.
  ReferenceRule batchOnly = unitRule(column);
  batchOnly.kinds = {"Batch"};
  EXPECT_EQ(unitKindRefusal(batchOnly, "Continuous", "Column - Chromatography", 1, "C-1", "which it cannot use"),
            "the continuous unit C-1, which it cannot use");
}

TEST(UnitClassRulesTest, EveryUnitFieldNamesTheClassesItTakes) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  // A state variable's share of a maximum may refer to any unit, an agitator's speed too.
  EXPECT_EQ(test::queryText(step,
                            "SELECT group_concat(FieldTypeID) FROM FieldTypeReference "
                            "WHERE RefersTo = 'Equipment' AND Classes IS NULL"),
            "100416");
  // Every list names classes: none takes a class by leaving it out of a list of refusals.
  EXPECT_EQ(test::queryText(step,
                            "SELECT count(*) FROM (SELECT Classes FROM FieldTypeReference UNION ALL "
                            "SELECT Classes FROM FieldTypeReferenceRule) WHERE instr(Classes, '!') > 0 "
                            "OR Classes = ''"),
            "0");
}

TEST(UnitClassRulesTest, AColumnOperationsColumnIsAColumnAndItsOtherUnitsAreNot) {
  test::TempDir dir;
  const std::string path = test::makeDatabase(
      dir.file("step.db"), "step",
      "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID) VALUES (7, 1, 11);"
      "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (1, 7, 200043), (2, 7, 200089), "
      "(3, 7, 200004);"
      "INSERT INTO TblFieldData (GroupID, FieldTypeID, LongValue) VALUES (1, 100094, 10), (2, 100094, 11), "
      "(3, 100019, 12);");
  dao::Database database;
  database.Open(path, true);
  std::vector<FieldReferenceRow> rows;
  ASSERT_TRUE(readFieldReferences(&database, 7, 11, rows));
  ASSERT_EQ(rows.size(), 3u);
  const auto refusal = [&](std::size_t row, const std::string& className) {
    return rows[row].rule ? unitKindRefusal(*rows[row].rule, "Batch", className, 1, "U", "no") : "no rule";
  };
  EXPECT_EQ(refusal(0, "Column - Chromatography"), "");
  EXPECT_NE(refusal(0, "Vessel - Stirred Tank"), "");
  // The unit it occupies beside the column, and the tank its load draws from.
  EXPECT_EQ(refusal(1, "Vessel - Stirred Tank"), "");
  EXPECT_NE(refusal(1, "Inventory Location"), "");
  EXPECT_EQ(refusal(2, "Inventory Location"), "");
  EXPECT_NE(refusal(2, "Jacket - Conventional"), "");
}

// The families the README lists are the table step.sql builds the fields' lists from, class by
// class, in their order.
TEST(UnitClassRulesTest, TheReadmeListsTheFamiliesTheFieldsTake) {
  const auto text = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream whole;
    whole << in.rdbuf();
    return whole.str();
  };
  const std::string schema = text(std::string(BW_SOURCE_DIR) + "/db/schema/step.sql");
  const std::string readme = text(std::string(BW_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(schema.empty());
  ASSERT_FALSE(readme.empty());
  // The table's rows: ('role', 'Class') pairs from its insert to the statement's end.
  const std::size_t from = schema.find("INSERT INTO ClassRole (Role, ClassName) VALUES");
  ASSERT_NE(from, std::string::npos);
  const std::size_t to = schema.find(");\n", from);
  ASSERT_NE(to, std::string::npos);
  std::map<std::string, std::vector<std::string>> table;
  std::stringstream rows(schema.substr(from, to + 1 - from));
  const std::regex pair(R"(\('([^']*)', '([^']*)'\))");
  for (std::string line; std::getline(rows, line);) {
    if (line.find("--") != std::string::npos && line.find("--") < line.find('(')) continue;
    for (std::sregex_iterator m(line.begin(), line.end(), pair), end; m != end; ++m)
      table[(*m)[1]].push_back((*m)[2]);
  }
  // The README's family lines: "- `role`: A, B, C." with its continuation lines.
  const std::size_t section = readme.find("## Equipment classes");
  ASSERT_NE(section, std::string::npos);
  std::map<std::string, std::vector<std::string>> listed;
  std::stringstream lines(readme.substr(section, readme.find("\n## ", section + 1) - section));
  std::string family, entry;
  const auto close = [&] {
    if (family.empty()) return;
    ASSERT_EQ(entry.back(), '.') << entry;
    entry.pop_back();
    for (std::size_t start = 0;;) {
      const std::size_t comma = entry.find(", ", start);
      listed[family].push_back(entry.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 2;
    }
    family.clear();
  };
  const std::regex head(R"(^- `([a-z]+)`: (.*)$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, head)) {
      close();
      family = m[1];
      entry = m[2];
    } else if (!family.empty() && line.rfind("  ", 0) == 0) {
      entry += " " + line.substr(2);
    } else {
      close();
    }
  }
  close();
  EXPECT_EQ(listed, table);
  EXPECT_GE(table.size(), 20u);
}

// The operations of a family take every class of it: a charge any vessel that holds material,
// a mill or a pulverize either, a screen or a classify either, a polish any filter.
TEST(UnitClassRulesTest, AnOperationTakesEveryClassOfItsFamily) {
  test::TempDir dir;
  const std::string step = test::makeDatabase(dir.file("step.db"), "step");
  const auto classes = [&](long operationType) {
    const std::string list = test::queryText(step, "SELECT Classes FROM FieldTypeReferenceRule WHERE FieldTypeID = "
                                                   "100094 AND GroupTypeID = 0 AND OperationTypeID = " +
                                                       std::to_string(operationType));
    std::set<std::string> names;
    std::stringstream split(list);
    for (std::string name; std::getline(split, name, ',');) names.insert(name);
    return names;
  };
  const struct {
    long operationType;
    std::vector<std::string> takes;
  } cases[] = {
      {4, {"Vessel - Stirred Tank", "Mixer", "Blender", "Granulator", "Vessel - Storage"}},  // Charge
      {65, {"Mill", "Pulverizer"}},                                                          // Mill
      {70, {"Mill", "Pulverizer"}},                                                          // Pulverize
      {66, {"Screen", "Classifier"}},                                                        // Screen
      {68, {"Screen", "Classifier"}},                                                        // Classify
      {58, {"Filter - Depth", "Filter - Inline", "Filter", "Filter - Membrane", "Filter - Nutsche"}},  // Polish
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("operation type " + std::to_string(c.operationType));
    const std::set<std::string> taken = classes(c.operationType);
    for (const std::string& name : c.takes) EXPECT_EQ(taken.count(name), 1u) << name;
  }
}

}  // namespace
}  // namespace bw
