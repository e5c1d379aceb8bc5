/*
 * Reads a continuous reactor step from its stored fields and runs it through a
 * ContinuousReactModel. readData gathers the units, thermal mode, temperature, reactions, feeds,
 * product outlet and utility into members; simulate later copies them into a new model. Reading
 * must therefore come before simulating. The reaction data set id links the two ends: it selects
 * the reactions, decides validity and supplies the text written with the operation details.
 */
#include "operations/continuous/ContinuousReact.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousReactModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/framework/DataSetReactions.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "properties/ReactionDataSetText.h"

namespace bw {

namespace {

constexpr long kReactorDataGroup = 200021;
constexpr long kReactorOutletGroup = 200009;
constexpr long kReactorProductIndex = 300046;
constexpr long kReactorUtilityGroup = 200011;
constexpr long kReactorUtilityIndex = 300041;

}  // namespace

ContinuousReact::ContinuousReact(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

ContinuousReact::~ContinuousReact() = default;

void ContinuousReact::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Cleared first so that a second read cannot keep values from the one before when a field or the
  // whole group is absent.
  thermalMode_.clear();
  reactionTemperature_ = kNotGiven;
  reactionDataSetId_ = 0;
  const long dataGroup = readContinuousUnits(kReactorDataGroup, true);
  if (dataGroup != kMissingId) {
    readFieldText(100058, &thermalMode_, fields, stepID, dataGroup);
    readFieldValue(100065, &reactionTemperature_, fields, stepID, dataGroup, true);
    // Read into a local so that an absent field leaves the member at 0, the value the validity
    // test below turns down.
    long dataSet = kMissingId;
    readFieldLong(100057, &dataSet, fields, stepID, dataGroup);
    if (dataSet != kMissingId) reactionDataSetId_ = dataSet;
  }
  reactions_ = readDataSetReactions(reactionDataSetId_, this, dataGroup);
  readFeedSpecifications();
  readFeedStreamSpec();
  productOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kReactorOutletGroup, kReactorProductIndex));
  // Combined with the present state, so a fault found earlier in the read is not overwritten by a
  // good data set id.
  setDataValid(isDataValid() && reactionDataSetId_ != 0);
  utility_ = readUtilityRecord(stepID, findContinuousGroup(kReactorUtilityGroup, kReactorUtilityIndex));
}

int ContinuousReact::simulate(int batch) {
  // Each call builds its own model, and the setters must all come before run, which does the
  // calculation. The model is handed back already calculated.
  return simulateContinuous(batch, true, true, [this, batch](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    auto model = std::make_unique<ContinuousReactModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setBatchNumber(batch);
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    model->setReactions(reactions_);
    model->setFeedSpecifications(charges_);
    // Without an outlet record the model keeps a null destination and empty stream data, so the
    // product still leaves but names no To unit.
    if (productOutlet_) {
      model->setProductDestination(outletDestinationOf(productOutlet_.get()));
      model->setProductStreamData(outletStreamDataOf(productOutlet_.get()));
    }
    if (utility_) model->setUtility(*utility_);
    model->setTemperature(reactionTemperature_);
    model->setThermalMode(thermalMode_);
    model->run();
    return model;
  });
}

bool ContinuousReact::writeOperationDetails() {
  const bool written = Operation::writeOperationDetails();
  // The text row is written first in the expression, so it is attempted even when the base rows
  // failed; the answer is true only if both succeeded.
  return writeReactionTextRow(getReactionDataSetText(reactionDataSetId_)) && written;
}

}  // namespace bw
