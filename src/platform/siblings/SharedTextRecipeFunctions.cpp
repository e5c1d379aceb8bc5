#include "platform/siblings/SharedTextRecipeFunctions.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

class BreakpointSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_Breakpoint = 0;
  long m_StepID = 0;
  long m_ID = 0;
  std::string m_Kind;
  std::string GetDefaultSQL() const override { return "[QryTextRecipeBreakpoint]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[Breakpoint]", m_Breakpoint);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
    DFX_Long(fx, "ID", m_ID);
    DFX_Text(fx, "Kind", m_Kind);
  }
};

}  // namespace

bool CSharedTextRecipeFunctions::isBreakpoint(long stepID, long id, const std::string& kind) {
  if (stepID < 0) return false;
  dao::Database* step = CDBConnectionMngr::Instance()->GetStepDB(static_cast<unsigned long>(stepID));
  if (!step || !step->IsOpen()) return false;
  try {
    BreakpointSet set(step);
    set.m_StepID = stepID;
    set.m_ID = id;
    set.m_Kind = kind;
    set.Open(dao::OpenType::Snapshot);
    return !set.IsEOF() && !set.IsFieldNull(&set.m_Breakpoint) && set.m_Breakpoint != 0;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace bw
