#pragma once
// The model behind batch distillation and concentration: it splits the liquid of a pot into
// an overhead O (the distillate, to a receiver or out as a stream) and a bottoms B (what
// stays), and works out the time, the reboiler and condenser duties and their utilities.
// Internal units: K, Pa, s, kmol, J.
//
// Time-specified distillation:
//   duration     t given; else t = (R + 1) n_O / V from a boil-up rate V (kmol/s), or
//                t = n_O / D from a distillate rate D (then V = (R + 1) D), n_O the liquid
//                moles of O and R the reflux ratio (default 115 when not given).
//   bottoms      Q_B = n cp (Tb - T0) of the pot to its bottoms temperature Tb (its bubble
//                point at the bottoms pressure Pb unless given), + n_O (R + 1) dHv(O) to boil
//                the overhead R + 1 times, + the sensible heats from Tb to the final
//                temperatures of O and of the pot.
//   condenser    Q_C = -n_O (R + 1) dHv(O) + n_O cp (Tc - T_O), the sensible term when the
//                condenser temperature Tc (at most O's bubble point at the condenser pressure
//                Pc) differs from O's temperature T_O.
// Liquid density of two liquid layers a and b (kmol) at Tb and Pb, by volume additivity:
//   rho = rho_a rho_b (a + b) / (b rho_a + a rho_b).
//
// The split is by per-component percentages, by an amount of listed components, or (model
// 70, and 98 with volatilities given) by the Rayleigh equation of a simple batch
// distillation to an end point: an amount of the key component or in total, a
// concentration in the bottoms, or a final bottoms temperature (RayleighSplit.h). Missing
// relative volatilities come from vapour pressures at Tb and Pb: alpha_i = K_i / K_key,
// K = Psat(Tb) / Pb.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;

class BatchDistillationModel : public BatchModel {
 public:
  // A copy of the pot; presets as listed with the members; calculation case 13.
  explicit BatchDistillationModel(const Contents& potContents);
  ~BatchDistillationModel() override;
  BatchDistillationModel(const BatchDistillationModel&) = delete;
  BatchDistillationModel& operator=(const BatchDistillationModel&) = delete;

