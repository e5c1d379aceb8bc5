/*
 * Holds the fakes' members that are not inline, and the scoped installers that swap a shared set
 * for the test's own. Each installer keeps what was current before and puts it back on
 * destruction, so nested ones must end in reverse order.
 */
#include "support/NeighbourFakes.h"

#include <utility>

#include "equipment/EquipmentUnit.h"
#include "foundation/TextHelpers.h"

namespace bw::test {

int FakeOperation::countNonInventoryUnits() const {
  return static_cast<int>(std::count_if(units.begin(), units.end(),
                                        [](const EquipmentUnit* unit) { return !unit->isInventoryLocation(); }));
}

ScopedResultsDatabase::ScopedResultsDatabase(dao::Database* database)
    : database_(database), previous_(IResultsDatabase::setCurrent(this)) {}

ScopedResultsDatabase::~ScopedResultsDatabase() { IResultsDatabase::setCurrent(previous_); }

class ScopedOperationDefaults::Set : public ICOperationDefaultsSet {
 public:
  explicit Set(std::map<long, double> values) : values(std::move(values)) {}
  double getDefault(long id) const override {
    auto it = values.find(id);
    return it == values.end() ? 0.0 : it->second;
  }
  std::map<long, double> values;
};

ScopedOperationDefaults::ScopedOperationDefaults(std::map<long, double> values)
    : set_(std::make_shared<Set>(std::move(values))) {
  // The lambda holds its own shared_ptr, so the set outlives this object if the provider is still
  // held elsewhere.
  previous_ = setOperationDefaultsProvider([set = set_]() -> ICOperationDefaultsSet* { return set.get(); });
}

ScopedOperationDefaults::~ScopedOperationDefaults() { setOperationDefaultsProvider(std::move(previous_)); }

// Writes into the set the installed provider already hands out, so the change shows at the next
// getDefault; a known id is overwritten.
void ScopedOperationDefaults::set(long id, double value) { set_->values[id] = value; }

class ScopedDisplayUnits::Set : public ICUOMDefaultsSet {
 public:
  explicit Set(std::map<std::string, std::string> units) : units(std::move(units)) {}
  std::string getUnitString(const std::string& type) const override {
    // A scan instead of find(), since the map's keys are case-sensitive and the match is not.
    for (const auto& [t, unit] : units)
      if (equalsIgnoreCase(t, type)) return unit;
    return {};
  }
  std::map<std::string, std::string> units;
};

ScopedDisplayUnits::ScopedDisplayUnits(std::map<std::string, std::string> units)
    : set_(std::make_shared<Set>(std::move(units))) {
  previous_ = setDisplayUnitsProvider([set = set_]() -> ICUOMDefaultsSet* { return set.get(); });
}

ScopedDisplayUnits::~ScopedDisplayUnits() { setDisplayUnitsProvider(std::move(previous_)); }

IOperation* FakeSimulation::findOperationInSteps(long operationID) const {
  // The first step that knows the id wins; a null entry in the list would be dereferenced.
  for (IStep* step : steps) {
    if (IOperation* operation = step->findOperation(operationID)) return operation;
  }
  return nullptr;
}

}  // namespace bw::test
