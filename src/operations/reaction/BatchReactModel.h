#pragma once
// One reaction step in a batch vessel: the charges fed while it runs, solids (and vapour)
// dissolved first, the stoichiometric reactions (SubModelReactionStoichiometry), the energy
// balance, the reaction time, the vent gas and the removal list of the reaction's emission
// model. Internal units: K, Pa, s, kmol, J; U in W/(m2 K), areas in m2.
//
// Energy balance, with HR the heat of reaction of the extents applied (J, < 0 when
// exothermic), n the vessel's moles and h(T -> Tf) their enthalpy change per kmol:
//   "Isothermal"  Q = HR + n h(T -> Tf), the vessel ends at Tf; a utility serves Q
//                 (Q within 1e-9 J of 0 needs none)
//   "Adiabatic"   the vessel takes -HR: dT = -HR / (n cp), no utility
//   other text    no energy step
// The heat mode is compared without regard to case.
//
// Variants by ModelTypeID (runVariant): 89 the dynamic simulator's kinetic reactor (through
// the modelling tool's driver the host handed over); 94 the time from heat transfer through the vessel's jacket or
// coil; 95 the time from heat transfer through an external exchanger; any other the
// shortcut, whose time is the given reaction time (else the feeds' time, else operation
// default 31).
//
// Heat-transfer time bases (Kern, Process Heat Transfer, ch. 18), Ul and Uc the liquid- and
// condensing-service U, A the wetted area (SubModelHeatTransferGeometry):
//   at Tf, sensible medium    D = Q / (Ul A LMTD),  LMTD of (Ts - Tf, Tr - Tf)
//   at Tf, condensing medium  D = Q / (Uc A (Ts - Tf)); Uc is lowered to F L / (A (Ts - Tf))
//                             when the medium's flow F (latent heat L) cannot condense more
//   not at Tf                 the U-based heating sub-model (jacket or coil, 94; external
//                             exchanger, 95) with HR as extra heat gives D
// A divisor of 0 computes nothing: D keeps its value.
//
// Contents states: 0 the vessel before, 1 the vessel at the end; then the feed's source,
// pass-through and filter pairs; then the pairs of the gas transfer.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "external/dynamic/DravenorResults.h"
#include "external/dynamic/KineticReactorInputs.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/Phase.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

class CZendrixApp;
class EquipmentUnit;
class OperationComponentSpec;

// The seven result profiles: variant 89 fills them all, 94 time and temperature, 95 also
// the utility flow. s, K, kmol/s, kg, W, mole fraction, J.
struct ReactProfiles {
  Array<double> time;
  Array<double> temperature;
  Array<double> utilityFlow;
  Array<double> mass;
  Array<double> energyRate;
  Array<double> composition;
  Array<double> duty;
};

class BatchReactModel : public BatchModel {
 public:
  // Presets: heat mode "isothermal", no time (0), Tf not given, vent pressure 0 (the unit's
  // own), calculation case 24.
  BatchReactModel();
  ~BatchReactModel() override;
  BatchReactModel(const BatchReactModel&) = delete;
  BatchReactModel& operator=(const BatchReactModel&) = delete;

  // --- Inputs ---
  void setReactions(const Array<Reaction>& reactions) { reactions_ = reactions; }
  // An empty text keeps the preset.
  void setHeatMode(const std::string& mode);
  // s; only > 0 and not 1e35.
  void setReactionTime(double time);
  // K; only above 1e-9 and below 1e35.
  void setFinalTemperature(double temperature);
  // Pa; 0 vents to the unit's own pressure setting.
  void setVentPressure(double pressure) { ventPressure_ = pressure; }
  // An owned copy; a second one replaces the first.
  void setUtility(const Utility& utility);
  // Both lists together; dissolution is on when either is not empty.
  void setDissolutionComponents(const Array<PureComponent>& components, const Array<double>& percents);
  // %; each only in (0, 100], and then dissolution is on.
  void setPercentSolidsDissolved(double percent);
  void setPercentVaporCondensed(double percent);
  // The path of the vent gas and its removal percentages; either may be null. Not owned.
  void setGasTransfer(TransferSpec* path, OperationComponentSpec* removal);
  void setSpreadFeeds(bool spread) { spreadFeeds_ = spread; }
  // W/(m2 K), 0 for not given; the time-base variants start from them.
  void setLiquidServiceU(double u) { liquidServiceUInput_ = u; }
  void setCondensingServiceU(double u) { condensingServiceUInput_ = u; }
  // Null keeps the unit set before. Not owned.
  void setHeatExchangerUnit(EquipmentUnit* unit);
  // The flow through the exchanger in its user unit: the value only when > 0 and not 1e35.
  void setCirculationFlow(double value, const std::string& unit);
  void setFlowArrangement(const std::string& arrangement) { flowArrangement_ = arrangement; }
  void setKineticReactorInputs(const KineticReactorInputs& inputs) { kinetic_ = inputs; }

