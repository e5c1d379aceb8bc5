#pragma once
// Production plans of the project database: the plans, what each requires, the batches a
// requirement causes per step, the line items batch by batch, and the units a plan marks
// as shared or exclusive. Writers add rows with AddNew and Update and reach a new row's
// number through GetLastModifiedBookmark and SetBookmark.

#include <string>

#include "database/EngineRecordset.h"
#include "database/KeyFilteredSet.h"
#include "platform/dao/DateTime.h"

namespace bw {

// One plan (or every plan, with -1).
class CPlanSet : public KeyFilteredSet {
 public:
  CPlanSet() : KeyFilteredSet("[PlanID]") {}

  long m_PlanID = 0;  // numbered by the database
  std::string m_PlanName;
  dao::DateTime m_StartDateTime;
  long m_OutputUOMSetID = 0;

  std::string GetDefaultSQL() const override { return "[ProductionPlan]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long planID) { return openForKey(planID); }
};

// What each plan requires: a step or a whole process, how many batches, from when.
class CPlanRequirementsTbl : public EngineRecordset {
 public:
  long m_RequirementID = 0;  // numbered by the database
  long m_PlanID = 0;
  long m_StepOrProcessID = 0;
  std::string m_StepOrProcess;  // "Process" when StepOrProcessID is a process
  double m_Quantity = 0;
  std::string m_QuantityUOM;
  bool m_FirstBatchOverlap = false;
  dao::DateTime m_EarliestStartTime;
  double m_BatchTimeInterval = 0;
  std::string m_BatchTimeIntervalUOM;

  std::string GetDefaultSQL() const override { return "[PlanRequirements]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

// The number of batches of each step that a requirement causes.
class CPlanSummaryTbl : public EngineRecordset {
 public:
  long m_PlanID = 0;
  long m_RequirementID = 0;
  long m_StepID = 0;
  short m_NumberOfBatches = 0;

  std::string GetDefaultSQL() const override { return "[PlanSummary]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

// The ten columns of a plan's line item.
class ProductionPlanDetailColumns : public EngineRecordset {
 public:
  long m_LineItemID = 0;  // numbered by the database
  long m_PlanID = 0;
  long m_RequirementID = 0;
  long m_StepID = 0;
  bool m_Overlap = false;
  dao::DateTime m_EarliestStartTime;
  long m_PlantID = 0;  // the plant the batch runs in
  short m_BatchNumber = 0;
  double m_BatchTimeInterval = 0;
  std::string m_BatchTimeIntervalUOM;

  void DoFieldExchange(dao::FieldExchange& fx) override;
};

// The line items of one plan, in line-item order; rows can be added, edited and deleted.
class CPPDetailSet : public ProductionPlanDetailColumns {
 public:
  long m_pPlanID = 0;

  std::string GetDefaultSQL() const override { return "[QryProductionPlanDetail]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Re-queries for the plan when open.
  bool OpenSet(long planID);
};

// Every line item of every plan.
class CPPDetailTbl : public ProductionPlanDetailColumns {
 public:
  std::string GetDefaultSQL() const override { return "[ProductionPlanDetail]"; }
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

// The units one plan (or every plan, with -1) marks as shared or exclusive.
class CSharedExclusiveEquipmentSet : public KeyFilteredSet {
 public:
  CSharedExclusiveEquipmentSet() : KeyFilteredSet("[PlanID]") {}

  long m_EquipmentID = 0;
  long m_PlanID = 0;

  std::string GetDefaultSQL() const override { return "[SharedExclusiveEquipment]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long planID) { return openForKey(planID); }
};

}  // namespace bw
