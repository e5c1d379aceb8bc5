#pragma once
// A bare batch operation whose measured properties the test sets, for models that apply
// them to the contents they hold (Model::applyMeasuredProperties).

#include <string>

#include "operations/framework/BatchOperation.h"
#include "operations/framework/OperationRecords.h"

namespace bw::test {

class MeasuringOperation : public BatchOperation {
 public:
  MeasuringOperation(long id, IUnitProcedure* owner) : BatchOperation(id, "Op " + std::to_string(id), owner) {}

  // A measured value of the unit: kind 1 density, 2 viscosity, 3 heat capacity, in `unit`.
  void measure(long equipmentID, long kind, double value, const std::string& unit) {
    MeasuredProperty property;
    property.equipmentId = equipmentID;
    property.kind = kind;
    property.value = value;
    property.unit = unit;
    measuredProperties_.add(property);
  }
};

}  // namespace bw::test
