/*
 * Picks a utility for a heat duty, records its use and reports the outcome in the caller's message
 * lists. selectUtility loads one SubModelUtility from the request, and that object carries the
 * state shared by both attempts: accepted utilities, messages and settings. When a real utility is
 * named, trySpecified runs first. If it returns false, searchAvailable follows and reads the
 * trial's code to decide whether a search is run at all. Either way the first accepted utility is
 * copied, given the duty and times, sized where its kind calls for it, and moved into `selected`.
 */
#include "submodels/heat/UtilitySelection.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/SubModelUtility.h"

namespace bw {

namespace {

// The caller's two message lists, filled in step.
class Selection {
 public:
  // Holds references, so both lists must outlive this object, and messages already in them stay in
  // front of the new ones.
  Selection(Array<std::string>& messages, Array<long>& messageIds) : messages_(messages), messageIds_(messageIds) {}

  void add(long id, const std::string& argument = {}) {
    // Returning before either list is touched keeps text and number aligned when a caller's
    // message set leaves a message out.
    if (id == -1) return;
    messages_.add(formatErrorMessage(id, argument));
    messageIds_.add(id);
  }

  void appendFrom(const SubModelUtility& sub) {
    messages_.append(*sub.getMessages());
    messageIds_.append(*sub.getMessageCodes());
  }

