#pragma once
// COperationDefaultsSet: the project's operation defaults ([PREFER-OperationDefaults]),
// read once per run into memory in internal units (see OperationDefaultsTable for the
// rules) and answered from there; the database is never read again until Destroy, so a
// change of the table during a run is not seen. Loading ends by handing defaults 42 and 43
// (ambient temperature, K, and pressure, Pa) to the material library's ambient conditions.
//
// A table that cannot be read, or holds no rows, leaves every default at 0 with one
// message; the ambient conditions are then left as they are.

#include <string>
#include <string_view>
#include <vector>

#include "database/EngineRecordset.h"
#include "foundation/neighbours.h"
#include "foundation/OperationDefaultsTable.h"

namespace bw {

// Lower layers (contents, streams, equipment) reach the shared set through
// getOperationDefaultsSet.
struct ReferenceFault;

class COperationDefaultsSet : public EngineRecordset,
                              public SharedSet<COperationDefaultsSet>,
                              public ICOperationDefaultsSet {
 public:
  COperationDefaultsSet() : EngineRecordset(NotOpenedText::Opend) {}

  // The shared object; the first call of a run creates, opens and loads it.
  static COperationDefaultsSet* Instance();

  long m_OPDefaultID = 0;
  std::string m_OPDefaultName;
  double m_CurrentDefaultValue = 0.0;
  std::string m_CurrentValueUOM;
  double m_OriginalValue = 0.0;
  std::string m_OriginalValueUOM;
  std::string m_Comments;

  std::string GetDefaultSQL() const override { return "[PREFER-OperationDefaults]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  // True when open (at once when already open).
  bool OpenSet();

  // 0 when the id is absent; 1e35 for a row without a value.
  double getDefault(long defaultID) const override { return table_.getDefault(defaultID); }
  // Rounded half away from zero; 0 when absent or outside 32 bits.
  int getDefaultAsLong(long defaultID) const { return table_.getDefaultAsLong(defaultID); }
  // The stored unit text (for some ids a setting word); "" when absent.
  std::string getDefaultUOM(long defaultID) const { return table_.getDefaultUOM(defaultID); }

  // Whether setting `defaultID` (a default whose unit column holds an option,
  // textoptions::defaultSettingOptions) is `option`, compared as its options compare: every
  // reader of a setting asks here.
  bool settingIs(long defaultID, std::string_view option) const;

  const OperationDefaultsTable& table() const { return table_; }

 private:
  void load();

  bool loaded_ = false;
  OperationDefaultsTable table_;
};

// The settings of the defaults whose text is none of their options (a near miss by blanks or
// case named as such): errors of the run's check, before anything simulates. A setting left
// out of the table is not judged here.
std::vector<ReferenceFault> checkDefaultSettings();

// The text with each operation default it names ("operation default 12") followed by its value
// and unit as the project holds them ("operation default 12 (20 percent)"): a user reads what
// the run took.
std::string withOperationDefaultValues(const std::string& text);

}  // namespace bw
