#pragma once
// The membrane filtrations: a feed vessel's contents pass a membrane unit and split into a
// permeate and a retentate (BatchMembraneModel). One implementation serves the three kinds;
// a row of the kinds' table sets what differs:
//
//   kind          type  main group  mode and recycle  buffer charges (200004/300029)
//   Microfilter    57    200072      read              none
//   Ultrafilter    56    200071      read              none
//   Diafilter      55    200066      not read          read, prepared, scaled with the step
//
// Parameter groups: the main group holds the feed vessel (100019; data valid with it and
// the membrane unit), the membrane unit (100094), the mode (100158), the filtration time
// (100068, s), the permeate flux (100155, m3/(m2 s)) and the recycle percentage (100395);
// 200004 the feed stream's fields (the first group, for the diafilter the first that is no
// buffer charge); 200009/300030 the permeate and 200009/300031 the retentate outlet; 200001
// the component rows and concentration factor; 200076 the cell rows (100153 cell type,
// 100047 percent, 100159 destination) and the other cells' destination (100099); 200015
// the yields.

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/framework/YieldLists.h"

namespace bw {

class EquipmentUnit;

struct MembraneKind {
  long operationType;
  long mainGroup;
  const char* filterKind;  // the text the model takes
  bool feedAndBleed;       // reads the mode and the recycle percentage
  bool buffer;             // reads buffer charges and scales them
};

class BatchMembraneFilter : public BatchOperation {
 public:
  ~BatchMembraneFilter() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;
  // The buffer charges, unless given in percent; nothing for a kind without buffer.
  void scale(double factor) override;

  const MembraneKind& getKind() const { return kind_; }
  EquipmentUnit* getFeedVessel() const;
  EquipmentUnit* getMembraneUnit() const;
  const std::string& getMode() const { return mode_; }
  // s and m3/(m2 s); 0 when not given.
  double getFiltrationTime() const { return filtrationTime_; }
  double getPermeateFlux() const { return permeateFlux_; }
  // Percent; 1e35 when not given.
  double getRecyclePercentage() const { return recyclePercentage_; }
  const ChargeSpec* getFeedStreamSpec() const { return feedStreamSpec_.get(); }
  const TransferSpec* getPermeateTransfer() const { return permeateTransfer_.get(); }
  const TransferSpec* getRetentateTransfer() const { return retentateTransfer_.get(); }
  const OperationComponentSpec* getComponentRecord() const { return componentRecord_.get(); }
  const Array<std::string>& getCellNames() const { return cellNames_; }
  const Array<double>& getCellPercents() const { return cellPercents_; }
  const Array<std::string>& getCellDestinations() const { return cellDestinations_; }
  const std::string& getOtherCellsDestination() const { return otherCellsDestination_; }
  const YieldLists& getYields() const { return yields_; }

 protected:
  BatchMembraneFilter(long operationID, const std::string& label, IUnitProcedure* owner, const MembraneKind& kind);

 private:
  // The charge groups: the buffer charges and the feed stream's record.
  void readChargeGroups(long stepID);
  void readCellRows(long stepID);

  MembraneKind kind_;
  EquipmentUnitList feedVessels_;
  EquipmentUnitList membraneUnits_;
  std::string mode_;
  double filtrationTime_ = 0.0;
  double permeateFlux_ = 0.0;
  double recyclePercentage_ = 1e35;
  std::unique_ptr<ChargeSpec> feedStreamSpec_;
  std::unique_ptr<TransferSpec> permeateTransfer_;
  std::unique_ptr<TransferSpec> retentateTransfer_;
  std::unique_ptr<OperationComponentSpec> componentRecord_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
  Array<std::string> cellDestinations_;
  std::string otherCellsDestination_ = "Retentate";
  YieldLists yields_;
};

// Operation type 57.
class BatchMicrofilter : public BatchMembraneFilter {
 public:
  BatchMicrofilter(long operationID, const std::string& label, IUnitProcedure* owner);
};

// Operation type 56.
class BatchUltrafilter : public BatchMembraneFilter {
 public:
  BatchUltrafilter(long operationID, const std::string& label, IUnitProcedure* owner);
};

// Operation type 55.
class BatchDiafilter : public BatchMembraneFilter {
 public:
  BatchDiafilter(long operationID, const std::string& label, IUnitProcedure* owner);
};

}  // namespace bw
