// Scaling the step's stored recipe: the parameter rows that scale with the batch size are
// rewritten in the step database, and the step row and the per-operation factors keep the
// bookkeeping that lets a later scaling go back. The caller holds the step database's
// transaction: each member answers false on a database failure, so that the caller can
// roll the whole scaling back instead of leaving part of it written.

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldDataLimits.h"
#include "database/FieldDataSet.h"
#include "database/FieldSet.h"
#include "database/OperationFields.h"
#include "database/GroupDataSet.h"
#include "database/RecipeChartSets.h"
#include "database/StepSet.h"
#include "engine/ScaledValue.h"
#include "engine/Simulation.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Value.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/DataExchangeTextRecipe.h"
#include "platform/siblings/InterfaceOperation.h"
#include "platform/siblings/SharedScaleInvariantOperation.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"

namespace bw {

namespace {

constexpr char kStepMissing[] = "ERROR: Could not find step in database!";

// The field types that scale with the batch size, in the order they are rewritten.
constexpr long kScaledFieldTypes[] = {100004, 100216, 100273, 100141, 100142, 100217, 100349, 100406};
constexpr long kChargeAmountField = 100004;
constexpr long kChargeBasisField = 100165;
constexpr long kDropAmountField = 100317;
constexpr long kChargePortionGroup = 200004;
constexpr long kWholeChargeIndex = 300003;
constexpr long kPostDischargeWashIndex = 300013;
constexpr long kMultiDropCentrifuge = 47;
constexpr long kMultiDropFilter = 78;
constexpr long kFillType = 77;
constexpr long kFillGroup = 200113;
// A value invalid before a scaling, named as it is stored after it.
constexpr long kStillInvalid = 10000995;

// The GroupIndex of an operation's charge group, kParameterMissingId when the group is no charge.
long chargeIndexOf(unsigned long step, long operationID, long groupID) {
  CGroupDataSet* groups = CGroupDataSet::Instance();
  if (!groups->OpenSet(step, operationID, kChargePortionGroup, -1, -1)) return kParameterMissingId;
  for (; !groups->IsEOF(); groups->MoveNext())
    if (groups->m_GroupID == groupID) return groups->m_GroupIndex;
  return kParameterMissingId;
}

IStep* findStepById(const Simulation& simulation, long stepID) {
  for (int i = 0; i < simulation.getStepCount(); ++i)
    if (IStep* step = simulation.getStep(i); step && step->getId() == stepID) return step;
  return nullptr;
}

// The stored numbers, not converted to internal units, while it lives.
class StoredValues {
 public:
  explicit StoredValues(CFieldDataSet& set) : set_(set), converting_(set.getConvertUnits()) {
    set_.setConvertUnits(false);
  }
  ~StoredValues() { set_.setConvertUnits(converting_); }
  StoredValues(const StoredValues&) = delete;
  StoredValues& operator=(const StoredValues&) = delete;

