#pragma once
// The batch yield-reaction operation (operation type 49): a vessel whose contents react to
// a stated composition (mass fractions of listed components in listed phases), optionally
// with a key component whose converted mass carries a heat of reaction, after the charges;
// an isothermal or adiabatic energy balance with an optional utility. Each simulate runs one
// BatchYieldReactModel; scaling multiplies the charges only.
//
// Parameter groups: the main group (200038 here; the data are valid when it names a
// vessel): 100094 vessel, 100031 key component, 100058 heat mode, 100081 key-component
// phase, 100068 time, 100065 final temperature, 100025 heat of reaction per kg of key
// component; 200015 the yield lists; 200004 the charges; 200011 / 300041 the utility.
// The fermentation (BatchFerment) is this operation on its own group and model.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/YieldLists.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;
class BatchYieldReactModel;

class BatchYieldReact : public BatchOperation {
 public:
  BatchYieldReact(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchYieldReact() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;

  // What readData left.
  EquipmentUnit* getVesselUnit() const;
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  const std::string& getHeatMode() const { return heatMode_; }
  const std::string& getKeyComponentPhase() const { return keyComponentPhase_; }
  double getReactionTime() const { return reactionTime_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getHeatOfReactionPerMass() const { return heatOfReactionPerMass_; }
  const YieldLists& getYieldLists() const { return yields_; }
  const Utility* getUtility() const { return utility_.get(); }

 protected:
  // The twin operations differ in their main group and their model.
  BatchYieldReact(long operationID, const std::string& label, IUnitProcedure* owner, long mainGroupType);
  virtual std::unique_ptr<BatchYieldReactModel> createModel() const;
  // The model of a run on the vessel's contents, given every input; not run.
  std::unique_ptr<BatchYieldReactModel> buildModel(const Contents& vessel, int batch);

 private:
  long mainGroupType_;
  EquipmentUnitList vessels_;
  std::unique_ptr<PureComponent> keyComponent_;
  std::string heatMode_;
  std::string keyComponentPhase_;
  double reactionTime_ = 0.0;
  double finalTemperature_ = 0.0;
  double heatOfReactionPerMass_ = 0.0;
  YieldLists yields_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
