#pragma once
// The base of every continuous operation. It runs in its place in the unit procedure's
// sequence like a batch operation ("SEMI-CONTINUOUS"), once per batch: it draws a primary
// feed for the batch from a source unit at a flow rate and hands it, with its own settings,
// to its model (a ContinuousModel), which passes the products on. Times in s from the run
// start; the feed rate stays in the user's unit until a feed is built.
//
// Primary feed of a batch:
//   batch source:      the unit's non-vapour contents M at the rate r (kmol/s, the feed rate
//                      or operation default 197 converted with M's transfer molecular weight
//                      and density) over [start, start + M / r];
//   continuous source: the stream of the batch from the source unit into the process unit
//                      (else one from it without a destination), at its own rate and times.
// The two continuous-mode routines serve the plant pass after the batches for an operation
// that runs "CONTINUOUS" against a continuous storage unit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/neighbours.h"
#include "operations/framework/Operation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class ContinuousModel;

class ContOperation : public Operation, public IContOperation {
 public:
  ContOperation(long operationID, const std::string& label, IUnitProcedure* owner);
  ~ContOperation() override;

  void setStartTime(double time) override { startTime_ = time; }
  // A derived operation does these; the base only reports that it was called.
  int simulate(int batch) override;
  void readData(dao::Database* database) override;
  double getSimulationTime() override;
  double getStartTime() const override { return startTime_; }
  double getEndTime() const override { return endTime_; }
  std::string getOperationMode() const override { return "SEMI-CONTINUOUS"; }
  // A continuous operation keeps its feed rate and parameters when the step is scaled.
  void scale(double) override {}
  // It runs in a continuous unit (its equipment, 100094); its feed may come from, and its
  // outlets go to, units of either kind.
  std::string unitKindForField(long fieldTypeID) const override;

  // The current unit of the source units (the feed's origin), of the process units (the
  // continuous unit the operation runs in); null when the list is empty.
  IEquipmentUnit* getCurrentUnit() const override { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getProcessingUnit() const { return processUnits_.getCurrentUnit(); }
  // An outlet (the destination, field 100069, of group `groupID`) into the unit the operation
  // runs in would feed its own holdup, and what it sends there would leave no balance: an
  // error naming the field, and the data are invalid.
  void refuseOutletIntoProcessUnit(long groupID, const IEquipmentUnit* destination);

  // With a "Buffer Tank" (any case) as source: the latest stream end of the process unit's
  // stream-table entries of batch - 1 (0 when none) is at or after the earliest stream
  // start of its entries of the batch (1e35 when none). False for any other source, or a
  // process unit that is not a continuous unit.
  bool overlapsPreviousBatch(int batch) const override;

  // Fills `feed` with the primary feed of the batch (see above) from the source units to
  // the process units, received and created by this operation, and answers how many
  // candidate streams a continuous source offered (1 for a batch source). A continuous
  // source moves the start time to its stream's start. A feed that cannot flow (no
  // candidate, a rate not above 0) lasts 0 s.
  int buildPrimaryFeedStream(Stream& feed, int batch);
  // The record of the primary feed stream (group 200009, index 300032); null when absent.
  void readFeedStreamSpec();
  const TransferSpec* getFeedStreamSpec() const { return feedStreamSpec_.get(); }

  // Continuous mode, with a continuous storage unit as source. The earliest start is the
  // latest time t_i+1 - H_i+1 / r at which drawing the holdup H at the rate r still ends
  // no earlier than the storage's interval; the end draws the last holdup from the start.
  // Written to the run's diagnostics.
  void computeEarliestStartTime() override;
  // The storage's grid with the start and end added; from the start on, one draw stream
  // per interval at the feed rate, recorded in the storage as batch 0 and cut, as the
  // storage cuts it, to what the storage holds. Neither changes anything (one diagnostics
  // line) without a storage source that has holdups.
  void discretiseTime() override;
  const Array<double>& getTimePoints() const { return timePoints_; }
  int getGeneratedStreamCount() const { return static_cast<int>(generatedStreams_.size()); }
  const Stream* getGeneratedStream(int i) const;

  double getFeedRate() const { return feedRate_; }
  std::string getFeedRateUnit() const { return feedRateUnit_; }
  // The field that gave the feed rate, with the rate as stored ("field 100018 of group 42011,
  // 1000 kg/h"); empty when no field gave it.
  const std::string& getFeedRateField() const { return feedRateField_; }

 protected:
  // What every derived readData does first: from the operation's group of that type
  // (index -1) the source units (100019), the process units (100094, when asked) and the
  // feed rate with its unit (100018); an absent row leaves its member as it is. The data
  // are valid when the source units, and the process units when asked, have a current
  // unit. Answers the group's id (-999999999 when absent).
  long readContinuousUnits(long groupTypeID, bool withProcessUnits);
  // A process unit the operation also draws from, or one another continuous operation of the
  // step already runs in, is an error naming the field: the data are invalid.
  void refuseSharedProcessUnit(long groupID);
  // The group id of the operation's group of that type and index; -999999999 when none.
  long findContinuousGroup(long groupTypeID, long groupIndex) const;
  // The feed specifications: one charge per charge group (type 200004) of the operation,
  // in the order read, in place of the operation's charge list.
  void readFeedSpecifications();

  // What every derived simulate does: the frame, with a model step that builds the feed
  // (warning once when it had several candidates, if asked), prepares the charges (if
  // asked) and lets `build` make and run the model on the feed. An operation refused for
  // bad data passes nothing on: what the step's streams of the batch sent to its process
  // unit stays in that unit.
  using ContinuousModelBuilder = std::function<std::unique_ptr<ContinuousModel>(const Stream& feed)>;
  int simulateContinuous(int batch, bool warnOnSeveralFeeds, bool prepareChargeSpecs,
                         const ContinuousModelBuilder& build);
  // The streams of the batch sent to the process unit that no operation took: received by
  // this one and kept in the unit.
  void keepWhatWasSent(int batch);

  double feedRate_ = 1e35;  // in feedRateUnit_; 1e35 not given (a stored 0 stands for none)
  std::string feedRateUnit_;
  std::string feedRateField_;
  // The rate a continuous storage is drawn at: the feed rate, 0 where none is given.
  double drawnRate() const { return feedRate_ == 1e35 ? 0.0 : feedRate_; }
  // The group type the feed rate is read from, and whether this batch's feed from a batch unit
  // took operation default 197 for want of one.
  long feedRateGroupType_ = 0;
  bool feedRateDefaulted_ = false;
  EquipmentUnitList sourceUnits_;
  EquipmentUnitList processUnits_;
  std::vector<std::unique_ptr<Stream>> generatedStreams_;
  Array<double> timePoints_;
  std::unique_ptr<TransferSpec> feedStreamSpec_;
};

}  // namespace bw
