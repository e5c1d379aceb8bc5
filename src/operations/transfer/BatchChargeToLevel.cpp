/*
 * Reads and runs a charge whose first material is measured by a target level. It takes the vessel
 * and final temperature from the level group through the base class's reader, adds the target and
 * its basis, and passes them with the shared options to a BatchChargeToLevelModel.
 */
#include "operations/transfer/BatchChargeToLevel.h"

#include "database/FieldDataSet.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchChargeToLevelModel.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kLevelGroup = 200151;

}  // namespace

BatchChargeToLevel::BatchChargeToLevel(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchCharge(operationID, label, owner) {}

void BatchChargeToLevel::readData(dao::Database*) {
  charges_ = readChargeList();
  // Cleared before the group is looked up; if the group is gone, the model gets no target and
  // charges nothing.
  targetLevel_ = op::kNotGiven;
  targetLevelUnit_.clear();
  levelBasis_.clear();
  const long groupID = readReceivingGroup(kLevelGroup);
  if (groupID != op::kMissingId) {
    const long stepID = getStepId();
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldValueWithUnit(100004, &targetLevel_, &targetLevelUnit_, fields, stepID, groupID, true);
    // An empty text becomes "Vessel Contents". With no record the basis stays empty, which the
    // model treats the same way, since it compares only with "Key Component".
    if (fields->OpenSet(static_cast<unsigned long>(stepID), groupID, 100234) && !fields->IsEOF())
      levelBasis_ = fields->m_StringValue.empty() ? "Vessel Contents" : fields->m_StringValue;
  }
  readUtilityAndService();
  readDistributionAndHeatEffect();
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchChargeToLevel::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents receiving = receivingContents();
    prepareCharges();
    auto model = std::make_unique<BatchChargeToLevelModel>(charges_, receiving);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setFinalTemperature(finalTemperature_);
    // Passed in the user unit, because the conversion may need the first charge's molecular weight
    // and density.
    model->setTargetLevel(targetLevel_, targetLevelUnit_);
    model->setLevelBasis(levelBasis_);
    configureOptions(*model);
    model->run();
    return model;
  });
}

// The charged amount does not scale in proportion: with 200 kg held, doubling a 500 kg target
// raises the charge from 300 to 800 kg.
void BatchChargeToLevel::scale(double factor) { scaleAmount(&targetLevel_, factor); }

}  // namespace bw