  // --- Inputs. A number is taken only when above 0 and not 1e35, unless said. ---
  void setReceiverContents(const Contents& contents) { receiver_ = contents; }
  void setCondenserUnitContents(const Contents& contents) { condenserContents_ = contents; }
  // -999999999 is kept as category 0.
  void setDistillateStreamIdentity(long categoryID, const std::string& userLabel, const std::string& companyCode);
  void setBottomsPressure(double pressure);
  void setCondenserPressure(double pressure);
  // 0 or 1e35: the receiver is not vented (1e35); otherwise it is vented to the condenser
  // pressure, which the run fixes (the one already set, else 1 as a mark).
  void setReceiverVentOption(double flag);
  void setBottomsTemperature(double temperature);
  void setFinalTemperature(double temperature);
  void setCondenserTemperature(double temperature);
  void setDistillationTime(double time);
  // Every value but 1e35, 0 and negatives included.
  void setRefluxRatio(double ratio);
  // The unit text is always kept; the value is converted by the run.
  void setBoilUpRate(double value, const std::string& unit);
  void setDistillateRate(double value, const std::string& unit);
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);
  // Owned copies.
  void setHeatingUtility(const Utility& utility) { heatingUtility_ = std::make_unique<Utility>(utility); }
  void setCoolingUtility(const Utility& utility) { coolingUtility_ = std::make_unique<Utility>(utility); }
  void setKeyComponent(const PureComponent& component) { key_ = std::make_unique<PureComponent>(component); }
  void setConcentrateComponent(const PureComponent& component) {
    concentrate_ = std::make_unique<PureComponent>(component);
  }
  // Each of the three replaces the component list. Percentages of 1e35 become 0 and the
  // destinations are padded with "Bottoms".
  virtual void setComponentSplits(const Array<PureComponent>& components, const Array<double>& percents,
                          const Array<std::string>& destinations);
  // 1e35 marks a volatility to estimate.
  void setRelativeVolatilities(const Array<PureComponent>& components, const Array<double>& values);
  // Amounts of 1e35 become 0; a basis other than "Mass" or "Mole" (case counts) is "Mole".
  void setComponentAmounts(const Array<PureComponent>& components, const Array<double>& amounts,
                           const std::string& basis);
  // "Bottoms" or "OverHead" (case ignored) kept as written; any other text is "Bottoms".
  void setDefaultDestination(const std::string& destination);
  // The value raw (any number), the unit always.
  void setAmountToDistil(double value, const std::string& unit);
  void setAmountLocation(const std::string& location) { amountLocation_ = location; }
  void setEndPointType(const std::string& type) { endPointType_ = type; }
  // Converted to internal units with the unit (kept too); a mass stays kg, a volume m3.
  void setEndPointAmount(double value, const std::string& unit);
  void setConcentrateEndPointType(const std::string& type) { concentrateEndPointType_ = type; }
  // "Below" or "Above": on which side of the concentration the bottoms are to stay.
  void setConcentrateBasis(const std::string& text) { concentrateBasis_ = text; }
  void setConcentrateEndPointAmount(double value, const std::string& unit);
  // The value raw, the unit always.
  void setConcentrationFactor(double value, const std::string& unit);
  // Not owned; null ignored.
  void setHeatExchangerUnit(EquipmentUnit* unit);
  void setCirculationFlow(double flow);
  void setCirculationFlowUnit(const std::string& unit) { circulationFlowUnit_ = unit; }
  void setFlowArrangement(const std::string& arrangement) { flowArrangement_ = arrangement; }

  // The variant of the ModelTypeID; the outputs follow. Returns 0.
  int run(long modelTypeID) {
    return runChecked([this, modelTypeID] { return runModelType(modelTypeID); });
  }
  using Model::run;
  int runCalculation() override { return runModelType(13); }

  // --- Outputs beside the Model's ---
  Array<double> getTimeProfile() const { return timeProfile_; }
  Array<double> getTemperatureProfile() const { return temperatureProfile_; }
  Array<double> getUtilityFlowProfile() const { return utilityFlowProfile_; }
  Array<double> getDistilledPercentProfile() const { return distilledPercentProfile_; }
  Array<double> getConcentrationProfile() const { return concentrationProfile_; }

  // Stored inputs and what the run made of them.
  double getBottomsPressure() const { return bottomsPressure_; }
  double getCondenserPressure() const { return condenserPressure_; }
  double getReceiverVentPressure() const { return receiverVentPressure_; }
  double getRefluxRatio() const { return refluxRatio_; }
  double getBoilUpRate() const { return boilUpRate_; }
  double getDistillateRate() const { return distillateRate_; }
  double getCirculationFlow() const { return circulationFlow_; }
  EquipmentUnit* getHeatExchangerUnit() const { return heatExchangerUnit_; }
  std::string getDefaultDestination() const { return defaultDestination_; }
  std::string getAmountBasis() const { return amountBasis_; }
  const Array<PureComponent>& getComponents() const { return components_; }
  const Array<double>& getRelativeVolatilities() const { return relativeVolatilities_; }
  const PureComponent* getKeyComponent() const { return key_.get(); }
  const Stream& getDistillateStream() const { return distillate_; }
  // The reboiler's and the condenser's utilities the run chose; null when none.
  const Utility* getHeatingUtilityUsed() const { return heatingUtilityUsed_.get(); }
  const Utility* getCoolingUtilityUsed() const { return coolingUtilityUsed_.get(); }

  // The key component and the relative volatilities from vapour pressures at tb (K) and pb
  // (Pa). With volatilities marked 1e35 only those are estimated; with none given every
  // liquid component of the pot counts and the first with a vapour pressure is the key.
  // True when the end point can be reached.
  bool deriveRelativeVolatilities(double tb, double pb);

 protected:
  // The calculation of a model type (run checks its balance).
  int runModelType(long modelTypeID);
  // After a time base: the distillate and the utilities join the outputs, every state pair
  // is vented over its time, and the charges' pass-through and filter states follow.
  void finishRun();

  // --- Time-specified distillation ---
  void runTimeSpecified();
  // States 0 and 1 (the pot twice) and the bottoms and condenser pressures; whether the
  // pot's unit had its default pressure on.
  bool beginPotStates();
  // The reflux ratio (default 115 when not given) with its row.
  double settleRefluxRatio();
  // The overhead to its bubble point at the condenser pressure, the condenser temperature no
  // higher; that bubble point (0 without an overhead). An overhead without one keeps its
  // temperature (10000557), and so does a condenser temperature not given; 0 then too.
  double settleCondenserTemperature(Contents& overhead);
  // The pot's bubble point at the pressure (Pa); 0 when it has none.
  double potBubblePoint(double pressure) const;
  // The condenser duty of boiling the overhead R + 1 times, with its cooling utility.
  void condenseOverhead(const Contents& overhead);
  // State 1 ends the duration after the pot's time, vented to the bottoms pressure.
  void closePotState(bool defaultPressureWasOn);
  // State 1 closed, the overhead at the condenser temperature into the distillate and the
  // receiver, then the rows of the bottoms duty and both pressures.
  void closePotAndDistil(bool defaultPressureWasOn, Contents& overhead);
  void reportBubblePoints(bool tbGiven, double tb0, double tFinal, const Contents& overhead, double tcb);
  // Overhead and bottoms at the temperature; the overhead held by the receiver's unit.
  void placeSplit(Contents& overhead, Contents& bottoms, double temperature) const;
  // Where a volume of the amount to distil is measured: the condenser's conditions for an
  // amount at the overhead, else the bottoms'.
  void setAmountConversionConditions(bool tbGiven);
  // What cannot distil goes back into the pot.
  void keepOverheadInPot(Contents& overhead);

  // --- Heat-transfer-limited distillation (BatchDistillationHeatTransfer.cpp) ---
  // Through the vessel's jacket or coil, or through the external exchanger.
  void runHeatTransferLimited(bool throughExchanger);
  // Closes the run's time t (s, from t0): charges that take longer stretch it, the heating
  // utility's flow spread over their time and the profile kept in shape from `origin`; over no
  // time the overhead stays in the pot and leaves qb without qe; the heating utility is booked
  // over the run with the bottoms duty qb. Answers the run's time.
  double closeHeatTransferTime(double t, double t0, double chargeDuration, double origin, double qe, double& qb,
                               Contents& overhead);
  // The U-based heat-up of the pot to tf (K) through the jacket or coil, or through the
  // exchanger at its circulation, with the extra heat (J) on top and the U values (defaults
  // with their messages and rows) the heating settled on; the chosen utility is kept. Its
  // profiles, rows and messages join the model's, through the jacket only when
  // `traceJacket` (else its time counts as 0).
  struct PotHeating {
    double duration = 0.0;  // s
    double duty = 0.0;      // J
    double area = 0.0;      // m2
  };
  PotHeating heatPotUp(double tf, bool throughExchanger, double extraHeat, bool traceJacket, double& liquidU,
                       double& condensingU);
  // Back to the pot as given, without states, streams, utilities, charges or profiles, and
  // without the messages and rows from the marks on, for the time-specified distillation.
  void resetToInitialPot(const Contents& initialPot, int messageMark, int rowMark);
  // Q_e by heat transfer at the boiling pot: t_evap, and the utility flow during it (the
  // exchanger's sensible medium; 0 otherwise).
  double evaporationTime(double evaporationDuty, double tb, double area, double liquidU, double& condensingU,
                         bool throughExchanger, double& evaporationFlow);
  // The split of the ModelTypeID: the pot loses the overhead.
  void splitPot(Contents& overhead, Contents& bottoms);
  void splitByPercentages(Contents& overhead, Contents& bottoms);
  void splitByAmounts(Contents& overhead, Contents& bottoms);
  // Liquid molecular weight (kg/kmol) and density (kmol/m3) of the contents at Tb and Pb.
  void liquidProperties(const Contents& contents, double& molecularWeight, double& density) const;
  // kmol/s of a rate given in its unit, through the liquid of the contents; 0 (with the
  // message) when the contents hold no liquid.
  double rateToInternal(double value, const std::string& unit, const Contents& liquid, long noLiquidMessage);
  void reportTimeDefault();

  // --- End points (BatchDistillationEndPoints.cpp) ---
  // Splits the pot's liquid into overhead and bottoms by the end point; the pot loses the
  // overhead.
  void splitToEndPoint(Contents& overhead, Contents& bottoms);

  // --- Utilities, distillate and charges (BatchDistillationServices.cpp) ---
  double runCharges();
  // Forced: the utility tried is taken even when it fails a check, unless it is colder than
  // the pot.
  void sizeHeatingUtility(double duty, bool forced = false);
  void sizeCoolingUtility(const Contents& vapour, double duty);
  void buildDistillate(const Contents& overhead);

  // Pot and receiver.
  Contents pot_;
  Contents receiver_;
  Contents condenserContents_;
  Stream distillate_;
  long distillateCategoryID_ = 0;
  std::string distillateUserLabel_;
  std::string distillateCompanyCode_;

  // Pressures (Pa) and temperatures (K); 0 means not given.
  double bottomsPressure_ = 0.0;
  double condenserPressure_ = 0.0;
  double receiverVentPressure_ = 1e35;
  double bottomsTemperature_ = 0.0;
  double finalTemperature_ = 0.0;
  double condenserTemperature_ = 0.0;

  // Rates as given, reflux ratio (1e35: default 115) and heat-transfer coefficients.
  double refluxRatio_ = 1e35;
  double boilUpRate_ = 0.0;
  std::string boilUpRateUnit_;
  double distillateRate_ = 0.0;
  std::string distillateRateUnit_;
  double liquidServiceU_ = 0.0;
  double condensingServiceU_ = 0.0;

  // End points.
  std::string endPointType_;
  double endPointAmount_ = 0.0;
  std::string endPointAmountUnit_;
  std::string concentrateEndPointType_;
  double concentrateEndPointAmount_ = 0.0;
  std::string concentrateEndPointAmountUnit_;
  double concentrationFactor_ = 0.0;
  std::string concentrationFactorUnit_;
  std::string concentrateBasis_;
  std::unique_ptr<PureComponent> concentrate_;
  std::unique_ptr<PureComponent> key_;
  Array<PureComponent> components_;
  Array<double> percents_;
  Array<std::string> destinations_;
  Array<double> relativeVolatilities_;
  Array<double> componentAmounts_;
  std::string amountBasis_;
  std::string defaultDestination_ = "Bottoms";
  double amountToDistil_ = 1e35;
  std::string amountToDistilUnit_;
  std::string amountLocation_;
  double conversionPressure_ = 0.0;
  double conversionTemperature_ = 0.0;

  // Heat (J) and utilities.
  double bottomsDuty_ = 0.0;
  double condenserDuty_ = 0.0;
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<Utility> coolingUtility_;
  std::unique_ptr<Utility> heatingUtilityUsed_;
  std::unique_ptr<Utility> coolingUtilityUsed_;
  EquipmentUnit* heatExchangerUnit_ = nullptr;  // not owned
  double circulationFlow_ = 0.0;
  std::string circulationFlowUnit_;
  std::string flowArrangement_;

  // The message naming a condenser utility the search chose.
  long condenserChoiceMessage_ = 10000601;

  int volatilitiesDerived_ = 0;
  int endPointUnreachable_ = 0;

  // The charges made during the run: (before, after) pairs.
  Array<Contents> sourceStates_;
  Array<Contents> passThroughStates_;
  Array<Contents> filterStates_;

  Array<double> timeProfile_;
  Array<double> temperatureProfile_;
  Array<double> utilityFlowProfile_;
  Array<double> distilledPercentProfile_;
  Array<double> concentrationProfile_;

 private:
  class EndPointSplit;
};

}  // namespace bw
