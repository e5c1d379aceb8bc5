/*
 * Fills a stage record from the fields of its parameter group. The constructor first settles which
 * field set applies, by operation type and then by label, and reads only that set, so members
 * belonging to the other set keep their not-given value. The same field number can mean different
 * members in the two sets.
 */
#include "operations/solids/StageSpec.h"

#include "database/FieldDataSet.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FieldReaders.h"

namespace bw {

namespace {

constexpr long kCoatingOperationType = 74;
constexpr long kFluidBedDryOperationType = 83;

enum class StageFieldSet { None, Coating, FluidBed };

// The type decides, so that a stage keeps its values whatever the user calls the operation.
StageFieldSet stageFieldSetOf(const BatchOperation& operation) {
  // Both type tests stand before the label tests: an operation of type 83 labelled "coat" still
  // gets the fluid-bed set.
  if (operation.getOperationTypeId() == kCoatingOperationType) return StageFieldSet::Coating;
  if (operation.getOperationTypeId() == kFluidBedDryOperationType) return StageFieldSet::FluidBed;
  if (equalsIgnoreCase(operation.getLabel(), "coat")) return StageFieldSet::Coating;
  if (equalsIgnoreCase(operation.getLabel(), "fluid-bed-dry")) return StageFieldSet::FluidBed;
  return StageFieldSet::None;
}

}  // namespace

// A null operation leaves a record with its group number and otherwise default values. The stage
// number is not read here; it stays 0 until setStageNumber is called.
StageSpec::StageSpec(BatchOperation* operation, long stepID, long groupID) : groupID_(groupID) {
  if (!operation) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  switch (stageFieldSetOf(*operation)) {
    case StageFieldSet::Coating:
      readFieldValue(100068, &time_, fields, stepID, groupID, true);
      readFieldValue(100040, &sprayRate_, fields, stepID, groupID, true);
      // Keeps the rate as read, because setSprayRate can later replace the working value.
      givenSprayRate_ = sprayRate_;
      readFieldValue(100244, &speed_, fields, stepID, groupID, true);
      readFieldValue(100004, &solutionAmount_, fields, stepID, groupID, true);
      readFieldValue(100065, &inletAirTemperature_, fields, stepID, groupID, true);
      readFieldValue(100245, &auxiliary1_, fields, stepID, groupID, true);
      readFieldValue(100046, &auxiliary2_, fields, stepID, groupID, true);
      readFieldValue(100367, &auxiliary3_, fields, stepID, groupID, true);
      break;
    case StageFieldSet::FluidBed:
      readFieldValue(100068, &time_, fields, stepID, groupID, true);
      readFieldValueWithUnit(100120, &auxiliary4_, &auxiliary4Unit_, fields, stepID, groupID, true);
      // Field 100065 is the bed temperature here but the inlet air temperature in the coating set;
      // here the inlet air temperature comes from 100131.
      readFieldValue(100065, &bedTemperature_, fields, stepID, groupID, true);
      readFieldValue(100131, &inletAirTemperature_, fields, stepID, groupID, true);
      readFieldValue(100245, &auxiliary1_, fields, stepID, groupID, true);
      readFieldValue(100164, &auxiliary2_, fields, stepID, groupID, true);
      readFieldValue(100367, &auxiliary3_, fields, stepID, groupID, true);
      readFieldValue(100349, &inletAirFlowRate_, fields, stepID, groupID, true);
      break;
    case StageFieldSet::None:
      break;
  }
}

}  // namespace bw
