#pragma once
// The recipe chart of a step, read from the step's database: its unit procedures and the
// operations inside them, the transitions between them and the START elements the charts
// begin with. Each set is used once: the caller opens it for a step, reads and closes it.
// A set that is still open answers true to OpenSet without reading again (new keys are
// ignored), so a caller that wants other rows closes it first.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

// The step's unit procedures, in their sequence.
class CUnitProcedureSet : public EngineRecordset {
 public:
  long m_UnitProcedureID = 0;
  std::string m_UnitProcedureName;
  long m_PrimaryEquipmentID = 0;
  long m_UPSequenceNumber = 0;

  std::string GetDefaultSQL() const override { return "[UnitProcedure]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(unsigned long stepID);
};

// The transitions between the step's unit procedures.
class CUPTransition : public EngineRecordset {
 public:
  long m_FromUnitProcedureID = 0;
  long m_StepID = 0;
  long m_ToUnitProcedureID = 0;
  std::string m_TransitionType;
  std::string m_UnitProcedureTransitionID;
  long m_pStepID = 0;

  std::string GetDefaultSQL() const override { return "[QryUnitProcedureTransition]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(unsigned long stepID);
};

// The START element of the step's unit-procedure chart.
class CSTARTUnitProcedure : public EngineRecordset {
 public:
  long m_UnitProcedureID = 0;

  std::string GetDefaultSQL() const override { return "[QrySTARTUnitProcedure]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(unsigned long stepID);
};

// One operation's row; at the end when the step holds no such operation. The row can be
// edited (the sequence numbers are written back after a run).
class COperationSet : public EngineRecordset {
 public:
  long m_OperationID = 0;
  long m_OperationTypeID = 0;
  long m_ModelTypeID = 0;
  std::string m_VantrelLabel;
  std::string m_RecipeText;
  std::string m_UserComments;
  std::string m_SafetyNote;
  long m_OperationSequenceNumber = 0;
  long m_UnitProcedureSequenceNumber = 0;
  std::string m_RangeText;

  std::string GetDefaultSQL() const override { return "[Operation]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(unsigned long stepID, long operationID);
};

// The transitions between the operations of one unit procedure.
class COpTransition : public EngineRecordset {
 public:
  std::string m_OperationTransitionID;
  long m_FromOperationID = 0;
  long m_ToOperationID = 0;
  long m_UnitProcedureID = 0;
  std::string m_TransitionType;
  long m_pUnitProcedureID = 0;

  std::string GetDefaultSQL() const override { return "[QryOperationTransition]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(unsigned long stepID, long unitProcedureID);
};

// The START operation every unit procedure's chart begins with.
class CSTARTOperation : public EngineRecordset {
 public:
  long m_OperationID = 0;

  std::string GetDefaultSQL() const override { return "[QrySTARTOperation]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(unsigned long stepID);
};

}  // namespace bw
