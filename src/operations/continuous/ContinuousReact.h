#pragma once
// The continuous reactor (operation type 50): the feed drawn from the source unit runs
// through the reactions of one reaction data set, isothermally or adiabatically, and leaves
// whole as one product stream (ContinuousReactModel). Group 200021 names the units, feed
// rate, thermal mode, reaction temperature and the data set (its id not 0, or the data are
// invalid); 200009 (300046) the product outlet; 200011 (300041) the utility. Further feeds
// come as charge records (200004). The reactions go to the air-emission models, and the
// data set's text to the operation details.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContOperation.h"
#include "properties/Reaction.h"

namespace bw {

class TransferSpec;
class Utility;

class ContinuousReact : public ContOperation {
 public:
  ContinuousReact(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContinuousReact() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // In the order of the data set's rows.
  Array<Reaction> getReactions() const override { return reactions_; }
  // The base rows, then "Reaction Text" with the data set's text.
  bool writeOperationDetails() override;

  long getReactionDataSetId() const { return reactionDataSetId_; }
  const std::string& getThermalMode() const { return thermalMode_; }
  double getReactionTemperature() const { return reactionTemperature_; }  // K; 1e35 not given
  // Null when not given.
  const TransferSpec* getProductOutlet() const { return productOutlet_.get(); }
  const Utility* getUtility() const { return utility_.get(); }

 private:
  Array<Reaction> reactions_;
  long reactionDataSetId_ = 0;
  std::string thermalMode_;
  double reactionTemperature_ = 1e35;
  std::unique_ptr<TransferSpec> productOutlet_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
