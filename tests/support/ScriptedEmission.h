#pragma once
// Air emissions for tests of the driver apart from the estimation methods: a model whose
// `calculate` runs the shared preparation and then emits what its script says, the driver
// that builds such models, and the services that run that driver. The model also opens the
// base's protected steps and fields to tests.

#include <string>
#include <utility>
#include <vector>

#include "emissions/AirEmission.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionServices.h"

namespace bw::test {

struct EmissionScript {
  // (ComponentID, kmol) put into the VAPOR phase of each emission.
  std::vector<std::pair<long, double>> uncontrolled;
  std::vector<std::pair<long, double>> controlled;
  double nonCondensableMoles = 0.0;
  // Streams the method is taken to have built besides the two of the mass-balance step.
  std::vector<Stream> streams;
  // The model leaves out the mass-balance cap (a model that would invent material).
  bool uncapped = false;
};

class ScriptedEmissionModel : public AirEmissionModel {
 public:
  ScriptedEmissionModel() = default;
  explicit ScriptedEmissionModel(EmissionScript script) : script_(std::move(script)) {}

  void calculate(Operation* operation) override;
  void applyMassBalanceLimit() override;

  using AirEmissionModel::addEstimate;
  using AirEmissionModel::addMethodStartMessage;
  using AirEmissionModel::correctedPartialPressure;
  using AirEmissionModel::nonCondensablePressure;
  using AirEmissionModel::raoultPartialPressure;

  // The event as a method leaves it, for the diagnostics blocks.
  void setEventValues(double displacedVolume, double volumeFreeSpace, double systemTemperature,
                      double initialPressure, double finalPressure) {
    displacedVolume_ = displacedVolume;
    volumeFreeSpace_ = volumeFreeSpace;
    systemTemperature_ = systemTemperature;
    initialPressure_ = initialPressure;
    finalPressure_ = finalPressure;
  }
  // kmol/s of sweep gas and kmol of gas evolved, for the sweep and gas-evolution blocks.
  void setSweepAndEvolution(double sweepRate, double gasEvolved) {
    sweepRate_ = sweepRate;
    amountOfGasEvolved_ = gasEvolved;
  }
  void setComponentTable(const Array<PureComponent>& components, const Array<double>& fractions,
                         const Array<double>& vaporPressures) {
    components_ = components;
    liquidMoleFractions_ = fractions;
    vaporPressures_ = vaporPressures;
  }
  void setModelName(const std::string& name) { modelName_ = name; }
  Contents& finalState() { return finalContents_; }

 private:
  EmissionScript script_;
};

class ScriptedAirEmission : public AirEmission {
 public:
  explicit ScriptedAirEmission(EmissionScript script) : script_(std::move(script)) {}
  void createModels(Operation* operation) override;

 private:
  EmissionScript script_;
};

// Runs ScriptedAirEmission with its script for every operation.
class ScriptedEmissionServices : public EmissionServices {
 public:
  void calculateAirEmissions(IOperation* operation, int batch, Array<std::string>& messageTexts,
                             Array<long>& messageIds) override;

  EmissionScript script;
  int runs = 0;
};

}  // namespace bw::test
