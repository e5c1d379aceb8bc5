#pragma once
// Material that flows between equipment units during an interval: the material with its
// three flow rates (kg/s, kmol/s, m3/s), start and end time (s), source and destination
// units, the operations that create and receive it, batch numbers and the texts the results
// carry. Amounts over the interval are derived: n = (end - start) x mole flow rate.
//
// Each rate setter derives the other two at the material's molecular weight M (kg/kmol)
// and molar density rho (kmol/m3) of that moment: mass = M x mole, volume = mole / rho;
// a rate that would need a divisor that is not positive is 0. Later changes of the
// composition leave the rates as they are.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/EquipmentUnitList.h"
#include "foundation/neighbours.h"
#include "platform/material/Material.h"

namespace bw {

class Utf16TextStream;
class Stream;

// The streams whose times changed since the watching index last looked, by the position
// the index gave them; past kLimit reports only `overflowed` is set (the index starts again).
struct StreamTimesWatch {
  static constexpr std::size_t kLimit = 1 << 16;
  std::vector<std::pair<std::size_t, Stream*>> changed;
  bool overflowed = false;
};

class Stream : public Material {
 public:
  Stream();
  // The material copied; every stream field at its default.
  explicit Stream(const Material& material);
  Stream(const Stream& other);
  Stream& operator=(const Stream& other);
  ~Stream() override;

  // Re-use for a new interval: batch numbers, rates and the exclusion flag 0, both
  // operations null, the four unit lists emptied; texts, category and composition stay.
  void initInterval(double start, double end);

  void setMassFlowRate(double massFlow);
  void setMoleFlowRate(double moleFlow);
  void setVolumeFlowRate(double volumeFlow);
  double getMassFlowRate() const { return massFlowRate_; }
  double getMoleFlowRate() const { return moleFlowRate_; }
  double getVolumeFlowRate() const { return volumeFlowRate_; }
  // kmol over the interval.
  double getTotalMoles() const { return (endTime_ - startTime_) * moleFlowRate_; }
  double getComponentMoleFlowRate(const PureComponent& component) const;
  double getComponentMoles(const PureComponent& component) const;
  // Pa: the material's pressure, or the ambient pressure (operation default 43) when it is 0.
  double getPressureOrAmbient() const;

  void setStartTime(double t) {
    if (!watch_.expired()) reportTimes(t, endTime_);
    startTime_ = t;
  }
  void setEndTime(double t) {
    if (!watch_.expired()) reportTimes(startTime_, t);
    endTime_ = t;
  }
  double getStartTime() const { return startTime_; }
  double getEndTime() const { return endTime_; }
  // From `from` to `to` (the lists' current units) over exactly [start, end]: the same
  // physical transfer. NaN times never match.
  bool runsBetween(const IEquipmentUnit* from, const IEquipmentUnit* to, double start, double end) const {
    return startTime_ == start && endTime_ == end && getFromUnit() == from && getToUnit() == to;
  }

  // An index of streams by their times watches the streams it keeps: every later change of
  // a watched stream's times, by any path, is reported to the watch with the position the
  // index gave. A stream has one live watch at a time (false when another holds it); a copy
  // is not watched; a watch that is gone watches nothing.
  bool watchTimes(const std::shared_ptr<StreamTimesWatch>& watch, std::size_t position);

  // Setting the batch number or the creating operation also takes the operation's element
  // batch number as the interleaved batch number while the operation runs interleaved.
  void setBatchNumber(int batch);
  void setOperation(IOperation* operation);
  int getBatchNumber() const { return batchNumber_; }
  int getInterleavedBatchNumber() const { return interleavedBatchNumber_; }
  void setInterleavedBatchNumber(int batch) { interleavedBatchNumber_ = batch; }
  IOperation* getOperation() const { return operation_; }
  void setToOperation(IOperation* operation) { toOperation_ = operation; }
  IOperation* getToOperation() const { return toOperation_; }

