#pragma once
// Cleans a vessel with up to five washes in order, optionally through a clean-in-place unit
// that circulates the solution and an exchanger that brings a wash to its temperature. Each
// wash i is charged from its source (CleaningAgent.h gives its amount n_i and time D_i), acts
// for its cleaning time tc_i (default 276) and drains as waste to its destination:
//   hold and drain (mode exactly "Batch", or a "Continuous" vessel): the waste leaves after
//     tc_i over W_i = V_drained / Q_wash (m3 / (m3/s); default 278 without a wash flow);
//   continuous mode (mode exactly "Continuous"): the waste leaves while the wash comes in.
// The duration is the washes' elapsed time, or the total operation time when that is longer
// (default 277; 10000551 when a given total is too short). Every unit a wash or waste touches
// gives a (first, latest) pair, and the washes and wastes each unit received are kept with
// the unit's state after each, for the cleaning emission model.

#include <string>

#include "foundation/Array.h"
#include "database/TextOptions.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class BatchCleanInPlaceModel : public BatchModel {
 public:
  // Duration 0; no total time given.
  BatchCleanInPlaceModel();

  // Copies the contents; the vessel unit is their holding unit.
  void setVesselContents(const Contents& contents);
  // Copies of the records (null entries are default ones), so that resolving an amount in
  // one run never changes what the operation read.
  void setWashes(const Array<ChargeSpec*>& washes);
  void setWashDestinations(const Array<TransferSpec*>& destinations);
  // Its holding unit is the clean-in-place unit.
  void setCleanInPlaceContents(const Contents& contents) { cleanInPlace_ = contents; }
  // s; only above 1e-9 and not 1e35.
  void setTotalTime(double time);
  void setCleaningMode(const std::string& mode) { cleaningMode_ = mode; }

  int runCalculation() override;

  const Array<Stream>& getWashesReceived() const { return washesReceived_; }
  const Array<Contents>& getStatesAfterWashes() const { return statesAfterWashes_; }
  const Array<Stream>& getWastesReceived() const { return wastesReceived_; }
  const Array<Contents>& getStatesAfterWastes() const { return statesAfterWastes_; }

  // The default reporters: each adds its message and its "Default" row and answers the
  // default in internal units (s, m3/s). `wash` counts from 0.
  double reportDefaultWashCleaningTime(int wash);
  double reportDefaultWashFlowRate(int wash);
  double reportDefaultTotalTime();

 private:
  enum StateKind { kGives = 0, kReceivesWaste = 1, kReceivesWash = 2 };

  // The unit's place among the recorded ones; -1 when it is not recorded.
  int recordedIndex(const IEquipmentUnit* unit) const;
  // kind kGives: the unit gives the stream; kReceivesWaste / kReceivesWash: it receives it.
  void recordUnitState(IEquipmentUnit* unit, const Contents& contents, const Stream& stream, int kind);
  // The wash's stream and kmol from its agent.
  void prepareWash(int i, IEquipmentUnit* sourceUnit, Stream& wash, double& washMoles);
  // Times the wash from t, heats and routes it; false when it charges no agent.
  bool scheduleWash(int i, Stream& wash, double washMoles, double t, double cleaningTime);
  void heatWash(int i, Stream& wash);
  void routeWash(const Stream& wash, double cleaningTime);
  // `inUnit` is what the clean-in-place unit took in of this wash (nothing without one).
  void drainWaste(const TransferSpec& destination, IEquipmentUnit* destinationUnit, Stream& waste,
                  const Contents& drained, const Stream& wash, const Stream& inUnit, int i);
  // The stream from the clean-in-place unit back to the vessel, over the drain when it takes
  // time, else over the wash's own times.
  void returnFromUnit(const Stream& inUnit, double start, double span);
  // The contents of an in-line unit, at the start and the end of the stream.
  void recordIntermediate(const Contents& contents, const Stream& stream);
  bool holdAndDrain() const;
  bool continuousMode() const { return textoptions::cleaningModes().is(cleaningMode_, "Continuous"); }
  IEquipmentUnit* cleanInPlaceUnit() const { return cleanInPlace_.getEquipmentUnit(); }

  IEquipmentUnit* vesselUnit_ = nullptr;  // not owned
  Array<ChargeSpec> washes_;
  Array<TransferSpec> destinations_;
  Array<IEquipmentUnit*> recordedUnits_;
  Array<Contents> firstStates_;
  Array<Contents> latestStates_;
  Array<Contents> intermediateStates_;
  Contents cleanInPlace_;
  std::string cleaningMode_;
  bool totalTimeGiven_ = false;
  double totalTime_ = 1e35;
  Array<Stream> washesReceived_;
  Array<Contents> statesAfterWashes_;
  Array<Stream> wastesReceived_;
  Array<Contents> statesAfterWastes_;
};

}  // namespace bw
