/*
 * Answers questions about a step's text recipe from two sources: the ordered recipe lines, and the
 * rows that carry breakpoints and descriptions. Line queries all go through readTextRecipeData and
 * filter its result. Breakpoint and description queries first ask entriesOf for a map of all rows
 * of that kind, which is kept between calls while the database holds its reads and its change
 * stamp is unchanged. When no map is available, they read the single row instead.
 */
#include "platform/siblings/SharedTextRecipeFunctions.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/siblings/StepRows.h"
#include "platform/siblings/StepRowReader.h"

namespace bw {

namespace {

// A row of the step's text recipe, found by (step, id, kind).
class TextRecipeRowSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_StepID = 0;
  long m_ID = 0;
  std::string m_Kind;
  // Must be called before the set is opened, since these members supply the query's parameters.
  void bind(long stepID, long id, const std::string& kind) {
    m_StepID = stepID;
    m_ID = id;
    m_Kind = kind;
  }

 protected:
  // Derived sets call this after their columns, because SetFieldType turns all later exchanges
  // into parameters.
  void exchangeParameters(dao::FieldExchange& fx) {
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
    DFX_Long(fx, "ID", m_ID);
    DFX_Text(fx, "Kind", m_Kind);
  }
};

class BreakpointSet : public TextRecipeRowSet {
 public:
  using TextRecipeRowSet::TextRecipeRowSet;
  long m_Breakpoint = 0;
  std::string GetDefaultSQL() const override { return "[QryTextRecipeBreakpoint]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[Breakpoint]", m_Breakpoint);
    exchangeParameters(fx);
  }
};

class DescriptionSet : public TextRecipeRowSet {
 public:
  using TextRecipeRowSet::TextRecipeRowSet;
  std::string m_FirstDescription;
  std::string m_SecondDescription;
  std::string GetDefaultSQL() const override { return "[QryTextRecipeDescription]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[FirstDescription]", m_FirstDescription);
    DFX_Text(fx, "[SecondDescription]", m_SecondDescription);
    exchangeParameters(fx);
  }
};

// The step's rows of one kind.
class EntrySet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_ID = 0;
  long m_Breakpoint = 0;
  std::string m_FirstDescription;
  std::string m_SecondDescription;
  long m_StepID = 0;
  std::string m_Kind;
  std::string GetDefaultSQL() const override {
    // The columns stand in the order in which DoFieldExchange lists them.
    return "SELECT ID, Breakpoint, FirstDescription, SecondDescription FROM TextRecipe "
           "WHERE StepID = :StepID AND Kind = :Kind";
  }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[ID]", m_ID);
    DFX_Long(fx, "[Breakpoint]", m_Breakpoint);
    DFX_Text(fx, "[FirstDescription]", m_FirstDescription);
    DFX_Text(fx, "[SecondDescription]", m_SecondDescription);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
    DFX_Text(fx, "Kind", m_Kind);
  }
};

// A row's breakpoint and descriptions.
struct Entry {
  bool breakpoint = false;
  std::string firstDescription;
  std::string secondDescription;
};

// The rows of one kind of a step by id, read at once while the step's database holds its
// reads (a step being read for a run asks for each of its operations) and kept for as long
// as the database's change stamp stays the same.
struct HeldEntries {
  // Serves only for comparison with the database of the current call; it is not dereferenced.
  const dao::Database* database = nullptr;
  dao::Database::ChangeStamp stamp;
  long stepID = 0;
  std::string kind;
  std::unordered_map<long, Entry> rows;
};

// There is one slot for the whole program, so asking for another step or kind replaces what was
// held. A pointer to its rows is good only until the next call of entriesOf.
HeldEntries& heldEntries() {
  static HeldEntries held;
  return held;
}

// The held rows of the step and kind; null when its database does not hold its reads or
// they cannot be read, and the row is then read on its own.
const std::unordered_map<long, Entry>* entriesOf(long stepID, const std::string& kind) {
  dao::Database* database = openStepDatabase(stepID);
  HeldEntries& held = heldEntries();
  // Emptying the slot here keeps rows from an earlier holding period from being used later.
  if (!database || !database->HoldsReads()) {
    held = HeldEntries{};
    return nullptr;
  }
  // Database, stamp, step and kind must all match. The kind ignores case, so "operation" finds
  // rows held for "Operation".
  if (held.database == database && held.stamp == database->GetChangeStamp() && held.stepID == stepID &&
      equalsIgnoreCase(held.kind, kind))
    return &held.rows;
  // Emptied before the read, so that a failed read leaves nothing held.
  held = HeldEntries{};
  EntrySet set;
  set.m_StepID = stepID;
  set.m_Kind = kind;
  std::unordered_map<long, Entry> rows;
  const bool read = readStepRows(stepID, set, [&] {
    Entry entry;
    // A null flag counts as no breakpoint, and every nonzero value as one.
    entry.breakpoint = !set.IsFieldNull(&set.m_Breakpoint) && set.m_Breakpoint != 0;
    if (!set.IsFieldNull(&set.m_FirstDescription)) entry.firstDescription = set.m_FirstDescription;
    if (!set.IsFieldNull(&set.m_SecondDescription)) entry.secondDescription = set.m_SecondDescription;
    // If an id comes twice, emplace keeps the first row and ignores the later one.
    rows.emplace(set.m_ID, std::move(entry));
  });
  if (!read) return nullptr;
  held = HeldEntries{database, database->GetChangeStamp(), stepID, kind, std::move(rows)};
  return &held.rows;
}

