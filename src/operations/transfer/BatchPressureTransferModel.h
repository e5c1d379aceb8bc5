#pragma once
// One pressure transfer from a source vessel S into a destination D for one batch.
//
// Pressure steps (before and after the transfer): a vessel goes from p0 to p over its free
// volume V (capacity less the condensed phases) at T by the ideal gas,
//   n = |p - p0| V / (R T),   R = 8314.4 J/(kmol K),
// charged as the vessel's gas (operation defaults 218 for S, 219 for D) from its gas unit,
// or vented as its own vapour (never more than it holds) to that unit, over the step time
// (defaults 182 before, 183 after).
//
// The transfer needs p_S > p_D + 0.001 Pa, p_D being taken at the final temperature T_f
// for a destination off its default pressure: p_D' = p_D T_f / T_D. Of the movable contents
// M (S without vapour, N kmol) the percentage P moves (given, else 100 A / N for an amount
// A, else default 222; never above 100). Time t and molar flow F (kmol/s): t alone gives
// F = n / t, F alone t = n / F; both or neither take the default volumetric flow Q
// (default 223, m3/s) at M's molar density: F = Q rho, t = n / F; never quicker than the
// minimum time (default 181). The transfer lasts d = t + lead time. While it runs S takes
// make-up gas n = p_S dV / (R T) for the volume dV its liquid freed, and D vents the gas
// the incoming material compresses above p_D; a vessel on its default pressure vents to it
// instead. An in-line filter keeps a cake (phase distribution case 1006), the moved material
// may change phases (cases 1002, 1003), D may be brought to T_f with a utility (case 20).
// After the transfer S either vents through D, or both take their pressures after.
//
// States: 0, 1 source before and after; 2, 3 destination; then the filter, second filter
// and pass-through pairs of the units held. run always answers 0.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/transfer/TransferModelInputs.h"
#include "platform/material/Material.h"

namespace bw {

class EquipmentUnit;

class BatchPressureTransferModel : public TransferModelInputs {
 public:
  // Copies of both; the capacities of their holding units; the default gases.
  BatchPressureTransferModel(const Contents& source, const Contents& destination);
  ~BatchPressureTransferModel() override;

  // Only at least 0 and given.
  void setPercentMoistureInCake(double percent);
  // Pa; only above 0 and given.
  void setSourcePressure(double pressure);
  void setDestinationPressure(double pressure);
  void setSourcePressureAfter(double pressure);
  void setDestinationPressureAfter(double pressure);
  // s; only at least 0 and given.
  void setBeforeTransferTime(double time);
  void setAfterTransferTime(double time);
  // Only an all-vapour gas; any other is refused with message 10000622.
  void setSourceGas(const Material& gas);
  void setDestinationGas(const Material& gas);
  // Not owned.
  void setSourceGasUnit(EquipmentUnit* unit) { sourceGasUnit_ = unit; }
  void setDestinationGasUnit(EquipmentUnit* unit) { destinationGasUnit_ = unit; }
  void setUnit100088(EquipmentUnit* unit) { unit100088_ = unit; }
  void setVentThroughDestination(int on) { ventThroughDestination_ = static_cast<unsigned char>(on); }

  // runCase's calculation case 87 checks the solids.
  int runCalculation() override;
  // The time and flow of moving `moved` from the given time and flow rate.
  void computeTransferRate(const Contents& moved);

  // Source and destination at the start and at the end of the transfer; empty when the run
  // ended before the transfer.
  const Array<Contents>& getSourceContentsList() const { return sourceContentsList_; }
  const Array<Contents>& getDestinationContentsList() const { return destinationContentsList_; }
  // What the source vented into the destination; null unless it vented through it.
  const Stream* getVentThroughStream() const { return ventThroughStream_.get(); }
  double getSourcePressure() const { return sourcePressure_; }
  double getDestinationPressure() const { return destinationPressure_; }
  const Material& getSourceGas() const { return sourceGas_; }

 private:
  // One vessel's side of a pressure step.
  struct GasStep {
    int before;        // state index the step starts from
    int after;         // state index it changes
    double pressure;   // target, Pa
    const Material* gas;
    EquipmentUnit* gasUnit;
    Stream* stream;    // kept for the vessel and use
    bool beforeTransfer;
  };

  void pressurizeBeforeTransfer();
  void pressurizeAfterTransfer();
  // kmol of gas the step charges or vents over its free volume (m3); 0 when none moves.
  double gasToMove(const GasStep& step, double freeVolume) const;
  // The time of the steps that share it (s): not given, or 0 where gas moves, takes the
  // default (messages 10000911 for the 0, 10000912 when the default is 0 as well).
  double resolveStepTime(double* time, long defaultID, const char* row, const char* step, bool movesGas);
  // Brings state `after` to the step's pressure over `time` s from state `before`'s; over no
  // time no gas moves.
  void runGasStep(const GasStep& step, double freeVolume, double time);
  // The run ends without a transfer: the minimum time on top of the time already taken.
  void endWithoutTransfer();
  void ventThroughDestination();
  // The material the in-line filter keeps of the moved material, with its states and rows.
  Contents filterCake(const Contents& moved);
  void makeUpSourceGas(const Contents& moved, double d);
  void ventDisplacedGas(const Contents& moved, double d);
  void reachFinalTemperature();
  // Message 10000401 when the state's liquid is above its bubble point at the pressure.
  void checkBubblePoint(int state, double pressure, const char* vessel, const char* when);
  // Message 10000309 and the unit off its default pressure, when its flag is still on.
  void takeOverPressure(int state, int* flag);
  EquipmentUnit* unitOf(int state) const;
  double capacityOf(const Contents& contents) const;

  Array<Contents> sourceContentsList_;
  Array<Contents> destinationContentsList_;
  std::unique_ptr<Stream> ventThroughStream_;
  double sourceCapacity_ = 0.0;
  double destinationCapacity_ = 0.0;
  double sourcePressure_ = 1e35;
  Material sourceGas_;
  EquipmentUnit* sourceGasUnit_ = nullptr;
  double destinationPressure_ = 1e35;
  EquipmentUnit* unit100088_ = nullptr;
  double beforeTransferTime_ = 1e35;
  // The time the step before took (0 when it moved no gas).
  double timeBeforeTaken_ = 0.0;
  double sourcePressureAfter_ = 1e35;
  Material destinationGas_;
  EquipmentUnit* destinationGasUnit_ = nullptr;
  double destinationPressureAfter_ = 1e35;
  double afterTransferTime_ = 1e35;
  double ambientPressure_ = 0.0;
  int sourceDefaultPressure_ = 1;
  int destinationDefaultPressure_ = 1;
  Stream sourceBeforeStream_;
  Stream sourceAfterStream_;
  Stream destinationBeforeStream_;
  Stream destinationAfterStream_;
  unsigned char ventThroughDestination_ = 0;
};

}  // namespace bw
