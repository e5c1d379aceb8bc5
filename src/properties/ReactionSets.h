#pragma once
// The reaction data of the materials database: reaction data sets (id, name, kinetic
// type), the reactions of a set, and the stoichiometric coefficient rows of a reaction.
// Reading a reaction costs far less than opening the file: the data-set and reaction sets
// read on the kept materials connection (keepMaterialsDatabase), the coefficient rows of a
// reaction set's reactions on the set's own connection; a coefficient set opened alone opens
// a connection of its own. CloseSet lets go of the connection. Reactions and coefficient rows
// come in the order the queries give them.

#include <memory>
#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CRxnCoeffTableSet;

class CReactionDataSetTableSet : public EngineRecordset {
 public:
  long m_ReactionDataSetID = 0;
  std::string m_ReactionDataSetName;
  std::string m_ReactionType;

  std::string GetDefaultSQL() const override { return "[ReactionDataSetTable]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Every data set, read afresh: an open set is closed and opened again.
  bool OpenSet();
};

// The reactions of one data set; an open set re-queries for the new set.
class CReactionTableSet : public EngineRecordset {
 public:
  long m_ReactionID = 0;
  long m_ReactionDataSetID = 0;
  double m_HeatOfReaction = 0;  // in HeatOfReactionUOM, per kmol
  std::string m_HeatOfReactionUOM;
  double m_Conversion = 0;  // percent of the key component
  long m_SequenceNumber = 0;
  long m_KeyComponentID = 0;
  double m_ActivationEnergy = 0;  // in ActivationEnergyUOM, per kmol
  std::string m_ActivationEnergyUOM;
  double m_AdsorptionPower = 0;
  std::string m_ConcentrationBasis;
  double m_DrivingForceCoeffATerm1 = 0;
  double m_DrivingForceCoeffATerm2 = 0;
  double m_DrivingForceCoeffBTerm1 = 0;
  double m_DrivingForceCoeffBTerm2 = 0;
  double m_DrivingForceCoeffCTerm1 = 0;
  double m_DrivingForceCoeffCTerm2 = 0;
  double m_DrivingForceCoeffDTerm1 = 0;
  double m_DrivingForceCoeffDTerm2 = 0;
  short m_NumberOfAdsorptionTerms = 0;
  double m_PreExponentialConstant = 0;
  double m_TemperatureExponent = 0;
  double m_ReferenceTemperature = 0;  // in ReferenceTemperatureUOM
  std::string m_ReferenceTemperatureUOM;
  long m_ReactionDataSetIDParam = 0;  // parameter :ReactionDataSetID

  CReactionTableSet();
  ~CReactionTableSet() override;

  std::string GetDefaultSQL() const override { return "[QryReactionForReactionDataSetID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long reactionDataSetID);
  // Closes the coefficient set too.
  void CloseSet() override;
  // The coefficient rows of `reactionID`, read on this set's connection by one coefficient
  // set that the whole read re-queries; null when they cannot be read (this set not open).
  CRxnCoeffTableSet* openCoefficients(long reactionID);

  // The current row as a reaction is built from it: a null heat of reaction, activation
  // energy or reference temperature reads 1e35, a given one is converted to internal units
  // (J/kmol, K) from its unit; a null conversion, adsorption power, driving-force
  // coefficient, pre-exponential constant or temperature exponent reads 1e35; a null key
  // component 0, a null number of adsorption terms 0, a null concentration basis "Molarity".
  void normalizeCurrentRow();

 private:
  std::unique_ptr<CRxnCoeffTableSet> coefficients_;
};

// The coefficient rows of one reaction: negative for a reactant, positive for a product;
// Phase is "liquid1", "liquid2", "gas" or "solid". An open set re-queries for the new reaction.
class CRxnCoeffTableSet : public EngineRecordset {
 public:
  long m_CoefficientID = 0;
  long m_ReactionID = 0;
  double m_Coefficient = 0;
  long m_ComponentID = 0;
  std::string m_Phase;
  double m_KineticExponent = 0;
  double m_DrivingForceExponentTerm1 = 0;
  double m_DrivingForceExponentTerm2 = 0;
  long m_ReactionIDParam = 0;  // parameter :ReactionID

  std::string GetDefaultSQL() const override { return "[QryReactionCoeffForReactionID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long reactionID);
  // On a connection to the materials database that the caller holds open (not owned).
  bool OpenSet(long reactionID, dao::Database* materials);

  // A null kinetic or driving-force exponent reads 1e35.
  void normalizeCurrentRow();
};

}  // namespace bw