// The step's text-recipe lines in recipe order.
class TextRecipeLineSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_RecipeSequenceNumber = 0;
  long m_ID = 0;
  std::string m_Type;
  std::string m_Label;
  short m_Indent = 0;
  long m_UPNumber = 0;
  long m_OPNumber = 0;
  bool m_Hidden = false;
  long m_StepID = 0;
  std::string GetDefaultSQL() const override { return "[QryTextRecipeRows]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[RecipeSequenceNumber]", m_RecipeSequenceNumber);
    DFX_Long(fx, "[ID]", m_ID);
    DFX_Text(fx, "[Type]", m_Type);
    DFX_Text(fx, "[Label]", m_Label);
    DFX_Short(fx, "[Indent]", m_Indent);
    DFX_Long(fx, "[UPNumber]", m_UPNumber);
    DFX_Long(fx, "[OPNumber]", m_OPNumber);
    DFX_Bool(fx, "[Hidden]", m_Hidden);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
  }
};

}  // namespace

bool CSharedTextRecipeFunctions::readTextRecipeData(long stepID, long unitProcedureNumber, const std::string& filter,
                                                    Array<CDataExchangeTextRecipe>& rows) {
  rows.removeAll();
  const bool allTypes = equalsIgnoreCase(filter, "all");
  TextRecipeLineSet set;
  set.m_StepID = stepID;
  const bool read = readStepRows(stepID, set, [&] {
    // Zero and negative numbers keep every line; 2 keeps only lines whose unit procedure number is
    // 2.
    if (unitProcedureNumber > 0 && set.m_UPNumber != unitProcedureNumber) return;
    if (!allTypes && !equalsIgnoreCase(set.m_Type, filter)) return;
    CDataExchangeTextRecipe row(set.m_ID, set.m_Type, set.m_Label, set.m_Indent, set.m_Hidden);
    row.setNumbers(set.m_RecipeSequenceNumber, set.m_UPNumber, set.m_OPNumber);
    rows.add(row);
  });
  // Lines collected before a failure are dropped, so callers never see part of a recipe.
  if (!read) rows.removeAll();
  return read;
}

bool CSharedTextRecipeFunctions::isOperationAvailableOnTextRecipe(long stepID, long operationID) {
  Array<CDataExchangeTextRecipe> rows;
  if (!readTextRecipeData(stepID, -1, "Operation", rows)) return false;
  for (const CDataExchangeTextRecipe& row : rows) {
    // A hidden line with the id does not end the search; a later visible one can still match.
    if (row.getID() == operationID && !row.isHidden()) return true;
  }
  return false;
}

// Passes the kind as the type filter, then takes the first line with the id. Hidden lines count
// too.
long CSharedTextRecipeFunctions::getRecipeSequenceNumber(long stepID, long id, const std::string& kind) {
  Array<CDataExchangeTextRecipe> rows;
  if (!readTextRecipeData(stepID, -1, kind, rows)) return 0;
  for (const CDataExchangeTextRecipe& row : rows) {
    if (row.getID() == id) return row.getRecipeSequenceNumber();
  }
  return 0;
}

bool CSharedTextRecipeFunctions::readDescription(long stepID, long id, const std::string& kind, std::string& first,
                                                 std::string& second) {
  if (const auto* rows = entriesOf(stepID, kind)) {
    const auto found = rows->find(id);
    // The map holds all rows of the kind, so a missing id is final and the single row is not
    // tried.
    if (found == rows->end()) return false;
    first = found->second.firstDescription;
    second = found->second.secondDescription;
    return true;
  }
  // The first callback sets the parameters; the second copies the texts from the row, so without a
  // row the caller's strings stay as they were.
  return readFirstStepRow<DescriptionSet>(
      stepID, [&](DescriptionSet& set) { set.bind(stepID, id, kind); },
      [&](DescriptionSet& set) {
        first = set.IsFieldNull(&set.m_FirstDescription) ? std::string() : set.m_FirstDescription;
        second = set.IsFieldNull(&set.m_SecondDescription) ? std::string() : set.m_SecondDescription;
        return true;
      });
}

// Both roads apply the same rule to null and nonzero flags, so the answer does not depend on
// whether the rows are held.
bool CSharedTextRecipeFunctions::isBreakpoint(long stepID, long id, const std::string& kind) {
  if (const auto* rows = entriesOf(stepID, kind)) {
    const auto found = rows->find(id);
    return found != rows->end() && found->second.breakpoint;
  }
  return readFirstStepRow<BreakpointSet>(
      stepID, [&](BreakpointSet& set) { set.bind(stepID, id, kind); },
      [](BreakpointSet& set) { return !set.IsFieldNull(&set.m_Breakpoint) && set.m_Breakpoint != 0; });
}

}  // namespace bw