  void setToUnits(EquipmentUnitList units) { toUnits_ = units; }
  void setFromUnits(EquipmentUnitList units) { fromUnits_ = units; }
  void setSpecifiedUnits(EquipmentUnitList units) { specifiedUnits_ = units; }
  void setExtraUnits(EquipmentUnitList units) { extraUnits_ = units; }
  // The list's current unit; null for an empty list.
  IEquipmentUnit* getToUnit() const { return toUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getFromUnit() const { return fromUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getSpecifiedUnit() const { return specifiedUnits_.getCurrentUnitCopy(); }
  IEquipmentUnit* getExtraUnit() const { return extraUnits_.getCurrentUnitCopy(); }

  void setStreamType(std::string text) { streamType_ = std::move(text); }
  std::string getStreamType() const { return streamType_; }
  void setDescription(std::string text) { description_ = std::move(text); }
  std::string getDescription() const { return description_; }
  // Label = stem + "-" + stream ID; a few operation texts (compared whole, ignoring case)
  // have a shorter stem. The stream ID must be assigned first.
  void setDiagramLabel(const std::string& operationText);
  std::string getDiagramLabel() const { return diagramLabel_; }
  void setIconLocation(std::string text) { iconLocation_ = std::move(text); }
  std::string getIconLocation() const { return iconLocation_; }
  void setAirEmissionModelName(std::string text) { airEmissionModelName_ = std::move(text); }
  std::string getAirEmissionModelName() const { return airEmissionModelName_; }
  void setAirEmissionControl(std::string text) { airEmissionControl_ = std::move(text); }
  std::string getAirEmissionControl() const { return airEmissionControl_; }
  void setUserLabel(std::string text) { userLabel_ = std::move(text); }
  std::string getUserLabel() const { return userLabel_; }
  void setCompanyCode(std::string text) { companyCode_ = std::move(text); }
  std::string getCompanyCode() const { return companyCode_; }
  void setStreamCategoryID(int id) { streamCategoryID_ = id; }
  int getStreamCategoryID() const { return streamCategoryID_; }
  void setExcludedFromEmissions(bool excluded) { excludedFromEmissions_ = excluded; }
  bool isExcludedFromEmissions() const { return excludedFromEmissions_; }
  // m3 of the stream's liquid that an amount the scale-up keeps as it is sets (so many of a
  // column's bed volumes): the part that does not grow with the batch; 0 by default.
  void setUnscaledVolume(double volume) { unscaledVolume_ = volume; }
  double getUnscaledVolume() const { return unscaledVolume_; }
  int getStreamID() const { return getID(); }

  // Append the stream's block to the run's streams (STR) and air-emissions (AIR) files;
  // nothing while the file is closed. Both leave the file's precision at 3.
  void printStream() const;
  void printAirEmissionStream() const;

 private:
  void writeStreamBlock(Utf16TextStream& out) const;
  void writeAirEmissionBlock(Utf16TextStream& out) const;
  void copyFields(const Stream& other);
  // Reports to the live watch when the times are to change.
  void reportTimes(double start, double end);
  void writeTimeLine(Utf16TextStream& out) const;
  void writeUnitsLine(Utf16TextStream& out) const;

  std::string streamType_;
  std::string description_;
  std::string diagramLabel_;
  std::string iconLocation_;
  std::string airEmissionModelName_;
  std::string airEmissionControl_;
  double massFlowRate_ = 0.0;
  double moleFlowRate_ = 0.0;
  double volumeFlowRate_ = 0.0;
  double startTime_ = 0.0;
  double endTime_ = 0.0;
  int batchNumber_ = 0;
  int interleavedBatchNumber_ = 0;
  IOperation* operation_ = nullptr;
  IOperation* toOperation_ = nullptr;
  EquipmentUnitList toUnits_;
  EquipmentUnitList fromUnits_;
  EquipmentUnitList specifiedUnits_;
  EquipmentUnitList extraUnits_;
  std::string userLabel_;
  std::string companyCode_;
  int streamCategoryID_ = 0;
  bool excludedFromEmissions_ = false;
  double unscaledVolume_ = 0.0;
  // Never copied.
  std::weak_ptr<StreamTimesWatch> watch_;
  std::size_t watchedAt_ = 0;
};

}  // namespace bw
