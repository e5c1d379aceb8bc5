#pragma once
// The air emission of one emission event: one operation, one vented equipment unit, one
// estimation method (code 1..48, AirEmissionMethods.h). The driver (AirEmission) sets a model
// up from the unit's history, the operation's streams and the unit's emission record, runs
// `calculate` (the preparation every method shares, then the method of the code) and
// `applyMassBalanceLimit`, and reads the results through the getters. The model works on
// copies of the unit's contents, the streams and the record.
//
// Units: K, Pa, m3, s, kmol, kg; 1e35 is "not given". Gas constant R = 8314.4 J/(kmol K).
//
// Preparation (per component i of the vented liquid, mole fraction x_i):
//   P_i   vapour pressure at the system temperature T, or the component's Henry's constant
//         H_i (Pa, p_i = x_i H_i) when it follows Henry's law and one is known;
//   P'_i  the same at the default vent condenser's temperature T';
//   S     = sum_i x_i P_i g_i, S' = sum_i x_i P'_i g'_i: partial-pressure sums, g the LIQUID1
//         activity coefficient of the final contents (g' of the contents at the condenser),
//         without g for a Henry's-law component (Raoult's law with activity coefficients,
//         as 40 CFR 63.1257(d)(2)(i) prescribes the partial pressures of miscible liquids).
//   With a default vent condenser each method estimates twice, at T and at T', the second
//   being the vapour that leaves the condenser saturated at its outlet temperature (as
//   63.1257(d)(3) credits a condenser).
// Mass-balance cap: no component leaves a batch unit in larger amount than the unit held at
// the start, received through its inlet streams or evolved as gas (or holds at the end, when
// more). Other units keep no history to bound it: their emission stays as estimated.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/OperationRecords.h"
#include "platform/material/Composition.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

class BatchEquipmentUnit;
class EmissionControlPath;
class EquipmentUnit;
class Operation;

class AirEmissionModel {
 public:
  // The values of a new model; the system pressure is operation default 43.
  AirEmissionModel();
  // Copies hand results on: the phase-check and condenser contents, the inlet and outlet
  // streams, the mass-balance limits and the property work directory are not carried; the
  // unit, the condenser unit and the sweep stream are shared.
  AirEmissionModel(const AirEmissionModel& other);
  AirEmissionModel& operator=(const AirEmissionModel& other);
  virtual ~AirEmissionModel();

