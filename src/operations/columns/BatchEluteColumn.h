#pragma once
// The column elution (operation type 12): one or two eluent buffers (the first two charges)
// pass through a packed column, and the outflow is cut into fractions (BatchEluteColumnModel).
//
// Parameter groups: 200035 (100094 the column; the eluent as an amount 100004 or in column
// volumes 100271; 100068 the elution time; one of 100018 flow rate, 100183 elution rate and
// 100281 linear velocity; 100099 the waste option, "Waste" when not given); the charges;
// every 200009 record a cut (its size 100004 above 0) with the 200001 and 200076 groups of
// its sequence number; 200009 at 300017 the waste outlet; 200118 the feed unit (100280) and
// the gradient (100274 and 100275 start and end percent, 100276 and 100277 the materials
// and 100278 and 100279 the units they refer to).
//
// Valid with a column, a charge, a cut and the eluent in exactly one of its two forms. A
// time or rate not above 0 counts as not given; of the three rates one reaches the model
// only when it is the only one given.

#include <memory>
#include <string>
#include <vector>

#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/FractionCut.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;
class BatchEluteColumnModel;

class BatchEluteColumn : public BatchOperation {
 public:
  BatchEluteColumn(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchEluteColumn() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // An eluent in column volumes stays as it is; otherwise the amount and every cut's size
  // and start scale. The buffers' charges never do.
  void scale(double factor) override;

  EquipmentUnit* getColumnUnit() const;
  double getEluentAmount() const { return eluentAmount_; }
  double getEluentBedVolumes() const { return eluentBedVolumes_; }
  const Array<FractionCut>& getFractionCuts() const { return cuts_; }
  const TransferSpec* getWasteOutlet() const { return wasteOutlet_.get(); }
  std::string getWasteOption() const { return wasteOption_; }

  // The model as simulate sets it up, before it runs.
  void setUpModel(BatchEluteColumnModel& model, int batch);

 private:
  EquipmentUnitList columns_;
  double eluentAmount_ = 1e35;
  std::string eluentAmountUnit_;
  double eluentBedVolumes_ = 1e35;
  double elutionTime_ = 1e35;
  double flowRate_ = 1e35;
  std::string flowRateUnit_;
  double elutionRate_ = 1e35;
  double linearVelocity_ = 1e35;
  Array<FractionCut> cuts_;
  long eluteGroupID_ = 0;           // the group of the eluent's fields
  std::vector<long> cutGroupIDs_;   // the groups of the cuts taken
  EquipmentUnitList feedUnits_;
  double startPercent_ = 1e35;
  double endPercent_ = 1e35;
  long startReferenceMaterial_ = 0;
  long endReferenceMaterial_ = 0;
  long startReferenceUnit_ = 0;
  long endReferenceUnit_ = 0;
  std::string wasteOption_ = "Waste";
  std::unique_ptr<TransferSpec> wasteOutlet_;
};

}  // namespace bw
