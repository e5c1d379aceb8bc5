#pragma once
// The multi-drop operations' plant: CakeFilterFixture with the separators: CB-871 (871, class 10 "Centrifuge -
// Basket") and MF-872 (872, class 11 "Filter - Multi-Drop"), each of "Capacity" 2 m3, both
// of classes whose maximum volume counts the multi-drop operations' discharged cake. The
// slurry comes from V-1104, liquors and cake go to V-863; V-901 and INV-501 (an "Inventory
// Location") serve as wash sources, F-811 as a pass-through unit.

#include <memory>
#include <string>

#include "support/CakeFilterFixture.h"

namespace bw::test {

inline constexpr long kBasketCentrifugeId = 871;
inline constexpr long kMultiDropFilterId = 872;
inline constexpr double kMultiDropCapacity = 2.0;  // m3

class MultiDropOperationFixture : public CakeFilterFixture {
 public:
  // The operation types and their main groups and separator fields.
  struct Kind {
    long type;
    long mainGroup;
    long separatorField;
    long separator;
  };
  static constexpr Kind kCentrifuge{47, 200063, 100083, kBasketCentrifugeId};
  static constexpr Kind kFilter{78, 200115, 100016, kMultiDropFilterId};

  MultiDropOperationFixture();

  // The operation's main group naming the separator (0: none) and the slurry source (0:
  // none); answers its id.
  long addMainGroup(long operationID, const Kind& kind, long separator, long source = kSlurryVesselId);
  // Group 200076 of the index: one row per (cell type id, percent).
  long addCellGroup(long operationID, long groupIndex, std::initializer_list<std::pair<long, double>> rows);
  // Washes of 2, 2 and 2 kmol and a post-discharge wash of 1 kmol, all of Test Liquid 18;
  // the liquor and the cake go to V-863.
  void addWashesAndOutlets(long operationID);
};

}  // namespace bw::test
