#pragma once
// Cleans one vessel V with one wash of cleaning agent (CleaningAgent.h gives its amount n and
// charge time D). Everything in V that is not vapour, what was left in it plus the agent,
// leaves as waste; V ends holding its vapour.
//   Batch cleaning: the wash comes in over [t0, t0 + D], V is held for the cleaning time tc,
//     and the waste drains over [t0 + tc + D, + W] with W = V_waste / Q_wash (Q_wash the
//     wash's volume flow, m3/s; default 45 without one). Duration tc + D + W.
//   Continuous cleaning (mode exactly "Continuous"): the wash flows through V at n / tc over
//     [t0, t0 + tc] and the waste leaves over the same span; without an agent water (11450)
//     flows at default 45. Duration tc.
// An empty mode takes V's unit type. The cleaning time defaults to operation default 44.

#include <string>

#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"

namespace bw {

class TransferSpec;

class BatchCleanModel : public BatchModel {
 public:
  // Cleaning time and duration: operation default 44.
  BatchCleanModel();

  void setChargeSpec(const ChargeSpec& agent) { agent_ = agent; }
  // Not owned; null: the waste goes to no unit.
  void setTransferSpec(TransferSpec* destination) { destination_ = destination; }
  // State 0 := the contents (appended when there is none yet).
  void setStartContents(const Contents& contents);
  // s; not positive or 1e35: default 44, its "Cleaning Time" row and 10000558.
  void setCleaningTime(double time);
  void setCleaningMode(const std::string& mode) { cleaningMode_ = mode; }

  int runCalculation() override;

  // s the agent took to come in (0 for continuous cleaning).
  double getChargeDuration() const { return chargeDuration_; }
  double getCleaningTime() const { return cleaningTime_; }
  const ChargeSpec& getChargeSpec() const { return agent_; }

 private:
  // wash and its kmol from the agent (step 3 of the cleaning); source is what the agent came from.
  double resolveAgent(Stream& wash, Contents& source);
  double reportDefaultFlow(const std::string& description);
  // The waste leaving over [start, start + span]; the model's duration := its end - t0;
  // answers the last leg (the one reaching the destination).
  Stream drainWaste(const Contents& waste, IEquipmentUnit* destUnit, double start, double span);
  // The states of the agent's source and the waste's destination: source before and after
  // the wash (at + sourceSpan), the destination at + destDelay and after the waste (+ wasteSpan).
  void recordEnds(const Contents& source, const Contents& dest, const Stream& wash, const Contents& received,
                  double sourceSpan, double destDelay, double wasteSpan);
  void recordPassThrough(double endTime);

  ChargeSpec agent_;
  double cleaningTime_;
  double chargeDuration_ = 0.0;
  std::string cleaningMode_;
  TransferSpec* destination_ = nullptr;  // not owned
};

}  // namespace bw