 private:
  Array<std::string>& messages_;
  Array<long>& messageIds_;
};

// The chosen utility with the use recorded on it. Over no time the use ends where it
// starts, never at an end time the utility carried from before.
Utility recordUse(const Utility& accepted, const UtilityRequest& request) {
  Utility chosen(accepted);
  chosen.setHeatDuty(request.duty);
  chosen.setStartTime(request.startTime);
  // A negative or NaN duration fails this test too and is treated as no time.
  if (request.duration > 0.0) {
    chosen.setEndTime(request.startTime + request.duration);
  } else {
    chosen.getSupplyStream()->setEndTime(chosen.getStartTime());
    chosen.getReturnStream()->setEndTime(chosen.getStartTime());
  }
  chosen.setEquipmentUnit(request.unit);
  return chosen;
}

// Sizing keeps the utility's own flow: there is no duration to size over and the owner
// works the time out from the flow.
bool keepsFlow(const UtilityRequest& request) { return request.keepFlowWithoutDuration && !(request.duration > 0.0); }

// A condensing medium: F = |duty / dHv / duration|. False (flow 0) where a divisor is 0.
bool sizeCondensingFlow(Utility& utility, const UtilityRequest& request) {
  // False here means that the flow was left untouched, so the caller also adds no message about a
  // derived flow.
  if (keepsFlow(request)) return false;
  const double divisor = utility.getLatentHeat() * request.duration;
  // Cooling duties are negative, hence the absolute value. A duty of 3.6e8 J at 4e7 J/kmol over
  // 3600 s gives 3.6e8 / 1.44e11 = 0.0025 kmol/s.
  utility.setMolarFlowRate(divides(divisor) ? std::fabs(request.duty / divisor) : 0.0);
  return divides(divisor);
}

// A sensible medium with a fixed return temperature: F = |duty / (cp dT duration)|.
bool sizeSensibleFlow(Utility& utility, const UtilityRequest& request) {
  if (keepsFlow(request)) return false;
  const double ts = utility.getSupplyTemperature(), tr = utility.getReturnTemperature();
  const Stream supply(*utility.getSupplyStream());
  // With cp 75000 J/(kmol K), supply 300 K, return 310 K and 3600 s the divisor is 2.7e9, so a
  // duty of 5.4e7 J needs 0.02 kmol/s. Equal temperatures make the divisor 0, which ends in flow 0
  // and a false result.
  const double divisor = getAveragedProperty(supply, "HeatCapacity", tr, ts) * (tr - ts) * request.duration;
  utility.setMolarFlowRate(divides(divisor) ? std::fabs(request.duty / divisor) : 0.0);
  return divides(divisor);
}

void takeChoice(std::unique_ptr<Utility>& selected, Utility chosen) {
  // An object the caller already holds is assigned in place, so pointers to it stay valid; a new
  // one is allocated only when there is none.
  if (selected)
    *selected = chosen;
  else
    selected = std::make_unique<Utility>(std::move(chosen));
}

// Tries the utility the operation names; true when it serves (it is then in `selected`).
bool trySpecified(const UtilityMessageIds& ids, const UtilityRequest& request, SubModelUtility& sub,
                  Selection& selection, Utility& specified, std::unique_ptr<Utility>& selected, int& code) {
  // This changes the caller's own utility before the trial, and the change remains even if the
  // trial then fails.
  if (specified.getOptionCode() == 1 && specified.getServiceType() == 2 &&
      specified.getSupplyTemperature() != specified.getReturnTemperature()) {
    specified.setReturnTemperature(specified.getSupplyTemperature());
    selection.add(ids.leavesAtSupply);
  }
  code = sub.tryUtility(specified);
  if (code > 0) {
    // The caller's own message goes in ahead of the sub-model's details, which are appended after
    // reportFailure.
    selection.add(ids.cannotServe, specified.getName());
    sub.reportFailure(code, specified.getName());
    selection.appendFrom(sub);
    return false;
  }
  // Nothing was accepted although no positive code came back; the code is handed on as it is, and
  // a 0 keeps searchAvailable from running the search.
  if (sub.getUtilities()->isEmpty()) return false;
  selection.appendFrom(sub);
  Utility chosen = recordUse((*sub.getUtilities())[0], request);
  bool flowFromDuty = false;
  // Service type 2 is tested before the option code, so a condensing utility with option code 1 is
  // sized by latent heat. A utility matching neither branch keeps the flow it was accepted with.
  if (chosen.getServiceType() == 2)
    flowFromDuty = sizeCondensingFlow(chosen, request);
  else if (chosen.getOptionCode() == 1)
    flowFromDuty = sizeSensibleFlow(chosen, request);
  if (flowFromDuty) selection.add(ids.flowFromDuty);
  takeChoice(selected, std::move(chosen));
  return true;
}

// Searches the available utilities (unless the trial before ended with 0 and nothing
// accepted) and takes the first that serves; the search's code.
int searchAvailable(const UtilityMessageIds& ids, const UtilityRequest& request, SubModelUtility& sub,
                    Selection& selection, std::unique_ptr<Utility>& selected, int code) {
  // After a failed trial its messages are already in the caller's lists; without this clearing,
  // the append below would add them a second time.
  sub.clearMessages();
  // The code is -1 when no real utility was tried and positive after a failed trial; both start
  // the search.
  if (code != 0) code = sub.run();
  selection.appendFrom(sub);
  if (code != 0) {
    selection.add(ids.noneServes);
    return code;
  }
  // An empty list of available utilities accepts nothing; a duty it leaves unserved is said.
  if (sub.getUtilities()->isEmpty()) {
    if (request.duty != 0.0) selection.add(ids.noneServes);
    return 0;
  }
  Utility chosen = recordUse((*sub.getUtilities())[0], request);
  if (chosen.getServiceType() == 2) {
    // Only condensing utilities are sized after a search; the others keep the flow they came with.
    if (sizeCondensingFlow(chosen, request)) selection.add(ids.flowFromDuty);
    chosen.setReturnTemperature(chosen.getSupplyTemperature());
  }
  selection.add(ids.chosenBySearch, chosen.getName());
  // Service types 0 and 2 count as heating and 1 as cooling. A message set holding -1 for either
  // note silences it in add().
  if (request.duty > 0.0 && (chosen.getServiceType() == 0 || chosen.getServiceType() == 2))
    selection.add(ids.heatingChosen);
  if (request.duty < 0.0 && chosen.getServiceType() == 1) selection.add(ids.coolingChosen);
  takeChoice(selected, std::move(chosen));
  return 0;
}

}  // namespace

UtilityRequest makeUtilityRequest(EquipmentUnit* unit, const Contents* contents, double duty,
                                  double targetTemperature, double startTime, double duration, int calculationCase,
                                  double liquidServiceU, double condensingServiceU, double area) {
  // The stream and the three flags (keepFlowWithoutDuration, forced, directionByDuty) keep their
  // defaults; a caller that needs them sets them on the returned request.
  UtilityRequest request;
  request.unit = unit;
  request.contents = contents;
  request.duty = duty;
  request.targetTemperature = targetTemperature;
  request.startTime = startTime;
  request.duration = duration;
  request.calculationCase = calculationCase;
  request.liquidServiceU = liquidServiceU;
  request.condensingServiceU = condensingServiceU;
  request.area = area;
  return request;
}

int selectUtility(const UtilityMessageIds& ids, const UtilityRequest& request, Utility* specified,
                  std::unique_ptr<Utility>& selected, Array<std::string>& messages, Array<long>& messageIds) {
  Selection selection(messages, messageIds);
  SubModelUtility sub;
  // Null contents are replaced by an empty Contents, so a request that describes only a stream is
  // valid.
  sub.setContents(request.contents ? *request.contents : Contents());
  if (request.stream) sub.setStream(*request.stream);
  sub.setHeatDuty(request.duty);
  sub.setTargetTemperature(request.targetTemperature);
  sub.setStartTime(request.startTime);
  sub.setDuration(request.duration);
  sub.setEquipmentUnit(request.unit);
  sub.setCalculationCase(request.calculationCase);
  sub.setLiquidServiceU(request.liquidServiceU);
  sub.setCondensingServiceU(request.condensingServiceU);
  sub.setArea(request.area);
  sub.setForced(request.forced);
  sub.setDirectionByDuty(request.directionByDuty);

  // Starting at -1, not 0, makes searchAvailable run the search when the trial is skipped.
  int code = -1;
  // Material id 0 marks a placeholder, which is handled as if no utility had been named.
  const bool isReal = specified && specified->getMaterialId() != 0;
  if (isReal && trySpecified(ids, request, sub, selection, *specified, selected, code))
    code = 0;
  else
    code = searchAvailable(ids, request, sub, selection, selected, code);
  // A placeholder never outlives the call.
  if (selected && selected->getMaterialId() == 0) selected.reset();
  return code;
}

void calculateUtilityUsage(EquipmentUnit* unit, const Contents* contents, Utility* specified,
                           std::unique_ptr<Utility>& selected, double duty, double targetTemperature, double startTime,
                           double duration, int calculationCase, Array<std::string>& messages,
                           Array<long>& messageIds, double liquidServiceU, double condensingServiceU, double area) {
  // The result code is dropped here; callers learn the outcome from `selected` and the messages.
  selectUtility(kUtilityUsageMessages,
                makeUtilityRequest(unit, contents, duty, targetTemperature, startTime, duration, calculationCase,
                                   liquidServiceU, condensingServiceU, area),
                specified, selected, messages, messageIds);
}

void calculateDistillationUtilityUsage(EquipmentUnit* unit, const Contents* contents, Utility* specified,
                                       std::unique_ptr<Utility>& selected, double duty, double targetTemperature,
                                       double startTime, double duration, int calculationCase,
                                       Array<std::string>& messages, Array<long>& messageIds, double liquidServiceU,
                                       double condensingServiceU, double area) {
  selectUtility(kDistillationUtilityMessages,
                makeUtilityRequest(unit, contents, duty, targetTemperature, startTime, duration, calculationCase,
                                   liquidServiceU, condensingServiceU, area),
                specified, selected, messages, messageIds);
}

}  // namespace bw
