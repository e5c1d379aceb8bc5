#pragma once
// The body of the dynamic simulator's flowsheet input file, section by section (used by
// DravenorInputFile.cpp; the sections live in the Dravenor*.cpp sources of this folder).
//
// Units in the file: temperatures C, times h (tasks, stops, pause) or min (controller),
// pressures bar, molar flows kmole/h, mass flows kg/h, heat capacities kJ/kg-K, latent heat
// Mega J/kg, heat-transfer coefficients KJ/sqm-s-K, activation energies and heats of
// reaction GJ/kmole; amounts (kmol, kg), fractions, lengths (m) and kinetic constants as
// held. A value not given (1e35) is written 0.

#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "external/dynamic/DravenorInputFile.h"
#include "external/dynamic/KineticReactorInputs.h"
#include "properties/Reaction.h"

namespace bw {

class EquipmentUnit;
class Stream;
class Utility;

class DravenorFlowsheetWriter {
 public:
  DravenorFlowsheetWriter(KineticReactorInputs& inputs, const DravenorFlowsheetSource& source, Model& model,
                          std::ostream& out);

  void writeBody();
  // The first outside text refused, with what it is; empty when none.
  const std::string& refusal() const { return refusal_; }

 private:
  // Layout (declarations, connections, closing sections).
  void writeDeclarations();
  void writeConnections();
  void writeProperties();
  void writeOptions();
  // Tasks and stop criteria.
  void writeTemperatureTask();
  void writeRefluxTask();
  void writeFeedTasks();
  void writeStopCriteria();
  void writeActiveTasks();
  // Kinetics.
  void writeReactions();
  void writePowerLawReaction(const Reaction& reaction, int k);
  void writeLhhwReaction(const Reaction& reaction, int k, int termCount);
  void writeRateConstants(const char* block, const Reaction& reaction, int k);
  // Specifications.
  void writeInitialConditions();
  void completeComponentList();
  void writeGeometry();
  void writeValidPhases();
  void writeHeating();
  void writeCooling();
  void writeChargeStreams();
  void writeChargeStream(int chargeNumber, double pressure, double temperature, const Stream* stream);
  void writeCondenser();
  void writeVent();
  void writeRefluxSplitter();
  void writeController();
  void writeVaporLine();
  void writeSensors();
  void writeHistory();

  // --- Helpers ---
  // A line with its CR LF.
  void put(std::string_view text);
  // "%g" of the value, "0" for one not given or not finite.
  static std::string number(double value);
  // The value in a unit of the file (molecular weight for mass-based units); 0 for one not
  // given or not finite.
  static double toUnit(const char* unit, double value, double molecularWeight = 0.0);
  static std::string inUnit(const char* unit, double value, double molecularWeight = 0.0) {
    return number(toUnit(unit, value, molecularWeight));
  }
  // Between double quotes; a text that cannot stand there is refused.
  std::string quoted(const std::string& text, const char* what);
  // The driver's name of a component, quoted.
  std::string quotedName(long componentID);
  std::string quotedName(const PureComponent& component) { return quotedName(component.getComponentID()); }
  // The operation default in internal units.
  double defaultValue(long defaultID) const;
  // A reported parameter with its empty remark: converted to the user unit of the quantity
  // type, or as held with an empty unit when there is none.
  void report(const std::string& name, const char* basis, const char* quantityType, double value,
              double molecularWeight = 0.0);
  // A value of the inputs: the default when not given, stored back and reported.
  double valueOrDefault(double& value, long defaultID, const char* name, const char* quantityType);
  void addTask(const std::string& name);
  // The task profiles as far as their lists go together.
  int temperaturePoints() const;
  int refluxPoints() const;
  int phaseMode() const { return inputs_.validPhaseCount; }
  int feedCount() const { return inputs_.feedStreams.getCount(); }
  EquipmentUnit* heatingDevice() const;
  EquipmentUnit* coolingDevice() const;
  EquipmentUnit* condenserUnit() const;
  // The heat-transfer area of a device on the reactor's contents, m2.
  double deviceArea(EquipmentUnit* device) const;

  KineticReactorInputs& inputs_;
  const Contents& vessel_;
  double initialTemperature_;
  const Array<Reaction>& reactions_;
  Model& model_;
  std::ostream& out_;
  bool temperatureControl_ = false;
  std::map<long, std::string> names_;
  std::string refusal_;
};

}  // namespace bw
