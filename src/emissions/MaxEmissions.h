#pragma once
// The worst-case estimate of one emission event. A project may keep, for an operation's
// parameters, a range around the recipe's value (TblRangeData, by range type), and per
// emission method which end of each range gives the most emission ([PREFER-MaximumEmissions]:
// "target", "minimum" or "maximum"). Before a model estimates, `applyRanges` moves its event
// to the preferred ends: the final state's time, temperature, pressure, amount and moisture,
// the displaced volume and the sweep gas's flow. It changes the model's own copies only,
// never a unit's contents or an operation's streams.
//
// The deviation d added to a value v (getRangeDeviation), with cu the conversion of a range
// bound from its unit to internal units:
//   category 1: +Low% of v ("maximum"), -Low% ("minimum");  2: to cu(High) or cu(Low);
//   3: +/- the span cu(Low) - cu(0);  4: +High% / -Low%;  5: +cu(High) - cu(0) / -(cu(Low) - cu(0));
//   6: to cu(Low) for "maximum" only;  7: to cu(Low) for "minimum" only;  8 and "target": 0.
// Units: K, Pa, s, m3, kmol (internal); the range rows keep their own units.

#include <memory>
#include <string>

#include "emissions/AirEmission.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"

namespace bw {

class AirEmissionModel;
class CPreferMaxEmissionSet;
class Operation;

// One parameter group of the operation that carries range rows, with the (group type,
// field type) pair it was first found under.
struct RangeGroup {
  long operationID = 0;
  long groupTypeID = 0;
  long fieldTypeID = 0;
  long groupID = 0;
};

class MaxEmissions : public AirEmission {
 public:
  MaxEmissions();
  ~MaxEmissions() override;

  // Moves the model's event to the preferred ends of the operation's ranges of the range
  // type; answers the message numbers for the model.
  Array<int> applyRanges(AirEmissionModel* model, Operation* operation, long rangeTypeID);

  // The amount to add to v (internal units; mw kg/kmol and rho kmol/m3 for the bounds'
  // conversion) so that it reaches the preferred end of the row the range set stands on.
  double getRangeDeviation(double v, double mw, double rho) const;
  // Whether the operation's range rows of the pair hold one of the current group; the range
  // set then stands on it.
  bool hasRangeRow(long groupTypeID, long fieldTypeID);
  // The group type in which operations of the type keep their source unit (0: none).
  void setSourceGroupType(long operationTypeID);

  const Array<RangeGroup>& getRangeGroups() const { return rangeGroups_; }
  long getSourceGroupTypeID() const { return sourceGroupTypeID_; }

 private:
  // Whether the preferred row of the parameter ("Time", "Temperature", ...) exists; its
  // [Value] becomes the choice in use.
  bool findPreferredRow(const std::string& parameter);
  // Opens the operation's range rows of the pair; false when none.
  bool openRanges(long groupTypeID, long fieldTypeID);

  void applyTimeThenTemperature(AirEmissionModel* model);
  void applyTemperatureThenTime(AirEmissionModel* model);
  void applyTemperature(AirEmissionModel* model);
  void applyPressure(AirEmissionModel* model);
  void applyChargeRanges(AirEmissionModel* model);
  void applyTransferRanges(AirEmissionModel* model);
  void applyMoisturePercent(AirEmissionModel* model);
  void applySweepFlowRate(AirEmissionModel* model);

  // The final state's time and temperature moved by their deviations (mw 18, rho 1).
  void shiftTime(Contents& state, const AirEmissionModel& model) const;
  void shiftTemperature(Contents& state) const;
  // The charge volume step and the transfer volume step; false when the charge's stream is
  // not known.
  bool applyChargeVolume(AirEmissionModel* model);
  void applyTransferVolume(AirEmissionModel* model);
  // The final state moves by the amount change dn (kmol) of the charge's stream, vented to
  // the unit's setting over the stream's time; the displaced volume follows.
  void moveChargeAmount(AirEmissionModel* model, double dn, double changeM3, double chargedKmol, double chargedM3);
  void applyChargeTemperature(AirEmissionModel* model, long groupTypeID, bool needsStream);
  void applyChargeTime(AirEmissionModel* model, long groupTypeID, bool needsStream);
  // Volume change (m3) of a transfer given in percent of the source's volume m.
  double percentVolumeChange(double m) const;

  // Sets chargeStream, chargeMolarDensity and chargeMolecularWeight from the model's inlet
  // streams (the source unit's, else one of the charged material).
  void findChargeStream(AirEmissionModel* model);
  // The stream from the operation's source unit; answers its volume (m3), 0 when none.
  double findSourceStream(AirEmissionModel* model);
  // The stream as the charge's, its density and weight at the final state's conditions.
  void takeChargeStream(const Stream& stream, const Contents& finalState);
  // [LongValue] and [DoubleValue] (with its unit) of a field of a group; -999999999 and 1e35
  // when none.
  long fieldLong(long groupID, long fieldTypeID) const;
  double fieldDouble(long groupID, long fieldTypeID, std::string* unit) const;

  long stepID_ = 0;
  long operationID_ = 0;
  long currentGroupID_ = 0;
  long rangeTypeID_ = 0;
  long sourceGroupTypeID_ = 0;
  Array<RangeGroup> rangeGroups_;
  std::unique_ptr<CPreferMaxEmissionSet> preferSet_;
  std::string extremeChoice_;
  double chargeMolarDensity_ = 0.0;
  double chargeMolecularWeight_ = 0.0;
  Stream chargeStream_;
  Array<int> messageNumbers_;
};

}  // namespace bw
