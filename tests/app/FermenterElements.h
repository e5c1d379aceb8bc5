#pragma once
// The demo's fermenter F-500 keeps its elements: per batch, F-500 as its ferment finds it
// (after the nitrogen inerting before it) plus what the ferment's streams bring equals F-500
// after the ferment plus what they take away, in carbon, hydrogen and oxygen, counted from the
// components' formulas over the rows of a results database.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/DbFiles.h"

namespace bw::test {

inline constexpr long kFermenterInert = 303;
inline constexpr long kFermenterFerment = 301;
inline constexpr long kFermenterUnit = 1800;

// Atoms of carbon, hydrogen and oxygen per molecule of what F-500 holds or passes.
struct FermenterFormula {
  long componentID;
  int atoms[3];
};
inline constexpr FermenterFormula kFermenterFormulas[] = {{11450, {0, 2, 1}},   // water
                                                          {11440, {2, 6, 1}},   // ethanol
                                                          {11507, {0, 0, 2}},   // oxygen
                                                          {11420, {1, 0, 2}},   // carbon dioxide
                                                          {11488, {0, 0, 0}}};  // nitrogen
inline constexpr const char* kFermenterElements[] = {"carbon", "hydrogen", "oxygen"};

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
inline std::vector<ElementRow> elementRows(const std::string& results, const std::string& kind,
                                           const std::string& where) {
  std::string known;
  for (const FermenterFormula& f : kFermenterFormulas) known += (known.empty() ? "" : ", ") + std::to_string(f.componentID);
  const auto atoms = [](int element) {
    std::string column = "CASE pc.ComponentID";
    for (const FermenterFormula& f : kFermenterFormulas)
      column += " WHEN " + std::to_string(f.componentID) + " THEN " + std::to_string(f.atoms[element]);
    return column + " END";
  };
  const bool contents = kind == "contents";
  const std::string id = contents ? "x.ContentsID" : "x.StreamID";
  const std::string sign =
      contents ? "0" : "CASE WHEN x.ToEquipmentID = " + std::to_string(kFermenterUnit) + " THEN 1 ELSE -1 END";
  std::string columns = "x.BatchNumber AS b, IFNULL(x.OperationID, 0) AS op, " + sign + " AS s";
  for (int e = 0; e < 3; ++e)
    columns += ", TOTAL(x.Moles * tp.MoleFraction * pc.MoleFraction * " + atoms(e) + ") AS e" + std::to_string(e);
  columns += ", TOTAL(pc.ComponentID NOT IN (" + known + ")) AS u";
  const std::string rows = "SELECT " + columns + " FROM " + (contents ? "EquipmentContents" : "StreamSummary") +
                           " AS x JOIN ThermodynamicPhase AS tp ON tp.OwnerType = '" + kind + "' AND tp.OwnerID = " +
                           id + " JOIN PhaseComponents AS pc ON pc.OwnerType = '" + kind + "' AND pc.OwnerID = " + id +
                           " AND pc.Phase = tp.Phase WHERE " + where + " GROUP BY " + id;
  const std::string text = queryText(
      results, "SELECT group_concat(b || ' ' || op || ' ' || s || ' ' || printf('%.17g %.17g %.17g', e0, e1, e2) || "
               "' ' || CAST(u AS INTEGER), ' ') FROM (" + rows + ")");
  std::vector<ElementRow> found;
  std::istringstream in(text);
  ElementRow row;
  while (in >> row.batch >> row.operation >> row.sign >> row.kmol[0] >> row.kmol[1] >> row.kmol[2] >> row.unknown)
    found.push_back(row);
  return found;
}

// Batches 1 to `batches` of the results each keep every element to `relative` of what came in.
inline void expectFermenterKeepsItsElements(const std::string& results, long batches, double relative) {
  const std::string unit = std::to_string(kFermenterUnit);
  const std::vector<ElementRow> held = elementRows(results, "contents", "x.EquipmentID = " + unit);
  const std::vector<ElementRow> passed =
      elementRows(results, "stream",
                  "x.OperationID = " + std::to_string(kFermenterFerment) + " AND (x.ToEquipmentID = " + unit +
                      " OR x.FromEquipmentID = " + unit + ")");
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
  for (long batch = 1; batch <= batches; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    const ElementRow* before = heldAt(batch, kFermenterInert);
    const ElementRow* after = heldAt(batch, kFermenterFerment);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    for (int element = 0; element < 3; ++element) {
      SCOPED_TRACE(kFermenterElements[element]);
      double in = before->kmol[element];
      double out = after->kmol[element];
      for (const ElementRow& stream : passed)
        if (stream.batch == batch) (stream.sign > 0 ? in : out) += stream.kmol[element];
      ASSERT_GT(in, 0.1);
      EXPECT_NEAR(out, in, relative * in);
    }
  }
}

}  // namespace bw::test
