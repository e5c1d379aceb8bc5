#pragma once
// The operation that occupies several units, each for its own time, without changing their
// contents (operation type 48). Its parameters (group 200023): a text, which makes the data
// valid when it is not empty, the unit rows and the time rows, paired by position. Each
// simulate runs one BatchUtilizeModel; nothing scales.

#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class BatchUtilize : public BatchOperation {
 public:
  BatchUtilize(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchUtilize() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  const Array<EquipmentUnitList>& getUnits() const { return units_; }
  // s, in row order.
  const Array<double>& getTimes() const { return times_; }
  const std::string& getText() const { return text_; }

 private:
  Array<EquipmentUnitList> units_;
  Array<double> times_;
  std::string text_;
};

}  // namespace bw
