#pragma once
// The step's other tables: the equipment it used in its last run and its design
// specifications (step database), the reaction fields of its parameter store, and the final
// contents that steps leave in their vessels for the next step of a process (project
// database). Each set is used once and closed by its user; an open set answers true to
// OpenSet at once and keeps its rows (close it to read others).

#include <string>

#include "database/EngineRecordset.h"
#include "database/FieldReferenceRows.h"

namespace bw {

// [StepEquipment]: one row per unit of the step's last run. Capacity in m3 ("Cubic m"),
// start time s, size factors m3 per kmol of batch size.
class CStepEquipmentSet : public EngineRecordset {
 public:
  CStepEquipmentSet() : EngineRecordset(NotOpenedText::Opend) {}

  // The step's rows ([QryEquipmentInStep] with [pStepID]); -1: every row of the table.
  bool OpenSet(unsigned long stepID);

  long m_StepEquipmentID = 0;
  long m_StepID = 0;
  long m_EquipmentID = 0;
  long m_EquipmentClassID = 0;
  std::string m_ClassName;
  std::string m_VNTag;
  std::string m_EquipmentType;
  double m_SizeFactor = 0.0;
  double m_Capacity = 0.0;
  std::string m_CapacityUOM;
  double m_MaxFillFactor = 0.0;
  double m_StartTime = 0.0;
  double m_MinimumSizeFactor = 0.0;
  double m_MinimumStirredVolume = 0.0;
  double m_UnscaledVolume = 0.0;

  std::string GetDefaultSQL() const override { return "[StepEquipment]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

// [QryTblFieldDataForReactionID]: the field rows that name a reaction data set (LongValue),
// with their operation; ReactID -1 gives every one of them.
class CStepReactionSet : public FieldReferenceRows {
 public:
  long m_ReactID = 0;

  // Every reaction row of the step; re-queries when already open on the step's database.
  bool OpenSet(long stepID) { return openFor(static_cast<unsigned long>(stepID), m_ReactID, -1); }

  std::string GetDefaultSQL() const override { return "[QryTblFieldDataForReactionID]"; }

 protected:
  void bindRest(dao::FieldExchange& fx) override;
};

// [DesignSpecifications]: what a design run aims at (an amount over a time horizon) and
// where it may look for equipment (a facility, tried in the order of the heuristic).
class CDesignSpecificationsSet : public EngineRecordset {
 public:
  CDesignSpecificationsSet() : EngineRecordset(NotOpenedText::Opened) {}

  bool OpenSet(long stepID) { return openOnStep(static_cast<unsigned long>(stepID), WhenOpen::AnswerAtOnce); }

  long m_StepID = 0;
  double m_Amount = 0.0;
  std::string m_AmountUOM;
  double m_TimeHorizon = 0.0;
  std::string m_TimeHorizonUOM;
  long m_FacilityID = 0;
  std::string m_FacilityName;
  std::string m_Heuristic;

  std::string GetDefaultSQL() const override { return "[DesignSpecifications]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

// [StepFinalEquipmentContents] of the project database: kmol of a material that a step
// leaves in a unit at its end.
class CStepFinalEquipmentContentsSet : public EngineRecordset {
 public:
  CStepFinalEquipmentContentsSet() : EngineRecordset(NotOpenedText::Opened) {}

  // The whole table.
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }

  long m_StepID = 0;
  long m_EquipmentID = 0;
  long m_MaterialID = 0;
  double m_Amount = 0.0;

  std::string GetDefaultSQL() const override { return "[StepFinalEquipmentContents]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

// [QryStepFinalEquipmentContents]: what the steps of a process left in one unit, the
// latest step of the process first.
class CQryStepFinalEquipmentContentsSet : public EngineRecordset {
 public:
  CQryStepFinalEquipmentContentsSet() : EngineRecordset(NotOpenedText::Opend) {}

  bool OpenSet(long processID, long equipmentID);

  long m_EquipmentID = 0;
  long m_MaterialID = 0;
  double m_Amount = 0.0;
  long m_StepID = 0;
  long m_StepOrder = 0;
  long m_pProcessID = 0;
  long m_pEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryStepFinalEquipmentContents]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
