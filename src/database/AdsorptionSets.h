#pragma once
// Adsorption terms of reactions (materials database): the constant coefficients A to D of
// each term of a reaction, and the concentration exponent of each term per stoichiometric
// coefficient row. Each set opens the materials database itself, or reads on a connection
// its caller holds open on it; an open set re-queries for the new key.

#include "database/EngineRecordset.h"

namespace bw {

class CAdsorptionConstantCoefficients : public EngineRecordset {
 public:
  long m_ReactionID = 0;
  short m_TermNumber = 0;
  double m_CoefficientA = 0;
  double m_CoefficientB = 0;
  double m_CoefficientC = 0;
  double m_CoefficientD = 0;
  long m_pReactionID = 0;

  std::string GetDefaultSQL() const override { return "[QryAdsorptionConstantCoefficients]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long reactionID);
  bool OpenSet(long reactionID, dao::Database* materials);
  // A null TermNumber reads 0, a null coefficient 1e35.
  void normalizeCurrentRow();
};

class CAdsorptionConcentrationExponents : public EngineRecordset {
 public:
  long m_CoefficientID = 0;
  short m_TermNumber = 0;
  double m_Exponent = 0;
  long m_CoefficientIDParam = 0;  // parameter :CoefficientID

  std::string GetDefaultSQL() const override { return "[QryAdsorptionConcentrationExponents]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long coefficientID);
  bool OpenSet(long coefficientID, dao::Database* materials);
  // A null TermNumber reads 0, a null exponent 1e35.
  void normalizeCurrentRow();
};

}  // namespace bw
