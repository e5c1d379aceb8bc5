#include "recipe/ContinuousReceivers.h"

#include <map>
#include <set>
#include <string>

#include "equipment/ContEquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnprocessedReceiver = 10001040;

struct Receiver {
  ContEquipmentUnit* unit = nullptr;
  std::vector<const Stream*> received;  // streams that no operation took
  Step* firstSender = nullptr;          // the step counted
  bool givesOn = false;                 // a stream leaves it: material passes through
  bool runsContinuous = false;          // a continuous operation runs on it
};

ContEquipmentUnit* continuousUnit(IEquipmentUnit* unit) {
  auto* continuous = dynamic_cast<ContEquipmentUnit*>(unit);
  return continuous && continuous->getUnitType() == "Continuous" ? continuous : nullptr;
}

void report(const Receiver& receiver) {
  double mass = 0.0;
  std::set<std::string> senders;
  std::string names;
  for (const Stream* stream : receiver.received) {
    mass += streamMass(*stream);
    const IOperation* sender = stream->getOperation();
    if (sender && senders.insert(sender->getName()).second) names += (names.empty() ? "" : ", ") + sender->getName();
  }
  const std::string massUnit = getDisplayUnit("Mass");
  const std::string shown = formatGeneral(convertInternalToUserUnits(massUnit, mass, 1.0, 1.0));
  const std::string text = formatErrorMessage(kUnprocessedReceiver, receiver.unit->getTag(), shown, massUnit,
                                              names.empty() ? std::string("no operation") : names);
  showMessage(text);
  writeToRunFile(RunFile::SEQ, "\t\t" + text + "\r\n");
  if (receiver.firstSender) receiver.firstSender->incrementMessageCount(StepMessageCounter::Error);
}

}  // namespace

void checkContinuousReceivers(const std::vector<Step*>& steps) {
  // By unit id, so that the errors come in the same order on every run.
  std::map<long, Receiver> receivers;
  const auto receiverOf = [&receivers](ContEquipmentUnit* unit) -> Receiver& {
    Receiver& receiver = receivers[unit->getId()];
    receiver.unit = unit;
    return receiver;
  };
  for (Step* step : steps) {
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* stream = step->getStream(i);
      if (!stream || stream->getToUnit() == stream->getFromUnit()) continue;
      if (ContEquipmentUnit* from = continuousUnit(stream->getFromUnit())) receiverOf(from).givesOn = true;
      ContEquipmentUnit* to = continuousUnit(stream->getToUnit());
      // A stream an operation took, or kept in its unit when refused, is its account.
      if (!to || stream->getToOperation() || !(streamMass(*stream) > 0.0)) continue;
      Receiver& receiver = receiverOf(to);
      receiver.received.push_back(stream);
      if (!receiver.firstSender) receiver.firstSender = step;
    }
    for (int i = 0; i < step->getOperationCount(); ++i) {
      const Operation* operation = step->getOperation(i);
      if (!operation || !equalsIgnoreCase(operation->getOperationMode(), "CONTINUOUS")) continue;
      for (int u = 0; u < operation->getEquipmentUnitCount(); ++u)
        if (ContEquipmentUnit* unit = continuousUnit(operation->getEquipmentUnit(u)))
          receiverOf(unit).runsContinuous = true;
    }
  }
  for (const auto& [id, receiver] : receivers) {
    const bool loses = !receiver.received.empty() && !receiver.givesOn && !receiver.runsContinuous;
    receiver.unit->keepUnprocessed(loses ? receiver.received : std::vector<const Stream*>());
    if (loses) report(receiver);
  }
}

}  // namespace bw
