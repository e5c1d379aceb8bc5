// The placement check judges a field's text by the options of the operation type and group
// that read it: one field type means a phase in one group and a layer in another, and an
// operation type with no options of its own takes every operation's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/FieldPlacementCheck.h"
#include "database/ReferenceCheck.h"
#include "database/TextOptions.h"
#include "platform/dao/Database.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

struct TextCase {
  long operationType, groupType, fieldType;
  const char* text;
  // The options a refusal lists; empty where the text is taken.
  const char* refusedNaming;
};

TEST(FieldTextOptionsTest, ATextIsJudgedByTheOptionsOfItsOperationTypeAndGroup) {
  const std::vector<TextCase> cases = {
      // The external operation's transfer basis: "Phase", or blank for the whole contents.
      {63, 200086, 100191, "Sideways", "\"Phase\" (in any case)"},
      {63, 200086, 100191, "phase", ""},
      // The continuous extractor's layer list, and the decanter's that reads it alike.
      {40, 200001, 100050, "Sideways", "\"Liquid2\", \"Vapor\""},
      {40, 200001, 100050, "liquid2", ""},
      {79, 200001, 100050, "Liquid1", ""},
      // The Dean-Stark's settled layers.
      {82, 200001, 100050, "Sideways", "\"Top Layer\""},
      // A transfer's phase and a phase change's default phases: an unknown phase is no longer
      // the first liquid.
      {7, 200003, 100186, "Sideways", "\"CELL2\""},
      {7, 200158, 100186, "gas", ""},
      {64, 200087, 100188, "Sideways", "\"CELL2\""},
      {64, 200087, 100189, "Solid", ""},
      {64, 200001, 100050, "Vapor", ""},
      // A membrane's yield phases beside its cake's rows: CELL1 is a phase of one only.
      {55, 200015, 100050, "CELL1", ""},
      {55, 200001, 100050, "CELL1", "\"LIQUID\""},
      {20, 200158, 100050, "Liquid", ""},
      {20, 200158, 100050, "VAPOR", "\"LIQUID\""},
      // The decanter's default layer: by percent "Gas" is one, by ratio it is not; the list
      // names the gas "Vapor".
      {16, 200001, 100099, "Gas", ""},
      {16, 200016, 100099, "Gas", "\"Top\" or \"Bottom\""},
      {16, 200001, 100050, "Gas", "\"Vapor\""},
      {16, 200001, 100234, "bottom", ""},
      {22, 200016, 100099, "TOP", ""},
      // A charge's heat-effect basis.
      {4, 200007, 100022, "Sideways", "\"KeyComponent\""},
      {90, 200007, 100022, "keycomponent", ""},
      // The kinetic reactor's stop basis, read in its stop group.
      {32, 200091, 100218, "Weight", "\"Mass\""},
      {32, 200091, 100218, "MOLE", ""},
      // A solids operation's heat-effect basis, beside its heat loss's free text.
      {65, 200007, 100022, "Sideways", "\"KeyComponent\""},
      {71, 200007, 100022, "feed", ""},
      {65, 200085, 100022, "Sideways", ""},
      // A filter's removal rule: where the amount goes, and its basis.
      {21, 200122, 100234, "Sideways", "\"Cake\" or \"Mother Liquor\" (in any case)"},
      {81, 200122, 100234, "Cake ", "\"Mother Liquor\""},
      {81, 200122, 100234, "mother liquor", ""},
      {21, 200122, 100236, "Sideways", "\"Mass\" or \"Mole\""},
      {21, 200122, 100236, "MASS", ""},
      // A vent's texts, compared in this case.
      {7, 200026, 100282, "final", "\"Initial\" or \"Final\" (in this case)"},
      {7, 200026, 100282, "Final", ""},
      {7, 200026, 100422, "EPA calculation", "\"EPA Calculation\" (in this case)"},
      {7, 200026, 100422, "EPA Calculation", ""},
      // A charge to a level's basis.
      {86, 200151, 100234, "Sideways", "\"Key Component\""},
      {86, 200151, 100234, "key component", ""},
  };
  std::string sql;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    std::string text = cases[i].text;
    sql += "INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID) VALUES (" + id + ", 1, " +
           std::to_string(cases[i].operationType) + ");" +
           "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (" + id + ", " + id + ", " +
           std::to_string(cases[i].groupType) + ");" +
           "INSERT INTO TblFieldData (FieldID, GroupID, FieldTypeID, StringValue) VALUES (" + id + ", " + id + ", " +
           std::to_string(cases[i].fieldType) + ", '" + text + "');";
  }
  test::TempDir dir;
  const std::string path = test::makeDatabase(dir.file("step.db"), "step", sql);
  dao::Database step;
  step.Open(path, true);
  const std::vector<ReferenceFault> faults = checkFieldPlacement(step);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TextCase& c = cases[i];
    SCOPED_TRACE(std::to_string(c.operationType) + "/" + std::to_string(c.groupType) + "/" +
                 std::to_string(c.fieldType) + " \"" + c.text + "\"");
    const std::string where = "TblFieldData.StringValue of the row FieldID " + std::to_string(i + 1) + " (field " +
                              std::to_string(c.fieldType) + " of group " + std::to_string(i + 1);
    const ReferenceFault* refusal = nullptr;
    for (const ReferenceFault& fault : faults)
      if (fault.where.rfind(where, 0) == 0) refusal = &fault;
    // Nothing else of the row is refused: its field is one the type reads in the group.
    for (const ReferenceFault& fault : faults)
      if (&fault != refusal)
        EXPECT_EQ(fault.where.find("FieldID " + std::to_string(i + 1) + " "), std::string::npos)
            << fault.where << " " << fault.reason;
    if (std::string(c.refusedNaming).empty()) {
      EXPECT_EQ(refusal, nullptr) << refusal->reason;
      continue;
    }
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->error);
    EXPECT_EQ(refusal->id, "\"" + std::string(c.text) + "\"");
    EXPECT_NE(refusal->reason.find("which is not one of the "), std::string::npos) << refusal->reason;
    EXPECT_NE(refusal->reason.find(c.refusedNaming), std::string::npos) << refusal->reason;
  }
}

TEST(FieldTextOptionsTest, APhaseTextNamesItsPhaseAsTheReadersCompareIt) {
  struct Case {
    const char* text;
    std::optional<PHASE> phase;
  };
  for (const Case& c : {Case{"gas", VAPOR}, Case{"VAPOR", VAPOR}, Case{"Liquid2", LIQUID2}, Case{"liquid1", LIQUID1},
                        Case{"cell2", CELL2}, Case{"", std::nullopt}, Case{"LIQUID", std::nullopt},
                        Case{"SOLID ", std::nullopt}}) {
    EXPECT_EQ(phaseOfOption(c.text), c.phase) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace bw
