#pragma once
// The custom operation (operation type 63): a step in one vessel for which the engine has
// no dedicated operation. Model type 96 hands the step to a spreadsheet workbook that the
// run fills, runs and reads back; any other model type computes it in the program from
// the processing time or rate, the charges, reactions, phase redistribution, heat effect,
// heat loss, heat mode and transfers out. Scaling multiplies the charges only.
//
// Parameter groups: 200086 the main group (100095 vessel text, 100094 vessel, 100068 time,
// 100185 rate in the user's unit, 100192 heat mode, 100164 final temperature, 100184 heat
// duty rate, 100191 transfer name); 200004 charges; 200040 reaction data set; 200015 yield
// lists; 200001 / 200087 phase redistribution; 200011 / 300041 utility; 200007 heat effect;
// 200085 heat loss; 200009 transfers; 200123 the workbook and the user's parameters.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "properties/Reaction.h"

namespace bw {

class ComponentYieldSpec;
class EquipmentUnit;
class OperationComponentSpec;
class PureComponent;
class Utility;

class BatchCustom : public BatchOperation {
 public:
  static constexpr long kWorkbookModelTypeId = 96;

  BatchCustom(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCustom() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  Array<Reaction> getReactions() const override { return reactions; }
  bool writeOperationDetails() override;

  // What readData left.
  EquipmentUnit* getVesselUnit() const;
  const std::string& getEquipmentText() const { return equipmentText; }
  double getProcessTime() const { return processTime; }
  double getProcessingRate() const { return processingRate; }
  const std::string& getProcessingRateUnit() const { return processingRateUnit; }
  long getReactionDataSetId() const { return reactionDataSetId; }
  const ComponentYieldSpec* getYieldSpec() const { return yieldSpec.get(); }
  const OperationComponentSpec* getComponentSpec() const { return componentSpec.get(); }
  const std::string& getHeatMode() const { return heatMode; }
  double getFinalTemperature() const { return finalTemperature; }
  double getHeatDutyRate() const { return heatDutyRate; }
  const std::string& getHeatEffectBasis() const { return heatEffectBasis; }
  double getSpecificHeatEffect() const { return specificHeatEffect; }
  const PureComponent* getHeatEffectComponent() const { return heatEffectComponent.get(); }
  double getHeatLossRate() const { return heatLossRate; }
  double getHeatLossReferenceArea() const { return heatLossReferenceArea; }
  const Utility* getUtility() const { return utility.get(); }
  const std::string& getTransferName() const { return transferName; }
  const Array<TransferSpec>& getTransferSpecs() const { return transferSpecs; }
  const Array<ChargeSpec>& getChargeList() const { return charges_; }
  const std::string& getWorkbookPath() const { return workbookPath; }
  const Array<std::string>& getParameterNames() const { return parameterNames; }
  const Array<double>& getParameterValues() const { return parameterValues; }
  const Array<std::string>& getParameterTexts() const { return parameterTexts; }

  // The workbook that stands in for one that names no file: the models folder under the
  // host's installation path cut before its last component named "bin"; empty without an
  // installation path.
  std::string defaultWorkbookPath(const std::string& installPath) const;

 private:
  std::string equipmentText;
  EquipmentUnitList vesselUnits;
  double processTime = 1e35;
  double processingRate = 1e35;
  std::string processingRateUnit;
  long reactionDataSetId = 0;
  Array<Reaction> reactions;
  std::unique_ptr<ComponentYieldSpec> yieldSpec;
  std::unique_ptr<OperationComponentSpec> componentSpec;
  std::string heatMode = "Adiabatic";
  double finalTemperature = 1e35;
  double heatDutyRate = 1e35;
  std::string heatEffectBasis;
  double specificHeatEffect = 1e35;
  std::unique_ptr<PureComponent> heatEffectComponent;
  double heatLossRate = 1e35;
  double heatLossReferenceArea = 1e35;
  std::unique_ptr<Utility> utility;
  std::string transferName;
  Array<TransferSpec> transferSpecs;
  std::string workbookPath;
  Array<std::string> parameterNames;
  Array<double> parameterValues;
  Array<std::string> parameterTexts;
  const std::string defaultWorkbookName = "MaintainComponentAmountV1.xlsm";
};

}  // namespace bw
