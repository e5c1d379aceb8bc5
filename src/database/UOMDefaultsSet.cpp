/*
 * Answers unit lookups from a copy held in memory. Instance builds the one shared object, opens
 * its rows through OpenSet and has readPairs copy them, and getUnitString then searches that copy
 * and not the recordset. Lower layers reach the same object through the provider installed at
 * static initialisation.
 */
#include "database/UOMDefaultsSet.h"

#include <memory>

#include "database/NameDomains.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

std::unique_ptr<CUOMDefaultsSet>& processSet() {
  static std::unique_ptr<CUOMDefaultsSet> set;
  return set;
}

// Lower layers ask for the display units as every user but the run drivers does.
const bool providerInstalled = [] {
  // If this is called before a run has passed its own id to Instance, it creates the empty set,
  // and that one stays until Destroy.
  setDisplayUnitsProvider([]() -> ICUOMDefaultsSet* { return CUOMDefaultsSet::Instance(CUOMDefaultsSet::kNoUnitSet); });
  return true;
}();

}  // namespace

CUOMDefaultsSet::CUOMDefaultsSet(long uomSetID, dao::Database* database)
    : EngineRecordset(NotOpenedText::Opend), uomSetID_(uomSetID) {
  SetDatabase(database);
}

CUOMDefaultsSet* CUOMDefaultsSet::Instance(long uomSetID) {
  auto& set = processSet();
  if (set) return set.get();
  set = std::make_unique<CUOMDefaultsSet>(uomSetID);
  // A failed open still leaves the object in place without pairs, so later calls return it and do
  // not try to open again.
  if (set->OpenSet()) set->readPairs();
  return set.get();
}

// Pointers obtained earlier from Instance dangle after this.
void CUOMDefaultsSet::Destroy() { processSet().reset(); }

bool CUOMDefaultsSet::OpenSet() {
  if (uomSetID_ == kNoUnitSet) return false;
  return openOnProject(WhenOpen::AnswerAtOnce, [this] {
    SetFilter({{"[UOMSetID]", dao::Compare::Equal, dao::Value(uomSetID_)}});
  });
}

void CUOMDefaultsSet::readPairs() {
  // A failure part-way keeps the pairs read so far; the message tells the user.
  guardDao([this] {
    if (IsEOF()) return;
    for (MoveFirst(); !IsEOF(); MoveNext()) {
      watchNameRead("UOMType", m_UOMType);
      pairs_.add(UomTypeUnit{m_UOMType, m_Unit});
    }
  });
}

std::string CUOMDefaultsSet::getUnitString(const std::string& uomType) const {
  watchNameRead("UOMType", uomType);
  for (const UomTypeUnit& pair : pairs_)
    if (equalsIgnoreCase(pair.uomType, uomType)) return pair.unit;
  showMessage("Could not find requested Unit String in UOM Set");
  return {};
}

void CUOMDefaultsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Text(fx, "[UOMType]", m_UOMType);
  DFX_Text(fx, "[Unit]", m_Unit);
}

}  // namespace bw
