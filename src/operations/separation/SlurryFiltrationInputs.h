#pragma once
// What the cake filtration and the filtering centrifuge read alike: the slurry charge (group
// 200004 of index 300003), the mother liquor outlet (200009), the cake record (200158 with
// its component lists from 200001, or 200001 alone), the removal rule (200122), the size
// distribution (200100) and the cell rows (200076); and how they hand them to the model.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchFilterModel;
class BatchOperation;
class Contents;
class IEquipmentUnit;
class Material;

// What the unit holds as the operation starts: a batch unit's contents, any other unit new
// contents that it holds; empty contents without a unit.
Contents contentsAtStartOf(IEquipmentUnit* unit, const BatchOperation& operation);

// The charge with its amount (and unit) and flow rate read afresh from its group and
// converted with that material, and its pass-through unit's current contents.
ChargeSpec chargeReadAgain(const ChargeSpec& charge, long stepID, long groupID, const Material& material);

class SlurryFiltrationInputs {
 public:
  // Reads every group afresh; records of missing groups are null, lists empty. The outlet
  // and the cake record are the groups of those indexes (-1: any).
  void read(BatchOperation& operation, long stepID, long outletIndex = -1, long cakeIndex = -1);
  // Before a run, on the source's contents: the slurry amount and flow read again from the
  // store and converted with that material, the pass-through contents, the outlet's units,
  // the cake split, the cell rows and the size classes. `withLaws` also passes the cake
  // record's resistance and compressibility.
  void applyTo(BatchFilterModel& model, BatchOperation& operation, const Contents& source, bool withLaws) const;
  void scaleSlurry(double factor);

  const ChargeSpec* getSlurryCharge() const { return slurryCharge_.get(); }
  // The slurry charge as a run on that source charges it (chargeReadAgain); null without one.
  std::unique_ptr<ChargeSpec> prepareSlurryCharge(const BatchOperation& operation, const Contents& source) const;
  const TransferSpec* getOutlet() const { return outlet_.get(); }
  const OperationComponentSpec* getCakeRecord() const { return cakeRecord_.get(); }
  double getMoisturePercent() const { return moisturePercent_; }
  const RemovalRule& getRemovalRule() const { return removal_; }
  const Array<SizeDistributionElement>& getSizeDistribution() const { return sizes_; }
  const Array<std::string>& getCellNames() const { return cellNames_; }
  const Array<double>& getCellPercents() const { return cellPercents_; }

 private:
  std::unique_ptr<ChargeSpec> slurryCharge_;
  long slurryGroupID_ = -999999999;
  std::unique_ptr<TransferSpec> outlet_;
  std::unique_ptr<OperationComponentSpec> cakeRecord_;
  double moisturePercent_ = 1e35;
  RemovalRule removal_;
  Array<SizeDistributionElement> sizes_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
};

}  // namespace bw
