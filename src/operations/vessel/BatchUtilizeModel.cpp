#include "operations/vessel/BatchUtilizeModel.h"

namespace bw {

namespace {

constexpr long kMessageNoUnits = 10000564;

}  // namespace

int BatchUtilizeModel::runCalculation() {
  if (contentsList_.isEmpty()) addMessage(kMessageNoUnits);
  for (int i = 0; i < contentsList_.getCount(); ++i) {
    Contents state = contentsList_[i];
    contentsStates_.add(state);
    // A unit without a time of its own is booked for none.
    const double time = i < times_.getCount() ? times_[i] : 0.0;
    if (time > 0.0 && time != 1e35) {
      state.addTime(time);
      if (time > duration_) duration_ = time;
    }
    contentsStates_.add(state);
  }
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
