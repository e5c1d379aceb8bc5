#include "operations/separation/BatchMultiDropCentrifugeModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

bool takenAbove0(double value) { return value > 0.0 && value != kNotGiven; }

}  // namespace

BatchMultiDropCentrifugeModel::BatchMultiDropCentrifugeModel(const Contents& slurrySource, const Contents& vessel)
    : slurrySource_(slurrySource), vessel_(vessel), initial_(std::make_unique<Contents>(vessel)) {
  for (int i = 0; i < kOutletCount; ++i) {
    categoryIDs_.add(0);
    labels_.add(std::string());
    companyCodes_.add(std::string());
  }
}

BatchMultiDropCentrifugeModel::~BatchMultiDropCentrifugeModel() = default;

void BatchMultiDropCentrifugeModel::setNumberOfDrops(double drops) {
  if (takenAbove0(drops)) numberOfDrops_ = drops;
}

void BatchMultiDropCentrifugeModel::setCakeCapacityPerDrop(double kg) {
  if (takenAbove0(kg)) cakeCapacityPerDrop_ = kg;
}

void BatchMultiDropCentrifugeModel::setSlurryCharge(const ChargeSpec& charge) { slurry_.charge = charge; }
void BatchMultiDropCentrifugeModel::setFirstWashCharge(const ChargeSpec&) {}
void BatchMultiDropCentrifugeModel::setSecondWashCharge(const ChargeSpec&) {}
void BatchMultiDropCentrifugeModel::setThirdWashCharge(const ChargeSpec&) {}
void BatchMultiDropCentrifugeModel::setPostDischargeWashCharge(const ChargeSpec&) {}
void BatchMultiDropCentrifugeModel::setSlurryLiquorDestination(const Contents&) {}
void BatchMultiDropCentrifugeModel::setFirstWashLiquorDestination(const Contents&) {}
void BatchMultiDropCentrifugeModel::setSecondWashLiquorDestination(const Contents&) {}
void BatchMultiDropCentrifugeModel::setThirdWashLiquorDestination(const Contents&) {}
void BatchMultiDropCentrifugeModel::setDischargeDestination(const Contents&) {}
void BatchMultiDropCentrifugeModel::setPostDischargeWashDestination(const Contents&) {}
void BatchMultiDropCentrifugeModel::setSlurryMoisture(double) {}
void BatchMultiDropCentrifugeModel::setFirstWashMoisture(double) {}
void BatchMultiDropCentrifugeModel::setSecondWashMoisture(double) {}
void BatchMultiDropCentrifugeModel::setThirdWashMoisture(double) {}
void BatchMultiDropCentrifugeModel::setSlurrySolidsRetention(double) {}
void BatchMultiDropCentrifugeModel::setFirstWashSolidsRetention(double) {}
void BatchMultiDropCentrifugeModel::setSecondWashSolidsRetention(double) {}
void BatchMultiDropCentrifugeModel::setThirdWashSolidsRetention(double) {}
void BatchMultiDropCentrifugeModel::setSlurryAfterChargeTime(double) {}
void BatchMultiDropCentrifugeModel::setFirstWashAfterChargeTime(double) {}
void BatchMultiDropCentrifugeModel::setSecondWashAfterChargeTime(double) {}
void BatchMultiDropCentrifugeModel::setThirdWashAfterChargeTime(double) {}
void BatchMultiDropCentrifugeModel::setSlurryComponentSplit(const Array<PureComponent>&, const Array<std::string>&,
                                                            const Array<double>&, const std::string&) {}
void BatchMultiDropCentrifugeModel::setFirstWashComponentSplit(const Array<PureComponent>&,
                                                               const Array<std::string>&, const Array<double>&,
                                                               const std::string&) {}
void BatchMultiDropCentrifugeModel::setSecondWashComponentSplit(const Array<PureComponent>&,
                                                                const Array<std::string>&, const Array<double>&,
                                                                const std::string&) {}
void BatchMultiDropCentrifugeModel::setThirdWashComponentSplit(const Array<PureComponent>&,
                                                               const Array<std::string>&, const Array<double>&,
                                                               const std::string&) {}
void BatchMultiDropCentrifugeModel::setSlurryCellSplit(const Array<std::string>&, const Array<double>&,
                                                       const std::string&) {}
void BatchMultiDropCentrifugeModel::setFirstWashCellSplit(const Array<std::string>&, const Array<double>&,
                                                          const std::string&) {}
void BatchMultiDropCentrifugeModel::setSecondWashCellSplit(const Array<std::string>&, const Array<double>&,
                                                           const std::string&) {}
void BatchMultiDropCentrifugeModel::setThirdWashCellSplit(const Array<std::string>&, const Array<double>&,
                                                          const std::string&) {}
void BatchMultiDropCentrifugeModel::setDischargeFlowRate(double) {}
void BatchMultiDropCentrifugeModel::setDischargeTime(double) {}
void BatchMultiDropCentrifugeModel::setPostDischargeHoldTime(double) {}
void BatchMultiDropCentrifugeModel::setStreamFields(const Array<long>&, const Array<std::string>&,
                                                    const Array<std::string>&) {}

int BatchMultiDropCentrifugeModel::run() {
  calculate();
  return 0;
}

void BatchMultiDropCentrifugeModel::calculate() {}

Array<Stream> BatchMultiDropCentrifugeModel::chargeSlurry(const Contents&, double, int) { return {}; }
Array<Stream> BatchMultiDropCentrifugeModel::washCake(int, int) { return {}; }
Stream BatchMultiDropCentrifugeModel::dischargeCake(int) { return Stream(); }
Array<Stream> BatchMultiDropCentrifugeModel::runPostDischargeWash(int) { return {}; }
void BatchMultiDropCentrifugeModel::splitCells(const Contents&, const CellSplit&, double, Contents&,
                                               Contents&) const {}

void BatchMultiDropCentrifugeModel::prepareSlurry(Contents&) {}
void BatchMultiDropCentrifugeModel::shareUnitContents() {}
void BatchMultiDropCentrifugeModel::countDrops(const Contents&) {}
void BatchMultiDropCentrifugeModel::runDrop(const Contents&, double, int) {}
void BatchMultiDropCentrifugeModel::finishStates() {}
void BatchMultiDropCentrifugeModel::addPassThroughStates() {}

double getChargeVolume(EquipmentUnit*, const ChargeSpec*) { return 0.0; }

}  // namespace bw
