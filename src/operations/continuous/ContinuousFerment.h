#pragma once
// The continuous fermenter (operation type 62): the feed drawn from the source unit ferments
// by a yield table, is held at or runs adiabatically from its temperature, and leaves as a
// vent and a product stream (ContinuousFermentModel). Group 200083 names the units, feed
// rate, thermal mode, temperature and the key component with its phase and heat of
// reaction per mass; 200015 the yield table; 200009 the product (300046) and vent (300038)
// outlets; 200011 (300041) the utility. Further feeds come as charge records (200004).

#include <memory>
#include <string>

#include "operations/continuous/ContOperation.h"
#include "operations/framework/YieldLists.h"
#include "platform/material/PureComponent.h"

namespace bw {

class TransferSpec;
class Utility;

class ContinuousFerment : public ContOperation {
 public:
  ContinuousFerment(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContinuousFerment() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  const std::string& getThermalMode() const { return thermalMode_; }
  double getTemperature() const { return temperature_; }  // K; 1e35 not given
  // J/kg of key component; 0 when not given.
  double getHeatOfReactionPerMass() const { return heatOfReactionPerMass_; }
  // Null when not given.
  const PureComponent* getKeyComponent() const { return keyComponent_.get(); }
  const std::string& getKeyComponentPhase() const { return keyComponentPhase_; }
  const YieldLists& getYieldLists() const { return yields_; }
  const TransferSpec* getProductOutlet() const { return productOutlet_.get(); }
  const TransferSpec* getVentOutlet() const { return ventOutlet_.get(); }
  const Utility* getUtility() const { return utility_.get(); }

 private:
  std::string thermalMode_;
  double temperature_ = 1e35;
  std::unique_ptr<PureComponent> keyComponent_;
  std::string keyComponentPhase_;
  double heatOfReactionPerMass_ = 0;
  YieldLists yields_;
  std::unique_ptr<TransferSpec> productOutlet_;
  std::unique_ptr<TransferSpec> ventOutlet_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