  // --- The event ---
  // The preparation every method shares, then the method of the code.
  virtual void calculate(Operation* operation);
  // The system temperature (the operation's specific temperature, else the vapour's, lowered
  // to the unit's kept control-device temperature) and the condenser's, never above it.
  virtual void setControlDeviceConditions(Operation* operation, EquipmentUnit* unit);
  // Caps both emissions at what a "Batch" unit held (any other unit's stay uncapped), then
  // builds the emission streams.
  virtual void applyMassBalanceLimit();
  // kmol of each component the unit could give off: what it held at the start, received
  // through its inlet streams and evolved as gas, or what it holds at the end where that is
  // more (a reaction made it); 0 for none.
  Array<double> getHeldAmounts(const Array<PureComponent>& components) const;
  // The same over the whole of the operation's use of the unit, `events` times the event's
  // gas evolved: what every event of the operation together may give off. The one event of
  // most models is the whole use.
  virtual Array<double> getHeldAmountsOverUse(const Array<PureComponent>& components, int events) const;
  virtual void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch);
  // Passes the uncontrolled emission through the operation's emission-control path of the
  // unit: `path` (an empty working path) takes a copy of it, runs its devices and builds the
  // controlled streams; the model's emission streams then flow into the first device.
  // Nothing without a path holding a device.
  virtual void applyControlDevices(Operation* operation, EquipmentUnit* unit, EmissionControlPath* path);
  // The block of each device of the run path in the diagnostics file.
  void writeControlDeviceReport(const EmissionControlPath* path) const;
  // Evacuation (codes 2; 9, 17) and depressurization (35; 36; 37, 47).
  virtual void calculateEvacuationCTG();
  virtual void calculateEvacuation();
  // Gas sweep of a filled vessel (codes 3, 10, 18).
  virtual void calculateGasSweepFilledTank();
  virtual void calculateDepressurization1();
  virtual void calculateDepressurization2();
  virtual void calculateDepressurization3();
  // MACT purge of a filled vessel (code 29) and of an emptied one (code 31).
  virtual void calculatePurge();
  virtual void calculatePurgeEmptyVessel();
  // The unit's contents at the start and end of its last use (empty for any other unit).
  virtual Contents getInitialContents() const;
  virtual Contents getFinalContents() const;

  // --- Steps of `calculate`, in the order it runs them ---
  void collectComponentsFromLiquid();
  void collectComponentsFromGivenComposition();
  void computeActivityCoefficients();
  void setHenryConstants();
  void computePartialPressures();
  // Pa: the partial-pressure sum of the basis liquid at T.
  double totalVaporPressure(double temperature);
  void setActivityModelName(int code);
  void buildEmissionStreams();
  // With operation default 267 "Automatic": the temperature a walk over the unit's emission-
  // control devices starts from, and whether the operation's path of the unit is to be
  // walked (a pressure below ambient, or vapour at the initial pressure, and a path with a
  // device).
  bool examinesControlDevices(Operation* operation, EquipmentUnit* unit, double& temperature);
  // The walk over a copy of the unit's path from `temperature`: condensers whose outlet
  // temperature the vapour takes (10000512) and other devices with one (10000193) leave the
  // copy, which becomes the operation's path with the temperature kept for the unit.
  void walkControlDevices(Operation* operation, EquipmentUnit* unit, double temperature);

  // --- Methods of the filling, sweep, purge, pressure-change and gas-evolution families ---
  // Displacement: codes 1, 8, 16; MACT 34; EIIP 41 (above the surface) and 42 (below it).
  void calculateDisplacement();
  void calculateDisplacementMACT();
  void calculateDisplacementEIIP(bool aboveSurface);
  void calculateDisplacementEIIPOneLiquid(bool aboveSurface);
  void calculateDisplacementEIIPTwoLiquids(bool aboveSurface);
  // EIIP gas sweep of a filled vessel (code 44).
  void calculateGasSweepFilledTankEIIP();
  // Gas sweep of an emptied vessel: ACT and AT (15, 23), EIIP (43).
  void calculateGasSweepEmptyTank();
  void calculateGasSweepEmptyTankEIIP();
  // Gas evolution: codes 5, 12, 20; MACT and EIIP 40, 46.
  void calculateGasEvolution();
  void calculateGasEvolutionMACT();
  // The evolved-gas components, and the evolved gas itself added to the emissions.
  void collectGasComponents();
  void addEvolvedGasComponents();

  // ComponentIDs of the sweep and inert gases: nitrogen and oxygen (11488, 11507) unless
  // operation defaults 117 and 184 both name a gas, then the VAPOR components of each.
  Array<long> getInertGasComponentIds() const;

  // Diagnostics blocks of the methods (the run's air-emission diagnostics file).
  void writeDisplacementReport() const;
  void writeSweepReport() const;
  void writeEmptyTankSweepReport() const;
  void writePressureChangeReport() const;
  void writeGasEvolutionReport() const;

  // Appends "<type>: <text>" of the numbered message, its values filled in, and the number.
  void addMessage(long number);
  void addMessage(long number, const std::string& text);
  void addMessage(long number, const std::string& text1, const std::string& text2);
  void addMessage(long number, const std::string& text1, const std::string& text2, const std::string& text3);

  // --- Heating, vacuum, drying and stated-amount methods ---
  // Heating a vessel's liquid from T1 to T2 expels the gas of its free space V, saturated
  // with vapour (R = 8314.4 J/(kmol K), Pa, K, m3, kmol). With Pnc(T) = P - sum x_i Pv_i(T),
  // the gas expelled is dn = V/R (Pnc(T1)/T1 - Pnc(T2)/T2), and a component leaves
  //   code 4       n_i = x_i P_i / (P - S) dn (the vapour-to-gas ratio at T2);
  //   codes 11, 19 n_i = 1/2 (x_i Pv_i(Ts)/Pnc(Ts) + x_i Pv_i(T1)/Pnc(T1)) dn F, the mean
  //                ratio of 40 CFR 63.1257(d)(2)(i)(C);
  //   codes 32, 30 the same two forms with activity coefficients, the heating stopped 10 K
  //                below the bubble point (30 splits it there into two intervals);
  //   codes 33, 48 E = N ln((P - A1)/(P - A2)) - (A2/Ts - A1/T1) V/R with N = V P/(2R)
  //                (1/T1 + 1/Ts), A1 = sum x1_i g_i Pv_i(T1), A2 = sum x_i g_i Pv_i(Ts),
  //                split by y_i: the integrated form of 63.11950(c); a final temperature
  //                above Ts hands over to code 30.
  void calculateHeatCTG();
  void calculateHeatACT();
  void calculateHeatMACT1();
  void calculateHeatMACT2();
  void calculateHeatMACT3();
  // Air leaking into a vessel under vacuum (L kmol/s over t s) leaves saturated:
  // n_i = t L x_i P_i / (P - S) F, as 63.1257(d)(2)(i)(E) and 63.11950(e) give it. Codes 6,
  // 13, 21 at the vessel's pressure; 26, 27, 28 at one atmosphere; 38, 45 with activity
  // coefficients; 25 no more than the liquid that the drying removes.
  void calculateVacuum();
  void calculateVacuumScrub();
  void calculateVacuumMACT();
  void calculateVacuumDrying();
  // Drying a wet cake of solid mass Ms from a liquid fraction X1 to X2 (kg liquid per kg
  // wet cake) emits m = Ms (X1/(1 - X1) - X2/(1 - X2)) kg of its liquid, as the air-drying
  // equation of 63.1257(d)(2)(i)(G) and 63.11950(g) gives it, split by the liquid's mole
  // fractions: n_j = a_j / Mw m F kmol (codes 7, 14, 22 and 39).
  void calculateDryingWetSolids();
  void calculateAirDryingMACT();
  // The record states the amounts (kmol) or rates (kmol/s over the event) emitted (code 24).
  void calculateMassBalanceClosure();
  // `leakRate` (kmol/s) from the vessel's capacity and pressure by the correlation that
  // operation default 281 names (AirLeakCorrelation.h); 0 above 750 mmHg.
  void getAirLeakRate();
  // Diagnostics blocks of these methods; the drying and closure methods write only the
  // message list.
  void writeHeatReport() const;
  void writeVacuumReport() const;
  void writeMessageList() const;
  // The record's given LIQUID1 activity coefficients and Henry's constants, set in the
  // material for the components of the event.
  void applyGivenActivityCoefficients(Material& material) const;
  void applyGivenHenryConstants(Material& material) const;
  // Index of the first entry with the id; -1 when none.
  static int findComponentIndex(long componentID, Array<PureComponent> components);

  // --- Getters ---
  int getAirEmissionModelID() const { return airEmissionModelID_; }
  std::string getModelName() const { return modelName_; }
  EquipmentUnit* getEquipmentUnit() const { return equipmentUnit_; }
  Array<std::string> getMessageTexts() const { return messageTexts_; }
  Array<long> getMessageIds() const { return messageIds_; }
  Array<Stream> getEmissionStreams() const { return emissionStreams_; }
  Array<Stream> getInletStreams() const { return inletStreams_; }
  Array<Stream> getOutletStreams() const { return outletStreams_; }
  Contents getInitialState() const { return initialContents_; }
  Contents getFinalState() const { return finalContents_; }
  Contents getUncontrolledEmission() const { return uncontrolledEmission_; }
  Contents getControlledEmission() const { return controlledEmission_; }
  Array<PureComponent> getComponents() const { return components_; }
  Array<double> getLiquidMoleFractions() const { return liquidMoleFractions_; }
  Array<PureComponent> getGasComponents() const { return gasComponents_; }
  Array<double> getVaporPressures() const { return vaporPressures_; }
  Array<double> getCondenserVaporPressures() const { return condenserVaporPressures_; }
  double getTotalPartialPressure() const { return totalPartialPressure_; }
  double getCondenserTotalPartialPressure() const { return condenserTotalPartialPressure_; }
  Array<long> getHenryComponentIds() const { return henryComponentIds_; }
  Array<long> getComponentsWithoutHenryConstant() const { return componentsWithoutHenryConstant_; }
  // 1e35 when the component has none.
  double getHenryConstant(const PureComponent& component) const;
  double getHenryValue(const PureComponent& component) const;
  int getActivityModelCode() const { return activityModelCode_; }
  std::string getActivityModelName() const { return activityModelName_; }
  std::string getPropertyBackupPath() const { return propertyBackupPath_; }
  std::string getRunKey() const { return runKey_; }
  double getEventDuration() const { return eventDuration_; }
  double getDisplacedVolume() const { return displacedVolume_; }
  double getSystemTemperature() const { return systemTemperature_; }
  double getSystemPressure() const { return systemPressure_; }
  double getCondenserTemperature() const { return condenserTemperature_; }
  double getDefaultCondenserTemperature() const { return defaultCondenserTemperature_; }
  bool usesDefaultVentCondenser() const { return useDefaultVentCondenser_; }
  BatchEquipmentUnit* getDefaultVentCondenser() const { return defaultVentCondenser_; }
  double getNonCondensableMoles() const { return nonCondensableMoles_; }
  double getAtCorrectionFactor() const { return atCorrectionFactor_; }
  double getLeakRate() const { return leakRate_; }
  std::shared_ptr<Stream> getSweepStream() const { return sweepStream_; }
  bool isEpaCalculation() const { return epaCalculation_; }
  double getPurgeFactor() const { return purgeFactor_; }
  double getPurgeRate() const { return purgeRate_; }
  double getRecordValue() const { return recordValue_; }
  double getBubblePointTemperature() const { return bubblePointTemperature_; }
  double getUnsetValue2() const { return unsetValue2_; }
  double getDepressurizationValue() const { return depressurizationValue_; }
  double getGivenSystemTemperature() const { return givenSystemTemperature_; }
  std::string getDisplacementBasis() const { return displacementBasis_; }
  double getInitialTemperature() const { return initialTemperature_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getInitialPressure() const { return initialPressure_; }
  double getFinalPressure() const { return finalPressure_; }
  double getSweepRate() const { return sweepRate_; }
  double getFillVolume() const { return fillVolume_; }
  double getSystemVolume() const { return systemVolume_; }
  double getVolumeFreeSpace() const { return volumeFreeSpace_; }
  double getAmountOfGasEvolved() const { return amountOfGasEvolved_; }
  double getWeightOfSolidAfterDry() const { return weightOfSolidAfterDry_; }
  double getLod() const { return lod_; }
  double getAdditionalVolume() const { return additionalVolume_; }
  double getGivenInitialPressure() const { return givenInitialPressure_; }
  double getGivenFinalPressure() const { return givenFinalPressure_; }
  double getSweepValue1() const { return sweepValue1_; }
  double getSweepValue2() const { return sweepValue2_; }
  Array<Reaction> getReactions() const { return reactions_; }
  Array<Composition> getGivenComposition() const { return givenComposition_; }
  Array<ComponentAmount> getClosureComponentsIn() const { return closureComponentsIn_; }
  Array<ComponentAmount> getClosureComponentsOut() const { return closureComponentsOut_; }
  Array<double> getMassBalanceLimits() const { return massBalanceLimits_; }
  bool isPhaseModel() const { return isPhaseModel_; }
  bool hasEmission() const { return hasEmission_; }
  bool releasesPropertyTemplate() const { return releasesPropertyTemplate_; }
  bool isHenryComponent(const PureComponent& component) const;

  // --- Setters ---
  void setAirEmissionModelID(int code) { airEmissionModelID_ = code; }
  void setEquipmentUnit(EquipmentUnit* unit) { equipmentUnit_ = unit; }
  void setPhaseModel(bool phaseModel) { isPhaseModel_ = phaseModel; }
  void setNonCondensableMoles(double moles) { nonCondensableMoles_ = moles; }
  void setInitialContents(const Contents& contents) { initialContents_ = contents; }
  void setFinalContents(const Contents& contents) { finalContents_ = contents; }
  void setInletStreams(const Array<Stream>& streams) { inletStreams_ = streams; }
  void setOutletStreams(const Array<Stream>& streams) { outletStreams_ = streams; }
  // Each only for v >= 0 and v != 1e35.
  void setDisplacedVolume(double v);
  void setDepressurizationValue(double v);
  // Only for code 44.
  void setSweepValue1(double v);
  void setSweepValue2(double v);
  // The record's values (setUp steps 11, 12, 14 and 15).
  void setLeakRate(double kmolPerSecond);
  void setAtCorrectionFactor(double factor);
  void setEpaCalculation(const std::string& text);
  void setDisplacementBasis(const std::string& text);
  void clearDefaultVentCondenser() { useDefaultVentCondenser_ = false; }

 protected:
  // m3: the unit's total volume, else its capacity.
  static double unitVolume(const EquipmentUnit& unit);
  // m3: what the volume leaves free of the phases of the contents; an overfilled vessel has
  // no gas space, so never below 0.
  static double freeGasVolume(double volume, const Contents& contents, bool withCells);
  // --- Steps every method shares ---
  // Adds n kmol of component i to the VAPOR phase of the uncontrolled emission (or, for the
  // condenser estimate, of the controlled one); an amount that is not finite and positive
  // is not added.
  void addEstimate(int i, double kmol, bool atCondenser);
  // Pa; p_i = x_i P_i (1978 CTG, 1994 ACT and 1996 AT methods).
  double raoultPartialPressure(int i, bool atCondenser) const;
  // Pa; p_i = x_i P_i for a Henry's-law component (message 10000470, at the condenser
  // 10000471), else x_i P_i g_i with g of the final contents (10000460) or of the contents at
  // the condenser (10000461, held back for a coefficient not given), a coefficient not given
  // counting as 1 (MACT and EIIP methods).
  double correctedPartialPressure(int i, bool atCondenser);
  // The same with `fraction` in place of x_i (the EIIP effective fraction, a purge's
  // saturated share).
  double correctedPartialPressure(int i, bool atCondenser, double fraction);
  // The MACT and EIIP methods' first message (10000476): the method and the activity model.
  void addMethodStartMessage();
  // Pa; the pressure of the non-condensable gas, pressure - partialPressureSum. A negative
  // one (the liquid boils) is a warning, 10000343 (10000344 at the condenser): the amounts
  // the method then computes are negative and are not added.
  double nonCondensablePressure(double pressure, double partialPressureSum, bool atCondenser);
  // `calculate` is the shared preparation (steps 1 to 6 and the method's name) and then the
  // method of the code.
  void prepareMethod(Operation* operation);
  void runMethod();

  // The vapour's temperature: the final contents', lowered to the control-device temperature
  // the operation keeps for their unit (10000450).
  void takeEndTemperatureUnderControlDevice(Operation* operation);
  // The condenser never runs warmer than the vapour it treats (10000341, 10000342).
  void lowerCondenserTemperature();
  // The mass-balance cap when the vented unit is a "Batch" unit; any other keeps its estimate.
  void capBatchUnitAtHeldAmounts();
  // Corrections of an event by the per-operation variants. A state taken as the initial one
  // gets the final state's pressure, one taken as the final state the initial one's.
  void takeInitialState(const Contents& state);
  void takeFinalState(const Contents& state);
  // The initial contents at the final state's time, temperature and pressure, or at the
  // given pressure (Pa) when it is given and positive.
  Contents startMaterialAtEndConditions(double givenPressure) const;
  // Keeps the inlet streams that run at some time strictly inside the event.
  void trimInletStreams();

  // One component table of a diagnostics block; `withVaporPressures` adds the third column.
  void writeComponentTable(std::string& block, bool withVaporPressures) const;
  // The message list and the closing empty lines of a block, then the block to the file.
  void finishReport(std::string& block) const;

 private:
  void copyFrom(const AirEmissionModel& other);
  void readOperationDefaults();
  // The liquid the methods take their composition from, and whether it is the initial one.
  const Contents& basis(bool* initial) const;
  // The activity coefficient of the contents for the component, 1 when none is given.
  static double activityCoefficient(const Contents& contents, const PureComponent& component);
  // setUp steps 4 to 6: the displaced volume (m3), the inlet and outlet streams.
  double collectStreams(Operation* operation, EquipmentUnit* unit, int batch);
  // Runs the method of the code when it is a heating, vacuum, drying or closure method;
  // false for any other code.
  bool runHeatVacuumOrDryingMethod(int code);
  // Heating: the MACT variants' start (message and the additional volume), T1 and T2 kept;
  // false when the event does not heat.
  bool startHeating(bool mact);
  // m3: the unit's total volume (else its capacity) with the additional volume, less what
  // the final liquids and solids take.
  double heatedFreeVolume() const;
  // The final contents at T with the given activity coefficients (the others 1) and
  // Henry's constants.
  Contents stateAt(double temperature) const;
  // The LIQUID1 activity coefficient of the initial contents, reported (10000465; 10000535
  // when none is given, and 1 is used).
  double reportedInitialCoefficient(const PureComponent& component);
  // The same at the default vent condenser, reported (10000461) only when one is given.
  double reportedCondenserCoefficient(const PureComponent& component);
  // Pa: the component's Henry's constant in the contents, its vapour pressure at the
  // contents' temperature when none is set.
  static double henryConstant(const Contents& contents, const PureComponent& component);
  // The wet cake W1 (the initial solid with the initial liquids) against the dry one W2
  // (the same solid with the final liquids).
  struct DryingBalance {
    Array<PureComponent> liquids;  // the LIQUID1 components of W1, then its LIQUID2 ones
    Array<double> fractions;       // a_j, mole fractions of the whole liquid
    double meanMolecularWeight = 0.0;
    double liquidRemoved = 0.0;        // kg
    double finalLiquidFraction = 0.0;  // X2
    double solidAfterDry = 0.0;        // kg
  };
  DryingBalance dryingBalance() const;
  // The drying methods' estimate: the liquid removed, emitted with the cake's liquid.
  void estimateDrying();
  // The vacuum methods' estimate at the pressure P of the vapour space, with the leak rate.
  void estimateVacuum(double pressure);
  // The components become the liquid list, with their fractions and vapour pressures.
  void takeLiquidList(const DryingBalance& balance);
  // The condenser estimate of the drying and closure methods: the vapour flashed at Tc and
  // the final pressure; the VAPOR moles of `components` (all, for `everyComponent`) join
  // the controlled emission.
  void addFlashedCondenserEstimate(Contents vapor, bool everyComponent);
  // The vapour that left the initial vapour space besides the liquids' components.
  void addDepartedGases(Contents& vapor) const;
  std::string messageListText() const;
  void takeDefaultVentCondenser(Operation* operation, EquipmentUnit* unit);
  // The limits of a batch unit and both emissions capped at them.
  void capAtHeldAmounts();
  // Caps one emission, every component it holds (listed or not) at what the unit could give
  // off of it; the uncontrolled one with its tolerance and messages.
  void capEmission(Contents& emission, bool uncontrolled);
  // The components the cap limits: `components`, and for the closure also the components
  // of its second list.
  Array<PureComponent> cappedComponents() const;

  // A method's estimates per component, at the vapour and behind the default condenser,
  // added to the two emissions together (amounts that are not finite and at least 1e-9 kmol
  // are left out).
  struct EstimateSheet {
    explicit EstimateSheet(int components)
        : vented(static_cast<std::size_t>(components), 0.0), cooled(static_cast<std::size_t>(components), 0.0) {}
    void add(int i, double kmol, bool atCondenser) { (atCondenser ? cooled : vented)[static_cast<std::size_t>(i)] = kmol; }
    std::vector<double> vented, cooled;
  };
  void addEstimates(const EstimateSheet& sheet);

  // The displacement frame: n_i = p_i V / (R T) F at the vapour and at the condenser, p_i
  // from `partialPressure` (component, at the condenser); the pushed-out gas; the block.
  void displace(const std::function<double(int, bool)>& partialPressure);
  // The sweep gas's volumetric flow (m3/s) and temperature (K); false, with message
  // 10000339, when the vessel has none.
  bool sweepGasFlow(double* flow, double* temperature);
  // The steps the three empty-vessel sweeps start with; false when the method stops.
  bool startEmptyTankSweep(double* flow, double* sweepTemperature);
  // The EIIP and MACT forms: the start's vapour washed out, less the sweep and inert gases.
  void washOutVapor(bool eiip, double flow, double sweepTemperature);
  // Evacuation's vessel volume, pressures and free volume; false without a unit.
  bool startEvacuation(double* initialPressure, double* finalPressure, double* freeVolume);
  void estimateEvacuation(bool ctg);
  // Depressurization's pressures and free volume (enlarged by the additional volume).
  void startDepressurization(double* initialPressure, double* finalPressure, double* freeVolume);
  void estimateGasEvolution(bool corrected);
  // The partial pressure of the EIIP two-liquid form from the two effective fractions.
  double twoLiquidPartialPressure(int i, bool atCondenser, double first, double second);

 protected:
  // kmol of each component that `start` held, the inlet streams brought and `evolved` times
  // the gas evolved gave, or `end` holds where that is more; 0 for none.
  Array<double> heldAmountsOf(const Contents& start, const Array<Stream>& inlets, double evolved, const Contents& end,
                              const Array<PureComponent>& components) const;

  std::string runKey_;
  int airEmissionModelID_ = 0;
  Contents phaseCheckContents_;
  Contents initialContents_;
  Contents finalContents_;
  Contents controlledEmission_;
  Contents condenserContents_;
  double displacedVolume_ = 0.0;
  double condenserTemperature_ = 1e35;
  EquipmentUnit* controlledStreamDestination_ = nullptr;
  // The plant's default condenser as the operation holds it (the facility owns it), so that
  // the streams naming it stay valid after the model.
  BatchEquipmentUnit* defaultVentCondenser_ = nullptr;
  double leakRate_ = 1e35;
  double atCorrectionFactor_ = 1.0;
  std::string modelName_;
  Array<Stream> emissionStreams_;
  Array<std::string> messageTexts_;
  Array<long> messageIds_;
  Array<Stream> inletStreams_;
  Array<Stream> outletStreams_;
  double systemTemperature_ = 1e35;
  double systemPressure_ = 1e35;
  double eventDuration_ = 0.0;
  Array<PureComponent> components_;
  Array<double> liquidMoleFractions_;
  Contents uncontrolledEmission_;
  Array<double> vaporPressures_;
  Array<double> condenserVaporPressures_;
  double totalPartialPressure_ = 0.0;
  double condenserTotalPartialPressure_ = 0.0;
  Array<PureComponent> gasComponents_;
  Contents gasEvolutionContents_;
  double amountOfGasEvolved_ = 1e35;
  double sweepRate_ = 1e35;
  double initialTemperature_ = 1e35;
  double finalTemperature_ = 1e35;
  double initialPressure_ = 1e35;
  double finalPressure_ = 1e35;
  double fillVolume_ = 1e35;
  double systemVolume_ = 1e35;
  double volumeFreeSpace_ = 1e35;
  std::shared_ptr<Stream> sweepStream_;
  double weightOfSolidAfterDry_ = 1e35;
  double lod_ = 1e35;
  std::string displacementBasis_;
  double nonCondensableMoles_ = 0.0;
  bool useDefaultVentCondenser_ = false;
  double defaultCondenserTemperature_ = 1e35;
  Contents sweepWorkContents_;
  Array<PureComponent> sweepWorkComponents_;
  Array<double> massBalanceLimits_;
  double unitlessSweepRate_ = 1e35;
  double unitlessSweepTemperature_ = 1e35;
  double purgeFactor_ = 1e35;
  double purgeRate_ = 1e35;
  double bubblePointTemperature_ = 1e35;
  double unsetValue2_ = 1e35;
  double givenSystemTemperature_ = 1e35;
  double recordValue_ = 1e35;
  double depressurizationValue_ = 0.0;
  bool epaCalculation_ = false;
  Array<ComponentAmount> closureComponentsIn_;
  Array<ComponentAmount> closureComponentsOut_;
  int activityModelCode_ = 0;
  std::string activityModelName_;
  Array<long> henryComponentIds_;
  // Given liquid activity coefficients by ComponentID.
  std::map<long, double> henryValues_;
  std::string propertyBackupPath_;
  std::string propertyWorkDirectory_;
  // Given Henry's constants (Pa) by ComponentID.
  std::map<long, double> henryConstants_;
  Array<long> componentsWithoutHenryConstant_;
  EquipmentUnit* equipmentUnit_ = nullptr;
  bool hasEmission_ = true;
  bool releasesPropertyTemplate_ = true;
  bool isPhaseModel_ = false;
  Array<Composition> givenComposition_;
  double additionalVolume_ = 1e35;
  double givenInitialPressure_ = 1e35;
  double givenFinalPressure_ = 1e35;
  Array<Reaction> reactions_;
  double sweepValue1_ = 0.0;
  double sweepValue2_ = 0.0;
  // `components` came from the given composition (calculate step 4).
  bool componentsFromGivenComposition_ = false;
};

// Adds kmol[i] of components[i] to the contents' VAPOR phase in one step (amounts that are
// not finite and at least 1e-9 kmol are left out).
void addToVapor(Contents& contents, const Array<PureComponent>& components, const std::vector<double>& kmol);

}  // namespace bw
