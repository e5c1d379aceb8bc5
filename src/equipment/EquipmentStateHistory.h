#pragma once
// A unit's changes of equipment state, batch by batch: one list per state the run defines
// (in the order of the run's definitions), each holding the recorded changes in the order
// they were made. The history owns its records; the definitions belong to the run.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class CDataExchangeEqState;
class CDataExchangeVariableValues;
class EquipmentStateRecord;

class EquipmentStateHistory {
 public:
  EquipmentStateHistory();
  // The same lists holding copies of the records, the same definitions and last batch.
  EquipmentStateHistory(const EquipmentStateHistory& other);
  EquipmentStateHistory& operator=(const EquipmentStateHistory&) = delete;
  ~EquipmentStateHistory();

  // Takes the run's definitions and adds empty lists until there is one per definition;
  // existing lists and records stay. Null changes nothing.
  void attach(ISimulation* simulation);
  // Appends a copy of the first definition with the state's id, holding the state's value,
  // the variable values and the batch. False, with nothing recorded, when no definition has
  // the id (or there are no definitions).
  bool recordState(const CDataExchangeEqState* state, const Array<CDataExchangeVariableValues*>& values, int batch);
  // Keeps the records of the batches before `batch`: 1 or less clears everything; a batch
  // after the last recorded one changes nothing.
  void truncate(int batch);
  // Deletes every record; the lists stay.
  void clear();
  // Per state with records: "State ID: <id>\n", then per record "Iter <j>\n" and a line
  // "<name> = <value> <unit>\n" per variable.
  std::string getText() const;

  int getStateListCount() const { return static_cast<int>(stateLists_.size()); }
  // Records of the state at that place in the definitions; 0 outside them.
  int getRecordCount(int stateIndex) const;
  // Null outside the lists.
  const EquipmentStateRecord* getRecord(int stateIndex, int recordIndex) const;
  int getLastRecordedBatch() const { return lastRecordedBatch_; }

 private:
  using StateList = std::vector<std::unique_ptr<EquipmentStateRecord>>;

  std::vector<StateList> stateLists_;
  Array<EquipmentStateRecord*>* definitions_ = nullptr;
  int lastRecordedBatch_ = 0;
};

}  // namespace bw
