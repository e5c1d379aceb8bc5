/*
 * Reads which units an operation occupies and for how long, and runs one model over all of them.
 * readData gathers units and times as two separate lists, and simulate turns each unit row into
 * one starting contents, in the same order. That order is the only link between a unit and its
 * time, so both lists go to the model unsorted and unfiltered.
 */
#include "operations/vessel/BatchUtilize.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchUtilizeModel.h"

namespace bw {

namespace {

constexpr long kUtilizeGroup = 200023;

}  // namespace

BatchUtilize::BatchUtilize(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchUtilize::~BatchUtilize() = default;

void BatchUtilize::readData(dao::Database*) {
  const long stepID = getStepId();
  Array<EquipmentUnitList> units;
  Array<double> times;
  std::string text;
  const long groupID = findGroup(stepID, kUtilizeGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldText(100095, &text, fields, stepID, groupID);
    // The ids first: looking the units up opens the shared field set again.
    Array<long> ids;
    forEachRow(fields, stepID, groupID, 100094, true, [&](const CFieldDataSet& row) {
      if (row.m_LongValue != op::kMissingId) ids.add(row.m_LongValue);
    });
    for (long id : ids) units.add(getFieldEquipmentUnits(100094, groupID, id, unitKindForField(100094)));
    forEachRow(fields, stepID, groupID, 100068, true, [&](const CFieldDataSet& row) { times.add(row.m_DoubleValue); });
  }
  // Assigned even when the group is absent, so values from an earlier read are dropped and the
  // empty text makes the data invalid.
  units_ = units;
  times_ = times;
  text_ = text;
  setDataValid(!text_.empty());
}

int BatchUtilize::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    Array<Contents> starts;
    for (const EquipmentUnitList& list : units_) {
      auto* unit = dynamic_cast<EquipmentUnit*>(list.getCurrentUnit());
      // The contents handed in by the frame are not used; each batch unit is asked for its own.
      // This type test is case-sensitive.
      const Contents* held = unit && unit->getUnitType() == "Batch" ? currentContentsOf(unit) : nullptr;
      if (held) {
        starts.add(*held);
      } else {
        // The placeholder keeps the positions aligned: with times 10, 20 and 30 and nothing held
        // in the second unit, leaving it out would give the third unit 20 instead of 30.
        Contents empty;
        empty.setEquipmentUnit(unit);
        starts.add(empty);
      }
    }
    auto model = std::make_unique<BatchUtilizeModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setTimes(times_);
    model->setContentsList(starts);
    model->run();
    return model;
  });
}

}  // namespace bw
