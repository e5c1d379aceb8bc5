#pragma once
// One batch of tablet coating: the solution needed for a weight gain is sprayed from its
// vessel onto the tablets in stages, the share that misses the tablets is lost, heated gas
// flows through the coater and carries the moisture away down to a final moisture, a
// product share is lost, and the coater is vented. The outlet gas goes to the exhaust
// route's destination, or through a separator that parts it into vapour (to the exhaust
// route) and liquid (to the condenser route). The duration is the stage times plus the
// post-coating time; over no time nothing is moved (there is no stream to carry it).

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/StageSpec.h"

namespace bw {

class EquipmentUnit;

class BatchCoatModel : public BatchModel {
 public:
  BatchCoatModel() = default;
  ~BatchCoatModel() override = default;

  int runCalculation() override;

  void setCoatingSolutionContents(const Contents& contents) { solution_ = contents; }
  // Taken only when its VAPOR phase fraction is exactly 1.
  // A material whose VAPOR phase fraction is not exactly 1 is not taken (the default gas
  // then serves, message 10000012).
  void setDryingGasMaterial(const Material& material);
  void setDryingGasSourceUnit(EquipmentUnit* unit) { gasSourceUnit_ = unit; }
  void setUnit100134(EquipmentUnit* unit) { gasFilterUnit_ = unit; }  // not used
  void setExhaustRoute(const TransferSpec& route) { exhaustRoute_ = std::make_unique<TransferSpec>(route); }
  void setCondenserRoute(const TransferSpec& route) { condenserRoute_ = std::make_unique<TransferSpec>(route); }
  void setEquipmentService(const EquipmentServiceSpec& service) {
    service_ = std::make_unique<EquipmentServiceSpec>(service);
  }
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  void setText100022(const std::string& text) { heatText_ = text; }  // not used
  void setFinalPercentMoisture(double percent);
  void setHeatInputRate(double rate);
  void setReferenceArea(double area);
  void setDryingGasFlowRate(double rate);
  void setDryingGasPressure(double pressure);
  void setDryingGasTemperature(double temperature);
  void setPercentProductRetained(double percent);
  void setPercentWeightGain(double percent);
  void setCoatingEfficiency(double percent);
  void setTabletsWeight(double weight);
  void setNumberOfStages(double count) { numberOfStages_ = count; }
  void setPostCoatingTime(double time);
  void setStages(const Array<StageSpec>& stages) { stages_ = stages; }

  void calculate();
  void sprayStage(StageSpec& stage);
  void sprayLastStage(StageSpec& stage);
  void chooseDryingGasUtility(const Contents& dryingGas);

  // What the run worked out (for the operation's readers and the tests).
  const Array<StageSpec>& getStages() const { return stages_; }
  double getRequiredCoatingSolids() const { return requiredSolids_; }
  double getSprayedMass() const { return sprayed_.getNonVaporMass(); }
  double getHeatDuty() const { return heatDuty_; }
  double getHeatInput() const { return heatInput_; }
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }

 private:
  EquipmentUnit* coaterUnit() const;
  EquipmentUnit* solutionUnit() const;
  void spray();
  void runStages();
  void sprayOverStage(StageSpec& stage, double time, double massFlow);
  // The coater and the solution as they were, over no time: what a run that sprays nothing leaves.
  void leaveAsItWas();
  void checkPanSpeed(const StageSpec& stage);
  int positionOf(const StageSpec& stage) const;
  double amountSprayedBy(const StageSpec& stage) const;
  Contents heatDryingGas();
  void dry();
  // The stream carrying `moles` from the coater's start over the whole duration.
  Stream overTheRun(Stream stream, double moles) const;
  void buildGasStreams(const Contents& dryingGas, const Stream& vented);
  // A stream of the contents over the whole duration, appended when it carries anything.
  void addGasStream(const Contents& material, const std::string& base, IEquipmentUnit* from, IEquipmentUnit* to,
                    const TransferSpec* labels);
  void addLossStream(const Contents& loss, const std::string& base, double minimumMoles);
  void addRoutePair(const TransferSpec* route, const Contents& arriving);

  Contents initialCoater_;
  Contents solution_;
  Contents sprayed_;
  Contents coatingLoss_;
  Contents removedMoisture_;
  Contents productLoss_;
  Material dryingGasMaterial_;
  bool gasOffered_ = false;
  EquipmentUnit* gasSourceUnit_ = nullptr;  // not owned
  EquipmentUnit* gasFilterUnit_ = nullptr;  // not owned
  std::unique_ptr<TransferSpec> exhaustRoute_;
  std::unique_ptr<TransferSpec> condenserRoute_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<Utility> chosenUtility_;
  std::string heatText_;
  double finalMoisture_ = kNotGiven;
  double heatInputRate_ = kNotGiven;
  double referenceArea_ = kNotGiven;
  double gasFlowRate_ = kNotGiven;
  double gasPressure_ = kNotGiven;
  double gasTemperature_ = kNotGiven;
  double percentRetained_ = kNotGiven;
  double weightGain_ = kNotGiven;
  double efficiency_ = kNotGiven;
  double tabletsWeight_ = kNotGiven;
  double numberOfStages_ = kNotGiven;
  double postCoatingTime_ = 0.0;
  Array<StageSpec> stages_;
  double requiredSolids_ = kNotGiven;
  double solidsFraction_ = kNotGiven;
  bool allAmountsGiven_ = false;
  bool sprayTooShort_ = false;  // a stage would spray over less than the shortest time
  double heatDuty_ = 0.0;
  double heatInput_ = 0.0;
};

}  // namespace bw
