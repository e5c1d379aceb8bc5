#pragma once
// Processes and the steps of the project (project database). A process lists its steps
// in StepOrder from 1 on; its row at StepOrder 0 stands for the start element of its chart,
// not for a step, whatever the step it names is called (a step may be named "START").

#include <string>

#include "database/EngineRecordset.h"
#include "database/KeyFilteredSet.h"
#include "platform/dao/DateTime.h"

namespace bw {

// One process (or every process, with -1).
class CProcessSet : public KeyFilteredSet {
 public:
  CProcessSet() : KeyFilteredSet("[ProcessID]") {}

  long m_ProcessID = 0;
  std::string m_ProcessVersionName;
  std::string m_ProcessName;
  std::string m_Description;
  long m_KeyRawMaterialID = 0;
  long m_FinalProductMaterialID = 0;
  long m_OutputUOMSetID = 0;
  dao::DateTime m_StartDateTime;

  std::string GetDefaultSQL() const override { return "[Process]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long processID) { return openForKey(processID); }
};

// Every step of the project with its process.
class CProjectStepSet : public EngineRecordset {
 public:
  CProjectStepSet() : EngineRecordset(NotOpenedText::Opend) {}

  long m_ProjectID = 0;
  long m_ProcessID = 0;
  std::string m_ProcessName;
  std::string m_ProcessVersionName;
  long m_StepID = 0;
  std::string m_StepName;

  std::string GetDefaultSQL() const override { return "[QryStepInProject]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

// The StepOrder of a process's start element; the queries that leave it out say 0 too.
inline constexpr long kProcessStartOrder = 0;

// The columns of a step's place in a process.
class StepToProcessColumns : public EngineRecordset {
 public:
  std::string m_ProcessName;
  std::string m_ProcessVersionName;
  std::string m_StepName;
  std::string m_StepVersionName;
  long m_ProcessID = 0;
  long m_StepID = 0;
  long m_StepOrder = 0;  // the position of the step in the process

  // Whether the row is the process's start element, no step.
  bool isProcessStart() const { return m_StepOrder == kProcessStartOrder; }

  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  using EngineRecordset::EngineRecordset;
};

// The steps of one process in their order. While open it keeps its process.
class CStepInProcessSet : public StepToProcessColumns {
 public:
  long m_lProcessID = 0;

  std::string GetDefaultSQL() const override { return "[QryStepToProcessForProcessID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long processID);
};

// The processes that hold one step. While open it keeps its step.
class CStepToProcessSet : public StepToProcessColumns {
 public:
  CStepToProcessSet() : StepToProcessColumns(NotOpenedText::Opend) {}

  long m_lStepID = 0;

  std::string GetDefaultSQL() const override { return "[QryStepToProcessForStepID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long stepID);
};

}  // namespace bw
