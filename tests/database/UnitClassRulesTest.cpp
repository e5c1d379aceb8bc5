// The classes of unit an equipment field takes: the names it lists and no other; and the
// map's rule that every unit field lists the classes it takes.
#include <gtest/gtest.h>

#include <string>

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
  const std::string takesColumn = " (it takes \"Column - Chromatography\", or a class of the plant's own)";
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
      {"a class with no row", column, "", "", ""},
      {"the listed class", column, "column - chromatography", "", ""},
      {"a class not listed", column, "Vessel - Stirred Tank", "a Vessel - Stirred Tank", takesColumn},
      {"one of the listed classes", holders, "Inventory Location", "", ""},
      {"a class not listed, in another case", holders, "agitator - anchor", "an agitator - anchor", takesHolders},
      {"a class not listed, where the field takes many", many, "Agitator - Anchor", "an Agitator - Anchor",
       listedInReadme},
      // A class of the plant's own is a unit of its type, which the kind takes.
      {"a class of the plant's own", column, "Vessel - Glass Lined", "", ""},
      {"a class of the plant's own, for many", many, "Dryer - Vacuum Tray", "", ""},
      // A refusal written as the map once wrote it names no class: nothing is taken by it.
      {"a name marked as refused", {"!Agitator - Anchor"}, "Vessel - Stirred Tank", "a Vessel - Stirred Tank",
       " (it takes \"!Agitator - Anchor\", or a class of the plant's own)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string why =
        unitKindRefusal(unitRule(c.classes), "Batch", c.className, 1, "V-1", "which this operation cannot use");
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

}  // namespace
}  // namespace bw
