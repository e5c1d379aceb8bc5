#pragma once
// The model of the continuous filter: the feed (with its further feeds) is split into a
// cake and a mother liquor, which leave the filter as two products shifted by the residence
// time. The cake keeps the solids (a percent of the SOLID phase, or per component by the
// table), each cell phase at its percent (all of a phase no row names) and liquid of the
// feed's make-up at a moisture w on a wet basis: liquid mass = w / (100 - w) x the mass of
// the retained solids and cells. Without a table, the percent retained defaults to
// operation default 52; without a moisture, to operation default 12, each reported.
// Message 10000329 names a table component the feed lacks.

#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContinuousModel.h"
#include "platform/material/PureComponent.h"
#include "submodels/material/CakeSplit.h"

namespace bw {

class ContinuousFilterModel : public ContinuousModel {
 public:
  explicit ContinuousFilterModel(EquipmentUnit* sourceUnit);

  void setCakeDestination(IEquipmentUnit* unit) { cakeDestination_ = unit; }
  void setCakeStreamData(const OutletStreamData& data) { cakeData_ = data; }
  void setMotherLiquorDestination(IEquipmentUnit* unit) { motherLiquorDestination_ = unit; }
  void setMotherLiquorStreamData(const OutletStreamData& data) { motherLiquorData_ = data; }
  // Taken only when 0 < percent <= 100.
  void setPercentSolidsSeparated(double percent);
  // The components always; their percents only when there is one for each.
  void setComponents(const Array<PureComponent>& components, const Array<double>& percents);
  // Taken unless 1e35.
  void setPercentMoisture(double percent);
  // "CELL1" and "CELL2" (any case) name their phase; any other name acts on no phase.
  void setCellPhases(const Array<std::string>& names, const Array<double>& percents);

  double getPercentSolidsSeparated() const { return rule_.percentSolids; }
  double getPercentMoisture() const { return rule_.percentMoisture; }

  int runCalculation() override;

 private:
  CakeSplitRule rule_;
  IEquipmentUnit* cakeDestination_ = nullptr;          // not owned
  IEquipmentUnit* motherLiquorDestination_ = nullptr;  // not owned
  OutletStreamData cakeData_;
  OutletStreamData motherLiquorData_;
};

}  // namespace bw
