/*
 * Stores copies of the run's state definitions, each given a value, variable values and a batch
 * number, in lists that share their index with the definitions. Until attach has supplied
 * definitions, recordState stores nothing. Cutting back with truncate relies on batches having
 * been recorded in ascending order. The read methods use the lists alone and need no definitions.
 */
#include "equipment/EquipmentStateHistory.h"

#include "equipment/EquipmentStateRecord.h"
#include "platform/siblings/DataExchangeEqState.h"
#include "platform/siblings/NumberText.h"
#include "platform/siblings/VariableMgr.h"

namespace bw {

EquipmentStateHistory::EquipmentStateHistory() = default;

EquipmentStateHistory::EquipmentStateHistory(const EquipmentStateHistory& other)
    : definitions_(other.definitions_), lastRecordedBatch_(other.lastRecordedBatch_) {
  stateLists_.reserve(other.stateLists_.size());
  for (const StateList& list : other.stateLists_) {
    StateList copy;
    copy.reserve(list.size());
    // Each record is copied, so cutting or clearing one history leaves the other's records alone;
    // only the definitions pointer is shared.
    for (const auto& record : list) copy.push_back(std::make_unique<EquipmentStateRecord>(*record));
    stateLists_.push_back(std::move(copy));
  }
}

EquipmentStateHistory::~EquipmentStateHistory() { clear(); }

void EquipmentStateHistory::attach(ISimulation* simulation) {
  if (!simulation) return;
  // A run without definitions sets this to null, and recordState then refuses every state until a
  // later attach.
  definitions_ = simulation->getEquipmentStateDefinitions();
  if (!definitions_) return;
  while (static_cast<int>(stateLists_.size()) < definitions_->getCount()) stateLists_.emplace_back();
}

bool EquipmentStateHistory::recordState(const CDataExchangeEqState* state,
                                        const Array<CDataExchangeVariableValues*>& values, int batch) {
  if (!state || !definitions_) return false;
  const long id = state->getEqStateID();
  if (id == -1) return false;
  for (int i = 0; i < definitions_->getCount(); ++i) {
    const EquipmentStateRecord* definition = (*definitions_)[i];
    // Null definitions are skipped but still count in i, which keeps list and definition indices
    // aligned.
    if (!definition || definition->getStateId() != id) continue;
    auto record = std::make_unique<EquipmentStateRecord>(*definition);
    record->setStateValue(state->getEqStateValue());
    record->setVariableValues(values);
    record->setBatchNumber(batch);
    // Definitions added after the last attach still get their list.
    if (static_cast<int>(stateLists_.size()) <= i) stateLists_.resize(static_cast<std::size_t>(i) + 1);
    stateLists_[static_cast<std::size_t>(i)].push_back(std::move(record));
    lastRecordedBatch_ = batch;
    return true;
  }
  return false;
}

void EquipmentStateHistory::truncate(int batch) {
  if (batch <= 1) {
    clear();
    return;
  }
  if (batch > lastRecordedBatch_) return;
  for (StateList& list : stateLists_) {
    // Everything from the first record of this batch or a later one is dropped. With batches 1, 2,
    // 2, 3 and batch = 2, first stops at 1 and one record stays.
    std::size_t first = 0;
    while (first < list.size() && list[first]->getBatchNumber() < batch) ++first;
    while (list.size() > first) list.pop_back();
  }
  lastRecordedBatch_ = batch - 1;
}

void EquipmentStateHistory::clear() {
  for (StateList& list : stateLists_) list.clear();
  lastRecordedBatch_ = 0;
}

std::string EquipmentStateHistory::getText() const {
  std::string text;
  for (const StateList& list : stateLists_) {
    for (std::size_t j = 0; j < list.size(); ++j) {
      const EquipmentStateRecord& record = *list[j];
      // The heading comes with the first record, so a state without records adds no text.
      if (j == 0) text += "State ID: " + convertToGString(static_cast<double>(record.getStateId()), 8) + "\n";
      text += "Iter " + convertToGString(static_cast<double>(j), 8) + "\n";
      const CVariableMgr* variables = record.getVariables();
      if (!variables) continue;
      for (long id : variables->getIDsOfVariablesManaged()) {
        std::string value, unit;
        variables->getVariableDisplayData(id, value, unit, false);
        text += variables->getVariableName(id) + " = " + value + " " + unit + "\n";
      }
    }
  }
  return text;
}

int EquipmentStateHistory::getRecordCount(int stateIndex) const {
  if (stateIndex < 0 || stateIndex >= getStateListCount()) return 0;
  return static_cast<int>(stateLists_[static_cast<std::size_t>(stateIndex)].size());
}

const EquipmentStateRecord* EquipmentStateHistory::getRecord(int stateIndex, int recordIndex) const {
  // The count is 0 for a state index outside the lists, so this one test covers both indices.
  if (recordIndex < 0 || recordIndex >= getRecordCount(stateIndex)) return nullptr;
  return stateLists_[static_cast<std::size_t>(stateIndex)][static_cast<std::size_t>(recordIndex)].get();
}

}  // namespace bw
