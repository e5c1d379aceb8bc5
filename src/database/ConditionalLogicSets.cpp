/*
 * Reads, deletes and re-targets the links of one step by walking the rows of its query and letting
 * a callback pick them. Editing and collecting both go through visitRows, which opens the set with
 * OpenSet, loads one row at a time into the members and calls the callback on it. The callbacks
 * compare those members, and the shared ones reach the id columns through currentID() and
 * parameterID(), so one body serves both derived classes. The DoFieldExchange of each derived
 * class ties its members to the columns and to the StepID parameter.
 */
#include "database/ConditionalLogicSets.h"

#include "database/DatabaseLocator.h"

namespace bw {

bool ConditionalLogicParameterSet::OpenSet(unsigned long stepID) {
  dao::Database* database = getStepDB(stepID);
  // A step with no database fails here without a message; visitRows shows its own text for its
  // callers.
  if (!database) return false;
  if (!database->IsOpen()) {
    showNotOpened();
    return false;
  }
  // Open on another step's database: a re-query would read the old file.
  if (IsOpen() && GetDatabase() != database) Close();
  // The callback stores the id in m_StepID, which DoFieldExchange binds as the query's StepID
  // parameter.
  return openOnStep(stepID, WhenOpen::RequeryOrReopen, [&] { m_StepID = static_cast<long>(stepID); });
}

bool ConditionalLogicParameterSet::visitRows(unsigned long stepID, const std::function<void()>& visit) {
  if (!OpenSet(stepID)) {
    showMessage(cannotOpenText());
    return false;
  }
  dao::Database* database = GetDatabase();
  bool inTransaction = false;
  const bool done = guardDao([&] {
    database->BeginTrans();
    inTransaction = true;
    MoveFirst();
    while (!IsEOF()) {
      // A visit may delete or edit the current row but must not move the set: the MoveNext below
      // steps off the row, deleted or not.
      visit();
      MoveNext();
    }
    database->CommitTrans();
    // Cleared only once the commit has returned, so a commit that throws is rolled back too.
    inTransaction = false;
  });
  // A guard of its own, so that a failing rollback still reaches CloseSet. The answer stays that
  // of the walk.
  if (inTransaction) guardDao([&] { database->Rollback(); });
  CloseSet();
  return done;
}

// Edit comes before the assignments so that Update writes them as changes of this row. Both ids
// are assigned, so a caller that changes one passes the other's present value.
void ConditionalLogicParameterSet::setIDs(long current, long parameter) {
  Edit();
  currentID() = current;
  parameterID() = parameter;
  Update();
}

// The answer tells whether the walk was completed, so it is true also when no link matched.
bool ConditionalLogicParameterSet::deleteLink(unsigned long stepID, long current, long parameter,
                                              const std::string& logic) {
  return visitRows(stepID, [&] {
    if (currentID() == current && parameterID() == parameter && m_ConditionalLogic == logic) Delete();
  });
}

bool ConditionalLogicParameterSet::deleteElementLinks(unsigned long stepID, long current, const std::string& logic) {
  return visitRows(stepID, [&] {
    if (currentID() == current && m_ConditionalLogic == logic) Delete();
  });
}

// Both lists are emptied first, so a set that does not open leaves them empty. For element 5, the
// links (5, 3) and (8, 5) give prerequisites {3} and dependents {8}. Ids come in row order,
// repeats included.
bool ConditionalLogicParameterSet::collectLinks(unsigned long stepID, long elementID, const std::string& logic) {
  prerequisites_.clear();
  dependents_.clear();
  visitRows(stepID, [&] {
    if (m_ConditionalLogic != logic) return;
    if (currentID() == elementID) {
      prerequisites_.push_back(parameterID());
    } else if (parameterID() == elementID) {
      // An element linked to itself counts once, as its own prerequisite.
      dependents_.push_back(currentID());
    }
  });
  return !prerequisites_.empty() || !dependents_.empty();
}

void CUnitProcedureConditionalLogicParameterSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CurrentUnitProcedureID]", m_CurrentUnitProcedureID);
  DFX_Text(fx, "[ConditionalLogic]", m_ConditionalLogic);
  DFX_Long(fx, "[UnitProcedureParameterID]", m_UnitProcedureParameterID);
  DFX_Double(fx, "[Delay]", m_Delay);
  DFX_Text(fx, "[DelayUOM]", m_DelayUOM);
  // The columns must stay above this switch and the parameter below it.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "StepID", m_StepID);
}

bool CUnitProcedureConditionalLogicParameterSet::deleteUnitProcedureLinks(unsigned long stepID,
                                                                          long unitProcedureID) {
  return visitRows(stepID, [&] {
    if (m_CurrentUnitProcedureID == unitProcedureID) Delete();
  });
}

// Both old ids must match, even when only one changes. Links (4, 7) renamed with new ids -1 and 9
// become (4, 9).
bool CUnitProcedureConditionalLogicParameterSet::renameLink(unsigned long stepID, long oldCurrentID,
                                                            const std::string& logic, long oldParameterID,
                                                            long newCurrentID, long newParameterID) {
  if (newCurrentID == -1 && newParameterID == -1) return false;
  // visitRows cannot be stopped early; the flag makes the rows after the first match pass
  // untouched.
  bool renamed = false;
  return visitRows(stepID, [&] {
    if (renamed || m_CurrentUnitProcedureID != oldCurrentID || m_UnitProcedureParameterID != oldParameterID ||
        m_ConditionalLogic != logic)
      return;
    setIDs(newCurrentID != -1 ? newCurrentID : oldCurrentID, newParameterID != -1 ? newParameterID : oldParameterID);
    renamed = true;
  });
}

void COperationConditionalLogicParameterSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[CurrentOperationID]", m_CurrentOperationID);
  DFX_Text(fx, "[ConditionalLogic]", m_ConditionalLogic);
  DFX_Long(fx, "[OperationParameterID]", m_OperationParameterID);
  DFX_Double(fx, "[Delay]", m_Delay);
  DFX_Text(fx, "[DelayUOM]", m_DelayUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "StepID", m_StepID);
}

// Unlike the unit procedure version, an id that stays is not compared. With old current id 4, new
// current id 6 and new parameter id -1, the first link (4, 7) of the logic text becomes (6, 7),
// whatever oldParameterID holds.
bool COperationConditionalLogicParameterSet::renameLink(unsigned long stepID, long oldCurrentID,
                                                        const std::string& logic, long oldParameterID,
                                                        long newCurrentID, long newParameterID) {
  if (newCurrentID == -1 && newParameterID == -1) return false;
  const bool currentChanges = newCurrentID != -1;
  const bool parameterChanges = newParameterID != -1;
  bool renamed = false;
  return visitRows(stepID, [&] {
    if (renamed || m_ConditionalLogic != logic) return;
    if (currentChanges && m_CurrentOperationID != oldCurrentID) return;
    if (parameterChanges && m_OperationParameterID != oldParameterID) return;
    // The id that stays comes from the row, since the caller's old value for it was never checked.
    setIDs(currentChanges ? newCurrentID : m_CurrentOperationID,
           parameterChanges ? newParameterID : m_OperationParameterID);
    renamed = true;
  });
}

}  // namespace bw
