// Every column the engine's readers compare to a literal, found by a scan of the source (the
// recordsets' bound members, placed by their queries in the schema, and their comparisons
// anywhere), is a type of a domain holding every literal compared, in the case the reader
// compares: a text outside is then an error where the data are read, never "any other text".
// A unit compared is one the conversion knows, compared in any case as the conversion finds
// it; a column told apart only by a set of options is judged by its options where it is read;
// a name the engine finds things by, with every other text the plant's own, is declared so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "database/NameDomains.h"
#include "database/UnitDomains.h"
#include "foundation/TextHelpers.h"
#include "support/ColumnCompareScan.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// A database of every schema file, by its name.
struct SchemaDatabases {
  test::TempDir dir;
  std::map<std::string, std::string> paths;
  SchemaDatabases() {
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(BW_SOURCE_DIR) + "/db/schema"))
      if (entry.path().extension() == ".sql") {
        const std::string name = entry.path().stem().string();
        paths[name] = test::makeDatabase(dir.file(name + ".db"), name);
      }
  }
};

const SchemaDatabases& schemaDatabases() {
  static const SchemaDatabases databases;
  return databases;
}

std::string quotedList(const std::set<std::string>& texts) {
  std::string list;
  for (const std::string& text : texts) list += (list.empty() ? "\"" : ", \"") + text + "\"";
  return list;
}

// What the judge made of the columns: the faults, and how many columns passed each way.
struct Judged {
  std::vector<std::string> faults;
  std::map<std::string, std::size_t> passed;
};

// Each compared column against the map of the step database `step`.
Judged judge(const test::ColumnScan& scan, const std::string& step) {
  Judged judged;
  for (const auto& [column, compared] : scan.columns) {
    const std::string database = column.substr(0, column.find('.'));
    // The run's results are its own rows, written before they are compared; no input is read there.
    if (database == "results") {
      ++judged.passed["the run's own results"];
      continue;
    }
    const auto where = " WHERE DatabaseName || '.' || TableName || '.' || ColumnName = '" + column + "'";
    const auto classed = test::queryRows(step, "SELECT Class, COALESCE(Domain, '') FROM ColumnClass" + where);
    const std::string klass = classed.empty() ? "unclassed" : classed[0][0];
    const std::string domain = classed.empty() ? "" : classed[0][1];
    std::set<std::string> plain = compared.exact;
    plain.insert(compared.anyCase.begin(), compared.anyCase.end());
    std::string places;
    for (const std::string& place : compared.places) places += " " + place;
    const auto fault = [&](const std::string& what) { judged.faults.push_back(column + ": " + what + " |" + places); };
    // A unit is compared as the conversion finds it: a unit it knows, in any case.
    const bool units = !plain.empty() && std::all_of(plain.begin(), plain.end(), [](const std::string& text) {
      return isKnownUnit(text);
    });
    if (klass == "Text" || klass == "unclassed" || domain == "Unit") {
      if (units || (domain == "Unit" && plain.empty())) {
        if (!compared.exact.empty())
          fault("the unit " + quotedList(compared.exact) + " compared exactly, though the conversion takes it in any case");
        ++judged.passed["units the conversion reads"];
      } else if (klass == "Text" &&
                 test::queryText(step, "SELECT count(*) FROM ColumnComparedName" + where) == "1") {
        ++judged.passed["names of the plant's own"];
      } else if (plain.empty() && compared.byOptions) {
        ++judged.passed["judged by their options"];
      } else {
        fault(klass + " compared to " + quotedList(plain) + ", with no domain");
      }
      continue;
    }
    if (klass != "Type") {
      fault(klass + " compared to " + quotedList(plain));
      continue;
    }
    std::set<std::string> all = plain;
    all.insert(compared.optionLiterals.begin(), compared.optionLiterals.end());
    if (const NameDomain* held = engineNameDomain(domain)) {
      for (const std::string& text : all)
        if (!held->holds(text)) fault("\"" + text + "\" is not one of the domain " + domain);
      ++judged.passed["types of an engine's domain"];
      continue;
    }
    // An open domain holds the literals beside the plant's own texts: judged the same.
    const auto rows =
        test::queryRows(step, "SELECT Members, IgnoreCase, Open FROM ColumnDomain WHERE Domain = '" + domain + "'");
    if (rows.empty()) {
      fault("the domain " + domain + " has no members");
      continue;
    }
    std::vector<std::string> members;
    bool anyCase = false;
    bool open = false;
    for (const auto& row : rows) {
      anyCase = anyCase || row[1] == "1";
      open = open || row[2] == "1";
      for (std::size_t start = 0; start <= row[0].size();) {
        const std::size_t comma = std::min(row[0].find(',', start), row[0].size());
        members.push_back(row[0].substr(start, comma - start));
        start = comma + 1;
      }
    }
    const auto member = [&](const std::string& text, bool exactly) {
      return std::any_of(members.begin(), members.end(), [&](const std::string& m) {
        return exactly ? m == text : equalsIgnoreCase(m, text);
      });
    };
    for (const std::string& text : compared.exact) {
      if (!member(text, !anyCase)) fault("\"" + text + "\" compared exactly is not a member of " + domain);
      // Any other case must mean something too: the reader compares the text in any case as well.
      const bool alsoAnyCase = std::any_of(compared.anyCase.begin(), compared.anyCase.end(),
                                           [&](const std::string& other) { return equalsIgnoreCase(other, text); });
      if (anyCase && !alsoAnyCase)
        fault("\"" + text + "\" compared exactly, though the domain " + domain + " takes any case");
    }
    for (const std::string& text : compared.anyCase)
      if (!member(text, false)) fault("\"" + text + "\" is not a member of " + domain);
    for (const std::string& text : compared.optionLiterals)
      if (!member(text, false)) fault("the option \"" + text + "\" is not a member of " + domain);
    ++judged.passed[open ? "types of the map's open domains" : "types of the map's domains"];
  }
  return judged;
}

