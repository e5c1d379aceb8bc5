#pragma once
// Conditional-logic links of a step's chart: an element starts after another ("Starts-After",
// with a delay in DelayUOM) or runs parallel to it ("Parallel-To"). One class for the links
// between unit procedures and one for those between operations; both read and edit the
// links of one step's database.
//
// OpenSet re-queries an open set (for the step's database it is on) and opens it otherwise.
// The editing operations open the set for the step, walk every row inside one transaction
// and close it again: a failure in the middle leaves the links as they were, after one
// message, and answers false.

#include <functional>
#include <string>
#include <vector>

#include "database/EngineRecordset.h"

namespace bw {

class ConditionalLogicParameterSet : public EngineRecordset {
 public:
  std::string m_ConditionalLogic;
  double m_Delay = 0;
  std::string m_DelayUOM;
  long m_StepID = 0;  // parameter

  bool OpenSet(unsigned long stepID);

  // Deletes every link of (current id, parameter id, logic); the texts compare exactly.
  bool deleteLink(unsigned long stepID, long currentID, long parameterID, const std::string& logic);
  // Deletes every link of (current id, logic).
  bool deleteElementLinks(unsigned long stepID, long currentID, const std::string& logic);
  // Fills the two lists with the links of one logic text that touch an element: the ids it
  // depends on (links where it is the current element) and the ids that depend on it
  // (links where it is the parameter). True when either list got an id.
  bool collectLinks(unsigned long stepID, long elementID, const std::string& logic);
  const std::vector<long>& getPrerequisiteIDs() const { return prerequisites_; }
  const std::vector<long>& getDependentIDs() const { return dependents_; }

 protected:
  ConditionalLogicParameterSet() = default;

  // The two id columns under the names of the derived class.
  virtual long& currentID() = 0;
  virtual long& parameterID() = 0;
  // Shown when the set cannot be opened for an edit.
  virtual const char* cannotOpenText() const = 0;

  // Opens the set for the step and calls `visit` on each row inside one transaction, then
  // closes the set. False after a message when the set does not open or a row edit fails
  // (the transaction is then rolled back).
  bool visitRows(unsigned long stepID, const std::function<void()>& visit);
  // The current row's two ids become the given ones, written at once.
  void setIDs(long currentID, long parameterID);

 private:
  std::vector<long> prerequisites_;
  std::vector<long> dependents_;
};

class CUnitProcedureConditionalLogicParameterSet : public ConditionalLogicParameterSet {
 public:
  long m_CurrentUnitProcedureID = 0;
  long m_UnitProcedureParameterID = 0;

  std::string GetDefaultSQL() const override { return "[QryUnitProcedureConditionalLogicParameter]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  // Deletes every link whose current element is the unit procedure.
  bool deleteUnitProcedureLinks(unsigned long stepID, long unitProcedureID);
  // The first link that matches (old current id, old parameter id, logic) takes the new
  // ids; -1 keeps the old id. False at once when both new ids are -1.
  bool renameLink(unsigned long stepID, long oldCurrentID, const std::string& logic, long oldParameterID,
                  long newCurrentID, long newParameterID);

 protected:
  long& currentID() override { return m_CurrentUnitProcedureID; }
  long& parameterID() override { return m_UnitProcedureParameterID; }
  const char* cannotOpenText() const override { return "Can't open UnitProcedureConditionalLogicParameter Table!"; }
};

class COperationConditionalLogicParameterSet : public ConditionalLogicParameterSet {
 public:
  long m_CurrentOperationID = 0;
  long m_OperationParameterID = 0;

  std::string GetDefaultSQL() const override { return "[QryOperationConditionalLogicParameter]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  // Changes one id of the first link of the logic text that holds the old one: the current
  // id when only it changes (new parameter id -1), the parameter id when only it changes
  // (new current id -1). When both change, the first link holding both old ids takes both.
  // False at once when both new ids are -1.
  bool renameLink(unsigned long stepID, long oldCurrentID, const std::string& logic, long oldParameterID,
                  long newCurrentID, long newParameterID);

 protected:
  long& currentID() override { return m_CurrentOperationID; }
  long& parameterID() override { return m_OperationParameterID; }
  const char* cannotOpenText() const override { return "Can't open OperationConditionalLogicParameter Table!"; }
};

}  // namespace bw
