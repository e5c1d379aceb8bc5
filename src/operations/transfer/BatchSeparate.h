#pragma once
// The operation that separates a vessel's contents into layers (operation type 90).
// Group 200155 names the vessel (100094), the feed's source (100019, may be the vessel
// itself), the separation time (100068) and the remainder layer (100099); the data are
// valid with a vessel and a source. The feed charge is the charge group of index 300003,
// every other charge group an additional charge (with the utility group 200011 of the same
// SequenceNumber). Layers are the groups 200096, their transfers the groups 200009, paired
// by SequenceNumber (keys SequenceNumber - 500). A reaction set (200040, 100057) or a
// yield (200015), the thermal mode (200086), a heat effect (200007), a heat rate (200085)
// and the operation's utility (200011 of index 300041) complete it.
//
// Every simulate takes the feed's stored amount and flow afresh and converts them with the
// source's transferable material. Scaling doubles the layer amounts and the additional
// charges; the feed and the transfers are left as they are.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/PureComponent.h"
#include "properties/Reaction.h"

namespace bw {

class BatchSeparateModel;

class BatchSeparate : public BatchOperation {
 public:
  BatchSeparate(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchSeparate() override;

  int simulate(int batch) override;
  void readData(dao::Database* database) override;
  void scale(double factor) override;
  Array<Reaction> getReactions() const override { return reactions_; }
  // The common rows, then the "Reaction Text" row of the reaction set.
  bool writeOperationDetails() override;

  // The model of the batch with every input handed over, not yet run: the vessel's and the
  // source's contents at the operation's start, the feed's stored amount and flow converted
  // with the source's transferable material.
  std::unique_ptr<BatchSeparateModel> makeModel(int batch);

  // Every parameter back to its value before a read, with a new default feed charge.
  void resetParameters();
  // Every charge group except the feed's, each with the utility group of its SequenceNumber.
  Array<ChargeSpec> readAdditionalCharges();

  IEquipmentUnit* getVesselUnit() const { return vesselUnits_.getCurrentUnit(); }
  IEquipmentUnit* getSourceUnit() const { return sourceUnits_.getCurrentUnit(); }
  const ChargeSpec* getFeedCharge() const { return feedCharge_.get(); }
  const Array<ChargeSpec>& getAdditionalCharges() const { return additionalCharges_; }
  const Array<OperationComponentSpec>& getLayers() const { return layers_; }
  const Array<long>& getLayerKeys() const { return layerKeys_; }
  const Array<TransferSpec>& getLayerTransfers() const { return layerTransfers_; }
  const Array<long>& getTransferKeys() const { return transferKeys_; }
  const ComponentYieldSpec* getYieldSpec() const { return yieldSpec_.get(); }
  const Utility* getUtility() const { return utility_.get(); }
  long getReactionDataSetId() const { return reactionDataSetId_; }
  double getSeparationTime() const { return separationTime_; }
  std::string getRemainderLayerName() const { return remainderLayerName_; }
  std::string getThermalMode() const { return thermalMode_; }

 private:
  void readLayersAndTransfers(long stepID);
  void judgeRemainderLayer(long mainGroup);
  void readReactions(long stepID);
  void readYield(long stepID);
  void readHeatGroups(long stepID);

  EquipmentUnitList vesselUnits_;
  EquipmentUnitList sourceUnits_;
  std::unique_ptr<ChargeSpec> feedCharge_;
  long feedGroupId_ = op::kMissingId;
  Array<ChargeSpec> additionalCharges_;
  std::unique_ptr<ComponentYieldSpec> yieldSpec_;
  std::unique_ptr<Utility> utility_;
  long reactionDataSetId_ = 0;
  Array<Reaction> reactions_;
  double separationTime_ = 1e35;
  std::string remainderLayerName_;
  Array<OperationComponentSpec> layers_;
  Array<long> layerKeys_;
  Array<TransferSpec> layerTransfers_;
  Array<long> transferKeys_;
  std::string thermalMode_;
  double finalTemperature_ = 1e35;
  double heatInputRate_ = 1e35;
  std::string heatEffectBasis_;
  double specificHeatEffect_ = 1e35;
  std::unique_ptr<PureComponent> heatEffectKey_;
  double heatLossRate_ = 1e35;
  double heatLossReferenceArea_ = 1e35;
};

}  // namespace bw
