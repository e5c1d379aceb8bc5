// The flowsheet's specifications: the reactor's initial state and hold-up, its geometry, the
// valid phases, the heating and cooling media, the charge streams, the condenser, the vent,
// the reflux splitters, the temperature controller, the vapour line, the cumulative-flow
// sensors and the variables to record.
//
// Reactor geometry from the capacity V (m3), the internal diameter D and the straight side
// L (m), a cylinder of V = pi D^2 L / 4 where one is missing:
//   D and L missing  D = L = (4 V / pi)^(1/3);  L missing  L = 4 V / (pi D^2);
//   D missing        D = (4 V / (pi L))^(1/2)
// A length that cannot be had (no capacity, a zero divisor) is written 0.
#include <cmath>
#include <string>

#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "external/dynamic/DravenorFlowsheetWriter.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Model.h"

namespace bw {

namespace {

constexpr double kGeometryPi = 3.14159265359;
// These three are identifiers of stored defaults, not values: each is handed to defaultValue or
// valueOrDefault, which supply the number when the area, vent temperature or vent pressure was not
// given.
constexpr long kCondenserAreaDefault = 113;
constexpr long kVentTemperatureDefault = 225;
constexpr long kVentPressureDefault = 235;

struct ReactorDimensions {
  double diameter = kNotGiven;
  double length = kNotGiven;
};

// False for the 1e35 marker as well as for infinities and NaN. Zero and negative numbers pass;
// reactorDimensions has its own tests for them.
bool isUsableLength(double value) { return value != kNotGiven && std::isfinite(value); }

// Works out whichever of diameter and straight side is missing from the capacity, taking the
// vessel as a plain cylinder; the bottom dish does not enter. Without a unit, or with a missing or
// negative capacity, the dimensions come back as read, still marked not given where they were.
// When both are given the capacity is not used, even if the three disagree.
ReactorDimensions reactorDimensions(const EquipmentUnit* unit) {
  ReactorDimensions d;
  if (!unit) return d;
  const double volume = unit->getCapacity();
  d.diameter = unit->getInternalDiameter();
  d.length = unit->getStraightSide();
  if (!isUsableLength(volume) || volume < 0.0) return d;
  const bool hasDiameter = isUsableLength(d.diameter);
  const bool hasLength = isUsableLength(d.length);
  if (!hasDiameter && !hasLength) {
    // With D = L the volume is pi D^3 / 4, hence the cube root: a capacity of 6.283 m3 gives 4 V /
    // pi = 8 and both lengths 2 m.
    d.diameter = d.length = std::pow(4.0 * volume / kGeometryPi, 0.3333333333333333);
  } else if (!hasDiameter) {
    // The test keeps a zero or negative length out of the divisor and the root; the diameter then
    // stays as read. V = 3.1416 m3 and L = 1 m give the root of 4, 2 m.
    if (d.length > 0.0) d.diameter = std::pow(4.0 * volume / (kGeometryPi * d.length), 0.5);
  } else if (!hasLength) {
    // V = 3.1416 m3 and D = 2 m give 4 / 4 = 1 m. A zero diameter leaves the length as read.
    if (d.diameter != 0.0) d.length = 4.0 * volume / kGeometryPi / (d.diameter * d.diameter);
  }
  return d;
}

// The match is on the whole dish name in any letter case. A name outside the two lists becomes
// "Flat", which is also what a vessel without an equipment unit gets.
std::string headType(const std::string& bottomDish) {
  for (const char* elliptical : {"2:1 Semi-Ellipsoidal", "GRC (AFNOR NF-E 81-102)"})
    if (equalsIgnoreCase(bottomDish, elliptical)) return "Elliptical";
  for (const char* hemispherical : {"Hemispherical", "60 degree Conical End"})
    if (equalsIgnoreCase(bottomDish, hemispherical)) return "Hemispherical";
  return "Flat";
}

// The molecular weight and molar heat capacity of a utility's supply, for conversions per kg.
double supplyMolecularWeight(const Utility& utility) {
  // Without a supply stream the answer is 0, not the not-given marker; the heat capacity below
  // follows the same rule.
  const Stream* supply = utility.getSupplyStream();
  return supply ? supply->getMolecularWeight() : 0.0;
}

double supplyHeatCapacity(const Utility& utility) {
  const Stream* supply = utility.getSupplyStream();
  return supply ? supply->getHeatCapacity() : 0.0;
}

}  // namespace

// The phase mode shapes this section: mode 1 writes a pressure and leaves the vapour out of the
// hold-ups, modes 2 and 3 count it in, and mode 3 also writes a composition for each phase
// variable and fixes two outlet flows at 0.
void DravenorFlowsheetWriter::writeInitialConditions() {
  put("");
  put("// Initial conditions");
  put("  R1.E.spec : Free;");
  if (phaseMode() == 1) put("  R1.P : " + inUnit("bar", vessel_.getPressure()) + ";");
  put("  R1.T.spec : Initial;");
  put("  R1.T : " + inUnit("C", initialTemperature_) + ";");
  // Solid and cell phases only raise a message: their moles are in none of the hold-ups below,
  // which add the two liquids and, outside mode 1, the vapour.
  if (vessel_.getPhaseMoles(SOLID) > 0.0) model_.addMessage(10000589);
  if (vessel_.getPhaseMoles(CELL1) > 0.0 || vessel_.getPhaseMoles(CELL2) > 0.0) model_.addMessage(10000590);
  // Has to come before the loops: it adds the components of the feeds and the contents to
  // inputs_.components, which the hold-ups here, the charge-stream fractions and the recorded
  // variables all walk through.
  completeComponentList();
  const bool withVapor = phaseMode() != 1;
  for (const PureComponent& component : inputs_.components) {
    double moles = vessel_.getComponentMolesInPhase(LIQUID1, component) +
                   vessel_.getComponentMolesInPhase(LIQUID2, component);
    if (withVapor) moles += vessel_.getComponentMolesInPhase(VAPOR, component);
    put("  R1.Mc(" + quotedName(component) + ")  : " + number(moles) + ";");
  }
  // Every component starts with an equal share, 0.25 each for four of them. The emptiness test
  // also guards the division by the count.
  if (phaseMode() == 3 && !inputs_.components.isEmpty()) {
    const std::string x = number(1.0 / inputs_.components.getCount());
    for (const PureComponent& component : inputs_.components) {
      const std::string name = quotedName(component);
      for (const char* variable : {"R1.x", "R1.x1", "R1.x2", "R1.y", "R1Condenser.x1", "R1Condenser.x2",
                                   "R1Condenser.y"})
        put(std::string("  ") + variable + "(" + name + ")  : " + x + ";");
    }
  }
  if (phaseMode() == 3) {
    for (const char* line : {"  R1.Fml_outr.spec : Fixed;", "  R1.Fml_outr : 0;", "  R1.Fv_outR.spec : Fixed;",
                             "  R1.Fv_outR : 0;"})
      put(line);
  }
}

// Appends the components that only the feeds or the contents bring. Each is taken once, where it
// is first met, so the order is reactions, feeds, liquids, vapour, and entries already in the list
// keep their place.
void DravenorFlowsheetWriter::completeComponentList() {
  Array<PureComponent>& list = inputs_.components;
  const auto take = [&list](const PureComponent& component) {
    if (!list.contains(component)) list.add(component);
  };
  for (const Stream* feed : inputs_.feedStreams)
    for (const PureComponent& component : feed->getPureComponentList()) take(component);
  for (PHASE phase : {LIQUID1, LIQUID2})
    for (const Composition& entry : vessel_.getCompositionListInPhase(phase)) take(entry.getComponent());
  if (phaseMode() != 1) {
    for (const Composition& entry : vessel_.getCompositionListInPhase(VAPOR)) take(entry.getComponent());
  } else if (vessel_.getPhaseMoles(VAPOR) > 0.0) {
    // In mode 1 the vapour's components stay out of the list, in step with the hold-ups, which
    // leave its moles out too. The message is raised only when there is vapour to leave out.
    model_.addMessage(10000591);
  }
}

void DravenorFlowsheetWriter::writeGeometry() {
  // Null when the vessel has no equipment unit or one of another type; both dimensions are then
  // not given.
  const auto* unit = dynamic_cast<const EquipmentUnit*>(vessel_.getEquipmentUnit());
  const ReactorDimensions d = reactorDimensions(unit);
  // The completed dimensions are reported, so a length worked out from the capacity also appears
  // as "Defined".
  report("Reactor Internal Diameter", "Defined", "Length", d.diameter);
  report("Reactor Straight Side Length", "Defined", "Length", d.length);
  put("");
  put("// Reactor geometry");
  put("  R1.Vstype : \"Vertical\";");
  put("  R1.L : " + number(d.length) + ";");
  put("  R1.diam : " + number(d.diameter) + ";");
  put("  R1.Htype : \"" + headType(unit ? unit->getBottomDish() : std::string()) + "\";");
}

// The simulator gets the text while the other sections branch on phaseMode(), so the text and the
// mode have to agree.
void DravenorFlowsheetWriter::writeValidPhases() {
  put("");
  put("// Valid phases");
  put("  R1.ValidPhases : " + quoted(inputs_.validPhases, "the valid-phase text") + ";");
}

// Writes nothing unless both a device and a utility are there. Service type 2 is a condensing
// medium, described by its latent heat; any other type is described by its heat capacity and a
// log-mean temperature difference. Both branches share the UA line at the end.
void DravenorFlowsheetWriter::writeHeating() {
  EquipmentUnit* device = heatingDevice();
  const Utility* utility = inputs_.heatingUtility.get();
  if (!device || !utility) return;
  const double molecularWeight = supplyMolecularWeight(*utility);
  put("");
  put("// Heating");
  put("  R1.Fl_med.spec : Free;");
  if (utility->getServiceType() == 2) {
    put("  R1.HeatOpt : \"Condensing\";");
    put("  R1.Tmed_in : " + inUnit("C", utility->getSupplyTemperature()) + ";");
    put("  R1.LambdaHeat : " + inUnit("Mega J/kg", utility->getLatentHeat(), molecularWeight) + ";");
    report("Latent Heat for " + utility->getName(), "Defined", "Enthalpy", utility->getLatentHeat(), molecularWeight);
  } else {
    const double heatCapacity = supplyHeatCapacity(*utility);
    put("  R1.HeatOpt : \"LMTD\";");
    put("  R1.HeatCp : " + inUnit("KJ/kg-K", heatCapacity, molecularWeight) + ";");
    report("Heat Capacity for " + utility->getName(), "Defined", "MassHeatCapacity", heatCapacity, molecularWeight);
    put("  R1.Tmed_in : " + inUnit("C", utility->getSupplyTemperature()) + ";");
  }
  const double area = deviceArea(device);
  // The coefficient is converted before it meets the area: 500 W/(m2 K) is 0.5 kJ/(m2 s K), so 10
  // m2 give a UA of 5. A coefficient that was not given is 0 and makes UA 0.
  put("  R1.UA : " + number(toUnit("KJ/sqm-s-K", inputs_.heatingU) * area) + ";");
  report("Heat Transfer Area for " + device->getTag(), "Defined", "Area", area);
}

// Unlike heating, cooling does not look at the service type: the medium is described by its heat
// capacity in any case.
void DravenorFlowsheetWriter::writeCooling() {
  EquipmentUnit* device = coolingDevice();
  const Utility* utility = inputs_.coolingUtility.get();
  if (!device || !utility) return;
  const double molecularWeight = supplyMolecularWeight(*utility);
  const double heatCapacity = supplyHeatCapacity(*utility);
  put("");
  put("// Cooling");
  put("  R1.CoolOpt : \"LMTD\";");
  put("  R1.FmCool.spec : Free;");
  put("  R1.CpCool : " + inUnit("KJ/kg-K", heatCapacity, molecularWeight) + ";");
  report("Heat Capacity for " + utility->getName(), "Defined", "MassHeatCapacity", heatCapacity, molecularWeight);
  put("  R1.TCool_in : " + inUnit("C", utility->getSupplyTemperature()) + ";");
  const double area = deviceArea(device);
  put("  R1.UACool : " + number(toUnit("KJ/sqm-s-K", inputs_.coolingU) * area) + ";");
  report("Heat Transfer Area for " + device->getTag(), "Defined", "Area", area);
}

// Charge 1 stands for the vessel's own contents and the feeds follow from 2, so feed i is
// R1Charge(i + 2). The feed tasks and the sensors build the same names, so a change of numbering
// has to be made in all three places.
void DravenorFlowsheetWriter::writeChargeStreams() {
  put("");
  put("// Charge streams");
  writeChargeStream(1, vessel_.getPressure(), vessel_.getTemperature(), nullptr);
  for (int i = 0; i < feedCount(); ++i) {
    const Stream* feed = inputs_.feedStreams[i];
    put("");
    writeChargeStream(i + 2, feed->getPressureOrAmbient(), feed->getTemperature(), feed);
  }
}

void DravenorFlowsheetWriter::writeChargeStream(int chargeNumber, double pressure, double temperature,
                                                const Stream* stream) {
  const std::string name = "  R1Charge" + std::to_string(chargeNumber);
  put(name + ".ValidPhases : \"Liquid-Only\";");
  put(name + ".CompBasis : \"Mole-Frac\";");
  // The flow starts at 0; for a feed, its own task raises it when the feed begins.
  put(name + ".FR : 0.;");
  put(name + ".P : " + inUnit("bar", pressure) + ";");
  put(name + ".T : " + inUnit("C", temperature) + ";");
  // The contents (no stream) or the feed: each component's share of the moles.
  const double total = stream ? stream->getTotalMoles() : vessel_.getMoles();
  // Written as "not greater than 0" so that a NaN total also stops here, before the division. The
  // stream then keeps its conditions but gets no composition lines.
  if (!(total > 0.0)) return;
  for (const PureComponent& component : inputs_.components) {
    const double moles = stream ? stream->getComponentMoles(component) : vessel_.getComponentMoles(component);
    put(name + ".ZR(" + quotedName(component) + ")  : " + number(moles / total) + ";");
  }
}

// Needs a phase mode with vapour, a unit and a utility. Option code 0 describes a flowing medium
// by mass flow, heat capacity and inlet temperature; any other code describes a medium at constant
// temperature, taken from the utility's return temperature, and needs no supply stream.
void DravenorFlowsheetWriter::writeCondenser() {
  EquipmentUnit* unit = condenserUnit();
  const Utility* utility = inputs_.condenserUtility.get();
  if (phaseMode() == 1 || !unit || !utility) return;
  put("");
  put("// Condenser");
  put("  R1Condenser.PDriven : True;");
  if (phaseMode() == 3) put("  R1Condenser.pflash3_instant.PropMode : \"Local\";");
  if (utility->getOptionCode() == 0) {
    const double molecularWeight = supplyMolecularWeight(*utility);
    const double heatCapacity = supplyHeatCapacity(*utility);
    const Stream* supply = utility->getSupplyStream();
    put("  R1Condenser.HeatOpt : \"LMTD\";");
    put("  R1Condenser.Fl_med : " + inUnit("kg/h", supply ? supply->getMassFlowRate() : 0.0) + ";");
    put("  R1Condenser.heatcp : " + inUnit("KJ/kg-K", heatCapacity, molecularWeight) + ";");
    report("Heat Capacity for Condenser Utility", "Defined", "MassHeatCapacity", heatCapacity, molecularWeight);
    put("  R1Condenser.T_Med_in : " + inUnit("C", utility->getSupplyTemperature()) + ";");
  } else {
    put("");
    put("  R1Condenser.HeatOpt : \"Constant temperature\";");
    put("  R1Condenser.T_Med : " + inUnit("C", utility->getReturnTemperature()) + ";");
  }
  double area = unit->getSurfaceArea();
  // Remembered before the default replaces the marker, because afterwards a default area can no
  // longer be told from a given one in the report.
  const bool defaulted = area == kNotGiven;
  if (defaulted) area = defaultValue(kCondenserAreaDefault);
  report("Heat Transfer Area for Condenser", defaulted ? "Default" : "Defined", "Area", area);
  put("  R1Condenser.UA : " + number(toUnit("KJ/sqm-s-K", inputs_.condenserU) * area) + ";");
}

// Mode 1 fixes a temperature on the reactor block, the other modes a pressure on the vent stream.
// Only the quantity of the current mode is looked up, so the other one's default is not fetched.
void DravenorFlowsheetWriter::writeVent() {
  put("");
  if (phaseMode() == 1) {
    const double temperature =
        valueOrDefault(inputs_.ventTemperature, kVentTemperatureDefault, "Vent Temperature", "Temperature");
    put("// Vent temperature");
    put("  R1.TVent.spec : Fixed;");
    put("  R1.TVent : " + inUnit("C", temperature) + ";");
  } else {
    const double pressure = valueOrDefault(inputs_.ventPressure, kVentPressureDefault, "Vent Pressure", "Pressure");
    put("// Vent pressure");
    put("  R1Vent.P.spec : Fixed;");
    put("  R1Vent.P : " + inUnit("bar", pressure) + ";");
  }
}

// The split fraction to the reflux starts at 1 and stays there unless writeRefluxTask has a
// profile to apply.
void DravenorFlowsheetWriter::writeRefluxSplitter() {
  if (phaseMode() == 1) return;
  put("");
  put("// Reflux splitter");
  const auto splitter = [this](const std::string& block, const std::string& reflux) {
    put("  " + block + ".sf(\"" + reflux + "\").spec : Fixed;");
    put("  " + block + ".sf(\"" + reflux + "\") : 1.;");
    put("  " + block + ".ValidPhases : \"Liquid-Only\";");
  };
  if (phaseMode() == 2) {
    splitter("R1RefluxSplitter", "R1Reflux");
  } else {
    splitter("R1RefluxSplitter1", "R1Reflux1");
    splitter("R1RefluxSplitter2", "R1Reflux2");
  }
}

void DravenorFlowsheetWriter::writeController() {
  if (!temperatureControl_) return;
  put("");
  put("// Reactor temperature control");
  put("  R1TC.Action : \"Reverse\";");
  put("  R1SR.Output1Action : \"Reverse\";");
  put("  R1TC.PV.spec : Free;");
  put("  R1SR.Input_.spec : Free;");
  // The set point starts at the temperature the reactor itself starts from, so control begins
  // without a deviation.
  put("  R1TC.SPo : " + inUnit("C", initialTemperature_) + ";");
  ReactorControllerSettings& c = inputs_.controller;
  // One row per setting: the start of its line, where its value lives, its default, its label in
  // the report, its quantity type and its unit. An empty unit means the number is written
  // unconverted. The value is a pointer into inputs_.controller so that a default can be stored
  // back there.
  struct Setting {
    const char* line;
    double* value;
    long defaultID;
    const char* name;
    const char* quantityType;
    const char* unit;
  };
  const Setting settings[8] = {
      {"  R1TC.Bias : ", &c.bias, 227, "Temperature Controller Bias", "", ""},
      {"  R1TC.Gain : ", &c.gain, 228, "Temperature Controller Gain", "", ""},
      {"  R1TC.IntegralTime : ", &c.integralTime, 229, "Temperature Controller Integral Time", "Time", "min"},
      {"  R1TC.DerivTime : ", &c.derivativeTime, 230, "Temperature Controller Dervative Time", "Time", "min"},
      {"  R1TC.PVmin : ", &c.sensorMinimum, 231, "Temperature Controller Sensor Minimum", "Temperature", "C"},
      {"  R1TC.PVmax : ", &c.sensorMaximum, 232, "Temperature Controller Sensor Maximum", "Temperature", "C"},
      {"  R1SR.Output1Max : ", &c.maximumCoolantFlow, 234, "Temperature Controller Maximum Coolant Flowrate",
       "MassFlowRate", "kg/h"},
      {"  R1SR.Output2Max : ", &c.maximumHeatingFlow, 233, "Temperature Controller Maximum Heating Flowrate",
       "MassFlowRate", "kg/h"}};
  for (const Setting& s : settings) {
    const double value = valueOrDefault(*s.value, s.defaultID, s.name, s.quantityType);
    // Conversion follows the row's unit: an integral time of 600 s is written as 10, because its
    // unit is min.
    put(s.line + (s.unit[0] == '\0' ? number(value) : inUnit(s.unit, value)) + ";");
  }
}

void DravenorFlowsheetWriter::writeVaporLine() {
  if (phaseMode() == 1) return;
  put("");
  put("// Vapor line flow resistance");
  put("  R1VaporLine.C0max : 50000.;");
  put("  R1VaporLine.PDriven : True;");
  put("  R1VaporLine.ValidPhases : \"Vapor-Only\";");
}

// The tasks depend on these sensors: a feed closes on its stream's cumulative flow, and two of the
// stop criteria watch the vent's.
void DravenorFlowsheetWriter::writeSensors() {
  put("");
  put("// Switch on calculation of cumulative flows");
  Array<std::string> streams;
  streams.add("R1Vent");
  if (phaseMode() == 2) {
    streams.add("R1Distillate");
  } else if (phaseMode() == 3) {
    streams.add("R1Distillate1");
    streams.add("R1Distillate2");
  }
  // One charge stream more than there are feeds, since number 1 is the contents: two feeds give
  // R1Charge1 to R1Charge3.
  for (int n = 1; n <= feedCount() + 1; ++n) streams.add("R1Charge" + std::to_string(n));
  for (const std::string& stream : streams) {
    put("  " + stream + ".SensorActive : \"Yes\";");
    put("  " + stream + ".SSensor(1).PropertyList : [\"Cumulative flows\"];");
  }
}

// The fractions are recorded for the list as it stands, so this belongs after
// completeComponentList. A heat duty is recorded only for a utility that is there.
void DravenorFlowsheetWriter::writeHistory() {
  put("");
  put("// History");
  put("  R1.T.Record : True;");
  put("  R1.Mm.Record : True;");
  for (const PureComponent& component : inputs_.components) put("  R1.z(" + quotedName(component) + ").Record : True;");
  if (inputs_.heatingUtility) put("  R1.Q.Record : True;");
  if (inputs_.coolingUtility) put("  R1.QCool.Record : True;");
  if (inputs_.condenserUtility) put("  R1Condenser.Q.Record : True;");
}

}  // namespace bw
