#pragma once
// The kinetic reactor's results read back from a finished dynamic run, by the variable names
// of the flowsheet the engine wrote: the run's duration, the reactor's final temperature,
// pressure and phase amounts, what each feed really charged, the heating, cooling and
// condenser media, the vent and distillate streams with the units receiving them, and the
// time profiles. Values arrive in "C", "bar", "GJ", "GJ/hr", kmol and kg and are held in
// K, Pa, J, W, kmol and kg.
//
// A medium's return temperature comes from its duty Q (J) over its amount n (kmol, its
// mass over its molecular weight) and its molar heat capacity cp (J/(kmol K)):
//   Tr = Ts - (Q / n) / cp,
// and equals the supply temperature Ts for a condensing heating medium (service type 2) or
// when n or cp is not above 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"

namespace bw {

class CZendrixApp;
class IEquipmentUnit;

// The time profiles of a dynamic run, one value per profile time each: s, K, kg, W, and
// the overall mole fractions of every component, component after component.
struct DravenorProfiles {
  Array<double> time;
  Array<double> temperature;
  Array<double> mass;
  Array<double> composition;
  Array<double> heatingDuty;
  Array<double> coolingDuty;
  Array<double> condenserDuty;
};

// A stream leaving the reactor through the vent or a distillate line, and the contents of
// the unit that receives it (its unit null when nothing holds it).
struct DravenorOutlet {
  std::unique_ptr<Stream> stream;
  Contents receiver;
  int streamCategoryId = 0;
  std::string userLabel;
  std::string companyCode;
};

// What the read-back works on and leaves.
struct DravenorRunResults {
  // 1 liquid only, 2 vapour-liquid, 3 vapour-liquid-liquid.
  int phaseMode = 1;
  // The components of the dynamic model, in the order of its per-component names.
  Array<PureComponent> components;
  // Null when absent; the condenser's utility counts only with a condenser unit.
  const Utility* heatingUtility = nullptr;
  const Utility* coolingUtility = nullptr;
  const Utility* condenserUtility = nullptr;
  IEquipmentUnit* condenserUnit = nullptr;
  // The reactor's contents at the start of the reaction (their time t0); left as its
  // contents at the end.
  Contents vessel;
  // The feed step's (before, after) states of other units and its streams; the feeds into
  // the reactor are the streams at `feedStreams`, in the flowsheet's charge order.
  Array<Contents> feedStates;
  Array<Stream> feedStreamList;
  Array<int> feedStreams;
  // Vent, distillate, second distillate.
  DravenorOutlet outlets[3];

  // Left by the read-back: the duration (s), the utilities served and the profiles.
  double duration = 0.0;
  Array<Utility> utilities;
  DravenorProfiles profiles;
};

// Reads the results of the driver's finished run into `run`.
void readDravenorResults(CZendrixApp& driver, DravenorRunResults& run);

// "stem(\"name\")": a per-component variable name.
std::string componentVariable(const std::string& stem, const std::string& componentName);

}  // namespace bw
