#include "submodels/heat/UtilitySelection.h"

#include <array>
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/EngineeringHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/SubModelUtility.h"

namespace bw {

namespace {

// The message numbers of an entry point, by meaning; -1 adds nothing.
struct SelectionMessages {
  long cannotServe;       // the specified utility cannot serve
  long flowFromDuty;      // the flow rate was derived from the duty
  long noneServes;        // no utility can serve the duty
  long heatingChosen;     // a heating utility was chosen for a positive duty
  long leavesAtSupply;    // a condensing utility without flow leaves at its supply temperature
  long chosenBySearch;    // the utility chosen by the search, with its name
};

constexpr SelectionMessages kUsageMessages{10000080, 10000083, 10000081, -1, 10000092, 10000394};
constexpr SelectionMessages kDistillationMessages{10000025, 10000026, 10000028, 10000027, 10000092, 10000245};

// The caller's two message lists, filled in step.
class Selection {
 public:
  Selection(Array<std::string>& messages, Array<long>& messageIds) : messages_(messages), messageIds_(messageIds) {}

  void add(long id, const std::string& argument = {}) {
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

// Only a finite, non-zero divisor sizes a flow.
bool sizes(double divisor) { return divisor != 0.0 && std::isfinite(divisor); }

// The chosen utility with the use recorded on it.
Utility recordUse(const Utility& accepted, EquipmentUnit* unit, double duty, double startTime, double duration) {
  Utility chosen(accepted);
  chosen.setHeatDuty(duty);
  chosen.setStartTime(startTime);
  chosen.setEndTime(startTime + duration);
  chosen.setEquipmentUnit(unit);
  return chosen;
}

// A condensing medium: F = |duty / dHv / duration|. False (flow 0) where a divisor is 0.
bool sizeCondensingFlow(Utility& utility, double duty, double duration) {
  const double divisor = utility.getLatentHeat() * duration;
  utility.setMolarFlowRate(sizes(divisor) ? std::fabs(duty / divisor) : 0.0);
  return sizes(divisor);
}

// A sensible medium with a fixed return temperature: F = |duty / (cp dT duration)|.
bool sizeSensibleFlow(Utility& utility, double duty, double duration) {
  const double ts = utility.getSupplyTemperature(), tr = utility.getReturnTemperature();
  const Stream supply(*utility.getSupplyStream());
  const double divisor = getAveragedProperty(supply, "HeatCapacity", tr, ts) * (tr - ts) * duration;
  utility.setMolarFlowRate(sizes(divisor) ? std::fabs(duty / divisor) : 0.0);
  return sizes(divisor);
}

void takeChoice(std::unique_ptr<Utility>& selected, Utility chosen) {
  if (selected)
    *selected = chosen;
  else
    selected = std::make_unique<Utility>(std::move(chosen));
}

// Tries the utility the operation names; true when it serves (it is then in `selected`).
bool trySpecified(const SelectionMessages& ids, SubModelUtility& sub, Selection& selection, Utility& specified,
                  std::unique_ptr<Utility>& selected, EquipmentUnit* unit, double duty, double startTime,
                  double duration, int& code) {
  if (specified.getOptionCode() == 1 && specified.getServiceType() == 2 &&
      specified.getSupplyTemperature() != specified.getReturnTemperature()) {
    specified.setReturnTemperature(specified.getSupplyTemperature());
    selection.add(ids.leavesAtSupply);
  }
  code = sub.tryUtility(specified);
  if (code > 0) {
    selection.add(ids.cannotServe);
    sub.reportFailure(code, specified.getName());
    selection.appendFrom(sub);
    return false;
  }
  if (sub.getUtilities()->isEmpty()) return false;
  selection.appendFrom(sub);
  Utility chosen = recordUse((*sub.getUtilities())[0], unit, duty, startTime, duration);
  bool flowFromDuty = false;
  if (chosen.getServiceType() == 2)
    flowFromDuty = sizeCondensingFlow(chosen, duty, duration);
  else if (chosen.getOptionCode() == 1)
    flowFromDuty = sizeSensibleFlow(chosen, duty, duration);
  if (flowFromDuty) selection.add(ids.flowFromDuty);
  takeChoice(selected, std::move(chosen));
  return true;
}

// Searches the available utilities (unless the trial before ended with 0 and nothing
// accepted) and takes the first that serves.
void searchAvailable(const SelectionMessages& ids, SubModelUtility& sub, Selection& selection,
                     std::unique_ptr<Utility>& selected, EquipmentUnit* unit, double duty, double startTime,
                     double duration, int code) {
  sub.clearMessages();
  if (code != 0) code = sub.run();
  selection.appendFrom(sub);
  if (code != 0) {
    selection.add(ids.noneServes);
    return;
  }
  // An empty list of available utilities accepts nothing and says nothing.
  if (sub.getUtilities()->isEmpty()) return;
  Utility chosen = recordUse((*sub.getUtilities())[0], unit, duty, startTime, duration);
  if (chosen.getServiceType() == 2) {
    if (sizeCondensingFlow(chosen, duty, duration)) selection.add(ids.flowFromDuty);
    chosen.setReturnTemperature(chosen.getSupplyTemperature());
  }
  selection.add(ids.chosenBySearch, chosen.getName());
  if (duty > 0.0 && (chosen.getServiceType() == 0 || chosen.getServiceType() == 2)) selection.add(ids.heatingChosen);
  takeChoice(selected, std::move(chosen));
}

void selectUtility(const SelectionMessages& ids, EquipmentUnit* unit, const Contents* contents, Utility* specified,
                   std::unique_ptr<Utility>& selected, double duty, double targetTemperature, double startTime,
                   double duration, int calculationCase, Array<std::string>& messages, Array<long>& messageIds,
                   double liquidServiceU, double condensingServiceU, double area) {
  Selection selection(messages, messageIds);
  SubModelUtility sub;
  sub.setContents(contents ? *contents : Contents());
  sub.setHeatDuty(duty);
  sub.setTargetTemperature(targetTemperature);
  sub.setStartTime(startTime);
  sub.setDuration(duration);
  sub.setEquipmentUnit(unit);
  sub.setCalculationCase(calculationCase);
  sub.setLiquidServiceU(liquidServiceU);
  sub.setCondensingServiceU(condensingServiceU);
  sub.setArea(area);

  int code = -1;
  const bool isReal = specified && specified->getMaterialId() != 0;
  if (!isReal || !trySpecified(ids, sub, selection, *specified, selected, unit, duty, startTime, duration, code))
    searchAvailable(ids, sub, selection, selected, unit, duty, startTime, duration, code);
  // A placeholder never outlives the call.
  if (selected && selected->getMaterialId() == 0) selected.reset();
}

}  // namespace

void calculateUtilityUsage(EquipmentUnit* unit, const Contents* contents, Utility* specified,
                           std::unique_ptr<Utility>& selected, double duty, double targetTemperature, double startTime,
                           double duration, int calculationCase, Array<std::string>& messages,
                           Array<long>& messageIds, double liquidServiceU, double condensingServiceU, double area) {
  selectUtility(kUsageMessages, unit, contents, specified, selected, duty, targetTemperature, startTime, duration,
                calculationCase, messages, messageIds, liquidServiceU, condensingServiceU, area);
}

void calculateDistillationUtilityUsage(EquipmentUnit* unit, const Contents* contents, Utility* specified,
                                       std::unique_ptr<Utility>& selected, double duty, double targetTemperature,
                                       double startTime, double duration, int calculationCase,
                                       Array<std::string>& messages, Array<long>& messageIds, double liquidServiceU,
                                       double condensingServiceU, double area) {
  selectUtility(kDistillationMessages, unit, contents, specified, selected, duty, targetTemperature, startTime,
                duration, calculationCase, messages, messageIds, liquidServiceU, condensingServiceU, area);
}

}  // namespace bw
