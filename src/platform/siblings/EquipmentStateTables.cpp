/*
 * Reads the equipment states and their variables out of the project database into plain row
 * structs. Both readers empty the caller's list, then run their query inside onProject, which
 * finds the database and turns a missing one or a database error into a message and false. Each
 * query is described by a recordset class whose members are refilled as the cursor moves, so
 * values are copied out before the next MoveNext.
 */
#include "platform/siblings/EquipmentStateTables.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"

namespace bw::eqstates {

namespace {

constexpr char kNoProject[] = "Equipment states cannot be read: the project database is not open.";

class StateSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_EqStateID = 0;
  std::string m_EqStateName;
  std::string m_InitialValue;
  std::string GetDefaultSQL() const override { return "[QryEquipmentStates]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[EqStateID]", m_EqStateID);
    DFX_Text(fx, "[EqStateName]", m_EqStateName);
    DFX_Text(fx, "[InitialValue]", m_InitialValue);
  }
};

class VariableSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_VariableID = 0;
  std::string m_VariableName;
  std::string m_UOM;
  std::string m_InitialText;
  double m_InitialNumber = 0.0;
  long m_InitialLong = 0;
  long m_EqStateID = 0;  // parameter
  std::string GetDefaultSQL() const override { return "[QryEquipmentStateVariables]"; }
  // The calls before SetFieldType bind result columns; those after it bind query parameters. A new
  // column therefore belongs above that line.
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[VariableID]", m_VariableID);
    DFX_Text(fx, "[VariableName]", m_VariableName);
    DFX_Text(fx, "[UOM]", m_UOM);
    DFX_Text(fx, "[InitialText]", m_InitialText);
    DFX_Double(fx, "[InitialNumber]", m_InitialNumber);
    DFX_Long(fx, "[InitialLong]", m_InitialLong);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "EqStateID", m_EqStateID);
  }
};

// Runs `read` on the project database; false after a message when it is missing or fails.
template <class Read>
bool onProject(Read&& read) {
  dao::Database* project = CDBConnectionMngr::Instance()->GetProjectDB();
  if (!project || !project->IsOpen()) {
    showMessage(kNoProject);
    return false;
  }
  try {
    read(project);
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace

bool readStates(std::vector<StateRow>& rows) {
  // Cleared before the database is looked up, so a missing project leaves an empty list and not
  // the rows of an earlier call. Rows gathered before an error midway do stay, so go by the result
  // and not by the list.
  rows.clear();
  return onProject([&](dao::Database* project) {
    StateSet set(project);
    set.Open(dao::OpenType::Snapshot);
    for (; !set.IsEOF(); set.MoveNext()) rows.push_back({set.m_EqStateID, set.m_EqStateName, set.m_InitialValue});
  });
}

bool readVariables(long stateId, std::vector<VariableRow>& rows) {
  rows.clear();
  return onProject([&](dao::Database* project) {
    VariableSet set(project);
    // The parameter must be set before Open, which runs the query with it.
    set.m_EqStateID = stateId;
    set.Open(dao::OpenType::Snapshot);
    for (; !set.IsEOF(); set.MoveNext()) {
      VariableRow row;
      row.id = set.m_VariableID;
      row.name = set.m_VariableName;
      row.uom = set.m_UOM;
      // A null column leaves its optional empty, which keeps "no initial value" distinct from a
      // stored 0 or empty text. The field is identified by the address of its bound member, so the
      // test needs the member itself and not a copy.
      if (!set.IsFieldNull(&set.m_InitialText)) row.initialText = set.m_InitialText;
      if (!set.IsFieldNull(&set.m_InitialNumber)) row.initialNumber = set.m_InitialNumber;
      if (!set.IsFieldNull(&set.m_InitialLong)) row.initialLong = set.m_InitialLong;
      rows.push_back(row);
    }
  });
}

}  // namespace bw::eqstates
