/*
 * Reads the parameters of a step that brings one vessel's contents to a final temperature, runs a
 * heating model on them and writes the results as plots. readData fills the members, simulate
 * passes them to a fresh model within the base class's frame and keeps the profiles and the
 * utility it used, and writeOperationDetails draws from what was kept. The order is therefore
 * read, simulate, write.
 */
#include "operations/thermal/BatchHeatTransfer.h"

#include "database/FieldDataSet.h"
#include "foundation/Contents.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/PlotRows.h"
#include "operations/thermal/BatchHeatModel.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kVesselGroup = 200006;
constexpr long kCirculationRateField = 100113;
constexpr long kOperationUtilityIndex = 300041;

constexpr long kTemperaturePlot = 1;
constexpr long kUtilityTemperaturePlot = 6;

}  // namespace

BatchHeatTransfer::BatchHeatTransfer(long operationID, const std::string& label, IUnitProcedure* owner)
    : VesselHeatingOperation(operationID, label, owner) {}

BatchHeatTransfer::~BatchHeatTransfer() = default;

void BatchHeatTransfer::readData(dao::Database*) {
  const long stepID = getStepId();
  const long groupID = readVesselGroup(kVesselGroup);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldValue(100068, &duration_, fields, stepID, groupID, true);
    readFieldValue(100065, &finalTemperature_, fields, stepID, groupID, true);
  }
  readExchangerGroup(kCirculationRateField);
  specified_ = readUtility(stepID, kOperationUtilityIndex);
  charges_ = readChargeList();
  readComponentSpec();
  // The cast gives null when the parent is no Step, and the operation is then not registered for
  // scaling.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchHeatTransfer::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    auto model = std::make_unique<BatchHeatModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setContents(startingContents(handed));
    model->setFinalTemperature(finalTemperature_);
    if (specified_) model->setUtility(*specified_);
    prepareCharges();
    model->setChargeList(charges_);
    model->setDuration(duration_);
    model->setAgitatorSpeed(agitatorSpeed_);
    configure(*model);
    model->runVariant(static_cast<int>(getModelTypeId()));

    // The heating step's utility, never a charge's, names the medium of plot 2.
    const Utility* used = model->getUsedUtility();
    // A copy, so that the plot written later does not depend on the model, which passes to the
    // frame on return. A run without a heating utility clears the one of the run before.
    used_ = used ? std::make_unique<Utility>(*used) : nullptr;
    keepProfiles(*model);
    utilityFlowProfile_ = model->getUtilityFlowProfile();
    utilityTemperatureProfile_ = model->getUtilityTemperatureProfile();
    return model;
  });
}

// The final temperature and the duration stay as read; a larger batch has to reach the same
// temperature in the same time.
void BatchHeatTransfer::scale(double factor) { scaleChargeList(charges_, factor); }

bool BatchHeatTransfer::writeOperationDetails() {
  if (!Operation::writeOperationDetails()) return false;
  // Without temperatures there is nothing to draw, which counts as success and skips the two
  // utility plots as well. Further down, a plot that fails keeps the later ones from being
  // written.
  if (temperatureProfile_.isEmpty()) return true;
  bool written = writeProfilePlot(kTemperaturePlot, temperatureProfile_, "Temperature", 0.0, 0.0);
  if (written && !utilityFlowProfile_.isEmpty()) {
    const EquipmentUnit* vessel = getVessel();
    written = addUtilityFlowPlot(getStepId(), getId(), vessel ? vessel->getId() : op::kMissingId, timeProfile_,
                                 utilityFlowProfile_, used_.get());
  }
  if (written && !utilityTemperatureProfile_.isEmpty())
    written = writeProfilePlot(kUtilityTemperaturePlot, utilityTemperatureProfile_, "Temperature", 0.0, 0.0);
  return written;
}

}  // namespace bw
