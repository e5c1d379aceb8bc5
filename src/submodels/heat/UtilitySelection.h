#pragma once
// Choosing and sizing the utility that serves a heat duty. The utility the operation
// names (when there is one) is tried first; when there is none, or it cannot serve, the
// available utilities are searched (SubModelUtility). The chosen one comes back as a copy
// holding the duty (J), start and end time (s), the equipment unit and its molar flow
// (kmol/s), F = |duty / (dHv * duration)| for a condensing medium, and for a sensible one
// whose option code is 1, F = |duty / (cp (T_return - T_supply) duration)|, cp its molar
// heat capacity averaged between the two temperatures. Where a divisor is 0 the flow is 0
// and no flow message is added.
//
// Every message of the choice is appended to the caller's lists, text and number at the
// same position.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"

namespace bw {

class Contents;
class EquipmentUnit;

// specified: the utility the operation names, or null; it may get its return temperature
//   set (a condensing medium with option code 1 leaves at its supply temperature). Not owned.
// selected: receives the choice. Null on entry: a new utility, or still null when none
//   serves. A utility the caller passes is overwritten by the choice; when none serves it is
//   kept if it is a real utility (material id not 0), else released.
// The three trailing values (W/(m2 K), W/(m2 K), m2) go to the sub-model; 1e35 and values
// not above 0 leave its defaults.
void calculateUtilityUsage(EquipmentUnit* unit, const Contents* contents, Utility* specified,
                           std::unique_ptr<Utility>& selected, double duty, double targetTemperature, double startTime,
                           double duration, int calculationCase, Array<std::string>& messages,
                           Array<long>& messageIds, double liquidServiceU, double condensingServiceU, double area);

// The same for the condenser of a distillation, with its own message numbers and a note
// when a heating utility is chosen for a positive duty.
void calculateDistillationUtilityUsage(EquipmentUnit* unit, const Contents* contents, Utility* specified,
                                       std::unique_ptr<Utility>& selected, double duty, double targetTemperature,
                                       double startTime, double duration, int calculationCase,
                                       Array<std::string>& messages, Array<long>& messageIds, double liquidServiceU,
                                       double condensingServiceU, double area);

}  // namespace bw
