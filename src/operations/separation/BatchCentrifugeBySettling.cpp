#include "operations/separation/BatchCentrifugeBySettling.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchCentrifugeBySettlingModel.h"
#include "operations/separation/CellRows.h"
#include "operations/separation/SlurryFiltrationInputs.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

namespace {

constexpr long kSettlingUnitGroup = 200075;
constexpr long kSettlingChargeGroup = 200004;
constexpr long kSettlingOutletGroup = 200009;
constexpr long kLightIndex = 300034;
constexpr long kHeavyIndex = 300035;
constexpr long kSettlingComponentGroup = 200001;
constexpr long kSettlingCellGroup = 200076;

}  // namespace

BatchCentrifugeBySettling::BatchCentrifugeBySettling(long operationID, const std::string& label,
                                                     IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCentrifugeBySettling::~BatchCentrifugeBySettling() = default;

EquipmentUnit* BatchCentrifugeBySettling::getFeedVessel() const { return currentUnitOf(feedVessels_); }

EquipmentUnit* BatchCentrifugeBySettling::getCentrifuge() const { return currentUnitOf(centrifuges_); }

EquipmentUnit* BatchCentrifugeBySettling::getLightDestination() const { return currentUnitOf(lightDestinations_); }

EquipmentUnit* BatchCentrifugeBySettling::getHeavyDestination() const { return currentUnitOf(heavyDestinations_); }

void BatchCentrifugeBySettling::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  feedVessels_ = centrifuges_ = lightDestinations_ = heavyDestinations_ = EquipmentUnitList();
  const long unitGroup = findGroupOrNoteFault(stepID, kSettlingUnitGroup, -1);
  if (unitGroup != kMissingId) {
    readFieldEquipment(100019, &feedVessels_, this, fields, stepID, unitGroup);
    readFieldEquipment(100083, &centrifuges_, this, fields, stepID, unitGroup);
  }
  setDataValid(feedVessels_.getCurrentUnit() != nullptr && centrifuges_.getCurrentUnit() != nullptr);

  charge_.reset();
  chargeGroupID_ = findGroupOrNoteFault(stepID, kSettlingChargeGroup, -1);
  if (chargeGroupID_ != kMissingId)
    charge_ = std::make_unique<ChargeSpec>(this, stepID, chargeGroupID_, kMissingId, 0.0);

  lightOutlet_ = readTransferSpec(stepID, kLightIndex);
  heavyOutlet_ = readTransferSpec(stepID, kHeavyIndex);
  // The destinations become equipment of the operation; simulate takes them from the outlets.
  for (auto [index, list] : {std::pair{kLightIndex, &lightDestinations_}, std::pair{kHeavyIndex, &heavyDestinations_}}) {
    const long group = findGroup(stepID, kSettlingOutletGroup, index);
    if (group != kMissingId) readFieldEquipment(100069, list, this, fields, stepID, group);
  }

  componentRecord_ = readComponentSpec(stepID, kSettlingComponentGroup, -1, {100047});

  cellPhases_.removeAll();
  cellPercents_.removeAll();
  cellFractions_.removeAll();
  cellDefaultText_ = "Concentrate (Heavy)";
  const long cellGroup = findGroupOrNoteFault(stepID, kSettlingCellGroup, -1);
  if (cellGroup != kMissingId) {
    const CellRows rows = readCellRows(stepID, cellGroup);
    cellPhases_ = rows.names;
    cellPercents_ = rows.percents;
    cellFractions_ = rows.destinations;
    cellDefaultText_ = rows.otherCellsDestination;
  }
}

int BatchCentrifugeBySettling::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    const Contents feed = unitContentsAtStart(getFeedVessel(), start);
    auto model = std::make_unique<BatchCentrifugeBySettlingModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setFeedContents(feed);
    model->setCentrifugeContents(unitContentsAtStart(getCentrifuge(), start));
    if (charge_) {
      *charge_ = chargeReadAgain(*charge_, getStepId(), chargeGroupID_, feed);
      if (equalsIgnoreCase(charge_->getAmountUnit(), "Percent"))
        model->setChargePercent(charge_->getAmount());
      else
        model->setChargeAmount(charge_->getAmount());
      model->setChargeTime(charge_->getChargeTime());
      model->setChargeFlowRate(charge_->getFlowRate());
      model->setFeedStreamFields(charge_->getStreamField100092(), charge_->getStreamLabel(),
                                 charge_->getStreamField100091());
    }
    if (lightOutlet_) {
      if (IEquipmentUnit* destination = lightOutlet_->getDestinationUnit())
        model->setLightDestinationContents(contentsAtStartOf(destination, *this));
      model->setLightStreamFields(lightOutlet_->getStreamField100092(), lightOutlet_->getStreamLabel(),
                                  lightOutlet_->getStreamField100091());
    }
    if (heavyOutlet_) {
      if (IEquipmentUnit* destination = heavyOutlet_->getDestinationUnit())
        model->setHeavyDestinationContents(contentsAtStartOf(destination, *this));
      model->setHeavyStreamFields(heavyOutlet_->getStreamField100092(), heavyOutlet_->getStreamLabel(),
                                  heavyOutlet_->getStreamField100091());
    }
    if (componentRecord_) {
      model->setComponentSplit(componentRecord_->getValueList100047(), componentRecord_->getComponents(),
                               componentRecord_->getTextList100050(), componentRecord_->getTextList100159());
      model->setDefaultFraction(componentRecord_->getText100099());
      model->setConcentrationFactor(componentRecord_->getRatio100407());
    }
    model->setCellSplit(cellPercents_, cellPhases_, cellFractions_);
    model->setCellDefaultFraction(cellDefaultText_);
    model->run();
    return model;
  });
}

}  // namespace bw
