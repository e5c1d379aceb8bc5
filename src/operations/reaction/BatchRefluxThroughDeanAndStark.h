#pragma once
// Reflux through a decanter trap (operation type 82): a reactor whose contents react (the
// reactions of one reaction data set) while they boil under reflux; the condensate runs into
// a decanter, whose reflux layer ("Top" or "Bottom") returns to the reactor while the rest
// leaves as the distillate. It reads the reactive distillation's groups with its own main
// group 200137 (vessel 100094, time 100068, boiling time 100351, data set 100057), the
// component split of group 200001 with GroupIndex 300063, and the decanter's: group 200138
// (decanter 100094, reflux layer 100418), the layer split by destination (the first other
// 200001 group) or by partition coefficient (200016). The decanter is on with its group and
// a layer split; with both splits the partition holds. The data are valid with a reactor
// and a component split.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/reaction/BatchReactDistill.h"

namespace bw {

class BatchRefluxThroughDeanAndStark : public BatchReactDistill {
 public:
  BatchRefluxThroughDeanAndStark(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchRefluxThroughDeanAndStark() override;

  void readData(dao::Database* database) override;

  double getBoilingTime() const { return boilingTime_; }
  bool isDecanterOn() const { return decanterOn_; }
  EquipmentUnit* getDecanter() const;
  const std::string& getRefluxLayer() const { return refluxLayer_; }
  const OperationComponentSpec* getLayerSplitByDestination() const { return layersByDestination_.get(); }
  const OperationComponentSpec* getLayerSplitByPartition() const { return layersByPartition_.get(); }

 protected:
  std::unique_ptr<BatchReactDistillModel> createModel(const Contents& reactor) const override;
  void runModel(BatchReactDistillModel& model) override;

 private:
  double boilingTime_ = 0.0;
  EquipmentUnitList decanters_;
  std::string refluxLayer_;
  bool decanterOn_ = false;
  std::unique_ptr<OperationComponentSpec> layersByDestination_;
  std::unique_ptr<OperationComponentSpec> layersByPartition_;
};

}  // namespace bw
