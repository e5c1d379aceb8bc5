// Every numeric value of the demo's materials and equipment databases, set in turn to 0, 1e-300,
// -1 and 1e300 and read as a run reads it: each ends in an error naming database, table, row,
// column (or material and property) and value, or is taken, and then only where its
// quantity's bounds admit it. The quantity, its bounds and the correlations are the tests' own
// (support/PinnedQuantities), never the map the run judges by. A correlation's element is judged by what its correlation gives
// over its range (the vapour pressure's too), a reaction's coefficient by its reaction's
// balance. The cases come from the demo's own rows; cases that cannot mask each other share
// one read of the data. A sample of the values taken is simulated: the step still runs clean.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/QuantityTable.h"
#include "database/SqlRows.h"
#include "entry/EngineEntry.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Value.h"
#include "platform/material/PureComponentDataBuilder.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/PinnedQuantities.h"

namespace bw::library_sweep {

constexpr double kSweepValues[] = {0.0, 1e-300, -1.0, 1e300};
const char* const kPropertyTables[] = {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"};

std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// One numeric cell of a library table the demo holds.
struct Cell {
  std::string kind;  // how the counts group it
  std::string database;
  std::string table;
  std::string column;
  std::vector<std::pair<std::string, dao::Value>> key;  // the row: its key columns, or its rowid
  std::string named;  // how a fault names the cell: "Table.Column of the row K v, ..."
  dao::Value original;
  std::string unit;
  std::string quantity;  // its pinned quantity; "" for a correlation's element or a reaction's coefficient
  // A correlation's element: its material and block.
  long materialID = 0;
  std::string materialName;
  const PropertyCorrelation* correlation = nullptr;
  int position = 0;  // within its block, from 0
  // A reaction's coefficient: its reaction.
  long reactionID = 0;
};

std::string condition(const Cell& cell) {
  std::string where;
  for (const auto& [column, value] : cell.key) where += (where.empty() ? "" : " AND ") + dao::quoteIdentifier(column) + " IS ?";
  return where;
}

// The demo copy's files and its own map, read once.
class Library {
 public:
  explicit Library(const test::DemoCopy& demo) : demo_(demo) {
    step_.Open(demo.stepPath(1), true);
    classes_ = std::make_unique<ColumnClassMap>(ColumnClassMap::read(&step_));
    for (const char* name : {"materials", "equipment"}) {
      auto database = std::make_unique<dao::Database>();
      database->Open(path(name), true);
      files_[name] = std::move(database);
    }
    readCells();
  }

  std::string path(const std::string& database) const { return demo_.databaseDir() + database + ".db"; }
  const ColumnClassMap& classes() const { return *classes_; }
  const std::vector<Cell>& cells() const { return cells_; }

  // Sets each cell to its value, in one transaction per file; the originals go back with
  // restore().
  void set(const std::vector<std::pair<const Cell*, dao::Value>>& values) const {
    std::map<std::string, std::vector<std::pair<const Cell*, dao::Value>>> byFile;
    for (const auto& value : values) byFile[value.first->database].push_back(value);
    for (const auto& [database, edits] : byFile) {
      dao::Database file;
      file.Open(path(database));
      file.BeginTrans();
      for (const auto& [cell, value] : edits) {
        std::vector<dao::Value> parameters{value};
        for (const auto& [column, key] : cell->key) parameters.push_back(key);
        file.Execute("UPDATE " + dao::quoteIdentifier(cell->table) + " SET " + dao::quoteIdentifier(cell->column) +
                         " = ? WHERE " + condition(*cell),
                     parameters);
      }
      file.CommitTrans();
      file.Close();
    }
  }
  void restore(const std::vector<const Cell*>& cells) const {
    std::vector<std::pair<const Cell*, dao::Value>> originals;
    for (const Cell* cell : cells) originals.emplace_back(cell, cell->original);
    set(originals);
  }

 private:
  dao::Database& file(const std::string& name) const { return *files_.at(name); }

  // The row's key as the check names it, and as this test finds it again.
  void keyCell(Cell& cell, const SqlRow& row, std::size_t first, const std::vector<std::string>& keys) const {
    std::string label = keys.empty() ? "row " : "the row ";
    if (keys.empty()) {
      cell.key.emplace_back("rowid", row[first]);
      label += textOf(row[first]);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      cell.key.emplace_back(keys[i], row[first + i]);
      label += (i ? ", " : "") + keys[i] + " " + textOf(row[first + i]);
    }
    cell.named = cell.table + "." + cell.column + " of " + label + " in the " + cell.database + " database";
  }

  void readCells() {
    for (const ColumnClassEntry& entry : classes_->columns()) {
      if (entry.kind != ColumnClassEntry::Class::Value || entry.checkedByReader) continue;
      if (entry.database != "materials" && entry.database != "equipment") continue;
      dao::Database& database = file(entry.database);
      if (storedTableName(database, entry.table).empty()) continue;
      const std::vector<std::string> keys = primaryKeyColumns(database, entry.table);
      const bool property = !entry.scopeColumn.empty();
      std::string select = "SELECT " + dao::quoteIdentifier(entry.column) + ", " +
                           (entry.unitColumn.empty() ? std::string("NULL") : dao::quoteIdentifier(entry.unitColumn)) +
                           ", " + (property ? dao::quoteIdentifier(entry.scopeColumn) : std::string("NULL"));
      for (const std::string& key : keys) select += ", " + dao::quoteIdentifier(key);
      if (keys.empty()) select += ", rowid";
      for (const SqlRow& row :
           selectRows(database, select + " FROM " + dao::quoteIdentifier(entry.table) + " WHERE typeof(" +
                                    dao::quoteIdentifier(entry.column) + ") IN ('integer', 'real')")) {
        Cell cell;
        cell.database = entry.database;
        cell.table = entry.table;
        cell.column = entry.column;
        cell.original = row[0];
        cell.unit = textOf(row[1]);
        keyCell(cell, row, 3, keys);
        if (property) {
          // The map's meaning names the value as the run's line does.
          std::string meaning;
          ASSERT_NE(classes_->propertyQuantity(entry.domain, textOf(row[2]), &meaning), nullptr) << cell.named;
          cell.quantity = test::pinnedPropertyQuantity(entry.domain, textOf(row[2]));
          if (entry.database == "materials") {
            cell.materialID = static_cast<long>(cell.key[0].second.asInteger());
            const long property = static_cast<long>(row[2].asInteger());
            if (const PropertyCorrelation* correlation = test::pinnedCorrelationOf(property)) {
              cell.correlation = correlation;
              cell.position = static_cast<int>(property - correlation->first);
            }
          }
          cell.kind = cell.correlation ? "correlation element" : entry.database == "materials" ? "material property"
                                                                                                : "equipment property";
          if (!cell.correlation) cell.named += " (the " + meaning + ")";
        } else {
          cell.quantity = test::pinnedColumnQuantity(entry.database, entry.table, entry.column);
          cell.kind = entry.database + " column";
        }
        EXPECT_TRUE(cell.correlation || test::pinnedQuantity(cell.quantity)) << cell.named << " has no pinned quantity";
        if (cell.table == "RxnCoeffTable" && cell.column == "Coefficient") {
          cell.kind = "reaction coefficient";
          cell.reactionID = queryLong(cell);
        }
        cells_.push_back(std::move(cell));
      }
    }
    std::map<long, std::string> names;
    for (const SqlRow& row : selectRows(file("materials"), "SELECT MaterialID, MaterialName FROM MaterialCommon"))
      names[static_cast<long>(row[0].asInteger())] = textOf(row[1]);
    for (Cell& cell : cells_) cell.materialName = names[cell.materialID];
  }

  long queryLong(const Cell& cell) const {
    std::vector<std::pair<std::string, dao::Value>> parameters;
    std::string where;
    for (std::size_t i = 0; i < cell.key.size(); ++i) {
      const std::string name = "k" + std::to_string(i);
      where += (where.empty() ? "" : " AND ") + dao::quoteIdentifier(cell.key[i].first) + " IS :" + name;
      parameters.emplace_back(name, cell.key[i].second);
    }
    const std::vector<SqlRow> rows =
        selectRows(file("materials"), "SELECT ReactionID FROM RxnCoeffTable WHERE " + where, parameters);
    return rows.empty() ? 0 : static_cast<long>(rows[0][0].asInteger());
  }

  const test::DemoCopy& demo_;
  dao::Database step_;
  std::unique_ptr<ColumnClassMap> classes_;
  std::map<std::string, std::unique_ptr<dao::Database>> files_;
  std::vector<Cell> cells_;
};

// The stored value in its quantity's internal unit, as the check reads it.
double internalValue(const Cell& cell, const test::PinnedQuantity& quantity, double stored) {
  if (cell.unit.empty() || findUnitIndex(cell.unit) < 0) return stored;
  const double zero = convertUserToInternalUnits(cell.unit, 0.0, 1.0, 1.0);
  const double scale = convertUserToInternalUnits(cell.unit, 1.0, 1.0, 1.0) - zero;
  return scale * stored + (quantity.difference ? 0.0 : zero);
}

// The line of the check that names the cell, "" for none.
std::string lineOf(const test::DataCheck& check, const Cell& cell) {
  if (cell.correlation)
    return check.lineNaming({"Error: ", " rows " + std::to_string(cell.correlation->first) + " to " +
                                            std::to_string(cell.correlation->last) + " of MaterialID " +
                                            std::to_string(cell.materialID) + " in the materials database (the " +
                                            cell.correlation->meaning + " of " + cell.materialName + ")"});
  if (cell.kind == "reaction coefficient") {
    const std::string row = check.lineNaming({"Error: ", cell.named});
    if (!row.empty()) return row;
    return check.lineNaming({"Error: ", "whose reaction " + std::to_string(cell.reactionID) + " "});
  }
  return check.lineNaming({"Error: ", cell.named + " "});
}

// What the case came to, counted by kind.
struct Counts {
  std::map<std::string, std::pair<int, int>> byKind;  // refused, taken
  void add(const Cell& cell, bool refused) {
    auto& [r, t] = byKind[cell.kind];
    ++(refused ? r : t);
  }
  void print(const std::string& what) const {
    std::string line = what + ":";
    for (const auto& [kind, counts] : byKind)
      line += " " + kind + " " + std::to_string(counts.first) + " refused, " + std::to_string(counts.second) +
              " taken;";
    std::printf("%s\n", line.c_str());
    ::testing::Test::RecordProperty(what, line);
  }
};

// Whether a correlation edited so still gives, over its range and at its ends, values its
// quantity admits, as the library evaluates it.
bool correlationAdmits(const Library& library, const Cell& cell) {
  dao::Database materials;
  materials.Open(library.path("materials"), true);
  MaterialPropertyRows rows;
  for (const SqlRow& row :
       selectRows(materials,
                  "SELECT MaterialPropertyID, DoubleValue, ValueUOM FROM " + dao::quoteIdentifier(cell.table) +
                      " WHERE MaterialID = :m AND (MaterialPropertyID IN (1, 31) OR MaterialPropertyID BETWEEN :f AND :l)",
                  {{"m", dao::Value(static_cast<long long>(cell.materialID))},
                   {"f", dao::Value(static_cast<long long>(cell.correlation->first))},
                   {"l", dao::Value(static_cast<long long>(cell.correlation->last))}})) {
    MaterialPropertyRow& property = rows[static_cast<long>(row[0].asInteger())];
    property.doubleValue = row[1].isNumber() ? row[1].asReal() : 1e35;
    property.valueUOM = textOf(row[2]);
  }
  PureComponentData data;
  readCorrelationBlocks(rows, data);
  const CorrelationBlock* block = correlationBlockAt(data, cell.correlation->first);
  if (!block || !block->given) return true;  // not read as given: nothing computed with it
  const test::PinnedQuantity* quantity = test::pinnedQuantity(cell.correlation->quantity);
  if (!quantity) return false;
  const double low = block->tLow != 1e35 ? block->temperature.toInternal(block->tLow) : cell.correlation->low;
  double high = block->tHigh != 1e35 ? block->temperature.toInternal(block->tHigh) : cell.correlation->high;
  if (cell.correlation->belowCritical && data.criticalTemperature != 1e35) high = std::min(high, data.criticalTemperature);
  // Its ends and middle, the upper end short of a critical temperature it stops at by a
  // step of the 64 the range is judged at.
  for (const double t : {low, 0.5 * (low + high), low + (high - low) * 63 / 64}) {
    double value = 0.0;
    if (!evaluateCorrelationAt(data, cell.correlation->first, t, value) || !quantity->admits(value)) return false;
  }
  return true;
}

// A reaction's balance with one coefficient set to `value`: whether it still balances within
// 1e-4 of the mass that reacts, by the molecular weights the demo gives its components.
bool reactionBalances(const Library& library, const Cell& edited, double value) {
  dao::Database materials;
  materials.Open(library.path("materials"), true);
  double sum = 0.0;
  double reacting = 0.0;
  for (const Cell& cell : library.cells()) {
    if (cell.kind != "reaction coefficient" || cell.reactionID != edited.reactionID) continue;
    const double nu = &cell == &edited ? value : cell.original.asReal();
    const std::vector<SqlRow> weight = selectRows(
        materials,
        "SELECT p.DoubleValue FROM RxnCoeffTable AS r JOIN ActualMaterialProperty AS p ON p.MaterialID = r.ComponentID "
        "AND p.MaterialPropertyID = 1 WHERE r.CoefficientID = :c",
        {{"c", cell.key[0].second}});
    if (weight.empty()) return false;
    sum += nu * weight[0][0].asReal();
    if (nu < 0) reacting -= nu * weight[0][0].asReal();
  }
  return value != 0.0 && std::fabs(value) >= 1e-10 && std::fabs(value) <= 1e10 && std::fabs(sum) <= 1e-4 * reacting;
}

// Whether the case's value is one the meaning of its cell admits, the run's own rules aside.
bool admittedByBound(const Library& library, const Cell& cell, double value) {
  if (cell.kind == "reaction coefficient") return reactionBalances(library, cell, value);
  if (cell.correlation) return correlationAdmits(library, cell);
  const test::PinnedQuantity* quantity = test::pinnedQuantity(cell.quantity);
  return quantity && quantity->admits(internalValue(cell, *quantity, value));
}

class LibraryFigureSweepTest : public ::testing::TestWithParam<double> {};

// Edits `cells` to the parameter in one read, asserts each is named or taken as its bound
// says, and restores them; the counts by kind grow.
void sweep(const Library& library, const test::DemoCopy& demo, const std::vector<const Cell*>& cells, double value,
           Counts& counts) {
  if (cells.empty()) return;
  std::vector<std::pair<const Cell*, dao::Value>> edits;
  for (const Cell* cell : cells) edits.emplace_back(cell, dao::Value(value));
  library.set(edits);
  // A material's figures are told by the steps that read the material.
  const test::DataCheck check = test::checkDemoSteps(demo, {1, 2, 3, 4});
  // Whether a correlation's edit is admitted is judged on the edited file.
  std::vector<bool> admitted;
  for (const Cell* cell : cells) admitted.push_back(admittedByBound(library, *cell, value));
  library.restore(cells);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = *cells[i];
    SCOPED_TRACE(cell.named + " at " + formatGeneral(value));
    const std::string line = lineOf(check, cell);
    const bool unchanged = cell.original.isNumber() && cell.original.asReal() == value;
    if (!line.empty()) {
      // Named with its value, or, for a correlation, with what the correlation gives.
      if (!cell.correlation && cell.kind != "reaction coefficient") {
        EXPECT_NE(line.find(" holds " + shownFieldValue(dao::Value(value), cell.unit)), std::string::npos) << line;
      }
      EXPECT_FALSE(admitted[i] && !cell.correlation && !unchanged) << "refused, though its bound admits it: " << line;
    } else {
      EXPECT_TRUE(admitted[i] || unchanged) << "taken, though its bound refuses it; the run said:\n"
                                            << check.shown();
      if (!cell.correlation && !unchanged) {
        // No library value of 1e300 stands for anything a plant has, and one that vanishes
        // is taken only where 0 is a value of its quantity.
        EXPECT_NE(value, 1e300) << "taken at 1e300";
        const test::PinnedQuantity* quantity = test::pinnedQuantity(cell.quantity);
        if (value == 1e-300 && quantity) {
          EXPECT_TRUE(quantity->admits(internalValue(cell, *quantity, 0.0)))
              << "a vanishing value taken where its quantity refuses 0";
        }
      }
    }
    counts.add(cell, !line.empty());
  }
}

TEST_P(LibraryFigureSweepTest, EveryMaterialValueIsNamedOrTakenByItsBound) {
  const double value = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const Library library(demo);
  std::vector<const Cell*> columns;
  std::map<int, std::vector<const Cell*>> byPosition;  // a block's element at a time: blocks never mask each other
  for (const Cell& cell : library.cells()) {
    if (cell.database != "materials") continue;
    if (cell.correlation) {
      byPosition[cell.position].push_back(&cell);
    } else if (cell.kind != "reaction coefficient") {
      columns.push_back(&cell);
    }
  }
  ASSERT_FALSE(columns.empty());
  ASSERT_FALSE(byPosition.empty());
  Counts counts;
  sweep(library, demo, columns, value, counts);
  for (const auto& [position, cells] : byPosition) sweep(library, demo, cells, value, counts);
  // A reaction's coefficients one at a time: each edit unbalances the one reaction.
  for (const Cell& cell : library.cells())
    if (cell.kind == "reaction coefficient") sweep(library, demo, {&cell}, value, counts);
  counts.print("materials at " + formatGeneral(value));
}

TEST_P(LibraryFigureSweepTest, EveryEquipmentValueIsNamedOrTakenByItsBound) {
  const double value = GetParam();
  const test::DemoCopy demo(test::sweepCopyParent());
  const Library library(demo);
  std::vector<const Cell*> cells;
  for (const Cell& cell : library.cells())
    if (cell.database == "equipment") cells.push_back(&cell);
  ASSERT_FALSE(cells.empty());
  Counts counts;
  sweep(library, demo, cells, value, counts);
  counts.print("equipment at " + formatGeneral(value));
}

std::string sweepValueName(const ::testing::TestParamInfo<double>& info) {
  static const char* const names[] = {"Zero", "Tiny", "MinusOne", "Huge"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(AtEachValue, LibraryFigureSweepTest, ::testing::ValuesIn(kSweepValues), sweepValueName);

// What a block's element not given means, this test's own: the elements of each block (its
// first property's number), the one that is its upper limit (0: none) and those whose absence
// means 0 (as the property records fill in a coefficient or lower limit; a solid density's as a
// liquid density's, so that a constant one is sound). The absence of any other but the upper
// limit has no meaning.
struct ElementMeaning {
  long first;
  int upperLimit;
  std::set<int> zero;
};
const ElementMeaning kElementMeanings[] = {
    {138, 9, {3, 4, 5, 6, 7, 8}},      {119, 7, {2, 4, 5, 6}},    {420, 7, {2, 3, 4, 5, 6}},
    {94, 7, {2, 3, 4, 5, 6}},          {429, 7, {}},              {72, 7, {2, 3, 4, 5, 6}},
    {150, 7, {2, 3, 4, 5, 6}},         {159, 0, {4, 5}},          {176, 7, {2, 3, 4, 5, 6}},
    {167, 7, {2, 3, 4, 5, 6}},         {195, 7, {2, 3, 4, 5, 6}}, {186, 7, {2, 3, 4, 5, 6}},
};

// Every element of every demo correlation but an upper limit, its row deleted or its value
// NULL (by turns, material by material): each is named, by its row and element, in a warning
// that the run takes 0 where that is what its absence means, else in an error. An element at
// a time: blocks of different materials never mask each other.
TEST(LibraryFigureSweepTest, EveryCorrelationElementNotGivenIsNamedByWhatItsAbsenceMeans) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const Library library(demo);
  std::map<int, std::vector<const Cell*>> byPosition;
  for (const Cell& cell : library.cells())
    if (cell.correlation) byPosition[cell.position].push_back(&cell);
  ASSERT_FALSE(byPosition.empty());
  int warned = 0, refused = 0;
  for (const auto& [position, cells] : byPosition) {
    const int element = position + 1;
    std::vector<const Cell*> edited;
    std::vector<SqlRow> deletedRows;
    std::vector<bool> deleted;
    {
      dao::Database materials;
      materials.Open(library.path("materials"));
      materials.BeginTrans();
      for (const Cell* cell : cells) {
        const ElementMeaning* meaning = nullptr;
        for (const ElementMeaning& m : kElementMeanings)
          if (m.first == cell->correlation->first) meaning = &m;
        ASSERT_NE(meaning, nullptr) << cell->named;
        if (element == meaning->upperLimit) continue;
        const bool remove = edited.size() % 2 == 0;
        std::vector<dao::Value> key;
        for (const auto& [column, value] : cell->key) key.push_back(value);
        if (remove) {
          std::string where;
          std::vector<std::pair<std::string, dao::Value>> named;
          for (std::size_t k = 0; k < cell->key.size(); ++k) {
            where += (k ? " AND " : "") + dao::quoteIdentifier(cell->key[k].first) + " IS :k" + std::to_string(k);
            named.emplace_back("k" + std::to_string(k), cell->key[k].second);
          }
          const std::vector<SqlRow> rows =
              selectRows(materials, "SELECT * FROM " + dao::quoteIdentifier(cell->table) + " WHERE " + where, named);
          ASSERT_EQ(rows.size(), 1u) << cell->named;
          deletedRows.push_back(rows[0]);
          materials.Execute("DELETE FROM " + dao::quoteIdentifier(cell->table) + " WHERE " + condition(*cell), key);
        } else {
          key.insert(key.begin(), dao::Value());
          materials.Execute("UPDATE " + dao::quoteIdentifier(cell->table) + " SET " +
                                dao::quoteIdentifier(cell->column) + " = ? WHERE " + condition(*cell),
                            key);
        }
        edited.push_back(cell);
        deleted.push_back(remove);
      }
      materials.CommitTrans();
    }
    if (edited.empty()) continue;
    const test::DataCheck check = test::checkDemoSteps(demo, {1, 2, 3, 4});
    {
      dao::Database materials;
      materials.Open(library.path("materials"));
      materials.BeginTrans();
      for (const SqlRow& row : deletedRows) {
        std::string marks;
        for (std::size_t i = 0; i < row.size(); ++i) marks += i ? ", ?" : "?";
        materials.Execute("INSERT INTO " + dao::quoteIdentifier(edited.front()->table) + " VALUES (" + marks + ")",
                          row);
      }
      materials.CommitTrans();
    }
    library.restore(edited);
    for (std::size_t i = 0; i < edited.size(); ++i) {
      const Cell& cell = *edited[i];
      const long property = cell.correlation->first + position;
      SCOPED_TRACE(cell.named + (deleted[i] ? " deleted" : " NULL"));
      const std::string where = " rows " + std::to_string(cell.correlation->first) + " to " +
                                std::to_string(cell.correlation->last) + " of MaterialID " +
                                std::to_string(cell.materialID) + " in the materials database (the " +
                                cell.correlation->meaning + " of " + cell.materialName + ")";
      const std::string held =
          " holds " + std::string(deleted[i] ? "no row " : "no value in row ") + std::to_string(property) + ", which is";
      const ElementMeaning* meaning = nullptr;
      for (const ElementMeaning& m : kElementMeanings)
        if (m.first == cell.correlation->first) meaning = &m;
      const bool zero = meaning->zero.count(element) > 0;
      if (element == 1) {
        EXPECT_NE(check.lineNaming({"Error: ", where, held + " the correlation's first element"}), "") << check.shown();
      } else if (zero) {
        EXPECT_NE(check.lineNaming({"Warning: ", where,
                                    held + " the correlation's element " + std::to_string(element) +
                                        "; the run takes 0 for that element."}),
                  "")
            << check.shown();
      } else {
        EXPECT_NE(check.lineNaming({"Error: ", where, held + " the correlation's element " + std::to_string(element) +
                                                          ", which has no meaning when not given"}),
                  "")
            << check.shown();
      }
      // Never both: a warning where its absence means nothing, or an error where it means 0.
      EXPECT_EQ(check.lineNaming({zero ? "Error: " : "Warning: ", where, held}), "") << check.shown();
      ++(zero ? warned : refused);
    }
  }
  std::printf("correlation elements not given: %d taken as 0 with a warning, %d refused\n", warned, refused);
  EXPECT_GT(warned, 0);
  EXPECT_GT(refused, 0);
}

// The meaning the bounds stand for: a library value that 0 would make stand for nothing is
// refused near 0 too, and no value a run computes with is a bare number.
TEST(LibraryFigureBoundsTest, AQuantityThatRefusesZeroRefusesWhatIsNearerZeroThanItsSmallest) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const Library library(demo);
  std::set<std::string> quantities;
  for (const Cell& cell : library.cells())
    if (!cell.quantity.empty()) quantities.insert(cell.quantity);
  for (const PropertyCorrelation& correlation : library.classes().correlations()) quantities.insert(correlation.quantity);
  for (const std::string& name : quantities) {
    SCOPED_TRACE(name);
    const ValueQuantity* quantity = library.classes().quantity(name);
    ASSERT_NE(quantity, nullptr);
    if (quantity->refusal(0.0) && !(quantity->low && *quantity->low > 0)) {
      EXPECT_TRUE(quantity->refusal(1e-300)) << "a vanishing value stands for nothing where 0 does";
    }
    EXPECT_TRUE(quantity->refusal(1e300) || name == "CorrelationElement") << "no plant has 1e300 of anything";
  }
  EXPECT_EQ(library.classes().quantity("MolecularWeight")->refusal(0.99).value_or(""),
            "which is below 1 kg/kmol, where a molecular weight must lie")
      << "no material is lighter than hydrogen's atom";
}

// A sample of values the sweep takes, each simulated by a step that computes with it: the
// step runs clean to a batch of material, the values no plant has refused before and the
// ones taken making no model fail.
TEST(LibraryFigureSweepTest, ASampleOfValuesTakenSimulatesToASaneBatch) {
  struct Sample {
    const char* what;
    const char* database;
    const char* named;  // the cell, as the sweep names it
    double value;
    long step;
  };
  const Sample samples[] = {
      {"V-100's agitator at rest", "equipment", "ActualEquipmentProperty.DoubleValue of the row PropertyRowID 14 ", 0.0,
       1},
      {"V-100 with no minimum stirred volume", "equipment",
       "ActualEquipmentProperty.DoubleValue of the row PropertyRowID 10 ", 0.0, 1},
      {"toluene's vapour pressure with C3 of -1", "materials",
       "ActualMaterialProperty.DoubleValue of the row MaterialID 11530, MaterialPropertyID 140 ", -1.0, 4},
      {"toluene's heat content 0", "materials",
       "ActualMaterialProperty.DoubleValue of the row MaterialID 11530, MaterialPropertyID 70 ", 0.0, 4},
      {"the reaction's reference temperature at 0 C", "materials",
       "ReactionTable.ReferenceTemperature of the row ReactionID 1 ", 0.0, 1},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.what);
    const test::DemoCopy demo(test::sweepCopyParent());
    const Library library(demo);
    const Cell* cell = nullptr;
    for (const Cell& candidate : library.cells())
      if ((candidate.named + " ").rfind(sample.named, 0) == 0) cell = &candidate;
    ASSERT_NE(cell, nullptr) << "the demo holds no such value";
    library.set({{cell, dao::Value(sample.value)}});
    ASSERT_TRUE(admittedByBound(library, *cell, sample.value)) << "a sample the sweep refuses";
    test::MessageCapture messages;
    EngineEntry entry;
    const Step* step = test::simulateDemoStep(demo, entry, sample.step);
    ASSERT_NE(step, nullptr) << ::testing::PrintToString(messages.messages());
    for (const std::string& message : messages.messages()) EXPECT_NE(message.rfind("Error: ", 0), 0u) << message;
    EXPECT_TRUE(std::isfinite(step->getBatchSize()) && step->getBatchSize() > 0.0) << step->getBatchSize();
  }
}

}  // namespace bw::library_sweep
