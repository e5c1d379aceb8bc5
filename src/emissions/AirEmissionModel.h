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
// Mass-balance cap: no component leaves in larger amount than the unit held at the start,
// received through its inlet streams or evolved as gas (or holds at the end, when more).

#include <map>
#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/OperationRecords.h"
#include "platform/material/Composition.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

class BatchEquipmentUnit;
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
  // Caps both emissions at what a "Batch" unit held, then builds the emission streams.
  virtual void applyMassBalanceLimit();
  virtual void setUp(Operation* operation, EquipmentUnit* unit, AirEmissionRecord record, int batch);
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
  // The MACT and EIIP methods' first message (10000476): the method and the activity model.
  void addMethodStartMessage();
  // Pa; the pressure of the non-condensable gas, pressure - partialPressureSum. A negative
  // one (the liquid boils) is a warning, 10000343 (10000344 at the condenser): the amounts
  // the method then computes are negative and are not added.
  double nonCondensablePressure(double pressure, double partialPressureSum, bool atCondenser);
  // One component table of a diagnostics block; `withVaporPressures` adds the third column.
  void writeComponentTable(std::string& block, bool withVaporPressures) const;
  // The message list and the closing empty lines of a block, then the block to the file.
  void finishReport(std::string& block) const;

 private:
  void copyFrom(const AirEmissionModel& other);
  // The condenser never runs warmer than the vapour it treats (10000341, 10000342).
  void lowerCondenserTemperature();
  void readOperationDefaults();
  // The liquid the methods take their composition from, and whether it is the initial one.
  const Contents& basis(bool* initial) const;
  // The activity coefficient of the contents for the component, 1 when none is given.
  static double activityCoefficient(const Contents& contents, const PureComponent& component);
  // setUp steps 4 to 6: the displaced volume (m3), the inlet and outlet streams.
  double collectStreams(Operation* operation, EquipmentUnit* unit, int batch);
  void takeDefaultVentCondenser(Operation* operation, EquipmentUnit* unit);
  // Caps one emission; the uncontrolled one with its tolerance and messages.
  void capEmission(Contents& emission, bool uncontrolled);

 protected:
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

}  // namespace bw
