#pragma once
// The batch react operation (operation type 32): the reacting vessel, the reaction data sets
// with their stoichiometric reactions, the conditions (time, final temperature, heat mode,
// vent pressure), the charges fed while it reacts, an optional path for the vent gas with
// the percentages the reaction's emission model removes, and the inputs of the heat-transfer
// time bases and of the dynamic simulator's kinetic reactor. Each simulate runs one
// BatchReactModel in the variant of the ModelTypeID; scaling multiplies the charges and the
// kinetic reactor's profile amounts only.
//
// Parameter groups: 200014 (vessel, data sets, conditions; the data are valid when it names a
// vessel), 200011 / 300041 the utility, 200003 / 300085 the dissolution, 200009 / 300086 the
// gas-transfer path and 200003 / 300086 its removal percentages, 200056 the external
// exchanger; the kinetic reactor's 200011 / 300036, 300037, 300015, 200031 and 200009 /
// 300038, 300020, 300052.

#include <memory>
#include <string>
#include <utility>

#include "database/OperationComponentSpec.h"
#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/TransferSpec.h"
#include "operations/reaction/BatchReactModel.h"
#include "properties/Reaction.h"

namespace bw {

class EquipmentUnit;

class BatchReact : public BatchOperation {
 public:
  BatchReact(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchReact() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  void scale(double factor) override;
  Array<Reaction> getReactions() const override { return reactions_; }
  bool writeOperationDetails() override;

  // What the last run's model left for the reaction's emission model: component ids and the
  // percentages removed from each.
  void getRemovalList(Array<long>& ids, Array<double>& percents) const;
  // The current unit of the reacting vessel; null when none.
  EquipmentUnit* getReactorUnit() const;
  // The destination of the gas-transfer path; null without a path or destination.
  IEquipmentUnit* getGasTransferDestination() const;

  // What readData left.
  const Array<std::pair<long, std::string>>& getReactionDataSets() const { return dataSets_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getVentPressure() const { return ventPressure_; }
  double getReactionTime() const { return reactionTime_; }
  const std::string& getHeatMode() const { return heatMode_; }
  bool getSpreadFeeds() const { return spreadFeeds_; }
  double getLiquidServiceU() const { return liquidServiceU_; }
  double getCondensingServiceU() const { return condensingServiceU_; }
  const Utility* getUtility() const { return utility_.get(); }
  const OperationComponentSpec* getDissolution() const { return dissolution_.get(); }
  const TransferSpec* getGasTransfer() const { return gasTransfer_.get(); }
  const OperationComponentSpec* getRemovalSpec() const { return removalSpec_.get(); }
  EquipmentUnit* getHeatExchangerUnit() const;
  const std::string& getFlowArrangement() const { return flowArrangement_; }
  double getExchangerFlow() const { return exchangerFlow_; }
  const std::string& getExchangerFlowUnit() const { return exchangerFlowUnit_; }
  const KineticReactorInputs& getKineticReactorInputs() const { return kinetic_; }
  const ReactProfiles& getProfiles() const { return profiles_; }

  // The unit texts by which the property input file recognises the units of kinetic data.
  const Array<std::string>& heatCapacityUnits() const { return heatCapacityUnits_; }
  const Array<std::string>& molarDensityUnits() const { return molarDensityUnits_; }
  const Array<std::string>& molarEnthalpyUnits() const { return molarEnthalpyUnits_; }

  // The installed checks and warnings of both simulators. The property input file is
  // written into the original project directory and names the run id. The profiles are
  // written as plots; false when a row failed.
  int checkTarnwellInstalled() const;
  int checkDravenorInstalled() const;
  void showTarnwellNotInstalledWarning(int code) const;
  void showDravenorNotInstalledWarning(int code) const;
  void writePropertyInputFile();
  void prepareDravenorInput();
  bool writeDravenorProfiles();
  const DravenorProfiles& getDravenorProfiles() const { return dravenorProfiles_; }

 protected:
  // A run's model on the vessel's contents: the gas-transfer path's and the charges'
  // contents refreshed, the inputs handed over in the order the model takes them; not run.
  std::unique_ptr<BatchReactModel> buildModel(const Contents& vessel, int batch);

 private:
  void clearReadLists();
  void readReactionGroup(long stepID, long groupID);
  bool isKineticReactorModel() const;
  void tellKineticTextsNotGiven(long groupID);
  void readDataSets(long stepID, long groupID);
  void readDeviceRows(long stepID, long groupID);
  void readReactions(long groupID);
  void readOwnedRecords(long stepID);
  void readExchanger(long stepID);
  void readKineticReactorRecords(long stepID);
  // The kinetic reactor's profiles, stop targets, vent conditions and controller settings.
  void readDravenorParameters(long stepID);

  EquipmentUnitList vessels_;
  Array<std::pair<long, std::string>> dataSets_;  // (ReactionDataSetID, ReactionType)
  Array<Reaction> reactions_;
  double finalTemperature_ = 1e35;
  double ventPressure_ = 0.0;
  double reactionTime_ = 1e35;
  std::string heatMode_;
  bool spreadFeeds_ = false;
  double condensingServiceU_ = 0.0;
  double liquidServiceU_ = 0.0;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<OperationComponentSpec> dissolution_;
  std::unique_ptr<TransferSpec> gasTransfer_;
  std::unique_ptr<OperationComponentSpec> removalSpec_;
  EquipmentUnitList exchangers_;
  std::string flowArrangement_;
  double exchangerFlow_ = 0.0;
  std::string exchangerFlowUnit_;
  KineticReactorInputs kinetic_;

  Array<long> removalIds_;
  Array<double> removalPercents_;
  ReactProfiles profiles_;
  DravenorProfiles dravenorProfiles_;

  Array<std::string> heatCapacityUnits_;
  Array<std::string> molarDensityUnits_;
  Array<std::string> molarEnthalpyUnits_;
};

}  // namespace bw