TEST(ComparedColumnDomainTest, EveryColumnAReaderComparesToALiteralIsATypeOfADomainHoldingIt) {
  const SchemaDatabases& schema = schemaDatabases();
  const test::ColumnScan scan =
      test::scanComparedColumns(test::sourceFiles(std::string(BW_SOURCE_DIR) + "/src"), schema.paths);
  // The scan sees the readers: a device's category, a condenser's flag, a unit compared as a percentage.
  for (const char* column : {"equipment.CustomEquipmentDropDown.DropDownCategory",
                             "project.TblECDCondenserDetail.ProcessCondenser", "step.TblFieldData.UOM",
                             "step.OperationConditionalLogicParameter.ConditionalLogic", "results.StreamSummary.Type"})
    EXPECT_TRUE(scan.columns.count(column)) << "the scan missed " << column;
  const Judged judged = judge(scan, schema.paths.at("step"));
  std::cout << "[ scan     ] " << scan.boundMembers << " bound members (" << scan.boundColumns.size()
            << " columns), " << scan.comparedMembers << " compared to literals, in " << scan.columns.size() << " columns;";
  for (const auto& [how, count] : judged.passed) std::cout << " " << count << " " << how << ";";
  std::cout << " " << scan.readingNothing.size() << " members of sets whose queries no schema holds\n";
  EXPECT_EQ(judged.faults, std::vector<std::string>{});
  EXPECT_EQ(scan.unplaced, std::vector<std::string>{}) << "compared members whose column the set's query does not give";
}