 private:
  CFieldDataSet& set_;
  bool converting_;
};

// [OperationTypeID] of the step's operation; 0 when it has no row.
long operationTypeOf(unsigned long stepID, long operationID) {
  long typeID = 0;
  COperationSet operation;
  if (operation.OpenSet(stepID, operationID) && !operation.IsEOF()) typeID = operation.m_OperationTypeID;
  operation.CloseSet();
  return typeID;
}

bool isMultiDropType(long typeID) { return typeID == kMultiDropFilter || typeID == kMultiDropCentrifuge; }

// The operation's name in messages: the run's, or, for a step no run holds, as its
// [Operation] row gives it; its id when it has no row.
std::string operationNameOf(const IStep* held, unsigned long stepID, long operationID) {
  if (const IOperation* operation = held ? held->findOperation(operationID) : nullptr) return operation->getName();
  std::string name = std::to_string(operationID);
  COperationSet row;
  if (row.OpenSet(stepID, operationID) && !row.IsEOF())
    name = Operation::displayName(row.m_VantrelLabel, row.m_UnitProcedureSequenceNumber, row.m_OperationSequenceNumber);
  row.CloseSet();
  return name;
}

// The fill's amount per container (its group 200113) is the size of a container, not an
// amount of the batch: it keeps its value whatever the scale.
bool isFillContainerAmount(unsigned long stepID, long operationID, long groupID) {
  if (operationTypeOf(stepID, operationID) != kFillType) return false;
  CGroupDataSet* groups = CGroupDataSet::Instance();
  if (!groups->OpenSet(stepID, operationID, kFillGroup, -1, -1)) return false;
  for (; !groups->IsEOF(); groups->MoveNext())
    if (groups->m_GroupID == groupID) return true;
  return false;
}

// The operations with a visible line on the step's text recipe; false when it cannot be
// read.
bool readRecipeOperations(long stepID, std::unordered_set<long>& ids) {
  Array<CDataExchangeTextRecipe> lines;
  if (!CSharedTextRecipeFunctions::readTextRecipeData(stepID, -1, "Operation", lines)) return false;
  for (const CDataExchangeTextRecipe& line : lines)
    if (!line.isHidden()) ids.insert(line.getID());
  return true;
}

// The group's row of the charge-basis field has a unit: the amount is not a plain amount.
bool hasChargeBasisUnit(unsigned long stepID, long groupID) {
  // Asked of every group with an amount, whether or not its operation reads the field.
  const FieldReadsOfNoOperation scalingRule;
  CFieldDataSet* basis = CFieldDataSet::Instance();
  return basis->OpenSet(stepID, groupID, kChargeBasisField) && !basis->IsEOF() && !basis->m_UOM.empty();
}

}  // namespace

double roundScaledValue(double w) {
  if (!std::isfinite(w) || w == 0.0) return w;
  const double size = std::fabs(w);
  char text[400];
  std::to_chars_result written{};
  if (size >= 0.01) {
    const int places = size >= 100 ? 2 : size >= 10 ? 3 : size >= 1 ? 4 : size >= 0.1 ? 5 : 6;
    written = std::to_chars(text, text + sizeof text, w, std::chars_format::fixed, places);
  } else {
    written = std::to_chars(text, text + sizeof text, w, std::chars_format::scientific, 4);
  }
  if (written.ec != std::errc()) return w;
  double stored = w;
  std::from_chars(text, written.ptr, stored);
  return stored;
}

namespace {

// One group whose rows of a field type a scaling rewrites, and what its values are multiplied by.
struct ScaledGroup {
  long operationID = 0;
  long groupID = 0;
  double multiplier = 1.0;
};

// The groups of the field type that a scaling by the factor rewrites, each once, in the
// field rows' order; false when the rows could not be read.
bool findScaledGroups(Simulation& simulation, long stepID, long fieldTypeID, double factor,
                      std::vector<ScaledGroup>& groups) {
  const auto step = static_cast<unsigned long>(stepID);
  const IStep* held = findStepById(simulation, stepID);
  CFieldSet rows;
  if (!rows.OpenSet(step, fieldTypeID)) {
    rows.CloseSet();
    return false;
  }
  // The text recipe and the operations' types, read once for all the rows.
  std::unordered_set<long> onRecipe;
  if (!readRecipeOperations(stepID, onRecipe)) {
    rows.CloseSet();
    return false;
  }
  std::unordered_map<long, bool> multiDrop;
  auto isMultiDrop = [&](long operationID) {
    auto known = multiDrop.find(operationID);
    if (known == multiDrop.end())
      known = multiDrop.emplace(operationID, isMultiDropType(operationTypeOf(step, operationID))).first;
    return known->second;
  };
  const bool toOriginal = simulation.isToOriginalScale();
  std::unordered_set<long> groupsDone;
  const bool read = guardDao([&] {
    for (; !rows.IsEOF(); rows.MoveNext()) {
      const long operationID = rows.m_OperationID;
      const long groupID = rows.m_GroupID;
      if (onRecipe.count(operationID) == 0) continue;
      if (held && held->isScaleInvariantOperation(operationID) && !toOriginal) continue;
      if (rows.IsFieldNull(&rows.m_DoubleValue)) continue;
      if (equalsIgnoreCase(rows.m_UOM, "Percent")) continue;
      if (fieldTypeID == kChargeAmountField &&
          (hasChargeBasisUnit(step, groupID) ||
           (isMultiDrop(operationID) && simulation.isMultiDropPortionCharge(stepID, rows))))
        continue;
      if (equalsIgnoreCase(rows.m_UOM, "Bed Volume")) continue;
      if (fieldTypeID == kChargeAmountField && isFillContainerAmount(step, operationID, groupID)) continue;
      if (!groupsDone.insert(groupID).second) continue;

      // Operations left unscaled before carry their own factor back to the original scale; a
      // multi-drop operation whose drops follow its unit scales by its per-drop factor.
      double kept = 1.0;
      const bool hasKept = toOriginal && CInterfaceOperation::getScaleFactor(stepID, operationID, kept);
      double multiplier = hasKept ? kept * factor : factor;
      double perDrop = 1.0;
      if ((hasKept || !toOriginal) && isMultiDrop(operationID) &&
          simulation.getMultiDropScaleFactor(stepID, operationID, &perDrop, factor)) {
        // As the operation scales itself: the whole slurry follows the batch, the washes of a
        // drop follow the drops, and the rinse of each drop stays as it is.
        const long index = chargeIndexOf(step, operationID, groupID);
        if (index == kPostDischargeWashIndex) continue;
        if (index != kWholeChargeIndex) multiplier = perDrop;
      }
      groups.push_back({operationID, groupID, multiplier});
    }
  });
  rows.CloseSet();
  return read;
}

// Calls visit(row, new value) for each row of the groups' field whose value is given; false
// when a group's rows could not be read or `visit` answered false.
template <class Visit>
bool forEachScaledValue(long stepID, long fieldTypeID, const std::vector<ScaledGroup>& groups, Visit&& visit) {
  const auto step = static_cast<unsigned long>(stepID);
  CFieldDataSet* values = CFieldDataSet::Instance();
  StoredValues stored(*values);
  bool going = true;
  const bool done = guardDao([&] {
    for (const ScaledGroup& group : groups) {
      if (!values->OpenSet(step, group.groupID, fieldTypeID)) {
        going = false;
        return;
      }
      for (; !values->IsEOF(); values->MoveNext()) {
        const double v = values->m_DoubleValue;
        // A value not given stays not given.
        if (v >= kNotGiven || v <= -kNotGiven) continue;
        if (!visit(*values, group, roundScaledValue(v * group.multiplier))) {
          going = false;
          return;
        }
      }
    }
  });
  return done && going;
}

// A value a scaling shrinks below half a millionth of its unit is lost: the records are
// reckoned to six decimal places, and below that an amount or a flow stands for nothing a
// step can run with.
constexpr double kSmallestKept = 5e-7;

// Why the scaled value w of the stored v cannot be stored, a value the field admits having
// been one it would not admit or one too small to keep; none when it can.
std::optional<std::string> scaledValueFault(double v, double w, const std::string& unit, long fieldTypeID,
                                            long operationTypeID, const FieldQuantities* quantities) {
  if (std::optional<std::string> reason =
          impossibleFieldValue(dao::Value(w), unit, fieldTypeID, operationTypeID, quantities))
    return reason;
  if (v != 0 && (w == 0 || (std::fabs(w) < kSmallestKept && std::fabs(v) >= kSmallestKept)))
    return "too small to keep (below " + shownFieldValue(dao::Value(kSmallestKept), unit) + ")";
  return std::nullopt;
}

// What scaling by the factor would do to values the fields admit and to values they do not.
struct ScalingCheck {
  // Why the scaling is refused: a value the field admits taken beyond the field's limits or
  // below what a stored value keeps; empty when the scaling may go on.
  std::string refusal;
  // A value already beyond the limits is the run's error, not the scaling's: it is scaled,
  // and each one still invalid is named as it will be stored.
  std::vector<std::string> stillInvalid;
};

// "field 100004 of group 1012"
std::string fieldOfGroup(long fieldTypeID, long groupID) {
  return std::to_string(fieldTypeID) + " of group " + std::to_string(groupID);
}

// Why a rewrite of the value v into w refuses the whole rewrite; `what` says what would do it.
std::string refusalOf(const std::string& operation, const std::string& what, const std::string& field, double v,
                      double w, const std::string& unit, const std::string& reason, const std::string& outcome) {
  return "Operation " + operation + ": " + what + " would take field " + field + " from " +
         shownFieldValue(dao::Value(v), unit) + " to " + shownFieldValue(dao::Value(w), unit) + ", " + reason +
         "; the step is not " + outcome + ".";
}

ScalingCheck checkScaledValues(Simulation& simulation, long stepID, double factor) {
  const IStep* held = findStepById(simulation, stepID);
  // The step's map bounds each value.
  const FieldQuantities* quantities = FieldQuantities::of(getStepDB(static_cast<unsigned long>(stepID)));
  std::unordered_map<long, long> types;  // each operation's type, read once
  const auto typeOf = [&](long operationID) {
    const auto known = types.find(operationID);
    if (known != types.end()) return known->second;
    return types.emplace(operationID, operationTypeOf(static_cast<unsigned long>(stepID), operationID)).first->second;
  };
  ScalingCheck check;
  for (long fieldTypeID : kScaledFieldTypes) {
    std::vector<ScaledGroup> groups;
    if (!findScaledGroups(simulation, stepID, fieldTypeID, factor, groups)) return check;
    forEachScaledValue(stepID, fieldTypeID, groups, [&](const CFieldDataSet& row, const ScaledGroup& group, double w) {
      const std::string& unit = row.m_UOM;
      const auto name = [&] { return operationNameOf(held, static_cast<unsigned long>(stepID), group.operationID); };
      const std::string field = fieldOfGroup(fieldTypeID, group.groupID);
      const long operationType = typeOf(group.operationID);
      if (impossibleFieldValue(dao::Value(row.m_DoubleValue), unit, fieldTypeID, operationType, quantities)) {
        if (const std::optional<std::string> reason =
                impossibleFieldValue(dao::Value(w), unit, fieldTypeID, operationType, quantities))
          check.stillInvalid.push_back(
              formatErrorMessage(kStillInvalid, name(), field, shownFieldValue(dao::Value(w), unit), *reason));
        return true;
      }
      const std::optional<std::string> reason =
          scaledValueFault(row.m_DoubleValue, w, unit, fieldTypeID, operationType, quantities);
      if (!reason) return true;
      check.refusal = refusalOf(name(), "scaling by " + formatGeneral(factor), field, row.m_DoubleValue, w, unit,
                                *reason, "scaled");
      return false;
    });
    if (!check.refusal.empty()) return check;
  }
  return check;
}

// The record of a step's last scaling, for its undo: the scaling's factor and the step's
// [ScaleFactor] before it; the operations' kept factors before it; each parameter row it
// rewrote, as it was and as the scaling stored it. The schema makes them; a step database
// made before they existed gets them here.
constexpr const char* kUndoTables[] = {
    "CREATE TABLE IF NOT EXISTS ScalingUndo (StepID INTEGER PRIMARY KEY, Factor REAL NOT NULL, ScaleFactor REAL)",
    "CREATE TABLE IF NOT EXISTS ScalingUndoOperationFactor (StepID INTEGER NOT NULL, OperationID INTEGER NOT NULL, "
    "ScaleFactor REAL, PRIMARY KEY (StepID, OperationID))",
    "CREATE TABLE IF NOT EXISTS ScalingUndoField (StepID INTEGER NOT NULL, FieldID INTEGER NOT NULL, DoubleValue REAL, "
    "LongValue INTEGER, ScaledValue REAL, ScaledLongValue INTEGER, PRIMARY KEY (StepID, FieldID))"};
constexpr const char* kForgetUndo[] = {"DELETE FROM ScalingUndo WHERE StepID = ?",
                                       "DELETE FROM ScalingUndoOperationFactor WHERE StepID = ?",
                                       "DELETE FROM ScalingUndoField WHERE StepID = ?"};
constexpr char kNoScalingToUndo[] = "The Step has no scaling to undo.";

std::string scaledFieldTypeList() {
  std::string list;
  for (long fieldTypeID : kScaledFieldTypes) list += (list.empty() ? "" : ", ") + std::to_string(fieldTypeID);
  return list;
}

void forgetScaling(dao::Database& step, long stepID) {
  for (const char* sql : kForgetUndo) step.Execute(sql, {stepID});
}

// A row the last scaling rewrote, and what it holds now.
struct KeptRow {
  long fieldID = 0;
  long operationID = 0;
  long groupID = 0;
  long fieldTypeID = 0;
  dao::Value before;      // DoubleValue before the scaling
  dao::Value longBefore;  // LongValue before the scaling
  bool unchanged = false;  // holds what the scaling stored
  dao::Value now;
  std::string unit;
};

std::vector<KeptRow> readKeptRows(dao::Database& step, long stepID) {
  std::vector<KeptRow> rows;
  std::unique_ptr<dao::Statement> statement = step.prepare(
      "SELECT u.FieldID, g.OperationID, f.GroupID, f.FieldTypeID, u.DoubleValue, u.LongValue, "
      "f.DoubleValue IS u.ScaledValue AND f.LongValue IS u.ScaledLongValue, f.DoubleValue, f.UOM "
      "FROM ScalingUndoField AS u JOIN TblFieldData AS f ON f.FieldID = u.FieldID "
      "LEFT JOIN TblGroupData AS g ON g.GroupID = f.GroupID WHERE u.StepID = ? ORDER BY u.FieldID",
      "ScalingUndoField");
  statement->bindInteger(1, stepID);
  while (statement->step()) {
    KeptRow row;
    row.fieldID = static_cast<long>(statement->column(0).asInteger());
    row.operationID = static_cast<long>(statement->column(1).asInteger());
    row.groupID = static_cast<long>(statement->column(2).asInteger());
    row.fieldTypeID = static_cast<long>(statement->column(3).asInteger());
    row.before = statement->column(4);
    row.longBefore = statement->column(5);
    row.unchanged = statement->column(6).asInteger() != 0;
    row.now = statement->column(7);
    row.unit = statement->column(8).isNull() ? std::string() : statement->column(8).asText();
    rows.push_back(std::move(row));
  }
  step.release(std::move(statement));
  return rows;
}

// The undo's [ScaleFactor] and operation factors: as they were before the last scaling, whose
// record then goes. False after a message.
bool restoreScaleFactors(long stepID) {
  dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
  if (!step || !Simulation::getScalingToUndo(stepID)) {
    showMessage(kNoScalingToUndo);
    return false;
  }
  return guardDao([&] {
    step->Execute("UPDATE Step SET ScaleFactor = (SELECT ScaleFactor FROM ScalingUndo WHERE StepID = ?) "
                  "WHERE StepID = ?",
                  {stepID, stepID});
    // The kept factors are the operations' own table's rows, put back whole.
    step->Execute("DELETE FROM OperationScaleFactor WHERE StepID = ?", {stepID});
    step->Execute("INSERT INTO OperationScaleFactor (StepID, OperationID, ScaleFactor) "
                  "SELECT StepID, OperationID, ScaleFactor FROM ScalingUndoOperationFactor WHERE StepID = ?",
                  {stepID});
    // Taken back: there is nothing more to undo.
    forgetScaling(*step, stepID);
  });
}

}  // namespace

bool Simulation::scaleUpDatabaseRecords(long stepID, double factor, std::vector<std::string>* stillInvalid) {
  // Refused before any row is written.
  ScalingCheck check = checkScaledValues(*this, stepID, factor);
  if (!check.refusal.empty()) {
    showMessage(check.refusal);
    return false;
  }
  for (long fieldTypeID : kScaledFieldTypes)
    if (!scaleFieldTypeRecords(stepID, fieldTypeID, factor)) return false;
  if (stillInvalid) *stillInvalid = std::move(check.stillInvalid);
  return true;
}

bool Simulation::scaleFieldTypeRecords(long stepID, long fieldTypeID, double factor) {
  std::vector<ScaledGroup> groups;
  if (!findScaledGroups(*this, stepID, fieldTypeID, factor, groups)) return false;
  const bool scaled =
      forEachScaledValue(stepID, fieldTypeID, groups, [](CFieldDataSet& row, const ScaledGroup&, double w) {
        const bool missingId = row.m_LongValue == kParameterMissingId;
        row.Edit();
        row.m_DoubleValue = w;
        if (missingId) row.SetFieldNull(&row.m_LongValue);
        row.Update();
        return true;
      });
  if (!scaled) return false;
  for (const ScaledGroup& group : groups) scaledOperations_.add(group.operationID);
  return true;
}

bool Simulation::isMultiDropPortionCharge(long stepID, const CFieldSet& row) {
  const auto step = static_cast<unsigned long>(stepID);
  const long operationID = row.m_OperationID;
  const long typeID = operationTypeOf(step, operationID);
  if (!isMultiDropType(typeID)) return false;

  CGroupDataSet* groups = CGroupDataSet::Instance();
  const long dropGroupType = typeID == kMultiDropFilter ? 200115 : 200063;
  if (!groups->OpenSet(step, operationID, dropGroupType, -1, -1) || groups->IsEOF() ||
      groups->m_GroupID == kParameterMissingId)
    return false;
  CFieldDataSet* drop = CFieldDataSet::Instance();
  if (!drop->OpenSet(step, groups->m_GroupID, kDropAmountField) || drop->IsEOF() || drop->m_DoubleValue >= kNotGiven ||
      drop->m_UOM.empty())
    return false;

  if (!groups->OpenSet(step, operationID, kChargePortionGroup, -1, -1)) return false;
  for (; !groups->IsEOF(); groups->MoveNext())
    if (groups->m_GroupID == row.m_GroupID) return groups->m_GroupIndex != kWholeChargeIndex;
  return false;
}

bool Simulation::getMultiDropScaleFactor(long stepID, long operationID, double* factor, double scaleFactor) const {
  if (!isMultiDropType(operationTypeOf(static_cast<unsigned long>(stepID), operationID))) return false;
  const IStep* step = findStepById(*this, stepID);
  const IOperation* operation = step ? step->findOperation(operationID) : nullptr;
  return operation && operation->getPerDropScaleFactor(factor, scaleFactor);
}

bool Simulation::updateStepScaleFactor(long stepID, double factor) {
  CStepSet row;
  if (!row.OpenSet(static_cast<unsigned long>(stepID)) || row.IsEOF()) {
    showMessage(kStepMissing);
    row.CloseSet();
    return false;
  }
  // An undo puts back the factors as they were: multiplied by the reciprocal, a product of
  // rounded factors need not come back to them.
  if (isUndoingScaling()) {
    row.CloseSet();
    return restoreScaleFactors(stepID);
  }
  // A step never scaled before has no factor yet: it counts as 1.
  const double previous = row.IsFieldNull(&row.m_ScaleFactor) ? 1.0 : row.m_ScaleFactor;
  const bool stored = guardDao([&] {
    row.Edit();
    row.m_ScaleFactor = previous * factor;
    row.Update();
  });
  row.CloseSet();
  if (!stored) return false;

  if (isToOriginalScale()) {
    if (IStep* step = findStepById(*this, stepID)) step->setScaleFactorForOperations(1.0);
    return true;
  }
  Array<long> invariant;
  CSharedScaleInvariantOperation::getScaleInvariantOperationSet(stepID, invariant);
  for (long operationID : invariant) {
    double kept = factor;
    getMultiDropScaleFactor(stepID, operationID, &kept, factor);
    if (!CInterfaceOperation::updateScaleFactor(stepID, operationID, kept)) return false;
  }
  return true;
}

bool Simulation::updateBatchSizeUpdatedByScaleFactor(IStep* step, double factor) {
  if (!step) return false;
  CStepSet row;
  if (!row.OpenSet(static_cast<unsigned long>(step->getId())) || row.IsEOF()) {
    showMessage(kStepMissing);
    row.CloseSet();
    return false;
  }
  const bool unset = row.IsFieldNull(&row.m_BatchSizeUpdatedByScaleFactor);
  const double scaled = unset ? row.m_BatchSize : row.m_BatchSizeUpdatedByScaleFactor * factor;
  const bool stored = guardDao([&] {
    row.Edit();
    row.m_BatchSizeUpdatedByScaleFactor = scaled;
    row.Update();
  });
  row.CloseSet();
  return stored;
}

bool Simulation::keepScalingForUndo(long stepID, double factor) {
  dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
  if (!step) return false;
  return guardDao([&] {
    for (const char* sql : kUndoTables) step->Execute(sql);
    forgetScaling(*step, stepID);
    step->Execute("INSERT INTO ScalingUndo (StepID, Factor, ScaleFactor) SELECT StepID, ?, ScaleFactor FROM Step "
                  "WHERE StepID = ?",
                  {factor, stepID});
    step->Execute("INSERT INTO ScalingUndoOperationFactor (StepID, OperationID, ScaleFactor) "
                  "SELECT StepID, OperationID, ScaleFactor FROM OperationScaleFactor WHERE StepID = ?",
                  {stepID});
    step->Execute("INSERT INTO ScalingUndoField (StepID, FieldID, DoubleValue, LongValue) "
                  "SELECT ?, FieldID, DoubleValue, LongValue FROM TblFieldData WHERE FieldTypeID IN (" +
                      scaledFieldTypeList() + ")",
                  {stepID});
  });
}

bool Simulation::keepScaledRowsForUndo(long stepID) {
  dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
  if (!step) return false;
  return guardDao([&] {
    step->Execute("UPDATE ScalingUndoField SET (ScaledValue, ScaledLongValue) = (SELECT f.DoubleValue, f.LongValue "
                  "FROM TblFieldData AS f WHERE f.FieldID = ScalingUndoField.FieldID) WHERE StepID = ?",
                  {stepID});
    // What the scaling left as it was is no undo's business.
    step->Execute("DELETE FROM ScalingUndoField WHERE StepID = ? AND ScaledValue IS DoubleValue AND "
                  "ScaledLongValue IS LongValue",
                  {stepID});
  });
}

std::optional<double> Simulation::getScalingToUndo(long stepID) {
  std::optional<double> factor;
  try {
    dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
    if (!step || !step->findTable("ScalingUndo")) return factor;
    std::unique_ptr<dao::Statement> statement =
        step->prepare("SELECT Factor FROM ScalingUndo WHERE StepID = ?", "ScalingUndo");
    statement->bindInteger(1, stepID);
    if (statement->step() && statement->column(0).isNumber()) factor = statement->column(0).asReal();
    step->release(std::move(statement));
  } catch (const dao::DaoException&) {
    // A step database that cannot be read keeps no scaling to undo that this call could use.
    factor.reset();
  }
  return factor;
}

bool Simulation::undoDatabaseRecords(long stepID) {
  const std::optional<double> factor = getScalingToUndo(stepID);
  dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
  if (!factor || !(*factor > 0) || !step) {
    showMessage(kNoScalingToUndo);
    return false;
  }
  const IStep* held = findStepById(*this, stepID);
  std::vector<KeptRow> rows;
  if (!guardDao([&] { rows = readKeptRows(*step, stepID); })) return false;
  const FieldQuantities* quantities = FieldQuantities::of(step);
  // What each row goes back to, all of it known before any row is written.
  std::vector<std::vector<dao::Value>> restored;
  std::vector<std::vector<dao::Value>> divided;
  for (const KeptRow& row : rows) {
    if (row.unchanged) {
      restored.push_back({row.before, row.longBefore, row.fieldID});
      continue;
    }
    // Changed since the scaling: its new value is taken back by the scaling's reciprocal; a
    // value taken out is left out.
    if (!row.now.isNumber() || storedValueNotGiven(row.now)) continue;
    const double v = row.now.asReal();
    const double w = roundScaledValue(v / *factor);
    const long operationType = operationTypeOf(static_cast<unsigned long>(stepID), row.operationID);
    if (!impossibleFieldValue(row.now, row.unit, row.fieldTypeID, operationType, quantities)) {
      if (const std::optional<std::string> reason =
              scaledValueFault(v, w, row.unit, row.fieldTypeID, operationType, quantities)) {
        showMessage(refusalOf(operationNameOf(held, static_cast<unsigned long>(stepID), row.operationID),
                              "undoing the scaling by " + formatGeneral(*factor),
                              fieldOfGroup(row.fieldTypeID, row.groupID), v, w, row.unit, *reason, "scaled back"));
        return false;
      }
    }
    divided.push_back({w, row.fieldID});
  }
  std::unordered_set<long> groups;
  const bool written = guardDao([&] {
    for (const std::vector<dao::Value>& update : restored)
      step->Execute("UPDATE TblFieldData SET DoubleValue = ?, LongValue = ? WHERE FieldID = ?", update);
    for (const std::vector<dao::Value>& update : divided)
      step->Execute("UPDATE TblFieldData SET DoubleValue = ? WHERE FieldID = ?", update);
  });
  if (!written) return false;
  for (const KeptRow& row : rows)
    if (groups.insert(row.groupID).second) scaledOperations_.add(row.operationID);
  return true;
}


}  // namespace bw
