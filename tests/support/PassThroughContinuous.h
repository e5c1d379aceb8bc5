#pragma once
// A continuous operation for tests of what every continuous operation shares: its model
// passes the whole feed (and its feed specifications) through the continuous unit to one
// receiver, by the steps every continuous model takes. Group 200061 of the operation names
// the source (100019), the continuous unit (100094), the feed rate (100018) and the
// receiver (100069). Header-only.

#include <memory>
#include <string>

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/continuous/ContOperation.h"
#include "operations/continuous/ContinuousModel.h"
#include "operations/framework/FieldReaders.h"

namespace bw::test {

class PassThroughModel : public ContinuousModel {
 public:
  PassThroughModel(EquipmentUnit* source, IEquipmentUnit* receiver) : ContinuousModel(source), receiver_(receiver) {
    duration_ = 0;
  }
  int runCalculation() override {
    Contents feed = prepareFeed();
    addFeedSpecificationStreams(feed);
    calculateResidenceTime();
    setOperationTime();
    recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
    addProductStream(feed, receiver_, OutletStreamData(kMissingId, "Product", "P-1"), "Product From ", "1-Top");
    createVentStreams(0, 0, nullptr);
    return 0;
  }
  // The product step alone, for a product the test gives.
  void passOn(const Contents& product) {
    addProductStream(product, receiver_, OutletStreamData(), "Product From ", "1-Top");
  }

 private:
  IEquipmentUnit* receiver_;
};

class PassThroughOperation : public ContOperation {
 public:
  static constexpr long kGroupType = 200061;

  PassThroughOperation(long id, const std::string& label, IUnitProcedure* owner) : ContOperation(id, label, owner) {}

  void readData(dao::Database*) override {
    const long group = readContinuousUnits(kGroupType, true);
    receivers_ = EquipmentUnitList();
    if (group != kMissingId) readFieldEquipment(100069, &receivers_, this, CFieldDataSet::Instance(), getStepId(), group);
    readFeedStreamSpec();
  }
  int simulate(int batch) override {
    return simulateContinuous(batch, true, true, [this, batch](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
      auto model = std::make_unique<PassThroughModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()),
                                                      receivers_.getCurrentUnit());
      model->setBatchNumber(batch);
      model->setFeedStream(feed, feedRate_, feedRateUnit_);
      model->run();
      return model;
    });
  }

 private:
  EquipmentUnitList receivers_;
};

}  // namespace bw::test
