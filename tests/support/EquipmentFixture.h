#pragma once
// A project whose equipment and catalog databases hold a small plant:
//   101 R-101  reactor (plant 1), associated agitator 102 and jacket 103; design limits
//              10 bar and 150 C, no minimum pressure, no area; its properties in this
//              order: "Capacity" 3000 liter, "Maximum Fill Factor (0 - 1)" 0.8, "Notes"
//              (both values null), "Internal Diameter" 1500 mm, "Jacket On Dish" "No",
//              "DeltaT" 10 C, "Material Of Construction" "SS316".
//   200 R-POOL pool of 201 R-201 and 202 R-202; 210 R-SPARE pool of 201 only.
//   301 FD-301 filter-dryer: travel 0.5 m, surface area 2 Square m.
//   401 COL-401 chromatography column: "Capacity" 2 Cubic m, fill factor 0.8.
//   501 INV-501 inventory location; 601 TK-601 continuous buffer tank of plant 2.
//   Catalog: reactor sizes 1001..1004 of 1000, 2000, 4000 and 8000 liter.
//   Drop-down texts for classes 3 (condenser) and 1 (reactor).
// Class ids: 1 reactor, 2 agitator, 3 condenser, 4 jacket, 5 filter-dryer, 6 column,
// 7 inventory location, 8 buffer tank.

#include <string>
#include <vector>

#include "support/ProjectFixture.h"

namespace bw::test {

class EquipmentFixture : public ProjectFixture {
 public:
  // `projectSql` as for ProjectFixture; the fixture connects the connection manager.
  explicit EquipmentFixture(const std::string& projectSql = "");

  std::string equipmentPath() const { return databasePath(dblayout::kEquipmentDatabase); }
  std::string catalogPath() const { return databasePath(dblayout::kCatalogEquipmentDatabase); }

  // Adds the heat-transfer vessels V-1 and V-2 with their agitators and heating devices
  // (support/HeatTransferVessels.h, plant 9).
  void addHeatTransferVessels() const;
  // The vessel's associated units become `unitIds`, in that order.
  void associate(long vesselId, const std::vector<long>& unitIds) const;
  // A unit `tag` of plant 1 of the class named (made, of `equipmentType`, when the database
  // has none of that name), with no properties: a unit a field of that class needs.
  void addUnitOfClass(long unitId, const std::string& tag, const std::string& className,
                      const std::string& equipmentType = "Batch") const;
  // The unit becomes one of the class named, made as above with the kind of its own class.
  void setUnitClass(long unitId, const std::string& className) const;
  // The design facility of R-101's class (addDesignFacility below), and 111 R-111 of plant 1
  // beside R-101: class 1, "Capacity" 1 Cubic m, "SS316", fill factor 1.
  void addDesignFacility() const;
};

// Plant 2 offers three units of class `classId` to a design:
//   611 A: "Capacity" 7.5 Cubic m, fill factor 0.8 (6 m3 usable), "SS316", Manufacturer
//          "Buchi", serial "SN-611", model "A-6";
//   612 B: "Capacity" 2000 liter, no fill factor (1.6 m3 usable at the default 0.8), "SS316";
//   613 C-GL: "Capacity" 10 Cubic m, "Carbon Steel" lined with "Glass", 3 mm (8 m3 usable).
// Plant 3 has no unit.
void addDesignFacility(const std::string& equipmentPath, long classId);
// The step's [DesignSpecifications] row: that facility (0 none) and heuristic.
void setDesignSpecifications(const std::string& stepPath, long stepId, long facilityId, const std::string& heuristic);

}  // namespace bw::test
