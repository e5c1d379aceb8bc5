#pragma once
// Choosing and sizing the utility that serves a heat duty. The utility the operation
// names (when there is one) is tried first; when there is none, or it cannot serve, the
// available utilities are searched (SubModelUtility). The chosen one comes back as a copy
// holding the duty (J), start and end time (s), the equipment unit and its molar flow
// (kmol/s), F = |duty / (dHv * duration)| for a condensing medium, and for a sensible one
// whose option code is 1, F = |duty / (cp (T_return - T_supply) duration)|, cp its molar
// heat capacity averaged between the two temperatures. Where a divisor is 0 the flow is 0
// and no flow message is added. Over no time the end time is the start time.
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
class Stream;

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

// The message numbers of one kind of caller, by meaning; -1 adds nothing.
struct UtilityMessageIds {
  long cannotServe;     // the specified utility cannot serve
  long flowFromDuty;    // the flow rate was derived from the duty
  long noneServes;      // no utility can serve the duty
  long heatingChosen;   // a heating utility was chosen for a positive duty
  long leavesAtSupply;  // a condensing utility without flow leaves at its supply temperature
  long chosenBySearch;  // the utility chosen by the search, with its name
  long coolingChosen = -1;  // a cooling utility was chosen for a negative duty
};

inline constexpr UtilityMessageIds kUtilityUsageMessages{10000080, 10000083, 10000081, -1, 10000092, 10000394};
inline constexpr UtilityMessageIds kDistillationUtilityMessages{10000025, 10000026, 10000028,
                                                                10000027, 10000092, 10000245};
inline constexpr UtilityMessageIds kCondenserUtilityMessages{10000025, 10000026, 10000028,
                                                             10000027, 10000092, 10000601};
// The reboiler of a distillation: heating is its business, so a cooling choice is noted.
inline constexpr UtilityMessageIds kReboilerUtilityMessages{10000020, 10000021, 10000023, -1,
                                                            10000092, 10000596, 10000022};

// One selection: the process side is the contents of a vessel, or (calculation cases 6
// and 35) the stream through an exchanger.
struct UtilityRequest {
  EquipmentUnit* unit = nullptr;
  const Contents* contents = nullptr;
  const Stream* stream = nullptr;
  double duty = 0.0;                 // J
  double targetTemperature = 1e35;   // K
  double startTime = 0.0;            // s
  double duration = 0.0;             // s
  int calculationCase = 20;
  double liquidServiceU = 1e35;      // W/(m2 K)
  double condensingServiceU = 1e35;  // W/(m2 K)
  double area = 1e35;                // m2
  // Over no duration the chosen utility keeps the flow it has (its owner works the time
  // out from it) instead of a flow of 0.
  bool keepFlowWithoutDuration = false;
  // Every utility tried is accepted even when a check fails, but never one whose supply
  // is on the wrong side of the process for the duty.
  bool forced = false;
  // A duty that is not 0 tells heating from cooling by its sign alone, whatever side of
  // the target the process temperature lies (a feed a hair past its boiling point).
  bool directionByDuty = false;
};

// A request with these values (the three trailing ones as for calculateUtilityUsage).
UtilityRequest makeUtilityRequest(EquipmentUnit* unit, const Contents* contents, double duty,
                                  double targetTemperature, double startTime, double duration, int calculationCase,
                                  double liquidServiceU, double condensingServiceU, double area);

// The selection of the entry points above with the caller's message numbers. 0 when a
// utility was chosen or there was none to search; otherwise the code of the search's last
// failure. A duty that is not 0 and that no utility serves, for either reason, adds the
// "none serves" message.
int selectUtility(const UtilityMessageIds& ids, const UtilityRequest& request, Utility* specified,
                  std::unique_ptr<Utility>& selected, Array<std::string>& messages, Array<long>& messageIds);

}  // namespace bw
