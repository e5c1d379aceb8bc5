/*
 * Collects a step's activity coefficients, one list entry per row of the query. The step id serves
 * twice: it goes to readStepRows and is also the query's own parameter, which has to be set before
 * the read starts.
 */
#include "platform/siblings/InterfaceActivityCoefficientData.h"

#include <string>

#include "platform/dao/Recordset.h"
#include "platform/siblings/StepRows.h"

namespace bw {

namespace {

class ActivityCoefficientSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_MaterialID = 0;
  double m_ActivityCoefficient = 0;
  long m_StepID = 0;
  std::string GetDefaultSQL() const override { return "[QryActivityCoefficientsForStep]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[MaterialID]", m_MaterialID);
    DFX_Double(fx, "[ActivityCoefficient]", m_ActivityCoefficient);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
  }
};

}  // namespace

bool CInterfaceActivityCoefficientData::getActivityCoefficients(
    int stepID, Array<CDataExchangeActivityCoefficients>& coefficients) const {
  coefficients.removeAll();
  ActivityCoefficientSet set;
  set.m_StepID = stepID;
  const bool read =
      readStepRows(stepID, set, [&] { coefficients.add({set.m_MaterialID, set.m_ActivityCoefficient}); });
  // Entries are added as the rows arrive, so a read that fails partway would otherwise leave a
  // partial list behind.
  if (!read) coefficients.removeAll();
  return read;
}

}  // namespace bw
