#include "platform/siblings/SharedTextRecipeFunctions.h"

#include "platform/siblings/StepRowReader.h"

namespace bw {

namespace {

// A row of the step's text recipe, found by (step, id, kind).
class TextRecipeRowSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_StepID = 0;
  long m_ID = 0;
  std::string m_Kind;
  void bind(long stepID, long id, const std::string& kind) {
    m_StepID = stepID;
    m_ID = id;
    m_Kind = kind;
  }

 protected:
  void exchangeParameters(dao::FieldExchange& fx) {
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
    DFX_Long(fx, "ID", m_ID);
    DFX_Text(fx, "Kind", m_Kind);
  }
};

class BreakpointSet : public TextRecipeRowSet {
 public:
  using TextRecipeRowSet::TextRecipeRowSet;
  long m_Breakpoint = 0;
  std::string GetDefaultSQL() const override { return "[QryTextRecipeBreakpoint]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[Breakpoint]", m_Breakpoint);
    exchangeParameters(fx);
  }
};

class DescriptionSet : public TextRecipeRowSet {
 public:
  using TextRecipeRowSet::TextRecipeRowSet;
  std::string m_FirstDescription;
  std::string m_SecondDescription;
  std::string GetDefaultSQL() const override { return "[QryTextRecipeDescription]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[FirstDescription]", m_FirstDescription);
    DFX_Text(fx, "[SecondDescription]", m_SecondDescription);
    exchangeParameters(fx);
  }
};

}  // namespace

bool CSharedTextRecipeFunctions::readDescription(long stepID, long id, const std::string& kind, std::string& first,
                                                 std::string& second) {
  return readFirstStepRow<DescriptionSet>(
      stepID, [&](DescriptionSet& set) { set.bind(stepID, id, kind); },
      [&](DescriptionSet& set) {
        first = set.IsFieldNull(&set.m_FirstDescription) ? std::string() : set.m_FirstDescription;
        second = set.IsFieldNull(&set.m_SecondDescription) ? std::string() : set.m_SecondDescription;
        return true;
      });
}

bool CSharedTextRecipeFunctions::isBreakpoint(long stepID, long id, const std::string& kind) {
  return readFirstStepRow<BreakpointSet>(
      stepID, [&](BreakpointSet& set) { set.bind(stepID, id, kind); },
      [](BreakpointSet& set) { return !set.IsFieldNull(&set.m_Breakpoint) && set.m_Breakpoint != 0; });
}

}  // namespace bw
