#include "recipe/ContinuousReceivers.h"

#include <map>
#include <set>
#include <string>

#include "equipment/ContEquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunMessages.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ConservationCheck.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kUnprocessedReceiver = 10001040;
constexpr long kFeedNotTaken = 10001290;

struct Received {
  const Stream* stream;
  Step* step;  // the step that sent it
};

struct Receiver {
  ContEquipmentUnit* unit = nullptr;
  std::vector<Received> received;         // streams that no operation took
  std::set<const IOperation*> passersOn;  // the operations whose streams leave the unit
  std::set<const IOperation*> runners;    // the operations that took a stream into it
};

ContEquipmentUnit* continuousUnit(IEquipmentUnit* unit) {
  auto* continuous = dynamic_cast<ContEquipmentUnit*>(unit);
  return continuous && continuous->getUnitType() == "Continuous" ? continuous : nullptr;
}

// The streams the unit loses. Without an operation running on it, a unit that passes
// anything on is a unit material flows through. With one, which takes in only the feed of
// its source, only a stream whose sender, itself not running on the unit, also takes
// material out of it went through it.
std::vector<Received> lostStreams(const Receiver& receiver) {
  if (receiver.runners.empty()) return receiver.passersOn.empty() ? receiver.received : std::vector<Received>();
  std::vector<Received> lost;
  for (const Received& received : receiver.received) {
    const IOperation* sender = received.stream->getOperation();
    if (receiver.runners.count(sender) || !receiver.passersOn.count(sender)) lost.push_back(received);
  }
  return lost;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void report(const Receiver& receiver, const std::vector<Received>& lost) {
  double mass = 0.0;
  std::set<std::string> named;
  std::vector<std::string> senders;
  for (const Received& received : lost) {
    mass += streamMass(*received.stream);
    const IOperation* sender = received.stream->getOperation();
    if (sender && named.insert(sender->getName()).second) senders.push_back(sender->getName());
  }
  const std::string massUnit = getDisplayUnit("Mass");
  const std::string shown = formatGeneral(convertInternalToUserUnits(massUnit, mass, 1.0, 1.0));
  const std::string text = formatErrorMessage(receiver.runners.empty() ? kUnprocessedReceiver : kFeedNotTaken,
                                              receiver.unit->getTag(), shown, massUnit,
                                              senders.empty() ? std::string("no operation") : joined(senders));
  tellRunMessage(lost.front().step, StepMessageCounter::Error, text, "\t\t");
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
      if (ContEquipmentUnit* from = continuousUnit(stream->getFromUnit()))
        receiverOf(from).passersOn.insert(stream->getOperation());
      ContEquipmentUnit* to = continuousUnit(stream->getToUnit());
      if (!to) continue;
      // A stream an operation took, or kept in its unit when refused, is its account.
      if (const IOperation* taker = stream->getToOperation())
        receiverOf(to).runners.insert(taker);
      else if (streamMass(*stream) > 0.0)
        receiverOf(to).received.push_back({stream, step});
    }
  }
  for (const auto& [id, receiver] : receivers) {
    const std::vector<Received> lost = lostStreams(receiver);
    std::vector<const Stream*> kept;
    for (const Received& received : lost) kept.push_back(received.stream);
    receiver.unit->keepUnprocessed(kept);
    if (!lost.empty()) report(receiver, lost);
  }
}

}  // namespace bw
