#pragma once
// The air emissions of one operation's run for one batch. For every vented unit of the
// operation (one AirEmissionRecord each) the driver sets up the unit's emission models, runs
// them, writes their diagnostics, stores the event values back into the record and turns the
// models' emission streams into the operation's and the step's "Uncontrolled Air-Emission"
// result streams, the non-condensable gas that leaves with the vapour added. An emission
// beyond what a batch unit could give off, or a device that does not give back what it was
// given (EmissionBalance.h), is error 10000900. The messages raised are collected, written
// to the run's sequence file and handed to the operation.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class AirEmissionModel;
struct ConservationFault;
class EmissionControlPath;
class Operation;
struct AirEmissionRecord;

class AirEmission {
 public:
  AirEmission();
  // The models are the driver's own for one record: a driver is not copied.
  AirEmission(const AirEmission&) = delete;
  AirEmission& operator=(const AirEmission&) = delete;
  virtual ~AirEmission();

  // Nothing unless the run's AirEmission option is on.
  void calculate(Operation* operation, int batch);
  // The models of the operation's type, replacing those of the record before.
  virtual void createModels(Operation* operation);
  // Drops every model without an emission event, keeping the order of the others.
  void removeModelsWithoutEmission();
  // The model's event values into the record.
  void writeSummaryRow(AirEmissionRecord& record, const AirEmissionModel& model) const;
  // The non-condensable gas the model vents with its emission (kmol, getNonCondensableMoles)
  // joins the streams of the model's name: the gas's make-up depends on the method (the
  // sweep gas, air for vacuum methods, else the non-condensables of the vessel's vapour).
  void addNonCondensablesToStreams(AirEmissionModel* model, Array<Stream>& streams);
  // The same gas through the path: a controlled stream takes what the device it leaves lets
  // through, (1 - e/100) of each gas component, and the next device starts from that.
  void addNonCondensablesToPathStreams(AirEmissionModel* model, Array<Stream>& pathStreams,
                                       EmissionControlPath* path);
  // The path's controlled streams, condensates and coolants as the operation's and the
  // step's results, with the path's messages.
  void createControlledStream(Operation* operation, int batch, EmissionControlPath& path);
  // Multi-drop operations vent once per drop: the streams, then the path's controlled
  // streams (no path: none), run from start to end at the rate of one drop's moles times
  // the number of drops over that time. Answers how many events the streams now carry: the
  // drops, or 1 when there is no time to spread them over.
  int spreadOverDrops(Array<Stream>& streams, EmissionControlPath* path, double start, double end, int drops) const;
  // Copies of the streams as the operation's and the step's uncontrolled air-emission
  // streams; a stream of negative moles is dropped (reported when uncontrolled).
  void createUncontrolledStream(Operation* operation, int batch, const Array<Stream>& streams);
  // Every collected message to the run's sequence file.
  void writeMessages() const;

  // The models of the record being processed, in the order they were made.
  const std::vector<std::unique_ptr<AirEmissionModel>>& getModels() const { return models_; }
  // Copies of the collected message texts and their numbers, in step.
  Array<std::string> getMessages() const { return messageTexts_; }
  Array<long> getMessageCodes() const { return messageIds_; }

 protected:
  std::vector<std::unique_ptr<AirEmissionModel>> models_;

 private:
  void addMessage(const std::string& text, long number);
  // Error 10000900 for each fault of the emission side, handed to the observer too.
  void reportConservationFaults(const Operation* operation, const std::vector<ConservationFault>& faults);
  // The non-condensable gas of the model's event (kmol, VAPOR), empty when none joins.
  Contents buildNonCondensableGas(AirEmissionModel* model) const;
  // A continuous unit of the operation that the stream leaves or enters records it.
  static void recordContinuousUse(Operation* operation, int batch, Stream* stream);
  // A result's new stream ID, diagram label, operation and batch.
  static void stampResult(Stream& stream, Operation* operation, int batch);
  // Message 10000569 for a result stream of negative moles.
  void reportNegativeStream(const Stream& stream);

  Array<std::string> messageTexts_;
  Array<long> messageIds_;
};

}  // namespace bw