  // --- Running ---
  // The variant of the ModelTypeID, then the removal list and the vents; 2 when the user
  // cancelled the kinetic reactor, else 0.
  int runVariant(int modelTypeID) {
    return runChecked([this, modelTypeID] { return runModelType(modelTypeID); });
  }
  // The shortcut variant with the removal list and the vents; 0.
  int runCalculation() override;

  // --- Results ---
  void getRemovalList(Array<long>& ids, Array<double>& percents) const;
  const ReactProfiles& getProfiles() const { return profiles_; }
  // The kinetic reactor's profiles.
  const DravenorProfiles& getDravenorProfiles() const { return dravenorProfiles_; }
  const Array<PureComponent>& getComponentUnion() const { return kinetic_.components; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getOverallEnergy() const { return overallEnergy_; }
  double getInitialTemperature() const { return initialTemperature_; }
  double getHeatTransferArea() const { return area_; }
  double getLiquidServiceU() const { return liquidServiceU_; }
  double getCondensingServiceU() const { return condensingServiceU_; }
  // kmol/s pumped through the external exchanger (95).
  double getCirculationRate() const { return circulationRate_; }
  const Array<Reaction>& getReactions() const { return reactions_; }
  const std::string& getHeatMode() const { return heatMode_; }
  const Contents& getVesselContents() const { return vesselContents_; }
  const KineticReactorInputs& getKineticReactorInputs() const { return kinetic_; }
  EquipmentUnit* getHeatExchangerUnit() const { return exchangerUnit_; }
  const std::string& getFlowArrangement() const { return flowArrangement_; }
  bool getSpreadFeeds() const { return spreadFeeds_; }
  double getVentPressure() const { return ventPressure_; }

  // --- Steps of the variants ---
  // What the charges made while the model runs leave: the source, pass-through and filter
  // (before, after) states, the feed streams and utilities, and the feed time (s).
  struct FeedResults {
    Array<Contents> sourceStates;
    Array<Contents> passThroughStates;
    Array<Contents> filterStates;
    Array<Stream> streams;
    Array<Utility> utilities;
    double time = 0.0;
  };

  void runShortcut();
  // State 0; the initial temperature; Tf := it when not given.
  void beginRun();
  // The reactions on the vessel; their heat (J).
  double applyReactions();
  // SOLID: solids dissolved (case 1002); VAPOR: vapour condensed (1003).
  void distributePhase(PHASE phase);
  // The utility of the duty Q at Tf over the duration (calculateUtilityUsage).
  void calculateUtility(int calculationCase, double liquidServiceU, double condensingServiceU, double area);
  // The charge list fed into the vessel (BatchModel::chargeMaterials).
  void chargeFeeds(FeedResults& feeds);
  void finishRun(const FeedResults& feeds, double heatOfReaction);
  // The vent of the reacted vessel sent along the gas-transfer path, into the local lists.
  void transferVentGas(Array<Contents>& states, Array<Stream>& streams, Array<Utility>& utilities);
  // The reacted vessel vented to the vent pressure.
  void ventToPressure();
  void buildRemovalList();
  void ventAfterRun();
  // The kinetic reactor's flowsheet body from the vessel contents, the initial temperature,
  // the reactions and the inputs; false when it was not written.
  bool writeDravenorFlowsheet();

  // Heat-transfer time bases (ModelTypeID 94 and 95).
  void runHeatTransferLimited();
  void runHeatExchanger();
  // False when the step fell back to the shortcut. heatOfReaction in J.
  bool prepareHeatTransferRun(double& heatOfReaction);
  // The message, the vessel back as it entered, and the shortcut from the start.
  void fallBackToShortcut(long code);
  void reportHeatTransferCoefficients();
  void heatThroughJacket(double heatOfReaction);
  void heatThroughExchanger(double heatOfReaction);
  void completeHeatTransferRun(FeedResults& feeds);
  // The time of every after state (1, 3, 5, ...).
  static void setAfterStateTimes(Array<Contents>& states, double time);

  // The kinetic reactor (ModelTypeID 89): 2 when the user cancelled, else 0.
  int runKineticReactor();
  // The flowsheet simulator's check, warning and property generator; the dynamic
  // simulator's check and warning.
  int checkTarnwellInstalled() const;
  int checkDravenorInstalled() const;
  void showTarnwellNotInstalledWarning(int code) const;
  void showDravenorNotInstalledWarning(int code) const;
  bool generatePropertyDefinitionFile();
  // The feeds, the flowsheet and the driver's run; true when the results were read back.
  // False with the error code (1 no start, 2 the run failed, 3 no status): the vessel then
  // stays as it was over the default reaction time.
  bool runDravenorModel(int* error);
  // The finished run's results into the vessel, the feeds, receivers, streams, utilities
  // and profiles.
  void readDravenorResults(CZendrixApp& driver, FeedResults& feeds);

 private:
  // The calculation of a model type (runVariant checks its balance).
  int runModelType(int modelTypeID);
  // Rows, remarks and messages back to the counts they had when the run began.
  void dropRowsAndMessagesSinceBegin();
  // The charges, then the vessel's time back to the start (94 and 95).
  void beginHeatTransferRun(FeedResults& feeds);
  // What a heating sub-model leaves: its remarks, rows and messages, its first utility as the
  // selected one, its time, duty, area and profiles; its duty heats the vessel.
  template <class Heating>
  void adoptHeating(const Heating& heating);
  // D := numerator / denominator when that is a time above 0; otherwise D stays.
  void takeDuration(double numerator, double denominator);
  EquipmentUnit* vesselUnit() const;
  // "Operation name" for the status texts.
  std::string operationName() const;

  Array<Reaction> reactions_;
  std::string heatMode_ = "isothermal";
  double finalTemperature_ = 1e35;
  double ventPressure_ = 0.0;
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> selectedUtility_;
  bool dissolving_ = false;
  Array<PureComponent> dissolutionComponents_;
  Array<double> dissolutionPercents_;
  double percentSolidsDissolved_ = 1e35;
  double percentVaporCondensed_ = 1e35;
  TransferSpec* gasTransfer_ = nullptr;             // not owned
  OperationComponentSpec* removalSpec_ = nullptr;   // not owned
  bool spreadFeeds_ = false;
  double liquidServiceUInput_ = 0.0;
  double condensingServiceUInput_ = 0.0;
  double liquidServiceU_ = 0.0;
  double condensingServiceU_ = 0.0;
  EquipmentUnit* exchangerUnit_ = nullptr;  // not owned
  double circulationFlow_ = 0.0;
  std::string circulationFlowUnit_;
  std::string flowArrangement_;
  KineticReactorInputs kinetic_;

  double initialTemperature_ = 1e35;
  double overallEnergy_ = 0.0;
  double area_ = 1e35;
  bool atTemperature_ = false;
  bool reactorVented_ = false;
  bool destinationPressure_ = false;
  // What the lists held when the run began, for a fall-back to undo.
  int rowsAtBegin_ = 0;
  int remarksAtBegin_ = 0;
  int messagesAtBegin_ = 0;
  int messageCodesAtBegin_ = 0;
  // kmol/s through the external exchanger (95).
  double circulationRate_ = 0.0;

  Array<long> removalIds_;
  Array<double> removalPercents_;
  ReactProfiles profiles_;

  // The kinetic reactor's run: the feed streams into the reactor (indexes into the feed
  // step's streams), the vent and distillate outlets, the profiles read back.
  Array<int> feedStreamsIntoReactor_;
  DravenorOutlet outlets_[3];
  DravenorProfiles dravenorProfiles_;
};

}  // namespace bw
