#pragma once
// The demo's fermenter F-500 keeps its elements: per batch and per operation on it (the
// nitrogen inerting, the ferment, the harvest and the purge after it), F-500 as the operation
// finds it plus what the operation's streams bring equals F-500 after it plus what they take
// away, in carbon, hydrogen, oxygen and nitrogen, counted from the components' formulas over
// the rows of a results database. Each batch finds F-500 as the batch before left it.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/DbFiles.h"

namespace bw::test {

// F-500's operations in the order each batch runs them: the inerting purge, the ferment, the
// harvest and the purge of the ferment's gas.
inline constexpr long kFermenterOperations[] = {303, 301, 302, 304};
inline constexpr long kFermenterUnit = 1800;
inline constexpr int kFermenterElementCount = 4;

// Atoms of carbon, hydrogen, oxygen and nitrogen per molecule of what F-500 holds or passes.
struct FermenterFormula {
  long componentID;
  int atoms[kFermenterElementCount];
};
inline constexpr FermenterFormula kFermenterFormulas[] = {{11450, {0, 2, 1, 0}},   // water
                                                          {11440, {2, 6, 1, 0}},   // ethanol
                                                          {11507, {0, 0, 2, 0}},   // oxygen
                                                          {11420, {1, 0, 2, 0}},   // carbon dioxide
                                                          {11488, {0, 0, 0, 2}}};  // nitrogen
inline constexpr const char* kFermenterElements[] = {"carbon", "hydrogen", "oxygen", "nitrogen"};

// The kmol of each element in one row of EquipmentContents or StreamSummary, with the batch
// and the operation of the row (0 for F-500's state before the run) and the sign of a stream
// (+1 into F-500, -1 out of it).
struct ElementRow {
  long batch = 0;
  long operation = 0;
  int sign = 0;
  double kmol[kFermenterElementCount] = {};
  int mostAtoms[kFermenterElementCount] = {};  // of the element in one molecule of its components
  long unknown = 0;                            // components without a formula above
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
  std::string printed;
  for (int e = 0; e < kFermenterElementCount; ++e) {
    const std::string n = std::to_string(e);
    columns += ", TOTAL(x.Moles * tp.MoleFraction * pc.MoleFraction * " + atoms(e) + ") AS e" + n + ", MAX(" +
               atoms(e) + ") AS m" + n;
    printed += " || ' ' || printf('%.17g', e" + n + ") || ' ' || m" + n;
  }
  columns += ", TOTAL(pc.ComponentID NOT IN (" + known + ")) AS u";
  const std::string rows = "SELECT " + columns + " FROM " + (contents ? "EquipmentContents" : "StreamSummary") +
                           " AS x JOIN ThermodynamicPhase AS tp ON tp.OwnerType = '" + kind + "' AND tp.OwnerID = " +
                           id + " JOIN PhaseComponents AS pc ON pc.OwnerType = '" + kind + "' AND pc.OwnerID = " + id +
                           " AND pc.Phase = tp.Phase WHERE " + where + " GROUP BY " + id;
  const std::string text =
      queryText(results, "SELECT group_concat(b || ' ' || op || ' ' || s" + printed +
                             " || ' ' || CAST(u AS INTEGER), ' ') FROM (" + rows + ")");
  std::vector<ElementRow> found;
  std::istringstream in(text);
  for (ElementRow row; in >> row.batch >> row.operation >> row.sign;) {
    for (int e = 0; e < kFermenterElementCount; ++e) in >> row.kmol[e] >> row.mostAtoms[e];
    if (!(in >> row.unknown)) break;
    found.push_back(row);
  }
  return found;
}

// What the engine holds as none: a component of a stream or of a unit's contents below it
// may be left out of the row, so each row of an operation may lose that much of a component.
inline constexpr double kNoneKmol = 1e-9;

// Batches 1 to `batches` of the results: each of F-500's operations keeps each element to
// `relative` of its own amount, and to the traces its rows may leave out: 1e-9 kmol of a
// component per row, times the element's most atoms in one molecule of what the rows hold.
inline void expectFermenterKeepsItsElements(const std::string& results, long batches, double relative) {
  const std::string unit = std::to_string(kFermenterUnit);
  const std::vector<ElementRow> held = elementRows(results, "contents", "x.EquipmentID = " + unit);
  const std::vector<ElementRow> passed =
      elementRows(results, "stream", "x.ToEquipmentID = " + unit + " OR x.FromEquipmentID = " + unit);
  for (const std::vector<ElementRow>* rows : {&held, &passed})
    for (const ElementRow& row : *rows) EXPECT_EQ(row.unknown, 0) << "batch " << row.batch;
  // Each stream of F-500 is one of its operations'.
  for (const ElementRow& stream : passed)
    EXPECT_NE(std::find(std::begin(kFermenterOperations), std::end(kFermenterOperations), stream.operation),
              std::end(kFermenterOperations))
        << "batch " << stream.batch << ", operation " << stream.operation;
  const auto heldAt = [&](long batch, long operation) -> const ElementRow* {
    const ElementRow* found = nullptr;
    for (const ElementRow& row : held)
      if (row.batch == batch && row.operation == operation) {
        EXPECT_EQ(found, nullptr) << "two rows of F-500 for batch " << batch << ", operation " << operation;
        found = &row;
      }
    return found;
  };
  // F-500 as the run found it, then after each operation in turn.
  const ElementRow* before = heldAt(0, 0);
  ASSERT_NE(before, nullptr) << "F-500 before the run";
  for (long batch = 1; batch <= batches; ++batch) {
    for (const long operation : kFermenterOperations) {
      SCOPED_TRACE("batch " + std::to_string(batch) + ", operation " + std::to_string(operation));
      const ElementRow* after = heldAt(batch, operation);
      ASSERT_NE(after, nullptr);
      double in[kFermenterElementCount], out[kFermenterElementCount];
      int mostAtoms[kFermenterElementCount];
      int rows = 2;  // F-500 before and after
      for (int element = 0; element < kFermenterElementCount; ++element) {
        in[element] = before->kmol[element];
        out[element] = after->kmol[element];
        mostAtoms[element] = std::max(before->mostAtoms[element], after->mostAtoms[element]);
      }
      for (const ElementRow& stream : passed) {
        if (stream.batch != batch || stream.operation != operation) continue;
        ++rows;
        for (int element = 0; element < kFermenterElementCount; ++element) {
          (stream.sign > 0 ? in : out)[element] += stream.kmol[element];
          mostAtoms[element] = std::max(mostAtoms[element], stream.mostAtoms[element]);
        }
      }
      ASSERT_GT(*std::max_element(std::begin(in), std::end(in)), 0.1);
      for (int element = 0; element < kFermenterElementCount; ++element) {
        const double traces = kNoneKmol * rows * mostAtoms[element];
        EXPECT_NEAR(out[element], in[element], relative * std::max(in[element], out[element]) + traces)
            << kFermenterElements[element];
      }
      before = after;
    }
  }
}

}  // namespace bw::test
