#pragma once
// Preference tables of the project database: the settings of an air-emission model for the
// worst-case estimate, the materials treated as non-condensable, the rounding rules of
// result values, and how the flowsheet simulator is run. An open set answers true to
// OpenSet at once and keeps its rows (close it to read others).

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CPreferMaxEmissionSet : public EngineRecordset {
 public:
  long m_AirEmissionModelID = 0;
  std::string m_Parameter;
  std::string m_Value;
  long m_pAirEmissionID = 0;  // parameter

  std::string GetDefaultSQL() const override { return "[QryPREFER-MaximumEmissionsForAirEmissionModelID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long airEmissionModelID);
};

class CPreferNonCondensableMaterialSet : public EngineRecordset {
 public:
  long m_MaterialID = 0;

  std::string GetDefaultSQL() const override { return "[PREFER-NonCondensableMaterials]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

// The rounding rules in ascending order of their upper limit: a value whose magnitude is
// below a rule's limit is rounded to the rule's Precision, as decimals or, with the Type
// "Significant Digits", as significant digits.
class CPreferResultRoundingSet : public EngineRecordset {
 public:
  double m_UpperLimit = 0;
  std::string m_Type;
  long m_Precision = 0;

  std::string GetDefaultSQL() const override {
    return "SELECT RR.* FROM [PREFER-ResultRounding] AS RR ORDER BY RR.UpperLimit;";
  }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

class CTarnwellRunOptions : public EngineRecordset {
 public:
  bool m_RunManual = false;
  bool m_Visible = false;
  bool m_Reload = false;
  std::string m_ReloadFilePath;
  bool m_LoadProperties = false;

  std::string GetDefaultSQL() const override { return "[TarnwellOptions]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet() { return openOnProject(WhenOpen::AnswerAtOnce); }
};

}  // namespace bw
