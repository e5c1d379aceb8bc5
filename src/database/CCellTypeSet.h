#pragma once
// The phase ("cell1" or "cell2") that holds a cell type of a step, from the step's database
// (or from the database handed to the constructor).

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CCellTypeSet : public EngineRecordset {
 public:
  explicit CCellTypeSet(dao::Database* database = nullptr) : database_(database) {}

  // TRUE when the set is open, on the cell type's row or at EOF when the step has none;
  // cellTypeID -1 lists every cell type of the step, by id.
  bool OpenSet(long stepID, long cellTypeID);
  // The phase text of the row ("" at EOF).
  std::string getPhase() const { return m_Phase; }

  std::string GetDefaultSQL() const override { return "[QryCellTypeForStep]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[StepID]", m_StepID);
    DFX_Long(fx, "[CellTypeID]", m_CellTypeID);
    DFX_Text(fx, "[Phase]", m_Phase);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "pStepID", m_pStepID);
    DFX_Long(fx, "pCellTypeID", m_pCellTypeID);
  }

  long m_StepID = 0;
  long m_CellTypeID = 0;
  std::string m_Phase;
  long m_pStepID = 0;
  long m_pCellTypeID = 0;

 private:
  dao::Database* database_;
};

}  // namespace bw
