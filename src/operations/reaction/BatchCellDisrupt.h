#pragma once
// The batch cell-disruption operation (operation type 54): broth pumped from a source vessel
// through a homogenizer or a bead mill to a destination in passes, its cells broken into the
// liquid (BatchCellDisruptModel). Scaling scales nothing.
//
// Parameter groups: 200065 the source (100019), the disruption unit (100094), the device type
// (100149), the homogenizing pressure (100052), the passes (100150), the time per pass
// (100151) and the flow rate (100018, read at each simulate with the source's material);
// 200004 the feed's stream fields; 200009 the transfer to the destination; 200076 the cell
// types (100153) and their percentages (100047); 200015 the yield lists; 200056 the exchanger
// (100023), its flow arrangement (100114) and the final temperature (100046); 200007 the
// temperature rise with its unit (100152); 200011 / 300041 the utility. The data are valid
// with a source and a disruption unit.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/framework/YieldLists.h"

namespace bw {

class BatchCellDisrupt : public BatchOperation {
 public:
  BatchCellDisrupt(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchCellDisrupt() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // What readData left.
  IEquipmentUnit* getSourceUnit() const { return sourceUnits_.getCurrentUnit(); }
  IEquipmentUnit* getDisruptionUnit() const { return disruptionUnits_.getCurrentUnit(); }
  const std::string& getDeviceType() const { return deviceType_; }
  // "CELL1", "CELL2", or "" for a cell type of neither phase; percentages by index.
  const Array<std::string>& getCellNames() const { return cellNames_; }
  const Array<double>& getCellPercents() const { return cellPercents_; }
  double getTemperatureRise() const { return temperatureRise_; }
  const std::string& getTemperatureRiseUnit() const { return temperatureRiseUnit_; }

 private:
  void readCellTypes(long stepID);

  EquipmentUnitList sourceUnits_;
  EquipmentUnitList disruptionUnits_;
  EquipmentUnitList exchangerUnits_;
  std::string deviceType_;
  std::string flowArrangement_;
  double pressure_ = 1e35;
  double passes_ = 1e35;
  double timePerPass_ = 1e35;
  double finalTemperature_ = 1e35;
  double temperatureRise_ = 1e35;
  std::string temperatureRiseUnit_;
  std::unique_ptr<ChargeSpec> feed_;
  std::unique_ptr<TransferSpec> transfer_;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
  YieldLists yields_;
  std::unique_ptr<Utility> utility_;
};

}  // namespace bw
