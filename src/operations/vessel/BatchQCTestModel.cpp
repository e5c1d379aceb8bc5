/*
 * Holds the vessel for the test time and takes the part not retained out of its non-vapour
 * contents as a loss stream. The setters drop unusable values, leaving the 1e35 marker for the run
 * to replace.
 */
#include "operations/vessel/BatchQCTestModel.h"

#include "foundation/MaterialHelpers.h"

namespace bw {

namespace {

constexpr long kDefaultTestTime = 54;
constexpr long kMessageDefaultTestTime = 10000121;
constexpr long kMessageNoTestTime = 10000505;

}  // namespace

void BatchQCTestModel::setTestTime(double time) {
  if (time > 0.0 && time != 1e35) duration_ = time;
}

void BatchQCTestModel::setPercentRetained(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}

int BatchQCTestModel::runCalculation() {
  // Recorded before the sample is taken, because vesselContents_ itself is reduced below.
  contentsStates_.add(vesselContents_);
  const double t0 = vesselContents_.getTime();
  IEquipmentUnit* unit = vesselContents_.getEquipmentUnit();
  // The flag wins over a test time that was given.
  if (noTime_) {
    duration_ = 0.0;
    addMessage(kMessageNoTestTime, unit ? unit->getTag() : std::string());
  } else if (duration_ == 1e35) {
    duration_ = getDefault(kDefaultTestTime);
    addResult("QC Test Time", "Default", "Time", duration_, 0.0, 0.0);
    addMessage(kMessageDefaultTestTime);
  }
  if (percentRetained_ == 1e35) percentRetained_ = 100.0;

  Contents sample = removeVaporPhase(vesselContents_);
  // With 10 kmol of condensed contents and 95 percent retained, the sample is 0.5 kmol; over 1800
  // s it leaves at about 0.00028 kmol/s.
  sample.setMoles(sample.getMoles() * (100.0 - percentRetained_) / 100.0);
  // Over no time a stream carries nothing: the sample stays.
  if (!(duration_ > 0.0)) sample.setMoles(0.0);
  if (sample.getMoles() > 0.0) {
    vesselContents_ -= sample;
    Stream loss = createStreamWithoutVapor(sample);
    loss.setFromUnits(EquipmentUnitList(unit));
    loss.setMoleFlowRate(sample.getMoles() / duration_);
    loss.setStartTime(t0);
    loss.setEndTime(t0 + duration_);
    loss.setDescription(std::string("Product loss stream") + (unit ? " from " + unit->getTag() : std::string()) + ".");
    streams_.add(loss);
  }
  vesselContents_.setTime(t0 + duration_);
  contentsStates_.add(vesselContents_);
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
