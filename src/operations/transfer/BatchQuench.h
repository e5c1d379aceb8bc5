#pragma once
// The operation that quenches a batch (operation types 22 and 23). Group 200045 names the
// quench vessel (100094; the data are valid with one), the feed vessel (100019), the quench
// and feed times (100068, 100072), the layer to move on (100122, "TOP" or "BOTTOM"), the
// reaction set (100057) and the feed flow (100080). Group 200009 moves the layer, group
// 200001 splits by percentages, group 200016 by ratios; the charge groups are the quench
// charges. With a feed vessel the feed-transfer model runs, else the in-place model.
// Scaling scales the quench charges only.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "properties/Reaction.h"

namespace bw {

class QuenchCalculation;

class BatchQuench : public BatchOperation {
 public:
  BatchQuench(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchQuench() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  Array<Reaction> getReactions() const override { return reactions_; }
  // The common rows, then the "Reaction Text" row of the reaction set.
  bool writeOperationDetails() override;

  // The model of the batch with every input handed over, not yet run.
  std::unique_ptr<QuenchCalculation> makeModel(int batch);

  IEquipmentUnit* getFeedVessel() const { return feedVessels_.getCurrentUnit(); }
  IEquipmentUnit* getQuenchVessel() const { return quenchVessels_.getCurrentUnit(); }
  long getReactionDataSetId() const { return reactionDataSetId_; }
  std::string getLayerToTransfer() const { return layerToTransfer_; }
  // m3/s and s; 1e35 when not given.
  double getFeedFlowRate() const { return feedFlowRate_; }
  double getFeedTime() const { return feedTime_; }
  double getQuenchTime() const { return quenchTime_; }

 private:
  // The layer transfer, the split and the charges on either model.
  void configure(QuenchCalculation& model, int batch);

  EquipmentUnitList feedVessels_;
  EquipmentUnitList quenchVessels_;
  std::unique_ptr<TransferSpec> layerTransfer_;
  long reactionDataSetId_ = 0;
  Array<Reaction> reactions_;
  std::unique_ptr<OperationComponentSpec> splitByPercent_;
  std::unique_ptr<OperationComponentSpec> splitByRatio_;
  double quenchTime_ = 0.0;
  std::string layerToTransfer_;
  double feedFlowRate_ = 1e35;
  double feedTime_ = 1e35;
};

}  // namespace bw
