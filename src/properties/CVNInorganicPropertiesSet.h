#pragma once
// The inorganic property data of materials, one record per material: twelve ranges of
// heat-capacity polynomial parameters (Solid1 to Solid7, Liquid1 and Liquid2, IdealGas1 to
// IdealGas3), each of ten parameters and four unit texts (UOM1 temperature, UOM2 enthalpy,
// UOM3 and UOM4 heat capacity). Range k in the order IdealGas1..3, Liquid1..2, Solid1..7 has
// its rows at 204 + 14k: parameters at +0 to +9, UOM1 to UOM4 at +10 to +13.
//
// ConvertUserToInternalUnits converts nothing: parameters 4 to 10 not given become 0 and empty
// unit texts take "K", "J/kmole", "J/kmole-K", "J/kmole-K". Parameters 1 to 3 stay.

#include <cstdint>
#include <array>
#include <string>
#include <vector>

#include "properties/PropertyFacade.h"
#include "properties/PropertyRecord.h"

namespace bw {

struct InorganicValues {
  std::array<double, 10> Solid1Param = notGivenNumbers<10>();
  std::string Solid1UOM1;
  std::string Solid1UOM2;
  std::string Solid1UOM3;
  std::array<double, 10> Solid2Param = notGivenNumbers<10>();
  std::string Solid2UOM1;
  std::string Solid2UOM2;
  std::string Solid2UOM3;
  std::array<double, 10> Solid3Param = notGivenNumbers<10>();
  std::string Solid3UOM1;
  std::string Solid3UOM2;
  std::string Solid3UOM3;
  std::array<double, 10> Solid4Param = notGivenNumbers<10>();
  std::string Solid4UOM1;
  std::string Solid4UOM2;
  std::string Solid4UOM3;
  std::array<double, 10> Solid5Param = notGivenNumbers<10>();
  std::string Solid5UOM1;
  std::string Solid5UOM2;
  std::string Solid5UOM3;
  std::array<double, 10> Solid6Param = notGivenNumbers<10>();
  std::string Solid6UOM1;
  std::string Solid6UOM2;
  std::string Solid6UOM3;
  std::array<double, 10> Solid7Param = notGivenNumbers<10>();
  std::string Solid7UOM1;
  std::string Solid7UOM2;
  std::string Solid7UOM3;
  std::array<double, 10> Liquid1Param = notGivenNumbers<10>();
  std::string Liquid1UOM1;
  std::string Liquid1UOM2;
  std::string Liquid1UOM3;
  std::array<double, 10> Liquid2Param = notGivenNumbers<10>();
  std::string Liquid2UOM1;
  std::string Liquid2UOM2;
  std::string Liquid2UOM3;
  std::array<double, 10> IdealGas1Param = notGivenNumbers<10>();
  std::string IdealGas1UOM1;
  std::string IdealGas1UOM2;
  std::string IdealGas1UOM3;
  std::array<double, 10> IdealGas2Param = notGivenNumbers<10>();
  std::string IdealGas2UOM1;
  std::string IdealGas2UOM2;
  std::string IdealGas2UOM3;
  std::array<double, 10> IdealGas3Param = notGivenNumbers<10>();
  std::string IdealGas3UOM1;
  std::string IdealGas3UOM2;
  std::string IdealGas3UOM3;
  std::string IdealGas1UOM4;
  std::string IdealGas2UOM4;
  std::string IdealGas3UOM4;
  std::string Liquid1UOM4;
  std::string Liquid2UOM4;
  std::string Solid1UOM4;
  std::string Solid2UOM4;
  std::string Solid3UOM4;
  std::string Solid4UOM4;
  std::string Solid5UOM4;
  std::string Solid6UOM4;
  std::string Solid7UOM4;
};

// The rows of the values, in the order they are read, written and deleted.
const std::vector<PropertyField<InorganicValues>>& inorganicFields();

class CVNInorganicPropertiesSubClass : public PropertyRecord<InorganicValues, inorganicFields> {
 public:
  std::int32_t spareValue = 0;
};

class CVNInorganicPropertiesSet
    : public PropertyFacade<CVNInorganicPropertiesSet, CVNInorganicPropertiesSubClass, InorganicValues> {
 public:
  long MaterialID = 0;
  std::int32_t spareValue = 0;

  CVNInorganicPropertiesSet(const CVNInorganicPropertiesSet&) = default;
  CVNInorganicPropertiesSet& operator=(const CVNInorganicPropertiesSet&) = default;

  void ConvertUserToInternalUnits();

 protected:
  explicit CVNInorganicPropertiesSet(dao::Database* = nullptr) {}
  ~CVNInorganicPropertiesSet() = default;

 private:
  friend class PropertyFacade<CVNInorganicPropertiesSet, CVNInorganicPropertiesSubClass, InorganicValues>;
  friend struct std::default_delete<CVNInorganicPropertiesSet>;

  void copyExtrasFrom(const CVNInorganicPropertiesSubClass& record) { spareValue = record.spareValue; }
  void copyExtrasTo(CVNInorganicPropertiesSubClass& record) const { record.spareValue = spareValue; }
  // This facade alone clears MaterialID with the values.
  void clearExtras() { MaterialID = 0; }
};

}  // namespace bw
