/*
 * Loads a continuous fermentation's settings from its records and runs them through
 * ContinuousFermentModel. readData must precede simulate: it fills the members that the callback
 * in simulate copies into a fresh model for the feed it is given. Thermal mode, temperature and
 * heat of reaction are passed on even when no value was found; the key component, outlets and
 * utility are passed on when present.
 */
#include "operations/continuous/ContinuousFerment.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousFermentModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw {

namespace {

constexpr long kFermenterDataGroup = 200083;
constexpr long kFermenterOutletGroup = 200009;
constexpr long kFermenterProductIndex = 300046;
constexpr long kFermenterVentIndex = 300038;
constexpr long kFermenterUtilityGroup = 200011;
constexpr long kFermenterUtilityIndex = 300041;

}  // namespace

ContinuousFerment::ContinuousFerment(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

ContinuousFerment::~ContinuousFerment() = default;

void ContinuousFerment::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Cleared first because the reads below may find nothing; without this a second readData would
  // keep the key component, mode or temperature of the first.
  keyComponent_.reset();
  thermalMode_.clear();
  keyComponentPhase_.clear();
  temperature_ = kNotGiven;
  // A run without a heat of reaction has none.
  heatOfReactionPerMass_ = 0;
  const long dataGroup = readContinuousUnits(kFermenterDataGroup, true);
  if (dataGroup != kMissingId) {
    // Starting from kMissingId lets an absent field be told from a real id, so no component is
    // built for it.
    long keyID = kMissingId;
    readFieldLong(100031, &keyID, fields, stepID, dataGroup);
    if (keyID != kMissingId) keyComponent_ = std::make_unique<PureComponent>(keyID);
    readFieldText(100058, &thermalMode_, fields, stepID, dataGroup);
    readFieldText(100081, &keyComponentPhase_, fields, stepID, dataGroup);
    readFieldValue(100065, &temperature_, fields, stepID, dataGroup, true);
    readFieldValue(100025, &heatOfReactionPerMass_, fields, stepID, dataGroup, false);
    checkKeyComponent(*this, dataGroup, keyID, heatOfReactionPerMass_);
  }
  readFeedSpecifications();
  readFeedStreamSpec();
  yields_ = readYieldLists(*this, fields, stepID, findContinuousGroup(kYieldGroupType, -1));
  // Product and vent share a group type and differ by index: 300046 and 300038.
  productOutlet_ =
      readOutletRecord(*this, stepID, findContinuousGroup(kFermenterOutletGroup, kFermenterProductIndex));
  ventOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kFermenterOutletGroup, kFermenterVentIndex));
  utility_ = readUtilityRecord(stepID, findContinuousGroup(kFermenterUtilityGroup, kFermenterUtilityIndex));
}

int ContinuousFerment::simulate(int batch) {
  return simulateContinuous(batch, true, true, [this, batch](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    auto model = std::make_unique<ContinuousFermentModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setBatchNumber(batch);
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    model->setFeedSpecifications(charges_);
    model->setThermalMode(thermalMode_);
    // A temperature not given goes in as kNotGiven, which setTemperature ignores; the model then
    // takes the broth's own temperature as its target.
    model->setTemperature(temperature_);
    model->setHeatOfReactionPerMass(heatOfReactionPerMass_);
    if (keyComponent_) model->setKeyComponent(*keyComponent_);
    model->setKeyComponentPhase(keyComponentPhase_);
    model->setYieldTable(yields_.components, yields_.phases, yields_.fractions);
    if (productOutlet_) {
      model->setProductDestination(outletDestinationOf(productOutlet_.get()));
      model->setProductStreamData(outletStreamDataOf(productOutlet_.get()));
    }
    if (ventOutlet_) {
      model->setVentDestination(outletDestinationOf(ventOutlet_.get()));
      model->setVentStreamData(outletStreamDataOf(ventOutlet_.get()));
    }
    if (utility_) model->setUtility(*utility_);
    // The run comes last, as it calculates at once from what the setters left.
    model->run();
    return model;
  });
}

}  // namespace bw
