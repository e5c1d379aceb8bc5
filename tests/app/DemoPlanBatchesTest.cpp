// Forty batches of the demo's step 1 in one plan: each batch starts from what the one before
// left, and must give what the first gave. The crystallizer's brine comes back at the same
// temperature every batch, and the fermenter F-500 keeps its elements batch by batch, counted
// here from the components' formulas over the plan's rows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DemoStepTest.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

constexpr int kBatches = 40;
constexpr long kCrystallize = 113;
constexpr long kFerment = 301;
constexpr long kHarvest = 302;
constexpr long kFermenter = 1800;

// Atoms of carbon, hydrogen and oxygen per molecule of what F-500 holds or passes.
struct Formula {
  long componentID;
  int atoms[3];
};
constexpr Formula kFormulas[] = {{11450, {0, 2, 1}},   // water
                                 {11440, {2, 6, 1}},   // ethanol
                                 {11507, {0, 0, 2}},   // oxygen
                                 {11420, {1, 0, 2}},   // carbon dioxide
                                 {11488, {0, 0, 0}}};  // nitrogen
constexpr const char* kElements[] = {"carbon", "hydrogen", "oxygen"};

std::string knownComponents() {
  std::string list;
  for (const Formula& f : kFormulas) list += (list.empty() ? "" : ", ") + std::to_string(f.componentID);
  return "(" + list + ")";
}

std::string atomsColumn(int element) {
  std::string column = "CASE pc.ComponentID";
  for (const Formula& f : kFormulas)
    column += " WHEN " + std::to_string(f.componentID) + " THEN " + std::to_string(f.atoms[element]);
  return column + " END";
}

// The kmol of each element in one row of EquipmentContents or StreamSummary, with the batch
// and the operation of the row and the sign of a stream (+1 into F-500, -1 out of it).
struct ElementRow {
  long batch = 0;
  long operation = 0;
  int sign = 0;
  double kmol[3] = {0.0, 0.0, 0.0};
  long unknown = 0;  // components without a formula above
};

// Rows of EquipmentContents (kind "contents") or StreamSummary ("stream") that `where`
// selects, each with its phases' components: one query, read back as text.
std::vector<ElementRow> elementRows(const std::string& results, const std::string& kind, const std::string& where) {
  const bool contents = kind == "contents";
  const std::string id = contents ? "x.ContentsID" : "x.StreamID";
  const std::string sign =
      contents ? "0" : "CASE WHEN x.ToEquipmentID = " + std::to_string(kFermenter) + " THEN 1 ELSE -1 END";
  std::string columns = "x.BatchNumber AS b, IFNULL(x.OperationID, 0) AS op, " + sign + " AS s";
  for (int e = 0; e < 3; ++e)
    columns += ", TOTAL(x.Moles * tp.MoleFraction * pc.MoleFraction * " + atomsColumn(e) + ") AS e" +
               std::to_string(e);
  columns += ", TOTAL(pc.ComponentID NOT IN " + knownComponents() + ") AS u";
  const std::string rows = "SELECT " + columns + " FROM " + (contents ? "EquipmentContents" : "StreamSummary") +
                           " AS x JOIN ThermodynamicPhase AS tp ON tp.OwnerType = '" + kind + "' AND tp.OwnerID = " +
                           id + " JOIN PhaseComponents AS pc ON pc.OwnerType = '" + kind + "' AND pc.OwnerID = " + id +
                           " AND pc.Phase = tp.Phase WHERE " + where + " GROUP BY " + id;
  const std::string text = test::queryText(
      results, "SELECT group_concat(b || ' ' || op || ' ' || s || ' ' || printf('%.17g %.17g %.17g', e0, e1, e2) || "
               "' ' || CAST(u AS INTEGER), ' ') FROM (" + rows + ")");
  std::vector<ElementRow> found;
  std::istringstream in(text);
  ElementRow row;
  while (in >> row.batch >> row.operation >> row.sign >> row.kmol[0] >> row.kmol[1] >> row.kmol[2] >> row.unknown)
    found.push_back(row);
  return found;
}

class DemoPlanBatchesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new test::DemoCopy;
    std::string rows;
    for (int line = 4; line <= kBatches; ++line)
      rows += (rows.empty() ? "" : ", ") + std::string("(") + std::to_string(line) + ", 1, 1, 1, 0, 1)";
    test::runSql(demo_->projectPath(),
                 "INSERT INTO ProductionPlanDetail (LineItemID, PlanID, RequirementID, StepID, Overlap, PlantID) "
                 "VALUES " + rows + "; UPDATE PlanRequirements SET Quantity = " + std::to_string(kBatches) +
                     " WHERE PlanID = 1; UPDATE PlanSummary SET NumberOfBatches = " + std::to_string(kBatches) +
                     " WHERE PlanID = 1;");
    test::runDemoHost(*demo_, {"plan", "1"});
  }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }

  static std::string results() { return demo_->projectDir() + "VNPLAN_1.MDB"; }
  static double number(const std::string& sql) { return std::stod(test::queryText(results(), sql)); }

  static test::DemoCopy* demo_;
};

test::DemoCopy* DemoPlanBatchesTest::demo_ = nullptr;

TEST_F(DemoPlanBatchesTest, TheCrystallizersBrineReturnsAtOneTemperatureEveryBatch) {
  const std::string brine = " FROM UtilitySummary WHERE OperationID = " + std::to_string(kCrystallize) +
                            " AND UtilityName = 'Brine'";
  ASSERT_EQ(test::queryLong(results(), "SELECT COUNT(DISTINCT BatchNumber)" + brine), kBatches);
  const double first = number("SELECT OutletTemperature" + brine + " AND BatchNumber = 1");
  // It takes up the crystallizer's heat: warmer than supplied, by the same in every batch.
  EXPECT_GT(first, number("SELECT InletTemperature" + brine + " AND BatchNumber = 1") + 0.1);
  EXPECT_NEAR(number("SELECT MIN(OutletTemperature)" + brine), first, 1e-6);
  EXPECT_NEAR(number("SELECT MAX(OutletTemperature)" + brine), first, 1e-6);
}

// Per batch: F-500 as the batch finds it (after the harvest before, or as the plan starts)
// plus what enters during the ferment equals F-500 after it plus what leaves, element by
// element.
TEST_F(DemoPlanBatchesTest, TheFermenterKeepsItsElementsEveryBatch) {
  const std::vector<ElementRow> held =
      elementRows(results(), "contents", "x.EquipmentID = " + std::to_string(kFermenter));
  const std::vector<ElementRow> passed = elementRows(results(), "stream",
                                                     "x.OperationID = " + std::to_string(kFerment) +
                                                         " AND (x.ToEquipmentID = " + std::to_string(kFermenter) +
                                                         " OR x.FromEquipmentID = " + std::to_string(kFermenter) + ")");
  for (const std::vector<ElementRow>* rows : {&held, &passed})
    for (const ElementRow& row : *rows) EXPECT_EQ(row.unknown, 0) << "batch " << row.batch;
  const auto heldAt = [&](long batch, long operation) -> const ElementRow* {
    const ElementRow* found = nullptr;
    for (const ElementRow& row : held)
      if (row.batch == batch && row.operation == operation) {
        EXPECT_EQ(found, nullptr) << "two rows of F-500 for batch " << batch << ", operation " << operation;
        found = &row;
      }
    return found;
  };
  for (long batch = 1; batch <= kBatches; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    const ElementRow* before = batch == 1 ? heldAt(0, 0) : heldAt(batch - 1, kHarvest);
    const ElementRow* after = heldAt(batch, kFerment);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    for (int element = 0; element < 3; ++element) {
      SCOPED_TRACE(kElements[element]);
      double in = before->kmol[element];
      double out = after->kmol[element];
      for (const ElementRow& stream : passed)
        if (stream.batch == batch) (stream.sign > 0 ? in : out) += stream.kmol[element];
      ASSERT_GT(in, 0.1);
      EXPECT_NEAR(out, in, 1e-6 * in);
    }
  }
}

}  // namespace
}  // namespace bw