// A fixture of the source: a set of the drop-down rows, a reader comparing its category
// through a copy handed to a helper and its description directly, and a reader comparing a
// run's order exactly against a domain that takes any case.
TEST(ComparedColumnDomainTest, TheScanFindsAComparisonAddedToAReaderAndNamesAColumnWithoutADomain) {
  const std::string src = std::string(BW_SOURCE_DIR) + "/src/";
  const std::map<std::string, std::string> files = {
      {src + "database/ListSets.h",
       "class ListRows : public EngineRecordset {\n public:\n  std::string m_Category;\n  std::string m_Text;\n"
       "  std::string GetDefaultSQL() const override { return \"[CustomEquipmentDropDown]\"; }\n"
       "  void DoFieldExchange(dao::FieldExchange& fx) override;\n};\n"
       "class LogicRows : public EngineRecordset {\n public:\n  std::string m_Logic;\n"
       "  void DoFieldExchange(dao::FieldExchange& fx) override {\n"
       "    DFX_Text(fx, \"[ConditionalLogic]\", m_Logic);\n  }\n  bool OpenSet();\n};\n"},
      {src + "database/ListSets.cpp",
       "void ListRows::DoFieldExchange(dao::FieldExchange& fx) {\n"
       "  DFX_Text(fx, \"[DropDownCategory]\", m_Category);\n  DFX_Text(fx, \"[Description1]\", m_Text);\n}\n"
       "bool LogicRows::OpenSet() {\n  setQueryDef(\"QryOperationConditionalLogicParameter\");\n  return open();\n}\n"},
      {src + "emissions/Kinds.cpp",
       "bool isFlash(const std::string& category) { return equalsIgnoreCase(category, \"FlashEmissionControlList\"); }\n"
       "int kindOf(long classID) {\n  ListRows rows;\n  const std::string category = rows.m_Category;\n"
       "  if (isFlash(category)) return 1;\n  if (rows.m_Text == \"Lined\") return 2;\n  return 0;\n}\n"
       "bool after(LogicRows& set) { return set.m_Logic == \"Starts-After\"; }\n"},
  };
  const SchemaDatabases& schema = schemaDatabases();
  const test::ColumnScan scan = test::scanComparedColumns(files, schema.paths);
  EXPECT_EQ(scan.boundMembers, 3u);
  EXPECT_EQ(scan.boundColumns.size(), 3u);
  EXPECT_EQ(scan.comparedMembers, 3u);
  ASSERT_EQ(scan.columns.size(), 3u);
  const test::ComparedColumn& category = scan.columns.at("equipment.CustomEquipmentDropDown.DropDownCategory");
  EXPECT_EQ(category.anyCase, std::set<std::string>{"FlashEmissionControlList"});
  EXPECT_EQ(category.places, std::set<std::string>{"Kinds.cpp (category)"});
  EXPECT_EQ(scan.columns.at("equipment.CustomEquipmentDropDown.Description1").exact, std::set<std::string>{"Lined"});
  const std::string lined = "equipment.CustomEquipmentDropDown.Description1: Text compared to \"Lined\", with no "
                            "domain | Kinds.cpp (rows.m_Text)";
  const std::string exactly = "step.OperationConditionalLogicParameter.ConditionalLogic: \"Starts-After\" compared "
                              "exactly, though the domain ConditionalLogic takes any case | Kinds.cpp (set.m_Logic)";
  EXPECT_EQ(judge(scan, schema.paths.at("step")).faults, (std::vector<std::string>{lined, exactly}));
  // The category without its domain is named as free text; an open domain must hold the
  // literals too (the plant's own texts beside them are no member).
  const struct {
    const char* file;
    const char* edit;
    const char* fault;
  } cases[] = {
      {"bare.db", "UPDATE ColumnClass SET Class = 'Text', Domain = NULL WHERE ColumnName = 'DropDownCategory'",
       "Text compared to \"FlashEmissionControlList\", with no domain"},
      {"narrowed.db",
       "UPDATE ColumnDomain SET Members = 'VaporEmissionControlList' WHERE Domain = 'DropDownCategory' AND Open = 1",
       "\"FlashEmissionControlList\" is not a member of DropDownCategory"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string step = test::makeDatabase(dir.file(c.file), "step", c.edit);
    EXPECT_EQ(judge(scan, step).faults,
              (std::vector<std::string>{lined,
                                        std::string("equipment.CustomEquipmentDropDown.DropDownCategory: ") + c.fault +
                                            " | Kinds.cpp (category)",
                                        exactly}))
        << c.file;
  }
}

}  // namespace
}  // namespace bw
